#!/usr/bin/env python3
"""Compares PNG files pairwise: prints the mean absolute difference per channel
(0-255) of each pair and fails when one reaches the limit or the sizes differ.
Reads 8-bit non-interlaced greyscale, RGB and RGBA PNGs with the standard
library alone.
Usage: scripts/png_diff.py LIMIT A1 B1 [A2 B2 ...]"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace != 0 or colour not in (0, 2, 6):
                raise ValueError(f"{path}: only 8-bit non-interlaced grey, RGB or RGBA")
            channels = {0: 1, 2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    if channels == 1:
        rows = [bytes(v for g in r for v in (g, g, g, 255)) for r in rows]
    elif channels == 3:
        rows = [bytes(v for i in range(0, len(r), 3) for v in (r[i], r[i + 1], r[i + 2], 255)) for r in rows]
    return width, height, b"".join(rows)


def compare(a, b, limit):
    """The line telling how far picture b is from picture a, and whether it is
    below the limit. Files alike byte for byte are alike without decoding."""
    if open(a, "rb").read() == open(b, "rb").read():
        return f"{b}: the same file ok", True
    wa, ha, pa = read_png(a)
    wb, hb, pb = read_png(b)
    if (wa, ha) != (wb, hb):
        return f"{b}: {wb}x{hb}, not {wa}x{ha}", False
    mean = sum(abs(x - y) for x, y in zip(pa, pb)) / len(pa)
    ok = mean < limit
    return f"{b}: mean difference {mean:.3f} of 255 per channel {'ok' if ok else 'TOO MUCH'}", ok


def main():
    limit = float(sys.argv[1])
    pairs = sys.argv[2:]
    failed = False
    for a, b in zip(pairs[0::2], pairs[1::2]):
        line, ok = compare(a, b, limit)
        print(line)
        failed |= not ok
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
