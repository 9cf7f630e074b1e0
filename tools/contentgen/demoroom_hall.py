"""The demo's hall, north of the cellar. A gate (a move object) shuts the gateway in its north
wall; the wheel on the wall east of it raises the gate through an interact connection the
level script makes, 2.6 m up at two turns; a few centimetres up, the gate reaches a script
area in its gateway and the script tells the player, by its grinding (hall_gate_rise.snt, made
here) and a line, that the wheel turns the right way. On the way there: a flask of lamp oil on
a shelf on the east wall south of the pool and another on one beside the wheel, a script area
across the hall just past its south end where the script sets the hall's check point and
starts its music and the drip by the pool, a pool of liquid in a low stone basin by the east
wall with an examine area above the water, two bugs by the west wall, a plaque between
gateway and wheel with its sign area, and an insanity area across the way between pool and
gate. Its texts are the DemoHall entries of the language file; its music (hall_music.ogg,
eight seconds of a low fifth, encoded by the content build's Ogg encoder) and the drip
(hall_drip.snt, a fading tone) are made here.

    hall x -4..4, z -12..-26; gateway x -1..1 on z -26
    gate      x 0, z -26 (1.96 x 2.6 x 0.2 m)
    wheel     x 2.9, y 1.9, z -25.45, turned from (2.9, -24.6)
    plaque    x 1.9, y 1.9 on the north wall
    shelves   y 1.3: x 3.65, z -17 on the east wall; x 3.55 on the north wall, right of and
              below the wheel; a flask of oil on each
    pool      x 1.6..3.6, z -18..-22 (water 0.3 m deep), examined from (1, -17)
"""

import math

from . import critterfixtures, demolevel, demoprops, music
from .demobase import FOLDER, IRON, STONE, WATER, WOOD, Shell, box_ent, tiled_model
from .doorfixtures import CLICK, WHEEL_HINGE, WHEEL_HUB_POS, WHEEL_PARTS, WHEEL_POS, _hinge, \
    _two_part
from .entities import entity_file
from .mathutil import fmt
from .registry import PcmStream

# The slot in the ceilings the raised gate stands in, over the gateway.
GATE_SLOT = (-1.0, 1.0, -25.85, -26.15)
SHELL = Shell("hall", -4.0, 4.0, -12.0, -26.0, walls=("west", "east", "north"),
              doors={"north": [(-1.0, 1.0)]}, ceiling_holes=[GATE_SLOT])

GATE_SIZE = (1.96, 2.6, 0.2)
GATE_POS = "0 0 -26"
WHEEL_AT = (2.9, 1.9, -25.45)
# Where the wheel's lower stop counts from (degrees) and the stretch before it that counts as
# at the stop: its ratchet lets it give half a degree the wrong way, which reaches it. The gate
# rises with the share of the wheel's whole turn, so at rest it stands 1 / 721 of its way up.
WHEEL_BACK = -1
WHEEL_BACK_RANGE = 0.8
PLAQUE_AT = (1.9, 1.9, -25.78)
# The pool's basin: x0, x1, z0 (south), z1 (north), rim height and thickness.
POOL = (1.6, 3.6, -18.0, -22.0, 0.3, 0.2)
DRIP = "hall_drip"
GATE_RISE = "hall_gate_rise"
# Just over the top of the gate at rest, in its gateway: the gate reaches it a few centimetres
# up, a tenth of a turn of the wheel the right way.
GATE_RISING_AREA = ("hall_gate_rising", "0 2.75 -26", "1.8 0.1 0.3")
MUSIC = "hall_music.ogg"
BUG = "hall_bug.ent"
# Lamp oil for the crypt ahead, each flask on a wooden shelf.
OIL = "hall_oil.ent"
SHELF_SIZE = (0.3, 0.05, 0.3)
SHELVES = [("hall_shelf_1", "hall_oil_1", (3.65, 1.3, -17.0)),
           ("hall_shelf_2", "hall_oil_2", (3.55, 1.3, -25.65))]
BUGS = [("hall_bug_1", "-3.5 0.05 -16.5"), ("hall_bug_2", "-3.5 0.05 -21")]


