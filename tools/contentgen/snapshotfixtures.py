"""Two rooms for the tests of a map left and come back to, and of the same state through a save.

test/game/snapshot/snap_a.map     the door room's locked door_1 and lever_1 (the lever unlocks
                                  the door and the locked level door door_locked through the
                                  script), the level door door_out to snap_b, the unlit lamp
                                  lamp_1, torch_1 (a box carrying a light and a particle
                                  system), and the free light free_light, sound free_hum and
                                  particle system free_sparks; its script snap_a.hps is source
                                  in gamedata/maps
test/game/snapshot/snap_b.map     a floor and the level door door_back to snap_a
test/game/snapshot/kinds.map       one prop of each kind the save records of props are tested on,
                                  4 m apart along x (the game registers no multi-slider loader:
                                  the test makes its slider itself)
test/game/snapshot/snap_torch.ent the torch: a static box with the point light torch_light and
                                  the particle system torch_ps
test/game/snapshot/snap_hum.snt, snap_sparks.ps  the free sound and the sparks, both running
                                  until stopped
The door, lever, level door and lamp files are the door, switch and item fixtures', found by
name.
"""

import os

from .entities import entity_file
from .maps import _user_vars, level, placed
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game/snapshot"
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")

FLOOR = "door_floor.ent"
DOOR = "door_swing.ent"
LEVER = "door_lever.ent"
LEVEL_DOOR = "switch_door.ent"
LAMP = "fixture_lamp.ent"
TORCH = "snap_torch.ent"
HUM = "snap_hum.snt"
SPARKS = "snap_sparks.ps"

# Stations as in the door room: feet at (x + 0.6, -0.5) facing -z for a door at x; the lever's
# at (-4, 0). Level doors stand 1.2 m ahead of feet at (x, 0).
DOOR_1 = "-0.6 0 -2"
LEVER_1 = "-4 0 -1.5"
DOOR_OUT_X = 6
DOOR_LOCKED_X = 10
LEVEL_DOOR_Z = "-1.2"


def _torch():
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": "fixture_item_box.dae"})
    mesh.add("SubMesh", {"Name": "Box", "ID": "1", "WorldPos": "0 0 0", "Scale": "1 1 1"})
    ents = data.add("Entities")
    ents.add("PointLight", {"Name": "torch_light", "ID": "3", "WorldPos": "0 0.4 0",
                            "Radius": "4", "DiffuseColor": "1 0.5 0.2 1",
                            "CastShadows": "false"})
    ents.add("ParticleSystem", {"Name": "torch_ps", "ID": "4", "WorldPos": "0 0.4 0",
                                "File": SPARKS})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": "0.3 0.3 0.3"})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "2", "Mass": "0",
                                           "WorldPos": "0 0 0"})
    body.add("Shape", {"ID": "1"})
    children = body.add("Children")
    for child in ("1", "3", "4"):
        children.add("Child", {"ID": child})
    return entity_file(data, "Object", "Static")


def _hum():
    root = Element("SoundEntity")
    root.add("SOUNDS").add("Main").add("Sound", {"File": "demo_impact"})
    root.add("PROPERTIES", {"Volume": "0.5", "MinDistance": "1", "MaxDistance": "12",
                            "Loop": "true", "Stream": "false"})
    return serialise(root)


def _sparks():
    root = Element("ParticleSystem")
    root.add("ParticleEmitter", {"Name": "sparks", "MaxParticleNum": "8",
                                 "ParticlesPerSecond": "20", "MinLifeSpan": "0.5",
                                 "MaxLifeSpan": "1", "Respawn": "true"})
    return serialise(root)


def _level_door(ents, name, x, entity_id, index, target, start, extra=()):
    door = placed(ents, "Entity", name, "%d 0 %s" % (x, LEVEL_DOOR_Z), ID=entity_id,
                  FileIndex=index)
    _user_vars(door, [("MapFile", target), ("StartPos", start), ("TextEntry", "")] +
               list(extra))


