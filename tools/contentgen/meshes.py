"""Triangle meshes in the indexed form COLLADA stores.

A mesh keeps separate position, normal and texture-coordinate lists; each triangle corner is a
(position, normal, uv) index triple, uv None when the mesh has no texture coordinates.  Front
faces wind counter-clockwise seen from outside, the COLLADA convention (the engine's reader
reverses the winding itself).  Texture coordinates have v growing upwards, as in COLLADA.
"""

import math

from .mathutil import cross, normalise, sub


class Mesh:
    def __init__(self):
        self.positions = []
        self.normals = []
        self.uvs = []
        self.triangles = []  # each: ((p, n, t), (p, n, t), (p, n, t))

    @property
    def has_uvs(self):
        return bool(self.uvs)

    def merge(self, other):
        """Appends another mesh, renumbering its indices; returns the first new position."""
        if self.triangles and other.has_uvs != self.has_uvs:
            raise ValueError("cannot merge meshes with and without texture coordinates")
        p0, n0, t0 = len(self.positions), len(self.normals), len(self.uvs)
        self.positions.extend(other.positions)
        self.normals.extend(other.normals)
        self.uvs.extend(other.uvs)
        for tri in other.triangles:
            self.triangles.append(tuple(
                (p + p0, n + n0, None if t is None else t + t0) for p, n, t in tri))
        return p0


# Cube corners: bit 0 is +x, bit 1 is +y, bit 2 is +z.
_CUBE_FACES = (
    ((-1, 0, 0), (0, 4, 6, 2)),
    ((1, 0, 0), (5, 1, 3, 7)),
    ((0, -1, 0), (0, 1, 5, 4)),
    ((0, 1, 0), (2, 6, 7, 3)),
    ((0, 0, -1), (1, 0, 2, 3)),
    ((0, 0, 1), (4, 5, 7, 6)),
)
_QUAD_UVS = ((0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0))


def box(size=(1.0, 1.0, 1.0), centre=(0.0, 0.0, 0.0), normal_per_corner=True, uvs=True):
    """An axis-aligned box: 8 positions and 12 triangles over 36 corners.

    With normal_per_corner every face corner has its own normal entry (24 normals, the layout
    exporters write); otherwise each face has one (6 normals).
    """
    mesh = Mesh()
    for i in range(8):
        mesh.positions.append(tuple(
            centre[a] + (0.5 if (i >> a) & 1 else -0.5) * size[a] for a in range(3)))
    if uvs:
        mesh.uvs.extend(_QUAD_UVS)
    for normal, quad in _CUBE_FACES:
        n = tuple(float(v) for v in normal)
        if normal_per_corner:
            first = len(mesh.normals)
            mesh.normals.extend([n] * 4)
            nidx = [first + k for k in range(4)]
        else:
            mesh.normals.append(n)
            nidx = [len(mesh.normals) - 1] * 4
        corners = [(quad[k], nidx[k], k if uvs else None) for k in range(4)]
        mesh.triangles.append((corners[0], corners[1], corners[2]))
        mesh.triangles.append((corners[0], corners[2], corners[3]))
    return mesh


def sphere(segments, rings, radius=1.0):
    """A sphere of `segments` points per ring and `rings` bands from pole to pole.

    Positions: the top pole, rings - 1 rings, the bottom pole.  The normal of a position is its
    direction (same index); texture coordinates wrap once around with a seam column.
    """
    if segments < 3 or rings < 2:
        raise ValueError("a sphere needs at least 3 segments and 2 rings")
    mesh = Mesh()
    mesh.positions.append((0.0, radius, 0.0))
    for i in range(1, rings):
        theta = math.pi * i / rings
        y = radius * math.cos(theta)
        rho = radius * math.sin(theta)
        for j in range(segments):
            phi = 2.0 * math.pi * j / segments
            mesh.positions.append((rho * math.cos(phi), y, -rho * math.sin(phi)))
    mesh.positions.append((0.0, -radius, 0.0))
    mesh.normals = [normalise(p) for p in mesh.positions]
    bottom = len(mesh.positions) - 1

    def ring_pos(i, j):  # ring 1 .. rings-1, j wraps
        return 1 + (i - 1) * segments + (j % segments)

    # uv rows: ring i, column j = 0 .. segments (seam duplicated)
    def ring_uv(i, j):
        return segments * 2 + (i - 1) * (segments + 1) + j

    for j in range(segments):  # top pole uvs, then bottom pole uvs
        mesh.uvs.append(((j + 0.5) / segments, 1.0))
    for j in range(segments):
        mesh.uvs.append(((j + 0.5) / segments, 0.0))
    for i in range(1, rings):
        for j in range(segments + 1):
            mesh.uvs.append((j / segments, 1.0 - i / rings))

    def corner(i, j):
        p = ring_pos(i, j)
        return (p, p, ring_uv(i, j))

    for j in range(segments):
        mesh.triangles.append(((0, 0, j), corner(1, j), corner(1, j + 1)))
    for i in range(1, rings - 1):
        for j in range(segments):
            u0, u1 = corner(i, j), corner(i, j + 1)
            l0, l1 = corner(i + 1, j), corner(i + 1, j + 1)
            mesh.triangles.append((u0, l0, l1))
            mesh.triangles.append((u0, l1, u1))
    for j in range(segments):
        mesh.triangles.append(
            ((bottom, bottom, segments + j), corner(rings - 1, j + 1), corner(rings - 1, j)))
    return mesh


