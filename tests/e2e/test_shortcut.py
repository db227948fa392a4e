"""The shortcut drawer and adding an icon in the real Lumora.exe under Wine,
driven with real X input: a tap on the handle slides the drawer in, a tap on
a bar icon starts its program (the launch recorder), and a right press on
empty desktop opens the add menu, whose file dialog takes a typed path; the
new icon shows on the home page and is there again after a restart."""
import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# The demo at 1024 x 600: a 32-pixel title bar, a 30 x 140 handle whose top
# lies at (600 - 140 - 32) / 2 = 214 below it, a 480-pixel bar background.
TITLE = 32
HANDLE_Y = TITLE + 214 + 70
BAR_LEFT = 30  # the bar's left edge on the screen when the drawer is open
# The bar's first icon: a gap of (480 - 6 * 60) / 7 = 17, half a row gap of 32.
BAR_ICON = (BAR_LEFT + 17 + 30, TITLE + 32 + 30)
# The home page holds 12 icons in three rows; the 13th starts the fifth
# column: x = 86 + 4 * 146, y = 600 - 3 * 120.
NEW_ICON = (670, 240, 730, 300)
PROGRAM = "C:\\windows\\system32\\hostname.exe"


def close(a, b, tolerance=12):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def region(png, box):
    """The pixels of a box of a screenshot, as raw RGB bytes."""
    x0, y0, x1, y1 = box
    return subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (x1 - x0, y1 - y0, x0, y0),
                           "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def difference(a, b):
    """Mean absolute difference of two equal-sized pixel runs."""
    return sum(abs(p - q) for p, q in zip(a, b)) / max(len(a), 1)


class ShortcutTest(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def setUp(self):
        self.folder = harness.install(self, "shortcut-", extra=("launchrec.exe",))
        self.log = os.path.join(self.folder, "launches.log")
        # The bar's first icon starts the launch recorder.
        dock = os.path.join(self.folder, "ShotCutConfig.ini")
        with open(dock, "rb") as f:
            text = f.read()
        recorder = harness.winpath(os.path.join(self.folder, "launchrec.exe")).encode()
        text = re.sub(rb"SHOTCUT_ICON_EXEPATH_0=[^\r\n]*", lambda m: b"SHOTCUT_ICON_EXEPATH_0=" + recorder, text)
        with open(dock, "wb") as f:
            f.write(text)
        self.shots = 0

    def start(self):
        process = harness.start_lumora(self, self.folder, env={"LAUNCHREC_LOG": harness.winpath(self.log)})
        harness.wait_for(harness.home_shown, what="the frame and the drawer")
        return process

    def settled(self):
        """A screenshot once two in a row agree (below the clock's line)."""
        last = [None]

        def same():
            self.shots += 1
            path = harness.screenshot(os.path.join(self.folder, "shot%d.png" % self.shots))
            now = region(path, (0, TITLE, 1024, 600))
            done = now == last[0]
            last[0] = now
            return path if done else None

        return harness.wait_for(same, what="the screen at rest")

    def ini_text(self):
        with open(os.path.join(self.folder, "IconConfig.ini"), "rb") as f:
            return f.read().decode("latin-1")

    def test_drawer_bar_launch_and_add_an_icon(self):
        process = self.start()
        before = self.settled()
        back = os.path.join(harness.DEMO, "1024600", "shotcutback.JPG")

        # A tap on the handle slides the drawer in over the desktop.
        harness.click(1024 - 15, HANDLE_Y)

        def drawer_open():
            shot = self.settled()
            spots = [(BAR_LEFT + 5, 300), (BAR_LEFT + 200, TITLE + 140), (BAR_LEFT + 470, 560)]
            if all(close(harness.pixel(shot, x, y), harness.pixel(back, x - BAR_LEFT, y - TITLE))
                   for x, y in spots):
                return shot
            return None

        opened = harness.wait_for(drawer_open, what="the drawer open")
        shutil.copy(opened, os.path.join(harness.BUILD, "e2e-shortcut-drawer-open.png"))
        self.assertNotEqual(region(before, (0, TITLE, 600, 600)), region(opened, (0, TITLE, 600, 600)))

        # A tap on the bar's first icon starts its program.
        harness.click(*BAR_ICON)
        line = harness.wait_for(lambda: harness.launches(self.log), what="the launch")[0]
        self.assertTrue(line[0].lower().endswith("launchrec.exe"), line)

        # Closed again, then a right press on empty desktop and a tap on "add".
        harness.click(15, HANDLE_Y)
        harness.wait_for(lambda: close(harness.pixel(self.settled(), BAR_LEFT + 5, 300),
                                       harness.pixel(before, BAR_LEFT + 5, 300), 4),
                         what="the drawer closed")
        without = self.settled()
        harness.click(100, 180, button=3)
        harness.click(160, 200)

        def file_dialog():
            ids = harness.find_windows("^(Open|打开)$")
            return ids[0] if ids else None

        dialog = harness.wait_for(file_dialog, what="the file dialog")
        harness.xdotool("windowactivate", "--sync", dialog)
        harness.xdotool("type", "--delay", "20", PROGRAM)
        harness.xdotool("key", "Return")

        entry = "DESKTOP_ICON_EXEPATH_12=" + PROGRAM
        harness.wait_for(lambda: entry in self.ini_text(), what="the new icon in IconConfig.ini")
        self.assertIn("DESKTOP_ICONTOTALNUMBER=13", self.ini_text())
        self.assertIn("DESKTOP_ICON_IMAGEPATH_12=hostname.png", self.ini_text())
        self.assertTrue(os.path.exists(os.path.join(self.folder, "desktopshotcutpic", "hostnameSel.png")))

        # The menu goes once it has sent the request; the icon shows.
        def icon_shown():
            shot = self.settled()
            return shot if difference(region(shot, NEW_ICON), region(without, NEW_ICON)) > 8 else None

        added = harness.wait_for(icon_shown, what="the new icon on screen")

        # After a restart the icon is there again.
        process.kill()
        harness.kill_wine()
        self.start()
        again = harness.wait_for(
            lambda: (lambda s: s if difference(region(s, NEW_ICON), region(added, NEW_ICON)) < 4 else None)(
                self.settled()), what="the icon after the restart")
        self.assertLess(difference(region(again, NEW_ICON), region(added, NEW_ICON)), 4)


if __name__ == "__main__":
    unittest.main()
