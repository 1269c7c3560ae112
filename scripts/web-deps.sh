#!/usr/bin/env bash
# The browser build's tools and libraries: Debian's emscripten, chromium and node for the browser test, and the
# game's C libraries built with emcc from Debian's own source packages into build-web/sysroot (emscripten's
# download ports cannot be reached from here). Each library is built once; a library already in the sysroot is
# left alone, so a second run only checks. WEB_BUILD names another folder than build-web.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
web=${WEB_BUILD:-build-web}
mkdir -p "$web"
web=$(cd "$web" && pwd)
sysroot=$web/sysroot
src=$web/deps-src
jobs=${JOBS:-4}

if [ "$(id -u)" -eq 0 ]; then sudo=(); elif command -v sudo >/dev/null 2>&1; then sudo=(sudo); else sudo=(false); fi
export DEBIAN_FRONTEND=noninteractive

# ---- tools ----
tools=(emscripten chromium nodejs npm dpkg-dev cmake tcl xz-utils python3)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# nodesource's nodejs carries npm itself.
if [ ${#missing[@]} -gt 0 ] && command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/npm}")
  read -r -a missing <<<"${missing[*]}"
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-deps: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test's driver, beside the test in tests/web (npm's registry is reachable; the browser is Debian's).
if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
  echo "web-deps: npm install playwright-core"
  (cd "$root/tests/web" && npm install --no-audit --no-fund --silent)
fi

# ---- source packages ----
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype libpng1.6 zlib sqlite3 chipmunk libplist nlohmann-json3)
libs_done() { [ -f "$sysroot/.complete" ]; }
if libs_done; then exit 0; fi

# apt-get source needs deb-src entries: the machine's Debian entries again, with the same URIs, suites,
# components and key, as source entries.
srclist=/etc/apt/sources.list.d/grabbaroo-web-src.sources
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
  debian=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$debian" ]; then
    echo "web-deps: no $debian to take the Debian entry from; add a deb-src entry by hand" >&2
    exit 1
  fi
  echo "web-deps: adding deb-src entries ($srclist)"
  sed -e 's/^Types:.*/Types: deb-src/' "$debian" | "${sudo[@]}" tee "$srclist" >/dev/null
  "${sudo[@]}" apt-get update -qq
fi

mkdir -p "$src" "$sysroot/include" "$sysroot/lib"
for p in "${sources[@]}"; do
  if ! ls -d "$src/$p"-[0-9]*/ >/dev/null 2>&1; then
    echo "web-deps: apt-get source $p"
    # Root downloads outside apt's sandbox and says so on every package; that note is dropped.
    (cd "$src" && apt-get source -qq "$p" 2>&1 >/dev/null | grep -v 'unsandboxed' >&2 || true)
    ls -d "$src/$p"-[0-9]*/ >/dev/null 2>&1 || { echo "web-deps: apt-get source $p failed" >&2; exit 1; }
  fi
done
# The unpacked tree of a source package (its folder name is the upstream name and version).
tree() { ls -d "$src"/$1 2>/dev/null | head -1; }

# emcc's optimiser at -O2 needs Debian's acorn, which node finds only here.
export NODE_PATH=/usr/share/nodejs
cflags="-O2"
cmake_common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot"
  -DCMAKE_FIND_ROOT_PATH="$sysroot" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$cflags")
# A static library from a list of C files, the way the smaller packages are simplest built.
archive() {
  local name=$1 dir=$2; shift 2
  local out=$web/deps-obj/$name
  rm -rf "$out" && mkdir -p "$out"
  local objs=() f o
  for f in "$@"; do objs+=("$out/$(echo "$f" | tr / _).o"); done
  for f in "$@"; do
    o=$out/$(echo "$f" | tr / _).o
    echo "emcc $cflags ${extra_cflags:-} -c '$dir/$f' -o '$o'"
  done | xargs -P "$jobs" -I{} sh -c '{}'
  rm -f "$sysroot/lib/lib$name.a"
  emar rcs "$sysroot/lib/lib$name.a" "${objs[@]}"
}
step() { [ -f "$sysroot/.done-$1" ]; }
mark() { touch "$sysroot/.done-$1"; echo "web-deps: $1 built"; }

# zlib: its CMake file wants a file the Debian tarball drops; the sources compile as they are.
if ! step zlib; then
  d=$(tree 'zlib-*')
  extra_cflags="-DHAVE_UNISTD_H" archive z "$d" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c \
    gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
  cp "$d/zlib.h" "$d/zconf.h" "$sysroot/include/"
  mark zlib
fi

if ! step png; then
  d=$(tree 'libpng1.6-*')
  cp "$d/scripts/pnglibconf.h.prebuilt" "$d/pnglibconf.h"
  extra_cflags="-I$sysroot/include" archive png "$d" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c \
    pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
  cp "$d/png.h" "$d/pngconf.h" "$d/pnglibconf.h" "$sysroot/include/"
  mark png
fi

if ! step freetype; then
  d=$(tree 'freetype-*')
  emcmake cmake -S "$d" -B "$web/deps-obj/freetype" "${cmake_common[@]}" -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$sysroot/lib/libz.a" -DZLIB_INCLUDE_DIR="$sysroot/include" \
    >/dev/null
  # Its header checks fail under emcc, though emscripten's C library has both headers.
  sed -i -e 's/#undef HAVE_UNISTD_H/#define HAVE_UNISTD_H 1/' -e 's/#undef HAVE_FCNTL_H/#define HAVE_FCNTL_H 1/' \
    "$web/deps-obj/freetype/include/freetype/config/ftconfig.h"
  cmake --build "$web/deps-obj/freetype" -j "$jobs" >/dev/null
  cmake --install "$web/deps-obj/freetype" >/dev/null
  mark freetype
fi

if ! step sdl2; then
  d=$(tree 'libsdl2-2*')
  emcmake cmake -S "$d" -B "$web/deps-obj/sdl2" "${cmake_common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
  cmake --build "$web/deps-obj/sdl2" -j "$jobs" >/dev/null
  cmake --install "$web/deps-obj/sdl2" >/dev/null
  mark sdl2
fi

# The three SDL companions need only what the game uses: PNG pictures (read and written), TrueType text, and
# WAV and MP3 sounds.
sdl_dir=(-DSDL2_DIR="$sysroot/lib/cmake/SDL2")
if ! step sdl2-image; then
  d=$(tree 'libsdl2-image-*')
  emcmake cmake -S "$d" -B "$web/deps-obj/sdl2-image" "${cmake_common[@]}" "${sdl_dir[@]}" -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF \
    -DPNG_LIBRARY="$sysroot/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$sysroot/include" \
    -DZLIB_LIBRARY="$sysroot/lib/libz.a" -DZLIB_INCLUDE_DIR="$sysroot/include" >/dev/null
  cmake --build "$web/deps-obj/sdl2-image" -j "$jobs" >/dev/null
  cmake --install "$web/deps-obj/sdl2-image" >/dev/null
  mark sdl2-image
fi

if ! step sdl2-ttf; then
  d=$(tree 'libsdl2-ttf-*')
  emcmake cmake -S "$d" -B "$web/deps-obj/sdl2-ttf" "${cmake_common[@]}" "${sdl_dir[@]}" -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$sysroot/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$sysroot/include/freetype2" >/dev/null
  cmake --build "$web/deps-obj/sdl2-ttf" -j "$jobs" >/dev/null
  cmake --install "$web/deps-obj/sdl2-ttf" >/dev/null
  mark sdl2-ttf
fi

if ! step sdl2-mixer; then
  d=$(tree 'libsdl2-mixer-*')
  emcmake cmake -S "$d" -B "$web/deps-obj/sdl2-mixer" "${cmake_common[@]}" "${sdl_dir[@]}" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON \
    -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF >/dev/null
  cmake --build "$web/deps-obj/sdl2-mixer" -j "$jobs" >/dev/null
  cmake --install "$web/deps-obj/sdl2-mixer" >/dev/null
  mark sdl2-mixer
fi

if ! step sqlite3; then
  d=$(tree 'sqlite3-*')
  o=$web/deps-obj/sqlite3-amalgamation
  mkdir -p "$o"
  # The amalgamation is made from the source tree (with tclsh), then compiled like any one file. No threads,
  # no extensions loaded at run time: the browser has neither.
  if [ ! -f "$o/sqlite3.c" ]; then
    (cd "$o" && "$d/configure" --disable-tcl --disable-readline >/dev/null && make -s sqlite3.c >/dev/null)
  fi
  extra_cflags="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0" \
    archive sqlite3 "$o" sqlite3.c
  cp "$o/sqlite3.h" "$sysroot/include/"
  mark sqlite3
fi

if ! step chipmunk; then
  d=$(tree 'chipmunk-*')
  # The threaded space is left out: the browser build has no threads.
  mapfile -t files < <(cd "$d" && ls src/*.c | grep -v cpHastySpace)
  extra_cflags="-I$d/include -DNDEBUG" archive chipmunk "$d" "${files[@]}"
  cp -r "$d/include/chipmunk" "$sysroot/include/"
  mark chipmunk
fi

if ! step plist; then
  d=$(tree 'libplist-*')
  # The C library only (libcnary's cnary.c is a test program; the C++ wrapper is not used).
  mapfile -t files < <(cd "$d" && ls src/*.c libcnary/node.c libcnary/node_list.c)
  extra_cflags="-I$d/include -I$d/src -I$d/libcnary/include -DHAVE_STRNDUP -DHAVE_STRPTIME -DHAVE_TIMEGM" \
    archive plist-2.0 "$d" "${files[@]}"
  cp -r "$d/include/plist" "$sysroot/include/"
  mark plist
fi

if ! step json; then
  d=$(tree 'nlohmann-json3-*')
  cp -r "$d/single_include/nlohmann" "$sysroot/include/"
  mark json
fi

touch "$sysroot/.complete"
echo "web-deps: sysroot ready in $sysroot"
