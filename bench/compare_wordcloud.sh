#!/usr/bin/env bash
# Times `nembrisca-cli make` against the Python word-cloud package of Debian on the same words:
# the same real text, canvas sizes 877x618, 1754x1236 and 2480x1754, 50 and 250 words. Beside each
# time: the words placed and the share of the canvas covered by ink. Prints a table with the
# ratio of the two times. Three configurations of ours: the default settings, the dense poster
# ("Force 100%", larger words, a flat size curve) and the dense poster that fills the canvas and
# shrinks words to fit (FillCanvas, ShrinkToFit, "Curved rank"). A second table shows the
# phases of one whole run of the filling poster at 1754 x 1236 with 250 words: start-up, counting
# the text, placement, and the rest (drawing, PNG writing).
#
# The filling glossel over a matrix of set-ups (size methods, base sizes, densities, word counts,
# papers, angles, fonts, masks) is bench/fill_matrix.sh; every shipped mask, bench/fill_masks.sh.
#
# Run after building: bench/compare_wordcloud.sh [TEXT] [PICTURE-FOLDER]
# The peer is Debian's package python3-wordcloud (apt-get install python3-wordcloud; the script
# installs it when it is missing). With PICTURE-FOLDER the pictures of both programs are kept
# there, side by side by name, for looking at.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's package lives in the system Python; use it even when another python3 comes first.
if ! /usr/bin/python3 -c 'import wordcloud' 2>/dev/null && ! python3 -c 'import wordcloud' 2>/dev/null; then
  echo "installing python3-wordcloud for the comparison" >&2
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y -qq --no-install-recommends python3-wordcloud >/dev/null
fi
PY=/usr/bin/python3
$PY -c 'import wordcloud' 2>/dev/null || PY=python3

CLI=build/nembrisca-cli
[ -x "$CLI" ] || { echo "build nembrisca-cli first (./test or cmake --build build)" >&2; exit 1; }
TEXT=${1:-../shared/corpus/medium.txt}
if [ ! -f "$TEXT" ]; then
  # The 2 MB corpus lies beside the repository only in the developers' workplace; the novels of
  # Debian's r-cran-janeaustenr package serve as well (pass one as the first argument).
  echo "no $TEXT; using the 87 KB tests/data/corpus/small.txt (pass a larger text as the first argument)" >&2
  TEXT=tests/data/corpus/small.txt
fi
KEEP=${2:-}
[ -n "$KEEP" ] && mkdir -p "$KEEP"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The platform the command line picks itself where there is no display.
export QT_QPA_PLATFORM=minimal:enable_fonts

# Both programs get exactly the same words and counts (the frequency data that Nembrisca counted)
# and the same font, DejaVu Sans.
"$CLI" count "$TEXT" > "$WORK/freq.txt"

cat > "$WORK/peer.py" <<'PY'
import sys, time
from wordcloud import WordCloud
freq_file, width, height, words, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
freqs = {}
with open(freq_file, encoding="utf-8") as f:
    for line in f:
        word, _, count = line.rstrip("\n").rpartition(": ")
        freqs[word.replace("~", " ")] = int(count)
        if len(freqs) >= words:
            break
start = time.perf_counter()
cloud = WordCloud(width=width, height=height, max_words=words, background_color="white",
                  font_path="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", random_state=1)
cloud.generate_from_frequencies(freqs)
cloud.to_file(out)
print(f"{time.perf_counter() - start:.3f} {len(cloud.layout_)}")
PY

cat > "$WORK/ink.py" <<'PY'
import sys
from PIL import Image
img = Image.open(sys.argv[1]).convert("RGB")
bg = img.getpixel((0, 0))
px = img.getdata()
ink = sum(1 for p in px if max(abs(p[0]-bg[0]), abs(p[1]-bg[1]), abs(p[2]-bg[2])) > 40)
print(f"{100.0 * ink / (img.width * img.height):.1f}")
PY

# The clock is bash's own ($EPOCHREALTIME, read without starting a process), and each timed
# command's output goes to a file, so that the times hold the commands and not the script's own
# forks (some 10 ms a run here).

# Three runs of ours on the words of $WORDS_FILE: prints "seconds placed ink%", the seconds those of
# the fastest run (the machine's own spread is larger than the differences measured); the picture
# is $WORK/ours.png.
run_ours() {
  local t0 t1 result placed best="" d
  for _ in 1 2 3; do
    t0=${EPOCHREALTIME/,/.}
    "$CLI" make --seed 1 --text "$WORDS_FILE" --font "DejaVu Sans" --set BackPanel=#FFFFFF "$@" --out "$WORK/ours.png" > "$WORK/ours.txt"
    t1=${EPOCHREALTIME/,/.}
    result=$(cat "$WORK/ours.txt")
    d=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$d < $best" | bc -l)" = 1 ]; then best=$d; fi
  done
  placed=$(echo "$result" | sed -n 's/.*, \([0-9]*\) of [0-9]* words placed.*/\1/p')
  echo "$best $placed $($PY "$WORK/ink.py" "$WORK/ours.png")"
}
keep() { [ -z "$KEEP" ] || cp "$1" "$KEEP/$2"; }

# The dense poster, and the same filling the canvas and shrinking words to fit.
DENSE=(--set FontSizeBar=20 --set SizeRangeBar=1 --set DensityBar=90 --set OptimBox=2)
FILL=(--set FontSizeBox=600 --set FontSizeBar=20 --set SizeRangeBar=5 --set SizeEngineBox=2
      --set DensityBar=100 --set OptimBox=2 --set FillCanvas=1 --set ShrinkToFit=1)

