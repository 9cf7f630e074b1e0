// Ray casts against a collision's own surfaces. Bullet casts rays at convex shapes with a
// convex cast that stops within about 0.01 of the surface: rays that start that close miss,
// and grazing rays meet the surface early or late. The primitives are cast exactly here;
// triangle trees keep Bullet's triangle cast, which is exact.
#include "KitInternal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

    const double kInf = std::numeric_limits<double>::infinity();

    struct D3
    {
        double v[3];
        double operator[](int i) const { return v[i]; }
    };

    D3 ToD3(const btVector3& b)
    {
        return {{b.x(), b.y(), b.z()}};
    }

    // The stretch [t0, t1] of the ray's line inside one convex piece, with the outward normal
    // where it enters (in the piece's space).
    struct Span
    {
        double t0 = -kInf, t1 = kInf;
        btVector3 normal{0, 0, 0};
    };

    // Narrows the span to the slab |p + t d|[axis] <= half; false when the line misses it.
    bool Slab(const D3& p, const D3& d, int axis, double half, Span& s)
    {
        if (d[axis] == 0)
            return std::fabs(p[axis]) <= half;
        double a = (-half - p[axis]) / d[axis], b = (half - p[axis]) / d[axis];
        double side = -1;
        if (a > b)
        {
            std::swap(a, b);
            side = 1;
        }
        if (a > s.t0)
        {
            s.t0 = a;
            s.normal = btVector3(0, 0, 0);
            s.normal[axis] = static_cast<btScalar>(side);
        }
        s.t1 = std::min(s.t1, b);
        return s.t0 <= s.t1;
    }

    // The span inside the ellipsoid of radii r centred on c.
    bool Ellipsoid(const D3& p, const D3& d, const D3& c, const D3& r, Span& s)
    {
        double a = 0, b = 0, k = -1;
        for (int i = 0; i < 3; ++i)
        {
            const double pi = (p[i] - c[i]) / r[i], di = d[i] / r[i];
            a += di * di;
            b += pi * di;
            k += pi * pi;
        }
        const double disc = b * b - a * k;
        if (!(a > 0) || disc < 0)
            return false;
        const double root = std::sqrt(disc);
        s.t0 = (-b - root) / a;
        s.t1 = (-b + root) / a;
        btVector3 n;
        for (int i = 0; i < 3; ++i)
            n[i] = static_cast<btScalar>((p[i] + s.t0 * d[i] - c[i]) / (r[i] * r[i]));
        s.normal = n;
        return true;
    }

    // Narrows the span to the infinite round bar of radius r along x.
    bool Bar(const D3& p, const D3& d, double r, Span& s)
    {
        const double a = d[1] * d[1] + d[2] * d[2];
        const double k = p[1] * p[1] + p[2] * p[2] - r * r;
        if (a == 0)
            return k <= 0;
        const double b = p[1] * d[1] + p[2] * d[2];
        const double disc = b * b - a * k;
        if (disc < 0)
            return false;
        const double root = std::sqrt(disc);
        const double t0 = (-b - root) / a, t1 = (-b + root) / a;
        if (t0 > s.t0)
        {
            s.t0 = t0;
            s.normal = btVector3(0, static_cast<btScalar>(p[1] + t0 * d[1]),
                                 static_cast<btScalar>(p[2] + t0 * d[2]));
        }
        s.t1 = std::min(s.t1, t1);
        return s.t0 <= s.t1;
    }

    // The spans of the convex pieces whose union is the primitive (a capsule: its two end balls
    // and the bar between them).
    int PrimitiveSpans(const NewtonCollision* c, const D3& p, const D3& d, Span out[3])
    {
        const btVector3& dims = c->dims;
        int n = 0;
        Span s;
        switch (c->kind)
        {
        case CollisionKind::Box:
            if (Slab(p, d, 0, dims.x() * 0.5, s) && Slab(p, d, 1, dims.y() * 0.5, s) &&
                Slab(p, d, 2, dims.z() * 0.5, s))
                out[n++] = s;
            break;
        case CollisionKind::Sphere:
            if (Ellipsoid(p, d, {{0, 0, 0}}, ToD3(dims), s))
                out[n++] = s;
            break;
        case CollisionKind::Cylinder:
            if (Slab(p, d, 0, dims.y() * 0.5, s) && Bar(p, d, dims.x(), s))
                out[n++] = s;
            break;
        case CollisionKind::Capsule:
        {
            const double r = dims.x(), half = dims.y() * 0.5 - r;
            for (double end : {-half, half})
            {
                Span ball;
                if (Ellipsoid(p, d, {{end, 0, 0}}, {{r, r, r}}, ball))
                    out[n++] = ball;
            }
            if (half > 0 && Slab(p, d, 0, half, s) && Bar(p, d, r, s))
                out[n++] = s;
            break;
        }
        default:
            break;
        }
        return n;
    }

    struct Nearest
    {
        float t = 2;
        btVector3 normal{0, 1, 0};
        void Offer(float at, const btVector3& n)
        {
            btVector3 unit;
            if (at < t && pk::Unit(n, unit))
            {
                t = at;
                normal = unit;
            }
        }
    };

    // Bullet's triangle cast over one tree, keeping its nearest hit.
    struct TreeRay : btCollisionWorld::RayResultCallback
    {
        Nearest* nearest = nullptr;
        btMatrix3x3 basis;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override
        {
            nearest->Offer(r.m_hitFraction,
                           normalInWorld ? r.m_hitNormalLocal : basis * r.m_hitNormalLocal);
            m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
    };

    void Cast(const NewtonCollision* c, const btTransform& parent, const btVector3& from,
              const btVector3& to, btCollisionObject* object, Nearest& nearest)
    {
        // Most collisions carry no offset: the parent's pose is theirs, as Bullet's own cast
        // takes the object's transform.
        const btTransform pose =
            c->offset == btTransform::getIdentity() ? parent : parent * c->offset;
        switch (c->kind)
        {
        case CollisionKind::Null:
            return;
        case CollisionKind::Compound:
        case CollisionKind::Scene:
            for (const NewtonCollision* child : c->children)
                Cast(child, pose, from, to, object, nearest);
            return;
        case CollisionKind::Tree:
        {
            if (c->building || c->indices.empty())
                return;
            TreeRay ray;
            ray.nearest = &nearest;
            ray.basis = pose.getBasis();
            btTransform a(btMatrix3x3::getIdentity(), from), b(btMatrix3x3::getIdentity(), to);
            btCollisionWorld::rayTestSingle(a, b, object, c->primitive, pose, ray);
            return;
        }
        default:
            break;
        }
        const D3 p = ToD3(pose.invXform(from));
        const D3 q = ToD3(pose.invXform(to));
        const D3 d = {{q[0] - p[0], q[1] - p[1], q[2] - p[2]}};
        Span spans[3];
        const int count = PrimitiveSpans(c, p, d, spans);
        // A start inside the primitive (strictly: one on its surface heading in hits at 0).
        for (int i = 0; i < count; ++i)
            if (spans[i].t0 < 0 && spans[i].t1 > 0)
                return;
        for (int i = 0; i < count; ++i)
            if (spans[i].t0 >= 0 && spans[i].t0 <= 1)
                nearest.Offer(static_cast<float>(std::max(0.0, spans[i].t0)),
                              pose.getBasis() * spans[i].normal);
    }

} // namespace

bool pk::RayCastCollision(const NewtonCollision* c, const btTransform& pose, const btVector3& from,
                          const btVector3& to, btCollisionObject* object, float& t,
                          btVector3& normal)
{
    Nearest nearest;
    Cast(c, pose, from, to, object, nearest);
    if (nearest.t > 1)
        return false;
    t = nearest.t;
    normal = nearest.normal;
    return true;
}
