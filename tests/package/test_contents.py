"""The release of one architecture, without running it: the zip holds what
the installer writes, the programs are this build's and of the right
architecture, and the layout is the demo."""
import os
import sys
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import release  # noqa: E402

SETUP, ZIP = release.release()


class ReleaseContentsTest(unittest.TestCase):
    def test_zip_holds_what_the_installer_writes(self):
        in_zip = release.zip_names(ZIP)
        # The zip keeps the stand-ins apart; the installer writes them beside
        # the programs when asked, and writes its uninstaller.
        flat = sorted(n[len("simulated/"):] if n.startswith("simulated/") else n for n in in_zip)
        written = [n for n in release.installer_names(SETUP) if n != "Uninstall.exe"]
        self.assertEqual(written, flat)
        self.assertIn("Uninstall.exe", release.installer_names(SETUP))
        for name in release.PROGRAMS | {"installation.md", "IconConfig.ini"}:
            self.assertIn(name, in_zip)
        for name in release.SIMULATED:
            self.assertIn("simulated/" + name, in_zip)
            self.assertNotIn(name, in_zip)

    def test_programs_are_this_build_of_the_architecture(self):
        bin_dir = os.path.join(release.BUILD, "bin")
        with zipfile.ZipFile(ZIP) as z:
            for name in z.namelist():
                if not name.endswith((".exe", ".dll")):
                    continue
                data = z.read(name)
                with self.subTest(name=name):
                    self.assertEqual(release.machine(data), release.MACHINE[release.ARCH])
                    with open(os.path.join(bin_dir, os.path.basename(name)), "rb") as f:
                        self.assertEqual(data, f.read(), "older than the build")
        # Both installers are 32-bit programs, so the x86_64 one can refuse a
        # 32-bit Windows with a message of its own.
        self.assertEqual(release.machine_of(SETUP), release.MACHINE["i686"])

    def test_layout_is_the_demo(self):
        demo = os.path.join(release.SOURCE, "demo")
        expected = {}
        for root, _, names in os.walk(demo):
            for n in names:
                rel = os.path.relpath(os.path.join(root, n), demo).replace(os.sep, "/")
                expected["simulated/" + rel if rel in release.SIMULATED else rel] = os.path.join(root, n)
        with zipfile.ZipFile(ZIP) as z:
            others = set(z.namelist()) - set(expected)
            self.assertEqual(others, release.PROGRAMS | {"installation.md", "simulated/ecdriver.dll",
                                                         "simulated/inpout32.dll"})
            for name, path in expected.items():
                with open(path, "rb") as f:
                    self.assertEqual(z.read(name), f.read(), name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
