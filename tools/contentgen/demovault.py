"""The demo's second map, a small vault behind the study's level door.

maps/demo/demo_vault.map  one room x -3..3, z 1..-7: the start area DemoVault_Start at its
                          south end facing north; on the way north a diary and then a key
                          hang at eye height; against the north wall the level door back to
                          the study's DemoStart_StudyFromVault
maps/demo/demo_vault.hps  its script (source in gamedata/maps/demo_vault.hps)

The vault's files are named demo_vault_* so that look-ups by file name find them alone; the
diary's text is the journal entry Diary_demo_vault_Text1 of the language file.
"""

import os

from . import demoprops, itemicons, journalscreen
from .demobase import DOOR_WOOD, FACING_NORTH, FOLDER, Placer, Shell, box_ent, stone_files
from .entities import entity_file
from .maps import level, placed
from .registry import item
from .xmlout import serialise

MAP_FILE = "demo_vault.map"
START = "DemoVault_Start"
BACK_MAP = "demo_cellar.map"
BACK_START = "DemoStart_StudyFromVault"
SHELL = Shell("demo_vault", -3.0, 3.0, 1.0, -7.0, ceiling_ends=("south", "north"))
EYE = 2.2
DIARY_POS = "0 %s -2.5" % EYE
KEY_POS = "0 %s -4.5" % EYE
LEVEL_DOOR_POS = "0 0 -6.65"
FOCUS = [("MaxFocusDistance", "3")]
# The item pictures: the key's inventory image, the diary's and its journal icon and page.
KEY_IMAGE = "demo_item_key.tga"
DIARY_IMAGE = "demo_vault_diary.tga"
_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata", "maps",
                       "demo_vault.hps")


def _item(file_name, type_name, sub_type, image, model_file):
    return (FOLDER + "/" + file_name,
            entity_file(demoprops.model_data(model_file), "Item", type_name,
                        [("ImageFile", image), ("PickSound", "Fixture"),
                         ("SubItemTypeName", sub_type)] + FOCUS))


def _images():
    base = DIARY_IMAGE[:-4]
    # The key's picture is demoprops' (made with the items' models).
    return [(FOLDER + "/" + DIARY_IMAGE, itemicons.icon("diary", 56)),
            (FOLDER + "/" + base + "_icon.tga", itemicons.icon("diary", 20)),
            (FOLDER + "/" + base + "_large.tga",
             journalscreen.page(journalscreen.LARGE_SIZE, (90, 50, 40)))]


def entity_files():
    files = SHELL.entity_files()
    files += box_ent("demo_vault_leveldoor.ent", "LevelDoor", (1.0, 2.6, 0.2), 0, "LevelDoor",
                     "", FOCUS, texture=DOOR_WOOD)
    files.append(_item("demo_vault_diary.ent", "Diary", "demo_vault_diary", DIARY_IMAGE,
                       "demo_prop_diary.dae"))
    files.append(_item("demo_vault_key.ent", "Puzzle", "demo_vault_key", KEY_IMAGE,
                       "demo_prop_key.dae"))
    return files


def place(m):
    placed(m.ents, "Area", START, "0 0 0", FACING_NORTH, ID=m.next_id(), AreaType="PlayerStart")
    SHELL.place(m)
    m.light("demo_vault_light", "0 2.6 -3", "0.55 0.5 0.6 1", 9)
    m.entity("demo_vault_diary", "demo_vault_diary.ent", DIARY_POS,
             variables=[("DiaryText", "demo_vault"), ("DiaryCallback", "Vault_OnDiary")])
    m.entity("demo_vault_key", "demo_vault_key.ent", KEY_POS,
             variables=[("CallbackFunc", "Vault_OnKeyTaken")])
    m.entity("demo_vault_leveldoor", "demo_vault_leveldoor.ent", LEVEL_DOOR_POS,
             variables=[("MapFile", BACK_MAP), ("StartPos", BACK_START),
                        ("TextEntry", "demo_study")])
    SHELL.fill_light(m.ents, m.next_id())


def _map(entity_names):
    root, contents = level((("SkyBoxActive", "true"), ("SkyBoxColor", "0.05 0.05 0.07 1")),
                           entity_names)
    index = {name: number for number, name in enumerate(entity_names)}
    place(Placer(contents.add("Entities"), index, 1))
    return serialise(root)


@item("game_demo_vault")
def game_demo_vault():
    files = entity_files()
    prefix = FOLDER + "/"
    names = tuple(rel[len(prefix):] for rel, _ in files if rel.endswith(".ent"))
    files.append((FOLDER + "/" + MAP_FILE, _map(names)))
    with open(_SCRIPT, "rb") as f:
        files.append((FOLDER + "/demo_vault.hps", f.read()))
    # The stone is the demo map's; made here too so the vault stands on its own.
    return stone_files() + files + _images() + demoprops.files()
