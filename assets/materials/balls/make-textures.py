#!/usr/bin/env python3
"""Writes the small ball skin textures of this folder as PNG files (no image library needed)."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 64


def write_png(name, pixel):
    rows = b""
    for y in range(SIZE):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(png)


def candy(x, y):
    # Diagonal red and white bands; on the sphere they wind round like a sweet.
    return (235, 40, 60) if ((x + y) // 8) % 2 == 0 else (250, 246, 240)


def tiger(x, y):
    wave = math.sin(x / SIZE * 2 * math.pi * 3) * 4 + math.sin(x / SIZE * 2 * math.pi * 7) * 1.5
    band = (y + wave) % 16
    return (25, 20, 18) if band < 4.5 else (255, 140, 20)


def checker(x, y):
    return (24, 24, 30) if ((x // 8) + (y // 8)) % 2 == 0 else (248, 248, 248)


def galaxy(x, y):
    # Deep violet swirl with a few bright specks.
    t = math.sin(x * 0.21 + math.sin(y * 0.17) * 2.0) * 0.5 + 0.5
    base = (int(40 + 70 * t), int(18 + 30 * t), int(110 + 110 * t))
    h = (x * 73856093 ^ y * 19349663) & 0xFFFF
    return (255, 255, 255) if h % 97 == 0 else base


if __name__ == "__main__":
    write_png("CandyStripes.png", candy)
    write_png("TigerStripes.png", tiger)
    write_png("Checker.png", checker)
    write_png("Galaxy.png", galaxy)
