"""The title bar of the real Lumora.exe with the demo installation, driven
with real clicks: the Bluetooth icon switches the wireless LAN bits of the
simulated controller and the next status poll shows both radio icons off; the
exit icon records the page shown and the program ends normally."""
import os
import re
import struct
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

RES = os.path.join(harness.DEMO, "1024600")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def png_pixels(path):
    """{(x, y): (r, g, b)} of a picture, 8 bits a channel."""
    out = subprocess.run(["convert", path, "-depth", "8", "txt:-"], capture_output=True, text=True,
                         check=True).stdout
    pixels = {}
    for line in out.splitlines()[1:]:
        m = re.match(r"(\d+),(\d+): \(([\d.]+),([\d.]+),([\d.]+)", line)
        if m:
            pixels[(int(m.group(1)), int(m.group(2)))] = tuple(int(float(v)) for v in m.group(3, 4, 5))
    return pixels


def wallpaper_width():
    """The page width: the first wallpaper's."""
    with open(os.path.join(harness.DEMO, "IconConfig.ini"), encoding="latin-1") as f:
        name = re.search(r"BACKGROUND_1=(.+)", f.read()).group(1).strip()
    out = subprocess.run(["identify", "-format", "%w", os.path.join(RES, name)], capture_output=True, text=True,
                         check=True).stdout
    return int(out)


def layout(page_width):
    """Title-bar rectangles (left, top, right, bottom) by picture name, laid out
    as the view does: gauge at the right, five icons leftwards, sleep and exit
    at the left."""
    w, h = png_size(os.path.join(RES, "powercharge.png"))
    rects = {"battery": (page_width - w - 5, 0, page_width - 5, h)}
    edge = rects["battery"][0]
    for name in ("wifienable.png", "3genable.png", "bluetoothenable.png", "volenable.png", "screen.png"):
        w, h = png_size(os.path.join(RES, name))
        rects[name] = (edge - w - 2, 0, edge - 2, h)
        edge -= w + 2
    w, h = png_size(os.path.join(RES, "computersleep.png"))
    rects["computersleep.png"] = (2, 0, 2 + w, h)
    ew, eh = png_size(os.path.join(RES, "exit.png"))
    rects["exit.png"] = (4 + w, 0, 4 + w + ew, eh)
    return rects


def telling_pixel(shown, other):
    """A pixel of picture `shown` that tells it from `other`: different
    there, not white (white is transparent in the title bar's live layer)."""
    a, b = png_pixels(os.path.join(RES, shown)), png_pixels(os.path.join(RES, other))
    for (x, y), colour in sorted(a.items()):
        if colour != (255, 255, 255) and sum(abs(c - d) for c, d in zip(colour, b[(x, y)])) > 60:
            return (x, y), colour
    raise AssertionError("%s and %s look alike" % (shown, other))


def close(a, b):
    return all(abs(c - d) <= 6 for c, d in zip(a, b))


class TitleBarTest(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def start(self, logon):
        folder = harness.install(self, "title-bar-")
        self.ini = os.path.join(folder, "IconConfig.ini")
        self.set_logon(logon)
        self.regs = os.path.join(folder, "ecdriver.regs")
        self.shot = os.path.join(folder, "shot.png")
        self.process = harness.start_lumora(self, folder)
        harness.wait_for(lambda: harness.find_windows("^Lumora$"), what="the X window")
        self.rects = layout(wallpaper_width())
        # Painted once the exit icon shows.
        self.wait_shows("exit.png", "computersleep.png", where="exit.png")
        return folder

    def set_logon(self, page):
        with open(self.ini, encoding="latin-1", newline="") as f:
            text = f.read()
        text = re.sub(r"BACKGROUND_LOGON=\d+", "BACKGROUND_LOGON=%d" % page, text)
        with open(self.ini, "w", encoding="latin-1", newline="") as f:
            f.write(text)

    def logon(self):
        with open(self.ini, encoding="latin-1") as f:
            return re.search(r"BACKGROUND_LOGON=(\d+)", f.read()).group(1)

    def centre(self, name):
        left, top, right, bottom = self.rects[name]
        return (left + right) // 2, (top + bottom) // 2

    def wait_shows(self, picture, other, where):
        """Until the icon at `where` shows `picture` rather than `other`."""
        (x, y), colour = telling_pixel(picture, other)
        left, top = self.rects[where][:2]

        def shows():
            harness.screenshot(self.shot)
            return close(harness.pixel(self.shot, left + x, top + y), colour)
        harness.wait_for(shows, what="%s at %s" % (picture, where))

    def click(self, name):
        harness.click(*self.centre(name))

    def test_bluetooth_switches_the_wireless_lan_and_both_icons_follow(self):
        self.start(1)
        self.wait_shows("wifienable.png", "wifidisnable.png", where="wifienable.png")
        self.click("bluetoothenable.png")
        harness.wait_for(lambda: "FC29=0000" in open(self.regs).read(), what="the registers")
        regs = open(self.regs).read()
        self.assertIn("FC2D=0000", regs)
        self.assertIn("FC2F=0040", regs)
        self.wait_shows("bluetoothdisnable.png", "bluetoothenable.png", where="bluetoothenable.png")
        self.wait_shows("wifidisnable.png", "wifienable.png", where="wifienable.png")

    def test_exit_on_page_two_records_it_and_ends_normally(self):
        self.start(2)
        # The program read its start page; anything else now in the file must
        # be replaced by what the exit icon records.
        self.set_logon(0)
        self.click("exit.png")
        self.assertEqual(self.process.wait(), 0)
        self.assertEqual(self.logon(), "2")


if __name__ == "__main__":
    unittest.main()