def _map_a():
    files = (FLOOR, DOOR, LEVER, LEVEL_DOOR, LAMP, TORCH)
    index = {name: str(n) for n, name in enumerate(files)}
    root, contents = level((), files)
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_SnapA", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Area", "PlayerStart_Back", "%d 0 2" % DOOR_OUT_X, ID="2",
           AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="10", FileIndex=index[FLOOR])
    door = placed(ents, "Entity", "door_1", DOOR_1, ID="11", FileIndex=index[DOOR])
    _user_vars(door, [("Locked", "true")])
    lever = placed(ents, "Entity", "lever_1", LEVER_1, ID="12", FileIndex=index[LEVER])
    _user_vars(lever, [("ConnectionStateChangeCallback", "OnLever")])
    _level_door(ents, "door_out", DOOR_OUT_X, "13", index[LEVEL_DOOR], "snap_b.map",
                "PlayerStart_SnapB")
    _level_door(ents, "door_locked", DOOR_LOCKED_X, "14", index[LEVEL_DOOR], "snap_b.map",
                "PlayerStart_SnapB", [("Locked", "true")])
    lamp = placed(ents, "Entity", "lamp_1", "14 1 -4", ID="15", FileIndex=index[LAMP])
    _user_vars(lamp, [("Lit", "false")])
    placed(ents, "Entity", "torch_1", "-8 1 -4", ID="16", FileIndex=index[TORCH])
    placed(ents, "PointLight", "free_light", "0 4 0", ID="50", DiffuseColor="0.2 0.4 0.6 1",
           Radius="9")
    placed(ents, "Sound", "free_hum", "2 1 2", ID="51", SoundEntityFile=HUM, UseDefault="true")
    placed(ents, "ParticleSystem", "free_sparks", "-2 0.5 2", ID="52", File=SPARKS)
    return serialise(root)


def _map_b():
    files = (FLOOR, LEVEL_DOOR)
    root, contents = level((), files)
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_SnapB", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="10", FileIndex="0")
    _level_door(ents, "door_back", 0, "11", "1", "snap_a.map", "PlayerStart_Back")
    return serialise(root)


# (name, entity file, height, instance variables)
KINDS = (
    ("object_torch", TORCH, "1", ()),
    ("object_crank", "switch_crank.ent", "0", ()),
    ("swing_door", DOOR, "0", (("Locked", "true"),)),
    ("lever", LEVER, "0", ()),
    ("wheel", "door_wheel.ent", "2.2", ()),
    ("lamp", LAMP, "1", (("Lit", "false"),)),
    ("photocell", "fixture_photocell.ent", "1", ()),
    ("move_object", "switch_gate.ent", "0.05", ()),
    ("item", "fixture_item_coins.ent", "1", ()),
    ("chest", "switch_chest.ent", "0", (("CoinsNeeded", "5"),)),
    ("level_door", LEVEL_DOOR, "0", (("MapFile", "snap_b.map"), ("StartPos", "PlayerStart_SnapB"),
                                     ("Locked", "true"))),
    ("button", "switch_button.ent", "0", (("SwitchedOn", "false"),)),
    ("oil_barrel", "fixture_oil_barrel.ent", "0.3", ()),
)


def _kinds_map():
    files = [FLOOR] + sorted({k[1] for k in KINDS})
    index = {name: str(n) for n, name in enumerate(files)}
    root, contents = level((), files)
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Kinds", "0 0 4", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="10", FileIndex=index[FLOOR])
    for n, (name, file_name, height, variables) in enumerate(KINDS):
        ent = placed(ents, "Entity", name, "%d %s -6" % (4 * n - 26, height), ID=str(20 + n),
                     FileIndex=index[file_name])
        if variables:
            _user_vars(ent, list(variables))
    return serialise(root)


def _script(name):
    with open(os.path.join(_SCRIPTS, name), "rb") as f:
        return f.read()


@item("game_snapshot_fixtures")
def game_snapshot_fixtures():
    return [
        (FOLDER + "/" + TORCH, _torch()),
        (FOLDER + "/" + HUM, _hum()),
        (FOLDER + "/" + SPARKS, _sparks()),
        (FOLDER + "/snap_a.map", _map_a()),
        (FOLDER + "/snap_a.hps", _script("snap_a.hps")),
        (FOLDER + "/snap_b.map", _map_b()),
        (FOLDER + "/snap_b.hps", _script("snap_b.hps")),
        (FOLDER + "/kinds.map", _kinds_map()),
        (FOLDER + "/kinds.hps", b"void OnStart()\n{\n}\n"),
    ]
