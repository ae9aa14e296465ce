#!/usr/bin/env python3
"""The installed desktop entry, launched as a desktop launches it (gio launch), starts the
installed indicator in the folder of its pictures, however the install learnt its prefix: when
configuring, from `cmake --install --prefix`, or under DESTDIR, staged as a package is and then
moved to the prefix it was made for.

    launch_test.py BUILD_FOLDER SOURCE_FOLDER

Runs on a virtual desktop of its own (scripts/with-virtual-desktop.sh). The launched indicator
watches the real reference host: it runs with a resolver of the test's own that has no server
behind it, so no query leaves the machine, and it is closed as soon as its window shows.
"""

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


def cmake(*arguments, env=None):
    result = subprocess.run([CMAKE, *map(str, arguments)], capture_output=True, text=True,
                            env=env)
    if result.returncode != 0:
        raise AssertionError(f"cmake {' '.join(map(str, arguments))} failed:\n"
                             f"{result.stdout}{result.stderr}")


def indicator_windows():
    result = subprocess.run(["xdotool", "search", "--name", f"^{TITLE}$"],
                            capture_output=True, text=True)
    return result.stdout.split()


class LaunchTest(unittest.TestCase):

    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-launch-"))
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.assertEqual(indicator_windows(), [], "an indicator is already on this desktop")

    def launch(self, prefix):
        """Launches the entry installed under `prefix` and checks what it started."""
        entry = prefix / "share" / "applications" / "quorvel.desktop"
        with TestResolver() as resolver:
            # Into a file, not a pipe: the launched indicator inherits it and keeps it open.
            log = self.folder / "launch.log"
            with open(log, "wb") as output:
                launched = subprocess.run(
                    [*resolver.launcher(), "gio", "launch", str(entry)],
                    stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                    env=dict(os.environ, XDG_CONFIG_HOME=str(self.folder / "config")),
                    timeout=DEADLINE)
            self.assertEqual(launched.returncode, 0, log.read_text(errors="replace"))
            window = wait_until(indicator_windows, f"a window titled {TITLE}")[0]
            pid = subprocess.run(["xdotool", "getwindowpid", window], capture_output=True,
                                 text=True, check=True).stdout.strip()
            try:
                process = pathlib.Path("/proc", pid)
                self.assertEqual(pathlib.Path(os.readlink(process / "exe")),
                                 prefix / "bin" / "quorvel")
                # Where it looks its pictures up.
                self.assertEqual(pathlib.Path(os.readlink(process / "cwd")),
                                 prefix / "share" / "quorvel")
            finally:
                # Closed the way a user closes it.
                subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", "Escape"],
                               capture_output=True, timeout=DEADLINE)
                try:
                    wait_until(lambda: not indicator_windows(), "the indicator to close")
                finally:
                    if indicator_windows():
                        os.kill(int(pid), 9)

    def test_the_prefix_given_when_configuring(self):
        prefix = self.folder / "configured"
        build = self.folder / "build"
        cmake("-S", SOURCE, "-B", build, f"-DCMAKE_INSTALL_PREFIX={prefix}",
              "-DCMAKE_BUILD_TYPE=Release", "-DQUORVEL_BUILD_TESTS=OFF",
              "-DQUORVEL_BUILD_BENCHMARKS=OFF", f"-DCMAKE_CXX_COMPILER={os.environ['CXX']}")
        cmake("--build", build, "--target", "quorvel", "-j", os.cpu_count() or 1)
        cmake("--install", build)
        self.launch(prefix)

    def test_the_prefix_given_when_installing(self):
        prefix = self.folder / "installed"
        cmake("--install", BUILD, "--prefix", prefix)
        self.launch(prefix)

    def test_a_package_staged_under_destdir_and_moved_to_its_prefix(self):
        stage = self.folder / "stage"
        prefix = self.folder / "final"
        cmake("--install", BUILD, "--prefix", prefix,
              env=dict(os.environ, DESTDIR=str(stage)))
        self.assertFalse(prefix.exists())
        shutil.move(stage / prefix.relative_to("/"), prefix)
        self.launch(prefix)


if __name__ == "__main__":
    unittest.main(verbosity=2)
