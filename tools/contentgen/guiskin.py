"""The default GUI skin: gui/gui_default.skin with its images and a bitmap font.

Every attribute, every font and every graphic the skin format names is listed once, in the
engine's order, so no widget meets a missing graphic.  Pieces the widgets draw at image size
(corners, border thicknesses, check boxes, arrows, icons, pointers) are small TGA images;
stretched backgrounds are plain coloured rectangles.  The font is a free scalable font
rasterized into a bitmap font by tools/fontgen.
"""

from . import tga
from .registry import FontRaster, item

FOLDER = "gui"
SKIN_FILE = "gui_default.skin"
FONT_FILE = "gui_font.fnt"

FONT_NAMES = ["Default", "Disabled", "WindowLabel"]

ATTRIBUTES = [
    ("WindowLabelTextOffset", "6 3 0"),
    ("WindowButtonSize", "14"),
    ("WindowBordersOutside", "0"),
    ("ButtonPressedContentOffset", "1 1 0"),
    ("SliderButtonSize", "14"),
    ("ListBoxSliderWidth", "16"),
    ("ComboBoxButtonWidth", "16"),
    ("ComboBoxSliderWidth", "16"),
    ("ContextMenuItemArrowSize", "8"),
    ("ContextMenuItemCheckSize", "8"),
    ("ContextMenuItemHPadding", "4"),
    ("ContextMenuItemVPadding", "2"),
    ("ContextMenuItemSeparation", "2"),
    ("ContextMenuItemTextLeftPadding", "4"),
    ("ContextMenuItemTextRightPadding", "4"),
    ("ContextMenuSeparatorPadding", "2"),
    ("MainMenuItemTextPadding", "6"),
    ("MainMenuItemVPadding", "2"),
    ("MainMenuItemSeparation", "4"),
    ("MenuSeparatorPadding", "2"),
    ("MenuSeparatorHeight", "2"),
    ("DefaultFontHighlightColor", "1 0.8 0.2"),
    ("TabFrameButtonSize", "14"),
    ("TabFrameIconPadding", "2"),
    ("TabFrameTextLeftPadding", "4"),
    ("TabFrameTextRightPadding", "4"),
    ("TabFrameLabelInactiveOffset", "0 2 0"),
    ("TabFrameLabelActiveOffset", "0 0 0"),
    ("FirstTabOffset", "4"),
    ("TabSeparation", "2"),
    ("GroupHeaderOffset", "10"),
    ("GroupHeaderOverUpperBorder", "0"),
]

# Colours of the frame families (0..255), used for their border and corner images.
_EDGE = {
    "Window": (90, 110, 160),
    "Frame": (120, 120, 120),
    "ComboBox": (140, 140, 150),
    "SliderHandle": (200, 200, 210),
    "ButtonUp": (230, 180, 40),
    "ButtonDown": (250, 230, 120),
    "TabLabel": (150, 150, 170),
    "Tab": (130, 130, 150),
    "Group": (160, 160, 170),
}
# Border thickness and corner size in pixels.
_EDGE_SIZE = {"Window": 4}

_SIDES = ["Right", "Left", "Up", "Down"]
_CORNERS = ["LU", "RU", "RD", "LD"]

# The 114 graphics in the engine's order; each entry is (name, kind, data).
#   ("rect", (r, g, b, a))      a plain rectangle in that colour (0..1)
#   ("image", file)             one image
#   ("anim", file)              a numbered series file00, file01, ...


def _family(prefix, background=None, sides=_SIDES):
    out = []
    for side in sides:
        out.append((prefix + "Border" + side, "image", "gui_edge_%s.tga" % prefix.lower()))
    for corner in _CORNERS:
        out.append((prefix + "Corner" + corner, "image", "gui_edge_%s.tga" % prefix.lower()))
    if background is not None:
        out.append((prefix + "Background", "rect", background))
    return out


