#!/usr/bin/env bash
# Builds the SDL2 family for the WebAssembly build: SDL2, SDL2_image (stb_image
# backend), SDL2_ttf (FreeType only), SDL2_mixer (WAV built in, stb_vorbis for
# OGG) and FreeType, as static libraries, from Debian's own source packages and
# with Debian's emscripten. Nothing is fetched but Debian packages.
#
# The libraries land in a cache outside the clone:
#   ${FLAGQUIZ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flagquiz-web}/<key>
# where <key> names the Debian source versions, the emscripten version and a
# hash of this script. A valid prefix is reused at once; the last line on
# stdout is always the prefix. Progress goes to stderr, build logs to files.
#
# Settings (environment):
#   FLAGQUIZ_WEB_CACHE        cache root (default above)
#   FLAGQUIZ_WEB_APT_MAX_AGE  hours before the private source lists are
#                             refreshed (default 24; 0 refreshes every run)
#   FLAGQUIZ_WEB_APT_SOURCES  a deb822 .sources file of deb-src entries to use
#                             instead of those derived from /etc/apt
#   FLAGQUIZ_WEB_JOBS         parallel make jobs (default: nproc)
set -euo pipefail

log() { printf 'build-web-libs: %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

script_path=$(readlink -f "${BASH_SOURCE[0]}")
script_hash=$(sha256sum "$script_path" | cut -c1-12)
cache_root=${FLAGQUIZ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flagquiz-web}
jobs=${FLAGQUIZ_WEB_JOBS:-$(nproc)}
max_age_hours=${FLAGQUIZ_WEB_APT_MAX_AGE:-24}

# Source package -> short name used in the cache key, in build order.
src_pkgs=(freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)
declare -A short=([freetype]=ft [libsdl2]=sdl2 [libsdl2-image]=img [libsdl2-ttf]=ttf [libsdl2-mixer]=mix)

# Debian's emscripten needs node modules (acorn) that live here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else die "need root to run: $*"
  fi
}

ensure_tools() {
  local missing=()
  command -v emcc >/dev/null || missing+=(emscripten)
  command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
  command -v cmake >/dev/null || missing+=(cmake)
  command -v make >/dev/null || missing+=(make)
  command -v xz >/dev/null || missing+=(xz-utils)
  command -v flock >/dev/null || missing+=(util-linux)
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]} with apt-get (emscripten is about 930 MB)"
    as_root apt-get update -q >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
  fi
}

# --- Private APT configuration -------------------------------------------
# deb-src entries for the Debian mirrors that apt already uses, in a private
# directory so that /etc/apt and /var/lib/apt stay untouched.
apt_dir=$cache_root/apt
export APT_CONFIG=$apt_dir/apt.conf

write_apt_config() {
  mkdir -p "$apt_dir"/{lists/partial,archives/partial,sources.list.d,preferences.d}
  local sources=$apt_dir/sources.list.d/flagquiz-deb-src.sources
  if [ -n "${FLAGQUIZ_WEB_APT_SOURCES:-}" ]; then
    cp "$FLAGQUIZ_WEB_APT_SOURCES" "$sources.new"
  else
    derive_deb_src >"$sources.new"
  fi
  [ -s "$sources.new" ] || die "found no Debian mirror in /etc/apt to take sources from (set FLAGQUIZ_WEB_APT_SOURCES)"
  if ! cmp -s "$sources.new" "$sources"; then
    mv "$sources.new" "$sources"
    rm -f "$apt_dir/lists/"*_Sources* "$apt_dir/updated.stamp"
  else
    rm -f "$sources.new"
  fi
  # Only this file's settings differ from the system's; the status of
  # installed packages is read as usual (read only).
  cat >"$APT_CONFIG.new" <<EOF
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$apt_dir/sources.list.d";
Dir::Etc::preferencesparts "$apt_dir/preferences.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir";
Dir::Cache::archives "$apt_dir/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Get::Only-Source "true";
Acquire::Languages "none";
EOF
  if [ "$(id -u)" -eq 0 ]; then
    # The private dirs are root's; apt's sandbox user could not write there.
    echo 'APT::Sandbox::User "root";' >>"$APT_CONFIG.new"
  fi
  mv "$APT_CONFIG.new" "$APT_CONFIG"
}

