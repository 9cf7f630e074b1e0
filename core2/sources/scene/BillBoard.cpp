/*
 * Keeps a flat quad that can turn to face the viewer, and fades it as a halo when its source box
 * is hidden. Setters write positions and colors into the vertex buffer, while orientation is
 * worked out on request from the frustum passed in. For a halo, AssignOcclusionQuery hands the
 * renderer two box queries, and RetrieveOcculsionQuery later turns their sample counts into an
 * alpha. That alpha and the base color share one set of vertex colors, so a change to either
 * rewrites them. The halo volume is refreshed lazily, through a size flag and a transform count.
 */
#include "scene/BillBoard.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "graphics/VertexBuffer.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/SceneQuad.h"

namespace vyr
{
    // Either of the last two pointers may be null, and the manager or low-level pointer taken from
    // it is then null too. The -1 in mlHaloBVMatrixCount means the halo volume has not been placed
    // yet.
    cBillboard::cBillboard(const tString& asName, const cVector2f& avSize, eBillboardType aType,
                           cResources* apResources, cGraphics* apGraphics)
        : iRenderable(asName), mType(aType), mvSize(avSize), mvAxis(0, 1, 0), mColor(1, 1, 1, 1),
          mfForwardOffset(0), mfHaloAlpha(1), mbIsHalo(false), mvHaloSourceSize(1, 1, 1),
          mpHaloSourceBV(nullptr), mbHaloSourceSizeChanged(true), mlHaloBVMatrixCount(-1),
          m_mtxHaloOcclusion(cMatrixf::Identity), m_mtxModel(cMatrixf::Identity),
          mpMaterial(nullptr), mpVtxBuffer(nullptr),
          mpMaterialManager(apResources != nullptr ? apResources->GetMaterialManager() : nullptr),
          mpLowLevelGraphics(apGraphics != nullptr ? apGraphics->GetLowLevel() : nullptr)
    {
        // The width also serves as depth, because a quad turning about the upright axis reaches up
        // to half its width along z.
        mBoundingVolume.SetSize(cVector3f(mvSize.x, mvSize.y, mvSize.x));

        // Two triangles cover the quad. The fixed type appends the same two with reversed winding,
        // which makes 12 indices instead of 6.
        std::vector<unsigned int> vIndices = {0, 1, 2, 2, 3, 0};
        // Seen from behind as well, since nothing turns it toward the camera.
        if (mType == eBillboardType_FixedAxis)
            vIndices.insert(vIndices.end(), {2, 1, 0, 0, 3, 2});
        mpVtxBuffer = CreateSceneQuadBuffer(mpLowLevelGraphics, mvSize, false, vIndices, 12);
    }

    cBillboard::~cBillboard()
    {
        // The material goes back through its manager, whereas the buffer and the halo volume
        // belong to this object and are deleted directly. Both may be null here, which delete
        // accepts.
        if (mpMaterial != nullptr && mpMaterialManager != nullptr)
            mpMaterialManager->Destroy(mpMaterial);
        delete mpVtxBuffer;
        delete mpHaloSourceBV;
    }

    //------------------------------------------------------------------

    cMatrixf* cBillboard::GetModelMatrix(cFrustum* apFrustum)
    {
        // This returns the entity's own world matrix, not a copy, so a caller that writes through
        // the pointer changes the cached transform.
        if (apFrustum == nullptr || mType == eBillboardType_FixedAxis)
            return &GetWorldMatrix();

        // Starting from the world matrix keeps its translation; the three axis columns are
        // replaced below. The result lives in a single member, so a call with another frustum
        // overwrites what an earlier pointer shows.
        m_mtxModel = GetWorldMatrix();
        cVector3f vCamDir = apFrustum->GetOrigin() - GetWorldPosition();
        vCamDir.Normalize();

        cVector3f vRight, vUp, vForward;
        if (mType == eBillboardType_Point)
        {
            // Row 1 of the view matrix is the camera's up direction in world space, so the quad
            // rolls along with the camera.
            const cMatrixf& mtxView = apFrustum->GetViewMatrix();
            const cVector3f vViewUp(mtxView.m[1][0], mtxView.m[1][1], mtxView.m[1][2]);
            vForward = vCamDir;
            vRight = cMath::Vector3Cross(vViewUp, vForward);
            vUp = cMath::Vector3Cross(vForward, vRight);
        }
        else
        {
            // The axis stays fixed and only the turn about it follows the camera. With axis
            // (0,1,0) and a camera at (0,5,5) from the quad, right becomes (1,0,0) and forward
            // (0,0,1), so the camera's height does not tilt the quad.
            vUp = cMath::MatrixMul3x3(m_mtxModel, mvAxis);
            vUp.Normalize();
            vRight = cMath::Vector3Cross(vUp, vCamDir);
            vRight.Normalize();
            vForward = cMath::Vector3Cross(vRight, vUp);
        }

        // vCamDir has unit length, so the offset is a distance in world units: 0.5 draws the quad
        // half a unit nearer the camera. The entity's real position is not changed.
        if (mfForwardOffset != 0)
            m_mtxModel.SetTranslation(m_mtxModel.GetTranslation() + vCamDir * mfForwardOffset);

        SetSceneMatrixColumn(m_mtxModel, 0, vRight);
        SetSceneMatrixColumn(m_mtxModel, 1, vUp);
        SetSceneMatrixColumn(m_mtxModel, 2, vForward);
        return &m_mtxModel;
    }

