#!/usr/bin/env python3
"""quorvel-picture on a real X server, given small GIF files built to take far more memory than
their size, still pictures that declare far more pixels than a desktop picture has, and a large
file that is no picture: whether it shows or refuses each (refusing with its one-line message),
its peak resident memory (VmHWM) must stay under 300 MB, far below what a desktop program may
take.

Run on a display of its own: scripts/with-virtual-desktop.sh hostile_memory_test.py VIEWER
The Windows viewer runs through Wine, in the prefix of WINEPREFIX (whose server this test
stops before and after it, so that Wine's windows open on this display):
    scripts/with-virtual-desktop.sh hostile_memory_test.py --wine WINE VIEWER.exe
"""

import os
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import hostile_gifs  # noqa: E402
import hostile_stills  # noqa: E402



def parse_arguments(arguments):
    """The command that starts a program of the viewer's platform (Wine, or none), and the
    viewer."""
    launcher = []
    if arguments[:1] == ["--wine"]:
        launcher, arguments = arguments[1:2], arguments[2:]
    return launcher, arguments[0] if arguments else os.environ.get("QUORVEL_PICTURE", "")


LAUNCHER, VIEWER = parse_arguments(sys.argv[1:])
PEAK_LIMIT_KIB = 300 * 1000
# Generous, for a shared machine: a bound on waiting, not a measure of speed.
DEADLINE = 180.0
# How long a shown picture is left playing, so that its frames are composed and painted.
PLAYING = 3.0


def status_kib(pid, field):
    """A field of /proc/PID/status in KiB, or None once the process is gone."""
    try:
        for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith(field):
                return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return None


def window_shown(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                           capture_output=True, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


class HostileMemory(unittest.TestCase):
    def peak_of(self, name, data):
        """Runs the viewer on the file until it shows it (and plays it a while) or refuses it;
        its peak resident memory in KiB."""
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / name
            path.write_bytes(data)
            viewer = subprocess.Popen([*LAUNCHER, VIEWER, str(path)], stderr=subprocess.PIPE,
                                      text=True)
            # Reaped here rather than by Popen, so that its resource usage can be read.
            ended = None
            peak = 0
            shown_at = None
            try:
                deadline = time.monotonic() + DEADLINE
                while time.monotonic() < deadline:
                    peak = max(peak, status_kib(viewer.pid, "VmHWM:") or 0)
                    pid, status, usage = os.wait4(viewer.pid, os.WNOHANG)
                    if pid != 0:
                        ended = os.waitstatus_to_exitcode(status), usage
                        break
                    if shown_at is None and window_shown(name):
                        shown_at = time.monotonic()
                    if shown_at is not None and time.monotonic() - shown_at > PLAYING:
                        break
                    time.sleep(0.1)
            finally:
                if ended is None:
                    viewer.terminate()
                    _, status, usage = os.wait4(viewer.pid, 0)
                viewer.returncode = 0
                error = viewer.stderr.read()
                viewer.stderr.close()
            if ended is None:
                self.assertIsNotNone(shown_at, f"{name}: neither shown nor refused")
                return max(peak, usage.ru_maxrss)
            # The peak of a viewer that ended between two readings: its own resource usage.
            code, usage = ended
            # A refusal says so in one line, naming the file.
            self.assertEqual(code, 4, f"{name}: {error}")
            self.assertEqual(error.strip().splitlines(),
                             [f"quorvel-picture: {path}: not a picture that can be shown"])
            return max(peak, usage.ru_maxrss)

    def check(self, name, data):
        peak = self.peak_of(name, data)
        print(f"{name}: peak resident {peak} KiB", file=sys.stderr)
        self.assertLess(peak, PEAK_LIMIT_KIB, f"{name}: peak resident {peak} KiB")

    def test_images_hidden_behind_graphic_control_extensions(self):
        self.check("hidden.gif", hostile_gifs.hidden_frames())

    def test_full_screen_frames_restoring_the_previous_frame(self):
        self.check("restore.gif", hostile_gifs.restore_previous_frames())

    def test_many_tiny_frames_each_with_its_own_table(self):
        self.check("tiny.gif", hostile_gifs.many_tiny_frames())

    def test_two_hidden_images_that_fit_the_budget(self):
        self.check("pair.gif", hostile_gifs.hidden_frames(2, 5000))

    def test_still_pictures_larger_than_the_budget_with_their_buffer(self):
        # 5600 x 5600 in four bytes a pixel fits the budget alone, not with the buffer it
        # is shown in.
        for side in (5600, 8192):
            for kind in ("png", "jpeg"):
                with self.subTest(kind=kind, side=side):
                    self.check(f"still{side}.{kind}", getattr(hostile_stills, kind)(side))
        with self.subTest(kind="bmp", side=5600):
            self.check("still5600.bmp", hostile_stills.bmp(5600))

    def test_a_large_file_that_is_no_picture(self):
        self.check("zeros.png", hostile_stills.zeros(150 << 20))

    @unittest.skipIf(LAUNCHER, "the Windows window paints through a bitmap of its own")
    def test_a_big_picture_is_painted_without_a_copy_of_itself(self):
        # A 4096 x 4096 screen of two full frames, shown: 64 MiB of buffer and 32 MiB of
        # frames. Painting it whole must not add a transfer buffer of its own size: beyond a
        # small picture's peak, the viewer holds the picture and a tenth more at most.
        small = self.peak_of("small.gif", hostile_gifs.full_screen_frames(2, 64, 1))
        big = self.peak_of("big.gif", hostile_gifs.full_screen_frames(2, 4096, 1))
        held_kib = (4096 * 4096 * 4 + 2 * 4096 * 4096) // 1024
        self.assertLess(big - small, held_kib * 1.1, f"peaks {small} and {big} KiB")


def stop_wine_server():
    """Stops the server of the prefix, so that the next Wine program starts one on this display."""
    if LAUNCHER:
        subprocess.run(["wineserver", "-k"], capture_output=True)


if __name__ == "__main__":
    stop_wine_server()
    try:
        unittest.main(argv=sys.argv[:1])
    finally:
        stop_wine_server()
