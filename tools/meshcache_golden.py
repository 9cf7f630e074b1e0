#!/usr/bin/env python3
"""Writes a mesh cache (.msh) or animation cache (.anm) file from a JSON description.

A second, independent writer of the cache layout: the engine's tests compare its output
byte for byte with what the engine writes for the same mesh.

    meshcache_golden.py mesh INPUT.json OUTPUT.msh
    meshcache_golden.py anim INPUT.json OUTPUT.anm

Mesh description (every key optional unless noted):
    {"skeleton": null | [BONE, ...],        top-level bones (children of the root bone)
     "nodes": [NODE, ...],                  top-level nodes
     "submeshes": [SUBMESH, ...],
     "animations": [ANIMATION, ...]}
    BONE      {"name", "sid", "matrix": [16 floats, row by row], "children": [BONE, ...]}
    NODE      {"name", "matrix", "source": int, "children": [NODE, ...]}
    SUBMESH   {"name", "material", "matrix", "scale": [x, y, z], "hidden": bool,
               "colliders": [{"type": int, "matrix", "size": [x, y, z], "char": bool}],
               "pairs": [[vertex, bone, weight], ...],
               "vertices": int,
               "elements": [{"element": code, "format": 0 float | 1 int | 2 byte,
                             "var": int, "components": int, "data": [...]}],
               "indices": [...]}
    ANIMATION {"name", "length", "tracks": [{"name", "flags": int,
               "keys": [{"time", "trans": [x, y, z], "rot": [x, y, z, w]}]}]}
An animation file's description is one ANIMATION.
"""
import json
import sys

from common.lebytes import Writer

MAGIC = 0x76034569
VERSION = 7
IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]


def write_bone(w, bone):
    children = bone.get("children", [])
    w.string(bone.get("name", ""))
    w.string(bone.get("sid", ""))
    w.matrix(bone.get("matrix", IDENTITY))
    w.i32(len(children))
    for child in children:
        write_bone(w, child)


def write_node(w, node):
    children = node.get("children", [])
    w.string(node.get("name", ""))
    w.matrix(node.get("matrix", IDENTITY))
    w.i32(node.get("source", 0))
    w.i32(len(children))
    for child in children:
        write_node(w, child)


def write_elements(w, vertices, elements):
    codes = [e["element"] for e in elements]
    if len(set(codes)) != len(codes):
        raise ValueError("an element is listed twice")
    w.i32(len(elements))
    for element in sorted(elements, key=lambda e: e["element"]):
        fmt = element.get("format", 0)
        components = element["components"]
        data = element["data"]
        if len(data) != vertices * components:
            raise ValueError("element %d needs %d values" % (element["element"],
                                                              vertices * components))
        w.i16(element["element"])
        w.i16(fmt)
        w.i32(element.get("var", 0))
        w.i32(components)
        for value in data:
            w.element_value(fmt, value)


def write_submesh(w, sub):
    w.string(sub.get("name", ""))
    w.string(sub.get("material", ""))
    w.matrix(sub.get("matrix", IDENTITY))
    w.floats(sub.get("scale", [1, 1, 1]), 3)
    w.boolean(sub.get("hidden", False))

    colliders = sub.get("colliders", [])
    w.i32(len(colliders))
    for coll in colliders:
        w.i16(coll["type"])
        w.matrix(coll.get("matrix", IDENTITY))
        w.floats(coll.get("size", [0, 0, 0]), 3)
        w.boolean(coll.get("char", False))

    pairs = sub.get("pairs", [])
    w.i32(len(pairs))
    for vertex, bone, weight in pairs:
        w.i32(vertex)
        w.i32(bone)
        w.f32(weight)

    vertices = sub.get("vertices", 0)
    w.i32(vertices)
    write_elements(w, vertices, sub.get("elements", []))

    w.counted_i32s(sub.get("indices", []))


def write_animation(w, anim):
    tracks = anim.get("tracks", [])
    w.string(anim.get("name", ""))
    w.f32(anim.get("length", 0))
    w.i32(len(tracks))
    for track in tracks:
        keys = track.get("keys", [])
        w.string(track.get("name", ""))
        w.i16(track.get("flags", 0))
        w.i32(len(keys))
        for key in keys:
            w.f32(key["time"])
            w.floats(key.get("trans", [0, 0, 0]), 3)
            w.floats(key.get("rot", [0, 0, 0, 1]), 4)


def write_mesh(w, mesh):
    submeshes = mesh.get("submeshes", [])
    animations = mesh.get("animations", [])
    skeleton = mesh.get("skeleton")
    nodes = mesh.get("nodes", [])

    w.i32(MAGIC)
    w.i32(VERSION)
    w.i32(len(submeshes))
    w.i32(len(animations))
    w.boolean(skeleton is not None)
    if skeleton is not None:
        w.i32(len(skeleton))
        for bone in skeleton:
            write_bone(w, bone)
    w.i32(len(nodes))
    for node in nodes:
        write_node(w, node)
    for sub in submeshes:
        write_submesh(w, sub)
    w.i32(len(animations))
    for anim in animations:
        write_animation(w, anim)


def main(argv):
    if len(argv) != 4 or argv[1] not in ("mesh", "anim"):
        sys.stderr.write(__doc__)
        return 2
    with open(argv[2], "r", encoding="utf-8") as src:
        description = json.load(src)
    w = Writer()
    if argv[1] == "mesh":
        write_mesh(w, description)
    else:
        w.i32(MAGIC)
        w.i32(VERSION)
        write_animation(w, description)
    with open(argv[3], "wb") as dst:
        dst.write(w.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
