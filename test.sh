#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh test
# Here warnings are errors, and the time tests run a second time under the sanitizers. Tests
# and benchmarks are asked for: a missing package must stop the run, not leave tests out.
parts=(-DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCHMARKS=ON)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WARNINGS_AS_ERRORS=ON \
    -DQUORVEL_SANITIZED_TIME_TESTS=ON "${parts[@]}"
cmake --build build -j "$(nproc)"
# The whole tree once more with clang, built only, so that both compilers stay warning-free.
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
    -DQUORVEL_WARNINGS_AS_ERRORS=ON "${parts[@]}"
cmake --build build-clang -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
