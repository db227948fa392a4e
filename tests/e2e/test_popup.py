"""The volume and brightness pop-up in the real Lumora.exe under Wine, driven
with real presses: the screen icon slides it in with the brightness slider,
which writes the simulated controller; a press on empty desktop slides it
out; the volume icon brings it back with the mute box, which switches the
mixer's mute, and the title bar's volume icon (which reads the mixer on its
clock poll) follows both ways."""
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# The demo at 1024x600: the gauge (46 wide) ends 5 pixels from the right edge,
# the radio, volume and screen icons (30 wide) go leftwards with 2-pixel gaps,
# and the title bar is 32 high, so the pop-up hangs from y = 34.
VOLUME_ICON = (860, 16)
SCREEN_ICON = (828, 16)
POPUP_TOP = 34
EMPTY_DESKTOP = (800, 450)
FRAME = (76, 85, 118)  # the slider's frame
THUMB = (255, 204, 0)  # the slider's thumb, drawn focused


def row(png, y):
    """The pixels of one screen row, as (r, g, b) tuples."""
    out = subprocess.run(["convert", png, "-crop", "1024x1+0+%d" % y, "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    pixels = []
    for line in out.splitlines()[1:]:
        m = re.search(r"\((\d+),(\d+),(\d+)", line)
        pixels.append(tuple(int(v) for v in m.groups()))
    return pixels


class PopupTest(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def setUp(self):
        self.folder = harness.install(self, "popup-")
        self.process = harness.start_lumora(self, self.folder)
        harness.wait_for(lambda: harness.visible_windows("Lumora.exe"), what="the frame")
        self.shot = os.path.join(self.folder, "shot.png")

    def popup(self):
        """The pop-up when it shows: its window listing, else None."""
        shown = harness.visible_windows("Lumora.exe") or []
        # The shortcut drawer is a dialog too; the pop-up is the one with the mute box.
        return next((w for w in shown if w["cls"] == "#32770" and "静音" in w["texts"]), None)

    def slider_span(self):
        """Left and right edge of the slider's frame on the screen, once the
        pop-up has come to rest (two screenshots agree)."""
        def edges():
            pixels = row(harness.screenshot(self.shot), POPUP_TOP + 2)
            xs = [x for x in range(600, 1024) if pixels[x] == FRAME]
            return (xs[0], xs[-1]) if xs else None

        last = [None]

        def settled():
            now = edges()
            done = now is not None and now == last[0]
            last[0] = now
            return now if done else None

        return harness.wait_for(settled, what="the pop-up at rest")

    def regs(self):
        with open(os.path.join(self.folder, "ecdriver.regs")) as f:
            return f.read()

    def test_brightness_then_volume_and_mute(self):
        # The first press may come before the frame's X window takes input on
        # a busy machine: press again while no pop-up has come.
        def pressed():
            harness.click(*SCREEN_ICON)
            return harness.wait_for(self.popup, timeout=15, what="the pop-up", quiet=True)

        harness.wait_for(pressed, interval=0, what="the pop-up")
        left, right = self.slider_span()
        # The brightness slider fills the pop-up inside its 1-pixel border.
        width = right - left + 1 + 2
        self.assertEqual(left - 1, min(SCREEN_ICON[0], 1024 - width),
                         "rests with its left edge under the press, or flush right")
        # Register 0x46 = 70: step 7 of 10, so the thumb shows. The pop-up made
        # at the press may come to rest before its slider is drawn.
        harness.wait_for(lambda: THUMB in row(harness.screenshot(self.shot), POPUP_TOP + 8)[left:right],
                         what="the brightness thumb")

        harness.click(right - 30, POPUP_TOP + 8)  # the channel's far end: step 10
        harness.wait_for(lambda: "F421=0064" in self.regs(), what="brightness 100 written")

        harness.click(*EMPTY_DESKTOP)
        harness.wait_for(lambda: self.popup() is None, what="the pop-up gone")

        harness.click(*VOLUME_ICON)
        popup = harness.wait_for(self.popup, what="the pop-up in volume mode")
        self.assertIn("静音", popup["texts"])
        left, right = self.slider_span()

        def icon():
            return harness.pixel(harness.screenshot(self.shot), *VOLUME_ICON)

        # The mute box sits right of the volume slider; the clock poll runs every second.
        volume_icon = icon()
        harness.click(right + 12, POPUP_TOP + 8)
        harness.wait_for(lambda: icon() != volume_icon, timeout=5, what="the volume icon showing the switch")
        harness.click(right + 12, POPUP_TOP + 8)
        harness.wait_for(lambda: icon() == volume_icon, timeout=5, what="the volume icon switched back")


if __name__ == "__main__":
    unittest.main()
