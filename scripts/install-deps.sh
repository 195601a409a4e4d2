#!/usr/bin/env bash
# Installs every Debian package Pigmenta builds, runs and tests with.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git zip
  # engine and platform
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libepoxy-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libbox2d-dev libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libsqlite3-dev libphysfs-dev libcurl4-openssl-dev libcli11-dev libstb-dev
  fonts-dejavu-core fonts-comfortaa
  # content pipeline: the baker links librsvg; sprites are rasterised with rsvg-convert
  librsvg2-dev librsvg2-bin
  # the synthesiser encodes the background music as Ogg Vorbis
  libvorbis-dev libogg-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the libFuzzer build of the fuzz targets (scripts/fuzz.sh)
  clang libclang-rt-14-dev
  # profiling the hot paths
  valgrind linux-perf
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
