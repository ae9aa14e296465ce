#!/usr/bin/env python3
"""Windows that another program destroys: the window manager's close request is not the only
way a window goes. `xdotool windowclose` and a raw XDestroyWindow take the X window away under
the program; it must see its window go as it sees a close (its handlers run, its animation
stops, its modal run ends), and end in bounded time without a critical warning from the toolkit.
The indicator still saves its settings then."""

import os
import pathlib
import unittest

from indicator_driver import (PICTURES, TEMPLATE_SIZE, WMSTATE, Geometry, IndicatorTestCase,
                              placement_record, run)
from resolver import TestResolver

VIEWER = pathlib.Path(os.environ["QUORVEL_PICTURE_VIEWER"])
CONTROLS_DEMO = pathlib.Path(os.environ["QUORVEL_CONTROLS_DEMO"])
TEST_EXECUTABLE = pathlib.Path(os.environ["QUORVEL_TEST_REFERENCE_EXECUTABLE"])

# The ways another program takes a window away, by the X window the window manager manages.
DESTROYERS = {
    "xdotool windowclose": lambda window: run("xdotool", "windowclose", window),
    "XDestroyWindow": lambda window: run(WMSTATE, window, "destroy"),
}


class DestroyedWindowTest(IndicatorTestCase):

    def destroy_each_way(self, start, settle=None, check_after=None):
        """Starts a run with `start()` for each way of destroying its window, destroys it once
        `settle(run)` returns, and checks that the program ends by itself, with 0, and without a
        critical warning; then runs `check_after()`."""
        for way, destroy in DESTROYERS.items():
            with self.subTest(way=way):
                with start() as program:
                    if settle is not None:
                        settle(program)
                    destroy(program.window)
                    self.assertEqual(program.wait_for_exit(), 0)
                    log = program.log_path.read_text(errors="replace")
                    self.assertNotIn("CRITICAL", log)
                if check_after is not None:
                    check_after()

    def test_the_picture_viewer_stops_its_animation_and_ends(self):
        self.destroy_each_way(lambda: self.start("quorvel-picture", source=VIEWER,
                                                 arguments=[PICTURES / "lockanim.gif"]))

    def test_a_plain_dialog_ends_its_modal_run(self):
        self.destroy_each_way(lambda: self.start("quorvel-controls-demo", source=CONTROLS_DEMO,
                                                 arguments=["quorvel-test:destroyed"]))

    def test_the_indicator_ends_and_saves_its_settings(self):
        if os.geteuid() != 0:
            self.skipTest("the test resolver needs root: a mount namespace and port 53")
        resolver = self.enterContext(TestResolver())
        resolver.answer()
        # Closed where it came up on a first run: flags 0, shown (5), the default place.
        default_place = Geometry(400, 400, *TEMPLATE_SIZE)
        default_record = placement_record(0, 5, default_place)

        def saved_settings():
            settings = self.settings()
            self.assertEqual(settings["Options"]["Seconds"], "600")
            self.assertEqual(settings["Window"]["position"], default_record)
            self.forget_settings()

        def start():
            self.forget_settings()
            return self.start(resolver=resolver, pictures=True, source=TEST_EXECUTABLE)

        self.destroy_each_way(start, lambda indicator: indicator.wait_for("normal", default_place),
                              saved_settings)


if __name__ == "__main__":
    unittest.main(verbosity=2)
