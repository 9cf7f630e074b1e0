"""The shapes of the demo's lamps and of the items that hang or stand in its rooms, in place
of the fixtures' boxes. Each model keeps within the box the entity had (centred on the
entity's origin), so the entity's body, its light and where it stands stay as they were.

maps/demo/demo_table_lamp.dae    the study's desk lamp: a round iron foot, a long thin stem
                                 and a parchment shade over it, wider than the foot
maps/demo/demo_hanging_lamp.dae  the cellar's lamp: an amber glass belly between an iron cap
                                 and dish, hung from a ring by two chain links
maps/demo/demo_prop_<item>.dae   the lantern on its hook, the tinderbox, the oil flask, the
                                 vault's diary and key, the cellar's note (a written sheet)
maps/demo/graphics/item/demo_item_<item>.tga  the pictures the inventory shows them by
                                 (itemicons)
"""

import functools

from . import itemicons, meshes, textures
from .collada import Document, Geometry, Node
from .demobase import FOLDER, IRON, WOOD, Look
from .entities import entity_file
from .itemfixtures import add_box_body
from .material import surface_files
from .xmlout import Element

SHADE = Look("demo_lamp_shade", 0.5)
GLASS = Look("demo_prop_glass", 0.5)
BRASS = Look("demo_prop_brass", 0.5)
LEATHER = Look("demo_prop_leather", 0.5)
PAPER = Look("demo_prop_paper", 0.5)
# A written sheet: the texture spans the sheet's top once.
WRITTEN = Look("demo_prop_written", 1.0)
_LOOKS = {
    SHADE.name: lambda: textures.plaster(size=128, colour=(0.62, 0.5, 0.32), seed=51, cracks=0.15),
    GLASS.name: lambda: textures.water(size=128, colour=(0.42, 0.26, 0.08), seed=52),
    BRASS.name: lambda: textures.iron(size=128, colour=(0.5, 0.38, 0.16), rust=(0.2, 0.25, 0.15),
                                      amount=0.2, seed=53),
    LEATHER.name: lambda: textures.hide(size=128, colour=(0.3, 0.14, 0.08),
                                        vein=(0.15, 0.07, 0.04), seed=54),
    PAPER.name: lambda: textures.plaster(size=128, colour=(0.7, 0.65, 0.52), seed=55, cracks=0.0),
    WRITTEN.name: lambda: textures.written_paper(seed=56),
}

LAMP_SIZE = 0.3
ITEM_SIZE = 0.2


def _lathe(profile, segments=20):
    return meshes.lathe(profile, segments)


def _link(y, radius, across):
    """A chain link standing upright at height y; across turns it a quarter, as every other
    link of a chain is."""
    ring = meshes.moved(meshes.torus(1.0, 0.22, 10, 6), scale=(radius * 0.7, radius, radius))
    return meshes.moved(ring, (0.0, y, 0.0), quarter_turn_y=across)


def _box(size, centre):
    return meshes.box(size, centre, normal_per_corner=False)


# Each model: (part name, look, the closed solids it is made of); all about the origin.
TABLE_LAMP = [
    ("Foot", IRON, [_lathe([(0.09, -0.15), (0.09, -0.138), (0.06, -0.128), (0.02, -0.122),
                            (0.0, -0.12)])]),
    ("Stem", IRON, [_lathe([(0.01, -0.125), (0.01, 0.02), (0.02, 0.03), (0.02, 0.05)], 10)]),
    ("Shade", SHADE, [_lathe([(0.14, 0.035), (0.136, 0.042), (0.072, 0.14), (0.068, 0.148)])]),
]
HANGING_LAMP = [
    ("Frame", IRON, [
        _lathe([(0.0, -0.15), (0.035, -0.145), (0.07, -0.125), (0.085, -0.11), (0.085, -0.095)]),
        _lathe([(0.088, 0.0), (0.088, 0.012), (0.05, 0.042), (0.012, 0.055), (0.012, 0.066)],
               16),
        _link(0.083, 0.02, False), _link(0.11, 0.02, True),
        meshes.moved(meshes.torus(1.0, 0.17, 12, 6), (0.0, 0.132, 0.0),
                     (0.014, 0.014, 0.014))]),
    ("Glass", GLASS, [_lathe([(0.06, -0.1), (0.077, -0.075), (0.08, -0.045), (0.072, -0.012),
                              (0.066, 0.002)])]),
]
# The lantern the player picks up, hung on a hook: an iron dish, four posts, a cap with a
# ring, the amber glass between; unlit, so no flame.
LANTERN = [
    ("Frame", IRON, [
        _lathe([(0.045, -0.1), (0.052, -0.09), (0.052, -0.075)], 16),
        _lathe([(0.05, 0.045), (0.05, 0.055), (0.025, 0.072), (0.008, 0.078), (0.008, 0.084)],
               16)] + [_box((0.008, 0.125, 0.008), (x, -0.012, z))
                       for x in (-0.036, 0.036) for z in (-0.036, 0.036)] +
        [meshes.moved(meshes.torus(1.0, 0.2, 12, 6), (0.0, 0.087, 0.0), (0.01, 0.01, 0.01))]),
    ("Glass", GLASS, [_lathe([(0.038, -0.075), (0.038, 0.045)], 16)]),
]
# A round tin with a lid a little wider than it.
TINDERBOX = [
    ("Tin", BRASS, [_lathe([(0.06, -0.03), (0.06, 0.012)], 20),
                    _lathe([(0.064, 0.01), (0.064, 0.03), (0.055, 0.035)], 20)]),
]
# A squat glass flask of oil with a wooden stopper.
OIL = [
    ("Flask", GLASS, [_lathe([(0.0, -0.1), (0.055, -0.098), (0.07, -0.07), (0.07, -0.01),
                              (0.03, 0.03), (0.018, 0.045), (0.018, 0.06)])]),
    ("Stopper", WOOD, [_lathe([(0.014, 0.055), (0.02, 0.08), (0.02, 0.09)], 10)]),
]
# A book: leather boards and spine round a block of pages.
DIARY = [
    ("Cover", LEATHER, [_box((0.03, 0.17, 0.012), (0.0, 0.0, -0.054)),
                        _box((0.03, 0.17, 0.012), (0.0, 0.0, 0.054)),
                        _box((0.012, 0.17, 0.12), (-0.016, 0.0, 0.0))]),
    ("Pages", PAPER, [_box((0.024, 0.16, 0.098), (0.002, 0.0, 0.0))]),
]
# A heavy key hanging bow up: the bow a ring, the shaft, two teeth.
KEY = [
    ("Key", BRASS, [meshes.moved(meshes.torus(1.0, 0.28, 14, 6), (0.0, 0.055, 0.0),
                                 (0.03, 0.03, 0.03)),
                    _lathe([(0.007, -0.09), (0.007, 0.03)], 8),
                    _box((0.03, 0.012, 0.008), (0.018, -0.082, 0.0)),
                    _box((0.022, 0.01, 0.008), (0.014, -0.06, 0.0))]),
]

