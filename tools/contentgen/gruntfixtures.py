"""Fixtures for the Grunt and the water lurker: their entity files on the enemy fixture's figure
(whose animation files the Grunt's animations reuse under the names it plays), a Grunt map with
a wall between its patrol lane and the player, and a lurker map with a raised dry floor.

test/game/enemies/grunt_full.ent     every Grunt variable set away from its default
test/game/enemies/grunt_plain.ent    the shared enemy variables only: the Grunt's take defaults
test/game/enemies/lurker_full.ent    a water lurker with every variable of its own
test/game/enemies/lurker_plain.ent   a water lurker without its own variables
test/game/enemies/grunt_wall.dae     a 12 m wall, and grunt_wall.ent / grunt_block.ent around it
test/game/grunt/grunt_a.map          the Grunt's room: patrol lane north of the wall, the player's
                                     side south of it, a noise trigger and a grid of path nodes;
                                     grunt_a.hps its script (source in gamedata/maps)
test/game/grunt/lurker_a.map         the lurker on the low floor, a dry platform 1 m up
test/game/enemies/<kind>.snt, .ps    what a struck enemy gives off, per weapon kind (sword, club,
                                     dud): a short knock and a puff of points
"""

import os

from . import demolevel
from . import enemyfixtures as ef
from .entities import entity_file, parts_model
from .maps import _user_vars, level, placed
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game/enemies"
MAP_FOLDER = "test/game/grunt"
GRUNT_FULL = "grunt_full.ent"
GRUNT_PLAIN = "grunt_plain.ent"
LURKER_FULL = "lurker_full.ent"
LURKER_PLAIN = "lurker_plain.ent"
WALL_MODEL = "grunt_wall.dae"
WALL_ENT = "grunt_wall.ent"
WALL_SIZE = (12.0, 2.5, 0.4)
PLATFORM_MODEL = "grunt_platform.dae"
PLATFORM_ENT = "grunt_platform.ent"
PLATFORM_SIZE = (10.0, 1.0, 10.0)

_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")

# Name, animation file of the enemy fixture, special-event time, step event times.
GRUNT_ANIMS = [
    ("Idle", "idle", 0.0, ()),
    ("Walk", "walk", 0.0, (0.25, 0.75)),
    ("Run", "run", 0.0, (0.15, 0.45)),
    ("Backward", "backward", 0.0, ()),
    ("Notice1", "hurt", 0.0, ()),
    ("Notice2", "hurt", 0.0, ()),
    ("IdleExtra1", "hurt", 0.0, ()),
    ("IdleExtra2", "hurt", 0.0, ()),
    ("IdleExtra3", "hurt", 0.0, ()),
    ("Flinch", "hurt", 0.0, ()),
    ("SwingClaws01", "attack", 0.4, ()),
    ("SwingClaws02", "attack", 0.4, ()),
    ("SwingLaunch", "attack", 0.4, ()),
    ("BreakDoor", "attack", 0.4, ()),
    ("Dead", "idle", 0.0, ()),
]

