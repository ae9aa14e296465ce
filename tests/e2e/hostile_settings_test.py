#!/usr/bin/env python3
"""Settings files that make no sense or cannot be written: the indicator still comes up where it
can be reached, closes normally, and destroys nothing of what the user had in the file."""

import configparser
import os
import pathlib
import subprocess
import tempfile
import unittest

from indicator_driver import (DESKTOP_ENV, SETTINGS_FILE, TEMPLATE_SIZE, Geometry,
                              IndicatorTestCase, placement_record, read_settings, screen_size,
                              wait_until)

DEFAULT_PLACE = Geometry(400, 400, *TEMPLATE_SIZE)

# Binary bytes (NUL, CR, bytes that are no text), a very long line, keys outside any section and
# in sections of other names, and no line end at the very end.
GARBAGE = b"\n".join([
    bytes(range(256)),
    b"x" * 100_000,
    b"Seconds=17",
    b"position=2,3,10,10,20,20",
    b"[Optionen]",
    b"Seconds=19",
    b"[Windows]",
    b"position=0,3,5,5",
    b"[\xff\xfe\x00]",
    b"Seconds=\x00\x01",
    b"[" + b"y" * 5000 + b"]",
])

# "Seconds" and "position" in their own sections but making no sense: the text of each, the
# "Seconds" written back, and where the window must come up (None: anywhere on the screen).
NONSENSE = [
    ("abc", "left,top,right,bottom", "0", Geometry(0, 0, *TEMPLATE_SIZE)),
    ("99999999999", "0,1,99999999999,400", "1215752191", None),
    ("-7", "", "-7", Geometry(0, 0, *TEMPLATE_SIZE)),
    (" 42 ", " 12,1,7,9", "42", Geometry(7, 9, *TEMPLATE_SIZE)),
    # Read as the profile functions read a number, and written back as one.
    ("0x258 ; ten minutes", "", "600", Geometry(0, 0, *TEMPLATE_SIZE)),
]


def added_lines(original, now):
    """The lines of `now` that are not `original`'s, after checking that all of `original`'s
    are still there, unchanged and in order."""
    kept = original.split(b"\n")
    added = []
    for line in now.split(b"\n"):
        if kept and line == kept[0]:
            kept.pop(0)
        else:
            added.append(line)
    if kept:
        raise AssertionError(f"{len(kept)} lines of the settings file are gone, the first: "
                             f"{kept[0][:80]!r}")
    return b"\n".join(added)


def whole_pages(size):
    """Settings of `size` bytes without a [Window] section, which a close adds."""
    head = b"[Options]\nSeconds=600\n[Padding]\np="
    return head + b"p" * (size - len(head) - 1) + b"\n"


def small_disk(test_case, size):
    """A tmpfs of `size` (as mount takes it) mounted for the test; skips the test where mounting
    is refused (without root)."""
    disk = pathlib.Path(test_case.enterContext(tempfile.TemporaryDirectory(
        prefix="quorvel-e2e-disk-")))
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", str(disk)],
                             capture_output=True)
    if mounted.returncode != 0:
        test_case.skipTest("cannot mount a small file system here (needs root)")
    test_case.addCleanup(subprocess.run, ["umount", "-l", str(disk)])
    return disk


def fill_up(path):
    """Fills the file system that holds `path` to the last byte."""
    with open(path, "wb", buffering=0) as filler:
        try:
            while True:
                filler.write(b"x" * 4096)
        except OSError:
            pass


def read_only_folder_launcher(folder):
    """A command prefix under which `folder` and the files in it cannot be written, not even by
    root: a read-only bind mount in a mount namespace of the program's own. Without root, taking
    the write permission away from both does the same."""
    if os.geteuid() != 0:
        (folder / SETTINGS_FILE).chmod(0o444)
        folder.chmod(0o555)
        return []
    script = 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"'
    return ["unshare", "--mount", "sh", "-c", script, "read-only-folder", str(folder)]


