#!/bin/bash
# Rebuilds every game picture: SVG sources (gen.py), PNGs under resources/
# (rsvg-convert from librsvg2-bin, optipng), the ".meta.json" slicing
# sidecars and resources/db/background_setting.json.
#   tools/art/build.sh          everything
#   tools/art/build.sh --maps   first re-extract maps/continents.json from
#                               the npm package world-atlas (needs npm)
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
RES="$ROOT/resources"
PY=/usr/bin/python3   # Debian's python, the one that sees python3-pil

for tool in rsvg-convert optipng "$PY"; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install librsvg2-bin optipng python3)" >&2; exit 1; }
done

if [[ "${1:-}" == "--maps" ]]; then
  (cd "$HERE/maps" && npm ci --cache ./.npm-cache --no-audit --no-fund && "$PY" make_maps.py)
fi

"$PY" "$HERE/gen.py"
# The same colours for the code: src/core/Palette.h.
"$PY" "$HERE/palette_header.py"

# This tool owns these folders: clear them so that renamed pictures leave nothing behind.
for d in Sprites/Background Sprites/UI Sprites/AppIcons; do
  mkdir -p "$RES/$d"
  find "$RES/$d" -maxdepth 1 \( -name '*.png' -o -name '*.meta.json' \) -delete
done
mkdir -p "$RES/icons"

render() {  # svg png width height border
  local svg="$HERE/svg/$1" png="$RES/$2" w="$3" h="$4" border="$5"
  mkdir -p "$(dirname "$png")"
  rsvg-convert -w "$w" -h "$h" -f png -o "$png" "$svg"
  optipng -quiet -o2 -strip all "$png"
  if [[ "$border" != "-" ]]; then
    printf '{"border":[%s]}\n' "$border" > "${png%.png}.meta.json"
  fi
}
export -f render
export HERE RES
grep -v '^$' "$HERE/svg/manifest.tsv" | tr '\t' ' ' \
  | xargs -P "$(nproc)" -n 5 bash -c 'render "$@"' _

"$PY" "$HERE/check.py"
