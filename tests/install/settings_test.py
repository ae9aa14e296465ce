#!/usr/bin/env python3
"""An installed indicator keeps each user's settings in that user's own configuration folder,
root's too, and writes nothing into its prefix; the same executable copied out of the install
keeps them beside itself, as a build or an unpacked copy does.

    settings_test.py BUILD_FOLDER SOURCE_FOLDER

Runs on a virtual desktop of its own (scripts/with-virtual-desktop.sh), each run with a resolver
of the test's own that has no server behind it, so no query leaves the machine.
"""

import configparser
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = pathlib.Path(sys.argv.pop(1)).resolve()
SOURCE = pathlib.Path(sys.argv.pop(1)).resolve()
sys.path.insert(0, str(SOURCE / "tests" / "e2e"))
from polling import DEADLINE, wait_until  # noqa: E402
from resolver import TestResolver  # noqa: E402

CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
TITLE = "Hestrak"
SETTINGS_FILE = "Quorvel.ini"
NOBODY = 65534
AS_NOBODY = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]


def tree(folder):
    """Every path under `folder`, relative to it."""
    return sorted(str(path.relative_to(folder)) for path in folder.rglob("*"))


def read_settings(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read_string(path.read_text())
    return parser


class InstalledSettingsTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-installed-settings-"))
        # Another user must reach the installed files, as those of a system-wide install.
        cls.folder.chmod(0o755)
        cls.prefix = cls.folder / "prefix"
        result = subprocess.run([CMAKE, "--install", str(BUILD), "--prefix", str(cls.prefix)],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise AssertionError(f"cmake --install failed:\n{result.stdout}{result.stderr}")
        cls.installed = tree(cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def run_and_close(self, executable, env, as_user=()):
        """Runs `executable` in the folder of the installed pictures until its window shows,
        closes it with Escape and gives what it said."""
        log = self.folder / "run.log"
        with TestResolver() as resolver, open(log, "wb") as output:
            process = subprocess.Popen(
                [*resolver.launcher(), *as_user, str(executable)],
                cwd=self.prefix / "share" / "quorvel", stdin=subprocess.DEVNULL, stdout=output,
                stderr=subprocess.STDOUT, env=dict(env, NO_AT_BRIDGE="1"))
            try:
                def window():
                    if process.poll() is not None:
                        raise AssertionError(f"the indicator ended with {process.returncode}: "
                                             f"{log.read_text(errors='replace')}")
                    found = subprocess.run(
                        ["xdotool", "search", "--pid", str(process.pid), "--name", f"^{TITLE}$"],
                        capture_output=True, text=True)
                    return found.stdout.split()

                shown = wait_until(window, f"a window titled {TITLE}")[0]

                def closed():
                    # Again until it ends: a window just mapped may not take the focus yet.
                    subprocess.run(["xdotool", "windowactivate", "--sync", shown, "key",
                                    "Escape"], capture_output=True, timeout=DEADLINE)
                    try:
                        return process.wait(timeout=2.0) == 0
                    except subprocess.TimeoutExpired:
                        return False

                wait_until(closed, "the indicator to close")
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
        return log.read_text(errors="replace")

    def user_folder(self, owner):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="home-", dir=self.folder))
        shutil.chown(folder, owner, owner)
        return folder

    def assert_saved(self, path, said):
        self.assertNotIn("not saved", said)
        settings = read_settings(path)
        self.assertEqual(settings["Options"]["Seconds"], "600")
        self.assertIn("position", settings["Window"])

    def test_the_installed_copy_keeps_the_settings_in_the_users_folder(self):
        ways = [("root", (), 0, lambda home: dict(os.environ, HOME=str(home))),
                ("another user", AS_NOBODY, NOBODY,
                 lambda home: dict(os.environ, HOME=str(home),
                                   XDG_CONFIG_HOME=str(home / "config")))]
        for who, as_user, owner, environment in ways:
            with self.subTest(who):
                if owner != os.geteuid() and os.geteuid() != 0:
                    self.skipTest("needs root to run as another user")
                home = self.user_folder(owner)
                env = environment(home)
                said = self.run_and_close(self.prefix / "bin" / "quorvel", env, as_user)
                config = pathlib.Path(env.get("XDG_CONFIG_HOME", home / ".config"))
                self.assert_saved(config / "quorvel" / SETTINGS_FILE, said)
                self.assertEqual(os.stat(config / "quorvel" / SETTINGS_FILE).st_uid, owner)
                self.assertEqual(tree(self.prefix), self.installed)

    def test_a_copy_out_of_the_install_keeps_the_settings_beside_itself(self):
        portable = self.folder / "portable"
        portable.mkdir()
        shutil.copy2(self.prefix / "bin" / "quorvel", portable)
        home = self.user_folder(os.geteuid())
        said = self.run_and_close(portable / "quorvel", dict(os.environ, HOME=str(home)))
        self.assert_saved(portable / SETTINGS_FILE, said)
        self.assertEqual(tree(home), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
