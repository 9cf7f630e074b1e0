// The drawing side of cGuiSet: the sorted render list, clip regions, text and rendering.
#include <cstdarg>
#include <cwchar>

#include "graphics/FontData.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiMaterial.h"
#include "gui/GuiSet.h"
#include "math/Frustum.h"
#include "math/Math.h"

namespace vyr
{
    namespace
    {
        constexpr size_t kTempTextSize = 1024;
        // Scratch buffer shared by the two formatting DrawFont overloads. Each call overwrites it,
        // so the text has to be turned into queued glyphs before the call returns, and two threads
        // must not format at once.
        wchar_t gsTempTextArray[kTempTextSize];

        // A run longer than this is drawn in several flushes, so that it never overfills
        // the device's batch.
        constexpr int kMaxQuadsPerFlush = 1 << 15;

        // The custom material wins over the element's own. The sort order and the batching loop
        // both go through this function, which keeps objects with the same material next to each
        // other and in one run. The object's mpGfx must not be null; DrawGfx sees to that before
        // it queues.
        iGuiMaterial* EffectiveMaterial(const cGuiRenderObject& aObject)
        {
            return aObject.mpCustomMaterial != nullptr ? aObject.mpCustomMaterial
                                                       : aObject.mpGfx->GetMaterial();
        }
    } // namespace

    //------------------------------------------------------------------
    // Clip regions

    cGuiClipRegion::~cGuiClipRegion()
    {
        Clear();
    }

    // Deletes the whole subtree, since each child's destructor clears its own children in turn.
    // Pointers to any region below this one dangle afterwards.
    void cGuiClipRegion::Clear()
    {
        STLDeleteAll(mlstChildren);
    }

    // The new region is owned by this one and lives until Clear or destruction; callers must not
    // delete it. A negative width in mRect means "no clipping", in which case the child takes the
    // requested rectangle as it is.
    cGuiClipRegion* cGuiClipRegion::CreateChild(const cVector3f& avPos, const cVector2f& avSize)
    {
        cGuiClipRegion* pRegion = new cGuiClipRegion();
        mlstChildren.push_back(pRegion);

        cRect2f rect(avPos.x, avPos.y, avSize.x, avSize.y);
        if (mRect.w >= 0)
        {
            // A child can narrow its parent's area but not widen it. When the two do not overlap,
            // the result can come out negative, and the clamps below turn that into 0. Left at
            // -30, for instance, the width would read as "no clipping" and the child would draw
            // everywhere instead of nowhere.
            rect = cMath::GetClipRect(rect, mRect);
            if (rect.w < 0)
                rect.w = 0;
            if (rect.h < 0)
                rect.h = 0;
        }
        pRegion->mRect = rect;
        return pRegion;
    }

    // Lower z comes first and is drawn first. Region, material and texture follow only to bring
    // objects with equal state together, so that they share a batch. Their pointer order has no
    // meaning of its own: overlapping objects that must stack in a certain way need different z
    // values, because x, y and insertion order are not compared.
    bool cGuiRenderObjectCompare::operator()(const cGuiRenderObject& aObjectA,
                                             const cGuiRenderObject& aObjectB) const
    {
        if (aObjectA.mvPos.z != aObjectB.mvPos.z)
            return aObjectA.mvPos.z < aObjectB.mvPos.z;
        if (aObjectA.mpClipRegion != aObjectB.mpClipRegion)
            return aObjectA.mpClipRegion > aObjectB.mpClipRegion;
        iGuiMaterial* pMatA = EffectiveMaterial(aObjectA);
        iGuiMaterial* pMatB = EffectiveMaterial(aObjectB);
        if (pMatA != pMatB)
            return pMatA > pMatB;
        iTexture* pTexA = aObjectA.mpGfx->GetTexture(0);
        iTexture* pTexB = aObjectB.mpGfx->GetTexture(0);
        if (pTexA != pTexB)
            return pTexA > pTexB;
        // Equal keys must give false in both directions, as the strict weak ordering of a sorted
        // container demands.
        return false;
    }

    //------------------------------------------------------------------
    // Queueing

