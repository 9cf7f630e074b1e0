"""Entity files and a room for the tests of holding things: grabbing, pushing, sliding and
breaking object props.

test/game/grab/grab_crate.ent        a 0.4 m box of 2 kg to pick up and throw
test/game/grab/grab_heavy.ent        a 0.8 x 2.4 x 0.8 m cabinet of 40 kg to push
test/game/grab/grab_drawer.ent       a 0.5 x 0.2 x 0.5 m drawer of 2 kg on a slider joint along
                                     its z axis, 0 to 0.4 m out
test/game/grab/grab_loose_drawer.ent the same drawer body with no joint
test/game/grab/grab_vase.ent         a breakable 0.3 m vase of 1 kg that leaves debris, a sound
                                     and a particle system
test/game/grab/grab_vase_broken.ent  the debris: two shards
test/game/grab/grab_key.ent          the item (a puzzle key) the vase holds
test/game/grab/grab_post.ent         a static object post (one placed with an interact callback)
test/game/grab/grab_glow.ent         a static object with a light whose effects fade in 0 s
test/game/grab/grab_floor.ent        a 30 x 1 x 30 m static floor slab; grab_wall.ent a wall,
                                     grab_shelf.ent a 2 m high shelf,
                                     grab_low_shelf.ent one of 1.8 m under the loose drawer
test/game/grab/grab_room.map         the room: a station for each of the crate, the heavy box,
                                     the drawer, the loose drawer and the vase (holding the
                                     key), and a wall 6 m ahead of the crate's; its script
                                     (grab_room.hps) is source in gamedata/maps
test/game/grab/grab_crowd.map        the benchmark's room: 200 crates on the floor
"""

import os

from .entities import entity_file, parts_model
from .maps import _user_vars, level, placed
from .mathutil import fmt, fmt_list
from .models import _model
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game/grab"
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")

# Stations, one per test, each with the player's feet at its start facing -z (eye height
# 2.2 m): name -> position of what stands there.
CRATE_POS = "0 2.2 -1.3"      # on a 2 m shelf; its front face 1.1 m ahead at eye height
SHELF_POS = "0 0 -1.3"
HEAVY_POS = "3 0 -1.2"        # 0.8 x 2.4 x 0.8 m: its front face 0.8 m ahead
DRAWER_POS = "-3 1.9 -1"      # seen 0.2 rad below the level view
LOOSE_POS = "-5 1.9 -1"
VASE_POS = "6 2.15 -1.3"      # on a shelf like the crate's
VASE_SHELF_POS = "6 0 -1.3"
WALL_POS = "0 0 -6"
def _box_data(mesh_file, part, size, mass, centre, joint=None):
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": mesh_file})
    mesh.add("SubMesh", {"Name": part, "ID": "1", "WorldPos": centre, "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": fmt_list(size)})
    bodies = data.add("Bodies")
    body = bodies.add("Body", {"Name": "body", "ID": "2", "Mass": fmt(mass), "WorldPos": centre})
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    if joint is not None:
        data.add("Joints").append(joint)
    return data


def _ent(file_name, part, size, mass, sub_type, variables=(), joint=None, etype="Object",
         lift=True):
    centre = "0 %s 0" % fmt(size[1] / 2.0) if lift else "0 0 0"
    data = _box_data(file_name.replace(".ent", ".dae"), part, size, mass, centre, joint)
    files = _model(FOLDER, file_name.replace(".ent", ".dae"), parts_model(((part, size),)))
    files.append((FOLDER + "/" + file_name, entity_file(data, etype, sub_type, variables)))
    return files


