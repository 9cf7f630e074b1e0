"""Critters, emotion stones and characters for the creature tests.

test/game/critters/fixture_critter_spider.dae   a skinned spider: body and two legs on their
                                                joints, with Idle, Walk and Attack animations
test/game/critters/fixture_critter_bug.dae      a bug of two plain parts (no skeleton)
test/game/critters/fixture_critter_npc.dae      a skinned sitter: hips, torso, neck and head,
                                                with Idle, Awake, Sleep and SleepIdle
test/game/critters/fixture_spider.ent           the spider: it bites for 15, jumps from 0.5 to
                                                8 m, moves and idles for short whiles
test/game/critters/fixture_spider_bad.ent       the spider with unreadable typed values
test/game/critters/fixture_bug.ent              the bug: wanders about its home, flees a
                                                player within 1.5 m, pauses now and then
test/game/critters/fixture_bug_bodiless.ent     the bug's mesh without a physics body
test/game/critters/fixture_stone.ent            an emotion stone ("EmotionStone")
test/game/critters/fixture_npc*.ent             characters ("NPC"): two head bones; lists of
                                                two sizes; a bone the skeleton lacks with an
                                                unreadable speed; a mesh without skeleton
test/game/critters/critters_a.map               a floor, the player start, the bug, the spider
                                                the bad spider out of range and the
                                                bodiless bug
test/game/critters/critters_b.map               a floor, the player start, stones with full,
                                                partial and no variables, the characters and
                                                the follow area around the start; its
                                                script (critters_b.hps) is source in
                                                gamedata/maps
"""

import os

from . import meshes
from .collada import Channel, Document, Geometry, Node, Skin
from .entities import entity_file, parts_model
from .maps import _user_vars, level, placed
from .mathutil import fmt_list
from .models import SKIN, _model, _zyx
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game/critters"
SPIDER_MODEL = "fixture_critter_spider.dae"
BUG_MODEL = "fixture_critter_bug.dae"
NPC_MODEL = "fixture_critter_npc.dae"
BOX_MODEL = "fixture_critter_box.dae"
FLOOR_MODEL = "fixture_critter_floor.dae"
FLOOR_SIZE = (40.0, 1.0, 40.0)
SOUND = "fixture_critter_noise.snt"
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")
SPIDER_RADIUS = 0.12
BUG_RADIUS = 0.05

SPIDER_ANIMS = [("Idle", 1.0), ("Walk", 0.5), ("Attack", 0.6)]
NPC_ANIMS = [("Idle", 2.0), ("Awake", 0.5), ("Sleep", 0.5), ("SleepIdle", 2.0)]

SPIDER_VARS = [
    ("Health", "20"), ("MaxIdleSpeed", "0.8"), ("MaxHuntSpeed", "3"),
    ("HitSound", SOUND), ("IdleSound", SOUND), ("IdleSoundRandMinMax", "1 2"),
    ("AttackSound", SOUND), ("AttackPlayerDistMinMax", "0.5 8"),
    ("MoveTimeMinMax", "0.3 0.6"), ("IdleTimeMinMax", "0.1 0.2"),
    ("AttackSizeRadius", "1"), ("AttackOffset", "0 0 0.5"), ("AttackDamageMinMax", "15 15"),
    ("AttackForce", "2 1"), ("AttackStrength", "1"), ("AttackHitSound", SOUND),
    ("DeathSound", SOUND), ("MeshOffsetRot", "0 90 0"),
]
SPIDER_BAD_VARS = [
    ("MaxIdleSpeed", "inf"), ("AttackSizeRadius", "big"), ("AttackDamageMinMax", "1 2 3"),
    ("MoveTimeMinMax", "nan 1"), ("MeshOffsetScale", "2"),
]
BUG_VARS = [
    ("Health", "5"), ("MaxSpeedNormal", "0.5"), ("MaxSpeedAfraid", "1.5"), ("Gravity", "9.8"),
    ("PlayerFleeDistance", "1.5"), ("FleeMul", "4"), ("WanderCircleRadius", "1"),
    ("WanderCircleDist", "1"), ("HasRandomPauses", "true"), ("RandomPauseTimeMinMax", "0.5 1"),
    ("RandomMoveTimeMinMax", "1 3"), ("NormalSound", SOUND), ("NormalSoundRandMinMax", "2 4"),
    ("ScaredSound", SOUND), ("ScaredSoundRandMinMax", "1 2"),
]
NPC_VARS = [("MoveHeadBones", "Head, Neck"), ("MoveHeadBoneMuls", "0.7 0.3"),
            ("HeadMoveSpeedMul", "4"), ("HeadMoveMaxSpeed", "2"), ("MaxHeadAngle", "60")]
