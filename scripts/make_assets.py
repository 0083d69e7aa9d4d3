#!/usr/bin/env python3
"""Makes the game's own sound and picture files under content/ (run from the repository root).

Everything is synthesised here: shots are shaped noise, reloads are clicks, the crosshair marks
are drawn pixel by pixel. Run it again after changing a recipe; the output is deterministic."""
import math
import os
import random
import struct
import wave
import zlib

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write_wav(name, samples):
    path = os.path.join(ROOT, "sounds", name)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def noise_burst(seconds, decay, seed, low_pass=0.5, tone=0.0, tone_hz=0.0):
    rng = random.Random(seed)
    out, prev = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        prev = prev + low_pass * (rng.uniform(-1, 1) - prev)
        s = prev + tone * math.sin(2 * math.pi * tone_hz * t)
        out.append(s * math.exp(-t * decay))
    return out


def clicks(times, seconds, seed):
    out = [0.0] * int(seconds * RATE)
    rng = random.Random(seed)
    for at in times:
        start = int(at * RATE)
        for i in range(int(0.03 * RATE)):
            if start + i < len(out):
                out[start + i] += rng.uniform(-1, 1) * math.exp(-i / (0.004 * RATE)) * 0.8
    return out


def write_png(name, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(ROOT, "pictures", name), "wb") as out:
        out.write(png)


def cross(size, gap, thickness, colour, ring=0):
    centre = (size - 1) / 2

    def pixel(x, y):
        dx, dy = abs(x - centre), abs(y - centre)
        on = (dx <= thickness / 2 and dy >= gap) or (dy <= thickness / 2 and dx >= gap)
        if ring:
            on = on or abs(math.hypot(dx, dy) - ring) < 0.8
        return colour if on else (0, 0, 0, 0)

    return pixel


def diagonal_cross(size, gap, colour):
    centre = (size - 1) / 2

    def pixel(x, y):
        dx, dy = x - centre, y - centre
        on = abs(abs(dx) - abs(dy)) <= 1 and math.hypot(dx, dy) >= gap
        return colour if on else (0, 0, 0, 0)

    return pixel


def solid(colour):
    def pixel(x, y):
        return colour

    return pixel


def framed(width, height, colour, edge):
    def pixel(x, y):
        return edge if x in (0, width - 1) or y in (0, height - 1) else colour

    return pixel


def disc(size, colour, mark=None):
    centre = (size - 1) / 2

    def pixel(x, y):
        dx, dy = abs(x - centre), abs(y - centre)
        if math.hypot(dx, dy) > size / 2 - 1:
            return (0, 0, 0, 0)
        if mark and mark(dx, dy):
            return (255, 255, 255, 255)
        return colour

    return pixel


# Item pictures of the slot lists: one shape per family, one colour per kind.
ITEM_ICONS = {
    "apple": ("round", (200, 40, 40)), "berries": ("dots", (120, 40, 150)), "corn": ("tall", (230, 200, 50)),
    "corn_seed": ("dots", (200, 170, 80)), "raw_meat": ("round", (220, 110, 120)),
    "cooked_meat": ("round", (140, 80, 40)), "water_bottle": ("tall", (60, 140, 230)),
    "medkit": ("plus", (230, 230, 230)), "fuel_can": ("tall", (200, 60, 30)),
    "wood": ("bars", (150, 100, 50)), "stone": ("round", (130, 130, 130)), "metal": ("bars", (170, 180, 200)),
    "wooden_floor": ("frame", (170, 120, 60)), "wooden_wall": ("frame", (120, 80, 40)),
    "storage_box": ("frame", (200, 140, 70)), "stove": ("frame", (80, 80, 90)),
    "axe": ("slash", (180, 120, 60)), "knife": ("slash", (200, 200, 210)), "rifle": ("slash", (70, 70, 80)),
    "rifle_ammo": ("dots", (210, 170, 60)), "grenade": ("round", (70, 110, 50)), "backpack": ("frame", (90, 110, 60)),
}


def item_icon(size, shape, rgb):
    colour = rgb + (255,)
    c = (size - 1) / 2
    r = size * 0.36

    def pixel(x, y):
        dx, dy = x - c, y - c
        inside = {
            "round": math.hypot(dx, dy) < r,
            "dots": any(math.hypot(x - px, y - py) < size * 0.12 for px, py in
                        ((c - r / 2, c - r / 2), (c + r / 2, c - r / 3), (c, c + r / 2))),
            "tall": abs(dx) < r * 0.5 and abs(dy) < r,
            "plus": (abs(dx) < r * 0.3 and abs(dy) < r) or (abs(dy) < r * 0.3 and abs(dx) < r),
            "bars": abs(dx) < r and (int((dy + r) / (r * 0.5)) % 2 == 0) and abs(dy) < r,
            "frame": abs(dx) < r and abs(dy) < r and (abs(dx) > r * 0.7 or abs(dy) > r * 0.7 or abs(dx - dy) < 3),
            "slash": abs(dx + dy) < size * 0.09 and abs(dx) < r,
        }[shape]
        return colour if inside else (0, 0, 0, 0)

    return pixel


def main():
    os.makedirs(os.path.join(ROOT, "sounds"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "pictures"), exist_ok=True)
    write_wav("rifle_shot.wav", noise_burst(0.25, 22, 1, 0.6, 0.4, 90))
    write_wav("rifle_reload.wav", clicks([0.05, 0.35, 0.42], 0.6, 2))
    write_wav("rifle_reload_done.wav", clicks([0.0, 0.08], 0.2, 3))
    write_wav("axe_swing.wav", noise_burst(0.3, 9, 4, 0.08))
    write_wav("placed.wav", noise_burst(0.2, 30, 5, 0.15, 0.6, 140))
    write_wav("grenade_throw.wav", noise_burst(0.25, 14, 6, 0.05))
    write_wav("grenade_explosion.wav", noise_burst(0.9, 5, 7, 0.12, 0.5, 45))
    write_png("crosshair.png", 33, 33, cross(33, 5, 2, (255, 255, 255, 220)))
    write_png("crosshair_zoom.png", 65, 65, cross(65, 3, 1, (255, 255, 255, 230), ring=30))
    write_png("crosshair_hit.png", 33, 33, diagonal_cross(33, 6, (255, 60, 40, 255)))
    # Health, food and water slots of the head-up display.
    write_png("hud_bg.png", 100, 30, framed(100, 30, (20, 20, 20, 170), (230, 230, 230, 200)))
    write_png("hud_bar_health.png", 4, 4, solid((200, 40, 40, 230)))
    write_png("hud_bar_food.png", 4, 4, solid((210, 150, 40, 230)))
    write_png("hud_bar_water.png", 4, 4, solid((50, 130, 220, 230)))
    write_png("hud_icon_health.png", 50, 50, disc(50, (200, 40, 40, 255), lambda dx, dy: (dx < 4 and dy < 15) or (dy < 4 and dx < 15)))
    write_png("hud_icon_food.png", 50, 50, disc(50, (210, 150, 40, 255), lambda dx, dy: math.hypot(dx, dy) < 10))
    write_png("hud_icon_water.png", 50, 50, disc(50, (50, 130, 220, 255), lambda dx, dy: dx < 8 - dy / 3 and dy < 14))
    os.makedirs(os.path.join(ROOT, "pictures", "items"), exist_ok=True)
    for name, (shape, rgb) in ITEM_ICONS.items():
        write_png(os.path.join("items", name + ".png"), 64, 64, item_icon(64, shape, rgb))


if __name__ == "__main__":
    main()
