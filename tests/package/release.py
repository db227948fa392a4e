"""What the package tests share: where the release is, what it should hold,
and a program's architecture read from its PE header."""
import os
import struct
import subprocess
import zipfile

SOURCE = os.environ["LUMORA_SOURCE"]
BUILD = os.environ["LUMORA_BUILD"]
ARCH = os.environ["LUMORA_PACKAGE_ARCH"]
VERSION = os.environ["LUMORA_VERSION"]
PACKAGE_DIR = os.environ["LUMORA_PACKAGE_DIR"]
# The staged folder the installer and the zip were made from.
STAGE = os.environ["LUMORA_STAGE"]

PROGRAMS = {"Lumora.exe", "Tapwire.dll", "IEKeyWatch.exe", "lumora-check.exe"}
SIMULATED = {"ecdriver.dll", "inpout32.dll", "ecdriver.regs"}
MACHINE = {"i686": 0x14C, "x86_64": 0x8664}


def release(arch=ARCH):
    """(setup.exe, zip) of an architecture's release."""
    base = os.path.join(PACKAGE_DIR, "Lumora-%s-%s" % (VERSION, arch))
    return base + "-setup.exe", base + ".zip"


def machine(data):
    """The machine field of a PE image's header (bytes), or None."""
    if data[:2] != b"MZ" or len(data) < 0x40:
        return None
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        return None
    return struct.unpack_from("<H", data, pe + 4)[0]


def machine_of(path):
    with open(path, "rb") as f:
        return machine(f.read(4096))


def zip_names(path):
    with zipfile.ZipFile(path) as z:
        return sorted(n for n in z.namelist() if not n.endswith("/"))


def installer_names(path):
    """The files an NSIS installer writes, relative to its folder, as 7-Zip
    lists them (its own plug-ins left out)."""
    out = subprocess.run(["7z", "l", "-slt", "-ba", path], capture_output=True, text=True, check=True).stdout
    names = [line[len("Path = "):] for line in out.splitlines() if line.startswith("Path = ")]
    return sorted(n.replace("\\", "/") for n in names if not n.startswith("$PLUGINSDIR"))


def installed_files():
    """What a first install with the stand-in libraries puts in its folder,
    as {relative path: staged file}: the programs, the guide, the layout and
    the stand-ins, all at the folder's root."""
    files = {}
    for root, _, names in os.walk(STAGE):
        for n in names:
            path = os.path.join(root, n)
            rel = os.path.relpath(path, STAGE).replace(os.sep, "/")
            for folder in ("layout/", "simulated/"):
                if rel.startswith(folder):
                    rel = rel[len(folder):]
            files[rel] = path
    return files
