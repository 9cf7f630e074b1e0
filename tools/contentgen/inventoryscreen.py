"""The inventory page's pictures and its test items.

gui/inventory_frame_<set>_{corner,border}_*.tga   the three frame sets (sanity, health,
                                                   generic): 8x8 pieces, the corners rounded
gui/inventory_{health,sanity}[_glow]_<level>.tga  the meters, one picture per quarter; the
                                                   meter's colour brightens with the level and
                                                   the glow is a ring that leaves the middle clear
gui/inventory_oil_{bg,fg,liquid}.tga, ..._bubble_N the oil gauge: its dark tube, the rim drawn
                                                   over it, the liquid and three bubbles
gui/inventory_tinderboxes.tga, inventory_journal.tga, inventory_journal_mouse_over.tga
                                                   a tinderbox beside the count, the journal's
                                                   book (itemicons) and its highlight
test/game/inventory/graphics/item/inventory_test_*.tga  large plain items for the page's tests

The page names its pictures under "inventory/"; the file search finds them by name in the GUI
folder.  The page's layout is the menu configuration's [Inventory] section
(gamedata/config_keys.txt).
"""

from . import itemicons, tga
from .registry import item

FOLDER = "gui"
ITEM_FOLDER = "test/game/inventory/graphics/item"

LEVELS = ("25", "50", "75", "100")
# The meters' colours by level, darkest for the lowest quarter.
HEALTH = [(110, 0, 0), (160, 20, 20), (210, 40, 40), (255, 70, 70)]
SANITY = [(0, 0, 110), (20, 30, 160), (40, 60, 210), (80, 110, 255)]
METER_SIZE = 64
GLOW_SIZE = 80
OIL_SIZE = (40, 100)
TEST_ITEMS = {
    "red": (230, 30, 30),
    "green": (30, 220, 60),
    "blue": (40, 70, 240),
    "oil": (240, 200, 20),
}


def _solid(width, height, rgba):
    return tga.encode(width, height, [[rgba] * width for _ in range(height)])


def _meter(rgb):
    # A filled disc on a clear square.
    r = METER_SIZE / 2.0
    rows = []
    for y in range(METER_SIZE):
        row = []
        for x in range(METER_SIZE):
            inside = (x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2 <= (r - 1) ** 2
            row.append(rgb + (255,) if inside else (0, 0, 0, 0))
        rows.append(row)
    return tga.encode(METER_SIZE, METER_SIZE, rows)


def _glow(rgb):
    # A ring just outside the meter's disc; the middle stays clear.
    c = GLOW_SIZE / 2.0
    rows = []
    for y in range(GLOW_SIZE):
        row = []
        for x in range(GLOW_SIZE):
            d = ((x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2) ** 0.5
            a = max(0.0, 1.0 - abs(d - 34.0) / 6.0)
            row.append(rgb + (int(200 * a),))
        rows.append(row)
    return tga.encode(GLOW_SIZE, GLOW_SIZE, rows)


def _frame_piece(name, rgb):
    size = 8
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if "corner" in name:
                # Rounded toward the outside of the frame.
                cx = 7.5 if name.endswith(("lu", "ld")) else -0.5
                cy = 7.5 if name.endswith(("lu", "ru")) else -0.5
                inside = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= 64
                row.append(rgb + (230,) if inside else (0, 0, 0, 0))
            else:
                row.append(rgb + (230,))
        rows.append(row)
    return tga.encode(size, size, rows)


def _oil_fg():
    w, h = OIL_SIZE
    rows = [[(200, 200, 210, 255) if x < 2 or x >= w - 2 or y < 2 or y >= h - 2
             else (0, 0, 0, 0) for x in range(w)] for y in range(h)]
    return tga.encode(w, h, rows)


def _bubble(size):
    c = size / 2.0
    rows = [[(255, 255, 220, 200) if (x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2 <= c * c
             else (0, 0, 0, 0) for x in range(size)] for y in range(size)]
    return tga.encode(size, size, rows)


@item("game_inventory_screen")
def game_inventory_screen():
    files = []
    frame_colours = {"sanity": (120, 140, 220), "health": (220, 120, 120),
                     "generic": (190, 180, 160)}
    for set_name, rgb in frame_colours.items():
        for corner in ("lu", "ru", "rd", "ld"):
            name = "inventory_frame_%s_corner_%s" % (set_name, corner)
            files.append((FOLDER + "/" + name + ".tga", _frame_piece(name, rgb)))
        for border in ("u", "r", "d", "l"):
            name = "inventory_frame_%s_border_%s" % (set_name, border)
            files.append((FOLDER + "/" + name + ".tga", _frame_piece(name, rgb)))
    for i, level in enumerate(LEVELS):
        files.append((FOLDER + "/inventory_health_%s.tga" % level, _meter(HEALTH[i])))
        files.append((FOLDER + "/inventory_health_glow_%s.tga" % level, _glow(HEALTH[i])))
        files.append((FOLDER + "/inventory_sanity_%s.tga" % level, _meter(SANITY[i])))
        files.append((FOLDER + "/inventory_sanity_glow_%s.tga" % level, _glow(SANITY[i])))
    w, h = OIL_SIZE
    files.append((FOLDER + "/inventory_oil_bg.tga", _solid(w, h, (25, 25, 30, 255))))
    files.append((FOLDER + "/inventory_oil_fg.tga", _oil_fg()))
    files.append((FOLDER + "/inventory_oil_liquid.tga", _solid(w, h, (250, 190, 20, 255))))
    for j, size in enumerate((4, 6, 5)):
        files.append((FOLDER + "/inventory_oil_bubble_%d.tga" % (j + 1), _bubble(size)))
    files.append((FOLDER + "/inventory_tinderboxes.tga", itemicons.icon("tinderbox", 48)))
    files.append((FOLDER + "/inventory_journal.tga", itemicons.icon("book", 64)))
    files.append((FOLDER + "/inventory_journal_mouse_over.tga",
                  _solid(72, 72, (255, 240, 200, 120))))
    for name, rgb in TEST_ITEMS.items():
        files.append((ITEM_FOLDER + "/inventory_test_%s.tga" % name, _solid(48, 48, rgb + (255,))))
    return files
