"""Maps and scripts for the saved-game tests and the save benchmark.

test/game/save/save_a.map      the player start, the floor, a key and coins lying out of
                               reach along x = 30, and the unlit lamp; its script keeps a
                               timer, variables and a use-item callback, and saves
test/game/save/save_b.map      a second map to leave save_a for and come back from
test/game/save/save_bench_<n>  three maps of 500 coin items each, for bench_save
The entity files are the item fixtures' (test/game/items), found by name.
"""

import os

from .maps import _user_vars, level, placed
from .registry import item
from .xmlout import serialise

FOLDER = "test/game/save"
BENCH_MAPS = 3
BENCH_ENTITIES = 500
_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps")

FLOOR = "fixture_item_floor.ent"
KEY = "fixture_item_puzzle.ent"
COINS = "fixture_item_coins.ent"
LAMP = "fixture_lamp.ent"


def _map(start, with_props):
    files = [FLOOR, KEY, COINS, LAMP]
    root, contents = level((), files)
    ents = contents.add("Entities")
    placed(ents, "Area", start, "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.1 0", ID="2", FileIndex="0")
    if with_props:
        key = placed(ents, "Entity", "item_key", "30 1 0", ID="10", FileIndex="1")
        _user_vars(key, [("CallbackFunc", "OnItemEvent")])
        placed(ents, "Entity", "item_coins", "30 1 1", ID="11", FileIndex="2")
        lamp = placed(ents, "Entity", "lamp_1", "20 1.2 0", ID="12", FileIndex="3")
        _user_vars(lamp, [("Lit", "false")])
    return serialise(root)


def _bench_map(number):
    root, contents = level((), [FLOOR, COINS])
    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStart_Bench", "0 0 0", ID="1", AreaType="PlayerStart")
    placed(ents, "Entity", "floor", "0 -0.1 0", ID="2", FileIndex="0")
    for i in range(BENCH_ENTITIES):
        placed(ents, "Entity", "coins_%d_%d" % (number, i),
               "%d 1 %d" % (30 + i % 25, i // 25), ID=str(10 + i), FileIndex="1")
    return serialise(root)


def _script(name):
    with open(os.path.join(_SCRIPTS, name), "rb") as f:
        return f.read()


@item("game_save_fixtures")
def game_save_fixtures():
    files = [
        (FOLDER + "/save_a.map", _map("PlayerStart_SaveA", True)),
        (FOLDER + "/save_a.hps", _script("save_a.hps")),
        (FOLDER + "/save_b.map", _map("PlayerStart_SaveB", False)),
        (FOLDER + "/save_b.hps", _script("save_b.hps")),
    ]
    for number in range(1, BENCH_MAPS + 1):
        name = "save_bench_%d" % number
        files.append((FOLDER + "/%s.map" % name, _bench_map(number)))
        files.append((FOLDER + "/%s.hps" % name, b"void OnStart()\n{\n}\n"))
    return files
