#!/usr/bin/env bash
# Runs the built-in player over every configured level with several seeds, then prints the table
# of each level and draws the difficulty curve:
#
#   tools/levels-report/levels-report.sh [--seeds "1 2 3"] [--levels N] [--out DIR] [--build DIR]
#
# Every run starts from a fresh data folder at the same wall clock, online for the simulated
# videos, so a seed always plays the same game; each level is judged by its first attempt (its
# own shells, nothing bought). The runs go three at a time (each is one game process); a hundred
# levels take about a quarter of an hour. The reports, the table (levels.md) and the curve
# (difficulty.png) go to DIR.
set -euo pipefail
cd "$(dirname "$0")/../.."

seeds="1 2 3"
levels=""
out="build/levels-report"
build="build"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 64 ;;
  esac
done
if [[ -z "$levels" ]]; then
  levels="$(grep -c '"' content/levels/order.json)"
fi

ninja -C "$build" pigmenta pigmenta-levels-report >/dev/null
mkdir -p "$out"
for seed in $seeds; do
  run="$out/seed-$seed"
  rm -rf "$run"
  mkdir -p "$run"
  # A small window: the player reads the game's state, not its pixels.
  "$build/src/app/pigmenta" --headless --fixed-dt 0.02 --width 270 --height 480 --network on --clock 2027-01-04T10:00:00 \
    --seed "$seed" --data-dir "$run/data" --autoplay "$levels" --report "$out/seed-$seed.json" >"$run/out.log" 2>&1 &
  while [[ "$(jobs -rp | wc -l)" -ge 3 ]]; do wait -n || true; done
done
wait || true
reports=()
for seed in $seeds; do
  tail -n 1 "$out/seed-$seed/out.log" | sed "s/^/seed $seed: /"
  # A run that stopped before its first level wrote no report.
  if [[ -s "$out/seed-$seed.json" ]]; then reports+=("$out/seed-$seed.json"); fi
done
if [[ ${#reports[@]} -eq 0 ]]; then
  echo "no run wrote a report" >&2
  exit 1
fi
status=0
"$build/tools/levels-report/pigmenta-levels-report" "${reports[@]}" --png "$out/difficulty.png" --table "$out/levels.md" || status=$?
echo "table: $out/levels.md, curve: $out/difficulty.png"
exit "$status"
