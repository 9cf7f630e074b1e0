"""The demo level: three rooms a player walks through, with everything the engine draws,
simulates and plays in one place.

test/demo  demo_level.map: a hall, a store room north of it behind a hinged door and a pool
           room east of it through an opening. Floors are plane primitives; walls, ceilings,
           a pillar and a floating slab are static boxes in four materials. Two spot lights
           with shadows shine down in the hall, on the slab and past the pillar; a point light
           lights each room and a box light fills each room's interior, every light's reach
           kept inside its own room. Three crates fall onto the floors at load, a looping hum plays in the hall,
           sparks rise in the pool room, mist fills the store room, a water surface with world
           reflection lies in the pool room, and path nodes lead from the hall to the others.
           Beside it: the entity files (door, crate) with their models, the surface file
           "materials.cfg" (crates knock with an impact sound), the sound entity, particle and
           material files, the textures, two generated sounds and the HUD skin.
"""

import math
import struct

from . import guiskin, tga
from .collada import Texture
from .entities import crate_model_data, door_model_data, entity_file, parts_model
from .maps import level, placed
from .material import material_file
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/demo"
MAP_FILE = "demo_level.map"
DOOR_ENT = "demo_door.ent"
CRATE_ENT = "demo_crate.ent"
SURFACES = "materials.cfg"
HUD_SKIN = "demo_hud.skin"
SOUND_RATE = 22050

# Texture name -> (colour, physics material).
MATERIALS = [
    ("demo_stone", (150, 150, 150), "Stone"),
    ("demo_plaster", (210, 205, 190), "Stone"),
    ("demo_wood", (150, 100, 50), "Wood"),
    ("demo_metal", (110, 120, 140), "Metal"),
]

# Tones the test listens for, in Hz.
HUM_HZ = 220.0
IMPACT_HZ = 660.0

# Rooms as (name, floor material, x0, z0, x1, z1); the floor is at y = 0, walls are 3 m high.
ROOMS = [
    ("hall", "demo_stone", -6.0, -6.0, 6.0, 6.0),
    ("store", "demo_plaster", -6.0, -14.0, 6.0, -6.0),
    ("pool", "demo_plaster", 6.0, -6.0, 14.0, 6.0),
]
WALL_HEIGHT = 3.0
WALL_THICKNESS = 0.2
# The doorway in the hall's north wall (x range) and the opening to the pool room (z range).
# The door's hinge post fills the doorway's west 20 cm: no face of it lies in a wall's face.
# The closed panel reaches to 1 cm short of the east side, what its far corner needs to swing.
DOORWAY = (-0.7, 0.51)
# The lintel starts at the top of the hinge post, 2.5 cm above the panel.
DOOR_HEIGHT = 2.0
OPENING = (-1.0, 1.0)

PLAYER_START = (0.0, 0.0, 4.0)
# The door's hinge post stands at the doorway's west side; the panel closes the doorway.
DOOR_POS = (-0.6, 0.0, -6.0)
# The slab the spot light shines on, its shadow and a lit floor point beside it.
SLAB_CENTRE = (-3.5, 1.0, 2.0)
SLAB_SIZE = (1.2, 0.1, 1.2)
SPOT_POS = (-3.5, 2.9, 2.0)
PILLAR_POS = (3.5, 1.25, 2.0)
# The second shadowed lamp, half a metre north of the pillar: the pillar's shadow falls on
# the floor south of it.
LAMP_POS = (3.5, 2.9, 1.2)
# The rooms' own lamps, (name, position, radius, colour): each radius ends within the
# thickness of the nearest wall.
ROOM_LAMPS = [
    ("hall_fill", (1.5, 2.6, -2.0), 4.0, "0.9 0.85 0.75 1"),
    ("store_lamp", (0.0, 2.5, -10.0), 4.0, "0.8 0.9 1 1"),
    ("pool_lamp", (10.0, 2.5, 0.0), 4.0, "0.6 0.8 1 1"),
]
# The fill every room gets from its box light.
AMBIENT = "0.2 0.2 0.22 1"
CRATES = [
    ("crate_1", (2.0, 1.5, 1.0), "demo_crate.ent"),
    ("crate_2", (2.9, 2.0, -2.0), "demo_crate.ent"),
    ("crate_3", (-2.0, 1.2, -10.0), "demo_crate.ent"),
]
CRATE_SIZE = 0.5
WATER = (8.0, -2.0, 12.0, 2.0, 0.02)  # x0, z0, x1, z1, height
PATH_NODES = [
    ("node_hall_south", (0.0, 0.0, 3.0)),
    ("node_hall_centre", (0.0, 0.0, 0.0)),
    ("node_hall_north", (0.0, 0.0, -4.0)),
    ("node_hall_east", (4.5, 0.0, 0.0)),
    ("node_pool_west", (8.0, 0.0, 0.0)),
    ("node_pool_east", (12.0, 0.0, 4.0)),
]


