"""What the demo's rooms share: the map folder, the cellar stone, box entities and the
placer a room puts its objects into the map with.

The demo map runs north (-z) from the cellar where a new game starts:

    cellar  x -4..4  z   2..-12   start, lantern, lamp, crate, drawer, lever, locked door
    hall    x -4..4  z -12..-26   wheel and gate, pool, critters, signs
    crypt   x -6..6  z -26..-40   the Grunt's patrol, a door to shut behind you
    study   x -4..4  z -40..-50   level door to the vault, the key door
    end     x -2..2  z -50..-54   the area that ends the demo

Each room has a start area of its own (ROOM_STARTS) just inside its south doorway, facing
north, so a room can be played on its own; a room places entities with IDs from its own
hundred block so rooms never clash.
"""

from . import tga, textures
from .collada import Texture
from .entities import entity_file, parts_model
from .material import material_file
from .maps import _user_vars, placed
from .mathutil import fmt, fmt_list
from .xmlout import Element

FOLDER = "maps/demo"
# The cellar's stone: a checker image whose material gives the footsteps their sound.
STONE = Texture("cellar_stone", "cellar_stone.tga")
WALL_HEIGHT = 3.0
WALL_THICK = 0.4
# Half a turn about y: a start area facing north.
FACING_NORTH = "0 3.1415927 0"

# name -> (x, z) of each room's own start area.
ROOM_STARTS = {
    "PlayerStartArea_1": (0.0, 0.0),
    "DemoStart_Hall": (0.0, -13.5),
    "DemoStart_Crypt": (0.0, -27.5),
    "DemoStart_Study": (0.0, -41.5),
    # By the study's level door, where the player comes back from the vault.
    "DemoStart_StudyFromVault": (2.8, -48.0),
}


def box_ent(file_name, part, size, mass, entity_type, sub_type, variables=(), lift=True,
            surface="CellarStone", texture=STONE):
    """A box entity of this folder: its model, and its entity file with one box body."""
    centre = "0 %s 0" % fmt(size[1] / 2.0) if lift else "0 0 0"
    mesh_file = file_name.replace(".ent", ".dae")
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": mesh_file})
    mesh.add("SubMesh", {"Name": part, "ID": "1", "WorldPos": centre, "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": fmt_list(size)})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "2", "Mass": fmt(mass),
                                           "WorldPos": centre, "Material": surface})
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    files = [(FOLDER + "/" + mesh_file, parts_model(((part, size),), texture).to_bytes())]
    files.append((FOLDER + "/" + file_name,
                  entity_file(data, entity_type, sub_type, list(variables))))
    return files


def stone_files():
    rows = textures.checker()
    return [(FOLDER + "/" + STONE.file_name, tga.encode(len(rows[0]), len(rows), rows)),
            (FOLDER + "/" + STONE.name + ".mat",
             material_file(STONE.file_name, physics_material="CellarStone"))]


def _spans(lo, hi, gaps):
    """The stretches of a wall from lo to hi with the doorways (a, b) left open."""
    spans, at = [], lo
    for a, b in sorted(gaps):
        if a > at:
            spans.append((at, a))
        at = max(at, b)
    if hi > at:
        spans.append((at, hi))
    return spans


class Shell:
    """A room's floor and walls as static props: x0..x1 by z0..z1 (z1 the north end, the
    smaller), `walls` the sides that get one ("west", "east", "south", "north"), `doors`
    per side the open stretches along it (x for south/north, z for west/east)."""

    def __init__(self, room, x0, x1, z0, z1, walls=("west", "east", "south", "north"),
                 doors=None):
        self.room, self.x0, self.x1, self.z0, self.z1 = room, x0, x1, z0, z1
        self.walls, self.doors = walls, doors or {}
        self._pieces = []   # (entity file, part name, size, position)
        width, depth = x1 - x0, z0 - z1
        cx, cz = (x0 + x1) / 2.0, (z0 + z1) / 2.0
        self._add("floor", (width, 1.0, depth), (cx, -0.5, cz), lift=False)
        for side in walls:
            gaps = self.doors.get(side, ())
            if side in ("south", "north"):
                z = z0 if side == "south" else z1
                for n, (a, b) in enumerate(_spans(x0, x1, gaps)):
                    self._add("%s%d" % (side, n), (b - a, WALL_HEIGHT, WALL_THICK),
                              ((a + b) / 2.0, 0.0, z))
            else:
                x = x0 if side == "west" else x1
                for n, (a, b) in enumerate(_spans(z1, z0, gaps)):
                    self._add("%s%d" % (side, n), (WALL_THICK, WALL_HEIGHT, b - a),
                              (x, 0.0, (a + b) / 2.0))

    def _add(self, piece, size, pos, lift=True):
        self._pieces.append(("%s_%s.ent" % (self.room, piece), piece.capitalize(), size, pos,
                             lift))

    def entity_files(self):
        files = []
        for file_name, part, size, _, lift in self._pieces:
            files += box_ent(file_name, part, size, 0, "StaticProp", "", lift=lift)
        return files

    def place(self, m):
        for file_name, _, _, pos, _ in self._pieces:
            m.entity(file_name[:-4], file_name, fmt_list(pos))


class Placer:
    """Puts one room's objects into the map's Entities section, IDs counted up from the
    room's block."""

    def __init__(self, ents, index, first_id):
        self.ents, self.index, self._next = ents, index, first_id

    def next_id(self):
        self._next += 1
        return str(self._next - 1)

    def entity(self, name, file_name, pos, rot="0 0 0", variables=(), scale="1 1 1"):
        el = placed(self.ents, "Entity", name, pos, rot, scale, ID=self.next_id(),
                    FileIndex=str(self.index[file_name]))
        if variables:
            _user_vars(el, list(variables))
        return el

    def area(self, name, pos, size, area_type, rot="0 0 0", variables=(), **attrs):
        el = placed(self.ents, "Area", name, pos, rot, size, ID=self.next_id(),
                    AreaType=area_type, **attrs)
        if variables:
            _user_vars(el, list(variables))
        return el

    def start(self, name):
        x, z = ROOM_STARTS[name]
        return placed(self.ents, "Area", name, "%s 0 %s" % (fmt(x), fmt(z)), FACING_NORTH,
                      ID=self.next_id(), AreaType="PlayerStart")

    def light(self, name, pos, color, radius, **attrs):
        return placed(self.ents, "PointLight", name, pos, ID=self.next_id(), DiffuseColor=color,
                      Radius=str(radius), CastShadows="false", **attrs)

    def add(self, tag, name, pos, rot="0 0 0", scale="1 1 1", **attrs):
        """Anything else of the Entities section (sounds, particle systems, path nodes)."""
        return placed(self.ents, tag, name, pos, rot, scale, ID=self.next_id(), **attrs)
