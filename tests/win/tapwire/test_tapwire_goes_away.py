"""Every way a shown zoom window goes away gives the mouse back the settings
from before it showed, including a host killed with no code run, followed by
a new host once no program holds the library any more."""
import tapwire_session as tw
from harness import wait_for

# Also the values of a profile that sets none: what a killed host's
# successor restores.
MOUSE = [6, 10, 1]
HOLD = "60 40 0x78 2 50 3 0"


def wait_mouse(values):
    wait_for(lambda: tw.system_mouse() == values, what="mouse settings %r" % (values,))


def show(host):
    host.cmd("show 1")
    assert host.cmd("visible") == ["1"]
    assert tw.system_mouse() == [0, 0, 0]


def wait_visible(host, visible):
    wait_for(lambda: host.cmd("visible") == [str(visible)], what="TWIsWindowVisible() == %d" % visible)


def show_by_trigger(s, host):
    """Ctrl+F9 held in a program, which then goes away with the keys still down."""
    target = s.start(tw.Target())
    target.press("vd11", "vd78", "vd78", "vd78")
    wait_visible(host, 1)
    wait_mouse([0, 0, 0])
    target.kill()


def release_unseen(s, host):
    # With no program to receive them, no hook sees these releases: only the
    # window's own timer can tell that the keys are up.
    tw.inject("vu78", "vu11")
    wait_visible(host, 0)


def detach(s, host):
    host.cmd("detach")


def disable(s, host):
    host.cmd("enable 0")


def owner_destroyed(s, host):
    # The system destroys the window with its owner; the library is not told.
    host.cmd("killspare")
    wait_for(lambda: host.zoom_rect() is None, what="the zoom window to go with its owner")


def host_exit(s, host):
    host.proc.stdin.close()
    host.proc.wait(timeout=60)


def host_killed(s, host):
    host.kill()
    assert tw.system_mouse() == [0, 0, 0], "no code runs in a killed host"
    # Nothing holds the library now: the next host starts from a fresh
    # shared section, with nothing saved.
    successor = s.start(tw.Host())
    successor.arm(HOLD)
    wait_mouse(MOUSE)
    show(successor)
    successor.cmd("show 0")


ROWS = [
    ("detach", detach),
    ("disable", disable),
    ("owner destroyed", owner_destroyed),
    ("hold trigger released where no hook runs", release_unseen),
    ("host exit", host_exit),
    ("host killed, then a new host", host_killed),
]


def main():
    with tw.Session() as s:
        # What a host killed while the window showed leaves once no program
        # holds the library: the mouse slowed, and a fresh shared section with
        # nothing saved. (Under Wine the section outlives the programs, so
        # the killed row below finds the saved values instead.)
        print("left slowed with nothing saved: the next attach restores the profile's values")
        host = s.start(tw.Host())
        host.cmd("setmouse 0 0 0")
        host.arm(HOLD)
        wait_mouse(MOUSE)
        show(host)
        host.cmd("show 0")
        wait_mouse(MOUSE)
        host.kill()

        for name, goes_away in ROWS:
            print(name)
            host = s.start(tw.Host())
            host.cmd("setmouse %d %d %d" % tuple(MOUSE))
            host.arm(HOLD)
            if goes_away is owner_destroyed:
                host.cmd("detach")
                host.cmd("attachspare")
            if goes_away is release_unseen:
                show_by_trigger(s, host)
            else:
                show(host)
            goes_away(s, host)
            wait_mouse(MOUSE)
            host.kill()


if __name__ == "__main__":
    main()
    print("ok")
