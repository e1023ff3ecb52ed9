#!/usr/bin/env python3
"""Formula's images and data files, made at build time.

make_formula_files.py IMAGES_DIR PROGRAM_DIR DATA_DIR
  IMAGES_DIR:  formula_tree.bmp (bitmap 2003: 36 images of 16x16 on green), tech_item.ico and
               tech_item_sel.ico (icons 11071 and 11073), for the resource script
  PROGRAM_DIR: TechDesc.tch and ParamsDesc.tch in formula/ (the FORMULA section of language.dat
               is put into the program's language file with the other sections)
  DATA_DIR:    the UTF-8 sources of the texts; the files written are GBK with CR LF lines
"""
import os
import struct
import sys

GREEN = (0, 255, 0)


def blank(w, h, colour):
    return [[colour] * w for _ in range(h)]


def rect(img, x0, y0, x1, y1, colour, fill=True):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if fill or y in (y0, y1) or x in (x0, x1):
                img[y][x] = colour


def tree_images():
    img = blank(576, 16, GREEN)
    for i in range(36):
        ox = 16 * i
        if i in (2, 5):      # a closed folder: category and group
            body = (230, 190, 60) if i == 2 else (90, 160, 230)
            rect(img, ox + 1, 3, ox + 6, 4, body)
            rect(img, ox + 1, 5, ox + 14, 13, body)
            rect(img, ox + 1, 3, ox + 14, 13, (90, 70, 20), fill=False)
        elif i == 4:         # the root: a stack of pages
            rect(img, ox + 4, 1, ox + 14, 11, (255, 255, 255))
            rect(img, ox + 4, 1, ox + 14, 11, (0, 0, 128), fill=False)
            rect(img, ox + 1, 4, ox + 11, 14, (255, 255, 255))
            rect(img, ox + 1, 4, ox + 11, 14, (0, 0, 128), fill=False)
            for y in (7, 9, 11):
                rect(img, ox + 3, y, ox + 9, y, (0, 0, 200))
        elif i == 6:         # a formula: a page with lines
            rect(img, ox + 2, 1, ox + 13, 14, (255, 255, 255))
            rect(img, ox + 2, 1, ox + 13, 14, (80, 80, 80), fill=False)
            for y in (4, 7, 10):
                rect(img, ox + 4, y, ox + 11, y, (200, 0, 0))
        elif i == 28:        # a function: "f" on a tile
            rect(img, ox + 1, 1, ox + 14, 14, (255, 250, 220))
            rect(img, ox + 1, 1, ox + 14, 14, (120, 90, 0), fill=False)
            rect(img, ox + 7, 3, ox + 7, 12, (0, 0, 160))
            rect(img, ox + 7, 3, ox + 10, 3, (0, 0, 160))
            rect(img, ox + 5, 7, ox + 9, 7, (0, 0, 160))
        else:                # unused slots: a small grey square
            rect(img, ox + 5, 5, ox + 10, 10, (160, 160, 160))
    return img


def bmp_bytes(img):
    h, w = len(img), len(img[0])
    stride = (w * 3 + 3) & ~3
    rows = b""
    for y in range(h - 1, -1, -1):
        row = b"".join(bytes((b, g, r)) for (r, g, b) in img[y])
        rows += row + b"\0" * (stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + rows


def ico_bytes(img):
    """A 16x16 icon, 32 bits per pixel; green pixels are transparent."""
    h, w = len(img), len(img[0])
    xor = b""
    mask = b""
    for y in range(h - 1, -1, -1):
        bits = 0
        for x, (r, g, b) in enumerate(img[y]):
            clear = (r, g, b) == GREEN
            xor += bytes((b, g, r, 0 if clear else 255)) if not clear else b"\0\0\0\0"
            if clear:
                bits |= 0x80000000 >> x
        mask += struct.pack(">I", bits)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    data = info + xor + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(data), 22) + data


def tech_icon(selected):
    img = blank(16, 16, GREEN)
    frame = (0, 0, 160) if selected else (60, 60, 60)
    rect(img, 1, 2, 14, 13, (255, 255, 255))
    rect(img, 1, 2, 14, 13, frame, fill=False)
    line = (220, 0, 0) if selected else (0, 120, 200)
    points = [(2, 11), (5, 8), (8, 9), (11, 5), (13, 4)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        for k in range(x1 - x0 + 1):
            img[y0 + (y1 - y0) * k // max(1, x1 - x0)][x0 + k] = line
    return img


def gbk_text(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # "\n" written inside a quoted value is a line break of the value.
    text = text.replace("\\n", "\r\n")
    lines = text.split("\n")
    return "\r\n".join(l.rstrip("\r") for l in lines).encode("gbk")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    images, program, data = sys.argv[1:4]
    write(os.path.join(images, "formula_tree.bmp"), bmp_bytes(tree_images()))
    write(os.path.join(images, "tech_item.ico"), ico_bytes(tech_icon(False)))
    write(os.path.join(images, "tech_item_sel.ico"), ico_bytes(tech_icon(True)))
    for name in ("TechDesc.tch", "ParamsDesc.tch"):
        write(os.path.join(program, "formula", name), gbk_text(os.path.join(data, name + ".txt")))


if __name__ == "__main__":
    main()