def _vec(v):
    return " ".join("%g" % c for c in v)


# -- sounds -----------------------------------------------------------------------------------

def wav_file(samples, rate=SOUND_RATE):
    """16-bit mono PCM: the RIFF header, then the samples (floats in -1..1)."""
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                    for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    return header + fmt + b"data" + struct.pack("<I", len(data)) + data


def tone(hz, seconds, amplitude, decay=0.0, rate=SOUND_RATE):
    """A sine; with decay, an exponential fade of that many nepers per second."""
    count = int(round(seconds * rate))
    return [amplitude * math.exp(-decay * i / rate) * math.sin(2 * math.pi * hz * i / rate)
            for i in range(count)]


def _sound_entity(sound, loop, volume, min_dist, max_dist):
    root = Element("SoundEntity")
    root.add("SOUNDS").add("Main").add("Sound", {"File": sound})
    root.add("PROPERTIES", {"Volume": volume, "MinDistance": min_dist, "MaxDistance": max_dist,
                            "Loop": "true" if loop else "false", "Stream": "false",
                            "Use3D": "true", "Blockable": "false", "Priority": "5"})
    return serialise(root)


def _surfaces():
    root = Element("Materials")
    # Crates knock on every floor and raise a puff of dust; a crate wins its contacts, so the
    # floor's own (none) does not matter.
    crate = root.add("Material", {"Name": "Crate", "Elasticity": "0.1", "StaticFriction": "0.6",
                                  "KineticFriction": "0.5", "Priority": "2"})
    crate.add("Impact", {"MinSpeed": "1", "SoundName": "demo_impact", "PSName": "demo_dust"})
    # Every floor the player can stand on names the step sound heard on it: a surface without
    # one is silent underfoot. A crate's lid sounds like wood.
    crate.set("StepType", "wood")
    for name, step in (("Stone", "rock"), ("Wood", "wood"), ("Metal", "metal"),
                       ("Default", "rock")):
        root.add("Material", {"Name": name, "Elasticity": "0", "StaticFriction": "0.7",
                              "KineticFriction": "0.6", "Priority": "0", "StepType": step})
    # The hall's pool: wading splashes, and what falls in knocks as crates do.
    water = root.add("Material", {"Name": "Water", "Elasticity": "0", "StaticFriction": "0.2",
                                  "KineticFriction": "0.1", "Priority": "1", "StepType": "water"})
    water.add("Impact", {"MinSpeed": "1", "SoundName": "demo_impact"})
    # The game's demo cellar: its floor and walls sound like stone under the player's feet.
    root.add("Material", {"Name": "CellarStone", "Elasticity": "0", "StaticFriction": "0.7",
                          "KineticFriction": "0.6", "Priority": "0", "StepType": "rock"})
    return serialise(root)


# -- materials, textures, models ----------------------------------------------------------------

def _flat(colour, size=8):
    return tga.encode(size, size, [[colour] * size for _ in range(size)])


def _water_material():
    root = Element("Material")
    root.add("Main", {"Type": "water", "PhysicsMaterial": "Default"})
    units = root.add("TextureUnits")
    units.add("Diffuse", {"File": "demo_water.tga", "Type": "2D", "MipMaps": "true",
                          "Wrap": "Repeat"})
    units.add("NMap", {"File": "demo_water_nrm.tga", "Type": "2D", "MipMaps": "true",
                       "Wrap": "Repeat"})
    specific = root.add("SpecificVariables")
    for name, value in (("HasReflection", "true"), ("ReflectionFadeStart", "0"),
                        ("ReflectionFadeEnd", "0"), ("WaveAmplitude", "0.5"),
                        ("FrenselBias", "0.3"), ("LargeSurface", "true")):
        specific.add("Var", {"Name": name, "Value": value})
    return serialise(root)


def _spark_material():
    root = Element("Material")
    root.add("Main", {"Type": "translucent", "PhysicsMaterial": "Default", "BlendMode": "Add",
                      "DepthTest": "true"})
    root.add("TextureUnits").add("Diffuse", {"File": "demo_spark.tga", "Type": "2D",
                                             "MipMaps": "false", "Wrap": "Clamp"})
    return serialise(root)


