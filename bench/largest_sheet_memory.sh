#!/usr/bin/env bash
# Peak memory and time of one run on the largest sheet (ANSI step 8, 10200 x 6600 pixels) with
# 250 words of a real text, the picture written as PNG. Run after building: bench/largest_sheet_memory.sh
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=build/nembrisca-cli
[ -x "$CLI" ] || { echo "build nembrisca-cli first (./test or cmake --build build)" >&2; exit 1; }
TEXT=${1:-../shared/corpus/medium.txt}
if [ ! -f "$TEXT" ]; then
  # The 2 MB corpus lies beside the repository only in the developers' workplace; the novels of
  # Debian's r-cran-janeaustenr package serve as well (pass one as the first argument).
  echo "no $TEXT; using the 87 KB tests/data/corpus/small.txt (pass a larger text as the first argument)" >&2
  TEXT=tests/data/corpus/small.txt
fi
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
export QT_QPA_PLATFORM=offscreen
/usr/bin/time -v "$CLI" make --seed 1 --text "$TEXT" --set CBMetric=1 --set CanvasSizeBar=8 --set AmountBar=250 \
  --report --out "$OUT/largest.png" 2> "$OUT/time.txt"
peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$OUT/time.txt")
wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$OUT/time.txt")
echo "peak memory: $((peak / 1024)) MB (target: under 1536 MB); wall time: $wall"