def _gfx_entries():
    g = [
        ("PointerNormal", "image", "gui_pointer_normal.tga"),
        ("PointerText", "image", "gui_pointer_text.tga"),
    ]
    g += _family("Window")[:8]
    g += [
        ("WindowLabel", "rect", (0.25, 0.35, 0.6, 1)),
        ("WindowBackground", "rect", (0.16, 0.18, 0.24, 1)),
        ("WindowButtonCross", "image", "gui_icon_cross.tga"),
    ]
    g += _family("Frame", (0.1, 0.1, 0.12, 1))
    g += [
        ("CheckBoxEnabledUnchecked", "image", "gui_check_enabled_unchecked.tga"),
        ("CheckBoxEnabledChecked", "image", "gui_check_enabled_checked.tga"),
        ("CheckBoxDisabledUnchecked", "image", "gui_check_disabled_unchecked.tga"),
        ("CheckBoxDisabledChecked", "image", "gui_check_disabled_checked.tga"),
        ("TextBoxBackground", "rect", (0.08, 0.08, 0.1, 1)),
        ("TextBoxSelectedTextBack", "rect", (0.3, 0.4, 0.7, 1)),
        ("TextBoxMarker", "anim", "gui_textbox_marker.tga"),
        ("ListBoxBackground", "rect", (0.08, 0.08, 0.1, 1)),
        ("ComboBoxButtonIcon", "image", "gui_icon_arrow_down.tga"),
    ]
    g += _family("ComboBox", (0.08, 0.08, 0.1, 1))
    g += _family("SliderHandle", (0.5, 0.5, 0.55, 1))
    g += [
        ("SliderVertArrowUp", "image", "gui_icon_arrow_up.tga"),
        ("SliderVertArrowDown", "image", "gui_icon_arrow_down.tga"),
        ("SliderVertBackground", "rect", (0.12, 0.12, 0.14, 1)),
        ("SliderHoriArrowUp", "image", "gui_icon_arrow_left.tga"),
        ("SliderHoriArrowDown", "image", "gui_icon_arrow_right.tga"),
        ("SliderHoriBackground", "rect", (0.12, 0.12, 0.14, 1)),
    ]
    g += _family("ButtonUp", (0.35, 0.35, 0.4, 1))
    g += _family("ButtonDown", (0.25, 0.25, 0.3, 1))
    g += [
        ("MenuEnabledChecked", "image", "gui_icon_check.tga"),
        ("MenuDisabledChecked", "image", "gui_icon_check_disabled.tga"),
        ("MenuSeparatorLine", "rect", (0.5, 0.5, 0.5, 1)),
        ("MenuItemArrow", "image", "gui_icon_arrow_right.tga"),
    ]
    g += _family("TabLabel")
    g += _family("Tab")
    g += [
        ("TabLabelBackground", "rect", (0.2, 0.2, 0.25, 1)),
        ("TabLabelBackgroundActive", "rect", (0.3, 0.3, 0.38, 1)),
        ("TabBackground", "rect", (0.18, 0.18, 0.22, 1)),
        ("TabFrameArrowLeft", "image", "gui_icon_arrow_left.tga"),
        ("TabFrameArrowRight", "image", "gui_icon_arrow_right.tga"),
    ]
    # The group lists its left border before its right one.
    g += _family("Group", (0.2, 0.2, 0.25, 0.5), sides=["Left", "Right", "Up", "Down"])
    g += [
        ("FilePickerUpButton", "image", "gui_icon_arrow_up.tga"),
        ("FilePickerIconGraphics", "image", "gui_icon_file_graphics.tga"),
        ("FilePickerIconModels", "image", "gui_icon_file_models.tga"),
        ("FilePickerIconSounds", "image", "gui_icon_file_sounds.tga"),
        ("FilePickerIconText", "image", "gui_icon_file_text.tga"),
        ("FilePickerIconOther", "image", "gui_icon_file_other.tga"),
        ("FilePickerIconFolder", "image", "gui_icon_folder.tga"),
    ]
    return g


GFX = _gfx_entries()


# -- images ---------------------------------------------------------------------------------

def _solid(w, h, rgba):
    return [[rgba] * w for _ in range(h)]


def _arrow(direction, size=8, colour=(220, 220, 230, 255)):
    """A filled triangle pointing up, down, left or right on a clear background."""
    clear = (0, 0, 0, 0)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if direction == "up":
                inside = abs(x - (size - 1) / 2) <= y / 2
            elif direction == "down":
                inside = abs(x - (size - 1) / 2) <= (size - 1 - y) / 2
            elif direction == "left":
                inside = abs(y - (size - 1) / 2) <= x / 2
            else:
                inside = abs(y - (size - 1) / 2) <= (size - 1 - x) / 2
            row.append(colour if inside else clear)
        rows.append(row)
    return rows


