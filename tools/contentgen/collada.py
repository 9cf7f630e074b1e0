"""COLLADA 1.4.1 documents built from meshes, scene nodes, skins and animation channels.

What is written follows what the engine's importer reads: one <triangles> list per geometry,
node transforms as translate/rotate/scale only (never <matrix>), unit normals, a diffuse
texture reached through the effect's sampler and surface parameters, joint sids that match the
skin's joint name list, and scene start and end times in an FCOLLADA <extra>.

Everything is given in the engine's Y-up frame.  A Z_UP document stores positions, normals,
translations (also animated ones) and rotation axes as (-x, z, y), scales as (x, z, y) and skin
matrices M as S M S, S being that swap, so that the importer's conversion gives back the same
values.
"""

from .mathutil import IDENTITY, fmt, fmt_list, length, mat_inverse, mat_mul, mat_rotate, \
    mat_scale, mat_translate
from .xmlout import Element, serialise

NAMESPACE = "http://www.collada.org/2005/11/COLLADASchema"
# Fixed so that the bytes of a document never depend on when it was generated.
TIMESTAMP = "2024-01-01T00:00:00Z"


class Texture:
    """A diffuse image beside the document; its material is the ".mat" of the same name."""

    def __init__(self, name, file_name):
        self.name = name
        self.file_name = file_name


class Geometry:
    def __init__(self, gid, name, mesh, texture=None):
        self.id = gid
        self.name = name
        self.mesh = mesh
        self.texture = texture

    @property
    def material_id(self):
        return self.texture.name + "-material" if self.texture else None


class Node:
    """A scene node.  Transforms apply in the order translate, rotations in order, scale."""

    def __init__(self, nid, name=None, sid=None, joint=False, translate=None, rotations=(),
                 scale=None, geometry=None, skin=None, children=()):
        if geometry is not None and skin is not None:
            raise ValueError("node %s instances both a geometry and a skin" % nid)
        self.id = nid
        self.name = nid if name is None else name
        self.sid = sid
        self.joint = joint
        self.translate = translate
        self.rotations = list(rotations)  # (sid, axis, degrees)
        self.scale = scale
        self.geometry = geometry
        self.skin = skin
        self.parent = None
        self.children = []
        for child in children:
            self.add(child)

    def add(self, child):
        child.parent = self
        self.children.append(child)
        return child

    def local_matrix(self):
        m = IDENTITY
        if self.translate is not None:
            m = mat_mul(m, mat_translate(self.translate))
        for _, axis, degrees in self.rotations:
            m = mat_mul(m, mat_rotate(axis, degrees))
        if self.scale is not None:
            m = mat_mul(m, mat_scale(self.scale))
        return m

    def world_matrix(self):
        m = self.local_matrix()
        node = self.parent
        while node is not None:
            m = mat_mul(node.local_matrix(), m)
            node = node.parent
        return m

    def transform_sids(self):
        sids = []
        if self.translate is not None:
            sids.append("translate")
        sids.extend(sid for sid, _, _ in self.rotations)
        if self.scale is not None:
            sids.append("scale")
        return sids

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()


class Skin:
    """A skin controller.  influences[i] lists (joint index, weight) for position i."""

    def __init__(self, cid, geometry, joints, influences, bind_shape=IDENTITY):
        if len(influences) != len(geometry.mesh.positions):
            raise ValueError("skin %s: %d influence lists for %d positions"
                             % (cid, len(influences), len(geometry.mesh.positions)))
        for i, lst in enumerate(influences):
            if not lst:
                raise ValueError("skin %s: position %d has no influence" % (cid, i))
            if any(j < 0 or j >= len(joints) for j, _ in lst):
                raise ValueError("skin %s: position %d names an unknown joint" % (cid, i))
            if abs(sum(w for _, w in lst) - 1.0) > 1e-6:
                raise ValueError("skin %s: weights of position %d do not add up to 1" % (cid, i))
        self.id = cid
        self.geometry = geometry
        self.joints = list(joints)
        self.influences = influences
        self.bind_shape = bind_shape


