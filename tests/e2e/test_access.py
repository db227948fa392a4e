"""The real Lumora.exe asked from a second process what a screen reader asks:
the icon under a point has its full caption, a button's role and the action
"open", and doing the action launches it; the desktop's children are its
title bar and one group per page holding that page's icons where they are
painted; a focus event follows an arrow key."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

W, H = 1024, 600
RECORDER = r"C:\lumora-tools\launchrec.exe"
ROLE_GROUPING, ROLE_PUSHBUTTON, ROLE_CHECKBUTTON, ROLE_STATICTEXT = 0x14, 0x2B, 0x2C, 0x29
STATE_OFFSCREEN = 0x10000
# Longer than a caption line: the picture shows it shortened.
LONG = "邮件和日程的收发程序"
ICONS = {1: [(LONG, "--opened mail"), ("Notes", "")], 2: [("Far away", "")]}


def fixture_ini():
    lines = ["[BACKGROUND]", "BACKGROUND_NUMBER=2", "BACKGROUND_LOGON=0", "BACKGROUND_1=aurora.jpg",
             "BACKGROUND_2=dusk.jpg"]
    for page, icons in ICONS.items():
        lines += ["", "[DESKTOP_%d]" % page, "DESKTOP_ICONTOTALNUMBER=%d" % len(icons)]
        for i, (caption, params) in enumerate(icons):
            lines += ["DESKTOP_ICON_IMAGEPATH_%d=registry.png" % i, "DESKTOP_ICON_TEXT_%d=%s" % (i, caption),
                      "DESKTOP_ICON_EXEPATH_%d=%s" % (i, RECORDER), "DESKTOP_ICON_PARAM_%d=%s" % (i, params),
                      "DESKTOP_ICON_READONLY_%d=0" % i]
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


def probe(*args, timeout=30):
    """Lines of accprobe's answer, each split at its tabs."""
    out = subprocess.run([harness.WINE, os.path.join(harness.BIN, "accprobe.exe"), *map(str, args)],
                         env=harness.wine_env(), capture_output=True, timeout=timeout).stdout
    return [line.split("\t") for line in out.decode("utf-8").splitlines() if line]


def item(fields):
    role, name, value, action, state, left, top, width, height = fields
    return dict(role=int(role), name=name, value=value, action=action, state=int(state),
                rect=(int(left), int(top), int(width), int(height)))


class AccessTest(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def setUp(self):
        self.folder = harness.install(self, "access-")
        with open(os.path.join(self.folder, "IconConfig.ini"), "wb") as f:
            f.write(fixture_ini())
        self.log = os.path.join(self.folder, "launches.log")
        harness.start_lumora(self, self.folder, env={"LAUNCHREC_LOG": harness.winpath(self.log)})
        harness.wait_for(harness.home_shown, what="the home screen")
        res = os.path.join(harness.DEMO, "1024600")
        handle = int(subprocess.run(["identify", "-format", "%w", os.path.join(res, "DragOn.png")],
                                    capture_output=True, text=True, check=True).stdout)
        gap = (W - 6 * 60 - 2 * handle) // 7
        step = 77 + gap // 2
        # Where the first page's icons are painted: one column of four rows at the bottom.
        self.cells = [(gap, H - step * 4 + step * k, 60, 77) for k in range(2)]

    def tree(self):
        lines = harness.wait_for(lambda: probe("tree", "LumoraView"), what="the desktop's children")
        return [(int(fields[0]), item(fields[1:])) for fields in lines]

    def test_desktop_children_match_what_is_painted(self):
        tree = self.tree()
        top = [node for depth, node in tree if depth == 0]
        self.assertEqual([(n["role"], n["name"]) for n in top],
                         [(ROLE_GROUPING, "标题栏"), (ROLE_GROUPING, "Page 1 of 2"), (ROLE_GROUPING, "Page 2 of 2")])
        self.assertFalse(top[1]["state"] & STATE_OFFSCREEN)
        self.assertTrue(top[2]["state"] & STATE_OFFSCREEN)

        def children(name):
            start = next(i for i, (d, n) in enumerate(tree) if d == 0 and n["name"] == name)
            out = []
            for depth, node in tree[start + 1:]:
                if depth == 0:
                    break
                out.append(node)
            return out

        page = children("Page 1 of 2")
        self.assertEqual([(n["role"], n["name"], n["action"], n["rect"]) for n in page],
                         [(ROLE_PUSHBUTTON, LONG, "打开", self.cells[0]),
                          (ROLE_PUSHBUTTON, "Notes", "打开", self.cells[1])])
        self.assertEqual([n["name"] for n in children("Page 2 of 2")], ["Far away"])

        bar = children("标题栏")
        names = [n["name"] for n in bar]
        for name in ("退出", "待机", "屏幕亮度", "音量", "蓝牙", "3G", "Wifi", "电池"):
            self.assertIn(name, names)
        roles = {n["name"]: n["role"] for n in bar}
        self.assertEqual([roles[n] for n in ("Wifi", "3G", "蓝牙")], [ROLE_CHECKBUTTON] * 3)
        self.assertEqual([roles[n] for n in ("音量", "屏幕亮度", "待机", "退出")], [ROLE_PUSHBUTTON] * 4)
        self.assertEqual(roles["电池"], ROLE_STATICTEXT)
        lefts = [n["rect"][0] for n in bar]
        self.assertEqual(lefts, sorted(lefts), "read left to right")

    def test_icon_under_a_point_names_itself_and_opens(self):
        x, y, w, h = self.cells[0]
        found = harness.wait_for(lambda: probe("point", x + w // 2, y + h // 2), what="the icon at the point")
        icon = item(found[0])
        self.assertEqual((icon["role"], icon["name"], icon["action"]), (ROLE_PUSHBUTTON, LONG, "打开"))
        self.assertEqual(harness.launches(self.log), [])
        probe("do", x + w // 2, y + h // 2)
        harness.wait_for(lambda: harness.launches(self.log), what="the launch")
        harness.wait_for(lambda: not harness.running("launchrec.exe"), what="the recorder to end")
        lines = harness.launches(self.log)
        self.assertEqual(len(lines), 1, lines)
        self.assertEqual(lines[0][0].lower(), RECORDER.lower())
        self.assertTrue(lines[0][1].endswith(" --opened mail"), lines[0][1])

    def test_focus_follows_an_arrow_key(self):
        # The keys go to the desktop once it has been touched.
        harness.xdotool("mousemove", "--sync", W // 2, H // 3)
        harness.xdotool("click", "1")
        listener = subprocess.Popen([harness.WINE, os.path.join(harness.BIN, "accprobe.exe"), "focus", "LumoraView",
                                     "60"], env=harness.wine_env(), stdout=subprocess.PIPE)
        self.addCleanup(listener.kill)
        self.assertEqual(listener.stdout.readline().decode().strip(), "ready")
        harness.xdotool("key", "Down")
        heard = listener.stdout.readline().decode("utf-8").rstrip("\n")
        listener.wait(timeout=harness.DEADLINE)
        self.assertTrue(heard, "no focus event")
        focused = item(heard.split("\t"))
        self.assertEqual((focused["role"], focused["name"]), (ROLE_PUSHBUTTON, LONG))
        self.assertTrue(focused["state"] & 0x4, "focused")  # STATE_SYSTEM_FOCUSED


if __name__ == "__main__":
    unittest.main()
