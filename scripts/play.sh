#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to pigmenta (see pigmenta --help).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$(nproc)" pigmenta
exec ./build/src/app/pigmenta "$@"
