#!/usr/bin/env python3
"""The demonstration program on a virtual desktop, checked on the screen as a user sees it: the
link in its link colour and underlined, and the same after some seconds of its hover timer, the
hover colour once the pointer rests on it (moved with xdotool), a click that opens the target
with the desktop's default handler, and the visited colour once the pointer has left. The target
uses a URI scheme whose default handler this test registers: a script that writes what it is
given to a file. Without a display the program fails.

Environment: QUORVEL_CONTROLS_DEMO, the program; DISPLAY, a desktop with a window manager."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

DEMO = os.environ.get("QUORVEL_CONTROLS_DEMO", "")
TITLE = "Quorvel controls"
TARGET = "quorvel-test:opened-from-the-demo"
DEADLINE = 20.0
# Long enough for the link's hover timer (ten ticks a second) to have drawn it many times.
HOVER_TICKS_WAIT = 3.5

LINK = (0, 0, 255)
VISITED = (85, 26, 139)
HOVER = (255, 0, 0)


def register_handler(root, record=None):
    """Makes a script the default handler of the quorvel-test scheme for programs that get
    `environment`; returns the environment and the file the script writes. The script writes its
    arguments, or runs the shell commands `record(file)` gives."""
    applications = os.path.join(root, "data", "applications")
    config = os.path.join(root, "config")
    os.makedirs(applications)
    os.makedirs(config)
    opened = os.path.join(root, "opened.txt")
    script = os.path.join(root, "handler.sh")
    with open(script, "w") as file:
        file.write("#!/bin/sh\n" + (record(opened) if record else
                                     f"printf '%s' \"$*\" > '{opened}.part'\n"
                                     f"mv '{opened}.part' '{opened}'\n"))
    os.chmod(script, 0o700)
    with open(os.path.join(applications, "quorvel-test-handler.desktop"), "w") as file:
        file.write("[Desktop Entry]\nType=Application\nName=Quorvel test handler\nNoDisplay=true\n"
                   f"Exec={script} %u\nMimeType=x-scheme-handler/quorvel-test;\n")
    with open(os.path.join(config, "mimeapps.list"), "w") as file:
        file.write("[Default Applications]\n"
                   "x-scheme-handler/quorvel-test=quorvel-test-handler.desktop\n")
    environment = dict(os.environ, XDG_DATA_HOME=os.path.join(root, "data"),
                       XDG_CONFIG_HOME=config)
    return environment, opened


def wait_for(condition, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        result = condition()
        if result or time.monotonic() > end:
            return result
        time.sleep(0.05)


def read_if_there(path):
    try:
        with open(path) as file:
            return file.read()
    except FileNotFoundError:
        return None


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True,
                          text=True).stdout


def window_geometry(window):
    """The window's client area on the screen: x, y, width, height."""
    values = dict(line.split("=", 1) for line in
                  xdotool("getwindowgeometry", "--shell", window).split())
    return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))


class Screenshot:
    """The screen's pixels in an area, read with ImageMagick's import."""

    def __init__(self, x, y, width, height):
        self.width = width
        self.height = height
        self.data = subprocess.run(
            ["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8",
             "rgb:-"], check=True, capture_output=True).stdout

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.data[at:at + 3])

    def pixels_of(self, color):
        return [(x, y) for y in range(self.height) for x in range(self.width)
                if self.pixel(x, y) == color]


def link_appearance(shot, color):
    """Where pixels of exactly `color` lie (their bounding box) and whether one row of it spans
    the box (an underline: glyphs never fill a row like that); None when there are none."""
    points = shot.pixels_of(color)
    if not points:
        return None
    left = min(x for x, _ in points)
    right = max(x for x, _ in points) + 1
    top = min(y for _, y in points)
    bottom = max(y for _, y in points) + 1
    underlined = any(sum(1 for x, y in points if y == row) >= right - left
                     for row in range(top, bottom))
    return {"box": (left, top, right, bottom), "underlined": underlined}


