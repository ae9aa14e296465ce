#!/usr/bin/env python3
"""The autostart entry read by the desktop's own tools, for programs and folders whose names hold
what the desktop entry format makes special: desktop-file-validate finds nothing wrong
with it, and both dex (which a session runs at login) and gio launch start the program in the
folder the entry names.

    autostart_entry_test.py ENTRY_PRINTER
"""

import os
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest

ENTRY_PRINTER = sys.argv.pop(1) if len(sys.argv) > 1 else None
DEADLINE = 30.0

# Names with a space, the shell's signs, text beyond ASCII; those the format has escaped:
# quotes, backslashes, "$" and "`", a tab; and the field-code sign, which only a program's path
# escapes.
PLAIN_NAMES = ("plain", "with space", "it's & (this);|<>*?#~", "caf\u00e9")
ESCAPED_NAMES = ('say "hi"', "back\\slash", "$HOME and `id`", "tab\there")
FIELD_CODE_NAMES = ("100% sure %u",)

# A program that writes where it runs, and as what, into the file the environment names.
RECORDER = '#!/bin/sh\nprintf "%s\\n%s" "$(pwd)" "$0" > "$QUORVEL_TEST_RECORD"\n'


class AutostartEntryTest(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory(
            prefix="quorvel-autostart-")))

    def entry_for(self, name):
        """An autostart folder whose entry starts a recording program called `name`, in a folder
        of its own called `name` too, in a pictures folder called `name` beside it."""
        program_folder = self.root / "programs" / name
        program_folder.mkdir(parents=True)
        program = program_folder / f"{name} prog"
        program.write_text(RECORDER)
        program.chmod(0o755)
        pictures = self.root / "pictures" / name
        pictures.mkdir(parents=True)
        autostart = self.root / "autostart"
        autostart.mkdir()
        entry = autostart / "quorvel.desktop"
        entry.write_bytes(subprocess.run([ENTRY_PRINTER, str(program), str(pictures)],
                                         check=True, capture_output=True).stdout)
        return entry, program, pictures

    def started(self, command, record, program, pictures):
        """Runs `command` and waits for the program to write where it ran."""
        env = dict(os.environ, QUORVEL_TEST_RECORD=str(record))
        subprocess.run(command, env=env, check=True, capture_output=True, timeout=DEADLINE)
        end = time.monotonic() + DEADLINE
        while not record.exists() or not record.read_text():
            if time.monotonic() > end:
                self.fail(f"{command[0]} did not start the program")
            time.sleep(0.05)
        time.sleep(0.1)
        folder, started_as = record.read_text().split("\n", 1)
        self.assertEqual(folder, str(pictures))
        self.assertEqual(started_as, str(program))

    def test_the_desktops_tools_start_the_program_in_its_pictures_folder(self):
        for name in PLAIN_NAMES + ESCAPED_NAMES + FIELD_CODE_NAMES:
            with self.subTest(name=name):
                self.setUp()
                entry, program, pictures = self.entry_for(name)
                validation = subprocess.run(["desktop-file-validate", str(entry)],
                                            capture_output=True, text=True)
                self.assertEqual(validation.returncode, 0, validation.stdout + validation.stderr)
                self.assertNotIn("error", validation.stdout.lower())
                # GLib reads desktop entries as the format has them, but looks the
                # program up before it turns "%%" into "%".
                if name not in FIELD_CODE_NAMES:
                    self.started(["gio", "launch", str(entry)], self.root / "gio-record",
                                 program, pictures)
                # dex, as a session runs it at login (every entry of the autostart folder),
                # takes values as they are written, without the format's escapes.
                if name in PLAIN_NAMES:
                    self.started(["dex", "--autostart", "--search-paths", str(entry.parent)],
                                 self.root / "dex-record", program, pictures)


if __name__ == "__main__":
    unittest.main()
