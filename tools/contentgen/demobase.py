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

import functools

from . import meshes, textures
from .collada import Document, Geometry, Node, Texture
from .entities import entity_file
from .material import surface_files
from .maps import _user_vars, placed
from .mathutil import fmt, fmt_list
from .xmlout import Element

FOLDER = "maps/demo"
WALL_HEIGHT = 3.0
WALL_THICK = 0.4
# The ceilings lie on the walls' tops.
CEILING_THICK = 0.3
# What every room gets where its lamps do not reach: dark, but the walls are seen.
FILL = "0.06 0.06 0.075 1"
# The fill lights' IDs, clear of every room's block and of the static objects.
FILL_FIRST_ID = 980


class Look(Texture):
    """A surface of the demo: its texture (whose material gives the physics surface, and with
    it the footsteps' sound) and the metres one repeat of it covers."""

    def __init__(self, name, tile):
        Texture.__init__(self, name, name + ".tga")
        self.tile = tile


# The cellar's stone walls (the name the rooms' walls have always had), and the rest.
STONE = Look("cellar_stone", 2.0)
FLOOR = Look("demo_floor_stone", 2.0)
CEILING = Look("demo_ceiling", 3.0)
WOOD = Look("demo_room_wood", 1.0)
DOOR_WOOD = Look("demo_door_wood", 1.2)
IRON = Look("demo_iron", 1.0)
WATER = Look("demo_room_water", 1.5)
# name -> (how it is made, physics surface).
_SURFACES = {
    STONE.name: (lambda: textures.blocks(rows=5, cols=2, seed=11), "CellarStone"),
    FLOOR.name: (lambda: textures.blocks(rows=2, cols=2, colour=(0.36, 0.34, 0.31),
                                         mortar=(0.12, 0.11, 0.1), seed=12, joint=0.02),
                 "CellarStone"),
    CEILING.name: (lambda: textures.plaster(seed=13), "CellarStone"),
    WOOD.name: (lambda: textures.planks(count=4, seed=14), "Wood"),
    DOOR_WOOD.name: (lambda: textures.planks(count=5, colour=(0.3, 0.19, 0.11), seed=15),
                     "Wood"),
    IRON.name: (lambda: textures.iron(seed=16, rivets=2), "Metal"),
    WATER.name: (lambda: textures.water(seed=17), "Default"),
}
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


def tiled_model(parts, look, unit=False):
    """One node per (name, size) part, each a box centred on the origin whose faces repeat the
    look's texture by its tile: the entity file places them. With unit, each box is 1 m
    whose texture repeats as on one of its size, for a map that scales it to that size."""
    return Document([Node(name, geometry=Geometry(
        name + "-mesh", name, meshes.tiled_box((1.0, 1.0, 1.0) if unit else size, look.tile,
                                               uv_size=size), look))
        for name, size in parts])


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
    files = [(FOLDER + "/" + mesh_file, tiled_model(((part, size),), texture).to_bytes())]
    files.append((FOLDER + "/" + file_name,
                  entity_file(data, entity_type, sub_type, list(variables))))
    return files


@functools.lru_cache(maxsize=None)
def _surface_files():
    files = []
    for name, (make, physics) in _SURFACES.items():
        files += surface_files(FOLDER, name, make(), physics)
    return tuple(files)


def stone_files():
    """The images and materials of every surface of the demo's rooms (both maps use them)."""
    return list(_surface_files())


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


def _cut(rect, hole):
    """The rectangles (x0, x1, z0, z1; z0 > z1 as the rooms give them) that cover rect but
    hole: the strips south and north of the hole, then those either side of it."""
    x0, x1, z0, z1 = rect
    hx0, hx1, hz0, hz1 = hole
    if hx1 <= x0 or hx0 >= x1 or hz1 >= z0 or hz0 <= z1:
        return [rect]
    out = []
    if hz0 < z0:
        out.append((x0, x1, z0, hz0))
    if hz1 > z1:
        out.append((x0, x1, hz1, z1))
    za, zb = min(z0, hz0), max(z1, hz1)
    if hx0 > x0:
        out.append((x0, hx0, za, zb))
    if hx1 < x1:
        out.append((hx1, x1, za, zb))
    return out


