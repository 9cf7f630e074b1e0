"""The demo map's static geometry: boxes of two materials other than the cellar stone, in the
map's static objects section, each a unit box model scaled in place.

They stand only where no route goes and nothing of a route's physics reaches: a wooden corner
post and a dark metal skirting block in the crypt's south-west corner, away from the Grunt's
lane and path nodes, and dark metal beams across the crypt above reach (their undersides at
2.85 m, above the player's head and the Grunt's, below the walls' top at 3 m).
"""

from . import tga, textures
from .collada import Texture
from .demobase import FOLDER
from .entities import parts_model
from .material import material_file
from .mathutil import fmt_list

# name -> (checker light and dark colour, physics material of the surfaces file).
MATERIALS = {
    "demo_static_wood": (((150, 100, 55), (115, 75, 40)), "Wood"),
    "demo_static_metal": (((80, 85, 95), (55, 58, 66)), "Metal"),
}

# (name, material, centre, size) of every static box; the crypt's inner wall faces are at
# x -5.8 and z -26.2 in its south-west corner.
OBJECTS = [
    ("demo_static_crypt_post", "demo_static_wood", (-5.65, 1.5, -26.35), (0.3, 3.0, 0.3)),
    ("demo_static_crypt_skirting", "demo_static_metal", (-4.9, 0.125, -26.275),
     (1.2, 0.25, 0.15)),
    ("demo_static_crypt_beam_s", "demo_static_metal", (0.0, 2.925, -29.0), (11.6, 0.15, 0.3)),
    ("demo_static_crypt_beam_n", "demo_static_metal", (0.0, 2.925, -35.0), (11.6, 0.15, 0.3)),
]


def model_file(material):
    return material + ".dae"


def static_files():
    """The model paths of the static objects section's file index, one per material."""
    return [model_file(name) for name in MATERIALS]


def files():
    """The models, their textures and their materials."""
    out = []
    for name, ((light, dark), physics) in MATERIALS.items():
        texture = Texture(name, name + ".tga")
        rows = textures.checker(light=light, dark=dark, marker=light)
        out.append((FOLDER + "/" + texture.file_name, tga.encode(len(rows[0]), len(rows), rows)))
        out.append((FOLDER + "/" + name + ".mat",
                    material_file(texture.file_name, physics_material=physics)))
        out.append((FOLDER + "/" + model_file(name),
                    parts_model((("Box", (1.0, 1.0, 1.0)),), texture).to_bytes()))
    return out


def place(contents, first_id):
    """The StaticObjects section, IDs counted up from first_id."""
    index = {name: number for number, name in enumerate(MATERIALS)}
    statics = contents.add("StaticObjects")
    for number, (name, material, centre, size) in enumerate(OBJECTS):
        statics.add("StaticObject", {"Name": name, "ID": str(first_id + number),
                                     "FileIndex": str(index[material]),
                                     "WorldPos": fmt_list(centre), "Rotation": "0 0 0",
                                     "Scale": fmt_list(size)})
    return statics
