#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source file of src/ (the debug build's compile
# commands), in parallel. Fails on any finding. Takes a few minutes, so ./test does not run it.
#   tools/tidy.sh            every file of src/
#   tools/tidy.sh REGEX      only the files whose path matches REGEX, e.g. tools/tidy.sh src/quiz/
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/packages.sh
ensure_packages clang-tidy
configure_preset debug
# The compile commands must exist and the generated headers too; a build makes both.
cmake --build --preset debug >/dev/null
run-clang-tidy -p build/debug -quiet -j "${TIDY_JOBS:-4}" "${1:-/src/}"
