"""Where the program folder refuses new files but "IconConfig.ini" may be
written, a save writes the file in place instead of being lost; a read-only
file is still never written."""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import harness  # noqa: E402

WRITER = os.path.join(harness.BUILD, "bin", "ini_writer.exe")
BEFORE = (b"[BACKGROUND]\r\nBACKGROUND_NUMBER=3\r\nBACKGROUND_LOGON=0\r\n\r\n[DESKTOP_1]\r\n"
          b"DESKTOP_ICON_TEXT_0=" + "\u8bb0\u4e8b\u672c".encode("gbk") + b"\r\n")
AFTER = BEFORE.replace(b"LOGON=0", b"LOGON=2")


def refuse_new_files(folder):
    """Makes `folder` refuse new files while its files stay writable; returns
    the function that undoes it, or None where this machine cannot."""
    if os.geteuid() != 0:
        os.chmod(folder, 0o555)
        undo = lambda: os.chmod(folder, 0o755)  # noqa: E731
    else:
        # File modes do not bind root; the immutable attribute does.
        if subprocess.run(["chattr", "+i", folder], capture_output=True).returncode != 0:
            return None
        undo = lambda: subprocess.run(["chattr", "-i", folder], check=False)  # noqa: E731
    probe = os.path.join(folder, "probe")
    try:
        open(probe, "x").close()
    except OSError:
        return undo
    os.remove(probe)
    undo()
    return None


def save_start_page(path, page):
    return subprocess.run([harness.WINE, WRITER, harness.winpath(path), "logon", str(page)], env=harness.wine_env(),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=harness.DEADLINE).returncode


def main():
    tools = os.path.join(harness.SOURCE, "tools", "wineenv.sh")
    subprocess.run(["bash", "-c", 'source "$0"; wineenv_use "$1" "$2"', tools, harness.ARCH, harness.BUILD],
                   check=True)
    folder = harness.fresh_dir("lumora-ini-")
    ini = os.path.join(folder, "IconConfig.ini")
    with open(ini, "wb") as f:
        f.write(BEFORE)
    undo = refuse_new_files(folder)
    if undo is None:
        shutil.rmtree(folder)
        print("skipped: no folder here can refuse new files")
        return
    try:
        assert save_start_page(ini, 2) == 0, "the save failed"
        with open(ini, "rb") as f:
            assert f.read() == AFTER
        assert os.listdir(folder) == ["IconConfig.ini"], os.listdir(folder)

        os.chmod(ini, 0o444)
        assert save_start_page(ini, 1) == 1, "a read-only file was written"
        with open(ini, "rb") as f:
            assert f.read() == AFTER
    finally:
        undo()
        harness.kill_wine()
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
    print("ok")
