"""The pictures the inventory and the journal show the demo's items by: each one the item's own
outline on a clear ground, shaded as if lit from the upper left and ringed by a dark edge so
that it stands out on the slot's dark fill.

lantern     an iron frame (ring, cap, posts, dish) round amber glass, taller than wide
tinderbox   a round brass tin seen from above its rim, its lid lifted a little to one side
oil         a squat glass flask of amber oil with a narrow neck and a cork
key         an iron key lying on the slant: a ring bow, a long shaft and two teeth
diary       a leather-bound book with its pages' edge and a strap across its cover
note        a sheet of pale paper, one corner folded over, with rows of writing
book        the journal's own book (the inventory's journal button)

`icon(name, size)` gives the picture as TGA bytes; the shapes are laid out on a square of side 1
and drawn at `size` pixels, three samples a pixel across and down.
"""

import functools
import math

from . import tga

_SAMPLES = 3
_EDGE = (22, 16, 12)


def _inside_polygon(points, x, y):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


class _Shape:
    """A filled region and its colour; `light` darkens it toward its lower right."""

    def __init__(self, test, box, colour, light=0.35):
        self.test, self.box, self.colour, self.light = test, box, colour, light

    def covers(self, x, y):
        x0, y0, x1, y1 = self.box
        return x0 <= x <= x1 and y0 <= y <= y1 and self.test(x, y)

    def shade(self, x, y):
        k = 1.0 + self.light * (0.5 - 0.5 * (x + y))
        return tuple(min(255.0, c * k) for c in self.colour)


def polygon(points, colour, light=0.35):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return _Shape(lambda x, y: _inside_polygon(points, x, y), (min(xs), min(ys), max(xs), max(ys)),
                  colour, light)


def rect(x0, y0, x1, y1, colour, light=0.35):
    return _Shape(lambda x, y: x < x1 and y < y1, (x0, y0, x1, y1), colour, light)


def ellipse(cx, cy, rx, ry, colour, light=0.35):
    return _Shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                  (cx - rx, cy - ry, cx + rx, cy + ry), colour, light)


def ring(cx, cy, outer, inner, colour, light=0.35):
    def test(x, y):
        d = math.hypot(x - cx, y - cy)
        return inner <= d <= outer
    return _Shape(test, (cx - outer, cy - outer, cx + outer, cy + outer), colour, light)


