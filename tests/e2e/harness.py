"""Helpers for the end-to-end tests: the real programs under Wine on the test
display, driven with xdotool and checked by screenshots, files and the launch
recorder.

Every test copies its fixture into a fresh folder, waits for conditions with
generous deadlines (never fixed sleeps) and leaves no process behind.
"""
import os
import shutil
import subprocess
import tempfile
import time

SOURCE = os.environ.get("LUMORA_SOURCE", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
BUILD = os.environ.get("LUMORA_BUILD", os.path.join(SOURCE, "build", "win32"))
ARCH = os.environ.get("LUMORA_ARCH", "win32")
DEADLINE = 60.0
# "NAME,WIDTHxHEIGHT": Lumora and the window lists run inside that Wine virtual
# desktop, as ./run shows it; there Windows stack windows, not the X server.
DESKTOP = os.environ.get("LUMORA_DESKTOP", "")
DEMO = os.path.join(SOURCE, "demo")
WINE = "/usr/lib/wine/wine64" if ARCH == "win64" else "/usr/lib/wine/wine"


def wine_env(extra=None):
    """The environment of a Wine process in the build's own prefix."""
    env = dict(os.environ)
    env.update(WINEPREFIX=os.path.join(BUILD, "wineprefix"), WINEARCH=ARCH, WINEDEBUG="-all")
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    if extra:
        env.update(extra)
    return env


def winpath(path):
    """Windows path of a Unix path (Wine maps / to Z:)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wait_for(condition, timeout=DEADLINE, interval=0.1, what="condition", quiet=False):
    """Polls until condition() is truthy; returns its value, or at the
    deadline raises (or, quiet, returns None)."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            if quiet:
                return None
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)


def on_desktop(exe, *args):
    """The command line that runs a Windows program, inside the test's virtual
    desktop when there is one: a program started outside it sees none of the
    windows in it."""
    if DESKTOP:
        return [WINE, "explorer", "/desktop=" + DESKTOP, exe, *args]
    return [WINE, exe, *args]


class WineProcess:
    """A Windows program started under Wine; killed on exit of the with block.
    With `desktop`, started inside the test's virtual desktop, if any: the
    process then is the desktop's starter, and kill() ends the program too."""

    def __init__(self, exe, args=(), cwd=None, env=None, desktop=False):
        self.image = os.path.basename(exe) if desktop and DESKTOP else None
        command = on_desktop(exe, *args) if desktop else [WINE, exe, *args]
        self.proc = subprocess.Popen(command, cwd=cwd, env=wine_env(env),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.image:
            # Until the desktop is up, another program started on it would
            # make a second one (and keep the first listing's pipe open).
            name = "^%s - Wine desktop$" % DESKTOP.split(",")[0]
            wait_for(lambda: find_windows(name), what="the virtual desktop")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()

    def wait(self, timeout=DEADLINE):
        return self.proc.wait(timeout=timeout)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.image:
            for pid in running(self.image):
                try:
                    os.kill(pid, 9)
                except OSError:
                    pass
            wait_for(lambda: not running(self.image), what=self.image + " to end")


def kill_wine():
    """Ends every Windows process of the prefix (its wineserver)."""
    subprocess.run(["wineserver", "-k"], env=wine_env(), check=False)
    subprocess.run(["wineserver", "-w"], env=wine_env(), check=False)


def running(image):
    """Ids of the processes of this build's prefix whose command line names
    the program `image`."""
    prefix = ("WINEPREFIX=" + os.path.join(BUILD, "wineprefix")).encode()
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmdline = f.read()
            with open("/proc/%s/environ" % pid, "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if image.lower().encode() in cmdline.lower() and prefix in environ:
            found.append(int(pid))
    return found


def fresh_dir(prefix="lumora-e2e-"):
    return tempfile.mkdtemp(prefix=prefix)


def copy_tree(src, dst):
    shutil.copytree(src, dst, dirs_exist_ok=True)


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, check=False).stdout


def find_windows(name):
    """X window ids whose title matches name (a regular expression)."""
    out = xdotool("search", "--name", name)
    return [int(w) for w in out.split()]


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)
    return path


