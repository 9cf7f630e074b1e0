"""The demo's crypt, north of the hall and wider: a Grunt sleeps in its south-east corner and a
swing door (shut, not locked) in its north doorway leads to the study.

A screen wall stands in front of the door, so the Grunt's patrol lane along the east wall
never sees the door nor the player standing at it. Reaching the door wakes the Grunt (the
script area crypt_door_area); it patrols its lane (the crypt's script sets the patrol up), and
a player stepping out past the screen's east end is seen from afar and hunted. The player slips
back behind the screen, through the door, and pulls it shut from the study: the Grunt lost the
player in the crypt, searches there and never meets the door.

crypt_door.ent   the door tests' swing door
crypt_grunt.ent  the Grunt fixture's animations and sounds on the crypt's own creature
                 (crypt_grunt.dae), slower on its feet than a walking player and hunting as
                 soon as it has noticed one
crypt_grunt_club.snt, .ps and the like: the knock and the puff of a struck Grunt
crypt_screen.ent the screen wall; path nodes cover the crypt every 2 m, none within 1.5 m of
                 the door, so no search leads the Grunt into it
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
# Where the player stands to open the door, behind the screen; stepping on it wakes the Grunt.
DOOR_AREA = ("crypt_door_area", "0.2 1 -38.6", "1.4 2 1.2")
GRUNT = ("crypt_grunt", "crypt_grunt.ent", "5 0 -27.5")
DOOR_LIGHT = ("crypt_door_light", "-0.1 2.5 -39.2", "1.6 0.9 0.4 1", 6)
# The patrol lane (Crypt_OnStart sets it up), both ends hidden from the door by the screen.
PATROL = ("PathNode_crypt_5_-27", "PathNode_crypt_5_-31")
NODE_XS = (-5, -3, -1, 1, 3, 5)
NODE_ZS = (-27, -29, -31, -33, -35, -38)

# The Grunt fixture's variables, with its run slowed below a walking player's pace, its notice
# leading straight to the hunt at any distance it sees, and its blows light enough that a player
# caught for the first time has the seconds to get away.
GRUNT_CHANGES = {"Run_ForwardSpeed": "2", "WalkToRunSpeed": "1.8", "RunToWalkSpeed": "1.6",
                 "AlertToHuntDistance": "14", "NormalAttackDamage": "6 8"}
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
    files.append((FOLDER + "/" + GRUNT[1],
                  entity_file(gruntfixtures._figure_data(demomodels.GRUNT_MODEL), "Enemy_Grunt",
                              "", _grunt_vars())))
    files += gruntfixtures.hit_effect_files(FOLDER, "crypt_grunt_", HIT_KINDS, 160.0)
    files += demomodels.grunt_files()
    return files


def place(m):
    m.start("DemoStart_Crypt")
    SHELL.place(m)
    m.light("crypt_light", "0 2.6 -33", "0.45 0.45 0.6 1", 14)
    # The way on: a warm light over the door behind the screen, whose glow on the north wall
    # and the floor round the screen's ends shows from the crypt's entrance.
    m.light(*DOOR_LIGHT)
    m.entity("crypt_screen", "crypt_screen.ent", SCREEN_POS)
    m.entity(*DOOR)
    grunt = m.entity(*GRUNT, rot="0 3.1415927 0")
    grunt.set("Active", "false")
    name, pos, size = DOOR_AREA
    m.area(name, pos, size, "Script")
    for node, x, z in path_nodes():
        m.add("Area", node, "%s 0 %s" % (fmt(x), fmt(z)), AreaType="PathNode")