def _spark_texture(size=16):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - (size - 1) / 2.0, y - (size - 1) / 2.0) / (size / 2.0)
            v = max(0, int(round(255 * (1 - d))))
            row.append((v, int(v * 0.8), int(v * 0.4)))
        rows.append(row)
    return tga.encode(size, size, rows)


def _material_files():
    files = []
    for name, colour, physics in MATERIALS:
        files.append((FOLDER + "/" + name + ".tga", _flat(colour)))
        files.append((FOLDER + "/" + name + ".mat", material_file(name + ".tga",
                                                                  physics_material=physics)))
    files.append((FOLDER + "/demo_water.tga", _flat((40, 90, 120))))
    # A flat normal map: (0, 0, 1) in the usual 0..255 encoding.
    files.append((FOLDER + "/demo_water_nrm.tga", _flat((128, 128, 255))))
    files.append((FOLDER + "/demo_water.mat", _water_material()))
    files.append((FOLDER + "/demo_spark.tga", _spark_texture()))
    files.append((FOLDER + "/demo_spark.mat", _spark_material()))
    return files


def box_model_name(material):
    return "demo_box_%s.dae" % material.split("_")[1]


def _texture(name):
    return Texture(name, name + ".tga")


# -- entity files ------------------------------------------------------------------------------

# The panel clears the floor by a little more than 2 cm, so that it swings free.
DOOR_PARTS = (("Frame", (0.2, 2.0, 0.2)), ("Panel", (1.0, 1.95, 0.1)))


def door_entity():
    # Swings either way, a quarter turn and a bit.
    data = door_model_data("demo_door.dae", DOOR_PARTS, "Wood", "5",
                           {"Material": "Wood", "AngularDamping": "0.5", "LinearDamping": "0.1"},
                           "3", ("-100", "100"))
    return entity_file(data, "Door", "Hinged")


def crate_entity():
    data = crate_model_data("demo_crate.dae", CRATE_SIZE, "2", {"Material": "Crate"})
    return entity_file(data, "Prop", "Crate")


# -- the map ------------------------------------------------------------------------------------

def walls():
    """(name, centre, size, material) of every static box: walls, the lintel, pillar, slab,
    ceilings."""
    t, h = WALL_THICKNESS, WALL_HEIGHT
    out = []

    def wall(name, x0, z0, x1, z1, material="demo_stone", y0=0.0, y1=h):
        centre = ((x0 + x1) / 2.0, (y0 + y1) / 2.0, (z0 + z1) / 2.0)
        size = (max(x1 - x0, t), y1 - y0, max(z1 - z0, t))
        out.append((name, centre, size, material))

    # Hall: south and west walls whole, the north one around the doorway, the east one
    # around the opening to the pool room.
    wall("hall_south", -6, 6, 6, 6)
    wall("hall_west", -6, -6, -6, 6)
    wall("hall_north_w", -6, -6, DOORWAY[0], -6)
    wall("hall_north_e", DOORWAY[1], -6, 6, -6)
    wall("hall_lintel", DOORWAY[0], -6, DOORWAY[1], -6, y0=DOOR_HEIGHT)
    wall("hall_east_s", 6, OPENING[1], 6, 6)
    wall("hall_east_n", 6, -6, 6, OPENING[0])
    wall("store_north", -6, -14, 6, -14, "demo_plaster")
    wall("store_west", -6, -14, -6, -6, "demo_plaster")
    wall("store_east", 6, -14, 6, -6, "demo_plaster")
    wall("pool_north", 6, -6, 14, -6, "demo_metal")
    wall("pool_south", 6, 6, 14, 6, "demo_metal")
    wall("pool_east", 14, -6, 14, 6, "demo_metal")
    out.append(("pillar", PILLAR_POS, (0.6, 2.5, 0.6), "demo_wood"))
    out.append(("slab", SLAB_CENTRE, SLAB_SIZE, "demo_wood"))
    # Ceilings on the walls, edge to edge: no two overlap, so no two faces that show share a
    # plane.
    for name, x0, z0, x1, z1 in (("hall", -6 - t / 2, -6, 6 + t / 2, 6 + t / 2),
                                 ("store", -6 - t / 2, -14 - t / 2, 6 + t / 2, -6),
                                 ("pool", 6 + t / 2, -6 - t / 2, 14 + t / 2, 6 + t / 2)):
        wall(name + "_ceiling", x0, z0, x1, z1, "demo_plaster", y0=h, y1=h + t)
    return out


