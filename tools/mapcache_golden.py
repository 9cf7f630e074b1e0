#!/usr/bin/env python3
"""Writes a map cache file (.map_cache) from a JSON description.

A second, independent writer of the map cache layout: the engine's tests compare its output
byte for byte with what the engine writes for the same geometry. The physics layer's own
record inside each body's mesh shape cannot be written here; the file holds everything up to
it (the shape's local box included), and OUTPUT.blobs lists, one per line, the offset in
OUTPUT where each body's physics record belongs.

    mapcache_golden.py INPUT.json OUTPUT

Description (every key optional unless noted):
    {"bodies": [BODY, ...], "shape_bodies": [SHAPEBODY, ...], "meshes": [MESH, ...]}
    BODY      {"name", "material", "blocks_light": bool, "char_only": bool,
               "box_min": [x, y, z], "box_max": [x, y, z]}
    SHAPEBODY {"material", "matrix": [16 floats, row by row], "char_only", "blocks_light",
               "shapes": [{"type": int, "size": [x, y, z], "matrix"}]}
    MESH      {"name", "material", "cast_shadows": bool, "vertices": int (required),
               "elements": [{"element": code, "format": 0 float | 1 int | 2 byte,
                             "var": int, "components": int, "data": [...]}],
               "indices": [...]}
Float normals (element 0) and tangents (element 4) are stored as signed bytes, float colour 0
(element 2) as unsigned bytes; everything else as it is.
"""
import json
import math
import struct
import sys

from common.lebytes import Writer

MAGIC = 0xF441451F
VERSION = 10
IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]
RAW, UNSIGNED8, SIGNED8 = 0, 1, 2


def f32(value):
    """The value as the 32-bit float the engine holds."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def pack_unsigned8(value):
    # Values that are not numbers or too large for an integer pack as 0.
    scaled = f32(f32(value) * 255.0)
    if not math.isfinite(scaled) or abs(scaled) >= 2.0 ** 31:
        return 0
    # Nearest integer, halves away from zero, then modulo 256.
    rounded = math.floor(abs(scaled) + 0.5) * (1 if scaled >= 0 else -1)
    return int(rounded) % 256


def pack_signed8(value):
    scaled = f32(f32(value) * 127.0)
    if not math.isfinite(scaled) or abs(scaled) >= 2.0 ** 31:
        return 0
    # Nearest integer, halves to even (Python's round), as a two's complement byte.
    return int(round(scaled)) % 256


def packing(element, fmt):
    if fmt != 0:
        return RAW
    if element in (0, 4):
        return SIGNED8
    if element == 2:
        return UNSIGNED8
    return RAW


def write_mesh(w, mesh):
    vertices = mesh["vertices"]
    elements = [e for e in mesh.get("elements", []) if e["components"] > 0]
    codes = [e["element"] for e in elements]
    if len(set(codes)) != len(codes):
        raise ValueError("an element is listed twice")
    w.string(mesh.get("name", ""))
    w.string(mesh.get("material", ""))
    w.boolean(mesh.get("cast_shadows", False))
    w.i32(vertices)
    w.i32(len(elements))
    for element in sorted(elements, key=lambda e: e["element"]):
        fmt = element.get("format", 0)
        data = element["data"]
        if len(data) != vertices * element["components"]:
            raise ValueError("element %d needs %d values" % (element["element"],
                                                              vertices * element["components"]))
        pack = packing(element["element"], fmt)
        w.i16(element["element"])
        w.i16(fmt)
        w.i32(element.get("var", 0))
        w.i32(element["components"])
        w.i32(pack)
        for value in data:
            if pack == SIGNED8:
                w.u8(pack_signed8(value))
            elif pack == UNSIGNED8:
                w.u8(pack_unsigned8(value))
            else:
                w.element_value(fmt, value)
    w.counted_i32s(mesh.get("indices", []))


def write_cache(w, cache):
    bodies = cache.get("bodies", [])
    shape_bodies = cache.get("shape_bodies", [])
    meshes = cache.get("meshes", [])
    blobs = []
    w.u32(MAGIC)
    w.i32(VERSION)
    w.i32(len(bodies))
    w.i32(len(shape_bodies))
    w.i32(len(meshes))
    for body in bodies:
        w.string(body.get("name", ""))
        w.string(body.get("material", ""))
        w.boolean(body.get("blocks_light", False))
        w.boolean(body.get("char_only", False))
        w.floats(body.get("box_min", [0, 0, 0]), 3)
        w.floats(body.get("box_max", [0, 0, 0]), 3)
        blobs.append(len(w.out))
    for body in shape_bodies:
        shapes = body.get("shapes", [])
        w.string(body.get("material", ""))
        w.floats(body.get("matrix", IDENTITY), 16)
        w.boolean(body.get("char_only", False))
        w.boolean(body.get("blocks_light", False))
        w.i32(len(shapes))
        for shape in shapes:
            w.i32(shape["type"])
            w.floats(shape.get("size", [0, 0, 0]), 3)
            w.floats(shape.get("matrix", IDENTITY), 16)
    for mesh in meshes:
        write_mesh(w, mesh)
    return blobs


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "r", encoding="utf-8") as src:
        # The engine prints values that are not numbers as nan, -nan, inf.
        text = src.read().replace("-nan", "NaN").replace("nan", "NaN")
        description = json.loads(text.replace("-inf", "-Infinity").replace("inf", "Infinity"))
    w = Writer()
    blobs = write_cache(w, description)
    with open(argv[2], "wb") as out:
        out.write(w.out)
    with open(argv[2] + ".blobs", "w", encoding="utf-8") as out:
        for offset in blobs:
            out.write("%d\n" % offset)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
