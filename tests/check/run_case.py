#!/usr/bin/env python3
"""Runs lumora-check on one broken installation and compares what it prints.

    run_case.py BASE CASE PROGRAM [WRAPPER...]

The installation is a scratch copy of BASE (a small clean installation) with
the case's changes: every file or folder listed in CASE/remove is deleted, and the
files under CASE/files replace or join those of the copy. CASE/expected.txt
holds "exit N" and then the expected lines; CASE/args, when present, the
options to pass. When CASE/expected.json exists the case runs again with
--json and must print that JSON. WRAPPER, when given, is a command that runs
PROGRAM (the Windows builds' Wine runner); the folder is then passed as a
Windows path.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def main():
    base, case, program, *wrapper = sys.argv[1:]
    args = read(os.path.join(case, "args")).split() if os.path.exists(os.path.join(case, "args")) else []
    expected = read(os.path.join(case, "expected.txt")).splitlines()
    status = int(expected[0].split()[1])

    with tempfile.TemporaryDirectory(prefix="lumora-check-") as tmp:
        root = os.path.join(tmp, "install")
        shutil.copytree(base, root)
        if os.path.exists(os.path.join(case, "remove")):
            for name in read(os.path.join(case, "remove")).split():
                path = os.path.join(root, name)
                shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
        files = os.path.join(case, "files")
        if os.path.isdir(files):
            shutil.copytree(files, root, dirs_exist_ok=True)
        folder = "Z:" + root.replace("/", "\\") if wrapper else root

        def run(extra):
            r = subprocess.run([*wrapper, program, *args, *extra, folder], capture_output=True, timeout=300)
            return r.returncode, r.stdout.decode("utf-8").replace("\r\n", "\n")

        failed = False
        code, out = run([])
        if code != status or out.splitlines() != expected[1:]:
            print("expected exit %d:\n%s\ngot exit %d:\n%s" % (status, "\n".join(expected[1:]), code, out))
            failed = True
        if os.path.exists(os.path.join(case, "expected.json")):
            code, out = run(["--json"])
            want = json.loads(read(os.path.join(case, "expected.json")))
            if code != status or json.loads(out) != want:
                print("--json: expected exit %d:\n%s\ngot exit %d:\n%s" % (status, json.dumps(want, indent=1), code, out))
                failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
