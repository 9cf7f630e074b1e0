"""A fixture enemy for the enemy tests: a skinned, jointed figure with its move and attack
animations, entity files for the enemy loader and a map with path nodes around a wall.

test/game/enemies/fixture_enemy.dae          the figure: hips, torso, head, two arms and two
                                             legs, each part skinned to its joint
test/game/enemies/fixture_enemy_<anim>.dae   Idle, Walk, Run, Backward, Attack and Hurt; the
                                             attack's moment is its special-event time, the
                                             walk and run carry step events
test/game/enemies/fixture_enemy_full.ent     every entity variable the enemy loader reads, set
                                             away from its default, and a light and a
                                             billboard the figure carries
test/game/enemies/fixture_enemy_plain.ent    the figure without variables
test/game/enemies/fixture_enemy_bad.ent      unreadable values for typed variables
test/game/enemies/enemies_a.map              the three enemies on a floor, a wall between the
                                             full one and the path's end, path nodes around
                                             the wall, a player start and a lamp
"""

from . import meshes
from .collada import Channel, Document, Geometry, Node, Skin
from .entities import entity_file, parts_model
from .maps import _user_vars, level, placed
from .mathutil import fmt_list
from .models import SKIN, _model, _zyx
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game/enemies"
TYPE = "EnemyFixture"
MODEL = "fixture_enemy.dae"
WALL_MODEL = "fixture_enemy_wall.dae"
FULL_ENT = "fixture_enemy_full.ent"
PLAIN_ENT = "fixture_enemy_plain.ent"
BAD_ENT = "fixture_enemy_bad.ent"
WALL_ENT = "fixture_enemy_wall.ent"
FLOOR_MODEL = "fixture_enemy_floor.dae"
FLOOR_ENT = "fixture_enemy_floor.ent"
FLOOR_SIZE = (40.0, 1.0, 40.0)
MAP = "enemies_a.map"

# Name, length in seconds, special-event time, step event times.
ANIMATIONS = [
    ("Idle", 2.0, 0.0, ()),
    ("Walk", 1.0, 0.0, (0.25, 0.75)),
    ("Run", 0.6, 0.0, (0.15, 0.45)),
    ("Backward", 1.0, 0.0, ()),
    ("Attack", 1.0, 0.4, ()),
    ("Hurt", 0.5, 0.0, ()),
]

# Name -> value text; the tests check the fields they load into.
FULL_VARS = [
    # Senses, music and player search.
    ("Health", "80"), ("Toughness", "3"), ("SightRange", "12"), ("DarknessSightRange", "3"),
    ("HearVolume", "0.4"), ("FOV", "180"), ("FOVXMul", "0.5"), ("MaxRegenHealth", "70"),
    ("RegenHealthSpeed", "2"), ("ActivationDistance", "10"), ("DangerMusic", "danger.ogg"),
    ("DangerMusicPrio", "4"), ("SearchMusic", "search.ogg"), ("SearchMusicPrio", "5"),
    ("AttackMusic", "attack.ogg"), ("AttackMusicPrio", "6"), ("PlayerSearchMaxAngle", "45"),
    ("PlayerSearchMinDistMul", "0.5"), ("PlayerSearchMaxDistMul", "1.5"),
    ("PlayerSearchTime", "7"), ("PlayerPatrolMaxAngle", "90"), ("PlayerPatrolMinDist", "2"),
    ("PlayerPatrolMaxDist", "6"),
    # Character body.
    ("Body_Size", "0.6 1.8 0.6"), ("Body_Mass", "60"), ("Body_AccurateClimbing", "true"),
    ("Body_MaxNoSlideSlopeAngle", "60"), ("Body_MaxPushMass", "20"), ("Body_PushForce", "3"),
    ("Body_CharacterMaxPushMass", "30"), ("Body_CharacterPushForce", "4"),
    ("Body_MaxStepSize", "0.4"), ("Body_StepClimbSpeed", "1.5"), ("Body_OffsetRot", "0 90 0"),
    ("Body_OffsetTrans", "0 0.1 0"),
    # Movement.
    ("Walk_ForwardSpeed", "1.5"), ("Walk_BackwardSpeed", "0.8"), ("Walk_ForwardAcc", "4"),
    ("Walk_ForwardDeacc", "5"), ("Run_ForwardSpeed", "3.5"), ("Run_BackwardSpeed", "1.2"),
    ("Run_ForwardAcc", "6"), ("Run_ForwardDeacc", "7"), ("TurnSpeedMul", "3"),
    ("TurnMaxSpeed", "4"), ("TurnMinBreakAngle", "30"), ("TurnBreakMul", "0.6"),
    ("MoveSpeedAnimMul", "0.9"), ("StoppedToWalkSpeed", "0.1"), ("WalkToStoppedSpeed", "0.05"),
    ("WalkToRunSpeed", "2.5"), ("RunToWalkSpeed", "2"), ("WaterStepSpeedWalk", "0.7"),
    ("WaterStepSpeedRun", "0.4"), ("WaterStepSpeedMisc", "0.9"),
    # Hit reactions.
    ("HitPS_Sword", "sword.ps"), ("HitSound_Sword", "sword.snt"), ("HitPS_Club", "club.ps"),
    ("HitSound_Club", "club.snt"), ("HitPS_Dud", "dud.ps"), ("HitSound_Dud", "dud.snt"),
    # Attacks.
    ("NormalAttackDistance", "1.4"), ("NormalAttackDamage", "20 30"),
    ("NormalAttackForce", "5 2"), ("NormalAttackHitSound", ""), ("NormalAttackStrength", "2"),
    ("NormalDamageType", "Claws"), ("BreakDoorAttackDamage", "40 50"),
    ("BreakDoorAttackForce", "9 4"), ("BreakDoorAttackHitSound", ""),
    ("BreakDoorAttackStrength", "4"), ("BreakDoorDamageType", "SLASH"),
    ("NormalDamageSize", "1 1.2 1"), ("NormalDamageOffset", "0 0.2 0.8"),
    # Ambient sounds.
    ("AmbientSound_Idle", "idle.snt"), ("AmbientMinTime_Idle", "5"),
    ("AmbientMaxTime_Idle", "10"), ("AmbientSound_Alert", "alert.snt"),
    ("AmbientMinTime_Alert", "2"), ("AmbientMaxTime_Alert", "4"),
    ("AmbientSound_Hunt", "hunt.snt"), ("AmbientMinTime_Hunt", "1"),
    ("AmbientMaxTime_Hunt", "3"),
]
BAD_VARS = [
    ("Health", "lots"), ("Toughness", "hard"), ("FOV", "wide"), ("Body_Size", "1 2"),
    ("NormalAttackDamage", "1 2 3"), ("NormalDamageType", "bite"), ("Body_AccurateClimbing", "yes"),
]
INSTANCE_VARS = [
    ("CallbackFunc", "OnEnemyEvent"), ("DisableTriggers", "true"), ("Hallucination", "true"),
    ("HallucinationEndDist", "2.5"),
]

