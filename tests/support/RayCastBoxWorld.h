/*
 * Answers ray queries by testing a segment against bounding boxes, with no physics engine behind
 * it. A cast walks the world's bodies, drops inactive and prefiltered ones, lets SegmentHitsBox
 * judge the rest, sorts the hits by fraction and hands them to the callback until it returns
 * false. The null classes give stub answers, so that a derived fake overrides just what its test
 * looks at. A box is known to the cast through its bounding volume alone, and the parameter object
 * given to callbacks is one member reused for all hits.
 */
#pragma once
// A physics world of axis-aligned boxes that answers ray casts and nothing else, and the empty
// world it builds on. Hits are reported nearest first (a real world may report them in any
// order), a ray starting inside a box hits it at its origin, and every cast is recorded for the
// tests to inspect.
#include <algorithm>
#include <cmath>
#include <vector>

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace vyrtest
{
    // A body that does nothing: no velocities, no forces, always awake. Fakes with one thing
    // to answer derive from it.
    class cNullPhysicsBody : public vyr::iPhysicsBody
    {
    public:
        cNullPhysicsBody(const vyr::tString& asName, vyr::iPhysicsWorld* apWorld,
                         vyr::iCollideShape* apShape)
            : iPhysicsBody(asName, apWorld, apShape)
        {
        }

        // The one setter here that keeps its argument. The others drop theirs, and the getters go
        // on giving fixed values.
        void SetMaterial(vyr::iPhysicsMaterial* apMaterial) override { mpMaterial = apMaterial; }
        void SetLinearVelocity(const vyr::cVector3f&) override {}
        vyr::cVector3f GetLinearVelocity() override { return vyr::cVector3f(0, 0, 0); }
        void SetAngularVelocity(const vyr::cVector3f&) override {}
        vyr::cVector3f GetAngularVelocity() override { return vyr::cVector3f(0, 0, 0); }
        void SetLinearDamping(float) override {}
        float GetLinearDamping() override { return 0; }
        void SetAngularDamping(float) override {}
        float GetAngularDamping() override { return 0; }
        void SetMaxLinearSpeed(float) override {}
        float GetMaxLinearSpeed() override { return 0; }
        void SetMaxAngularSpeed(float) override {}
        float GetMaxAngularSpeed() override { return 0; }
        vyr::cVector3f GetInertiaVector() override { return vyr::cVector3f(0, 0, 0); }
        void SetMass(float) override {}
        float GetMass() override { return 0; }
        void SetMassCentre(const vyr::cVector3f&) override {}
        vyr::cVector3f GetMassCentre() override { return vyr::cVector3f(0, 0, 0); }
        void AddForce(const vyr::cVector3f&) override {}
        void AddForceAtPosition(const vyr::cVector3f&, const vyr::cVector3f&) override {}
        void AddTorque(const vyr::cVector3f&) override {}
        void AddImpulse(const vyr::cVector3f&) override {}
        void AddImpulseAtPosition(const vyr::cVector3f&, const vyr::cVector3f&) override {}
        void ClearForces() override {}
        void Enable() override {}
        // True whatever SetAutoDisable was told, so code that skips sleeping bodies still handles
        // this one. CastRay does not ask this but IsActive.
        bool GetEnabled() override { return true; }
        void SetAutoDisable(bool) override {}
        bool GetAutoDisable() override { return false; }
        void SetContinuousCollision(bool) override {}
        bool GetContinuousCollision() override { return false; }
        void SetGravity(bool) override {}
        bool GetGravity() override { return false; }
        void DeleteLowLevel() override {}
    };

    // An axis-aligned box in world space; mass 0 is a static body. Forces are ignored.
    class cBoxBody : public cNullPhysicsBody
    {
    public:
        // The base gets a null shape: the box exists as the bounding volume set below. avMin must
        // not exceed avMax on any axis, since SegmentHitsBox takes them as ordered when a ray runs
        // parallel to a face.
        cBoxBody(const vyr::tString& asName, vyr::iPhysicsWorld* apWorld,
                 const vyr::cVector3f& avMin, const vyr::cVector3f& avMax, float afMass)
            : cNullPhysicsBody(asName, apWorld, nullptr), mfMass(afMass)
        {
            // Local bounds filled with world coordinates, which holds as long as the body's own
            // transform moves nothing.
            mBoundingVolume.SetLocalMinMax(avMin, avMax);
        }

        // Replaces the null body's zero, so that code telling static from dynamic bodies by mass
        // can be tested. SetMass still does nothing; write mfMass to change it later.
        float GetMass() override { return mfMass; }

        float mfMass;
    };

    // A world that holds nothing: it makes no shapes and nothing collides. Fakes with one
    // thing to answer derive from it.
    class cNullPhysicsWorld : public vyr::iPhysicsWorld
    {
    public:
        // The step is dropped: bodies stay where they were put, and a cast gives the same answer
        // however often this was called.
        void Simulate(float) override {}
        void SetMaxTimeStep(float) override {}
        // Fixed, whatever SetMaxTimeStep was given, and above zero for callers that divide by it.
        float GetMaxTimeStep() override { return 1.0f / 60.0f; }
        void SetGravity(const vyr::cVector3f&) override {}
        vyr::cVector3f GetGravity() override { return vyr::cVector3f(0, 0, 0); }
        void SetAccuracyLevel(vyr::ePhysicsAccuracy) override {}
        vyr::ePhysicsAccuracy GetAccuracyLevel() override { return vyr::ePhysicsAccuracy_Medium; }
        // Kept so that it reads back, unlike the time step, gravity and accuracy above. No thread
        // is started for it.
        void SetNumberOfThreads(int alNum) override { mlThreads = alNum; }
        int GetNumberOfThreads() override { return mlThreads; }

        // The factories from here on return null for shapes, materials, controllers, bodies and
        // joints, so a caller has to cope with null. AddBox in the derived world makes its bodies
        // with new instead of going through CreateBody.
        vyr::iCollideShape* CreateNullShape() override { return nullptr; }
        vyr::iCollideShape* CreateBoxShape(const vyr::cVector3f&, vyr::cMatrixf*) override
        {
            return nullptr;
        }
        vyr::iCollideShape* CreateSphereShape(const vyr::cVector3f&, vyr::cMatrixf*) override
        {
            return nullptr;
        }
        vyr::iCollideShape* CreateCylinderShape(float, float, vyr::cMatrixf*) override
        {
            return nullptr;
        }
        vyr::iCollideShape* CreateCapsuleShape(float, float, vyr::cMatrixf*) override
        {
            return nullptr;
        }
        vyr::iCollideShape* CreateMeshShape(vyr::iVertexBuffer*) override { return nullptr; }
        vyr::iCollideShape* LoadMeshShapeFromBuffer(vyr::cBinaryBuffer*) override
        {
            return nullptr;
        }
        void SaveMeshShapeToBuffer(vyr::iCollideShape*, vyr::cBinaryBuffer*) override {}
        vyr::iCollideShape* CreateCompundShape(vyr::tCollideShapeVec&) override { return nullptr; }
        vyr::iCollideShape* CreateStaticSceneShape(vyr::tCollideShapeVec&) override
        {
            return nullptr;
        }
        vyr::iPhysicsMaterial* CreateMaterial(const vyr::tString&) override { return nullptr; }
        vyr::iPhysicsController* CreateController(const vyr::tString&) override { return nullptr; }
        vyr::iPhysicsBody* CreateBody(const vyr::tString&, vyr::iCollideShape*) override
        {
            return nullptr;
        }
        vyr::iPhysicsJointBall* CreateJointBall(const vyr::tString&, const vyr::cVector3f&,
                                                const vyr::cVector3f&, vyr::iPhysicsBody*,
                                                vyr::iPhysicsBody*) override
        {
            return nullptr;
        }
        vyr::iPhysicsJointHinge* CreateJointHinge(const vyr::tString&, const vyr::cVector3f&,
                                                  const vyr::cVector3f&, vyr::iPhysicsBody*,
                                                  vyr::iPhysicsBody*) override
        {
            return nullptr;
        }
        vyr::iPhysicsJointSlider* CreateJointSlider(const vyr::tString&, const vyr::cVector3f&,
                                                    const vyr::cVector3f&, vyr::iPhysicsBody*,
                                                    vyr::iPhysicsBody*) override
        {
            return nullptr;
        }
        vyr::iPhysicsJointScrew* CreateJointScrew(const vyr::tString&, const vyr::cVector3f&,
                                                  const vyr::cVector3f&, vyr::iPhysicsBody*,
                                                  vyr::iPhysicsBody*) override
        {
            return nullptr;
        }
        // Leaves the cCollideData as it was, so a caller must go by the result and not by contacts
        // left from an earlier call.
        bool CheckShapeCollision(vyr::iCollideShape*, const vyr::cMatrixf&, vyr::iCollideShape*,
                                 const vyr::cMatrixf&, vyr::cCollideData&, int, bool) override
        {
            return false;
        }

    private:
        int mlThreads = 1;
    };

    class cRayCastBoxWorld : public cNullPhysicsWorld
    {
    public:
        // The arguments of one cast, copied so that they outlast the caller's vectors. They tell
        // what was asked, not what was hit.
        struct Ray
        {
            vyr::cVector3f mvOrigin;
            vyr::cVector3f mvEnd;
            bool mbCalcDist, mbCalcNormal, mbCalcPoint, mbUsePrefilter;
        };

        ~cRayCastBoxWorld() override
        {
            for (vyr::iPhysicsBody* pBody : mlstBodies)
                delete pBody;
            // Emptied so that whatever runs later in the base destructor meets no pointers to
            // deleted bodies.
            mlstBodies.clear();
        }

        // Mass 0 is a static body. The world owns it.
        cBoxBody* AddBox(const vyr::cVector3f& avMin, const vyr::cVector3f& avMax,
                         float afMass = 0.0f, const vyr::tString& asName = "box")
        {
            // The pointer handed back is good until the world goes. The caller must not delete it,
            // or the destructor would do so a second time.
            cBoxBody* pBody = new cBoxBody(asName, this, avMin, avMax, afMass);
            mlstBodies.push_back(pBody);
            return pBody;
        }

        // Gathers the hits first and reports them second, since their order is known only after
        // the sort. A ray from x = 0 to x = 10 through boxes that begin at x = 6 and x = 2 finds
        // fractions 0.6 and 0.2 and reports the second box first. With no hit, OnIntersect is not
        // called.
        void CastRay(vyr::iPhysicsRayCallback* apCallback, const vyr::cVector3f& avOrigin,
                     const vyr::cVector3f& avEnd, bool abCalcDist, bool abCalcNormal,
                     bool abCalcPoint, bool abUsePrefilter) override
        {
            ++mlCastNum;
            // The list grows with each recorded cast and nothing here empties it, so a long run
            // would pay for the memory and the copying.
            if (mbRecordRays)
                mvRays.push_back(
                    {avOrigin, avEnd, abCalcDist, abCalcNormal, abCalcPoint, abUsePrefilter});

            struct Hit
            {
                // Fraction of the segment at which the box is entered, 0 at the origin and 1 at
                // the end.
                float mfT;
                vyr::cVector3f mvNormal;
                vyr::iPhysicsBody* mpBody;
            };
            std::vector<Hit> vHits;
            for (vyr::iPhysicsBody* pBody : mlstBodies)
            {
                // Checked before the prefilter, so BeforeIntersect is not asked about inactive
                // bodies.
                if (pBody->IsActive() == false)
                    continue;
                // Without the flag BeforeIntersect is not called at all. With it, the callback is
                // also asked about bodies the ray then misses, because the box test comes after.
                if (abUsePrefilter && apCallback->BeforeIntersect(pBody) == false)
                    continue;
                Hit hit{0, vyr::cVector3f(0, 0, 0), pBody};
                vyr::cBoundingVolume* pBV = pBody->GetBoundingVolume();
                if (SegmentHitsBox(avOrigin, avEnd, pBV->GetMin(), pBV->GetMax(), hit.mfT,
                                   hit.mvNormal))
                    vHits.push_back(hit);
            }
            // Stable, so boxes entered at the same fraction keep the order they were added in. A
            // ray starting inside two boxes has fraction 0 for both.
            std::stable_sort(vHits.begin(), vHits.end(),
                             [](const Hit& aA, const Hit& aB) { return aA.mfT < aB.mfT; });

            // Not normalized, so that a fraction scales it directly. From x = 2 to x = 10 a hit at
            // 0.25 has distance 0.25 * 8 = 2 and lies at x = 4.
            vyr::cVector3f vDelta = avEnd - avOrigin;
            for (const Hit& hit : vHits)
            {
                // Written whatever the flags say. Distance, normal and point are written on
                // request; otherwise they hold what an earlier cast left, so a callback may read
                // just what its cast asked for.
                mParams.mfT = hit.mfT;
                if (abCalcDist)
                    mParams.mfDist = hit.mfT * vDelta.Length();
                if (abCalcNormal)
                    mParams.mvNormal = hit.mvNormal;
                if (abCalcPoint)
                    mParams.mvPoint = avOrigin + vDelta * hit.mfT;
                // Thanks to the sort, a callback that wants the nearest body can return false on
                // its first call. One that keeps values must copy them, as the next hit overwrites
                // the same object.
                if (apCallback->OnIntersect(hit.mpBody, &mParams) == false)
                    break;
            }
        }

        // Slab test of the segment against a closed box: the entry fraction and the face
        // normal (zero when the segment starts inside).
        static bool SegmentHitsBox(const vyr::cVector3f& avOrigin, const vyr::cVector3f& avEnd,
                                   const vyr::cVector3f& avMin, const vyr::cVector3f& avMax,
                                   float& afT, vyr::cVector3f& avNormal)
        {
            // Arrays let one loop serve the three axes.
            const float vO[3] = {avOrigin.x, avOrigin.y, avOrigin.z};
            const float vD[3] = {avEnd.x - avOrigin.x, avEnd.y - avOrigin.y, avEnd.z - avOrigin.z};
            const float vMin[3] = {avMin.x, avMin.y, avMin.z};
            const float vMax[3] = {avMax.x, avMax.y, avMax.z};
            // The part of the segment inside the slabs seen so far, at first the whole of it. From
            // x = 0 to x = 10 a box from 2 to 4 narrows it to 0.2..0.4, while a box from 12 to 14
            // would give 1.2..1, an empty range and a miss.
            float fEnter = 0, fExit = 1;
            int lEnterAxis = -1;
            float fEnterSign = 0;
            for (int i = 0; i < 3; ++i)
            {
                // Parallel to this pair of faces, where dividing would give infinity or NaN, so
                // the origin alone decides. A segment of length zero comes here on all three axes
                // and becomes a point-in-box test.
                if (std::fabs(vD[i]) < 1e-12f)
                {
                    if (vO[i] < vMin[i] || vO[i] > vMax[i])
                        return false;
                    continue;
                }
                float fT0 = (vMin[i] - vO[i]) / vD[i];
                float fT1 = (vMax[i] - vO[i]) / vD[i];
                // Going up the axis, the segment enters by the min face, whose normal points down.
                // Going down it, the fractions come out reversed, and the swap makes the max face
                // the entry with its normal pointing up.
                float fSign = -1;
                if (fT0 > fT1)
                {
                    std::swap(fT0, fT1);
                    fSign = 1;
                }
                // The latest of the entries is where the segment gets into the box. Strictly
                // greater, so at an edge or corner the earlier axis keeps the normal, and a start
                // exactly on a face counts as inside.
                if (fT0 > fEnter)
                {
                    fEnter = fT0;
                    lEnterAxis = i;
                    fEnterSign = fSign;
                }
                fExit = std::min(fExit, fT1);
                // Equal still passes, so a segment that grazes a corner or ends on a face is a
                // hit.
                if (fEnter > fExit)
                    return false;
            }
            // The outputs are written on a hit alone; a miss leaves the caller's values untouched.
            afT = fEnter;
            avNormal = vyr::cVector3f(0, 0, 0);
            if (lEnterAxis == 0)
                avNormal.x = fEnterSign;
            else if (lEnterAxis == 1)
                avNormal.y = fEnterSign;
            else if (lEnterAxis == 2)
                avNormal.z = fEnterSign;
            return true;
        }

        std::vector<Ray> mvRays;
        bool mbRecordRays = true; // benchmarks switch it off
        size_t mlCastNum = 0;     // counted either way

    private:
        // Shared by all casts of this world: a callback that starts another cast on it loses the
        // values it was given.
        vyr::cPhysicsRayParams mParams;
    };
} // namespace vyrtest
