"""Vectors, 4x4 matrices and number text for the generated files.

Matrices are tuples of 16 floats in row order (first row first) acting on column vectors, so
the translation sits in the last column: the layout COLLADA writes and the engine reads.
"""

import math


def fmt(value):
    """Six decimals at most, no trailing zeros, never "-0": the same text on every run."""
    text = "%.6f" % value
    text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        return "0"
    return text


def fmt_list(values):
    return " ".join(fmt(v) for v in values)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalise(a):
    n = length(a)
    if n == 0.0:
        raise ValueError("cannot normalise a zero vector")
    return (a[0] / n, a[1] / n, a[2] / n)


IDENTITY = (1.0, 0.0, 0.0, 0.0,
            0.0, 1.0, 0.0, 0.0,
            0.0, 0.0, 1.0, 0.0,
            0.0, 0.0, 0.0, 1.0)


def mat_mul(a, b):
    return tuple(sum(a[r * 4 + k] * b[k * 4 + c] for k in range(4))
                 for r in range(4) for c in range(4))


def mat_translate(v):
    return (1.0, 0.0, 0.0, v[0],
            0.0, 1.0, 0.0, v[1],
            0.0, 0.0, 1.0, v[2],
            0.0, 0.0, 0.0, 1.0)


def mat_scale(v):
    return (v[0], 0.0, 0.0, 0.0,
            0.0, v[1], 0.0, 0.0,
            0.0, 0.0, v[2], 0.0,
            0.0, 0.0, 0.0, 1.0)


def mat_rotate(axis, degrees):
    """Right-handed rotation about an axis, the meaning of a COLLADA <rotate>."""
    x, y, z = normalise(axis)
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    t = 1.0 - c
    return (t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0.0,
            t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0.0,
            t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0.0,
            0.0, 0.0, 0.0, 1.0)


def mat_inverse(m):
    """General inverse by Gauss-Jordan elimination with partial pivoting."""
    rows = [list(m[r * 4:r * 4 + 4]) + [1.0 if r == c else 0.0 for c in range(4)]
            for r in range(4)]
    for col in range(4):
        pivot = max(range(col, 4), key=lambda r: abs(rows[r][col]))
        if abs(rows[pivot][col]) < 1e-12:
            raise ValueError("matrix is singular")
        rows[col], rows[pivot] = rows[pivot], rows[col]
        p = rows[col][col]
        rows[col] = [v / p for v in rows[col]]
        for r in range(4):
            if r != col:
                f = rows[r][col]
                if f != 0.0:
                    rows[r] = [v - f * w for v, w in zip(rows[r], rows[col])]
    return tuple(rows[r][4 + c] for r in range(4) for c in range(4))
