#!/usr/bin/env bash
# Proves the web toolchain end to end:
#   1. the SDL2 family for emscripten (tools/web/build-web-libs.sh, cached),
#   2. the smoke program built with cmake/Web.cmake,
#   3. served on 127.0.0.1 by python3 -m http.server and loaded by Debian's
#      chromium headless (a screenshot to look at: <build>/smoke-chromium.png),
#   4. the playwright-core harness (tests/e2e/web/run.mjs): the "smoke ok"
#      console line, a tap, a 390x844 screenshot (<build>/smoke-playwright.png)
#      and an offline reload served by the service worker,
#   5. the page tests (tests/e2e/web/page.test.mjs) around the same build.
# Usage: tools/web/smoke/run-smoke.sh [build dir, default build-web-smoke]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$root/build-web-smoke}
case $build in /*) ;; *) build=$PWD/$build ;; esac
log() { printf 'run-smoke: %s\n' "$*" >&2; }
t_start=$SECONDS

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
need=()
command -v chromium >/dev/null || need+=(chromium)
command -v sox >/dev/null || need+=(sox)
[ -f /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf ] || need+=(fonts-noto-core)
command -v node >/dev/null || need+=(nodejs npm)
[ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
[ -f /usr/include/fmt/format.h ] || need+=(libfmt-dev)
if [ ${#need[@]} -gt 0 ]; then
  log "installing ${need[*]}"
  as_root apt-get update -q >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${need[@]}" >&2
fi

t=$SECONDS
prefix=$(bash "$root/tools/web/build-web-libs.sh" | tail -n 1)
log "libraries: $prefix ($((SECONDS - t)) s)"

export NODE_PATH=/usr/share/nodejs
t=$SECONDS
mkdir -p "$build"
emcmake cmake -S "$root/tools/web/smoke" -B "$build" -DFLAGQUIZ_WEB_PREFIX="$prefix" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j"$(nproc)" >&2
log "smoke built in $((SECONDS - t)) s: $(stat -c '%n %s B' "$build"/smoke.{js,wasm,data} | sed "s|$build/||" | tr '\n' ' ')"

(cd "$root/tests/e2e/web" && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >&2; })

# The page on loopback; port 0 lets the system choose a free one.
server_log=$build/http-server.log
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$build/site" >"$server_log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/^Serving HTTP on 127.0.0.1 port \([0-9]*\).*/\1/p' "$server_log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$server_log" >&2; log "http.server did not start"; exit 1; }
url=http://127.0.0.1:$port/
log "serving $build/site on $url"

# Plain chromium headless, as a person would open it: screenshot + console.
profile=$(mktemp -d)
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
chromium --headless --disable-gpu --enable-unsafe-swiftshader "${sandbox[@]}" \
  --disable-background-networking --disable-component-update --disable-sync --disable-quic \
  --no-first-run --user-data-dir="$profile" --enable-logging=stderr \
  --window-size=390,844 --virtual-time-budget=10000 \
  --screenshot="$build/smoke-chromium.png" "$url" >"$build/chromium.log" 2>&1 || true
rm -rf "$profile"
if ! grep -q '"smoke ok"' "$build/chromium.log"; then
  grep -E 'CONSOLE|ERROR' "$build/chromium.log" >&2 || true
  log "chromium headless: no \"smoke ok\" on the console"
  exit 1
fi
log "chromium headless: smoke ok, screenshot $build/smoke-chromium.png"

# The playwright harness the game's tests use.
node "$root/tests/e2e/web/run.mjs" "$url" --fail-on 'smoke FAILED' \
  wait-for='smoke ok' tap-frac=0.5,0.5 screenshot="$build/smoke-playwright.png" \
  offline-reload wait-for='smoke ok'
log "playwright: smoke ok, screenshot $build/smoke-playwright.png, offline reload ok"

(cd "$root/tests/e2e/web" && FLAGQUIZ_WEB_DIR=$build/site FLAGQUIZ_WEB_READY='smoke ok' node --test page.test.mjs)
log "all checks passed in $((SECONDS - t_start)) s"
