"""The player's crosshairs in the GUI folder: the default dot, the active ring shown for any
interaction in the simple icon style, and one mark per kind of interaction on offer (grab,
push, ignite, pick, level door, ladder), each told apart by its shape and colour.
"""

from . import tga
from .registry import item

FOLDER = "gui"
SIZE = 16
CLEAR = (0, 0, 0, 0)


def _image(inside):
    """A SIZE x SIZE image; inside(x, y) gives the pixel's colour or None for clear."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px = inside(x - (SIZE - 1) / 2.0, y - (SIZE - 1) / 2.0)
            row.append(px if px else CLEAR)
        rows.append(row)
    return tga.encode(SIZE, SIZE, rows)


def _dot(colour, radius):
    return lambda x, y: colour if x * x + y * y <= radius * radius else None


def _ring(colour, inner, outer):
    return lambda x, y: colour if inner * inner <= x * x + y * y <= outer * outer else None


def _cross(colour, half):
    return lambda x, y: colour if (abs(x) < 1 or abs(y) < 1) and max(abs(x), abs(y)) <= half \
        else None


CROSSHAIRS = [
    ("hud_crosshair_default", _dot((255, 255, 255, 200), 1.6)),
    ("hud_crosshair_active", _ring((255, 255, 255, 230), 4, 6)),
    ("hud_crosshair_over_grab", _ring((120, 220, 120, 230), 3, 7)),
    ("hud_crosshair_over_push", _cross((220, 160, 80, 230), 7)),
    ("hud_crosshair_over_ignite", _dot((255, 140, 40, 230), 5)),
    ("hud_crosshair_over_pick", _ring((120, 180, 255, 230), 2, 5)),
    ("hud_crosshair_over_leveldoor", _cross((230, 230, 120, 230), 5)),
    ("hud_crosshair_over_ladder", _ring((200, 120, 220, 230), 5, 7)),
]


@item("player_hud")
def player_hud():
    for name, shape in CROSSHAIRS:
        yield FOLDER + "/" + name + ".tga", _image(shape)
