"""Entity files and rooms for the tests of things that turn: swing doors, levers and wheels.

test/game/doors/door_swing.ent       a 0.2 m frame post (static) and a 1 x 2.4 x 0.1 m leaf of
                                     10 kg on a hinge at the post, opening 0 to 90 degrees
                                     away from a viewer on the leaf's +z side; lock, close and
                                     rattle sounds
test/game/doors/door_breakable.ent   the same door, breakable, with two damage meshes, debris
                                     (door_debris.ent, two boards), a break sound and sparks
test/game/doors/door_lever.ent       a static base and a 0.15 x 0.7 x 0.15 m handle of 2 kg on a
                                     hinge along x at the base, -60 to 60 degrees, with limit
                                     sounds; pushing it away turns it toward its maximum
test/game/doors/door_wheel.ent       a static hub and a 0.8 x 0.8 x 0.1 m wheel of 5 kg on a
                                     hinge along -z at its centre, 0 to 1080 degrees (three
                                     turns)
test/game/doors/door_room.map        the room: the locked door_1 (its lever lever_1 unlocks
                                     it through the script), door_2 that closes itself,
                                     door_3 that the script keeps from closing itself, the
                                     breakable door_4, and wheel_1 that raises gate_1 (the switch tests' move
                                     object) through an interact connection the script
                                     makes; its script (door_room.hps) is source in
                                     gamedata/maps; wheel_2 is wheel_1 with no connection
test/game/doors/door_bad_*.ent       a door, a lever and a wheel without their joint, a lever
                                     on a slider, negative limit zones, a wheel and a lever
                                     with their limits the wrong way round, and a door with a
                                     loose board on no joint; door_bad.map holds one each
The sounds are the prop tests' click.
"""

import os

from .entities import entity_file, parts_model
from .maps import _user_vars, level, placed
from .mathutil import fmt, fmt_list
from .models import _model
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game/doors"
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")
CLICK = "fixture_prop_click.snt"

# Stations, one per test: the player's feet there facing -z sees the thing straight ahead at
# eye height (2.2 m). Name -> (entity position, station x, station z).
DOOR_1 = "-0.6 0 -2"
DOOR_2 = "3.4 0 -2"
DOOR_3 = "7.4 0 -2"
DOOR_4 = "11.4 0 -2"
LEVER_1 = "-4 0 -1.5"
WHEEL_1 = "-8 2.2 -1.5"
WHEEL_2 = "-12 2.2 -1.5"

LEAF = (1.0, 2.4, 0.1)
POST_SIZE = (0.2, 2.4, 0.2)


def _body(bodies, name, body_id, mass, pos, shape_id, child_ids):
    body = bodies.add("Body", {"Name": name, "ID": body_id, "Mass": fmt(mass), "WorldPos": pos,
                               "Rotation": "0 0 0"})
    body.add("Shape", {"ID": shape_id})
    children = body.add("Children")
    for child in child_ids:
        children.add("Child", {"ID": child})
    return body


def _two_part(mesh_file, parts, base_pos, moving_pos, mass, joint):
    """A static base and a moving part carrying one sub-mesh each; `joint` joins them (or
    None). `parts` are the model's (name, size) pairs, base first."""
    (base_part, base_size), (move_part, move_size) = parts
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": mesh_file})
    mesh.add("SubMesh", {"Name": base_part, "ID": "1", "WorldPos": base_pos, "Scale": "1 1 1"})
    mesh.add("SubMesh", {"Name": move_part, "ID": "2", "WorldPos": moving_pos, "Scale": "1 1 1"})
    shapes = data.add("Shapes")
    shapes.add("Shape", {"ShapeType": "Box", "ID": "11", "Scale": fmt_list(base_size)})
    shapes.add("Shape", {"ShapeType": "Box", "ID": "12", "Scale": fmt_list(move_size)})
    bodies = data.add("Bodies")
    _body(bodies, "base", "21", 0, base_pos, "11", ["1"])
    moving = _body(bodies, "moving", "22", mass, moving_pos, "12", ["2"])
    moving.set("AngularDamping", "0.3")
    moving.set("LinearDamping", "0.1")
    if joint is not None:
        data.add("Joints").append(joint)
    return data


