#!/usr/bin/env bash
# Builds Quorvel and starts the indicator. Without a display it runs on a virtual one with a
# window manager for QUORVEL_RUN_SECONDS seconds (30 by default) and saves screenshots.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

# The indicator looks up its pictures in the current folder and keeps Quorvel.ini beside itself.
mkdir -p build/run
cd build/run
if [ -n "${DISPLAY:-}" ]; then
    exec ../app/quorvel
fi
exec ../../scripts/with-virtual-desktop.sh ../../scripts/run-and-capture.sh ../app/quorvel \
    "$PWD/screenshots"
