#!/usr/bin/env bash
# Builds fuzz targets with clang and runs each over a seed corpus: its hand-made seeds in
# fuzz/seeds/TARGET, what earlier runs in the same folder found and, for the picture, the public
# GIF suite. Each target runs for SECONDS; without TARGET names, every target in turn.
# Usage: fuzz/run-fuzz.sh BUILD_FOLDER SECONDS [TARGET...]
# A long run: fuzz/run-fuzz.sh build-fuzz 3600 format_fuzzer (or any number of seconds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:?usage: run-fuzz.sh BUILD_FOLDER SECONDS [TARGET...]}")
seconds=${2:?usage: run-fuzz.sh BUILD_FOLDER SECONDS [TARGET...]}
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(picture_load_fuzzer inifile_fuzzer placement_fuzzer format_fuzzer archive_fuzzer)
fi

CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    cp "$root"/fuzz/seeds/"$target"/* "$corpus"/
    options=(-max_total_time="$seconds" -rss_limit_mb=1536 -timeout=10 -print_final_stats=1)
    if [ "$target" = picture_load_fuzzer ]; then
        cp "$root"/tests/data/gif-suite/gifs/*.gif "$corpus"/
        options+=(-max_len=65536)
    fi
    # Reports of a failure (crash-*, leak-*) land in the build folder.
    (cd "$build" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "./$target" "${options[@]}" "$corpus")
done
