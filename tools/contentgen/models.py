"""The models the generator writes, with their textures and materials.

core/models   the shapes the renderers load by name: the unit box, three spheres and the
              spot light pyramid
core/textures images the engine loads by name (dissolve noise, linear light falloff)
test/models   small documents for the importer: the 8/24/36 cube, a node hierarchy, collider
              nodes, a skinned walker, Z_UP twins of the cube, the hierarchy and the walker
bench/models  a 50,000-triangle skinned document for the import benchmark
"""

from . import meshes, tga, textures
from .collada import Channel, Document, Geometry, Node, Skin, Texture
from .material import material_file
from .registry import item

CORE_MODELS = "core/models"
CORE_TEXTURES = "core/textures"
TEST_MODELS = "test/models"
BENCH_MODELS = "bench/models"

CHECKER = Texture("test_checker", "test_checker.tga")
SKIN = Texture("test_skin", "test_skin.tga")

_PIXELS = {
    "test_checker": textures.checker,
    "test_skin": textures.skin,
}


def _texture_files(folder, tex):
    rows = _PIXELS[tex.name]()
    yield folder + "/" + tex.file_name, tga.encode(len(rows[0]), len(rows), rows)
    yield folder + "/" + tex.name + ".mat", material_file(tex.file_name)


def _model(folder, file_name, doc):
    """The document and, beside it, every texture it uses with that texture's material."""
    files = [(folder + "/" + file_name, doc.to_bytes())]
    for tex in doc.textures():
        files.extend(_texture_files(folder, tex))
    return files


def _single(name, mesh, texture=None, up_axis="Y_UP"):
    geom = Geometry(name + "-mesh", name, mesh, texture)
    return Document([Node(name, geometry=geom)], up_axis=up_axis)


def _zyx(z=0.0, y=0.0, x=0.0):
    """Rotations in the order exporters write them, each animatable by its sid."""
    return [("rotateZ", (0.0, 0.0, 1.0), z), ("rotateY", (0.0, 1.0, 0.0), y),
            ("rotateX", (1.0, 0.0, 0.0), x)]


# -- core ------------------------------------------------------------------------------------

@item("core_box")
def core_box():
    # Edge 1 centred on the origin: node bounding boxes and billboard halo queries.
    return _model(CORE_MODELS, "core_box.dae", _single("core_box", meshes.box()))


def _core_sphere(n):
    # Point light volumes: unit radius; the renderer scales them by 1.12 x the light radius.
    name = "core_%d_%d_sphere" % (n, n)
    return _model(CORE_MODELS, name + ".dae", _single(name, meshes.sphere(n, n)))


item("core_5_5_sphere")(lambda: _core_sphere(5))
item("core_7_7_sphere")(lambda: _core_sphere(7))
item("core_12_12_sphere")(lambda: _core_sphere(12))


@item("core_pyramid")
def core_pyramid():
    return _model(CORE_MODELS, "core_pyramid.dae", _single("core_pyramid", meshes.pyramid()))


@item("core_dissolve")
def core_dissolve():
    rows = textures.dissolve()
    return [(CORE_TEXTURES + "/core_dissolve.tga", tga.encode(len(rows[0]), len(rows), rows))]


@item("core_falloff_linear")
def core_falloff_linear():
    rows = textures.falloff_linear()
    return [(CORE_TEXTURES + "/core_falloff_linear.tga",
             tga.encode(len(rows[0]), len(rows), rows))]


# -- importer test models --------------------------------------------------------------------

def _cube_doc(up_axis):
    # 8 positions, 24 normals (one per face corner), 36 corners: 24 distinct vertices.
    return _single("Cube", meshes.box((2.0, 2.0, 2.0)), CHECKER, up_axis)


@item("test_cube")
def test_cube():
    return _model(TEST_MODELS, "test_cube.dae", _cube_doc("Y_UP"))


@item("test_cube_zup")
def test_cube_zup():
    return _model(TEST_MODELS, "test_cube_zup.dae", _cube_doc("Z_UP"))


