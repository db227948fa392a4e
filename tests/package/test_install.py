"""The installer under Wine: a silent install puts every file in place and
the installed home screen starts; a second install over it replaces the
programs, keeps the layout and restarts a running Lumora; the options set
their values and the uninstaller takes them back, a shell set before the
install included; refusals of a Windows too old or too small.

The shipped installers are 32-bit programs: where this machine runs none,
their run is skipped, and the 64-bit test build of the same script runs."""
import os
import re
import shutil
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
import harness  # noqa: E402
import release  # noqa: E402

SETUP = os.environ["LUMORA_SETUP"]
WINLOGON = r"HKCU\Software\Microsoft\Windows NT\CurrentVersion\Winlogon"
RUN = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
OURS = r"HKCU\Software\Lumora"
UNINSTALL = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumora"
LOADER32 = "/usr/lib/wine/wine"


def loader_for(program):
    """The Wine loader that runs a program, or None where this machine cannot."""
    if release.machine_of(program) == release.MACHINE["x86_64"]:
        return harness.WINE
    try:
        ok = subprocess.run([LOADER32, "--version"], capture_output=True).returncode == 0
    except OSError:  # no 32-bit code at all on this kernel
        ok = False
    return LOADER32 if ok else None


def reg(*args):
    return subprocess.run([harness.WINE, "reg", *args], env=harness.wine_env(), capture_output=True,
                          text=True, errors="replace", timeout=harness.DEADLINE * 3)


def reg_values(key):
    """{name: text} of a registry key's values (names in lower case), or
    None when the key does not exist. Every Wine call costs seconds on a busy
    machine, so a key is read whole."""
    out = reg("query", key)
    if out.returncode != 0:
        return None
    values = {}
    for line in out.stdout.splitlines():
        m = re.match(r"^\s+(.+?)\s+REG_\w+\s*(.*?)\s*$", line)
        if m:
            values[m.group(1).lower()] = m.group(2)
    return values


def reg_get(key, name):
    return (reg_values(key) or {}).get(name.lower())


def reg_set(key, name, value):
    reg("add", key, "/v", name, "/d", value, "/f")


CLEAR = """REGEDIT4

[-%s]
[-%s]
[%s]
"Shell"=-
[%s]
"Lumora"=-
""" % tuple(k.replace("HKCU", "HKEY_CURRENT_USER") for k in (OURS, UNINSTALL, WINLOGON, RUN))


def clear_registry(folder):
    """Removes whatever an install may have left, in one Wine call."""
    path = os.path.join(folder, "clear.reg")
    with open(path, "w", newline="\r\n") as f:
        f.write(CLEAR)
    subprocess.run([harness.WINE, "regedit", "/S", harness.winpath(path)], env=harness.wine_env(),
                   capture_output=True, timeout=harness.DEADLINE * 3)


def files_in(folder):
    found = set()
    for root, _, names in os.walk(folder):
        for n in names:
            found.add(os.path.relpath(os.path.join(root, n), folder).replace(os.sep, "/"))
    return found


def read(path):
    with open(path, "rb") as f:
        return f.read()


class InstallerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.loader = loader_for(SETUP)

    @classmethod
    def tearDownClass(cls):
        if cls.loader:
            harness.kill_wine()

    def setUp(self):
        # Each case counts as skipped, as the suites that cannot run do.
        if not self.loader:
            self.skipTest("this machine runs no 32-bit programs, and the installer is one")
        self.scratch = harness.fresh_dir("lumora-package-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        clear_registry(self.scratch)
        self.addCleanup(clear_registry, self.scratch)

    def fresh_folder(self, name="Lumora"):
        return os.path.join(self.scratch, name)

    def run_setup(self, folder, *switches, setup=SETUP):
        # No pipes: a Lumora the installer starts again would hold them open.
        return subprocess.run([self.loader, setup, "/S", *switches, "/D=" + harness.winpath(folder)],
                              env=harness.wine_env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=harness.DEADLINE * 3).returncode

    def install(self, folder, *switches):
        self.assertEqual(self.run_setup(folder, *switches), 0)

    def uninstall(self, folder):
        """Uninstall.exe /S; it hands over to a copy of itself and returns at
        once, so this waits until the uninstaller has removed itself."""
        subprocess.run([self.loader, os.path.join(folder, "Uninstall.exe"), "/S"], env=harness.wine_env(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=harness.DEADLINE * 3)
        # It removes itself last.
        harness.wait_for(lambda: not os.path.exists(os.path.join(folder, "Uninstall.exe")),
                         timeout=harness.DEADLINE * 3, what="the uninstaller")
        self.assertIsNone(reg_values(UNINSTALL))

    def test_install_upgrade_and_uninstall(self):
        reg_set(WINLOGON, "Shell", "explorer.exe")
        folder = self.fresh_folder()
        self.install(folder, "/SIMULATED", "/AUTOSTART", "/SHELL")

        expected = release.installed_files()
        self.assertEqual(files_in(folder), set(expected) | {"Uninstall.exe"})
        for rel, staged in expected.items():
            self.assertEqual(read(os.path.join(folder, rel)), read(staged), rel)
            if rel.endswith((".exe", ".dll")):
                self.assertEqual(release.machine_of(os.path.join(folder, rel)), release.MACHINE[release.ARCH], rel)
        ours = '"%s\\Lumora.exe"' % harness.winpath(folder)
        self.assertEqual(reg_get(WINLOGON, "Shell"), ours)
        self.assertEqual(reg_get(RUN, "Lumora"), ours)

        # The installed home screen, with the stand-in driver, paints the demo.
        harness.start_lumora(self, folder)
        harness.wait_for(harness.home_shown, what="the installed Lumora's home page")

        # The user's layout changes; a program goes bad; then the next install
        # over it, while Lumora runs and without switches.
        ini = os.path.join(folder, "IconConfig.ini")
        with open(ini, "ab") as f:
            f.write(b"\r\n[KEPT]\r\nBY_UPGRADE=1\r\n")
        pics = sorted(p for p in expected if p.startswith("desktopshotcutpic/") and p.endswith(".png"))
        picture = os.path.join(folder, pics[0])
        shutil.copy(os.path.join(folder, pics[1]), picture)
        layout_now = {p: read(os.path.join(folder, p)) for p in (pics[0], "IconConfig.ini")}
        # A picture the user removed stays removed (one this screen size never shows).
        removed = sorted(p for p in expected if p.startswith("800480/"))[0]
        os.remove(os.path.join(folder, removed))
        with open(os.path.join(folder, "Tapwire.dll"), "wb") as f:
            f.write(b"broken")
        before = set(harness.running("Lumora.exe"))
        self.assertTrue(before)

        self.install(folder)
        for rel, data in layout_now.items():
            self.assertEqual(read(os.path.join(folder, rel)), data, rel)
        self.assertFalse(os.path.exists(os.path.join(folder, removed)), removed)
        self.assertEqual(read(os.path.join(folder, "Tapwire.dll")), read(expected["Tapwire.dll"]))
        self.assertFalse(before & set(harness.running("Lumora.exe")), "the running Lumora was not closed")
        harness.wait_for(harness.home_shown, what="Lumora started again")
        self.assertEqual(reg_get(WINLOGON, "Shell"), ours)
        self.assertEqual(reg_get(RUN, "Lumora"), ours)

        # The uninstaller closes Lumora, removes the programs and the options,
        # and keeps the layout.
        self.uninstall(folder)
        harness.wait_for(lambda: not harness.running("Lumora.exe"), what="Lumora to be closed")
        left = files_in(folder)
        gone = release.PROGRAMS | release.SIMULATED | {"installation.md", "Uninstall.exe"}
        self.assertFalse(left & gone, left & gone)
        self.assertEqual(left, set(expected) - gone - {removed})
        for rel, data in layout_now.items():
            self.assertEqual(read(os.path.join(folder, rel)), data, rel)
        self.assertEqual(reg_get(WINLOGON, "Shell"), "explorer.exe")
        self.assertIsNone(reg_get(RUN, "Lumora"))
        self.assertIsNone(reg_values(OURS))

    def test_options_without_a_shell_before(self):
        folder = self.fresh_folder()
        self.install(folder, "/SHELL")
        self.assertEqual(reg_get(WINLOGON, "Shell"), '"%s\\Lumora.exe"' % harness.winpath(folder))
        self.assertIsNone(reg_get(RUN, "Lumora"))
        # Without the stand-ins: a tablet's own libraries are not replaced.
        self.assertFalse(files_in(folder) & release.SIMULATED)

        self.uninstall(folder)
        self.assertIsNone(reg_get(WINLOGON, "Shell"))
        self.assertIn("IconConfig.ini", files_in(folder))

    def test_refusals(self):
        other = release.release("x86_64")[0]
        cases = {
            "x86_64": [(SETUP, "vista")],
            # On 32-bit Windows the x86_64 installer refuses too.
            "i686": [(SETUP, "win2k")] + ([(other, None)] if os.path.exists(other) else []),
        }[release.ARCH]
        for setup, version in cases:
            with self.subTest(setup=os.path.basename(setup), version=version):
                key = r"HKCU\Software\Wine\AppDefaults" + "\\" + os.path.basename(setup)
                if version:
                    reg_set(key, "Version", version)
                    self.addCleanup(reg, "delete", key, "/f")
                folder = self.fresh_folder(version or "32-bit")
                # Abort in the installer's start gives 2.
                self.assertEqual(self.run_setup(folder, setup=setup), 2)
                self.assertFalse(os.path.exists(folder))
                self.assertIsNone(reg_values(UNINSTALL))


if __name__ == "__main__":
    unittest.main(verbosity=2)
