#!/usr/bin/env python3
"""Draws the About page picture: 317 x 128 pixels, 16 colours (the standard palette), as a
4-bit Windows bitmap. Run: python3 ui/pages/tools/make_about_bmp.py ui/pages/about.bmp"""
import struct
import sys

W, H = 317, 128
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, NAVY, SILVER, GREY, RED, YELLOW, CYAN, WHITE, TEAL = 0, 4, 7, 8, 9, 11, 14, 15, 6

GLYPHS = {  # 5 x 7
    'K': ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    'V': ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    'F': ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."],
    'A': [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    'X': ["X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"],
    ' ': ["....."] * 7,
}

px = [[NAVY] * W for _ in range(H)]


def rect(x0, y0, x1, y1, c):
    for y in range(max(0, y0), min(H, y1)):
        for x in range(max(0, x0), min(W, x1)):
            px[y][x] = c


def text(s, x, y, scale, c):
    for ch in s:
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(row):
                if bit == 'X':
                    rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale,
                         y + (gy + 1) * scale, c)
        x += 6 * scale


# A band of teal at the bottom, the machine on the left, the name on the right.
rect(0, 104, W, H, TEAL)
rect(0, 100, W, 104, CYAN)
rect(24, 44, 124, 96, SILVER)          # body
rect(24, 92, 124, 96, GREY)
rect(40, 14, 108, 48, WHITE)           # paper
for y in (20, 26, 32, 38):
    rect(46, y, 102, y + 2, GREY)
rect(32, 56, 70, 72, TEAL)             # display
for row in range(3):                   # keypad
    for col in range(3):
        rect(80 + col * 12, 54 + row * 12, 88 + col * 12, 62 + row * 12, GREY)
rect(34, 80, 40, 86, RED)              # lamp
for i, r in enumerate((10, 18, 26)):   # the signal going out
    x = 132 + i * 6
    for y in range(60 - r, 60 + r):
        if abs(y - 60) > r - 3:
            rect(x, y, x + 2, y + 1, YELLOW)
text("KV FAX", 160, 36, 4, WHITE)
rect(160, 72, 300, 75, YELLOW)

stride = ((W * 4 + 31) // 32) * 4
rows = []
for y in range(H - 1, -1, -1):         # bottom-up
    row = bytearray()
    for x in range(0, W, 2):
        hi = px[y][x]
        lo = px[y][x + 1] if x + 1 < W else 0
        row.append((hi << 4) | lo)
    row.extend(b"\0" * (stride - len(row)))
    rows.append(bytes(row))
image = b"".join(rows)
palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
offset = 14 + 40 + len(palette)
header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 4, 0, len(image), 2835, 2835, 16, 16)
with open(sys.argv[1], "wb") as f:
    f.write(header + info + palette + image)
