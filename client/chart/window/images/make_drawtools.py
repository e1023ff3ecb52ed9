#!/usr/bin/env python3
"""Draws the metals chart pane's seven drawing-tool button images into a folder:
DrawTool1.png .. DrawTool7.png, 23 x 14 pixels, one state each, a light glyph on a dark face
with a grey edge (tools 29953 .. 29959: pointer, line, ray, horizontal line, parallel lines,
rectangle, clear).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "trade",
                                "controls", "images"))
from make_treelst import png  # noqa: E402

W, H = 23, 14
FACE, EDGE, INK = (40, 44, 56), (110, 116, 132), (230, 230, 230)


def pointer(x, y):
    return 8 <= x <= 14 and 3 <= y <= 11 and (x - 8) <= (y - 3) and not (y >= 9 and x > 10)


def line(x, y):
    return 4 <= x <= 18 and abs((y - 11) + (x - 4) * 8 // 14) == 0


def ray(x, y):
    return line(x, y) or (4 <= x <= 6 and 9 <= y <= 11 and x - 4 + 11 - y <= 2)


def horizontal(x, y):
    return 4 <= x <= 18 and y == 7


def parallel(x, y):
    return 4 <= x <= 18 and y in (4 + (x - 4) // 5, 9 + (x - 4) // 5)


def rectangle(x, y):
    return (x in (5, 17) and 3 <= y <= 10) or (y in (3, 10) and 5 <= x <= 17)


def clear(x, y):
    return 7 <= x <= 15 and 3 <= y <= 11 and (x - 7 == y - 3 or 15 - x == y - 3)


TOOLS = [pointer, line, ray, horizontal, parallel, rectangle, clear]


def pixels(glyph):
    rows = []
    for y in range(H):
        row = bytearray()
        for x in range(W):
            border = x == 0 or y == 0 or x == W - 1 or y == H - 1
            colour = EDGE if border else INK if glyph(x, y) else FACE
            row += bytes(colour + (255,))
        rows.append(bytes(row))
    return rows


if __name__ == "__main__":
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for n, glyph in enumerate(TOOLS, 1):
        with open(os.path.join(folder, "DrawTool%d.png" % n), "wb") as out:
            out.write(png(W, H, pixels(glyph)))
