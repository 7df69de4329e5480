#!/usr/bin/env bash
# Installs the Debian packages the build, the app and the tests need.
# Safe to run again: only missing packages are fetched.
set -euo pipefail

PACKAGES=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-webengine-dev
  qt6-httpserver-dev qt6-websockets-dev qt6-declarative-dev qt6-image-formats-plugins
  libqt6opengl6-dev libgl-dev libxkbcommon-dev
  libsqlite3-dev sqlite3 libzip-dev zlib1g-dev liblzma-dev libpugixml-dev nlohmann-json3-dev
  libpocketsphinx-dev pocketsphinx-en-us libespeak-ng-dev espeak-ng
  pulseaudio pulseaudio-utils
  gstreamer1.0-plugins-good gstreamer1.0-libav
  fonts-wqy-microhei fonts-material-design-icons-iconfont
  libgtest-dev libgmock-dev libbenchmark-dev python3-yaswfp
  lame ffmpeg sox
  apache2-utils curl libmicrohttpd-dev
  xvfb xdotool libxcb-xtest0-dev
  clang libclang-rt-14-dev
  xvfb
)
# plugins-bad drags in a lot through recommends; take it alone.
NORECOMMENDS=(gstreamer1.0-plugins-bad)

missing=()
for p in "${PACKAGES[@]}" "${NORECOMMENDS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${PACKAGES[@]}" >/dev/null
apt-get install -y -qq --no-install-recommends "${NORECOMMENDS[@]}" >/dev/null
