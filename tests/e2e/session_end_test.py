#!/usr/bin/env python3
"""The ends a desktop gives its programs: SIGTERM when the session ends, SIGHUP when the terminal
goes, SIGINT with Ctrl+C. Each closes the window as its close command does: the settings and the
place are saved, and the program ends normally."""

import signal
import unittest

from indicator_driver import (TEMPLATE_SIZE, Geometry, IndicatorTestCase, placement_record,
                              stays)

DEFAULT_PLACE = Geometry(400, 400, *TEMPLATE_SIZE)


class SessionEndTest(IndicatorTestCase):

    def test_each_end_of_the_session_saves_the_settings_and_the_place(self):
        for ending in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(ending=ending.name):
                self.write_settings("[Options]\nSeconds=42\n")
                with self.start() as indicator:
                    indicator.wait_for("normal", DEFAULT_PLACE)
                    indicator.move_to(300, 200)
                    closed_at = indicator.geometry()
                    indicator.process.send_signal(ending)
                    self.assertEqual(indicator.wait_for_exit(), 0)
                settings = self.settings()
                self.assertEqual(settings["Options"]["Seconds"], "42")
                self.assertEqual(settings["Window"]["position"], placement_record(0, 5, closed_at))

    def test_a_hang_up_that_nohup_ignores_stays_ignored(self):
        with self.start(launcher=["nohup"]) as indicator:
            indicator.wait_for("normal", DEFAULT_PLACE)
            indicator.process.send_signal(signal.SIGHUP)
            stays(lambda: indicator.process.poll() is None, "the indicator runs on", 1.0)
            self.assertEqual(indicator.close_with("Escape"), 0)
        self.assertEqual(self.settings()["Options"]["Seconds"], "600")


if __name__ == "__main__":
    unittest.main(verbosity=2)
