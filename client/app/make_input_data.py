#!/usr/bin/env python3
"""Builds the quick-input data of the main program.

make_input_data.py OUT_FOLDER COMMAND_TABLE PROGRAM_FOLDER
  OUT_FOLDER/pydata.bin        the initials table: 72 x 94 GB2312 characters (lead 0xB0..0xF7,
                               trail 0xA1..0xFE), 4 bytes each: the distinct upper-case initial
                               letters of the character's Mandarin readings, NUL-padded
  OUT_FOLDER/inputclose.bmp    the input box's close button, 20 x 20, normal
  OUT_FOLDER/inputclose2.bmp   the same, pressed
  PROGRAM_FOLDER/normalcmd.dat the command table as 44-byte records: i32 id, key[16], text[24]

The readings come from the Unihan database (kMandarin, then kHanyuPinyin) when the system has
it (Debian's unicode-data); otherwise from ICU's Han-Latin transliteration (uconv), which gives
one reading per character.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import bz2
import unicodedata
import zipfile

UNIHAN_PLACES = ["/usr/share/unicode/Unihan_Readings.txt", "/usr/share/unicode/Unihan_Readings.txt.bz2",
                 "/usr/share/unicode/Unihan.zip", "/usr/share/unicode-data/Unihan_Readings.txt",
                 "/usr/share/unicode-data/Unihan.zip"]


def gb2312_characters():
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                ch = bytes((lead, trail)).decode("gb2312")
            except UnicodeDecodeError:
                ch = None
            yield (lead - 0xB0) * 94 + (trail - 0xA1), ch


def initial(reading):
    base = unicodedata.normalize("NFD", reading.strip())
    return base[0].upper() if base and base[0].isalpha() and base[0].isascii() else ""


def unihan_lines():
    for place in UNIHAN_PLACES:
        if not os.path.exists(place):
            continue
        if place.endswith(".bz2"):
            with bz2.open(place, "rt", encoding="utf-8") as f:
                return f.read().splitlines(), place
        if place.endswith(".zip"):
            with zipfile.ZipFile(place) as z:
                return z.read("Unihan_Readings.txt").decode("utf-8").splitlines(), place
        with open(place, encoding="utf-8") as f:
            return f.read().splitlines(), place
    return None, None


def readings_from_unihan(lines):
    mandarin, hanyu = {}, {}
    for line in lines:
        parts = line.split("\t")
        if len(parts) < 3 or not parts[0].startswith("U+"):
            continue
        ch = chr(int(parts[0][2:], 16))
        if parts[1] == "kMandarin":
            mandarin[ch] = parts[2].split()
        elif parts[1] == "kHanyuPinyin":
            hanyu[ch] = [r for group in parts[2].split() for r in group.split(":", 1)[-1].split(",")]
    return lambda ch: mandarin.get(ch, []) + hanyu.get(ch, [])


def readings_from_icu(chars):
    uconv = shutil.which("uconv")
    if not uconv:
        sys.exit("make_input_data.py: neither the Unihan readings nor ICU's uconv is installed")
    text = "\n".join(chars) + "\n"
    out = subprocess.run([uconv, "-x", "Han-Latin"], input=text.encode("utf-8"), capture_output=True, check=True)
    latin = out.stdout.decode("utf-8").split("\n")
    table = dict(zip(chars, latin))
    return lambda ch: [table.get(ch, "")]


def initials_table():
    chars = [ch for _, ch in gb2312_characters() if ch]
    lines, source = unihan_lines()
    readings = readings_from_unihan(lines) if lines else readings_from_icu(chars)
    table = bytearray(72 * 94 * 4)
    for index, ch in gb2312_characters():
        if not ch:
            continue
        letters = []
        for r in readings(ch):
            c = initial(r)
            if c and c not in letters:
                letters.append(c)
        table[index * 4:index * 4 + len(letters[:4])] = "".join(letters[:4]).encode("ascii")
    return bytes(table), source or "ICU Han-Latin"


def command_records(path):
    out = bytearray()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            ident, key, text = re.split(r"\s+", line, maxsplit=2)
            k, t = key.encode("gbk")[:16], text.encode("gbk")[:23]
            out += struct.pack("<i16s24s", int(ident), k, t)
    return bytes(out)


def close_button(pressed):
    """20 x 20, 24-bit bottom-up BMP: a dark square with a light cross."""
    face = (0x3D, 0x44, 0x58) if not pressed else (0xCE, 0x37, 0x20)
    px = [[face] * 20 for _ in range(20)]
    for d in range(5, 15):
        for x in (d, 19 - d):
            px[d][x] = (0xF0, 0xF0, 0xF0)
    data = bytearray()
    for y in range(19, -1, -1):
        for r, g, b in px[y]:
            data += bytes((b, g, r))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 20, 20, 1, 24, 0, len(data), 0, 0, 0, 0)
    return header + info + bytes(data)


def main():
    out, commands, program = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    table, source = initials_table()
    with open(os.path.join(out, "pydata.bin"), "wb") as f:
        f.write(table)
    for name, pressed in (("inputclose.bmp", False), ("inputclose2.bmp", True)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(close_button(pressed))
    with open(os.path.join(program, "normalcmd.dat"), "wb") as f:
        f.write(command_records(commands))
    print("initials from %s" % source)


if __name__ == "__main__":
    main()