NPC_FILES = [
    ("fixture_npc.ent", NPC_MODEL, NPC_VARS),
    ("fixture_npc_lists.ent", NPC_MODEL,
     [("MoveHeadBones", "Head"), ("MoveHeadBoneMuls", "0.7 0.3"), ("HeadMoveSpeedMul", "4")]),
    ("fixture_npc_bone.ent", NPC_MODEL,
     [("MoveHeadBones", "Head Tail"), ("MoveHeadBoneMuls", "0.5 0.5"),
      ("HeadMoveSpeedMul", "fast"), ("HeadMoveMaxSpeed", "2"), ("MaxHeadAngle", "nan")]),
    ("fixture_npc_noskel.ent", BOX_MODEL, NPC_VARS),
]

# Placed name, instance variables.
STONES = [
    ("stone_full", [("DescCat", "Emotion"), ("DescEntry", "StoneDesc"), ("TextCat", "Emotion"),
                    ("TextEntry", "Stone"), ("Sound", SOUND)]),
    ("stone_desc_cat", [("DescCat", "Emotion"), ("TextCat", "Emotion"), ("TextEntry", "Stone")]),
    ("stone_silent", [("TextCat", "Emotion"), ("TextEntry", "Stone")]),
    ("stone_bare", []),
]
# Placed name, file, x (all stand at z 6 facing -z, toward the player start), instance
# variables. The follow area reaches from z -2 to 10 and x -6 to 6.
NPCS = [
    ("npc_1", "fixture_npc.ent", 0, [("FollowPlayerArea", "npc_area"), ("Awake", "true")]),
    ("npc_sleeper", "fixture_npc.ent", 4,
     [("FollowPlayerArea", "npc_area"), ("Awake", "false")]),
    ("npc_no_area", "fixture_npc.ent", -4, [("Awake", "maybe")]),
    ("npc_lost_area", "fixture_npc.ent", -8, [("FollowPlayerArea", "nowhere")]),
    ("npc_lists", "fixture_npc_lists.ent", 8, [("FollowPlayerArea", "npc_area")]),
    ("npc_bone", "fixture_npc_bone.ent", -12, [("FollowPlayerArea", "npc_area")]),
    ("npc_noskel", "fixture_npc_noskel.ent", 12, [("FollowPlayerArea", "npc_area")]),
]


def _joint(name, translate, parent=None):
    node = Node(name, name=name, sid=name, joint=True, translate=translate,
                rotations=_zyx())
    return parent.add(node) if parent else node


def _skinned(node_name, joints, parts):
    """parts: (size, centre in the bind pose, joint index)."""
    mesh = meshes.Mesh()
    influences = []
    for size, centre, j in parts:
        part = meshes.box(size, centre, normal_per_corner=False)
        mesh.merge(part)
        influences.extend([[(j, 1.0)] for _ in part.positions])
    geom = Geometry(node_name + "-mesh", node_name, mesh, SKIN)
    return Node(node_name, skin=Skin(node_name + "-skin", geom, joints, influences))


def _spider_doc(anim=None):
    root = _joint("Root", (0.0, 0.0, 0.0))
    leg_l = _joint("LegL", (-0.08, 0.0, 0.0), root)
    leg_r = _joint("LegR", (0.08, 0.0, 0.0), root)
    joints = [root, leg_l, leg_r]
    figure = _skinned("Spider", joints, (((0.16, 0.08, 0.2), (0.0, 0.0, 0.0), 0),
                                         ((0.1, 0.03, 0.03), (-0.12, -0.03, 0.0), 1),
                                         ((0.1, 0.03, 0.03), (0.12, -0.03, 0.0), 2)))
    channels = []
    end = 1.0
    if anim is not None:
        name, end = anim
        if name == "Walk":
            times = [0.0, end * 0.5, end]
            channels.append(Channel(leg_l, "rotateZ.ANGLE", times, [0.0, 20.0, 0.0]))
            channels.append(Channel(leg_r, "rotateZ.ANGLE", times, [0.0, -20.0, 0.0]))
        elif name == "Attack":
            channels.append(Channel(root, "rotateX.ANGLE", [0.0, end * 0.5, end],
                                    [0.0, -30.0, 0.0]))
        else:
            channels.append(Channel(root, "rotateY.ANGLE", [0.0, end * 0.5, end],
                                    [0.0, 3.0, 0.0]))
    return Document([figure, root], channels, start_time=0.0, end_time=end)


