// Ray casts against convex bodies from starts close to, or inside, their surface: hits are on
// the shape's own surface (not its collision margin), whatever the angle.
#include "KitFixture.h"

#include <cmath>
#include <functional>
#include <string>

using namespace kittest;

namespace
{

    struct V
    {
        float x, y, z;
        V operator+(const V& o) const { return {x + o.x, y + o.y, z + o.z}; }
        V operator-(const V& o) const { return {x - o.x, y - o.y, z - o.z}; }
        V operator*(float s) const { return {x * s, y * s, z * s}; }
    };

    // The pose's rotation of v, plus its translation when point is set.
    V Apply(const Mat& m, const V& v, bool point)
    {
        V r = {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z,
               m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z,
               m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z};
        return point ? r + V{m.m[12], m.m[13], m.m[14]} : r;
    }

    struct Hit
    {
        int count = 0;
        float t = -1;
        float normal[3] = {0, 0, 0};
    };

    dFloat Nearest(const NewtonBody*, const dFloat* normal, int, void* user, dFloat t)
    {
        auto* hit = static_cast<Hit*>(user);
        if (hit->count++ == 0 || t < hit->t)
        {
            hit->t = t;
            for (int i = 0; i < 3; ++i)
                hit->normal[i] = normal[i];
        }
        return 1;
    }

    class RaySurfaceTest : public KitTest
    {
    protected:
        Hit Cast(const V& from, const V& to)
        {
            Hit hit;
            NewtonWorldRayCast(world, &from.x, &to.x, Nearest, &hit, nullptr);
            return hit;
        }

        // A body as a case builds it, at the case's pose.
        struct Case
        {
            const char* name;
            std::function<NewtonBody*()> body;
            Mat pose;
            // In the body's space: a point of the surface, the outward normal there and a
            // direction along the surface.
            V point, normal, along;
        };
    };

