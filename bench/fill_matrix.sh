#!/usr/bin/env bash
# The filling glossel (FillCanvas, ShrinkToFit, "Force 100%") against the Python word-cloud package
# over a matrix of set-ups: the nine size methods, base sizes 40 to 600, densities 50 to 100, 50 to
# 2000 words, paper sizes A5 to A2 and ANSI, word angles, two fonts and two masks. Both programs
# get the same words and counts, the same canvas, the same font and (masked rows) the same mask.
# Per row: whole-run time, words placed and ink share (of the mask's free area for masks) of
# both, the ratio of the times, and the size fidelity line of our report. A second table runs
# each set-up of ours at 250 and at 2000 words and gives the layout time per placed word.
#
# Run after building: bench/fill_matrix.sh [TEXT] [PICTURE-FOLDER] [ROWS]
# ROWS picks rows by number ("1 4 11"); all when empty. With PICTURE-FOLDER each row's pictures
# are kept there, ours and the peer's side by side in one PNG (row-NN.png).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! /usr/bin/python3 -c 'import wordcloud' 2>/dev/null; then
  echo "installing python3-wordcloud for the comparison" >&2
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y -qq --no-install-recommends python3-wordcloud >/dev/null
fi
PY=/usr/bin/python3
CLI=${CLI:-build/nembrisca-cli}
[ -x "$CLI" ] || { echo "build nembrisca-cli first (cmake --build build)" >&2; exit 1; }
TEXT=${1:-../shared/corpus/medium.txt}
[ -f "$TEXT" ] || { echo "no $TEXT; pass a text as the first argument" >&2; exit 1; }
KEEP=${2:-}
ONLY=${3:-}
[ -n "$KEEP" ] && mkdir -p "$KEEP"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=minimal:enable_fonts
MASKS=data/Masks

"$CLI" count "$TEXT" > "$WORK/freq.txt"

cat > "$WORK/peer.py" <<'PY'
import sys, time
import numpy as np
from PIL import Image
from wordcloud import WordCloud
freq_file, width, height, words, font, mask_file, out = sys.argv[1:8]
width, height, words = int(width), int(height), int(words)
freqs = {}
with open(freq_file, encoding="utf-8") as f:
    for line in f:
        word, _, count = line.rstrip("\n").rpartition(": ")
        freqs[word.replace("~", " ")] = int(count)
        if len(freqs) >= words:
            break
start = time.perf_counter()
mask = None
if mask_file != "-":
    # The mask stretched over the canvas as ours is; its light cells are free, the peer's mask
    # marks blocked pixels with 255.
    m = Image.open(mask_file).convert("RGB").resize((width, height), Image.BILINEAR)
    mask = np.where(np.asarray(m)[:, :, 0] >= 186, 0, 255).astype(np.uint8)
cloud = WordCloud(width=width, height=height, max_words=words, background_color="white",
                  font_path=font, random_state=1, mask=mask)
cloud.generate_from_frequencies(freqs)
cloud.to_file(out)
print(f"{time.perf_counter() - start:.3f} {len(cloud.layout_)}")
PY

cat > "$WORK/ink.py" <<'PY'
import sys
import numpy as np
from PIL import Image
img = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(np.int16)
bg = img[0, 0]
ink = np.abs(img - bg).max(axis=2) > 40
if sys.argv[2] != "-":
    h, w = ink.shape
    m = Image.open(sys.argv[2]).convert("RGB").resize((w, h), Image.BILINEAR)
    free = np.asarray(m)[:, :, 0] >= 186
    print(f"{100.0 * (ink & free).sum() / max(1, free.sum()):.1f}")
else:
    print(f"{100.0 * ink.mean():.1f}")
PY

cat > "$WORK/side.py" <<'PY'
import sys
from PIL import Image, ImageDraw
ours, peer, title, out = sys.argv[1:5]
a, b = Image.open(ours).convert("RGB"), Image.open(peer).convert("RGB")
w = 900
a = a.resize((w, round(a.height * w / a.width)))
b = b.resize((w, round(b.height * w / b.width)))
sheet = Image.new("RGB", (2 * w + 30, max(a.height, b.height) + 40), "white")
sheet.paste(a, (10, 30)); sheet.paste(b, (w + 20, 30))
d = ImageDraw.Draw(sheet)
d.text((10, 8), "ours: " + title, fill="black"); d.text((w + 20, 8), "peer", fill="black")
d.rectangle([9, 29, 10 + a.width, 30 + a.height], outline="grey")
d.rectangle([w + 19, 29, w + 20 + b.width, 30 + b.height], outline="grey")
sheet.save(out)
PY

