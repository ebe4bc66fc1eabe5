#!/usr/bin/env python3
"""Writes the pixels of an 8-bit RGBA PNG as a C++ header, so that the program
sets its window icon without decoding a PNG at start-up (the decoder's first
use costs more memory than the icon itself).
  icon_pixels.py INPUT.png OUTPUT.h NAME"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"icon_pixels: {path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        sys.exit(f"icon_pixels: {path} must be 8-bit RGBA, not interlaced")
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            a = row[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + a) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + b) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
            elif kind != 0:
                sys.exit(f"icon_pixels: unknown filter {kind}")
        rows.append(bytes(row))
        previous = row
    return width, height, b"".join(rows)


def main():
    source, output, name = sys.argv[1:4]
    width, height, pixels = read_png(source)
    lines = [f"// Made by scripts/icon_pixels.py from {source.split('/')[-1]}: RGBA, row by row.",
             "#pragma once", "",
             f"inline constexpr int {name}Width = {width};",
             f"inline constexpr int {name}Height = {height};",
             f"alignas(4) inline constexpr unsigned char {name}[] = {{"]
    for start in range(0, len(pixels), 16):
        lines.append("    " + ", ".join(str(b) for b in pixels[start:start + 16]) + ",")
    lines.append("};")
    open(output, "w").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
