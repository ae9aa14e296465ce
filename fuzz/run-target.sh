#!/usr/bin/env bash
# Runs one built fuzz target for SECONDS over its corpus: its hand-made seeds in
# fuzz/seeds/TARGET, what earlier runs in the same build folder found (BUILD_FOLDER/corpus/TARGET)
# and, for the picture, the public GIF suite. A report of a failure (crash-*, leak-*,
# timeout-*) is written to the build folder.
# Usage: fuzz/run-target.sh BUILD_FOLDER SECONDS TARGET
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: run-target.sh BUILD_FOLDER SECONDS TARGET"
build=$(realpath "${1:?$usage}")
seconds=${2:?$usage}
target=${3:?$usage}

corpus="$build/corpus/$target"
mkdir -p "$corpus"
cp "$root"/fuzz/seeds/"$target"/* "$corpus"/
options=(-max_total_time="$seconds" -rss_limit_mb=1536 -timeout=10 -print_final_stats=1)
if [ "$target" = picture_load_fuzzer ]; then
    cp "$root"/tests/data/gif-suite/gifs/*.gif "$corpus"/
    options+=(-max_len=65536)
fi
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "./$target" "${options[@]}" "$corpus"