def _pointer(w=12, h=16):
    """An arrow pointer with its tip at the top-left pixel: white inside a black outline."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            edge = x <= y * 0.7 and y < h - 3
            if not edge:
                row.append((0, 0, 0, 0))
            elif x == 0 or x >= int(y * 0.7) or y == h - 4:
                row.append((0, 0, 0, 255))
            else:
                row.append((255, 255, 255, 255))
        rows.append(row)
    return rows


def _text_pointer(w=8, h=16):
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            bar = x in (3, 4)
            serif = (y in (0, h - 1)) and 1 <= x <= 6
            row.append((255, 255, 255, 255) if bar or serif else (0, 0, 0, 0))
        rows.append(row)
    return rows


def _check_box(checked, enabled, size=12):
    frame = (220, 220, 230, 255) if enabled else (110, 110, 115, 255)
    inside = (40, 40, 48, 255)
    mark = (90, 200, 90, 255) if enabled else (90, 110, 90, 255)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if x in (0, size - 1) or y in (0, size - 1):
                row.append(frame)
            elif checked and 3 <= x <= size - 4 and 3 <= y <= size - 4:
                row.append(mark)
            else:
                row.append(inside)
        rows.append(row)
    return rows


def _cross(size=10, colour=(230, 230, 230, 255)):
    return [[colour if x == y or x == size - 1 - y else (0, 0, 0, 0) for x in range(size)]
            for y in range(size)]


def _tick(colour, size=8):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            on = (x < 3 and y == 4 + x) or (x >= 3 and y == 9 - x)
            row.append(colour if on else (0, 0, 0, 0))
        rows.append(row)
    return rows


def _icon(colour, size=12):
    """A file icon: a filled sheet with a darker folded corner."""
    dark = tuple(c // 2 for c in colour[:3]) + (255,)
    return [[dark if (x >= size - 4 and y < 4) else colour for x in range(size)]
            for y in range(size)]


def _images():
    img = {}
    for family, rgb in _EDGE.items():
        n = _EDGE_SIZE.get(family, 2)
        img["gui_edge_%s.tga" % family.lower()] = _solid(n, n, rgb + (255,))
    img["gui_pointer_normal.tga"] = _pointer()
    img["gui_pointer_text.tga"] = _text_pointer()
    img["gui_icon_cross.tga"] = _cross()
    img["gui_check_enabled_unchecked.tga"] = _check_box(False, True)
    img["gui_check_enabled_checked.tga"] = _check_box(True, True)
    img["gui_check_disabled_unchecked.tga"] = _check_box(False, False)
    img["gui_check_disabled_checked.tga"] = _check_box(True, False)
    for d in ("up", "down", "left", "right"):
        img["gui_icon_arrow_%s.tga" % d] = _arrow(d)
    img["gui_icon_check.tga"] = _tick((220, 220, 230, 255))
    img["gui_icon_check_disabled.tga"] = _tick((110, 110, 115, 255))
    img["gui_icon_file_graphics.tga"] = _icon((200, 120, 200, 255))
    img["gui_icon_file_models.tga"] = _icon((120, 180, 220, 255))
    img["gui_icon_file_sounds.tga"] = _icon((120, 210, 130, 255))
    img["gui_icon_file_text.tga"] = _icon((230, 230, 230, 255))
    img["gui_icon_file_other.tga"] = _icon((160, 160, 160, 255))
    img["gui_icon_folder.tga"] = _icon((230, 190, 80, 255))
    # The text box marker blinks: an image buffer of two frames.
    img["gui_textbox_marker00.tga"] = _solid(2, 12, (240, 240, 240, 255))
    img["gui_textbox_marker01.tga"] = _solid(2, 12, (240, 240, 240, 0))
    return img


# -- the bitmap font ------------------------------------------------------------------------

# A free font from the system's font package, rasterized by tools/fontgen at one size that
# text scales from: every metric in a bitmap font is relative to its line height.
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_TTF = FONT_DIR + "/DejaVuSans.ttf"
FONT_PIXELS = 24
# Latin-1, and the quotes, dashes and ellipsis English texts use.
FONT_CHARS = "32-126,160-255,8211-8212,8216-8217,8220-8221,8230"


def raster_font(fnt_path, face, ttf=FONT_TTF, size=FONT_PIXELS):
    """(path, FontRaster) of a bitmap font made of ttf; its page goes next to it."""
    name = fnt_path.rsplit("/", 1)[-1]
    return [(fnt_path, FontRaster(ttf, size, face, FONT_CHARS,
                                  name.rsplit(".", 1)[0] + ".tga"))]


# -- the skin file --------------------------------------------------------------------------

def _num(v):
    return ("%g" % v)


def skin_file(gfx=None):
    """The skin file over the graphics list (GFX when None): other skins change colours."""
    lines = ['<?xml version="1.0"?>', "<Skin>", "  <Attributes>"]
    for name, value in ATTRIBUTES:
        lines.append('    <Attribute type="%s" value="%s"/>' % (name, value))
    lines += ["  </Attributes>", "  <Fonts>"]
    fonts = {"Default": "1 1 1 1", "Disabled": "0.5 0.5 0.5 1", "WindowLabel": "1 1 0.85 1"}
    for name in FONT_NAMES:
        lines.append('    <Font type="%s" file="%s" size="12 12" color="%s"/>'
                     % (name, FONT_FILE, fonts[name]))
    lines += ["  </Fonts>", "  <GfxElements>"]
    for name, kind, data in GFX if gfx is None else gfx:
        if kind == "rect":
            lines.append('    <Element type="%s" color="%s" material="alpha"/>'
                         % (name, " ".join(_num(c) for c in data)))
        elif kind == "image":
            lines.append('    <Element type="%s" file="%s" material="alpha"/>' % (name, data))
        else:
            lines.append('    <Element type="%s" file="%s" material="alpha" animated="true" '
                         'anim_frame_time="0.5" anim_mode="loop"/>' % (name, data))
    lines += ["  </GfxElements>", "</Skin>", ""]
    return "\n".join(lines).encode("ascii")


@item("gui_default_skin")
def gui_default_skin():
    yield FOLDER + "/" + SKIN_FILE, skin_file()
    for rel, data in raster_font(FOLDER + "/" + FONT_FILE, "DejaVu Sans"):
        yield rel, data
    for name, rows in sorted(_images().items()):
        yield FOLDER + "/" + name, tga.encode(len(rows[0]), len(rows), rows)
