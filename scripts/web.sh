#!/usr/bin/env bash
# Builds the browser version of the game: build-web/zombie.html with its .js, .wasm and .data
# (the content folder and a font). Emscripten comes from Debian, and so do the libraries: SDL2,
# SDL2_image, SDL2_mixer, SDL2_ttf, FreeType, zlib, zstd, SQLite, expat, nlohmann-json and CLI11 are
# fetched as Debian source packages and compiled to WebAssembly once, into build-web/deps.
#
#   bash scripts/web.sh           build (the libraries only the first time)
#   bash scripts/web.sh serve     build, then serve build-web on http://localhost:8000/zombie.html
#   bash scripts/web.sh test      build, then run the page test in Chromium (scripts/web_test.mjs)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/build-web
SRC=$OUT/src
DEPS=$OUT/deps
JOBS=${JOBS:-8}
mkdir -p "$SRC" "$DEPS/stamps"

say() { echo "web.sh: $*" >&2; }

run_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

# --- tools from Debian ---------------------------------------------------------------------------
need=()
for p in emscripten dpkg-dev cmake make tcl fonts-wqy-microhei fonts-play chromium nodejs python3 python3-fonttools pngquant brotli; do
    dpkg -s "$p" >/dev/null 2>&1 || need+=("$p")
