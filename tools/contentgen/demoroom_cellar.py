"""The demo's cellar, where a new game starts: the player at its south end facing north; a few
steps ahead the lantern and a tinderbox stand on two posts either side of the way under a
warm light, the first things a new player sees; an unlit lamp hangs west of the way, off it,
and once lit it lights the cellar's north end (the door, the lever and the cabinet) through a room light it
drives; a crate on a stand waits to be picked up and thrown, and a cabinet against the north
wall has a drawer with a note in it and lamp oil on top. The doorway to the hall in the north
wall is shut by a locked swing door; the lever beside it unlocks it through the level script."""

from . import demoprops, doorfixtures, itemicons, journalscreen
from .demobase import DOOR_WOOD, FOLDER, IRON, WOOD, Shell, box_ent, tiled_model
from .entities import entity_file
from .mathutil import fmt, fmt_list
from .xmlout import Element

SHELL = Shell("cellar", -4.0, 4.0, 2.0, -12.0, doors={"north": [(-0.7, 0.5)]},
              ceiling_ends=("south",))

# Item entity files: (file, item type, sub type, variables, model, picture).
ITEMS = [
    ("cellar_lantern.ent", "Lantern", "lantern", [], "demo_prop_lantern.dae",
     "demo_item_lantern.tga"),
    demoprops.oil_item("cellar_oil.ent", [("MaxFocusDistance", "2.5")]),
    ("cellar_tinderbox.ent", "Tinderbox", "tinderbox", [], "demo_prop_tinderbox.dae",
     "demo_item_tinderbox.tga"),
]
# Placed items: (name, file, position, instance variables). The lantern and the tinderbox
# stand just below eye height either side of the way north, two steps from the start: the
# crosshair of a new game falls between them, and nothing else stands nearer on the way. A
# warm light of their own hangs over the way just short of them, on the sides a player sees
# first; the oil stands on the cabinet.
EYE = 2.2
ITEM_Y = 2.05
CABINET_X, CABINET_Z = 2.5, -11.5
LANTERN_POS = (0.45, ITEM_Y, -1.7)
TINDERBOX_POS = (-0.45, ITEM_Y, -1.7)
ITEMS_LIGHT = ("cellar_items_light", "0 2.65 -1.15", "1.3 1.0 0.65 1", 3)
# What each stands on: a slim wooden post from the floor to its foot, so that the way between
# the two is wider than the player, a player walking up to either is stopped by its post with
# the item still ahead, not walking into it, and a look past the tinderbox at the crate on its
# stand meets no post. Each post is (name, the item's place, the height of the item's foot
# under its centre).
POST_SIZE = 0.14
ITEM_POSTS = [("lantern_post", LANTERN_POS, 0.1), ("tinderbox_post", TINDERBOX_POS, 0.03)]
PLACED_ITEMS = [
    ("lantern_1", "cellar_lantern.ent", fmt_list(LANTERN_POS), []),
    ("tinderbox_1", "cellar_tinderbox.ent", fmt_list(TINDERBOX_POS), []),
    ("oil_1", "cellar_oil.ent", "%s 1.65 %s" % (fmt(CABINET_X - 0.2), fmt(CABINET_Z)), []),
]
# The unlit lamp hangs west of the way north, off it, where it is seen from the items
# once the tinderbox is taken, at the edge of what the cellar's own light reaches. Lit, it
# drives a room light over the cellar's north end that is dark until then: the lamp's own
# glow reaches only the wall beside it.
LAMP_AT = (-1.6, EYE, -6.0)
LAMP_POS = fmt_list(LAMP_AT)
# All four parts 0 while the lamp is unlit: a light of no colour and no specular is no light,
# and the renderer passes it over; lit, the lamp's own light, specular with it, is the colour.
LAMP_ROOM_LIGHT = ("cellar_lamp_room", "-1 2.6 -8.5", "0 0 0 0", 8)
# The crate's stand, west of the way, and the crate on it at the height of a hand.
STAND_POS = "-1 0 -2.3"
CRATE_POS = "-1 1.4 -2.3"

# The locked door in the north doorway: a post at the doorway's west side (x -0.7..-0.5)
# and a leaf just short of the doorway (x -0.48..0.48) on a hinge at the post, opening north
# 0 to 90 degrees. The lever stands west of it, clear of the wall its handle turns toward.
DOOR_PARTS = (("Post", (0.2, 2.4, 0.2)), ("Leaf", (0.96, 2.4, 0.1)))
DOOR_POS = "-0.6 0 -12"
LEVER_POS = "-2 0 -11"

