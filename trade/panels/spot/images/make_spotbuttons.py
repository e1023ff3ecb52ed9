#!/usr/bin/env python3
"""Draws the spot panel's button images into a folder: Btn_2.png (the top buttons and the
ticket's order button, 64 x 24 per state), Btn_1.png (the warehouse pages' reset button,
100 x 30 per state) and sysMin.png, sysMax.png, sysClose.png (the
caption buttons, 16 x 16 per state). Each holds four state frames stacked top to bottom:
normal, hot, pressed, disabled.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "controls", "images"))
from make_treelst import png  # noqa: E402

# Face and edge colours per state.
STATES = [((52, 58, 72), (96, 104, 124)), ((66, 82, 110), (140, 160, 200)),
          ((34, 40, 52), (70, 76, 92)), ((44, 44, 44), (64, 64, 64))]

GLYPHS = {
    "sysMin":   ["........", "........", "........", "........", "........", "........", ".######.", "........"],
    "sysMax":   ["........", ".######.", ".######.", ".#....#.", ".#....#.", ".#....#.", ".######.", "........"],
    "sysClose": ["........", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "........"],
}


def frame(width, height, state, glyph=None):
    face, edge = STATES[state]
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            border = x == 0 or y == 0 or x == width - 1 or y == height - 1
            colour = edge if border else tuple(min(255, c + (height - y) // 3) for c in face)
            if glyph and GLYPHS[glyph][y // 2][x // 2] == "#":
                colour = (220, 220, 220) if state != 3 else (120, 120, 120)
            row += bytes(colour + (255,))
        rows.append(bytes(row))
    return rows


def stacked(width, height, glyph=None):
    rows = []
    for state in range(4):
        rows += frame(width, height, state, glyph)
    return png(width, height * 4, rows)


if __name__ == "__main__":
    folder = sys.argv[1]
    with open(os.path.join(folder, "Btn_2.png"), "wb") as out:
        out.write(stacked(64, 24))
    with open(os.path.join(folder, "Btn_1.png"), "wb") as out:
        out.write(stacked(100, 30))
    for name in GLYPHS:
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(stacked(16, 16, name))
