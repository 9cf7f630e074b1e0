"""Entity files and a room for the tests of things that switch: level doors, buttons, chests,
move objects, multi-sliders and the interact connections that drive move objects.

test/game/switches/switch_floor.ent        a 30 x 1 x 30 m static floor slab
test/game/switches/switch_door.ent         a level door, 1 x 2.6 x 0.2 m
test/game/switches/switch_button.ent       a 0.4 x 2.6 x 0.2 m button post
test/game/switches/switch_chest.ent        a 2.4 m high chest body with a 1 kg lid on top on a
                                           hinge along x, 0 to 80 degrees
test/game/switches/switch_chest_nohinge.ent  the same chest body with a loose lid and no joint
test/game/switches/switch_gate.ent         a 2 x 2 x 0.2 m move object that opens 2 m up
test/game/switches/switch_gate_angular.ent a 1 x 2 x 0.1 m move object that turns about y
test/game/switches/switch_gate_auto.ent    the gate that opens itself (goal state 1)
test/game/switches/switch_gate_nobody.ent  a move object with no body
test/game/switches/switch_crank.ent        a static object post that carries connections
test/game/switches/switch_slider.ent       a multi-slider: a 0.3 m box of 2 kg on a slider along
                                           x, 0 to 1 m, three states, a change sound and a
                                           stuck sound
test/game/switches/switch_slider_nojoint.ent the same box with no joint
test/game/switches/switch_slider_negative.ent a slider whose "NumOfStates" is -3
test/game/switches/switch_locked.snt       the locked door's sound; gameplay_open_chest.snt the
                                           chest's
test/game/switches/switch_room.map         the room: a station every 3 m along x, the player at
                                           each facing -z: the open door, the locked door, the
                                           button with its lamp, the chest, the no-hinge chest,
                                           the button that opens the gate, the crank; its script
                                           (switch_room.hps) is source in gamedata/maps
"""

import os

from .entities import entity_file, parts_model
from .maps import _user_vars, level, placed
from .mathutil import fmt, fmt_list
from .models import _model
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game/switches"
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")

# Station x positions; every fixture stands 1.2 m ahead (z = -1.2).
STATIONS = {"door_out": 0, "door_locked": 3, "button_lamp": 6, "chest_1": 9,
            "chest_nohinge": 12, "button_gate": 15, "crank": 18}
AHEAD = "-1.2"
GATE_POS = "24 0.05 -4"
ANGULAR_GATE_POS = "28 0 -4"
LAMP_POS = "6 1 -4"

TALL = 2.6


def _box(data, mesh, shapes, bodies, n, part, size, centre, mass, name=None):
    mesh.add("SubMesh", {"Name": part, "ID": str(n), "WorldPos": centre, "Scale": "1 1 1"})
    shapes.add("Shape", {"ShapeType": "Box", "ID": str(10 + n), "Scale": fmt_list(size)})
    body = bodies.add("Body", {"Name": name or part.lower(), "ID": str(20 + n),
                               "Mass": fmt(mass), "WorldPos": centre})
    body.add("Shape", {"ID": str(10 + n)})
    body.add("Children").add("Child", {"ID": str(n)})
    return body


def _ent(file_name, parts, etype, sub_type, variables=(), joint=None, with_body=True):
    """`parts`: (part name, size, centre, mass) in body order."""
    model = file_name.replace(".ent", ".dae")
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": model})
    shapes = data.add("Shapes")
    bodies = data.add("Bodies")
    for n, (part, size, centre, mass) in enumerate(parts, 1):
        if with_body:
            _box(data, mesh, shapes, bodies, n, part, size, centre, mass)
        else:
            mesh.add("SubMesh", {"Name": part, "ID": str(n), "WorldPos": centre,
                                 "Scale": "1 1 1"})
    if joint is not None:
        data.add("Joints").append(joint)
    files = _model(FOLDER, model, parts_model([(p[0], p[1]) for p in parts]))
    files.append((FOLDER + "/" + file_name, entity_file(data, etype, sub_type, variables)))
    return files


def _tall(width, depth=0.2):
    return (width, TALL, depth), "0 %s 0" % fmt(TALL / 2.0)


