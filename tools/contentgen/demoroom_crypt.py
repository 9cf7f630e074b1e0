"""The demo's crypt, north of the hall and wider: a Grunt walks a lit lane across it, between
the entrance and a screen wall that hides the swing door (shut, not locked) in its north doorway
to the study.

The Grunt stands awake at its post, the lane's west end behind a pier that hides it from the
entrance, and starts walking the lane east as the player comes in through the gateway (its
activation distance); it waits a while at each end, looking along the lane. Three cold lamps
light the lane; the door's warm light shows the way on round the screen's ends. A careful
player waits at the entrance until the Grunt walks back west to its post, then goes up the east
side behind its back, behind the screen and through the door, and pulls it shut from the study.
One who stands in its way is noticed, hunted and struck; one who is hunted slips back behind the
screen, through the door, and shuts it: the Grunt lost the player in the crypt, searches there
and never meets the door. Walking in sets the crypt's check point (the script area
crypt_entry_area): after a death the player is back at the entrance and the Grunt back at its
post, switched off by the check point; it wakes only as the player goes on past the entrance
(the script area crypt_wake_area), out of its sight behind the pier, and walks its lane again.

crypt_door.ent   the door tests' swing door
crypt_grunt.ent  the Grunt fixture's animations and sounds on the crypt's own creature
                 (crypt_grunt.dae), slower on its feet than a walking player, looking ahead of
                 itself and hunting as soon as it has noticed one
crypt_grunt_club.snt, .ps and the like: the knock and the puff of a struck Grunt
crypt_screen.ent the screen wall; path nodes cover the crypt, none within 1.5 m of the door, so
                 no search leads the Grunt into it
crypt_pier.ent   the pier south of the Grunt's post
"""

from . import demomodels, doorfixtures, gruntfixtures
from .demobase import DOOR_WOOD, FOLDER, Shell, box_ent, tiled_model
from .entities import entity_file
from .mathutil import fmt

SHELL = Shell("crypt", -6.0, 6.0, -26.0, -40.0, doors={"south": [(-4.0, 4.0)],
                                                       "north": [(-0.7, 0.5)]},
              ceiling_holes=[(-1.0, 1.0, -25.85, -26.15)])

# The door fixture's post sits at its entity's origin and its leaf hinges 0.1 m east of it: the
# doorway's west end takes the post, the leaf fills the rest and opens north, into the study.
DOOR = ("crypt_door", "crypt_door.ent", "-0.6 0 -40")
# The screen: x -1.6..2.0, its faces at z -37.0 and -37.4.
SCREEN_SIZE = (3.6, 3.0, 0.4)
SCREEN_POS = "0.2 0 -37.2"
# Just inside the gateway from the hall, the crypt's start area in it: walking in sets the
# crypt's check point.
ENTRY_AREA = ("crypt_entry_area", "0 1 -27.3", "11.6 2 2.2")
# A step on past the entrance: going on into the crypt wakes a Grunt that went to sleep or
# that a return to the check point switched off. From its post the pier hides a player
# crossing it anywhere west of the crypt's middle third.
WAKE_AREA = ("crypt_wake_area", "0 1 -29", "11.6 2 0.6")
# A pier juts from the west wall south of the lane's west end, the Grunt's post: from the
# entrance and the step past it the post is out of sight, so a Grunt woken there after a return
# does not see the player who woke it.
PIER_SIZE = (4.0, 3.0, 0.5)
PIER_POS = "-4 0 -31.25"
# The Grunt stands awake at its post from the start, facing along the lane, idle until the
# player comes within its activation distance, which the way in through the gateway does. Left
# alone at its post at the end of a round it would switch itself off; its callback
# (Crypt_OnGruntEvent) keeps it standing there, idle, until the player comes near again.
GRUNT = ("crypt_grunt", "crypt_grunt.ent", "-5 0 -33")
FACING_EAST = "0 1.5707963 0"
# The lane runs across the crypt between the entrance and the screen, in the way to the door:
# the Grunt walks it east, waits at its east end, comes back by way of a node before the
# screen's middle and waits at its post (Crypt_OnStart sets the patrol up). So it turns at the
# east end by the north, and at its post where the pier hides it: a player standing at the
# entrance is never ahead of it.
PATROL = ("PathNode_crypt_5_-33", "PathNode_crypt_1_-35", "PathNode_crypt_-5_-33")
PATROL_WAITS = (6.0, 0.5, 8.0)
# Three cold lamps over the lane light the Grunt on every step of it, from the entrance's side.
LANE_LIGHTS = [("crypt_lane_light_w", "-3.5 2.8 -32.4"), ("crypt_lane_light_m", "0 2.8 -31.8"),
               ("crypt_lane_light_e", "4 2.8 -31.8")]
