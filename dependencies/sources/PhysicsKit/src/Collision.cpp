// Collision shapes: primitives, compounds, scenes and static triangle trees.
#include "KitInternal.h"
#include "KitTree.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace
{

    NewtonWorld* W(const NewtonWorld* w)
    {
        return const_cast<NewtonWorld*>(w);
    }
    NewtonCollision* C(const NewtonCollision* c)
    {
        return const_cast<NewtonCollision*>(c);
    }

    const float kPi = 3.14159265f;

    // Common end of the creation functions. The primitive is the bare Bullet shape, and shape is
    // what bodies use: the same object, or a compound around it when there is an offset. The
    // collision owns both. Callers fill in dims and volume afterwards.
    NewtonCollision* Make(const NewtonWorld* world, CollisionKind kind, btCollisionShape* primitive,
                          const dFloat* offsetMatrix)
    {
        auto* c = new NewtonCollision();
        c->world = W(world);
        c->kind = kind;
        c->primitive = primitive;
        c->shape = primitive;
        if (offsetMatrix && !pk::FromKit(offsetMatrix, c->offset))
        {
            pk::Log("shape offset matrix is not a finite rotation and translation; identity used");
            c->offset.setIdentity();
        }
        if (!(c->offset == btTransform::getIdentity()))
        {
            auto* wrap = new btCompoundShape(false, 1);
            wrap->addChildShape(c->offset, primitive);
            c->shape = wrap;
        }
        // The pointer goes on the outer shape, the one a rigid body is given, so the collision can
        // be found from it.
        c->shape->setUserPointer(c);
        W(world)->collisions.insert(c);
        return c;
    }

    // Sizes must be finite and positive; anything else becomes a small positive value.
    float Size(float v, const char* what)
    {
        // The test also catches NaN and infinity. A size of -2 or 0 is logged and becomes 0.0001,
        // so creation still succeeds.
        if (std::isfinite(v) && v > 1e-4f)
            return v;
        pk::Log("%s %g is not a positive size; 0.0001 used", what, static_cast<double>(v));
        return 1e-4f;
    }

    // A corner compared by the bits of its three floats, so only exactly equal corners match; 0.0
    // and -0.0 count as different.
    struct Corner
    {
        unsigned int bits[3];
        bool operator==(const Corner& o) const
        {
            return std::memcmp(bits, o.bits, sizeof bits) == 0;
        }
    };
    struct CornerHash
    {
        size_t operator()(const Corner& c) const
        {
            // Equal bits give equal hashes, as the map requires. The unsigned products wrap
            // around, which is harmless here.
            return (c.bits[0] * 73856093u) ^ (c.bits[1] * 19349663u) ^ (c.bits[2] * 83492791u);
        }
    };

    // A circle of n points about the x axis, counter-clockwise when seen from +x and starting at
    // (x, r, 0). The winding of the cylinder and capsule faces rests on this order.
    void Ring(float x, float r, int n, std::vector<btVector3>& out)
    {
        out.clear();
        for (int i = 0; i < n; ++i)
        {
            float a = 2 * kPi * i / n;
            out.emplace_back(x, r * std::cos(a), r * std::sin(a));
        }
    }

} // namespace

// True for a tree or scene, and for a compound holding one at any depth. Such collisions cannot be
// given mass and get no buoyancy.
bool NewtonCollision::IsConcave() const
{
    if (kind == CollisionKind::Tree || kind == CollisionKind::Scene)
        return true;
    for (const NewtonCollision* c : children)
        if (c->IsConcave())
            return true;
    return false;
}

NewtonCollision::~NewtonCollision()
{
    // The wrapper goes before the primitive it refers to, and the triangle mesh after the shape
    // that reads it. When shape and primitive are one object, it is deleted once.
    if (shape != primitive)
        delete shape;
    delete primitive;
    delete mesh;
    // Gives back the references that compounds and scenes took on their children, which may delete
    // those in turn.
    for (NewtonCollision* c : children)
        NewtonReleaseCollision(world, c);
}