# The cabinet against the north wall, east of the doorway: a block, two side boards and a
# top round the drawer's slot (y 1.2..1.45); the drawer (a 0.56 x 0.16 x 0.55 m box of 2 kg)
# slides out south 0 to 0.45 m on its slider, no faster than a hand pulls a drawer and damped
# once let go, so that it neither slams into its stop, throwing out the note that lies on it
# under the top, nor glides back in off it.
CABINET_PARTS = [
    ("block", (0.8, 1.2, 0.6), (0.0, 0.0, 0.0)),
    ("sidew", (0.1, 0.25, 0.6), (-0.35, 1.2, 0.0)),
    ("sidee", (0.1, 0.25, 0.6), (0.35, 1.2, 0.0)),
    ("top", (0.8, 0.1, 0.6), (0.0, 1.45, 0.0)),
]
DRAWER_SIZE = (0.56, 0.16, 0.55)
DRAWER_Y = 1.29
DRAWER_OUT = 0.45
DRAWER_DAMPING = 0.9
NOTE_SIZE = demoprops.NOTE_BODY
NOTE_TINT = (90, 80, 60)


def _door_files():
    door = doorfixtures._two_part("cellar_door.dae", DOOR_PARTS, doorfixtures.DOOR_POST_POS,
                                  doorfixtures.DOOR_LEAF_POS, 10,
                                  doorfixtures._hinge(*doorfixtures.DOOR_HINGE))
    lever = doorfixtures._two_part("cellar_lever.dae", doorfixtures.LEVER_PARTS,
                                   doorfixtures.LEVER_BASE_POS, doorfixtures.LEVER_HANDLE_POS, 2,
                                   doorfixtures._hinge(*doorfixtures.LEVER_HINGE))
    return [(FOLDER + "/cellar_door.dae", tiled_model(DOOR_PARTS, DOOR_WOOD).to_bytes()),
            (FOLDER + "/cellar_door.ent",
             entity_file(door, "SwingDoor", "", doorfixtures.DOOR_VARS)),
            (FOLDER + "/cellar_lever.dae",
             tiled_model(doorfixtures.LEVER_PARTS, IRON).to_bytes()),
            (FOLDER + "/cellar_lever.ent",
             entity_file(lever, "Lever", "", doorfixtures.LEVER_VARS))]


def _one_box(mesh_file, part, size, mass, surface, joint=None, mesh_scale=(1, 1, 1),
             damping=None):
    """One box body centred on the entity's origin, and a joint to hold it by; damping slows
    the body down once let go."""
    data = Element("ModelData")
    data.add("Mesh", {"Filename": mesh_file}).add(
        "SubMesh", {"Name": part, "ID": "1", "WorldPos": "0 0 0",
                    "Scale": fmt_list(mesh_scale)})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": fmt_list(size)})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "2", "Mass": fmt(mass),
                                           "WorldPos": "0 0 0", "Material": surface})
    if damping is not None:
        body.set("LinearDamping", fmt(damping))
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    if joint is not None:
        data.add("Joints").append(joint)
    return data


def _drawer_files():
    files = []
    for part, size, _ in CABINET_PARTS:
        files += box_ent("cellar_cabinet_%s.ent" % part, part.capitalize(), size, 0,
                         "StaticProp", "", texture=WOOD)
    slider = Element("JointSlider", {
        "Name": "slide", "ID": "3", "WorldPos": "0 0 0", "PinDir": "0 0 1",
        "ConnectedParentBodyID": "0", "ConnectedChildBodyID": "2", "MinDistance": "0",
        "MaxDistance": fmt(DRAWER_OUT), "CollideBodies": "false"})
    # Let go, a drawer stops where it was pulled to; it does not glide back off its stop.
    drawer = _one_box("cellar_drawer.dae", "Drawer", DRAWER_SIZE, 2, "Crate", slider,
                      damping=DRAWER_DAMPING)
    files += [(FOLDER + "/cellar_drawer.dae",
               tiled_model((("Drawer", DRAWER_SIZE),), WOOD).to_bytes()),
              (FOLDER + "/cellar_drawer.ent",
               entity_file(drawer, "Object", "Slide", [("MaxFocusDistance", "2.5"),
                                                        ("SlideMaxSpeed", "0.6")]))]
    # The note is light and loose: it rides out on the drawer. It shows a written sheet.
    note = _one_box("demo_prop_note.dae", "Sheet", NOTE_SIZE, 0.05, "Crate")
    files.append((FOLDER + "/cellar_note.ent",
                  entity_file(note, "Item", "Note",
                              [("ImageFile", "cellar_note.tga"), ("PickSound", "Fixture"),
                               ("SubItemTypeName", "note"), ("MaxFocusDistance", "2.5")])))
    # Its picture, and the icon and page the journal shows it by.
    images = FOLDER + "/graphics/item/cellar_note"
    files += [(images + ".tga", itemicons.icon("note", 56)),
              (images + "_icon.tga", itemicons.icon("note", 20)),
              (images + "_large.tga", journalscreen.page(journalscreen.LARGE_SIZE, NOTE_TINT))]
    return files