printf '%-10s %-5s %-26s %9s %7s %6s | %9s %7s %6s | %7s\n' canvas words config "ours(s)" placed ink% "peer(s)" placed ink% ratio
for size in "1 877 618" "3 1754 1236" "4 2480 1754"; do
  read -r step width height <<<"$size"
  for words in 50 250; do
    # Both read the same lines: the most frequent words and their counts, and no more.
    WORDS_FILE="$WORK/freq-$words.txt"
    head -n "$words" "$WORK/freq.txt" > "$WORDS_FILE"
    # The peer's faster of two runs.
    peer=""
    for _ in 1 2; do
      t0=${EPOCHREALTIME/,/.}
      $PY "$WORK/peer.py" "$WORDS_FILE" "$width" "$height" "$words" "$WORK/peer.png" > "$WORK/peer.txt"
      t1=${EPOCHREALTIME/,/.}
      read -r peer_inner peer_placed < "$WORK/peer.txt"
      d=$(echo "$t1 - $t0" | bc -l)
      if [ -z "$peer" ] || [ "$(echo "$d < $peer" | bc -l)" = 1 ]; then peer=$d; fi
    done
    peer_ink=$($PY "$WORK/ink.py" "$WORK/peer.png")

    keep "$WORK/peer.png" "${width}x${height}-${words}-peer.png"

    # The default settings.
    read -r ours placed ink < <(run_ours --set CanvasSizeBar="$step" --set AmountBar="$words")
    printf '%-10s %-5s %-26s %9.3f %7s %6s | %9.3f %7s %6s | %6.1fx\n' "${width}x${height}" "$words" \
      "default" "$ours" "$placed" "$ink" "$peer" "$peer_placed" "$peer_ink" "$(echo "$peer / $ours" | bc -l)"

    # The dense poster: the base size that gives the most ink with every word placed is looked
    # for among a few; the time shown is that base size's.
    best=""
    for base in 144 256 336; do
      read -r t p i < <(run_ours --set CanvasSizeBar="$step" --set AmountBar="$words" --set FontSizeBox=$base "${DENSE[@]}")
      if [ "$p" = "$words" ] && { [ -z "$best" ] || [ "$(echo "$i > $(echo "$best" | cut -d' ' -f4)" | bc -l)" = 1 ]; }; then
        best="$base $t $p $i"
      fi
    done
    [ -n "$best" ] || best="- 0 0 0"
    read -r base ours placed ink <<<"$best"
    printf '%-10s %-5s %-26s %9.3f %7s %6s | %9.3f %7s %6s | %6.1fx\n' "${width}x${height}" "$words" \
      "dense (base size $base)" "$ours" "$placed" "$ink" "$peer" "$peer_placed" "$peer_ink" "$(echo "$peer / $ours" | bc -l)"

    # The filling poster: one run, its own sizes found by "Force 100%".
    read -r ours placed ink < <(run_ours --set CanvasSizeBar="$step" --set AmountBar="$words" "${FILL[@]}")
    keep "$WORK/ours.png" "${width}x${height}-${words}-fill.png"
    printf '%-10s %-5s %-26s %9.3f %7s %6s | %9.3f %7s %6s | %6.1fx\n' "${width}x${height}" "$words" \
      "fill + shrink" "$ours" "$placed" "$ink" "$peer" "$peer_placed" "$peer_ink" "$(echo "$peer / $ours" | bc -l)"
  done
done
echo "Times are whole commands (start-up, reading the same frequency lines, placement, PNG writing),"
echo "ours the fastest of three runs, the peer's the faster of two;"
echo "ratio = peer / ours. Ink: share of pixels that differ clearly from the background."

# Phases of one whole run: the filling poster at 1754 x 1236, 250 words, from the text itself.
echo
echo "Phases of 'make' at 1754x1236, 250 words, filling poster (seconds; best of 3):"
best_of() { local b=""; for _ in 1 2 3; do local t0 t1; t0=${EPOCHREALTIME/,/.}; "$@" >/dev/null; t1=${EPOCHREALTIME/,/.}
  local d; d=$(echo "$t1 - $t0" | bc -l); if [ -z "$b" ] || [ "$(echo "$d < $b" | bc -l)" = 1 ]; then b=$d; fi; done; echo "$b"; }
startup=$(best_of "$CLI" settings)
count=$(best_of "$CLI" count "$TEXT")
whole=$(best_of "$CLI" make --seed 1 --text "$TEXT" --set CanvasSizeBar=3 --set AmountBar=250 "${FILL[@]}" --out "$WORK/phase.png")
# The placement of the fastest of three runs, as the other phases are the fastest of three.
layout=$(for _ in 1 2 3; do "$CLI" make --seed 1 --report --text "$TEXT" --set CanvasSizeBar=3 --set AmountBar=250 \
         "${FILL[@]}" --out "$WORK/phase.png" | sed -n 's/^Layout took \([0-9.]*\) s.*/\1/p'; done | sort -n | head -1)
printf '%-34s %8.3f\n' "start-up (settings command)" "$startup"
printf '%-34s %8.3f\n' "counting the text (count - start-up)" "$(echo "$count - $startup" | bc -l)"
printf '%-34s %8.3f\n' "placement (Layout took)" "$layout"
printf '%-34s %8.3f\n' "the rest (drawing, PNG, preparing)" "$(echo "$whole - $count - $layout" | bc -l)"
printf '%-34s %8.3f\n' "whole make" "$whole"
