/*
 * Runs a pool of particles and turns the live ones into quads in a single vertex buffer.
 * UpdateLogic advances the motion and marks the bounding box as stale, and GetBoundingVolume
 * rebuilds it on demand. For each view, UpdateGraphicsForViewport works out the faded colour, has
 * one of the three writers fill in four corners per particle, and uploads the changed arrays;
 * GetModelMatrix has to match the space that writer used. All of this relies on the live particles
 * being the first mlNumOfParticles pointers of mvParticles, which CreateParticle and SwapRemove
 * keep true. The data class at the end holds materials and gives them back to their manager.
 */
#include "scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/ParticleSystem.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Unseen emitters run this many steps at first, and at least kSeenUpdateBudget after
        // they were last seen (or while dying).
        const int kStartUpdateBudget = 300;
        const int kSeenUpdateBudget = 10;

        // More tiles than this are a broken file, not a texture.
        const int64_t kMaxSubDivTiles = 65536;

        // Floats per vertex in the position, colour and texture arrays. They must equal the
        // element sizes given to CreateElementArray in the constructor, or corners would be
        // written at the wrong offsets.
        const int kPosStride = 4;
        const int kColStride = 4;
        const int kTexStride = 3;

        // Corner order of a quad: bottom right, bottom left, top left, top right, with v = 1 at
        // the bottom. SetSubDivUV and the three writers follow the same order, so a change here
        // has to be made there too.
        const cVector3f kCornerUV[4] = {cVector3f(1, 1, 0), cVector3f(0, 1, 0), cVector3f(0, 0, 0),
                                        cVector3f(1, 0, 0)};

        // Writes three floats only. In the position array the fourth float keeps the 1 set by the
        // constructor; texture coordinates have just three, so the same helper serves them.
        inline void WritePos(float* apPos, const cVector3f& avPos)
        {
            apPos[0] = avPos.x;
            apPos[1] = avPos.y;
            apPos[2] = avPos.z;
        }

        inline void WriteCol(float* apCol, const cColor& aCol)
        {
            apCol[0] = aCol.r;
            apCol[1] = aCol.g;
            apCol[2] = aCol.b;
            apCol[3] = aCol.a;
        }

        inline cVector3f Abs(const cVector3f& avVec)
        {
            return cVector3f(std::fabs(avVec.x), std::fabs(avVec.y), std::fabs(avVec.z));
        }
    } // namespace

    //------------------------------------------------------------------

    iParticleEmitter::iParticleEmitter(const tString& asName, tParticleMaterialVec* apMaterials,
                                       unsigned int alMaxParticles, const cVector3f& avSize,
                                       cGraphics* apGraphics, cResources* apResources)
        : iRenderable(asName), mlNumOfParticles(0), mlMaxParticles(alMaxParticles),
          mpMaterials(apMaterials), mfMaterialFrame(0), mpVtxBuffer(nullptr),
          mlUpdateBudget(kStartUpdateBudget), mbDying(false), mbUpdateBV(true),
          mDrawType(ePEDrawType_Point), mCoordSystem(ePECoordSystem_World), mPEType(ePEType_Normal),
          mbMultiplyRGBWithAlpha(false), mbUsePartSpin(false), mbUseRevolution(false),
          mvMaxParticleSize(0, 0), mvInvRight(1, 0, 0), mvInvForward(0, 0, 1),
          mlAxisMatrixCount(-1), mpParticleSystem(nullptr), mpWorld(nullptr),
          m_mtxModel(cMatrixf::Identity), mpGraphics(apGraphics), mpResources(apResources)
    {
        (void)avSize;

        // mvParticles points into mvParticleStore, so the store must not be resized after this.
        // Later only the pointers are reordered, while the particles stay where they are.
        mvParticleStore.resize(alMaxParticles);
        mvParticles.resize(alMaxParticles);
        for (unsigned int i = 0; i < alMaxParticles; ++i)
            mvParticles[i] = &mvParticleStore[i];

        mBoundingVolume.SetSize(cVector3f(0, 0, 0));
        mBoundingVolume.SetPosition(cVector3f(0, 0, 0));
        mbApplyTransformToBV = false;

        // Without graphics the emitter can still simulate: mpVtxBuffer stays null, and
        // CompileVertexBuffer and UpdateGraphicsForViewport test for that.
        if (apGraphics != nullptr && apGraphics->GetLowLevel() != nullptr)
        {
            mpVtxBuffer = apGraphics->GetLowLevel()->CreateVertexBuffer(
                eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                eVertexBufferUsageType_Stream, static_cast<int>(alMaxParticles * 4),
                static_cast<int>(alMaxParticles * 6));
        }
        if (mpVtxBuffer == nullptr)
            return;

        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Position,
                                        eVertexBufferElementFormat_Float, 4);
        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Color0,
                                        eVertexBufferElementFormat_Float, 4);
        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Texture0,
                                        eVertexBufferElementFormat_Float, 3);

        // Written in place, a particle's four corners at a time: every vertex of every
        // particle the emitter can hold is made with it.
        const size_t lVertices = static_cast<size_t>(alMaxParticles) * 4;
        mpVtxBuffer->ResizeIndicesForOverwrite(static_cast<int>(alMaxParticles * 6));
        mpVtxBuffer->ResizeArrayForOverwrite(eVertexBufferElement_Texture0,
                                             static_cast<int>(lVertices * 3));
        mpVtxBuffer->ResizeArrayForOverwrite(eVertexBufferElement_Position,
                                             static_cast<int>(lVertices * 4));
        mpVtxBuffer->ResizeArrayForOverwrite(eVertexBufferElement_Color0,
                                             static_cast<int>(lVertices * 4));
        unsigned int* pIndices = mpVtxBuffer->GetIndices();
        float* pUV = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Texture0);
        float* pPos = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        float* pColor = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Color0);
        const bool bArrays =
            pIndices != nullptr && pUV != nullptr && pPos != nullptr && pColor != nullptr;
        for (unsigned int i = 0; bArrays && i < alMaxParticles; ++i)
        {
            // Two triangles share the diagonal between corners 0 and 2. Particle 1 has base 4 and
            // gets the indices 4, 5, 6, 6, 7, 4. The pattern does not depend on which particles
            // are alive, so drawing fewer of them only takes a lower mlElementNum.
            const unsigned int lBase = i * 4;
            const unsigned int vIdx[6] = {lBase, lBase + 1, lBase + 2, lBase + 2, lBase + 3, lBase};
            std::copy(vIdx, vIdx + 6, pIndices + static_cast<size_t>(i) * 6);
            for (int j = 0; j < 4; ++j)
            {
                float* pCornerUV = pUV + (static_cast<size_t>(lBase) + j) * 3;
                pCornerUV[0] = kCornerUV[j].x;
                pCornerUV[1] = kCornerUV[j].y;
                pCornerUV[2] = kCornerUV[j].z;
            }
        }
        for (size_t i = 0; bArrays && i < lVertices; ++i)
        {
            float* pP = pPos + i * 4;
            pP[0] = pP[1] = pP[2] = 0.0f;
            pP[3] = 1.0f;
            float* pC = pColor + i * 4;
            pC[0] = pC[1] = pC[2] = pC[3] = 1.0f;
        }
    }

    iParticleEmitter::~iParticleEmitter()
    {
        // Only the buffer is owned. The material list is a borrowed pointer that GetMaterial
        // reads, so the list has to outlive its use by the emitter.
        delete mpVtxBuffer;
    }

    //------------------------------------------------------------------

    void iParticleEmitter::UpdateLogic(float afTimeStep)
    {
        if (!IsActive())
            return;

        // An emitter counts as seen when its own frame count equals the renderer's. The budget is
        // raised to the minimum but not cut: 4 becomes 10, while an untouched 300 stays 300. Seen
        // or dying emitters spend nothing.
        if (IsDying() || mlRenderFrameCount == iRenderer::mlRenderFrameCount)
        {
            if (mlUpdateBudget < kSeenUpdateBudget)
                mlUpdateBudget = kSeenUpdateBudget;
        }
        else
        {
            // Once the budget is spent, an unseen emitter stands still, with its particles as they
            // were, until it is seen again or starts to die.
            if (mlUpdateBudget < 1)
                return;
            --mlUpdateBudget;
        }

        // The particles are about to move, so the next GetBoundingVolume has to measure them
        // again.
        mbUpdateBV = true;
        UpdateMotion(afTimeStep);
        SetTransformUpdated(true);
    }

    //------------------------------------------------------------------

    cBoundingVolume* iParticleEmitter::GetBoundingVolume()
    {
        if (!mbUpdateBV)
            return &mBoundingVolume;

        // Particles of the local system live in the particle system's space, so the empty
        // box sits at the emitter's place in that space too.
        const bool bLocal = mCoordSystem == ePECoordSystem_Local;
        // Both corners start at the emitter's position, so the box includes that point whether or
        // not particles are alive, and min and max are valid with none.
        cVector3f vMin = bLocal ? GetLocalPosition() : GetWorldPosition();
        cVector3f vMax = vMin;
        for (unsigned int i = 0; i < mlNumOfParticles; ++i)
        {
            const cVector3f& vPos = mvParticles[i]->mvPos;
            vMin.x = std::min(vMin.x, vPos.x);
            vMin.y = std::min(vMin.y, vPos.y);
            vMin.z = std::min(vMin.z, vPos.z);
            vMax.x = std::max(vMax.x, vPos.x);
            vMax.y = std::max(vMax.y, vPos.y);
            vMax.z = std::max(vMax.z, vPos.z);
        }

        // The loop above measured particle positions, which are points, but a quad reaches out
        // from them by its size. The box is therefore widened by mvMaxParticleSize.
        cVector3f vMargin;
        if (mDrawType == ePEDrawType_Axis)
        {
            UpdateAxisVectors();
            // Absolute values give the reach along each world axis whichever way the quad is
            // turned. Right (0.6, 0, -0.8), forward (0.8, 0, 0.6) and a largest size of (2, 1)
            // give a margin of (2, 0, 2.2).
            vMargin =
                Abs(mvInvRight) * mvMaxParticleSize.x + Abs(mvInvForward) * mvMaxParticleSize.y;
        }
        else
        {
            vMargin = cVector3f(mvMaxParticleSize.x, mvMaxParticleSize.y, mvMaxParticleSize.x);
        }

        mBoundingVolume.SetLocalMinMax(vMin - vMargin, vMax + vMargin);
        // Corners of the local system still need the particle system's matrix to reach the world;
        // otherwise they were measured in world space already.
        if (bLocal)
            mBoundingVolume.SetTransform(GetSystemMatrix());
        mbUpdateBV = false;
        return &mBoundingVolume;
    }

    //------------------------------------------------------------------

    cMaterial* iParticleEmitter::GetMaterial()
    {
        if (mpMaterials == nullptr || mpMaterials->empty())
            return nullptr;
        // The frame comes from file values; never index outside the list.
        int lFrame = static_cast<int>(mfMaterialFrame);
        const int lLast = static_cast<int>(mpMaterials->size()) - 1;
        // The negated comparison is also true for NaN, which therefore ends up at the first
        // material. With three materials, frame 1.7 picks index 1 and frame 5.2 is held at index
        // 2.
        if (!(mfMaterialFrame >= 0) || lFrame < 0)
            lFrame = 0;
        else if (lFrame > lLast)
            lFrame = lLast;
        return (*mpMaterials)[static_cast<size_t>(lFrame)];
    }

    cMatrixf* iParticleEmitter::GetModelMatrix(cFrustum* apFrustum)
    {
        if (apFrustum == nullptr)
            return &GetWorldMatrix();
        // WriteAxis writes world positions, so nothing is left to transform. The other two writers
        // put their corners in view space, and the inverse view matrix takes them back to the
        // world.
        if (mDrawType == ePEDrawType_Axis)
            m_mtxModel = cMatrixf::Identity;
        else
            m_mtxModel = cMath::MatrixInverse(apFrustum->GetViewMatrix());
        // The pointer leads to a member that the next call with a frustum overwrites, so the
        // matrix has to be used or copied before another view asks for its own.
        return &m_mtxModel;
    }

    //------------------------------------------------------------------

    void iParticleEmitter::KillInstantly()
    {
        // A maximum of zero makes CreateParticle refuse from now on, so the emitter cannot fill up
        // again while it dies.
        mlMaxParticles = 0;
        mlNumOfParticles = 0;
        mbDying = true;
    }

    cParticle* iParticleEmitter::CreateParticle()
    {
        // The pool size is tested as well as the maximum, so a larger mlMaxParticles could not
        // lead past the end of the array. The particle handed out still has the values of its last
        // use; the caller has to set it up and must expect null when the pool is full.
        if (mlNumOfParticles >= mlMaxParticles || mlNumOfParticles >= mvParticles.size())
            return nullptr;
        return mvParticles[mlNumOfParticles++];
    }

    void iParticleEmitter::SwapRemove(unsigned int alIdx)
    {
        if (alIdx >= mlNumOfParticles)
            return;
        // Swapping pointers keeps the live ones at the front without moving particles, and the
        // removed one stays in the pool for reuse. With five alive, removing index 1 exchanges
        // entries 1 and 4 and leaves four. The former last particle now sits at alIdx, so a loop
        // that runs upwards must look at that index again.
        const unsigned int lLast = mlNumOfParticles - 1;
        if (alIdx < lLast)
            std::swap(mvParticles[alIdx], mvParticles[lLast]);
        --mlNumOfParticles;
    }

    void iParticleEmitter::SetSubDivUV(const cVector2l& avSubDiv)
    {
        if (avSubDiv.x < 2 || avSubDiv.y < 1)
            return;
        // Multiplied in 64 bits because two large int values could overflow before the limit is
        // tested. A refused size returns before the resize, so an earlier division stays in force.
        const int64_t lTiles = static_cast<int64_t>(avSubDiv.x) * avSubDiv.y;
        if (lTiles > kMaxSubDivTiles)
        {
            Warning("Particle emitter '%s' asks for %d x %d texture tiles; the texture is not "
                    "divided\n",
                    msName.c_str(), avSubDiv.x, avSubDiv.y);
            return;
        }

        mvSubDivUV.resize(static_cast<size_t>(lTiles));
        const float fW = static_cast<float>(avSubDiv.x);
        const float fH = static_cast<float>(avSubDiv.y);
        for (int j = 0; j < avSubDiv.y; ++j)
        {
            for (int i = 0; i < avSubDiv.x; ++i)
            {
                // Tiles are numbered row by row. In a 4 x 2 division, i = 1 and j = 1 give tile 5,
                // which covers u from 0.25 to 0.5 and v from 0.5 to 1.
                cPESubDivision& tile = mvSubDivUV[static_cast<size_t>(i + j * avSubDiv.x)];
                const float fU0 = static_cast<float>(i) / fW;
                const float fU1 = static_cast<float>(i + 1) / fW;
                const float fV0 = static_cast<float>(j) / fH;
                const float fV1 = static_cast<float>(j + 1) / fH;
                tile.mvUV[0] = cVector3f(fU1, fV1, 0);
                tile.mvUV[1] = cVector3f(fU0, fV1, 0);
                tile.mvUV[2] = cVector3f(fU0, fV0, 0);
                tile.mvUV[3] = cVector3f(fU1, fV0, 0);
            }
        }
    }

    const cMatrixf& iParticleEmitter::GetSystemMatrix()
    {
        // An emitter without a particle system is treated as if its system stood at the origin, so
        // local and world positions are then the same.
        if (mpParticleSystem == nullptr)
            return cMatrixf::Identity;
        return mpParticleSystem->GetWorldMatrix();
    }

    void iParticleEmitter::UpdateAxisVectors()
    {
        // The inverse is worked out again only when the matrix count has changed, so
        // GetBoundingVolume and WriteAxis can both call this without repeating the work.
        if (GetMatrixUpdateCount() == mlAxisMatrixCount)
            return;
        // For a matrix that only rotates, the inverse is the transpose, so m[0] and m[2] of the
        // inverse hold what the world matrix has in m[i][0] and m[i][2].
        const cMatrixf mtxInv = cMath::MatrixInverse(GetWorldMatrix());
        mvInvRight = cVector3f(mtxInv.m[0][0], mtxInv.m[0][1], mtxInv.m[0][2]);
        mvInvForward = cVector3f(mtxInv.m[2][0], mtxInv.m[2][1], mtxInv.m[2][2]);
        mlAxisMatrixCount = GetMatrixUpdateCount();
    }

    //------------------------------------------------------------------

    cColor iParticleEmitter::GetViewColor(cFrustum* apFrustum)
    {
        // No system means no tint and no fade: plain white leaves each particle's own colour
        // unchanged. The frustum is used without a test further down, so callers have to pass a
        // valid one when distance fading is on.
        if (mpParticleSystem == nullptr)
        {
            cColor col(1, 1, 1, 1);
            return col;
        }

        cParticleSystem* pPS = mpParticleSystem;
        cColor col = pPS->mColor;
        if (pPS->mbFadeAtDistance)
        {
            const cVector3f vCenter = pPS->GetBoundingVolume()->GetWorldCenter();
            const float fDistSqr = (apFrustum->GetOrigin() - vCenter).SqrLength();
            const float fDist = std::sqrt(fDistSqr);

            const float fMinStart = pPS->mfMinFadeDistanceStart;
            const float fMinEnd = pPS->mfMinFadeDistanceEnd;
            // Near fade: alpha falls from full at the start distance to zero at the end distance,
            // which is the closer one. With start 10 and end 5, a distance of 8 gives (8 - 5) / 5
            // = 0.6. If both are equal, the inner test fails and alpha becomes 0, so there is no
            // division by zero. A start of 0 or less turns the fade off.
            if (fMinStart > 0 && fDistSqr < fMinStart * fMinStart)
            {
                if (fDistSqr > fMinEnd * fMinEnd)
                    col.a *= (fDist - fMinEnd) / (fMinStart - fMinEnd);
                else
                    col.a = 0;
            }

            const float fMaxStart = pPS->mfMaxFadeDistanceStart;
            const float fMaxEnd = pPS->mfMaxFadeDistanceEnd;
            // Far fade, the same ramp outwards: with start 50 and end 100, a distance of 75 halves
            // alpha. It multiplies what the near fade left, so both can act together. Equal
            // distances again skip the division and give 0.
            if (fMaxStart > 0 && fDistSqr > fMaxStart * fMaxStart)
            {
                if (fDistSqr < fMaxEnd * fMaxEnd)
                    col.a *= 1 - (fDist - fMaxStart) / (fMaxEnd - fMaxStart);
                else
                    col.a = 0;
            }
        }
        return col;
    }

    iVertexBuffer* iParticleEmitter::GetVertexBuffer()
    {
        CompileVertexBuffer();
        return mpVtxBuffer;
    }

    void iParticleEmitter::CompileVertexBuffer()
    {
        // Before anything is written for a view: the device gets the arrays as they were made.
        if (mpVtxBuffer == nullptr || mbVtxBufferCompiled)
            return;
        // Runs once per buffer, from whichever of GetVertexBuffer and UpdateGraphicsForViewport
        // comes first. Later changes reach the device through UpdateData.
        mpVtxBuffer->Compile(0);
        mbVtxBufferCompiled = true;
    }

    bool iParticleEmitter::UpdateGraphicsForViewport(cFrustum* apFrustum, float afFrameTime)
    {
        (void)afFrameTime;
        CompileVertexBuffer();
        if (apFrustum == nullptr || mpVtxBuffer == nullptr)
            return false;

        cColor col = GetViewColor(apFrustum);
        // With this flag a fade has to darken the colour as well: an alpha of 0.5 turns a red of
        // 0.8 into 0.4. It is done once here, before the colour is multiplied into each particle.
        if (mbMultiplyRGBWithAlpha)
        {
            col.r *= col.a;
            col.g *= col.a;
            col.b *= col.a;
        }
        // Also catches a NaN alpha.
        if (!(col.a > 0))
        {
            // The element count is cleared too, so a count left from an earlier view cannot draw
            // old quads.
            mpVtxBuffer->mlElementNum = 0;
            return false;
        }

        // For beams only the visibility test above applies; none of the quad writing or uploading
        // below is done.
        if (mPEType == ePEType_Beam)
            return true;

        // Without tiles the texture coordinates from the constructor stay valid for each quad, so
        // they are neither written nor uploaded. With tiles they are written anew each time,
        // because SwapRemove can put a different particle in a slot.
        const bool bTiles = mvSubDivUV.size() >= 2;
        if (bTiles)
        {
            float* pTex = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Texture0);
            const int lLastTile = static_cast<int>(mvSubDivUV.size()) - 1;
            for (unsigned int i = 0; i < mlNumOfParticles; ++i)
            {
                int lTile = mvParticles[i]->mlSubDivNum;
                // Held inside the list, since the number is used as an index: with 8 tiles, -1
                // becomes 0 and 12 becomes 7.
                lTile = lTile < 0 ? 0 : (lTile > lLastTile ? lLastTile : lTile);
                const cPESubDivision& tile = mvSubDivUV[static_cast<size_t>(lTile)];
                float* pQuad = pTex + static_cast<size_t>(i) * 4 * kTexStride;
                for (int j = 0; j < 4; ++j)
                    WritePos(pQuad + j * kTexStride, tile.mvUV[j]);
            }
        }

        switch (mDrawType)
        {
        case ePEDrawType_Line:
            WriteLines(apFrustum, col);
            break;
        case ePEDrawType_Axis:
            WriteAxis(col);
            break;
        default:
            WritePoints(apFrustum, col);
            break;
        }

        // Six indices per live particle: three particles draw 18 indices, and the quads behind
        // them in the buffer are left out.
        mpVtxBuffer->mlElementNum = static_cast<int>(mlNumOfParticles * 6);
        tFlag lFlags = eVertexElementFlag_Position | eVertexElementFlag_Color0;
        if (bTiles)
            lFlags |= eVertexElementFlag_Texture0;
        mpVtxBuffer->UpdateData(lFlags, false);
        return true;
    }

    void iParticleEmitter::WritePoints(cFrustum* apFrustum, const cColor& aColor)
    {
        float* pPos = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        float* pCol = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Color0);

        // Local particles go through the system's matrix first and then the view matrix; world
        // particles need the view matrix alone. From here on, x and y run along the screen, so
        // plain offsets make a quad that faces the camera.
        const cMatrixf mtxToView =
            mCoordSystem == ePECoordSystem_Local
                ? cMath::MatrixMul(apFrustum->GetViewMatrix(), GetSystemMatrix())
                : apFrustum->GetViewMatrix();
        // A negative height swaps the top and bottom corners and so reverses the direction in
        // which the triangles wind, to match a view whose culling is inverted.
        const float fYSign = apFrustum->GetInvertsCullMode() ? -1.0f : 1.0f;

        for (unsigned int i = 0; i < mlNumOfParticles; ++i)
        {
            const cParticle* pParticle = mvParticles[i];
            const cVector3f vPos = cMath::MatrixMul(mtxToView, pParticle->mvPos);
            const float fW = pParticle->mvSize.x;
            const float fH = pParticle->mvSize.y * fYSign;
            // mvSize is measured from the centre, so a size of (2, 1) makes a quad 4 wide and 2
            // high.
            cVector2f vOffset[4] = {cVector2f(fW, -fH), cVector2f(-fW, -fH), cVector2f(-fW, fH),
                                    cVector2f(fW, fH)};
            if (mbUsePartSpin)
            {
                // Turns the offsets around the particle's centre in the view plane, with the spin
                // in radians. A quarter turn takes the corner offset (2, -1) to (1, 2).
                const float fCos = std::cos(pParticle->mfSpin);
                const float fSin = std::sin(pParticle->mfSpin);
                for (cVector2f& vOff : vOffset)
                    vOff = cVector2f(vOff.x * fCos - vOff.y * fSin, vOff.x * fSin + vOff.y * fCos);
            }

            const cColor col = pParticle->mColor * aColor;
            float* pQuadPos = pPos + static_cast<size_t>(i) * 4 * kPosStride;
            float* pQuadCol = pCol + static_cast<size_t>(i) * 4 * kColStride;
            for (int j = 0; j < 4; ++j)
            {
                WritePos(pQuadPos + j * kPosStride,
                         cVector3f(vPos.x + vOffset[j].x, vPos.y + vOffset[j].y, vPos.z));
                WriteCol(pQuadCol + j * kColStride, col);
            }
        }
    }

    void iParticleEmitter::WriteLines(cFrustum* apFrustum, const cColor& aColor)
    {
        float* pPos = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        float* pCol = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Color0);

        const cMatrixf mtxToView =
            mCoordSystem == ePECoordSystem_Local
                ? cMath::MatrixMul(apFrustum->GetViewMatrix(), GetSystemMatrix())
                : apFrustum->GetViewMatrix();
        const bool bMirrored = apFrustum->GetInvertsCullMode();

        for (unsigned int i = 0; i < mlNumOfParticles; ++i)
        {
            const cParticle* pParticle = mvParticles[i];
            const cVector3f vP = cMath::MatrixMul(mtxToView, pParticle->mvPos);
            const cVector3f vL = cMath::MatrixMul(mtxToView, pParticle->mvLastPos);

            // Defaults for a particle that has not moved: its direction would have zero length and
            // could not be normalized, so it is drawn as an upright quad.
            cVector3f vDir(0, 1, 0);
            cVector2f vPerp(1, 0);
            if (vP != vL)
            {
                vDir = vP - vL;
                vDir.Normalize();
                // The direction turned by a right angle in the view plane, so the width of the
                // line is spread across the screen. Straight up, (0, 1), gives (1, 0).
                vPerp = cVector2f(vDir.y, -vDir.x);
                vPerp.Normalize();
            }
            const cVector3f vSide = cVector3f(vPerp.x, vPerp.y, 0) * pParticle->mvSize.x;
            cVector3f vAlong = vDir * pParticle->mvSize.y;
            if (bMirrored)
                vAlong = vAlong * -1.0f;

            const cColor col = pParticle->mColor * aColor;
            float* pQuadPos = pPos + static_cast<size_t>(i) * 4 * kPosStride;
            float* pQuadCol = pCol + static_cast<size_t>(i) * 4 * kColStride;
            // The quad runs from the last position to the current one and sticks out by mvSize.y
            // at both ends. In an unmirrored view, moving from (0, 0) to (0, 3) with size (0.5, 1)
            // covers x from -0.5 to 0.5 and y from -1 to 4.
            WritePos(pQuadPos + 0 * kPosStride, vL - vAlong + vSide);
            WritePos(pQuadPos + 1 * kPosStride, vL - vAlong - vSide);
            WritePos(pQuadPos + 2 * kPosStride, vP + vAlong - vSide);
            WritePos(pQuadPos + 3 * kPosStride, vP + vAlong + vSide);
            for (int j = 0; j < 4; ++j)
                WriteCol(pQuadCol + j * kColStride, col);
        }
    }

    void iParticleEmitter::WriteAxis(const cColor& aColor)
    {
        float* pPos = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        float* pCol = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Color0);

        // Has to run before the loop, which reads mvInvRight and mvInvForward. No frustum is
        // involved: these quads follow the emitter's axes and not the camera, so their corners are
        // the same for each view.
        UpdateAxisVectors();
        const bool bLocal = mCoordSystem == ePECoordSystem_Local;
        const cMatrixf& mtxSystem = GetSystemMatrix();

        for (unsigned int i = 0; i < mlNumOfParticles; ++i)
        {
            const cParticle* pParticle = mvParticles[i];
            // Only the centre goes through the system's matrix; the axis vectors come from the
            // emitter's world matrix and are added to it afterwards in world space.
            const cVector3f vPos =
                bLocal ? cMath::MatrixMul(mtxSystem, pParticle->mvPos) : pParticle->mvPos;
            const cVector3f vB = mvInvRight * pParticle->mvSize.x;
            const cVector3f vA = mvInvForward * pParticle->mvSize.y;

            const cColor col = pParticle->mColor * aColor;
            float* pQuadPos = pPos + static_cast<size_t>(i) * 4 * kPosStride;
            float* pQuadCol = pCol + static_cast<size_t>(i) * 4 * kColStride;
            WritePos(pQuadPos + 0 * kPosStride, vPos + vB + vA);
            WritePos(pQuadPos + 1 * kPosStride, vPos - vB + vA);
            WritePos(pQuadPos + 2 * kPosStride, vPos - vB - vA);
            WritePos(pQuadPos + 3 * kPosStride, vPos + vB - vA);
            for (int j = 0; j < 4; ++j)
                WriteCol(pQuadCol + j * kColStride, col);
        }
    }

    //------------------------------------------------------------------

    iParticleEmitterData::iParticleEmitterData(const tString& asName, cResources* apResources,
                                               cGraphics* apGraphics)
        : msName(asName), mpResources(apResources), mpGraphics(apGraphics), mfWarmUpTime(0),
          mfWarmUpStepsPerSec(20)
    {
    }

    iParticleEmitterData::~iParticleEmitterData()
    {
        cMaterialManager* pManager =
            mpResources != nullptr ? mpResources->GetMaterialManager() : nullptr;
        // Each entry is handed to Destroy once, so a material added twice is handed over twice.
        // Without resources there is no manager to give them to, and the pointers are just
        // dropped.
        for (cMaterial* pMaterial : mvMaterials)
        {
            if (pManager != nullptr)
                pManager->Destroy(pMaterial);
        }
        mvMaterials.clear();
    }

    void iParticleEmitterData::AddMaterial(cMaterial* apMaterial)
    {
        // Null is left out, so neither the loop in the destructor nor a reader of the list has to
        // expect an empty entry from here.
        if (apMaterial != nullptr)
            mvMaterials.push_back(apMaterial);
    }
} // namespace vyr
