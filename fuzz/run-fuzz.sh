#!/usr/bin/env bash
# Builds fuzz targets in a fuzz build folder (the fuzz preset's settings) and runs each for
# SECONDS over its corpus (see run-target.sh); without TARGET names, every target in turn.
# Usage: fuzz/run-fuzz.sh BUILD_FOLDER SECONDS [TARGET...]
# A long run: fuzz/run-fuzz.sh build-fuzz 3600 format_fuzzer (or any number of seconds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: run-fuzz.sh BUILD_FOLDER SECONDS [TARGET...]"
build=$(realpath -m "${1:?$usage}")
seconds=${2:?$usage}
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(picture_load_fuzzer inifile_fuzzer placement_fuzzer format_fuzzer archive_fuzzer
             pictureheader_fuzzer)
fi

(cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

for target in "${targets[@]}"; do
    "$root/fuzz/run-target.sh" "$build" "$seconds" "$target"
done