    void cGuiSet::DrawAll(float afTimeStep)
    {
        if (!mbActive)
            return;
        // Widgets may switch the current region while they draw, so it is set to the base both
        // before and after. Whatever is queued next, such as the mouse pointer, then starts from
        // the base region. Nothing here empties the queue; that is the work of ClearRenderObjects.
        mpCurrentClipRegion = &mBaseClipRegion;
        mpWidgetRoot->Draw(afTimeStep, &mBaseClipRegion);
        mpCurrentClipRegion = &mBaseClipRegion;
    }

    // Queues one element rather than drawing it; the pixels appear when Render walks the sorted
    // objects. Position, size and pivot are in virtual screen units.
    void cGuiSet::DrawGfx(cGuiGfxElement* apGfx, const cVector3f& avPos, const cVector2f& avSize,
                          const cColor& aColor, eGuiMaterial aMaterial, float afAngle,
                          bool abUseCustomPivot, const cVector3f& avPivot)
    {
        // A missing skin graphic is simply not drawn.
        if (apGfx == nullptr || mpCurrentClipRegion == nullptr)
            return;
        const cRect2f& clip = mpCurrentClipRegion->mRect;
        // Zero in either direction is an empty region, where nothing can show. A negative width
        // passes, as it stands for an unclipped region.
        if (clip.w == 0 || clip.h == 0)
            return;

        const cVector3f vPos = avPos + apGfx->GetOffset() + mvDrawOffset;
        // A negative width asks for the element's own image size. Only x is tested, and both
        // components are then replaced: (-1, 50) gives the full image size, not a height of 50.
        const cVector2f vSize = avSize.x < 0 ? apGfx->GetImageSize() : avSize;
        if (clip.w > 0 &&
            !cMath::CheckRectIntersection(cRect2f(vPos.x, vPos.y, vSize.x, vSize.y), clip))
            return;

        // Done before the insert, because the comparator reads the element's material and texture
        // at that moment. Both must then stay unchanged while the object is queued, or the sort
        // order no longer holds.
        apGfx->Flush();

        cGuiRenderObject object;
        object.mpGfx = apGfx;
        object.mvPos = vPos;
        object.mvSize = vSize;
        object.mColor = aColor;
        // eGuiMaterial_LastEnum means "no override". The null stored for it makes
        // EffectiveMaterial fall back to the element's own material.
        object.mpCustomMaterial =
            aMaterial == eGuiMaterial_LastEnum ? nullptr : mpGui->GetMaterial(aMaterial);
        // Only a pointer is kept, so the region must outlive the queued object. ClearRenderObjects
        // drops both together.
        object.mpClipRegion = mpCurrentClipRegion;
        object.mbRotated = afAngle != 0;
        object.mfAngle = afAngle;
        // The pivot is relative to vPos, not to the screen. By default it is the middle: (20, 10)
        // for a 40 by 20 element.
        object.mvPivot = abUseCustomPivot ? avPivot : cVector3f(vSize.x * 0.5f, vSize.y * 0.5f, 0);
        m_setRenderObjects.insert(object);
    }

    void cGuiSet::DrawFont(const tWString& asText, iFontData* apFont, const cVector3f& avPos,
                           const cVector2f& avSize, const cColor& aColor, eFontAlign aAlign,
                           eGuiMaterial aMaterial)
    {
        // Size and position change places here: the callee takes the size first, while the
        // DrawFont overloads take the position first.
        DrawTextFromCharArry(asText.c_str(), apFont, avSize, avPos, aColor, aMaterial, aAlign);
    }

    void cGuiSet::DrawFont(iFontData* apFont, const cVector3f& avPos, const cVector2f& avSize,
                           const cColor& aColor, const wchar_t* asFmt, ...)
    {
        if (asFmt == nullptr)
            return;
        va_list ap;
        va_start(ap, asFmt);
        // When the text does not fit, vswprintf returns a negative value, not the needed length as
        // vsnprintf does. That is why only the sign is tested. With 1024 elements, up to 1023
        // characters fit beside the terminator.
        const int lLen = vswprintf(gsTempTextArray, kTempTextSize, asFmt, ap);
        va_end(ap);
        // A result longer than the buffer is cut, not dropped.
        if (lLen < 0)
            gsTempTextArray[kTempTextSize - 1] = 0;
        DrawTextFromCharArry(gsTempTextArray, apFont, avSize, avPos, aColor,
                             eGuiMaterial_FontNormal, eFontAlign_Left);
    }

