#!/usr/bin/env python3
"""Builds one architecture's release: Lumora-<version>-<arch>-setup.exe and
the zip of the same files beside it.

    make_package.py --arch i686|x86_64 --version X.Y.Z --bin BUILD/bin
                    --source SOURCE --work FOLDER --out FOLDER
                    [--target amd64-unicode] [--compressor zlib] [--suffix S] [--no-zip]

Both are made from one staged folder, so they cannot drift apart:

    Lumora.exe Tapwire.dll IEKeyWatch.exe lumora-check.exe installation.md
    layout/      the starting layout (the demo), written only by a first install
    simulated/   the stand-in device libraries, an installer option

The zip holds the installation folder as a first install leaves it (the
layout at its root) with simulated/ as a folder of its own, so an image
builder takes the tablet's own libraries unless they choose the stand-ins.
"""
import argparse
import os
import shutil
import subprocess
import sys
import zipfile

PROGRAMS = ["Lumora.exe", "Tapwire.dll", "IEKeyWatch.exe", "lumora-check.exe"]
SIMULATED = ["ecdriver.dll", "inpout32.dll"]
# The stand-in controller's registers travel with the stand-ins, not the layout.
SIMULATED_STATE = "ecdriver.regs"
GUIDE = "installation.md"
NSI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lumora.nsi")


def stage(args, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "simulated"))
    for name in PROGRAMS:
        shutil.copy(os.path.join(args.bin, name), folder)
    shutil.copy(os.path.join(args.source, "docs", GUIDE), folder)
    demo = os.path.join(args.source, "demo")
    shutil.copytree(demo, os.path.join(folder, "layout"),
                    ignore=lambda d, names: [SIMULATED_STATE] if os.path.samefile(d, demo) else [])
    for name in SIMULATED:
        shutil.copy(os.path.join(args.bin, name), os.path.join(folder, "simulated"))
    shutil.copy(os.path.join(demo, SIMULATED_STATE), os.path.join(folder, "simulated"))


def zip_entries(folder):
    """(file in the stage, name in the zip), sorted: the stage with layout/
    at the root."""
    entries = []
    for root, _, files in os.walk(folder):
        for f in files:
            path = os.path.join(root, f)
            rel = os.path.relpath(path, folder).replace(os.sep, "/")
            if rel.startswith("layout/"):
                rel = rel[len("layout/"):]
            entries.append((path, rel))
    return sorted(entries, key=lambda e: e[1])


def make_zip(folder, out):
    tmp = out + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        for path, name in zip_entries(folder):
            z.write(path, name)
    os.replace(tmp, out)


def make_installer(args, folder, out):
    tmp = out + ".tmp"
    command = ["makensis", "-V2", "-INPUTCHARSET", "UTF8", "-DVERSION=" + args.version, "-DARCH=" + args.arch,
               "-DSTAGE=" + folder, "-DOUTFILE=" + tmp]
    if args.target:
        command.append("-DTARGET=" + args.target)
    if args.compressor:
        command.append("-DCOMPRESSOR=" + args.compressor)
    result = subprocess.run(command + [NSI], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stdout)
        sys.stderr.write("makensis failed (%d)\n" % result.returncode)
        return False
    os.replace(tmp, out)
    return True


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--arch", required=True, choices=["i686", "x86_64"])
    p.add_argument("--version", required=True)
    p.add_argument("--bin", required=True)
    p.add_argument("--source", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--target")
    p.add_argument("--compressor")
    p.add_argument("--suffix", default="")
    p.add_argument("--no-zip", action="store_true")
    args = p.parse_args()

    base = os.path.join(os.path.abspath(args.out), "Lumora-%s-%s" % (args.version, args.arch))
    folder = os.path.join(os.path.abspath(args.work), "stage")
    os.makedirs(args.out, exist_ok=True)
    stage(args, folder)
    if not make_installer(args, folder, base + "-setup" + args.suffix + ".exe"):
        return 1
    if not args.no_zip:
        make_zip(folder, base + ".zip")
    return 0


if __name__ == "__main__":
    sys.exit(main())
