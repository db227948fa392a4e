"""What one process leaves in the library's shared section for another: the
mouse settings saved where the zoom window was shown and put back where it was
hidden or where the host ended, the notify key's first-event flag seen by a
second program, and a zoom window that is gone or was never made."""
import tapwire_session as tw
from harness import wait_for

VK_F9, VK_A = 0x78, 0x41
MOUSE = [6, 10, 1]
# 60 x 40 at 3x, Ctrl+F9, 50 ms; the last field is the toggle flag.
HOLD = "60 40 0x78 2 50 3 0"
TOGGLE = "60 40 0x78 2 50 3 1"


def wait_mouse(values):
    wait_for(lambda: tw.system_mouse() == values, what="mouse settings %r" % (values,))


def wait_visible(host, visible):
    wait_for(lambda: host.cmd("visible") == [str(visible)], what="TWIsWindowVisible() == %d" % visible)


def trigger_passes(target):
    """Ctrl+F9 typed into the target reaches it, and the mouse keeps its speed."""
    got = target.press("vd11", "vd78", "vd78", "vu78", "vu11", until=("WM_KEYUP", VK_F9, None))
    assert sum(1 for k in got if k.startswith("WM_KEYDOWN %d " % VK_F9)) == 2, got
    assert tw.system_mouse() == MOUSE


def main():
    with tw.Session() as s:
        host = s.start(tw.Host())
        host.cmd("setmouse %d %d %d" % tuple(MOUSE))
        host.arm(TOGGLE)
        first = s.start(tw.Target((0, 0, 400, 300)))

        print("saved in the target that showed the window, put back by the host that hides it")
        first.press("vd11", "vd78", "vu78", "vu11", "vd41", "vu41", until=("WM_KEYUP", VK_A, None))
        wait_visible(host, 1)
        wait_mouse([0, 0, 0])
        host.cmd("show 0")
        assert tw.system_mouse() == MOUSE

        print("the notify key's first event is let through once, for all programs")
        first.press("sd60", "su60", until=("WM_KEYUP", None, 0x60))
        assert host.notifications() == [2, 2]
        first.kill()
        second = s.start(tw.Target((0, 0, 400, 300)))
        second.press("sd60", "su60", until=("WM_KEYUP", None, 0x60))
        assert host.notifications() == [2, 2, 2], "a second program saw the first event again"

        print("a zoom window destroyed with its owner counts as none: the trigger passes, attaching makes a new one")
        host.cmd("params " + HOLD)
        host.cmd("detach")
        trigger_passes(second)
        host.cmd("attachspare")
        assert host.zoom_rect() is not None
        host.cmd("killspare")
        wait_for(lambda: host.zoom_rect() is None, what="the zoom window to go with its owner")
        trigger_passes(second)
        host.cmd("show 1")
        assert tw.system_mouse() == MOUSE, "no window, no slower mouse"
        host.cmd("attach")
        rect = host.zoom_rect()
        assert rect is not None and rect[6] == 1, rect

        print("a host that ends while the window shows gives the mouse its speed back")
        second.press("vd11", "vd78", "vd78", until=("WM_KEYDOWN", 0x11, None))
        wait_visible(host, 1)
        wait_mouse([0, 0, 0])
        host.proc.stdin.close()
        host.proc.wait(timeout=60)
        wait_mouse(MOUSE)
        second.press("vu78", "vu11", "vd41", "vu41", until=("WM_KEYUP", VK_A, None))


if __name__ == "__main__":
    main()
    print("ok")