# What every walking enemy of the fixtures shares: senses, body, movement, attack and the
# effects of being struck.
COMMON_VARS = [
    ("Health", "100"), ("SightRange", "12"), ("DarknessSightRange", "12"),
    ("HearVolume", "0.3"), ("FOV", "140"), ("ActivationDistance", "15"),
    ("PlayerSearchMaxAngle", "45"), ("PlayerSearchMinDistMul", "0.5"),
    ("PlayerSearchMaxDistMul", "1.2"), ("PlayerSearchTime", "6"),
    ("Body_Size", "0.6 1.8 0.6"), ("Body_Mass", "60"), ("Body_MaxStepSize", "0.3"),
    ("Body_StepClimbSpeed", "1"), ("Body_MaxPushMass", "5"), ("Body_PushForce", "1"),
    ("Walk_ForwardSpeed", "1.5"), ("Walk_BackwardSpeed", "0.8"), ("Walk_ForwardAcc", "4"),
    ("Walk_ForwardDeacc", "5"), ("Run_ForwardSpeed", "3"), ("Run_BackwardSpeed", "1"),
    ("Run_ForwardAcc", "6"), ("Run_ForwardDeacc", "7"), ("TurnSpeedMul", "3"),
    ("TurnMaxSpeed", "6"), ("TurnMinBreakAngle", "30"), ("TurnBreakMul", "0.6"),
    ("MoveSpeedAnimMul", "0.9"), ("StoppedToWalkSpeed", "0.1"), ("WalkToStoppedSpeed", "0.05"),
    ("WalkToRunSpeed", "2.5"), ("RunToWalkSpeed", "2"),
    ("NormalAttackDistance", "1.4"), ("NormalAttackDamage", "10 10"),
    ("NormalAttackForce", "1 1"), ("NormalAttackStrength", "1"),
    ("NormalDamageSize", "1 1.2 1.2"), ("NormalDamageOffset", "0 0 0.8"),
    ("BreakDoorAttackDamage", "40 40"), ("BreakDoorAttackForce", "50 10"),
    ("BreakDoorAttackStrength", "3"),
    ("HitPS_Sword", "sword.ps"), ("HitSound_Sword", "sword.snt"), ("HitPS_Club", "club.ps"),
    ("HitSound_Club", "club.snt"), ("HitPS_Dud", "dud.ps"), ("HitSound_Dud", "dud.snt"),
]
GRUNT_VARS = [
    ("NoticeSound", "demo_impact.snt"), ("EnabledSound", "demo_hum.snt"),
    ("GroggyDamageCount", "15"), ("AlertToHuntDistance", "8"),
    ("AlertToInstantHuntDistance", "2.5"), ("HuntPauseMinTime", "1"), ("HuntPauseMaxTime", "1.5"),
    ("IncreaseAlertSpeedDistance", "6"), ("IncreasedAlertSpeedMul", "1.5"),
    ("AlertRunTowardsToHuntLimit", "0.7"), ("AlertRunTowardsCheckDistance", "10"),
    ("IdleExtraTimeMin", "2.5"), ("IdleExtraTimeMax", "4"), ("IdleExtraNum", "2"),
]
LURKER_VARS = [
    ("PlayerDetectionHeight", "0.6"), ("EatDamage", "5"), ("AfterAttackPauseTime", "1.5"),
    ("SplashPS_Walk", "demo_dust.ps"), ("SplashPS_Run", ""), ("SplashPS_Eat", ""),
    ("SplashPS_Attack", "demo_sparks.ps"), ("SplashSound_Walk", "demo_hum.snt"),
    ("SplashSound_Run", ""), ("SplashSound_Eat", ""), ("SplashSound_Attack", "demo_impact.snt"),
]

# The Grunt's room (x right, z toward the player's side). The wall runs along z = -4 from
# x = -6 to 6; the Grunt patrols north of it, the player starts 22 m south.
GRUNT_POS = "0 0 -10"
GRUNT_WALL_POS = "0 1.25 -4"
PATROL_NODES = ["PathNode_-6_-10", "PathNode_6_-10"]
NOISE_AREA = ("NoiseArea", "9 1 2", "2 2 2")
NOISE_SPOT = ("NoiseSpot", "8 0 -3")
GRID = range(-14, 15, 2)

# The lurker's pool: the lurker at the origin on the low floor, the platform's top 1 m up.
LURKER_POS = "0 0 0"
PLATFORM_POS = "10 0.5 0"


def _figure_data(model=ef.MODEL):
    data = Element("ModelData")
    data.add("Mesh", {"Filename": model})
    anims = data.add("Animations")
    for name, source, special, steps in GRUNT_ANIMS:
        el = anims.add("Animation", {"File": ef._anim_file(source), "Name": name, "Speed": "1",
                                     "SpecialEventTime": str(special)})
        for t in steps:
            el.add("Event", {"Time": str(t), "Type": "Step", "Value": ""})
    return data