class Channel:
    """One animated transform of a node: target "translate" (three values per key) or a
    rotation sid with the member ANGLE, such as "rotateX.ANGLE" (one value per key)."""

    def __init__(self, node, target, times, values):
        if len(times) != len(values):
            raise ValueError("channel %s/%s: %d times, %d values"
                             % (node.id, target, len(times), len(values)))
        if list(times) != sorted(times):
            raise ValueError("channel %s/%s: key times are not ascending" % (node.id, target))
        sid = target.split(".")[0]
        if sid not in node.transform_sids():
            raise ValueError("channel target %s is not a transform of node %s" % (target, node.id))
        self.node = node
        self.target = target
        self.times = list(times)
        self.values = list(values)

    @property
    def stride(self):
        return 3 if self.target == "translate" else 1


def _y_up(v):
    return v


def _z_up_position(v):
    return (-v[0], v[2], v[1])


def _z_up_scale(v):
    return (v[0], v[2], v[1])


# The swap (x, y, z) -> (-x, z, y) as a matrix; it is its own inverse.
_Z_UP_SWAP = (-1.0, 0.0, 0.0, 0.0,
              0.0, 0.0, 1.0, 0.0,
              0.0, 1.0, 0.0, 0.0,
              0.0, 0.0, 0.0, 1.0)


def _z_up_matrix(m):
    return mat_mul(mat_mul(_Z_UP_SWAP, m), _Z_UP_SWAP)


def _source(parent, sid, values, params, stride, names=False, ptype="float"):
    src = parent.add("source", {"id": sid})
    count = len(values) // stride
    if names:
        src.add("Name_array", {"id": sid + "-array", "count": str(len(values))},
                " ".join(values))
    else:
        src.add("float_array", {"id": sid + "-array", "count": str(len(values))},
                fmt_list(values))
    acc = src.add("technique_common").add(
        "accessor", {"source": "#" + sid + "-array", "count": str(count), "stride": str(stride)})
    for name in params:
        acc.add("param", {"name": name, "type": ptype})
    return src


