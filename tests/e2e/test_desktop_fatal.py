"""A broken installation ends the real Lumora.exe at start-up: the message of
the first thing that fails, in the order the desktop loads them, then the
process ends with exit code -1 (255 from Wine) once the box is dismissed."""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

FIXTURE = os.path.join(harness.SOURCE, "tests", "win", "fixtures", "frame")

# The pictures loaded after the wallpapers, in load order, with their messages.
SHARED = [
    ("titlebar.JPG", "Load titlebar picture failed!"),
    ("shotcutback.JPG", "Load shotcut background failed!"),
    ("DragOn.png", "Load drag on picture failed!"),
    ("DragOff.png", "Load drag on picture failed!"),
    ("AddShortcutOn.PNG", "Load add shotcut picture failed!"),
    ("AddShortcutOff.PNG", "Load add shotcut picture failed!"),
    ("DeleteShortcutOn.PNG", "Load delete shotcut picture failed!"),
    ("DeleteShortcutOff.PNG", "Load delete shotcut picture failed!"),
    ("googlesearch.PNG", "Load google search bar failed!"),
]
CONFIG_ERROR = "System background config error!"
WALLPAPER_ERROR = "Load background picture failed,please check the background config!"


def icon_config(pages, wallpapers=None, icons=""):
    lines = ["[BACKGROUND]"]
    if pages is not None:
        lines.append("BACKGROUND_NUMBER=%s" % pages)
    lines.append("BACKGROUND_LOGON=0")
    for p, name in enumerate(wallpapers or [], 1):
        lines.append("BACKGROUND_%d=%s" % (p, name))
    return "\r\n".join(lines) + "\r\n" + icons


