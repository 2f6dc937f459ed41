#!/usr/bin/env bash
# Time and peak memory of `count` on the frequency forms of other tools, against the program's own
# "word: count" lines of the same entries, and on a plain text of the same size whose lines hold
# commas (which must stay a text and should cost no more than before). Run after building:
#   bench/freq_formats_memory.sh [ENTRIES]      (default 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=build/nembrisca-cli
[ -x "$CLI" ] || { echo "build nembrisca-cli first (./test or cmake --build build)" >&2; exit 1; }
N=${1:-1000000}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
export QT_QPA_PLATFORM=offscreen NEMBRISCA_DATA="$OUT/data"
python3 - "$N" "$OUT" <<'PY'
import os, random, sys
n, out = int(sys.argv[1]), sys.argv[2]
random.seed(1)
words = ['w%07d' % i for i in range(n)]
counts = [random.randint(1, 1000) for _ in range(n)]
pairs = list(zip(words, counts))
def write(name, text):
    with open(os.path.join(out, name), 'w', encoding='utf-8') as f:
        f.write(text)
write('colon.txt', ''.join('%s: %d\n' % p for p in pairs))
write('header.csv', 'word,count\n' + ''.join('%s,%d\n' % p for p in pairs))
write('countfirst.tsv', ''.join('%d\t%s\n' % (c, w) for w, c in pairs))
write('object.json', '{' + ','.join('"%s": %d' % p for p in pairs) + '}')
write('pairs.json', '[' + ','.join('["%s", %d]' % p for p in pairs) + ']')
os.makedirs(os.path.join(out, 'parts'))
for k in range(4):
    write('parts/part-%05d' % k, ''.join('(%s, %d)\n' % p for p in pairs[k::4]))
# Ngram: a quarter of the words, four years each, so as many rows as the other forms have lines.
write('ngram.tsv', ''.join('%s\t%d\t%d\t1\n' % (w, y, c) for w, c in pairs[: n // 4] for y in (1999, 2000, 2001, 2002)))
write('text.txt', ''.join('the %s of a text, and then %d more, and so on.\n' % p for p in pairs))
PY
printf '| source | form recognised | size | time | peak memory |\n|---|---|---|---|---|\n'
for f in colon.txt header.csv countfirst.tsv object.json pairs.json parts ngram.tsv text.txt; do
  path="$OUT/$f"
  size=$(du -sm "$path" | cut -f1)
  /usr/bin/time -f '%e %M' -o "$OUT/time" "$CLI" count "$path" > /dev/null 2> "$OUT/err" || true
  form=$(sed -n 's/^count: frequency source read as //p' "$OUT/err")
  read -r wall peak < "$OUT/time"
  printf '| %s | %s | %s MB | %s s | %s MB |\n' "$f" "${form:-running text}" "$size" "$wall" "$((peak / 1024))"
done