def _flat_face(mesh, pos_indices, uv_indices):
    """Adds a convex planar face (counter-clockwise from outside) with its own normal."""
    p = [mesh.positions[i] for i in pos_indices]
    normal = normalise(cross(sub(p[1], p[0]), sub(p[2], p[0])))
    mesh.normals.append(normal)
    n = len(mesh.normals) - 1
    corners = [(pi, n, ti) for pi, ti in zip(pos_indices, uv_indices)]
    for k in range(1, len(corners) - 1):
        mesh.triangles.append((corners[0], corners[k], corners[k + 1]))


def pyramid():
    """The spot light shape: apex at the origin, a 1 x 1 square base at z = -1.

    Scaled by (2 r tan(fov/2) aspect, 2 r tan(fov/2), r) it is the light's view frustum, which
    looks down -z.
    """
    mesh = Mesh()
    mesh.positions = [(0.0, 0.0, 0.0),
                      (-0.5, -0.5, -1.0), (0.5, -0.5, -1.0), (0.5, 0.5, -1.0), (-0.5, 0.5, -1.0)]
    mesh.uvs = [(0.5, 1.0), (0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
    for a, b in ((1, 2), (2, 3), (3, 4), (4, 1)):
        _flat_face(mesh, (0, a, b), (0, a, b))
    _flat_face(mesh, (4, 3, 2, 1), (4, 3, 2, 1))
    return mesh


def tube(segments, rings, radius, height):
    """An open tube along +y from 0 to height; positions wrap, texture coordinates do not."""
    mesh = Mesh()
    for i in range(rings + 1):
        y = height * i / rings
        for j in range(segments):
            phi = 2.0 * math.pi * j / segments
            c, s = math.cos(phi), -math.sin(phi)
            mesh.positions.append((radius * c, y, radius * s))
            if i == 0:
                mesh.normals.append((c, 0.0, s))
        for j in range(segments + 1):
            mesh.uvs.append((j / segments, i / rings))

    def corner(i, j):
        return (i * segments + j % segments, j % segments, i * (segments + 1) + j)

    for i in range(rings):
        for j in range(segments):
            l0, l1 = corner(i, j), corner(i, j + 1)
            u0, u1 = corner(i + 1, j), corner(i + 1, j + 1)
            mesh.triangles.append((u0, l0, l1))
            mesh.triangles.append((u0, l1, u1))
    return mesh


def tiled_box(size=(1.0, 1.0, 1.0), tile=2.0, centre=(0.0, 0.0, 0.0), uv_size=None):
    """A box whose every face repeats its texture once per `tile` metres, so a long wall and
    a small block show stone of the same scale; one normal per face. With uv_size the
    texture repeats as on a box of that size: a unit box the map scales to it."""
    mesh = box(size, centre, normal_per_corner=False, uvs=False)
    uv_size = uv_size or size
    mesh.triangles = []
    for f, (normal, quad) in enumerate(_CUBE_FACES):
        # The axes a face's first edge and its second edge run along.
        u_axis = next(a for a in range(3) if (quad[0] ^ quad[1]) >> a & 1)
        v_axis = next(a for a in range(3) if (quad[1] ^ quad[2]) >> a & 1)
        du, dv = uv_size[u_axis] / tile, uv_size[v_axis] / tile
        first = len(mesh.uvs)
        mesh.uvs.extend((u * du, v * dv) for u, v in _QUAD_UVS)
        corners = [(quad[k], f, first + k) for k in range(4)]
        mesh.triangles.append((corners[0], corners[1], corners[2]))
        mesh.triangles.append((corners[0], corners[2], corners[3]))
    return mesh


def lathe(profile, segments=16):
    """A closed solid turned about +y: `profile` runs (radius, y) from the bottom up. An end of
    radius 0 closes on a point; any other end gets a flat cap. Normals are smooth around the
    axis and hard between profile segments, so a rim or a shoulder keeps its edge."""
    if len(profile) < 2 or segments < 3:
        raise ValueError("a lathe needs two profile points and three segments")
    if any(r < 0.0 for r, _ in profile) or any(r == 0.0 for r, _ in profile[1:-1]):
        raise ValueError("only the ends of a lathe profile may lie on the axis")
    mesh = Mesh()
    rings = []  # per profile point: its position indices, one per column (a point repeats)
    for r, y in profile:
        if r == 0.0:
            mesh.positions.append((0.0, y, 0.0))
            rings.append([len(mesh.positions) - 1] * segments)
            continue
        first = len(mesh.positions)
        for j in range(segments):
            phi = 2.0 * math.pi * j / segments
            mesh.positions.append((r * math.cos(phi), y, -r * math.sin(phi)))
        rings.append([first + j for j in range(segments)])
    # v runs up the profile by its length, u once round.
    along = [0.0]
    for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
        along.append(along[-1] + math.hypot(r1 - r0, y1 - y0))
    uv_rows = []
    for k in range(len(profile)):
        uv_rows.append(len(mesh.uvs))
        mesh.uvs.extend((j / segments, along[k] / along[-1]) for j in range(segments + 1))
    for k in range(len(profile) - 1):
        (r0, y0), (r1, y1) = profile[k], profile[k + 1]
        dr, dy = r1 - r0, y1 - y0
        if dr == 0.0 and dy == 0.0:
            raise ValueError("a lathe profile repeats a point")
        # Outward in the (radius, y) plane: the profile turned a quarter clockwise.
        nr, ny = normalise((dy, -dr, 0.0))[:2]
        n0 = len(mesh.normals)
        for j in range(segments):
            phi = 2.0 * math.pi * j / segments
            mesh.normals.append(normalise((nr * math.cos(phi), ny, -nr * math.sin(phi))))
        lower, upper = rings[k], rings[k + 1]
        for j in range(segments):
            j1 = (j + 1) % segments
            l0 = (lower[j], n0 + j, uv_rows[k] + j)
            l1 = (lower[j1], n0 + j1, uv_rows[k] + j + 1)
            u0 = (upper[j], n0 + j, uv_rows[k + 1] + j)
            u1 = (upper[j1], n0 + j1, uv_rows[k + 1] + j + 1)
            if r0 > 0.0:
                mesh.triangles.append((u0, l0, l1))
            if r1 > 0.0:
                mesh.triangles.append((u0, l1, u1))
    for k, facing in ((0, -1.0), (len(profile) - 1, 1.0)):
        r, y = profile[k]
        if r == 0.0:
            continue
        mesh.positions.append((0.0, y, 0.0))
        centre = len(mesh.positions) - 1
        mesh.normals.append((0.0, facing, 0.0))
        n = len(mesh.normals) - 1
        t0 = len(mesh.uvs)
        mesh.uvs.append((0.5, 0.5))
        for j in range(segments):
            phi = 2.0 * math.pi * j / segments
            mesh.uvs.append((0.5 + 0.5 * math.cos(phi), 0.5 + 0.5 * math.sin(phi)))
        for j in range(segments):
            j1 = (j + 1) % segments
            a = (rings[k][j], n, t0 + 1 + j)
            b = (rings[k][j1], n, t0 + 1 + j1)
            c = (centre, n, t0)
            mesh.triangles.append((c, b, a) if facing < 0.0 else (c, a, b))
    return mesh


def torus(radius, tube_radius, segments=12, sides=6):
    """A closed ring in the xy plane about the origin (its hole looks along z), as a chain's
    link or a hook's eye."""
    mesh = Mesh()
    for i in range(segments):
        theta = 2.0 * math.pi * i / segments
        ct, st = math.cos(theta), math.sin(theta)
        for j in range(sides):
            phi = 2.0 * math.pi * j / sides
            cp, sp = math.cos(phi), math.sin(phi)
            mesh.normals.append((cp * ct, cp * st, sp))
            mesh.positions.append(((radius + tube_radius * cp) * ct,
                                   (radius + tube_radius * cp) * st, tube_radius * sp))
    for i in range(segments + 1):
        for j in range(sides + 1):
            mesh.uvs.append((i / segments, j / sides))

    def corner(i, j):
        p = (i % segments) * sides + j % sides
        return (p, p, i * (sides + 1) + j)

    for i in range(segments):
        for j in range(sides):
            a, b = corner(i, j), corner(i + 1, j)
            c, d = corner(i + 1, j + 1), corner(i, j + 1)
            mesh.triangles.append((a, b, c))
            mesh.triangles.append((a, c, d))
    return mesh


def moved(mesh, offset=(0.0, 0.0, 0.0), scale=(1.0, 1.0, 1.0), quarter_turn_y=False):
    """The mesh scaled, then (with quarter_turn_y) turned 90 degrees about +y, then moved.
    Scales are positive, so faces keep their winding; normals follow the inverse scale."""
    def turn(v):
        return (v[2], v[1], -v[0]) if quarter_turn_y else v

    out = Mesh()
    out.positions = [turn(tuple(p[a] * scale[a] for a in range(3))) for p in mesh.positions]
    out.positions = [tuple(p[a] + offset[a] for a in range(3)) for p in out.positions]
    out.normals = [turn(normalise(tuple(n[a] / scale[a] for a in range(3))))
                   for n in mesh.normals]
    out.uvs = list(mesh.uvs)
    out.triangles = list(mesh.triangles)
    return out