    void cGuiSet::DrawFont(iFontData* apFont, const cVector3f& avPos, const cVector2f& avSize,
                           const cColor& aColor, eFontAlign aAlign, eGuiMaterial aMaterial,
                           const wchar_t* asFmt, ...)
    {
        // This overload differs from the one above only in letting the caller choose alignment and
        // material.
        if (asFmt == nullptr)
            return;
        va_list ap;
        va_start(ap, asFmt);
        const int lLen = vswprintf(gsTempTextArray, kTempTextSize, asFmt, ap);
        va_end(ap);
        if (lLen < 0)
            gsTempTextArray[kTempTextSize - 1] = 0;
        DrawTextFromCharArry(gsTempTextArray, apFont, avSize, avPos, aColor, aMaterial, aAlign);
    }

    // Lays out a single line: y never changes, and a line break is looked up like any other
    // character. Each glyph goes through DrawGfx separately and is thus culled against the current
    // clip region on its own.
    void cGuiSet::DrawTextFromCharArry(const wchar_t* asText, iFontData* apFont,
                                       const cVector2f& avSize, const cVector3f& avPosition,
                                       const cColor& aColor, eGuiMaterial aMaterial,
                                       eFontAlign aAlign)
    {
        if (asText == nullptr || apFont == nullptr)
            return;
        // The given x is the left edge, the middle or the right edge of the text, depending on the
        // alignment. For a text 120 units long at x = 400, the pen starts at 400, 340 or 280.
        float fX = avPosition.x;
        if (aAlign == eFontAlign_Center)
            fX -= 0.5f * apFont->GetLength(avSize, asText);
        else if (aAlign == eFontAlign_Right)
            fX -= apFont->GetLength(avSize, asText);

        for (const wchar_t* pChar = asText; *pChar != 0; ++pChar)
        {
            // A character without a glyph is left out entirely and takes up no room.
            cGlyph* pGlyph = apFont->GetGlyphOfChar(*pChar);
            if (pGlyph == nullptr)
                continue;
            // A glyph may have no graphic, as a blank might. It draws nothing but still moves the
            // pen below.
            if (pGlyph->mpGuiGfx != nullptr)
            {
                // Glyph offset and size are factors of the font size. With avSize.x = 16, a glyph
                // width of 0.5 becomes 8 units, and an advance of 0.75 moves the pen by 12.
                DrawGfx(pGlyph->mpGuiGfx,
                        cVector3f(fX + avSize.x * pGlyph->mvOffset.x,
                                  avPosition.y + avSize.y * pGlyph->mvOffset.y, avPosition.z),
                        cVector2f(avSize.x * pGlyph->mvSize.x, avSize.y * pGlyph->mvSize.y), aColor,
                        aMaterial);
            }
            fX += pGlyph->mfAdvance * avSize.x;
        }
    }

    bool cGuiSet::DrawMouse(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        (void)aData;
        if (HasFocus() && mbDrawMouse && mpGfxCurrentPointer != nullptr)
        {
            // The pointer is queued like any other element, so mfMouseZ has to lie above the
            // widgets' z for it to be drawn last. LastEnum keeps the pointer's own material.
            DrawGfx(mpGfxCurrentPointer, cVector3f(mvMousePos.x, mvMousePos.y, mfMouseZ),
                    mpGfxCurrentPointer->GetImageSize(), cColor(1, 1), eGuiMaterial_LastEnum);
        }
        // True is returned whether or not a pointer was queued.
        return true;
    }

    void cGuiSet::ClearRenderObjects()
    {
        // Objects go first because they point into the region tree that is deleted next.
        m_setRenderObjects.clear();
        // The regions live as long as the list that points to them, so a set drawn but
        // never rendered does not pile them up.
        mBaseClipRegion.Clear();
        // The current region may have been one of the deleted children.
        mpCurrentClipRegion = &mBaseClipRegion;
    }

    //------------------------------------------------------------------
    // Rendering