class DesktopFatalTest(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def install(self, config, remove=()):
        """A copy of the small installation with `config` as IconConfig.ini and
        the named resolution-folder files removed."""
        folder = harness.install(self, "desktop-fatal-", FIXTURE)
        with open(os.path.join(folder, "IconConfig.ini"), "w", newline="") as f:
            f.write(config)
        for name in remove:
            os.remove(os.path.join(folder, "1024600", name))
        return folder

    def expect_fatal(self, folder, message):
        process = harness.start_lumora(self, folder)

        def message_box():
            shown = harness.visible_windows("Lumora.exe")
            # The drawer and the pop-up are dialogs too once the home page showed.
            return [w for w in shown or [] if w["cls"] == "#32770" and w["title"] == "Lumora"]

        box = harness.wait_for(message_box, what="the message box")
        self.assertIn(message, box[0]["texts"])
        harness.dismiss_box("^Lumora$")
        self.assertEqual(process.wait(), 255)

    def test_page_count_missing_zero_or_negative(self):
        # Before any picture is loaded: an installation without pictures says so too.
        for pages in (None, 0, -2):
            with self.subTest(pages=pages):
                folder = self.install(icon_config(pages), remove=[n for n, _ in SHARED] + ["wall1.png"])
                self.expect_fatal(folder, CONFIG_ERROR)

    def test_missing_wallpaper(self):
        folder = self.install(icon_config(2, ["wall1.png", "nowhere.png"]))
        self.expect_fatal(folder, WALLPAPER_ERROR)

    def test_missing_icon_picture_names_its_path(self):
        # A selected picture beside it does not save a missing normal one.
        icons = ("[DESKTOP_1]\r\nDESKTOP_ICONTOTALNUMBER=1\r\nDESKTOP_ICON_IMAGEPATH_0=gone.png\r\n"
                 "DESKTOP_ICON_TEXT_0=Gone\r\nDESKTOP_ICON_EXEPATH_0=notepad.exe\r\n")
        folder = self.install(icon_config(1, ["wall1.png"], icons))
        shutil.copy(os.path.join(FIXTURE, "1024600", "DragOn.png"),
                    os.path.join(folder, "desktopshotcutpic", "goneSel.png"))
        path = harness.winpath(os.path.join(folder, "desktopshotcutpic", "gone.png"))
        self.expect_fatal(folder, "Load %s failed!" % path)

    def test_broken_pictures_past_the_first_paint_in_load_order(self):
        # The start page shows before the other pages' pictures are decoded; a
        # corrupt one still ends start-up, and of several broken files the
        # first in load order is named, whatever was decoded first.
        icon = ("[DESKTOP_%d]\r\nDESKTOP_ICONTOTALNUMBER=1\r\nDESKTOP_ICON_IMAGEPATH_0=%s\r\n"
                "DESKTOP_ICON_TEXT_0=Icon\r\nDESKTOP_ICON_EXEPATH_0=notepad.exe\r\n")
        cases = [
            # page 1 shows; page 2's wallpaper and page 3's icon picture are corrupt
            ("wall1.png", "corrupt.png", "good.png", "corrupt.png", WALLPAPER_ERROR),
            # page 3's icon picture corrupt, and nothing else broken
            ("wall1.png", "wall1.png", "good.png", "corrupt.png", "Load %s failed!"),
            # page 2 would show; page 1's icon picture is corrupt, a shared picture missing
            ("wall1.png", "wall1.png", "corrupt.png", "good.png", "Load %s failed!"),
        ]
        for walls2, walls3, icon1, icon3, message in cases:
            with self.subTest(wallpaper=walls2, icon1=icon1, icon3=icon3):
                start = 1 if icon1 == "corrupt.png" else 0
                config = icon_config(3, ["wall1.png", walls2, walls3], icon % (1, icon1) + icon % (3, icon3))
                config = config.replace("BACKGROUND_LOGON=0", "BACKGROUND_LOGON=%d" % start)
                folder = self.install(config, remove=["googlesearch.PNG"] if start else ())
                with open(os.path.join(folder, "1024600", "corrupt.png"), "wb") as f:
                    f.write(b"\x89PNG\r\n\x1a\n" + b"\0" * 64)
                pics = os.path.join(folder, "desktopshotcutpic")
                shutil.copy(os.path.join(FIXTURE, "1024600", "DragOn.png"), os.path.join(pics, "good.png"))
                shutil.copy(os.path.join(folder, "1024600", "corrupt.png"), os.path.join(pics, "corrupt.png"))
                if "%s" in message:
                    message = message % harness.winpath(os.path.join(pics, "corrupt.png"))
                self.expect_fatal(folder, message)

    def test_first_wallpaper_cut_short_while_another_page_shows(self):
        # The windows take their size from the first wallpaper's header; its
        # picture, cut short, still ends start-up with its message.
        config = icon_config(2, ["cut.png", "wall1.png"]).replace("BACKGROUND_LOGON=0", "BACKGROUND_LOGON=1")
        folder = self.install(config)
        with open(os.path.join(folder, "1024600", "wall1.png"), "rb") as f:
            whole = f.read()
        with open(os.path.join(folder, "1024600", "cut.png"), "wb") as f:
            f.write(whole[:len(whole) // 2])
        self.expect_fatal(folder, WALLPAPER_ERROR)

    def test_broken_bar_pictures_after_the_desktops(self):
        # The drawer's bar loads its pictures after the home page showed; a
        # broken one still ends start-up, unless a desktop picture before it
        # in load order is broken too.
        icon = ("[DESKTOP_3]\r\nDESKTOP_ICONTOTALNUMBER=1\r\nDESKTOP_ICON_IMAGEPATH_0=%s\r\n"
                "DESKTOP_ICON_TEXT_0=Icon\r\nDESKTOP_ICON_EXEPATH_0=notepad.exe\r\n")
        bar = ("[SHOTCUT]\r\nSHOTCUT_ICONTOTALNUMBER=2\r\nSHOTCUT_ICON_IMAGEPATH_0=good.png\r\n"
               "SHOTCUT_ICON_TEXT_0=One\r\nSHOTCUT_ICON_EXEPATH_0=notepad.exe\r\nSHOTCUT_ICON_IMAGEPATH_1=%s\r\n"
               "SHOTCUT_ICON_TEXT_1=Two\r\nSHOTCUT_ICON_EXEPATH_1=notepad.exe\r\n")
        cases = [
            # desktop icon picture, bar's second picture, the folder of the one named
            ("good.png", "corrupt.png", "pic"),
            ("good.png", "gone.png", "pic"),
            ("corrupt.png", "corrupt.png", "desktopshotcutpic"),
        ]
        for desktop, second, named in cases:
            with self.subTest(desktop=desktop, bar=second):
                folder = self.install(icon_config(3, ["wall1.png"] * 3, icon % desktop))
                with open(os.path.join(folder, "ShotCutConfig.ini"), "w", newline="") as f:
                    f.write(bar % second)
                for sub in ("pic", "desktopshotcutpic"):
                    os.makedirs(os.path.join(folder, sub), exist_ok=True)
                    shutil.copy(os.path.join(FIXTURE, "1024600", "DragOn.png"), os.path.join(folder, sub, "good.png"))
                    with open(os.path.join(folder, sub, "corrupt.png"), "wb") as f:
                        f.write(b"\x89PNG\r\n\x1a\n" + b"\0" * 64)
                broken = desktop if named == "desktopshotcutpic" else second
                self.expect_fatal(folder, "Load %s failed!" % harness.winpath(os.path.join(folder, named, broken)))

    def test_shared_pictures_in_load_order(self):
        # Each picture missing together with every later one: its own message shows.
        for i, (name, message) in enumerate(SHARED):
            with self.subTest(picture=name):
                folder = self.install(icon_config(1, ["wall1.png"]), remove=[n for n, _ in SHARED[i:]])
                self.expect_fatal(folder, message)


if __name__ == "__main__":
    unittest.main()
