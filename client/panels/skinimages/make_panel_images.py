#!/usr/bin/env python3
"""Draws the main client's skin images into the program's interface folder.

01.png-09.png     20 x 20 toolbar icons (calculator, delivery, withdraw, deposit, password,
                  boss key, refresh, full screen, mall), drawn at natural size in the buttons
TitleRight1.png   160 x 38 right end of the toolbar under the account label
DrawTool1.png     168 x 24: seven 24 x 24 drawing-tool cells side by side
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "skinimages"))
from make_skin_images import Image  # noqa: E402

INK = (0xF5, 0xF5, 0xF5, 255)
ACCENT = (0xF0, 0xB4, 0x28, 255)


def line(img, x0, y0, x1, y1, c):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        img.set(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)


def icon(n):
    img = Image(20, 20)
    if n == 1:    # calculator
        img.frame(4, 1, 16, 19, INK)
        img.rect(6, 3, 14, 7, ACCENT)
        for y in (9, 12, 15):
            for x in (6, 9, 12):
                img.rect(x, y, x + 2, y + 2, INK)
    elif n == 2:  # delivery: a box
        img.frame(3, 6, 17, 17, INK)
        line(img, 3, 6, 10, 2, INK)
        line(img, 17, 6, 10, 2, INK)
        img.rect(9, 9, 11, 15, ACCENT)
    elif n in (3, 4):  # withdraw / deposit: a coin and an arrow
        img.frame(2, 8, 12, 18, ACCENT)
        x = 15
        line(img, x, 2, x, 16, INK)
        if n == 3:
            line(img, x, 2, x - 3, 5, INK)
            line(img, x, 2, x + 3, 5, INK)
        else:
            line(img, x, 16, x - 3, 13, INK)
            line(img, x, 16, x + 3, 13, INK)
    elif n == 5:  # password: a padlock
        img.frame(6, 2, 14, 10, INK)
        img.rect(4, 9, 16, 18, ACCENT)
    elif n == 6:  # boss key: a key
        img.frame(2, 6, 9, 13, INK)
        line(img, 9, 9, 18, 9, INK)
        line(img, 15, 9, 15, 13, INK)
    elif n == 7:  # refresh: a ring with a head
        for y in range(20):
            for x in range(20):
                d = (x - 10) ** 2 + (y - 10) ** 2
                if 36 <= d <= 56 and not (x > 10 and y < 8):
                    img.set(x, y, INK)
        img.rect(12, 2, 17, 5, ACCENT)
    elif n == 8:  # full screen: four corners
        for (x, y, dx, dy) in ((2, 2, 1, 1), (17, 2, -1, 1), (2, 17, 1, -1), (17, 17, -1, -1)):
            line(img, x, y, x + 5 * dx, y, INK)
            line(img, x, y, x, y + 5 * dy, INK)
    else:         # mall: a bag
        img.rect(3, 7, 17, 18, ACCENT)
        img.frame(7, 2, 13, 8, INK)
    return img


def title_right():
    img = Image(160, 38)
    for y in range(38):
        for x in range(160):
            a = min(255, x * 2)
            img.set(x, y, (0x2A, 0x56, 0x99, a))
    img.rect(150, 4, 156, 34, ACCENT)
    return img


def draw_tools():
    img = Image(168, 24, (0x33, 0x36, 0x3D, 255))
    ink = (0xE8, 0xE8, 0xE8, 255)
    for i in range(7):
        x0 = 24 * i
        img.frame(x0, 0, x0 + 24, 24, (0x55, 0x5A, 0x63, 255))
        if i == 0:    # pointer
            line(img, x0 + 7, 5, x0 + 7, 18, ink)
            line(img, x0 + 7, 5, x0 + 16, 14, ink)
        elif i == 1:  # straight line
            line(img, x0 + 5, 18, x0 + 18, 5, ink)
        elif i == 2:  # ray
            line(img, x0 + 5, 18, x0 + 19, 4, ink)
            img.rect(x0 + 4, 17, x0 + 7, 20, ACCENT)
        elif i == 3:  # parallel lines
            line(img, x0 + 4, 14, x0 + 14, 4, ink)
            line(img, x0 + 9, 19, x0 + 19, 9, ink)
        elif i == 4:  # horizontal line
            line(img, x0 + 4, 12, x0 + 19, 12, ink)
        elif i == 5:  # rectangle
            img.frame(x0 + 5, 6, x0 + 19, 18, ink)
        else:         # eraser
            img.rect(x0 + 6, 8, x0 + 18, 16, ACCENT)
    return img


def main(out):
    os.makedirs(out, exist_ok=True)
    for n in range(1, 10):
        icon(n).save(os.path.join(out, "%02d.png" % n))
    title_right().save(os.path.join(out, "TitleRight1.png"))
    draw_tools().save(os.path.join(out, "DrawTool1.png"))


if __name__ == "__main__":
    main(sys.argv[1])
