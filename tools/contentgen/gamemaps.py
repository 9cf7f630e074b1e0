"""Two small game maps for the game's map tests, each with its hand-written script beside it.

test/game/test_a/test_a.map  two player starts, three path nodes and a position node, a
                             trigger script area with an interact callback, a small script area
                             that tests move into the trigger, and two static pillars (one
                             without shadows)
test/game/test_b/test_b.map  one player start, two path nodes, a script area and a pillar
test/game/test_q/test_q.map  the query room: pillars with and without shadows, two fixture
                             props, a script area with an interact callback and a plain one,
                             a point, a box and two spot lights (one casting shadows), each
                             spot behind a pillar, and a glass pane prop of translucent material

The scripts (test_a.hps, test_b.hps, test_q.hps) are source kept in gamedata/maps and copied unchanged.
The pillar entity file and its model sit in test/game.
"""

import os

from . import tga
from .collada import Texture
from .entities import crate_model_data, entity_file, parts_model
from .material import material_file
from .maps import _user_vars, level, placed
from .mathutil import fmt_list
from .models import _model
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game"
PILLAR_ENT = "fixture_pillar.ent"
PILLAR_SIZE = 0.5
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")

# Placements the game's tests check: name -> WorldPos text.
A_STARTS = [("PlayerStart_A", "1 0 2", "0 0 0"), ("PlayerStart_Back", "-3 2 -3",
                                                      "0 1.5707964 0")]
A_PATH_NODES = [("PathNode_1", "0 0 0"), ("PathNode_2", "3 0 0"), ("PathNode_3", "3 0 3")]
A_POS_NODE = ("PosNode_Hook", "0 2 0")
A_TRIGGER = ("ScriptArea_Trigger", "0 1 5", "2 2 2")
A_MOVER = ("ScriptArea_Mover", "6 1 5", "0.5 0.5 0.5")


# The query room: name -> WorldPos text. Each light sits apart from the others, so a point
# near one is lit by it alone.
Q_PILLARS = [("pillar_shadow", "0 0 0", True), ("pillar_noshadow", "4 0 0", False),
             ("pillar_wall_a", "-10 0 22", True), ("pillar_wall_b", "10 0 22", True)]
Q_PROPS = [("prop_a", "-4 0 0"), ("prop_b", "-4 0 3")]
Q_USE_AREA = ("ScriptArea_Use", "0 1.5 4", "1 1 1")
Q_PLAIN_AREA = ("ScriptArea_Plain", "4 1.5 4", "1 1 1")
Q_PROP_ENT = "fixture_prop_plain.ent"
GLASS_ENT = "fixture_glass.ent"
GLASS_SIZE = (1.0, 1.0, 0.05)
GLASS_TEXTURE = Texture("fixture_glass", "fixture_glass.tga")


def _script(name):
    with open(os.path.join(_SCRIPTS, name), "rb") as f:
        return f.read()


def _pillar_entity():
    return entity_file(crate_model_data("fixture_pillar.dae", PILLAR_SIZE, "1"), "StaticProp",
                       "")


def _map_a():
    root, contents = level((), (PILLAR_ENT,))
    ents = contents.add("Entities")
    next_id = 1
    for name, pos, rot in A_STARTS:
        placed(ents, "Area", name, pos, rot, ID=str(next_id), AreaType="PlayerStart")
        next_id += 1
    for name, pos in A_PATH_NODES:
        placed(ents, "Area", name, pos, ID=str(next_id), AreaType="PathNode")
        next_id += 1
    placed(ents, "Area", A_POS_NODE[0], A_POS_NODE[1], ID=str(next_id), AreaType="PosNode")
    trigger = placed(ents, "Area", A_TRIGGER[0], A_TRIGGER[1], "0 0 0", A_TRIGGER[2], ID="10",
                     AreaType="Script")
    _user_vars(trigger, [("PlayerInteractCallback", "OnTriggerInteract"),
                         ("PlayerInteractCallbackAutoRemove", "true")])
    placed(ents, "Area", A_MOVER[0], A_MOVER[1], "0 0 0", A_MOVER[2], ID="11",
           AreaType="Script")
    placed(ents, "Entity", "pillar_1", "4 0 -2", ID="20", FileIndex="0")
    pillar = placed(ents, "Entity", "pillar_2", "-4 0 -2", ID="21", FileIndex="0")
    _user_vars(pillar, [("CastShadows", "false")])
    return serialise(root)


