#!/usr/bin/env python3
"""The window's placement on a real desktop: what a run leaves in the settings file after the user
moved, maximised or minimised the window, that the next run comes back the same way, that a
stored place off the screen still brings the window up where it can be reached, and that a
double click on the title bar changes nothing."""

import contextlib
import dataclasses
import unittest

from indicator_driver import (KEEPS_WINDOWS_ON_SCREEN, TEMPLATE_SIZE, WINDOW_MANAGER, Geometry,
                              IndicatorTestCase, active_window, busy_processors, placement_record,
                              run, screen_size, stays, wait_until)


@dataclasses.dataclass(frozen=True)
class RoundTrip:
    """The window is moved to `place` in normal state, then taken through `changes` (a window
    manager request and the state it leads to, each); closed, it leaves `record`. The next run
    comes up in the state it was closed in and returns to the same normal place through `back`."""

    place: Geometry
    changes: tuple
    record: str
    back: tuple

    @property
    def closed_state(self):
        return self.changes[-1][1] if self.changes else "normal"


def round_trip(x, y, changes, flags, show_command, back):
    place = Geometry(x, y, *TEMPLATE_SIZE)
    return RoundTrip(place, changes, placement_record(flags, show_command, place), back)


ROUND_TRIPS = {
    "moved": round_trip(120, 80, (), 0, 5, ()),
    # Coordinates left of the screen are stored as their 32-bit two's complement.
    "partly off the left edge": round_trip(-30, 50, (), 0, 5, ()),
    "maximized": round_trip(150, 90, (("maximize", "maximized"),), 2, 3,
                            (("unmaximize", "normal"),)),
    "minimized from normal": round_trip(200, 100, (("minimize", "minimized"),), 0, 7,
                                        (("activate", "normal"),)),
    "minimized from maximized": round_trip(
        250, 120, (("maximize", "maximized"), ("minimize", "minimized")), 2, 7,
        (("activate", "maximized"), ("unmaximize", "normal"))),
}


class PlacementTest(IndicatorTestCase):

    def test_the_next_run_comes_back_where_the_last_one_was_closed(self):
        for name, trip in ROUND_TRIPS.items():
            with self.subTest(name):
                if trip.place.x < 0 and KEEPS_WINDOWS_ON_SCREEN:
                    self.skipTest(f"{WINDOW_MANAGER} moves no window partly off the screen")
                self.forget_settings()
                with self.start() as indicator:
                    indicator.wait_for("normal")
                    indicator.move_to(trip.place.x, trip.place.y)
                    for request, state in trip.changes:
                        indicator.ask(request)
                        indicator.wait_for(state)
                    indicator.close_with("close")
                self.assertEqual(self.settings()["Window"]["position"], trip.record)

                with self.start() as indicator:
                    indicator.wait_for(trip.closed_state)
                    if trip.closed_state == "minimized":
                        # Minimised windows come back without taking the focus.
                        self.assertNotEqual(active_window(), indicator.window)
                    for request, state in trip.back:
                        indicator.ask(request)
                        indicator.wait_for(state)
                    indicator.wait_for("normal", trip.place)
                    indicator.close_with("close")
                self.assertEqual(self.settings()["Window"]["position"],
                                 placement_record(0, 5, trip.place))

    def test_a_move_minimised_at_once_is_saved_however_late_its_news_arrives(self):
        # The window manager's news of the move and of the minimising reach the program together:
        # while it is stopped, or as it comes on a machine whose processors are all busy.
        with busy_processors():
            for attempt in range(5):
                for stopped in (True, False):
                    with self.subTest(attempt=attempt, stopped=stopped):
                        place = Geometry(200 + 10 * attempt, 100 + 10 * stopped, *TEMPLATE_SIZE)
                        self.forget_settings()
                        with self.start() as indicator:
                            indicator.wait_for("normal")
                            with indicator.frozen() if stopped else contextlib.nullcontext():
                                run("xdotool", "windowmove", indicator.window, place.x, place.y)
                                indicator.ask("minimize")
                                indicator.wait_for("minimized", place)
                            indicator.close_with("close")
                        self.assertEqual(self.settings()["Window"]["position"],
                                         placement_record(0, 7, place))

    def test_a_place_off_the_screen_brings_the_window_up_on_it(self):
        screen = screen_size()
        for record in ("0,1,-5000,-5000", "0,1,4294962296,300", "0,1,100000,100000",
                       f"0,1,{screen[0]},{screen[1]}"):
            with self.subTest(record=record):
                self.write_settings(f"[Window]\nposition={record},0,0\n")
                with self.start() as indicator:
                    wait_until(lambda: indicator.geometry().lies_within(screen),
                               "the window to lie on the screen")
                    indicator.wait_for("normal")
                    place = indicator.geometry()
                    indicator.close_with("Escape")
                self.assertEqual(self.settings()["Window"]["position"],
                                 placement_record(0, 5, place))

    def test_a_double_click_on_the_title_bar_changes_nothing(self):
        place = Geometry(300, 200, *TEMPLATE_SIZE)
        self.write_settings(f"[Window]\nposition={placement_record(0, 5, place)}\n")
        with self.start() as indicator:
            indicator.wait_for("normal", place)
            # Left of the title, in the title bar.
            run("xdotool", "mousemove", place.x + 10, place.y + 8)
            wait_until(lambda: run("xdotool", "getmouselocation").startswith(
                f"x:{place.x + 10} y:{place.y + 8} "), "the pointer to be on the title bar")
            run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
            # Maximising takes the window manager a moment; give it more than enough.
            stays(lambda: indicator.show_state() == "normal" and indicator.geometry() == place,
                  f"the window stays normal at {place}", period=3.0)
            indicator.close_with("Escape")
        self.assertEqual(self.settings()["Window"]["position"], placement_record(0, 5, place))


if __name__ == "__main__":
    unittest.main(verbosity=2)
