"""A host that stops pumping messages must not freeze the keyboard of every
program: with the zoom trigger armed as a host arms it, keys reach the
program at once, the trigger too, and the notifications to the hung host are
given up."""
import time

import tapwire_session as tw
from harness import wait_for

HANG_MS = 20000


def main():
    with tw.Session() as s:
        host = s.start(tw.Host())
        host.arm("60 40 0x78 2 50 3 0")
        target = s.start(tw.Target())
        target.press("sd60", "su60", until=("WM_KEYUP", None, 0x60))
        assert host.notifications() == [2, 2]

        host.cmd("hang %d" % HANG_MS)
        hung_at = time.monotonic()
        # Wine, like Windows, calls a thread hung when it has not looked at its
        # queue for five seconds.
        wait_for(tw.host_hung, what="the host to count as hung")
        target.press("vd41", "vu41", until=("WM_KEYUP", 0x41, None))
        target.press("sd60", "su60", until=("WM_KEYUP", None, 0x60))
        # The trigger shows and hides the host's zoom window from the target's thread.
        target.press("vd11", "vd78", "vd78", "vu78", "vu11", "vd41", "vu41", until=("WM_KEYUP", 0x41, None))
        assert "awake" not in host.snapshot(), "the key waited for the hung host"
        print("keys delivered %.1f s into the host's %.0f s hang" % (time.monotonic() - hung_at, HANG_MS / 1000))

        host.wait_line(lambda l: l == "awake", timeout=HANG_MS / 1000 + 30)
        # The notification given up is not delivered late; once the host
        # answers again it hears of the next key.
        target.press("sd60", "su60", until=("WM_KEYUP", None, 0x60))
        assert host.notifications() == [2, 2, 2]


if __name__ == "__main__":
    main()
    print("ok")