def entity_files():
    files = SHELL.entity_files()
    files += box_ent("cellar_crate.ent", "Crate", (0.4, 0.4, 0.4), 2, "Object", "Grab",
                     [("GrabMinDepth", "0.8"), ("GrabMaxDepth", "2.2"),
                      ("GrabDepthInc", "0.2"), ("GrabThrowImpulse", "12"),
                      ("MaxFocusDistance", "2.5")], lift=False, surface="Crate",
                     texture=WOOD)
    files += box_ent("cellar_stand.ent", "Stand", (0.5, 1.2, 0.5), 0, "StaticProp", "",
                     texture=WOOD)
    for name, (_, y, _), below in ITEM_POSTS:
        files += box_ent("cellar_%s.ent" % name, "Post", (POST_SIZE, y - below, POST_SIZE), 0,
                         "StaticProp", "", texture=WOOD)
    files += _door_files()
    files += _drawer_files()
    files += [demoprops.item_file(*item) for item in ITEMS]
    files.append((FOLDER + "/cellar_lamp.ent",
                  entity_file(demoprops.model_data("demo_hanging_lamp.dae", True), "Lamp", "",
                              [("MaxFocusDistance", "2")])))
    return files + demoprops.files()


def place(m):
    m.start("PlayerStartArea_1")
    SHELL.place(m)
    # The cellar's own light falls on its south end, round the start; the lamp lights the rest.
    m.light("cellar_light", "0 2.6 -2.5", "0.5 0.46 0.42 1", 9)
    m.light(*ITEMS_LIGHT)
    m.light(*LAMP_ROOM_LIGHT)
    # Round the start, short of the lantern: where a new game begins (the level script's
    # hint on the lantern).
    m.area("cellar_start_area", "0 1 0.2", "7.6 2 2.4", "Script")
    m.entity("stand_1", "cellar_stand.ent", STAND_POS)
    m.entity("crate_1", "cellar_crate.ent", CRATE_POS)
    m.entity("lamp_1", "cellar_lamp.ent", LAMP_POS,
             variables=[("Lit", "false"), ("ConnectedLight", LAMP_ROOM_LIGHT[0]),
                        ("ConnectionLightAmount", "1"), ("ConnectionLightUseOnColor", "true"),
                        ("ConnectionLightUseSpec", "true")])
    for name, file_name, pos, variables in PLACED_ITEMS:
        m.entity(name, file_name, pos, variables=variables)
    for name, (x, _, z), _ in ITEM_POSTS:
        m.entity(name, "cellar_%s.ent" % name, fmt_list((x, 0, z)))
    m.entity("door_1", "cellar_door.ent", DOOR_POS,
             variables=[("Locked", "true"), ("PlayerInteractCallback", "Cellar_DoorInteract")])
    m.entity("lever_1", "cellar_lever.ent", LEVER_POS,
             variables=[("ConnectionStateChangeCallback", "Cellar_LeverMoved")])
    for part, _, (x, y, z) in CABINET_PARTS:
        m.entity("cabinet_" + part, "cellar_cabinet_%s.ent" % part,
                 fmt_list((CABINET_X + x, y, CABINET_Z + z)))
    drawer_z = CABINET_Z + (0.6 - DRAWER_SIZE[2]) / 2.0
    m.entity("drawer_1", "cellar_drawer.ent",
             fmt_list((CABINET_X, DRAWER_Y, drawer_z)))
    # Toward the drawer's front, so out it is in the open.
    m.entity("note_1", "cellar_note.ent",
             fmt_list((CABINET_X + 0.05, DRAWER_Y + 0.1, drawer_z + 0.15)),
             variables=[("NoteText", "cellar")])
