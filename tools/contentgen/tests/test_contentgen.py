"""Checks of the generated content against what the engine's importer expects.

Run from tools/: python3 -m unittest contentgen.tests.test_contentgen
"""

import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

TOOLS = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NS = "{http://www.collada.org/2005/11/COLLADASchema}"


def run_generator(out, *args, seed="0", wait=True):
    env = dict(os.environ, PYTHONPATH=TOOLS, PYTHONDONTWRITEBYTECODE="1", PYTHONHASHSEED=seed)
    cmd = [sys.executable, "-m", "contentgen", "--out", out, "--quiet"] + list(args)
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    if not wait:
        return proc
    out_text, err_text = proc.communicate()
    return proc.returncode, out_text, err_text


def read_tree(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, root).replace(os.sep, "/")] = f.read()
    return files


def floats(text):
    return [float(v) for v in text.split()]


def tag(el):
    return el.tag[len(NS):] if el.tag.startswith(NS) else el.tag


# -- an independent reading of the documents ---------------------------------------------------

class Geometry:
    """The arrays and triangle corners of one <geometry>, as the importer would see them."""

    def __init__(self, el):
        self.id = el.get("id")
        self.name = el.get("name")
        mesh = el.find(NS + "mesh")
        sources = {}
        for src in mesh.findall(NS + "source"):
            arr = src.find(NS + "float_array")
            acc = src.find(NS + "technique_common/" + NS + "accessor")
            values = floats(arr.text or "")
            stride, count = int(acc.get("stride")), int(acc.get("count"))
            if len(values) != int(arr.get("count")) or len(values) != stride * count:
                raise AssertionError("%s: array %s holds %d values for %d x %d"
                                     % (self.id, src.get("id"), len(values), count, stride))
            sources["#" + src.get("id")] = [tuple(values[i * stride:(i + 1) * stride])
                                            for i in range(count)]
        verts = mesh.find(NS + "vertices")
        pos_src = [i.get("source") for i in verts.findall(NS + "input")
                   if i.get("semantic") == "POSITION"][0]
        sources["#" + verts.get("id")] = sources[pos_src]
        self.primitives = [tag(c) for c in mesh if tag(c) in ("triangles", "polylist",
                                                                "polygons", "lines", "trifans",
                                                                "tristrips")]
        tris = mesh.find(NS + "triangles")
        self.material = tris.get("material")
        self.count = int(tris.get("count"))
        arrays, stride = {}, 0
        for inp in tris.findall(NS + "input"):
            offset = int(inp.get("offset"))
            arrays[inp.get("semantic")] = (offset, sources[inp.get("source")])
            stride = max(stride, offset + 1)
        self.semantics = set(arrays)
        self.positions = arrays["VERTEX"][1]
        self.normals = arrays["NORMAL"][1]
        self.uvs = arrays["TEXCOORD"][1] if "TEXCOORD" in arrays else []
        ints = [int(v) for v in tris.find(NS + "p").text.split()]
        self.corner_ints = len(ints)
        self.stride = stride
        self.corners = []
        for c in range(len(ints) // stride):
            base = c * stride
            self.corners.append(tuple(
                ints[base + arrays[s][0]] if s in arrays else None
                for s in ("VERTEX", "NORMAL", "TEXCOORD")))


def rotation(axis, degrees):
    # Rodrigues' formula, as a 3x3 row-major list.
    n = math.sqrt(sum(a * a for a in axis))
    x, y, z = (a / n for a in axis)
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    k = [[0, -z, y], [z, 0, -x], [-y, x, 0]]
    kk = [[sum(k[r][i] * k[i][col] for i in range(3)) for col in range(3)] for r in range(3)]
    return [[(1 if r == col else 0) + s * k[r][col] + (1 - c) * kk[r][col] for col in range(3)]
            for r in range(3)]


def matmul4(a, b):
    return [[sum(a[r][i] * b[i][c] for i in range(4)) for c in range(4)] for r in range(4)]


def node_local(node):
    """The local matrix of a <node> from its transform elements, in document order."""
    m = [[1.0 if r == c else 0.0 for c in range(4)] for r in range(4)]
    for child in node:
        t = tag(child)
        if t == "translate":
            x, y, z = floats(child.text)
            e = [[1, 0, 0, x], [0, 1, 0, y], [0, 0, 1, z], [0, 0, 0, 1]]
        elif t == "rotate":
            v = floats(child.text)
            r = rotation(v[:3], v[3])
            e = [r[0] + [0], r[1] + [0], r[2] + [0], [0, 0, 0, 1]]
        elif t == "scale":
            x, y, z = floats(child.text)
            e = [[x, 0, 0, 0], [0, y, 0, 0], [0, 0, z, 0], [0, 0, 0, 1]]
        else:
            continue
        m = matmul4(m, e)
    return m


class Document:
    def __init__(self, path):
        self.path = path
        self.root = ET.parse(path).getroot()
        self.up_axis = self.root.find(NS + "asset/" + NS + "up_axis").text
        self.geometries = {g.get("id"): Geometry(g)
                           for g in self.root.iter(NS + "geometry")}
        scene = self.root.find(NS + "library_visual_scenes/" + NS + "visual_scene")
        self.top_nodes = scene.findall(NS + "node")
        self.parents = {}
        for parent in self.root.iter(NS + "node"):
            for child in parent.findall(NS + "node"):
                self.parents[child] = parent
        self.nodes = list(scene.iter(NS + "node"))

    def node(self, nid):
        return [n for n in self.nodes if n.get("id") == nid][0]

    def world(self, node):
        m = node_local(node)
        while node in self.parents:
            node = self.parents[node]
            m = matmul4(node_local(node), m)
        return m


def distinct_vertices(geom):
    return len(set(geom.corners))


# -- tests -----------------------------------------------------------------------------------

_SHARED = {}


def setUpModule():
    """Generates everything once, twice over, for all the tests of this file."""
    tmp = tempfile.TemporaryDirectory()
    out, out_again = os.path.join(tmp.name, "a"), os.path.join(tmp.name, "b")
    # Different hash seeds: any dependence on set or dict-of-str ordering shows up.
    # The fonts come from the rasterizer the build made; the test's CMake entry names it.
    fontgen = os.environ.get("VYR_FONTGEN")
    if not fontgen:
        raise AssertionError("VYR_FONTGEN names no rasterizer (run the test through ctest)")
    procs = [run_generator(out, "--fontgen", fontgen, seed="1", wait=False),
             run_generator(out_again, "--fontgen", fontgen, seed="2", wait=False)]
    for proc in procs:
        _, err = proc.communicate()
        if proc.returncode != 0:
            raise AssertionError("generator failed: " + err)
    files = read_tree(out)
    _SHARED.update(
        tmp=tmp, out=out, out_again=out_again, files=files,
        docs={rel: Document(os.path.join(out, rel)) for rel in sorted(files)
              if rel.endswith(".dae")})


def tearDownModule():
    _SHARED.pop("tmp").cleanup()


class GeneratedContent(unittest.TestCase):
    """Tests over the content generated once for the module."""

    @classmethod
    def setUpClass(cls):
        cls.out = _SHARED["out"]
        cls.out_again = _SHARED["out_again"]
        cls.files = _SHARED["files"]
        cls.docs = _SHARED["docs"]

    def doc(self, name):
        return [d for rel, d in self.docs.items() if rel.endswith("/" + name)][0]


class DeterminismTest(GeneratedContent):
    def test_two_runs_write_the_same_bytes(self):
        again = read_tree(self.out_again)
        self.assertEqual(sorted(self.files), sorted(again))
        for rel in self.files:
            self.assertEqual(self.files[rel], again[rel], rel)

    def test_expected_files_are_made(self):
        for rel in ("core/models/core_box.dae", "core/models/core_5_5_sphere.dae",
                    "core/models/core_7_7_sphere.dae", "core/models/core_12_12_sphere.dae",
                    "core/models/core_pyramid.dae", "core/textures/core_dissolve.tga",
                    "core/textures/core_falloff_linear.tga"):
            self.assertIn(rel, self.files)


class RewriteTest(unittest.TestCase):
    def test_unchanged_files_keep_their_time_and_changed_ones_are_restored(self):
        with tempfile.TemporaryDirectory() as out:
            self.assertEqual(run_generator(out, "--only", "test_cube")[0], 0)
            dae = os.path.join(out, "test", "models", "test_cube.dae")
            tga = os.path.join(out, "test", "models", "test_checker.tga")
            with open(dae, "rb") as f:
                good = f.read()
            os.utime(dae, (1000000000, 1000000000))
            with open(tga, "r+b") as f:
                f.write(b"\0" * 4)
            self.assertEqual(run_generator(out, "--only", "test_cube")[0], 0)
            self.assertEqual(os.stat(dae).st_mtime, 1000000000)
            with open(tga, "rb") as f:
                self.assertEqual(f.read(2), b"\0\0")
                self.assertEqual(f.read(1), b"\2")  # the broken header was written anew
            with open(dae, "rb") as f:
                self.assertEqual(f.read(), good)


class CommandLineTest(unittest.TestCase):
    def test_only_makes_the_named_items(self):
        with tempfile.TemporaryDirectory() as out:
            rc, _, err = run_generator(out, "--only", "core_box", "core_pyramid")
            self.assertEqual(rc, 0, err)
            self.assertEqual(sorted(read_tree(out)),
                             ["core/models/core_box.dae", "core/models/core_pyramid.dae"])

    def test_bad_requests_fail_without_writing(self):
        with tempfile.TemporaryDirectory() as tmp:
            inside = os.path.join(TOOLS, "contentgen", "out-of-place")
            cases = (
                ([os.path.join(tmp, "x"), "--only", "core_box", "no_such_item"], "no_such_item",
                 os.path.join(tmp, "x")),
                ([inside, "--only", "core_box"], "source tree", inside),
            )
            for (out, *args), message, must_not_exist in cases:
                with self.subTest(message=message):
                    rc, _, err = run_generator(out, *args)
                    self.assertEqual(rc, 2)
                    self.assertIn(message, err)
                    self.assertFalse(os.path.exists(must_not_exist))


class ColladaStructureTest(GeneratedContent):
    """What the importer relies on, for every generated document."""

    def test_documents_are_collada_141(self):
        for rel, doc in self.docs.items():
            with self.subTest(rel):
                self.assertEqual(doc.root.tag, NS + "COLLADA")
                self.assertEqual(doc.root.get("version"), "1.4.1")
                self.assertIn(doc.up_axis, ("Y_UP", "Z_UP"))
                self.assertIsNotNone(doc.root.find(NS + "scene/" + NS + "instance_visual_scene"))

    def test_every_reference_resolves(self):
        for rel, doc in self.docs.items():
            ids = {el.get("id") for el in doc.root.iter() if el.get("id")}
            for el in doc.root.iter():
                for key in ("url", "source", "target"):
                    ref = el.get(key)
                    if ref and ref.startswith("#"):
                        self.assertIn(ref[1:], ids, "%s: <%s %s=%s>" % (rel, tag(el), key, ref))

    def test_nodes_use_only_translate_rotate_scale(self):
        allowed = {"translate", "rotate", "scale", "instance_geometry", "instance_controller",
                   "node"}
        for rel, doc in self.docs.items():
            for node in doc.nodes:
                kinds = {tag(c) for c in node}
                self.assertTrue(kinds <= allowed, "%s: node %s has %s"
                                % (rel, node.get("id"), kinds - allowed))
                counts = {"translate": 3, "rotate": 4, "scale": 3}
                for c in node:
                    if tag(c) in counts:
                        self.assertEqual(len(floats(c.text)), counts[tag(c)])

    def test_geometries_are_indexed_triangles_within_range(self):
        for rel, doc in self.docs.items():
            for geom in doc.geometries.values():
                with self.subTest(rel=rel, geometry=geom.id):
                    self.assertEqual(geom.primitives, ["triangles"])
                    self.assertEqual(geom.corner_ints, geom.count * 3 * geom.stride)
                    for p, n, t in geom.corners:
                        self.assertLess(p, len(geom.positions))
                        self.assertLess(n, len(geom.normals))
                        if geom.uvs:
                            self.assertLess(t, len(geom.uvs))
                    used = {c[0] for c in geom.corners}
                    self.assertEqual(used, set(range(len(geom.positions))),
                                     "positions without a corner")
                    # Only collider-like geometries (names beginning with "_") may lack uvs.
                    if not geom.name.startswith("_"):
                        self.assertIn("TEXCOORD", geom.semantics)

    def test_normals_are_unit_length(self):
        for rel, doc in self.docs.items():
            for geom in doc.geometries.values():
                for k, n in enumerate(geom.normals):
                    self.assertAlmostEqual(math.sqrt(sum(v * v for v in n)), 1.0, delta=1e-5,
                                           msg="%s %s normal %d" % (rel, geom.id, k))

    def test_closed_shapes_face_outwards(self):
        # Light volumes drawn with face culling vanish when wound the wrong way.
        for name in ("core_box.dae", "core_5_5_sphere.dae", "core_7_7_sphere.dae",
                     "core_12_12_sphere.dae", "core_pyramid.dae", "test_cube.dae"):
            geom = list(self.doc(name).geometries.values())[0]
            pts = geom.positions
            centre = [sum(p[a] for p in pts) / len(pts) for a in range(3)]
            for k in range(0, len(geom.corners), 3):
                tri = geom.corners[k:k + 3]
                a, b, c = (pts[corner[0]] for corner in tri)
                e1 = [b[i] - a[i] for i in range(3)]
                e2 = [c[i] - a[i] for i in range(3)]
                face = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                        e1[0] * e2[1] - e1[1] * e2[0]]
                mid = [(a[i] + b[i] + c[i]) / 3 - centre[i] for i in range(3)]
                self.assertGreater(sum(face[i] * mid[i] for i in range(3)), 0,
                                   "%s triangle %d faces inwards" % (name, k // 3))
                for corner in tri:
                    n = geom.normals[corner[1]]
                    self.assertGreater(sum(face[i] * n[i] for i in range(3)), 0,
                                       "%s triangle %d against its normals" % (name, k // 3))


class ShapeTest(GeneratedContent):
    def test_cubes_have_the_8_24_36_layout(self):
        for name, edge in (("test_cube.dae", 2.0), ("test_cube_zup.dae", 2.0),
                           ("core_box.dae", 1.0)):
            with self.subTest(name):
                geom = list(self.doc(name).geometries.values())[0]
                self.assertEqual(len(geom.positions), 8)
                self.assertEqual(len(geom.normals), 24)
                self.assertEqual(len(geom.corners), 36)
                self.assertEqual(distinct_vertices(geom), 24)
                for p in geom.positions:
                    self.assertEqual(sorted(abs(v) for v in p), [edge / 2] * 3)

    def test_light_shapes(self):
        for n in (5, 7, 12):
            geom = list(self.doc("core_%d_%d_sphere.dae" % (n, n)).geometries.values())[0]
            self.assertEqual(len(geom.positions), 2 + (n - 1) * n)
            self.assertEqual(len(geom.corners), 3 * 2 * n * (n - 1))
            for p in geom.positions:
                self.assertAlmostEqual(math.sqrt(sum(v * v for v in p)), 1.0, delta=1e-5)
        # The spot cone: apex at the origin, a unit square base one unit down -z.
        geom = list(self.doc("core_pyramid.dae").geometries.values())[0]
        self.assertEqual(sorted(geom.positions),
                         sorted([(0.0, 0.0, 0.0), (-0.5, -0.5, -1.0), (0.5, -0.5, -1.0),
                                 (0.5, 0.5, -1.0), (-0.5, 0.5, -1.0)]))

    def test_colliders_of_each_kind_sit_under_a_parent(self):
        doc = self.doc("test_colliders.dae")
        found = set()
        for child, parent in doc.parents.items():
            words = [w for w in child.get("name").split("_") if w]
            if child.get("name").startswith("_") and words[0].lower() in ("collider",
                                                                          "charcollider"):
                self.assertFalse(parent.get("name").startswith("_"))
                geom = doc.geometries[child.find(NS + "instance_geometry").get("url")[1:]]
                self.assertNotIn("TEXCOORD", geom.semantics)
                found.add((words[0].lower(), words[1].lower()))
        for kind in (("collider", "box"), ("collider", "sphere"), ("collider", "cylinder"),
                     ("collider", "capsule"), ("charcollider", "box")):
            self.assertIn(kind, found)

    def test_hierarchy_nests_transforms_and_hides_underscore_nodes(self):
        doc = self.doc("test_hierarchy.dae")

        def depth(node):
            return 1 + depth(doc.parents[node]) if node in doc.parents else 1

        self.assertGreaterEqual(max(depth(n) for n in doc.nodes), 3)
        kinds = {tag(c) for node in doc.nodes for c in node}
        self.assertTrue({"translate", "rotate", "scale"} <= kinds)
        hidden = [n for n in doc.nodes if n.get("name").startswith("_")]
        self.assertTrue(any(n in doc.parents for n in hidden))
        self.assertTrue(any(n not in doc.parents for n in hidden))


class ZUpTest(GeneratedContent):
    """A Z_UP twin, read through the importer's (x, y, z) -> (-x, z, y), equals the original."""

    def test_z_up_twins_convert_back_to_the_y_up_documents(self):
        def pos(v):
            return (-v[0], v[2], v[1])

        for y_name, z_name in (("test_cube.dae", "test_cube_zup.dae"),
                               ("test_hierarchy.dae", "test_hierarchy_zup.dae")):
            with self.subTest(z_name):
                y_doc, z_doc = self.doc(y_name), self.doc(z_name)
                self.assertEqual((y_doc.up_axis, z_doc.up_axis), ("Y_UP", "Z_UP"))
                for gid, yg in y_doc.geometries.items():
                    zg = z_doc.geometries[gid]
                    self.assertEqual(yg.corners, zg.corners)
                    self.assertEqual([pos(p) for p in zg.positions], yg.positions)
                    self.assertEqual([pos(n) for n in zg.normals], yg.normals)
                for yn, zn in zip(y_doc.nodes, z_doc.nodes):
                    for ye, ze in zip(yn, zn):
                        self.assertEqual(tag(ye), tag(ze))
                        yv, zv = floats(ye.text or ""), floats(ze.text or "")
                        if tag(ye) in ("translate", "rotate"):
                            self.assertEqual(list(pos(zv[:3])) + zv[3:], yv)
                        elif tag(ye) == "scale":
                            self.assertEqual([zv[0], zv[2], zv[1]], yv)


    def test_z_up_walker_converts_back_to_the_y_up_walker(self):
        def pos(v):
            return [-v[0], v[2], v[1]]

        def swap(m):
            # S m S with S the swap (x, y, z) -> (-x, z, y): rows and columns permuted, signs
            # flipped where exactly one of them is the x axis.
            perm, sign = (0, 2, 1, 3), (-1.0, 1.0, 1.0, 1.0)
            return [sign[r] * sign[c] * m[4 * perm[r] + perm[c]] for r in range(4)
                    for c in range(4)]

        y_doc, z_doc = self.doc("test_skinned.dae"), self.doc("test_skinned_zup.dae")
        self.assertEqual(z_doc.up_axis, "Z_UP")
        y_skin = y_doc.root.find(".//" + NS + "skin")
        z_skin = z_doc.root.find(".//" + NS + "skin")
        y_bind = floats(y_skin.find(NS + "bind_shape_matrix").text)
        self.assertEqual(swap(floats(z_skin.find(NS + "bind_shape_matrix").text)), y_bind)
        for y_src, z_src in zip(y_skin.findall(NS + "source"), z_skin.findall(NS + "source")):
            if y_src.get("id").endswith("bind_poses"):
                yv = floats(y_src.find(NS + "float_array").text)
                zv = floats(z_src.find(NS + "float_array").text)
                for k in range(0, len(yv), 16):
                    for a, b in zip(swap(zv[k:k + 16]), yv[k:k + 16]):
                        self.assertAlmostEqual(a, b, delta=1e-6)
        for y_anim, z_anim in zip(y_doc.root.iter(NS + "animation"),
                                  z_doc.root.iter(NS + "animation")):
            target = y_anim.find(NS + "channel").get("target")
            self.assertEqual(z_anim.find(NS + "channel").get("target"), target)
            y_out = floats(y_anim.find(NS + "source[2]/" + NS + "float_array").text)
            z_out = floats(z_anim.find(NS + "source[2]/" + NS + "float_array").text)
            if target.endswith("/translate"):
                z_out = [c for k in range(0, len(z_out), 3) for c in pos(z_out[k:k + 3])]
            self.assertEqual(z_out, y_out, target)


class SkinTest(GeneratedContent):
    def skins(self):
        for name in ("test_skinned.dae", "test_skinned_zup.dae", "bench_skinned_50k.dae"):
            doc = self.doc(name)
            for ctrl in doc.root.iter(NS + "controller"):
                yield name, doc, ctrl.find(NS + "skin")

    def test_joint_names_are_the_sids_of_joint_nodes(self):
        for name, doc, skin in self.skins():
            names = skin.find(".//" + NS + "Name_array").text.split()
            joints = [n for n in doc.nodes if n.get("type") == "JOINT"]
            self.assertEqual(sorted(names), sorted(n.get("sid") for n in joints), name)
            self.assertEqual(len(set(names)), len(names))

    def test_walker_has_three_top_level_joints_and_a_walk(self):
        doc = self.doc("test_skinned.dae")
        self.assertEqual(len([n for n in doc.top_nodes if n.get("type") == "JOINT"]), 3)
        tech = doc.root.find(".//" + NS + "visual_scene/" + NS + "extra/" + NS + "technique")
        self.assertGreater(float(tech.find(NS + "end_time").text),
                           float(tech.find(NS + "start_time").text))
        targets = [c.get("target") for c in doc.root.iter(NS + "channel")]
        self.assertTrue(any(t.startswith("joint-LegL/") for t in targets))
        self.assertTrue(any(t.startswith("joint-LegR/") for t in targets))

    def test_inverse_bind_matrices_undo_the_bind_pose(self):
        for name, doc, skin in self.skins():
            names = skin.find(".//" + NS + "Name_array").text.split()
            src = [s for s in skin.findall(NS + "source")
                   if s.get("id").endswith("bind_poses")][0]
            values = floats(src.find(NS + "float_array").text)
            self.assertEqual(len(values), 16 * len(names))
            for k, sid in enumerate(names):
                joint = [n for n in doc.nodes if n.get("sid") == sid][0]
                inv = [values[16 * k + 4 * r:16 * k + 4 * r + 4] for r in range(4)]
                product = matmul4(inv, doc.world(joint))
                for r in range(4):
                    for c in range(4):
                        self.assertAlmostEqual(product[r][c], 1.0 if r == c else 0.0,
                                               delta=1e-5, msg="%s joint %s" % (name, sid))

    def test_every_position_has_weights_adding_up_to_one(self):
        for name, doc, skin in self.skins():
            geom = doc.geometries[skin.get("source")[1:]]
            vw = skin.find(NS + "vertex_weights")
            names = skin.find(".//" + NS + "Name_array").text.split()
            weights = floats([s for s in skin.findall(NS + "source")
                              if s.get("id").endswith("weights")][0]
                             .find(NS + "float_array").text)
            vcount = [int(v) for v in vw.find(NS + "vcount").text.split()]
            v = [int(x) for x in vw.find(NS + "v").text.split()]
            self.assertEqual(int(vw.get("count")), len(geom.positions), name)
            self.assertEqual(len(vcount), len(geom.positions), name)
            self.assertEqual(2 * sum(vcount), len(v), name)
            at = 0
            for vertex, n in enumerate(vcount):
                self.assertGreater(n, 0)
                pairs = [(v[at + 2 * i], v[at + 2 * i + 1]) for i in range(n)]
                at += 2 * n
                self.assertTrue(all(0 <= j < len(names) for j, _ in pairs))
                self.assertAlmostEqual(sum(weights[w] for _, w in pairs), 1.0, delta=1e-5,
                                       msg="%s vertex %d" % (name, vertex))

    def test_channels_target_node_transforms_with_matching_keys(self):
        for name in ("test_skinned.dae", "test_skinned_zup.dae", "bench_skinned_50k.dae"):
            doc = self.doc(name)
            for anim in doc.root.iter(NS + "animation"):
                sources = {}
                for s in anim.findall(NS + "source"):
                    arr = s.find(NS + "float_array")
                    if arr is None:
                        arr = s.find(NS + "Name_array")
                    stride = int(s.find(".//" + NS + "accessor").get("stride"))
                    sources["#" + s.get("id")] = (len(arr.text.split()), stride)
                sampler = anim.find(NS + "sampler")
                inputs = {i.get("semantic"): sources[i.get("source")]
                          for i in sampler.findall(NS + "input")}
                keys = inputs["INPUT"][0]
                for semantic, (count, stride) in inputs.items():
                    self.assertEqual(count, keys * stride, "%s %s" % (name, semantic))
                channel = anim.find(NS + "channel")
                node_id, member = channel.get("target").split("/")
                sid = member.split(".")[0]
                sids = [c.get("sid") for c in doc.node(node_id)]
                self.assertIn(sid, sids, channel.get("target"))
                self.assertEqual(inputs["OUTPUT"][1], 3 if sid == "translate" else 1)


class MaterialTest(GeneratedContent):
    def test_every_texture_has_a_material_beside_it(self):
        checked = 0
        for rel, doc in self.docs.items():
            folder = os.path.dirname(rel)
            for img in doc.root.iter(NS + "image"):
                texture = img.find(NS + "init_from").text
                self.assertEqual(os.path.basename(texture), texture)
                self.assertIn(folder + "/" + texture, self.files)
                mat_rel = folder + "/" + os.path.splitext(texture)[0] + ".mat"
                self.assertIn(mat_rel, self.files, rel)
                mat = ET.fromstring(self.files[mat_rel])
                self.assertTrue(mat.find("Main").get("Type"))
                self.assertEqual(mat.find("TextureUnits/Diffuse").get("File"), texture)
                checked += 1
        self.assertTrue(checked)

    def test_textured_geometries_reach_their_image(self):
        # triangles material -> material -> effect -> sampler -> surface -> image file
        for rel, doc in self.docs.items():
            ids = {el.get("id"): el for el in doc.root.iter() if el.get("id")}
            for geom in doc.geometries.values():
                if not geom.material:
                    continue
                effect = ids[ids[geom.material].find(NS + "instance_effect").get("url")[1:]]
                params = {p.get("sid"): p for p in effect.iter(NS + "newparam")}
                name = effect.find(".//" + NS + "diffuse/" + NS + "texture").get("texture")
                for _ in range(4):
                    if name not in params:
                        break
                    p = params[name]
                    data = p.find(".//" + NS + "source")
                    if data is None:
                        data = p.find(".//" + NS + "init_from")
                    name = data.text
                self.assertEqual(tag(ids[name]), "image", "%s %s" % (rel, geom.id))


class TgaTest(GeneratedContent):
    @staticmethod
    def header(data):
        return struct.unpack("<BBBHHBHHHHBB", data[:18])

    def test_headers_are_uncompressed_true_colour(self):
        tgas = [rel for rel in self.files if rel.endswith(".tga")]
        self.assertTrue(tgas)
        for rel in tgas:
            with self.subTest(rel):
                data = self.files[rel]
                (id_len, cmap_type, image_type, _, _, _, _, _,
                 width, height, bpp, descriptor) = self.header(data)
                self.assertEqual((id_len, cmap_type, image_type), (0, 0, 2))
                self.assertIn(bpp, (24, 32))
                self.assertEqual(descriptor & 0x0F, 8 if bpp == 32 else 0)
                self.assertEqual(descriptor & 0xF0, 0)  # bottom-left origin
                self.assertGreater(width * height, 0)
                self.assertEqual(len(data), 18 + width * height * bpp // 8)

    def test_rows_are_stored_bottom_first(self):
        # The checker's red marker cell is at the top left of the picture.
        data = self.files["test/models/test_checker.tga"]
        width, height = self.header(data)[8:10]
        last_row = 18 + (height - 1) * width * 3
        first_row = 18
        self.assertEqual(tuple(data[last_row:last_row + 3]), (40, 40, 220))  # BGR
        self.assertNotEqual(tuple(data[first_row:first_row + 3]), (40, 40, 220))

    def test_core_ramps(self):
        data = self.files["core/textures/core_falloff_linear.tga"]
        width, height = self.header(data)[8:10]
        self.assertEqual(height, 1)
        ramp = list(data[18::3])
        self.assertEqual((ramp[0], ramp[-1]), (255, 0))
        self.assertEqual(ramp, sorted(ramp, reverse=True))
        dissolve = self.files["core/textures/core_dissolve.tga"]
        levels = list(dissolve[18 + 3::4])  # alpha
        self.assertLessEqual(min(levels), 2)
        self.assertGreaterEqual(max(levels), 253)


class GuiSkinFilesTest(GeneratedContent):
    """The default skin names every entry once and every file it names is made."""

    def test_every_entry_once_and_every_file_made(self):
        root = ET.fromstring(self.files["gui/gui_default.skin"])
        self.assertEqual([s.tag for s in root], ["Attributes", "Fonts", "GfxElements"])
        for section, count in (("Attributes", 32), ("Fonts", 3), ("GfxElements", 114)):
            types = [e.get("type") for e in root.find(section)]
            self.assertEqual(len(types), count, section)
            self.assertEqual(len(set(types)), count, section)
        for entry in list(root.find("Fonts")) + list(root.find("GfxElements")):
            name = entry.get("file")
            if not name:
                continue
            if entry.get("animated") == "true":
                base, ext = name.rsplit(".", 1)
                self.assertIn("gui/%s00.%s" % (base, ext), self.files)
            else:
                self.assertIn("gui/" + name, self.files)

    def test_font_glyphs_lie_on_the_page(self):
        font = ET.fromstring(self.files["gui/gui_font.fnt"])
        page = font.find("pages/page").get("file")
        width, height = struct.unpack("<HH", self.files["gui/" + page][12:16])
        self.assertEqual(width & (width - 1), 0)
        self.assertEqual(height & (height - 1), 0)
        ids = []
        for char in font.find("chars"):
            x, y, w, h = (int(char.get(k)) for k in ("x", "y", "width", "height"))
            self.assertTrue(w > 0 and h > 0 and x + w <= width and y + h <= height, char.attrib)
            ids.append(int(char.get("id")))
        # Latin-1 at least, each once.
        self.assertEqual(sorted(set(ids)), sorted(ids))
        self.assertTrue(set(range(32, 127)) | set(range(160, 256)) <= set(ids))

    def test_game_fonts_have_real_glyph_shapes(self):
        for rel in ("fonts/game_default.fnt", "fonts/font_default.fnt", "gui/gui_font.fnt"):
            font = ET.fromstring(self.files[rel])
            folder = rel.rsplit("/", 1)[0]
            page = self.files[folder + "/" + font.find("pages/page").get("file")]
            width, height = struct.unpack("<HH", page[12:16])
            line_height = int(font.find("common").get("lineHeight"))
            chars = {int(c.get("id")): c for c in font.find("chars")}

            def alpha(char):
                x, y, w, h = (int(char.get(k)) for k in ("x", "y", "width", "height"))
                # Bottom row first, BGRA.
                return tuple(page[18 + ((height - 1 - (y + row)) * width + x + col) * 4 + 3]
                             for row in range(h) for col in range(w))

            shapes = {}
            for code in [ord(c) for c in "AIMWgilmw.,0123"]:
                shapes[code] = alpha(chars[code])
            for code in [ord(c) for c in "AMWgimw0123"]:
                # Coverage with holes and edges, not a filled box.
                self.assertIn(0, shapes[code], (rel, chr(code)))
                self.assertIn(255, shapes[code], (rel, chr(code)))
            self.assertEqual(len(set(shapes.values())), len(shapes), rel)
            advances = {int(chars[ord(c)].get("xadvance")) for c in "ilmW"}
            self.assertGreater(len(advances), 2, rel)
            self.assertGreater(line_height, int(chars[ord("g")].get("height")), rel)


class LanguageEntriesTest(GeneratedContent):
    """The language files answer every entry the game's code and the demo's content name."""

    GAME_SOURCES = os.path.join(os.path.dirname(TOOLS), "kaz-source", "game")
    # Two literals, category and entry, to the game's translating helpers.
    CODE_CALL = re.compile(r'\b(?:Translate|Text|Tr)\(\s*"(\w+)",\s*"([^"]+)"\s*\)')
    # The same with a choice of two entries: Text("Cat", on ? "A" : "B").
    CODE_CHOICE = re.compile(
        r'\b(?:Translate|Text|Tr)\(\s*"(\w+)",\s*[\w.>-]+\s*\?\s*"([^"]+)"\s*:\s*"([^"]+)"\s*\)')
    # Hints given on picking an item up: the entry is the hint's name.
    PICK_HINT = re.compile(r'\bPickUpHint\(\s*"(\w+)"\s*\)')
    # Script calls that name a text: (pattern, category or None when the call names it).
    SCRIPT_CALLS = [
        (re.compile(r'\b(?:SetMessage|SetupLoadScreen|SetInventoryMessage)\(\s*"(\w+)",\s*"(\w+)"'),
         None),
        (re.compile(r'\bGiveHint\(\s*"[^"]*",\s*"(\w+)",\s*"(\w+)"'), None),
        (re.compile(r'\bSetMapDisplayNameEntry\(\s*"(\w+)"'), "Levels"),
    ]
    # Items whose pick-up shows "Picked up <name>" and whose inventory slot has a description.
    NAMED_ITEMS = ("Puzzle", "Lantern", "LampOil", "Tinderbox", "HealthPotion", "SanityPotion",
                   "Coins")

    def have(self):
        entries = set()
        for rel in ("lang/english.lang", "lang/base/base_english.lang"):
            for cat in ET.fromstring(self.files[rel]).iter("CATEGORY"):
                entries |= {(cat.get("Name"), e.get("Name")) for e in cat.iter("Entry")}
        return entries

    def test_the_code_names_only_entries_the_files_have(self):
        wanted = set()
        for folder, _, names in os.walk(self.GAME_SOURCES):
            for name in names:
                if name.endswith(".cpp"):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        text = f.read()
                    wanted |= set(self.CODE_CALL.findall(text))
                    for cat, first, second in self.CODE_CHOICE.findall(text):
                        wanted |= {(cat, first), (cat, second)}
                    wanted |= {("Hints", e) for e in self.PICK_HINT.findall(text)}
        self.assertIn(("Inventory", "LanternOff"), wanted)
        # A custom story's description comes from the story's own language file.
        wanted.discard(("CustomStoryMain", "Description"))
        self.assertEqual(sorted(wanted - self.have()), [])

    def test_the_demo_names_only_entries_the_files_have(self):
        wanted = set()
        for rel, data in self.files.items():
            if rel.startswith("maps/demo/") and rel.endswith(".hps"):
                text = data.decode("utf-8")
                for pattern, category in self.SCRIPT_CALLS:
                    for found in pattern.findall(text):
                        wanted.add((category, found) if category else found)
            elif rel.startswith("maps/demo/") and rel.endswith(".ent"):
                root = ET.fromstring(data)
                user = root.find(".//UserDefinedVariables")
                if user is None or user.get("EntityType") != "Item":
                    continue
                sub = {v.get("Name"): v.get("Value") for v in user.iter("Var")}
                if user.get("EntitySubType") in self.NAMED_ITEMS:
                    wanted.add(("Inventory", "ItemName_" + sub["SubItemTypeName"]))
                    wanted.add(("Inventory", "ItemDesc_" + sub["SubItemTypeName"]))
        self.assertIn(("Levels", "DemoCellar"), wanted)
        self.assertIn(("Inventory", "ItemName_potion_oil"), wanted)
        self.assertEqual(sorted(wanted - self.have()), [])

    # What a save's name keeps of the display entry: letters, digits and "-".
    SAVE_NAME_ENTRY = re.compile(r"[A-Za-z0-9-]+")

    def test_every_demo_map_names_its_saves_with_a_level_entry(self):
        maps = sorted(rel for rel in self.files
                      if rel.startswith("maps/demo/") and rel.endswith(".map"))
        self.assertIn("maps/demo/demo_vault.map", maps)
        for rel in maps:
            with self.subTest(rel):
                script = self.files[rel[:-len(".map")] + ".hps"].decode("utf-8")
                entries = self.SCRIPT_CALLS[-1][0].findall(script)
                self.assertEqual(len(entries), 1, "one SetMapDisplayNameEntry")
                self.assertIsNotNone(self.SAVE_NAME_ENTRY.fullmatch(entries[0]), entries[0])
                self.assertIn(("Levels", entries[0]), self.have())


class MapFilesTest(GeneratedContent):
    """The test map holds what the loader's tests count, and every file it names is made."""

    def setUp(self):
        self.map = ET.fromstring(self.files["test/maps/test_map.map"])
        self.contents = self.map.find("MapData/MapContents")
        self.entities = list(self.contents.find("Entities"))

    def test_sections_come_in_the_order_the_loader_reads_them(self):
        self.assertEqual([c.tag for c in self.contents],
                         ["FileIndex_Decals", "FileIndex_Entities", "FileIndex_StaticObjects",
                          "Entities"])

    def test_element_counts(self):
        tags = [e.tag for e in self.entities]
        for tag_name, count in (("PointLight", 3), ("SpotLight", 1), ("BoxLight", 1),
                                ("Billboard", 1), ("Sound", 1), ("ParticleSystem", 1),
                                ("FogArea", 1), ("Entity", 6), ("Area", 3)):
            self.assertEqual(tags.count(tag_name), count, tag_name)
        areas = [e.get("AreaType") for e in self.entities if e.tag == "Area"]
        self.assertEqual(sorted(areas), ["PlayerStart", "Script", "Script"])
        # The second script area has no variables of its own, after one that has.
        scripts = [e for e in self.entities if e.get("AreaType") == "Script"]
        self.assertIsNotNone(scripts[0].find("UserVariables"))
        self.assertIsNone(scripts[1].find("UserVariables"))

    def test_billboard_names_a_light_defined_after_it(self):
        names = [e.get("Name") for e in self.entities]
        board = [e for e in self.entities if e.tag == "Billboard"][0]
        light = board.get("ConnectLight")
        self.assertIn(light, names)
        self.assertGreater(names.index(light), names.index(board.get("Name")))

    def test_entity_files_are_indexed_within_bounds_and_shared(self):
        index = self.contents.find("FileIndex_Entities")
        count = int(index.get("NumOfFiles"))
        paths = {int(f.get("Id")): f.get("Path") for f in index}
        self.assertEqual(sorted(paths), list(range(count)))
        used = []
        for ent in (e for e in self.entities if e.tag == "Entity"):
            if ent.get("FileIndex") is not None:
                used.append(paths[int(ent.get("FileIndex"))])
            else:
                used.append(ent.get("Filename"))
        self.assertEqual(sorted(set(used)), ["test_crate.ent", "test_door.ent"])
        self.assertEqual(used.count("test_crate.ent"), 5)
        for name in set(used):
            self.assertTrue("test/maps/" + name in self.files, name)

    def test_named_content_is_made_beside_the_map(self):
        system = [e for e in self.entities if e.tag == "ParticleSystem"][0]
        sound = [e for e in self.entities if e.tag == "Sound"][0]
        ps = ET.fromstring(self.files["test/maps/" + system.get("File")])
        self.assertEqual(ps.tag, "ParticleSystem")
        self.assertEqual(len(ps.findall("ParticleEmitter")), 1)
        snt = ET.fromstring(self.files["test/maps/" + sound.get("SoundEntityFile")])
        self.assertEqual([c.tag for c in snt], ["SOUNDS", "PROPERTIES"])

    def test_every_placement_is_within_the_valid_range(self):
        for el in self.entities:
            pos = floats(el.get("WorldPos"))
            self.assertEqual(len(pos), 3, el.get("Name"))
            self.assertTrue(all(abs(v) <= 10000 for v in pos), el.get("Name"))


class EntityFilesTest(GeneratedContent):
    """Every name and ID an entity file uses points at something the file or its model holds."""

    ENTITIES = ("test/maps/test_door.ent", "test/maps/test_crate.ent")

    def test_references_inside_each_entity_file_resolve(self):
        for rel in self.ENTITIES:
            with self.subTest(rel=rel):
                root = ET.fromstring(self.files[rel])
                data = root.find("ModelData")
                folder = rel.rsplit("/", 1)[0]
                model_rel = folder + "/" + data.find("Mesh").get("Filename")
                self.assertIn(model_rel, self.files)
                model = self.doc(model_rel.rsplit("/", 1)[1])
                node_names = {n.get("name") for n in model.nodes}
                # Bone-less models: the sub meshes are placed by the entity file.
                self.assertEqual(list(model.root.iter(NS + "skin")), [])
                sub_ids = set()
                for sub in data.find("Mesh"):
                    self.assertIn(sub.get("Name"), node_names)
                    sub_ids.add(sub.get("ID"))
                entities = data.find("Entities")
                entity_ids = {e.get("ID") for e in (entities if entities is not None else [])}
                lights = {e.get("Name") for e in (entities if entities is not None else [])
                          if e.tag.endswith("Light")}
                for board in (entities if entities is not None else []):
                    if board.tag == "Billboard" and board.get("ConnectLight"):
                        self.assertIn(board.get("ConnectLight"), lights)
                shape_ids = [s.get("ID") for s in data.find("Shapes")]
                self.assertEqual(len(shape_ids), len(set(shape_ids)))
                body_ids = set()
                for body in data.find("Bodies"):
                    body_ids.add(body.get("ID"))
                    taken = [c.get("ID") for c in body if c.tag != "Children"]
                    self.assertTrue(taken and all(i in shape_ids for i in taken), body.attrib)
                    for child in body.find("Children"):
                        self.assertIn(child.get("ID"), sub_ids | entity_ids)
                joints = data.find("Joints")
                for joint in (joints if joints is not None else []):
                    self.assertIn(joint.get("ConnectedChildBodyID"), body_ids)
                    self.assertIn(joint.get("ConnectedParentBodyID"), body_ids)
                    self.assertNotEqual(joint.get("PinDir").split(), ["0", "0", "0"])
                self.assertTrue(root.find("UserDefinedVariables").get("EntityType"))

    def test_the_door_has_two_bodies_a_hinge_and_a_lit_billboard(self):
        data = ET.fromstring(self.files["test/maps/test_door.ent"]).find("ModelData")
        self.assertEqual(len(data.find("Bodies")), 2)
        self.assertEqual([j.tag for j in data.find("Joints")], ["JointHinge"])
        self.assertEqual(sorted(e.tag for e in data.find("Entities")),
                         ["Billboard", "PointLight"])
        crate = ET.fromstring(self.files["test/maps/test_crate.ent"]).find("ModelData")
        self.assertEqual(len(crate.find("Bodies")), 1)
        self.assertIsNone(crate.find("Joints"))


class StaticMapFilesTest(GeneratedContent):
    """The static room and the benchmark map: indices resolve, the room has what its tests
    count, and the benchmark map is as large as its benchmark says."""

    def contents(self, rel):
        return ET.fromstring(self.files[rel]).find("MapData/MapContents")

    def static_files(self, folder, contents):
        index = contents.find("FileIndex_StaticObjects")
        paths = {int(f.get("Id")): f.get("Path") for f in index}
        self.assertEqual(sorted(paths), list(range(int(index.get("NumOfFiles")))))
        for path in paths.values():
            self.assertIn(folder + "/" + path, self.files)
        return paths

    def triangles(self, rel):
        root = ET.fromstring(self.files[rel])
        return sum(int(t.get("count")) for t in root.iter(NS + "triangles"))

    def test_room_objects_resolve_and_use_four_materials(self):
        contents = self.contents("test/static/static_room.map")
        paths = self.static_files("test/static", contents)
        objects = list(contents.find("StaticObjects"))
        boxes = [o for o in objects if o.get("Name").startswith("box_")]
        self.assertEqual(len(boxes), 200)
        self.assertEqual(len({paths[int(b.get("FileIndex"))] for b in boxes}), 4)
        for rel in self.files:
            if rel.startswith("test/static/") and rel.endswith(".mat"):
                tex = ET.fromstring(self.files[rel]).find("TextureUnits/Diffuse").get("File")
                self.assertIn("test/static/" + tex, self.files)
        ids = [int(o.get("ID")) for o in objects]
        self.assertEqual(len(ids), len(set(ids)))
        self.assertEqual(sum(1 for b in boxes if b.get("CastShadows") == "false"), 10)

    def test_room_clusters_lie_apart(self):
        contents = self.contents("test/static/static_room.map")
        clusters = {}
        for box in contents.find("StaticObjects"):
            name = box.get("Name")
            if name.startswith("box_"):
                pos = floats(box.get("WorldPos"))
                clusters.setdefault(name.split("_")[1], []).append(pos)
        self.assertEqual(len(clusters), 4)
        bounds = []
        for members in clusters.values():
            bounds.append([(min(p[a] for p in members), max(p[a] for p in members))
                           for a in (0, 2)])
        for i, a in enumerate(bounds):
            for b in bounds[i + 1:]:
                apart = any(a[k][1] + 1 < b[k][0] or b[k][1] + 1 < a[k][0] for k in (0, 1))
                self.assertTrue(apart, (a, b))

    def test_room_pillar_decal_and_combo(self):
        contents = self.contents("test/static/static_room.map")
        names = [n.get("name") for n in
                 ET.fromstring(self.files["test/static/static_pillar.dae"]).iter(NS + "node")]
        for name in ("Pillar", "_collider_box", "_collider_mesh_plinth",
                     "_charcollider_mesh_fence"):
            self.assertIn(name, names)
        mesh = contents.find("Decals/Decal/DecalMesh")
        verts, inds = int(mesh.get("NumVerts")), int(mesh.get("NumInds"))
        for child, per_vertex in (("Positions", 4), ("Normals", 3), ("TexCoords", 3),
                                  ("Tangents", 4)):
            self.assertEqual(len(floats(mesh.find(child).get("Array"))), verts * per_vertex)
        indices = [int(v) for v in mesh.find("Indices").get("Array").split()]
        self.assertEqual(len(indices), inds)
        self.assertTrue(all(0 <= i < verts for i in indices))
        ids = {o.get("ID") for o in contents.find("StaticObjects")}
        combo = contents.find("StaticObjectCombos/Combo").get("ObjIds").split()
        self.assertTrue(combo and all(i in ids for i in combo))

    def test_bench_map_has_two_thousand_objects_of_a_few_hundred_thousand_triangles(self):
        contents = self.contents("bench/static/bench_static.map")
        paths = self.static_files("bench/static", contents)
        objects = list(contents.find("StaticObjects"))
        self.assertEqual(len(objects), 2000)
        total = sum(self.triangles("bench/static/" + paths[int(o.get("FileIndex"))])
                    for o in objects)
        self.assertGreater(total, 200000)
        self.assertLess(total, 500000)
        for obj in objects:
            self.assertTrue(all(abs(c) <= 10000 for c in floats(obj.get("WorldPos"))))


if __name__ == "__main__":
    unittest.main()


class DemoLevelFilesTest(GeneratedContent):
    """Everything the demo level names is made beside it, in the forms the engine reads."""

    FOLDER = "test/demo/"

    def element(self, name):
        return ET.fromstring(self.files[self.FOLDER + name])

    def assertMade(self, name, why):
        self.assertIn(self.FOLDER + name, self.files, why)

    def test_every_named_file_is_made(self):
        contents = self.element("demo_level.map").find("MapData/MapContents")
        for index in ("FileIndex_Entities", "FileIndex_StaticObjects"):
            for entry in contents.find(index):
                self.assertMade(entry.get("Path"), index)
        for plane in contents.find("Primitives"):
            self.assertMade(plane.get("Material"), plane.get("Name"))
        for ent in contents.find("Entities"):
            for attr in ("File", "SoundEntityFile"):
                if ent.get(attr):
                    self.assertMade(ent.get(attr), ent.get("Name"))
        for ent_file in ("demo_door.ent", "demo_crate.ent"):
            self.assertMade(self.element(ent_file).find("ModelData/Mesh").get("Filename"),
                            ent_file)
        emitter = self.element("demo_sparks.ps").find("ParticleEmitter")
        self.assertMade(emitter.get("Material"), "sparks")
        for rel in (r for r in self.files if r.startswith(self.FOLDER) and r.endswith(".mat")):
            for unit in ET.fromstring(self.files[rel]).find("TextureUnits"):
                self.assertMade(unit.get("File"), rel)
        sounds = [self.element(s).find("SOUNDS/Main/Sound").get("File")
                  for s in ("demo_hum.snt", "demo_impact.snt")]
        for material in self.element("materials.cfg"):
            for impact in material.findall("Impact"):
                self.assertMade(impact.get("SoundName") + ".snt", material.get("Name"))
                if impact.get("PSName"):
                    self.assertMade(impact.get("PSName") + ".ps", material.get("Name"))
            # Every floor sounds underfoot: each step type has its walk, run and sneak steps.
            step = material.get("StepType")
            self.assertTrue(step, material.get("Name"))
            for kind in ("walk", "run", "sneak"):
                self.assertMade("step_%s_%s.snt" % (kind, step), material.get("Name"))
        for sound in sounds:
            self.assertMade(sound + ".wav", sound)

    def test_sounds_are_mono_16_bit_and_the_hum_loops_without_a_click(self):
        for name in ("demo_hum.wav", "demo_impact.wav"):
            data = self.files[self.FOLDER + name]
            self.assertEqual((data[:4], data[8:12], data[12:16]), (b"RIFF", b"WAVE", b"fmt "))
            _, fmt, channels, rate, _, _, bits = struct.unpack("<IHHIIHH", data[16:36])
            self.assertEqual((fmt, channels, rate, bits), (1, 1, 22050, 16), name)
            self.assertEqual(struct.unpack("<I", data[40:44])[0], len(data) - 44, name)
        hum = self.files[self.FOLDER + "demo_hum.wav"][44:]
        first, last = struct.unpack("<h", hum[:2])[0], struct.unpack("<h", hum[-2:])[0]
        # A whole number of periods: the loop's last sample leads back into its first.
        self.assertEqual(first, 0)
        self.assertLess(abs(last), 32767 * 0.3 * math.sin(2 * math.pi * 220 / 22050) + 2)

    def test_the_hud_skin_differs_from_the_default_only_in_the_frame_background(self):
        default = ET.fromstring(self.files["gui/gui_default.skin"])
        hud = self.element("demo_hud.skin")
        changed = [(a.get("type"), a.get("color"), b.get("color"))
                   for a, b in zip(default.iter("Element"), hud.iter("Element"))
                   if a.attrib != b.attrib]
        self.assertEqual(len(list(default.iter("Element"))), len(list(hud.iter("Element"))))
        self.assertEqual(changed, [("FrameBackground", "0.1 0.1 0.12 1", "0.9 0.75 0.1 1")])


# -- music ---------------------------------------------------------------------------------------

# Stands in for vyr_oggenc: keeps the wave it was given and its arguments beside itself, and
# answers with a stream-like "OggS" block that names its serial; FAIL_WITH makes it refuse.
FAKE_ENCODER = r'''#!%(python)s
import hashlib, os, sys
here = os.path.dirname(os.path.abspath(__file__))
wave = sys.stdin.buffer.read()
serial = sys.argv[sys.argv.index("--serial") + 1]
if os.environ.get("FAIL_WITH"):
    sys.stderr.write(os.environ["FAIL_WITH"] + "\n")
    sys.exit(1)
with open(os.path.join(here, "got_%%s.wav" %% serial), "wb") as f:
    f.write(wave)
with open(os.path.join(here, "args.txt"), "a") as f:
    f.write(" ".join(sys.argv[1:]) + "\n")
sys.stdout.buffer.write(b"OggS" + serial.encode() + b":" + hashlib.sha256(wave).hexdigest().encode())
'''


def wave_samples(data):
    """The samples of a 16-bit mono wave as the generator writes one (44-byte header)."""
    assert data[:4] == b"RIFF" and data[8:16] == b"WAVEfmt "
    _, fmt, channels, rate, _, _, bits = struct.unpack("<IHHIIHH", data[16:36])
    assert (fmt, channels, bits) == (1, 1, 16) and data[36:40] == b"data"
    count = struct.unpack("<I", data[40:44])[0] // 2
    return rate, list(struct.unpack("<%dh" % count, data[44:44 + 2 * count]))


class MusicTest(unittest.TestCase):
    def setUp(self):
        from contentgen import music
        self.music = music
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.encoder = os.path.join(self.tmp.name, "fake_oggenc")
        with open(self.encoder, "w") as f:
            f.write(FAKE_ENCODER % {"python": sys.executable})
        os.chmod(self.encoder, 0o755)
        self.out = os.path.join(self.tmp.name, "out")

    def test_tunes_are_quiet_and_loop_without_a_kink(self):
        for tune, seconds, peak in ((self.music.menu_tune, 12, 0.25),
                                    (self.music.level_tune, 16, 0.2)):
            with self.subTest(tune=tune.__name__):
                samples = tune()
                self.assertEqual(len(samples), seconds * 22050)
                self.assertAlmostEqual(max(abs(s) for s in samples), peak)
                n = len(samples)

                def kink(i):
                    return abs(samples[(i + 1) % n] - 2 * samples[i] + samples[i - 1])
                inside = max(kink(i) for i in range(1, n - 1))
                # Wrapping from the last sample to the first is as smooth as any step inside.
                self.assertLessEqual(kink(0), inside)
                self.assertLessEqual(kink(n - 1), inside)
                # Not a flat drone: the notes come and go (the level's loudness varies).
                quarter = n // 4
                levels = [max(abs(s) for s in samples[q * quarter:(q + 1) * quarter])
                          for q in range(4)]
                self.assertGreater(max(levels) - min(levels), 0.01 * peak)

    def test_the_encoder_gets_each_tune_as_a_wave_and_its_stream_is_written(self):
        rc, _, err = run_generator(self.out, "--only", "game_music", "game_config",
                                   "--oggenc", self.encoder)
        self.assertEqual(rc, 0, err)
        files = read_tree(self.out)
        for rel, tune, in (("music/menu_music.ogg", self.music.menu_tune),
                           ("music/demo_music_level.ogg", self.music.level_tune)):
            with self.subTest(rel=rel):
                serial = self.music.serial(rel)
                with open(os.path.join(self.tmp.name, "got_%d.wav" % serial), "rb") as f:
                    wave = f.read()
                rate, samples = wave_samples(wave)
                self.assertEqual(rate, 22050)
                self.assertEqual(samples, [max(-32767, min(32767, int(round(v * 32767))))
                                           for v in tune()])
                self.assertTrue(files[rel].startswith(b"OggS%d:" % serial))
        with open(os.path.join(self.tmp.name, "args.txt")) as f:
            self.assertEqual(len(set(f.read().split("\n")) - {""}), 2, "one serial per track")
        # The menu configuration names the menu's song, in a folder the game searches.
        menu = ET.fromstring(b"<cfg>" + files["config/menu.cfg"] + b"</cfg>")
        self.assertEqual(menu.find("Main").get("Music"), "menu_music.ogg")
        folders = [d.get("Path") for d in ET.fromstring(files["config/resources.cfg"])]
        self.assertIn("/music", folders)

    def test_a_failing_or_missing_encoder_is_reported(self):
        env_fail = dict(os.environ, FAIL_WITH="cannot encode this")
        cases = (
            ("the encoder fails", ["--oggenc", self.encoder], env_fail, 1,
             ["music/menu_music.ogg", "cannot encode this"]),
            ("no such encoder", ["--oggenc", os.path.join(self.tmp.name, "none")], None, 1,
             ["music/menu_music.ogg", "cannot run the encoder"]),
        )
        for what, args, env, code, messages in cases:
            with self.subTest(what=what):
                out = os.path.join(self.tmp.name, what.replace(" ", "_"))
                saved = os.environ.copy()
                try:
                    if env:
                        os.environ.update(env)
                    rc, _, err = run_generator(out, "--only", "game_music", *args)
                finally:
                    os.environ.clear()
                    os.environ.update(saved)
                self.assertEqual(rc, code, err)
                for message in messages:
                    self.assertIn(message, err)
                self.assertFalse(os.path.exists(os.path.join(out, "music")))
        # Without an encoder the rest is made and the music is named as left out.
        rc, _, err = run_generator(self.out, "--only", "game_music", "core_box")
        self.assertEqual(rc, 0, err)
        self.assertEqual(sorted(read_tree(self.out)), ["core/models/core_box.dae"])
        self.assertIn("music left out: music/menu_music.ogg", err)


class DemoMapDoorsTest(GeneratedContent):
    """The demo's maps hold together: each names only files made beside it, each level door
    leads to a made map and to a start area there, and the texts the doors, load screens and
    the vault's diary show are in the language file."""

    FOLDER = "maps/demo/"
    MAPS = ("demo_cellar.map", "demo_vault.map")

    def entities(self, map_name):
        root = ET.fromstring(self.files[self.FOLDER + map_name])
        return root.find("MapData/MapContents")

    @staticmethod
    def variables(element):
        return {v.get("Name"): v.get("Value") for v in element.iter("Var")}

    def language(self):
        with open(os.path.join(TOOLS, "contentgen", "gamedata", "english.txt"),
                  encoding="utf-8") as f:
            return {tuple(line.split(" ", 3)[1:3]) for line in f
                    if line.strip() and not line.startswith("#")}

    def test_every_indexed_file_is_made_and_every_door_leads_to_a_start(self):
        texts = self.language()
        doors = 0
        for map_name in self.MAPS:
            contents = self.entities(map_name)
            files = [e.get("Path") for e in contents.find("FileIndex_Entities")]
            for path in files:
                self.assertIn(self.FOLDER + path, self.files, map_name)
            for ent in contents.find("Entities").iter("Entity"):
                ent_path = self.FOLDER + files[int(ent.get("FileIndex"))]
                ent_file = ET.fromstring(self.files[ent_path])
                if ent_file.find("UserDefinedVariables").get("EntityType") != "LevelDoor":
                    continue
                doors += 1
                var = self.variables(ent)
                self.assertIn(var["MapFile"], self.MAPS, ent.get("Name"))
                starts = [a.get("Name") for a in
                          self.entities(var["MapFile"]).find("Entities").iter("Area")
                          if a.get("AreaType") == "PlayerStart"]
                self.assertIn(var["StartPos"], starts, ent.get("Name"))
                self.assertIn(("Levels", var["TextEntry"]), texts, ent.get("Name"))
        self.assertGreaterEqual(doors, 2)
        for entry in ("DemoVault", "DemoStudy"):
            self.assertIn(("LoadScreen", entry), texts)
        for entry in ("Diary_demo_vault_Name1", "Diary_demo_vault_Text1"):
            self.assertIn(("Journal", entry), texts)
        self.assertIn(("Inventory", "ItemName_demo_vault_key"), texts)


class DemoCryptTest(GeneratedContent):
    """The demo crypt's Grunt, door and path nodes: what its script and the route rely on."""

    FOLDER = "maps/demo/"

    def element(self, name):
        return ET.fromstring(self.files[self.FOLDER + name])

    def made_anywhere(self, name):
        return any(rel == name or rel.endswith("/" + name) for rel in self.files)

    def map_objects(self):
        ents = self.element("demo_cellar.map").find("MapData/MapContents/Entities")
        return {el.get("Name"): el for el in ents}

    def test_the_grunts_figure_animations_and_sounds_are_made(self):
        data = self.element("crypt_grunt.ent")
        variables = data.find("UserDefinedVariables")
        self.assertEqual(variables.get("EntityType"), "Enemy_Grunt")
        names = [data.find("ModelData/Mesh").get("Filename")]
        names += [a.get("File") for a in data.find("ModelData/Animations")]
        names += [v.get("Value") for v in variables
                  if v.get("Name") in ("NoticeSound", "EnabledSound")]
        for name in names:
            self.assertTrue(self.made_anywhere(name), name)
        values = {v.get("Name"): float(v.get("Value")) for v in variables
                  if v.get("Name") in ("Run_ForwardSpeed", "SightRange", "AlertToHuntDistance")}
        # Slower than a walking player (2.5 m/s), hunting at once wherever it sees, the lit
        # lantern's longer reach too.
        self.assertLess(values["Run_ForwardSpeed"], 2.5)
        self.assertGreaterEqual(values["AlertToHuntDistance"], 1.5 * values["SightRange"])

    def test_the_names_its_script_uses_are_in_the_map(self):
        from contentgen import demoroom_crypt
        source = self.files[self.FOLDER + "demo_cellar.hps"].decode()
        start = source.index("void Crypt_OnStart()")
        part = source[start:source.index("\n}", source.index("void Crypt_OnGruntEvent"))]
        objects = self.map_objects()
        # Everything it names but the player, its own functions and the Grunt's events.
        named = [n for n in re.findall(r'"([A-Za-z_][\w\-]*)"', part)
                 if n not in ("Player", "OnAutoDisabled") and not n.startswith("Crypt_")]
        for name in named:
            self.assertIn(name, objects, name)
        # The patrol the script sets up is the lane the room module places, with its waits.
        patrol = re.findall(r'AddEnemyPatrolNode\("crypt_grunt", "([^"]+)", ([\d.]+)f', part)
        self.assertEqual([n for n, _ in patrol], list(demoroom_crypt.PATROL))
        self.assertEqual([float(w) for _, w in patrol], list(demoroom_crypt.PATROL_WAITS))
        for node in demoroom_crypt.PATROL:
            self.assertEqual(objects[node].get("AreaType"), "PathNode")
        # Awake from the start, where its activation distance wakes it; the area the player
        # walks in through sets the check point and holds the crypt's start.
        self.assertNotEqual(objects["crypt_grunt"].get("Active"), "false")
        self.assertIn('"crypt_entry_area", "Crypt_OnEnter"', part)
        callback = [v.get("Value") for v in objects["crypt_grunt"].iter("Var")
                    if v.get("Name") == "CallbackFunc"]
        self.assertEqual(callback, ["Crypt_OnGruntEvent"])
        entry = objects["crypt_entry_area"]
        (x, _, z), (w, _, d) = floats(entry.get("WorldPos")), floats(entry.get("Scale"))
        start_x, _, start_z = floats(objects["DemoStart_Crypt"].get("WorldPos"))
        self.assertLess(abs(start_x - x), w / 2)
        self.assertLess(abs(start_z - z), d / 2)
        # The area that wakes the Grunt lies a step on, north of the start: a return to the
        # check point does not wake it, going on does.
        self.assertIn('"crypt_wake_area", "Crypt_OnGoOn"', part)
        self.assertNotIn("SetEntityActive", part[part.index("void Crypt_OnRetry"):
                                                 part.index("void Crypt_OnGruntEvent")])
        wake = objects["crypt_wake_area"]
        (_, _, wake_z), (_, _, wake_d) = floats(wake.get("WorldPos")), floats(wake.get("Scale"))
        self.assertLess(wake_z + wake_d / 2, start_z - 1.0)

    def test_no_path_node_leads_into_the_door(self):
        nodes = [floats(el.get("WorldPos")) for el in self.map_objects().values()
                 if el.get("AreaType") == "PathNode"]
        self.assertTrue(nodes)
        door_z = floats(self.map_objects()["crypt_door"].get("WorldPos"))[2]
        for x, _, z in nodes:
            # A Grunt (0.3 m round) standing on a node is well clear of the closed leaf.
            self.assertGreater(z - door_z, 1.5, (x, z))


class DemoHallTest(GeneratedContent):
    """The demo hall's gate fills its gateway, its texts are in the language file, and its
    music goes to the Ogg encoder as the game's streams need it."""

    FOLDER = "maps/demo/"

    def entities(self):
        contents = ET.fromstring(self.files[self.FOLDER + "demo_cellar.map"]).find(
            "MapData/MapContents")
        return {el.get("Name"): el for el in contents.find("Entities")}

    def test_the_gate_closes_the_gateway_and_rises_clear_of_the_player(self):
        gate = self.entities()["hall_gate"]
        x, _, z = floats(gate.get("WorldPos"))
        data = ET.fromstring(self.files[self.FOLDER + "hall_gate.ent"])
        width, height, _ = floats(data.find("ModelData/Shapes/Shape").get("Scale"))
        wall = [floats(el.get("WorldPos")) for name, el in self.entities().items()
                if name.startswith("hall_north")]
        self.assertEqual(len(wall), 2)
        self.assertEqual((x, z), (0.0, -26.0))
        # The gateway is x -1..1; a player (0.6 m wide) cannot slip past either side.
        self.assertGreater(width, 2.0 - 0.6)
        self.assertLessEqual(width, 2.0)
        variables = {v.get("Name"): v.get("Value")
                     for v in data.find("UserDefinedVariables").iter("Var")}
        self.assertEqual((variables["MoveObjectType"], variables["MoveAxis"]), ("Linear", "y"))
        # Opened by its own height, its lower edge is above a standing player (1.6 m).
        self.assertGreater(height * float(variables.get("OpenAmount", "1")), 1.6)

    def test_the_texts_the_hall_names_are_in_the_language_file(self):
        lang = ET.fromstring(self.files["lang/english.lang"])
        texts = {(c.get("Name"), e.get("Name")): e.text for c in lang.iter("CATEGORY")
                 for e in c.iter("Entry")}
        named = []
        for el in self.entities().values():
            variables = {v.get("Name"): v.get("Value") for v in el.iter("Var")}
            for cat, entry in (("TextCat", "TextEntry"), ("DescCat", "DescEntry")):
                if el.get("Name", "").startswith("hall") and cat in variables:
                    named.append((variables[cat], variables[entry]))
        self.assertEqual(sorted(named), [("DemoHall", "GateSign"), ("DemoHall", "PoolExamine")])
        for key in named + [("DemoHall", "DeathHint")]:
            self.assertTrue(texts.get(key), key)

    def test_the_music_goes_to_the_encoder_as_eight_seconds_of_mono_sound(self):
        from contentgen import demoroom_hall, music
        (rel, stream), = demoroom_hall._music_file()
        self.assertEqual(rel, self.FOLDER + "hall_music.ogg")
        self.assertEqual(stream.serial, music.serial(rel))
        channels, rate = struct.unpack("<HI", stream.wav[22:28])
        self.assertEqual((channels, rate), (1, 22050))
        self.assertEqual(struct.unpack("<I", stream.wav[40:44])[0], 8 * 22050 * 2)


class DemoStaticGeometryTest(GeneratedContent):
    """The demo map's static geometry: objects of at least two materials other than the cellar
    stone, each file they name made, each material a surface of the physics' surfaces file."""

    FOLDER = "maps/demo/"

    def contents(self):
        return ET.fromstring(self.files[self.FOLDER + "demo_cellar.map"]).find(
            "MapData/MapContents")

    def made(self, name):
        return [rel for rel in self.files if rel == name or rel.endswith("/" + name)]

    def test_static_objects_use_two_made_materials_with_known_surfaces(self):
        contents = self.contents()
        paths = [f.get("Path") for f in contents.find("FileIndex_StaticObjects")]
        objects = list(contents.find("StaticObjects"))
        self.assertTrue(objects)
        surfaces = {m.get("Name") for m in
                    ET.fromstring(self.files["test/demo/materials.cfg"]).iter("Material")}
        materials = set()
        for obj in objects:
            index = int(obj.get("FileIndex"))
            self.assertLess(index, len(paths), obj.get("Name"))
            path = paths[index]
            self.assertEqual(len(self.made(path)), 1, path)
            images = list(self.doc(path).root.iter(NS + "image"))
            self.assertTrue(images, path)
            for image in images:
                texture = image.find(NS + "init_from").text
                self.assertEqual(len(self.made(texture)), 1, texture)
                mat_name = texture.rsplit(".", 1)[0] + ".mat"
                self.assertEqual(len(self.made(mat_name)), 1, mat_name)
                mat = ET.fromstring(self.files[self.made(mat_name)[0]])
                physics = mat.find("Main").get("PhysicsMaterial")
                self.assertIn(physics, surfaces, mat_name)
                self.assertNotEqual(physics, "CellarStone", mat_name)
                materials.add(physics)
            scale = [float(v) for v in obj.get("Scale").split()]
            self.assertTrue(all(v > 0 for v in scale), obj.get("Name"))
        self.assertGreaterEqual(len(materials), 2)

    def test_ids_are_unique_across_the_map(self):
        contents = self.contents()
        ids = [el.get("ID") for section in ("StaticObjects", "Entities")
               for el in contents.find(section)]
        self.assertEqual(len(ids), len(set(ids)))

    def test_nothing_stands_on_the_route_or_within_reach_of_the_player(self):
        # Down the middle of the map (doorways at x -1..1) nothing may stand below 2.8 m.
        for obj in self.contents().find("StaticObjects"):
            (x, y, z), (sx, sy, sz) = ([float(v) for v in obj.get(k).split()]
                                       for k in ("WorldPos", "Scale"))
            if y - sy / 2.0 < 2.8:
                self.assertTrue(x + sx / 2.0 < -1.5 or x - sx / 2.0 > 1.5, obj.get("Name"))


class DemoPropsTest(GeneratedContent):
    """The demo's lamps and items as shapes: each entity keeps the box body it had and shows
    every part of its model; each part is closed, faces out and stays inside the old box."""

    FOLDER = "maps/demo/"
    # entity file -> (its model, the edge of the box it was)
    ENTITIES = {
        "cellar_lamp.ent": ("demo_hanging_lamp.dae", 0.3),
        "study_lamp.ent": ("demo_table_lamp.dae", 0.3),
        "cellar_lantern.ent": ("demo_prop_lantern.dae", 0.2),
        "cellar_tinderbox.ent": ("demo_prop_tinderbox.dae", 0.2),
        "cellar_oil.ent": ("demo_prop_oil.dae", 0.2),
        "demo_vault_diary.ent": ("demo_prop_diary.dae", 0.2),
        "demo_vault_key.ent": ("demo_prop_key.dae", 0.2),
    }

    def test_entities_keep_their_body_and_show_every_part(self):
        for ent_file, (model, edge) in self.ENTITIES.items():
            with self.subTest(ent_file):
                data = ET.fromstring(self.files[self.FOLDER + ent_file]).find("ModelData")
                mesh = data.find("Mesh")
                self.assertEqual(mesh.get("Filename"), model)
                parts = {g.name for g in self.doc(model).geometries.values()}
                self.assertEqual({s.get("Name") for s in mesh.findall("SubMesh")}, parts)
                self.assertEqual(floats(data.find("Shapes/Shape").get("Scale")), [edge] * 3)
                body = data.find("Bodies/Body")
                self.assertEqual((body.get("Mass"), floats(body.get("WorldPos"))),
                                 ("0", [0.0] * 3))
                children = {c.get("ID") for c in body.find("Children")}
                self.assertLessEqual({s.get("ID") for s in mesh.findall("SubMesh")}, children)
                if ent_file.endswith("_lamp.ent"):
                    light = data.find("Entities/PointLight")
                    self.assertEqual(light.get("Name"), "lamp_light")
                    self.assertIn(light.get("ID"), children)

    def test_parts_are_closed_face_out_and_fit_the_old_box(self):
        for model, edge in self.ENTITIES.values():
            doc = self.doc(model)
            self.assertEqual(doc.up_axis, "Y_UP", model)
            for geom in doc.geometries.values():
                with self.subTest(model=model, part=geom.name):
                    pts = geom.positions
                    for p in pts:
                        self.assertTrue(all(abs(v) <= edge / 2.0 + 1e-6 for v in p), p)
                    edges, volume = {}, 0.0
                    for k in range(0, len(geom.corners), 3):
                        tri = geom.corners[k:k + 3]
                        ids = [c[0] for c in tri]
                        for a, b in zip(ids, ids[1:] + ids[:1]):
                            edges[(a, b)] = edges.get((a, b), 0) + 1
                        a, b, c = (pts[i] for i in ids)
                        e1 = [b[i] - a[i] for i in range(3)]
                        e2 = [c[i] - a[i] for i in range(3)]
                        face = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                e1[0] * e2[1] - e1[1] * e2[0]]
                        volume += sum(a[i] * face[i] for i in range(3)) / 6.0
                        for corner in tri:
                            n = geom.normals[corner[1]]
                            self.assertGreater(sum(face[i] * n[i] for i in range(3)), 0,
                                               "triangle %d against its normals" % (k // 3))
                    # Closed: every edge is met once each way, by two triangles wound alike.
                    open_edges = [e for e, count in edges.items()
                                  if count != 1 or edges.get((e[1], e[0])) != 1]
                    self.assertEqual(open_edges, [])
                    # Wound alike and enclosing room: outward, not inside out.
                    self.assertGreater(volume, 0.0)


class DemoItemPicturesTest(GeneratedContent):
    """Every item the demo's maps place is drawn by a model and a picture of the demo's own:
    the picture an outline on a clear ground, not a flat square."""

    FOLDER = "maps/demo/"

    def items(self):
        for rel, data in sorted(self.files.items()):
            if rel.startswith(self.FOLDER) and rel.endswith(".ent"):
                root = ET.fromstring(data)
                user = root.find("UserDefinedVariables")
                if user is not None and user.get("EntityType") == "Item":
                    yield rel, root, {v.get("Name"): v.get("Value") for v in user}

    def test_items_name_a_demo_model_and_picture(self):
        found = 0
        for rel, root, variables in self.items():
            with self.subTest(rel):
                found += 1
                model = root.find("ModelData/Mesh").get("Filename")
                self.assertIn(self.FOLDER + model, self.files)
                pictures = [name for name in self.files if name.startswith(self.FOLDER) and
                            name.endswith("/" + variables["ImageFile"])]
                self.assertEqual(len(pictures), 1, variables["ImageFile"])
                data = self.files[pictures[0]]
                width, height, bits = struct.unpack("<HHB", data[12:17])
                self.assertEqual(bits, 32)
                pixels = [tuple(data[18 + 4 * i:22 + 4 * i]) for i in range(width * height)]
                clear = sum(1 for p in pixels if p[3] == 0)
                # Clear round the outline, yet the outline covers a fair share.
                self.assertGreater(clear, width * height // 10)
                self.assertLess(clear, width * height * 9 // 10)
                self.assertGreater(len({p[:3] for p in pixels if p[3] == 255}), 8)
        self.assertTrue(found)


class LatheTest(unittest.TestCase):
    def test_profiles_that_cannot_close_are_refused(self):
        from contentgen import meshes
        for profile, segments in (([(0.1, 0.0)], 8), ([(0.1, 0.0), (0.1, 1.0)], 2),
                                  ([(0.1, 0.0), (0.0, 0.5), (0.1, 1.0)], 8),
                                  ([(-0.1, 0.0), (0.1, 1.0)], 8),
                                  ([(0.1, 0.0), (0.1, 0.0), (0.1, 1.0)], 8)):
            with self.subTest(profile=profile, segments=segments):
                with self.assertRaises(ValueError):
                    meshes.lathe(profile, segments)
