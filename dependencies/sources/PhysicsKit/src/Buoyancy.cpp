// Buoyancy: the fluid's lift at the centre of the part under the surface, and its drag.
#include "KitInternal.h"

namespace
{

    struct Submerged
    {
        double volume = 0;
        btVector3 moment{0, 0, 0}; // volume-weighted centroid sum
    };

    // Adds the tetrahedron (o, a, b, c); o lies on the surface, so the cut face adds nothing.
    void AddTet(Submerged& s, const btVector3& o, const btVector3& a, const btVector3& b,
                const btVector3& c)
    {
        // The volume is signed by the winding. Faces turned towards o count negative, which lets
        // the sum come out right even when o lies outside the body.
        double v = (a - o).dot((b - o).cross(c - o)) / 6.0;
        s.volume += v;
        // A tetrahedron's centroid is the mean of its corners, hence the factor 0.25 on its
        // volume.
        s.moment += (o + a + b + c) * static_cast<float>(v * 0.25);
    }

    // The part of a triangle under the plane, as a fan from o.
    void ClipTriangle(Submerged& s, const btVector3& o, const btVector3 tri[3], const btVector3& n,
                      float d)
    {
        // One plane cuts a triangle into at most four corners: two kept and two crossings.
        btVector3 out[4];
        int count = 0;
        for (int i = 0; i < 3; ++i)
        {
            const btVector3& p = tri[i];
            const btVector3& q = tri[(i + 1) % 3];
            float dp = n.dot(p) + d, dq = n.dot(q) + d;
            if (dp < 0)
                out[count++] = p;
            // The crossing is found by linear interpolation. With dp = -1 and dq = 3 the factor is
            // -1 / -4 = 0.25, a quarter of the way from p to q. Adding it between the corners
            // keeps the winding.
            if ((dp < 0) != (dq < 0))
                out[count++] = p + (q - p) * (dp / (dp - dq));
        }
        for (int i = 1; i + 1 < count; ++i)
            AddTet(s, o, out[0], out[i], out[i + 1]);
    }

} // namespace

extern "C" void NewtonBodyAddBuoyancyForce(const NewtonBody* body, dFloat fluidDensity,
                                           dFloat linearViscosity, dFloat angularViscosity,
                                           const dFloat* gravityVector,
                                           NewtonGetBuoyancyPlane buoyancyPlane, void* context)
{
    auto* b = const_cast<NewtonBody*>(body);
    if (!b || !gravityVector || !buoyancyPlane || !b->inForceCallback)
        return;
    // Volumes need closed polygons, which a triangle tree need not have, and a massless body has
    // no use for a force.
    if (b->mode != BodyMode::Dynamic || b->collision->IsConcave())
        return;
    const float values[3] = {fluidDensity, linearViscosity, angularViscosity};
    if (!pk::Finite(values, 3) || !pk::Finite(gravityVector, 3))
    {
        pk::Log("NewtonBodyAddBuoyancyForce: not finite; ignored");
        return;
    }
    btTransform pose = b->Pose();
    float m[16], plane[4] = {0, 0, 0, 0};
    pk::ToKit(pose, m);
    if (!buoyancyPlane(0, context, m, plane))
        return;
    btVector3 n;
    if (!pk::Finite(plane, 4) || !pk::Unit(pk::V3(plane), n))
    {
        pk::Log("NewtonBodyAddBuoyancyForce: the surface plane has no direction; ignored");
        return;
    }
    // The plane may come with a normal of any length, so its offset is divided by that length to
    // match the unit normal n. Points with n.p + d below 0 are under the surface.
    float d = plane[3] / pk::V3(plane).length();
    btVector3 origin = pose.getOrigin();
    // The body's origin dropped onto the surface: the fan point that AddTet needs, kept near the
    // body for precision.
    btVector3 o = origin - n * (n.dot(origin) + d);
    Submerged s;
    double total = 0;
    pk::ForEachPolygon(
        b->collision, pose,
        [&](const std::vector<btVector3>& poly, int)
        {
            for (size_t i = 1; i + 1 < poly.size(); ++i)
            {
                btVector3 tri[3] = {poly[0], poly[i], poly[i + 1]};
                ClipTriangle(s, o, tri, n, d);
                // The whole volume is summed from the same triangles, so its ratio to the
                // submerged part shares their faceting.
                total += (tri[0] - origin).dot((tri[1] - origin).cross(tri[2] - origin)) / 6.0;
            }
        });
    // Nothing under the surface, or a shape without volume, means no lift and no drag, and no
    // division by zero below.
    if (s.volume <= 1e-9 || total <= 1e-9)
        return;
    btVector3 centre = s.moment / static_cast<float>(s.volume);
    btVector3 lift = -pk::V3(gravityVector) * static_cast<float>(fluidDensity * s.volume);
    // Drag grows with the submerged share: a half-sunk body gets half of it. Rounding could push
    // the ratio past 1, hence the cap.
    float share = static_cast<float>(std::min(1.0, s.volume / total));
    btVector3 com = b->rb->getWorldTransform().getOrigin();
    btVector3 drag = -b->rb->getLinearVelocity() * (linearViscosity * b->mass * share);
    const btMatrix3x3& R = b->rb->getWorldTransform().getBasis();
    btVector3 w = R.transpose() * b->rb->getAngularVelocity();
    // The spin is turned into body axes, scaled by the diagonal inertia there and turned back,
    // because the inertia is only diagonal in those axes.
    btVector3 spin = -(R * (w * b->inertia)) * (angularViscosity * share);
    b->force += lift + drag;
    // Lift acts at the centre of the submerged part, so its lever arm about the centre of mass
    // tends to tilt the body.
    b->torque += (centre - com).cross(lift) + spin;
}
