#!/usr/bin/env bash
# The program's cut of Chinese text into words (ICU's dictionary) against Debian's python3-jieba,
# on the Tang poems of the tests and, where Debian's fortunes-zh is installed, its modern prose.
#   bench/segment_chinese.sh [TEXT.txt ...]
# Needs build/bench/segment_words (cmake -DNEMBRISCA_BENCH=ON) and python3-jieba
# (apt-get install python3-jieba).
set -euo pipefail
cd "$(dirname "$0")/.."
TOOL=$PWD/build/bench/segment_words
[ -x "$TOOL" ] || { echo "build bench/segment_words first (cmake -DNEMBRISCA_BENCH=ON)" >&2; exit 1; }
PYTHON=${PYTHON:-/usr/bin/python3} # Debian's, which python3-jieba installs into
"$PYTHON" -c 'import jieba' 2>/dev/null || { echo "python3-jieba is missing: apt-get install python3-jieba" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
texts=("$@")
if [ ${#texts[@]} -eq 0 ]; then
  texts=(tests/data/text/languages/zh-tang300.txt)
  if [ -f /usr/share/games/fortunes/chinese ]; then
    # The fortunes' colour escapes and separators are no text.
    sed -e 's/\x1b\[[0-9;]*m//g' -e '/^%$/d' /usr/share/games/fortunes/chinese > "$WORK/all.txt"
    head -n 8000 "$WORK/all.txt" > "$WORK/fortunes-zh.txt"
    texts+=("$WORK/fortunes-zh.txt")
  fi
fi
for text in "${texts[@]}"; do
  echo "== $(basename "$text")"
  start=${EPOCHREALTIME}
  "$TOOL" "$text" > "$WORK/icu.txt"
  end=${EPOCHREALTIME}
  echo "ICU (segment_words, whole command): $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') s"
  "$PYTHON" bench/segment_chinese.py "$text" "$WORK/icu.txt"
done
