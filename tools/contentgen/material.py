"""Material files (".mat"): the engine material that a texture of a model stands for.

The engine names a sub mesh's material after its diffuse texture with the extension "mat" and
looks for it in the model's folder, so every texture a model uses gets one of these beside it.
"""

from . import tga, textures
from .xmlout import Element, serialise


def material_file(texture_file, material_type="soliddiffuse", physics_material="Default",
                  wrap="Repeat", normal_map=None, specular_map=None, glow_map=None):
    root = Element("Material")
    root.add("Main", {"Type": material_type, "PhysicsMaterial": physics_material})
    units = root.add("TextureUnits")
    for unit, file_name in (("Diffuse", texture_file), ("NMap", normal_map),
                            ("Specular", specular_map), ("Illumination", glow_map)):
        if file_name:
            units.add(unit, {"File": file_name, "Type": "2D", "MipMaps": "true", "Wrap": wrap})
    return serialise(root)


def surface_files(folder, name, surface, physics_material="Default"):
    """A procedural surface as the files of its material: name.tga (colour), name_nrm.tga
    (normal map), name_spec.tga (specular intensity and power), name_glow.tga when it glows,
    and name.mat naming them."""
    prefix = folder + "/" + name
    files = [(prefix + ".tga", tga.encode_planes(textures.byte_planes(surface.colour))),
             (prefix + "_nrm.tga", tga.encode_planes(textures.normal_planes(surface))),
             (prefix + "_spec.tga", tga.encode_planes(textures.specular_planes(surface)))]
    glow = None
    if surface.glow is not None:
        glow = name + "_glow.tga"
        files.append((prefix + "_glow.tga", tga.encode_planes(textures.byte_planes(surface.glow))))
    files.append((prefix + ".mat", material_file(name + ".tga", physics_material=physics_material,
                                                 normal_map=name + "_nrm.tga",
                                                 specular_map=name + "_spec.tga",
                                                 glow_map=glow)))
    return files