def _hinge(pos, pin, min_angle, max_angle, tag="JointHinge"):
    attrs = {"Name": "hinge", "ID": "31", "WorldPos": pos, "PinDir": pin,
             "ConnectedParentBodyID": "21", "ConnectedChildBodyID": "22",
             "CollideBodies": "false"}
    if tag == "JointHinge":
        attrs.update({"MinAngle": min_angle, "MaxAngle": max_angle})
    else:
        attrs.update({"MinDistance": "0", "MaxDistance": "0.3"})
    return Element(tag, attrs)


# -- doors ------------------------------------------------------------------------------------

DOOR_PARTS = (("Post", POST_SIZE), ("Leaf", LEAF))
DOOR_POST_POS = "0 1.2 0"
DOOR_LEAF_POS = "0.6 1.2 0"
# The pin points down: turning the leaf toward -z is the hinge's positive direction.
DOOR_HINGE = ("0.1 1.2 0", "0 -1 0", "0", "90")

DOOR_VARS = [("CloseOnSound", CLICK), ("CloseOffSound", CLICK), ("LockOnSound", CLICK),
             ("LockOffSound", CLICK), ("InteractLockedSound", CLICK),
             ("MaxFocusDistance", "2.5")]

BREAK_VARS = DOOR_VARS + [
    ("Breakable", "true"), ("DamageMesh1", "door_damage1.dae"),
    ("DamageMesh2", "door_damage2.dae"), ("BrokenEntity", "door_debris.ent"),
    ("DamageSound", CLICK), ("DamagePS", "demo_sparks.ps"), ("BreakSound", CLICK),
    ("BreakPS", "demo_sparks.ps"), ("BreakImpulse", "2"), ("HealthDamage1", "60"),
    ("HealthDamage2", "30")]


def _door(file_name, variables, joint=True):
    mesh_file = "door_swing.dae"
    hinge = _hinge(*DOOR_HINGE) if joint else None
    data = _two_part(mesh_file, DOOR_PARTS, DOOR_POST_POS, DOOR_LEAF_POS, 10, hinge)
    return (FOLDER + "/" + file_name, entity_file(data, "SwingDoor", "", variables))


def _debris():
    """Two boards, each half the leaf, lying where the leaf stood."""
    size = (0.5, 2.4, 0.1)
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": "door_debris.dae"})
    shapes = data.add("Shapes")
    bodies = data.add("Bodies")
    for n, x in ((1, -0.25), (2, 0.25)):
        pos = "%s 0 0" % fmt(x)
        mesh.add("SubMesh", {"Name": "Board%d" % n, "ID": str(n), "WorldPos": pos,
                             "Scale": "1 1 1"})
        shapes.add("Shape", {"ShapeType": "Box", "ID": str(10 + n), "Scale": fmt_list(size)})
        _body(bodies, "board%d" % n, str(20 + n), 3, pos, str(10 + n), [str(n)])
    files = _model(FOLDER, "door_debris.dae", parts_model((("Board1", size), ("Board2", size))))
    files.append((FOLDER + "/door_debris.ent", entity_file(data, "Object", "Grab")))
    return files


# -- lever and wheel ----------------------------------------------------------------------------

LEVER_PARTS = (("Base", (0.3, 0.3, 0.3)), ("Handle", (0.15, 0.7, 0.15)))
LEVER_BASE_POS = "0 1.55 0"
LEVER_HANDLE_POS = "0 2.05 0"
LEVER_HINGE = ("0 1.7 0", "1 0 0", "-60", "60")
LEVER_VARS = [("MinLimitSound", CLICK), ("MaxLimitSound", CLICK), ("StuckSound", CLICK),
              ("MaxFocusDistance", "2.5")]

