/*
 * Tests hand one tEventLog to entities and callbacks alike, and each appends a tagged line, so the
 * log shows in which order hooks and callbacks ran. BufferDevice stands in for the graphics device
 * and returns CountingBuffers, whose counters show which vertex elements were written again. The
 * remaining helpers drain iterators, compare vectors and matrices within a tolerance, and set up a
 * camera. Logs are borrowed by pointer and must outlive whatever writes to them.
 */
#pragma once
// Small concrete entities, callbacks and matrix checks shared by the scene tests, and a device
// whose vertex buffers live in client memory and count their uploads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NearMatchers.h"
#include "RecordingGraphics.h"
#include "graphics/VertexBuffer.h"
#include "impl/VertexBufferOGL_Array.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/Entity3D.h"
#include "scene/Node3D.h"

namespace vyrtest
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
            // Without a log the entity stays silent. With one, an entity named "a" adds "hook:a",
            // which the prefix sets apart from the "callback:a" of cRecordingCallback.
            if (mpLog != nullptr)
                mpLog->push_back("hook:" + GetName());
        }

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
            mvEntities.push_back(apEntity);
            if (mpLog != nullptr)
                mpLog->push_back("callback:" + apEntity->GetName());
        }

        int CallsFor(const vyr::iEntity3D* apEntity) const
        {
            // Entities are matched by address, not by name, so two with the same name are counted
            // apart. After calls for a, b, a the result is 2 for a, and 0 for an entity that was
            // not reported.
            int lCount = 0;
            for (const vyr::iEntity3D* pEntity : mvEntities)
                lCount += pEntity == apEntity ? 1 : 0;
            return lCount;
        }

        std::vector<vyr::iEntity3D*> mvEntities;

    private:
        tEventLog* mpLog;
    };

    // Every element of the iterator, in order.
    template <class T, class ITER> std::vector<T> Collect(ITER aIt)
    {
        // NextPtr must move the iterator on, as it is the loop's only step. An iterator with no
        // elements gives an empty vector.
        std::vector<T> vResult;
        while (aIt.HasNext())
            vResult.push_back(*aIt.NextPtr());
        return vResult;
    }

    inline void ExpectVecNear(const vyr::cVector3f& avActual, const vyr::cVector3f& avExpected,
                              float afTol = 1e-5f)
    {
        // EXPECT_THAT records a mismatch and lets the test go on, so several comparisons in a row
        // can all report.
        EXPECT_THAT(avActual, vyrtest::IsNear(avExpected, afTol));
    }

    inline void ExpectMatrixNear(const vyr::cMatrixf& aActual, const vyr::cMatrixf& aExpected,
                                 float afTol = 1e-5f)
    {
        EXPECT_THAT(aActual, vyrtest::IsNear(aExpected, afTol));
    }

    // Client-memory buffer that counts uploads, in all and per element, so writes can be checked.
    class CountingBuffer : public vyr::cVertexBufferOGL_Array
    {
    public:
        CountingBuffer(vyr::eVertexBufferDrawType aDrawType, vyr::eVertexBufferUsageType aUsage,
                       int alVtx, int alIdx)
            : cVertexBufferOGL_Array(nullptr, aDrawType, aUsage, alVtx, alIdx)
        {
        }

        void UpdateData(vyr::tFlag aTypes, bool abIndices) override
        {
            // One call counts once here however many elements it carries: Color0 and Position
            // together raise mlUploads by 1 and both element counters by 1. Elements without a
            // counter of their own show up just in the total and in mlLastUploadFlags.
            ++mlUploads;
            mlLastUploadFlags = aTypes;
            if (aTypes & vyr::eVertexElementFlag_Color0)
                ++mlColorUploads;
            if (aTypes & vyr::eVertexElementFlag_Position)
                ++mlPositionUploads;
            if (aTypes & vyr::eVertexElementFlag_Texture0)
                ++mlTexUploads;
            cVertexBufferOGL_Array::UpdateData(aTypes, abIndices);
        }

        // Nothing here sets the counters back, so a test compares values before and after a step
        // or zeroes them itself.
        int mlUploads = 0;
        vyr::tFlag mlLastUploadFlags = 0;
        int mlColorUploads = 0;
        int mlPositionUploads = 0;
        int mlTexUploads = 0;
    };

    // Makes CountingBuffers and keeps what the last one was asked to be.
    class BufferDevice : public RecordingGraphics
    {
    public:
        vyr::iVertexBuffer* CreateVertexBuffer(vyr::eVertexBufferType aType,
                                               vyr::eVertexBufferDrawType aDraw,
                                               vyr::eVertexBufferUsageType aUsage, int alVtx,
                                               int alIdx) override
        {
            mCreatedType = aType;
            mCreatedDraw = aDraw;
            mCreatedUsage = aUsage;
            // A CountingBuffer comes back whatever aType asks for; the type is merely recorded.
            // The caller owns the new buffer.
            return new CountingBuffer(aDraw, aUsage, alVtx, alIdx);
        }

        // LastEnum marks that no buffer has been requested yet.
        vyr::eVertexBufferType mCreatedType = vyr::eVertexBufferType_LastEnum;
        vyr::eVertexBufferDrawType mCreatedDraw = vyr::eVertexBufferDrawType_LastEnum;
        vyr::eVertexBufferUsageType mCreatedUsage = vyr::eVertexBufferUsageType_LastEnum;
    };

    // Perspective camera at avEye whose orientation is a_mtxRot (identity looks down -z):
    // near 1, far 100, fov 90 degrees, aspect 4:3.
    inline void SetupCamera(vyr::cFrustum& aFrustum, const vyr::cVector3f& avEye,
                            const vyr::cMatrixf& a_mtxRot = vyr::cMatrixf::Identity)
    {
        const float fFov = 3.14159265f / 2;
        // The camera's world transform rotates first and then moves to avEye, so the rotation
        // cannot shift the eye; its inverse is the view matrix. With identity and an eye at (0, 0,
        // 3), the world origin lands at z = -3 in view space.
        const vyr::cMatrixf mtxView = vyr::cMath::MatrixInverse(
            vyr::cMath::MatrixMul(vyr::cMath::MatrixTranslate(avEye), a_mtxRot));
        const vyr::cMatrixf mtxProj =
            vyr::cMath::MatrixPerspectiveProjection(1, 100, fFov, 4.0f / 3.0f, false);
        // Far comes before near here, the reverse of the projection call above.
        aFrustum.SetupPerspectiveProj(mtxProj, mtxView, 100, 1, fFov, 4.0f / 3.0f, avEye);
    }

    // The first three rows of column alCol.
    inline vyr::cVector3f Column(const vyr::cMatrixf& a_mtx, int alCol)
    {
        return vyr::cVector3f(a_mtx.m[0][alCol], a_mtx.m[1][alCol], a_mtx.m[2][alCol]);
    }
} // namespace vyrtest