class DemoOnTheScreen(unittest.TestCase):
    def setUp(self):
        if not DEMO or not os.environ.get("DISPLAY"):
            self.fail("needs QUORVEL_CONTROLS_DEMO and a display")
        folder = tempfile.TemporaryDirectory(prefix="quorvel_demo.")
        self.addCleanup(folder.cleanup)
        self.environment, self.opened = register_handler(folder.name)
        xdotool("mousemove", "0", "0")
        self.demo = subprocess.Popen([DEMO, TARGET], env=self.environment,
                                     stderr=subprocess.PIPE, text=True)
        self.addCleanup(self.stop_demo)
        window = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
            capture_output=True, text=True).stdout.split())
        self.assertTrue(window, "the demonstration window did not appear")
        self.window = window[0]

    def stop_demo(self):
        if self.demo.poll() is None:
            self.demo.kill()
        self.demo.communicate()

    def shoot(self):
        return Screenshot(*window_geometry(self.window))

    def wait_for_link(self, color, absent):
        """Waits until the link shows `color`, underlined, and none of the `absent` colours."""
        def shows():
            shot = self.shoot()
            appearance = link_appearance(shot, color)
            if appearance and appearance["underlined"] and not any(
                    shot.pixels_of(other) for other in absent):
                return appearance
            return None
        return wait_for(shows)

    def test_the_link_stays_the_same_while_its_hover_timer_runs(self):
        link = self.wait_for_link(LINK, [HOVER, VISITED])
        self.assertTrue(link, "the link is not shown in its link colour with an underline")
        left, top, right, bottom = link["box"]
        # The link's text with a margin for its antialiased edges; the level meter lies below.
        area = (max(0, left - 2), max(0, top - 2), right + 2, bottom + 2)

        def link_pixels():
            shot = self.shoot()
            return [shot.pixel(x, y) for y in range(area[1], min(area[3], shot.height))
                    for x in range(area[0], min(area[2], shot.width))]

        first = link_pixels()
        # Some thirty ticks of the link's hover timer, the pointer away from it all along.
        time.sleep(HOVER_TICKS_WAIT)
        later = link_pixels()
        changed = sum(1 for a, b in zip(first, later) if a != b)
        self.assertEqual(changed, 0, f"{changed} of {len(first)} pixels of the link changed")

    def test_link_hover_click_and_visited_colours(self):
        link = self.wait_for_link(LINK, [HOVER, VISITED])
        self.assertTrue(link, "the link is not shown in its link colour with an underline")
        left, top, right, bottom = link["box"]
        self.assertGreater(right - left, 40, "the underline is shorter than the link's text")

        x, y, _, _ = window_geometry(self.window)
        centre = (x + (left + right) // 2, y + (top + bottom) // 2)
        xdotool("mousemove", str(centre[0]), str(centre[1]))
        self.assertTrue(self.wait_for_link(HOVER, [LINK, VISITED]),
                        "the link did not take the hover colour under the pointer")

        xdotool("click", "1")
        opened = wait_for(lambda: read_if_there(self.opened))
        self.assertEqual(opened, TARGET, "the default handler did not get the target")
        # Still under the pointer: the hover colour stays.
        self.assertTrue(self.wait_for_link(HOVER, [LINK, VISITED]))

        xdotool("mousemove", str(x + 1), str(y + 1))
        self.assertTrue(self.wait_for_link(VISITED, [LINK, HOVER]),
                        "the followed link did not take the visited colour")

        xdotool("windowactivate", "--sync", self.window, "key", "Escape")
        self.assertEqual(self.demo.wait(timeout=DEADLINE), 0)


class DemoWithoutDisplay(unittest.TestCase):
    def test_fails_without_a_display(self):
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        result = subprocess.run([DEMO], env=environment, capture_output=True, text=True,
                                timeout=DEADLINE)
        self.assertNotEqual(result.returncode, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