FILL=(--set OptimBox=2 --set FillCanvas=1 --set ShrinkToFit=1)
DEJAVU=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
SERIF=/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf

# Row: number | paper (CanvasSizeBar CBMetric) | words | our settings | font name | font file | mask
ROWS=(
  "1|3 0|50|FontSizeBox=56 SizeEngineBox=2 DensityBar=50|DejaVu Sans|$DEJAVU|-"
  "2|3 0|250|FontSizeBox=200 FontSizeBar=20 DensityBar=90|DejaVu Sans|$DEJAVU|-"
  "3|3 0|500|FontSizeBox=400 SizeEngineBox=4 DensityBar=100|DejaVu Sans|$DEJAVU|-"
  "4|2 0|250|FontSizeBox=40 SizeEngineBox=0 DensityBar=70|DejaVu Sans|$DEJAVU|-"
  "5|2 0|1000|FontSizeBox=128 SizeEngineBox=1 DensityBar=80|DejaVu Sans|$DEJAVU|-"
  "6|4 0|2000|FontSizeBox=300 SizeEngineBox=3 DensityBar=100|DejaVu Sans|$DEJAVU|-"
  "7|5 0|500|FontSizeBox=600 SizeEngineBox=6 DensityBar=60|DejaVu Sans|$DEJAVU|-"
  "8|3 1|250|FontSizeBox=144 SizeEngineBox=7 DensityBar=90 WordAngleBar=30 RandomAngleBox=1|DejaVu Sans|$DEJAVU|-"
  "9|3 0|2000|FontSizeBox=80 SizeEngineBox=8 DensityBar=75|DejaVu Sans|$DEJAVU|-"
  "10|4 0|250|FontSizeBox=104 SizeEngineBox=5 DensityBar=100|Liberation Serif|$SERIF|-"
  "11|3 0|400|FontSizeBox=200 SizeEngineBox=2 DensityBar=90|DejaVu Sans|$DEJAVU|Heart"
  "12|4 0|1000|FontSizeBox=256 SizeEngineBox=4 DensityBar=80|DejaVu Sans|$DEJAVU|Cloud"
  "13|4 1|1000|FontSizeBox=500 SizeEngineBox=1 DensityBar=50 ProbabilityBar=20|DejaVu Sans|$DEJAVU|-"
  "14|2 0|50|FontSizeBox=600 SizeEngineBox=0 DensityBar=100 FontSizeBar=40|Liberation Serif|$SERIF|-"
)

paper_name() { case "$1" in "2 0") echo A5;; "3 0") echo A4;; "4 0") echo A3;; "5 0") echo A2;;
  "3 1") echo "ANSI A";; "4 1") echo "ANSI B";; *) echo "$1";; esac; }

# Our whole run, fastest of three: "seconds placed layout-seconds"; the picture is $WORK/ours.png,
# the report $WORK/ours.txt.
run_ours() {
  local t0 t1 d best=""
  for _ in 1 2 3; do
    t0=${EPOCHREALTIME/,/.}
    "$CLI" make --seed 1 --report "$@" --out "$WORK/ours.png" > "$WORK/ours.txt"
    t1=${EPOCHREALTIME/,/.}
    d=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$d < $best" | bc -l)" = 1 ]; then best=$d; fi
  done
  local placed layout
  placed=$(sed -n 's/.*, \([0-9]*\) of [0-9]* words placed.*/\1/p' "$WORK/ours.txt")
  layout=$(sed -n 's/^Layout took \([0-9.]*\) s.*/\1/p' "$WORK/ours.txt")
  echo "$best $placed $layout"
}

ours_args() { # paper words settings font mask
  local step metric; read -r step metric <<<"$1"
  local args=(--text "$WORK/freq-$2.txt" --font "$4" --set BackPanel=#FFFFFF --set CanvasSizeBar="$step"
              --set CBMetric="$metric" --set AmountBar="$2" "${FILL[@]}")
  for kv in $3; do args+=(--set "$kv"); done
  [ "$5" != "-" ] && args+=(--mask "$5")
  printf '%s\n' "${args[@]}"
}

