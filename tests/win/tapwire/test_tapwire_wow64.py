"""A 32-bit host and a 32-bit program on a 64-bit system: the on-screen
keyboard key starts the 64-bit osk.exe of the native system folder (there is
none in the 32-bit one) and the browser key the registered browser. Runs the
i686 build's programs in the 64-bit prefix; skipped where this machine runs
no 32-bit code or the i686 build is missing."""
import collections
import os
import shutil
import subprocess
import sys
import unittest

import tapwire_session as tw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import harness  # noqa: E402

I686_LOADER = "/usr/lib/wine/wine"
I686_BIN = os.path.join(os.path.dirname(harness.BUILD), "win32", "bin")


def can_run_i686():
    try:
        return subprocess.run([I686_LOADER, "--version"], capture_output=True, timeout=60).returncode == 0
    except OSError:
        return False


class Wow64HotKeysTest(unittest.TestCase):
    # Skipped in setUp, not setUpClass: a skipped case still counts as one.
    def setUp(self):
        if harness.ARCH != "win64":
            self.skipTest("needs the 64-bit prefix")
        if not can_run_i686():
            self.skipTest("this machine runs no 32-bit code")
        for name in ("Tapwire.dll", "tapwire_host.exe", "tapwire_target.exe"):
            if not os.path.exists(os.path.join(I686_BIN, name)):
                self.skipTest("the i686 build has no " + name)

    def test_hardware_keys_start_the_native_programs(self):
        prefix = os.path.join(harness.BUILD, "wineprefix", "drive_c")
        # The 32-bit view of the registry names the 32-bit browser.
        ie32 = os.path.join(prefix, "Program Files (x86)", "Internet Explorer")
        os.makedirs(ie32, exist_ok=True)
        rows = [
            ("osk key", ("sd64", "su64"), 0x64, {("c:\\windows\\system32\\osk.exe", 0): 2}),
            ("browser key", ("sd59", "su59"), 0x59, {("iexplore.exe", 3): 1}),
        ]
        with tw.Session() as s:
            shutil.copy(os.path.join(harness.BIN, "launchrec.exe"), os.path.join(ie32, "iexplore.exe"))
            host = s.start(tw.Host(wine=I686_LOADER, bin_dir=I686_BIN))
            host.arm("60 40 0x78 2 50 3 0")
            for name, keys, scan, expected in rows:
                with self.subTest(name):
                    log = os.path.join(s.dir, name.replace(" ", "_") + ".log")
                    env = {"LAUNCHREC_LOG": log, "WINEDLLOVERRIDES": "iexplore.exe=n;mscoree,mshtml="}
                    target = s.start(tw.Target(env=env, wine=I686_LOADER, bin_dir=I686_BIN))
                    target.press(*keys, until=("WM_KEYUP", None, scan))
                    rows_got = tw.settled_launches(lambda: harness.launches(log), sum(expected.values()),
                                                   ("iexplore.exe", "osk.exe"))
                    got = collections.Counter(
                        (r[0].lower() if scan == 0x64 else r[0].lower().split("\\")[-1], int(r[3]))
                        for r in rows_got)
                    self.assertEqual(got, expected)
                    target.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
