#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# --quick leaves out the runs under AddressSanitizer and ThreadSanitizer and the brief fuzz runs.
set -euo pipefail
cd "$(dirname "$0")"
quick=false
if [ "${1:-}" = --quick ]; then
    quick=true
fi

scripts/ensure-packages.sh test
# Here warnings are errors. Tests and benchmarks are asked for: a missing package must stop the
# run, not leave tests out.
parts=(-DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCHMARKS=ON)
# The end-to-end tests also run the Windows indicator, built below, under Wine.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WARNINGS_AS_ERRORS=ON \
    -DQUORVEL_WINDOWS_BUILD="$PWD/build-windows" "${parts[@]}"
cmake --build build -j "$(nproc)"
# The whole tree once more with clang, built only, so that both compilers stay warning-free.
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
    -DQUORVEL_WARNINGS_AS_ERRORS=ON "${parts[@]}"
cmake --build build-clang -j "$(nproc)"
# The Windows build, cross-compiled with mingw-w64; its platform-free tests run under Wine, in a
# Wine prefix kept in build-windows/.
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WARNINGS_AS_ERRORS=ON -DQUORVEL_BUILD_TESTS=ON
cmake --build build-windows -j "$(nproc)"
ctest --test-dir build-windows --output-on-failure -j "$(nproc)"
if $quick; then
    ctest --test-dir build --output-on-failure -j "$(nproc)" --label-exclude '^fuzz$'
    exit 0
fi
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The unit tests once more with every library and test instrumented, each sanitizer in a build
# folder of its own: AddressSanitizer with UndefinedBehaviorSanitizer over all of them,
# ThreadSanitizer over those that exercise our threads.
sanitized_run() { # FOLDER SANITIZER BUILD_TARGET LABELS
    cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WARNINGS_AS_ERRORS=ON \
        -DQUORVEL_BUILD_BENCHMARKS=OFF -DQUORVEL_SANITIZE="$2"
    cmake --build "$1" -j "$(nproc)" --target "$3"
    ctest --test-dir "$1" --output-on-failure -j "$(nproc)" --label-regex "$4"
}
sanitized_run build-asan address quorvel_unit_tests '^(unit|threaded)$'
sanitized_run build-tsan thread quorvel_threaded_tests '^threaded$'