WHEEL_PARTS = (("Hub", (0.2, 0.2, 0.3)), ("Wheel", (0.8, 0.8, 0.1)))
WHEEL_HUB_POS = "0 0 -0.2"
WHEEL_POS = "0 0 0"
WHEEL_HINGE = ("0 0 0", "0 0 -1", "0", "0")
WHEEL_VARS = [("MinLimit", "0"), ("MaxLimit", "1080"), ("MinLimitSound", CLICK),
              ("MaxLimitSound", CLICK), ("MaxFocusDistance", "2.5")]


def _lever(file_name, variables, joint="hinge", angles=LEVER_HINGE[2:]):
    hinge = None
    if joint == "hinge":
        hinge = _hinge(LEVER_HINGE[0], LEVER_HINGE[1], *angles)
    elif joint == "slider":
        hinge = _hinge(LEVER_HINGE[0], "0 1 0", "", "", tag="JointSlider")
    data = _two_part("door_lever.dae", LEVER_PARTS, LEVER_BASE_POS, LEVER_HANDLE_POS, 2, hinge)
    return (FOLDER + "/" + file_name, entity_file(data, "Lever", "", variables))


def _wheel(file_name, variables, joint=True):
    hinge = _hinge(*WHEEL_HINGE) if joint else None
    data = _two_part("door_wheel.dae", WHEEL_PARTS, WHEEL_HUB_POS, WHEEL_POS, 5, hinge)
    return (FOLDER + "/" + file_name, entity_file(data, "Wheel", "", variables))