    // Every ray passes through the case's surface point heading into the shape, so for a start
    // outside that point is where it enters. Starts are placed by their height above the
    // surface: 0.3 is clear of it, 0.03 and 0.005 are within a collision margin of it, and the
    // negative heights are inside. A ray that starts inside a convex shape does not hit it.
    TEST_F(RaySurfaceTest, RaysNearTheSurfaceHitItWhereTheyEnterAndRaysFromInsideDoNot)
    {
        auto box = [this](float x, float y, float z, const Mat& pose)
        { return [=]() { return Box(x, y, z, pose, 0); }; };
        auto shape = [this](std::function<NewtonCollision*()> make, const Mat& pose)
        { return [=]() { return Body(make(), pose, 0); }; };
        const Mat turned = Mat::RotZ(0.5f, 1, 2, -3);
        const Mat offset = Mat::At(0, 1, 0);
        const Mat raised = Mat::At(0, 2, 0);
        const Case cases[] = {
            {"box face", box(4, 4, 4, Mat()), Mat(), {2, 0.3f, -0.5f}, {1, 0, 0}, {0, 0, 1}},
            {"box, turned and moved",
             box(4, 4, 4, turned),
             turned,
             {0.4f, 2, 0.2f},
             {0, 1, 0},
             {1, 0, 0}},
            {"thin wall, along its length",
             box(0.4f, 3, 40, Mat::At(-4, 1.5f, 0)),
             Mat::At(-4, 1.5f, 0),
             {0.2f, 0, 0},
             {1, 0, 0},
             {0, 0, 1}},
            {"box held off centre in a compound",
             shape(
                 [this, offset]()
                 {
                     NewtonCollision* part = NewtonCreateBox(world, 4, 4, 4, 0, offset.m);
                     NewtonCollision* c = NewtonCreateCompoundCollision(world, 1, &part, 0);
                     NewtonReleaseCollision(world, part);
                     return c;
                 },
                 Mat()),
             Mat(),
             {-2, 1.5f, 0},
             {-1, 0, 0},
             {0, 0, -1}},
            {"box with an offset matrix",
             shape([this, raised]() { return NewtonCreateBox(world, 4, 4, 4, 0, raised.m); },
                   Mat()),
             Mat(),
             {0.5f, 0, 1},
             {0, -1, 0},
             {1, 0, 0}},
            {"moving box, centre of mass off its middle",
             [this]()
             {
                 NewtonBody* b = Box(4, 4, 4, Mat::At(0, 0, 5), 1);
                 const float com[3] = {1, 0.5f, 0};
                 NewtonBodySetCentreOfMass(b, com);
                 return b;
             },
             Mat::At(0, 0, 5),
             {0.5f, 2, 0},
             {0, 1, 0},
             {0, 0, 1}},
            {"sphere",
             shape([this]() { return NewtonCreateSphere(world, 2, 2, 2, 0, nullptr); }, Mat()),
             Mat(),
             {0, 0, 2},
             {0, 0, 1},
             {1, 0, 0}},
            {"ellipsoid",
             shape([this]() { return NewtonCreateSphere(world, 3, 1.5f, 2, 0, nullptr); }, Mat()),
             Mat(),
             {0, 1.5f, 0},
             {0, 1, 0},
             {0, 0, 1}},
            {"cylinder side",
             shape([this]() { return NewtonCreateCylinder(world, 1.5f, 4, 0, nullptr); }, Mat()),
             Mat(),
             {0.5f, 1.5f, 0},
             {0, 1, 0},
             {1, 0, 0}},
            {"cylinder end",
             shape([this]() { return NewtonCreateCylinder(world, 1.5f, 4, 0, nullptr); }, Mat()),
             Mat(),
             {2, 0.2f, 0},
             {1, 0, 0},
             {0, 1, 0}},
            {"capsule side",
             shape([this]() { return NewtonCreateCapsule(world, 1, 6, 0, nullptr); }, Mat()),
             Mat(),
             {0.5f, 0, -1},
             {0, 0, -1},
             {1, 0, 0}},
            {"capsule end",
             shape([this]() { return NewtonCreateCapsule(world, 1, 6, 0, nullptr); }, Mat()),
             Mat(),
             {3, 0, 0},
             {1, 0, 0},
             {0, 1, 0}},
        };
        const float kPi = 3.14159265f;
        const float angles[] = {kPi / 2, kPi / 4, 5 * kPi / 180}; // to the surface
        const float heights[] = {0.3f, 0.03f, 0.005f, -0.005f, -0.03f};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            NewtonBody* body = c.body();
            const V p = Apply(c.pose, c.point, true);
            const V n = Apply(c.pose, c.normal, false);
            const V along = Apply(c.pose, c.along, false);
            for (float a : angles)
                for (float h : heights)
                {
                    SCOPED_TRACE("angle " + std::to_string(a * 180 / kPi) + ", height " +
                                 std::to_string(h));
                    const V dir = n * -std::sin(a) + along * std::cos(a);
                    // Start and end are each this far along the ray from the surface point.
                    const float toSurface = h / std::sin(a);
                    const float past = 0.5f;
                    const V from = p - dir * toSurface, to = p + dir * past;
                    Hit hit = Cast(from, to);
                    if (h < 0)
                    {
                        EXPECT_EQ(hit.count, 0) << "at t " << hit.t;
                        continue;
                    }
                    EXPECT_EQ(hit.count, 1);
                    if (hit.count == 0)
                        continue;
                    const float length = toSurface + past;
                    EXPECT_NEAR(hit.t * length, toSurface, 1e-4f);
                    EXPECT_NEAR(hit.normal[0], n.x, 1e-4f);
                    EXPECT_NEAR(hit.normal[1], n.y, 1e-4f);
                    EXPECT_NEAR(hit.normal[2], n.z, 1e-4f);
                }
            NewtonDestroyBody(world, body);
        }
    }

    // Near misses: a ray running beside a face just off it, or past an edge, is not a hit, and
    // one that starts exactly on a face heading in is a hit at its start.
    TEST_F(RaySurfaceTest, RaysJustOffAFaceMissAndARayFromTheFaceHitsAtItsStart)
    {
        Box(4, 4, 4, Mat(), 0);
        struct Ray
        {
            const char* name;
            V from, to;
            bool hit;
            float t;
            V normal;
        } rays[] = {
            {"along the face, 0.005 off it", {2.005f, 0, -3}, {2.005f, 0, 3}, false, 0, {}},
            {"along the face, 0.03 off it", {2.03f, -3, 0}, {2.03f, 3, 0}, false, 0, {}},
            {"past the edge, 0.005 beyond it", {3, 2.005f, 0}, {1, 2.005f, 0}, false, 0, {}},
            {"ends 0.005 before the face", {3, 0, 0}, {2.005f, 0, 0}, false, 0, {}},
            {"ends 0.005 inside", {3, 0, 0}, {1.995f, 0, 0}, true, 1 / 1.005f, {1, 0, 0}},
            {"from the face, heading in", {2, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, true, 0, {1, 0, 0}},
            {"from the face, heading out", {2, 0.5f, 0.5f}, {3, 0.5f, 0.5f}, false, 0, {}},
            {"from the middle", {0, 0, 0}, {3, 1, 0.5f}, false, 0, {}},
        };
        for (const Ray& r : rays)
        {
            SCOPED_TRACE(r.name);
            Hit hit = Cast(r.from, r.to);
            EXPECT_EQ(hit.count, r.hit ? 1 : 0) << "at t " << hit.t;
            if (!r.hit || hit.count == 0)
                continue;
            EXPECT_NEAR(hit.t, r.t, 1e-5f);
            EXPECT_NEAR(hit.normal[0], r.normal.x, 1e-5f);
            EXPECT_NEAR(hit.normal[1], r.normal.y, 1e-5f);
            EXPECT_NEAR(hit.normal[2], r.normal.z, 1e-5f);
        }
    }

    // Tree faces are cast exactly by Bullet's triangle cast and from either side; the kit's own
    // casts must leave that so, also for a tree inside a scene.
    TEST_F(RaySurfaceTest, TreeFacesAreMetAtTheirPlaneFromJustAboveOrBelow)
    {
        for (bool inScene : {false, true})
        {
            SCOPED_TRACE(inScene ? "in a scene" : "alone");
            NewtonCollision* tree = QuadTree(2, 0);
            NewtonCollision* c = tree;
            if (inScene)
            {
                c = NewtonCreateSceneCollision(world, 0);
                NewtonSceneCollisionCreateProxy(c, tree);
                NewtonSceneCollisionOptimize(c);
                NewtonReleaseCollision(world, tree);
            }
            NewtonBody* body = Body(c, Mat::At(0, 1, 0), 0);
            struct Ray
            {
                const char* name;
                V from, to;
                bool hit;
                float t, ny;
            } rays[] = {
                {"down from 0.005 above",
                 {0.5f, 1.005f, -0.5f},
                 {0.5f, 0.995f, -0.5f},
                 true,
                 0.5f,
                 1},
                {"up from 0.005 below",
                 {0.5f, 0.995f, -0.5f},
                 {0.5f, 1.005f, -0.5f},
                 true,
                 0.5f,
                 -1},
                {"grazing down across the seam",
                 {-1.5f, 1.005f, -1.5f},
                 {1.5f, 0.995f, 1.5f},
                 true,
                 0.5f,
                 1},
                {"beside the faces, 0.005 above",
                 {-1.5f, 1.005f, 0.2f},
                 {1.5f, 1.005f, 0.2f},
                 false,
                 0,
                 0},
            };
            for (const Ray& r : rays)
            {
                SCOPED_TRACE(r.name);
                Hit hit = Cast(r.from, r.to);
                EXPECT_EQ(hit.count, r.hit ? 1 : 0) << "at t " << hit.t;
                if (!r.hit || hit.count == 0)
                    continue;
                EXPECT_NEAR(hit.t, r.t, 1e-4f);
                EXPECT_NEAR(hit.normal[1], r.ny, 1e-4f);
            }
            NewtonDestroyBody(world, body);
        }
    }

} // namespace
