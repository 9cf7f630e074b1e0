"""Material files (".mat"): the engine material that a texture of a model stands for.

The engine names a sub mesh's material after its diffuse texture with the extension "mat" and
looks for it in the model's folder, so every texture a model uses gets one of these beside it.
"""

from .xmlout import Element, serialise


def material_file(texture_file, material_type="soliddiffuse", physics_material="Default",
                  wrap="Repeat"):
    root = Element("Material")
    root.add("Main", {"Type": material_type, "PhysicsMaterial": physics_material})
    units = root.add("TextureUnits")
    units.add("Diffuse", {"File": texture_file, "Type": "2D", "MipMaps": "true", "Wrap": wrap})
    return serialise(root)
