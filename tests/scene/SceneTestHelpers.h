/*
 * Lets scene tests see which transform changes reach an entity and its callbacks, and in what
 * order. An entity and a callback given the same log write into one list, so the entity's own hook
 * and the outside calls can be compared in sequence. The log is borrowed and may be null. The
 * remaining helpers drain iterators and compare vectors and matrices within a tolerance.
 */
#pragma once
// Small concrete entities, callbacks and matrix checks shared by the scene tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/Math.h"
#include "scene/Entity3D.h"
#include "scene/Node3D.h"

namespace scenetest
{
    // Everything that happened during a change broadcast, in order.
    typedef std::vector<std::string> tEventLog;

    class cTestEntity : public vyr::iEntity3D
    {
    public:
        explicit cTestEntity(const std::string& asName, tEventLog* apLog = nullptr)
            : iEntity3D(asName), mpLog(apLog)
        {
        }

        vyr::tString GetEntityType() override { return "TestEntity"; }
        void OnTransformUpdated() override
        {
            if (mpLog != nullptr)
                mpLog->push_back("hook:" + GetName());
        }

        // Opens the inherited flag to tests, which otherwise could not set it from outside the
        // class.
        void SetVolumeFollowsTransform(bool abX) { mbApplyTransformToBV = abX; }

    private:
        tEventLog* mpLog;
    };

    class cRecordingCallback : public vyr::iEntityCallback
    {
    public:
        explicit cRecordingCallback(tEventLog* apLog = nullptr) : mpLog(apLog) {}

        void OnTransformUpdate(vyr::iEntity3D* apEntity) override
        {
            // Recorded even without a log, so CallsFor works on its own.
            mvEntities.push_back(apEntity);
            if (mpLog != nullptr)
                mpLog->push_back("callback:" + apEntity->GetName());
        }

        // Entities are told apart by address, so two with the same name are counted separately.
        int CallsFor(const vyr::iEntity3D* apEntity) const
        {
            int lCount = 0;
            for (const vyr::iEntity3D* pEntity : mvEntities)
                lCount += pEntity == apEntity ? 1 : 0;
            return lCount;
        }

        // Borrowed pointers in call order. An entity reported twice appears twice.
        std::vector<vyr::iEntity3D*> mvEntities;

    private:
        tEventLog* mpLog;
    };

    // Every element of the iterator, in order.
    template <class T, class ITER> std::vector<T> Collect(ITER aIt)
    {
        // The iterator was passed by value, so the caller's own copy stays where it was. T cannot
        // be deduced and must be named in the call.
        std::vector<T> vResult;
        while (aIt.HasNext())
            vResult.push_back(*aIt.NextPtr());
        return vResult;
    }

    inline void ExpectVecNear(const vyr::cVector3f& avActual, const vyr::cVector3f& avExpected,
                              float afTol = 1e-5f)
    {
        EXPECT_NEAR(avActual.x, avExpected.x, afTol);
        EXPECT_NEAR(avActual.y, avExpected.y, afTol);
        EXPECT_NEAR(avActual.z, avExpected.z, afTol);
    }

    inline void ExpectMatrixNear(const vyr::cMatrixf& aActual, const vyr::cMatrixf& aExpected,
                                 float afTol = 1e-5f)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(aActual.v[i], aExpected.v[i], afTol) << "element " << i;
    }
} // namespace scenetest