def _grid_nodes(ents, first_id, skip):
    """Path nodes every 2 m over the floor, but where a wall or platform stands."""
    number = first_id
    for x in GRID:
        for z in GRID:
            if skip(x, z):
                continue
            placed(ents, "Area", "PathNode_%d_%d" % (x, z), "%d 0 %d" % (x, z),
                   ID=str(number), AreaType="PathNode")
            number += 1
    return number


def _grunt_map():
    root, contents = level((), (GRUNT_FULL, ef.FLOOR_ENT, WALL_ENT, GRUNT_PLAIN))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Grunt", "0 0 12", ID="1", AreaType="PlayerStart")
    placed(ents, "Area", NOISE_AREA[0], NOISE_AREA[1], "0 0 0", NOISE_AREA[2], ID="2",
           AreaType="Script")
    placed(ents, "Area", NOISE_SPOT[0], NOISE_SPOT[1], "0 0 0", "0.2 0.2 0.2", ID="3",
           AreaType="Script")
    grunt = placed(ents, "Entity", "grunt", GRUNT_POS, ID="30", FileIndex="0")
    _user_vars(grunt, [("CallbackFunc", "OnGruntEvent")])
    placed(ents, "Entity", "grunt_plain", "14 0 -14", ID="31", FileIndex="3", Active="false")
    placed(ents, "Entity", "grunt_floor", "0 -0.5 0", ID="32", FileIndex="1")
    placed(ents, "Entity", "grunt_wall", GRUNT_WALL_POS, ID="33", FileIndex="2")
    _grid_nodes(ents, 100, lambda x, z: z == -4 and -6 <= x <= 6)
    return serialise(root)


def _lurker_map():
    root, contents = level((), (LURKER_FULL, ef.FLOOR_ENT, PLATFORM_ENT, LURKER_PLAIN))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Lurker", "10 1 0", ID="1", AreaType="PlayerStart")
    lurker = placed(ents, "Entity", "lurker", LURKER_POS, ID="30", FileIndex="0")
    _user_vars(lurker, [("PlayerDetectionHeight", "0")])
    plain = placed(ents, "Entity", "lurker_plain", "-12 0 -12", ID="31", FileIndex="3",
                   Active="false")
    _user_vars(plain, [("PlayerDetectionHeight", "0.9")])
    placed(ents, "Entity", "lurker_floor", "0 -0.5 0", ID="32", FileIndex="1")
    placed(ents, "Entity", "lurker_platform", PLATFORM_POS, ID="33", FileIndex="2")
    _grid_nodes(ents, 100, lambda x, z: 5 <= x <= 15 and -5 <= z <= 5)
    return serialise(root)


def hit_effect_files(folder, prefix, kinds, hz):
    """A short knock (<prefix><kind>.wav and .snt) and a puff of points (.ps) per kind, each knock
    a little higher than the one before."""
    files = []
    for number, kind in enumerate(kinds):
        name = prefix + kind
        files.append((folder + "/" + name + "_knock.wav", demolevel.wav_file(
            demolevel.tone(hz + 40.0 * number, 1.0, 0.7, decay=3.0))))
        files.append((folder + "/" + name + ".snt",
                      demolevel._sound_entity(name + "_knock", False, "1", "2", "20")))
        files.append((folder + "/" + name + ".ps", demolevel._points(
            name, "10", "200", ("0.4", "0.6"), ("0.04 0.04", "0.08 0.08"), "0.5",
            ("-0.6 0.2 -0.6", "0.6 1 0.6"), ("0.6 0.1 0.1 1", "0.8 0.2 0.2 1"), False,
            gravity="0 -3 0")))
    return files


def _script(name):
    with open(os.path.join(_SCRIPTS, name), "rb") as f:
        return f.read()


