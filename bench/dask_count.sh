#!/usr/bin/env bash
# scripts/dask-count on a local cluster (loopback only) against one `nembrisca-cli supersize` of the
# whole text: wall time, speed-up and byte-identity of the result, at 1, 2, 4 and 8 workers.
#   bench/dask_count.sh [TEXT_1GB]
# Without an argument it takes /tmp/wc_large_1024M.txt, which
#   OUT_DIR=/tmp ../shared/corpus/make_large.sh 1024
# builds. PARTS (default 64) is the number of parts the text is cut into; WORKERS (default "1 2 4 8")
# the worker counts; RUNS (default 1) how often each is timed (the best is shown). A second table
# cuts the text into as many parts as there are workers. Targets: the result byte-identical at every
# worker count; 4 workers at least 2.5 times as fast as one supersize of the whole.
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=$PWD/build/nembrisca-cli
[ -x "$CLI" ] || { echo "build nembrisca-cli first (cmake --build build --target nembrisca-cli)" >&2; exit 1; }
/usr/bin/python3 -c 'import dask.distributed' 2>/dev/null ||
  { echo "needs Dask: scripts/install-deps (python3-dask, python3-distributed)" >&2; exit 1; }
TEXT=${1:-/tmp/wc_large_1024M.txt}
[ -f "$TEXT" ] || { echo "no text at $TEXT: build one with  OUT_DIR=/tmp ../shared/corpus/make_large.sh 1024" >&2; exit 1; }
PARTS=${PARTS:-64}
WORKERS=${WORKERS:-1 2 4 8}
RUNS=${RUNS:-1}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=minimal

# The source is linked into a folder of its own so that its "_Freq.txt" lands there.
ln -sf "$(readlink -f "$TEXT")" "$WORK/source.txt"
cat "$TEXT" > /dev/null # into the page cache for every run alike
best() { sort -n | head -1; }

# "wall_seconds cpu_seconds" of a command (cpu: user + system of it and its children).
timed() {
  /usr/bin/time -f "%e %U %S" -o "$WORK/time.txt" "$@" > "$WORK/out.txt" 2> "$WORK/err.txt"
  awk '{ printf "%s %.1f\n", $1, $2 + $3 }' "$WORK/time.txt"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
ss=()
for ((i = 0; i < RUNS; i++)); do
  ss+=("$(timed "$CLI" supersize "$WORK/source.txt")")
done
read -r ss_s ss_cpu <<< "$(printf '%s\n' "${ss[@]}" | best)"
mv "$WORK/source_Freq.txt" "$WORK/whole_Freq.txt"
distinct=$(wc -l < "$WORK/whole_Freq.txt")

# One row: workers, parts.
row() {
  local workers=$1 parts=$2 runs=() line identical phases
  for ((i = 0; i < RUNS; i++)); do
    rm -f "$WORK/dask_Freq.txt"
    line=$(timed scripts/dask-count "$WORK/source.txt" --parts "$parts" --workers "$workers" --cli "$CLI" \
      --out "$WORK/dask_Freq.txt" --quiet --timings)
    identical=no
    cmp -s "$WORK/dask_Freq.txt" "$WORK/whole_Freq.txt" && identical=yes
    phases=$(awk -F': ' '/starting the local cluster/ { s = $3 } /: counting:/ { c = $3 } /: merging:/ { m = $3 }
      END { gsub(/ s/, "", s); gsub(/ s/, "", c); gsub(/ s/, "", m); printf "%s %s %s", s, c, m }' "$WORK/err.txt")
    runs+=("$line $identical $phases")
  done
  read -r s cpu identical start count merge <<< "$(printf '%s\n' "${runs[@]}" | best)"
  printf '| %7s | %5s | %8s | %7.2f× | %8s | %7s | %8s | %7s | %9s |\n' "$workers" "$parts" "$s" \
    "$(awk -v a="$ss_s" -v b="$s" 'BEGIN { print (b > 0 ? a / b : 0) }')" "$cpu" "$start" "$count" "$merge" "$identical"
}

header() {
  echo "| workers | parts | wall s | speed-up | cpu s | start s | count s | merge s | identical |"
  echo "|--------:|------:|-------:|---------:|------:|--------:|--------:|--------:|:---------:|"
}

echo "text: $TEXT ($(($(stat -L -c %s "$TEXT") / 1048576)) MB, $distinct distinct words), locale ${LC_ALL:-${LANG:-C}},"
echo "$(nproc) cores, load before $load_before; best of $RUNS"
echo "one supersize of the whole: $ss_s s wall, $ss_cpu cpu s"
echo
echo "The text in $PARTS parts:"
echo
header
for w in $WORKERS; do row "$w" "$PARTS"; done
echo
echo "The text in as many parts as workers:"
echo
header
for w in $WORKERS; do row "$w" "$w"; done
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
