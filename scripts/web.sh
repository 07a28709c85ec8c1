#!/usr/bin/env bash
# The browser build: installs Debian's emscripten, builds the libraries for wasm from Debian's
# source packages (cached in build-web/deps; a second run skips them), then the game into
# build-web/: index.html, popfield.js, popfield.wasm, popfield.data (the levels and the font,
# cut to the characters the game writes), the manifest, the icons and the service worker.
# Serve it with scripts/serve-web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
jobs=${WEB_JOBS:-4}
export NODE_PATH=/usr/share/nodejs

# --- tools: emscripten and what the library builds use, all Debian packages -----------------
need=()
for p in emscripten dpkg-dev tcl fonttools; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    echo "web: installing ${need[*]}" >&2
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
bash scripts/install-deps.sh  # the desktop libraries: the icon painter runs on this machine

# --- the libraries for wasm ----------------------------------------------------------------
WEB_JOBS=$jobs bash web/build-deps.sh

# --- the icons, drawn by the game's painter on this machine ------------------------------------
mkdir -p "$out"
cmake -S . -B "$out/host" -DPOPFIELD_TESTS=OFF -DPOPFIELD_BENCH=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/host" -j "$jobs" --target popfield-webicon >/dev/null
"$out/host/web/popfield-webicon" "$out"

# --- the bundled content: the levels, the settings and the cut font ------------------------------------------
data=$out/data
rm -rf "$data" && mkdir -p "$data/Levels" "$data/Fonts" "$data/settings"
cp content/Levels/*.tmx content/Levels/balls.tsx "$data/Levels/"
cp -r content/settings/. "$data/settings/"
cp content/ParallaxSettings.txt "$data/"
# Every character the game's own sources hold is a superset of what it can write on screen.
python3 - "$out/font-chars.txt" <<'PY'
import pathlib, sys
chars = set(chr(c) for c in range(0x20, 0x7f))
for d in ("app", "content", "levelplay", "levels", "field", "shooting", "clearing", "scoring",
          "progress", "ui", "ads", "parallax", "platform"):
    for p in pathlib.Path(d).rglob("*"):
        if p.suffix in (".cpp", ".hpp", ".h", ".tmx", ".json", ".txt"):
            chars.update(c for c in p.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0xa0)
pathlib.Path(sys.argv[1]).write_text("".join(sorted(chars)), encoding="utf-8")
PY
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
pyftsubset "$font" --text-file="$out/font-chars.txt" --output-file="$data/Fonts/DejaVuSans-Bold.ttf" \
    --layout-features='kern' --no-hinting --desubroutinize

# --- the game ---------------------------------------------------------------------------------
emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=MinSizeRel -DPOPFIELD_TESTS=OFF \
    -DPOPFIELD_BENCH=OFF -DPOPFIELD_WERROR=ON -DPOPFIELD_WEB_PREFIX="$out/deps/prefix" \
    -DPOPFIELD_WEB_DATA="$data" >"$out/game-configure.log" 2>&1 ||
    { tail -40 "$out/game-configure.log" >&2; exit 1; }
# The data file is packed at link time: relink, so a changed level or font gets in.
rm -f "$out/game/app/popfield.js"
cmake --build "$out/game" -j "$jobs" --target popfield popfield-node
for f in popfield.js popfield.wasm popfield.data; do cp "$out/game/app/$f" "$out/$f"; done

# --- the page ---------------------------------------------------------------------------------
cp web/index.html web/manifest.webmanifest "$out/"
version=$(cat "$out"/popfield.js "$out"/popfield.wasm "$out"/popfield.data web/index.html \
    web/manifest.webmanifest | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" web/sw.js >"$out/sw.js"
gz=$(cat "$out"/index.html "$out"/popfield.js "$out"/popfield.wasm "$out"/popfield.data | gzip -9 | wc -c)
echo "web: built $out (download $((gz / 1024)) KiB gzipped); serve it with scripts/serve-web.sh" >&2