    void cGuiSet::Render(cFrustum* apFrustum)
    {
        iLowLevelGraphics* pLowLevel = LowLevel();
        if (pLowLevel == nullptr)
            return;

        if (!mbIs3D)
        {
            // With the depth test off, the sorted order alone decides what covers what.
            pLowLevel->SetDepthTestActive(false);
            pLowLevel->SetDepthWriteActive(false);
            pLowLevel->SetIdentityMatrix(eMatrix_ModelView);
            // The offset shifts the visible window. A virtual width of 800 with an offset of 100
            // shows x from -100 to 700.
            pLowLevel->SetOrthoProjection(
                cVector3f(-mvVirtualOffset.x, -mvVirtualOffset.y, mfVirtualMinZ),
                cVector3f(mvVirtualSize.x - mvVirtualOffset.x, mvVirtualSize.y - mvVirtualOffset.y,
                          mfVirtualMaxZ));
        }
        else
        {
            // A 3D set needs the camera; without one it is not drawn.
            if (apFrustum == nullptr)
                return;
            // Testing depth lets nearer scene geometry hide the set. With writes off, its quads
            // leave no depth that would block one another.
            pLowLevel->SetDepthTestActive(true);
            pLowLevel->SetDepthWriteActive(false);

            // Maps virtual units to the size in the world. Y is negated because virtual y runs
            // downwards: 600 virtual units on a height of 1.5 scale by -0.0025, so y = 600 lands
            // at -1.5. A zero virtual size or z range gives scale 0 instead of a division by zero.
            const float fZRange = mfVirtualMaxZ - mfVirtualMinZ;
            const cVector3f vScale(mvVirtualSize.x != 0 ? mv3DSize.x / mvVirtualSize.x : 0,
                                   mvVirtualSize.y != 0 ? -mv3DSize.y / mvVirtualSize.y : 0,
                                   fZRange != 0 ? mv3DSize.z / fZRange : 0);
            cMatrixf mtxScale = cMath::MatrixScale(vScale);
            // The translation applies after scaling, so the offset has to be scaled too. The
            // virtual point at minus the offset then lands on the set's origin, matching the left
            // and top edges of the 2D projection.
            mtxScale.SetTranslation(
                cVector3f(vScale.x * mvVirtualOffset.x, vScale.y * mvVirtualOffset.y, 0));
            const cMatrixf mtxModel = cMath::MatrixMul(m_mtx3DTransform, mtxScale);
            // Only the model-view matrix is set in this branch; the projection in force when
            // Render is called stays in use.
            pLowLevel->SetMatrix(eMatrix_ModelView,
                                 cMath::MatrixMul(apFrustum->GetViewMatrix(), mtxModel));
            pLowLevel->SetCullActive(mbCullBackface);
        }

        RenderClipRegion();

        // Culling is switched back on only if it was switched off above. The depth states stay as
        // this method set them.
        if (mbIs3D && !mbCullBackface)
            pLowLevel->SetCullActive(true);
    }

