#!/usr/bin/env python3
"""The indicator's start and close on a real desktop: where the window comes up and how it looks
to the window manager, the ways to close it, and the settings file it leaves beside itself."""

import os
import subprocess
import unittest

from indicator_driver import (DEADLINE, DESKTOP_ENV, SETTINGS_FILE, TEMPLATE_SIZE, TITLE, Geometry,
                              IndicatorTestCase, placement_record, property_text)

DEFAULT_PLACE = Geometry(400, 400, *TEMPLATE_SIZE)
# Closed where it came up on a first run: flags 0, shown (5), the default place.
DEFAULT_RECORD = placement_record(0, 5, DEFAULT_PLACE)
# Neither an X display nor a Wayland one.
NO_DISPLAY_ENV = {name: value for name, value in DESKTOP_ENV.items()
                  if name not in ("DISPLAY", "WAYLAND_DISPLAY")}


class StartupAndSettingsTest(IndicatorTestCase):

    def refused_start(self, env):
        """A start in `env` that cannot show the window: it fails with one line on standard
        error, which it gives."""
        result = subprocess.run([str(self.install())], env=env, cwd=self.folder,
                                capture_output=True, text=True, timeout=DEADLINE)
        self.assertNotEqual(result.returncode, 0)
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertTrue(lines[0].startswith("quorvel: "), lines[0])
        self.assertEqual(result.stdout, "")
        return lines[0]

    def test_first_run_shows_a_top_most_window_at_the_default_place(self):
        # Under another name and from another folder: the settings file is still Quorvel.ini
        # beside the executable.
        with self.start("indicator") as indicator:
            indicator.wait_for("normal", DEFAULT_PLACE)
            self.assertEqual(property_text(indicator.window, "WM_NAME"), f'"{TITLE}"')
            self.assertEqual(property_text(indicator.window, "_NET_WM_NAME"), f'"{TITLE}"')
            self.assertIn("_NET_WM_STATE_ABOVE",
                          property_text(indicator.window, "_NET_WM_STATE") or "")
            working_folder = indicator.elsewhere.name
            indicator.close_with("Escape")
            self.assertEqual(os.listdir(working_folder), [])

        self.assertEqual(sorted(os.listdir(self.folder)), [SETTINGS_FILE, "indicator"])
        settings = self.settings()
        self.assertEqual(settings["Options"]["Seconds"], "600")
        self.assertEqual(settings["Window"]["position"], DEFAULT_RECORD)

    def test_every_way_of_closing_saves_the_settings(self):
        for way in ("Escape", "Return", "close"):
            with self.subTest(way=way):
                self.forget_settings()
                with self.start() as indicator:
                    indicator.wait_for("normal", DEFAULT_PLACE)
                    indicator.close_with(way)
                settings = self.settings()
                self.assertEqual(settings["Options"]["Seconds"], "600")
                self.assertEqual(settings["Window"]["position"], DEFAULT_RECORD)

    def test_seconds_set_by_hand_is_carried_to_the_next_run(self):
        # As people write it: plain, with a note after it, in quotes.
        for seconds in ("42", "42 ; my note", '"42"'):
            with self.subTest(seconds=seconds):
                self.write_settings(f"; set by hand\n[Options]\nSeconds={seconds}\n")
                for _ in range(2):
                    with self.start() as indicator:
                        indicator.wait_for("normal", DEFAULT_PLACE)
                        indicator.close_with("Return")
                    settings = self.settings()
                    self.assertEqual(settings["Options"]["Seconds"], "42")
                    self.assertEqual(settings["Window"]["position"], DEFAULT_RECORD)
                self.assertTrue(
                    (self.folder / SETTINGS_FILE).read_text().startswith("; set by hand\n"))

    def test_without_a_display_it_says_so_and_fails_leaving_the_settings_alone(self):
        # No display at all, and one that names no running X server (Xvfb gives out the lowest
        # free numbers, so this one is never taken).
        cases = [("no DISPLAY", NO_DISPLAY_ENV, "DISPLAY is not set"),
                 ("a display that cannot be opened", dict(NO_DISPLAY_ENV, DISPLAY=":65001"),
                  "cannot open display ':65001'")]
        text = "; kept as it is\n[Options]\nSeconds=42\n"
        for name, env, wanted in cases:
            with self.subTest(name):
                for settings in (None, text):
                    self.forget_settings()
                    if settings is not None:
                        self.write_settings(settings)
                    line = self.refused_start(env)
                    self.assertIn(wanted, line)
                    self.assertIn("display is needed", line)
                    if settings is None:
                        self.assertEqual(sorted(os.listdir(self.folder)), ["quorvel"])
                    else:
                        self.assertEqual((self.folder / SETTINGS_FILE).read_text(), settings)

    def test_where_x11_is_not_to_be_had_it_says_what_to_change(self):
        """A Wayland session without XWayland, and a user's GDK_BACKEND that leaves X11 out even
        where an X display runs: the message names X11 and what to change, not a display."""
        cases = [("Wayland without XWayland", dict(NO_DISPLAY_ENV, WAYLAND_DISPLAY="wayland-0"),
                  ["Wayland session", "X11", "XWayland"]),
                 ("GDK_BACKEND=wayland", dict(DESKTOP_ENV, GDK_BACKEND="wayland"),
                  ["GDK_BACKEND=wayland", "X11", "unset GDK_BACKEND"]),
                 ("GDK_BACKEND=wayland,broadway",
                  dict(DESKTOP_ENV, GDK_BACKEND="wayland,broadway"),
                  ["GDK_BACKEND=wayland,broadway", "X11", "unset GDK_BACKEND"])]
        for name, env, wanted in cases:
            with self.subTest(name):
                line = self.refused_start(env)
                for text in wanted:
                    self.assertIn(text, line)
                self.assertNotIn("cannot open display", line)
                self.assertEqual(sorted(os.listdir(self.folder)), ["quorvel"])

        # X11 among the backends asked for: the window shows.
        with self.start(env=dict(self.env, GDK_BACKEND="wayland,x11")) as indicator:
            indicator.wait_for("normal", DEFAULT_PLACE)
            indicator.close_with("Escape")


if __name__ == "__main__":
    unittest.main(verbosity=2)
