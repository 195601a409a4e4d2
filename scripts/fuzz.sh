#!/usr/bin/env bash
# A fuzzing run: builds the libFuzzer programs of the fuzz targets with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer (build-fuzz), then fuzzes each target for SECONDS (default 60)
# from its seeds. A crash lands in fuzz/crashes/<target>/, where fuzz_replay (part of the test
# command) replays it from then on; fix the fault and keep the file.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: profile settings achievement_file
#                                             template_json template_cbor bundle script
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
jobs="${PIGMENTA_JOBS:-4}"

# The seeds are listed by the release build's replay program (it knows every target's files).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$jobs" fuzz_replay pigmenta-bake pigmenta-synth
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIGMENTA_FUZZ=ON \
  -DPIGMENTA_TESTS=OFF -DPIGMENTA_BENCH=OFF \
  -DPIGMENTA_BAKE_TOOL="$PWD/build/tools/bake/pigmenta-bake" -DPIGMENTA_SYNTH_TOOL="$PWD/build/tools/synth/pigmenta-synth" \
  >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(build/fuzz/fuzz_replay --seeds | cut -d' ' -f1 | uniq)
fi
for target in "${targets[@]}"; do ninja -C build-fuzz -j "$jobs" "fuzz_$target"; done

for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  crashes="fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  build/fuzz/fuzz_replay --seeds | awk -v t="$target" '$1 == t { print $2 }' | while read -r seed; do
    cp -n "$seed" "$corpus/" 2>/dev/null || true
  done
  echo "== fuzzing $target for ${seconds}s"
  ASAN_OPTIONS="detect_leaks=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=1048576 -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$crashes/" "$corpus" || echo "!! $target found a fault: see $crashes/"
done
