# Sourced by ./play and ./test: makes sure the Debian packages the build needs are installed. As root it
# installs the missing ones with apt-get; otherwise it prints the one command to run and stops.

FLAGQUIZ_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  nlohmann-json3-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk
  python3-pil fonttools
  clang-format
)

# ensure_packages [extra package ...]
ensure_packages() {
  local wanted=("${FLAGQUIZ_PACKAGES[@]}" "$@") missing=() p
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "This build needs Debian's packages (dpkg-query not found): ${wanted[*]}" >&2
    exit 1
  fi
  for p in "${wanted[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]} == 0)) && return 0
  if [[ "$(id -u)" -eq 0 ]]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# configure_preset NAME: configures build/NAME once; later builds re-run CMake by themselves when needed.
configure_preset() {
  if [[ ! -f "build/$1/build.ninja" ]]; then
    cmake --preset "$1"
  fi
}

# ensure_web_tools: what the web build and its browser tests need besides the desktop packages: Debian's
# emscripten (the web libraries are built from Debian's source packages, hence dpkg-dev), Debian's chromium,
# and Node.js with npm (playwright-core needs Node.js 20 or later).
ensure_web_tools() {
  local extra=(emscripten dpkg-dev chromium)
  command -v node >/dev/null 2>&1 || extra+=(nodejs)
  command -v npm >/dev/null 2>&1 || extra+=(npm)
  ensure_packages "${extra[@]}"
  local major
  major=$(node -p 'process.versions.node.split(".")[0]')
  if ((major < 20)); then
    echo "The browser tests need Node.js 20 or later; this is $(node --version)" >&2
    return 1
  fi
}

# build_web: the web libraries (cached outside the clone), then the web preset: build/web holds the page.
build_web() {
  ensure_web_tools
  local prefix
  prefix=$(bash tools/web/build-web-libs.sh | tail -n 1)
  # Configure again when the libraries moved to a new prefix (a new Debian version of one of them) or the
  # preset changed.
  if [[ ! -f build/web/build.ninja || CMakePresets.json -nt build/web/CMakeCache.txt ]] ||
    ! grep -qxF "FLAGQUIZ_WEB_PREFIX:PATH=$prefix" build/web/CMakeCache.txt; then
    cmake --preset web -DFLAGQUIZ_WEB_PREFIX="$prefix"
  fi
  cmake --build --preset web
}

# ensure_browser_test_deps: playwright-core as pinned in tests/e2e/web/package-lock.json.
ensure_browser_test_deps() {
  local dir=tests/e2e/web
  if [[ ! -f "$dir/node_modules/.package-lock.json" || "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]]; then
    (cd "$dir" && npm ci --no-audit --no-fund)
  fi
}
