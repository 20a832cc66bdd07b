#!/usr/bin/python3
"""Draws the ten mouse cursors of the trace editor into data/Tollvane/set/*.cur.

Run from anywhere: python3 data/tools/make_cursors.py [--preview DIR]
Each cursor is 32 x 32 pixels, 32-bit BGRA with an AND mask, in a .cur container
(an icon directory of type 2 whose entry carries the hot spot). Strokes are black with
a one-pixel white rim so that they read on a white drawing and on black lines alike;
the marks that tell the cursors apart are coloured. With --preview, each cursor is
also written as an enlarged PPM picture for a look.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SET_DIR = os.path.normpath(os.path.join(HERE, "..", "Tollvane", "set"))

SIZE = 32
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED = (220, 0, 0)
BLUE = (0, 70, 230)
GREEN = (0, 150, 0)
ORANGE = (240, 120, 0)
MAGENTA = (210, 0, 210)


class Canvas:
    """Ink pixels on a transparent 32 x 32 grid; the white rim is added at the end."""

    def __init__(self):
        self.px = {}

    def dot(self, x, y, colour=BLACK):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[(x, y)] = colour

    def line(self, x0, y0, x1, y1, colour=BLACK, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            x = round(x0 + (x1 - x0) * s / steps)
            y = round(y0 + (y1 - y0) * s / steps)
            for dx in range(width):
                for dy in range(width):
                    self.dot(x + dx, y + dy, colour)

    def rect(self, x0, y0, x1, y1, colour=BLACK):
        self.line(x0, y0, x1, y0, colour)
        self.line(x1, y0, x1, y1, colour)
        self.line(x1, y1, x0, y1, colour)
        self.line(x0, y1, x0, y0, colour)

    def fill_rect(self, x0, y0, x1, y1, colour=BLACK):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.dot(x, y, colour)

    def ring(self, cx, cy, r, colour=BLACK, thick=1.0):
        for x in range(SIZE):
            for y in range(SIZE):
                d = math.hypot(x - cx, y - cy)
                if r - thick / 2 <= d <= r + thick / 2:
                    self.dot(x, y, colour)

    def disc(self, cx, cy, r, colour=BLACK):
        for x in range(SIZE):
            for y in range(SIZE):
                if math.hypot(x - cx, y - cy) <= r:
                    self.dot(x, y, colour)

    def polygon(self, pts, colour=BLACK):
        """Fills a convex polygon given clockwise or counter-clockwise."""
        for x in range(SIZE):
            for y in range(SIZE):
                sign = 0
                inside = True
                for i in range(len(pts)):
                    ax, ay = pts[i]
                    bx, by = pts[(i + 1) % len(pts)]
                    c = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
                    if c == 0:
                        continue
                    s = 1 if c > 0 else -1
                    if sign == 0:
                        sign = s
                    elif s != sign:
                        inside = False
                        break
                if inside:
                    self.dot(x, y, colour)

    def pixels(self):
        """Ink plus a white rim around it; None where the cursor is transparent."""
        out = [[None] * SIZE for _ in range(SIZE)]
        for (x, y) in self.px:
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < SIZE and 0 <= ny < SIZE:
                        out[ny][nx] = WHITE
        for (x, y), c in self.px.items():
            out[y][x] = c
        return out


def crosshair(cv, c=15, gap=3, reach=11, horizontal=True, vertical=True):
    """A thin cross with an open centre, like the system's cross pointer."""
    if horizontal:
        cv.line(c - reach, c, c - gap - 1, c)
        cv.line(c + gap + 1, c, c + reach, c)
    if vertical:
        cv.line(c, c - reach, c, c - gap - 1)
        cv.line(c, c + gap + 1, c, c + reach)


def arrow_pointer(cv, x=1, y=1, colour=BLACK):
    """The usual slanted arrow with its tip at (x, y)."""
    cv.polygon([(x, y), (x, y + 15), (x + 4, y + 11), (x + 10, y + 11)], colour)
    cv.polygon([(x + 3, y + 11), (x + 6, y + 10), (x + 9, y + 18), (x + 6, y + 19)], colour)


def four_way(cv, c, reach, colour=BLACK):
    cv.line(c - reach, c, c + reach, c, colour)
    cv.line(c, c - reach, c, c + reach, colour)
    for (tx, ty, ax, ay) in ((c - reach, c, 1, 0), (c + reach, c, -1, 0),
                             (c, c - reach, 0, 1), (c, c + reach, 0, -1)):
        # An arrow head three pixels deep at each end.
        for k in range(4):
            bx, by = tx + ax * k, ty + ay * k
            cv.line(bx - ay * k, by - ax * k, bx + ay * k, by + ax * k, colour)


def draw_zoom():
    cv = Canvas()
    cv.ring(11, 11, 7.5, BLACK, 1.8)
    cv.line(17, 17, 27, 27, BLACK, 3)
    cv.line(8, 11, 14, 11, BLUE)
    cv.line(11, 8, 11, 14, BLUE)
    return cv, (11, 11)


