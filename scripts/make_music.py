#!/usr/bin/env python3
"""Makes the menu's music loop, content/sounds/menu_music.wav (run from anywhere).

A slow arpeggio over four chords, plucked sine tones with a soft fifth, whose length is a whole
number of beats so it loops without a click. Deterministic: run it again after changing it."""
import math
import os
import struct
import wave

RATE = 11025
BEAT = 0.25  # seconds per note
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")

# Four chords of four notes each (semitones above A3 = 220 Hz), each played twice upwards.
CHORDS = [[0, 3, 7, 12], [-4, 0, 3, 8], [-2, 2, 5, 10], [-5, -1, 2, 7]]


def note(semitones, seconds):
    freq = 220.0 * 2 ** (semitones / 12.0)
    count = int(seconds * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        envelope = math.exp(-4.0 * t) * min(1.0, t * 200)
        # Falls to nothing by the note's end, so the joins stay silent.
        envelope *= 1.0 - i / count
        out.append(envelope * (0.6 * math.sin(2 * math.pi * freq * t) + 0.2 * math.sin(3 * math.pi * freq * t)))
    return out


def main():
    samples = []
    for chord in CHORDS:
        for _ in range(2):
            for semitones in chord:
                samples += note(semitones, BEAT)
    path = os.path.join(ROOT, "menu_music.wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * 0.5)) * 32000)) for s in samples))
    print(path, len(samples) / RATE, "s")


if __name__ == "__main__":
    main()
