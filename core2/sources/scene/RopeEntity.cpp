/*
 * Draws a physics rope as a chain of camera-facing quads, one for each pair of neighbouring
 * particles. The constructor sizes a dynamic vertex buffer once and fills in its indices;
 * UpdateGraphicsForViewport then rewrites the corners from the particles for the given frustum and
 * sets how many indices are drawn. Corners are in world space, which is why the bounding box and
 * the model matrix ignore the entity's own transform. The rope's update counter tells the box and
 * the moved check whether there is anything new. SetColor writes its own vertex array, apart from
 * the geometry.
 */
#include "scene/RopeEntity.h"

#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/VertexBuffer.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "physics/PhysicsRope.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Corners of a segment quad: across the rope in radii, along it in segment lengths.
        const float gvPosAdd[4][2] = {{1, 0}, {-1, 0}, {-1, 1}, {1, 1}};
    } // namespace

    // A missing rope gives a radius of 0.05, and a negative segment count is stored as 0. The
    // early returns leave an entity without a buffer, so the methods that write vertices test
    // mpVtxBuffer first.
    cRopeEntity::cRopeEntity(const tString& asName, cResources* apResources, cGraphics* apGraphics,
                             iPhysicsRope* apRope, int alMaxSegments)
        : iRenderable(asName),
          mpMaterialManager(apResources != nullptr ? apResources->GetMaterialManager() : nullptr),
          mpLowLevelGraphics(apGraphics != nullptr ? apGraphics->GetLowLevel() : nullptr),
          mpRope(apRope), mlMaxSegments(alMaxSegments > 0 ? alMaxSegments : 0),
          mfRadius(apRope != nullptr ? apRope->GetParticleRadius() : 0.05f)
    {
        // The volume is kept in world space from the particles.
        mbApplyTransformToBV = false;

        if (alMaxSegments < 1)
        {
            Warning("Rope entity '%s': %d segments leave nothing to draw\n", asName.c_str(),
                    alMaxSegments);
            return;
        }
        if (mpLowLevelGraphics == nullptr)
            return;
        // Four corners and two triangles per segment: 10 segments take 40 vertices and 60 indices.
        mpVtxBuffer = mpLowLevelGraphics->CreateVertexBuffer(
            eVertexBufferType_Hardware, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Dynamic,
            4 * mlMaxSegments, 6 * mlMaxSegments);
        if (mpVtxBuffer == nullptr)
            return;
        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Position,
                                        eVertexBufferElementFormat_Float, 4);
        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Normal,
                                        eVertexBufferElementFormat_Float, 3);
        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Color0,
                                        eVertexBufferElementFormat_Float, 4);
        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Texture0,
                                        eVertexBufferElementFormat_Float, 3);
        for (int i = 0; i < mlMaxSegments; ++i)
        {
            for (int lCorner = 0; lCorner < 4; ++lCorner)
            {
                // Placeholder vertices that reserve the full capacity, so later updates can write
                // in place without growing the arrays.
                mpVtxBuffer->AddVertexVec4f(eVertexBufferElement_Position, cVector3f(0, 0, 0), 1);
                mpVtxBuffer->AddVertexColor(eVertexBufferElement_Color0, mColor);
                mpVtxBuffer->AddVertexVec3f(eVertexBufferElement_Texture0, cVector3f(0, 0, 0));
                mpVtxBuffer->AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(0, 0, 1));
            }
            // Segment 1 starts at vertex 4 and gets the triangles 4, 5, 6 and 6, 7, 4. The pattern
            // depends on the corner order in gvPosAdd, and the indices are not written again.
            const unsigned int lFirst = static_cast<unsigned int>(4 * i);
            for (unsigned int lIdx : {0u, 1u, 2u, 2u, 3u, 0u})
                mpVtxBuffer->AddIndex(lFirst + lIdx);
        }
        // No tangent array is created above; the flag asks for one here, and
        // UpdateGraphicsForViewport later fills it through the Texture1Tangent element.
        mpVtxBuffer->Compile(eVertexCompileFlag_CreateTangents);
        // The indices already cover the full capacity, but all the corners sit at the origin, so
        // nothing is to be drawn until an update has placed them.
        mpVtxBuffer->mlElementNum = 0;
    }

    // The vertex buffer is owned and deleted here, the material goes back through its manager, and
    // the rope is left alone.
    cRopeEntity::~cRopeEntity()
    {
        if (mpMaterial != nullptr && mpMaterialManager != nullptr)
            mpMaterialManager->Destroy(mpMaterial);
        delete mpVtxBuffer;
    }

    //------------------------------------------------------------------

    cBoundingVolume* cRopeEntity::GetBoundingVolume()
    {
        // The box is rebuilt only when the rope's update count has changed since the last rebuild;
        // otherwise the stored one is returned.
        if (mpRope == nullptr || mpRope->GetUpdateCount() == mlLastUpdateCount)
            return &mBoundingVolume;

        // The limits start inverted, so the first particle replaces both of them, as long as its
        // coordinates lie within a million units of the origin.
        cVector3f vMin(1000000, 1000000, 1000000);
        cVector3f vMax(-1000000, -1000000, -1000000);
        for (cVerletParticle* pParticle : mpRope->GetParticleList())
        {
            const cVector3f& vPos = pParticle->mvPosition;
            vMin = cVector3f(std::min(vMin.x, vPos.x), std::min(vMin.y, vPos.y),
                             std::min(vMin.z, vPos.z));
            vMax = cVector3f(std::max(vMax.x, vPos.x), std::max(vMax.y, vPos.y),
                             std::max(vMax.z, vPos.z));
        }
        // Particles mark the centre line, while the quads reach one radius to each side. With
        // radius 0.05, a particle at x = 1 needs the box to span 0.95 to 1.05.
        mBoundingVolume.SetLocalMinMax(vMin - cVector3f(mfRadius), vMax + cVector3f(mfRadius));
        mlLastUpdateCount = mpRope->GetUpdateCount();
        return &mBoundingVolume;
    }

    // Keeps a counter of its own: sharing mlLastUpdateCount would let a GetBoundingVolume call use
    // up the change before it is reported here.
    void cRopeEntity::CheckRopeMoved()
    {
        if (mpRope == nullptr || mpRope->GetUpdateCount() == mlLastMovedCount)
            return;
        mlLastMovedCount = mpRope->GetUpdateCount();
        SetTransformUpdated(true);
    }

    // The vertices already hold world positions, so with a frustum there is no model matrix to
    // apply. The world matrix is returned only when no frustum is given.
    cMatrixf* cRopeEntity::GetModelMatrix(cFrustum* apFrustum)
    {
        if (apFrustum != nullptr)
            return nullptr;
        return &GetWorldMatrix();
    }

    bool cRopeEntity::IsVisible()
    {
        // A rope with no red, green or blue counts as invisible, whatever its alpha.
        if (mColor.r <= 0 && mColor.g <= 0 && mColor.b <= 0)
            return false;
        return GetVisible();
    }

    //------------------------------------------------------------------

    bool cRopeEntity::UpdateGraphicsForViewport(cFrustum* apFrustum, float afFrameTime)
    {
        (void)afFrameTime;
        // Also returns true when there is nothing to update; a null result is not treated as a
        // failure.
        if (mpVtxBuffer == nullptr || mpRope == nullptr || apFrustum == nullptr)
            return true;
        float* pPos = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        float* pTex = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Texture0);
        float* pNormal = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Normal);
        float* pTangent = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Texture1Tangent);
        if (pPos == nullptr || pTex == nullptr || pNormal == nullptr || pTangent == nullptr)
            return true;

        const float fT = mfLengthTileAmount;
        const float fR = mfRadius;
        const float fS = mpRope->GetSegmentLength();
        const cVector3f vForward = apFrustum->GetForward();

        // Counts the particles visited, so the number of quads is one less.
        int lCount = 0;
        cVector3f vPrev(0, 0, 0);
        // Particles in one place give no direction; their zero-length quad borrows the last
        // one, so no corner ends up NaN.
        cVector3f vDir(0, 1, 0);
        for (cVerletParticle* pParticle : mpRope->GetParticleList())
        {
            // Stops the writes before they can run past the vertex arrays, however many particles
            // the rope has.
            if (lCount >= mlMaxSegments)
                break;
            // The first particle only gives the starting point, since a quad needs two ends.
            if (lCount++ == 0)
            {
                vPrev = pParticle->mvPosition;
                continue;
            }
            const cVector3f vCurrent = pParticle->mvSmoothPosition;
            const cVector3f vDelta = vCurrent - vPrev;
            const float fL = vDelta.Length();
            if (fL > kVectorNormalizeMinLength)
                vDir = vDelta / fL;
            // Perpendicular to both the rope and the view direction, so the flat strip turns its
            // width to the camera. The result depends on the frustum, so each viewport needs its
            // own update.
            cVector3f vRight = cMath::Vector3Cross(vDir, vForward);
            vRight.Normalize();
            // The part of the view direction at right angles to the rope. Direction (0, 1, 0) and
            // forward (0, 0, 1) give right (1, 0, 0) and up (0, 0, 1).
            const cVector3f vUp = cMath::Vector3Cross(vRight, vDir);

            float fV0 = fT;
            // Only the first segment can have its texture cut short. With fT = 1, a segment length
            // of 0.2 and an actual length of 0.05, V runs over 0.25, so the image is cropped
            // rather than squeezed.
            if (lCount == 2)
            {
                if (fS > fL)
                    fV0 = fT * fL / fS;
                else if (fS == 0)
                    fV0 = fT - (1 - fL / mfLengthTileSize);
            }
            // Same corner order as gvPosAdd. V is 0 at the current particle, so the cropping
            // happens at the rope's start.
            const float vTexUV[4][2] = {{1, fV0}, {0, fV0}, {0, 0}, {1, 0}};

            // The second particle completes quad 0 at vertex 0, and the third completes quad 1 at
            // vertex 4.
            const int lFirst = (lCount - 2) * 4;
            for (int k = 0; k < 4; ++k)
            {
                const int lV = lFirst + k;
                const cVector3f vCorner =
                    vPrev + vRight * (gvPosAdd[k][0] * fR) + vDir * (gvPosAdd[k][1] * fL);
                pPos[lV * 4 + 0] = vCorner.x;
                pPos[lV * 4 + 1] = vCorner.y;
                pPos[lV * 4 + 2] = vCorner.z;
                pPos[lV * 4 + 3] = 1;
                pTex[lV * 3 + 0] = vTexUV[k][0];
                pTex[lV * 3 + 1] = vTexUV[k][1];
                pTex[lV * 3 + 2] = 0;
                pNormal[lV * 3 + 0] = vUp.x;
                pNormal[lV * 3 + 1] = vUp.y;
                pNormal[lV * 3 + 2] = vUp.z;
                pTangent[lV * 4 + 0] = vRight.x;
                pTangent[lV * 4 + 1] = vRight.y;
                pTangent[lV * 4 + 2] = vRight.z;
                pTangent[lV * 4 + 3] = 1;
            }
            vPrev = vCurrent;
        }

        // Five visited particles make four quads, or 24 indices. Fewer than two make none, which
        // also hides the quads of an earlier update.
        mpVtxBuffer->mlElementNum = lCount >= 2 ? 6 * (lCount - 1) : 0;
        // Colours are left out because only SetColor changes them.
        mpVtxBuffer->UpdateData(eVertexElementFlag_Position | eVertexElementFlag_Normal |
                                    eVertexElementFlag_Texture0 | eVertexElementFlag_Texture1,
                                false);
        return true;
    }

    //------------------------------------------------------------------

    void cRopeEntity::SetColor(const cColor& aColor)
    {
        if (mColor == aColor)
            return;
        // Stored before the buffer check, so IsVisible sees the new colour even when there is no
        // buffer.
        mColor = aColor;
        if (mpVtxBuffer == nullptr)
            return;
        float* pColors = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Color0);
        if (pColors == nullptr)
            return;
        // Premultiplying turns (1, 0.5, 0, 0.5) into (0.5, 0.25, 0, 0.5). mColor itself keeps the
        // plain value, so the equality test above compares unmultiplied colours.
        const cColor col =
            mbMultiplyAlphaWithColor
                ? cColor(mColor.r * mColor.a, mColor.g * mColor.a, mColor.b * mColor.a, mColor.a)
                : mColor;
        // Covers the full capacity, not just the quads now drawn, because a later update may show
        // more of them without touching colours.
        for (int i = 0; i < 4 * mlMaxSegments; ++i)
        {
            pColors[i * 4 + 0] = col.r;
            pColors[i * 4 + 1] = col.g;
            pColors[i * 4 + 2] = col.b;
            pColors[i * 4 + 3] = col.a;
        }
        mpVtxBuffer->UpdateData(eVertexElementFlag_Color0, false);
    }
} // namespace vyr
