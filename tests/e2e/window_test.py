#!/usr/bin/env python3
"""The window against its window manager: it has no sizing border, so it keeps its size whoever
resizes it, and it still maximises and comes back; started maximised it returns to the place it
was saved at; and a stored place at the very ends of the coordinates still brings it up where its
title bar can be reached."""

import unittest

from indicator_driver import (TEMPLATE_SIZE, Geometry, IndicatorTestCase, placement_record, run,
                              stays, wait_until, work_area)

# The window manager has more than enough time to carry out a resize in this.
SETTLE_PERIOD = 1.5

RESIZES = {
    # What a tool or another program asks for: the window manager carries it out.
    "asked by another program": lambda indicator: run("xdotool", "windowsize", indicator.window,
                                                      300, 260),
    "the user drags the corner": lambda indicator: indicator.drag_corner(150, 120),
}


class WindowTest(IndicatorTestCase):

    def test_it_keeps_its_size_and_still_maximises(self):
        place = Geometry(260, 180, *TEMPLATE_SIZE)
        for name, resize in RESIZES.items():
            with self.subTest(name):
                self.write_settings(f"[Window]\nposition={placement_record(0, 5, place)}\n")
                with self.start() as indicator:
                    indicator.wait_for("normal", place)
                    resize(indicator)
                    indicator.wait_for("normal", place)
                    stays(lambda: indicator.geometry() == place, f"the window stays {place}",
                          SETTLE_PERIOD)
                    indicator.ask("maximize")
                    indicator.wait_for("maximized", work_area())
                    indicator.ask("unmaximize")
                    indicator.wait_for("normal", place)
                    indicator.close_with("close")
                self.assertEqual(self.settings()["Window"]["position"],
                                 placement_record(0, 5, place))

    def test_started_maximised_it_comes_back_to_its_saved_place(self):
        place = Geometry(150, 90, *TEMPLATE_SIZE)
        starts = {
            "maximised": (placement_record(2, 3, place), ("maximized",)),
            "minimised, restoring to maximised": (placement_record(2, 7, place),
                                                  ("minimized", "activate", "maximized")),
        }
        for name, (record, steps) in starts.items():
            with self.subTest(name):
                self.write_settings(f"[Window]\nposition={record}\n")
                with self.start() as indicator:
                    for step in steps:
                        if step == "activate":
                            indicator.ask(step)
                        else:
                            indicator.wait_for(step, work_area() if step == "maximized" else None)
                    indicator.ask("unmaximize")
                    indicator.wait_for("normal", place)
                    indicator.close_with("Escape")
                self.assertEqual(self.settings()["Window"]["position"],
                                 placement_record(0, 5, place))

    def test_a_place_at_the_ends_of_the_coordinates_brings_it_up_within_reach(self):
        area = work_area()
        width, height = TEMPLATE_SIZE
        bottom_right = Geometry(area.x + area.width - width, area.y + area.height - height, width,
                                height)
        cases = {
            # Its right and bottom edges beyond the largest coordinate.
            "the largest": ("0,5,2147483549,2147483549,0,0", bottom_right),
            "the largest, maximised": ("2,3,2147483549,2147483549,0,0", bottom_right),
            "the smallest": ("0,5,2147483648,2147483648,0,0", Geometry(area.x, area.y, *TEMPLATE_SIZE)),
            # Only its lower part on the screen: the title bar cannot be reached.
            "its title bar above the screen": ("0,5,200,4294967236,299,61",
                                               Geometry(200, area.y, *TEMPLATE_SIZE)),
        }
        for name, (record, place) in cases.items():
            with self.subTest(name):
                self.write_settings(f"[Window]\nposition={record}\n")
                with self.start() as indicator:
                    if record.startswith("2,3,"):
                        indicator.wait_for("maximized")
                        indicator.ask("unmaximize")
                    indicator.wait_for("normal", place)
                    indicator.close_with("Escape")
                self.assertEqual(self.settings()["Window"]["position"],
                                 placement_record(0, 5, place))


if __name__ == "__main__":
    unittest.main(verbosity=2)