# Where the test map puts things: the enemy, the wall it must walk around, the nodes.
ENEMY_POS = "0 0 0"
WALL_POS = "0 1 3"
WALL_SIZE = (4.0, 2.0, 0.4)
PATH_NODES = [("PathNode_1", "0 0 1.2"), ("PathNode_2", "3 0 1.2"), ("PathNode_3", "3 0 4.8"),
              ("PathNode_4", "0 0 4.8"), ("PathNode_5", "-3 0 1.2"), ("PathNode_6", "-3 0 4.8"),
              ("PathNode_7", "0 0 7")]


def _joint(name, translate, parent=None):
    node = Node("joint-" + name, name=name, sid=name, joint=True, translate=translate,
                rotations=_zyx())
    return parent.add(node) if parent else node


def _skeleton():
    hips = _joint("Hips", (0.0, 0.9, 0.0))
    torso = _joint("Torso", (0.0, 0.3, 0.0), hips)
    head = _joint("Head", (0.0, 0.55, 0.0), torso)
    arm_l = _joint("ArmL", (-0.3, 0.45, 0.0), torso)
    arm_r = _joint("ArmR", (0.3, 0.45, 0.0), torso)
    leg_l = _joint("LegL", (-0.12, 0.0, 0.0), hips)
    leg_r = _joint("LegR", (0.12, 0.0, 0.0), hips)
    return hips, [hips, torso, head, arm_l, arm_r, leg_l, leg_r]


def _figure(joints):
    # (size, centre in the bind pose, joint index)
    parts = (((0.4, 0.3, 0.25), (0.0, 1.0, 0.0), 0),
             ((0.45, 0.5, 0.3), (0.0, 1.4, 0.0), 1),
             ((0.25, 0.25, 0.25), (0.0, 1.8, 0.0), 2),
             ((0.12, 0.6, 0.12), (-0.3, 1.35, 0.0), 3),
             ((0.12, 0.6, 0.12), (0.3, 1.35, 0.0), 4),
             ((0.15, 0.85, 0.15), (-0.12, 0.45, 0.0), 5),
             ((0.15, 0.85, 0.15), (0.12, 0.45, 0.0), 6))
    mesh = meshes.Mesh()
    influences = []
    for size, centre, j in parts:
        part = meshes.box(size, centre, normal_per_corner=False)
        mesh.merge(part)
        influences.extend([[(j, 1.0)] for _ in part.positions])
    geom = Geometry("Enemy-mesh", "Enemy", mesh, SKIN)
    return Node("Enemy", skin=Skin("Enemy-skin", geom, joints, influences))


def _swing(length, amount):
    return [0.0, length * 0.25, length * 0.5, length * 0.75, length], \
        [0.0, amount, 0.0, -amount, 0.0]


