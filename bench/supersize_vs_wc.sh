#!/usr/bin/env bash
# Supersize against `wc -w` on the same large real text, timed in one run (best of three each),
# and the peak memory of supersize on a 1 GB text.
#   bench/supersize_vs_wc.sh [TEXT_200MB] [TEXT_1GB]
# Without arguments it takes /tmp/wc_large_200M.txt and /tmp/wc_large_1024M.txt, which
#   OUT_DIR=/tmp ../shared/corpus/make_large.sh 200 1024
# builds (it installs the Debian packages of the texts it mixes). Targets: supersize at most 1.5
# times as long as wc -w; peak memory on 1 GB under 512 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=$PWD/build/nembrisca-cli
[ -x "$CLI" ] || { echo "build nembrisca-cli first (cmake --build build --target nembrisca-cli)" >&2; exit 1; }
TEXT=${1:-/tmp/wc_large_200M.txt}
BIG=${2:-/tmp/wc_large_1024M.txt}
if [ ! -f "$TEXT" ]; then
  echo "no text at $TEXT: build one with  OUT_DIR=/tmp ../shared/corpus/make_large.sh 200 1024" >&2
  exit 1
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen

# The source is linked into a folder of its own so that its "_Freq.txt" lands there.
# Each run gives "wall_seconds peak_kB cpu_seconds" (cpu: user + system, of all threads).
run_supersize() { # FILE
  ln -sf "$(readlink -f "$1")" "$WORK/source.txt"
  /usr/bin/time -f "%e %M %U %S" -o "$WORK/time.txt" "$CLI" supersize "$WORK/source.txt" > /dev/null 2>&1
  awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }' "$WORK/time.txt"
}
run_wc() {
  /usr/bin/time -f "%e %M %U %S" -o "$WORK/time.txt" wc -w "$1" > /dev/null
  awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }' "$WORK/time.txt"
}
best() { sort -n | head -1; }

cat "$TEXT" > /dev/null # into the page cache for both
size=$(stat -c %s "$TEXT")
wc_times=(); ss_times=()
for i in 1 2 3; do
  wc_times+=("$(run_wc "$TEXT")")
  ss_times+=("$(run_supersize "$TEXT")")
done
wc_best=$(printf '%s\n' "${wc_times[@]}" | best)
ss_best=$(printf '%s\n' "${ss_times[@]}" | best)
read -r wc_s wc_kb wc_cpu <<< "$wc_best"
read -r ss_s ss_kb ss_cpu <<< "$ss_best"
ratio=$(awk -v a="$ss_s" -v b="$wc_s" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
cpu_ratio=$(awk -v a="$ss_cpu" -v b="$wc_cpu" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
distinct=$(wc -l < "$WORK/source_Freq.txt")

echo "text: $TEXT ($((size / 1048576)) MB), locale ${LC_ALL:-${LANG:-C}}, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
printf '%-28s %10s %12s %10s\n' "program (best of 3)" "seconds" "cpu seconds" "peak MB"
printf '%-28s %10s %12s %10s\n' "wc -w" "$wc_s" "$wc_cpu" "$((wc_kb / 1024))"
printf '%-28s %10s %12s %10s\n' "nembrisca-cli supersize" "$ss_s" "$ss_cpu" "$((ss_kb / 1024))"
echo "supersize / wc -w: $ratio in wall time (target: at most 1.5), $cpu_ratio in cpu time (both threads); $distinct distinct words written"
echo "(on a machine busy with other work the wall times say little; the cpu seconds say what each costs)"

if [ -f "$BIG" ]; then
  cat "$BIG" > /dev/null || true
  read -r big_s big_kb big_cpu <<< "$(run_supersize "$BIG")"
  echo "1 GB text $BIG: supersize $big_s s ($big_cpu cpu s), peak memory $((big_kb / 1024)) MB (target: under 512 MB)"
else
  echo "no 1 GB text at $BIG: the memory line is left out"
fi