// Closed polygons of a primitive in its own space (before the offset).
void pk::PrimitivePolygons(const NewtonCollision* c, std::vector<std::vector<btVector3>>& out)
{
    out.clear();
    const btVector3& d = c->dims;
    switch (c->kind)
    {
    case CollisionKind::Box:
    {
        btVector3 h = d * 0.5f;
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2)
            {
                int u = (axis + 1) % 3, v = (axis + 2) % 3;
                std::vector<btVector3> p;
                const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
                for (int k = 0; k < 4; ++k)
                {
                    // Corners run counter-clockwise seen from the positive side, so the negative
                    // face takes them in reverse to point outward as well.
                    int kk = sign > 0 ? k : 3 - k;
                    btVector3 q;
                    q[axis] = sign * h[axis];
                    q[u] = su[kk] * h[u];
                    q[v] = sv[kk] * h[v];
                    p.push_back(q);
                }
                out.push_back(p);
            }
        return;
    }
    case CollisionKind::Sphere:
    {
        const int rings = 12, segments = 16;
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < segments; ++j)
            {
                std::vector<btVector3> p;
                for (int k = 0; k < 4; ++k)
                {
                    // Walks round one cell: (i, j), (i+1, j), (i+1, j+1), (i, j+1). The poles lie
                    // on y, where two corners of a cell practically coincide and the quad shrinks
                    // to a triangle.
                    int ii = i + (k == 1 || k == 2), jj = j + (k >= 2);
                    float th = kPi * ii / rings, ph = 2 * kPi * jj / segments;
                    p.emplace_back(d.x() * std::sin(th) * std::cos(ph), d.y() * std::cos(th),
                                   d.z() * std::sin(th) * std::sin(ph));
                }
                std::reverse(p.begin(), p.end()); // outward, like every other primitive
                out.push_back(p);
            }
        return;
    }
    case CollisionKind::Cylinder:
    case CollisionKind::Capsule:
    {
        const int n = 16;
        float r = d.x(), half = d.y() * 0.5f;
        bool capsule = c->kind == CollisionKind::Capsule;
        // Half the length of the straight part. A capsule of radius 1 and height 4 has half = 2
        // and side = 1; a cylinder uses its full half height.
        float side = capsule ? std::max(0.0f, half - r) : half;
        std::vector<btVector3> a, b;
        Ring(-side, r, n, a);
        Ring(side, r, n, b);
        for (int i = 0; i < n; ++i)
        {
            int k = (i + 1) % n;
            // A capsule no longer than its two caps has no straight part, and its side faces would
            // have no area.
            if (side > 0)
                out.push_back({a[i], a[k], b[k], b[i]});
        }
        if (!capsule)
        {
            // Ring winds counter-clockwise seen from +x, so the cap at -x is reversed to face
            // outward.
            std::reverse(a.begin(), a.end());
            out.push_back(a);
            out.push_back(b);
            return;
        }
        // Hemispherical caps in bands.
        const int bands = 6;
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < bands; ++i)
            {
                // Each band covers 15 degrees, from the rim at x = side and radius r up to the
                // pole at x = side + r, where the radius is practically 0.
                float t0 = 0.5f * kPi * i / bands, t1 = 0.5f * kPi * (i + 1) / bands;
                std::vector<btVector3> r0, r1;
                Ring(s * (side + r * std::sin(t0)), r * std::cos(t0), n, r0);
                Ring(s * (side + r * std::sin(t1)), r * std::cos(t1), n, r1);
                for (int j = 0; j < n; ++j)
                {
                    int k = (j + 1) % n;
                    // The cap at -x is a mirror image, which flips the winding, so its corners are
                    // listed the other way round.
                    if (s > 0)
                        out.push_back({r0[j], r0[k], r1[k], r1[j]});
                    else
                        out.push_back({r0[j], r1[j], r1[k], r0[k]});
                }
            }
        return;
    }
    default:
        return;
    }
}