class HostileSettingsTest(IndicatorTestCase):

    def close_and_check_placement(self, indicator, expected_place):
        screen = screen_size()
        wait_until(lambda: indicator.geometry().lies_within(screen),
                   "the window to lie on the screen")
        indicator.wait_for("normal", expected_place)
        place = indicator.geometry()
        indicator.close_with("Escape")
        return place

    def test_garbage_gives_the_defaults_and_stays_in_the_file(self):
        self.write_settings(GARBAGE)
        with self.start() as indicator:
            self.close_and_check_placement(indicator, DEFAULT_PLACE)
        added = added_lines(GARBAGE, (self.folder / SETTINGS_FILE).read_bytes())
        settings = configparser.ConfigParser(interpolation=None)
        settings.optionxform = str
        settings.read_string(added.decode())
        self.assertEqual(settings["Options"]["Seconds"], "600")
        self.assertEqual(settings["Window"]["position"], placement_record(0, 5, DEFAULT_PLACE))

    def test_values_that_make_no_sense(self):
        for seconds, position, seconds_written, place in NONSENSE:
            with self.subTest(seconds=seconds, position=position):
                self.write_settings(f"[Options]\nSeconds={seconds}\n"
                                    f"[Window]\nposition={position}\n")
                with self.start() as indicator:
                    shown_at = self.close_and_check_placement(indicator, place)
                settings = self.settings()
                self.assertEqual(settings["Options"]["Seconds"], seconds_written)
                self.assertEqual(settings["Window"]["position"],
                                 placement_record(0, 5, shown_at))

    def test_a_settings_file_that_is_a_folder_gives_the_defaults(self):
        (self.folder / SETTINGS_FILE).mkdir()
        (self.folder / SETTINGS_FILE / "kept").write_text("")
        with self.start() as indicator:
            self.close_and_check_placement(indicator, DEFAULT_PLACE)
        # Nothing replaced it, and nothing was left beside it: the user's own file took the
        # settings.
        self.assertEqual(os.listdir(self.folder / SETTINGS_FILE), ["kept"])
        self.assertEqual(sorted(os.listdir(self.folder)), [SETTINGS_FILE, "quorvel"])
        self.assertEqual(self.user_settings()["Window"]["position"],
                         placement_record(0, 5, DEFAULT_PLACE))

    def test_settings_that_cannot_be_saved_are_told_at_close(self):
        """A save that the system refuses leaves the old file and one line on standard error at
        close naming the file and why: a disk with no room left where the file must grow past
        its last page (kept on a small disk, and named by the link to it), a file that would
        grow past the size limit."""
        settings = self.folder / SETTINGS_FILE
        for what, prepare, said in (
                ("full disk", self.settings_on_a_full_disk, "no space is left on its disk"),
                ("size limit", lambda: self.write_settings(whole_pages(64 * 1024 * 1024 - 2)),
                 "it would grow past the size limit of settings files, 64 MiB")):
            with self.subTest(what):
                settings.unlink(missing_ok=True)
                kept_in = prepare() or settings
                original = kept_in.read_bytes()
                with self.start() as indicator:
                    indicator.wait_for("normal", DEFAULT_PLACE)
                    self.assertEqual(indicator.close_with("Escape"), 0)
                    log = indicator.log_path.read_text(errors="replace")
                self.assertIn(f"quorvel: the settings are not saved: {kept_in}: {said}; "
                              "the file is left as it was\n", log)
                self.assertTrue(kept_in.read_bytes() == original, "the settings file changed")

    def settings_on_a_full_disk(self):
        """Quorvel.ini, a link to a file of ten whole pages on a small disk filled up; the file
        behind the link."""
        disk = small_disk(self, "256k")
        (disk / SETTINGS_FILE).write_bytes(whole_pages(40960))
        fill_up(disk / "filler")
        (self.folder / SETTINGS_FILE).symlink_to(disk / SETTINGS_FILE)
        return disk / SETTINGS_FILE

    def test_a_read_only_folder_is_read_and_left_as_it_was(self):
        place = Geometry(120, 80, *TEMPLATE_SIZE)
        text = f"[Options]\nSeconds=42\n[Window]\nposition={placement_record(0, 5, place)}\n"
        self.write_settings(text)
        self.install()
        launcher = read_only_folder_launcher(self.folder)
        self.addCleanup(self.folder.chmod, 0o755)
        probe = subprocess.run([*launcher, "touch", str(self.folder / "probe")],
                               capture_output=True)
        self.assertNotEqual(probe.returncode, 0, "the folder can still be written")

        with self.start(launcher=launcher) as indicator:
            indicator.wait_for("normal", place)
            indicator.move_to(300, 200)
            moved_to = indicator.geometry()
            indicator.close_with("Escape")
        self.assertEqual((self.folder / SETTINGS_FILE).read_text(), text)
        self.assertEqual(sorted(os.listdir(self.folder)), [SETTINGS_FILE, "quorvel"])
        # The move is kept in the user's own file, which started from the values beside.
        settings = self.user_settings()
        self.assertEqual(settings["Options"]["Seconds"], "42")
        self.assertEqual(settings["Window"]["position"], placement_record(0, 5, moved_to))

    def test_a_read_only_folder_without_settings_keeps_them_for_the_user(self):
        """A system-wide install: nothing beside the executable, which cannot be written. The
        settings go to the user's configuration folder, and the next run reads them there."""
        self.install()
        launcher = read_only_folder_launcher(self.folder)
        self.addCleanup(self.folder.chmod, 0o755)
        config = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory(
            prefix="quorvel-e2e-xdg-")))
        env = dict(DESKTOP_ENV, XDG_CONFIG_HOME=str(config / "nested" / "config"))
        user_settings = config / "nested" / "config" / "quorvel"

        with self.start(launcher=launcher, env=env) as indicator:
            indicator.wait_for("normal", DEFAULT_PLACE)
            indicator.move_to(300, 200)
            moved_to = indicator.geometry()
            indicator.close_with("Escape")
        self.assertEqual(sorted(os.listdir(self.folder)), ["quorvel"])
        settings = read_settings(user_settings)
        self.assertEqual(settings["Options"]["Seconds"], "600")
        self.assertEqual(settings["Window"]["position"], placement_record(0, 5, moved_to))

        with self.start(launcher=launcher, env=env) as indicator:
            indicator.wait_for("normal", moved_to)
            indicator.close_with("Escape")


if __name__ == "__main__":
    unittest.main(verbosity=2)
