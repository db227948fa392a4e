#!/usr/bin/env python3
"""Fails when the folders of src/ include each other in a cycle.

A folder uses another when one of its files has `#include "<other>/..."`.
Each cycle is printed with the includes that close it, so the fix is plain.
Usage: check-layers.py [SRC_FOLDER]   (default: src/ beside this script)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]+"', re.MULTILINE)


def folder_edges(src):
    """{folder: {used folder: [(file, included path), ...]}} over every folder of src."""
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    edges = {f: {} for f in folders}
    for folder in folders:
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                path = os.path.join(root, name)
                try:
                    with open(path, encoding="utf-8", errors="replace") as f:
                        text = f.read()
                except OSError:
                    continue
                for m in INCLUDE.finditer(text):
                    used = m.group(1)
                    if used != folder and used in edges:
                        line = m.group(0).strip()
                        edges[folder].setdefault(used, []).append((os.path.relpath(path, src), line))
    return edges


def cycles(edges):
    """The strongly connected groups of more than one folder (Tarjan), each sorted."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in edges[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return groups


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    edges = folder_edges(src)
    groups = cycles(edges)
    for group in groups:
        print("include cycle between folders of src/: " + ", ".join(group))
        for a in group:
            for b in group:
                for path, line in edges[a].get(b, []):
                    print(f"  {a} -> {b}: {path}: {line}")
    return 1 if groups else 0


if __name__ == "__main__":
    sys.exit(main())