def _map():
    root, contents = level((("FogActive", "false"), ("FogColor", "0.3 0.3 0.35 1"),
                            ("FogStart", "10"), ("FogEnd", "40"), ("FogFalloffExp", "1"),
                            ("FogCulling", "false"), ("SkyBoxActive", "false"),
                            ("SkyBoxColor", "0 0 0 1")),
                           (DOOR_ENT, CRATE_ENT),
                           [box_model_name(name) for name, _, _ in MATERIALS])

    statics = contents.add("StaticObjects")
    material_index = {name: number for number, (name, _, _) in enumerate(MATERIALS)}
    for number, (name, centre, size, material) in enumerate(walls()):
        statics.add("StaticObject", {"Name": name, "ID": str(100 + number),
                                     "FileIndex": str(material_index[material]),
                                     "WorldPos": _vec(centre), "Rotation": "0 0 0",
                                     "Scale": _vec(size)})

    prims = contents.add("Primitives")
    for number, (name, material, x0, z0, x1, z1) in enumerate(ROOMS):
        prims.add("Plane", {"Name": name + "_floor", "ID": str(200 + number),
                            "Material": material + ".mat", "WorldPos": _vec((x0, 0, z0)),
                            "StartCorner": _vec((x0, 0, z0)), "EndCorner": _vec((x1, 0, z1)),
                            "Corner1UV": "0 0", "Corner2UV": _vec((x1 - x0, 0)),
                            "Corner3UV": _vec((x1 - x0, z1 - z0)),
                            "Corner4UV": _vec((0, z1 - z0))})
    x0, z0, x1, z1, y = WATER
    prims.add("Plane", {"Name": "pool_water", "ID": "210", "Material": "demo_water.mat",
                        "WorldPos": _vec((x0, y, z0)), "StartCorner": _vec((x0, y, z0)),
                        "EndCorner": _vec((x1, y, z1)), "CastShadows": "false",
                        "Collides": "false", "Corner1UV": "0 0", "Corner2UV": "4 0",
                        "Corner3UV": "4 4", "Corner4UV": "0 4"})

    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStartArea_1", _vec(PLAYER_START), ID="1", AreaType="PlayerStart")
    for number, (name, pos) in enumerate(PATH_NODES):
        placed(ents, "Area", name, _vec(pos), ID=str(2 + number), AreaType="PathNode")
    # Only spot lights have shadow maps. Each light stays inside its room: a point light's
    # radius ends within the walls around it, a spot's cone meets the floor inside the room,
    # and each room has its own box light of ambient fill over its interior.
    # The spots point straight down: the floor stops them, whatever their radius.
    placed(ents, "SpotLight", "hall_spot", _vec(SPOT_POS), "-1.5707964 0 0", ID="10",
           DiffuseColor="1.6 1.6 1.6 1", Radius="8", FOV="1.2", Aspect="1", CastShadows="true")
    placed(ents, "SpotLight", "hall_lamp", _vec(LAMP_POS), "-1.5707964 0 0", ID="11",
           DiffuseColor="1.6 1.45 1.1 1", Radius="8", FOV="1.4", Aspect="1",
           CastShadows="true")
    for number, (name, pos, radius, colour) in enumerate(ROOM_LAMPS):
        placed(ents, "PointLight", name, _vec(pos), ID=str(12 + number), DiffuseColor=colour,
               Radius="%g" % radius, CastShadows="false")
    for number, (name, _, x0, z0, x1, z1) in enumerate(ROOMS):
        # To the middle of the walls around the room: the next room's faces are 10 cm
        # further, and the faces inside a doorway or opening get fill from both sides.
        placed(ents, "BoxLight", name + "_ambient", _vec(((x0 + x1) / 2, WALL_HEIGHT / 2,
                                                          (z0 + z1) / 2)),
               ID=str(16 + number), DiffuseColor=AMBIENT,
               Size=_vec((x1 - x0, WALL_HEIGHT + 0.1, z1 - z0)), BlendFunc="1")
    placed(ents, "Sound", "hum", "3 1 3", ID="20", SoundEntityFile="demo_hum.snt",
           UseDefault="true")
    placed(ents, "ParticleSystem", "sparks", "10 0.3 -2", ID="21", File="demo_sparks.ps")
    placed(ents, "FogArea", "mist", "0 1.5 -10", scale="12 3 8", ID="22",
           Color="0.35 0.38 0.42 1", Start="0", End="6", FalloffExp="1")
    placed(ents, "Entity", "door_1", _vec(DOOR_POS), ID="30", FileIndex="0")
    for number, (name, pos, _) in enumerate(CRATES):
        placed(ents, "Entity", name, _vec(pos), ID=str(31 + number), FileIndex="1")
    return serialise(root)