def _doc(anim=None):
    hips, joints = _skeleton()
    figure = _figure(joints)
    channels = []
    end = 1.0
    if anim is not None:
        name, end, _, _ = anim
        by = {j.sid: j for j in joints}
        if name in ("Walk", "Run", "Backward"):
            times, values = _swing(end, 35.0 if name == "Run" else 25.0)
            channels.append(Channel(by["LegL"], "rotateX.ANGLE", times, values))
            channels.append(Channel(by["LegR"], "rotateX.ANGLE", times, [-v for v in values]))
            channels.append(Channel(by["ArmL"], "rotateX.ANGLE", times, [-v for v in values]))
        elif name == "Attack":
            channels.append(Channel(by["ArmR"], "rotateX.ANGLE", [0.0, 0.4, end],
                                    [0.0, -100.0, 0.0]))
        elif name == "Hurt":
            channels.append(Channel(by["Torso"], "rotateX.ANGLE", [0.0, end * 0.5, end],
                                    [0.0, 20.0, 0.0]))
        else:
            channels.append(Channel(by["Torso"], "rotateY.ANGLE", [0.0, end * 0.5, end],
                                    [0.0, 5.0, 0.0]))
    return Document([figure, hips], channels, start_time=0.0, end_time=end)


def _anim_file(name):
    return "fixture_enemy_%s.dae" % name.lower()


def _model_data(with_lights=False):
    data = Element("ModelData")
    data.add("Mesh", {"Filename": MODEL})
    if with_lights:
        ents = data.add("Entities")
        ents.add("PointLight", {"Name": "eye_light", "ID": "3", "WorldPos": "0 1.8 0.2",
                                "Radius": "1.5", "DiffuseColor": "1 0.2 0.1 1",
                                "CastShadows": "false"})
        ents.add("Billboard", {"Name": "eye_glow", "ID": "4", "WorldPos": "0 1.8 0.2",
                               "BillboardSize": "0.2 0.2", "BillboardType": "Point",
                               "BillboardColor": "1 0.3 0.2 1"})
    anims = data.add("Animations")
    for name, _, special, steps in ANIMATIONS:
        el = anims.add("Animation", {"File": _anim_file(name), "Name": name, "Speed": "1",
                                     "SpecialEventTime": str(special)})
        for t in steps:
            el.add("Event", {"Time": str(t), "Type": "Step", "Value": ""})
    return data


def _box_data(model, part, size):
    centre = "0 0 0"
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": model})
    mesh.add("SubMesh", {"Name": part, "ID": "1", "WorldPos": centre, "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": fmt_list(size)})
    body = data.add("Bodies").add("Body", {"Name": part.lower(), "ID": "2", "Mass": "0",
                                           "WorldPos": centre})
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    return data


def _map():
    root, contents = level((), (FULL_ENT, PLAIN_ENT, BAD_ENT, WALL_ENT, FLOOR_ENT))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Enemy", "0 0 9", ID="1", AreaType="PlayerStart")
    for number, (name, pos) in enumerate(PATH_NODES):
        placed(ents, "Area", name, pos, ID=str(10 + number), AreaType="PathNode")
    placed(ents, "PointLight", "enemy_lamp", "0 2.5 9", ID="5", DiffuseColor="1 1 1 1",
           Radius="6", CastShadows="false")
    full = placed(ents, "Entity", "enemy_full", ENEMY_POS, ID="30", FileIndex="0")
    _user_vars(full, INSTANCE_VARS)
    placed(ents, "Entity", "enemy_plain", "20 0 0", ID="31", FileIndex="1")
    placed(ents, "Entity", "enemy_bad", "-20 0 0", ID="32", FileIndex="2")
    placed(ents, "Entity", "enemy_wall", WALL_POS, ID="33", FileIndex="3")
    placed(ents, "Entity", "enemy_floor", "0 -0.5 0", ID="34", FileIndex="4")
    return serialise(root)


@item("game_enemy_fixtures")
def game_enemy_fixtures():
    files = _model(FOLDER, MODEL, _doc())
    for anim in ANIMATIONS:
        # The animation files use the figure's texture too; it is written once.
        files.append((FOLDER + "/" + _anim_file(anim[0]), _doc(anim).to_bytes()))
    files.extend(_model(FOLDER, WALL_MODEL, parts_model((("Wall", WALL_SIZE),))))
    files.append((FOLDER + "/" + FLOOR_MODEL, parts_model((("Floor", FLOOR_SIZE),)).to_bytes()))
    files.append((FOLDER + "/" + FULL_ENT, entity_file(_model_data(True), TYPE, "", FULL_VARS)))
    files.append((FOLDER + "/" + PLAIN_ENT, entity_file(_model_data(), TYPE, "")))
    files.append((FOLDER + "/" + BAD_ENT, entity_file(_model_data(), TYPE, "", BAD_VARS)))
    files.append((FOLDER + "/" + WALL_ENT,
                  entity_file(_box_data(WALL_MODEL, "Wall", WALL_SIZE), "StaticProp", "")))
    files.append((FOLDER + "/" + FLOOR_ENT,
                  entity_file(_box_data(FLOOR_MODEL, "Floor", FLOOR_SIZE), "StaticProp", "")))
    files.append((FOLDER + "/" + MAP, _map()))
    return files