printf '| # | set-up | words | ours (s) | placed | ink %% | peer (s) | placed | ink %% | faster by | size fidelity (ours) |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|\n'
declare -a SCALING=()
for row in "${ROWS[@]}"; do
  IFS='|' read -r n paper words settings fontname fontfile mask <<<"$row"
  if [ -n "$ONLY" ] && [[ " $ONLY " != *" $n "* ]]; then continue; fi
  for count in "$words" 250 2000; do
    [ -f "$WORK/freq-$count.txt" ] || head -n "$count" "$WORK/freq.txt" > "$WORK/freq-$count.txt"
  done
  maskfile="-"; [ "$mask" != "-" ] && maskfile="$MASKS/m_$mask.jpg"
  mapfile -t args < <(ours_args "$paper" "$words" "$settings" "$fontname" "$mask")
  read -r ours placed layout < <(run_ours "${args[@]}")
  ink=$($PY "$WORK/ink.py" "$WORK/ours.png" "$maskfile")
  fidelity=$(grep -m1 '^Size fidelity' "$WORK/ours.txt" | sed 's/^Size fidelity: //' || true)
  wh=$(sed -n 's/^Dimensions: \([0-9]*\) x \([0-9]*\)/\1 \2/p' "$WORK/ours.txt")
  read -r width height <<<"$wh"
  cp "$WORK/ours.png" "$WORK/ours-row.png"

  peer=""
  for attempt in 1 2; do
    t0=${EPOCHREALTIME/,/.}
    $PY "$WORK/peer.py" "$WORK/freq-$words.txt" "$width" "$height" "$words" "$fontfile" "$maskfile" "$WORK/peer.png" > "$WORK/peer.txt"
    t1=${EPOCHREALTIME/,/.}
    read -r _ peer_placed < "$WORK/peer.txt"
    d=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$peer" ] || [ "$(echo "$d < $peer" | bc -l)" = 1 ]; then peer=$d; fi
    # A long run's spread is small beside the ratio: one is enough.
    [ "$(echo "$d > 8" | bc -l)" = 1 ] && break
  done
  peer_ink=$($PY "$WORK/ink.py" "$WORK/peer.png" "$maskfile")
  desc="$(paper_name "$paper") ${width}x${height}, $settings, $fontname"
  [ "$mask" != "-" ] && desc="$desc, mask $mask"
  [ -n "$KEEP" ] && $PY "$WORK/side.py" "$WORK/ours-row.png" "$WORK/peer.png" "row $n: $desc, $words words" \
    "$KEEP/row-$(printf %02d "$n").png"
  printf '| %s | %s | %s | %.3f | %s | %s | %.3f | %s | %s | %.1fx | %s |\n' "$n" "$desc" "$words" "$ours" \
    "$placed" "$ink" "$peer" "$peer_placed" "$peer_ink" "$(echo "$peer / $ours" | bc -l)" "$fidelity"

  # The same set-up of ours at 250 and at 2000 words: layout time per placed word.
  per=()
  for count in 250 2000; do
    mapfile -t args < <(ours_args "$paper" "$count" "$settings" "$fontname" "$mask")
    read -r _ p l < <(run_ours "${args[@]}")
    per+=("$p" "$l")
  done
  SCALING+=("$(printf '| %s | %s | %s | %.3f | %.0f | %s | %.3f | %.0f | %.2f |' "$n" "$(paper_name "$paper")" \
    "${per[0]}" "${per[1]}" "$(echo "${per[1]} * 1000000 / ${per[0]}" | bc -l)" \
    "${per[2]}" "${per[3]}" "$(echo "${per[3]} * 1000000 / ${per[2]}" | bc -l)" \
    "$(echo "(${per[3]} / ${per[2]}) / (${per[1]} / ${per[0]})" | bc -l)")")
done
echo
echo "Times are whole commands, ours the fastest of three, the peer's the faster of two (one above 8 s)."
echo "Ink: share of pixels that differ clearly from the background (of the mask's free area when masked)."
echo
echo "Layout time per placed word, the same set-ups at 250 and 2000 words (ours, fastest of three):"
printf '| # | paper | placed (250) | layout (s) | us/word | placed (2000) | layout (s) | us/word | ratio |\n'
printf '|---|---|---|---|---|---|---|---|---|\n'
printf '%s\n' "${SCALING[@]}"
