"""The real Lumora.exe with the demo installation, driven with real X input:
a drag from the home page to the next page snaps there and the screen then
shows exactly what the program shows when it starts on that page; a tap on
an icon of that page launches its program once, and the arrow keys then
move the selection."""
import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

W, H = 1024, 600
RECORDER = r"C:\lumora-tools\launchrec.exe"
PARAMS = '--tapped "page three"'


def size_of(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True).stdout
    w, h = out.split()
    return int(w), int(h)


def rgb(png):
    """The raw RGB bytes of a screenshot."""
    return subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def differing_pixels(a, b, top):
    """Pixels below row `top` that differ between two raw screenshots."""
    start = top * W * 3
    return sum(1 for i in range(start, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def painted(shot):
    """Whether a screenshot shows more than a blank screen."""
    samples = {shot[i:i + 3] for i in range(0, len(shot) - 3, 3 * 997)}
    return len(samples) > 20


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


class DesktopPagingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        res = os.path.join(harness.DEMO, "1024600")
        cls.title_height = size_of(os.path.join(res, "titlebar.JPG"))[1]
        handle = size_of(os.path.join(res, "DragOn.png"))[0]
        # Icon cells as the desktop lays them out: six columns, rows at the bottom.
        cls.gap = (W - 6 * 60 - 2 * handle) // 7
        cls.row_step = 77 + cls.gap // 2

    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def install(self, logon):
        folder = harness.install(self, "paging-")
        ini = os.path.join(folder, "IconConfig.ini")
        edit_ini(ini, "BACKGROUND", "BACKGROUND_LOGON", str(logon))
        edit_ini(ini, "DESKTOP_3", "DESKTOP_ICON_EXEPATH_0", RECORDER)
        edit_ini(ini, "DESKTOP_3", "DESKTOP_ICON_PARAM_0", PARAMS)
        return folder

    def start(self, folder, log):
        process = harness.start_lumora(self, folder, env={"LAUNCHREC_LOG": harness.winpath(log)})
        harness.wait_for(lambda: harness.find_windows("^Lumora$"), what="the frame")
        return process

    def settled_screen(self, folder, name, differs_from=None):
        """A screenshot once the desktop has painted and two in a row agree
        below the title bar (and, when given, differ from `differs_from`)."""
        shots = []

        def stable():
            path = os.path.join(folder, "%s-%d.png" % (name, len(shots)))
            shots.append(rgb(harness.screenshot(path)))
            if not painted(shots[-1]):
                return None
            if len(shots) < 2 or differing_pixels(shots[-1], shots[-2], self.title_height):
                return None
            if differs_from is not None and not differing_pixels(shots[-1], differs_from, self.title_height):
                return None
            return shots[-1]
        return harness.wait_for(stable, interval=0.3, what="a settled screen")

    def test_drag_to_the_next_page_and_tap_an_icon(self):
        log_dir = harness.fresh_dir("paging-log-")
        self.addCleanup(shutil.rmtree, log_dir, True)

        # What the next page looks like when the program starts on it.
        ref_folder = self.install(2)
        ref_process = self.start(ref_folder, os.path.join(log_dir, "ref.log"))
        next_page = self.settled_screen(ref_folder, "ref")
        ref_process.kill()
        harness.kill_wine()

        folder = self.install(1)
        log = os.path.join(log_dir, "launches.log")
        self.start(folder, log)
        home = self.settled_screen(folder, "home")
        self.assertGreater(differing_pixels(home, next_page, self.title_height), W * H // 10,
                           "the two pages must look different for this test to mean anything")

        # Press on empty desktop right of the home page's icons and drag 700 pixels left.
        y = 500
        harness.xdotool("mousemove", "--sync", 780, y)
        harness.xdotool("mousedown", "1")
        for x in range(760, 60, -20):
            harness.xdotool("mousemove", "--sync", x, y)
        harness.xdotool("mouseup", "1")
        after = self.settled_screen(folder, "after", differs_from=home)
        self.assertEqual(differing_pixels(after, next_page, self.title_height), 0,
                         "after the snap the screen shows the next page as it shows at start-up")
        self.assertEqual(harness.launches(log), [], "a drag launches nothing")

        # Tap the first icon of that page: its program starts once, with its parameters.
        top = H - self.row_step * 4
        harness.xdotool("mousemove", "--sync", self.gap + 30, top + 30)
        harness.xdotool("click", "1")
        harness.wait_for(lambda: harness.launches(log), what="the launch")
        # The tap has been handled once the screen settles; every recorder it
        # started has written its line once none of them runs any more.
        tapped = self.settled_screen(folder, "tapped")
        harness.wait_for(lambda: not harness.running("launchrec.exe"), what="the recorders to end")
        lines = harness.launches(log)
        self.assertEqual(len(lines), 1, lines)
        program, command = lines[0][0], lines[0][1]
        self.assertEqual(program.lower(), RECORDER.lower())
        self.assertTrue(command.endswith(" " + PARAMS), command)

        # The keys reach the desktop: Down moves the selection to the next
        # icon, whose highlight then shows.
        harness.xdotool("key", "Down")
        self.settled_screen(folder, "down", differs_from=tapped)
        self.assertEqual(len(harness.launches(log)), 1)


if __name__ == "__main__":
    unittest.main()
