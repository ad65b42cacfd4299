#!/usr/bin/env python3
"""Draws the program's two pictures as 24-bit BMP files into the folder given
(default: this script's folder): Version.bmp, the suite's logo of the version
dialog, and Cloudkeep.bmp, the cloud data bank's logo of the backup notice.
Plain shapes, each pixel the mean of 4 x 4 samples for smooth edges; the
files are committed, so the build needs no Python. Run it again after a
change here and commit what it writes."""
import math
import os
import struct
import sys

SAMPLES = 4


def rounded_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius and left <= x <= right and top <= y <= bottom


def circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment(x, y, x1, y1, x2, y2, width):
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (x1 + t * dx), y - (y1 + t * dy)) <= width / 2


# The suite's logo: a green tile, a white ledger page with its ruled lines,
# and a gold coin with a tick over its lower right corner.
def ledgora_logo(x, y):
    if circle(x, y, 45, 45, 14):
        if segment(x, y, 38, 45, 43, 50, 3.2) or segment(x, y, 43, 50, 52, 39, 3.2):
            return (255, 255, 255)
        return (232, 176, 48) if not circle(x, y, 45, 45, 11.5) else (244, 196, 72)
    if rounded_rect(x, y, 15, 10, 43, 50, 3):
        for line in (19, 26, 33, 40):
            if line <= y <= line + 2 and 20 <= x <= 38:
                return (40, 120, 96)
        return (255, 255, 255)
    if rounded_rect(x, y, 1, 1, 63, 63, 12):
        shade = y / 64
        return (int(30 + 20 * shade), int(128 - 30 * shade), int(100 - 20 * shade))
    return (255, 255, 255)


# The data bank's logo: a blue cloud with a white arrow up into it, beside
# three stacked discs of storage.
def cloudkeep_logo(x, y):
    cloud = (circle(x, y, 22, 18, 10) or circle(x, y, 34, 14, 12) or circle(x, y, 46, 19, 9)
             or rounded_rect(x, y, 12, 16, 55, 28, 6))
    if cloud:
        if segment(x, y, 34, 25, 34, 12, 3.4) or segment(x, y, 34, 10, 28, 16, 3.0) \
                or segment(x, y, 34, 10, 40, 16, 3.0):
            return (255, 255, 255)
        return (40, 110, 200)
    for top in (6, 14, 22):
        if rounded_rect(x, y, 66, top, 104, top + 6, 3):
            return (70, 150, 220) if top != 22 else (40, 110, 200)
    return (255, 255, 255)


def draw(shape, width, height):
    rows = []
    for row in range(height):
        pixels = []
        for column in range(width):
            total = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = shape(column + (sx + 0.5) / SAMPLES, row + (sy + 0.5) / SAMPLES)
                    for i in range(3):
                        total[i] += colour[i]
            pixels.append(tuple(round(v / SAMPLES ** 2) for v in total))
        rows.append(pixels)
    return rows


def bmp(rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for pixels in reversed(rows):  # bottom-up, as a positive height says
        line = bytearray()
        for red, green, blue in pixels:
            line += bytes((blue, green, red))
        body += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + bytes(body)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, shape, width, height in (("Version.bmp", ledgora_logo, 64, 64),
                                       ("Cloudkeep.bmp", cloudkeep_logo, 112, 32)):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(bmp(draw(shape, width, height)))


if __name__ == "__main__":
    main()