# Reads the enabled "deb" entries of the system's APT sources (one-line and
# deb822 formats) and prints deb822 "deb-src" stanzas for the Debian ones.
derive_deb_src() {
  python3 - /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources <<'PY'
import os, re, sys

def debian_uri(uri):
    # The Debian archive and its mirrors: .../debian, .../debian-security,
    # .../debian-debug is not needed; third-party repositories have no sources.
    path = re.sub(r'^[a-z+]+://[^/]*', '', uri).rstrip('/')
    return path.split('/')[-1] in ('debian', 'debian-security')

entries = []  # (uri, suites tuple, components tuple, signed_by)
for name in sys.argv[1:]:
    if not os.path.isfile(name):
        continue
    text = open(name, encoding='utf-8', errors='replace').read()
    if name.endswith('.sources'):
        for stanza in re.split(r'\n\s*\n', text):
            fields, key = {}, None
            for line in stanza.splitlines():
                if line.startswith('#') or not line.strip():
                    continue
                if line[0] in ' \t' and key:
                    fields[key] += ' ' + line.strip()
                    continue
                key, _, value = line.partition(':')
                key = key.strip().lower()
                fields[key] = value.strip()
            if 'deb' not in fields.get('types', '').split():
                continue
            if fields.get('enabled', 'yes').lower() == 'no':
                continue
            for uri in fields.get('uris', '').split():
                entries.append((uri, tuple(fields.get('suites', '').split()),
                                tuple(fields.get('components', '').split()),
                                fields.get('signed-by', '')))
    else:
        for line in text.splitlines():
            line = line.split('#', 1)[0].strip()
            if not line.startswith('deb '):
                continue
            words = line.split()[1:]
            opts = {}
            if words and words[0].startswith('['):
                optwords = []
                while words:
                    w = words.pop(0)
                    optwords.append(w.strip('[]'))
                    if w.endswith(']'):
                        break
                for o in optwords:
                    k, _, v = o.partition('=')
                    opts[k] = v
            if len(words) < 2:
                continue
            entries.append((words[0], (words[1],), tuple(words[2:]), opts.get('signed-by', '')))

seen = set()
for uri, suites, comps, signed in entries:
    if not debian_uri(uri) or not suites:
        continue
    key = (uri.rstrip('/'), suites, comps)
    if key in seen:
        continue
    seen.add(key)
    print('Types: deb-src')
    print('URIs: ' + uri)
    print('Suites: ' + ' '.join(suites))
    if comps:
        print('Components: ' + ' '.join(comps))
    if signed:
        print('Signed-By: ' + signed)
    print()
PY
}

lists_fresh() {
  local stamp=$apt_dir/updated.stamp
  [ -f "$stamp" ] || return 1
  ls "$apt_dir/lists/"*_Sources* >/dev/null 2>&1 || return 1
  [ "$max_age_hours" -gt 0 ] || return 1
  [ -z "$(find "$stamp" -mmin "+$((max_age_hours * 60))")" ]
}

update_lists() {
  lists_fresh && return 0
  log "refreshing the private source lists"
  if apt-get update -q -o APT::Get::List-Cleanup=true >"$apt_dir/update.log" 2>&1; then
    touch "$apt_dir/updated.stamp"
  elif ls "$apt_dir/lists/"*_Sources* >/dev/null 2>&1; then
    log "warning: apt-get update failed (see $apt_dir/update.log); using the lists from before"
  else
    cat "$apt_dir/update.log" >&2
    return 1
  fi
}

# Prints "package version" for each source package, the newest version known.
resolve_versions() {
  apt-cache showsrc --only-source "${src_pkgs[@]}" 2>/dev/null |
    awk '/^Package:/{p=$2} /^Version:/{print p, $2}' |
    while read -r pkg ver; do
      printf '%s %s\n' "$pkg" "$ver"
    done | sort -u | {
      declare -A best=()
      while read -r pkg ver; do
        if [ -z "${best[$pkg]:-}" ] || dpkg --compare-versions "$ver" gt "${best[$pkg]}"; then
          best[$pkg]=$ver
        fi
      done
      for p in "${src_pkgs[@]}"; do
        [ -n "${best[$p]:-}" ] || { echo "missing $p" >&2; exit 1; }
        printf '%s %s\n' "$p" "${best[$p]}"
      done
    }
}

# --- Building ----------------------------------------------------------------

emcmake_configure() { # name srcdir builddir [cmake args...]
  local name=$1 src=$2 bld=$3
  shift 3
  emcmake cmake -S "$src" -B "$bld" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib \
    -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" >"$logs/$name.configure.log" 2>&1
}

