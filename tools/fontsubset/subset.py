#!/usr/bin/env python3
"""Cuts a font down to the characters the game can show.

    subset.py [--face FAMILY] [--lines-like FONT] OUT IN TEXT_FILE[:COLUMN]...

The characters are printable ASCII (numbers, gold and scores are formatted at run time)
and every character of the text files: tables (CSV) as they stand, or only the column
of that name (Language_ComparisonTable.csv:japanese for the Japanese face), templates
(JSON) by their string values, anything else (the characters the code writes, listed by
codechars.py) as it stands. Arabic brings its joined forms (Presentation Forms-B). Glyph outlines, metrics and kerning are kept as they are, so text
measures and draws exactly as with the whole font. A font collection (.ttc) gives the
face whose family --face names ("Noto Sans CJK SC"). --lines-like gives the font the line
height of another (its ascent and descent, in ems), so a face with taller lines than the
one the labels were designed with fits the same labels. Needs fontTools (Debian: fonttools).
"""
import csv
import io
import json
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont


def characters(spec):
    path, _, column = spec.partition(":") if spec.count(":") == 1 else (spec, "", "")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if column:
        rows = list(csv.DictReader(io.StringIO("".join(l for l in io.StringIO(text) if not l.startswith("#")))))
        if not rows or column not in rows[0]:
            raise OSError(f"no column '{column}'")
        return set("".join(row[column] for row in rows))
    if not path.endswith(".json"):
        return set(text)
    found = set()

    def walk(value):
        if isinstance(value, str):
            found.update(value)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, dict):
            for v in value.values():
                walk(v)

    while text.startswith("//"):  # a generated template's header line
        text = text.split("\n", 1)[1] if "\n" in text else ""
    walk(json.loads(text))
    return found


def face_number(font_file, family):
    try:
        collection = TTCollection(font_file, lazy=True)
    except Exception as e:
        sys.exit(f"subset.py: {font_file}: not a readable font collection ({e})")
    for number, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == family:
            return number
    sys.exit(f"subset.py: {font_file}: no face of the family '{family}'")


def set_lines_like(font, reference_file):
    try:
        reference = TTFont(reference_file, lazy=True)
    except Exception as e:
        sys.exit(f"subset.py: {reference_file}: not a readable font ({e})")
    scale = font["head"].unitsPerEm / reference["head"].unitsPerEm
    ascent = round(reference["hhea"].ascent * scale)
    descent = round(reference["hhea"].descent * scale)
    font["hhea"].ascent, font["hhea"].descent, font["hhea"].lineGap = ascent, descent, 0
    font["OS/2"].usWinAscent, font["OS/2"].usWinDescent = ascent, -descent


def main(argv):
    family = lines_like = None
    while argv[:1] in (["--face"], ["--lines-like"]) and len(argv) > 1:
        if argv[0] == "--face":
            family = argv[1]
        else:
            lines_like = argv[1]
        argv = argv[2:]
    if len(argv) < 3:
        sys.exit("usage: subset.py [--face FAMILY] [--lines-like FONT] OUT IN TEXT_FILE...")
    out, font_file, texts = argv[0], argv[1], argv[2:]
    wanted = {chr(c) for c in range(0x20, 0x7F)} | {"\u00a0", "\ufffd"}
    for path in texts:
        try:
            wanted |= characters(path)
        except (OSError, UnicodeDecodeError, json.JSONDecodeError) as e:
            sys.exit(f"subset.py: {path}: {e}")
    wanted = {c for c in wanted if c.isprintable() or c == "\u00a0"}
    if any("\u0621" <= c <= "\u064a" for c in wanted):
        # Arabic is drawn in its joined forms, which the game makes as it lays a line out
        # (engine/ui/RightToLeft.cpp): Presentation Forms-B, lam-alef ligatures included.
        wanted |= {chr(c) for c in range(0xFE70, 0xFEFD)}
    options = subset.Options()
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]  # the licence and the names stay
    options.notdef_outline = True
    options.hinting = False  # drawn by stb_truetype, which does not hint
    options.drop_tables += ["FFTM"]  # a font tool's timestamp
    if family is not None:
        options.font_number = face_number(font_file, family)
    try:
        font = subset.load_font(font_file, options)
    except Exception as e:  # fontTools raises many kinds for a damaged file
        sys.exit(f"subset.py: {font_file}: not a readable font ({e})")
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(wanted)))
    subsetter.subset(font)
    if lines_like is not None:
        set_lines_like(font, lines_like)
    subset.save_font(font, out, options)


if __name__ == "__main__":
    main(sys.argv[1:])