@item("game_grunt_fixtures")
def game_grunt_fixtures():
    files = []
    files.append((FOLDER + "/" + GRUNT_FULL,
                  entity_file(_figure_data(), "Enemy_Grunt", "", COMMON_VARS + GRUNT_VARS)))
    files.append((FOLDER + "/" + GRUNT_PLAIN,
                  entity_file(_figure_data(), "Enemy_Grunt", "", COMMON_VARS)))
    files.append((FOLDER + "/" + LURKER_FULL,
                  entity_file(_figure_data(), "Enemy_WaterLurker", "",
                              COMMON_VARS + LURKER_VARS)))
    files.append((FOLDER + "/" + LURKER_PLAIN,
                  entity_file(_figure_data(), "Enemy_WaterLurker", "", COMMON_VARS)))
    files.append((FOLDER + "/" + WALL_MODEL, parts_model((("Wall", WALL_SIZE),)).to_bytes()))
    files.append((FOLDER + "/" + WALL_ENT,
                  entity_file(ef._box_data(WALL_MODEL, "Wall", WALL_SIZE), "StaticProp", "")))
    files.append((FOLDER + "/" + PLATFORM_MODEL,
                  parts_model((("Platform", PLATFORM_SIZE),)).to_bytes()))
    files.append((FOLDER + "/" + PLATFORM_ENT,
                  entity_file(ef._box_data(PLATFORM_MODEL, "Platform", PLATFORM_SIZE),
                              "StaticProp", "")))
    files.append((MAP_FOLDER + "/grunt_a.map", _grunt_map()))
    files.append((MAP_FOLDER + "/grunt_a.hps", _script("grunt_a.hps")))
    files.append((MAP_FOLDER + "/lurker_a.map", _lurker_map()))
    # The hit effects grunt_full.ent names.
    files += hit_effect_files(FOLDER, "", ("sword", "club", "dud"), 200.0)
    return files


# The lurker's feeding pool: the lurker in the pool north of the platform, a shelf on the
# platform's north edge with food on it and the player's station 1.3 m south of the shelf
# (feet on the platform, facing -z): food thrown off the platform lands in the pool.
FOOD_ENT = "enemy_food.ent"
FOOD_MODEL = "enemy_food.dae"
FOOD_SIZE = (0.4, 0.4, 0.4)
FOOD_SHELF_ENT = "enemy_food_shelf.ent"
FOOD_SHELF_MODEL = "enemy_food_shelf.dae"
FOOD_SHELF_SIZE = (0.5, 2.0, 0.5)
FOOD_LURKER_POS = "11 0 -11"
FOOD_POS = "8 3.2 -4.5"
FOOD_SHELF_POS = "8 2 -4.5"
FOOD_STATION = "8 1 -3.2"


def _food_data():
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": FOOD_MODEL})
    mesh.add("SubMesh", {"Name": "Food", "ID": "1", "WorldPos": "0 0 0", "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1",
                                     "Scale": " ".join(str(v) for v in FOOD_SIZE)})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "2", "Mass": "2",
                                           "WorldPos": "0 0 0"})
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    return data


def _static_box(model, ent, part, size):
    """A box model and the static prop entity file around it."""
    return [(FOLDER + "/" + model, parts_model(((part, size),)).to_bytes()),
            (FOLDER + "/" + ent,
             entity_file(ef._box_data(model, part, size), "StaticProp", ""))]


