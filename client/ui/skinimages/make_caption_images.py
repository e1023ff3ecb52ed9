#!/usr/bin/env python3
"""Draws the main frame's caption images and the panes' hide arrows into the interface folder.

CLOSE.bmp, MIN.bmp, MAX.bmp, Restore.bmp  caption buttons: eight frames stacked vertically
                                          (normal, hot, pressed, disabled, then repeats), as the
                                          windowless buttons cut them (height / 8 per frame)
Logo.png                                  the caption's left end, 30 high
TitleRight.png                            the caption's right end, 30 high
BottomHide.png TopHide.png LeftHide.png RightHide.png
                                          hide arrows, two states stacked (upper normal, lower hot)
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_skin_images import Image  # noqa: E402

# The caption bar's fill (the first colour of the caption attribute, the same in every skin):
# the caption's images and buttons are drawn on it so that they sit in the bar.
CAPTION = (0x48, 0x00, 0x01, 255)
FRAME_FACES = [
    (0x5A, 0x0C, 0x0E), (0x7A, 0x1C, 0x1E), (0x36, 0x00, 0x02), (0x5A, 0x0C, 0x0E),
]


def save_bmp(img, path):
    """24-bit bottom-up bitmap, no colour table."""
    row = (img.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(img.h - 1, -1, -1):
        line = bytearray()
        for r, g, b, _ in img.px[y]:
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, img.w, img.h, 1, 24, 0, len(data), 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def caption_button(w, h, glyph, close=False):
    img = Image(w, h * 8)
    for frame in range(8):
        state = frame % 4
        face = FRAME_FACES[state]
        if close and state in (1, 2):
            face = (0xCE, 0x37, 0x20) if state == 1 else (0x9E, 0x27, 0x18)
        y0 = frame * h
        img.rect(0, y0, w, y0 + h, face + (255,))
        ink = (0x80, 0x80, 0x80, 255) if state == 3 else (0xF0, 0xF0, 0xF0, 255)
        glyph(img, w, y0, h, ink)
    return img


def cross(img, w, y0, h, ink):
    cx, cy = w // 2, y0 + h // 2
    for d in range(-4, 5):
        img.set(cx + d, cy + d, ink)
        img.set(cx + d + 1, cy + d, ink)
        img.set(cx + d, cy - d, ink)
        img.set(cx + d + 1, cy - d, ink)


def bar(img, w, y0, h, ink):
    img.rect(w // 2 - 5, y0 + h // 2 + 3, w // 2 + 5, y0 + h // 2 + 5, ink)


def square(img, w, y0, h, ink):
    cx, cy = w // 2, y0 + h // 2
    img.frame(cx - 5, cy - 5, cx + 5, cy + 5, ink)
    img.rect(cx - 5, cy - 5, cx + 5, cy - 3, ink)


def two_squares(img, w, y0, h, ink):
    cx, cy = w // 2, y0 + h // 2
    img.frame(cx - 2, cy - 6, cx + 6, cy + 2, ink)
    img.rect(cx - 6, cy - 2, cx + 2, cy + 6, FRAME_FACES[0] + (255,))
    img.frame(cx - 6, cy - 2, cx + 2, cy + 6, ink)


def logo():
    img = Image(90, 30, CAPTION)
    # A gold ingot mark and a bar, enough to tell the caption's left end.
    for y in range(8, 22):
        inset = (21 - y) // 3 if y > 14 else (y - 8) // 3
        img.rect(14 + (3 - inset), y, 40 - (3 - inset), y + 1, (0xE8, 0xB9, 0x3A, 255))
    img.rect(48, 13, 84, 17, (0xD0, 0xB0, 0x60, 255))
    return img


def title_right():
    img = Image(160, 30, CAPTION)
    for x in range(160):
        a = int(0x30 * x / 160)
        img.rect(x, 0, x + 1, 30, (0x48 + a, 0x00 + a // 4, 0x01 + a // 4, 255))
    return img


def hide_arrow(direction):
    w, h = (40, 11) if direction in ("up", "down") else (11, 40)
    img = Image(w, h * 2)
    for state in range(2):
        y0 = state * h
        img.rect(0, y0, w, y0 + h, (0x2A, 0x2E, 0x3B, 255) if state == 0 else (0x3D, 0x44, 0x58, 255))
        ink = (0xC8, 0xC8, 0xC8, 255)
        for i in range(4):
            if direction == "down":
                img.rect(w // 2 - 4 + i, y0 + 3 + i, w // 2 + 4 - i, y0 + 4 + i, ink)
            elif direction == "up":
                img.rect(w // 2 - 1 - i, y0 + 3 + i, w // 2 + 1 + i, y0 + 4 + i, ink)
            elif direction == "left":
                img.rect(3 + i, y0 + h // 2 - 1 - i, 4 + i, y0 + h // 2 + 1 + i, ink)
            else:
                img.rect(3 + i, y0 + h // 2 - 4 + i, 4 + i, y0 + h // 2 + 4 - i, ink)
    return img


def link_icon(up):
    img = Image(16, 16, (0xFF, 0x00, 0xFF, 255))  # magenta is transparent
    ink = (0x20, 0xB0, 0x40, 255) if up else (0xC0, 0x30, 0x30, 255)
    img.rect(3, 9, 6, 14, ink)
    img.rect(7, 6, 10, 14, ink)
    img.rect(11, 3, 14, 14, ink)
    return img


def main(out):
    os.makedirs(out, exist_ok=True)
    save_bmp(caption_button(50, 22, cross, close=True), os.path.join(out, "CLOSE.bmp"))
    save_bmp(caption_button(30, 22, bar), os.path.join(out, "MIN.bmp"))
    save_bmp(caption_button(30, 22, square), os.path.join(out, "MAX.bmp"))
    save_bmp(caption_button(30, 22, two_squares), os.path.join(out, "Restore.bmp"))
    logo().save(os.path.join(out, "Logo.png"))
    title_right().save(os.path.join(out, "TitleRight.png"))
    hide_arrow("down").save(os.path.join(out, "BottomHide.png"))
    hide_arrow("up").save(os.path.join(out, "TopHide.png"))
    hide_arrow("left").save(os.path.join(out, "LeftHide.png"))
    hide_arrow("right").save(os.path.join(out, "RightHide.png"))


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--link-icons":
        os.makedirs(sys.argv[2], exist_ok=True)
        save_bmp(link_icon(True), os.path.join(sys.argv[2], "linkup.bmp"))
        save_bmp(link_icon(False), os.path.join(sys.argv[2], "linkdown.bmp"))
    else:
        main(sys.argv[1] if len(sys.argv) > 1 else "interface")
