"""The images the generator makes: the engine's core textures and the test textures.

Each function returns pixel rows, top row first, ready for tga.encode.
"""


def _hash(x, y, seed):
    """A 32-bit integer hash of a lattice point: the same on every platform and run."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h ^ (h >> 16)) & 0xFFFFFFFF


def _noise_octave(size, cell, seed):
    """Smoothly interpolated lattice noise in 0..1 over size x size pixels, tiling."""
    period = size // cell
    lattice = [[_hash(i, j, seed) / 0xFFFFFFFF for i in range(period)] for j in range(period)]
    axis = []  # per pixel coordinate: lattice cell, next cell, smoothstep weight
    for x in range(size):
        f = (x % cell) / cell
        axis.append((x // cell, (x // cell + 1) % period, f * f * (3 - 2 * f)))
    out = []
    for y in range(size):
        j0, j1, sy = axis[y]
        row0, row1 = lattice[j0], lattice[j1]
        for i0, i1, sx in axis:
            top = row0[i0] + (row0[i1] - row0[i0]) * sx
            bottom = row1[i0] + (row1[i1] - row1[i0]) * sx
            out.append(top + (bottom - top) * sy)
    return out


def dissolve(size=128):
    """Tiling cloud noise for the dissolve effect, grey in colour and alpha.

    The values are spread evenly over 0..255 (ranked), so a dissolve amount of t removes about
    a fraction t of the surface.
    """
    raw = [0.0] * (size * size)
    for cell, weight, seed in ((32, 1.0, 1), (16, 0.5, 2), (8, 0.25, 3), (4, 0.125, 4)):
        for i, v in enumerate(_noise_octave(size, cell, seed)):
            raw[i] += weight * v
    order = sorted(range(len(raw)), key=lambda i: (raw[i], i))
    level = [0] * len(raw)
    for rank, i in enumerate(order):
        level[i] = rank * 256 // len(raw)
    return [[(level[y * size + x],) * 4 for x in range(size)] for y in range(size)]


def falloff_linear(width=256):
    """A one-row ramp from full light at the centre (left) to none at the radius (right)."""
    row = []
    for i in range(width):
        v = round(255 * (1 - i / (width - 1)))
        row.append((v, v, v))
    return [row]


def checker(size=64, cells=8, light=(200, 200, 200), dark=(70, 70, 70), marker=(220, 40, 40)):
    """A checker board whose top-left cell is red, so a flipped image is easy to spot."""
    step = size // cells
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            cx, cy = x // step, y // step
            if cx == 0 and cy == 0:
                row.append(marker)
            else:
                row.append(light if (cx + cy) % 2 == 0 else dark)
        rows.append(row)
    return rows


def skin(size=32):
    """An RGBA gradient: red grows to the right, green downwards, alpha from top to bottom."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = x * 255 // (size - 1)
            g = y * 255 // (size - 1)
            row.append((r, g, 160, 255 - g // 2))
        rows.append(row)
    return rows
