"""The demo's own models: the lantern the player carries and the crypt's Grunt.

test/game/player/models/player/hands/player_sleeve.*  the hands' worn leather
test/game/player/models/player/lantern/lantern.dae  an iron frame (base, cap, roof, four
        posts and a handle), amber glass panes the light shows through, and a flame that
        glows; each part a sub-mesh of its own material beside it
maps/demo/crypt_grunt.dae  the enemy fixture's skeleton (the same joints, so its animation
        files move it) under a hulking, hunched, long-armed body of sallow hide whose head
        stands above the player's eye
"""

from . import meshes, textures
from .collada import Document, Geometry, Node, Skin, Texture
from .demobase import FOLDER as DEMO_FOLDER
from .enemyfixtures import _skeleton
from .material import material_file, surface_files
from .tga import encode_planes

LANTERN_IRON = Texture("lantern_iron", "lantern_iron.tga")
LANTERN_GLASS = Texture("lantern_glass", "lantern_glass.tga")
LANTERN_FLAME = Texture("lantern_flame", "lantern_flame.tga")
GRUNT_MODEL = "crypt_grunt.dae"
GRUNT_SKIN = Texture("crypt_grunt_skin", "crypt_grunt_skin.tga")

# The lantern in its own frame: the old box's size (0.1 x 0.16 x 0.1 about the origin) and its
# light 2 cm above the middle, where the flame burns. (size, centre) of each piece.
_FRAME = [((0.11, 0.02, 0.11), (0.0, -0.07, 0.0)),
          ((0.1, 0.02, 0.1), (0.0, 0.06, 0.0)),
          ((0.06, 0.02, 0.06), (0.0, 0.08, 0.0)),
          ((0.008, 0.04, 0.008), (-0.025, 0.105, 0.0)),
          ((0.008, 0.04, 0.008), (0.025, 0.105, 0.0)),
          ((0.058, 0.008, 0.008), (0.0, 0.125, 0.0))] + [
    ((0.012, 0.12, 0.012), (x, -0.005, z)) for x in (-0.045, 0.045) for z in (-0.045, 0.045)]
_GLASS = ((0.084, 0.11, 0.084), (0.0, -0.005, 0.0))
_FLAME_AT, _FLAME_RADIUS = (0.0, 0.02, 0.0), 0.012
LANTERN_PARTS = ("Lantern", "Glass", "Flame")


def _merged(pieces):
    mesh = meshes.Mesh()
    for size, centre in pieces:
        mesh.merge(meshes.box(size, centre, normal_per_corner=False))
    return mesh


def _flame_mesh():
    """A small drop of flame, twice as tall as it is wide."""
    mesh = meshes.sphere(8, 6, _FLAME_RADIUS)
    x, y, z = _FLAME_AT
    mesh.positions = [(px + x, py * 2.0 + y, pz + z) for px, py, pz in mesh.positions]
    return mesh


def lantern_model():
    nodes = []
    for name, mesh, tex in (("Lantern", _merged(_FRAME), LANTERN_IRON),
                            ("Glass", _merged([_GLASS]), LANTERN_GLASS),
                            ("Flame", _flame_mesh(), LANTERN_FLAME)):
        nodes.append(Node(name, geometry=Geometry(name + "-mesh", name, mesh, tex)))
    return Document(nodes)


def _glass_rows(size=64):
    """Amber glass, smoky toward its edges, with a few streaks."""
    streak = textures.noise(size, 2, 16, 41)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            edge = min(x, size - 1 - x, y, size - 1 - y) / (size / 2.0)
            k = (0.35 + 0.65 * min(1.0, edge * 2.5)) * (0.8 + 0.4 * streak[y][x])
            row.append((0.55 * k, 0.36 * k, 0.14 * k))
        rows.append(row)
    return rows


