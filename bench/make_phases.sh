#!/usr/bin/env bash
# Phases of one whole `nembrisca-cli make` of a real text at 1754 x 1236 with 250 words, for the
# dense poster and for the filling poster: start-up (the settings command), loading and counting
# the text (count minus start-up), placement (the report's "Layout took": placement and finishing
# the run), and the rest (the run's own counting with the special characters removed, PNG
# writing). Each time is the best of five runs, wall seconds, and CPU seconds (user + system) of
# the whole make beside it.
#
# Run after building: bench/make_phases.sh [TEXT]
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=build/nembrisca-cli
[ -x "$CLI" ] || { echo "build nembrisca-cli first (./test or cmake --build build)" >&2; exit 1; }
TEXT=${1:-../shared/corpus/medium.txt}
[ -f "$TEXT" ] || TEXT=tests/data/corpus/small.txt
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The platform the command line picks itself where there is no display.
export QT_QPA_PLATFORM=minimal:enable_fonts

DENSE=(--set FontSizeBox=256 --set FontSizeBar=20 --set SizeRangeBar=1 --set DensityBar=90 --set OptimBox=2)
FILL=(--set FontSizeBox=600 --set FontSizeBar=20 --set SizeRangeBar=5 --set SizeEngineBox=2
      --set DensityBar=100 --set OptimBox=2 --set FillCanvas=1 --set ShrinkToFit=1)

# Best wall time of five runs of a command.
best_of() {
  local best=""
  for _ in 1 2 3 4 5; do
    local t0 t1 d
    t0=${EPOCHREALTIME/,/.}; "$@" >/dev/null 2>&1; t1=${EPOCHREALTIME/,/.}
    d=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$d < $best" | bc -l)" = 1 ]; then best=$d; fi
  done
  echo "$best"
}
# CPU seconds (user + system) of one run.
cpu_of() {
  /usr/bin/time -f "%U %S" "$@" 2>&1 >/dev/null | tail -1 | awk '{print $1 + $2}'
}

startup=$(best_of "$CLI" settings)
count=$(best_of "$CLI" count "$TEXT")
printf 'text: %s (%s bytes)\n\n' "$TEXT" "$(stat -c %s "$TEXT")"
printf '%-16s %9s %9s %9s %9s %9s %9s\n' poster start-up counting placement rest "whole" "CPU"
for name in dense fill; do
  if [ "$name" = dense ]; then config=("${DENSE[@]}"); else config=("${FILL[@]}"); fi
  args=(make --seed 1 --text "$TEXT" --set CanvasSizeBar=3 --set AmountBar=250 "${config[@]}" --out "$WORK/p.png")
  whole=$(best_of "$CLI" "${args[@]}")
  cpu=$(cpu_of "$CLI" "${args[@]}")
  layout=$(for _ in 1 2 3 4 5; do "$CLI" "${args[@]}" --report | sed -n 's/^Layout took \([0-9.]*\) s.*/\1/p'; done |
           sort -n | head -1)
  printf '%-16s %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f\n' "$name" "$startup" "$(echo "$count - $startup" | bc -l)" \
    "$layout" "$(echo "$whole - $count - $layout" | bc -l)" "$whole" "$cpu"
done
echo
echo "placement: the report's \"Layout took\", fastest of five; rest = whole - count - placement."
