#!/usr/bin/env python3
"""Draws the thumbnail controls' artwork and writes it as image files, which the build compiles in (a zoom bitmap without its file header).

The module's zoom-button bitmaps (13 x 13, 24-bit packed DIBs as bitmap resources hold them):
  2014 zoom out, up   2015 zoom out, down   2016 zoom in, up   2017 zoom in, down
The host's cursors (32 x 32 cursor files):
  247 an open hand, for dragging   248 a cross-hair, for the colour wheel   249 a magnifier, for zooming

Run from the repository root:  python3 resources/art/make_thumb_art.py
Outputs resources/art/zoom_*.bmp and app/base/cursors/*.cur.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

FACE = (192, 192, 192)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
BLACK = (0, 0, 0)
DARK = (64, 64, 64)
SIGN = (0, 0, 128)


# ---- Zoom bitmaps

ZOOM = 13


def zoom_face(plus, down):
    """A button face with a raised (or, pressed, sunken) edge and a plus or minus sign."""
    p = [[FACE] * ZOOM for _ in range(ZOOM)]
    last = ZOOM - 1
    for i in range(ZOOM):
        top_left, bottom_right = (GREY, WHITE) if down else (WHITE, DARK)
        p[0][i] = p[i][0] = top_left
        p[last][i] = p[i][last] = bottom_right
    if not down:
        for i in range(1, last):
            p[last - 1][i] = p[i][last - 1] = GREY
    shift = 1 if down else 0
    mid = ZOOM // 2 - 1 + shift
    for i in range(3 + shift, 9 + shift):
        p[mid][i] = p[mid + 1][i] = SIGN  # two rows thick, so it reads at this size
        if plus:
            p[i][mid] = p[i][mid + 1] = SIGN
    return p


def packed_dib(pixels):
    """A 24-bit packed DIB: the header, then the rows bottom-up, each padded to four bytes."""
    h, w = len(pixels), len(pixels[0])
    stride = (w * 3 + 3) & ~3
    rows = bytearray()
    for y in reversed(range(h)):
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        rows += row + b"\0" * (stride - len(row))
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    return header + rows


def bmp_file(dib):
    return struct.pack("<2sIHHI", b"BM", 14 + len(dib), 0, 0, 14 + 40) + dib


# ---- Cursors

CUR = 32

HAND = [
    "..........XX..........",
    "......XX.X..XXX.......",
    ".....X..XX..X..X......",
    ".....X..XX..X..X.X....",
    "......X..X..X..XX.X...",
    "......X..X..X..X..X...",
    "..XX...X.......X..X...",
    "..X..X.X..........X...",
    "..X...XX.........X....",
    "...X.............X....",
    "....X............X....",
    "....X...........X.....",
    ".....X..........X.....",
    "......X........X......",
    ".......X.......X......",
    ".......XXXXXXXXX......",
]


def blank_cursor():
    return [[None] * CUR for _ in range(CUR)]  # None: transparent


def outline_filled(rows, ox, oy):
    """Rows of X (black outline) with the enclosed span of each row filled white."""
    p = blank_cursor()
    for y, row in enumerate(rows):
        xs = [x for x, c in enumerate(row) if c == "X"]
        if not xs:
            continue
        for x in range(xs[0], xs[-1] + 1):
            p[oy + y][ox + x] = BLACK if row[x] == "X" else WHITE
    return p


def hand_cursor():
    return outline_filled(HAND, 5, 4), (15, 10)


def crosshair_cursor():
    p = blank_cursor()
    c = 15
    for i in range(2, 29):
        if abs(i - c) > 2:
            for d in (-1, 1):
                p[c + d][i] = p[i][c + d] = WHITE
            p[c][i] = p[i][c] = BLACK
    p[c][c] = BLACK
    return p, (c, c)


def magnifier_cursor():
    p = blank_cursor()
    cx, cy, r = 12, 12, 8
    for y in range(CUR):
        for x in range(CUR):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= (r - 1.5) ** 2:
                p[y][x] = WHITE
            elif d2 <= (r + 0.5) ** 2:
                p[y][x] = BLACK
    for i in range(6):  # the handle, three pixels thick
        for t in range(-1, 2):
            x, y = cx + 6 + i, cy + 6 + i + t
            if 0 <= x < CUR and 0 <= y < CUR:
                p[y][x] = BLACK
    for i in range(cx - 4, cx + 5):  # a plus inside the lens
        p[cy][i] = p[i][cx] = BLACK
    return p, (cx, cy)


def cur_bytes(pixels, hotspot):
    """One 32-bit image with its one-bit mask, rows bottom-up, as a cursor file holds it."""
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(CUR)):
        bits = 0
        for x in range(CUR):
            c = pixels[y][x]
            if c is None:
                xor += bytes((0, 0, 0, 0))
                bits |= 1 << (CUR - 1 - x)
            else:
                r, g, b = c
                xor += bytes((b, g, r, 255))
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, CUR, CUR * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", CUR, CUR, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    bitmaps = [
        ("zoom_out_up.bmp", zoom_face(False, False)),
        ("zoom_out_down.bmp", zoom_face(False, True)),
        ("zoom_in_up.bmp", zoom_face(True, False)),
        ("zoom_in_down.bmp", zoom_face(True, True)),
    ]
    for file_name, pixels in bitmaps:
        with open(os.path.join(HERE, file_name), "wb") as out:
            out.write(bmp_file(packed_dib(pixels)))

    cursors = [
        ("hand.cur", hand_cursor()),
        ("crosshair.cur", crosshair_cursor()),
        ("magnifier.cur", magnifier_cursor()),
    ]
    for file_name, (pixels, hotspot) in cursors:
        with open(os.path.join(ROOT, "app", "base", "cursors", file_name), "wb") as out:
            out.write(cur_bytes(pixels, hotspot))


if __name__ == "__main__":
    main()
