"""Entity files, a map and its inventory script for the item, lamp, oil barrel and photocell
tests.

test/game/items/fixture_item_<type>.ent  one small static box per item type, with the type's
                                         amount variable
test/game/items/fixture_lamp.ent         a static lamp box carrying a point light and a glow
                                         billboard
test/game/items/fixture_oil_barrel.ent   a static barrel box with its fill and empty sounds
test/game/items/fixture_photocell.ent    a static cell box
test/game/items/fixture_item_floor.ent   the floor the player stands on
test/game/items/items_a.map              the player start, the floor, items of every type
                                         (two potions, two oils and two tinderboxes of a
                                         sort) lying out of reach, the unlit lamp driving the
                                         map light room_light, the photocell beside it, and
                                         the barrel; its script (items_a.hps) and the
                                         inventory script (inventory.hps) are source in
                                         gamedata/maps
graphics/item images and the ui/pick_ sound the items name sit in the same folder.
"""

import os

from . import tga
from .entities import entity_file, parts_model
from .maps import _user_vars, level, placed
from .mathutil import fmt, fmt_list
from .models import _model
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game/items"
ITEM_SIZE = 0.2
ITEM_MODEL = "fixture_item_box.dae"
FLOOR_MODEL = "fixture_item_floor.dae"
FLOOR_SIZE = (20.0, 0.2, 20.0)
IMAGE = "fixture_item.tga"
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")

# Type -> sub type and the entity variables of its file.
ITEM_TYPES = [
    ("Puzzle", "key", []),
    ("Coins", "coins", [("CoinAmount", "2.9")]),
    ("Note", "note", []),
    ("Diary", "diary", []),
    ("Lantern", "lantern", []),
    ("Health", "potion_health", [("HealAmount", "25")]),
    ("Sanity", "potion_sanity", [("HealAmount", "20")]),
    ("LampOil", "potion_oil", [("OilAmount", "25")]),
    ("Tinderbox", "tinderbox", []),
    ("HandObject", "hand_knife", []),
]
# Placed name -> type, instance variables; all lie out of reach along x = 30.
PLACED_ITEMS = [
    ("item_puzzle", "Puzzle", []),
    ("item_coins", "Coins", []),
    ("item_note", "Note", [("NoteText", "cellar"), ("OpenNoteInJournal", "false"),
                           ("UseNarration", "true")]),
    ("item_diary", "Diary", [("DiaryText", "keeper"), ("DiaryCallback", "OnDiaryPicked")]),
    ("item_lantern", "Lantern", []),
    ("item_health_1", "Health", []),
    ("item_health_2", "Health", [("CustomSubItemTypeName", "potion_health")]),
    ("item_sanity", "Sanity", []),
    ("item_oil_1", "LampOil", []),
    ("item_oil_2", "LampOil", []),
    ("item_tinder_1", "Tinderbox", []),
    ("item_tinder_2", "Tinderbox", []),
    ("item_hand", "HandObject", []),
    ("item_bad_diary", "Diary", [("DiaryText", "keeper"), ("DiaryCallback", "x(); Evil")]),
]
LAMP = ("lamp_1", "20 1.2 0")
CELL = ("cell_1", "20 1.2 1.2")
BARREL = ("barrel_1", "-20 0.5 0")
ROOM_LIGHT = ("room_light", "20 4 -6", "0.1 0.2 0.3 1")


def add_box_body(data, size, child_ids, with_light=False):
    """A massless box body of the given size holding the mesh parts child_ids, and with_light
    the lamp's light and glow under it: what every item box and the props in its place carry."""
    if with_light:
        ents = data.add("Entities")
        ents.add("PointLight", {"Name": "lamp_light", "ID": "3", "WorldPos": "0 0.3 0",
                                "Radius": "3", "DiffuseColor": "1 0.8 0.5 1",
                                "CastShadows": "false"})
        ents.add("Billboard", {"Name": "lamp_glow", "ID": "4", "WorldPos": "0 0.3 0",
                               "BillboardSize": "0.2 0.2", "BillboardType": "Point",
                               "BillboardColor": "1 0.8 0.5 1", "ConnectLight": "lamp_light"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1",
                                     "Scale": fmt_list((size,) * 3)})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "2", "Mass": "0",
                                           "WorldPos": "0 0 0"})
    body.add("Shape", {"ID": "1"})
    children = body.add("Children")
    for child in list(child_ids) + (["3", "4"] if with_light else []):
        children.add("Child", {"ID": child})


def _box_data(size, with_light=False):
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": ITEM_MODEL})
    mesh.add("SubMesh", {"Name": "Box", "ID": "1", "WorldPos": "0 0 0",
                         "Scale": fmt_list((size / ITEM_SIZE,) * 3)})
    add_box_body(data, size, ["1"], with_light)
    return data