def _npc_doc(anim=None):
    hips = _joint("Hips", (0.0, 0.5, 0.0))
    torso = _joint("Torso", (0.0, 0.3, 0.0), hips)
    neck = _joint("Neck", (0.0, 0.45, 0.0), torso)
    head = _joint("Head", (0.0, 0.15, 0.0), neck)
    joints = [hips, torso, neck, head]
    figure = _skinned("Sitter", joints, (((0.4, 0.3, 0.3), (0.0, 0.5, 0.0), 0),
                                         ((0.45, 0.5, 0.3), (0.0, 1.0, 0.0), 1),
                                         ((0.1, 0.12, 0.1), (0.0, 1.3, 0.0), 2),
                                         ((0.25, 0.25, 0.25), (0.0, 1.5, 0.0), 3)))
    channels = []
    end = 1.0
    if anim is not None:
        name, end = anim
        # Sleeping bows the torso; the head bones stay for the head turn to show alone.
        bow = {"Idle": (0.0, 2.0), "Awake": (30.0, 0.0), "Sleep": (0.0, 30.0),
               "SleepIdle": (30.0, 32.0)}[name]
        channels.append(Channel(torso, "rotateX.ANGLE", [0.0, end], list(bow)))
    return Document([figure, hips], channels, start_time=0.0, end_time=end)


def _anim_file(model, name):
    return model.replace(".dae", "_%s.dae" % name.lower())


def _anims_element(data, model, anims):
    el = data.add("Animations")
    for name, _ in anims:
        el.add("Animation", {"File": _anim_file(model, name), "Name": name, "Speed": "1",
                             "SpecialEventTime": "0"})


def _critter_data(model, radius, skinned, anims=()):
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": model})
    if not skinned:
        mesh.add("SubMesh", {"Name": "Body", "ID": "1", "WorldPos": "0 0 0", "Scale": "1 1 1"})
        mesh.add("SubMesh", {"Name": "Head", "ID": "3", "WorldPos": "0 0 0.08",
                             "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Sphere", "ID": "10",
                                     "Scale": fmt_list((radius,) * 3)})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "2", "Mass": "0",
                                           "CollideCharacter": "false", "WorldPos": "0 0 0"})
    body.add("Shape", {"ID": "10"})
    if not skinned:
        children = body.add("Children")
        for child in ("1", "3"):
            children.add("Child", {"ID": child})
    if anims:
        _anims_element(data, model, anims)
    return data


def _box_data(model, part, size, mass="0"):
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": model})
    mesh.add("SubMesh", {"Name": part, "ID": "1", "WorldPos": "0 0 0", "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": fmt_list(size)})
    body = data.add("Bodies").add("Body", {"Name": part.lower(), "ID": "2", "Mass": mass,
                                           "WorldPos": "0 0 0"})
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    return data


def _npc_data(model):
    data = Element("ModelData")
    data.add("Mesh", {"Filename": model})
    if model == NPC_MODEL:
        _anims_element(data, model, NPC_ANIMS)
    return data


def _sound():
    root = Element("SoundEntity")
    root.add("SOUNDS").add("Main").add("Sound", {"File": "demo_impact"})
    root.add("PROPERTIES", {"Volume": "0.5", "MinDistance": "1", "MaxDistance": "12",
                            "Loop": "false", "Stream": "false"})
    return serialise(root)


def _map_a(entity_files):
    root, contents = level((), entity_files)
    index = {name: number for number, name in enumerate(entity_files)}
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Critters", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="2", FileIndex=str(index["fixture_floor.ent"]))
    placed(ents, "Entity", "bug_1", "-5 %s 5" % BUG_RADIUS, ID="10",
           FileIndex=str(index["fixture_bug.ent"]))
    placed(ents, "Entity", "spider_1", "0 %s 3" % SPIDER_RADIUS, ID="11",
           FileIndex=str(index["fixture_spider.ent"]))
    placed(ents, "Entity", "spider_bad", "-30 %s -30" % SPIDER_RADIUS, ID="12",
           FileIndex=str(index["fixture_spider_bad.ent"]))
    placed(ents, "Entity", "bug_bodiless", "2 0.05 -2", ID="13",
           FileIndex=str(index["fixture_bug_bodiless.ent"]))
    return serialise(root)


