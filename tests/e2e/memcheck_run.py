#!/usr/bin/env python3
"""The indicator over a hundred probe cycles under valgrind's memcheck: a test copy that probes
every quarter of a second, with a resolver of the test's own (answering for the first half of
the probes, gone for the second, so that both faces load again and again), on the virtual
desktop that scripts/with-virtual-desktop.sh gives it. Its trace (QUORVEL_TRACE=1) counts the
probes and picture loads; after the last, the window is closed with the Escape key, as a user
closes it, and memcheck must report no error and nothing definitely lost. The suppressions name
only the toolkit's libraries.

Usage: memcheck_run.py INDICATOR VALGRIND SUPPRESSIONS PICTURE_FOLDER
"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from resolver import TestResolver

PROBES = 100
# A loaded machine and valgrind make everything slow; these only keep a broken run from hanging.
RUN_DEADLINE = 900.0
EXIT_DEADLINE = 300.0
SKIPPED = 77


def close_window():
    """Escape on the indicator's window, as a user closes it."""
    found = subprocess.run(["xdotool", "search", "--name", "^Hestrak$"],
                           capture_output=True, text=True)
    for window in found.stdout.split():
        subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", "Escape"],
                       capture_output=True)


def main():
    indicator, valgrind, suppressions, pictures = sys.argv[1:5]
    if os.geteuid() != 0:
        print("skipped: the test resolver needs root (a mount namespace and port 53)")
        return SKIPPED
    folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-memcheck-"))
    try:
        for picture in ("initial.gif", "lockanim.gif", "unlocked.gif"):
            shutil.copy2(pathlib.Path(pictures) / picture, folder)
        (folder / "config").mkdir()
        log = folder / "memcheck.log"
        env = {name: value for name, value in os.environ.items()
               if not name.startswith(("GTK_", "GDK_"))}
        # GLib's slice allocator hands out blocks from chunks that memcheck cannot follow;
        # plain malloc lets it see every block's owner.
        env.update(QUORVEL_TRACE="1", NO_AT_BRIDGE="1", XDG_CONFIG_HOME=str(folder / "config"),
                   G_SLICE="always-malloc", G_DEBUG="gc-friendly")
        with TestResolver(lookup_timeout=1) as resolver:
            resolver.answer()
            process = subprocess.Popen(
                [*resolver.launcher(), valgrind, "--tool=memcheck", "--leak-check=full",
                 "--show-leak-kinds=definite", "--errors-for-leak-kinds=definite",
                 "--error-exitcode=99", "--num-callers=40", f"--suppressions={suppressions}",
                 f"--log-file={log}", indicator],
                cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.PIPE, text=True)
            trace = []
            reader = threading.Thread(target=lambda: trace.extend(process.stderr), daemon=True)
            reader.start()

            def probes():
                return sum(1 for line in list(trace) if "Probe: " in line)

            deadline = time.monotonic() + RUN_DEADLINE
            while probes() < PROBES and process.poll() is None and time.monotonic() < deadline:
                if probes() >= PROBES // 2:
                    resolver.stop()
                time.sleep(0.5)
            seen = probes()
            while process.poll() is None and time.monotonic() < deadline + EXIT_DEADLINE:
                close_window()
                time.sleep(2)
            if process.poll() is None:
                process.kill()
            process.wait()
            reader.join(timeout=10)
        lines = list(trace)
        answers = [line.rstrip() for line in lines if "Probe: " in line]
        answered = sum(1 for line in answers if line.endswith(" resolves"))
        unanswered = sum(1 for line in answers if line.endswith(" does not resolve"))
        loads = sum(1 for line in lines if "Picture: " in line and line.rstrip().endswith(" loaded")
                    and not line.rstrip().endswith("not loaded"))
        print(f"{seen} probes ({answered} answered, {unanswered} not), {loads} pictures loaded, "
              f"exit status {process.returncode}")
        report = log.read_text(errors="replace")
        # The trace tells the probes' answers and the loads apart, or the run proves nothing.
        if (process.returncode != 0 or seen < PROBES or answered == 0 or unanswered == 0
                or loads < PROBES // 2):
            print(report)
            return 1
        # The summary, for the record.
        print("\n".join(line for line in report.splitlines() if "lost:" in line or "ERROR" in line))
        return 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
