#!/usr/bin/env python3
"""Draws the scroll bar's skin images into the program's interface folder.

SliderBkImg.png    the track, stretched over the whole bar
SliderUpBtn.png    four 17 x 17 frames side by side: normal, hot, pressed, unused
SliderDownBtn.png  the same, arrow pointing down
SliderBox.png      four 17 x 32 thumb frames side by side; rows 0-3 top cap, 4-13 body,
                   14-27 grip, 28-31 bottom cap (the bar stretches the body, keeps the rest)

Only the standard library: PNG is written by hand (RGBA, deflated rows).
"""
import os
import struct
import sys
import zlib

SIZE = 17
BOX_ROWS = 32

# Per state: face, edge, arrow/grip ink (RGBA).
STATES = [
    ((0xD9, 0xDD, 0xE3, 255), (0xA3, 0xAB, 0xB6, 255), (0x4A, 0x52, 0x5C, 255)),  # normal
    ((0xC4, 0xDD, 0xF6, 255), (0x5E, 0x97, 0xD0, 255), (0x1F, 0x4E, 0x86, 255)),  # hot
    ((0x8F, 0xB8, 0xE2, 255), (0x3A, 0x6F, 0xAA, 255), (0x10, 0x2E, 0x55, 255)),  # pressed
    ((0xE6, 0xE6, 0xE6, 255), (0xC0, 0xC0, 0xC0, 255), (0xA0, 0xA0, 0xA0, 255)),  # unused
]


class Image:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1):
            self.set(x, y0, c)
            self.set(x, y1 - 1, c)
        for y in range(y0, y1):
            self.set(x0, y, c)
            self.set(x1 - 1, y, c)

    def save(self, path):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for c in row:
                raw.extend(c)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def shade(c, d):
    return tuple(max(0, min(255, v + d)) for v in c[:3]) + (c[3],)


def track():
    img = Image(SIZE, 64)
    for x in range(SIZE):
        # Slightly hollow across the bar, edges darker.
        d = abs(2 * x - (SIZE - 1))
        img.rect(x, 0, x + 1, 64, shade((0xEC, 0xEE, 0xF1, 255), -d))
    return img


def arrows(up):
    img = Image(SIZE * 4, SIZE)
    for s, (face, edge, ink) in enumerate(STATES):
        x0 = s * SIZE
        img.rect(x0 + 1, 1, x0 + SIZE - 1, SIZE - 1, face)
        img.frame(x0, 0, x0 + SIZE, SIZE, edge)
        # A 7-wide triangle centred on the button.
        for i in range(4):
            y = 6 + i if up else 10 - i
            img.rect(x0 + 8 - i, y, x0 + 9 + i, y + 1, ink)
    return img


def thumb():
    img = Image(SIZE * 4, BOX_ROWS)
    for s, (face, edge, ink) in enumerate(STATES):
        x0 = s * SIZE
        img.rect(x0 + 1, 0, x0 + SIZE - 1, BOX_ROWS, face)
        for y in range(BOX_ROWS):
            img.set(x0 + 1, y, edge)
            img.set(x0 + SIZE - 2, y, edge)
        # Rounded caps: rows 0-3 and the last four.
        for y, inset in ((0, 3), (1, 2), (2, 1), (3, 1)):
            for yy in (y, BOX_ROWS - 1 - y):
                img.rect(x0 + 1, yy, x0 + 1 + inset, yy + 1, (0, 0, 0, 0))
                img.rect(x0 + SIZE - 1 - inset, yy, x0 + SIZE - 1, yy + 1, (0, 0, 0, 0))
                img.set(x0 + 1 + inset, yy, edge)
                img.set(x0 + SIZE - 2 - inset, yy, edge)
        img.rect(x0 + 4, 0, x0 + SIZE - 4, 1, edge)
        img.rect(x0 + 4, BOX_ROWS - 1, x0 + SIZE - 4, BOX_ROWS, edge)
        # Grip: three ridges in rows 14-27.
        for y in (17, 20, 23):
            img.rect(x0 + 5, y, x0 + SIZE - 5, y + 1, ink)
            img.rect(x0 + 5, y + 1, x0 + SIZE - 5, y + 2, shade(face, 30))
    return img


def main(out):
    os.makedirs(out, exist_ok=True)
    track().save(os.path.join(out, "SliderBkImg.png"))
    arrows(True).save(os.path.join(out, "SliderUpBtn.png"))
    arrows(False).save(os.path.join(out, "SliderDownBtn.png"))
    thumb().save(os.path.join(out, "SliderBox.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "interface")