def _chest_parts():
    return [("ChestBody", (0.8, 2.4, 0.6), "0 1.2 0", 0),
            ("ChestLid", (0.8, 0.1, 0.6), "0 2.45 0", 1)]


def _lid_hinge():
    # The pin points along -x so that a positive angle lifts the lid's front (+z) edge.
    return Element("JointHinge", {"Name": "lid", "ID": "40", "WorldPos": "0 2.45 -0.3",
                                  "PinDir": "-1 0 0", "ConnectedParentBodyID": "21",
                                  "ConnectedChildBodyID": "22", "MinAngle": "0",
                                  "MaxAngle": "80", "CollideBodies": "false"})


def _slider_joint():
    return Element("JointSlider", {"Name": "slide", "ID": "40", "WorldPos": "0 0 0",
                                   "PinDir": "1 0 0", "ConnectedParentBodyID": "0",
                                   "ConnectedChildBodyID": "21", "MinDistance": "0",
                                   "MaxDistance": "1", "CollideBodies": "false"})


def _sound(file_name):
    root = Element("SoundEntity")
    root.add("SOUNDS").add("Main").add("Sound", {"File": file_name})
    root.add("PROPERTIES", {"Volume": "0.5", "MinDistance": "1", "MaxDistance": "12",
                            "Loop": "false", "Stream": "false"})
    return serialise(root)


ENTITIES = ("switch_floor.ent", "switch_door.ent", "switch_button.ent", "fixture_lamp.ent",
            "switch_chest.ent", "switch_chest_nohinge.ent", "switch_gate.ent",
            "switch_gate_angular.ent", "switch_crank.ent")


def _at(name):
    return "%s 0 %s" % (fmt(STATIONS[name]), AHEAD)


def _map():
    root, contents = level((), ENTITIES)
    index = {name: str(n) for n, name in enumerate(ENTITIES)}
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Switches", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="10", FileIndex=index["switch_floor.ent"])
    door = placed(ents, "Entity", "door_out", _at("door_out"), ID="11",
                  FileIndex=index["switch_door.ent"])
    _user_vars(door, [("MapFile", "switch_far.map"), ("StartPos", "PlayerStart_Far"),
                      ("TextEntry", "switch_far")])
    locked = placed(ents, "Entity", "door_locked", _at("door_locked"), ID="12",
                    FileIndex=index["switch_door.ent"])
    _user_vars(locked, [("MapFile", "switch_far.map"), ("StartPos", "PlayerStart_Far"),
                        ("TextEntry", "switch_far"), ("Locked", "true"),
                        ("LockedSound", "switch_locked.snt"), ("LockedTextCat", "Switches"),
                        ("LockedTextEntry", "LockedDoor")])
    button = placed(ents, "Entity", "button_lamp", _at("button_lamp"), ID="13",
                    FileIndex=index["switch_button.ent"])
    _user_vars(button, [("SwitchedOn", "false")])
    lamp = placed(ents, "Entity", "lamp_b", LAMP_POS, ID="14", FileIndex=index["fixture_lamp.ent"])
    _user_vars(lamp, [("Lit", "false")])
    chest = placed(ents, "Entity", "chest_1", _at("chest_1"), ID="15",
                   FileIndex=index["switch_chest.ent"])
    _user_vars(chest, [("CoinsNeeded", "5")])
    nohinge = placed(ents, "Entity", "chest_nohinge", _at("chest_nohinge"), ID="16",
                     FileIndex=index["switch_chest_nohinge.ent"])
    _user_vars(nohinge, [("CoinsNeeded", "-3")])
    gate_button = placed(ents, "Entity", "button_gate", _at("button_gate"), ID="17",
                         FileIndex=index["switch_button.ent"])
    _user_vars(gate_button, [("SwitchedOn", "false"), ("CanBeSwitchedOff", "false")])
    placed(ents, "Entity", "gate_1", GATE_POS, ID="18", FileIndex=index["switch_gate.ent"])
    placed(ents, "Entity", "gate_turn", ANGULAR_GATE_POS, ID="19",
           FileIndex=index["switch_gate_angular.ent"])
    placed(ents, "Entity", "crank", _at("crank"), ID="20", FileIndex=index["switch_crank.ent"])
    return serialise(root)


