#!/usr/bin/env python3
"""Makes the help the desktop program shows on F1 (data/Help/English.md) from the README's sections
for the people who use the program, so that the two never say different things. The German and French
help beside it (Deutsch.md, Français.md) are kept by hand as translations: update them when English.md changes.

    tools/make_help.py            # writes data/Help/English.md
"""

import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SECTIONS = [
    "The desktop program",
    "Colours",
    "Shape masks",
    "Text sources",
    "Data folders, projects and raw data",
    "Editing a finished glossel",
    "Words on curves and vector files",
    "Videos",
    "Printing, posters and fonts",
    "The classroom face",
    "Filling the canvas",
]


def main():
    text = (ROOT / "README.md").read_text(encoding="utf-8")
    parts = re.split(r"(?m)^## ", text)
    wanted = {}
    for part in parts[1:]:
        title, _, body = part.partition("\n")
        if title.strip() in SECTIONS:
            # Pictures of the repository are not beside the help; the text says what they show.
            body = "\n".join(line for line in body.splitlines() if not line.lstrip().startswith("!["))
            wanted[title.strip()] = body.strip()
    missing = [s for s in SECTIONS if s not in wanted]
    if missing:
        raise SystemExit("make_help: the README has no section " + ", ".join(missing))
    out = ["# Nembrisca help", ""]
    for title in SECTIONS:
        out += ["## " + title, "", wanted[title], ""]
    target = ROOT / "data" / "Help" / "English.md"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text("\n".join(out), encoding="utf-8")
    print(f"wrote {target.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
