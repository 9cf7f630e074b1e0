"""Maps with static geometry, for the map loader's merging of static objects.

test/static  static_room.map: a 60 x 60 m room with a plane-primitive floor and wall, four
             clusters of 50 static 1 m boxes (one in each corner of the room, each cluster
             using the four box materials in turn), ten boxes of the last cluster without
             shadows, a pillar whose mesh has an ordinary collider, a "_collider" and a
             "_charcollider" sub-mesh, a box that does not collide, a decal on the floor and an
             object combo of three boxes; the box models, textures and materials beside it.
bench/static bench_static.map: 2,000 static rocks of 168 triangles in four materials over a
             200 x 200 m field (about 336,000 triangles), for the loading benchmark only.
"""

from . import meshes, tga
from .collada import Document, Geometry, Node, Texture
from .material import material_file
from .registry import item
from .xmlout import Element, serialise

TEST_FOLDER = "test/static"
ROOM_MAP = "static_room.map"
BENCH_FOLDER = "bench/static"
BENCH_MAP = "bench_static.map"

# Texture name -> (colour, physics material). Stone and plaster share a physics material, so
# their boxes share static bodies while keeping meshes of their own.
MATERIALS = [
    ("static_stone", (128, 128, 128), "Rock"),
    ("static_wood", (140, 90, 40), "Wood"),
    ("static_metal", (90, 100, 120), "Metal"),
    ("static_plaster", (220, 215, 200), "Rock"),
]
DECAL_MATERIAL = "static_decal"

# Cluster centres (x, z); each cluster is 5 x 10 boxes 1.5 m apart, well inside one tree node.
CLUSTERS = [(-20.0, -20.0), (20.0, -20.0), (-20.0, 20.0), (20.0, 20.0)]
CLUSTER_COLUMNS = 5
CLUSTER_ROWS = 10
SPACING = 1.5
# Boxes of the last cluster whose index in the cluster is below this cast no shadows; they all
# use the stone material (index % 4 == 0 boxes among them) or the others in turn.
UNSHADOWED = 10
# IDs of the boxes of the object combo (the first three boxes of the first cluster).
COMBO_IDS = (1000, 1001, 1002)
PILLAR_POS = (-17.0, 0.0, -14.0)
LOOSE_BOX_POS = (-23.0, 0.5, -26.0)


def _texture(name, colour):
    rows = [[colour] * 8 for _ in range(8)]
    return tga.encode(8, 8, rows)


def _material_files(folder, with_decal=True):
    files = []
    for name, colour, physics in MATERIALS:
        files.append((folder + "/" + name + ".tga", _texture(name, colour)))
        files.append((folder + "/" + name + ".mat", material_file(name + ".tga",
                                                                  physics_material=physics)))
    if with_decal:
        files.append((folder + "/" + DECAL_MATERIAL + ".tga", _texture(DECAL_MATERIAL,
                                                                       (30, 30, 30))))
        files.append((folder + "/" + DECAL_MATERIAL + ".mat",
                      material_file(DECAL_MATERIAL + ".tga", material_type="decal")))
    return files


def _box_model(name, texture):
    tex = Texture(texture, texture + ".tga")
    doc = Document([Node(name, geometry=Geometry(name + "-mesh", name, meshes.box(), tex))])
    return doc.to_bytes()


def box_model_name(index):
    return "static_box_%s.dae" % MATERIALS[index][0].split("_")[1]


def _pillar_model():
    def collider(name, size, translate):
        mesh = meshes.box(size, normal_per_corner=False, uvs=False)
        return Node(name, translate=translate, geometry=Geometry(name + "-mesh", name, mesh))

    tex = Texture("static_stone", "static_stone.tga")
    pillar = Node("Pillar", translate=(0.0, 1.5, 0.0),
                  geometry=Geometry("Pillar-mesh", "Pillar", meshes.box((1.0, 3.0, 1.0)), tex))
    # An ordinary collider shape of the pillar: a collider body of its own.
    pillar.add(collider("_collider_box", (1.2, 3.0, 1.2), (0.0, 0.0, 0.0)))
    # Collision-only sub-meshes: a plinth for everything, a fence for characters only.
    plinth = collider("_collider_mesh_plinth", (2.0, 0.2, 2.0), (0.0, 0.1, 0.0))
    fence = collider("_charcollider_mesh_fence", (3.0, 1.0, 0.1), (0.0, 0.5, 1.5))
    return Document([pillar, plinth, fence]).to_bytes()


