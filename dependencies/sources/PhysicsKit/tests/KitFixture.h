// Helpers for the kit's tests: a world that is destroyed with the test, bodies that feel
// gravity through their force callback, and kit matrices.
#pragma once

#include "Newton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kittest
{

    // 60 steps make one second of simulated time.
    const float kStep = 1.0f / 60.0f;
    const float kGravity = -9.81f;

    // A kit matrix: x, y and z axes at elements 0, 4 and 8, the position at 12 to 14.
    struct Mat
    {
        float m[16];
        Mat()
        {
            // Multiples of 5 are elements 0, 5, 10 and 15, the diagonal, so a new Mat is the
            // identity.
            for (int i = 0; i < 16; ++i)
                m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
        }
        static Mat At(float x, float y, float z)
        {
            Mat r;
            r.m[12] = x;
            r.m[13] = y;
            r.m[14] = z;
            return r;
        }
        // Rotation about the z axis by a (radians), then the translation.
        static Mat RotZ(float a, float x = 0, float y = 0, float z = 0)
        {
            Mat r = At(x, y, z);
            // A positive angle turns the x axis towards y: a quarter turn gives x = (0, 1, 0) and
            // y = (-1, 0, 0).
            r.m[0] = std::cos(a);
            r.m[1] = std::sin(a);
            r.m[4] = -std::sin(a);
            r.m[5] = std::cos(a);
            return r;
        }
        static Mat RotX(float a, float x = 0, float y = 0, float z = 0)
        {
            Mat r = At(x, y, z);
            // A positive angle turns the y axis towards z.
            r.m[5] = std::cos(a);
            r.m[6] = std::sin(a);
            r.m[9] = -std::sin(a);
            r.m[10] = std::cos(a);
            return r;
        }
        float x() const { return m[12]; }
        float y() const { return m[13]; }
        float z() const { return m[14]; }
    };

    // What the transform callback last reported for a body, and the gravity switch.
    struct BodyState
    {
        // Holds the starting pose until the first report; static and sleeping bodies get none, so
        // it then keeps the last one.
        Mat pose;
        int transformCalls = 0;
        int forceCalls = 0;
        bool gravity = true;
        float extraForce[3] = {0, 0, 0};
    };

    // The body's user data must be its BodyState. Gravity is scaled by the mass, so a body of 2 kg
    // gets -19.62 N along y on top of extraForce.
    inline void GravityForce(const NewtonBody* body, dFloat, int)
    {
        auto* s = static_cast<BodyState*>(NewtonBodyGetUserData(body));
        float mass, ixx, iyy, izz;
        NewtonBodyGetMassMatrix(body, &mass, &ixx, &iyy, &izz);
        float f[3] = {s->extraForce[0], s->extraForce[1], s->extraForce[2]};
        if (s->gravity)
            f[1] += mass * kGravity;
        NewtonBodyAddForce(body, f);
        ++s->forceCalls;
    }

    inline void KeepTransform(const NewtonBody* body, const dFloat* matrix, int)
    {
        auto* s = static_cast<BodyState*>(NewtonBodyGetUserData(body));
        for (int i = 0; i < 16; ++i)
            s->pose.m[i] = matrix[i];
        ++s->transformCalls;
    }

    class KitTest : public ::testing::Test
    {
    protected:
        NewtonWorld* world = NewtonCreate(nullptr, nullptr);
        std::vector<BodyState*> states;

        ~KitTest() override
        {
            // The world goes first, so no body is left pointing at a state when the states are
            // deleted.
            NewtonDestroy(world);
            for (BodyState* s : states)
                delete s;
        }

        // A body over the collision (whose reference is released here), at pose, with mass.
        NewtonBody* Body(NewtonCollision* c, const Mat& pose, float mass, bool callbacks = true)
        {
            // The body is made before the reference is released, so it keeps the collision alive;
            // c is still read below for its inertia.
            NewtonBody* b = NewtonCreateBody(world, c);
            NewtonReleaseCollision(world, c);
            auto* s = new BodyState();
            s->pose = pose;
            states.push_back(s);
            NewtonBodySetUserData(b, s);
            NewtonBodySetMatrix(b, pose.m);
            // A mass of 0 skips this and leaves the body static.
            if (mass > 0)
            {
                float inertia[3], origin[3];
                NewtonConvexCollisionCalculateInertialMatrix(c, inertia, origin);
                NewtonBodySetCentreOfMass(b, origin);
                // The computed inertia is per unit of mass, hence the scaling: a unit cube has 1/6
                // about each axis, so 2 kg gives 1/3.
                NewtonBodySetMassMatrix(b, mass, mass * inertia[0], mass * inertia[1],
                                        mass * inertia[2]);
            }
            if (callbacks)
            {
                NewtonBodySetForceAndTorqueCallback(b, GravityForce);
                NewtonBodySetTransformCallback(b, KeepTransform);
            }
            return b;
        }

        NewtonBody* Box(float sx, float sy, float sz, const Mat& pose, float mass)
        {
            return Body(NewtonCreateBox(world, sx, sy, sz, 0, nullptr), pose, mass);
        }

        // A static box floor whose top face is at y = 0.
        NewtonBody* Floor(float size = 40) { return Box(size, 1, size, Mat::At(0, -0.5f, 0), 0); }

        // A static tree of one quad (two triangles split along the x = z diagonal) at height y.
        NewtonCollision* QuadTree(float half, float y)
        {
            NewtonCollision* tree = NewtonCreateTreeCollision(world, 0);
            NewtonTreeCollisionBeginBuild(tree);
            // Both triangles share the diagonal's two corners and are wound so that their normals
            // point up, towards +y.
            const float a[9] = {-half, y, -half, half, y, half, half, y, -half};
            const float b[9] = {-half, y, -half, -half, y, half, half, y, half};
            // Three vertices, 12 bytes (three floats) apart; the last argument gives each triangle
            // a different attribute.
            NewtonTreeCollisionAddFace(tree, 3, a, 12, 1);
            NewtonTreeCollisionAddFace(tree, 3, b, 12, 2);
            NewtonTreeCollisionEndBuild(tree, 0);
            // The caller holds the reference; passing the tree to Body releases it.
            return tree;
        }

        // Only for bodies made through Body, which sets the user data this reads.
        static BodyState& State(const NewtonBody* b)
        {
            return *static_cast<BodyState*>(NewtonBodyGetUserData(b));
        }

        void Step(int n)
        {
            for (int i = 0; i < n; ++i)
                NewtonUpdate(world, kStep);
        }
    };

    inline float Length(const float* v)
    {
        return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }

} // namespace kittest
