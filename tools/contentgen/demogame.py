"""The game's demo level, the map a new game of the demo starts in.

maps/demo/demo_cellar.map  the cellar, hall, crypt, study and end room (demobase tells the
                           layout; one module per room says what is in it)
maps/demo/demo_cellar.hps  its level script, made of the main part and one part per room
                           (sources in gamedata/maps/demo_cellar/); global.hps and
                           inventory.hps sit beside it as the game's map folder needs them
maps/demo/demo_vault.map   the small second map behind the study's level door (demovault)

The lamps and the items are demoprops' shapes, the items' pictures itemicons' (found by
name through the resource folders); the floors, walls, ceilings and props are entity files
of this folder on the generated stone, wood and iron surfaces (demobase), the Grunt is demomodels' creature, and
the posts and beams of wood and metal its static geometry (demostatic).
"""

import os

from . import demoroom_cellar, demoroom_crypt, demoroom_hall, demoroom_study
from . import demostatic
from . import demovault  # noqa: F401  (registers the vault behind the study's level door)
from .demobase import FILL_FIRST_ID, FOLDER, Placer, stone_files
from .maps import level
from .registry import item
from .xmlout import serialise

MAP_FILE = "demo_cellar.map"
_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata")
_SCRIPTS = os.path.join(_DATA, "maps")
_LEVEL_SCRIPT = os.path.join(_SCRIPTS, "demo_cellar")

START = "PlayerStartArea_1"
# The rooms south to north, and the first entity ID of each one's block.
ROOMS = ((demoroom_cellar, 100), (demoroom_hall, 200), (demoroom_crypt, 400),
         (demoroom_study, 600))
# The first ID of the static objects, clear of every room's block.
STATIC_FIRST_ID = 900
# Every room's shell, each lit by a faint fill of its own.
SHELLS = (demoroom_cellar.SHELL, demoroom_hall.SHELL, demoroom_crypt.SHELL, demoroom_study.SHELL,
          demoroom_study.END_SHELL)
# The level script's parts, in the order they are joined.
SCRIPT_PARTS = ("main.hps", "cellar.hps", "hall.hps", "crypt.hps", "study.hps")


def _entity_files():
    files = stone_files() + demostatic.files()
    for room, _ in ROOMS:
        files += room.entity_files()
    return files


def _map(entity_files):
    root, contents = level((("SkyBoxActive", "true"), ("SkyBoxColor", "0.05 0.05 0.07 1")),
                           entity_files, demostatic.static_files())
    demostatic.place(contents, STATIC_FIRST_ID)
    index = {name: number for number, name in enumerate(entity_files)}
    ents = contents.add("Entities")
    for room, first_id in ROOMS:
        room.place(Placer(ents, index, first_id))
    for number, shell in enumerate(SHELLS):
        shell.fill_light(ents, FILL_FIRST_ID + number)
    return serialise(root)


def _source(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def _level_script():
    return b"\n".join(_source(_LEVEL_SCRIPT, part) for part in SCRIPT_PARTS)


@item("game_demo_level")
def game_demo_level():
    files = _entity_files()
    prefix = FOLDER + "/"
    entity_names = tuple(rel[len(prefix):] for rel, _ in files
                         if rel.startswith(prefix) and rel.endswith(".ent"))
    files.append((FOLDER + "/" + MAP_FILE, _map(entity_names)))
    files.append((FOLDER + "/demo_cellar.hps", _level_script()))
    files.append((FOLDER + "/global.hps", _source(_DATA, "global.hps")))
    files.append((FOLDER + "/inventory.hps", _source(_SCRIPTS, "inventory.hps")))
    unique = {}
    for rel, data in files:
        unique.setdefault(rel, data)
    return list(unique.items())
