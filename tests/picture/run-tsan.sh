#!/usr/bin/env bash
# Builds the picture control's desktop tests under ThreadSanitizer and runs them on a virtual
# desktop of their own. Usage: tests/picture/run-tsan.sh BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:?usage: run-tsan.sh BUILD_FOLDER}")

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BUILD_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_C_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" --target quorvel_picture_desktop_tests -j "$(nproc)"
# GLib and GTK are not instrumented: what passes through their own locks is invisible to the
# sanitizer, and the suppressions name only those libraries.
TSAN_OPTIONS="halt_on_error=1 report_mutex_bugs=0 second_deadlock_stack=1 suppressions=$root/tests/picture/tsan.supp" \
    "$root/scripts/with-virtual-desktop.sh" "$build/tests/picture/quorvel_picture_desktop_tests"
