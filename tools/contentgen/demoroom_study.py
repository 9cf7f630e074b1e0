"""The demo's study, north of the crypt, and the small end room beyond its north doorway,
where an area ends the demo when the player walks into it.

In the study: a desk west of the way north with an unlit lamp, a flask of lamp oil and a
button on it (the button lights the lamp through the study's script, and the lamp then lights
the study through a room light it drives; the button is saved in full, so that it stays
pressed when the player leaves the map and comes back); against the north
wall east of the doorway a level door to the vault (demovault), with a start area in front of
it where the player comes back; in the doorway a swing door locked until the vault's key is
used on it, which then turns in the lock with a clack of its own (study_door_unlock.snt, made
here).
"""

import math

from . import demolevel, demoprops
from .demobase import DOOR_WOOD, FOLDER, IRON, WOOD, Shell, box_ent, tiled_model
from .doorfixtures import CLICK, _hinge, _two_part
from .entities import entity_file

SHELL = Shell("study", -4.0, 4.0, -40.0, -50.0, walls=("west", "east", "north"),
              doors={"north": [(-0.7, 0.5)]})
END_SHELL = Shell("endroom", -2.0, 2.0, -50.0, -54.0, walls=("west", "east", "north"),
                  ceiling_ends=("north",))
# The area that ends the demo: its centre and size; the player reaches it walking north.
END_AREA = ("AreaDemoEnd", "0 1 -52.5", "3.6 2 2.5")

# The desk, and on it the button and the lamp it lights.
DESK_POS = "-1.6 0 -44.8"
DESK_SIZE = (1.4, 1.0, 0.8)
BUTTON_POS = "-1.2 1 -44.6"
LAMP_POS = "-2 1.15 -44.9"
OIL_POS = "-1.7 1.1 -44.55"
# Lit, the desk lamp drives a room light over the study, dark until then.
LAMP_ROOM_LIGHT = ("study_lamp_room", "-1.4 2.2 -45", "0 0 0 1", 7)
# The level door stands against the north wall east of the doorway, facing south.
LEVEL_DOOR_POS = "2.8 0 -49.65"
VAULT_MAP = "demo_vault.map"
VAULT_START = "DemoVault_Start"
# The key door: its post at the doorway's west edge, the leaf across the doorway; it swings
# away from the study, north.
KEY_DOOR_POS = "-0.6 0 -50"
KEY_DOOR_PARTS = (("Post", (0.2, 2.4, 0.2)), ("Leaf", (1.0, 2.4, 0.1)))
FOCUS = [("MaxFocusDistance", "3")]
UNLOCK = "study_door_unlock"


def _unlock_sound():
    """A key turning a heavy lock: two bright clicks of the wards, then the bolt's dull clack."""
    rate = demolevel.SOUND_RATE
    samples = [0.0] * int(0.45 * rate)

    def strike(at, seconds, parts, decay):
        start = int(at * rate)
        for i in range(int(seconds * rate)):
            t = i / rate
            samples[start + i] += math.exp(-decay * t) * sum(
                a * math.sin(2 * math.pi * hz * t) for hz, a in parts)

    strike(0.0, 0.06, ((2300, 0.35), (3400, 0.2)), 90)
    strike(0.09, 0.06, ((2500, 0.35), (3700, 0.2)), 90)
    strike(0.22, 0.2, ((180, 0.6), (420, 0.3), (1250, 0.12)), 28)
    return [(FOLDER + "/" + UNLOCK + ".wav", demolevel.wav_file(samples)),
            (FOLDER + "/" + UNLOCK + ".snt",
             demolevel._sound_entity(UNLOCK + ".wav", False, "1", "2", "15"))]


def _key_door():
    mesh_file = "study_door.dae"
    data = _two_part(mesh_file, KEY_DOOR_PARTS, "0 1.2 0", "0.6 1.2 0", 10,
                     _hinge("0.1 1.2 0", "0 -1 0", "0", "90"))
    variables = [("CloseOnSound", CLICK), ("CloseOffSound", CLICK), ("LockOnSound", CLICK),
                 ("LockOffSound", UNLOCK + ".snt"), ("InteractLockedSound", CLICK)] + FOCUS
    files = [(FOLDER + "/" + mesh_file, tiled_model(KEY_DOOR_PARTS, DOOR_WOOD).to_bytes())]
    files.append((FOLDER + "/study_door.ent", entity_file(data, "SwingDoor", "", variables)))
    return files + _unlock_sound()


def entity_files():
    files = SHELL.entity_files() + END_SHELL.entity_files()
    files += box_ent("study_desk.ent", "Desk", DESK_SIZE, 0, "StaticProp", "", texture=WOOD)
    files += box_ent("study_button.ent", "Button", (0.3, 0.3, 0.3), 0, "Button", "", FOCUS,
                     texture=IRON)
    files += box_ent("study_leveldoor.ent", "LevelDoor", (1.0, 2.6, 0.2), 0, "LevelDoor", "",
                     FOCUS, texture=DOOR_WOOD)
    files.append((FOLDER + "/study_lamp.ent",
                  entity_file(demoprops.model_data("demo_table_lamp.dae", True), "Lamp", "",
                              FOCUS)))
    files.append(demoprops.oil_file("study_oil.ent", FOCUS))
    files += _key_door()
    return files


def place(m):
    m.start("DemoStart_Study")
    m.start("DemoStart_StudyFromVault")
    SHELL.place(m)
    END_SHELL.place(m)
    # The study's own light is dim: the desk lamp lights the room once the button is pressed.
    m.light("study_light", "0 2.6 -45", "0.4 0.37 0.3 1", 9)
    m.light("endroom_light", "0 2.6 -52", "0.6 0.6 0.6 1", 5)
    m.entity("study_desk", "study_desk.ent", DESK_POS)
    m.entity("study_button", "study_button.ent", BUTTON_POS,
             variables=[("SwitchedOn", "false"), ("CanBeSwitchedOff", "false"),
                        ("FullGameSave", "true")])
    m.light(*LAMP_ROOM_LIGHT)
    m.entity("study_lamp", "study_lamp.ent", LAMP_POS,
             variables=[("Lit", "false"), ("ConnectedLight", LAMP_ROOM_LIGHT[0]),
                        ("ConnectionLightAmount", "1"), ("ConnectionLightUseOnColor", "true")])
    m.entity("study_oil", "study_oil.ent", OIL_POS)
    m.entity("study_leveldoor", "study_leveldoor.ent", LEVEL_DOOR_POS,
             variables=[("MapFile", VAULT_MAP), ("StartPos", VAULT_START),
                        ("TextEntry", "demo_vault")])
    m.entity("study_door", "study_door.ent", KEY_DOOR_POS, variables=[("Locked", "true")])
    name, pos, size = END_AREA
    m.area(name, pos, size, "Script")
