"""The pieces of a Tapwire test under Wine: the test host (which loads the
library and reports WM_COPY), the target program that has the focus, the key
injector, the launch recorder's log and screenshots.

Each test starts a fresh Wine server, so the library's shared section is
created anew, and leaves no process behind.
"""
import os
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import harness  # noqa: E402

SCREEN = (1024, 600)


def prepare_prefix():
    """Creates the build's Wine prefix on first use (launch recorder in place)."""
    tools = os.path.join(harness.SOURCE, "tools", "wineenv.sh")
    subprocess.run(["bash", "-c", 'source "$0"; wineenv_use "$1" "$2"', tools, harness.ARCH, harness.BUILD],
                   check=True)


class LineProcess:
    """A console program under Wine whose stdout is read line by line."""

    def __init__(self, exe, args=(), env=None, stdin=False, cwd=None, wine=None, bin_dir=None):
        bin_dir = bin_dir or harness.BIN
        self.proc = subprocess.Popen([wine or harness.WINE, os.path.join(bin_dir, exe), *args], cwd=cwd or bin_dir,
                                     env=harness.wine_env(env), stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = []
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.proc.stdout:
            with self._lock:
                self.lines.append(line.rstrip("\r\n"))

    def snapshot(self):
        with self._lock:
            return list(self.lines)

    def wait_line(self, predicate, start=0, what="a line", timeout=harness.DEADLINE):
        def found():
            for i, line in enumerate(self.snapshot()[start:], start):
                if predicate(line):
                    return (i, line)
            return None
        return harness.wait_for(found, timeout=timeout, what=what)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Host(LineProcess):
    """The test host: one command, one answer line starting with its name."""

    def __init__(self, **kwargs):
        super().__init__("tapwire_host.exe", stdin=True, **kwargs)
        self.wait_line(lambda l: l == "ready", what="the host to start")

    def cmd(self, line, timeout=harness.DEADLINE):
        name = line.split()[0]
        start = len(self.snapshot())
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        _, answer = self.wait_line(lambda l: l.split()[0] == name, start, "the host to answer " + line, timeout)
        if "error" in answer:
            raise AssertionError(answer)
        return answer.split()[1:]

    def arm(self, params, hook_wnd=True):
        """Loads the library and installs the hook in the order a host follows;
        `params` are the zoom settings of the "params" command."""
        assert self.cmd("load") == ["1"]
        self.cmd("params " + params)
        self.cmd("attach")
        self.cmd("enable 1")
        assert self.cmd("install") == ["1"]
        if hook_wnd:
            self.cmd("sethookwnd")

    def notifications(self):
        """lParam of every WM_COPY so far; a ping first flushes what is on its way."""
        self.cmd("ping")
        return [int(l.split()[2]) for l in self.snapshot() if l.startswith("WM_COPY")]

    def zoom_rect(self):
        answer = self.cmd("zoomrect")
        return None if answer == ["none"] else [int(v) for v in answer]


class Target(LineProcess):
    """The focused program: prints the key messages it receives."""

    def __init__(self, rect=(0, 0, 400, 300), env=None, **kwargs):
        super().__init__("tapwire_target.exe", [str(v) for v in rect], env=env, **kwargs)
        self.wait_line(lambda l: l == "ready", what="the target to take the focus")

    def keys(self):
        return [l for l in self.snapshot() if l.startswith("WM_")]

    def shell32_loaded(self):
        """Whether shell32.dll was loaded when the last key arrived."""
        return self.keys()[-1].split()[4] == "1"

    def press(self, *tokens, until=None):
        """Injects the keys and waits until the last passed one has arrived:
        until = (message, vk, scan), any of them None for "any"."""
        start = len(self.snapshot())
        inject(*tokens)
        if until:
            message, vk, scan = until

            def match(line):
                f = line.split()
                return (f[0] == message and (vk is None or int(f[1]) == vk)
                        and (scan is None or int(f[2]) == scan))
            self.wait_line(match, start, "the target to receive %s vk=%s scan=%s" % until)
        return self.snapshot()[start:]


def probe(*args):
    return subprocess.run([harness.WINE, os.path.join(harness.BIN, "tapwire_probe.exe"), *args],
                          cwd=harness.BIN, env=harness.wine_env(), check=True, capture_output=True, text=True,
                          timeout=harness.DEADLINE).stdout


def inject(*tokens):
    """SendInput from a process of its own: sd59/su59 scan codes, vd79/vu79 virtual keys."""
    probe("keys", *tokens)


def system_mouse():
    """SPI_GETMOUSE as a newly started program sees it."""
    return [int(v) for v in probe("mouse").split()[1:]]


def host_hung():
    """Whether the system counts the test host's window as hung: it has not
    looked at its queue for five seconds."""
    return probe("hung").split()[1:] == ["1"]


def read_launches(path):
    """The launch recorder's lines as (program file name, show command)."""
    return [(r[0].replace("/", "\\").split("\\")[-1].lower(), int(r[3])) for r in harness.launches(path)]


def settled_launches(read, count, images):
    """read() once it holds `count` launches and no program of `images` (the
    recorder's names) runs any more. Call it after the keys have reached the
    focused program: the hook starts its programs before the key goes on, so
    every launch they make has started by then, and has been recorded once it
    has ended."""
    def settled():
        rows = read()
        return len(rows) >= count and not any(harness.running(i) for i in images) and rows
    return harness.wait_for(settled, what="%d launches and their programs ended" % count)


def magnified_mismatches(shot, window, source, geometry, cursor):
    """Client pixels of the zoom window whose outer top-left is `window` that
    differ from their source pixel, leaving out the frame that marks the
    pointer at `cursor` (client coordinates)."""
    w, h, z = geometry
    bad = 0
    for j in range(h * z):
        for i in range(w * z):
            if cursor[0] - 1 <= i <= cursor[0] + z and cursor[1] - 1 <= j <= cursor[1] + z:
                continue
            if shot[window[1] + 1 + j][window[0] + 1 + i] != shot[source[1] + j // z][source[0] + i // z]:
                bad += 1
    return bad


def screenshot(path):
    """The whole display as rows of (r, g, b)."""
    data = subprocess.run(["convert", harness.screenshot(path), "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    # P6 header: magic, width, height, maxval, each followed by whitespace.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos:]
    return [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


class Session:
    """A fresh Wine server and everything started in it, killed at the end."""

    def __init__(self):
        prepare_prefix()
        harness.kill_wine()
        self.processes = []
        self.dir = harness.fresh_dir("tapwire-")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for p in self.processes:
            p.kill()
        harness.kill_wine()

    def start(self, process):
        self.processes.append(process)
        return process