def click(x, y, button=1):
    xdotool("mousemove", x, y)
    xdotool("click", button)


def dismiss_box(name):
    """Answers the message box whose title matches name with Return, again
    until no window of that name is shown: a key that arrives before the box
    has the focus is lost, and on a busy machine that happens."""
    def answered():
        shown = xdotool("search", "--onlyvisible", "--name", name).split()
        if not shown:
            return True
        subprocess.run(["xdotool", "windowactivate", "--sync", shown[0]], capture_output=True, timeout=DEADLINE)
        xdotool("key", "Return")
        return False

    wait_for(answered, interval=1.0, what="the message box to be answered")


def pixel(png, x, y):
    """(r, g, b) of one pixel of a PNG file."""
    out = subprocess.run(["convert", png, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    # "0,0: (204,204,204)  #CCCCCC  srgb(...)"
    line = out.strip().splitlines()[-1]
    rgb = line.split("(")[1].split(")")[0].split(",")
    return tuple(int(float(v)) for v in rgb[:3])


def launches(log):
    """Lines of a launch recorder log: (program, command line, folder, show, ms)."""
    if not os.path.exists(log):
        return []
    with open(log, encoding="utf-8") as f:
        return [tuple(line.rstrip("\n").split("\t")) for line in f if line.strip()]


BIN = os.path.join(BUILD, "bin")


def stage(dst, *files):
    """Copies programs and libraries of the build's bin folder into dst;
    a (source, name) pair copies under another name."""
    for f in files:
        src, name = f if isinstance(f, tuple) else (f, f)
        shutil.copy(os.path.join(BIN, src), os.path.join(dst, name))


def install(test, prefix, source=DEMO, driver="ecdriver.dll", extra=()):
    """A fresh folder, removed when the test ends, with a copy of the
    installation `source` (None: none), Lumora.exe, `driver` as ecdriver.dll
    (None: no driver) and the `extra` files of the bin folder."""
    folder = fresh_dir(prefix)
    test.addCleanup(shutil.rmtree, folder, True)
    if source:
        copy_tree(source, folder)
    stage(folder, "Lumora.exe", *([(driver, "ecdriver.dll")] if driver else []), *extra)
    return folder


def start_lumora(test, folder, env=None):
    """Lumora.exe of an installed folder, started there; killed when the test
    ends, before the folder goes."""
    process = WineProcess(os.path.join(folder, "Lumora.exe"), cwd=folder, env=env, desktop=True)
    test.addCleanup(process.kill)
    return process


def program_windows(image):
    """Top-level windows of the running processes whose executable is image
    (hidden ones too), as dicts: cls, title, visible (bool), texts (the texts
    of the child windows). Listed from inside the prefix with winlist.exe;
    None when the listing did not answer in time (it can hang while the
    prefix is still starting its services), so wait_for tries again."""
    try:
        # Read to the end of the pipe: inside a desktop, the starter returns
        # before the listing is written.
        out = subprocess.run(on_desktop(os.path.join(BIN, "winlist.exe"), image), env=wine_env(),
                             capture_output=True, text=True, timeout=15).stdout
    except subprocess.TimeoutExpired:
        return None
    windows = []
    for line in out.splitlines():
        if "\t" not in line:
            continue
        cls, title, visible, texts = (line.split("\t") + ["", "", "", ""])[:4]
        windows.append(dict(cls=cls, title=title, visible=visible == "1", texts=texts.split("|") if texts else []))
    return windows


def visible_windows(image):
    windows = program_windows(image)
    return None if windows is None else [w for w in windows if w["visible"]]


def home_shown():
    """Lumora's visible windows once the frame and the drawer show (the
    drawer's handle comes just after the home page's first paint), else None."""
    shown = visible_windows("Lumora.exe") or []
    classes = [w["cls"] for w in shown]
    return shown if "LumoraFrame" in classes and "#32770" in classes else None


def geometry(xid):
    """(x, y, width, height) of an X window on the root window."""
    out = xdotool("getwindowgeometry", "--shell", xid)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
