"""A map with one area of each kind, for the area tests.

test/game/areas/areas.map   a floor and a row of lanes 6 m apart along x, each with its own
                            area (or rope or icon) 2 to 4 m ahead of z = 0, where a test puts
                            the player facing -z: a sign, an examine spot, slime, a flashback,
                            insanity, a pool of liquid with a crate above it, a ladder up to a
                            platform, a sticky area with a crate above it, a rope hung from a
                            point to a position node, and a commentary icon at eye height. The ladder, sticky
                            and commentary kinds use the type names "Ladder", "Sticky" and
                            "CommentaryIcon", which the game does not register by itself.
test/game/areas/areas.hps   its script, source in gamedata/maps
The rope file, the commentary file and the ladder's step sounds sit beside the map; the
sounds reuse generated tones.
"""

import os

from . import demolevel
from .entities import crate_model_data, entity_file, parts_model
from .maps import _user_vars, level, placed
from .mathutil import fmt, fmt_list
from .models import _model
from . import music
from .registry import PcmStream, item
from .xmlout import Element, serialise

FOLDER = "test/game/areas"
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")

FLOOR_ENT = "fixture_area_floor.ent"
PLATFORM_ENT = "fixture_area_platform.ent"
CRATE_ENT = "fixture_area_crate.ent"
ICON_ENT = "fixture_area_icon.ent"
FLOOR_SIZE = (70.0, 0.2, 20.0)
PLATFORM_SIZE = (3.0, 0.2, 3.0)
CRATE_SIZE = 0.5

# Lane x of each kind; the tests place the player at (x, 0, 0).
LANES = {"sign": 0, "examine": 6, "slime": 12, "flashback": 18, "insanity": 24, "liquid": 30,
         "ladder": 36, "sticky": 42, "rope": 48, "icon": 54}
LADDER_TOP = 3.0
ROPE_FILE = "fixture_rope.rope"
COMMENT_FILE = "fixture_commentary.comment"
TALK = "fixture_area_talk.ogg"
TALK_SECONDS = 120
LADDER_SOUNDS = [("attach", 300), ("up", 420), ("down", 380), ("dettach", 260)]


def _slab_entity(model, size):
    centre = "0 %s 0" % fmt(-size[1] / 2.0)
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": model})
    mesh.add("SubMesh", {"Name": "Slab", "ID": "1", "WorldPos": centre, "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": fmt_list(size)})
    body = data.add("Bodies").add("Body", {"Name": "slab", "ID": "2", "Mass": "0",
                                           "WorldPos": centre})
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    return entity_file(data, "StaticProp", "")


