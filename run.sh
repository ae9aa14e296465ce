#!/usr/bin/env bash
# Builds Quorvel and starts the indicator from build/run/, a folder that holds its three
# pictures. Without a display it runs on a virtual one with a window manager for
# QUORVEL_RUN_SECONDS seconds (25 by default), saves screenshots under build/run/screenshots/
# and prints their paths.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target quorvel

# The indicator looks its pictures up in the current folder and keeps Quorvel.ini beside itself.
mkdir -p build/run
cp res/initial.gif res/lockanim.gif res/unlocked.gif build/run/
cd build/run
if [ -n "${DISPLAY:-}" ]; then
    exec ../app/quorvel
fi
echo "No display: running the indicator on a virtual one for ${QUORVEL_RUN_SECONDS:-25} s"
exec ../../scripts/with-virtual-desktop.sh ../../scripts/run-and-capture.sh ../app/quorvel \
    "$PWD/screenshots"
