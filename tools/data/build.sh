#!/bin/sh
# Rebuilds the packaged flag data from its sources and checks it:
#   resources/db/flags_data.csv, resources/db/look_alikes.csv,
#   resources/atlas/flags_*.png + flags.json,
#   resources/fonts/*.ttf|otf, resources/licenses/ (CLDR, flag-icons,
#   svg-country-flags, OFL).
# Usage: tools/data/build.sh [--no-install]   (see tools/data/README.md)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"

# Debian's python3 sees Debian's Pillow and fontTools; a python3 earlier
# on PATH (pyenv, venv) may not.
PY=/usr/bin/python3
need="librsvg2-bin optipng pngquant fonttools python3-pil fonts-noto-core fonts-noto-cjk"

missing=""
for pkg in $need; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" \
        || missing="$missing $pkg"
done
if [ -n "$missing" ]; then
    if [ "${1:-}" = "--no-install" ]; then
        echo "missing Debian packages:$missing" >&2
        exit 1
    fi
    echo "installing Debian packages:$missing"
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO=sudo; fi
    $SUDO apt-get update -q
    # shellcheck disable=SC2086
    $SUDO apt-get install -y -q $missing
fi

# Exactly the versions of package-lock.json; the cache stays in this folder,
# so a second run needs no network.
npm ci --cache "$here/.npm-cache" --prefer-offline --no-audit --no-fund \
    --ignore-scripts --loglevel=error

$PY make_flags.py
$PY make_look_alikes.py
$PY make_fonts.py
$PY licenses.py
$PY check.py