class Shell:
    """A room's floor, walls and ceiling as static props: x0..x1 by z0..z1 (z1 the north end,
    the smaller), `walls` the sides that get one ("west", "east", "south", "north"), `doors`
    per side the open stretches along it (x for south/north, z for west/east).

    The ceiling lies on the walls' tops, out to the walls' outer faces east and west; south
    and north it ends on the middle of the wall line it shares with the next room, so that no
    two ceilings overlap, or at the outer face where `ceiling_ends` says the room has no
    neighbour ("south", "north"). `ceiling_holes` are (x0, x1, z0, z1) left open, where a gate
    rises through."""

    def __init__(self, room, x0, x1, z0, z1, walls=("west", "east", "south", "north"),
                 doors=None, ceiling_ends=(), ceiling_holes=()):
        self.room, self.x0, self.x1, self.z0, self.z1 = room, x0, x1, z0, z1
        self.walls, self.doors = walls, doors or {}
        self._pieces = []   # (entity file, part name, size, position, lift, look)
        width, depth = x1 - x0, z0 - z1
        cx, cz = (x0 + x1) / 2.0, (z0 + z1) / 2.0
        self._add("floor", (width, 1.0, depth), (cx, -0.5, cz), FLOOR, lift=False)
        for side in walls:
            gaps = self.doors.get(side, ())
            if side in ("south", "north"):
                z = z0 if side == "south" else z1
                for n, (a, b) in enumerate(_spans(x0, x1, gaps)):
                    self._add("%s%d" % (side, n), (b - a, WALL_HEIGHT, WALL_THICK),
                              ((a + b) / 2.0, 0.0, z), STONE)
            else:
                x = x0 if side == "west" else x1
                for n, (a, b) in enumerate(_spans(z1, z0, gaps)):
                    self._add("%s%d" % (side, n), (WALL_THICK, WALL_HEIGHT, b - a),
                              (x, 0.0, (a + b) / 2.0), STONE)
        half = WALL_THICK / 2.0
        rects = [(x0 - half, x1 + half, z0 + (half if "south" in ceiling_ends else 0.0),
                  z1 - (half if "north" in ceiling_ends else 0.0))]
        for hole in ceiling_holes:
            rects = [piece for rect in rects for piece in _cut(rect, hole)]
        for n, (a, b, c, d) in enumerate(rects):
            self._add("ceiling%d" % n, (b - a, CEILING_THICK, c - d),
                      ((a + b) / 2.0, WALL_HEIGHT, (c + d) / 2.0), CEILING)

    def _add(self, piece, size, pos, look, lift=True):
        self._pieces.append(("%s_%s.ent" % (self.room, piece), piece.capitalize(), size, pos,
                             lift, look))

    def entity_files(self):
        files = []
        for file_name, part, size, _, lift, look in self._pieces:
            files += box_ent(file_name, part, size, 0, "StaticProp", "", lift=lift,
                             texture=look)
        return files

    def place(self, m):
        for file_name, _, _, pos, _, _ in self._pieces:
            m.entity(file_name[:-4], file_name, fmt_list(pos))

    def fill_light(self, ents, light_id):
        """The room's faint fill: a box light over its inside, so that its walls show where
        no lamp reaches."""
        return placed(ents, "BoxLight", self.room + "_fill",
                      fmt_list(((self.x0 + self.x1) / 2.0, WALL_HEIGHT / 2.0,
                                (self.z0 + self.z1) / 2.0)),
                      ID=str(light_id), DiffuseColor=FILL,
                      Size=fmt_list((self.x1 - self.x0, WALL_HEIGHT + 0.1, self.z0 - self.z1)),
                      BlendFunc="1", CastShadows="false")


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
