"""Tests of meshdump, run by CTest:  test_meshdump.py MESHDUMP CONTENT_DIR

- a copy of the generated skinned model: a run with --no-cache builds it and writes nothing,
  the first cached run builds it and writes the ".msh" cache, the second reads that cache
  (left untouched) and prints the same mesh;
- a cache file written by the independent writer (meshcache_golden.py) prints exactly the
  text worked out here, vertex hashes included;
- bad input gives one line on stderr, nothing on stdout and a non-zero status.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import meshcache_golden  # noqa: E402

TOOL = None
CONTENT = None

IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]
M_HIP = [1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1]
M_SPINE = [0, -1, 0, 0.5, 1, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 1]
M_BODY = [1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1]

POSITIONS = [0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1]
NORMALS = [0, 0, 1, 0, 0, 1, 0, 0, 1]
UVS = [0, 0, 0, 1, 0, 0, 0, 1, 0]
COLORS = [255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 1]
PAIRS = [[0, 0, 1], [1, 0, 0.5], [1, 1, 0.5], [2, 2, 0.75]]
KEYS = [{"time": 0, "trans": [0, 0, 0], "rot": [0, 0, 0, 1]},
        {"time": 0.5, "trans": [0, 0.25, 0], "rot": [0, 0.5, 0, 0.75]}]

FIXTURE = {
    "skeleton": [
        {"name": "hip", "sid": "hip_sid", "matrix": M_HIP,
         "children": [{"name": "spine", "sid": "s1", "matrix": M_SPINE}]},
        {"name": "prop", "sid": ""}],
    "nodes": [{"name": "root_a", "matrix": M_SPINE, "source": 1,
               "children": [{"name": "child", "matrix": M_HIP}]}],
    "submeshes": [
        {"name": "body", "material": "skin.mat", "matrix": M_BODY, "scale": [1, 2, 0.5],
         "colliders": [{"type": 1, "matrix": M_HIP, "size": [1, 2, 3]},
                       {"type": 4, "size": [0.5, 2, 0], "char": True}],
         "pairs": PAIRS, "vertices": 3,
         "elements": [{"element": 1, "components": 4, "data": POSITIONS},
                      {"element": 0, "components": 3, "data": NORMALS},
                      {"element": 5, "components": 3, "var": 2, "data": UVS},
                      {"element": 2, "format": 2, "components": 4, "data": COLORS}],
         "indices": [0, 1, 2]},
        {"name": "_hidden", "hidden": True, "vertices": 0, "elements": []}],
    "animations": [{"name": "walk", "length": 1.5,
                    "tracks": [{"name": "hip", "flags": 3, "keys": KEYS},
                               {"name": "prop", "flags": 0, "keys": []}]}],
}


def fnv(data):
    value = 1469598103934665603
    for byte in data:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


def floats(values):
    return struct.pack("<%df" % len(values), *values)


def num(value):
    value = struct.unpack("<f", struct.pack("<f", value))[0]
    return "%.6g" % (value + 0.0 if value != 0 else 0.0)


def mtx(values):
    return "[" + " | ".join(" ".join(num(v) for v in values[r * 4:r * 4 + 4])
                            for r in range(3)) + "]"


def expected_fixture_text():
    pair_bytes = b"".join(struct.pack("<iif", *p) for p in PAIRS)
    key_bytes = b"".join(floats([k["time"]] + k["trans"] + k["rot"]) for k in KEYS)
    return "\n".join([
        'file "fixture.msh"',
        'mesh "fixture.msh"',
        "triangles 1",
        "sub meshes 2",
        '  sub mesh 0 "body"',
        '    material "skin.mat"',
        "    vertices 3, indices 3, bone pairs 4, colliders 2",
        "    hidden no, one-sided yes",
        "    model scale (1, 2, 0.5)",
        "    local transform " + mtx(M_BODY),
        "    element normal: float x3, var 0, hash " + fnv(floats(NORMALS)),
        "    element position: float x4, var 0, hash " + fnv(floats(POSITIONS)),
        "    element color0: byte x4, var 0, hash " + fnv(bytes(COLORS)),
        "    element texture0: float x3, var 2, hash " + fnv(floats(UVS)),
        "    indices hash " + fnv(struct.pack("<3I", 0, 1, 2)),
        "    bone pairs hash " + fnv(pair_bytes),
        '  sub mesh 1 "_hidden"',
        '    material ""',
        "    vertices 0, indices 0, bone pairs 0, colliders 0",
        "    hidden yes, one-sided yes",
        "    model scale (1, 1, 1)",
        "    local transform " + mtx(IDENTITY),
        "    indices hash -",
        "skeleton, bones 3",
        '  "hip" sid "hip_sid" local ' + mtx(M_HIP),
        '    "spine" sid "s1" local ' + mtx(M_SPINE),
        '  "prop" sid "" local ' + mtx(IDENTITY),
        "animations 1",
        '  animation 0 "", length 1.5, tracks 2',
        '    track "hip", flags 3, keys 2, time 0 to 0.5, hash ' + fnv(key_bytes),
        '    track "prop", flags 0, keys 0',
        "colliders 2",
        '  on "body": box size (1, 2, 3), character no, offset ' + mtx(M_HIP),
        '  on "body": capsule size (0.5, 2, 0), character yes, offset ' + mtx(IDENTITY),
        "nodes 2, top level 1",
        '  "root_a" source 1 local ' + mtx(M_SPINE),
        '    "child" source 0 local ' + mtx(M_HIP),
    ]) + "\n"


def run(*args):
    return subprocess.run([TOOL] + list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          universal_newlines=True, timeout=120)


class MeshDumpTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="meshdump-test-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write_fixture(self, name="fixture.msh"):
        writer = meshcache_golden.Writer()
        meshcache_golden.write_mesh(writer, FIXTURE)
        with open(self.path(name), "wb") as out:
            out.write(writer.out)
        return bytes(writer.out)

    def test_cache_file_prints_every_part(self):
        self.write_fixture()
        result = run(self.path("fixture.msh"))
        self.assertEqual(result.stderr, "")
        self.assertEqual(result.returncode, 0)
        self.maxDiff = None
        self.assertEqual(result.stdout, expected_fixture_text())

    def test_document_build_then_cache_load_print_the_same(self):
        dae = self.path("test_skinned.dae")
        msh = self.path("test_skinned.msh")
        shutil.copyfile(os.path.join(CONTENT, "test", "models", "test_skinned.dae"), dae)
        # Cache dates are compared to the second and equal counts as stale: age the document.
        old = os.stat(dae).st_mtime - 3600
        os.utime(dae, (old, old))

        uncached = run("--no-cache", dae)
        self.assertEqual(uncached.returncode, 0, uncached.stderr)
        self.assertFalse(os.path.exists(msh), "--no-cache wrote a cache file")

        first = run(dae)
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertTrue(os.path.exists(msh), "the first run wrote no cache file")
        self.assertEqual(first.stdout, uncached.stdout)
        cache_stat = os.stat(msh)
        lines = first.stdout.splitlines()
        self.assertEqual(lines[0], 'file "test_skinned.dae"')
        self.assertIn('  animation 0 "Default"', first.stdout)
        # The model has three top-level joints.
        skeleton = lines.index(next(l for l in lines if l.startswith("skeleton, bones")))
        animations = lines.index(next(l for l in lines if l.startswith("animations ")))
        top_bones = [l for l in lines[skeleton + 1:animations] if l.startswith('  "')]
        self.assertEqual(len(top_bones), 3, first.stdout)
        self.assertNotIn("sub meshes 0", first.stdout)

        second = run(dae)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.maxDiff = None
        self.assertEqual(second.stdout, first.stdout)
        # Read, not rebuilt: the cache file was not written again.
        self.assertEqual(os.stat(msh).st_mtime_ns, cache_stat.st_mtime_ns)

    def test_bad_input_is_one_line_and_a_failure(self):
        good = self.write_fixture()
        with open(self.path("notes.txt"), "w") as out:
            out.write("hello\n")
        with open(self.path("garbage.msh"), "wb") as out:
            out.write(b"this is not a mesh file at all")
        with open(self.path("truncated.msh"), "wb") as out:
            out.write(good[:len(good) // 2])
        with open(self.path("broken.dae"), "w") as out:
            out.write("<COLLADA><library_geometries>")
        cases = [
            ("missing.dae", "does not exist"),
            ("notes.txt", "is not a .dae, .msh"),
            ("garbage.msh", "MSH magic number"),
            ("truncated.msh", "can't load"),
            ("broken.dae", "can't load"),
        ]
        for name, text in cases:
            with self.subTest(name=name):
                result = run(self.path(name))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, "")
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertTrue(result.stderr.startswith("meshdump: "), result.stderr)
                self.assertIn(text, result.stderr)
        self.assertFalse(os.path.exists(self.path("broken.msh")))

    def test_usage_errors(self):
        for args in ([], ["a.dae", "b.dae"], ["--bogus", "a.dae"]):
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")


if __name__ == "__main__":
    TOOL, CONTENT = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=1)
