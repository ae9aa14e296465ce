#!/usr/bin/env python3
"""The Debian package that cpack made, as Debian's and the desktop's own tools judge it: lintian
on the package, desktop-file-validate on its desktop entry, appstreamcli on its AppStream
metadata; and what it holds: the indicator, its pictures, entry, icons, metadata, manual page and
Debian's documents, nothing else of the build, and a Depends that names the package of every
library the executable is linked with.

    deb_test.py PACKAGE_FOLDER [-k TEST]
"""

import configparser
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

FOLDER = pathlib.Path(sys.argv.pop(1))


def package():
    packages = sorted(FOLDER.glob("*.deb"))
    if len(packages) != 1:
        raise AssertionError(f"not one package in {FOLDER}: {packages}")
    return packages[0]


def run(*command):
    return subprocess.run([str(part) for part in command], capture_output=True, text=True)


class DebianPackageTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.deb = package()
        cls.root = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-deb-"))
        subprocess.run(["dpkg-deb", "-x", str(cls.deb), str(cls.root)], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def need(self, tool):
        if shutil.which(tool) is None:
            self.fail(f"{tool} is not installed (scripts/ensure-packages.sh test installs it)")

    def test_lintian(self):
        self.need("lintian")
        # Every tag shown, of any severity; errors and warnings fail.
        result = run("lintian", "--fail-on", "error,warning", "--display-level", ">=info",
                     self.deb)
        tags = [line for line in result.stdout.splitlines() if re.match(r"[EWIP]: ", line)]
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual([tag for tag in tags if tag[0] in "EW"], [], result.stdout)

    def test_desktop_entry(self):
        self.need("desktop-file-validate")
        entry = self.root / "usr/share/applications/quorvel.desktop"
        result = run("desktop-file-validate", entry)
        self.assertEqual((result.returncode, result.stdout.strip()), (0, ""),
                         result.stdout + result.stderr)
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(entry)
        # It names the installed places, not the staging folder of the package.
        self.assertEqual(parser["Desktop Entry"]["Exec"], "/usr/bin/quorvel")
        self.assertEqual(parser["Desktop Entry"]["Path"], "/usr/share/quorvel")

    def test_metainfo(self):
        self.need("appstreamcli")
        files = list((self.root / "usr/share/metainfo").glob("*.metainfo.xml"))
        self.assertEqual(len(files), 1, files)
        result = run("appstreamcli", "validate", "--no-net", files[0])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # The component's id is the file's name, and it launches the package's desktop entry.
        text = files[0].read_text()
        self.assertIn(f"<id>{files[0].name.removesuffix('.metainfo.xml')}</id>", text)
        launchable = re.search(r'<launchable type="desktop-id">([^<]+)<', text).group(1)
        self.assertTrue((self.root / "usr/share/applications" / launchable).is_file())
        self.assertIn("<project_license>MIT</project_license>", text)

    def test_contents(self):
        files = sorted(str(path.relative_to(self.root)) for path in self.root.rglob("*")
                       if not path.is_dir())
        icons = [f"usr/share/icons/hicolor/{side}x{side}/apps/quorvel.png"
                 for side in (16, 32, 48, 64, 128, 256)]
        metainfo = [name for name in files if name.startswith("usr/share/metainfo/")]
        self.assertEqual(files, sorted([
            "usr/bin/quorvel",
            "usr/share/applications/quorvel.desktop",
            "usr/share/doc/quorvel/changelog.gz",
            "usr/share/doc/quorvel/copyright",
            *icons,
            "usr/share/man/man1/quorvel.1.gz",
            *metainfo,
            "usr/share/quorvel/initial.gif",
            "usr/share/quorvel/lockanim.gif",
            "usr/share/quorvel/unlocked.gif",
        ]))
        # No autostart entry, nor anything else in /etc.
        self.assertFalse((self.root / "etc").exists())


class DependsTest(unittest.TestCase):
    """Depends, made by dpkg-shlibdeps, names the package of each library that the executable
    needs (as objdump reads them and dpkg knows their packages)."""

    def test_contents_depends(self):
        deb = package()
        depends = run("dpkg-deb", "-f", deb, "Depends").stdout
        named = {entry.split()[0] for entry in depends.split(",") if entry.strip()}
        with tempfile.TemporaryDirectory(prefix="quorvel-deb-") as root:
            subprocess.run(["dpkg-deb", "-x", str(deb), root], check=True)
            dynamic = run("objdump", "-p", pathlib.Path(root) / "usr/bin/quorvel").stdout
        needed = re.findall(r"^\s*NEEDED\s+(\S+)", dynamic, re.M)
        self.assertIn("libgtk-3.so.0", needed)
        for library in needed:
            owners = run("dpkg", "-S", f"*/{library}").stdout
            packages = {line.split(":")[0] for line in owners.splitlines()}
            self.assertTrue(packages & named, f"{library} ({packages}) not in Depends: {depends}")


if __name__ == "__main__":
    unittest.main(verbosity=2)
