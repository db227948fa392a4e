"""The real Lumora.exe with the demo installation, driven with real X input:
a finger held on the home page's second icon (the first is read-only) lifts
it, carries it to the sixth slot and puts it down there; the section is rewritten in the new
order, nothing is launched, and after a restart the icon shows in its new
place."""
import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
# The module, not its test class: a class imported here would run its tests again.
import test_shortcut  # noqa: E402
from test_shortcut import difference, region  # noqa: E402

# The home page holds 12 icons in three rows: pictures at x = 86 + column *
# 146, y = 600 - 3 * 120 + row * 120.
def slot(k):
    return (86 + k // 3 * 146, 240 + k % 3 * 120)


def box(k):
    x, y = slot(k)
    return (x, y, x + 60, y + 60)


def captions(text, section):
    """The TEXT_ values of one section, in index order."""
    body = re.search(rb"\[" + section.encode() + rb"\]\r\n(.*?)(\r\n\r\n|\r\n\[|$)", text, re.S).group(1)
    found = dict((int(m.group(1)), m.group(2)) for m in re.finditer(rb"DESKTOP_ICON_TEXT_(\d+)=([^\r\n]*)", body))
    return [found[i] for i in sorted(found)]


class DesktopMoveTest(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def setUp(self):
        self.folder = harness.install(self, "move-", extra=("launchrec.exe",))
        self.log = os.path.join(self.folder, "launches.log")
        self.shots = 0

    # The same start and resting screenshot as the shortcut test's.
    start = test_shortcut.ShortcutTest.start
    settled = test_shortcut.ShortcutTest.settled

    def shot(self):
        self.shots += 1
        return harness.screenshot(os.path.join(self.folder, "shot%d.png" % self.shots))

    def ini(self):
        with open(os.path.join(self.folder, "IconConfig.ini"), "rb") as f:
            return f.read()

    def test_hold_carry_and_drop_survive_a_restart(self):
        process = self.start()
        before = self.settled()
        order = captions(self.ini(), "DESKTOP_2")
        self.assertEqual(len(order), 12)
        first = region(before, box(1))

        x, y = slot(1)
        harness.xdotool("mousemove", x + 30, y + 30)
        harness.xdotool("mousedown", 1)
        # First the press highlights the icon, or the hold has lifted it
        # already; below the caption, inside the highlight, the wallpaper
        # shows again only once the icon has lifted out of its slot.
        around = (x - 6, y - 6, x + 72, y + 72)
        harness.wait_for(lambda: difference(region(self.shot(), around), region(before, around)) > 2,
                         what="the press on the icon")
        band = (x, y + 77, x + 60, y + 80)
        harness.wait_for(lambda: difference(region(self.shot(), band), region(before, band)) < 4,
                         what="the icon lifted")
        tx, ty = slot(5)
        steps = 12
        for i in range(1, steps + 1):
            harness.xdotool("mousemove", x + 30 + (tx - x) * i // steps, y + 30 + (ty - y) * i // steps)
            time.sleep(0.02)  # the pace of a finger, not a wait for a result
        harness.xdotool("mouseup", 1)

        moved = order[:1] + order[2:6] + order[1:2] + order[6:]
        harness.wait_for(lambda: captions(self.ini(), "DESKTOP_2") == moved, what="the new order in IconConfig.ini")
        self.assertEqual(harness.launches(self.log), [])
        harness.wait_for(lambda: difference(region(self.settled(), box(5)), first) < 4, what="the icon in its new slot")

        process.kill()
        harness.kill_wine()
        self.start()
        again = harness.wait_for(
            lambda: (lambda s: s if difference(region(s, box(5)), first) < 4 else None)(self.settled()),
            what="the icon in its new slot after the restart")
        self.assertLess(difference(region(again, box(5)), first), 4)
        self.assertEqual(captions(self.ini(), "DESKTOP_2"), moved)


if __name__ == "__main__":
    unittest.main()
