#!/usr/bin/env bash
# Fails when a source file includes a folder above its own. The order is cmake/layers.txt (one line per
# ordered folder, bottom first); a folder may include itself and what comes before it on its line. Includes
# are written from src/ ("engine/sys/Log.h"). ./test runs this; by hand: tools/check_layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
layers=cmake/layers.txt
status=0

# check ROOT FOLDER...: a file in ROOT/<folder>/ may include ROOT/<other>/ only when <other> comes at or
# before <folder>. A file right in ROOT/ counts as folder ".".
check() {
  local root=$1
  shift
  local prefix=${root#src}
  prefix=${prefix#/}
  [[ -n "$prefix" ]] && prefix+=/
  # shellcheck disable=SC2046
  (cd src && awk -v prefix="$prefix" -v order="$*" '
    BEGIN { n = split(order, names, " "); for (i = 1; i <= n; ++i) rank[names[i]] = i }
    # The folder of `path` (a path from src/) below the prefix: the longest layer that holds it, else ".".
    function folder(path,   rest, best, i) {
      rest = substr(path, length(prefix) + 1)
      best = "."
      for (i = 1; i <= n; ++i) {
        if (names[i] != "." && index(rest, names[i] "/") == 1 && length(names[i]) > length(best)) best = names[i]
      }
      return best
    }
    FNR == 1 { own = folder(FILENAME) }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      match($0, /"[^"]*"/)
      target = substr($0, RSTART + 1, RLENGTH - 2)
      if (prefix != "" && index(target, prefix) != 1) next
      if (prefix == "" && index(target, "/") == 0) next
      to = folder(target)
      if (!(own in rank) || !(to in rank)) {
        printf "src/%s:%d: %s has no place in cmake/layers.txt: %s\n", FILENAME, FNR, (own in rank) ? "the folder of " target : "this folder", target
        bad = 1
      } else if (rank[to] > rank[own]) {
        printf "src/%s:%d: %s may not include %s, which is above it: %s\n", FILENAME, FNR, own, to, target
        bad = 1
      }
    }
    END { exit bad }
  ' $(find "${prefix:-.}" \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##' | sort))
}

while read -r root folders; do
  [[ -z "$root" || "$root" == \#* ]] && continue
  # shellcheck disable=SC2086
  check "$root" $folders || status=1
done <"$layers"
((status == 0)) && echo "layers: every include points down"
exit $status