def _map_b():
    root, contents = level((), (PILLAR_ENT,))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_B", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Area", "PathNode_1", "2 0 0", ID="2", AreaType="PathNode")
    placed(ents, "Area", "PathNode_2", "2 0 2", ID="3", AreaType="PathNode")
    placed(ents, "Area", "ScriptArea_Exit", "0 1 4", "0 0 0", "2 2 2", ID="4",
           AreaType="Script")
    placed(ents, "Entity", "pillar_1", "3 0 3", ID="5", FileIndex="0")
    return serialise(root)


def _glass_files():
    """A pane standing on the origin: one static body, its mesh of a translucent material."""
    files = [(FOLDER + "/fixture_glass.dae",
              parts_model((("Glass", GLASS_SIZE),), texture=GLASS_TEXTURE).to_bytes())]
    files.append((FOLDER + "/" + GLASS_TEXTURE.file_name,
                  tga.encode(4, 4, [[(180, 220, 230)] * 4 for _ in range(4)])))
    files.append((FOLDER + "/" + GLASS_TEXTURE.name + ".mat",
                  material_file(GLASS_TEXTURE.file_name, material_type="translucent")))
    centre = "0 %g 0" % (GLASS_SIZE[1] / 2)
    data = Element("ModelData")
    data.add("Mesh", {"Filename": "fixture_glass.dae"}).add(
        "SubMesh", {"Name": "Glass", "ID": "1", "WorldPos": centre, "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1",
                                     "Scale": fmt_list(GLASS_SIZE)})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "2", "Mass": "0",
                                           "WorldPos": centre})
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    files.append((FOLDER + "/" + GLASS_ENT, entity_file(data, "PropFixture", "")))
    return files


def _map_q():
    root, contents = level((), (PILLAR_ENT, Q_PROP_ENT, GLASS_ENT))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Q", "0 0 -8", ID="1", AreaType="PlayerStart")
    use = placed(ents, "Area", Q_USE_AREA[0], Q_USE_AREA[1], "0 0 0", Q_USE_AREA[2], ID="2",
                 AreaType="Script")
    _user_vars(use, [("PlayerInteractCallback", "OnUse")])
    placed(ents, "Area", Q_PLAIN_AREA[0], Q_PLAIN_AREA[1], "0 0 0", Q_PLAIN_AREA[2], ID="3",
           AreaType="Script")
    placed(ents, "PointLight", "lamp_point", "-10 1 10", ID="10", DiffuseColor="0.5 0.8 0.2 1",
           Radius="4", CastShadows="false")
    placed(ents, "BoxLight", "lamp_box", "10 1 10", ID="11", DiffuseColor="0.3 0.6 0.1 1",
           Size="2 2 2", BlendFunc="1")
    # Both spots look down -z at a point 4 m away, a pillar half way.
    placed(ents, "SpotLight", "spot_shadow", "-10 0.25 24", ID="12", DiffuseColor="1 1 1 1",
           Radius="8", FOV="1", Aspect="1", CastShadows="true")
    placed(ents, "SpotLight", "spot_plain", "10 0.25 24", ID="13", DiffuseColor="1 1 1 1",
           Radius="8", FOV="1", Aspect="1", CastShadows="false")
    for number, (name, pos, shadows) in enumerate(Q_PILLARS):
        pillar = placed(ents, "Entity", name, pos, ID=str(20 + number), FileIndex="0")
        if not shadows:
            _user_vars(pillar, [("CastShadows", "false")])
    for number, (name, pos) in enumerate(Q_PROPS):
        placed(ents, "Entity", name, pos, ID=str(30 + number), FileIndex="1")
    placed(ents, "Entity", "glass_pane", "8 0 0", ID="40", FileIndex="2")
    return serialise(root)


@item("game_test_maps")
def game_test_maps():
    files = _model(FOLDER, "fixture_pillar.dae",
                   parts_model((("Crate", (PILLAR_SIZE,) * 3),)))
    files.append((FOLDER + "/" + PILLAR_ENT, _pillar_entity()))
    files.append((FOLDER + "/test_a/test_a.map", _map_a()))
    files.append((FOLDER + "/test_a/test_a.hps", _script("test_a.hps")))
    files.append((FOLDER + "/test_b/test_b.map", _map_b()))
    files.append((FOLDER + "/test_b/test_b.hps", _script("test_b.hps")))
    files.extend(_glass_files())
    files.append((FOLDER + "/test_q/test_q.map", _map_q()))
    files.append((FOLDER + "/test_q/test_q.hps", _script("test_q.hps")))
    return files
