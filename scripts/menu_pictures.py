#!/usr/bin/env python3
"""Draws the menu's pictures into content/pictures: the loading screen and the icons of the
character types. Plain shapes, written as PNG with the standard library only."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "pictures")


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def loading(x, y):
    # Dusk over a dark ridge, with a band of light along the horizon.
    w, h = 320, 180
    t = y / h
    ridge = h * 0.62 + 10 * math.sin(x / 23.0) + 6 * math.sin(x / 7.0)
    if y > ridge:
        return (18, 22, 20, 255)
    glow = max(0.0, 1 - abs(t - 0.58) * 6)
    return (int(30 + 140 * glow), int(34 + 70 * glow), int(52 + 20 * glow), 255)


def figure(body, accent):
    def pixel(x, y):
        cx, size = 48, 96
        head = (x - cx) ** 2 + (y - 30) ** 2 < 14 ** 2
        torso = abs(x - cx) < 20 - max(0, (y - 50)) * 0.1 and 46 < y < 88
        if head:
            return (235, 200, 160, 255)
        if torso:
            return accent if abs(x - cx) < 4 else body
        return (0, 0, 0, 0) if (x - cx) ** 2 + (y - size / 2) ** 2 > 46 ** 2 else (40, 46, 56, 255)
    return pixel


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "loading.png"), 320, 180, loading)
    write_png(os.path.join(OUT, "black.png"), 4, 4, lambda x, y: (0, 0, 0, 255))
    write_png(os.path.join(OUT, "hero_survivor.png"), 96, 96, figure((120, 90, 60, 255), (210, 120, 40, 255)))
    write_png(os.path.join(OUT, "hero_creative.png"), 96, 96, figure((60, 110, 170, 255), (240, 220, 90, 255)))
    with open(os.path.join(OUT, "LICENSE.txt"), "w") as f:
        f.write("Pictures drawn by scripts/menu_pictures.py for Borvek; same licence as the game.\n")
