#!/usr/bin/env python3
"""Draws the module's icons (the 16x16 stamp icons, the 32x32 brightness and contrast icons) and
writes them as icon files, which the build compiles into the module as they are.

Run from the repository root:  python3 resources/art/make_icons.py
Outputs the .ico files beside this script.
"""
import math
import os
import struct

SIZE = 16
HERE = os.path.dirname(os.path.abspath(__file__))

# 5x7 letters for the text stamp.
LETTERS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
}


def blank(size=SIZE):
    return [[None] * size for _ in range(size)]  # None: transparent; else (r, g, b)


def frame(pixels, colour, inset=0):
    lo, hi = inset, SIZE - 1 - inset
    for i in range(lo, hi + 1):
        pixels[lo][i] = pixels[hi][i] = colour
        pixels[i][lo] = pixels[i][hi] = colour


def text_stamp():
    """A red stamp frame on paper with the letters AB."""
    p = blank()
    for y in range(1, SIZE - 1):
        for x in range(1, SIZE - 1):
            p[y][x] = (255, 250, 240)
    frame(p, (200, 30, 30), 1)
    for index, letter in enumerate("AB"):
        left = 3 + index * 6
        for row, bits in enumerate(LETTERS[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    p[4 + row][left + col] = (170, 20, 20)
    return p


def image_stamp():
    """A framed landscape: sky, sun, hill and meadow."""
    p = blank()
    for y in range(1, SIZE - 1):
        for x in range(1, SIZE - 1):
            p[y][x] = (120, 180, 240) if y < 9 else (70, 160, 60)
    for y in range(1, SIZE - 1):
        for x in range(1, SIZE - 1):
            if (x - 5) ** 2 + (y - 11) ** 2 <= 14 and y >= 8:
                p[y][x] = (40, 120, 40)
            if (x - 11) ** 2 + (y - 5) ** 2 <= 5:
                p[y][x] = (250, 210, 40)
    frame(p, (60, 60, 60), 1)
    frame(p, None, 0)
    return p


BIG = 32


def disc(p, cx, cy, radius, colour, keep=lambda x, y: True):
    for y in range(len(p)):
        for x in range(len(p)):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius and keep(x, y):
                p[y][x] = colour


def brightness_icon():
    """A sun: a yellow disc with eight rays."""
    p = blank(BIG)
    centre = BIG / 2
    for k in range(8):
        angle = k * math.pi / 4
        for step in range(20):
            r = 9.5 + step * 0.3
            x, y = int(centre + r * math.cos(angle)), int(centre - r * math.sin(angle))
            for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
                if 0 <= x + dx < BIG and 0 <= y + dy < BIG:
                    p[y + dy][x + dx] = (230, 150, 20)
    disc(p, centre, centre, 8, (200, 120, 10))
    disc(p, centre, centre, 7, (255, 215, 40))
    return p


def contrast_icon():
    """A circle half black, half white, in a dark ring."""
    p = blank(BIG)
    centre = BIG / 2
    disc(p, centre, centre, 13, (40, 40, 40))
    disc(p, centre, centre, 11.5, (255, 255, 255), lambda x, y: x < centre)
    disc(p, centre, centre, 11.5, (0, 0, 0), lambda x, y: x >= centre)
    return p


def ico_bytes(pixels):
    """One 32-bit image with its one-bit mask, rows bottom-up, as an icon file holds it."""
    size = len(pixels)
    xor = bytearray()
    mask = bytearray()
    row_bytes = (size + 31) // 32 * 4  # mask rows padded to 32 bits
    for y in reversed(range(size)):
        bits = 0
        for x in range(size):
            c = pixels[y][x]
            if c is None:
                xor += bytes((0, 0, 0, 0))
                bits |= 1 << (row_bytes * 8 - 1 - x)
            else:
                xor += bits_bgr(c)
        mask += bits.to_bytes(row_bytes, "big")
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def bits_bgr(colour):
    r, g, b = colour
    return bytes((b, g, r, 255))


def main():
    icons = [("text_stamp.ico", text_stamp()), ("image_stamp.ico", image_stamp()),
             ("brightness.ico", brightness_icon()), ("contrast.ico", contrast_icon())]
    for file_name, pixels in icons:
        with open(os.path.join(HERE, file_name), "wb") as out:
            out.write(ico_bytes(pixels))


if __name__ == "__main__":
    main()
