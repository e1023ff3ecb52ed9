#!/usr/bin/env python3
"""Draws the function tree's icon strip: 17 frames of 16 x 16 side by side, as an RGBA PNG.

Frames 0 and 1 are spare; 2 to 16 are the spot panel's items in order: buy, sell, cancel,
the query group and its six pages, alerts, the subscription group and its two pages, password.
"""
import struct
import sys
import zlib

W, H, FRAMES = 16, 16, 17

# Pictograms on an 8 x 8 grid ("#" drawn), doubled to 16 x 16.
GLYPHS = {
    "up":     ["...##...", "..####..", ".######.", "########", "...##...", "...##...", "...##...", "........"],
    "down":   ["........", "...##...", "...##...", "...##...", "########", ".######.", "..####..", "...##..."],
    "cross":  ["#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "#......#"],
    "search": [".####...", "#....#..", "#....#..", "#....#..", ".####...", ".....#..", "......#.", ".......#"],
    "list":   ["........", "#.#####.", "........", "#.#####.", "........", "#.#####.", "........", "#.#####."],
    "bell":   ["...##...", "..####..", ".######.", ".######.", ".######.", "########", "........", "...##..."],
    "plus":   ["...##...", "...##...", "...##...", "########", "########", "...##...", "...##...", "...##..."],
    "key":    [".###....", "#...#...", "#...####", "#...#.#.", ".###..#.", "........", "........", "........"],
    "dot":    ["........", "........", "...##...", "..####..", "..####..", "...##...", "........", "........"],
}
# (glyph, colour) per frame.
FRAME_ART = [
    ("dot", (128, 128, 128)), ("dot", (128, 128, 128)),
    ("up", (230, 40, 40)), ("down", (40, 170, 60)), ("cross", (220, 140, 30)), ("search", (60, 120, 220)),
    ("list", (60, 120, 220)), ("list", (90, 140, 210)), ("list", (110, 150, 200)), ("list", (130, 110, 200)),
    ("list", (150, 100, 190)), ("list", (170, 90, 180)), ("bell", (230, 180, 30)), ("plus", (40, 160, 160)),
    ("list", (40, 160, 160)), ("list", (60, 150, 150)), ("key", (200, 160, 40)),
]


def pixels():
    rows = []
    for y in range(H):
        row = bytearray()
        for f in range(FRAMES):
            glyph, colour = FRAME_ART[f]
            for x in range(W):
                on = GLYPHS[glyph][y // 2][x // 2] == "#"
                row += bytes(colour + (255,)) if on else b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + r for r in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(png(W * FRAMES, H, pixels()))