def bar(x0, y0, x1, y1, half_width, colour, light=0.35):
    """A straight stroke with round ends from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def test(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= half_width
    box = (min(x0, x1) - half_width, min(y0, y1) - half_width, max(x0, x1) + half_width,
           max(y0, y1) + half_width)
    return _Shape(test, box, colour, light)


def render(shapes, size):
    """The shapes painted in order (later over earlier) as RGBA rows, with a dark rim one
    pixel wide round what they cover."""
    n = size * _SAMPLES
    cover = [[None] * n for _ in range(n)]
    for sy in range(n):
        y = (sy + 0.5) / n
        row = cover[sy]
        for sx in range(n):
            x = (sx + 0.5) / n
            for shape in reversed(shapes):
                if shape.covers(x, y):
                    row[sx] = shape.shade(x, y)
                    break
    pixels = []
    for py in range(size):
        out = []
        for px in range(size):
            total, count = [0.0, 0.0, 0.0], 0
            for sy in range(py * _SAMPLES, (py + 1) * _SAMPLES):
                for sx in range(px * _SAMPLES, (px + 1) * _SAMPLES):
                    c = cover[sy][sx]
                    if c is not None:
                        count += 1
                        for k in range(3):
                            total[k] += c[k]
            if count:
                alpha = count / float(_SAMPLES * _SAMPLES)
                out.append([total[k] / count for k in range(3)] + [alpha])
            else:
                out.append(None)
        pixels.append(out)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            p = pixels[py][px]
            if p is not None and p[3] >= 0.99:
                row.append(tuple(int(round(v)) for v in p[:3]) + (255,))
                continue
            # Next to what is covered, the dark rim; the part-covered edge itself blends
            # the shape's colour into it.
            near = any(0 <= py + j < size and 0 <= px + i < size and
                       pixels[py + j][px + i] is not None
                       for j in (-1, 0, 1) for i in (-1, 0, 1))
            if p is not None:
                a = p[3]
                colour = [p[k] * a + _EDGE[k] * (1 - a) for k in range(3)]
                row.append(tuple(int(round(v)) for v in colour) + (255,))
            elif near:
                row.append(_EDGE + (200,))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


IRON = (78, 74, 70)
DARK_IRON = (48, 45, 42)
AMBER = (236, 164, 52)
BRASS = (196, 150, 62)
LEATHER = (120, 56, 34)
PAPER = (226, 214, 182)
INK = (52, 40, 34)
CORK = (150, 108, 64)
GLASS = (150, 170, 160)


def lantern():
    posts = [rect(x, 0.27, x + 0.05, 0.8, IRON) for x in (0.27, 0.68)]
    return [ring(0.5, 0.09, 0.075, 0.04, IRON),
            polygon([(0.34, 0.27), (0.42, 0.16), (0.58, 0.16), (0.66, 0.27)], IRON),
            rect(0.3, 0.3, 0.7, 0.79, AMBER, 0.5),
            # The flame's glow in the middle of the glass.
            ellipse(0.5, 0.55, 0.08, 0.13, (255, 236, 170), 0.1)] + posts + [
            rect(0.25, 0.25, 0.75, 0.3, DARK_IRON),
            polygon([(0.24, 0.79), (0.76, 0.79), (0.72, 0.9), (0.28, 0.9)], DARK_IRON)]


def tinderbox():
    return [ellipse(0.5, 0.6, 0.42, 0.27, (140, 100, 40)),
            rect(0.08, 0.45, 0.92, 0.6, (150, 108, 44)),
            # The lid, lifted a little and set off to the upper right.
            ellipse(0.54, 0.42, 0.42, 0.25, BRASS),
            ellipse(0.54, 0.42, 0.3, 0.16, (224, 184, 92)),
            # A flint and its steel striker on the lid.
            polygon([(0.4, 0.4), (0.5, 0.33), (0.58, 0.42), (0.48, 0.48)], (120, 120, 128)),
            bar(0.6, 0.36, 0.76, 0.46, 0.025, DARK_IRON)]


def oil():
    body = polygon([(0.3, 0.44), (0.43, 0.34), (0.43, 0.18), (0.57, 0.18), (0.57, 0.34),
                    (0.7, 0.44), (0.8, 0.58), (0.8, 0.86), (0.2, 0.86), (0.2, 0.58)], GLASS)
    liquid = polygon([(0.24, 0.58), (0.76, 0.58), (0.76, 0.82), (0.24, 0.82)], AMBER, 0.5)
    return [body, liquid, rect(0.29, 0.64, 0.36, 0.78, (255, 226, 150), 0.0),
            polygon([(0.41, 0.06), (0.59, 0.06), (0.57, 0.2), (0.43, 0.2)], CORK)]


def key():
    # Bow at the upper left, the shaft down to the lower right, the teeth below its end.
    return [ring(0.27, 0.27, 0.22, 0.1, BRASS),
            bar(0.4, 0.4, 0.86, 0.86, 0.06, BRASS),
            polygon([(0.66, 0.74), (0.74, 0.66), (0.86, 0.78), (0.78, 0.86)], BRASS),
            polygon([(0.62, 0.62), (0.7, 0.7), (0.6, 0.8), (0.52, 0.72)], BRASS),
            polygon([(0.74, 0.74), (0.82, 0.82), (0.72, 0.92), (0.64, 0.84)], BRASS)]


def diary():
    return [rect(0.2, 0.08, 0.84, 0.92, LEATHER),
            # The pages' edge showing along the fore-edge and the foot.
            rect(0.78, 0.12, 0.84, 0.88, PAPER, 0.1),
            rect(0.2, 0.08, 0.29, 0.92, (86, 38, 24)),
            rect(0.29, 0.44, 0.86, 0.54, (70, 40, 26)),
            rect(0.72, 0.42, 0.8, 0.56, BRASS)]


def note():
    sheet = polygon([(0.16, 0.06), (0.7, 0.06), (0.84, 0.2), (0.84, 0.94), (0.16, 0.94)],
                    PAPER, 0.15)
    fold = polygon([(0.7, 0.06), (0.7, 0.2), (0.84, 0.2)], (180, 166, 134), 0.0)
    lines = [rect(0.24, y, 0.76 if n % 3 else 0.62, y + 0.035, INK, 0.0)
             for n, y in enumerate((0.28, 0.38, 0.48, 0.58, 0.68))]
    return [sheet, fold, rect(0.24, 0.14, 0.56, 0.175, INK, 0.0)] + lines + [
        rect(0.24, 0.8, 0.5, 0.835, INK, 0.0)]


def book():
    return [rect(0.14, 0.1, 0.86, 0.9, (92, 60, 36)),
            rect(0.8, 0.14, 0.86, 0.86, PAPER, 0.1),
            rect(0.14, 0.1, 0.24, 0.9, (64, 40, 24)),
            rect(0.36, 0.28, 0.7, 0.4, (200, 170, 100)),
            rect(0.36, 0.6, 0.7, 0.64, (200, 170, 100))]


PICTURES = {"lantern": lantern, "tinderbox": tinderbox, "oil": oil, "key": key,
            "diary": diary, "note": note, "book": book}


@functools.lru_cache(maxsize=None)
def icon(name, size):
    return tga.encode(size, size, render(PICTURES[name](), size))
