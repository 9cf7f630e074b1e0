"""The demo map's static geometry: boxes of two materials other than the cellar stone, in the
map's static objects section, each a unit box model scaled in place.

They stand only where no route goes and nothing of a route's physics reaches: a wooden corner
post and a dark metal skirting block in the crypt's south-west corner, away from the Grunt's
lane and path nodes, dark metal beams across the crypt and wooden ones under the ceilings of
the cellar, hall and study, above reach (their undersides at 2.85 m, above the player's head
and the Grunt's, below the walls' top at 3 m).
"""

from . import textures
from .demobase import FOLDER, Look, tiled_model
from .material import surface_files
from .mathutil import fmt_list

# name -> (its look, how its images are made, physics material of the surfaces file).
MATERIALS = {
    "demo_static_wood": (Look("demo_static_wood", 1.5),
                         lambda: textures.planks(count=3, colour=(0.33, 0.21, 0.12), seed=21),
                         "Wood"),
    "demo_static_metal": (Look("demo_static_metal", 1.0),
                          lambda: textures.iron(colour=(0.18, 0.19, 0.2), amount=0.3, seed=22),
                          "Metal"),
}

# Ceiling beams of dark wood across the cellar, the hall and the study, their undersides at
# 2.85 m like the crypt's, (name, z) along each room; each spans the room wall to wall.
_BEAMS = [("cellar", 7.6, (-1.5, -5.5, -9.5)), ("hall", 7.6, (-15.5, -23.0)),
          ("study", 7.6, (-43.0, -47.0))]

# (name, material, centre, size) of every static box; the crypt's inner wall faces are at
# x -5.8 and z -26.2 in its south-west corner.
OBJECTS = [
    ("demo_static_crypt_post", "demo_static_wood", (-5.65, 1.5, -26.35), (0.3, 3.0, 0.3)),
    ("demo_static_crypt_skirting", "demo_static_metal", (-4.9, 0.125, -26.275),
     (1.2, 0.25, 0.15)),
    ("demo_static_crypt_beam_s", "demo_static_metal", (0.0, 2.925, -29.0), (11.6, 0.15, 0.3)),
    ("demo_static_crypt_beam_n", "demo_static_metal", (0.0, 2.925, -35.0), (11.6, 0.15, 0.3)),
] + [("demo_static_%s_beam_%d" % (room, n), "demo_static_wood", (0.0, 2.925, z),
      (span, 0.15, 0.25)) for room, span, zs in _BEAMS for n, z in enumerate(zs)]


def model_file(name):
    """Each object has a unit box of its own, its texture repeating as on the object's size."""
    return name + ".dae"


def static_files():
    """The model paths of the static objects section's file index, one per object."""
    return [model_file(name) for name, _, _, _ in OBJECTS]


def files():
    """The models, their textures and their materials."""
    out = []
    for look, make, physics in MATERIALS.values():
        out += surface_files(FOLDER, look.name, make(), physics)
    for name, material, _, size in OBJECTS:
        look = MATERIALS[material][0]
        out.append((FOLDER + "/" + model_file(name),
                    tiled_model((("Box", size),), look, unit=True).to_bytes()))
    return out


def place(contents, first_id):
    """The StaticObjects section, IDs counted up from first_id."""
    statics = contents.add("StaticObjects")
    for number, (name, _, centre, size) in enumerate(OBJECTS):
        statics.add("StaticObject", {"Name": name, "ID": str(first_id + number),
                                     "FileIndex": str(number),
                                     "WorldPos": fmt_list(centre), "Rotation": "0 0 0",
                                     "Scale": fmt_list(size)})
    return statics
