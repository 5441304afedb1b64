#!/usr/bin/env bash
# The whole soak: RUNS whole runs (1,000 by default) played in one process on the real main scene with the
# fixed frame time, in an optimised build with LeakSanitizer alone (build/soak), so that the resident set it
# checks is the game's own. Prints the resident set after run 10 and after the last run; fails when the
# second is more than 2 MB above the first, or when LeakSanitizer finds a leak at exit.
#   tests/soak/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-1000}"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
cmake --preset soak > /dev/null
cmake --build --preset soak
export LSAN_OPTIONS="${LSAN_OPTIONS:-exitcode=23}"
FLAGQUIZ_SOAK_RUNS="$runs" exec build/soak/flagquiz_tests --gtest_filter='SoakTest.*'