LANE_COLOUR = "1 1.03 1.15 1"
LANE_RADIUS = 6
# A faint one over the entrance, so that its ceiling and the pier show there.
ENTRY_LIGHT = ("crypt_entry_light", "0 2.1 -29.5", "0.4 0.38 0.36 1", 5)
DOOR_LIGHT = ("crypt_door_light", "-0.1 2.5 -39.2", "1.6 0.9 0.4 1", 6)
NODE_XS = (-5, -3, -1, 1, 3, 5)
NODE_ZS = (-28, -30, -33, -35, -38)

# The Grunt fixture's variables, with its run slowed below a walking player's pace and its
# notice leading straight to the hunt at any distance it sees. It looks ahead of itself (a
# narrower field of view than the fixture's), sees a player within 8 m (12 m by a lit lantern;
# one keeping still in the dark only within 3 m), and hears a walking player within 5 m: a
# player who waits for it to turn its back gets past. Its blows are light enough that a player
# caught for the first time has the seconds to get away.
GRUNT_CHANGES = {"Run_ForwardSpeed": "2", "WalkToRunSpeed": "1.8", "RunToWalkSpeed": "1.6",
                 "AlertToHuntDistance": "14", "NormalAttackDamage": "10 14", "FOV": "90",
                 "SightRange": "8", "DarknessSightRange": "3", "HearVolume": "0.35",
                 "ActivationDistance": "9"}
# Its own hit effects, made beside it.
HIT_KINDS = ("sword", "club", "dud")
GRUNT_CHANGES.update({"Hit%s_%s" % (what, kind.capitalize()): "crypt_grunt_%s.%s" % (kind, ext)
                      for kind in HIT_KINDS for what, ext in (("PS", "ps"), ("Sound", "snt"))})


def _grunt_vars():
    pairs = gruntfixtures.COMMON_VARS + gruntfixtures.GRUNT_VARS
    return [(name, GRUNT_CHANGES.get(name, value)) for name, value in pairs]


def path_nodes():
    """(name, x, z) of the crypt's path nodes."""
    return [("PathNode_crypt_%d_%d" % (x, z), x, z) for x in NODE_XS for z in NODE_ZS]


def entity_files():
    files = SHELL.entity_files()
    # The door tests' swing door on a wooden model of its own, as an entity file of this folder.
    door = doorfixtures._two_part("crypt_door.dae", doorfixtures.DOOR_PARTS,
                                  doorfixtures.DOOR_POST_POS, doorfixtures.DOOR_LEAF_POS, 10,
                                  doorfixtures._hinge(*doorfixtures.DOOR_HINGE))
    files.append((FOLDER + "/crypt_door.dae",
                  tiled_model(doorfixtures.DOOR_PARTS, DOOR_WOOD).to_bytes()))
    files.append((FOLDER + "/" + DOOR[1],
                  entity_file(door, "SwingDoor", "", doorfixtures.DOOR_VARS)))
    files += box_ent("crypt_screen.ent", "Screen", SCREEN_SIZE, 0, "StaticProp", "")
    files += box_ent("crypt_pier.ent", "Pier", PIER_SIZE, 0, "StaticProp", "")
    files.append((FOLDER + "/" + GRUNT[1],
                  entity_file(gruntfixtures._figure_data(demomodels.GRUNT_MODEL), "Enemy_Grunt",
                              "", _grunt_vars())))
    files += gruntfixtures.hit_effect_files(FOLDER, "crypt_grunt_", HIT_KINDS, 160.0)
    files += demomodels.grunt_files()
    return files


def place(m):
    m.start("DemoStart_Crypt")
    SHELL.place(m)
    for name, pos in LANE_LIGHTS:
        m.light(name, pos, LANE_COLOUR, LANE_RADIUS)
    m.light(*ENTRY_LIGHT)
    # The way on: a warm light over the door behind the screen, whose glow on the north wall
    # and the floor round the screen's ends shows from the crypt's entrance.
    m.light(*DOOR_LIGHT)
    m.entity("crypt_screen", "crypt_screen.ent", SCREEN_POS)
    m.entity("crypt_pier", "crypt_pier.ent", PIER_POS)
    m.entity(*DOOR)
    m.entity(*GRUNT, rot=FACING_EAST, variables=[("CallbackFunc", "Crypt_OnGruntEvent")])
    for name, pos, size in (ENTRY_AREA, WAKE_AREA):
        m.area(name, pos, size, "Script")
    for node, x, z in path_nodes():
        m.add("Area", node, "%s 0 %s" % (fmt(x), fmt(z)), AreaType="PathNode")