def _points(name, count, rate, life, size, end_size, velocity, colour, respawn, gravity=None):
    """A particle system of one emitter of spark points, each pair a (min, max) range."""
    attrs = {"Name": name, "PEType": "User", "MaxParticleNum": count,
             "ParticlesPerSecond": rate, "StartTimeOffset": "0", "WarmUpTime": "0",
             "MinLifeSpan": life[0], "MaxLifeSpan": life[1], "Material": "demo_spark.mat",
             "DrawType": "Point", "MinStartSize": size[0], "MaxStartSize": size[1],
             "StartRelSize": "1", "MiddleRelSize": "1", "MiddleRelSizeTime": "0.5",
             "MiddleRelSizeLength": "0.1", "EndRelSize": end_size, "StartVelType": "Box",
             "MinStartVel": velocity[0], "MaxStartVel": velocity[1]}
    if gravity is not None:
        attrs.update(GravityType="Vector", GravityAcc=gravity)
    attrs.update(CoordSystem="World", MinStartColor=colour[0], MaxStartColor=colour[1],
                 Respawn="true" if respawn else "false")
    root = Element("ParticleSystem")
    root.add("ParticleEmitter", attrs)
    return serialise(root)


def _sparks():
    return _points("sparks", "40", "30", ("0.8", "1.2"), ("0.1 0.1", "0.2 0.2"), "0.4",
                   ("-0.3 1 -0.3", "0.3 2 0.3"), ("1 0.8 0.4 1", "1 1 0.6 1"), True,
                   gravity="0 -1 0")


def _dust():
    """A short puff: eight particles, no respawn, so the system dies and leaves the world."""
    return _points("dust", "8", "200", ("0.3", "0.5"), ("0.05 0.05", "0.1 0.1"), "1",
                   ("-0.5 0.2 -0.5", "0.5 0.6 0.5"), ("0.5 0.45 0.4 1", "0.6 0.55 0.5 1"),
                   False)


def _commentary_glow():
    """What a commentary icon gives off while its recording plays: a slow rise of pale motes."""
    return _points("commentary_icon", "24", "12", ("1.5", "2"), ("0.04 0.04", "0.07 0.07"), "0.3",
                   ("-0.1 0.2 -0.1", "0.1 0.4 0.1"), ("0.7 0.8 1 1", "0.9 0.95 1 1"), True)


def _hud_skin():
    gfx = [(name, kind, (0.9, 0.75, 0.1, 1)) if name == "FrameBackground" else (name, kind, data)
           for name, kind, data in guiskin.GFX]
    return guiskin.skin_file(gfx)


@item("demo_level")
def demo_level():
    files = [(FOLDER + "/" + MAP_FILE, _map())]
    for name, _, _ in MATERIALS:
        box = parts_model((("Box", (1.0, 1.0, 1.0)),), _texture(name))
        files.append((FOLDER + "/" + box_model_name(name), box.to_bytes()))
    files.extend(_material_files())
    wood = _texture("demo_wood")
    files.append((FOLDER + "/demo_door.dae", parts_model(DOOR_PARTS, wood).to_bytes()))
    files.append((FOLDER + "/" + DOOR_ENT, door_entity()))
    crate = (("Crate", (CRATE_SIZE,) * 3),)
    files.append((FOLDER + "/demo_crate.dae", parts_model(crate, wood).to_bytes()))
    files.append((FOLDER + "/" + CRATE_ENT, crate_entity()))
    files.append((FOLDER + "/" + SURFACES, _surfaces()))
    files.append((FOLDER + "/demo_sparks.ps", _sparks()))
    files.append((FOLDER + "/demo_dust.ps", _dust()))
    # The game's commentary icons name it; it shares the sparks' material.
    files.append((FOLDER + "/ps_commentary_icon.ps", _commentary_glow()))
    # One second of hum, a whole number of periods, so the loop has no click.
    files.append((FOLDER + "/demo_hum.wav", wav_file(tone(HUM_HZ, 1.0, 0.3))))
    files.append((FOLDER + "/demo_impact.wav", wav_file(tone(IMPACT_HZ, 0.4, 0.8, decay=4.0))))
    files.append((FOLDER + "/demo_hum.snt", _sound_entity("demo_hum", True, "0.4", "2", "20")))
    files.append((FOLDER + "/demo_impact.snt",
                  _sound_entity("demo_impact", False, "1", "2", "25")))
    files.append((FOLDER + "/" + HUD_SKIN, _hud_skin()))
    return files
