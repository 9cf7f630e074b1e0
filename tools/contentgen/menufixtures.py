"""The front-end screens' data: the intro screens' definition file and their pictures.

config/premenu.cfg          a plain dark screen shown for a second, a picture for a second,
                            then (first start only) the brightness screen that waits for
                            Continue
gui/premenu_logo.tga        the picture: a light frame round a dark-blue field
gui/premenu_gamma.tga       grey steps from black to white for setting the brightness
gui/demo_end_background.tga the end-of-demo screen's picture: dark red fading to black
"""

from . import tga
from .registry import item
from .xmlout import Element, serialise

FOLDER = "gui"
LOGO = "premenu_logo.tga"
GAMMA = "premenu_gamma.tga"
DEMO_END = "demo_end_background.tga"


def premenu_definition():
    root = Element("PreMenu", {"skin": "gui_main_menu.skin"})
    root.add("Section", {"Color": "0.05 0.05 0.1 1", "Time": "1"})
    root.add("Section", {"Image": LOGO, "Time": "1"})
    gamma = root.add("Section", {"Image": GAMMA, "ShowFirstStartOnly": "true",
                                 "HasGammaSettings": "true"})
    gamma.add("Text", {"TextCat": "PreMenu", "TextEntry": "Welcome", "Pos": "150 80 1",
                       "FrameSize": "500 80", "FontSize": "20 20", "Color": "1 1 1 1",
                       "Align": "center"})
    return serialise(root)


def logo_picture(width=128, height=64):
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            edge = x < 4 or y < 4 or x >= width - 4 or y >= height - 4
            row.append((220, 220, 200) if edge else (20, 30, 90))
        rows.append(row)
    return tga.encode(width, height, rows)


def gamma_picture(width=128, height=32, steps=8):
    rows = []
    for _y in range(height):
        rows.append([(v, v, v) for v in ((x * steps // width) * 255 // (steps - 1)
                                         for x in range(width))])
    return tga.encode(width, height, rows)


def demo_end_picture(width=128, height=96):
    rows = []
    for y in range(height):
        level = 120 - (y * 120) // height
        rows.append([(level, level // 6, level // 8)] * width)
    return tga.encode(width, height, rows)


@item("menu_fixtures")
def menu_fixtures():
    yield FOLDER + "/" + LOGO, logo_picture()
    yield FOLDER + "/" + GAMMA, gamma_picture()
    yield FOLDER + "/" + DEMO_END, demo_end_picture()
