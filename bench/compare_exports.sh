#!/usr/bin/env bash
# One glossel of mixed scripts (Latin, Greek, Cyrillic, Hebrew, Arabic, Devanagari, Chinese,
# Japanese, Korean and emoji words), made once and written as PNG, PDF, SVG, EMF and a print to
# PDF; each file is drawn again by a reader and compared with the PNG. Prints a table: per file
# and reader, the share of inked pixels that differ from the PNG (bench/picture_difference: a
# pixel differs when no pixel within one pixel of it in the other picture is near its colour, so
# anti-aliased and hinted edges do not count), and how many of the glossel's words the file
# carries as text (pdftotext -raw for the PDFs, in drawing order, a right-to-left word read back
# from the display order pdftotext gives it; the SVG's text elements).
#
# Run after building with -DNEMBRISCA_BENCH=ON:
#   bench/compare_exports.sh [OUT-FOLDER] [--outlines] [--many-fonts]
# With OUT-FOLDER the files, the readers' pictures and the difference pictures (differing pixels in
# red) are kept there for looking at. --outlines: the SVG with every word as outlines.
# --many-fonts: the files are made (not read) under a font configuration of 330 more families
# ranked before the system's (renamed copies of DejaVu Sans), as on a machine with many fonts; the
# PNG of that run is compared with the PNG made under the machine's own configuration too.
#
# The readers are bench-only tools, not needed by the build or the tests. On this workplace they
# were installed by hand with apt: `apt-get install --no-install-recommends librsvg2-bin chromium
# libreoffice-draw` (rsvg-convert, headless Chromium, LibreOffice for the metafile); pdftoppm and
# pdftotext come with poppler-utils, which scripts/install-deps brings. LibreOffice brings a
# symbol font of its own (fonts-opensymbol); to keep the machine's font set as it was, it was
# kept out of fontconfig with a rejectfont rule in /etc/fonts/conf.d. A reader that is missing
# gives "n/a" in its row.
set -euo pipefail
cd "$(dirname "$0")/.."

CLI=build/nembrisca-cli
DIFF=build/bench/picture_difference
[ -x "$CLI" ] && [ -x "$DIFF" ] || { echo "build with -DNEMBRISCA_BENCH=ON first (cmake --build build)" >&2; exit 1; }
KEEP=""
OUTLINES=""
MANY=""
for arg in "$@"; do
  case "$arg" in
    --outlines) OUTLINES="--set SvgOutlines=1" ;;
    --many-fonts) MANY=1 ;;
    *) KEEP="$arg" ;;
  esac
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The shipped data folder (its fonts: the default face, Comfortaa, is one of them), as ./run lays it.
cp -r data "$WORK/data"
export QT_QPA_PLATFORM=offscreen NEMBRISCA_DATA="$WORK/data"

cat > "$WORK/mixed.txt" <<'TEXT'
glossel glossel glossel words words picture
θάλασσα θάλασσα αγάπη ήλιος
привет привет мир книга
שלום שלום ספר עולם
مرحبا مرحبا سلام كتاب
नमस्ते नमस्ते भारत हिंदी
北京 北京 東京 天气 朋友 学习
ありがとう ありがとう さくら カタカナ
안녕하세요 안녕하세요 한국어 사랑
🙂 🙂 🎉 🌍
TEXT
# Large words, all of a size class, so that a misplaced glyph shows.
MAKE=(--text "$WORK/mixed.txt" --seed 5 --set WordCutBar=1 --set FontSizeBar=30 --set SizeRangeBar=1
      --set SizeEngineBox=3)
W=877
H=618
if [ -n "$MANY" ]; then
  $CLI make "${MAKE[@]}" --out "$WORK/plain-fonts.png" >/dev/null
  mkdir -p "$WORK/many/fonts"
  face=$(fc-match --format=%{file} "DejaVu Sans")
  {
    echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
    echo "<cachedir>$WORK/many/cache</cachedir><dir>$WORK/many/fonts</dir>"
    echo '<include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
    for i in $(seq -w 1 330); do
      ln -s "$face" "$WORK/many/fonts/filler$i.ttf"
      echo "<match target=\"scan\"><test name=\"file\"><string>$WORK/many/fonts/filler$i.ttf</string></test><edit name=\"family\" mode=\"assign\" binding=\"same\"><string>Filler $i</string></edit></match>"
    done
    echo '</fontconfig>'
  } >"$WORK/many/fonts.conf"
  CLI="env FONTCONFIG_FILE=$WORK/many/fonts.conf $CLI"
  echo "font families under --many-fonts: $(FONTCONFIG_FILE=$WORK/many/fonts.conf fc-list : family | sort -u | wc -l)"
