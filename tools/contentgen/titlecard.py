"""The intro's title card: where the game goes, drawn by casting a ray through every pixel.

From the head of a stone stair the view falls down a narrow stairwell to a landing and an
arched doorway into the dark below; a lantern hangs on a bracket beside the arch and lights
the foot of the stair, while a cold light from behind the viewer picks out the upper steps'
edges. The ceiling over the head of the stair stays dark: the intro writes the game's name
there, in the game's font, from the language file.

Lengths are metres; the viewer's eye is the origin, looking along -z and down. "Depth" is -z.
"""

import math

from .textures import _hash

EYE = 1.6
RISE, RUN, FIRST_EDGE, STEPS = 0.18, 0.28, 0.25, 14
HALF_WIDTH = 1.0
BACK = 5.0
LANDING = -EYE - STEPS * RISE
# The doorway in the back wall: half its width, the height its round head springs from, and
# the ring of wedge stones round the head.
ARCH_HALF, ARCH_SPRING, ARCH_RING = 0.5, 1.35, 0.2
ARCH_CY = LANDING + ARCH_SPRING
# Beyond the doorway the passage runs on into the dark.
PASSAGE_END = BACK + 3.0
# The ceiling falls with the stair from 0.6 m above the eye.
CEILING_TOP, CEILING_SLOPE = 0.6, 0.46
LANTERN = (0.66, LANDING + 1.55, -(BACK - 0.14))
LANTERN_REACH, LANTERN_POWER = 5.5, 1.7
WARM = (1.0, 0.66, 0.32)
COLD = (0.10, 0.12, 0.17)
# The cold light comes from behind the viewer and above, and fades down the stair.
COLD_DIR = (0.0, 0.95, 0.3)
COLD_REACH = 6.5
PITCH = math.radians(24)
FOV = math.radians(54)


def _h01(x, y, seed):
    return _hash(x, y, seed) / 4294967295.0


def _stone(u, v, seed, course=0.26, length=0.55, mortar=0.018):
    """(brightness, warmth 0..1) of coursed stone blocks at (u, v) on a wall."""
    row = math.floor(v / course)
    shift = 0.5 * length if row % 2 else 0.0
    col = math.floor((u + shift) / length)
    fu = (u + shift) / length - col
    fv = v / course - row
    edge = min(fu * length, (1 - fu) * length, fv * course, (1 - fv) * course)
    if edge < mortar:
        return 0.16, 0.5
    tone = 0.38 + 0.16 * _h01(col, row, seed)
    grain = 0.06 * (_h01(int(u * 40), int(v * 40), seed + 1) - 0.5)
    chamfer = min(1.0, edge / 0.03)
    return (tone + grain) * (0.75 + 0.25 * chamfer), _h01(col, row, seed + 2)


def _in_doorway(x, y):
    ry = y - ARCH_CY
    return abs(x) < ARCH_HALF and y > LANDING and (ry < 0 or x * x + ry * ry < ARCH_HALF ** 2)


def _nearest(dx, dy, dz):
    """(distance along the ray, what was hit, its detail) of the first surface the ray from
    the eye meets; None for what when it meets nothing."""
    ahead = -dz
    best = [1e9, None, None]

    def take(t, what, detail=None):
        if 0 < t < best[0]:
            best[:] = [t, what, detail]

    if abs(dx) > 1e-9:
        take(HALF_WIDTH / abs(dx), "wall", 1 if dx > 0 else -1)
    if dy + CEILING_SLOPE * ahead > 1e-9:
        take(CEILING_TOP / (dy + CEILING_SLOPE * ahead), "ceiling")
    if dy < -1e-9:
        for k in range(STEPS):
            near = FIRST_EDGE + RUN * k
            far = near + RUN if k < STEPS - 1 else BACK
            t = (-EYE - (k + 1) * RISE) / dy
            if near <= ahead * t < far:
                take(t, "tread", k)
    t = BACK / ahead
    if t < best[0]:
        if not _in_doorway(dx * t, dy * t):
            take(t, "back")
        else:
            best[:] = [1e9, None, None]
            if dy < 0 and BACK <= ahead * LANDING / dy < PASSAGE_END:
                take(LANDING / dy, "passage floor")
            if abs(dx) > 1e-9 and BACK <= ahead * ARCH_HALF / abs(dx) < PASSAGE_END:
                take(ARCH_HALF / abs(dx), "passage wall", 1 if dx > 0 else -1)
            take(PASSAGE_END / ahead, "passage end")
    return best


def _light(p, n, beyond):
    lx, ly, lz = LANTERN
    v = (lx - p[0], ly - p[1], lz - p[2])
    dist = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    facing = max(0.0, (n[0] * v[0] + n[1] * v[1] + n[2] * v[2]) / dist)
    # Beyond the doorway only what comes through it arrives.
    warm = facing * max(0.0, 1 - dist / LANTERN_REACH) ** 2 * LANTERN_POWER
    warm *= 0.15 if beyond else 1.0
    cold = (max(0.0, n[0] * COLD_DIR[0] + n[1] * COLD_DIR[1] + n[2] * COLD_DIR[2]) *
            max(0.0, 1 + p[2] / COLD_REACH) * 1.6 + 0.12)
    return [WARM[i] * warm + COLD[i] * cold for i in range(3)]


