#!/usr/bin/env python3
"""Draws the program's pictures as 24-bit BMP files into the folder given
(default: this script's folder): Version.bmp, the suite's logo of the version
dialog, Cloudkeep.bmp, the cloud data bank's logo of the backup notice, and
Splash.bmp, the splash window shown while the program starts (the logo and
the suite's name in letters drawn from strokes). Plain shapes, each pixel
the mean of 4 x 4 samples for smooth edges; the files are committed, so the
build needs no Python. Run it again after a change here and commit what it
writes."""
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
# and a gold coin with a tick over its lower right corner; `outside` where
# the tile does not reach.
def ledgora_logo(x, y, outside=(255, 255, 255)):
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
    return outside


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


def arc(x, y, cx, cy, rx, ry, width, start, end):
    """A stroke along the ellipse from angle `start` to `end` (degrees,
    counter-clockwise from the right, y pointing down)."""
    half = width / 2
    outer = ((x - cx) / (rx + half)) ** 2 + ((y - cy) / (ry + half)) ** 2
    inner = ((x - cx) / (rx - half)) ** 2 + ((y - cy) / (ry - half)) ** 2
    if outer > 1 or inner < 1:
        return False
    angle = math.degrees(math.atan2((cy - y) / ry, (x - cx) / rx)) % 360
    return start <= angle <= end if start <= end else angle >= start or angle <= end


# The suite's name in capitals drawn from strokes, each letter in a box of
# `w` x `h` with its top left at (left, top) and strokes `pen` wide.
def letter(name, x, y, left, top, w, h, pen):
    half = pen / 2
    l, r, t, b = left + half, left + w - half, top + half, top + h - half
    mid = (t + b) / 2
    if name == "L":
        return segment(x, y, l, t, l, b, pen) or segment(x, y, l, b, r, b, pen)
    if name == "E":
        return (segment(x, y, l, t, l, b, pen) or segment(x, y, l, t, r, t, pen)
                or segment(x, y, l, mid, r - w * 0.15, mid, pen) or segment(x, y, l, b, r, b, pen))
    if name == "D":
        radius = (b - t) / 2
        corner = r - radius
        return (segment(x, y, l, t, l, b, pen) or segment(x, y, l, t, corner, t, pen)
                or segment(x, y, l, b, corner, b, pen) or arc(x, y, corner, mid, radius, radius, pen, 270, 90))
    if name == "G":
        cx, rx, ry = left + w / 2, (r - l) / 2, (b - t) / 2
        return (arc(x, y, cx, mid, rx, ry, pen, 35, 360) or segment(x, y, cx + rx * 0.1, mid, r, mid, pen)
                or segment(x, y, r, mid, r, mid + ry * 0.5, pen))
    if name == "O":
        return arc(x, y, left + w / 2, mid, (r - l) / 2, (b - t) / 2, pen, 0, 360)
    if name == "R":
        bowl = (mid - t) / 2
        corner = r - bowl
        return (segment(x, y, l, t, l, b, pen) or segment(x, y, l, t, corner, t, pen)
                or segment(x, y, l, mid, corner, mid, pen) or arc(x, y, corner, t + bowl, bowl, bowl, pen, 270, 90)
                or segment(x, y, corner - pen * 0.3, mid, r, b, pen))
    if name == "A":
        cx = left + w / 2
        return (segment(x, y, cx, t, l, b, pen) or segment(x, y, cx, t, r, b, pen)
                or segment(x, y, l + (cx - l) * 0.45, top + h * 0.66, r - (r - cx) * 0.45, top + h * 0.66, pen))
    raise ValueError(name)


# The splash: the logo at twice its size on a deep green ground, the
# suite's name beside it in white with a gold rule below.
SPLASH_NAME = "LEDGORA"


def splash(x, y):
    shade = y / 300
    ground = (int(24 + 14 * shade), int(104 - 30 * shade), int(82 - 22 * shade))
    if 40 <= x < 168 and 86 <= y < 214:
        return ledgora_logo((x - 40) / 2, (y - 86) / 2, ground)
    left, top, w, h, gap = 196, 118, 30, 44, 8
    if top <= y <= top + h:
        for index, name in enumerate(SPLASH_NAME):
            start = left + index * (w + gap)
            if start <= x <= start + w and letter(name, x, y, start, top, w, h, 7):
                return (255, 255, 255)
    if 184 <= y <= 187 and left <= x <= left + len(SPLASH_NAME) * (w + gap) - gap:
        return (232, 176, 48)
    return ground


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
                                       ("Cloudkeep.bmp", cloudkeep_logo, 112, 32),
                                       ("Splash.bmp", splash, 480, 300)):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(bmp(draw(shape, width, height)))


if __name__ == "__main__":
    main()