build_one() { # name srcdir [cmake args...]
  local name=$1 src=$2 t0=$SECONDS
  shift 2
  local bld=$work/build-$name
  if ! { emcmake_configure "$name" "$src" "$bld" "$@" &&
    emmake make -C "$bld" -j"$jobs" install >"$logs/$name.build.log" 2>&1; }; then
    log "$name failed; last lines of its logs ($logs):"
    tail -n 30 "$logs/$name".*.log >&2 || true
    return 1
  fi
  log "$name built in $((SECONDS - t0)) s"
}

build_freetype() {
  build_one freetype "${srcdir[freetype]}" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2() {
  build_one sdl2 "${srcdir[libsdl2]}" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF
}

build_image() {
  build_one sdl2_image "${srcdir[libsdl2-image]}" \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_QOI=OFF
}

build_ttf() {
  build_one sdl2_ttf "${srcdir[libsdl2-ttf]}" \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
}

build_mixer() {
  build_one sdl2_mixer "${srcdir[libsdl2-mixer]}" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
}

# Runs the named build functions side by side; fails if any fails.
run_parallel() {
  local pids=() f rc=0
  for f in "$@"; do
    "$f" &
    pids+=($!)
  done
  for f in "${pids[@]}"; do
    wait "$f" || rc=1
  done
  return $rc
}

fetch_sources() {
  local dl=$cache_root/downloads pkg ver args=()
  mkdir -p "$dl" "$work/src"
  for pkg in "${src_pkgs[@]}"; do
    ver=${version[$pkg]}
    if ! ls "$dl/${pkg}_${ver#*:}.dsc" >/dev/null 2>&1; then
      args+=("$pkg=$ver")
    fi
  done
  if [ ${#args[@]} -gt 0 ]; then
    log "downloading Debian sources: ${args[*]}"
    (cd "$dl" && apt-get source -q --download-only "${args[@]}") >"$logs/download.log" 2>&1 ||
      { cat "$logs/download.log" >&2; die "apt-get source failed"; }
  fi
  for pkg in "${src_pkgs[@]}"; do
    ver=${version[$pkg]}
    local dsc=$dl/${pkg}_${ver#*:}.dsc
    srcdir[$pkg]=$work/src/$pkg
    # Unpacks and applies Debian's patches.
    dpkg-source --no-check -x "$dsc" "${srcdir[$pkg]}" >>"$logs/unpack.log" 2>&1 ||
      { cat "$logs/unpack.log" >&2; die "dpkg-source -x $dsc failed"; }
  done
}

# --- Main ------------------------------------------------------------------

main() {
  mkdir -p "$cache_root"
  # One run at a time per cache: the private APT lists and the build dirs
  # are shared. A second run waits, then finds the prefix ready.
  exec 9>"$cache_root/.lock"
  if ! flock -n 9; then
    log "another run holds $cache_root/.lock; waiting for it"
    flock 9
  fi
  ensure_tools
  write_apt_config
  local emver
  emver=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || emcc -dumpversion)

  declare -gA version=() srcdir=()
  local resolved
  if ! update_lists || ! resolved=$(resolve_versions); then
    die "cannot tell the Debian source versions (no source lists; see $apt_dir/update.log)"
  fi
  local pkg ver key=""
  while read -r pkg ver; do
    version[$pkg]=$ver
    key+="${short[$pkg]}-${ver}_"
  done <<<"$resolved"
  key+="em-${emver}_${script_hash}"
  key=${key//[^A-Za-z0-9.+~_-]/-}
  prefix=$cache_root/$key

  if [ -f "$prefix/.complete" ]; then
    printf '%s\n' "$prefix"
    return 0
  fi

  local t0=$SECONDS
  log "building into $prefix with $jobs jobs"
  rm -rf "$prefix"
  work=$cache_root/work/$key
  logs=$work/logs
  rm -rf "$work"
  mkdir -p "$logs" "$prefix"
  fetch_sources

  # FreeType and SDL2 stand alone; the other three need SDL2, SDL2_ttf needs
  # FreeType too. SDL2's configure is slow (each check runs emcc), so
  # FreeType builds beside it.
  run_parallel build_freetype build_sdl2
  run_parallel build_image build_ttf build_mixer

  {
    echo "built $(date -u +%Y-%m-%dT%H:%M:%SZ) in $((SECONDS - t0)) s"
    echo "emscripten $emver"
    for pkg in "${src_pkgs[@]}"; do echo "$pkg ${version[$pkg]}"; done
    echo "script $script_hash"
  } >"$prefix/versions.txt"
  cp -r "$logs" "$prefix/build-logs"
  touch "$prefix/.complete"
  rm -rf "$work"
  log "done in $((SECONDS - t0)) s: $(du -sh "$prefix" | cut -f1)"
  printf '%s\n' "$prefix"
}

main "$@"