def _hierarchy_doc(up_axis):
    def geom(name, mesh):
        return Geometry(name + "-mesh", name, mesh, CHECKER)

    base = Node("Base", translate=(0.0, 0.5, 0.0),
                geometry=geom("Base", meshes.box((2.0, 1.0, 2.0))))
    arm = base.add(Node("Arm", translate=(1.0, 0.5, 0.0),
                        rotations=[("rotateZ", (0.0, 0.0, 1.0), 30.0)], scale=(1.0, 2.0, 1.0),
                        geometry=geom("Arm", meshes.box((0.5, 1.0, 0.5), (0.0, 0.5, 0.0)))))
    hand = arm.add(Node("Hand", translate=(0.0, 1.0, 0.0),
                        rotations=[("rotateY", (0.0, 1.0, 0.0), 45.0),
                                   ("rotateX", (1.0, 0.0, 0.0), -20.0)],
                        scale=(0.5, 0.5, 0.5), geometry=geom("Hand", meshes.box())))
    # Hidden sub meshes: node names that begin with "_" and are not colliders.
    hand.add(Node("_marker", translate=(0.0, 0.75, 0.0),
                  geometry=geom("_marker", meshes.box((0.2, 0.2, 0.2)))))
    # A node without an instance that only carries a transform.
    pivot = base.add(Node("Pivot", translate=(-1.0, 0.5, 0.0),
                          rotations=[("rotateY", (0.0, 1.0, 0.0), 90.0)]))
    pivot.add(Node("Lamp", translate=(0.0, 0.5, 0.0), scale=(1.0, 1.0, 2.0),
                   geometry=geom("Lamp", meshes.sphere(8, 6, 0.25))))
    hidden = Node("_hidden_box", translate=(0.0, -1.0, 0.0),
                  geometry=geom("_hidden_box", meshes.box((0.5, 0.5, 0.5))))
    return Document([base, hidden], up_axis=up_axis)


@item("test_hierarchy")
def test_hierarchy():
    return _model(TEST_MODELS, "test_hierarchy.dae", _hierarchy_doc("Y_UP"))


@item("test_hierarchy_zup")
def test_hierarchy_zup():
    return _model(TEST_MODELS, "test_hierarchy_zup.dae", _hierarchy_doc("Z_UP"))


@item("test_colliders")
def test_colliders():
    def collider(name, size, centre=(0.0, 0.0, 0.0), **node_args):
        # Collider geometries need no texture coordinates (their names begin with "_").
        mesh = meshes.box(size, centre, normal_per_corner=False, uvs=False)
        return Node(name, geometry=Geometry(name + "-mesh", name, mesh), **node_args)

    door = Node("Door", translate=(0.0, 1.0, 0.0),
                geometry=Geometry("Door-mesh", "Door", meshes.box((1.0, 2.0, 0.1)), CHECKER))
    door.add(collider("_collider_box_01", (2.0, 2.0, 2.0)))
    door.add(collider("_collider_sphere", (2.0, 2.0, 2.0), translate=(0.0, 2.0, 0.0)))
    door.add(collider("_collider_cylinder", (1.0, 4.0, 1.0), translate=(1.0, 0.0, 0.0)))
    door.add(collider("_collider_capsule", (1.0, 4.0, 1.0), translate=(-1.0, 0.0, 0.0)))
    door.add(collider("_charcollider_box", (0.5, 1.8, 0.5), translate=(0.0, -1.0, 0.0)))
    # Scale stays out of a collider node's matrix; the vertices are centred off the origin.
    door.add(collider("_collider_box_scaled", (1.0, 1.0, 1.0), (1.0, 0.0, 0.0),
                      translate=(0.0, 0.0, 1.0), scale=(2.0, 2.0, 2.0)))
    top = collider("_collider_box_top", (1.0, 0.2, 1.0), translate=(0.0, 3.0, 0.0))
    return _model(TEST_MODELS, "test_colliders.dae", Document([door, top]))


