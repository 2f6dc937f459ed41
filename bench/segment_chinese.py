#!/usr/bin/python3
"""Compares the program's cut of a Chinese text into words (ICU's dictionary, as
bench/segment_words prints it) with Debian's python3-jieba on the same lines.

    bench/segment_chinese.py TEXT.txt ICU_WORDS.txt

Both segmentations keep only words with a letter or a digit (marks and spaces dropped). Printed:
the words of each, the boundaries they share (precision and recall of ICU's word ends against
jieba's, over the same characters), the share of words cut the same, the most frequent words of
each, sample lines side by side and each segmenter's time.
"""
import collections
import sys
import time
import unicodedata

import jieba


def is_word(token):
    return any(unicodedata.category(c)[0] in "LN" for c in token)


def ends(words):
    """The positions where words end, counted over the characters of the words alone."""
    out, pos = set(), 0
    for w in words:
        pos += len(w)
        out.add(pos)
    return out


def spans(words):
    out, pos = set(), 0
    for w in words:
        out.add((pos, pos + len(w)))
        pos += len(w)
    return out


def main():
    text_path, icu_path = sys.argv[1], sys.argv[2]
    lines = open(text_path, encoding="utf-8").read().split("\n")
    icu_lines = open(icu_path, encoding="utf-8").read().split("\n")
    jieba.setLogLevel(60)
    jieba.initialize()
    start = time.perf_counter()
    jieba_lines = [[w for w in jieba.cut(line) if is_word(w)] for line in lines]
    jieba_seconds = time.perf_counter() - start

    icu_total = jieba_total = same_words = 0
    shared_ends = icu_ends = jieba_ends = 0
    icu_counts, jieba_counts = collections.Counter(), collections.Counter()
    samples = []
    mismatched_lines = 0
    for i, line in enumerate(lines):
        icu = [w for w in (icu_lines[i].split(" ") if i < len(icu_lines) else []) if w and is_word(w)]
        jb = jieba_lines[i]
        if "".join(icu) != "".join(jb):
            # The two kept other characters (a letter one calls a mark): compare only lines
            # whose word characters agree.
            mismatched_lines += 1
            continue
        icu_total += len(icu)
        jieba_total += len(jb)
        icu_counts.update(icu)
        jieba_counts.update(jb)
        a, b = ends(icu), ends(jb)
        shared_ends += len(a & b)
        icu_ends += len(a)
        jieba_ends += len(b)
        same_words += len(spans(icu) & spans(jb))
        if icu != jb and len(samples) < 8 and 8 <= len("".join(icu)) <= 40:
            samples.append((" ".join(icu), " ".join(jb)))

    def share(a, b):
        return 100.0 * a / b if b else 0.0

    print(f"lines compared: {len(lines) - mismatched_lines} of {len(lines)}")
    print(f"words: ICU {icu_total}, jieba {jieba_total}")
    print(f"word ends shared: {shared_ends}; precision {share(shared_ends, icu_ends):.1f}%, "
          f"recall {share(shared_ends, jieba_ends):.1f}% (ICU's ends against jieba's)")
    print(f"words cut the same: {share(same_words, icu_total):.1f}% of ICU's, "
          f"{share(same_words, jieba_total):.1f}% of jieba's")
    print(f"jieba: {jieba_seconds:.2f} s for {sum(len(l) for l in lines)} characters")
    print("top words, ICU:   " + " ".join(f"{w}:{c}" for w, c in icu_counts.most_common(15) if len(w) > 1))
    print("top words, jieba: " + " ".join(f"{w}:{c}" for w, c in jieba_counts.most_common(15) if len(w) > 1))
    for icu, jb in samples:
        print(f"  ICU:   {icu}\n  jieba: {jb}")


if __name__ == "__main__":
    main()
