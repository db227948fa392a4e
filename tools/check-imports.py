#!/usr/bin/env python3
"""Fails when a shipped Windows binary imports a function its oldest system lacks.

The floor of each build folder (written by CMake to windows-floor.txt) is the
_WIN32_WINNT value of the oldest supported Windows: 0x0501 (XP SP3) for i686,
0x0601 (Windows 7 SP1) for x86_64. The functions newer than the floor are the
ones the toolchain's own headers declare at 0x0A00 but not at the floor; the
list is derived once per toolchain and kept in the build folder. Every import
of Lumora.exe, Tapwire.dll, IEKeyWatch.exe and lumora-check.exe is read with
objdump and looked up in it; Lumora.exe must also declare DPI awareness.

Usage: check-imports.py BUILD_DIR...      (build folders that do not exist are skipped)
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile

SHIPPED = ["Lumora.exe", "Tapwire.dll", "IEKeyWatch.exe", "lumora-check.exe"]
NEWEST = "0x0A00"
# The headers of every system library the programs import from (GDI+ has no
# version guards of its own and is C++ only).
HEADERS = ["windows.h", "commctrl.h", "shlobj.h", "shlwapi.h", "powrprof.h", "mmsystem.h", "objbase.h"]
AUX = re.compile(r"^/\* (\S+):\d+:\w+ \*/ (.*)$")
NAME = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
MANIFEST_DPI = b"<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"


def read_floor(build):
    settings = {}
    with open(os.path.join(build, "windows-floor.txt"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            if key:
                settings[key] = value
    return settings


def declared(cc, winnt):
    """The names of the functions the headers declare at `winnt`."""
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "headers.c")
        aux = os.path.join(tmp, "aux.txt")
        with open(source, "w", encoding="utf-8") as f:
            f.writelines(f"#include <{h}>\n" for h in HEADERS)
        subprocess.run([cc, "-x", "c", "-fsyntax-only", f"-D_WIN32_WINNT={winnt}", f"-DWINVER={winnt}",
                        "-aux-info", aux, source], check=True)
        names = set()
        with open(aux, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = AUX.match(line)
                if not m or m.group(1) == source:
                    continue
                n = NAME.search(m.group(2))
                if n:
                    names.add(n.group(1))
        return names


def newer_functions(build, settings):
    """The functions newer than the floor, from the cache when the toolchain is unchanged."""
    cc, floor = settings["cc"], settings["winnt"]
    version = subprocess.run([cc, "--version"], check=True, capture_output=True, text=True).stdout
    with open(__file__, "rb") as f:
        script = f.read()
    key = hashlib.sha256("\0".join([cc, version, floor, *HEADERS]).encode() + script).hexdigest()
    cache = os.path.join(build, "windows-floor-newer.txt")
    try:
        with open(cache, encoding="utf-8") as f:
            lines = f.read().split("\n")
        if lines[0] == key:
            return set(filter(None, lines[1:]))
    except OSError:
        pass
    newer = declared(cc, NEWEST) - declared(cc, floor)
    with open(cache, "w", encoding="utf-8") as f:
        f.write("\n".join([key, *sorted(newer)]) + "\n")
    return newer


def imports(objdump, binary):
    """[(dll, function)] of a binary's import table, by name (ordinals are left out)."""
    out = subprocess.run([objdump, "-p", binary], check=True, capture_output=True, text=True).stdout
    found, dll = [], None
    for line in out.splitlines():
        m = re.match(r"\tDLL Name: (\S+)", line)
        if m:
            dll = m.group(1)
            continue
        m = re.match(r"\t[0-9a-fA-F]+\t\s*\d+\s+([A-Za-z_]\w*)\s*$", line)
        if dll and m:
            found.append((dll, m.group(1)))
        elif not line.startswith("\t"):
            dll = None
    return found


def check(build):
    settings = read_floor(build)
    newer = newer_functions(build, settings)
    faults = []
    for name in SHIPPED:
        binary = os.path.join(build, "bin", name)
        if not os.path.isfile(binary):
            faults.append(f"{binary}: missing (build it first)")
            continue
        table = imports(settings["objdump"], binary)
        if not table:
            faults.append(f"{binary}: no imports read")
        faults += [f"{binary}: {fn} of {dll} is newer than {settings['winnt']}" for dll, fn in table if fn in newer]
    with open(os.path.join(build, "bin", "Lumora.exe"), "rb") as f:
        if MANIFEST_DPI not in f.read():
            faults.append(f"{build}/bin/Lumora.exe: no manifest declaring DPI awareness")
    return faults, len(newer)


def main(argv):
    builds = [b for b in argv[1:] if os.path.isfile(os.path.join(b, "windows-floor.txt"))]
    if not builds:
        print("check-imports: no Windows build folder given", file=sys.stderr)
        return 2
    failed = False
    for build in builds:
        faults, count = check(build)
        for fault in faults:
            print(fault)
        failed |= bool(faults)
        state = "FAILED" if faults else "ok"
        print(f"{build}: {len(SHIPPED)} binaries against {count} functions newer than the floor: {state}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