extern "C"
{

    NewtonCollision* NewtonCreateNull(const NewtonWorld* world)
    {
        if (!world)
            return nullptr;
        return Make(world, CollisionKind::Null, new btEmptyShape(), nullptr);
    }

    NewtonCollision* NewtonCreateBox(const NewtonWorld* world, dFloat dx, dFloat dy, dFloat dz, int,
                                     const dFloat* offsetMatrix)
    {
        if (!world)
            return nullptr;
        btVector3 size(Size(dx, "box x"), Size(dy, "box y"), Size(dz, "box z"));
        auto* shape = new btBoxShape(size * 0.5f);
        // Bullet keeps the margin inside the box; a thin box must not lose its faces to it.
        shape->setMargin(std::min(0.04f, size[size.minAxis()] * 0.2f));
        NewtonCollision* c = Make(world, CollisionKind::Box, shape, offsetMatrix);
        // For a box, dims holds full edge lengths; for a sphere it holds radii, and for cylinders
        // and capsules radius, height, radius. PrimitivePolygons and the inertia code depend on
        // these meanings.
        c->dims = size;
        c->volume = size.x() * size.y() * size.z();
        return c;
    }

    NewtonCollision* NewtonCreateSphere(const NewtonWorld* world, dFloat rx, dFloat ry, dFloat rz,
                                        int, const dFloat* offsetMatrix)
    {
        if (!world)
            return nullptr;
        btVector3 r(Size(rx, "sphere radius x"), Size(ry, "sphere radius y"),
                    Size(rz, "sphere radius z"));
        btCollisionShape* shape;
        // Three equal radii get Bullet's exact sphere. Anything else is a unit sphere scaled per
        // axis, so radii that differ by the last bit already take that path.
        if (r.x() == r.y() && r.y() == r.z())
        {
            shape = new btSphereShape(r.x());
        }
        else
        {
            btVector3 centre(0, 0, 0);
            btScalar one = 1;
            auto* ellipsoid = new btMultiSphereShape(&centre, &one, 1);
            ellipsoid->setLocalScaling(r);
            shape = ellipsoid;
        }
        NewtonCollision* c = Make(world, CollisionKind::Sphere, shape, offsetMatrix);
        c->dims = r;
        c->volume = 4.0f / 3.0f * kPi * r.x() * r.y() * r.z();
        return c;
    }

    NewtonCollision* NewtonCreateCylinder(const NewtonWorld* world, dFloat radius, dFloat height,
                                          int, const dFloat* offsetMatrix)
    {
        if (!world)
            return nullptr;
        float r = Size(radius, "cylinder radius"), h = Size(height, "cylinder height");
        // The axis runs along x, and the shape takes half sizes. dims still keeps the height in y,
        // so readers of dims must not take it for an extent along y.
        auto* shape = new btCylinderShapeX(btVector3(h * 0.5f, r, r));
        // A radius of 0.1 with a height of 1 gives a margin of 0.02; larger cylinders stop at
        // 0.04.
        shape->setMargin(std::min(0.04f, std::min(r, h * 0.5f) * 0.2f));
        NewtonCollision* c = Make(world, CollisionKind::Cylinder, shape, offsetMatrix);
        c->dims = btVector3(r, h, r);
        c->volume = kPi * r * r * h;
        return c;
    }

    NewtonCollision* NewtonCreateCapsule(const NewtonWorld* world, dFloat radius, dFloat height,
                                         int, const dFloat* offsetMatrix)
    {
        if (!world)
            return nullptr;
        float r = Size(radius, "capsule radius"), h = Size(height, "capsule height");
        // The height counts the caps, while Bullet wants only the straight part. Height 4 and
        // radius 1 leave 2. Height 1 and radius 1 leave 0, a plain sphere, and dims then records a
        // height of 2.
        float side = std::max(0.0f, h - 2 * r);
        NewtonCollision* c =
            Make(world, CollisionKind::Capsule, new btCapsuleShapeX(r, side), offsetMatrix);
        c->dims = btVector3(r, std::max(h, 2 * r), r);
        c->volume = kPi * r * r * side + 4.0f / 3.0f * kPi * r * r * r;
        return c;
    }

    // Combines existing collisions, each with its own offset, and takes a reference on every child
    // so that the caller may release its own. A null array or a negative count gives an empty
    // compound, and null entries are skipped.
    NewtonCollision* NewtonCreateCompoundCollision(const NewtonWorld* world, int count,
                                                   NewtonCollision* const array[], int)
    {
        if (!world)
            return nullptr;
        auto* compound = new btCompoundShape(true, std::max(count, 0));
        NewtonCollision* c = Make(world, CollisionKind::Compound, compound, nullptr);
        for (int i = 0; i < count && array; ++i)
        {
            NewtonCollision* child = array[i];
            if (!child)
                continue;
            // A null collision has nothing to hit, so it is kept as a child but adds no Bullet
            // shape. Positions in children and in the Bullet compound can therefore differ.
            if (child->kind == CollisionKind::Null)
            {
                ++child->refs;
                c->children.push_back(child);
                continue;
            }
            ++child->refs;
            c->children.push_back(child);
            // The child's bare primitive is placed with its offset, not its wrapped shape, which
            // would apply the offset twice.
            compound->addChildShape(child->offset, child->primitive);
            c->volume += child->volume;
        }
        return c;
    }

    NewtonCollision* NewtonCreateSceneCollision(const NewtonWorld* world, int)
    {
        if (!world)
            return nullptr;
        return Make(world, CollisionKind::Scene, new btCompoundShape(true), nullptr);
    }

    NewtonSceneProxy* NewtonSceneCollisionCreateProxy(NewtonCollision* scene,
                                                      NewtonCollision* collision)
    {
        if (!scene || scene->kind != CollisionKind::Scene || !collision || collision == scene)
        {
            pk::Log("NewtonSceneCollisionCreateProxy: needs a scene and another collision");
            return nullptr;
        }
        // Ending the build deletes the tree's primitive, and a scene holding it would be left with
        // a dangling pointer.
        if (collision->building)
        {
            pk::Log("NewtonSceneCollisionCreateProxy: the tree is still being built");
            return nullptr;
        }
        ++collision->refs;
        scene->children.push_back(collision);
        if (collision->kind != CollisionKind::Null)
            static_cast<btCompoundShape*>(scene->primitive)
                ->addChildShape(collision->offset, collision->primitive);
        // The proxy is the collision's own pointer under another type, so adding one collision
        // twice returns the same handle.
        return reinterpret_cast<NewtonSceneProxy*>(collision);
    }

    void NewtonSceneCollisionOptimize(NewtonCollision* scene)
    {
        if (scene && scene->kind == CollisionKind::Scene)
            static_cast<btCompoundShape*>(scene->primitive)->recalculateLocalAabb();
    }

    NewtonCollision* NewtonCreateTreeCollision(const NewtonWorld* world, int)
    {
        if (!world)
            return nullptr;
        // The Bullet shape exists once the build ends; until then an empty stand-in.
        NewtonCollision* c = Make(world, CollisionKind::Tree, new btEmptyShape(), nullptr);
        return c;
    }

    void NewtonTreeCollisionBeginBuild(const NewtonCollision* tree)
    {
        NewtonCollision* c = C(tree);
        if (!c || c->kind != CollisionKind::Tree)
            return;
        // A new build starts from empty lists, while the Bullet shape in place stays until
        // FinishTree replaces it.
        c->building = true;
        c->vertices.clear();
        c->indices.clear();
        c->attributes.clear();
    }

    void NewtonTreeCollisionAddFace(const NewtonCollision* tree, int vertexCount, const dFloat* v,
                                    int strideInBytes, int faceAttribute)
    {
        NewtonCollision* c = C(tree);
        if (!c || c->kind != CollisionKind::Tree || !c->building)
        {
            pk::Log("NewtonTreeCollisionAddFace: the tree is not being built");
            return;
        }
        // Corners are read as floats, so the stride must be a multiple of 4 and hold at least
        // three of them; 12 means tightly packed.
        if (vertexCount < 3 || !v || strideInBytes < 12 || strideInBytes % 4)
        {
            pk::Log("NewtonTreeCollisionAddFace: face of %d corners, stride %d refused",
                    vertexCount, strideInBytes);
            return;
        }
        int stride = strideInBytes / 4;
        std::vector<btVector3> corners;
        for (int i = 0; i < vertexCount; ++i)
        {
            // All corners are checked before any triangle is stored, so a refused face leaves no
            // part of itself behind.
            if (!pk::Finite(v + i * stride, 3))
            {
                pk::Log("NewtonTreeCollisionAddFace: corner %d is not finite; face refused", i);
                return;
            }
            corners.push_back(pk::V3(v + i * stride));
        }
        // Polygons become fans; corners stay in the order given.
        for (int i = 1; i + 1 < vertexCount; ++i)
        {
            // The fan of a quad is (0, 1, 2) and (0, 2, 3), which is right for convex faces.
            btVector3 a = corners[0], b = corners[i], d = corners[i + 1];
            if ((b - a).cross(d - a).length2() < 1e-20f)
                continue; // no area: nothing to hit
            for (const btVector3& p : {a, b, d})
            {
                // The index is taken before the corner is appended, so it names the slot the
                // corner is about to fill. Every triangle gets its own three corners here;
                // EndBuild joins them.
                c->indices.push_back(static_cast<int>(c->vertices.size() / 3));
                c->vertices.insert(c->vertices.end(), {p.x(), p.y(), p.z()});
            }
            // One attribute per stored triangle, so attributes[i] belongs to indices 3i to 3i + 2.
            // A triangle skipped for lack of area must not add one.
            c->attributes.push_back(faceAttribute);
        }
    }

    void NewtonTreeCollisionEndBuild(const NewtonCollision* tree, int)
    {
        NewtonCollision* c = C(tree);
        if (!c || c->kind != CollisionKind::Tree || !c->building)
            return;
        c->building = false;
        // Weld equal corners so that neighbouring faces share their edges.
        std::unordered_map<Corner, int, CornerHash> seen;
        std::vector<float> welded;
        for (int& index : c->indices)
        {
            const float* p = &c->vertices[3 * index];
            Corner key;
            std::memcpy(key.bits, p, sizeof key.bits);
            // emplace inserts only a corner not seen before, under the next free slot in welded;
            // for a known one it returns the old entry. A quad stored as six corners ends with
            // four.
            auto it = seen.emplace(key, static_cast<int>(welded.size() / 3));
            if (it.second)
                welded.insert(welded.end(), p, p + 3);
            index = it.first->second;
        }
        // The swap has to wait until the loop is done, which still reads the old corners, and come
        // before FinishTree, which builds on the new ones.
        c->vertices.swap(welded);
        pk::FinishTree(c);
    }

    // Hands out the tree's own arrays without copying, so the pointers hold only until the tree is
    // rebuilt or deleted. Returns the number of triangles, or -1 for a wrong kind, an unfinished
    // build or a null output pointer.
    int NewtonTreeCollisionGetFaces(const NewtonCollision* tree, int* vertexCount,
                                    const dFloat** vertices, const int** indices)
    {
        if (!tree || tree->kind != CollisionKind::Tree || tree->building || !vertexCount ||
            !vertices || !indices)
            return -1;
        *vertexCount = static_cast<int>(tree->vertices.size() / 3);
        *vertices = tree->vertices.data();
        *indices = tree->indices.data();
        return static_cast<int>(tree->indices.size() / 3);
    }

} // extern "C"