def _floor():
    size = (40.0, 1.0, 20.0)
    data = Element("ModelData")
    data.add("Mesh", {"Filename": "door_floor.dae"}).add(
        "SubMesh", {"Name": "Slab", "ID": "1", "WorldPos": "0 0 0", "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "11", "Scale": fmt_list(size)})
    _body(data.add("Bodies"), "body", "21", 0, "0 0 0", "11", ["1"])
    files = _model(FOLDER, "door_floor.dae", parts_model((("Slab", size),)))
    files.append((FOLDER + "/door_floor.ent", entity_file(data, "StaticProp", "")))
    return files


# -- rooms ------------------------------------------------------------------------------------

# The gate is the switch tests' move object (switch_gate.ent, 2 m up when open).
ROOM_ENTITIES = ("door_floor.ent", "door_swing.ent", "door_breakable.ent", "door_lever.ent",
                 "door_wheel.ent", "switch_gate.ent")
GATE = "-8 0.05 -3.5"


def _room():
    root, contents = level((), ROOM_ENTITIES)
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Doors", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="10", FileIndex="0")
    door_1 = placed(ents, "Entity", "door_1", DOOR_1, ID="11", FileIndex="1")
    _user_vars(door_1, [("Locked", "true"), ("PlayerInteractCallback", "OnDoorInteract")])
    door_2 = placed(ents, "Entity", "door_2", DOOR_2, ID="12", FileIndex="1")
    _user_vars(door_2, [("CallbackFunc", "OnDoorEvent")])
    placed(ents, "Entity", "door_3", DOOR_3, ID="13", FileIndex="1")
    door_4 = placed(ents, "Entity", "door_4", DOOR_4, ID="14", FileIndex="2")
    _user_vars(door_4, [("CallbackFunc", "OnDoorEvent")])
    lever = placed(ents, "Entity", "lever_1", LEVER_1, ID="15", FileIndex="3")
    _user_vars(lever, [("ConnectionStateChangeCallback", "OnLever")])
    wheel = placed(ents, "Entity", "wheel_1", WHEEL_1, ID="16", FileIndex="4")
    _user_vars(wheel, [("ConnectionStateChangeCallback", "OnWheel")])
    placed(ents, "Entity", "gate_1", GATE, ID="18", FileIndex="5")
    placed(ents, "Entity", "wheel_2", WHEEL_2, ID="19", FileIndex="4")
    return serialise(root)


BAD = (("door_bad_nojoint.ent", "door"), ("door_bad_lever_nojoint.ent", "lever"),
       ("door_bad_lever_slider.ent", "lever"), ("door_bad_wheel_nojoint.ent", "wheel"),
       ("door_bad_lever_range.ent", "lever"), ("door_bad_wheel_range.ent", "wheel"),
       ("door_bad_wheel_limits.ent", "wheel"), ("door_bad_lever_limits.ent", "lever"),
       ("door_bad_loose.ent", "door"))


def _loose_door():
    """The door with a third body, a loose board of mass on no joint, beside the post."""
    hinge = _hinge(*DOOR_HINGE)
    data = _two_part("door_swing.dae", DOOR_PARTS, DOOR_POST_POS, DOOR_LEAF_POS, 10, hinge)
    child = {c.tag: c for c in data.children}
    child["Shapes"].add("Shape", {"ShapeType": "Box", "ID": "13",
                                      "Scale": fmt_list((0.3, 0.3, 0.3))})
    _body(child["Bodies"], "loose", "23", 2, "-0.4 0.15 0.4", "13", [])
    return (FOLDER + "/door_bad_loose.ent", entity_file(data, "SwingDoor", "", DOOR_VARS))


def _bad_files():
    return [
        _door("door_bad_nojoint.ent", DOOR_VARS, joint=False),
        _lever("door_bad_lever_nojoint.ent", LEVER_VARS, joint=None),
        _lever("door_bad_lever_slider.ent", LEVER_VARS, joint="slider"),
        _wheel("door_bad_wheel_nojoint.ent", WHEEL_VARS, joint=False),
        _lever("door_bad_lever_range.ent", LEVER_VARS + [("MinLimitRange", "-5")]),
        _wheel("door_bad_wheel_range.ent", [("MaxLimitRange", "-10")]),
        _wheel("door_bad_wheel_limits.ent", [("MinLimit", "360"), ("MaxLimit", "-360")]),
        _lever("door_bad_lever_limits.ent", LEVER_VARS, angles=("60", "-60")),
        _loose_door(),
    ]


def _bad_room():
    root, contents = level((), ("door_floor.ent",) + tuple(name for name, _ in BAD))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Bad", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="10", FileIndex="0")
    for n, (name, _) in enumerate(BAD):
        entity = name[len("door_bad_"):-len(".ent")]
        y = "2.2" if "wheel" in name else "0"
        placed(ents, "Entity", "bad_" + entity, "%d %s -1.5" % (n * 4 - 12, y),
               ID=str(20 + n), FileIndex=str(n + 1))
    return serialise(root)


def _script(name):
    with open(os.path.join(_SCRIPTS, name), "rb") as f:
        return f.read()


@item("game_door_fixtures")
def game_door_fixtures():
    files = []
    files += _floor()
    files += _model(FOLDER, "door_swing.dae", parts_model(DOOR_PARTS))
    # The damage meshes carry the leaf's part under its own name, so it takes the leaf's place.
    files += _model(FOLDER, "door_damage1.dae", parts_model((("Leaf", (1.0, 2.4, 0.12)),)))
    files += _model(FOLDER, "door_damage2.dae", parts_model((("Leaf", (1.0, 2.4, 0.14)),)))
    files += _model(FOLDER, "door_lever.dae", parts_model(LEVER_PARTS))
    files += _model(FOLDER, "door_wheel.dae", parts_model(WHEEL_PARTS))
    files.append(_door("door_swing.ent", DOOR_VARS))
    files.append(_door("door_breakable.ent", BREAK_VARS))
    files += _debris()
    files.append(_lever("door_lever.ent", LEVER_VARS))
    files.append(_wheel("door_wheel.ent", WHEEL_VARS))
    files += _bad_files()
    files.append((FOLDER + "/door_room.map", _room()))
    files.append((FOLDER + "/door_room.hps", _script("door_room.hps")))
    files.append((FOLDER + "/door_bad.map", _bad_room()))
    files.append((FOLDER + "/door_bad.hps", _script("door_bad.hps")))
    unique = {}
    for rel, data in files:
        unique.setdefault(rel, data)
    return list(unique.items())
