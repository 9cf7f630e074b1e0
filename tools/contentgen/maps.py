"""Map files for the map loader's tests, with the particle system and sound entity they use.

test/maps  test_map.map: fog and sky box settings, the entity file index, a player start and
           two script areas, three point lights, a spot light and a box light, a billboard
           connected to a light defined after it, a sound, a particle system, a fog area and
           six entity instances: test_door.ent once and test_crate.ent five times (four through
           the file index, one by file name); test_sparks.ps and test_hum.snt beside it.

The entity files themselves (test_door.ent, test_crate.ent) and their models come from the
entity item.
"""

from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/maps"
MAP_FILE = "test_map.map"
DOOR_ENT = "test_door.ent"
CRATE_ENT = "test_crate.ent"
SPARKS_PS = "test_sparks.ps"
HUM_SNT = "test_hum.snt"

# Placements the engine's tests check against: name -> (WorldPos, Rotation, Scale) texts.
DOOR = ("door_1", "2 0 -3", "0 1.5707964 0", "1 1 1")
CRATES = [
    ("crate_1", "-4 0.5 1", "0 0 0", "1 1 1"),
    ("crate_2", "-4 0.5 3", "0 0.7853982 0", "1 1 1"),
    ("crate_3", "-4 1.5 1", "0 0 0", "0.5 0.5 0.5"),
    ("crate_4", "-2 0.5 1", "0 0 0", "2 2 2"),
]
# The fifth crate names its file directly instead of through the index.
CRATE_BY_NAME = ("crate_5", "-2 0.5 4", "0 0 0", "1 1 1")


def placed(parent, tag, name, pos, rot="0 0 0", scale="1 1 1", **attrs):
    """An object of a map section: its name, the given attributes, then its placement."""
    el = parent.add(tag)
    el.set("Name", name)
    for key, value in attrs.items():
        el.set(key, value)
    el.set("WorldPos", pos)
    el.set("Rotation", rot)
    el.set("Scale", scale)
    return el


def _user_vars(parent, pairs):
    uv = parent.add("UserVariables")
    for name, value in pairs:
        uv.add("Var", {"Name": name, "Value": value})


def level(settings, entity_files, static_files=()):
    """The map's root and its MapContents: the MapData settings, (key, value) pairs in file
    order, and the file indices, a file's Id its place in its list."""
    root = Element("Level")
    data = root.add("MapData")
    for key, value in settings:
        data.set(key, value)
    contents = data.add("MapContents")
    for tag, paths in (("FileIndex_Decals", ()), ("FileIndex_Entities", entity_files),
                       ("FileIndex_StaticObjects", static_files)):
        index = contents.add(tag, {"NumOfFiles": str(len(paths))})
        for number, path in enumerate(paths):
            index.add("File", {"Id": str(number), "Path": path})
    return root, contents


def _map():
    root, contents = level((("FogActive", "true"), ("FogColor", "0.5 0.6 0.7 1"),
                            ("FogFalloffExp", "2"), ("FogStart", "5"), ("FogEnd", "40"),
                            ("FogCulling", "false"), ("SkyBoxActive", "true"),
                            ("SkyBoxColor", "0.1 0.2 0.3 1")),
                           (DOOR_ENT, CRATE_ENT))

    ents = contents.add("Entities")
    placed(ents, "Area", "PlayerStartArea_1", "0 1 0", "0 3.1415927 0", "1 1 1",
           ID="1", AreaType="PlayerStart")
    door_area = placed(ents, "Area", "ScriptArea_Door", "2 1 -2", "0 0 0", "2 2 1",
                       ID="2", AreaType="Script")
    _user_vars(door_area, [("ItemInteraction", "true"), ("PlayerLookAtCallback", "OnLook")])
    # No UserVariables: the script area loader must not see the door area's.
    placed(ents, "Area", "ScriptArea_Hall", "0 1 6", "0 0 0", "4 2 4", ID="3",
           AreaType="Script")

    # Connected to the lamp that comes later in the section.
    placed(ents, "Billboard", "lamp_halo", "0 3 0", "0 0 0", "1 1 1", ID="20",
           BillboardSize="0.5 0.5", BillboardType="Point", BillboardColor="1 0.5 0.25 1",
           ConnectLight="lamp_red")
    placed(ents, "PointLight", "lamp_red", "0 3 0", "0 0 0", "1 1 1", ID="10",
           DiffuseColor="1 0 0 1", Radius="6")
    placed(ents, "PointLight", "lamp_green", "5 3 0", "0 0 0", "1 1 1", ID="11",
           DiffuseColor="0 1 0 1", Radius="4")
    placed(ents, "PointLight", "lamp_blue", "-5 3 0", "0 0 0", "1 1 1", ID="12",
           DiffuseColor="0 0 1 1", Radius="4", FlickerActive="true", FlickerOnMinLength="0.1",
           FlickerOnMaxLength="0.2", FlickerOffMinLength="0.1", FlickerOffMaxLength="0.2")
    placed(ents, "SpotLight", "torch", "0 4 -4", "-0.5 0 0", "1 1 1", ID="13",
           DiffuseColor="1 1 0.8 1", Radius="8", FOV="0.8", CastShadows="true")
    placed(ents, "BoxLight", "ambient", "0 2 0", "0 0 0", "1 1 1", ID="14",
           DiffuseColor="0.2 0.2 0.25 1", Size="20 6 20", BlendFunc="1")
    placed(ents, "Sound", "hum", "1 1 1", "0 0 0", "1 1 1", ID="30", SoundEntityFile=HUM_SNT,
           UseDefault="true")
    placed(ents, "ParticleSystem", "sparks", "0 0.5 -3", "0 0 0", "1 1 1", ID="31",
           File=SPARKS_PS)
    placed(ents, "FogArea", "mist", "0 0 8", "0 0 0", "6 2 6", ID="32", Color="0.8 0.8 1 1",
           Start="0", End="3", FalloffExp="1")

    placed(ents, "Entity", DOOR[0], DOOR[1], DOOR[2], DOOR[3], ID="40", FileIndex="0")
    for number, (name, pos, rot, scale) in enumerate(CRATES):
        crate = placed(ents, "Entity", name, pos, rot, scale, ID=str(41 + number),
                       FileIndex="1")
        if number == 0:
            _user_vars(crate, [("Health", "25")])
    name, pos, rot, scale = CRATE_BY_NAME
    placed(ents, "Entity", name, pos, rot, scale, ID="45", Filename=CRATE_ENT)
    return serialise(root)


def _sparks():
    root = Element("ParticleSystem")
    root.add("ParticleEmitter", {"Name": "sparks", "MaxParticleNum": "8",
                                 "ParticlesPerSecond": "20", "MinLifeSpan": "0.5",
                                 "MaxLifeSpan": "1"})
    return serialise(root)


def _hum():
    root = Element("SoundEntity")
    root.add("SOUNDS").add("Main").add("Sound", {"File": "test_hum"})
    root.add("PROPERTIES", {"Volume": "0.5", "MinDistance": "1", "MaxDistance": "12",
                            "Loop": "true", "Stream": "false"})
    return serialise(root)


@item("test_map")
def test_map():
    yield FOLDER + "/" + MAP_FILE, _map()
    yield FOLDER + "/" + SPARKS_PS, _sparks()
    yield FOLDER + "/" + HUM_SNT, _hum()
