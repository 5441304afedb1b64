# Sourced by ./play and ./test: makes sure the Debian packages the build needs are installed. As root it
# installs the missing ones with apt-get; otherwise it prints the one command to run and stops.

FLAGQUIZ_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk
  python3-pil fonttools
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