done
# nodesource's node stands in for Debian's nodejs package.
if [ ${#need[@]} -gt 0 ] && command -v node >/dev/null; then
    need=("${need[@]/nodejs}")
fi
need=($(printf '%s\n' "${need[@]}" | grep -v '^$' || true))
if [ ${#need[@]} -gt 0 ]; then
    say "installing ${need[*]}"
    run_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive run_root apt-get install -y -qq "${need[@]}"
fi
# Emscripten's own JavaScript tools look for their Node modules in Debian's folder.
export NODE_PATH=/usr/share/nodejs

# --- the libraries' sources, from Debian's source packages ---------------------------------------
PACKAGES="zlib libzstd freetype sqlite3 expat nlohmann-json3 cli11 libwebp libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf"
SOURCES_LIST=/etc/apt/sources.list.d/zombie-web-src.sources
fetched=1
for p in $PACKAGES; do ls "$SRC"/"$p"_*.dsc >/dev/null 2>&1 || fetched=0; done
if [ $fetched = 0 ]; then
    if ! apt-get source --download-only --print-uris zlib >/dev/null 2>&1; then
        say "adding Debian's source archive ($SOURCES_LIST)"
        . /etc/os-release
        run_root tee "$SOURCES_LIST" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME} ${VERSION_CODENAME}-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        run_root apt-get update -qq
    fi
    (cd "$SRC" && apt-get source --download-only -qq $PACKAGES)
fi
# The unpacked tree of a source package (with Debian's patches applied), unpacked once.
tree() {
    local dsc
    dsc=$(ls "$SRC"/"$1"_*.dsc | sort -V | tail -1)
    local dir
    dir=$(awk '/^Source:/{s=$2} /^Version:/{v=$2} END{sub(/^[0-9]+:/,"",v); sub(/-[^-]*$/,"",v); print s"-"v}' "$dsc")
    if [ ! -d "$SRC/$dir" ]; then (cd "$SRC" && dpkg-source -x -q "$(basename "$dsc")" >/dev/null); fi
    echo "$SRC/$dir"
}

# Each library is built once; its stamp holds the flags and options it was built with, so a change
# of them builds it again. The libraries are C: built without C++ exceptions they link beside the
# game's WebAssembly ones (FreeType's setjmp and longjmp stay Emscripten's own, which need none).
EMFLAGS="-O2"
cmake_dep() {  # name source-dir cmake-options...
    local name=$1 dir=$2
    shift 2
    local built="$EMFLAGS $*"
    [ -f "$DEPS/stamps/$name" ] && [ "$(cat "$DEPS/stamps/$name")" = "$built" ] && return 0
    say "building $name"
    rm -rf "$OUT/depbuild/$name"
    emcmake cmake -S "$dir" -B "$OUT/depbuild/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$DEPS" -DCMAKE_PREFIX_PATH="$DEPS" -DCMAKE_FIND_ROOT_PATH="$DEPS" \
        -DCMAKE_C_FLAGS="$EMFLAGS" -DCMAKE_CXX_FLAGS="$EMFLAGS" -DBUILD_SHARED_LIBS=OFF "$@" >"$OUT/depbuild-$name.log" 2>&1 ||
        { tail -30 "$OUT/depbuild-$name.log"; exit 1; }
    cmake --build "$OUT/depbuild/$name" -j"$JOBS" >>"$OUT/depbuild-$name.log" 2>&1 ||
        { tail -30 "$OUT/depbuild-$name.log"; exit 1; }
    cmake --install "$OUT/depbuild/$name" >>"$OUT/depbuild-$name.log" 2>&1 ||
        { tail -30 "$OUT/depbuild-$name.log"; exit 1; }
    echo "$built" >"$DEPS/stamps/$name"
}

# zlib through its own configure script (Debian's tree lacks the Windows files its CMake wants).
if [ ! -f "$DEPS/stamps/zlib" ]; then
    say "building zlib"
    b=$OUT/depbuild/zlib
    rm -rf "$b" && mkdir -p "$OUT/depbuild" && cp -r "$(tree zlib)" "$b"
    (cd "$b" && CFLAGS="$EMFLAGS" emconfigure ./configure --static --prefix="$DEPS" && emmake make -j"$JOBS" libz.a &&
        emmake make install) >"$OUT/depbuild-zlib.log" 2>&1 || { tail -30 "$OUT/depbuild-zlib.log"; exit 1; }
    touch "$DEPS/stamps/zlib"
fi
cmake_dep zstd "$(tree libzstd)/build/cmake" -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_TESTS=OFF \
    -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
cmake_dep freetype "$(tree freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
# expat without DTD support: the game's XML has no DTDs, and Debian's patched sources test the
# DTD switch in a form (XML_DTD == 1) its CMake configuration does not define.
cmake_dep expat "$(tree expat)/expat" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_DTD=OFF
cmake_dep nlohmann-json "$(tree nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
cmake_dep cli11 "$(tree cli11)" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF

# SQLite: the one-file amalgamation is generated by its own (native) tools, then compiled.
if [ ! -f "$DEPS/stamps/sqlite3" ]; then
    say "building sqlite3"
    dir=$(tree sqlite3)
    b=$OUT/depbuild/sqlite3
    rm -rf "$b" && mkdir -p "$b"
    (cd "$b" && "$dir/configure" --disable-tcl >"$OUT/depbuild-sqlite3.log" 2>&1 && make sqlite3.c >>"$OUT/depbuild-sqlite3.log" 2>&1) ||
        { tail -30 "$OUT/depbuild-sqlite3.log"; exit 1; }
    # No threads in the page; no extension loading.
    emcc $EMFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$b/sqlite3.c" -o "$b/sqlite3.o"
    mkdir -p "$DEPS/lib" "$DEPS/include"
    emar rcs "$DEPS/lib/libsqlite3.a" "$b/sqlite3.o"
    cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$DEPS/include/"
    touch "$DEPS/stamps/sqlite3"
fi

cmake_dep sdl2 "$(tree libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
# WebP, for atlas pages exported so: the decoder alone, no tools.
cmake_dep webp "$(tree libwebp)" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF
# Images through the stb_image reader SDL_image carries (PNG and JPEG, all the content uses), and
# WebP through libwebp.
cmake_dep sdl2-image "$(tree libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_SVG=OFF
# Sound: MP3 through the dr_mp3 decoder SDL_mixer carries; WAV built in; nothing else.
cmake_dep sdl2-mixer "$(tree libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF
cmake_dep sdl2-ttf "$(tree libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# --- what the page packs: the content made compact, the font cut to the game's characters ------
# Pictures are quantised to a palette where that keeps them within pngquant's quality 80-98 (the
# others stay as they are); sounds are already small (32 kbit/s mono). A copy is remade only when
# the content changed.
FONT=$(ls /usr/share/fonts/truetype/wqy/wqy-microhei.ttc 2>/dev/null || true)
[ -n "$FONT" ] || { say "no WenQuanYi Micro Hei font (fonts-wqy-microhei)"; exit 1; }
# Latin letters and digits are drawn in Play, packed whole (it is small).
LATIN_FONT=$(ls /usr/share/fonts/truetype/play/Play-Regular.ttf 2>/dev/null || true)
[ -n "$LATIN_FONT" ] || { say "no Play font (fonts-play)"; exit 1; }
PACK=$OUT/pack
stamp=$( (find "$ROOT/content" "$ROOT/game" "$ROOT/tools/web" -type f -newer "$PACK/stamp" 2>/dev/null || echo new) | head -1)
if [ ! -f "$PACK/stamp" ] || [ -n "$stamp" ]; then
    say "packing the content compactly"
    rm -rf "$PACK" && mkdir -p "$PACK" && cp -r "$ROOT/content" "$PACK/content"
    find "$PACK/content" -name '*.png' -print0 | xargs -0 -P "$JOBS" -I{} \
        pngquant --quality=80-98 --speed 3 --strip --skip-if-larger --force --output {} -- {} 2>/dev/null || true
    /usr/bin/python3 "$ROOT/tools/web/cut_font.py" "$FONT" "$PACK/wqy-microhei-cut.ttf" "$ROOT/content" "$ROOT/game" \
        "$ROOT/frontends" "$ROOT/engine"
    touch "$PACK/stamp"
fi
# The content checker proves the cut and Play draw every text of the string table, in every
# language (it is built natively, into build/, if it is not there yet).
if [ ! -x "$ROOT/build/zombie-content" ]; then
    say "building the content checker"
    (cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build "$ROOT/build" -j"$JOBS" \
        --target zombie-content >/dev/null) || { say "the content checker does not build (bash scripts/setup.sh)"; exit 1; }
fi
"$ROOT/build/zombie-content" glyphs --content "$PACK/content" "$PACK/wqy-microhei-cut.ttf" "$LATIN_FONT" >"$OUT/glyphs.log" ||
    { cat "$OUT/glyphs.log"; say "the page's fonts lack characters the game shows"; exit 1; }

# --- the game ------------------------------------------------------------------------------------
say "building the game"
# pkg-config sees the WebAssembly libraries only, never the machine's own.
export PKG_CONFIG_LIBDIR=$DEPS/lib/pkgconfig PKG_CONFIG_PATH=
emcmake cmake -S "$ROOT" -B "$OUT/game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$DEPS" \
    -DCMAKE_FIND_ROOT_PATH="$DEPS" -DZOMBIE_WEB_DEPS="$DEPS" -DZOMBIE_WEB_FONT="$PACK/wqy-microhei-cut.ttf" \
    -DZOMBIE_WEB_LATIN_FONT="$LATIN_FONT" \
    -DZOMBIE_WEB_CONTENT="$PACK/content" \
    -DZOMBIE_BUILD_TESTS=OFF -DZOMBIE_BUILD_BENCH=OFF -DZOMBIE_BUILD_JNI=OFF >"$OUT/game-configure.log" 2>&1 ||
    { tail -40 "$OUT/game-configure.log"; exit 1; }
cmake --build "$OUT/game" -j"$JOBS" --target zombie-web
for f in zombie.html zombie.js zombie.wasm zombie.data; do cp "$OUT/game/$f" "$OUT/$f"; done

# --- the installable app: manifest, icons, loading picture, and the offline worker ---------------
WEB=$ROOT/frontends/web
cp "$WEB/manifest.webmanifest" "$OUT/"
mkdir -p "$OUT/icons" && cp "$WEB"/icons/icon-*.png "$OUT/icons/"
cp "$PACK/content/ui/bg_title.png" "$OUT/loading.png"
SERVED="zombie.html zombie.js zombie.wasm zombie.data manifest.webmanifest loading.png icons/icon-192.png icons/icon-512.png"
# The build is named by what it serves, so a new build is a new cache.
BUILD_ID=$(cd "$OUT" && cat $SERVED | sha256sum | cut -c1-16)
files=$(printf '"%s",' $SERVED)
sed -e "s/@BUILD@/$BUILD_ID/" -e "s|@FILES@|[${files%,}]|" "$WEB/sw.js" >"$OUT/sw.js"

# Each file also precompressed, for a server that sends .br or .gz when the browser accepts it.
for f in $SERVED sw.js; do
    case "$f" in *.png) continue ;; esac
    brotli -f -q 11 -o "$OUT/$f.br" "$OUT/$f"
    gzip -f -9 -k "$OUT/$f"
done
say "built $OUT/zombie.html (build $BUILD_ID)"

case "${1:-}" in
serve)
    say "serving http://localhost:${PORT:-8000}/zombie.html (Ctrl+C stops)"
    exec python3 -m http.server "${PORT:-8000}" --bind 127.0.0.1 --directory "$OUT"
    ;;
test)
    exec bash "$ROOT/scripts/web_test.sh"
    ;;
esac
