#!/usr/bin/env bash
# Fails when a source file includes a folder above its own. The folders form one order, bottom first, and
# each may include only itself and what is below it. Includes are written from src/ ("engine/sys/Log.h").
# ./test runs this; run it by hand with tools/check_layers.sh.
set -euo pipefail
cd "$(dirname "$0")/../src"

# The runtime's folders, bottom first ("." is src/engine itself: Math.h).
engine_layers=(. sys scene gfx io audio ui ads platform)

# check PREFIX LAYER...: a file in PREFIX/<folder>/ may include PREFIX/<other>/ only when <other> is at or below
# <folder>. A file right in PREFIX/ counts as folder ".".
check() {
  local prefix=$1
  shift
  # shellcheck disable=SC2046
  awk -v prefix="$prefix/" -v order="$*" '
    BEGIN { n = split(order, names, " "); for (i = 1; i <= n; ++i) rank[names[i]] = i }
    # The folder of `path` below the prefix: its first part, "." for a file right in the prefix.
    function folder(path,   parts) {
      return split(substr(path, length(prefix) + 1), parts, "/") < 2 ? "." : parts[1]
    }
    FNR == 1 { own = folder(FILENAME) }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      match($0, /"[^"]*"/)
      target = substr($0, RSTART + 1, RLENGTH - 2)
      if (index(target, prefix) != 1) next
      to = folder(target)
      if (!(own in rank) || !(to in rank)) {
        printf "src/%s:%d: folder %s is in no layer; add it to tools/check_layers.sh\n", FILENAME, FNR,
               (own in rank) ? to : own
        bad = 1
      } else if (rank[to] > rank[own]) {
        printf "src/%s:%d: %s may not include %s, which is above it: %s\n", FILENAME, FNR, own, to, target
        bad = 1
      }
    }
    END { exit bad }
  ' $(find "$prefix" \( -name '*.h' -o -name '*.cpp' \) | sort)
}

status=0
check engine "${engine_layers[@]}" || status=1
((status == 0)) && echo "layers: every include points down"
exit $status
