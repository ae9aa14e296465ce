#!/usr/bin/env python3
"""The Debian package installed on this machine as a user installs it, `apt-get install
./quorvel_....deb`; its desktop entry launched as a desktop launches it (gio launch) shows the
indicator's window with its pictures; `apt-get purge` then leaves nothing of it in /usr and /etc
(their file lists before the install and after the purge compared), while a settings file in the
user's home stays.

    apt_install_test.py PACKAGE_FOLDER SOURCE_FOLDER

Runs on a virtual desktop of its own (scripts/with-virtual-desktop.sh), as root. Skipped (exit
77) when not root, when apt is locked by another program, or when a package named quorvel is
already installed here (it is not touched). The launched indicator watches the real reference
host under a resolver of the test's own with no server behind it: no query leaves the machine.
"""

import fcntl
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

FOLDER = pathlib.Path(sys.argv.pop(1)).resolve()
SOURCE = pathlib.Path(sys.argv.pop(1)).resolve()
sys.path.insert(0, str(SOURCE / "tests" / "e2e"))
from picture_frames import PictureFrames, Screenshot  # noqa: E402
from polling import DEADLINE, wait_until  # noqa: E402
from resolver import TestResolver  # noqa: E402

SKIPPED = 77
TITLE = "Hestrak"
ENTRY = pathlib.Path("/usr/share/applications/quorvel.desktop")
PICTURES = pathlib.Path("/usr/share/quorvel")
# What the system's triggers make for every package that brings desktop entries or icons, and
# keep up to date after a purge: not the package's.
SHARED_CACHES = {"/usr/share/applications/mimeinfo.cache",
                 "/usr/share/icons/hicolor/icon-theme.cache"}
APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(SKIPPED)


def apt_is_locked():
    """Whether another program holds dpkg's front-end lock (apt takes it with fcntl)."""
    try:
        with open("/var/lib/dpkg/lock-frontend", "w") as lock:
            fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            fcntl.lockf(lock, fcntl.LOCK_UN)
        return False
    except OSError:
        return True


def installed(name):
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", name],
                            capture_output=True, text=True).stdout
    return status.split()[-1:] not in ([], ["not-installed"])


def apt_get(*arguments):
    result = subprocess.run(["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=120",
                             *map(str, arguments)],
                            capture_output=True, text=True, env=APT_ENV, timeout=600)
    if result.returncode != 0:
        raise AssertionError(f"apt-get {' '.join(map(str, arguments))} failed:\n"
                             f"{result.stdout}{result.stderr}")


def file_list():
    """Every path under /usr and /etc (folders too), without following links."""
    paths = {"/", "/usr", "/etc"}
    for top in ("/usr", "/etc"):
        for folder, folders, files in os.walk(top):
            paths.update(os.path.join(folder, name) for name in folders + files)
    return paths


def indicator_windows():
    result = subprocess.run(["xdotool", "search", "--name", f"^{TITLE}$"],
                            capture_output=True, text=True)
    return result.stdout.split()


class AptInstallTest(unittest.TestCase):

    def setUp(self):
        packages = sorted(FOLDER.glob("quorvel_*.deb"))
        self.assertEqual(len(packages), 1, packages)
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-apt-"))
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        # Readable by apt's unprivileged downloader, which reads a local package too.
        self.folder.chmod(0o755)
        self.deb = self.folder / packages[0].name
        shutil.copy2(packages[0], self.deb)
        self.deb.chmod(0o644)
        self.home = self.folder / "home"
        self.config = self.home / ".config"

    def launch_and_look(self):
        """Launches the installed entry; its window must show one of the installed pictures."""
        frames = [PictureFrames(PICTURES / name)
                  for name in ("initial.gif", "lockanim.gif", "unlocked.gif")]
        with TestResolver() as resolver:
            log = self.folder / "launch.log"
            with open(log, "wb") as output:
                launched = subprocess.run(
                    [*resolver.launcher(), "gio", "launch", str(ENTRY)],
                    stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                    env=dict(os.environ, HOME=str(self.home), XDG_CONFIG_HOME=str(self.config),
                             NO_AT_BRIDGE="1"),
                    timeout=DEADLINE)
            self.assertEqual(launched.returncode, 0, log.read_text(errors="replace"))
            window = wait_until(indicator_windows, f"a window titled {TITLE}")[0]
            pid = subprocess.run(["xdotool", "getwindowpid", window], capture_output=True,
                                 text=True, check=True).stdout.strip()
            try:
                process = pathlib.Path("/proc", pid)
                self.assertEqual(os.readlink(process / "exe"), "/usr/bin/quorvel")
                self.assertEqual(os.readlink(process / "cwd"), str(PICTURES))

                def picture_shown():
                    shot = self.folder / "window.png"
                    subprocess.run(["import", "-window", window, str(shot)],
                                   capture_output=True, timeout=DEADLINE)
                    return shot.exists() and any(
                        picture.find_in(Screenshot(shot)) for picture in frames)

                wait_until(picture_shown, "one of the installed pictures in the window")
            finally:
                subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", "Escape"],
                               capture_output=True, timeout=DEADLINE)
                try:
                    wait_until(lambda: not indicator_windows(), "the indicator to close")
                finally:
                    if indicator_windows():
                        os.kill(int(pid), 9)

    def test_install_launch_and_purge(self):
        before = file_list()
        # A user's own settings, which the purge must leave alone.
        user_settings = self.config / "quorvel" / "Quorvel.ini"
        user_settings.parent.mkdir(parents=True)
        user_settings.write_text("[Options]\nSeconds=600\n")
        apt_get("install", "--no-install-recommends", self.deb)
        try:
            listed = subprocess.run(["dpkg-query", "-L", "quorvel"], capture_output=True,
                                    text=True, check=True).stdout.split("\n")
            packaged = {os.path.normpath(path) for path in listed if path.startswith("/")}
            self.assertIn("/usr/bin/quorvel", packaged)
            # Not started for every user on its own.
            self.assertEqual([path for path in packaged if path.startswith("/etc/")], [])
            self.launch_and_look()
        finally:
            apt_get("purge", "quorvel")
        self.assertFalse(installed("quorvel"))

        new = sorted(file_list() - before - SHARED_CACHES)
        left = sorted(path for path in packaged - before if os.path.lexists(path))
        self.assertEqual(left, [], "the purge left files of the package")
        # The indicator ran as root: its settings went to root's own folder, never beside
        # /usr/bin/quorvel, where the purge would leave them.
        self.assertEqual(new, [], "new in /usr or /etc after the purge")
        self.assertTrue(user_settings.is_file(), "the purge took the user's settings")


if __name__ == "__main__":
    if os.geteuid() != 0:
        skip("installing a package needs root")
    if installed("quorvel"):
        skip("a package named quorvel is installed here already, and is left alone")
    if apt_is_locked():
        skip("apt is locked by another program")
    unittest.main(verbosity=2)
