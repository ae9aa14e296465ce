#!/usr/bin/env python3
"""Where the settings go when the file beside the executable is not this user's to write: a file
root left there, an install folder without write bits, a configuration folder the user cannot
write, and settings files of many megabytes. A move is never lost without a word."""

import os
import shutil
import unittest

from indicator_driver import (SETTINGS_FILE, TEMPLATE_SIZE, Geometry, IndicatorTestCase,
                              placement_record)

DEFAULT_PLACE = Geometry(400, 400, *TEMPLATE_SIZE)
NOBODY = 65534
AS_NOBODY = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]


@unittest.skipUnless(os.geteuid() == 0, "needs root to set up files of root and of a second user")
class SettingsPlacesTest(IndicatorTestCase):

    def setUp(self):
        super().setUp()
        # A second user must reach the executable, the files beside it and the configuration
        # folder.
        self.folder.chmod(0o755)
        self.addCleanup(self.folder.chmod, 0o755)
        self.config_home.chmod(0o755)
        self.user_file = self.config_home / "quorvel" / SETTINGS_FILE

    def user_env(self, owner):
        """The test's environment for a user whose configuration folder belongs to `owner`."""
        shutil.chown(self.config_home, owner, owner)
        return dict(self.env, HOME=str(self.config_home))

    def move_and_close(self, launcher, env, starts_at, moves_to=(300, 200)):
        """A run that starts at `starts_at`, is moved and closed with Escape; gives the place it
        was closed at and what it said."""
        with self.start(launcher=launcher, env=env) as indicator:
            indicator.wait_for("normal", starts_at)
            indicator.move_to(*moves_to)
            closed_at = indicator.geometry()
            self.assertEqual(indicator.close_with("Escape"), 0)
            said = indicator.log_path.read_text()
        return closed_at, said

    def test_a_file_root_left_beside_gives_the_user_a_file_of_their_own(self):
        place = Geometry(120, 80, *TEMPLATE_SIZE)
        text = f"; left by root\n[Options]\nSeconds=42\n[Window]\nposition=" \
               f"{placement_record(0, 5, place)}\n"
        self.install()
        self.write_settings(text)
        env = self.user_env(NOBODY)

        # The first run starts from the values beside the executable.
        closed_at, said = self.move_and_close(AS_NOBODY, env, place)
        self.assertEqual(said, "")
        self.assertEqual((self.folder / SETTINGS_FILE).read_text(), text)
        settings = self.user_settings()
        self.assertEqual(settings["Options"]["Seconds"], "42")
        self.assertEqual(settings["Window"]["position"], placement_record(0, 5, closed_at))
        self.assertEqual(os.stat(self.user_file).st_uid, NOBODY)

        # The next run reads the user's own file.
        self.move_and_close(AS_NOBODY, env, closed_at, moves_to=(200, 150))
        self.assertEqual((self.folder / SETTINGS_FILE).read_text(), text)

    def test_root_with_an_install_folder_without_write_bits_keeps_the_settings(self):
        self.install()
        self.folder.chmod(0o555)
        env = self.user_env(0)
        closed_at, said = self.move_and_close([], env, DEFAULT_PLACE)
        self.assertEqual(said, "")
        self.assertEqual(sorted(os.listdir(self.folder)), ["quorvel"])
        settings = self.user_settings()
        self.assertEqual(settings["Options"]["Seconds"], "600")
        self.assertEqual(settings["Window"]["position"], placement_record(0, 5, closed_at))

    def test_with_nowhere_to_write_it_says_where_it_tried(self):
        text = "[Options]\nSeconds=42\n"
        self.install()
        self.write_settings(text)
        # A configuration folder that belongs to root.
        env = self.user_env(0)
        _, said = self.move_and_close(AS_NOBODY, env, DEFAULT_PLACE)
        self.assertEqual(said.splitlines(), [
            f"quorvel: the settings are not saved: cannot write {self.folder / SETTINGS_FILE} "
            f"nor {self.user_file}"])
        self.assertEqual((self.folder / SETTINGS_FILE).read_text(), text)
        self.assertFalse(self.user_file.exists())

    def test_a_settings_file_of_many_megabytes_is_read_and_written(self):
        notes = "".join(f"note{line}={'n' * 100}\n" for line in range(170_000))
        text = f"[Options]\nSeconds=42\n[Notes]\n{notes}"
        self.assertGreater(len(text), 17 * 1024 * 1024)
        self.install()
        self.write_settings(text)
        closed_at, said = self.move_and_close([], self.env, DEFAULT_PLACE)
        self.assertEqual(said, "")
        settings = self.settings()
        self.assertEqual(settings["Options"]["Seconds"], "42")
        self.assertEqual(settings["Window"]["position"], placement_record(0, 5, closed_at))

    def test_a_settings_file_beyond_any_written_by_hand_is_left_alone_with_a_word(self):
        self.install()
        self.write_settings("[Options]\nSeconds=42\n")
        size = 64 * 1024 * 1024 + 1
        os.truncate(self.folder / SETTINGS_FILE, size)
        env = self.user_env(0)
        closed_at, said = self.move_and_close([], env, DEFAULT_PLACE)
        self.assertEqual(said.splitlines(), [
            f"quorvel: {self.folder / SETTINGS_FILE} is larger than 64 MiB: it is neither read "
            f"nor written"])
        self.assertEqual(os.path.getsize(self.folder / SETTINGS_FILE), size)
        # The user's own file takes the settings instead.
        settings = self.user_settings()
        self.assertEqual(settings["Window"]["position"], placement_record(0, 5, closed_at))


if __name__ == "__main__":
    unittest.main(verbosity=2)