    bool cBillboard::IsVisible()
    {
        // A black quad counts as invisible whatever its alpha. The test reads the base color, not
        // the halo alpha, so a halo faded to 0 is not rejected here.
        if (mColor.r <= 0 && mColor.g <= 0 && mColor.b <= 0)
            return false;
        return GetVisible();
    }

    //------------------------------------------------------------------

    void cBillboard::SetSize(const cVector2f& avSize)
    {
        mvSize = avSize;
        mBoundingVolume.SetSize(cVector3f(mvSize.x, mvSize.y, mvSize.x));
        WritePositions();

        // This must follow the plain box set above, since for a tilted axis SetAxis replaces that
        // box with a larger cube built from the new size.
        if (mType == eBillboardType_Axis)
            SetAxis(mvAxis);

        SetTransformUpdated(true);
    }

    void cBillboard::SetAxis(const cVector3f& avAxis)
    {
        mvAxis = avAxis;
        mvAxis.Normalize();

        // Turning about a tilted axis can sweep the quad anywhere within its diagonal.
        if (mType == eBillboardType_Axis && !(mvAxis == cVector3f(0, 1, 0)))
        {
            // The longer side times the square root of two is at least the quad's diagonal. A 2 by
            // 1 quad gives a cube of side 2.83, while its diagonal is 2.24.
            const float fSide = std::max(mvSize.x, mvSize.y) * 1.4142135f;
            mBoundingVolume.SetSize(cVector3f(fSide, fSide, fSide));
            SetTransformUpdated(true);
        }
    }

    void cBillboard::SetColor(const cColor& aColor)
    {
        if (mColor == aColor)
            return;
        mColor = aColor;
        WriteVertexColors();
    }

    void cBillboard::SetHaloAlpha(float afX)
    {
        if (mfHaloAlpha == afX)
            return;
        mfHaloAlpha = afX;
        WriteVertexColors();
    }

    void cBillboard::SetIsHalo(bool abX)
    {
        mbIsHalo = abX;
        if (mbIsHalo)
        {
            // Setting 1 first makes sure the equality test in SetHaloAlpha cannot skip the write.
            // The halo then stays dark until a query result raises it.
            mfHaloAlpha = 1;
            SetHaloAlpha(0);
            if (mpHaloSourceBV == nullptr)
                CreateHaloSourceBV();
        }
        else
        {
            delete mpHaloSourceBV;
            mpHaloSourceBV = nullptr;
        }
    }

    void cBillboard::SetHaloSourceSize(const cVector3f& avSize)
    {
        mvHaloSourceSize = avSize;
        // The volume may not exist yet, so the size is only flagged here and applied in
        // ApplyHaloSamples.
        mbHaloSourceSizeChanged = true;
    }

    void cBillboard::SetMaterial(cMaterial* apMaterial)
    {
        // Without this early return, setting the same material again would release it and then
        // keep the pointer.
        if (apMaterial == mpMaterial)
            return;
        if (mpMaterial != nullptr && mpMaterialManager != nullptr)
            mpMaterialManager->Destroy(mpMaterial);
        mpMaterial = apMaterial;
    }

    //------------------------------------------------------------------

    const cMatrixf& cBillboard::UpdateHaloOcclusionMatrix()
    {
        // The scale is applied before the world matrix, so the source size is measured along the
        // entity's own axes and turns with it.
        m_mtxHaloOcclusion =
            cMath::MatrixMul(GetWorldMatrix(), cMath::MatrixScale(mvHaloSourceSize));
        return m_mtxHaloOcclusion;
    }

    // Issues queries 0 and 1 under this object as key; RetrieveOcculsionQuery reads them back with
    // the same pair, so the ids must match. The matrix is passed as the address of a member, not
    // of a local.
    void cBillboard::AssignOcclusionQuery(iRenderer* apRenderer)
    {
        if (!mbIsHalo || apRenderer == nullptr)
            return;
        // The same box twice: the depth-tested one tells how much is hidden, the other how
        // much of it was drawn at all.
        UpdateHaloOcclusionMatrix();
        iVertexBuffer* pBox = apRenderer->GetShapeBoxVertexBuffer();
        apRenderer->AssignOcclusionObject(this, 0, pBox, &m_mtxHaloOcclusion, true);
        apRenderer->AssignOcclusionObject(this, 1, pBox, &m_mtxHaloOcclusion, false);
    }