    // Walks the sorted objects in runs that share material, texture and region, and sends each run
    // as quad batches. The queue is left intact, so it can be rendered again until
    // ClearRenderObjects is called.
    void cGuiSet::RenderClipRegion()
    {
        iLowLevelGraphics* pLowLevel = LowLevel();
        if (pLowLevel == nullptr || m_setRenderObjects.empty())
            return;
        pLowLevel->SetTexture(0, nullptr);

        iGuiMaterial* pPrevMaterial = nullptr;
        cGuiClipRegion* pPrevRegion = nullptr;
        // Null is a valid material and region, so the null start values of the "previous" pointers
        // cannot mark the first run; this flag does.
        bool bFirst = true;

        auto it = m_setRenderObjects.begin();
        while (it != m_setRenderObjects.end())
        {
            iGuiMaterial* pMaterial = EffectiveMaterial(*it);
            iTexture* pTexture = it->mpGfx->GetTexture(0);
            cGuiClipRegion* pRegion = it->mpClipRegion;

            // BeforeRender and AfterRender bracket a stretch of runs with one material. A change
            // of texture or region alone does not restart it.
            if (bFirst || pMaterial != pPrevMaterial)
            {
                if (pMaterial != nullptr)
                    pMaterial->BeforeRender();
            }
            // An unclipped region has a negative width and sets no planes. Zero does not occur, as
            // DrawGfx queues nothing for an empty region.
            if ((bFirst || pRegion != pPrevRegion) && pRegion != nullptr && pRegion->mRect.w > 0)
            {
                const cRect2f& r = pRegion->mRect;
                // Each plane has an inward normal and a point on one edge. A region at (10, 20)
                // sized 100 by 50 keeps x from 10 to 110 and y from 20 to 70.
                const cPlanef vPlanes[4] = {
                    cPlanef(cVector3f(0, -1, 0), cVector3f(0, r.y + r.h, 0)),
                    cPlanef(cVector3f(0, 1, 0), cVector3f(0, r.y, 0)),
                    cPlanef(cVector3f(1, 0, 0), cVector3f(r.x, 0, 0)),
                    cPlanef(cVector3f(-1, 0, 0), cVector3f(r.x + r.w, 0, 0)),
                };
                for (int i = 0; i < 4; ++i)
                {
                    pLowLevel->SetClipPlane(i, vPlanes[i]);
                    pLowLevel->SetClipPlaneActive(i, true);
                }
            }
            bFirst = false;
            pLowLevel->SetTexture(0, pTexture);

            int lBase = 0;
            int lQuads = 0;
            // The first object always matches the run it defined, so every outer pass moves
            // forward by at least one object. On a break, the iterator rests on the first object
            // of the next run.
            for (; it != m_setRenderObjects.end(); ++it)
            {
                if (EffectiveMaterial(*it) != pMaterial || it->mpGfx->GetTexture(0) != pTexture ||
                    it->mpClipRegion != pRegion)
                    break;
                // Tested before a quad is added, so a batch holds at most 32768 quads, or 131072
                // vertices. Clearing the batch restarts vertex numbering, hence the reset of
                // lBase.
                if (lQuads == kMaxQuadsPerFlush)
                {
                    pLowLevel->FlushQuadBatch(eVtxBatchFlag_Position | eVtxBatchFlag_Color0 |
                                                  eVtxBatchFlag_Texture0,
                                              false);
                    pLowLevel->ClearBatch();
                    lBase = 0;
                    lQuads = 0;
                }

                const cGuiRenderObject& object = *it;
                cMatrixf mtxRotate = cMatrixf::Identity;
                if (object.mbRotated)
                    mtxRotate = cMath::MatrixRotateZ(object.mfAngle);
                for (int i = 0; i < 4; ++i)
                {
                    const cVertex& vtx = object.mpGfx->GetVertex(i);
                    cVector3f vPos;
                    if (!object.mbRotated)
                    {
                        vPos =
                            cVector3f(vtx.pos.x * object.mvSize.x + object.mvPos.x,
                                      vtx.pos.y * object.mvSize.y + object.mvPos.y, object.mvPos.z);
                    }
                    else
                    {
                        // Moves the pivot to the origin, turns, and moves it back. For a 40 by 20
                        // element with pivot (20, 10), the corner (40, 0) becomes (20, -10), after
                        // a half turn (-20, 10), and with the pivot added back (0, 20), the
                        // opposite corner.
                        const cVector3f vLocal(vtx.pos.x * object.mvSize.x - object.mvPivot.x,
                                               vtx.pos.y * object.mvSize.y - object.mvPivot.y,
                                               vtx.pos.z);
                        const cVector3f vTurned = cMath::MatrixMul(mtxRotate, vLocal);
                        vPos = cVector3f(vTurned.x + object.mvPivot.x + object.mvPos.x,
                                         vTurned.y + object.mvPivot.y + object.mvPos.y,
                                         object.mvPos.z);
                    }
                    // The object's colour tints the vertex colour by multiplication, so white
                    // leaves the element as it is.
                    pLowLevel->AddVertexToBatch_Raw(vPos, vtx.col * object.mColor, vtx.tex);
                }
                for (int i = 0; i < 4; ++i)
                    pLowLevel->AddIndexToBatch(lBase + i);
                lBase += 4;
                ++lQuads;
            }

            pLowLevel->FlushQuadBatch(
                eVtxBatchFlag_Position | eVtxBatchFlag_Color0 | eVtxBatchFlag_Texture0, false);
            pLowLevel->ClearBatch();

            // Tested first in both conditions below, because the end iterator must not be
            // dereferenced.
            const bool bDone = it == m_setRenderObjects.end();
            if ((bDone || it->mpClipRegion != pRegion) && pRegion != nullptr &&
                pRegion->mRect.w > 0)
            {
                // Planes stay on while the next run uses the same region. Otherwise they go off
                // here, so that an unclipped region following this one is not cut.
                for (int i = 0; i < 4; ++i)
                    pLowLevel->SetClipPlaneActive(i, false);
            }
            if ((bDone || EffectiveMaterial(*it) != pMaterial) && pMaterial != nullptr)
                pMaterial->AfterRender();

            pPrevMaterial = pMaterial;
            pPrevRegion = pRegion;
        }
    }
} // namespace vyr
