#!/usr/bin/env bash
# Installs what is missing, builds every tree and runs the whole test suite, each tree through
# its workflow in CMakePresets.json; --quick builds one tree and runs its fast and desktop tests.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    cat <<'EOF'
Usage: ./test.sh [--quick]
  (no option)  every tree and every test: the Windows tree with its tests under Wine
               (build-windows/), the main tree (build/), clang (build-clang/, built only),
               AddressSanitizer with UndefinedBehaviorSanitizer (build-asan/), ThreadSanitizer
               (build-tsan/) and a brief run of each fuzz target (build-fuzz/)
  --quick      the quick loop: the lightly optimised tree (build-quick/) and its tests labelled
               fast or desktop
EOF
}

quick=false
for argument in "$@"; do
    case "$argument" in
    --quick) quick=true ;;
    --help | -h)
        usage
        exit 0
        ;;
    *)
        usage >&2
        exit 2
        ;;
    esac
done

scripts/ensure-packages.sh test
# The presets take the compiler launcher from the environment: ccache (a test package) keeps
# what every build compiled, ours and those the tests make, so a second run compiles only what
# changed. Builds and tests use every core.
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
# The compiler writes the dependencies ccache needs: a compile it has not seen runs once, not
# preprocessed beforehand.
export CCACHE_DEPEND=true
# Paths below the clone are hashed as relative ones, so that another clone of the project (as CI
# makes for every run) finds what this one compiled. Its debug information may then name the
# folder of the clone that compiled first.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

if $quick; then
    # These tests mostly wait (for a process to start, a desktop, a timer): two a core keep the
    # cores busy.
    CTEST_PARALLEL_LEVEL=$((2 * $(nproc))) exec cmake --workflow --preset quick
fi
# The Windows tree first: the main tree's end-to-end tests run its indicator under Wine.
for workflow in windows gcc clang asan tsan fuzz; do
    cmake --workflow --preset "$workflow"
done
