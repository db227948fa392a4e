"""Start-up of the real Lumora.exe under Wine when the controller driver is
missing or broken: one message box, no other window, and the program ends
when the box is dismissed."""
import os
import shutil
import subprocess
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
        folder = harness.fresh_dir("startup-")
        self.addCleanup(shutil.rmtree, folder, True)
        harness.stage(folder, "Lumora.exe")
        if driver:
            harness.stage(folder, (driver, "ecdriver.dll"))
        process = harness.WineProcess(os.path.join(folder, "Lumora.exe"), cwd=folder)
        self.addCleanup(process.kill)

        box = harness.wait_for(lambda: harness.visible_windows("Lumora.exe"), what="the message box")
        self.assertEqual(len(box), 1, box)
        self.assertEqual(box[0]["cls"], "#32770")
        self.assertEqual(box[0]["title"], "Lumora")
        self.assertIn(DRIVER_MESSAGE, box[0]["texts"])
        # Nothing else of the program exists, hidden or shown: no frame was made.
        others = [w for w in harness.program_windows("Lumora.exe")
                  if w["cls"] not in ("#32770", "IME")]
        self.assertEqual(others, [])
        # On the X display too: one window named after the program.
        self.assertEqual(len(harness.find_windows("^Lumora$")), 1)

        subprocess.run(["xdotool", "search", "--name", "^Lumora$", "windowactivate", "--sync"],
                       capture_output=True, timeout=harness.DEADLINE)
        harness.xdotool("key", "Return")
        self.assertEqual(process.wait(), 1)

    def test_missing_driver(self):
        self.run_with(None)

    def test_driver_without_writeec(self):
        self.run_with("ecdriver_nowrite.dll")


if __name__ == "__main__":
    unittest.main()
