#!/usr/bin/env bash
# Builds the picture fuzz target with clang and runs it over a seed corpus: the public GIF
# suite, the hand-made streams in fuzz/seeds and what earlier runs found.
# Usage: fuzz/run-fuzz.sh BUILD_FOLDER SECONDS
# A long run: fuzz/run-fuzz.sh build-fuzz 3600 (or any number of seconds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:?usage: run-fuzz.sh BUILD_FOLDER SECONDS}")
seconds=${2:?usage: run-fuzz.sh BUILD_FOLDER SECONDS}

CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target picture_load_fuzzer -j "$(nproc)"

corpus="$build/corpus"
mkdir -p "$corpus"
cp "$root"/tests/data/gif-suite/gifs/*.gif "$root"/fuzz/seeds/* "$corpus"/
# Reports of a failure (crash-*, leak-*) land in the build folder.
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ./picture_load_fuzzer -max_total_time="$seconds" -rss_limit_mb=1536 -max_len=65536 \
    -timeout=10 -print_final_stats=1 "$corpus"