# The note's body, and the sheet it shows: a few millimetres of paper lying on the body's
# floor, the written side up, the page once across it.
NOTE_BODY = (0.2, 0.03, 0.15)
NOTE = [
    ("Sheet", WRITTEN, [meshes.box((NOTE_BODY[0], 0.006, NOTE_BODY[2]),
                                   (0.0, 0.003 - NOTE_BODY[1] / 2.0, 0.0),
                                   normal_per_corner=False)]),
]

# model file -> (its parts, the size of the box it replaces)
MODELS = {
    "demo_table_lamp.dae": (TABLE_LAMP, LAMP_SIZE),
    "demo_hanging_lamp.dae": (HANGING_LAMP, LAMP_SIZE),
    "demo_prop_lantern.dae": (LANTERN, ITEM_SIZE),
    "demo_prop_tinderbox.dae": (TINDERBOX, ITEM_SIZE),
    "demo_prop_oil.dae": (OIL, ITEM_SIZE),
    "demo_prop_diary.dae": (DIARY, ITEM_SIZE),
    "demo_prop_key.dae": (KEY, ITEM_SIZE),
    "demo_prop_note.dae": (NOTE, ITEM_SIZE),
}
# Each item's inventory picture: file -> (picture, size in pixels). The slots are 64 pixels
# square; the tinderbox count and the journal button have pictures of their own size.
ICON_FOLDER = FOLDER + "/graphics/item"
ICONS = {
    "demo_item_lantern.tga": ("lantern", 56),
    "demo_item_tinderbox.tga": ("tinderbox", 56),
    "demo_item_oil.tga": ("oil", 56),
    "demo_item_key.tga": ("key", 56),
    "demo_item_diary.tga": ("diary", 56),
    "demo_item_note.tga": ("note", 56),
}


def part_mesh(solids):
    mesh = meshes.Mesh()
    for solid in solids:
        mesh.merge(solid)
    return mesh


def model(parts):
    return Document([Node(name, geometry=Geometry(name + "-mesh", name, part_mesh(solids), look))
                     for name, look, solids in parts])


@functools.lru_cache(maxsize=None)
def _files():
    files = [(FOLDER + "/" + name, model(parts).to_bytes())
             for name, (parts, _) in MODELS.items()]
    for name, make in _LOOKS.items():
        files += surface_files(FOLDER, name, make(), "Default")
    for name, (picture, size) in ICONS.items():
        files.append((ICON_FOLDER + "/" + name, itemicons.icon(picture, size)))
    return tuple(files)


def files():
    """Every prop model and the surfaces of its parts (the iron and wood are the rooms'), and
    the items' pictures."""
    return list(_files())


def model_data(model_file, with_light=False):
    """The entity's model data: the model's parts where the box was, and the box's body (and
    with_light the lamp's light and glow) as the fixtures' boxes have them."""
    parts, size = MODELS[model_file]
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": model_file})
    # Part IDs from 10 up, clear of the body's and the light's.
    part_ids = [str(10 + n) for n in range(len(parts))]
    for (name, _, _), part_id in zip(parts, part_ids):
        mesh.add("SubMesh", {"Name": name, "ID": part_id, "WorldPos": "0 0 0", "Scale": "1 1 1"})
    add_box_body(data, size, part_ids, with_light)
    return data


# What every flask of lamp oil in the demo holds: flasks of a kind share a slot, so all hold
# the same, three quarters of a lantern.
OIL_AMOUNT = "75"


def item_file(file_name, type_name, sub_type, variables, model_file, picture):
    """An item's entity file in the demo's folder: its model, its inventory picture, the pick
    sound, and its own variables after those."""
    return (FOLDER + "/" + file_name,
            entity_file(model_data(model_file), "Item", type_name,
                        [("ImageFile", picture), ("PickSound", "Fixture"),
                         ("SubItemTypeName", sub_type)] + variables))


def oil_item(file_name, focus):
    """A flask of lamp oil as item_file takes it; focus holds its focus variables."""
    return (file_name, "LampOil", "potion_oil", [("OilAmount", OIL_AMOUNT)] + focus,
            "demo_prop_oil.dae", "demo_item_oil.tga")


def oil_file(file_name, focus):
    """A flask of lamp oil's entity file."""
    return item_file(*oil_item(file_name, focus))
