#!/usr/bin/env python3
"""Writes the smoke test's picture: a 160x160 RGBA PNG, a yellow disc in a
red ring with a half-transparent white halo on a transparent ground, so
that both drawing and alpha blending show."""
import struct
import sys
import zlib

SIZE = 160


def pixel(x, y):
    cx = cy = (SIZE - 1) / 2
    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if d < 60:
        return (255, 210, 63, 255)
    if d < 70:
        return (200, 40, 40, 255)
    if d < 79:
        return (255, 255, 255, 128)
    return (0, 0, 0, 0)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
