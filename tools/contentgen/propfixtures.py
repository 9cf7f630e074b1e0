"""Entity files and a map for the prop tests.

test/game/props/fixture_prop_full.ent   one box body with a light and a billboard it carries;
                                        every variable the prop loader reads is set away from
                                        its default
test/game/props/fixture_prop_plain.ent  the same box with no variables at all
test/game/props/fixture_prop_bad.ent    the box with unreadable values for typed variables
test/game/props/props_a.map             the three props, the first with every instance
                                        variable; its script (props_a.hps) is source in
                                        gamedata/maps
The move sounds reuse the demo level's wave files.
"""

import os

from .entities import entity_file, parts_model
from .maps import _user_vars, level, placed
from .mathutil import fmt, fmt_list
from .models import _model
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game/props"
TYPE = "PropFixture"
SIZE = 0.5
MODEL = "fixture_prop_box.dae"
FULL_ENT = "fixture_prop_full.ent"
PLAIN_ENT = "fixture_prop_plain.ent"
BAD_ENT = "fixture_prop_bad.ent"
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")

# Name -> value text; the tests check the values they load into.
FULL_VARS = [
    ("Health", "42"), ("Toughness", "3"), ("MaxFocusDistance", "3.5"),
    ("MainPhysicsBody", "body"), ("DissolveOnDestruction", "true"), ("DissolveTime", "2.5"),
    ("ShowMesh", "false"), ("ShowHints", "false"),
    ("EffectsOnSound", "fixture_prop_click.snt"), ("EffectsOffSound", "fixture_prop_click.snt"),
    ("EffectsOnTime", "0.5"), ("EffectsOffTime", "2"),
    ("EffectsOffLightColor", "0.1 0.2 0.3 0.4"), ("EffectsOffLightRadius", "-1"),
    ("StaticMoveCheckCollision", "false"), ("StaticMoveStartSound", "fixture_prop_click.snt"),
    ("StaticMoveStopSound", "fixture_prop_click.snt"),
    ("StaticMoveLoopSound", "fixture_prop_loop.snt"), ("RandomizeAnimationStart", "false"),
]
BAD_VARS = [
    ("Health", "lots"), ("Toughness", "hard"), ("ShowMesh", "maybe"),
    ("EffectsOnTime", "soon"), ("EffectsOffLightColor", "1 2"),
]
INSTANCE_VARS = [
    ("CastShadows", "false"), ("ConnectedProps", "prop_plain, prop_bad"),
    ("CallbackFunc", "OnPropEvent"), ("ConnectionStateChangeCallback", "OnPropState"),
    ("FullGameSave", "true"), ("PlayerLookAtCallbackAutoRemove", "true"),
    ("PlayerLookAtCallback", "OnPropLook"), ("PlayerInteractCallbackAutoRemove", "true"),
    ("PlayerInteractCallback", "OnPropUse"), ("StaticPhysics", "true"),
]


def _model_data(with_effects):
    centre = "0 %s 0" % fmt(SIZE / 2.0)
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": MODEL})
    mesh.add("SubMesh", {"Name": "Crate", "ID": "1", "WorldPos": centre, "Scale": "1 1 1"})
    if with_effects:
        ents = data.add("Entities")
        ents.add("PointLight", {"Name": "glow_light", "ID": "3", "WorldPos": "0 0.6 0",
                                "Radius": "2", "DiffuseColor": "1 0.5 0.25 1",
                                "CastShadows": "false"})
        ents.add("Billboard", {"Name": "glow", "ID": "4", "WorldPos": "0 0.7 0",
                               "BillboardSize": "0.2 0.2", "BillboardType": "Point",
                               "BillboardColor": "0.8 0.6 0.4 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1",
                                     "Scale": fmt_list((SIZE,) * 3)})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "2", "Mass": "3",
                                           "WorldPos": centre})
    body.add("Shape", {"ID": "1"})
    children = body.add("Children")
    for child in ["1"] + (["3", "4"] if with_effects else []):
        children.add("Child", {"ID": child})
    return data


def _sound(file_name, loop):
    root = Element("SoundEntity")
    root.add("SOUNDS").add("Main").add("Sound", {"File": file_name})
    root.add("PROPERTIES", {"Volume": "0.5", "MinDistance": "1", "MaxDistance": "12",
                            "Loop": "true" if loop else "false", "Stream": "false"})
    return serialise(root)


def _map():
    root, contents = level((), (FULL_ENT, PLAIN_ENT, BAD_ENT))
    ents = contents.add("Entities")
    full = placed(ents, "Entity", "prop_full", "0 0 0", ID="30", FileIndex="0")
    _user_vars(full, INSTANCE_VARS)
    placed(ents, "Entity", "prop_plain", "3 0 0", ID="31", FileIndex="1")
    placed(ents, "Entity", "prop_bad", "-3 0 0", ID="32", FileIndex="2")
    return serialise(root)


def _script(name):
    with open(os.path.join(_SCRIPTS, name), "rb") as f:
        return f.read()


@item("game_prop_fixtures")
def game_prop_fixtures():
    files = _model(FOLDER, MODEL, parts_model((("Crate", (SIZE,) * 3),)))
    files.append((FOLDER + "/" + FULL_ENT, entity_file(_model_data(True), TYPE, "", FULL_VARS)))
    files.append((FOLDER + "/" + PLAIN_ENT, entity_file(_model_data(False), TYPE, "")))
    files.append((FOLDER + "/" + BAD_ENT, entity_file(_model_data(False), TYPE, "", BAD_VARS)))
    files.append((FOLDER + "/fixture_prop_click.snt", _sound("demo_impact", False)))
    files.append((FOLDER + "/fixture_prop_loop.snt", _sound("demo_hum", True)))
    files.append((FOLDER + "/props_a.map", _map()))
    files.append((FOLDER + "/props_a.hps", _script("props_a.hps")))
    return files
