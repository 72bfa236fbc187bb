#!/usr/bin/env python3
"""Writes the host's two drag cursors (32 x 32, monochrome) as .cur files beside this script:
drag_move.cur, an arrow with a small box, and drag_copy.cur, the same with a plus sign.
Run it again only to change the pictures; the .cur files are checked in."""
import os
import struct

SIZE = 32

ARROW = [
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.....XXXXX",
    "X..X..X",
    "X.X X..X",
    "XX  X..X",
    "X    X..X",
    "     X..X",
    "      XX",
]
BOX = [
    "XXXXXXXXXXX",
    "X.........X",
    "X.........X",
    "X.........X",
    "X.........X",
    "X.........X",
    "XXXXXXXXXXX",
]
PLUS = [
    "   XXX",
    "   X.X",
    "XXXX.XXXX",
    "X.......X",
    "XXXX.XXXX",
    "   X.X",
    "   XXX",
]


def canvas(parts):
    """parts: (rows, x, y). 'X' black, '.' white, anything else transparent."""
    grid = [[" "] * SIZE for _ in range(SIZE)]
    for rows, x0, y0 in parts:
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c in "X.":
                    grid[y0 + dy][x0 + dx] = c
    return grid


def cur_file(grid, hot_x, hot_y):
    # Rows bottom-up, 1 bit per pixel, each row 4 bytes. XOR bit 1 = white; AND bit 1 = transparent.
    xor_rows, and_rows = [], []
    for row in reversed(grid):
        xor_bits = sum(1 << (31 - i) for i, c in enumerate(row) if c == ".")
        and_bits = sum(1 << (31 - i) for i, c in enumerate(row) if c not in "X.")
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hot_x, hot_y, len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    move = canvas([(ARROW, 0, 0), (BOX, 12, 18)])
    copy = canvas([(ARROW, 0, 0), (BOX, 12, 18), (PLUS, 22, 24)])
    for name, grid in (("drag_move.cur", move), ("drag_copy.cur", copy)):
        with open(os.path.join(here, name), "wb") as f:
            f.write(cur_file(grid, 0, 0))


if __name__ == "__main__":
    main()