fi
$CLI make "${MAKE[@]}" --raw "$WORK/glossel.dat" --out "$WORK/glossel.png" >/dev/null
$CLI make "${MAKE[@]}" --out "$WORK/glossel.pdf" >/dev/null
# shellcheck disable=SC2086
$CLI make "${MAKE[@]}" $OUTLINES --out "$WORK/glossel.svg" >/dev/null
$CLI make "${MAKE[@]}" --out "$WORK/glossel.emf" >/dev/null 2>"$WORK/emf.stderr"
$CLI print --raw "$WORK/glossel.dat" --pdf "$WORK/print.pdf" >/dev/null

# The words the glossel placed, as the raw data file holds them.
$CLI raw-text "$WORK/glossel.dat" >"$WORK/raw.txt" 2>/dev/null || true
python3 - "$WORK/raw.txt" >"$WORK/words.txt" <<'PY'
import csv, sys
for row in csv.reader(open(sys.argv[1], encoding="utf-8")):
    if len(row) > 4 and row[0].isdigit():
        print(row[4])
PY

found_in_text() { # FILE-OF-TEXT: how many words of the text appear in it as whole words
  python3 - "$WORK/words.txt" "$1" <<'PY'
import re, sys
words = open(sys.argv[1], encoding="utf-8").read().split()
text = open(sys.argv[2], encoding="utf-8").read()
# pdftotext writes a right-to-left word in display order inside an embedding (U+202B ... U+202C):
# read back, it is the word as typed.
text = re.sub("\u202b([^\u202c]*)\u202c", lambda m: m.group(1)[::-1], text)
tokens = set(text.split())
missing = [w for w in words if w not in tokens]
print(f"{len(words) - len(missing)}/{len(words)}" + (" (missing: " + " ".join(missing) + ")" if missing else ""))
PY
}
svg_text() {
  python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
for e in root.iter():
    if e.tag.endswith("}text") or e.tag == "text":
        print("".join(e.itertext()))
PY
}

row() { # NAME PICTURE [--crop] TEXT-FILE-OR-DASH
  local name=$1 picture=$2 crop=$3 text=$4 share="n/a" words="n/a"
  if [ -s "$picture" ]; then
    share="$($DIFF "$WORK/glossel.png" "$picture" $crop --diff "$WORK/diff-$name.png") %"
  fi
  [ "$text" != "-" ] && words=$(found_in_text "$text")
  printf '| %s | %s | %s |\n' "$name" "$share" "$words"
}

echo "| file (reader) | pixels differing from the PNG | words found as text |"
echo "|---|---|---|"
row "PNG (itself)" "$WORK/glossel.png" "" -
[ -n "$MANY" ] && row "PNG under the machine's own fonts" "$WORK/plain-fonts.png" "" -
pdftoppm -r 96 -png -singlefile "$WORK/glossel.pdf" "$WORK/pdf"
pdftotext -raw "$WORK/glossel.pdf" "$WORK/pdf.txt"
row "PDF (pdftoppm)" "$WORK/pdf.png" "" "$WORK/pdf.txt"
svg_text "$WORK/glossel.svg" >"$WORK/svg.txt"
if command -v rsvg-convert >/dev/null; then
  rsvg-convert -w $W -h $H "$WORK/glossel.svg" -o "$WORK/svg-rsvg.png"
fi
row "SVG (rsvg-convert)" "$WORK/svg-rsvg.png" "" "$WORK/svg.txt"
CHROME=$(command -v chromium || command -v chromium-browser || true)
if [ -n "$CHROME" ]; then
  "$CHROME" --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=$W,$H \
    --screenshot="$WORK/svg-chromium.png" "file://$WORK/glossel.svg" >/dev/null 2>&1 || true
fi
row "SVG (Chromium)" "$WORK/svg-chromium.png" "" "$WORK/svg.txt"
if command -v soffice >/dev/null; then
  # LibreOffice lays the metafile on a page; its PDF is drawn at a resolution that gives the
  # picture about the PNG's size, and cut to the picture.
  soffice --headless --convert-to pdf --outdir "$WORK/emf" "$WORK/glossel.emf" >/dev/null 2>&1 || true
  [ -s "$WORK/emf/glossel.pdf" ] && pdftoppm -r 150 -png -singlefile "$WORK/emf/glossel.pdf" "$WORK/emf-lo"
fi
row "EMF (LibreOffice)" "$WORK/emf-lo.png" --crop -
pdftoppm -r 150 -png -singlefile "$WORK/print.pdf" "$WORK/print"
pdftotext -raw "$WORK/print.pdf" "$WORK/print.txt"
row "print to PDF (pdftoppm)" "$WORK/print.png" --crop "$WORK/print.txt"
echo
echo "metafile export's stderr: $(wc -l <"$WORK/emf.stderr") lines"

if [ -n "$KEEP" ]; then
  mkdir -p "$KEEP"
  cp "$WORK"/glossel.* "$WORK"/print.* "$WORK"/*.png "$WORK"/*.txt "$KEEP"/ 2>/dev/null || true
fi
