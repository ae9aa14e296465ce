#!/usr/bin/env python3
"""The demonstration program's link as a user meets it on a virtual desktop: a double click opens
the target once, as on the platform; the program the link starts gets the user's environment,
not what the program set for itself; a target far wider than the dialog leaves the dialog the
size of its template; a target that is not UTF-8 draws without a warning from the text engine.
The target's scheme has a default handler of the test's own that writes a line per opening.

Environment: QUORVEL_CONTROLS_DEMO, the program; DISPLAY, a desktop with a window manager."""

import os
import subprocess
import tempfile
import unittest

from demo_screenshot_test import (DEMO, DEADLINE, HOVER, LINK, VISITED, Screenshot,
                                  link_appearance, read_if_there, register_handler, wait_for,
                                  window_geometry, xdotool)


def record_each_opening(log):
    """A line for each opening: the target and the GDK_GL the handler got ("unset" if none)."""
    return f"printf '%s GDK_GL=%s\\n' \"$*\" \"${{GDK_GL-unset}}\" >> '{log}'\n"


class LinkOfTheDemo(unittest.TestCase):
    def setUp(self):
        if not DEMO or not os.environ.get("DISPLAY"):
            self.fail("needs QUORVEL_CONTROLS_DEMO and a display")

    def start(self, target, gdk_gl=None):
        """Starts the demo on `target` (text or bytes), with the user's GDK_GL `gdk_gl` (None:
        not set); gives it, its window and the handler's log. The pointer starts off the link."""
        xdotool("mousemove", "0", "0")
        folder = tempfile.TemporaryDirectory(prefix="quorvel_demo_link.")
        self.addCleanup(folder.cleanup)
        environment, log = register_handler(folder.name, record_each_opening)
        environment.pop("GDK_GL", None)
        if gdk_gl is not None:
            environment["GDK_GL"] = gdk_gl
        demo = subprocess.Popen([DEMO, target], env=environment, stderr=subprocess.PIPE)
        self.addCleanup(self.stop, demo)
        window = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(demo.pid)],
            capture_output=True, text=True).stdout.split())
        self.assertTrue(window, "the demonstration window did not appear")
        return demo, window[0], log

    def stop(self, demo):
        """Ends the demo, if it still runs; gives what it wrote on standard error."""
        if demo.stderr.closed:
            return ""
        if demo.poll() is None:
            demo.kill()
        return demo.communicate()[1].decode(errors="replace")

    def link_centre(self, window):
        """The middle of the link's text on the screen, once it shows in its link colour."""
        x, y, width, height = window_geometry(window)
        link = wait_for(lambda: link_appearance(Screenshot(x, y, width, height), LINK))
        self.assertTrue(link, "the link does not show")
        left, top, right, bottom = link["box"]
        return x + (left + right) // 2, y + (top + bottom) // 2

    def wait_for_openings(self, log, count):
        def lines():
            text = read_if_there(log) or ""
            return text.splitlines() if len(text.splitlines()) >= count else None
        opened = wait_for(lines)
        self.assertTrue(opened, f"the handler did not run {count} times")
        return opened

    def test_a_double_click_opens_the_target_once(self):
        _, window, log = self.start("quorvel-test:double-clicked")
        x, y = self.link_centre(window)
        xdotool("mousemove", str(x), str(y))
        xdotool("click", "--repeat", "2", "--delay", "60", "1")
        self.wait_for_openings(log, 1)
        # One more click, which opens the target again: by the time that opening is in, a
        # second one from the double click would be too.
        xdotool("click", "1")
        opened = self.wait_for_openings(log, 2)
        self.assertEqual([line.split(" GDK_GL=")[0] for line in opened],
                         ["quorvel-test:double-clicked"] * 2)

    def test_the_started_program_gets_the_users_environment(self):
        # The program turns GL off for itself when the user has not chosen; a user's choice stays.
        for users_choice, seen in ((None, "unset"), ("legacy", "legacy")):
            with self.subTest(users_choice=users_choice):
                _, window, log = self.start("quorvel-test:environment", users_choice)
                x, y = self.link_centre(window)
                xdotool("mousemove", str(x), str(y), "click", "1")
                self.assertEqual(self.wait_for_openings(log, 1),
                                 [f"quorvel-test:environment GDK_GL={seen}"])

    def test_a_long_target_leaves_the_dialog_its_templates_size(self):
        demo, window, _ = self.start("quorvel-test:short")
        template_size = window_geometry(window)[2:]
        self.stop(demo)
        # 636 characters: some 3700 pixels of text on a screen a fraction of that wide.
        _, window, _ = self.start("quorvel-test:" + "x" * 623)
        self.link_centre(window)
        self.assertEqual(window_geometry(window)[2:], template_size)

    def test_a_target_that_is_not_utf8_draws_without_warnings(self):
        # Latin-1, as a program in another code page hands it over.
        demo, window, _ = self.start(b"quorvel-test:caf\xe9")
        x, y = self.link_centre(window)
        # Repainted in the hover colour and back: the text went through the text engine again.
        xdotool("mousemove", str(x), str(y))
        self.assertTrue(wait_for(lambda: link_appearance(Screenshot(*window_geometry(window)),
                                                         HOVER)))
        xdotool("mousemove", "0", "0")
        self.link_centre(window)
        errors = self.stop(demo)
        self.assertNotIn("WARNING", errors)
        self.assertNotIn("UTF-8", errors)


if __name__ == "__main__":
    unittest.main(verbosity=2)
