#!/usr/bin/env bash
# Builds and runs every test: once in an optimised build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Run scripts/install-deps.sh first on a fresh machine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

echo "== release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

echo "== sanitizer build and tests"
# The content tools of the optimised build make the same bundles in a fraction of the time, and
# its baked pictures are the very bytes this build would bake: they are copied, not baked again.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIGMENTA_SANITIZE=ON -DPIGMENTA_BENCH=OFF \
  -DPIGMENTA_BAKE_TOOL="$PWD/build/tools/bake/pigmenta-bake" -DPIGMENTA_BAKED_FROM="$PWD/build" \
  -DPIGMENTA_SYNTH_TOOL="$PWD/build/tools/synth/pigmenta-synth" \
  >/dev/null
ninja -C build-asan -j "$jobs"
# Mesa's drivers leak by design at exit; leak checks would only report those.
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900

echo "== the play command, headless"
# What a new player runs first must work on a clean clone: the play script builds what the
# game needs to start and the game starts, reaches its scene and writes a frame.
shot="$(mktemp -d)"
trap 'rm -rf "$shot"' EXIT
./scripts/play.sh --headless --max-seconds 3 --data-dir "$shot/data" --screenshot "$shot/play.png"
test -s "$shot/play.png"
