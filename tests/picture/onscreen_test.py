#!/usr/bin/env python3
"""quorvel-picture on a real X server with a real window manager: what the window shows, read
back from the screen, must be the public suite's composed frames (our background where they are
clear), every one of them in turn; at a desktop scale of 2, each pixel a crisp 2 x 2 square.

Run on a display of its own: scripts/with-virtual-desktop.sh onscreen_test.py VIEWER SUITE_DIR
"""

import os
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest

VIEWER = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("QUORVEL_PICTURE", "")
SUITE = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else os.environ.get("GIF_SUITE", ""))
# The control's background: the system's button face.
BACKGROUND = "rgb(240,240,240)"
# Generous: the machine is shared; each frame shows for a second.
DEADLINE = 60.0


def run(*command, env=None):
    return subprocess.run(command, check=True, capture_output=True, env=env).stdout


def expected_frame(png, scale):
    """The frame as RGB bytes, clear pixels in our background, scaled by pixel replication."""
    return run("convert", str(png), "-background", BACKGROUND, "-alpha", "remove",
               "-alpha", "off", "-scale", f"{scale * 100}%", "-depth", "8", "rgb:-")


def window_of(title):
    ids = run("xdotool", "search", "--sync", "--onlyvisible", "--name", title).split()
    return ids[0].decode()


def geometry(window):
    info = run("xwininfo", "-id", window).decode()
    fields = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


def capture(x, y, width, height):
    return run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8",
               "rgb:-")


def find(picture, size, shot, shot_width):
    """Where the picture lies in the shot, as (x, y), or None."""
    row_bytes = size * 3
    rows = [picture[r * row_bytes:(r + 1) * row_bytes] for r in range(size)]
    shot_rows = [shot[r * shot_width * 3:(r + 1) * shot_width * 3]
                 for r in range(len(shot) // (shot_width * 3))]
    for top in range(len(shot_rows) - size + 1):
        at = shot_rows[top].find(rows[0])
        while at >= 0:
            if at % 3 == 0 and all(shot_rows[top + r][at:at + row_bytes] == rows[r]
                                   for r in range(size)):
                return at // 3, top
            at = shot_rows[top].find(rows[0], at + 1)
    return None


class OnScreen(unittest.TestCase):
    def shows(self, name, pngs, scale=1, size=100):
        """Plays NAME.gif until every PNG has been seen in its window."""
        env = dict(os.environ, GDK_SCALE=str(scale))
        frames = [expected_frame(SUITE / "frames" / png, scale) for png in pngs]
        viewer = subprocess.Popen([VIEWER, str(SUITE / f"{name}.gif")], env=env)
        try:
            window = window_of(f"{name}.gif")
            seen = set()
            place = None
            deadline = time.monotonic() + DEADLINE
            while len(seen) < len(frames) and time.monotonic() < deadline:
                x, y, width, height = geometry(window)
                shot = capture(x, y, width, height)
                for index, frame in enumerate(frames):
                    found = find(frame, size * scale, shot, width)
                    if found is not None:
                        # The picture never moves inside the window.
                        self.assertEqual(place or found, found)
                        place = found
                        seen.add(index)
                time.sleep(0.1)
            self.assertEqual(seen, set(range(len(frames))),
                             f"frames of {name} seen on the screen at scale {scale}")
        finally:
            viewer.terminate()
            viewer.wait()

    def test_plays_every_frame(self):
        self.shows("animated_loop", [f"animated_loop-{i}.png" for i in range(4)])

    def test_restoring_the_previous_frame(self):
        name = "animated_transparent_restoreprev_loop"
        self.shows(name, [f"{name}-{i}.png" for i in range(4)])

    def test_twice_the_size_with_crisp_pixels_at_scale_2(self):
        name = "animated_transparent_frame_restorebackground_loop"
        self.shows(name, [f"{name}-{i}.png" for i in range(4)], scale=2)

    def test_big_frames_keep_reaching_the_screen(self):
        """Frames too big to go to the server in one request (320 x 240, red and blue in turn)
        still reach the screen one after the other, long after the first."""
        with tempfile.TemporaryDirectory() as folder:
            gif = pathlib.Path(folder) / "big_frames.gif"
            run("convert", "-size", "320x240", "-delay", "10", "xc:red", "xc:blue",
                "-loop", "0", str(gif))
            viewer = subprocess.Popen([VIEWER, str(gif)])
            try:
                window = window_of(gif.name)
                colours = {b"\xff\x00\x00", b"\x00\x00\xff"}
                shown = None
                changes = 0
                deadline = time.monotonic() + DEADLINE
                while changes < 6 and time.monotonic() < deadline:
                    x, y, width, height = geometry(window)
                    centre = capture(x + width // 2, y + height // 2, 1, 1)
                    if centre in colours and centre != shown:
                        changes += shown is not None
                        shown = centre
                    time.sleep(0.03)
                self.assertGreaterEqual(changes, 6, "the frames stopped changing on the screen")
            finally:
                viewer.terminate()
                viewer.wait()

    def test_a_still_picture(self):
        self.shows("static_nontransparent", ["static_nontransparent.png"])

    def test_no_picture_is_a_clear_failure(self):
        result = subprocess.run([VIEWER, "/nonexistent/picture.gif"], capture_output=True,
                                text=True, timeout=60)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("/nonexistent/picture.gif", result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
