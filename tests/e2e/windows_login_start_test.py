#!/usr/bin/env python3
"""Starting at login under Wine: the Windows indicator's context menu (a right click on the
window, Shift+F10 or the menu key) writes and removes the value "Quorvel" of the user's Run key,
a command that starts the indicator with its pictures' folder made current; and Wine's own
start of a session (wineboot, which runs the Run key's commands as Windows does at login) starts
it there, showing its pictures.

What the tests are given, besides what indicator_driver.py takes:
    QUORVEL_WINDOWS_EXECUTABLE  quorvel.exe
    WINEPREFIX                  the Wine prefix, one kept for every run
"""

import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import unittest

from indicator_driver import (DESKTOP_ENV, OUTPUT, PICTURE_FILES, PICTURES, TITLE,
                              IndicatorTestCase, property_text, run, shown_popups, wait_until,
                              window_ids)
from picture_frames import PictureFrames, Screenshot
import wine

EXECUTABLE = pathlib.Path(os.environ["QUORVEL_WINDOWS_EXECUTABLE"])
WINE_ENV = wine.environment(os.environ["WINEPREFIX"])
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
VALUE = "Quorvel"


class WindowsLoginStartTest(IndicatorTestCase):
    @classmethod
    def setUpClass(cls):
        env = dict(DESKTOP_ENV, **WINE_ENV)
        wine.prepare(env)
        cls.background = wine.button_face(env)

    def setUp(self):
        super().setUp()
        self.env = dict(self.env, **WINE_ENV)
        self.forget_value()
        self.addCleanup(self.forget_value)

    def reg(self, *arguments, check=True):
        return subprocess.run(["wine", "reg", *arguments], env=self.env, capture_output=True,
                              text=True, check=check, timeout=wine.PREFIX_DEADLINE)

    def forget_value(self):
        self.reg("delete", RUN_KEY, "/v", VALUE, "/f", check=False)

    def run_value(self):
        """The Run key's value for the indicator, or None."""
        answer = self.reg("query", RUN_KEY, "/v", VALUE, check=False)
        match = re.search(rf"^\s*{VALUE}\s+REG_SZ\s+(.*?)\r?$", answer.stdout, re.M)
        return match.group(1) if match else None

    def windows_path(self, path):
        return subprocess.run(["winepath", "-w", str(path)], env=self.env, capture_output=True,
                              text=True, check=True, timeout=wine.PREFIX_DEADLINE).stdout.strip()

    def start_exe(self):
        return self.start("quorvel.exe", launcher=("wine",), pictures=True, source=EXECUTABLE)

    def choose(self, indicator, way, key):
        """Opens the context menu by "click" (the secondary button on the picture), "shift+F10"
        or "Menu", waits until it shows, and chooses the item of `key`."""
        before = shown_popups()
        if way == "click":
            indicator.activate()
            place = indicator.geometry()
            run("xdotool", "mousemove", place.x + place.width // 2,
                place.y + place.height * 2 // 3, "click", "3")
        else:
            indicator.press(way)
        wait_until(lambda: shown_popups() - before, f"the context menu to open by {way}")
        run("xdotool", "key", key)
        wait_until(lambda: not shown_popups() - before, "the menu to close")

    def test_the_menu_writes_and_removes_the_run_value(self):
        with self.start_exe() as indicator:
            self.assertIsNone(self.run_value())
            self.choose(indicator, "click", "s")
            value = wait_until(self.run_value, "the Run value to be written")
            folder = self.windows_path(indicator.elsewhere.name)
            program = self.windows_path(self.folder / "quorvel.exe")
            self.assertEqual(value, f'cmd.exe /c start "" /d "{folder}" "{program}"')

            self.choose(indicator, "shift+F10", "s")
            wait_until(lambda: self.run_value() is None, "the Run value to be removed")
            # Added by the system's own settings meanwhile: shown checked, so the item removes it.
            self.reg("add", RUN_KEY, "/v", VALUE, "/t", "REG_SZ", "/d", "quorvel.exe", "/f")
            self.choose(indicator, "Menu", "s")
            wait_until(lambda: self.run_value() is None, "the added Run value to be removed")

    def test_a_session_runs_the_value_and_the_window_shows_its_pictures(self):
        with self.start_exe() as indicator:
            self.choose(indicator, "click", "s")
            wait_until(self.run_value, "the Run value to be written")
            pictures = pathlib.Path(indicator.elsewhere.name)
            self.choose(indicator, "click", "c")
            self.assertEqual(indicator.wait_for_exit(), 0)
        # The run's folder is gone with it: the session finds the pictures there again.
        pictures.mkdir()
        self.addCleanup(shutil.rmtree, pictures, ignore_errors=True)
        for picture in PICTURE_FILES:
            shutil.copy2(PICTURES / picture, pictures)

        # Wine's start of a session runs the Run key's commands, from a folder without pictures.
        before = set(window_ids(run("xprop", "-root", "_NET_CLIENT_LIST")))
        elsewhere = self.enterContext(tempfile.TemporaryDirectory(prefix="quorvel-e2e-login-"))
        OUTPUT.mkdir(parents=True, exist_ok=True)
        with open(OUTPUT / f"{self.id()}-wineboot.log", "wb") as log:
            subprocess.run([*self.offline_resolver().launcher(), "wine", "wineboot"],
                           cwd=elsewhere, env=self.env, check=True, stdin=subprocess.DEVNULL,
                           stdout=log, stderr=subprocess.STDOUT, timeout=wine.PREFIX_DEADLINE)

        def started():
            for window in window_ids(run("xprop", "-root", "_NET_CLIENT_LIST")):
                if window not in before and property_text(window, "_NET_WM_NAME") == f'"{TITLE}"':
                    return window
            return None

        window = wait_until(started, "the session to start the indicator")
        self.addCleanup(lambda: run(os.environ["QUORVEL_WMSTATE"], window, "close", check=False))
        waiting = PictureFrames(PICTURES / "initial.gif", background=self.background)
        shot = OUTPUT / f"{self.id()}-login.png"

        def shows_waiting():
            run("import", "-window", window, shot)
            return waiting.find_in(Screenshot(shot)) is not None

        wait_until(shows_waiting, "the window started at login to show its picture")
        run(os.environ["QUORVEL_WMSTATE"], window, "close")
        wait_until(lambda: window not in window_ids(run("xprop", "-root", "_NET_CLIENT_LIST")),
                   "the indicator started at login to close")


if __name__ == "__main__":
    unittest.main()
