"""The demo's cellar, where a new game starts: the player at its south end facing north; on
the way north hang the lantern, a tinderbox and an unlit lamp at eye height, lamp oil and a
note lie by the walls, a crate waits to be picked up; its north wall has the doorway to the
hall."""

from .demobase import FOLDER, Shell, box_ent
from .entities import entity_file
from .itemfixtures import _box_data as _item_box_data
from .mathutil import fmt

SHELL = Shell("cellar", -4.0, 4.0, 2.0, -12.0, doors={"north": [(-0.7, 0.5)]})

# Item entity files: (file, item type, sub type, variables).
ITEMS = [
    ("cellar_lantern.ent", "Lantern", "lantern", []),
    ("cellar_oil.ent", "LampOil", "potion_oil", [("OilAmount", "25")]),
    ("cellar_tinderbox.ent", "Tinderbox", "tinderbox", []),
    ("cellar_note.ent", "Note", "note", []),
]
# Placed items: (name, file, position, instance variables). The lantern and the tinderbox
# hang at eye height on the way north, where the player walking there looks straight at
# them; the oil and the note lie by the walls.
EYE = 2.2
PLACED_ITEMS = [
    ("lantern_1", "cellar_lantern.ent", "0 %s -2.5" % fmt(EYE), []),
    ("tinderbox_1", "cellar_tinderbox.ent", "0 %s -4.5" % fmt(EYE), []),
    ("oil_1", "cellar_oil.ent", "3 1 -4", []),
    ("note_1", "cellar_note.ent", "-3 1 -6", [("NoteText", "cellar")]),
]
# The unlit lamp, on the way too: lit with the tinderbox, the player steps round it.
LAMP_POS = "0 %s -7" % fmt(EYE)


def entity_files():
    files = SHELL.entity_files()
    files += box_ent("cellar_crate.ent", "Crate", (0.4, 0.4, 0.4), 2, "Object", "Grab",
                     [("GrabMinDepth", "0.8"), ("GrabMaxDepth", "2.2"),
                      ("GrabDepthInc", "0.2"), ("GrabThrowImpulse", "12"),
                      ("MaxFocusDistance", "2.5")], lift=False, surface="Crate")
    for file_name, type_name, sub_type, variables in ITEMS:
        files.append((FOLDER + "/" + file_name,
                      entity_file(_item_box_data(0.2), "Item", type_name,
                                  [("ImageFile", "fixture_item.tga"), ("PickSound", "Fixture"),
                                   ("SubItemTypeName", sub_type)] + variables)))
    files.append((FOLDER + "/cellar_lamp.ent",
                  entity_file(_item_box_data(0.3, True), "Lamp", "",
                              [("MaxFocusDistance", "2")])))
    return files


def place(m):
    m.start("PlayerStartArea_1")
    SHELL.place(m)
    m.light("cellar_light", "0 2.6 -5", "0.6 0.55 0.5 1", 12)
    m.entity("crate_1", "cellar_crate.ent", "-1.5 0.2 -2")
    m.entity("lamp_1", "cellar_lamp.ent", LAMP_POS, variables=[("Lit", "false")])
    for name, file_name, pos, variables in PLACED_ITEMS:
        m.entity(name, file_name, pos, variables=variables)