def _lurker_food_map():
    root, contents = level((), (LURKER_FULL, ef.FLOOR_ENT, PLATFORM_ENT, FOOD_SHELF_ENT,
                                FOOD_ENT))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Food", FOOD_STATION, ID="1", AreaType="PlayerStart")
    lurker = placed(ents, "Entity", "lurker", FOOD_LURKER_POS, ID="30", FileIndex="0")
    _user_vars(lurker, [("PlayerDetectionHeight", "0")])
    placed(ents, "Entity", "lurker_floor", "0 -0.5 0", ID="32", FileIndex="1")
    placed(ents, "Entity", "lurker_platform", PLATFORM_POS, ID="33", FileIndex="2")
    placed(ents, "Entity", "food_shelf", FOOD_SHELF_POS, ID="34", FileIndex="3")
    placed(ents, "Entity", "food", FOOD_POS, ID="35", FileIndex="4")
    _grid_nodes(ents, 100, lambda x, z: 5 <= x <= 15 and -5 <= z <= 5)
    return serialise(root)


@item("game_enemy_food_fixtures")
def game_enemy_food_fixtures():
    """test/game/enemies/enemy_food.ent: a 0.4 m food box of 2 kg to pick up and throw, 20 of
    health, gone when its health is (no hard landing breaks it); enemy_food_shelf.ent a 2 m
    shelf; test/game/grunt/lurker_food.map the lurker's feeding pool."""
    files = []
    files.append((FOLDER + "/" + FOOD_MODEL, parts_model((("Food", FOOD_SIZE),)).to_bytes()))
    files.append((FOLDER + "/" + FOOD_ENT,
                  entity_file(_food_data(), "Object", "Grab",
                              [("IsFood", "true"), ("Health", "20"), ("BreakActive", "true"),
                               ("BreakMinEnergy", "100000"), ("GrabMinDepth", "0.8"),
                               ("GrabMaxDepth", "2.2"), ("GrabDepthInc", "0.2"),
                               ("GrabThrowImpulse", "5"), ("MaxFocusDistance", "2.5")])))
    files += _static_box(FOOD_SHELF_MODEL, FOOD_SHELF_ENT, "Shelf", FOOD_SHELF_SIZE)
    files.append((MAP_FOLDER + "/lurker_food.map", _lurker_food_map()))
    return files


# The Grunt's door room: a wall along z = 0 with a doorway at x = -0.1 .. 1.15 holding the
# rooms' swing door (test/game/doors/door_swing.ent), standing open into the Grunt's side (-z).
# The Grunt is 10 m in on its side; path nodes only there, so it has no route round the wall.
DOOR_WALL_ENT = "grunt_door_wall.ent"
DOOR_WALL_MODEL = "grunt_door_wall.dae"
DOOR_WALL_SIZE = (7.9, 2.5, 0.2)
DOOR_GRUNT_POS = "0.6 0 -10"
DOOR_STATION = "0.7 0 0.7"


def _grunt_door_map():
    root, contents = level((), (GRUNT_FULL, ef.FLOOR_ENT, DOOR_WALL_ENT, "door_swing.ent"))
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Door", DOOR_STATION, ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "grunt", DOOR_GRUNT_POS, ID="30", FileIndex="0")
    placed(ents, "Entity", "grunt_floor", "0 -0.5 0", ID="32", FileIndex="1")
    placed(ents, "Entity", "wall_west", "-4.05 1.25 0", ID="33", FileIndex="2")
    placed(ents, "Entity", "wall_east", "5.1 1.25 0", ID="34", FileIndex="2")
    door = placed(ents, "Entity", "door", "0 0 0", ID="35", FileIndex="3")
    _user_vars(door, [("OpenAmount", "1")])
    _grid_nodes(ents, 100, lambda x, z: z > -2)
    return serialise(root)


@item("game_grunt_door_fixtures")
def game_grunt_door_fixtures():
    """test/game/grunt/grunt_door.map: the Grunt's door room (grunt_door.hps its script);
    grunt_door_wall.ent its wall."""
    return _static_box(DOOR_WALL_MODEL, DOOR_WALL_ENT, "Wall", DOOR_WALL_SIZE) + [
        (MAP_FOLDER + "/grunt_door.map", _grunt_door_map()),
        (MAP_FOLDER + "/grunt_door.hps", _script("grunt_door.hps")),
    ]
