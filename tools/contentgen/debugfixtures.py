"""The debug tools' test room.

test/game/debug/debug_pick.map  the grab room's floor slab, a player start and, 2.5 m ahead of
                                it, a post taller than the player's eyes, so the crosshair
                                rests on the post's mesh; its script (debug_pick.hps) is source
                                in gamedata/maps
The floor and post entity files are the grab fixtures' (grab_floor.ent, grab_post.ent).
"""

import os

from .maps import level, placed
from .registry import item
from .xmlout import serialise

FOLDER = "test/game/debug"
START = ("PlayerStart_Pick", "0 0 0")
POST = ("pick_post", "0 0 2.5")
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")


def _pick_map():
    root, contents = level((), ("grab_floor.ent", "grab_post.ent"))
    ents = contents.add("Entities")
    placed(ents, "Area", START[0], START[1], ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.5 0", ID="2", FileIndex="0")
    placed(ents, "Entity", POST[0], POST[1], ID="3", FileIndex="1")
    return serialise(root)


@item("game_debug_fixtures")
def game_debug_fixtures():
    with open(os.path.join(_SCRIPTS, "debug_pick.hps"), "rb") as f:
        script = f.read()
    return [(FOLDER + "/debug_pick.map", _pick_map()), (FOLDER + "/debug_pick.hps", script)]
