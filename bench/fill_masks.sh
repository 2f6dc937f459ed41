#!/usr/bin/env bash
# Every shipped mask, filled by ours (FillCanvas, ShrinkToFit, "Force 100%") and by the Python
# word-cloud package with the same mask, words, canvas and font: ink as the share of the mask's
# free area, words placed, and both whole-run times.
#
# Run after building: bench/fill_masks.sh [TEXT] [WORDS] [CanvasSizeBar]
set -euo pipefail
cd "$(dirname "$0")/.."
PY=/usr/bin/python3
$PY -c 'import wordcloud' 2>/dev/null || { echo "needs python3-wordcloud (see bench/fill_matrix.sh)" >&2; exit 1; }
CLI=${CLI:-build/nembrisca-cli}
TEXT=${1:-../shared/corpus/medium.txt}
WORDS=${2:-250}
STEP=${3:-2}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=minimal:enable_fonts
"$CLI" count "$TEXT" > "$WORK/all.txt"
head -n "$WORDS" "$WORK/all.txt" > "$WORK/freq.txt"
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

cat > "$WORK/peer.py" <<'PY'
import sys, time
import numpy as np
from PIL import Image
from wordcloud import WordCloud
freq_file, width, height, mask_file, out = sys.argv[1:6]
width, height = int(width), int(height)
freqs = {}
with open(freq_file, encoding="utf-8") as f:
    for line in f:
        word, _, count = line.rstrip("\n").rpartition(": ")
        freqs[word.replace("~", " ")] = int(count)
m = Image.open(mask_file).convert("RGB").resize((width, height), Image.BILINEAR)
mask = np.where(np.asarray(m)[:, :, 0] >= 186, 0, 255).astype(np.uint8)
cloud = WordCloud(width=width, height=height, max_words=len(freqs), background_color="white",
                  font_path=sys.argv[6], random_state=1, mask=mask)
cloud.generate_from_frequencies(freqs)
cloud.to_file(out)
print(len(cloud.layout_))
PY
cat > "$WORK/ink.py" <<'PY'
import sys
import numpy as np
from PIL import Image
img = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(np.int16)
ink = np.abs(img - img[0, 0]).max(axis=2) > 40
h, w = ink.shape
free = np.asarray(Image.open(sys.argv[2]).convert("RGB").resize((w, h), Image.BILINEAR))[:, :, 0] >= 186
print(f"{100.0 * (ink & free).sum() / max(1, free.sum()):.1f}")
PY

printf '| mask | ours (s) | placed | ink %% | peer (s) | placed | ink %% | faster by |\n|---|---|---|---|---|---|---|---|\n'
for file in data/Masks/m_*.jpg; do
  name=$(basename "$file" .jpg); name=${name#m_}
  t0=${EPOCHREALTIME/,/.}
  "$CLI" make --seed 1 --report --text "$WORK/freq.txt" --font "DejaVu Sans" --set BackPanel=#FFFFFF \
    --set CanvasSizeBar="$STEP" --set AmountBar="$WORDS" --set OptimBox=2 --set FillCanvas=1 --set ShrinkToFit=1 \
    --set FontSizeBox=200 --mask "$name" --out "$WORK/ours.png" > "$WORK/ours.txt"
  t1=${EPOCHREALTIME/,/.}
  placed=$(sed -n 's/.*, \([0-9]*\) of [0-9]* words placed.*/\1/p' "$WORK/ours.txt")
  read -r width height < <(sed -n 's/^Dimensions: \([0-9]*\) x \([0-9]*\)/\1 \2/p' "$WORK/ours.txt")
  ours=$(echo "$t1 - $t0" | bc -l)
  t0=${EPOCHREALTIME/,/.}
  peer_placed=$($PY "$WORK/peer.py" "$WORK/freq.txt" "$width" "$height" "$file" "$WORK/peer.png" "$FONT")
  t1=${EPOCHREALTIME/,/.}
  peer=$(echo "$t1 - $t0" | bc -l)
  printf '| %s | %.3f | %s | %s | %.3f | %s | %s | %.1fx |\n' "$name" "$ours" "$placed" \
    "$($PY "$WORK/ink.py" "$WORK/ours.png" "$file")" "$peer" "$peer_placed" \
    "$($PY "$WORK/ink.py" "$WORK/peer.png" "$file")" "$(echo "$peer / $ours" | bc -l)"
done
