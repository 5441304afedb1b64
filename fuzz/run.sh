#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds: builds the fuzz preset (clang with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer), then fuzzes from the committed seeds in fuzz/corpus/<target>/ plus what
# earlier runs found in build/fuzz/corpus/<target>/.
#   fuzz/run.sh TARGET SECONDS [libFuzzer options...]
#   fuzz/run.sh --list
# Targets: save script flags lang background atlas sound applist. A crash leaves its input in
# build/fuzz/findings/<target>/ and the command fails; replay it with build/fuzz/<target>_fuzz FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/packages.sh

targets=()
for f in fuzz/*_fuzz.cpp; do
  name=$(basename "$f" _fuzz.cpp)
  targets+=("$name")
done
if [[ "${1:-}" == "--list" ]]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
if (($# < 2)); then
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
target=$1 seconds=$2
shift 2
if [[ ! -f "fuzz/${target}_fuzz.cpp" ]]; then
  echo "unknown target '$target'; targets: ${targets[*]}" >&2
  exit 2
fi

# libFuzzer comes with Debian's clang runtime.
ensure_packages clang libclang-rt-14-dev
configure_preset fuzz
cmake --build --preset fuzz --target "${target}_fuzz"

found="build/fuzz/corpus/$target" findings="build/fuzz/findings/$target"
mkdir -p "$found" "$findings"
# One core: the machine is shared. The seeds are read but only the new inputs are written, to build/.
exec "build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$@" "$found" "fuzz/corpus/$target"