def _map_b(entity_files):
    root, contents = level((), entity_files)
    index = {name: number for number, name in enumerate(entity_files)}
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Critters", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Area", "npc_area", "0 1 4", "0 0 0", "12 2 12", ID="3", AreaType="Script")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="2", FileIndex=str(index["fixture_floor.ent"]))
    next_id = 10
    for number, (name, variables) in enumerate(STONES):
        ent = placed(ents, "Entity", name, "%d 0.5 -8" % (number * 2 - 3), ID=str(next_id),
                     FileIndex=str(index["fixture_stone.ent"]))
        _user_vars(ent, variables)
        next_id += 1
    for name, file_name, x, variables in NPCS:
        ent = placed(ents, "Entity", name, "%d 0 6" % x, "0 3.14159265 0", ID=str(next_id),
                     FileIndex=str(index[file_name]))
        _user_vars(ent, variables)
        next_id += 1
    return serialise(root)


@item("game_critter_fixtures")
def game_critter_fixtures():
    files = _model(FOLDER, SPIDER_MODEL, _spider_doc())
    seen = dict(files)

    def add(new):
        for rel, data in new:
            if rel not in seen:
                seen[rel] = data
                files.append((rel, data))

    for anim in SPIDER_ANIMS:
        add([(FOLDER + "/" + _anim_file(SPIDER_MODEL, anim[0]), _spider_doc(anim).to_bytes())])
    add(_model(FOLDER, NPC_MODEL, _npc_doc()))
    for anim in NPC_ANIMS:
        add([(FOLDER + "/" + _anim_file(NPC_MODEL, anim[0]), _npc_doc(anim).to_bytes())])
    add(_model(FOLDER, BUG_MODEL, parts_model((("Body", (0.1, 0.05, 0.14)),
                                               ("Head", (0.06, 0.04, 0.05))))))
    add(_model(FOLDER, BOX_MODEL, parts_model((("Box", (0.5, 0.5, 0.5)),))))
    add(_model(FOLDER, FLOOR_MODEL, parts_model((("Floor", FLOOR_SIZE),))))

    entities_a = [
        ("fixture_floor.ent",
         entity_file(_box_data(FLOOR_MODEL, "Floor", FLOOR_SIZE), "StaticProp", "")),
        ("fixture_bug.ent",
         entity_file(_critter_data(BUG_MODEL, BUG_RADIUS, False), "CritterBug", "", BUG_VARS)),
        ("fixture_spider.ent",
         entity_file(_critter_data(SPIDER_MODEL, SPIDER_RADIUS, True, SPIDER_ANIMS),
                     "CritterSpider", "", SPIDER_VARS)),
        ("fixture_spider_bad.ent",
         entity_file(_critter_data(SPIDER_MODEL, SPIDER_RADIUS, True, SPIDER_ANIMS),
                     "CritterSpider", "", SPIDER_BAD_VARS)),
        ("fixture_bug_bodiless.ent", entity_file(_npc_data(BUG_MODEL), "CritterBug", "", BUG_VARS)),
    ]
    entities_b = [
        ("fixture_floor.ent", entities_a[0][1]),
        ("fixture_stone.ent",
         entity_file(_box_data(BOX_MODEL, "Box", (0.5, 0.5, 0.5)), "EmotionStone", "",
                     [("MaxFocusDistance", "2")])),
    ] + [(name, entity_file(_npc_data(model), "NPC", "", variables))
         for name, model, variables in NPC_FILES]
    for name, text in entities_a + entities_b[1:]:
        files.append((FOLDER + "/" + name, text))
    files.append((FOLDER + "/" + SOUND, _sound()))
    files.append((FOLDER + "/critters_a.map", _map_a([n for n, _ in entities_a])))
    files.append((FOLDER + "/critters_b.map", _map_b([n for n, _ in entities_b])))
    with open(os.path.join(_SCRIPTS, "critters_b.hps"), "rb") as f:
        files.append((FOLDER + "/critters_b.hps", f.read()))
    return files