def _icon_entity():
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": "fixture_area_icon.dae"})
    mesh.add("SubMesh", {"Name": "Base", "ID": "1", "WorldPos": "0 0.1 0", "Scale": "1 1 1"})
    mesh.add("SubMesh", {"Name": "Spinner", "ID": "2", "WorldPos": "0 0.4 0", "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "3", "Scale": "0.4 0.6 0.4"})
    body = data.add("Bodies").add("Body", {"Name": "icon", "ID": "4", "Mass": "0",
                                           "WorldPos": "0 0.3 0"})
    body.add("Shape", {"ID": "3"})
    children = body.add("Children")
    children.add("Child", {"ID": "1"})
    children.add("Child", {"ID": "2"})
    return entity_file(data, "CommentaryIcon", "", [("RotateSubMesh", "Spinner")])


def _area(ents, kind, name, pos, size, area_id, variables=()):
    el = placed(ents, "Area", name, pos, "0 0 0", size, ID=str(area_id), AreaType=kind)
    if variables:
        _user_vars(el, variables)
    return el


def _map():
    root, contents = level((), (FLOOR_ENT, PLATFORM_ENT, CRATE_ENT, ICON_ENT))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Areas", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "%s 0 -3" % fmt(LANES["rope"] / 2.0), ID="2",
           FileIndex="0")

    x = LANES
    _area(ents, "Sign", "SignArea", "%d 1.4 -2" % x["sign"], "1 2 0.2", 10,
          [("TextCat", "AreaFixture"), ("TextEntry", "SignText")])
    _area(ents, "Examine", "ExamineArea", "%d 1.4 -1.5" % x["examine"], "1 2 0.2", 11,
          [("DescCat", "AreaFixture"), ("DescEntry", "ExamineText"),
           ("DescInsaneCat", "AreaFixture"), ("DescInsaneEntry", "ExamineInsaneText"),
           ("Sound", "fixture_area_tone"), ("InsaneSound", "fixture_area_tone_low")])
    _area(ents, "SlimeDamage", "SlimeArea", "%d 1 -3" % x["slime"], "2 2 2", 12,
          [("SlimeType", "1"), ("MinCheckAttackTime", "0.2"), ("MaxCheckAttackTime", "0.3"),
           ("Callback", "OnSlimeAttack")])
    _area(ents, "Flashback", "FlashbackArea", "%d 1 -3" % x["flashback"], "2 2 2", 13,
          [("FlashbackFile", "fixture_memory.flash"), ("Callback", "OnFlashbackOver")])
    _area(ents, "Insanity", "InsanityArea", "%d 1 -3" % x["insanity"], "2 2 2", 14,
          [("AutoDisable", "true")])
    _area(ents, "Liquid", "LiquidArea", "%d 0.5 -4" % x["liquid"], "4 1 4", 15,
          [("Density", "40"), ("LinearViscosity", "4"), ("AngularViscosity", "4"),
           ("PhysicsMaterial", "Crate"), ("PlayerSpeedMul", "0.5")])
    placed(ents, "Entity", "liquid_crate", "%s 2 -4.5" % fmt(x["liquid"] + 0.5), ID="20",
           FileIndex="2")
    _area(ents, "Ladder", "LadderArea", "%d %s -2" % (x["ladder"], fmt(LADDER_TOP / 2.0)),
          "0.6 %s 0.2" % fmt(LADDER_TOP), 16, [("Material", "fixture")])
    placed(ents, "Entity", "ladder_platform", "%d %s -4" % (x["ladder"], fmt(LADDER_TOP)),
           ID="21", FileIndex="1")
    _area(ents, "Sticky", "StickyArea", "%d 1 -3" % x["sticky"], "1 1 1", 17,
          [("PoseTime", "0.5"), ("DetachFunction", "OnStickyDetach")])
    placed(ents, "Entity", "sticky_crate", "%d 2.5 -3" % x["sticky"], ID="22", FileIndex="2")
    placed(ents, "Area", "PosNode_RopeEnd", "%d 3 -3" % (x["rope"] + 1), ID="18",
           AreaType="PosNode")
    _area(ents, "Rope", "RopeArea", "%d 3 -3" % x["rope"], "0.1 0.1 0.1", 19,
          [("EndPosNode", "PosNode_RopeEnd"), ("MinTotalLength", "0.5"),
           ("MaxTotalLength", "2"), ("SegmentLength", "0.25"), ("Damping", "0.01"),
           ("Strength", "0.9"), ("Stiffness", "0.5"), ("Radius", "0.03")])
    _area(ents, "Rope", "RopeFromFile", "%d 3 -6" % x["rope"], "0.1 0.1 0.1", 23,
          [("EndPosNode", "PosNode_RopeEnd"), ("MaxTotalLength", "3"),
           ("SegmentLength", "7"), ("RopeFile", FOLDER + "/" + ROPE_FILE)])
    icon = placed(ents, "Entity", "CommentaryIcon_1", "%d 1.1 -2" % x["icon"], ID="24",
                  FileIndex="3")
    _user_vars(icon, [("File", "fixture_commentary")])
    return serialise(root)


def _rope_file():
    root = Element("Rope", {"SegmentLength": "0.5", "Damping": "0.02", "Strength": "0.8",
                            "Stiffness": "0.4", "Material": "", "Radius": "0.05",
                            "LengthTileAmount": "2", "LengthTileSize": "0.5", "Sound": "",
                            "SoundStartSpeed": "0.1", "SoundStopSpeed": "0.05"})
    return serialise(root)


def _comment_file():
    return serialise(Element("Commentary", {"Talker": "Ada Lorne", "Topic": "Lanes",
                                            "SoundFile": TALK}))


def _talk_file():
    """The commentary's recording: a quiet hum long enough to outlast the slowest test run, as
    a stream plays on in real time however slowly the frames come."""
    rate = 11025
    samples = demolevel.tone(180, TALK_SECONDS, 0.1, rate=rate)
    rel = FOLDER + "/" + TALK
    return [(rel, PcmStream(demolevel.wav_file(samples, rate), music.serial(rel)))]


def _script():
    with open(os.path.join(_SCRIPTS, "areas.hps"), "rb") as f:
        return f.read()


def _tone_files(name, hz):
    return [(FOLDER + "/" + name + ".wav",
             demolevel.wav_file(demolevel.tone(hz, 0.1, 0.4, decay=30.0))),
            (FOLDER + "/" + name + ".snt",
             demolevel._sound_entity(name, False, "0.5", "1", "10"))]


@item("game_area_fixtures")
def game_area_fixtures():
    files = _model(FOLDER, "fixture_area_floor.dae", parts_model((("Slab", FLOOR_SIZE),)))
    files += _model(FOLDER, "fixture_area_platform.dae",
                    parts_model((("Slab", PLATFORM_SIZE),)))
    files += _model(FOLDER, "fixture_area_crate.dae",
                    parts_model((("Crate", (CRATE_SIZE,) * 3),)))
    files += _model(FOLDER, "fixture_area_icon.dae",
                    parts_model((("Base", (0.4, 0.2, 0.4)), ("Spinner", (0.1, 0.4, 0.3)))))
    files.append((FOLDER + "/" + FLOOR_ENT, _slab_entity("fixture_area_floor.dae", FLOOR_SIZE)))
    files.append((FOLDER + "/" + PLATFORM_ENT,
                  _slab_entity("fixture_area_platform.dae", PLATFORM_SIZE)))
    files.append((FOLDER + "/" + CRATE_ENT,
                  entity_file(crate_model_data("fixture_area_crate.dae", CRATE_SIZE, "2"),
                              "PropFixture", "")))
    files.append((FOLDER + "/" + ICON_ENT, _icon_entity()))
    files.append((FOLDER + "/" + ROPE_FILE, _rope_file()))
    files.append((FOLDER + "/" + COMMENT_FILE, _comment_file()))
    files += _talk_file()
    files += _tone_files("fixture_area_tone", 500)
    files += _tone_files("fixture_area_tone_low", 200)
    for name, hz in LADDER_SOUNDS:
        files += _tone_files("player_ladder_fixture_" + name, hz)
    files.append((FOLDER + "/areas.map", _map()))
    files.append((FOLDER + "/areas.hps", _script()))
    # The models share their texture: each file once.
    unique = {}
    for path, data in files:
        unique.setdefault(path, data)
    return list(unique.items())
