"""Entity files (".ent") with the models they name, for the map and entity loading tests.

test/maps/test_door.ent   a bone-less two-part door: a static frame body and a panel body on a
                          hinge, a lamp on the frame with a glow billboard connected to it
test/maps/test_crate.ent  one box body carrying a one-part model
"""

from . import meshes
from .collada import Document, Geometry, Node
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


def _entity(model_data, entity_type, sub_type, variables=()):
    root = Element("Entity")
    root.append(model_data)
    root.append(_user_variables(entity_type, sub_type, variables))
    return serialise(root)


def _parts_model(parts):
    """One node per part, each a box centred on the origin: the entity file places them."""
    nodes = [Node(name, geometry=Geometry(name + "-mesh", name, meshes.box(size), CHECKER))
             for name, size in parts]
    return Document(nodes)


# Sizes in metres; the entity file's placements put the frame post at the hinge and the panel
# beside it.
DOOR_PARTS = (("Frame", (0.2, 2.0, 0.2)), ("Panel", (1.0, 2.0, 0.1)))


def door_entity():
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": "test_door.dae"})
    mesh.add("SubMesh", {"Name": "Frame", "ID": "1", "WorldPos": "0 1 0", "Rotation": "0 0 0",
                         "Scale": "1 1 1"})
    mesh.add("SubMesh", {"Name": "Panel", "ID": "2", "WorldPos": "0.6 1 0",
                         "Rotation": "0 0 0", "Scale": "1 1 1"})

    ents = data.add("Entities")
    ents.add("PointLight", {"Name": "lamp", "ID": "3", "WorldPos": "0 2.2 0.2", "Radius": "3",
                            "DiffuseColor": "1 0.8 0.6 1", "CastShadows": "false"})
    ents.add("Billboard", {"Name": "glow", "ID": "4", "WorldPos": "0 2.2 0.25",
                           "BillboardSize": "0.5 0.5", "BillboardType": "Point",
                           "BillboardColor": "0.5 0.5 0.5 1", "ConnectLight": "lamp"})

    shapes = data.add("Shapes")
    shapes.add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": "0.2 2 0.2"})
    shapes.add("Shape", {"ShapeType": "Box", "ID": "2", "Scale": "1 2 0.1"})

    bodies = data.add("Bodies")
    frame = bodies.add("Body", {"Name": "frame", "ID": "1", "Mass": "0", "WorldPos": "0 1 0",
                                "Rotation": "0 0 0", "Material": "Default"})
    frame.add("Shape", {"ID": "1"})
    children = frame.add("Children")
    for child in ("1", "3", "4"):
        children.add("Child", {"ID": child})
    panel = bodies.add("Body", {"Name": "panel", "ID": "2", "Mass": "10",
                                "WorldPos": "0.6 1 0", "Rotation": "0 0 0",
                                "AngularDamping": "0.1", "LinearDamping": "0.1"})
    panel.add("Shape", {"ID": "2"})
    panel.add("Children").add("Child", {"ID": "2"})

    joints = data.add("Joints")
    joints.add("JointHinge", {"Name": "hinge", "ID": "1", "WorldPos": "0.1 1 0",
                              "PinDir": "0 1 0", "ConnectedParentBodyID": "1",
                              "ConnectedChildBodyID": "2", "MinAngle": "-90", "MaxAngle": "45",
                              "CollideBodies": "false"})
    return _entity(data, "Door", "Hinged", [("Locked", "false")])


def crate_entity():
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": "test_crate.dae"})
    mesh.add("SubMesh", {"Name": "Crate", "ID": "1", "WorldPos": "0 0.5 0", "Scale": "1 1 1"})
    data.add("Shapes").add("Shape", {"ShapeType": "Box", "ID": "1", "Scale": "1 1 1"})
    body = data.add("Bodies").add("Body", {"Name": "body", "ID": "1", "Mass": "2",
                                           "WorldPos": "0 0.5 0"})
    body.add("Shape", {"ID": "1"})
    body.add("Children").add("Child", {"ID": "1"})
    return _entity(data, "Crate", "Wooden", [("Health", "25")])


@item("test_door")
def test_door():
    files = _model(TEST_MAPS, "test_door.dae", _parts_model(DOOR_PARTS))
    files.append((TEST_MAPS + "/test_door.ent", door_entity()))
    return files


@item("test_crate")
def test_crate():
    files = _model(TEST_MAPS, "test_crate.dae", _parts_model((("Crate", (1.0, 1.0, 1.0)),)))
    files.append((TEST_MAPS + "/test_crate.ent", crate_entity()))
    return files
