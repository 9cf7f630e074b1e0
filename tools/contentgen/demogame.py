"""The game's demo level, the map a new game of the demo starts in.

maps/demo/demo_cellar.map  a walled cellar of 8 x 14 m: the player starts at its south end
                           facing north; on the way north hang the lantern, a tinderbox and
                           an unlit lamp at eye height, lamp oil and a note lie by the walls,
                           a crate waits to be picked up, and at the north end an area ends
                           the demo when the player walks into it
maps/demo/demo_cellar.hps  its level script (source in gamedata/maps); global.hps and
                           inventory.hps sit beside it as the game's map folder needs them

The models and the item picture are the fixtures' boxes (found by name through the resource
folders); the floor, walls and crate are entity files of this folder.
"""

import os

from . import tga, textures
from .collada import Texture
from .entities import entity_file, parts_model
from .material import material_file
from .itemfixtures import _box_data as _item_box_data
from .maps import _user_vars, level, placed
from .mathutil import fmt, fmt_list
from .registry import item
from .xmlout import Element, serialise

FOLDER = "maps/demo"
MAP_FILE = "demo_cellar.map"
_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata")
_SCRIPTS = os.path.join(_DATA, "maps")

START = "PlayerStartArea_1"
# The cellar's stone: a checker image whose material gives the footsteps their sound.
STONE = Texture("cellar_stone", "cellar_stone.tga")
# The area that ends the demo: its centre and size; the player reaches it walking north.
END_AREA = ("AreaDemoEnd", "0 1 -11", "6 2 1.5")

# Item entity files: (file, item type, sub type, variables).
ITEMS = [
    ("cellar_lantern.ent", "Lantern", "lantern", []),
    ("cellar_oil.ent", "LampOil", "potion_oil", [("OilAmount", "25")]),
    ("cellar_tinderbox.ent", "Tinderbox", "tinderbox", []),
    ("cellar_note.ent", "Note", "note", []),
]
# Placed items: (name, file, position, instance variables). The lantern and the tinderbox
# hang at eye height on the way north, where the player walking there looks straight at
# them; the oil and the note lie by the walls.
EYE = 2.2
PLACED_ITEMS = [
    ("lantern_1", "cellar_lantern.ent", "0 %s -2.5" % fmt(EYE), []),
    ("tinderbox_1", "cellar_tinderbox.ent", "0 %s -4.5" % fmt(EYE), []),
    ("oil_1", "cellar_oil.ent", "3 1 -4", []),
    ("note_1", "cellar_note.ent", "-3 1 -6", [("NoteText", "cellar")]),
]
# The unlit lamp, on the way too: lit with the tinderbox, the player steps round it.
LAMP_POS = "0 %s -7" % fmt(EYE)


def _box_ent(file_name, part, size, mass, entity_type, sub_type, variables=(), lift=True,
             surface="CellarStone"):
    centre = "0 %s 0" % fmt(size[1] / 2.0) if lift else "0 0 0"
    mesh_file = file_name.replace(".ent", ".dae")
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": mesh_file})
    mesh.add("SubMesh", {"Name": part, "ID": "1", "WorldPos": centre, "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": fmt_list(size)})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "2", "Mass": fmt(mass),
                                           "WorldPos": centre, "Material": surface})
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    files = [(FOLDER + "/" + mesh_file, parts_model(((part, size),), STONE).to_bytes())]
    files.append((FOLDER + "/" + file_name,
                  entity_file(data, entity_type, sub_type, list(variables))))
    return files


def _stone_files():
    rows = textures.checker()
    return [(FOLDER + "/" + STONE.file_name, tga.encode(len(rows[0]), len(rows), rows)),
            (FOLDER + "/" + STONE.name + ".mat",
             material_file(STONE.file_name, physics_material="CellarStone"))]


