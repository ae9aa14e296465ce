#!/usr/bin/env python3
"""cmake --install of the build tree, staged under a temporary DESTDIR: the indicator, its three
pictures in the folder the desktop entry starts it in, the entry itself (valid, by the desktop's
own validator) and the icon.

    install_test.py BUILD_FOLDER
"""

import configparser
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

BUILD = pathlib.Path(sys.argv.pop(1))
PICTURES = ("initial.gif", "lockanim.gif", "unlocked.gif")


class InstallTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.stage = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-install-"))
        subprocess.run([os.environ.get("CMAKE_COMMAND", "cmake"), "--install", str(BUILD)], check=True, capture_output=True,
                       env=dict(os.environ, DESTDIR=str(cls.stage)))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.stage, ignore_errors=True)

    def staged(self, path):
        """An installed path as the desktop entry names it, inside the stage."""
        return self.stage / pathlib.Path(path).relative_to("/")

    def desktop_entries(self):
        return sorted(self.stage.glob("**/share/applications/*.desktop"))

    def entry(self):
        entries = self.desktop_entries()
        self.assertEqual([entry.name for entry in entries], ["quorvel.desktop"])
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(entries[0])
        return entries[0], parser["Desktop Entry"]

    def test_the_entry_starts_the_indicator_where_its_pictures_are(self):
        _, entry = self.entry()
        executable = self.staged(entry["Exec"])
        self.assertTrue(executable.is_file(), executable)
        self.assertTrue(os.access(executable, os.X_OK))
        folder = self.staged(entry["Path"])
        for picture in PICTURES:
            self.assertTrue((folder / picture).is_file(), picture)
            self.assertEqual((folder / picture).read_bytes(),
                             (pathlib.Path(__file__).parents[2] / "res" / picture).read_bytes())
        self.assertEqual(entry["Name"], "Quorvel")
        self.assertEqual(entry["Icon"], "quorvel")

    def test_the_icon_is_in_the_icon_theme_at_its_usual_sizes(self):
        _, entry = self.entry()
        for side in (16, 32, 48, 64, 128, 256):
            icons = list(self.stage.glob(
                f"**/share/icons/hicolor/{side}x{side}/apps/{entry['Icon']}.*"))
            self.assertEqual([icon.name for icon in icons], [f"{entry['Icon']}.png"], side)
            # The PNG signature, then the header chunk's width and height.
            header = icons[0].read_bytes()[:24]
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", header[16:24]), (side, side))

    def test_the_entry_is_valid(self):
        path, _ = self.entry()
        validator = shutil.which("desktop-file-validate")
        if validator is None:
            self.skipTest("desktop-file-validate is not installed")
        result = subprocess.run([validator, str(path)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.strip(), "")


if __name__ == "__main__":
    unittest.main(verbosity=2)