def room_boxes():
    """(name, id, position, material index, casts shadows) of every cluster box."""
    boxes = []
    for cluster, (cx, cz) in enumerate(CLUSTERS):
        for i in range(CLUSTER_COLUMNS * CLUSTER_ROWS):
            col, row = i % CLUSTER_COLUMNS, i // CLUSTER_COLUMNS
            x = cx + (col - (CLUSTER_COLUMNS - 1) / 2.0) * SPACING
            z = cz + (row - (CLUSTER_ROWS - 1) / 2.0) * SPACING
            shadows = not (cluster == len(CLUSTERS) - 1 and i < UNSHADOWED)
            boxes.append(("box_%d_%d" % (cluster, i), 1000 + cluster * 100 + i,
                          (x, 0.5, z), i % len(MATERIALS), shadows))
    return boxes


def _vec(v):
    return " ".join(repr(float(c)) for c in v)


def _decal(parent):
    decal = parent.add("Decal", {"Name": "floor_stain", "Color": "0.5 0.4 0.3 1", "ID": "3000",
                                 "MaterialIndex": "0"})
    # A 2 x 2 m quad lying 1 cm above the floor near the first cluster.
    corners = [(-21.0, 0.01, -9.0), (-19.0, 0.01, -9.0), (-19.0, 0.01, -7.0),
               (-21.0, 0.01, -7.0)]
    mesh = decal.add("DecalMesh", {"NumVerts": "4", "NumInds": "6"})
    mesh.add("Positions", {"Array": " ".join("%g %g %g 1" % c for c in corners)})
    mesh.add("Normals", {"Array": " ".join(["0 1 0"] * 4)})
    mesh.add("TexCoords", {"Array": "0 0 0 1 0 0 1 1 0 0 1 0"})
    mesh.add("Tangents", {"Array": " ".join(["1 0 0 1"] * 4)})
    mesh.add("Indices", {"Array": "0 2 1 0 3 2"})


def _room_map():
    root = Element("Level")
    data = root.add("MapData")
    contents = data.add("MapContents")
    decals = contents.add("FileIndex_Decals", {"NumOfFiles": "1"})
    decals.add("File", {"Id": "0", "Path": DECAL_MATERIAL + ".mat"})
    contents.add("FileIndex_Entities", {"NumOfFiles": "0"})
    index = contents.add("FileIndex_StaticObjects", {"NumOfFiles": str(len(MATERIALS) + 1)})
    for number in range(len(MATERIALS)):
        index.add("File", {"Id": str(number), "Path": box_model_name(number)})
    index.add("File", {"Id": str(len(MATERIALS)), "Path": "static_pillar.dae"})

    statics = contents.add("StaticObjects")
    for name, oid, pos, material, shadows in room_boxes():
        attrs = {"Name": name, "ID": str(oid), "FileIndex": str(material),
                 "WorldPos": _vec(pos), "Rotation": "0 0 0", "Scale": "1 1 1"}
        if not shadows:
            attrs["CastShadows"] = "false"
        statics.add("StaticObject", attrs)
    statics.add("StaticObject", {"Name": "pillar", "ID": "2000", "FileIndex": str(len(MATERIALS)),
                                 "WorldPos": _vec(PILLAR_POS)})
    # Drawn but not in the physics.
    statics.add("StaticObject", {"Name": "loose_box", "ID": "2001", "FileIndex": "1",
                                 "WorldPos": _vec(LOOSE_BOX_POS), "Collides": "false"})

    prims = contents.add("Primitives")
    # A plane's positions start at its lowest corner; WorldPos puts that corner in place.
    prims.add("Plane", {"Name": "floor", "ID": "2100", "Material": "static_plaster.mat",
                        "WorldPos": "-30 0 -30", "StartCorner": "-30 0 -30", "EndCorner": "30 0 30",
                        "Corner1UV": "0 0", "Corner2UV": "30 0", "Corner3UV": "30 30",
                        "Corner4UV": "0 30"})
    prims.add("Plane", {"Name": "north_wall", "ID": "2101", "Material": "static_stone.mat",
                        "WorldPos": "-30 0 -30", "StartCorner": "-30 0 -30", "EndCorner": "30 4 -30", "CastShadows": "false",
                        "Corner1UV": "0 0", "Corner2UV": "30 0", "Corner3UV": "30 2",
                        "Corner4UV": "0 2"})

    _decal(contents.add("Decals"))
    combos = contents.add("StaticObjectCombos")
    combos.add("Combo", {"ID": "1", "ObjIds": " ".join(str(i) for i in COMBO_IDS)})
    contents.add("Entities")
    return serialise(root)


