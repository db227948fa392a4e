"""The zoom window for real: created hidden by the host, shown and hidden
through the exports and by the trigger key typed into another program, placed
next to the cursor, showing the magnified screen, and switching mouse
acceleration off while shown."""
import os
import subprocess

import tapwire_session as tw
from harness import wait_for

W, H, Z = 60, 40, 3
OUTER = (W * Z + 2, H * Z + 2)
VK_F9, VK_CONTROL, VK_A = 0x78, 0x11, 0x41
ZOOM_MOD_CTRL = 2
STYLE_MASK = 0x80800000  # WS_POPUP | WS_BORDER
MOUSE = [6, 10, 1]


def settings(period=50, toggle=0):
    return "%d %d %d %d %d %d %d" % (W, H, VK_F9, ZOOM_MOD_CTRL, period, Z, toggle)


def params(host, period=50, toggle=0):
    host.cmd("params " + settings(period, toggle))


def move(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)


def wait_zoom(host, x, y, visible=1):
    """Waits until the zoom window is at (x, y) with the expected size and visibility."""
    want = [x, y, OUTER[0], OUTER[1], visible]
    return wait_for(lambda: (host.zoom_rect() or [None])[:5] == want, what="the zoom window at %r" % want)


def wait_visible(host, visible):
    wait_for(lambda: host.cmd("visible") == [str(visible)], what="TWIsWindowVisible() == %d" % visible)


def wait_mouse(values):
    """The hook saves and restores the settings in the target's process, just
    after it shows or hides the window."""
    wait_for(lambda: tw.system_mouse() == values, what="mouse settings %r" % (values,))


def main():
    with tw.Session() as s:
        host = s.start(tw.Host())
        host.cmd("setmouse %d %d %d" % tuple(MOUSE))
        move(512, 300)

        print("the host's order: the window is created hidden, owned by the host, at the cursor")
        host.arm(settings())
        rect = host.zoom_rect()
        assert rect[:5] == [512 - W // 2 + W, 300 - H // 2 + H, OUTER[0], OUTER[1], 0], rect
        assert rect[5] & STYLE_MASK == STYLE_MASK and rect[6] == 1, rect
        assert host.cmd("visible") == ["0"]
        assert tw.system_mouse() == MOUSE

        target = s.start(tw.Target((0, 0, 400, 300)))
        move(100, 80)

        print("shown twice: acceleration off, the settings from before the first show saved")
        host.cmd("show 1")
        host.cmd("show 1")
        assert host.cmd("visible") == ["1"]
        assert tw.system_mouse() == [0, 0, 0]
        # Source (70, 60); the window at its bottom-right corner.
        wait_zoom(host, 130, 100)
        shot = os.path.join(s.dir, "shot.png")
        wait_for(lambda: tw.magnified_mismatches(tw.screenshot(shot), (130, 100), (70, 60), (W, H, Z),
                                                 (30 * Z, 20 * Z)) == 0,
                 what="the zoom window to show the magnified pattern")
        host.cmd("show 0")
        assert host.cmd("visible") == ["0"]
        assert tw.system_mouse() == MOUSE

        print("hidden, the window's timer no longer wakes the host")
        ticks = host.cmd("timers")
        assert int(ticks[0]) > 0, ticks
        assert host.cmd("zoomtimer") == ["0"], "the hidden window's timer still runs"
        # Shown, it runs (and the probe stops it: hide and show to start it again).
        host.cmd("show 1")
        assert host.cmd("zoomtimer") == ["1"]
        host.cmd("show 0")

        print("the window follows the cursor and never covers the magnified area")
        host.cmd("show 1")
        move(1023, 599)  # source (964, 560): window above it, right edge on the screen's
        wait_zoom(host, 1024 - OUTER[0], 560 - OUTER[1])
        move(300, 590)  # source (270, 560): window right of it, bottom on the screen's
        wait_zoom(host, 330, 600 - OUTER[1])

        print("setting the same period again does not restart the timer")
        params(host, period=400)
        move(500, 300)

        # Restarted every 100 ms, a 400 ms timer would never fire.
        def follows():
            params(host, period=400)
            return (host.zoom_rect() or [None])[:2] == [530, 320]
        wait_for(follows, what="the window to follow the cursor")
        params(host)
        host.cmd("show 0")

        print("hold mode: Ctrl+F9 held in another program shows it; the held keys are swallowed")
        move(100, 80)
        target.press("vd11", "vd78", "vd78", "vd78")
        wait_visible(host, 1)
        wait_mouse([0, 0, 0])
        wait_zoom(host, 130, 100)
        # Wine updates the key state after the hook has seen the first
        # key-down, so only the repeats find the trigger down.
        got = target.keys()
        assert sum(1 for k in got if k.startswith("WM_KEYDOWN %d " % VK_F9)) <= 1, got
        print("... and the first event that finds the combination up hides it")
        target.press("vu78", "vu11", "vd41", "vu41", until=("WM_KEYUP", VK_A, None))
        wait_visible(host, 0)
        wait_mouse(MOUSE)

        print("TWEnableZoomWindow(FALSE) hides and restores; showing then does nothing")
        host.cmd("show 1")
        assert tw.system_mouse() == [0, 0, 0]
        host.cmd("enable 0")
        assert host.cmd("visible") == ["0"]
        assert tw.system_mouse() == MOUSE
        host.cmd("show 1")
        assert host.cmd("visible") == ["0"]
        assert tw.system_mouse() == MOUSE
        host.cmd("enable 1")

        print("toggle mode: each event that finds the combination flips it, other keys change nothing")
        params(host, toggle=1)
        target.press("vd11", "vd78", "vu78", "vd41", "vu41", until=("WM_KEYUP", VK_A, None))
        wait_visible(host, 1)
        target.press("vd41", "vu41", until=("WM_KEYUP", VK_A, None))
        assert host.cmd("visible") == ["1"]
        target.press("vd78", "vu78", "vu11", "vd41", "vu41", until=("WM_KEYUP", VK_A, None))
        wait_visible(host, 0)
        wait_mouse(MOUSE)
        params(host)

        print("TWAttachHookDLL(NULL) restores the mouse and closes the window; attaching again makes a new one")
        host.cmd("show 1")
        assert tw.system_mouse() == [0, 0, 0]
        host.cmd("detach")
        assert tw.system_mouse() == MOUSE
        assert host.cmd("visible") == ["0"]
        wait_for(lambda: host.zoom_rect() is None, what="the zoom window to be destroyed")
        host.cmd("attach")
        assert host.zoom_rect()[4] == 0
        host.cmd("show 1")
        wait_zoom(host, 130, 100)

        print("a host that lets go of the library keeps running, and so does its window")
        assert host.cmd("unload") == ["1"]
        move(500, 300)
        wait_zoom(host, 530, 320)
        host.cmd("ping")


if __name__ == "__main__":
    main()
    print("ok")