// Builds the Bullet tree over the collision's vertices and faces.
void pk::FinishTree(NewtonCollision* c, const std::vector<uint32_t>* edges)
{
    // Shapes go first, then the tree and mesh they refer to, so nothing still standing points to
    // freed memory.
    if (c->shape != c->primitive)
        delete c->shape;
    delete c->primitive;
    c->tree.reset();
    delete c->mesh;
    c->mesh = nullptr;
    c->edges.reset();
    if (c->indices.empty())
    {
        // A tree without faces is valid and collides with nothing.
        c->primitive = c->shape = new btEmptyShape();
    }
    else
    {
        // The mesh points into these two arrays and does not copy them, so they must stay in place
        // as long as the shape is used.
        c->mesh = new btTriangleIndexVertexArray(
            static_cast<int>(c->indices.size() / 3), c->indices.data(), 3 * sizeof(int),
            static_cast<int>(c->vertices.size() / 3), c->vertices.data(), 3 * sizeof(float));
        // Bullet would find the bounds with six passes over every triangle; they are the
        // bounds of the corners the faces use (the tree's margin is 0). Left to Bullet when a
        // corner is not finite.
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        bool finite = true;
        for (int index : c->indices)
        {
            const float* v = &c->vertices[3 * static_cast<size_t>(index)];
            finite = finite && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
            const btVector3 p(v[0], v[1], v[2]);
            // Starting from inverted bounds, the first corner sets both ends. Corners that no face
            // uses are left out.
            lo.setMin(p);
            hi.setMax(p);
        }
        // The compressed tree stores boxes as 16-bit steps of the bounds (widened by 1 on each
        // side): bounds whose span overflows a float would turn into NaN steps, so such a mesh
        // gets the uncompressed tree.
        bool quantizable = finite;
        for (int k = 0; k < 3 && quantizable; ++k)
        {
            // Far from the origin the widening by 1 is lost to rounding and the span can be 0.
            const btScalar size = (hi[k] + btScalar(1)) - (lo[k] - btScalar(1));
            // A flat mesh at 1e9 shows the case: floats there are 64 apart, adding 1 changes
            // nothing, the size is 0 and the steps cannot be worked out.
            quantizable = std::isfinite(size) && size > 0 && std::isfinite(btScalar(65533) / size);
        }
        btBvhTriangleMeshShape* tree = nullptr;
        if (finite && !quantizable)
        {
            // The bounds must be set before the shape is made, because its constructor asks the
            // mesh for them.
            c->mesh->setPremadeAabb(lo, hi);
            tree = new btBvhTriangleMeshShape(c->mesh, false, true);
        }
        else if (finite)
        {
            c->mesh->setPremadeAabb(lo, hi);
            auto* built = new pk::KitTree();
            built->Build(c->vertices.data(), c->indices.data(),
                         static_cast<int>(c->indices.size() / 3), lo, hi);
            // setOptimizedBvh does not pass ownership to the shape, so the collision keeps the
            // tree and frees it itself.
            c->tree.reset(built);
            tree = new btBvhTriangleMeshShape(c->mesh, true, false);
            tree->setOptimizedBvh(built);
        }
        else
        {
            tree = new btBvhTriangleMeshShape(c->mesh, true, true);
        }
        c->edges.reset(new btTriangleInfoMap());
        if (edges)
        {
            // Saved edges come as records of five words: triangle key, flags and three angles. An
            // incomplete record at the end is ignored.
            for (size_t i = 0; i + 4 < edges->size(); i += 5)
            {
                btTriangleInfo info;
                info.m_flags = static_cast<int>((*edges)[i + 1]);
                // The word holds the bits of a float, so it is copied and not converted as a
                // number would be.
                std::memcpy(&info.m_edgeV0V1Angle, &(*edges)[i + 2], 4);
                std::memcpy(&info.m_edgeV1V2Angle, &(*edges)[i + 3], 4);
                std::memcpy(&info.m_edgeV2V0Angle, &(*edges)[i + 4], 4);
                c->edges->insert(btHashInt(static_cast<int>((*edges)[i])), info);
            }
            tree->setTriangleInfoMap(c->edges.get());
        }
        else
        {
            // This call attaches the map to the shape itself, and returns without doing anything
            // if one is attached already, so it must not be set beforehand.
            btGenerateInternalEdgeInfo(tree, c->edges.get());
        }
        c->primitive = c->shape = tree;
    }
    // The shape is new, so the pointer back to the collision that Make set has to be set again.
    c->shape->setUserPointer(c);
}