@item("test_static_room")
def test_static_room():
    files = [(TEST_FOLDER + "/" + ROOM_MAP, _room_map())]
    for number, (name, _, _) in enumerate(MATERIALS):
        files.append((TEST_FOLDER + "/" + box_model_name(number),
                      _box_model("Box", name)))
    files.append((TEST_FOLDER + "/static_pillar.dae", _pillar_model()))
    files.extend(_material_files(TEST_FOLDER))
    return files


# -- benchmark -------------------------------------------------------------------------------

BENCH_OBJECTS = 2000


def _bench_map():
    root = Element("Level")
    contents = root.add("MapData").add("MapContents")
    contents.add("FileIndex_Decals", {"NumOfFiles": "0"})
    contents.add("FileIndex_Entities", {"NumOfFiles": "0"})
    index = contents.add("FileIndex_StaticObjects", {"NumOfFiles": str(len(MATERIALS))})
    for number, (name, _, _) in enumerate(MATERIALS):
        index.add("File", {"Id": str(number), "Path": "bench_rock_%s.dae" % name.split("_")[1]})
    statics = contents.add("StaticObjects")
    for i in range(BENCH_OBJECTS):
        # A 50 x 40 grid 4 m apart, with a small deterministic jitter and turn.
        x = -98.0 + (i % 50) * 4.0 + ((i * 37) % 7) * 0.1
        z = -78.0 + (i // 50) * 4.0 + ((i * 53) % 5) * 0.1
        statics.add("StaticObject", {"Name": "rock_%d" % i, "ID": str(i),
                                     "FileIndex": str(i % len(MATERIALS)),
                                     "WorldPos": _vec((x, 0.5, z)),
                                     "Rotation": _vec((0.0, (i % 12) * 0.5, 0.0))})
    # The ground's centre is off the rocks' median: a tree cut taken at the median object's
    # lower edge would otherwise fall at the ground's edge and cut nothing.
    prims = contents.add("Primitives")
    prims.add("Plane", {"Name": "ground", "Material": "static_plaster.mat",
                        "WorldPos": "-104 0 -104", "StartCorner": "-104 0 -104",
                        "EndCorner": "100 0 100"})
    contents.add("Entities")
    return serialise(root)


@item("bench_static_map")
def bench_static_map():
    files = [(BENCH_FOLDER + "/" + BENCH_MAP, _bench_map())]
    for name, _, _ in MATERIALS:
        rock = "bench_rock_" + name.split("_")[1]
        tex = Texture(name, name + ".tga")
        doc = Document([Node(rock, geometry=Geometry(rock + "-mesh", rock,
                                                      meshes.sphere(12, 8, 0.8), tex))])
        files.append((BENCH_FOLDER + "/" + rock + ".dae", doc.to_bytes()))
    files.extend(_material_files(BENCH_FOLDER, with_decal=False))
    return files
