#!/usr/bin/env bash
# Installs a configured build into a fresh prefix with `cmake --install`, then packs it as a .deb with CPack
# and unpacks that into a second, container-like root; each time the installed program must start headless
# from an unrelated folder, find its own resources and draw the main screen.
#   packaging/check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_installed() {  # run_installed PROGRAM LABEL
  local program=$1 label=$2 elsewhere="$work/elsewhere-$2"
  mkdir -p "$elsewhere"
  # From another folder, with no source tree to fall back on at the same path.
  (cd "$elsewhere" && "$program" --headless --fixed-dt 0.05 --frames 30 --screenshot shot.png \
    --data-dir "$elsewhere/data" --log run.log) >"$elsewhere/out.txt" 2>&1 || {
    echo "$label: the installed program failed:" >&2
    cat "$elsewhere/out.txt" >&2
    return 1
  }
  if grep -q "Boot failed" "$elsewhere/run.log"; then
    echo "$label: boot failed" >&2
    cat "$elsewhere/run.log" >&2
    return 1
  fi
  [[ -s "$elsewhere/shot.png" ]] || { echo "$label: no screenshot" >&2; return 1; }
  grep -q "Main" "$elsewhere/run.log" || { echo "$label: never reached the main scene" >&2; return 1; }
  echo "$label: runs from $elsewhere"
}

# 1. cmake --install into a prefix.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/flagquiz share/applications/org.flagquiz.game.desktop \
  share/icons/hicolor/512x512/apps/org.flagquiz.game.png share/flagquiz/resources/db/lang.json; do
  [[ -e "$work/prefix/$f" ]] || { echo "cmake --install: $f missing" >&2; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/prefix/share/applications/org.flagquiz.game.desktop"
fi
run_installed "$work/prefix/bin/flagquiz" prefix

# 2. The .deb, unpacked into an empty root as a container's file system would hold it.
# gzip: the test build's program is large, and xz would take minutes on a busy machine.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" \
  -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
info=$(dpkg-deb --info "$deb")
grep -q "Depends:.*libsdl2" <<<"$info" || { echo "the .deb does not depend on SDL2:" >&2; echo "$info" >&2; exit 1; }
dpkg-deb -x "$deb" "$work/root"
[[ -e "$work/root/usr/share/applications/org.flagquiz.game.desktop" ]] || { echo ".deb: no desktop entry" >&2; exit 1; }
run_installed "$work/root/usr/bin/flagquiz" deb
echo "ok: $(basename "$deb")"
