#!/usr/bin/env bash
# The libraries of the browser build, for wasm, from Debian's own source packages: a private apt
# source list (deb-src lines made from the machine's own apt sources) fetches them into
# build-web/deps/src, each is built with emscripten and installed into build-web/deps/prefix.
# A library already installed there is skipped, so a second run costs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
deps=$PWD/build-web/deps
prefix=$deps/prefix
jobs=${WEB_JOBS:-4}
mkdir -p "$deps/src" "$deps/apt/lists/partial" "$deps/apt/archives/partial" "$prefix"
export NODE_PATH=/usr/share/nodejs

# --- the private source list -------------------------------------------------------------------
apt_opts=(-o "Dir::Etc::SourceList=$deps/apt/sources.list" -o "Dir::Etc::SourceParts=-"
          -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache::Archives=$deps/apt/archives"
          -o "APT::Sandbox::User=root")
make_source_list() {
    local out=$deps/apt/sources.list
    : >"$out"
    # One-line sources: deb -> deb-src.
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^\s*deb\s' /etc/apt/sources.list | sed -E 's/^\s*deb\s/deb-src /' >>"$out" || true
    fi
    # deb822 sources: every stanza becomes deb-src lines.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
          function flush() {
            if (types ~ /deb/ && uris != "") {
              n = split(uris, u, " "); m = split(suites, s, " ")
              for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                print "deb-src " (signed != "" ? "[signed-by=" signed "] " : "") u[i] " " s[j] " " comps
            }
            types = uris = suites = comps = signed = ""
          }
          /^[ \t]*$/ { flush(); next }
          /^#/ { next }
          /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
          /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
          /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
          /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
          /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); signed = $0 }
          END { flush() }' "$f" >>"$out"
    done
    for f in /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        grep -E '^\s*deb\s' "$f" | sed -E 's/^\s*deb\s/deb-src /' >>"$out" || true
    done
    if ! [ -s "$out" ]; then
        echo "web: no apt sources found to make a deb-src list from" >&2
        exit 1
    fi
}

# Unpacks Debian source package $1 into src/$1 (once).
fetch() {
    local pkg=$1
    [ -d "$deps/src/$pkg" ] && return 0
    if ! [ -f "$deps/apt/updated" ]; then
        make_source_list
        apt-get "${apt_opts[@]}" update >"$deps/apt/update.log" 2>&1 ||
            { cat "$deps/apt/update.log" >&2; exit 1; }
        touch "$deps/apt/updated"
    fi
    local tmp=$deps/src/.$pkg
    rm -rf "$tmp" && mkdir -p "$tmp"
    # The newest version first; a security update whose files the mirror lacks falls back to the
    # release's own version.
    local release
    release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    (cd "$tmp" && { apt-get "${apt_opts[@]}" source "$pkg" >fetch.log 2>&1 ||
        { [ -n "$release" ] && rm -rf ./*/ && apt-get "${apt_opts[@]}" source "$pkg/$release" >>fetch.log 2>&1; }; }) ||
        { cat "$tmp/fetch.log" >&2; echo "web: apt-get source $pkg failed" >&2; exit 1; }
    local dir
    dir=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
    mv "$dir" "$deps/src/$pkg"
    rm -rf "$tmp"
}

# Builds src/$1 with CMake and installs it; further arguments go to CMake.
cmake_lib() {
    local pkg=$1 src=$deps/src/$1
    shift
    [ -f "$deps/done-$pkg" ] && return 0
    fetch "$pkg"
    echo "web: building $pkg for wasm" >&2
    local b=$deps/build/$pkg
    rm -rf "$b"
    emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$deps/$pkg.log" 2>&1 ||
        { tail -40 "$deps/$pkg.log" >&2; echo "web: configuring $pkg failed (log: $deps/$pkg.log)" >&2; exit 1; }
    cmake --build "$b" -j "$jobs" >>"$deps/$pkg.log" 2>&1 && cmake --install "$b" >>"$deps/$pkg.log" 2>&1 ||
        { tail -40 "$deps/$pkg.log" >&2; echo "web: building $pkg failed (log: $deps/$pkg.log)" >&2; exit 1; }
    touch "$deps/done-$pkg"
}

if [ "${1:-}" = fetch ]; then
    for p in "${@:2}"; do fetch "$p"; done
    exit 0
fi

# --- the libraries -----------------------------------------------------------------------------
# zlib for the level reader's zlib and gzip layers (zstd layers are refused in the page) and for
# freetype, which would otherwise bring a copy of its own. Debian's
# source drops the Windows files its CMake build names, so the library is compiled directly.
if ! [ -f "$deps/done-zlib" ]; then
    fetch zlib
    echo "web: building zlib for wasm" >&2
    b=$deps/build/zlib
    rm -rf "$b" && mkdir -p "$b"
    # zconf.h as its configure script makes it for a plain build.
    cp "$deps/src/zlib/zconf.h.in" "$b/zconf.h"
    # The reader only inflates memory (gzip headers included): no gz* file functions.
    for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -I"$b" -c "$deps/src/zlib/$c.c" -o "$b/$c.o" ||
            { echo "web: compiling zlib's $c.c failed" >&2; exit 1; }
    done
    mkdir -p "$prefix/lib" "$prefix/include"
    emar rcs "$prefix/lib/libz.a" "$b"/*.o
    cp "$deps/src/zlib/zlib.h" "$b/zconf.h" "$prefix/include/"
    touch "$deps/done-zlib"
fi

cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF
cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
cmake_lib libsdl2-image "${sdl[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_lib libsdl2-ttf "${sdl[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
cmake_lib libsdl2-mixer "${sdl[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_CMD=OFF

# SQLite's source package is the full tree: its amalgamation is made with the host's tools
# (tclsh), then compiled with emscripten. No threads, no extensions loaded at run time.
if ! [ -f "$deps/done-sqlite3" ]; then
    fetch sqlite3
    echo "web: building sqlite3 for wasm" >&2
    b=$deps/build/sqlite3
    rm -rf "$b" && mkdir -p "$b"
    (cd "$b" && "$deps/src/sqlite3/configure" --disable-tcl >"$deps/sqlite3.log" 2>&1 &&
        make sqlite3.c >>"$deps/sqlite3.log" 2>&1) ||
        { tail -30 "$deps/sqlite3.log" >&2; echo "web: making sqlite3.c failed (log: $deps/sqlite3.log)" >&2; exit 1; }
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c "$b/sqlite3.c" -o "$b/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
    cp "$b/sqlite3.h" "$deps/src/sqlite3/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
        cp "$b/sqlite3.h" "$prefix/include/"
    touch "$deps/done-sqlite3"
fi
echo "web: libraries ready in $prefix" >&2