def _wheel():
    hinge = _hinge(*WHEEL_HINGE)
    data = _two_part("hall_wheel.dae", WHEEL_PARTS, WHEEL_HUB_POS, WHEEL_POS, 5, hinge)
    # A ratchet toward the top and stuck there: however it is let go, the raised gate stays up,
    # and the wheel cannot spring back off its stop and let the gate down again. Turned the
    # wrong way from where it rests, it gives half a degree against its ratchet, into its lower
    # stop, which clicks and tells the script that it goes no further.
    variables = [("MinLimit", str(WHEEL_BACK)), ("MinLimitRange", str(WHEEL_BACK_RANGE)),
                 ("MaxLimit", "720"), ("MaxLimitStuck", "true"), ("SpinDir", "ToMax"),
                 ("SkipMiddleState", "false"), ("MinLimitSound", CLICK),
                 ("MaxLimitSound", CLICK), ("MaxFocusDistance", "2.5")]
    return [(FOLDER + "/hall_wheel.dae", tiled_model(WHEEL_PARTS, IRON).to_bytes()),
            (FOLDER + "/hall_wheel.ent", entity_file(data, "Wheel", "", variables))]


# Above the slot the raised gate stands in a box of iron plates: (file, part, size, centre).
GATE_HEAD = [
    ("hall_gatehead_s.ent", "GateHeadS", (2.2, 2.2, 0.1), (0.0, 4.4, -25.8)),
    ("hall_gatehead_n.ent", "GateHeadN", (2.2, 2.2, 0.1), (0.0, 4.4, -26.2)),
    ("hall_gatehead_w.ent", "GateHeadW", (0.1, 2.2, 0.3), (-1.05, 4.4, -26.0)),
    ("hall_gatehead_e.ent", "GateHeadE", (0.1, 2.2, 0.3), (1.05, 4.4, -26.0)),
    ("hall_gatehead_top.ent", "GateHeadTop", (2.0, 0.1, 0.3), (0.0, 5.45, -26.0)),
]


def _gate_head():
    files = []
    for file_name, part, size, _ in GATE_HEAD:
        files += box_ent(file_name, part, size, 0, "StaticProp", "", lift=False, texture=IRON)
    return files


def _pool_pieces():
    """(file, part, size, centre) of the basin's four rims and the water's floor."""
    x0, x1, z0, z1, height, thick = POOL
    cx, cz = (x0 + x1) / 2.0, (z0 + z1) / 2.0
    return [
        ("hall_pool_w.ent", "PoolW", (thick, height, z0 - z1), (x0 + thick / 2.0, cz)),
        ("hall_pool_e.ent", "PoolE", (thick, height, z0 - z1), (x1 - thick / 2.0, cz)),
        ("hall_pool_s.ent", "PoolS", (x1 - x0 - 2 * thick, height, thick),
         (cx, z0 - thick / 2.0)),
        ("hall_pool_n.ent", "PoolN", (x1 - x0 - 2 * thick, height, thick),
         (cx, z1 + thick / 2.0)),
    ]


def _water_files():
    files = []
    x0, x1, z0, z1, _, thick = POOL
    files += box_ent("hall_water.ent", "Water", (x1 - x0 - 2 * thick, 0.02, z0 - z1 - 2 * thick),
                     0, "StaticProp", "", texture=WATER)
    return files


def _drip_files():
    tone = demolevel.tone(880, 0.6, 0.25, decay=8.0) + [0.0] * 11025
    return [(FOLDER + "/" + DRIP + ".wav", demolevel.wav_file(tone)),
            (FOLDER + "/" + DRIP + ".snt",
             demolevel._sound_entity(DRIP + ".wav", True, "0.4", "1", "10"))]


def _gate_rise_files():
    """A second and a half of iron grinding in its slot: a low rumble under noise that judders
    a dozen times a second, swelling in and dying away."""
    rate = demolevel.SOUND_RATE
    count = int(1.5 * rate)
    seed, samples = 12345, []
    for i in range(count):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        noise = seed / 0x3FFFFFFF - 1.0
        t = i / rate
        judder = (0.5 + 0.5 * math.sin(2 * math.pi * 12 * t)) ** 2
        swell = min(1.0, t / 0.15) * min(1.0, (1.5 - t) / 0.4)
        samples.append(swell * (0.45 * noise * judder + 0.3 * math.sin(2 * math.pi * 55 * t)))
    return [(FOLDER + "/" + GATE_RISE + ".wav", demolevel.wav_file(samples)),
            (FOLDER + "/" + GATE_RISE + ".snt",
             demolevel._sound_entity(GATE_RISE + ".wav", False, "1", "2", "20"))]


def _music_file():
    """Eight seconds of a low fifth that swells and falls, so that its loop has no seam."""
    rate = demolevel.SOUND_RATE
    count = 8 * rate
    def at(i):
        t = 2 * math.pi * i / rate
        return math.sin(math.pi * i / count) ** 2 * (math.sin(110 * t) + 0.6 * math.sin(165 * t))

    samples = [0.25 * at(i) for i in range(count)]
    rel = FOLDER + "/" + MUSIC
    return [(rel, PcmStream(demolevel.wav_file(samples, rate), music.serial(rel)))]