def lantern_files(folder):
    """The lantern's model and its three materials into folder."""
    files = [(folder + "/lantern.dae", lantern_model().to_bytes())]
    files += surface_files(folder, LANTERN_IRON.name,
                           textures.iron(size=128, colour=(0.16, 0.15, 0.14), amount=0.25,
                                         seed=42), "Metal")
    # The glass adds its colour to what lies behind it, the flame inside shows through.
    files.append((folder + "/" + LANTERN_GLASS.file_name,
                  encode_planes(textures.byte_planes(_glass_rows()))))
    files.append((folder + "/" + LANTERN_GLASS.name + ".mat",
                  material_file(LANTERN_GLASS.file_name, material_type="translucent")))
    files += surface_files(folder, LANTERN_FLAME.name, textures.glow())
    return files


# The player's forearm and hand: a worn leather sleeve and glove.
SLEEVE = Texture("player_sleeve", "player_sleeve.tga")


def sleeve_files(folder):
    return surface_files(folder, SLEEVE.name,
                         textures.hide(size=128, colour=(0.2, 0.15, 0.11), vein=(0.1, 0.07, 0.05),
                                       seed=43), "Default")


# -- the Grunt ---------------------------------------------------------------------------------

# (size, centre in the bind pose, joint index) of each block, joints as the enemy fixture's
# skeleton orders them: hips, torso, head, left arm, right arm, left leg, right leg. It faces
# +z, the way its attack swings. Hulking and hunched, its head and shoulders stand above the
# player's eye: at striking distance they fill the middle of the view, not its lower edge.
_GRUNT_PARTS = [
    ((0.46, 0.3, 0.32), (0.0, 1.0, 0.0), 0),
    ((0.56, 0.45, 0.4), (0.0, 1.38, 0.04), 1),
    ((0.7, 0.5, 0.46), (0.0, 1.82, 0.1), 1),
    ((0.9, 0.24, 0.42), (0.0, 2.12, 0.12), 1),
    ((0.34, 0.32, 0.38), (0.0, 2.3, 0.3), 2),
    ((0.28, 0.1, 0.3), (0.0, 2.1, 0.36), 2),
] + [part for side in (-1.0, 1.0) for part in (
    ((0.15, 0.6, 0.16), (0.5 * side, 1.8, 0.1), 3 if side < 0 else 4),
    ((0.12, 0.55, 0.13), (0.52 * side, 1.24, 0.16), 3 if side < 0 else 4),
    ((0.18, 0.16, 0.08), (0.52 * side, 0.9, 0.2), 3 if side < 0 else 4),
    ((0.19, 0.48, 0.21), (0.14 * side, 0.68, 0.0), 5 if side < 0 else 6),
    ((0.15, 0.44, 0.15), (0.14 * side, 0.25, -0.02), 5 if side < 0 else 6),
    ((0.17, 0.06, 0.3), (0.14 * side, 0.03, 0.06), 5 if side < 0 else 6),
)]


def grunt_model():
    hips, joints = _skeleton()
    mesh = meshes.Mesh()
    influences = []
    for size, centre, joint in _GRUNT_PARTS:
        part = meshes.box(size, centre, normal_per_corner=False)
        mesh.merge(part)
        influences.extend([[(joint, 1.0)] for _ in part.positions])
    # Named as the fixture's figure: its animation files carry a track of that name.
    geom = Geometry("Enemy-mesh", "Enemy", mesh, GRUNT_SKIN)
    figure = Node("Enemy", skin=Skin("Enemy-skin", geom, joints, influences))
    return Document([figure, hips], start_time=0.0, end_time=1.0)


def grunt_files():
    files = [(DEMO_FOLDER + "/" + GRUNT_MODEL, grunt_model().to_bytes())]
    files += surface_files(DEMO_FOLDER, GRUNT_SKIN.name, textures.hide(), "Default")
    return files


def lantern_entity_submeshes(mesh_element):
    """Names every part of the lantern in the entity file's Mesh element, where it sits."""
    # Clear of the IDs the entity's light and bodies take.
    for number, name in zip((1, 10, 11), LANTERN_PARTS):
        mesh_element.add("SubMesh", {"Name": name, "ID": str(number), "WorldPos": "0 0 0",
                                     "Scale": "1 1 1"})
