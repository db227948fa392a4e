"""Start-up of the real Lumora.exe under Wine: with the demo installation the
frame covers the screen and closes cleanly; without a usable controller
driver there is one message box, no other window, and the program ends when
the box is dismissed."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

DRIVER_MESSAGE = "Failed to Load Hardware Driver!"


class StartupWithoutDriverTest(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def run_with(self, driver):
        """Starts Lumora.exe alone in a fresh folder, with `driver` (a library
        of the build) copied in as ecdriver.dll, or no driver at all."""
        folder = harness.install(self, "startup-", source=None, driver=driver)
        process = harness.start_lumora(self, folder)

        harness.wait_for(lambda: harness.find_windows("^Lumora$"), what="the X window")
        box = harness.wait_for(lambda: harness.visible_windows("Lumora.exe"), what="the message box")
        self.assertEqual(len(box), 1, box)
        self.assertEqual(box[0]["cls"], "#32770")
        self.assertEqual(box[0]["title"], "Lumora")
        self.assertIn(DRIVER_MESSAGE, box[0]["texts"])
        # Nothing else of the program exists, hidden or shown: no frame was made.
        others = [w for w in harness.wait_for(lambda: harness.program_windows("Lumora.exe"), what="windows")
                  if w["cls"] not in ("#32770", "IME")]
        self.assertEqual(others, [])
        # On the X display too: one window named after the program.
        self.assertEqual(len(harness.find_windows("^Lumora$")), 1)

        harness.dismiss_box("^Lumora$")
        self.assertEqual(process.wait(), 1)

    def test_missing_driver(self):
        self.run_with(None)

    def test_driver_without_writeec(self):
        self.run_with("ecdriver_nowrite.dll")


class StartupTest(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def test_frame_covers_the_screen_and_closes(self):
        process = harness.start_lumora(self, harness.install(self, "startup-"))

        frame = harness.wait_for(lambda: harness.find_windows("^Lumora$"), what="the X window")
        self.assertEqual(len(frame), 1)
        shown = harness.wait_for(harness.home_shown, what="the frame and the drawer")
        # Beside it only the shortcut drawer (a dialog without texts), no message box.
        self.assertEqual(sorted(w["cls"] for w in shown), ["#32770", "LumoraFrame"])
        self.assertEqual([w["texts"] for w in shown if w["cls"] == "#32770"], [[]])
        # The demo's first wallpaper is as large as the test screen.
        self.assertEqual(harness.geometry(frame[0]), (0, 0, 1024, 600))

        # Start-up goes on after the first paint until the pop-up and both
        # add/delete menus exist; Wine may drop a key that reaches the frame
        # while its thread is still busy there.
        def startup_done():
            dialogs = [w for w in harness.program_windows("Lumora.exe") or [] if w["cls"] == "#32770"]
            return len(dialogs) == 4
        harness.wait_for(startup_done, what="the end of start-up")
        harness.xdotool("windowactivate", "--sync", frame[0])
        harness.xdotool("key", "alt+F4")
        self.assertEqual(process.wait(), 0)


if __name__ == "__main__":
    unittest.main()
