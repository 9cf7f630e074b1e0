"""A room for the tests of what the crosshair points at when areas are in the way.

test/game/focus/focus_room.map   the door tests' floor and two of their swing doors, each with
                                 a script area standing just in front of it: door_plain's area
                                 has no interact callback, door_guarded's has one (the script
                                 logs it); a pool of liquid with one of the item tests' puzzle
                                 items lying in it, below the water's surface
test/game/focus/focus_room.hps   its script, source in gamedata/maps
The entity files are the door and item fixtures', found by name.
"""

import os

from .maps import _user_vars, level, placed
from .registry import item
from .xmlout import serialise

FOLDER = "test/game/focus"
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")
ENTITIES = ("door_floor.ent", "door_swing.ent", "fixture_item_puzzle.ent")

# A player whose feet stand at (door x + 0.6, 0, -0.5) faces the leaf's middle 1.5 m ahead; the
# area stands half-way, across the whole doorway.
DOORS = (("door_plain", "-0.6 0 -2", "screen_plain", "0 1.5 -1.3", None),
         ("door_guarded", "3.4 0 -2", "screen_guarded", "4 1.5 -1.3", "OnScreenInteract"))
SCREEN_SIZE = "1.6 3 0.3"
# The pool: 1 m of water over the floor, the item in it 0.4 m under the surface.
POOL = ("pool", "8 0.5 -2.5", "2 1 2")
POOL_ITEM = ("pool_item", "8 0.6 -2.5")


def _room():
    root, contents = level((), ENTITIES)
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Focus", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="10", FileIndex="0")
    next_id = 11
    for door, door_pos, screen, screen_pos, callback in DOORS:
        placed(ents, "Entity", door, door_pos, ID=str(next_id), FileIndex="1")
        area = placed(ents, "Area", screen, screen_pos, "0 0 0", SCREEN_SIZE,
                      ID=str(next_id + 1), AreaType="Script")
        if callback:
            _user_vars(area, [("PlayerInteractCallback", callback),
                              ("PlayerInteractCallbackAutoRemove", "false"),
                              ("MaxFocusDistance", "2.5")])
        next_id += 2
    name, pos, size = POOL
    area = placed(ents, "Area", name, pos, "0 0 0", size, ID=str(next_id), AreaType="Liquid")
    _user_vars(area, [("Density", "40"), ("LinearViscosity", "4"), ("AngularViscosity", "4"),
                      ("PhysicsMaterial", "Crate"), ("PlayerSpeedMul", "0.5")])
    placed(ents, "Entity", POOL_ITEM[0], POOL_ITEM[1], ID=str(next_id + 1), FileIndex="2")
    return serialise(root)


def _script(name):
    with open(os.path.join(_SCRIPTS, name), "rb") as f:
        return f.read()


@item("game_focus_fixtures")
def game_focus_fixtures():
    return [(FOLDER + "/focus_room.map", _room()),
            (FOLDER + "/focus_room.hps", _script("focus_room.hps"))]