    bool cBillboard::RetrieveOcculsionQuery(iRenderer* apRenderer)
    {
        // A billboard that is not a halo has nothing to wait for and reports success.
        if (!mbIsHalo)
            return true;
        if (apRenderer == nullptr)
            return false;
        const int lDepthSamples = apRenderer->RetrieveOcclusionObjectSamples(this, 0);
        const int lAllSamples = apRenderer->RetrieveOcclusionObjectSamples(this, 1);
        return ApplyHaloSamples(lDepthSamples, lAllSamples, apRenderer->GetCurrentFrustum());
    }

    bool cBillboard::ApplyHaloSamples(int alDepthSamples, int alAllSamples, cFrustum* apFrustum)
    {
        // No samples at all means the box was not drawn, and leaving here also keeps the division
        // below from dividing by zero.
        if (alAllSamples <= 0)
        {
            SetHaloAlpha(0);
            return false;
        }

        if (mpHaloSourceBV == nullptr)
            CreateHaloSourceBV();
        if (mbHaloSourceSizeChanged)
        {
            mpHaloSourceBV->SetSize(mvHaloSourceSize);
            mbHaloSourceSizeChanged = false;
        }
        // Comparing transform counts avoids placing the volume again while the entity stands
        // still.
        if (mlHaloBVMatrixCount != GetTransformUpdateCount())
        {
            mpHaloSourceBV->SetTransform(GetWorldMatrix());
            mlHaloBVMatrixCount = GetTransformUpdateCount();
        }

        float fAlpha = 0;
        cVector3f vMin, vMax;
        if (apFrustum != nullptr &&
            cMath::GetNormalizedClipRectFromBV(vMin, vMax, *mpHaloSourceBV, apFrustum, 0))
        {
            // The full area is taken before clamping, as it is the base for the share of the box
            // that lies on screen.
            const float fFull = (vMax.x - vMin.x) * (vMax.y - vMin.y);
            vMin.x = std::max(vMin.x, -1.0f);
            vMin.y = std::max(vMin.y, -1.0f);
            vMax.x = std::min(vMax.x, 1.0f);
            vMax.y = std::min(vMax.y, 1.0f);
            if (fFull > 0)
            {
                // A box from x -1.5 to 0.5 and y -0.5 to 0.5 has a full area of 2 and an on-screen
                // area of 1.5. With 50 of 100 samples passing the depth test, alpha is 0.75 * 0.5
                // = 0.375.
                const float fOnScreen = (vMax.x - vMin.x) * (vMax.y - vMin.y);
                fAlpha = fOnScreen / fFull * static_cast<float>(alDepthSamples) /
                         static_cast<float>(alAllSamples);
            }
        }

        SetHaloAlpha(fAlpha);
        return true;
    }

    //------------------------------------------------------------------

    void cBillboard::CreateHaloSourceBV()
    {
        mpHaloSourceBV = new cBoundingVolume();
        // A fresh box knows neither size nor place.
        mbHaloSourceSizeChanged = true;
        mlHaloBVMatrixCount = -1;
    }

    void cBillboard::WriteVertexColors()
    {
        if (mpVtxBuffer == nullptr)
            return;
        float* pColors = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Color0);
        if (pColors == nullptr)
            return;
        // The product is built afresh from the untouched base color, so repeated fades do not add
        // up and the color returns when alpha rises.
        const cColor col = mColor * mfHaloAlpha;
        for (int i = 0; i < kSceneQuadCornerNum; ++i)
        {
            pColors[i * 4 + 0] = col.r;
            pColors[i * 4 + 1] = col.g;
            pColors[i * 4 + 2] = col.b;
            pColors[i * 4 + 3] = col.a;
        }
        mpVtxBuffer->UpdateData(eVertexElementFlag_Color0, false);
    }

    void cBillboard::WritePositions()
    {
        if (mpVtxBuffer == nullptr)
            return;
        float* pPos = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        if (pPos == nullptr)
            return;
        // Corners lie around the origin, so a 2 by 4 quad runs from -1 to 1 and from -2 to 2. Each
        // corner takes four floats, of which the fourth is left as it was.
        const cVector2f vHalf = mvSize * 0.5f;
        for (int i = 0; i < kSceneQuadCornerNum; ++i)
        {
            pPos[i * 4 + 0] = kSceneQuadCornerSign[i][0] * vHalf.x;
            pPos[i * 4 + 1] = kSceneQuadCornerSign[i][1] * vHalf.y;
            pPos[i * 4 + 2] = 0;
        }
        mpVtxBuffer->UpdateData(eVertexElementFlag_Position, false);
    }
} // namespace vyr