def entity_files():
    files = SHELL.entity_files()
    files += box_ent("hall_gate.ent", "Gate", GATE_SIZE, 0, "MoveObject", "",
                     [("MoveObjectType", "Linear"), ("MoveAxis", "y"), ("OpenAcc", "4"),
                      ("OpenSpeed", "2"), ("CloseAcc", "9"), ("CloseSpeed", "5")],
                     texture=IRON)
    files += _gate_head()
    files += _wheel()
    files += box_ent("hall_plaque.ent", "Plaque", (0.8, 0.5, 0.04), 0, "StaticProp", "",
                     lift=False, texture=IRON)
    for file_name, part, size, _ in _pool_pieces():
        files += box_ent(file_name, part, size, 0, "StaticProp", "")
    files += _water_files()
    files.append((FOLDER + "/" + BUG, entity_file(
        critterfixtures._critter_data(critterfixtures.BUG_MODEL, critterfixtures.BUG_RADIUS,
                                      False), "CritterBug", "", critterfixtures.BUG_VARS)))
    files += box_ent("hall_shelf.ent", "Shelf", SHELF_SIZE, 0, "StaticProp", "", lift=False,
                     texture=WOOD)
    files.append(demoprops.oil_file(OIL, [("MaxFocusDistance", "2.5")]))
    files += _drip_files()
    files += _gate_rise_files()
    files += _music_file()
    return files


def _pos(x, y, z):
    return "%s %s %s" % (fmt(x), fmt(y), fmt(z))


def place(m):
    m.start("DemoStart_Hall")
    SHELL.place(m)
    m.light("hall_light", "0 2.6 -19", "0.5 0.5 0.55 1", 12)
    m.light("hall_gate_light", "0 2.6 -24", "0.45 0.42 0.4 1", 5)
    # Across the hall a step past its south end: who walks north passes through it.
    m.area("Hall_EnterArea", "0 1 -15", "7.6 2 2", "Script")
    m.entity("hall_gate", "hall_gate.ent", GATE_POS)
    m.area(*GATE_RISING_AREA, "Script")
    for file_name, _, _, centre in GATE_HEAD:
        m.entity(file_name[:-4], file_name, _pos(*centre))
    m.entity("hall_wheel", "hall_wheel.ent", _pos(*WHEEL_AT),
             variables=[("ConnectionStateChangeCallback", "Hall_OnWheel")])
    m.entity("hall_plaque", "hall_plaque.ent", _pos(*PLAQUE_AT))
    m.area("hall_sign", _pos(PLAQUE_AT[0], PLAQUE_AT[1], PLAQUE_AT[2] + 0.05), "0.9 0.6 0.12",
           "Sign", variables=[("TextCat", "DemoHall"), ("TextEntry", "GateSign")])
    m.area("hall_insanity", "0 1 -22", "3 2 2", "Insanity",
           variables=[("AutoDisable", "true")])

    x0, x1, z0, z1, height, _ = POOL
    cx, cz = (x0 + x1) / 2.0, (z0 + z1) / 2.0
    for file_name, _, _, (x, z) in _pool_pieces():
        m.entity(file_name[:-4], file_name, _pos(x, 0, z))
    m.entity("hall_water", "hall_water.ent", _pos(cx, 0, cz))
    m.area("hall_pool", _pos(cx, height / 2.0, cz), "%s %s %s" % (
        fmt(x1 - x0), fmt(height), fmt(z0 - z1)), "Liquid",
        variables=[("Density", "40"), ("LinearViscosity", "4"), ("AngularViscosity", "4"),
                   ("PhysicsMaterial", "Water"), ("PlayerSpeedMul", "0.5")])
    m.area("hall_pool_examine", _pos(cx, height + 0.85, cz), "%s 1.6 %s" % (
        fmt(x1 - x0), fmt(z0 - z1)), "Examine",
        variables=[("DescCat", "DemoHall"), ("DescEntry", "PoolExamine")])
    for name, pos in BUGS:
        m.entity(name, BUG, pos)
    # The flask stands on its shelf: the item's box is 0.2 m.
    for shelf, oil, (x, y, z) in SHELVES:
        m.entity(shelf, "hall_shelf.ent", _pos(x, y, z))
        m.entity(oil, OIL, _pos(x, y + SHELF_SIZE[1] / 2.0 + 0.1, z))
