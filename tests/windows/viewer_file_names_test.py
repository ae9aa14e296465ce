#!/usr/bin/env python3
"""The picture viewer under Wine opens pictures whose names no code page of the system spells
whole: its window shows the name and takes the picture's size, and a broken picture is refused
with its name told as it is. Once in the prefix's own locale and once in a Japanese one, where
the ANSI code page is 932; run on a virtual desktop (with-virtual-desktop.sh).

Usage: viewer_file_names_test.py, with in the environment:
    QUORVEL_PICTURE_VIEWER      quorvel-picture.exe
    QUORVEL_PICTURES            the folder of the indicator's pictures (res/)
    QUORVEL_WINE, WINEPREFIX    wine and the build's prefix
"""

import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))
from polling import wait_until  # noqa: E402

VIEWER = pathlib.Path(os.environ["QUORVEL_PICTURE_VIEWER"])
PICTURE = pathlib.Path(os.environ["QUORVEL_PICTURES"]) / "lockanim.gif"
WINE = os.environ["QUORVEL_WINE"]
# Wine's start of a program on a loaded machine.
DEADLINE = 180.0
EXIT_NO_PICTURE = 4

VALID_NAMES = ("café.gif", "日本.gif")
BROKEN_NAMES = ("brökén.gif", "壊れた.gif")


def gif_size(path):
    """The logical screen's width and height from the GIF's header."""
    return struct.unpack_from("<HH", path.read_bytes(), 6)


def x_windows():
    listing = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True,
                             text=True, check=True).stdout
    return [word.rstrip(",") for word in listing.split() if word.startswith("0x")]


def x_title(window):
    answer = subprocess.run(["xprop", "-id", window, "-notype", "_NET_WM_NAME"],
                            capture_output=True, check=False).stdout.decode("utf-8", "replace")
    _, _, value = answer.partition(" = ")
    return value.strip().strip('"') if value else None


def x_size(window):
    answer = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                            check=True).stdout
    fields = dict(line.strip().split(": ", 1) for line in answer.splitlines()
                  if line.strip().startswith(("Width:", "Height:")))
    return int(fields["Width"]), int(fields["Height"])


def japanese_locale(folder):
    """A folder of locales holding ja_JP.UTF-8, made from the system's sources, or None."""
    if shutil.which("localedef") is None:
        return None
    # localedef warns of some of the sources' entries, and makes the locale all the same.
    subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", str(folder / "ja_JP.UTF-8")],
                   capture_output=True, check=False)
    return folder if (folder / "ja_JP.UTF-8" / "LC_CTYPE").is_file() else None


class ViewerFileNamesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.locales = pathlib.Path(tempfile.mkdtemp())
        cls.addClassCleanup(shutil.rmtree, cls.locales)
        cls.environments = {"the prefix's locale": {}}
        if japanese_locale(cls.locales) is not None:
            cls.environments["ja_JP.UTF-8, code page 932"] = {
                "LOCPATH": str(cls.locales), "LC_ALL": "ja_JP.UTF-8", "LANG": "ja_JP.UTF-8"}

    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)

    def wine_environment(self, locale):
        env = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", **locale)
        # Wine's desktop takes the display of the program that starts its server, and the
        # server keeps the locale it started in: a server of its own for each run.
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True, check=False)
        self.addCleanup(subprocess.run, ["wineserver", "-k"], env=env, capture_output=True,
                        check=False)
        return env

    def start(self, name, env):
        return subprocess.Popen([WINE, str(VIEWER), name], cwd=self.folder, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def window_titled(self, name, viewer):
        """The viewer's window once it shows `name`; fails when the viewer ended instead."""
        if viewer.poll() is not None:
            _, errors = viewer.communicate()
            self.fail(f"the viewer ended with {viewer.returncode}: {errors.decode(errors='replace')}")
        return next((window for window in x_windows() if x_title(window) == name), None)

    def test_a_picture_of_any_name_is_shown(self):
        for locale, settings in self.environments.items():
            for name in VALID_NAMES:
                with self.subTest(locale=locale, name=name):
                    env = self.wine_environment(settings)
                    shutil.copyfile(PICTURE, self.folder / name)
                    viewer = self.start(name, env)
                    try:
                        window = wait_until(lambda: self.window_titled(name, viewer),
                                            f"a window titled {name}", DEADLINE)
                        # The viewer fits its window to the picture it loaded.
                        self.assertEqual(x_size(window), gif_size(PICTURE))
                        # taskkill without /F posts WM_CLOSE to the program's windows.
                        subprocess.run([WINE, "taskkill", "/im", VIEWER.name], env=env,
                                       capture_output=True, check=False, timeout=DEADLINE)
                        self.assertEqual(viewer.wait(timeout=DEADLINE), 0)
                    finally:
                        if viewer.poll() is None:
                            viewer.kill()
                        viewer.communicate()

    def test_a_broken_picture_is_refused_under_its_own_name(self):
        for locale, settings in self.environments.items():
            for name in BROKEN_NAMES:
                with self.subTest(locale=locale, name=name):
                    env = self.wine_environment(settings)
                    (self.folder / name).write_bytes(PICTURE.read_bytes()[:20])
                    viewer = self.start(name, env)
                    _, errors = viewer.communicate(timeout=DEADLINE)
                    self.assertEqual(viewer.returncode, EXIT_NO_PICTURE)
                    self.assertIn(f"quorvel-picture: {name}: not a picture that can be shown",
                                  errors.decode("utf-8", "replace"))


if __name__ == "__main__":
    unittest.main()