class Document:
    def __init__(self, nodes, channels=(), up_axis="Y_UP", start_time=0.0, end_time=0.0):
        if up_axis not in ("Y_UP", "Z_UP"):
            raise ValueError("up axis must be Y_UP or Z_UP")
        self.nodes = list(nodes)
        self.channels = list(channels)
        self.up_axis = up_axis
        self.start_time = start_time
        self.end_time = end_time

    # -- gathering -------------------------------------------------------------------------
    def all_nodes(self):
        for node in self.nodes:
            yield from node.walk()

    def skins(self):
        return [n.skin for n in self.all_nodes() if n.skin is not None]

    def geometries(self):
        seen, out = set(), []
        for node in self.all_nodes():
            geom = node.geometry or (node.skin.geometry if node.skin else None)
            if geom is not None and id(geom) not in seen:
                seen.add(id(geom))
                out.append(geom)
        return out

    def textures(self):
        seen, out = set(), []
        for geom in self.geometries():
            tex = geom.texture
            if tex is not None and tex.name not in seen:
                seen.add(tex.name)
                out.append(tex)
        return out

    def _check(self):
        ids = [n.id for n in self.all_nodes()] + [g.id for g in self.geometries()] + \
              [s.id for s in self.skins()]
        dup = sorted({i for i in ids if ids.count(i) > 1})
        if dup:
            raise ValueError("ids used twice: %s" % ", ".join(dup))
        for geom in self.geometries():
            for k, n in enumerate(geom.mesh.normals):
                if abs(length(n) - 1.0) > 1e-6:
                    raise ValueError("normal %d of %s is not unit length" % (k, geom.id))
        for skin in self.skins():
            sids = [j.sid for j in skin.joints]
            if any(not j.joint or not j.sid for j in skin.joints) or len(set(sids)) != len(sids):
                raise ValueError("skin %s needs joint nodes with distinct sids" % skin.id)

    # -- writing ---------------------------------------------------------------------------
    def to_bytes(self):
        self._check()
        if self.up_axis == "Z_UP":
            self._pos, self._scl, self._mat = _z_up_position, _z_up_scale, _z_up_matrix
        else:
            self._pos, self._scl, self._mat = _y_up, _y_up, _y_up
        root = Element("COLLADA", {"xmlns": NAMESPACE, "version": "1.4.1"})
        asset = root.add("asset")
        asset.add("contributor").add("authoring_tool", text="contentgen")
        asset.add("created", text=TIMESTAMP)
        asset.add("modified", text=TIMESTAMP)
        asset.add("unit", {"name": "meter", "meter": "1"})
        asset.add("up_axis", text=self.up_axis)
        textures = self.textures()
        if textures:
            self._write_images(root.add("library_images"), textures)
            self._write_effects(root.add("library_effects"), textures)
            self._write_materials(root.add("library_materials"), textures)
        lib = root.add("library_geometries")
        for geom in self.geometries():
            self._write_geometry(lib, geom)
        if self.skins():
            lib = root.add("library_controllers")
            for skin in self.skins():
                self._write_skin(lib, skin)
        if self.channels:
            lib = root.add("library_animations")
            for channel in self.channels:
                self._write_channel(lib, channel)
        scene = root.add("library_visual_scenes").add(
            "visual_scene", {"id": "Scene", "name": "Scene"})
        for node in self.nodes:
            self._write_node(scene, node)
        tech = scene.add("extra").add("technique", {"profile": "FCOLLADA"})
        tech.add("start_time", text=fmt(self.start_time))
        tech.add("end_time", text=fmt(self.end_time))
        root.add("scene").add("instance_visual_scene", {"url": "#Scene"})
        return serialise(root)

    def _write_images(self, lib, textures):
        for tex in textures:
            img = lib.add("image", {"id": tex.name + "-image", "name": tex.name})
            img.add("init_from", text=tex.file_name)

    def _write_effects(self, lib, textures):
        for tex in textures:
            eff = lib.add("effect", {"id": tex.name + "-effect", "name": tex.name})
            prof = eff.add("profile_COMMON")
            surf = prof.add("newparam", {"sid": tex.name + "-surface"}).add(
                "surface", {"type": "2D"})
            surf.add("init_from", text=tex.name + "-image")
            prof.add("newparam", {"sid": tex.name + "-sampler"}).add("sampler2D").add(
                "source", text=tex.name + "-surface")
            diffuse = prof.add("technique", {"sid": "common"}).add("lambert").add("diffuse")
            diffuse.add("texture", {"texture": tex.name + "-sampler", "texcoord": "UVSET0"})

    def _write_materials(self, lib, textures):
        for tex in textures:
            mat = lib.add("material", {"id": tex.name + "-material", "name": tex.name})
            mat.add("instance_effect", {"url": "#" + tex.name + "-effect"})

    def _write_geometry(self, lib, geom):
        mesh = geom.mesh
        g = lib.add("geometry", {"id": geom.id, "name": geom.name})
        m = g.add("mesh")
        flat = [c for p in mesh.positions for c in self._pos(p)]
        _source(m, geom.id + "-positions", flat, ("X", "Y", "Z"), 3)
        flat = [c for n in mesh.normals for c in self._pos(n)]
        _source(m, geom.id + "-normals", flat, ("X", "Y", "Z"), 3)
        if mesh.has_uvs:
            flat = [c for uv in mesh.uvs for c in uv]
            _source(m, geom.id + "-uvs", flat, ("S", "T"), 2)
        m.add("vertices", {"id": geom.id + "-vertices"}).add(
            "input", {"semantic": "POSITION", "source": "#" + geom.id + "-positions"})
        attrs = {}
        if geom.material_id:
            attrs["material"] = geom.material_id
        attrs["count"] = str(len(mesh.triangles))
        tris = m.add("triangles", attrs)
        tris.add("input", {"semantic": "VERTEX", "source": "#" + geom.id + "-vertices",
                           "offset": "0"})
        tris.add("input", {"semantic": "NORMAL", "source": "#" + geom.id + "-normals",
                           "offset": "1"})
        if mesh.has_uvs:
            tris.add("input", {"semantic": "TEXCOORD", "source": "#" + geom.id + "-uvs",
                               "offset": "2", "set": "0"})
        parts = []
        for tri in mesh.triangles:
            for p, n, t in tri:
                parts.append("%d %d %d" % (p, n, t) if mesh.has_uvs else "%d %d" % (p, n))
        tris.add("p", text=" ".join(parts))

    def _write_skin(self, lib, skin):
        ctrl = lib.add("controller", {"id": skin.id, "name": skin.id})
        s = ctrl.add("skin", {"source": "#" + skin.geometry.id})
        s.add("bind_shape_matrix", text=fmt_list(self._mat(skin.bind_shape)))
        _source(s, skin.id + "-joints", [j.sid for j in skin.joints], ("JOINT",), 1,
                names=True, ptype="name")
        inv = []
        for joint in skin.joints:
            inv.extend(self._mat(mat_inverse(joint.world_matrix())))
        _source(s, skin.id + "-bind_poses", inv, ("TRANSFORM",), 16, ptype="float4x4")
        weights, index = [], {}
        for lst in skin.influences:
            for _, w in lst:
                key = fmt(w)
                if key not in index:
                    index[key] = len(weights)
                    weights.append(w)
        _source(s, skin.id + "-weights", weights, ("WEIGHT",), 1)
        joints = s.add("joints")
        joints.add("input", {"semantic": "JOINT", "source": "#" + skin.id + "-joints"})
        joints.add("input", {"semantic": "INV_BIND_MATRIX",
                             "source": "#" + skin.id + "-bind_poses"})
        vw = s.add("vertex_weights", {"count": str(len(skin.influences))})
        vw.add("input", {"semantic": "JOINT", "source": "#" + skin.id + "-joints",
                         "offset": "0"})
        vw.add("input", {"semantic": "WEIGHT", "source": "#" + skin.id + "-weights",
                         "offset": "1"})
        vw.add("vcount", text=" ".join(str(len(lst)) for lst in skin.influences))
        vw.add("v", text=" ".join("%d %d" % (j, index[fmt(w)])
                                  for lst in skin.influences for j, w in lst))

    def _write_channel(self, lib, ch):
        base = ch.node.id + "-" + ch.target.split(".")[0]
        anim = lib.add("animation", {"id": base})
        _source(anim, base + "-input", ch.times, ("TIME",), 1)
        if ch.stride == 3:
            flat = [c for v in ch.values for c in self._pos(v)]
            _source(anim, base + "-output", flat, ("X", "Y", "Z"), 3)
        else:
            _source(anim, base + "-output", ch.values, ("ANGLE",), 1)
        _source(anim, base + "-interpolation", ["LINEAR"] * len(ch.times), ("INTERPOLATION",),
                1, names=True, ptype="name")
        sampler = anim.add("sampler", {"id": base + "-sampler"})
        for semantic, suffix in (("INPUT", "-input"), ("OUTPUT", "-output"),
                                 ("INTERPOLATION", "-interpolation")):
            sampler.add("input", {"semantic": semantic, "source": "#" + base + suffix})
        anim.add("channel", {"source": "#" + base + "-sampler",
                             "target": ch.node.id + "/" + ch.target})

    def _bind_material(self, inst, geom):
        if not geom.material_id:
            return
        im = inst.add("bind_material").add("technique_common").add(
            "instance_material", {"symbol": geom.material_id, "target": "#" + geom.material_id})
        im.add("bind_vertex_input", {"semantic": "UVSET0", "input_semantic": "TEXCOORD",
                                     "input_set": "0"})

    def _write_node(self, parent, node):
        attrs = {"id": node.id, "name": node.name}
        if node.sid:
            attrs["sid"] = node.sid
        if node.joint:
            attrs["type"] = "JOINT"
        el = parent.add("node", attrs)
        if node.translate is not None:
            el.add("translate", {"sid": "translate"}, fmt_list(self._pos(node.translate)))
        for sid, axis, degrees in node.rotations:
            el.add("rotate", {"sid": sid}, fmt_list(tuple(self._pos(axis)) + (degrees,)))
        if node.scale is not None:
            el.add("scale", {"sid": "scale"}, fmt_list(self._scl(node.scale)))
        if node.skin is not None:
            inst = el.add("instance_controller", {"url": "#" + node.skin.id})
            for root in self._skeleton_roots(node.skin):
                inst.add("skeleton", text="#" + root.id)
            self._bind_material(inst, node.skin.geometry)
        elif node.geometry is not None:
            inst = el.add("instance_geometry", {"url": "#" + node.geometry.id})
            self._bind_material(inst, node.geometry)
        for child in node.children:
            self._write_node(el, child)

    @staticmethod
    def _skeleton_roots(skin):
        roots = []
        for joint in skin.joints:
            top = joint
            while top.parent is not None and top.parent.joint:
                top = top.parent
            if top not in roots:
                roots.append(top)
        return roots
