#!/usr/bin/env python3
"""Makes data/Stopwords/<code>.txt from the stopwords-iso package of the npm registry.

    tools/make_stopwords.py [PACKAGE]

PACKAGE is the package's .tgz or its unpacked folder; without it, `npm pack` fetches the pinned
version into a temporary folder. Only the package's JSON is read: nothing of it is run. Each list
is written one word a line, in code-point order, without duplicates or blank lines, UTF-8 without
a byte-order mark, so that running the script again gives the same files.
"""

import json
import os
import subprocess
import sys
import tarfile
import tempfile

VERSION = "1.1.0"

# The lists shipped: the languages counting offers (those with a Snowball stemmer and the others
# people ask for). The codes are those of the package and of the data files.
LANGUAGES = [
    "ar", "ca", "da", "de", "el", "en", "es", "eu", "fi", "fr", "ga", "hi", "hu", "hy", "id",
    "it", "ja", "ko", "lt", "nl", "no", "pl", "pt", "ro", "ru", "sv", "th", "tr", "uk", "zh",
]

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, "..", "data", "Stopwords")


def load_json(package):
    if os.path.isdir(package):
        with open(os.path.join(package, "stopwords-iso.json"), encoding="utf-8") as f:
            return json.load(f)
    with tarfile.open(package) as archive:
        member = archive.getmember("package/stopwords-iso.json")
        return json.loads(archive.extractfile(member).read().decode("utf-8"))


def fetch(folder):
    subprocess.run(["npm", "pack", "--silent", f"stopwords-iso@{VERSION}"], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(folder, f"stopwords-iso-{VERSION}.tgz")


def main():
    with tempfile.TemporaryDirectory() as folder:
        package = sys.argv[1] if len(sys.argv) > 1 else fetch(folder)
        lists = load_json(package)
    os.makedirs(TARGET, exist_ok=True)
    for code in LANGUAGES:
        words = sorted({w.strip() for w in lists[code] if w.strip() and "\n" not in w})
        with open(os.path.join(TARGET, f"{code}.txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(words) + "\n")
        print(f"{code}: {len(words)} words")


if __name__ == "__main__":
    main()