def _shards():
    size = (0.15, 0.15, 0.15)
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": "grab_vase_broken.dae"})
    shapes = data.add("Shapes")
    bodies = data.add("Bodies")
    for n, x in ((1, -0.08), (2, 0.08)):
        pos = "%s 0.08 0" % fmt(x)
        mesh.add("SubMesh", {"Name": "Shard%d" % n, "ID": str(n), "WorldPos": pos,
                             "Scale": "1 1 1"})
        shapes.add("Shape", {"ShapeType": "Box", "ID": str(10 + n), "Scale": fmt_list(size)})
        body = bodies.add("Body", {"Name": "shard%d" % n, "ID": str(20 + n), "Mass": "0.3",
                                   "WorldPos": pos})
        body.add("Shape", {"ID": str(10 + n)})
        body.add("Children").add("Child", {"ID": str(n)})
    files = _model(FOLDER, "grab_vase_broken.dae",
                   parts_model((("Shard1", size), ("Shard2", size))))
    files.append((FOLDER + "/grab_vase_broken.ent", entity_file(data, "Object", "Grab")))
    return files


def _slider():
    joint = Element("JointSlider", {"Name": "slide", "ID": "3", "WorldPos": "0 0 0",
                                    "PinDir": "0 0 1", "ConnectedParentBodyID": "0",
                                    "ConnectedChildBodyID": "2", "MinDistance": "0",
                                    "MaxDistance": "0.4", "CollideBodies": "false"})
    return joint


ENTITIES = ("grab_floor.ent", "grab_wall.ent", "grab_crate.ent", "grab_heavy.ent",
            "grab_drawer.ent", "grab_loose_drawer.ent", "grab_vase.ent", "grab_shelf.ent",
            "grab_post.ent", "grab_glow.ent", "grab_low_shelf.ent")


def _map():
    root, contents = level((), ENTITIES)
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Grab", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="10", FileIndex="0")
    placed(ents, "Entity", "wall", WALL_POS, ID="11", FileIndex="1")
    placed(ents, "Entity", "shelf", SHELF_POS, ID="17", FileIndex="7")
    placed(ents, "Entity", "vase_shelf", VASE_SHELF_POS, ID="18", FileIndex="7")
    placed(ents, "Entity", "crate", CRATE_POS, ID="12", FileIndex="2")
    placed(ents, "Entity", "heavy", HEAVY_POS, ID="13", FileIndex="3")
    drawer = placed(ents, "Entity", "drawer", DRAWER_POS, ID="14", FileIndex="4")
    _user_vars(drawer, [("CallbackFunc", "OnObjectEvent")])
    placed(ents, "Entity", "loose_shelf", "-5 0 -1", ID="22", FileIndex="10")
    placed(ents, "Entity", "loose_drawer", LOOSE_POS, ID="15", FileIndex="5")
    vase = placed(ents, "Entity", "vase", VASE_POS, ID="16", FileIndex="6")
    _user_vars(vase, [("CallbackFunc", "OnObjectEvent"),
                      ("ContainedItem", "grab_key.ent")])
    placed(ents, "Entity", "post", "9 0 -1.2", ID="19", FileIndex="8")
    called = placed(ents, "Entity", "post_called", "11 0 -1.2", ID="20", FileIndex="8")
    _user_vars(called, [("PlayerInteractCallback", "OnPostInteract")])
    placed(ents, "Entity", "glow", "13 0 -3", ID="21", FileIndex="9")
    return serialise(root)


def _glow():
    """A static object carrying a light whose effects switch with fade times of 0."""
    size = (0.3, 0.3, 0.3)
    data = Element("ModelData")
    data.add("Mesh", {"Filename": "grab_glow.dae"}).add(
        "SubMesh", {"Name": "Glow", "ID": "1", "WorldPos": "0 0.15 0", "Scale": "1 1 1"})
    data.add("Entities").add("PointLight", {"Name": "light", "ID": "5", "WorldPos": "0 0.5 0",
                                            "Radius": "2", "DiffuseColor": "1 0.5 0.25 1",
                                            "CastShadows": "false"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": fmt_list(size)})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "2", "Mass": "0",
                                           "WorldPos": "0 0.15 0"})
    body.add("Shape", {"ID": "1"})
    children = body.add("Children")
    children.add("Child", {"ID": "1"})
    children.add("Child", {"ID": "5"})
    files = _model(FOLDER, "grab_glow.dae", parts_model((("Glow", size),)))
    files.append((FOLDER + "/grab_glow.ent",
                  entity_file(data, "Object", "Static",
                              [("EffectsOnTime", "0"), ("EffectsOffTime", "0"),
                               ("EffectsOffLightColor", "0 0 0 0")])))
    return files


