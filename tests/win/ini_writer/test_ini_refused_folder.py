"""Where the program folder refuses new files but "IconConfig.ini" may be
written, a save writes the file in place instead of being lost; a read-only
file is still never written."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import harness  # noqa: E402
from refusing import refusing_folder  # noqa: E402

WRITER = os.path.join(harness.BUILD, "bin", "ini_writer.exe")
BEFORE = (b"[BACKGROUND]\r\nBACKGROUND_NUMBER=3\r\nBACKGROUND_LOGON=0\r\n\r\n[DESKTOP_1]\r\n"
          b"DESKTOP_ICON_TEXT_0=" + "\u8bb0\u4e8b\u672c".encode("gbk") + b"\r\n")
AFTER = BEFORE.replace(b"LOGON=0", b"LOGON=2")


def save_start_page(path, page):
    return subprocess.run([harness.WINE, WRITER, harness.winpath(path), "logon", str(page)], env=harness.wine_env(),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=harness.DEADLINE).returncode


def main():
    with refusing_folder(BEFORE) as ini:
        if ini is None:
            print("skipped: no folder here can refuse new files")
            return
        assert save_start_page(ini, 2) == 0, "the save failed"
        with open(ini, "rb") as f:
            assert f.read() == AFTER
        assert os.listdir(os.path.dirname(ini)) == ["IconConfig.ini"], os.listdir(os.path.dirname(ini))

        os.chmod(ini, 0o444)
        assert save_start_page(ini, 1) == 1, "a read-only file was written"
        with open(ini, "rb") as f:
            assert f.read() == AFTER


if __name__ == "__main__":
    main()
    print("ok")