def _surface(p, what, detail, dx):
    """(normal, brightness, tint) of a hit."""
    ahead = -p[2]
    if what == "wall":
        value, warmth = _stone(ahead, p[1] + 10, 3 if detail > 0 else 5)
        return (-detail, 0.0, 0.0), value, warmth
    if what == "back":
        rx, ry = p[0], p[1] - ARCH_CY
        r = math.sqrt(rx * rx + ry * ry)
        if ry > 0 and r < ARCH_HALF + ARCH_RING:
            # The wedge stones of the head, nine to the half circle.
            wedge = math.pi / 9
            ang = math.atan2(ry, rx)
            block = int(ang / wedge)
            fa = ang / wedge - block
            edge = min(fa * r * wedge, (1 - fa) * r * wedge, r - ARCH_HALF,
                       ARCH_HALF + ARCH_RING - r)
            return (0.0, 0.0, 1.0), 0.16 if edge < 0.015 else 0.5 + 0.12 * _h01(block, 7, 9), 0.6
        if abs(rx) < ARCH_HALF + ARCH_RING:
            # The jambs: stones set on end.
            value, warmth = _stone(p[1] + 10, rx + 10, 11, course=0.3, length=0.2)
        else:
            value, warmth = _stone(p[0] + 10, p[1] + 10, 7)
        return (0.0, 0.0, 1.0), value, warmth
    if what == "ceiling":
        k = 1 / math.sqrt(1 + CEILING_SLOPE * CEILING_SLOPE)
        return (0.0, -k, CEILING_SLOPE * k), 0.22 + 0.05 * _h01(int(p[0] * 9), int(ahead * 9),
                                                                   13), 0.3
    if what == "tread":
        near = FIRST_EDGE + RUN * detail
        far = near + RUN if detail < STEPS - 1 else BACK
        slab = math.floor((p[0] + HALF_WIDTH) / 0.57)
        value = 0.36 + 0.1 * _h01(slab, detail, 17)
        value += 0.05 * (_h01(int(p[0] * 30), int(ahead * 30), 19) - 0.5)
        # Seen from above, each step's worn edge catches the light, and the step above shades
        # the back of each tread from the light behind the viewer.
        if far - ahead < 0.035:
            value *= 1.5
        if detail > 0 and ahead - near < 0.12:
            value *= 0.45
        return (0.0, 1.0, 0.0), value, 0.2
    normal = {"passage floor": (0.0, 1.0, 0.0), "passage end": (0.0, 0.0, 1.0)}.get(
        what, (-math.copysign(1.0, dx), 0.0, 0.0))
    return normal, 0.2, 0.5


def _colour(dx, dy, dz):
    t, what, detail = _nearest(dx, dy, dz)
    if what is None:
        return [0.0, 0.0, 0.0]
    p = (dx * t, dy * t, dz * t)
    normal, value, warmth = _surface(p, what, detail, dx)
    tint = (0.92 + 0.1 * warmth, 0.88 + 0.04 * warmth, 0.9 - 0.12 * warmth)
    light = _light(p, normal, what.startswith("passage"))
    return [value * tint[i] * light[i] for i in range(3)]


def _lantern_on_screen(width, height):
    tan = math.tan(FOV / 2)
    cp, sp = math.cos(PITCH), math.sin(PITCH)
    x, y, z = LANTERN
    # Into the tilted view: the inverse of the pitch turn.
    yc = y * cp - z * sp
    zc = y * sp + z * cp
    return ((x / -zc / (tan * width / height) + 1) / 2 * width,
            (1 - yc / -zc / tan) / 2 * height)


def _lantern_body(u, v):
    """The lantern's own colour at (u, v) from its middle in picture heights, or None: its
    glass in a dark frame, the cap and the bracket it hangs from."""
    frame = [0.03, 0.025, 0.02]
    if abs(u) < 0.011 and abs(v) < 0.018:
        return [1.0, 0.8, 0.45] if abs(u) < 0.008 and abs(v) < 0.014 else frame
    if abs(u) < 0.006 and -0.024 < v < -0.018:
        return frame
    if abs(v + 0.027) < 0.0015 and 0 < u < 0.03:
        return frame
    return None


def _byte(value):
    return max(0, min(255, int(255 * max(0.0, value) ** (1 / 2.2))))


def title_picture(width=400, height=300):
    """The card's pixel rows, top row first: 4:3, as the intro screen it fills."""
    tan = math.tan(FOV / 2)
    aspect = width / height
    cp, sp = math.cos(PITCH), math.sin(PITCH)
    gx, gy = _lantern_on_screen(width, height)
    rows = []
    for py in range(height):
        sy = (1 - (py + 0.5) / height * 2) * tan
        dy, dz = sy * cp - sp, -sy * sp - cp
        row = []
        for px in range(width):
            sx = ((px + 0.5) / width * 2 - 1) * tan * aspect
            n = math.sqrt(sx * sx + dy * dy + dz * dz)
            c = _colour(sx / n, dy / n, dz / n)
            u, v = (px + 0.5 - gx) / height, (py + 0.5 - gy) / height
            r2 = u * u + v * v
            glow = 0.5 * math.exp(-r2 / 0.0008) + 0.16 * math.exp(-r2 / 0.01)
            c = _lantern_body(u, v) or [c[i] + WARM[i] * glow for i in range(3)]
            fx, fy = (px + 0.5) / width - 0.5, (py + 0.5) / height - 0.5
            vignette = 1 - 0.7 * (fx * fx + fy * fy)
            row.append(tuple(_byte(ch * vignette) for ch in c))
        rows.append(row)
    return rows