def _far_map():
    """Where the open level door leads: a floor and its start."""
    root, contents = level((), ("switch_floor.ent",))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Far", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="2", FileIndex="0")
    return serialise(root)


def _script(name):
    with open(os.path.join(_SCRIPTS, name), "rb") as f:
        return f.read()


@item("game_switch_fixtures")
def game_switch_fixtures():
    focus = [("MaxFocusDistance", "2.5")]
    door_size, door_centre = _tall(1.0)
    button_size, button_centre = _tall(0.4)
    files = []
    files += _ent("switch_floor.ent", [("Slab", (30.0, 1.0, 30.0), "0 0 0", 0)], "StaticProp", "")
    files += _ent("switch_door.ent", [("Door", door_size, door_centre, 0)], "LevelDoor", "", focus)
    files += _ent("switch_button.ent", [("Button", button_size, button_centre, 0)], "Button", "",
                  focus)
    files += _ent("switch_chest.ent", _chest_parts(), "Chest", "", focus, joint=_lid_hinge())
    files += _ent("switch_chest_nohinge.ent", _chest_parts(), "Chest", "", focus)
    files += _ent("switch_gate.ent", [("Gate", (2.0, 2.0, 0.2), "0 1 0", 0)], "MoveObject", "",
                  [("MoveObjectType", "Linear"), ("MoveAxis", "y"), ("OpenAcc", "4"),
                   ("OpenSpeed", "2"), ("CloseAcc", "9"), ("CloseSpeed", "5")])
    files += _ent("switch_gate_angular.ent", [("Leaf", (1.0, 2.0, 0.1), "0 1 0", 0)],
                  "MoveObject", "", [("MoveObjectType", "Angular"), ("MoveAxis", "y"),
                                     ("OpenAcc", "4"), ("OpenSpeed", "2")])
    files += _ent("switch_gate_auto.ent", [("Gate", (2.0, 2.0, 0.2), "0 1 0", 0)], "MoveObject",
                  "", [("AutoMove", "true"), ("AutoMoveStateGoal", "1"), ("AutoMoveAcc", "20"),
                       ("AutoMoveSpeed", "8"), ("CloseAcc", "20"), ("CloseSpeed", "8")])
    files += _ent("switch_gate_nobody.ent", [("Ghost", (1.0, 1.0, 0.1), "0 0.5 0", 0)],
                  "MoveObject", "", with_body=False)
    crank_size, crank_centre = _tall(0.3)
    files += _ent("switch_crank.ent", [("Crank", crank_size, crank_centre, 0)], "Object",
                  "Static")
    slider_parts = [("Knob", (0.3, 0.3, 0.3), "0 0 0", 2)]
    slider_vars = [("NumOfStates", "3"), ("StickToStateMaxDist", "0.1"),
                   ("ChangeStateSound", "switch_locked.snt"), ("StuckSound", "switch_locked.snt"),
                   ("MaxFocusDistance", "2.5")]
    files += _ent("switch_slider.ent", slider_parts, "MultiSlider", "", slider_vars,
                  joint=_slider_joint())
    files += _ent("switch_slider_nojoint.ent", slider_parts, "MultiSlider", "", slider_vars)
    files += _ent("switch_slider_negative.ent", slider_parts, "MultiSlider", "",
                  [("NumOfStates", "-3")], joint=_slider_joint())
    files.append((FOLDER + "/switch_locked.snt", _sound("demo_impact")))
    files.append((FOLDER + "/gameplay_open_chest.snt", _sound("demo_impact")))
    files.append((FOLDER + "/switch_room.map", _map()))
    files.append((FOLDER + "/switch_room.hps", _script("switch_room.hps")))
    files.append((FOLDER + "/switch_far.map", _far_map()))
    files.append((FOLDER + "/switch_far.hps", _script("switch_far.hps")))
    # Every model shares the one texture and material.
    unique = {}
    for rel, data in files:
        unique.setdefault(rel, data)
    return list(unique.items())
