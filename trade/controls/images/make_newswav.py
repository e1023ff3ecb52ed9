#!/usr/bin/env python3
"""Writes the alert sound: a short two-note chime, 16-bit mono PCM at 22,050 Hz."""
import math
import struct
import sys
import wave

RATE = 22050


def note(freq, seconds, volume=0.45):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        # a quick attack and an exponential decay, so the note does not click
        env = min(1.0, i / (RATE * 0.005)) * math.exp(-4.0 * i / n)
        out.append(int(32767 * volume * env * math.sin(2 * math.pi * freq * i / RATE)))
    return out


def main(path):
    samples = note(880.0, 0.18) + note(1320.0, 0.30)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples))


if __name__ == "__main__":
    main(sys.argv[1])
