#!/usr/bin/env bash
# Builds Quorvel and starts the indicator.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ ! -x build/app/quorvel ]; then
    echo "Built the libraries; the status window is not part of this build yet."
    exit 0
fi
exec build/app/quorvel "$@"
