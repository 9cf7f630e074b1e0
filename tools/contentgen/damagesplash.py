"""The splashes the player's HUD shows when he is hurt: a few blood splats, claw rakes and
slashes, drawn from seeded shapes with soft alpha edges, named damage_<type><n>.tga in the GUI
folder (the game looks them up by file name, numbering from 0 until one is missing).
"""

import math
import random

from . import tga
from .registry import item

FOLDER = "gui"
COUNT = 3


def _blood(x, y, size):
    """Dark to bright red, darker where the stroke is thick."""
    return (150 + int(60 * size), 10, 8)


def _render(width, height, coverage, colour):
    """coverage(x, y) is 0..1 ink at the pixel's centre; the alpha follows it."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            c = max(0.0, min(1.0, coverage(x + 0.5, y + 0.5)))
            if c <= 0:
                row.append((0, 0, 0, 0))
            else:
                r, g, b = colour(x, y, c)
                row.append((r, g, b, int(round(235 * c))))
        rows.append(row)
    return tga.encode(width, height, rows)


def _soft(distance, radius, edge=2.0):
    """1 inside the radius, falling to 0 over edge pixels outside it."""
    return max(0.0, min(1.0, (radius - distance) / edge + 1.0))


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)), t


def bloodsplat(seed, size=128):
    """A lumpy central blot with droplets thrown around it."""
    rnd = random.Random("bloodsplat%d" % seed)
    c = size / 2.0
    lobes = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.15, 0.35)) for _ in range(7)]
    base = size * rnd.uniform(0.2, 0.26)
    drops = []
    for _ in range(rnd.randint(8, 14)):
        angle = rnd.uniform(0, 2 * math.pi)
        dist = size * rnd.uniform(0.3, 0.46)
        drops.append((c + dist * math.cos(angle), c + dist * math.sin(angle),
                      rnd.uniform(1.5, size * 0.05)))

    def coverage(x, y):
        dx, dy = x - c, y - c
        angle = math.atan2(dy, dx)
        radius = base * (1 + sum(a * math.cos(3 * (angle - p)) ** 8 for p, a in lobes))
        ink = _soft(math.hypot(dx, dy), radius, 3.0)
        for drop_x, drop_y, drop_r in drops:
            ink = max(ink, _soft(math.hypot(x - drop_x, y - drop_y), drop_r, 1.5))
        return ink

    return _render(size, size, coverage, lambda x, y, k: _blood(x, y, k))


def claws(seed, width=160, height=128):
    """Three or four parallel curved rakes, thin at both ends."""
    rnd = random.Random("claws%d" % seed)
    count = rnd.choice((3, 4))
    tilt = rnd.uniform(-0.35, 0.35)
    spacing = width / (count + 1.5)
    strokes = []
    for i in range(count):
        x0 = spacing * (i + 1) + rnd.uniform(-4, 4)
        strokes.append((x0, rnd.uniform(6, 16), x0 + tilt * height, height - rnd.uniform(6, 16),
                        rnd.uniform(4, 6.5), rnd.uniform(-10, 10)))

    def coverage(x, y):
        ink = 0.0
        for ax, ay, bx, by, thick, bend in strokes:
            d, t = _segment_distance(x - bend * math.sin(math.pi * (y / height)), y,
                                     ax, ay, bx, by)
            ink = max(ink, _soft(d, thick * math.sin(math.pi * t), 1.5))
        return ink

    return _render(width, height, coverage, lambda x, y, k: _blood(x, y, k))


def slash(seed, width=192, height=96):
    """One long diagonal cut with a few drips running down from it."""
    rnd = random.Random("slash%d" % seed)
    ax, ay = rnd.uniform(6, 20), rnd.uniform(10, height * 0.4)
    bx, by = width - rnd.uniform(6, 20), rnd.uniform(height * 0.3, height * 0.6)
    thick = rnd.uniform(5, 8)
    drips = []
    for _ in range(rnd.randint(3, 5)):
        t = rnd.uniform(0.2, 0.8)
        drips.append((ax + t * (bx - ax), ay + t * (by - ay), rnd.uniform(10, height * 0.4),
                      rnd.uniform(1.5, 3)))

    def coverage(x, y):
        d, t = _segment_distance(x, y, ax, ay, bx, by)
        ink = _soft(d, thick * math.sin(math.pi * t) ** 0.5, 1.5)
        for dx, dy, length, r in drips:
            if dy <= y <= dy + length:
                ink = max(ink, _soft(abs(x - dx), r * (1 - 0.5 * (y - dy) / length), 1.0))
            ink = max(ink, _soft(math.hypot(x - dx, y - dy - length), r, 1.0))
        return ink

    return _render(width, height, coverage, lambda x, y, k: _blood(x, y, k))


KINDS = [("bloodsplat", bloodsplat), ("claws", claws), ("slash", slash)]


@item("damage_splashes")
def damage_splashes():
    for name, make in KINDS:
        for n in range(COUNT):
            yield "%s/damage_%s%d.tga" % (FOLDER, name, n), make(n)