def draw_move():
    cv = Canvas()
    four_way(cv, 15, 12)
    cv.rect(13, 13, 17, 17, BLUE)
    return cv, (15, 15)


def draw_copy():
    cv = Canvas()
    four_way(cv, 12, 10)
    cv.fill_rect(21, 21, 30, 30, WHITE)
    cv.rect(21, 21, 30, 30, BLACK)
    cv.line(23, 25, 28, 25, GREEN, 2)
    cv.line(25, 23, 25, 28, GREEN, 2)
    return cv, (12, 12)


def draw_fugo_hit():
    cv = Canvas()
    arrow_pointer(cv)
    # A symbol mark: a small diamond beside the arrow.
    cv.polygon([(23, 15), (29, 21), (23, 27), (17, 21)], MAGENTA)
    return cv, (1, 1)


def draw_tanbu_hit():
    cv = Canvas()
    crosshair(cv, gap=5)
    cv.rect(11, 11, 19, 19, RED)
    return cv, (15, 15)


def draw_line_hit():
    cv = Canvas()
    crosshair(cv)
    # A line under the pointer, slanting through the centre.
    cv.line(4, 26, 26, 4, BLUE)
    return cv, (15, 15)


def draw_line_hit2():
    cv = Canvas()
    crosshair(cv)
    # A line and the foot of the perpendicular on it.
    cv.line(2, 24, 29, 24, BLUE, 2)
    cv.line(15, 19, 15, 23, ORANGE, 2)
    cv.rect(16, 20, 19, 23, ORANGE)
    return cv, (15, 15)


def draw_first_point():
    cv = Canvas()
    crosshair(cv, gap=5)
    cv.ring(15, 15, 4, GREEN, 1.6)
    # A closed outline in the corner.
    cv.line(22, 29, 30, 29, GREEN)
    cv.line(30, 29, 30, 22, GREEN)
    cv.line(30, 22, 22, 29, GREEN)
    return cv, (15, 15)


def draw_same_x():
    cv = Canvas()
    crosshair(cv, reach=6, vertical=False)
    cv.line(15, 1, 15, 12, ORANGE)
    cv.line(15, 18, 15, 29, ORANGE)
    for k in range(4):
        cv.line(15 - k, 1 + k, 15 + k, 1 + k, ORANGE)
        cv.line(15 - k, 29 - k, 15 + k, 29 - k, ORANGE)
    return cv, (15, 15)


def draw_same_y():
    cv = Canvas()
    crosshair(cv, reach=6, horizontal=False)
    cv.line(1, 15, 12, 15, ORANGE)
    cv.line(18, 15, 29, 15, ORANGE)
    for k in range(4):
        cv.line(1 + k, 15 - k, 1 + k, 15 + k, ORANGE)
        cv.line(29 - k, 15 - k, 29 - k, 15 + k, ORANGE)
    return cv, (15, 15)


CURSORS = {
    "Zoom.cur": draw_zoom,                   # window zoom: magnifier
    "Move.cur": draw_move,                   # dragging compartments to move them
    "copy.cur": draw_copy,                   # dragging compartments to copy them
    "FugoHit.cur": draw_fugo_hit,            # pointer over an element symbol
    "TanbuHit.cur": draw_tanbu_hit,          # snapped to an end point or a crossing
    "LineHit.cur": draw_line_hit,            # pointer over a line to pick
    "LineHit2.cur": draw_line_hit2,          # foot point on a line (Shift)
    "HitSameFirstPoint.cur": draw_first_point,  # closing an outline on its first point
    "HitSameX.cur": draw_same_x,             # aligned with the x of a traced point
    "HitSameY.cur": draw_same_y,             # aligned with the y of a traced point
}


def cur_bytes(pixels, hot):
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        bits = 0
        for x in range(SIZE):
            p = pixels[y][x]
            if p is None:
                xor += bytes((0, 0, 0, 0))
                bits |= 1 << (31 - x)
            else:
                xor += bytes((p[2], p[1], p[0], 255))
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    icondir = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    return icondir + entry + image


def write_preview(path, pixels, hot, scale=8):
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            checker = (200, 200, 200) if (x + y) % 2 else (160, 160, 160)
            p = pixels[y][x] or checker
            if (x, y) == hot:
                p = (0, 255, 0)
            row += bytes(p) * scale
        rows += [bytes(row)] * scale
    with open(path, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (SIZE * scale, SIZE * scale))
        f.write(b"".join(rows))


def main():
    preview = None
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        preview = sys.argv[2]
        os.makedirs(preview, exist_ok=True)
    os.makedirs(SET_DIR, exist_ok=True)
    for name, draw in CURSORS.items():
        cv, hot = draw()
        pixels = cv.pixels()
        with open(os.path.join(SET_DIR, name), "wb") as f:
            f.write(cur_bytes(pixels, hot))
        if preview:
            write_preview(os.path.join(preview, name[:-4] + ".ppm"), pixels, hot)


if __name__ == "__main__":
    main()
