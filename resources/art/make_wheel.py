#!/usr/bin/env python3
"""Draws the colour wheel: a 103x103 24-bit bitmap file with a hue disc on RGB(192, 192, 192).

Red lies to the right, yellow upper right, green upper left, cyan left, blue lower left, magenta
lower right, grey in the middle. Each pixel of the disc shows the cast that picking it gives: the
direction is the hue, the distance over the active radius the strength. A dark rim just outside the
active radius marks where picking stops.

Run from the repository root:  python3 resources/art/make_wheel.py
Outputs resources/art/colour_wheel.bmp, which the build compiles into the module as it is.
"""
import math
import os
import struct

SIZE = 103
CENTRE = SIZE // 2  # the dialog's centre: left + width / 2, truncating
RADIUS = 42         # the dialog's active radius
RIM = 44.5
BACKGROUND = (192, 192, 192)
HERE = os.path.dirname(os.path.abspath(__file__))


def hue_colour(angle, strength):
    """Grey moved towards the fully saturated hue at `angle` degrees by `strength` (0 to 1)."""
    sector, f = divmod(angle / 60.0, 1.0)
    full = [(1, f, 0), (1 - f, 1, 0), (0, 1, f), (0, 1 - f, 1), (f, 0, 1), (1, 0, 1 - f)][int(sector) % 6]
    return tuple(int(round(128 + strength * (255 * c - 128))) for c in full)


def pixel(x, y):
    dx, dy = x - CENTRE, CENTRE - y
    distance = math.hypot(dx, dy)
    if distance <= RADIUS:
        angle = math.degrees(math.atan2(dy, dx)) % 360
        return hue_colour(angle, distance / RADIUS)
    if distance <= RIM:
        return (96, 96, 96)
    return BACKGROUND


def bmp_bytes():
    stride = (SIZE * 3 + 3) // 4 * 4
    rows = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up
        row = bytearray()
        for x in range(SIZE):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        rows += row + b"\0" * (stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return header + info + rows


def main():
    with open(os.path.join(HERE, "colour_wheel.bmp"), "wb") as out:
        out.write(bmp_bytes())

if __name__ == "__main__":
    main()