extern "C"
{

    void NewtonReleaseCollision(const NewtonWorld*, const NewtonCollision* collision)
    {
        NewtonCollision* c = C(collision);
        if (!c)
            return;
        // Others still hold the collision. The last release takes it off the world's list before
        // deleting it, so the list never names a dead one.
        if (--c->refs > 0)
            return;
        c->world->collisions.erase(c);
        delete c;
    }

    // Gives the diagonal inertia for a mass of 1 and the centre of mass, both in the collision's
    // parent axes; the caller multiplies by the mass. A null collision gives zeros, and either
    // output may be null.
    void NewtonConvexCollisionCalculateInertialMatrix(const NewtonCollision* collision,
                                                      dFloat* inertia, dFloat* origin)
    {
        btVector3 I(0, 0, 0), centre(0, 0, 0);
        const NewtonCollision* c = collision;
        if (c)
        {
            const btVector3& d = c->dims;
            btVector3 local(0, 0, 0);
            switch (c->kind)
            {
            case CollisionKind::Null:
                local = btVector3(1, 1, 1);
                break;
            case CollisionKind::Box:
                // A cube of side 2 gives (4 + 4) / 12 = 0.667 about each axis.
                local = btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                  d.x() * d.x() + d.y() * d.y()) /
                        12.0f;
                break;
            case CollisionKind::Sphere:
                // dims holds radii here, so a sphere of radius r gets 0.2 * 2r², the usual 0.4 r².
                local = btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                  d.x() * d.x() + d.y() * d.y()) *
                        0.2f;
                break;
            case CollisionKind::Cylinder:
            {
                float r2 = d.x() * d.x(), h2 = d.y() * d.y();
                // x is the cylinder's axis and gets r²/2; the two axes across it are equal.
                local = btVector3(r2 * 0.5f, r2 * 0.25f + h2 / 12.0f, r2 * 0.25f + h2 / 12.0f);
                break;
            }
            case CollisionKind::Capsule:
            {
                // A cylinder and two half spheres, weighted by volume.
                float r = d.x(), side = std::max(0.0f, d.y() - 2 * r);
                float vc = kPi * r * r * side, vs = 4.0f / 3.0f * kPi * r * r * r, v = vc + vs;
                float axial = (vc * r * r * 0.5f + vs * 0.4f * r * r) / v;
                // The last two terms move the half spheres out to the ends of the straight part;
                // 0.375 r is how far a half sphere's centroid lies from its flat face. With side 0
                // both results become 0.4 r², that of a sphere.
                float cross = (vc * (r * r * 0.25f + side * side / 12.0f) +
                               vs * (0.4f * r * r + side * side * 0.25f + 0.375f * side * r)) /
                              v;
                local = btVector3(axial, cross, cross);
                break;
            }
            case CollisionKind::Compound:
            {
                // Children share one density: weights are their volumes.
                float total = 0;
                for (const NewtonCollision* ch : c->children)
                    total += ch->volume;
                // Children without volume carry no weight, and with none at all the result stays
                // zero.
                if (total <= 0)
                    break;
                btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
                btVector3 com(0, 0, 0);
                std::vector<std::pair<btVector3, btVector3>> parts;
                for (const NewtonCollision* ch : c->children)
                {
                    float ci[3], co[3];
                    NewtonConvexCollisionCalculateInertialMatrix(ch, ci, co);
                    // The common centre must be complete before the second loop, which measures
                    // each child's distance from it.
                    com += pk::V3(co) * (ch->volume / total);
                }
                for (const NewtonCollision* ch : c->children)
                {
                    float ci[3], co[3];
                    NewtonConvexCollisionCalculateInertialMatrix(ch, ci, co);
                    float w = ch->volume / total;
                    btVector3 r = pk::V3(co) - com;
                    // The child's diagonal is in the compound's axes already; add the shift.
                    btMatrix3x3 shift(r.dot(r) - r.x() * r.x(), -r.x() * r.y(), -r.x() * r.z(),
                                      -r.y() * r.x(), r.dot(r) - r.y() * r.y(), -r.y() * r.z(),
                                      -r.z() * r.x(), -r.z() * r.y(), r.dot(r) - r.z() * r.z());
                    btMatrix3x3 diag(ci[0], 0, 0, 0, ci[1], 0, 0, 0, ci[2]);
                    for (int a = 0; a < 3; ++a)
                        for (int b = 0; b < 3; ++b)
                            sum[a][b] += w * (diag[a][b] + shift[a][b]);
                }
                // Only the diagonal is returned; the products of inertia of a lopsided compound
                // are dropped.
                I = btVector3(sum[0][0], sum[1][1], sum[2][2]);
                centre = com;
                break;
            }
            default:
                break;
            }
            // A compound is left out because the recursive calls have already applied its
            // children's offsets, and it is created without one of its own.
            if (c->kind != CollisionKind::Compound)
            {
                // Turn the diagonal into the offset's axes and keep the new diagonal.
                const btMatrix3x3& R = c->offset.getBasis();
                btMatrix3x3 D(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
                // A box turned 90 degrees about z swaps its x and y inertia. At other angles the
                // parts off the diagonal are dropped.
                btMatrix3x3 J = R * D * R.transpose();
                I = btVector3(J[0][0], J[1][1], J[2][2]);
                centre = c->IsConcave() ? btVector3(0, 0, 0) : c->offset.getOrigin();
            }
        }
        if (inertia)
            pk::Put3(inertia, I);
        if (origin)
            pk::Put3(origin, centre);
    }

} // extern "C"
