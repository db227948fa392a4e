"""IEKeyWatch under Wine: the simulated inpout32.dll plays the browser key
(its "inpout32.key" file lists the values of successive polls, its
INPOUT32_LOG records every poll) and the launch recorder stands in for the
browser at the prefix's fixed path."""
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BROWSER = "C:\\Program Files\\Internet Explorer\\IExplore.exe"
SW_SHOWMAXIMIZED = "3"


class Watcher:
    """One run of IEKeyWatch.exe in a fresh folder, with the given library
    (None: none at all) and key values."""

    def __init__(self, library="inpout32.dll", keys=None):
        self.dir = harness.fresh_dir("iekeywatch-")
        harness.stage(self.dir, "IEKeyWatch.exe")
        if library:
            harness.stage(self.dir, (library, "inpout32.dll"))
        if keys is not None:
            with open(os.path.join(self.dir, "inpout32.key"), "w") as f:
                f.write(keys)
        self.launch_log = os.path.join(self.dir, "launches.log")
        self.poll_log = os.path.join(self.dir, "polls.log")
        # Wine prefers its own iexplore.exe to the recorder unless told not to.
        env = {"LAUNCHREC_LOG": harness.winpath(self.launch_log),
               "INPOUT32_LOG": harness.winpath(self.poll_log),
               "WINEDLLOVERRIDES": "iexplore.exe=n;mscoree,mshtml="}
        self.process = harness.WineProcess(os.path.join(self.dir, "IEKeyWatch.exe"), cwd=self.dir, env=env)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.process.kill()
        shutil.rmtree(self.dir, ignore_errors=True)

    def polls(self):
        """(milliseconds, value) of every poll so far."""
        if not os.path.exists(self.poll_log):
            return []
        with open(self.poll_log) as f:
            return [tuple(int(v) for v in line.split()) for line in f if line.endswith("\n")]

    def wait_polls(self, n):
        return harness.wait_for(lambda: len(self.polls()) >= n and self.polls(), what="%d polls" % n)

    def launches(self):
        return harness.launches(self.launch_log)


def windows_of_watcher():
    """(top-level window lines, consoles) of the running IEKeyWatch processes."""
    out = subprocess.run([harness.WINE, os.path.join(harness.BIN, "winlist.exe"), "IEKeyWatch.exe"],
                         env=harness.wine_env(), capture_output=True, text=True, timeout=harness.DEADLINE).stdout
    lines = out.splitlines()
    windows = [line.split("\t") for line in lines if "\t" in line]
    counts = dict(line.split() for line in lines if "\t" not in line and line.strip())
    assert counts.get("processes") == "1", out
    return windows, int(counts["consoles"])


class IEKeyWatchTest(unittest.TestCase):
    @classmethod
    def tearDownClass(cls):
        harness.kill_wine()

    def test_each_poll_reading_one_opens_the_browser_maximised(self):
        with Watcher(keys="0 1 1 1 0") as w:
            polls = w.wait_polls(8)
            launches = harness.wait_for(lambda: len(w.launches()) >= 3 and w.launches(), what="three launches")
            # Polls keep coming; none after the three ones may add a launch.
            w.wait_polls(len(polls) + 4)
            launches = w.launches()
            polls = w.polls()

        self.assertEqual([v for _, v in polls[:5]], [0, 1, 1, 1, 0])
        self.assertTrue(all(v == 0 for _, v in polls[5:]))
        self.assertEqual(len(launches), 3, launches)
        for program, command, _, show, _ in launches:
            self.assertEqual(program.lower(), BROWSER.lower())
            self.assertEqual(command.strip('"').lower(), BROWSER.lower())
            self.assertEqual(show, SW_SHOWMAXIMIZED)
        # One launch per poll that read 1, each after its poll; the polls
        # sleep about 250 ms in between.
        one_polls = [t for t, v in polls if v == 1]
        for poll_ms, launch in zip(one_polls, launches):
            self.assertGreaterEqual(int(launch[4]), poll_ms)
        gaps = [b - a for a, b in zip(one_polls, one_polls[1:])]
        self.assertTrue(all(240 <= g <= 2000 for g in gaps), gaps)
        print("poll gaps (ms):", gaps, " launch gaps (ms):",
              [int(b[4]) - int(a[4]) for a, b in zip(launches, launches[1:])])

    def test_other_readings_open_nothing_and_no_window_or_console_exists(self):
        with Watcher(keys="0 0 2 2 0xFFFF 0xFFFF 2 0") as w:
            w.wait_polls(12)
            windows, consoles = windows_of_watcher()
            values = [v for _, v in w.polls()]
            launches = w.launches()
            self.assertIsNone(w.process.proc.poll(), "the watcher must keep polling")
        self.assertEqual(values[:8], [0, 0, 2, 2, 0xFFFF, 0xFFFF, 2, 0])
        self.assertEqual(launches, [])
        self.assertEqual(windows, [])
        self.assertEqual(consoles, 0)

    def test_a_second_copy_exits_at_once_and_the_first_keeps_polling(self):
        with Watcher(keys="0") as first:
            first.wait_polls(2)
            # Without the library a second copy that went on would show its
            # message box and wait for an answer: this one must leave silently.
            with Watcher(library=None) as second:
                self.assertEqual(second.process.wait(), 0)
            polls = len(first.polls())
            first.wait_polls(polls + 2)
            self.assertIsNone(first.process.proc.poll(), "the first copy must keep polling")
            windows, _ = windows_of_watcher()
            self.assertEqual(windows, [])

    def test_missing_library_shows_one_message_box_and_exits_with_zero(self):
        with Watcher(library=None) as w:
            pid = w.process.proc.pid
            boxes = harness.wait_for(
                lambda: harness.xdotool("search", "--all", "--onlyvisible", "--pid", pid, "--name", "^Error$").split(),
                what="the message box")
            windows, _ = windows_of_watcher()
            dialogs = [win for win in windows if win[0] == "#32770"]
            self.assertEqual(len(boxes), 1)
            self.assertEqual(len(dialogs), 1, windows)
            self.assertEqual(dialogs[0][1], "Error")  # the platform's default caption
            self.assertIn("Failed to load inpout32!", dialogs[0][3].split("|"))
            self.assertEqual(w.launches(), [])

            harness.xdotool("windowfocus", "--sync", boxes[0])
            harness.xdotool("key", "Return")
            self.assertEqual(w.process.wait(), 0)

    def test_library_without_getiekey_exits_silently_with_zero(self):
        # Nobody answers a message box here: a box would keep the program alive.
        with Watcher(library="inpout32_nokey.dll", keys="1") as w:
            self.assertEqual(w.process.wait(), 0)
            self.assertEqual(w.launches(), [])
            self.assertEqual(w.polls(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
