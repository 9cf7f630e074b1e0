"""Entity files (".ent") with the models they name, for the map and entity loading tests.

test/maps/test_door.ent   a bone-less two-part door: a static frame body and a panel body on a
                          hinge, a lamp on the frame with a glow billboard connected to it
test/maps/test_crate.ent  one box body carrying a one-part model
"""

from . import meshes
from .collada import Document, Geometry, Node
from .mathutil import fmt, fmt_list
from .models import CHECKER, _model
from .registry import item
from .xmlout import Element, serialise

TEST_MAPS = "test/maps"


def _user_variables(entity_type, sub_type, variables):
    elem = Element("UserDefinedVariables", {"EntityType": entity_type,
                                            "EntitySubType": sub_type})
    for name, value in variables:
        elem.add("Var", {"Name": name, "Value": value})
    return elem


def entity_file(model_data, entity_type, sub_type, variables=()):
    root = Element("Entity")
    root.append(model_data)
    root.append(_user_variables(entity_type, sub_type, variables))
    return serialise(root)


def parts_model(parts, texture=CHECKER):
    """One node per part, each a box centred on the origin: the entity file places them."""
    nodes = [Node(name, geometry=Geometry(name + "-mesh", name, meshes.box(size), texture))
             for name, size in parts]
    return Document(nodes)


def door_model_data(mesh_file, parts, frame_material, panel_mass, panel_attrs, hinge_id,
                    angles, attached=()):
    """A two-part door: the frame post a static body at the hinge, the panel a body beside it
    on a hinge joint. `parts` are the model's (name, size) pairs, frame first: the collision
    boxes take their sizes. `panel_attrs` follow the panel body's placement; `attached` are
    (tag, attributes) of entities the frame carries."""
    (frame_part, frame_size), (panel_part, panel_size) = parts
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": mesh_file})
    mesh.add("SubMesh", {"Name": frame_part, "ID": "1", "WorldPos": "0 1 0",
                         "Rotation": "0 0 0", "Scale": "1 1 1"})
    mesh.add("SubMesh", {"Name": panel_part, "ID": "2", "WorldPos": "0.6 1 0",
                         "Rotation": "0 0 0", "Scale": "1 1 1"})
    if attached:
        ents = data.add("Entities")
        for tag, attrs in attached:
            ents.add(tag, attrs)

    shapes = data.add("Shapes")
    shapes.add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": fmt_list(frame_size)})
    shapes.add("Shape", {"ShapeType": "Box", "ID": "2", "Scale": fmt_list(panel_size)})

    bodies = data.add("Bodies")
    frame = bodies.add("Body", {"Name": "frame", "ID": "1", "Mass": "0", "WorldPos": "0 1 0",
                                "Rotation": "0 0 0", "Material": frame_material})
    frame.add("Shape", {"ID": "1"})
    children = frame.add("Children")
    for child in ["1"] + [attrs["ID"] for _, attrs in attached]:
        children.add("Child", {"ID": child})
    panel = bodies.add("Body", {"Name": "panel", "ID": "2", "Mass": panel_mass,
                                "WorldPos": "0.6 1 0", "Rotation": "0 0 0"})
    for key, value in panel_attrs.items():
        panel.set(key, value)
    panel.add("Shape", {"ID": "2"})
    panel.add("Children").add("Child", {"ID": "2"})

    data.add("Joints").add("JointHinge", {"Name": "hinge", "ID": hinge_id, "WorldPos": "0.1 1 0",
                                          "PinDir": "0 1 0", "ConnectedParentBodyID": "1",
                                          "ConnectedChildBodyID": "2", "MinAngle": angles[0],
                                          "MaxAngle": angles[1], "CollideBodies": "false"})
    return data


def crate_model_data(mesh_file, size, body_id, body_attrs=None):
    """One box body of edge `size` standing on the origin, carrying the model's Crate part."""
    centre = "0 %s 0" % fmt(size / 2.0)
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": mesh_file})
    mesh.add("SubMesh", {"Name": "Crate", "ID": "1", "WorldPos": centre, "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1",
                                     "Scale": fmt_list((size,) * 3)})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": body_id, "Mass": "2",
                                           "WorldPos": centre})
    for key, value in (body_attrs or {}).items():
        body.set(key, value)
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    return data


# Sizes in metres; the entity file's placements put the frame post at the hinge and the panel
# beside it.
DOOR_PARTS = (("Frame", (0.2, 2.0, 0.2)), ("Panel", (1.0, 2.0, 0.1)))
CRATE_SIZE = 1.0


def door_entity():
    lamp = ("PointLight", {"Name": "lamp", "ID": "3", "WorldPos": "0 2.2 0.2", "Radius": "3",
                           "DiffuseColor": "1 0.8 0.6 1", "CastShadows": "false"})
    glow = ("Billboard", {"Name": "glow", "ID": "4", "WorldPos": "0 2.2 0.25",
                          "BillboardSize": "0.5 0.5", "BillboardType": "Point",
                          "BillboardColor": "0.5 0.5 0.5 1", "ConnectLight": "lamp"})
    data = door_model_data("test_door.dae", DOOR_PARTS, "Default", "10",
                           {"AngularDamping": "0.1", "LinearDamping": "0.1"}, "1",
                           ("-90", "45"), attached=(lamp, glow))
    return entity_file(data, "Door", "Hinged", [("Locked", "false")])


def crate_entity():
    data = crate_model_data("test_crate.dae", CRATE_SIZE, "1")
    return entity_file(data, "Crate", "Wooden", [("Health", "25")])


@item("test_door")
def test_door():
    files = _model(TEST_MAPS, "test_door.dae", parts_model(DOOR_PARTS))
    files.append((TEST_MAPS + "/test_door.ent", door_entity()))
    return files


@item("test_crate")
def test_crate():
    files = _model(TEST_MAPS, "test_crate.dae", parts_model((("Crate", (CRATE_SIZE,) * 3),)))
    files.append((TEST_MAPS + "/test_crate.ent", crate_entity()))
    return files
