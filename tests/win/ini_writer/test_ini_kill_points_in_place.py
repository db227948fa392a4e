"""A Windows save killed at every step of its write in place leaves what that
step promises: runs the Win32 suite IniRefusingFolderWin, which kills
ini_writer.exe at each step, in a folder that refuses new files."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import harness  # noqa: E402
from refusing import refusing_folder  # noqa: E402

TESTS = os.path.join(harness.BUILD, "bin", "win_tests.exe")


def main():
    # The one file the suite rewrites before each kill: the folder takes no new one.
    with refusing_folder(b"") as ini:
        if ini is None:
            print("skipped: no folder here can refuse new files")
            return
        run = subprocess.run([harness.WINE, TESTS, "--gtest_filter=IniRefusingFolderWin.*"],
                             env=harness.wine_env({"LUMORA_REFUSING_FOLDER": harness.winpath(os.path.dirname(ini))}),
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
        output = run.stdout.decode("utf-8", "replace")
        print(output)
        assert run.returncode == 0, "the suite failed"
        assert "[  PASSED  ] 1 test." in output and "SKIPPED" not in output, "the suite did not run"


if __name__ == "__main__":
    main()
    print("ok")