def _entity_files():
    files = _stone_files()
    files += _box_ent("cellar_floor.ent", "Floor", (8.0, 1.0, 14.0), 0, "StaticProp", "",
                      lift=False)
    files += _box_ent("cellar_wall_long.ent", "WallLong", (0.4, 3.0, 14.0), 0, "StaticProp", "")
    files += _box_ent("cellar_wall_short.ent", "WallShort", (8.0, 3.0, 0.4), 0, "StaticProp", "")
    files += _box_ent("cellar_crate.ent", "Crate", (0.4, 0.4, 0.4), 2, "Object", "Grab",
                      [("GrabMinDepth", "0.8"), ("GrabMaxDepth", "2.2"),
                       ("GrabDepthInc", "0.2"), ("GrabThrowImpulse", "12"),
                       ("MaxFocusDistance", "2.5")], lift=False, surface="Crate")
    for file_name, type_name, sub_type, variables in ITEMS:
        files.append((FOLDER + "/" + file_name,
                      entity_file(_item_box_data(0.2), "Item", type_name,
                                  [("ImageFile", "fixture_item.tga"), ("PickSound", "Fixture"),
                                   ("SubItemTypeName", sub_type)] + variables)))
    files.append((FOLDER + "/cellar_lamp.ent",
                  entity_file(_item_box_data(0.3, True), "Lamp", "",
                              [("MaxFocusDistance", "2")])))
    return files


ENTITY_FILES = ("cellar_floor.ent", "cellar_wall_long.ent", "cellar_wall_short.ent",
                "cellar_crate.ent", "cellar_lamp.ent") + tuple(f for f, _, _, _ in ITEMS)


def _map():
    root, contents = level((("SkyBoxActive", "true"), ("SkyBoxColor", "0.05 0.05 0.07 1")),
                           ENTITY_FILES)
    index = {name: number for number, name in enumerate(ENTITY_FILES)}
    ents = contents.add("Entities")
    # Turned half round: the player looks north, down the cellar.
    placed(ents, "Area", START, "0 0 0", "0 3.1415927 0", ID="1", AreaType="PlayerStart")
    name, pos, size = END_AREA
    placed(ents, "Area", name, pos, "0 0 0", size, ID="2", AreaType="Script")
    placed(ents, "Entity", "floor", "0 -0.5 -5", ID="10", FileIndex=str(index["cellar_floor.ent"]))
    placed(ents, "Entity", "wall_west", "-4 0 -5", ID="11",
           FileIndex=str(index["cellar_wall_long.ent"]))
    placed(ents, "Entity", "wall_east", "4 0 -5", ID="12",
           FileIndex=str(index["cellar_wall_long.ent"]))
    placed(ents, "Entity", "wall_south", "0 0 2", ID="13",
           FileIndex=str(index["cellar_wall_short.ent"]))
    placed(ents, "Entity", "wall_north", "0 0 -12", ID="14",
           FileIndex=str(index["cellar_wall_short.ent"]))
    placed(ents, "PointLight", "cellar_light", "0 2.6 -5", ID="20", DiffuseColor="0.6 0.55 0.5 1",
           Radius="12", CastShadows="false")
    placed(ents, "Entity", "crate_1", "-1.5 0.2 -2", ID="30", FileIndex=str(index["cellar_crate.ent"]))
    lamp = placed(ents, "Entity", "lamp_1", LAMP_POS, ID="31",
                  FileIndex=str(index["cellar_lamp.ent"]))
    _user_vars(lamp, [("Lit", "false")])
    next_id = 40
    for name, file_name, pos, variables in PLACED_ITEMS:
        ent = placed(ents, "Entity", name, pos, ID=str(next_id), FileIndex=str(index[file_name]))
        if variables:
            _user_vars(ent, variables)
        next_id += 1
    return serialise(root)


def _source(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


@item("game_demo_level")
def game_demo_level():
    files = _entity_files()
    files.append((FOLDER + "/" + MAP_FILE, _map()))
    files.append((FOLDER + "/demo_cellar.hps", _source(_SCRIPTS, "demo_cellar.hps")))
    files.append((FOLDER + "/global.hps", _source(_DATA, "global.hps")))
    files.append((FOLDER + "/inventory.hps", _source(_SCRIPTS, "inventory.hps")))
    unique = {}
    for rel, data in files:
        unique.setdefault(rel, data)
    return list(unique.items())
