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


# -- surfaces of the demo's rooms and models ----------------------------------------------------
#
# Plain Python, so each pass runs over whole rows in list comprehensions: a 256 x 256 surface
# with its normal and specular maps takes a fraction of a second. Every image tiles, and every
# value comes from the lattice hash, so the bytes are the same on every run.

def _smooth_axis(size, cells):
    axis = []
    for p in range(size):
        f = p * cells / size
        i = int(f)
        t = f - i
        axis.append((i % cells, (i + 1) % cells, t * t * (3 - 2 * t)))
    return axis


def noise(size, cells_x, cells_y, seed):
    """One octave of tiling lattice noise in 0..1 as rows; cells_x != cells_y stretches it."""
    lattice = [[_hash(i, j, seed) / 4294967295.0 for i in range(cells_x)]
               for j in range(cells_y)]
    ax = _smooth_axis(size, cells_x)
    along = [[r[i0] + (r[i1] - r[i0]) * t for i0, i1, t in ax] for r in lattice]
    return [[a + (b - a) * t for a, b in zip(along[j0], along[j1])]
            for j0, j1, t in _smooth_axis(size, cells_y)]


def fbm(size, cells, seed, octaves=4, stretch=1):
    """Octaves of noise from `cells` lattice cells across upward, normalised to 0..1; with
    stretch > 1 the features run `stretch` times longer along x (wood grain)."""
    total = None
    weight, norm = 1.0, 0.0
    for o in range(octaves):
        c = cells << o
        layer = noise(size, max(1, c // stretch), c, seed * 31 + o)
        if total is None:
            total = [[v * weight for v in row] for row in layer]
        else:
            total = [[a + v * weight for a, v in zip(ra, rb)] for ra, rb in zip(total, layer)]
        norm += weight
        weight *= 0.5
    return [[v / norm for v in row] for row in total]


def _clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def _smoothstep(a, b, v):
    t = _clamp01((v - a) / (b - a))
    return t * t * (3 - 2 * t)


class Surface:
    """A material's images as rows of floats: colour (r, g, b tuples), height in 0..1 and
    specular (intensity, power code); glow, when given, is the illumination colour."""

    def __init__(self, colour, height, specular, glow=None, bump=2.0):
        self.colour, self.height, self.specular, self.glow = colour, height, specular, glow
        self.bump = bump

    @property
    def size(self):
        return len(self.height)

    def normal_rows(self):
        """Tangent-space normals of the height field, +u right and +v up the image."""
        s = self.bump * self.size / 64.0
        h = self.height
        n = len(h)
        out = []
        for y in range(n):
            row, up, down = h[y], h[y - 1], h[(y + 1) % n]
            right, left = row[1:] + row[:1], row[-1:] + row[:-1]
            px = []
            for r, l, u, d in zip(right, left, up, down):
                nx, ny = -(r - l) * s, -(u - d) * s
                inv = 1.0 / (nx * nx + ny * ny + 1.0) ** 0.5
                px.append((nx * inv, ny * inv, inv))
            out.append(px)
        return out


def _mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def _shade(colour, k):
    return (colour[0] * k, colour[1] * k, colour[2] * k)


def blocks(size=256, rows=4, cols=2, colour=(0.46, 0.42, 0.37), mortar=(0.2, 0.19, 0.17),
           seed=1, joint=0.035, shine=0.08):
    """Dressed stone: `rows` courses of `cols` blocks, every other course shifted half a
    block, sunk mortar joints, each block its own shade and a rough face."""
    grain = fbm(size, 8, seed, 4)
    speck = noise(size, 64, 64, seed + 7)
    bh, bw = size / rows, size / cols
    jw = joint * size
    colour_rows, height_rows, spec_rows = [], [], []
    for y in range(size):
        course = int(y // bh)
        ly = y - course * bh
        dy = min(ly, bh - ly)
        shift = (course % 2) * bw / 2.0
        crow, hrow, srow = [], [], []
        for x in range(size):
            xs = (x + shift) % size
            col = int(xs // bw)
            lx = xs - col * bw
            edge = _smoothstep(0.0, jw, min(dy, lx, bw - lx))
            tint = 0.82 + 0.3 * (_hash(col, course, seed) / 4294967295.0)
            g = grain[y][x]
            rough = 0.75 + 0.35 * g + 0.12 * (speck[y][x] - 0.5)
            stone = _shade(colour, tint * rough)
            crow.append(_mix(mortar, stone, edge))
            hrow.append(edge * (0.55 + 0.45 * g))
            srow.append((shine * edge * (0.5 + g), 0.25))
        colour_rows.append(crow)
        height_rows.append(hrow)
        spec_rows.append(srow)
    return Surface(colour_rows, height_rows, spec_rows)


def planks(size=256, count=4, colour=(0.42, 0.27, 0.15), seed=2, gap=0.012, shine=0.12):
    """Boards side by side across the image (they run along v), with grain, knots of darker
    rings and dark gaps between them; each board its own shade."""
    grain = fbm(size, 4, seed, 4, stretch=1)
    fine = noise(size, 64, 4, seed + 3)
    width = size / count
    gw = max(1.0, gap * size)
    colour_rows, height_rows, spec_rows = [], [], []
    for y in range(size):
        crow, hrow, srow = [], [], []
        for x in range(size):
            board = int(x // width)
            lx = x - board * width
            edge = _smoothstep(0.0, gw, min(lx, width - lx))
            tint = 0.78 + 0.35 * (_hash(board, 0, seed) / 4294967295.0)
            g = grain[y][x]
            # Rings: the grain value wrapped into bands, thin along each board.
            band = (g * 9.0 + fine[y][x] * 1.5 + board * 0.37) % 1.0
            ring = 0.82 + 0.18 * _smoothstep(0.2, 0.5, band) - 0.1 * _smoothstep(0.6, 0.9, band)
            wood = _shade(colour, tint * ring)
            crow.append(_shade(wood, 0.25 + 0.75 * edge))
            hrow.append(edge * (0.8 + 0.2 * ring))
            srow.append((shine * edge * ring, 0.3))
        colour_rows.append(crow)
        height_rows.append(hrow)
        spec_rows.append(srow)
    return Surface(colour_rows, height_rows, spec_rows, bump=1.5)


def iron(size=256, colour=(0.23, 0.24, 0.26), rust=(0.38, 0.19, 0.09), amount=0.45, seed=3,
         rivets=0):
    """Worn iron: brushed dark metal that shines, eaten by patches of dull rust; with rivets,
    that many rows and columns of round heads."""
    patch = fbm(size, 4, seed, 5)
    brushed = noise(size, 2, 96, seed + 5)
    pits = noise(size, 48, 48, seed + 9)
    colour_rows, height_rows, spec_rows = [], [], []
    step = size / rivets if rivets else 0
    for y in range(size):
        crow, hrow, srow = [], [], []
        for x in range(size):
            r = _smoothstep(1.0 - amount - 0.08, 1.0 - amount + 0.08,
                            patch[y][x] + 0.15 * (pits[y][x] - 0.5))
            metal = _shade(colour, 0.85 + 0.3 * brushed[y][x])
            flake = _shade(rust, 0.75 + 0.5 * pits[y][x])
            h = 0.5 + 0.2 * r * pits[y][x]
            if rivets:
                dx = (x % step) - step / 2.0
                dy = (y % step) - step / 2.0
                d = (dx * dx + dy * dy) ** 0.5 / (step * 0.12)
                if d < 1.0:
                    h += 0.4 * (1.0 - d * d) ** 0.5
            crow.append(_mix(metal, flake, r))
            hrow.append(h)
            srow.append((0.7 * (1.0 - r) + 0.05, 0.6 * (1.0 - r) + 0.1))
        colour_rows.append(crow)
        height_rows.append(hrow)
        spec_rows.append(srow)
    return Surface(colour_rows, height_rows, spec_rows, bump=1.2)


def plaster(size=256, colour=(0.36, 0.33, 0.3), seed=4, cracks=0.5):
    """Rough lime plaster over rubble: a mottled face with fine cracks and darker stains."""
    mottle = fbm(size, 4, seed, 5)
    crack = fbm(size, 6, seed + 11, 3)
    colour_rows, height_rows, spec_rows = [], [], []
    for y in range(size):
        crow, hrow, srow = [], [], []
        for x in range(size):
            m = mottle[y][x]
            c = 1.0 - cracks * _smoothstep(0.035, 0.0, abs(crack[y][x] - 0.5))
            k = (0.7 + 0.45 * m) * c
            crow.append(_shade(colour, k))
            hrow.append(0.6 * m * c + 0.2)
            srow.append((0.05, 0.15))
        colour_rows.append(crow)
        height_rows.append(hrow)
        spec_rows.append(srow)
    return Surface(colour_rows, height_rows, spec_rows)


def water(size=256, colour=(0.07, 0.14, 0.16), seed=5):
    """Still dark water: deep colour with slow ripples, and a strong, sharp shine."""
    ripple = fbm(size, 4, seed, 4, stretch=2)
    colour_rows, height_rows, spec_rows = [], [], []
    for y in range(size):
        r = ripple[y]
        colour_rows.append([_shade(colour, 0.8 + 0.45 * v) for v in r])
        height_rows.append([0.5 + 0.5 * v for v in r])
        spec_rows.append([(0.9, 0.85)] * size)
    return Surface(colour_rows, height_rows, spec_rows, bump=0.8)


def hide(size=256, colour=(0.42, 0.37, 0.3), vein=(0.3, 0.12, 0.1), seed=6):
    """Sallow hide: blotched, wrinkled, with dark veins and a wet sheen."""
    blotch = fbm(size, 4, seed, 5)
    wrinkle = noise(size, 24, 64, seed + 3)
    veins = fbm(size, 5, seed + 13, 3)
    colour_rows, height_rows, spec_rows = [], [], []
    for y in range(size):
        crow, hrow, srow = [], [], []
        for x in range(size):
            b = blotch[y][x]
            w = wrinkle[y][x]
            v = _smoothstep(0.03, 0.0, abs(veins[y][x] - 0.5))
            hide = _shade(colour, 0.7 + 0.5 * b)
            crow.append(_mix(hide, vein, 0.7 * v))
            hrow.append(0.5 + 0.3 * w - 0.2 * v)
            srow.append((0.25 + 0.2 * b, 0.45))
        colour_rows.append(crow)
        height_rows.append(hrow)
        spec_rows.append(srow)
    return Surface(colour_rows, height_rows, spec_rows, bump=1.0)


def glow(size=64, colour=(1.0, 0.72, 0.3), core=(1.0, 0.95, 0.75), seed=7):
    """A flame's light: a bright core fading to the edge, as colour and illumination."""
    flicker = noise(size, 4, 4, seed)
    colour_rows, height_rows, spec_rows = [], [], []
    for y in range(size):
        crow = []
        for x in range(size):
            dx = (x + 0.5) / size - 0.5
            dy = (y + 0.5) / size - 0.5
            d = (dx * dx + dy * dy) ** 0.5 * 2.0
            t = _clamp01(1.0 - d) * (0.85 + 0.3 * flicker[y][x])
            crow.append(_mix(_shade(colour, 0.6), core, _clamp01(t)))
        colour_rows.append(crow)
        height_rows.append([0.5] * size)
        spec_rows.append([(0.0, 0.0)] * size)
    return Surface(colour_rows, height_rows, spec_rows, glow=colour_rows)


def byte_planes(rows, channels=3):
    """Rows of 0..1 tuples as channel planes of 0..255 ints, for tga.encode_planes."""
    planes = [[] for _ in range(channels)]
    for row in rows:
        for c in range(channels):
            planes[c].append([int(_clamp01(px[c]) * 255.0 + 0.5) for px in row])
    return planes


def normal_planes(surface):
    return byte_planes([[(nx * 0.5 + 0.5, ny * 0.5 + 0.5, nz * 0.5 + 0.5) for nx, ny, nz in row]
                        for row in surface.normal_rows()])


def specular_planes(surface):
    return byte_planes([[(i, p, 0.0) for i, p in row] for row in surface.specular])


def written_paper(size=128, colour=(0.78, 0.72, 0.58), ink=(0.16, 0.12, 0.1), lines=9,
                  margin=0.12, seed=8):
    """A sheet of old paper written on: fibres and foxing over the page, and rows of ink
    strokes, each row broken into words of uneven length, the last row short."""
    fibre = fbm(size, 8, seed, 3)
    foxing = fbm(size, 3, seed + 5, 3)
    colour_rows, height_rows, spec_rows = [], [], []
    pitch = (1.0 - 2.0 * margin) / lines
    for y in range(size):
        v = (y + 0.5) / size
        row_index = int((v - margin) / pitch) if margin <= v < 1.0 - margin else -1
        # The stroke's thickness: the middle of each row's pitch, a third of it wide.
        in_row = row_index >= 0 and abs(((v - margin) / pitch) % 1.0 - 0.5) < 0.17
        crow, hrow, srow = [], [], []
        for x in range(size):
            u = (x + 0.5) / size
            k = 0.86 + 0.14 * fibre[y][x] - 0.22 * _smoothstep(0.6, 0.85, foxing[y][x])
            paper = _shade(colour, k)
            inked = False
            if in_row:
                end = 1.0 - margin - (0.35 if row_index == lines - 1 else 0.0)
                if margin <= u < end:
                    # Words: gaps where a hashed cell of this row says so.
                    cell = int(u * 24)
                    inked = _hash(cell, row_index, seed) % 5 != 0
            crow.append(_mix(paper, ink, 0.85) if inked else paper)
            hrow.append(0.5 + 0.1 * fibre[y][x])
            srow.append((0.04, 0.1))
        colour_rows.append(crow)
        height_rows.append(hrow)
        spec_rows.append(srow)
    return Surface(colour_rows, height_rows, spec_rows, bump=0.5)