def _floor_data():
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": FLOOR_MODEL})
    mesh.add("SubMesh", {"Name": "Floor", "ID": "1", "WorldPos": "0 0 0", "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1",
                                     "Scale": fmt_list(FLOOR_SIZE)})
    body = data.add("Bodies").add("Body", {"Name": "floor", "ID": "2", "Mass": "0",
                                           "WorldPos": "0 0 0"})
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    return data


def item_file(type_name):
    return "fixture_item_%s.ent" % type_name.lower()


def _item_entity(type_name, sub_type, variables):
    return entity_file(_box_data(ITEM_SIZE), "Item", type_name,
                       [("ImageFile", IMAGE), ("PickSound", "Fixture"),
                        ("SubItemTypeName", sub_type)] + variables)


def _sound(file_name):
    root = Element("SoundEntity")
    root.add("SOUNDS").add("Main").add("Sound", {"File": file_name})
    root.add("PROPERTIES", {"Volume": "0.5", "MinDistance": "1", "MaxDistance": "12",
                            "Loop": "false", "Stream": "false"})
    return serialise(root)


def _map(entity_files):
    root, contents = level((), entity_files)
    index = {name: number for number, name in enumerate(entity_files)}
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Items", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.1 0", ID="2", FileIndex=str(index["fixture_item_floor.ent"]))
    placed(ents, "PointLight", ROOM_LIGHT[0], ROOM_LIGHT[1], ID="3", DiffuseColor=ROOM_LIGHT[2],
           Radius="1")
    next_id = 10
    for number, (name, type_name, variables) in enumerate(PLACED_ITEMS):
        ent = placed(ents, "Entity", name, "30 1 %s" % fmt(number * 1.0), ID=str(next_id),
                     FileIndex=str(index[item_file(type_name)]))
        _user_vars(ent, [("CallbackFunc", "OnItemEvent")] + variables)
        next_id += 1
    lamp = placed(ents, "Entity", LAMP[0], LAMP[1], ID="40", FileIndex=str(index["fixture_lamp.ent"]))
    _user_vars(lamp, [("CallbackFunc", "OnLampEvent"), ("Lit", "false"),
                      ("ConnectedLight", ROOM_LIGHT[0]), ("ConnectionLightAmount", "0.5")])
    cell = placed(ents, "Entity", CELL[0], CELL[1], ID="41",
                  FileIndex=str(index["fixture_photocell.ent"]))
    _user_vars(cell, [("LightLevelOnLimit", "0.3"), ("LightLevelOffLimit", "0.1"),
                      ("ConnectionStateChangeCallback", "OnCellState")])
    placed(ents, "Entity", BARREL[0], BARREL[1], ID="42",
           FileIndex=str(index["fixture_oil_barrel.ent"]))
    return serialise(root)


def _image():
    rows = [[(200, 160, 40, 255) if (x + y) % 2 else (40, 40, 40, 255) for x in range(8)]
            for y in range(8)]
    return tga.encode(8, 8, rows)


def _script(name):
    with open(os.path.join(_SCRIPTS, name), "rb") as f:
        return f.read()


@item("game_item_fixtures")
def game_item_fixtures():
    files = _model(FOLDER, ITEM_MODEL, parts_model((("Box", (ITEM_SIZE,) * 3),)))
    # Both models use the same texture; it is written once.
    files += [f for f in _model(FOLDER, FLOOR_MODEL, parts_model((("Floor", FLOOR_SIZE),)))
              if f[0] not in dict(files)]
    entity_files = []
    for type_name, sub_type, variables in ITEM_TYPES:
        entity_files.append(item_file(type_name))
        files.append((FOLDER + "/" + item_file(type_name),
                      _item_entity(type_name, sub_type, variables)))
    others = [
        ("fixture_lamp.ent",
         entity_file(_box_data(0.3, True), "Lamp", "", [("MaxFocusDistance", "2")])),
        ("fixture_photocell.ent", entity_file(_box_data(0.2), "Photocell", "")),
        ("fixture_oil_barrel.ent",
         entity_file(_box_data(0.6), "OilBarrel", "",
                     [("MaxFocusDistance", "2"), ("FillSound", "fixture_item_fill.snt"),
                      ("EmptySound", "fixture_item_fill.snt")])),
        ("fixture_item_floor.ent", entity_file(_floor_data(), "StaticProp", "")),
    ]
    for name, text in others:
        entity_files.append(name)
        files.append((FOLDER + "/" + name, text))
    files.append((FOLDER + "/graphics/item/" + IMAGE, _image()))
    files.append((FOLDER + "/ui/pick_Fixture.snt", _sound("demo_impact")))
    files.append((FOLDER + "/fixture_item_fill.snt", _sound("demo_impact")))
    files.append((FOLDER + "/items_a.map", _map(entity_files)))
    files.append((FOLDER + "/items_a.hps", _script("items_a.hps")))
    files.append((FOLDER + "/inventory.hps", _script("inventory.hps")))
    return files
