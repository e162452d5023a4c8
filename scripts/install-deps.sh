#!/usr/bin/env bash
# Installs the Debian packages the client and its tests need. Idempotent: only
# packages that are not installed yet are fetched.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build ccache pkg-config git lld
  # window, input, rendering
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libosmesa6
  # Xlib: the window test reads what an X server shows
  libx11-dev
  # text (libeot: MicroType Express compressed embedded fonts; the static
  # archives of FreeType's and fontconfig's own libraries are linked in)
  libfreetype-dev libfontconfig-dev libbrotli-dev libexpat1-dev fonts-nanum fonts-dejavu-core libeot-dev
  # the faces of the other editions' scripts: Japanese and Chinese (simplified
  # and traditional), Thai, Arabic
  fonts-noto-cjk fonts-thai-tlwg fonts-kacst
  # right-to-left text (loaded when first drawn): visual order and Arabic letter forms
  libfribidi-dev
  # sound and video (libsndfile: the wave codecs beyond PCM and IMA ADPCM)
  libopenal-dev libmpg123-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libsndfile1-dev
  # images and compression
  libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev zlib1g-dev
  # zip archives (zipped interface skins)
  libzip-dev
  # scripting and data
  liblua5.1-0-dev lua5.1 nlohmann-json3-dev libfreexl-dev
  # web-service posts
  libcurl4-openssl-dev
  # the desktop's input method (IBus, or Fcitx 5 over GDBus: their candidate
  # lists, loaded when first used)
  libibus-1.0-dev libglib2.0-dev
  # the in-game web browsers' pages (WebKitGTK with GTK 3, loaded when first used),
  # run in WebKit's sandbox (bubblewrap, and its D-Bus proxy)
  libwebkit2gtk-4.1-dev bubblewrap xdg-dbus-proxy
  # call stacks of the crash report
  libunwind-dev
  # ciphers (MISTY1)
  libbotan-2-dev
  # tests and benchmarks (python3 runs the scripted local server, tools/loginserver;
  # the browser tests open their page windows on an Xvfb of their own, where
  # xdotool gives the client the X server's own mouse and key events)
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 xdotool
  # the keyboard layouts the layout-group tests set on the test's X server
  x11-xkb-utils xkb-data
  # a window manager on the test's X server, for the tests of a framed window
  # (the full-screen switch)
  openbox
  # the X server's core fonts: SDL's X11 message boxes draw with them (on an
  # X server without them, Xvfb's too, a box cannot be shown at all)
  xfonts-base
  # independent math oracle for the 3D math tests (header-only)
  libglm-dev
  # the install test checks the desktop entry, the AppStream metadata and the
  # manual page with the desktop's own checkers
  desktop-file-utils appstream groff-base
  # input-method tests: an IBus daemon of the test's own (on a D-Bus session of
  # its own) with the Hangul engine, whose Hanja conversion gives candidates,
  # and a Fcitx 5 daemon with the Pinyin engine (gdbus asks it which method
  # a context has)
  ibus ibus-hangul dbus-daemon fcitx5 fcitx5-chinese-addons libglib2.0-bin
  # sound tests: sox makes and decodes the reference wave files
  sox
  # font tests: mkeot wraps a font as an embedded-OpenType file
  eot-utils
  # fuzz targets (scripts/fuzz.sh): clang and its libFuzzer runtime
  clang libclang-rt-14-dev
  # the seam check (tools/seamcheck): clang's own libraries, to read the code as the compiler does
  libclang-cpp14-dev libclang-14-dev llvm-14-dev
)

# One query for every package: the installed ones print "NAME ii" (a package
# dpkg has never heard of prints nothing, on standard error).
declare -A installed=()
while read -r name status; do
  [ "${status:0:2}" = "ii" ] && installed["$name"]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
