"""Hot keys for real: the test host installs the hook, and key events
injected into another program produce the launches (through the launch
recorder standing in for iexplore.exe and osk.exe) and the WM_COPY
notifications in the host. The keys still reach the program."""
import collections
import os
import shutil
import subprocess

import tapwire_session as tw
import harness
from harness import WineProcess, wait_for

F10 = 0x79


def launches(log, count):
    """The recorded launches once `count` have arrived and every program the
    keys started has ended."""
    return collections.Counter(tw.settled_launches(lambda: tw.read_launches(log), count,
                                                   ("iexplore.exe", "osk.exe")))


def main():
    with tw.Session() as s:
        host = s.start(tw.Host())
        # The order a host follows; SetHookWnd comes later here on purpose.
        host.arm("60 40 0x78 2 50 3 0", hook_wnd=False)

        log = os.path.join(s.dir, "launch.log")
        # The focused program's current folder holds programs of the names
        # the hot keys start: they must not run.
        planted = os.path.join(s.dir, "planted")
        os.mkdir(planted)
        for name in ("osk.exe", "IEXPLORE.exe", "iexplore.exe"):
            shutil.copy(os.path.join(harness.BIN, "launchrec.exe"), os.path.join(planted, name))
        # The launches start from inside the target's process, so the
        # recorder's settings go into its environment.
        target = s.start(tw.Target(env={"LAUNCHREC_LOG": log, "WINEDLLOVERRIDES": "iexplore.exe=n;mscoree,mshtml="},
                                   cwd=planted))

        print("before SetHookWnd: F10 reaches the program, the notification is lost")
        got = target.press("vd79", "vu79", until=("WM_SYSKEYUP", F10, None))
        assert [l.split()[0] for l in got] == ["WM_SYSKEYDOWN", "WM_SYSKEYUP"], got
        assert host.notifications() == []
        # The hook ran in the target; shell32 is for starting programs only.
        assert not target.shell32_loaded(), got
        host.cmd("sethookwnd")

        print("notify key: the first press after load twice, later presses once, repeats too")
        target.press("sd60", "su60", until=("WM_KEYUP", None, 0x60))
        assert host.notifications() == [2, 2]
        target.press("sd60", "su60", until=("WM_KEYUP", None, 0x60))
        assert host.notifications() == [2, 2, 2]
        target.press("sd60", "sd60", "sd60", "su60", until=("WM_KEYUP", None, 0x60))
        assert host.notifications() == [2, 2, 2, 2, 2, 2]

        print("F10: one notification on the release; the program gets the key")
        got = target.press("vd79", "vu79", until=("WM_SYSKEYUP", F10, None))
        assert [l.split()[0] for l in got] == ["WM_SYSKEYDOWN", "WM_SYSKEYUP"], got
        assert host.notifications() == [2, 2, 2, 2, 2, 2, 1]

        print("browser key: once on a tap, again at each repeat; osk key on every event")
        target.press("sd59", "su59", until=("WM_KEYUP", None, 0x59))
        got = launches(log, 1)
        assert got == {("iexplore.exe", 3): 1}, got
        target.press("sd59", "sd59", "sd59", "su59", until=("WM_KEYUP", None, 0x59))
        target.press("sd64", "su64", until=("WM_KEYUP", None, 0x64))
        # Each launch is a process of its own: compare without order.
        got = launches(log, 6)
        assert got == {("iexplore.exe", 3): 4, ("osk.exe", 0): 2}, got
        assert host.notifications() == [2, 2, 2, 2, 2, 2, 1]
        # Started by full path: osk.exe from the system folder, the browser
        # from its registered path, none from the program's own folder.
        programs = {r[0].lower() for r in harness.launches(log)}
        assert programs == {"c:\\windows\\system32\\osk.exe",
                            "c:\\program files\\internet explorer\\iexplore.exe"}, programs

        print("F10 typed into Wine's notepad reaches the host too")
        target.kill()
        notepad = WineProcess("notepad")
        s.processes.append(notepad)
        wait_for(lambda: subprocess.run(["xdotool", "search", "--name", "Notepad"], capture_output=True).stdout,
                 what="notepad's window")
        before = len(host.notifications())

        # Until notepad has the focus a key goes nowhere; a key that arrives
        # must be reported exactly once.
        def one_more():
            subprocess.run(["xdotool", "key", "F10"], check=True)
            try:
                return wait_for(lambda: len(host.notifications()) > before, timeout=3)
            except AssertionError:
                return False
        wait_for(one_more, what="F10 in notepad to reach the host")
        assert host.notifications()[before:] == [1]


if __name__ == "__main__":
    main()
    print("ok")
