"""The real Lumora.exe with Wine reporting the oldest supported Windows and
then Windows 10 (the prefix's version setting): in each the home screen
starts, paints, launches a tapped icon and opens the volume pop-up. A 64-bit
prefix cannot report XP; there XP x64 stands in."""
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

W, H = 1024, 600
RECORDER = r"C:\lumora-tools\launchrec.exe"
VOLUME_ICON = (860, 16)
# Wine's version name and the version number the system then reports.
VERSIONS = {
    "win32": [("winxp", "5.1."), ("win10", "10.0.")],
    "win64": [("winxp64", "5.2."), ("win10", "10.0.")],
}[harness.ARCH]
WINE_KEY = r"HKCU\Software\Wine"


def wine(*args):
    return subprocess.run([harness.WINE, *args], env=harness.wine_env(), capture_output=True, text=True,
                          timeout=harness.DEADLINE, check=False)


def set_version(name):
    """The Windows version the prefix reports; None: Wine's own default."""
    if name:
        wine("reg", "add", WINE_KEY, "/v", "Version", "/d", name, "/f")
    else:
        wine("reg", "delete", WINE_KEY, "/v", "Version", "/f")


def edit_ini(path, section, key, value):
    """Sets one key of a GBK INI file, bytes for bytes elsewhere."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    current = None
    for i, line in enumerate(lines):
        m = re.match(rb"\[(.*)\]", line)
        if m:
            current = m.group(1).decode("ascii", "replace").upper()
        elif current == section and line.split(b"=", 1)[0].upper() == key.encode():
            lines[i] = key.encode() + b"=" + value.encode("gbk")
    with open(path, "wb") as f:
        f.write(b"\r\n".join(lines))


def size_of(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True).stdout
    w, h = out.split()
    return int(w), int(h)


class WindowsVersionsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handle = size_of(os.path.join(harness.DEMO, "1024600", "DragOn.png"))[0]
        # The first icon cell of a page, as the desktop lays the grid out.
        gap = (W - 6 * 60 - 2 * handle) // 7
        cls.first_icon = (gap + 30, H - (77 + gap // 2) * 4 + 30)

    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def popup(self):
        shown = harness.visible_windows("Lumora.exe") or []
        return next((w for w in shown if w["cls"] == "#32770" and "静音" in w["texts"]), None)

    def run_as(self, version, reported):
        # Each process reads the version as it starts: the prefix's server may go on.
        set_version(version)
        self.addCleanup(set_version, None)
        self.assertIn(reported, wine("cmd", "/c", "ver").stdout, "Wine reports " + version)

        folder = harness.install(self, "versions-")
        ini = os.path.join(folder, "IconConfig.ini")
        edit_ini(ini, "BACKGROUND", "BACKGROUND_LOGON", "2")
        edit_ini(ini, "DESKTOP_3", "DESKTOP_ICON_EXEPATH_0", RECORDER)
        log = os.path.join(folder, "launches.log")
        process = harness.start_lumora(self, folder, env={"LAUNCHREC_LOG": harness.winpath(log)})

        harness.wait_for(harness.home_shown, what="the frame and the drawer")
        shot = os.path.join(folder, "shot.png")
        harness.wait_for(lambda: len(set(harness.pixel(harness.screenshot(shot), x, 300)
                                         for x in range(0, W, 97))) > 1, what="the painted home screen")

        # Start-up goes on after the first paint until the pop-up and both
        # add/delete menus exist; a press before that may be lost.
        def startup_done():
            dialogs = [w for w in harness.program_windows("Lumora.exe") or [] if w["cls"] == "#32770"]
            return len(dialogs) == 4
        harness.wait_for(startup_done, what="the end of start-up")

        harness.click(*self.first_icon)
        lines = harness.wait_for(lambda: harness.launches(log), what="the launch")
        self.assertEqual(lines[0][0].lower(), RECORDER.lower())

        def pressed():
            harness.click(*VOLUME_ICON)
            return harness.wait_for(self.popup, timeout=15, what="the pop-up", quiet=True)
        harness.wait_for(pressed, interval=0, what="the volume pop-up")
        self.assertIsNone(process.proc.poll(), "still running")
        process.kill()
        harness.wait_for(lambda: not harness.running("launchrec.exe"), what="the recorders to end")

    def test_oldest_supported_then_windows_10(self):
        for version, reported in VERSIONS:
            with self.subTest(version=version):
                self.run_as(version, reported)


if __name__ == "__main__":
    unittest.main()
