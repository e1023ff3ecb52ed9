#!/usr/bin/env python3
"""Writes ZBFormu_builtin.dat: the formula list of a store that starts without files (the two
built-in indicator formulas), enciphered by a Blowfish written here independently of the C++
one, so the test can check the store's file byte for byte. Run from this folder."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import gen_blowfish_tables as g  # noqa: E402

fixed = g.pi_fixed(g.BITS)
digits = format((fixed - (3 << g.BITS)) >> g.GUARD, "0%dx" % g.DIGITS)
words = [int(digits[i * 8:i * 8 + 8], 16) for i in range(g.WORDS)]
P, S = words[:18], [words[18 + 256 * b:18 + 256 * (b + 1)] for b in range(4)]


def f(x):
    return ((((S[0][x >> 24] + S[1][(x >> 16) & 255]) & 0xFFFFFFFF) ^ S[2][(x >> 8) & 255]) + S[3][x & 255]) & 0xFFFFFFFF


def encipher(l, r):
    for i in range(16):
        l ^= P[i]
        r ^= f(l)
        l, r = r, l
    l, r = r, l
    return l ^ P[17], r ^ P[16]


def field(text, size):
    b = text.encode("gbk")
    assert len(b) < size
    return b + b"\0" * (size - len(b))


def record(name, cname, params, text_a):
    a = text_a.encode("gbk") + b"\0"
    return (struct.pack("<h", 0) + field(name, 100) + field(cname, 51) + struct.pack("<i", 0) + b"\0" * 56 +
            field("0.0", 100) + field(params, 500) + struct.pack("<II", len(a), 0)), a


r1, a1 = record("TestZB", "测试指标", "", "T:12;")
r2, a2 = record("ZB2Param", "测试指标参数",
                "N:^P(1,100,80,2,10);/*依次定义参数最小,最大,缺省值,步长等*/\r\nM:^P(1,100,80,2,10);", "T:N;\r\nS:M;")
assert len(r1) == 821 and len(a1) == 6 and len(a2) == 11
image = struct.pack("<ii", 2, 88 + 821 * 2) + b"\0" * 80 + r1 + r2 + a1 + a2
assert len(image) == 1747
image += b"\0" * (-len(image) % 8)
out = bytearray()
for i in range(0, len(image), 8):
    l, r = struct.unpack("<II", image[i:i + 8])
    out += struct.pack("<II", *encipher(l, r))
with open("ZBFormu_builtin.dat", "wb") as fh:
    fh.write(out)
