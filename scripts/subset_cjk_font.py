#!/usr/bin/python3
"""Cuts the CJK font down to the characters the program's own texts use.

The full Chinese font is several megabytes of glyphs and tables, most of which a
calculator never draws; loading only what our texts need keeps start-up memory
small. Characters outside the subset still fall back to the full system font.

usage: subset_cjk_font.py FONT OUTPUT FAMILY SOURCE...
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Words the program builds at run time that no source file spells out in full.
EXTRA = "零壹贰叁肆伍陆柒捌玖拾佰仟万亿元角分负整一二三四五六七八九十百千点年月日时星期"


def used_characters(paths):
    chars = set(EXTRA)
    for path in paths:
        with open(path, encoding="utf-8") as source:
            chars.update(c for c in source.read() if ord(c) > 0x7F)
    return "".join(sorted(chars))


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    font_path, output, family, sources = argv[1], argv[2], argv[3], argv[4:]
    font = TTFont(font_path)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=used_characters(sources))
    subsetter.subset(font)
    # Its own family name, so it never stands in for the full font.
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 6:
            record.string = family.replace(" ", "")
    font.save(output)


if __name__ == "__main__":
    main(sys.argv)
