#!/usr/bin/python3
"""Cuts a font down to the characters the program's own texts use.

A full font is hundreds of kilobytes (the Chinese one several megabytes) of
glyphs and tables, most of which a calculator never draws, and the pages a
font touches count against start-up memory. The cut gets a family name of its
own, so it never stands in for the full font; characters outside it still fall
back to the full system font.

usage: subset_font.py [--ascii] FONT OUTPUT FAMILY SOURCE...
  --ascii   keep every printable ASCII character as well (for the Latin faces,
            which draw whatever the user types)
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Words the program builds at run time that no source file spells out in full.
EXTRA = "零壹贰叁肆伍陆柒捌玖拾佰仟万亿元角分负整一二三四五六七八九十百千点年月日时星期"
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))

# Name records: 1 family, 2 style, 4 full name, 6 PostScript name,
# 16 typographic family, 17 typographic style.
FAMILY_IDS = (1, 16)


def used_characters(paths, ascii_too):
    chars = set(EXTRA)
    if ascii_too:
        chars.update(ASCII)
    for path in paths:
        with open(path, encoding="utf-8") as source:
            chars.update(c for c in source.read() if ord(c) > 0x7F)
    return "".join(sorted(chars))


def style_of(font):
    names = font["name"]
    record = names.getName(17, 3, 1, 0x409) or names.getName(2, 3, 1, 0x409)
    return record.toUnicode() if record else "Regular"


def rename(font, family):
    style = style_of(font)
    for record in font["name"].names:
        if record.nameID in FAMILY_IDS:
            record.string = family
        elif record.nameID == 4:
            record.string = f"{family} {style}"
        elif record.nameID == 6:
            record.string = f"{family}-{style}".replace(" ", "")


def main(argv):
    args = argv[1:]
    ascii_too = bool(args) and args[0] == "--ascii"
    if ascii_too:
        args = args[1:]
    if len(args) < 4:
        sys.exit(__doc__)
    font_path, output, family, sources = args[0], args[1], args[2], args[3:]
    font = TTFont(font_path)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=used_characters(sources, ascii_too))
    subsetter.subset(font)
    rename(font, family)
    font.save(output)


if __name__ == "__main__":
    main(sys.argv)
