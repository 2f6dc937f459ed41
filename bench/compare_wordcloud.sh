#!/usr/bin/env bash
# Times `nembrisca-cli make` against the Python word-cloud package of Debian on the same words:
# the same real text, canvas sizes 877x618, 1754x1236 and 2480x1754, 50 and 250 words. Beside each
# time: the words placed and the share of the canvas covered by ink. Prints a table with the
# ratio of the two times. Run after building: bench/compare_wordcloud.sh [TEXT]
set -euo pipefail
cd "$(dirname "$0")/.."

if ! python3 -c 'import wordcloud' 2>/dev/null; then
  echo "installing python3-wordcloud for the comparison" >&2
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y -qq --no-install-recommends python3-wordcloud >/dev/null
fi
# Debian's package lives in the system Python; use it even when another python3 comes first.
PY=/usr/bin/python3
$PY -c 'import wordcloud' 2>/dev/null || PY=python3

CLI=build/nembrisca-cli
[ -x "$CLI" ] || { echo "build nembrisca-cli first (./test or cmake --build build)" >&2; exit 1; }
TEXT=${1:-../shared/corpus/medium.txt}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen

# The peer gets exactly the words and counts that Nembrisca counted.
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

now() { date +%s.%N; }
printf '%-10s %-5s %-22s %9s %7s %6s | %9s %7s %6s | %7s\n' canvas words config "ours(s)" placed ink% "peer(s)" placed ink% ratio
for size in "1 877 618" "3 1754 1236" "4 2480 1754"; do
  read -r step width height <<<"$size"
  for words in 50 250; do
    for config in default dense; do
      extra=()
      [ "$config" = dense ] && extra=(--set FontSizeBox=200 --set FontSizeBar=20 --set OptimBox=2)
      t0=$(now)
      result=$("$CLI" make --seed 1 --text "$TEXT" --set CanvasSizeBar="$step" --set AmountBar="$words" \
               --set BackPanel=#FFFFFF "${extra[@]}" --out "$WORK/ours.png")
      t1=$(now)
      ours=$(echo "$t1 - $t0" | bc -l)
      placed=$(echo "$result" | sed -n 's/.*, \([0-9]*\) of [0-9]* words placed.*/\1/p')
      ours_ink=$($PY "$WORK/ink.py" "$WORK/ours.png")
      t0=$(now)
      read -r peer_inner peer_placed < <($PY "$WORK/peer.py" "$WORK/freq.txt" "$width" "$height" "$words" "$WORK/peer.png")
      t1=$(now)
      peer=$(echo "$t1 - $t0" | bc -l)
      peer_ink=$($PY "$WORK/ink.py" "$WORK/peer.png")
      ratio=$(echo "$peer / $ours" | bc -l)
      printf '%-10s %-5s %-22s %9.3f %7s %6s | %9.3f %7s %6s | %6.1fx\n' "${width}x${height}" "$words" \
        "$config" "$ours" "$placed" "$ours_ink" "$peer" "$peer_placed" "$peer_ink" "$ratio"
    done
  done
done
echo "Times are whole commands (start-up, counting, placement, PNG writing); ratio = peer / ours."
