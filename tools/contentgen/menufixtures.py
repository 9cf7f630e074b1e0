"""The front-end screens' data: the intro screens' definition file and their pictures, and
the title menu's background scene and logo and the options window's brightness steps (listed
with their functions below).

config/premenu.cfg          a plain dark screen shown for a second, then the title card, which
                            waits for Continue: the game's name (the language file's
                            PreMenu/Title) in the game's font over its picture, then (first
                            start only) the brightness screen that waits for Continue too: its
                            text over the brightness steps of gui/menu_gamma.tga and the slider
gui/premenu_logo.tga        the title card's picture, 4:3 like the screen it fills (titlecard)
gui/demo_end_background.tga the end-of-demo screen's picture: dark red fading to black
"""

from . import tga, titlecard
from .maps import level, placed
from .material import material_file
from .registry import TextPicture, item
from .staticmaps import _box_model
from .xmlout import Element, serialise

FOLDER = "gui"
LOGO = "premenu_logo.tga"
# The game's name on the title card, in the 800 x 600 layout, in a pale lantern yellow: low
# enough over the dark ceiling that the lines a start has to tell (drawn at the top of the
# screen) stand clear above it.
TITLE_POS = "100 150 0"
TITLE_FRAME = "600 90"
TITLE_FONT_SIZE = "72 72"
TITLE_COLOUR = "0.95 0.87 0.66 1"
DEMO_END = "demo_end_background.tga"


def premenu_definition():
    root = Element("PreMenu", {"skin": "gui_main_menu.skin"})
    root.add("Section", {"Color": "0.05 0.05 0.1 1", "Time": "1"})
    # The name over the dark ceiling at the head of the stair.
    title = root.add("Section", {"Image": LOGO})
    title.add("Text", {"TextCat": "PreMenu", "TextEntry": "Title", "Pos": TITLE_POS,
                       "FrameSize": TITLE_FRAME, "FontSize": TITLE_FONT_SIZE,
                       "Color": TITLE_COLOUR, "Align": "center"})
    # A plain dark ground: the steps to judge the brightness by are the screen's own picture.
    gamma = root.add("Section", {"Color": "0.02 0.02 0.03 1", "ShowFirstStartOnly": "true",
                                 "HasGammaSettings": "true"})
    gamma.add("Text", {"TextCat": "PreMenu", "TextEntry": "Welcome", "Pos": "150 80 1",
                       "FrameSize": "500 80", "FontSize": "20 20", "Color": "1 1 1 1",
                       "Align": "center"})
    return serialise(root)


def logo_picture():
    rows = titlecard.title_picture()
    return tga.encode(len(rows[0]), len(rows), rows)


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
    yield FOLDER + "/" + DEMO_END, demo_end_picture()


# -- the title menu's background -------------------------------------------------------------
# gui/menu_bg.map          a small dim hall: a floor, a back wall and two pillars of boxes, a
#                          warm and a cold lamp, and the start position "CameraPos" the menu's
#                          camera stands at, looking down -z at the wall
# gui/menu_logo.tga        the title logo, four times as wide as high: the title on dark blue
MENU_SCENE = "menu_bg.map"
MENU_LOGO = "menu_logo.tga"
# (name, texture colour, position, scale) of the scene's boxes; a box model is 1 m on a side.
MENU_SCENE_BOXES = [
    ("menu_bg_floor", (70, 60, 50), "0 -0.1 -4", "14 0.2 14"),
    ("menu_bg_wall", (90, 90, 110), "0 3 -9", "14 6 0.4"),
    ("menu_bg_pillar", (150, 130, 100), "-3 1.5 -6", "0.8 3 0.8"),
]
# Where the camera stands; the tests of the menu scene look for it there.
MENU_CAMERA_POS = "0 1.6 2"


MENU_TITLE = "MORVANE"
MENU_TITLE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"


def menu_logo_picture(width=256, height=64):
    """The game's title in light serif capitals on dark blue."""
    return TextPicture(MENU_TITLE, MENU_TITLE_FONT, 40, width, height, (230, 220, 170, 255),
                       (20, 30, 70, 160))


def menu_scene_map():
    files = [name + ".dae" for name, _c, _p, _s in MENU_SCENE_BOXES]
    root, contents = level((("SkyBoxActive", "true"), ("SkyBoxColor", "0.02 0.02 0.04 1")),
                           (), files)
    statics = contents.add("StaticObjects")
    for number, (name, _colour, pos, scale) in enumerate(MENU_SCENE_BOXES):
        statics.add("StaticObject", {"Name": name, "ID": str(100 + number),
                                     "FileIndex": str(number), "WorldPos": pos,
                                     "Rotation": "0 0 0", "Scale": scale})
    # The second pillar uses the first pillar's model.
    statics.add("StaticObject", {"Name": "menu_bg_pillar_2", "ID": "110", "FileIndex": "2",
                                 "WorldPos": "3 1.5 -6", "Rotation": "0 0 0",
                                 "Scale": "0.8 3 0.8"})
    ents = contents.add("Entities")
    placed(ents, "Area", "CameraPos", MENU_CAMERA_POS, "0 0 0", "1 1 1", ID="1",
           AreaType="PlayerStart")
    placed(ents, "PointLight", "menu_bg_warm", "-2 2.5 -4", "0 0 0", "1 1 1", ID="10",
           DiffuseColor="1 0.7 0.4 1", Radius="8")
    placed(ents, "PointLight", "menu_bg_cold", "3 3 -7", "0 0 0", "1 1 1", ID="11",
           DiffuseColor="0.4 0.5 1 1", Radius="7")
    placed(ents, "BoxLight", "menu_bg_ambient", "0 2 -4", "0 0 0", "1 1 1", ID="12",
           DiffuseColor="0.15 0.15 0.18 1", Size="20 8 20", BlendFunc="1")
    return serialise(root)


@item("menu_scene")
def menu_scene():
    yield FOLDER + "/" + MENU_LOGO, menu_logo_picture()
    yield FOLDER + "/" + MENU_SCENE, menu_scene_map()
    for name, colour, _pos, _scale in MENU_SCENE_BOXES:
        yield FOLDER + "/" + name + ".tga", tga.encode(8, 8, [[colour] * 8 for _ in range(8)])
        yield FOLDER + "/" + name + ".mat", material_file(name + ".tga")
        yield FOLDER + "/" + name + ".dae", _box_model(name, name)


# -- the options window's brightness steps ---------------------------------------------------
# gui/menu_gamma.tga       grey steps from black to white, over the intro's gamma slider and
#                          under the options window's
MENU_GAMMA = "menu_gamma.tga"


@item("menu_gamma")
def menu_gamma():
    yield FOLDER + "/" + MENU_GAMMA, gamma_picture()