def _walker_doc(up_axis="Y_UP"):
    def joint(name, translate, parent=None, y=0.0):
        node = Node("joint-" + name, name=name, sid=name, joint=True, translate=translate,
                    rotations=_zyx(y=y))
        return parent.add(node) if parent else node

    # Three top-level joints; the body has a bind rotation and a child joint.
    body = joint("Body", (0.0, 1.2, 0.0), y=90.0)
    head = joint("Head", (0.0, 0.45, 0.0), parent=body)
    leg_l = joint("LegL", (-0.15, 0.8, 0.0))
    leg_r = joint("LegR", (0.15, 0.8, 0.0))
    joints = [body, head, leg_l, leg_r]

    mesh = meshes.Mesh()
    influences = []
    parts = (((0.5, 0.7, 0.3), (0.0, 1.25, 0.0), 0),
             ((0.3, 0.3, 0.3), (0.0, 1.8, 0.0), 1),
             ((0.14, 0.9, 0.14), (-0.15, 0.45, 0.0), 2),
             ((0.14, 0.9, 0.14), (0.15, 0.45, 0.0), 3))
    for size, centre, j in parts:
        part = meshes.box(size, centre, normal_per_corner=False)
        mesh.merge(part)
        for p in part.positions:
            if j >= 2 and p[1] > centre[1]:
                influences.append([(j, 0.7), (0, 0.3)])  # hips follow the body a little
            else:
                influences.append([(j, 1.0)])
    geom = Geometry("Walker-mesh", "Walker", mesh, SKIN)
    walker = Node("Walker", skin=Skin("Walker-skin", geom, joints, influences))

    steps = [0.0, 0.25, 0.5, 0.75, 1.0]
    channels = [
        Channel(leg_l, "rotateX.ANGLE", steps, [0.0, 30.0, 0.0, -30.0, 0.0]),
        Channel(leg_r, "rotateX.ANGLE", steps, [0.0, -30.0, 0.0, 30.0, 0.0]),
        Channel(body, "translate", steps,
                [(0.0, 1.2, 0.0), (0.0, 1.25, 0.0), (0.0, 1.2, 0.0), (0.0, 1.25, 0.0),
                 (0.0, 1.2, 0.0)]),
        # Fewer keys than the translation: the importer fills the gaps. The body's bind
        # rotation about y is not animated, so its keys must keep it.
        Channel(body, "rotateX.ANGLE", [0.0, 0.5, 1.0], [0.0, 5.0, 0.0]),
    ]
    return Document([walker, body, leg_l, leg_r], channels, up_axis=up_axis, start_time=0.0,
                    end_time=1.0)


@item("test_skinned")
def test_skinned():
    return _model(TEST_MODELS, "test_skinned.dae", _walker_doc())


@item("test_skinned_zup")
def test_skinned_zup():
    return _model(TEST_MODELS, "test_skinned_zup.dae", _walker_doc("Z_UP"))


# -- benchmark -------------------------------------------------------------------------------

@item("bench_skinned_50k")
def bench_skinned_50k():
    # 250 x 100 quads = 50,000 triangles on a tube bent by a chain of five joints.
    height, count = 4.0, 5
    mesh = meshes.tube(250, 100, 0.3, height)
    joints = [Node("joint-B0", name="B0", sid="B0", joint=True, translate=(0.0, 0.0, 0.0),
                   rotations=[("rotateZ", (0.0, 0.0, 1.0), 0.0)])]
    for k in range(1, count):
        joints.append(joints[-1].add(Node("joint-B%d" % k, name="B%d" % k, sid="B%d" % k,
                                          joint=True, translate=(0.0, 1.0, 0.0),
                                          rotations=[("rotateZ", (0.0, 0.0, 1.0), 0.0)])))
    influences = []
    for p in mesh.positions:
        y = round(p[1], 6)
        i = min(int(y), count - 2)
        f = y - i
        if f < 1e-9:
            influences.append([(i, 1.0)])
        elif f > 1.0 - 1e-9:
            influences.append([(i + 1, 1.0)])
        else:
            influences.append([(i, 1.0 - f), (i + 1, f)])
    geom = Geometry("Tube-mesh", "Tube", mesh, CHECKER)
    tube = Node("Tube", skin=Skin("Tube-skin", geom, joints, influences))
    times = [0.0, 0.5, 1.0, 1.5, 2.0]
    channels = [Channel(j, "rotateZ.ANGLE", times, [0.0, 10.0, 0.0, -10.0, 0.0])
                for j in joints[1:]]
    doc = Document([tube, joints[0]], channels, start_time=0.0, end_time=2.0)
    return _model(BENCH_MODELS, "bench_skinned_50k.dae", doc)
