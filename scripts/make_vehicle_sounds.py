#!/usr/bin/env python3
"""Makes the vehicles' sounds under content/sounds (run from anywhere; the output is deterministic).

An engine is a loop of a low buzz with its harmonics, a skid is band-limited hiss, a clash is a
thud with a metallic ring, a rover's jet is a rising whine over rumble."""
import math
import os
import random
import struct
import wave

RATE = 22050
SOUNDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


def write_wav(name, samples):
    with wave.open(os.path.join(SOUNDS, name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def engine_loop(seconds=1.0, hz=55.0):
    # Whole periods, so the loop joins without a click.
    count = int(seconds * RATE)
    period = RATE / hz
    count = int(round(count / period) * period)
    out = []
    for i in range(count):
        phase = 2 * math.pi * hz * i / RATE
        s = 0.45 * math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.15 * math.sin(3 * phase + 0.5)
        s += 0.1 * (1 if math.sin(phase * 0.5) > 0 else -1) * 0.3
        out.append(s * 0.8)
    return out


def hiss(seconds, seed, low_pass, level):
    rng = random.Random(seed)
    out, prev = [], 0.0
    for _ in range(int(seconds * RATE)):
        prev += low_pass * (rng.uniform(-1, 1) - prev)
        out.append(prev * level)
    return out


def clash(seconds=0.5):
    rng = random.Random(7)
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        thud = math.sin(2 * math.pi * 70 * t) * math.exp(-t * 12)
        ring = 0.4 * math.sin(2 * math.pi * 820 * t) * math.exp(-t * 9)
        out.append(0.9 * thud + ring + rng.uniform(-1, 1) * 0.3 * math.exp(-t * 30))
    return out


def jet(seconds=1.0):
    rumble = hiss(seconds, 11, 0.05, 1.5)
    out = []
    for i, r in enumerate(rumble):
        t = i / RATE
        out.append(0.5 * math.sin(2 * math.pi * 440 * t) * 0.4 + r * 0.6)
    return out


if __name__ == "__main__":
    write_wav("car_engine.wav", engine_loop())
    write_wav("car_skid.wav", hiss(0.8, 3, 0.6, 0.5))
    write_wav("car_clash.wav", clash())
    write_wav("rover_jet.wav", jet())