CROWD = 200


def _crowd_map():
    """The benchmark's room: the floor and 200 crates on a grid, ahead of a player start."""
    root, contents = level((), ("grab_floor.ent", "grab_crate.ent"))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Crowd", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="2", FileIndex="0")
    for n in range(CROWD):
        x = -7 + (n % 20) * 0.7
        z = -3 - (n // 20) * 0.7
        placed(ents, "Entity", "crate_%d" % n, "%s 0.2 %s" % (fmt(x), fmt(z)), ID=str(100 + n),
               FileIndex="1")
    return serialise(root)


def _script(name):
    with open(os.path.join(_SCRIPTS, name), "rb") as f:
        return f.read()


@item("game_grab_fixtures")
def game_grab_fixtures():
    files = []
    files += _ent("grab_floor.ent", "Slab", (30.0, 1.0, 30.0), 0, "", etype="StaticProp",
                  lift=False)
    files += _ent("grab_wall.ent", "Wall", (8.0, 3.0, 0.4), 0, "", etype="StaticProp")
    # A shelf-free crate: it starts in the air in front of the player and falls to the floor.
    files += _ent("grab_crate.ent", "Crate", (0.4, 0.4, 0.4), 2, "Grab",
                  [("GrabMinDepth", "0.8"), ("GrabMaxDepth", "2.2"), ("GrabDepthInc", "0.2"),
                   ("GrabThrowImpulse", "12"), ("MaxFocusDistance", "2.5")], lift=False)
    files += _ent("grab_shelf.ent", "Shelf", (0.5, 2.0, 0.5), 0, "", etype="StaticProp")
    files += _ent("grab_low_shelf.ent", "LowShelf", (0.6, 1.8, 0.6), 0, "", etype="StaticProp")
    files += _ent("grab_heavy.ent", "Heavy", (0.8, 2.4, 0.8), 40, "Push",
                  [("PushAtPoint", "false")])
    files += _ent("grab_drawer.ent", "Drawer", (0.5, 0.2, 0.5), 2, "slide", joint=_slider(),
                  lift=False)
    files += _ent("grab_loose_drawer.ent", "Drawer", (0.5, 0.2, 0.5), 2, "Slide", lift=False)
    files += _ent("grab_vase.ent", "Vase", (0.3, 0.3, 0.3), 1, "Grab",
                  [("BreakActive", "true"), ("BreakMinEnergy", "4"),
                   ("BreakEntity", "grab_vase_broken.ent"), ("BreakSound", "fixture_prop_click.snt"),
                   ("BreakParticleSystem", "demo_sparks.ps"), ("MaxFocusDistance", "2.5")],
                  lift=False)
    files += _shards()
    files += _ent("grab_post.ent", "Post", (0.3, 2.6, 0.3), 0, "Static")
    files += _glow()
    files += _ent("grab_key.ent", "Key", (0.1, 0.05, 0.05), 0.2, "Puzzle",
                  [("SubItemTypeName", "grab_key")], etype="Item", lift=False)
    files.append((FOLDER + "/grab_room.map", _map()))
    files.append((FOLDER + "/grab_room.hps", _script("grab_room.hps")))
    files.append((FOLDER + "/grab_crowd.map", _crowd_map()))
    files.append((FOLDER + "/grab_crowd.hps", _script("grab_crowd.hps")))
    # Every model shares the one texture and material.
    unique = {}
    for rel, data in files:
        unique.setdefault(rel, data)
    return list(unique.items())
