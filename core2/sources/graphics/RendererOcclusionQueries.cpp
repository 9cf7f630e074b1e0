// The renderer's pool of occlusion queries, and the queries other passes run with it: custom
// occlusion objects that renderables place for one frame (halos), and the light pass's
// queries. The queries of the visibility pass itself are in RendererCulling.cpp.
#include <algorithm>
#include <functional>

#include "graphics/LowLevelGraphics.h"
#include "graphics/OcclusionQuery.h"
#include "graphics/RenderList.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "graphics/VertexBuffer.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Lends occlusion queries out of a pool and draws one object per query to count its
        // visible samples. A renderable's request passes through the renderer to the current
        // settings, which fill an entry and take a query for it.
        // AssignAndRenderOcclusionQueryObjects sorts and draws the entries; a later retrieve waits
        // for the count, stores it in the entry and gives the query back. ClearOcclusionObjects
        // then frees the entries for reuse. Light pairs are only read back here, and their queries
        // return to the same pool.
        int PtrId(const void* apPtr)
        {
            // Serves log lines only. On a 64-bit build the upper half of the address is cut off,
            // so the number cannot be turned back into a pointer.
            return static_cast<int>(reinterpret_cast<size_t>(apPtr));
        }

        // Draws that share a buffer sit together, so the buffer is bound once.
        bool SortOcclusionObjects(const cOcclusionQueryObject* apA,
                                  const cOcclusionQueryObject* apB)
        {
            // std::less gives unrelated pointers a consistent total order, which std::sort needs
            // and the built-in < does not promise.
            if (apA->mpVtxBuffer != apB->mpVtxBuffer)
                return std::less<const iVertexBuffer*>()(apA->mpVtxBuffer, apB->mpVtxBuffer);
            if (apA->mbDepthTest != apB->mbDepthTest)
                return apA->mbDepthTest;
            return std::less<const cMatrixf*>()(apA->mpMatrix, apB->mpMatrix);
        }

        // The count of an entry whose query is still out; the query goes back to the pool.
        int FetchAndRelease(iRenderer* apRenderer, cOcclusionQueryObject* apObject)
        {
            // No query means either that the count was read earlier or that none could be
            // obtained. The stored value answers both: the earlier count, or the 0 set on
            // assignment.
            if (apObject->mpQuery == nullptr)
                return apObject->mlSampleResults;
            if (apObject->mbQueryIssued)
            {
                WaitForOcclusionQueryResult(apObject->mpQuery);
                apObject->mlSampleResults = apObject->mpQuery->GetSampleCount();
            }
            else
            {
                // Begin and End never ran for this entry, so there is no result to wait for and it
                // counts as unseen.
                apObject->mlSampleResults = 0;
            }
            apRenderer->ReleaseOcclusionQuery(apObject->mpQuery);
            // Clearing the pointer keeps ClearOcclusionObjects from releasing the same query a
            // second time, which would put it in the pool twice and let two users share it.
            apObject->mpQuery = nullptr;
            return apObject->mlSampleResults;
        }
    } // namespace

    void WaitForOcclusionQueryResult(iOcclusionQuery* apQuery)
    {
        apQuery->WaitForResults();
    }

    //------------------------------------------------------------------
    // Pool

    iOcclusionQuery* iRenderer::GetOcclusionQuery()
    {
        // The pool vector holds idle queries only; one that is lent out is known just to its
        // borrower, who must give it back. With 2 idle queries and 3 requests, two are popped and
        // the third is created, and after three releases the pool holds 3.
        iOcclusionQuery* pQuery = nullptr;
        if (!mvOcclusionQueryPool.empty())
        {
            pQuery = mvOcclusionQueryPool.back();
            mvOcclusionQueryPool.pop_back();
        }
        else if (mpLowLevelGraphics != nullptr)
        {
            pQuery = mpLowLevelGraphics->CreateOcclusionQuery();
        }
        // A null result is not counted, which matches ReleaseOcclusionQuery ignoring null.
        if (pQuery != nullptr)
            ++mlActiveOcclusionQueryNum;
        return pQuery;
    }

    void iRenderer::ReleaseOcclusionQuery(iOcclusionQuery* apQuery)
    {
        if (apQuery == nullptr)
            return;
        mvOcclusionQueryPool.push_back(apQuery);
        --mlActiveOcclusionQueryNum;
    }

    void iRenderer::DeleteOcclusionQueryPool()
    {
        STLDeleteAll(mvOcclusionQueryPool);
    }

    //------------------------------------------------------------------
    // Custom occlusion objects, renderer side: the current settings hold them.

    void iRenderer::AssignOcclusionObject(void* apSource, int alCustomIndex,
                                          iVertexBuffer* apVtxBuffer, cMatrixf* apMatrix,
                                          bool abDepthTest)
    {
        if (mpCurrentSettings == nullptr)
            return;
        mpCurrentSettings->AssignOcclusionObject(this, apSource, alCustomIndex, apVtxBuffer,
                                                 apMatrix, abDepthTest);
    }

    int iRenderer::RetrieveOcclusionObjectSamples(void* apSource, int alCustomIndex)
    {
        if (mpCurrentSettings == nullptr)
            return 0;
        const int lSamples =
            mpCurrentSettings->RetrieveOcclusionObjectSamples(this, apSource, alCustomIndex);
        if (mbLog)
            Log("  Retrieved %d samples from occlusion object with source %d and custom ID: "
                "%d.\n",
                lSamples, PtrId(apSource), alCustomIndex);
        return lSamples;
    }

    void iRenderer::WaitAndRetrieveAllOcclusionQueries()
    {
        if (mpCurrentSettings != nullptr)
            mpCurrentSettings->WaitAndRetrieveAllOcclusionQueries(this);
    }

    void iRenderer::AssignAndRenderOcclusionQueryObjects(bool abSetFrameBuffer,
                                                         iFrameBuffer* apFrameBuffer,
                                                         bool abUseTargetArea)
    {
        for (iRenderable* pObject : mpCurrentRenderList->GetOcclusionQueryObjects())
            pObject->AssignOcclusionQuery(this);

        const int lCount = mpCurrentSettings->mlOcclusionObjectCount;
        if (lCount < 1)
            return;
        if (mbLog)
            Log("----------\n -- Start Rendering %s:\n----------\n", "OcclusionObjects");

        // Only the first lCount slots are in use; later ones are idle entries kept for reuse. With
        // 5 allocated and 3 assigned, 3 pointers are copied. Sorting the copy leaves the slot
        // order alone.
        mvSortedOcclusionObjects.assign(mpCurrentSettings->mvOcclusionObjects.begin(),
                                        mpCurrentSettings->mvOcclusionObjects.begin() + lCount);
        std::sort(mvSortedOcclusionObjects.begin(), mvSortedOcclusionObjects.end(),
                  SortOcclusionObjects);

        if (abSetFrameBuffer)
            SetFrameBuffer(apFrameBuffer, abUseTargetArea, true);
        SetDepthTest(true);
        // Depth and colour writes are both off, so the draws count samples without changing the
        // image or hiding each other.
        SetDepthWrite(false);
        SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        SetBlendMode(eMaterialBlendMode_None);
        SetAlphaMode(eMaterialAlphaMode_Solid);
        SetChannelMode(eMaterialChannelMode_None);
        SetTextureRange(nullptr, 0, kRenderFunctionsTextureUnits - 1);
        SetProgram(nullptr);

        for (cOcclusionQueryObject* pObject : mvSortedOcclusionObjects)
        {
            // Drawn once; an entry read back already keeps its count.
            if (pObject->mpQuery == nullptr || pObject->mbQueryIssued)
                continue;
            SetDepthTest(pObject->mbDepthTest);
            SetMatrix(pObject->mpMatrix);
            SetVertexBuffer(pObject->mpVtxBuffer);
            // One Begin and End around one draw keeps the count private to this entry; the flag
            // set afterwards tells FetchAndRelease that there is a result to wait for.
            pObject->mpQuery->Begin();
            DrawCurrent(eVertexBufferDrawType_LastEnum);
            pObject->mpQuery->End();
            pObject->mbQueryIssued = true;
        }

        // Pushes the queued draws to the GPU now, so results can be on their way before anyone
        // waits for them.
        mpLowLevelGraphics->FlushRendering();
        SetChannelMode(eMaterialChannelMode_RGBA);
        if (mbLog)
            Log("----------\n");
    }

    void iRenderer::RetrieveAllLightOcclusionPair(bool abWait)
    {
        for (cLightOcclusionPair& pair : mpCurrentSettings->mvLightOcclusionPairs)
        {
            if (pair.mpQuery == nullptr)
                continue;
            if (abWait)
                WaitForOcclusionQueryResult(pair.mpQuery);
            // Without abWait a result may not have arrived; a failed fetch is stored as 0 samples.
            // The query is released either way, so each pair is read once and its null pointer
            // skips it next time.
            pair.mlSampleCount = pair.mpQuery->FetchResults() ? pair.mpQuery->GetSampleCount() : 0;
            ReleaseOcclusionQuery(pair.mpQuery);
            pair.mpQuery = nullptr;
        }
    }

    //------------------------------------------------------------------
    // Custom occlusion objects, settings side

    void cRenderSettings::AssignOcclusionObject(iRenderer* apRenderer, void* apSource,
                                                int alCustomIndex, iVertexBuffer* apVtxBuffer,
                                                cMatrixf* apMatrix, bool abDepthTest)
    {
        if (mbLog)
            Log("  Creating occlusion object from source %d with custom ID: %d . VtxBuffer: %d "
                "Matrix: %d Depthtest: %d\n",
                PtrId(apSource), alCustomIndex, PtrId(apVtxBuffer), PtrId(apMatrix),
                abDepthTest ? 1 : 0);

        // An entry is allocated only when every existing slot is taken. With 3 slots and a count
        // of 2, slot 2 is refilled; with a count of 3, a fourth is added.
        if (mlOcclusionObjectCount >= static_cast<int>(mvOcclusionObjects.size()))
            mvOcclusionObjects.push_back(new cOcclusionQueryObject());
        cOcclusionQueryObject* pObject = mvOcclusionObjects[mlOcclusionObjectCount];
        ++mlOcclusionObjectCount;

        pObject->mlCustomID = alCustomIndex;
        // May be null. The entry is still registered, then skipped when drawing and reported as 0.
        pObject->mpQuery = apRenderer->GetOcclusionQuery();
        pObject->mpVtxBuffer = apVtxBuffer;
        pObject->mpMatrix = apMatrix;
        pObject->mbDepthTest = abDepthTest;
        pObject->mlSampleResults = 0;
        pObject->mbQueryIssued = false;
        mmapOcclusionObjects.insert(tOcclusionQueryObjectMap::value_type(apSource, pObject));
    }

    int cRenderSettings::RetrieveOcclusionObjectSamples(iRenderer* apRenderer, void* apSource,
                                                        int alCustomIndex)
    {
        auto range = mmapOcclusionObjects.equal_range(apSource);
        if (range.first == range.second)
        {
            if (mbLog)
                Log(" Could not find source %d custom index %d in occlusion objects set!\n",
                    PtrId(apSource), alCustomIndex);
            return 0;
        }
        for (auto it = range.first; it != range.second; ++it)
        {
            // A source can have several entries, told apart by custom ID; the first match ends the
            // search. The entry stays in the map, so asking again returns the stored count.
            if (it->second->mlCustomID == alCustomIndex)
                return FetchAndRelease(apRenderer, it->second);
        }
        if (mbLog)
            Log(" Found source %d but could NOT find custom index %d in occlusion objects set!\n",
                PtrId(apSource), alCustomIndex);
        return 0;
    }

    void cRenderSettings::WaitAndRetrieveAllOcclusionQueries(iRenderer* apRenderer)
    {
        if (mbLog)
            Log("  Retrieving sample count for all active occlusion queries.\n");
        for (int i = 0; i < mlOcclusionObjectCount; ++i)
            FetchAndRelease(apRenderer, mvOcclusionObjects[i]);
    }

    void cRenderSettings::ClearOcclusionObjects(iRenderer* apRenderer)
    {
        if (mbLog)
            Log(" Clearing occlusion queries i settings!\n");
        // The map points at entries that are about to be refilled for other sources, so it must be
        // emptied along with the count.
        mmapOcclusionObjects.clear();
        for (int i = 0; i < mlOcclusionObjectCount; ++i)
        {
            cOcclusionQueryObject* pObject = mvOcclusionObjects[i];
            // An entry that was read back has already returned its query. One that was not gives
            // it up here, and its result is lost.
            if (pObject->mpQuery != nullptr)
                apRenderer->ReleaseOcclusionQuery(pObject->mpQuery);
            pObject->mpQuery = nullptr;
        }
        // Entries stay allocated; only the count drops, and AssignOcclusionObject refills them
        // from slot 0.
        mlOcclusionObjectCount = 0;
    }

    void cRenderSettings::DeleteOcclusionQueryData()
    {
        // Queries still out belong to no pool any more.
        for (cOcclusionQueryObject* pObject : mvOcclusionObjects)
        {
            // Covers slots in use and idle ones, whose null query makes this delete do nothing.
            delete pObject->mpQuery;
            delete pObject;
        }
        mvOcclusionObjects.clear();
        mmapOcclusionObjects.clear();
        for (cLightOcclusionPair& pair : mvLightOcclusionPairs)
            delete pair.mpQuery;
        mvLightOcclusionPairs.clear();
    }
} // namespace vyr
