/*
 * Builds a mesh that lies over the surfaces inside an oriented box by cutting their triangles to
 * that box. Setters and changes to the sub mesh list raise mbDirty; the work happens when
 * CanCreateDecal or CreateDecalMesh reaches Compile, which rebuilds the vertex buffer if something
 * changed. Compile turns the box into six planes, sends each listed sub mesh through ClipMesh,
 * ClipPolygon and AddPolygon, then derives texture coordinates from the finished positions. Set
 * the box before calling AddSubMesh, because its overlap test uses the box as it is at that
 * moment.
 */
#include "graphics/DecalCreator.h"

#include <algorithm>
#include <cmath>

#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/SubMeshEntity.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // A corner closer to a clip plane than this counts as outside.
        constexpr float kClipTolerance = 1e-4f;
        // Triangles must face up at least this much to take the decal.
        constexpr float kMinFacing = 1e-4f;
        // Box sides shorter than this give no decal.
        constexpr float kMinSize = 1e-4f;

        cVector3f Normalized(cVector3f avVec)
        {
            avVec.Normalize();
            return avVec;
        }
    } // namespace

    cDecalCreator::cDecalCreator(iLowLevelGraphics* apLowLevelGraphics, cResources* apResources)
        : mpLowLevelGraphics(apLowLevelGraphics), mpResources(apResources), mbCompiled(false),
          mbDirty(true), mbCanCreate(false), mbBVDirty(true), mvDecalPosition(0, 0, 0),
          mvDecalUp(0, 1, 0), mvDecalRight(1, 0, 0), mvDecalForward(0, 0, 1), mfDecalOffset(0),
          mvDecalSize(1, 1, 1), mlDecalVertexCount(0), mlDecalTriangleCount(0), mlMaxTriangles(250),
          mvUVSubDivisions(1, 1), mlCurrentSubDiv(0), mColor(1, 1), mpMaterial(nullptr),
          mpVtxBuffer(nullptr)
    {
    }

    // The material is handed back to its manager, so the resources must still be alive at this
    // point. The listed sub mesh entities are not owned and are left alone.
    cDecalCreator::~cDecalCreator()
    {
        delete mpVtxBuffer;
        ReleaseMaterial();
    }

    //////////////////////////////////////////////////////////////////////////
    // Setters
    //////////////////////////////////////////////////////////////////////////

    void cDecalCreator::SetDecalPosition(const cVector3f& avPosition)
    {
        if (avPosition == mvDecalPosition)
            return;
        mvDecalPosition = avPosition;
        mbDirty = true;
        mbBVDirty = true;
    }

    void cDecalCreator::SetDecalOffset(float afOffset)
    {
        if (afOffset == mfDecalOffset)
            return;
        mfDecalOffset = afOffset;
        // The bounding volume does not include the offset, so mbBVDirty stays as it is.
        mbDirty = true;
    }

    void cDecalCreator::SetDecalSize(const cVector3f& avSize)
    {
        if (avSize == mvDecalSize)
            return;
        mvDecalSize = avSize;
        mbDirty = true;
        // The box volume has the size too; AddSubMesh must not test against the old one.
        mbBVDirty = true;
    }

    void cDecalCreator::SetDecalRight(const cVector3f& avRight, bool abOrthonormalize)
    {
        // Comparing after normalizing means a change of length alone triggers no rebuild: (5, 0,
        // 0) becomes (1, 0, 0), which equals the starting value.
        const cVector3f vRight = Normalized(avRight);
        if (vRight != mvDecalRight)
        {
            mvDecalRight = vRight;
            mbDirty = true;
            mbBVDirty = true;
        }
        // Runs even when this axis is unchanged, since another axis may have been set earlier
        // without it. When setting several axes in a row, pass false until the last one so that a
        // half-changed basis is not adjusted in between.
        if (abOrthonormalize)
            ComputeBasis();
    }

    void cDecalCreator::SetDecalUp(const cVector3f& avUp, bool abOrthonormalize)
    {
        const cVector3f vUp = Normalized(avUp);
        if (vUp != mvDecalUp)
        {
            mvDecalUp = vUp;
            mbDirty = true;
            mbBVDirty = true;
        }
        if (abOrthonormalize)
            ComputeBasis();
    }

    void cDecalCreator::SetDecalForward(const cVector3f& avForward, bool abOrthonormalize)
    {
        const cVector3f vForward = Normalized(avForward);
        if (vForward != mvDecalForward)
        {
            mvDecalForward = vForward;
            mbDirty = true;
            mbBVDirty = true;
        }
        if (abOrthonormalize)
            ComputeBasis();
    }

    void cDecalCreator::ComputeBasis()
    {
        cVector3f vUp, vRight, vForward;
        cMath::Vector3OrthonormalizeBasis(mvDecalUp, mvDecalRight, mvDecalForward, vUp, vRight,
                                          vForward);
        if (vUp == mvDecalUp && vRight == mvDecalRight && vForward == mvDecalForward)
            return;
        mvDecalUp = vUp;
        mvDecalRight = vRight;
        mvDecalForward = vForward;
        mbDirty = true;
        mbBVDirty = true;
    }

    //-----------------------------------------------------------------------

    void cDecalCreator::SetUVSubDivisions(const cVector2l& avSubDiv)
    {
        if (avSubDiv == mvUVSubDivisions)
            return;
        mvUVSubDivisions = avSubDiv;
        mbDirty = true;
    }

    void cDecalCreator::SetCurrentSubDiv(int alSubDiv)
    {
        if (alSubDiv == mlCurrentSubDiv)
            return;
        mlCurrentSubDiv = alSubDiv;
        mbDirty = true;
    }

    void cDecalCreator::SetColor(const cColor& aColor)
    {
        if (aColor == mColor)
            return;
        mColor = aColor;
        mbDirty = true;
    }

    void cDecalCreator::SetMaterial(const tString& asMaterial)
    {
        if (asMaterial == msMaterialName)
            return;
        cMaterialManager* pManager = mpResources ? mpResources->GetMaterialManager() : nullptr;
        cMaterial* pMaterial = pManager ? pManager->CreateMaterial(asMaterial) : nullptr;

        if (pMaterial && pMaterial == mpMaterial)
        {
            // Already held: give back the extra user.
            pManager->Destroy(pMaterial);
        }
        else if (pMaterial)
        {
            // The release must come before the assignment, as it works on mpMaterial and sets it
            // to null; the other way round the new material would be released and the old one
            // never given back.
            ReleaseMaterial();
            mpMaterial = pMaterial;
            msMaterialName = asMaterial;
        }
        else
        {
            // A failed request also drops the material held before. The failed name is not
            // recorded, so a later call with the same name tries again.
            ReleaseMaterial();
            msMaterialName = "";
        }
        mbDirty = true;
    }

    //////////////////////////////////////////////////////////////////////////
    // Affected sub meshes
    //////////////////////////////////////////////////////////////////////////

    bool cDecalCreator::AddSubMesh(cSubMeshEntity* apSubMeshEntity)
    {
        if (apSubMeshEntity == nullptr)
            return false;
        // An entity without a volume counts as a miss. The test is made once, here: moving or
        // resizing the box later does not drop entities already in the list.
        cBoundingVolume* pEntityBV = apSubMeshEntity->GetBoundingVolume();
        if (pEntityBV == nullptr ||
            !cMath::CheckBVIntersection(*pEntityBV, *GetDecalBoundingVolume()))
            return false;
        AddAffectedSubMesh(apSubMeshEntity);
        return true;
    }

    void cDecalCreator::AddAffectedSubMesh(cSubMeshEntity* apSubMeshEntity)
    {
        if (apSubMeshEntity == nullptr)
            return;
        // There is no overlap test on this path. The pointer is stored as it is, so the entity
        // must stay alive while it is listed, and one added twice is clipped twice and counts
        // twice towards the triangle limit.
        mvAffectedSubMeshes.push_back(apSubMeshEntity);
        mbDirty = true;
    }

    void cDecalCreator::ClearMeshes()
    {
        mvAffectedSubMeshes.clear();
        mbDirty = true;
    }

    //////////////////////////////////////////////////////////////////////////
    // Building
    //////////////////////////////////////////////////////////////////////////

    cBoundingVolume* cDecalCreator::GetDecalBoundingVolume()
    {
        // Rebuilt only on request, so several setter calls in a row cost one update. The returned
        // pointer refers to a member, whose contents change on the first call after the box has
        // moved, turned or been resized.
        if (mbBVDirty)
        {
            mbBVDirty = false;
            const cMatrixf mtxRotation =
                cMath::MatrixInverse(cMath::MatrixUnitVectors(mvDecalRight, mvDecalUp,
                                                              mvDecalForward, cVector3f(0, 0, 0))
                                         .GetTranspose());
            mDecalBV.SetTransform(mtxRotation);
            mDecalBV.SetPosition(mvDecalPosition);
            mDecalBV.SetSize(mvDecalSize);
        }
        return &mDecalBV;
    }

    //-----------------------------------------------------------------------

    bool cDecalCreator::Compile()
    {
        if (!mbDirty)
            return mbCompiled;

        mbCompiled = false;
        if (mvAffectedSubMeshes.empty() || std::fabs(mvDecalSize.x) < kMinSize ||
            std::fabs(mvDecalSize.y) < kMinSize)
            return false;

        // Cleared only after the checks above, so a call with no sub meshes or a too thin box is
        // tested anew each time. From here on a failure is remembered: if the buffer cannot be
        // created, later calls return false without another try until a change raises the flag.
        mbDirty = false;
        mlDecalVertexCount = 0;
        mlDecalTriangleCount = 0;
        mvClipPlanes.clear();

        // The six faces, all facing into the box.
        const cVector3f vAxes[3] = {mvDecalRight, mvDecalUp, mvDecalForward};
        const float vHalfSizes[3] = {mvDecalSize.x * 0.5f, mvDecalSize.y * 0.5f,
                                     mvDecalSize.z * 0.5f};
        for (int i = 0; i < 3; ++i)
        {
            for (float fSign : {1.0f, -1.0f})
            {
                // With position x 0, right (1, 0, 0) and width 2, sign 1 gives normal (1, 0, 0)
                // through x = -1, so the plane constant is 1 and the box centre lies at distance
                // 1. Sign -1 gives the opposite face at x = 1. The order is right, up, forward
                // with the positive normal first, and ClipMesh relies on it: index 2 must be the
                // plane whose normal is the up axis.
                const cVector3f vNormal = vAxes[i] * fSign;
                const cVector3f vPoint = mvDecalPosition - vAxes[i] * vHalfSizes[i] * fSign;
                mvClipPlanes.push_back(
                    cPlanef(vNormal.x, vNormal.y, vNormal.z, -cMath::Vector3Dot(vNormal, vPoint)));
            }
        }

        delete mpVtxBuffer;
        mpVtxBuffer = mpLowLevelGraphics->CreateVertexBuffer(eVertexBufferType_Hardware,
                                                             eVertexBufferDrawType_Tri,
                                                             eVertexBufferUsageType_Static, 0, 0);
        if (mpVtxBuffer == nullptr)
        {
            Error("Could not create the vertex buffer of a decal!\n");
            return false;
        }
        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Position,
                                        eVertexBufferElementFormat_Float, 4, 0);
        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Color0,
                                        eVertexBufferElementFormat_Float, 4, 0);
        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Texture0,
                                        eVertexBufferElementFormat_Float, 3, 0);
        mpVtxBuffer->CreateElementArray(eVertexBufferElement_Normal,
                                        eVertexBufferElementFormat_Float, 3, 0);

        for (cSubMeshEntity* pSubMeshEntity : mvAffectedSubMeshes)
            ClipMesh(pSubMeshEntity, mpVtxBuffer);

        // The tile of the current sub-division, spread over the box's right and forward
        // extents. A grid below one tile counts as one (its division would be by zero), and a
        // box without depth maps everything onto the middle of the tile row.
        const int lColumns = std::max(1, mvUVSubDivisions.x);
        const int lRows = std::max(1, mvUVSubDivisions.y);
        // Tiles are numbered along a row first: with 4 columns and 2 rows, number 5 gives column 1
        // and row 1.
        const float fColumn = static_cast<float>(mlCurrentSubDiv % lColumns);
        const float fRow = static_cast<float>(mlCurrentSubDiv / lColumns);
        const float* pPositions = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        const int lStride = mpVtxBuffer->GetElementNum(eVertexBufferElement_Position);
        for (int i = 0; i < mpVtxBuffer->GetVertexNum(); ++i)
        {
            const float* pPos = &pPositions[i * lStride];
            const cVector3f vDiff = cVector3f(pPos[0], pPos[1], pPos[2]) - mvDecalPosition;
            // Inside the box both values run from -0.5 to 0.5, so adding 0.5 and the tile number
            // gives a place in the grid. For column 1 of 4 and row 1 of 2, the box centre gives fU
            // = 1.5 / 4 = 0.375 and fV = 1.5 / 2 = 0.75, stored as 0.25 because V is flipped. The
            // width cannot be zero here, as such a box was turned away at the top.
            const float fAlongRight = cMath::Vector3Dot(vDiff, mvDecalRight) / mvDecalSize.x;
            const float fAlongForward =
                mvDecalSize.z == 0 ? 0 : cMath::Vector3Dot(vDiff, mvDecalForward) / mvDecalSize.z;
            const float fU =
                cMath::Clamp((fAlongRight + fColumn + 0.5f) / static_cast<float>(lColumns), 0, 1);
            const float fV =
                cMath::Clamp((fAlongForward + fRow + 0.5f) / static_cast<float>(lRows), 0, 1);
            mpVtxBuffer->AddVertexVec3f(eVertexBufferElement_Texture0, cVector3f(fU, 1 - fV, 0));
        }

        mbCompiled = mpVtxBuffer->Compile(eVertexCompileFlag_CreateTangents);
        return mbCompiled;
    }

    bool cDecalCreator::CanCreateDecal()
    {
        mbCanCreate = Compile();
        return mbCanCreate;
    }

    //-----------------------------------------------------------------------

    cMesh* cDecalCreator::CreateDecalMesh()
    {
        if (!CanCreateDecal())
            return nullptr;
        cMaterialManager* pMaterialManager =
            mpResources ? mpResources->GetMaterialManager() : nullptr;
        if (pMaterialManager == nullptr)
            return nullptr;
        // Asks for the material by name again so the mesh has a user of its own, apart from the
        // one in mpMaterial that this object gives back itself.
        cMaterial* pMaterial = pMaterialManager->CreateMaterial(msMaterialName);
        if (pMaterial == nullptr)
            return nullptr;

        cMesh* pMesh =
            new cMesh("", tWString(), pMaterialManager, mpResources->GetAnimationManager());
        cSubMesh* pSubMesh = pMesh->CreateSubMesh("Decal");
        // The mesh gets a copy because this object deletes its own buffer on the next rebuild or
        // in the destructor. The new mesh is not remembered here, so it is the caller's to manage.
        pSubMesh->SetVertexBuffer(mpVtxBuffer->CreateCopy(eVertexBufferType_Hardware,
                                                          eVertexBufferUsageType_Static,
                                                          mpVtxBuffer->GetVertexElementFlags()));
        pSubMesh->SetMaterial(pMaterial);
        return pMesh;
    }

    //////////////////////////////////////////////////////////////////////////
    // Clipping
    //////////////////////////////////////////////////////////////////////////

    void cDecalCreator::ClipMesh(cSubMeshEntity* apSubMeshEntity, iVertexBuffer* apDest)
    {
        iVertexBuffer* pSrc = apSubMeshEntity->GetVertexBuffer();
        const float* pPositions =
            pSrc ? pSrc->GetFloatArray(eVertexBufferElement_Position) : nullptr;
        const float* pNormals = pSrc ? pSrc->GetFloatArray(eVertexBufferElement_Normal) : nullptr;
        const int lPosStride = pSrc ? pSrc->GetElementNum(eVertexBufferElement_Position) : 0;
        const int lNormalStride = pSrc ? pSrc->GetElementNum(eVertexBufferElement_Normal) : 0;
        if (pPositions == nullptr || pNormals == nullptr || lPosStride < 3 || lNormalStride < 3 ||
            pSrc->GetElementFormat(eVertexBufferElement_Position) !=
                eVertexBufferElementFormat_Float ||
            pSrc->GetElementFormat(eVertexBufferElement_Normal) != eVertexBufferElementFormat_Float)
        {
            Warning("Sub mesh entity '%s' has no float positions and normals to put a decal on\n",
                    apSubMeshEntity->GetName().c_str());
            return;
        }

        const cMatrixf& mtxWorld = apSubMeshEntity->GetWorldMatrix();
        const cMatrixf mtxInvWorld = cMath::MatrixInverse(mtxWorld);
        // The inverse transpose keeps normals perpendicular to their surfaces when the world
        // matrix scales unevenly; the plain world matrix would tilt them.
        const cMatrixf mtxNormal = mtxInvWorld.GetRotation().GetTranspose();

        tPlanefVec vLocalPlanes;
        vLocalPlanes.reserve(mvClipPlanes.size());
        // Moving six planes into the entity's local space once saves moving every source triangle
        // into world space; only the corners that survive are transformed, in AddPolygon.
        for (const cPlanef& plane : mvClipPlanes)
            vLocalPlanes.push_back(cMath::TransformPlane(mtxInvWorld, plane));
        const cVector3f vUp = vLocalPlanes[2].GetNormal();

        // Triangles with an index past the vertices are skipped rather than read.
        const unsigned int lVtxNum = static_cast<unsigned int>(std::max(0, pSrc->GetVertexNum()));
        const unsigned int* pIndices = pSrc->GetIndices();
        const int lIndexNum = pSrc->GetIndexNum();

        cVector3f vPos[3], vNormal[3];
        // ClipPolygon uses work arrays 0 and 1 for its steps in between, so the result goes into
        // the third and cannot overwrite a polygon still being read.
        cVector3f* vClippedPos = mvClipWorkPos[2];
        cVector3f* vClippedNormal = mvClipWorkNormal[2];
        // An incomplete triangle at the end is left out: with 7 indices the loop runs for 0 and 3
        // and never reads index 6.
        for (int lTri = 0; lTri + 2 < lIndexNum; lTri += 3)
        {
            bool bValid = true;
            for (int i = 0; i < 3; ++i)
            {
                const unsigned int lIdx = pIndices[lTri + i];
                if (lIdx >= lVtxNum)
                {
                    bValid = false;
                    break;
                }
                const float* pP = &pPositions[lIdx * lPosStride];
                const float* pN = &pNormals[lIdx * lNormalStride];
                vPos[i] = cVector3f(pP[0], pP[1], pP[2]);
                vNormal[i] = cVector3f(pN[0], pN[1], pN[2]);
            }
            if (!bValid)
                continue;

            // The third corner comes before the second in the cross product, so the winding
            // decides which side is the front. Corners (0, 0, 0), (1, 0, 0), (0, 0, 1) give (0, 1,
            // 0); swapping the last two turns the face down.
            const cVector3f vFaceNormal =
                Normalized(cMath::Vector3Cross(vPos[2] - vPos[0], vPos[1] - vPos[0]));
            // The comparison is negated so that a dot product that is NaN is skipped as well; a
            // plain <= test would let it through.
            if (!(cMath::Vector3Dot(vUp, vFaceNormal) > kMinFacing))
                continue;

            const int lCount =
                ClipPolygon(3, vPos, vNormal, vClippedPos, vClippedNormal, vLocalPlanes);
            if (lCount < 3)
                continue;
            // A refused polygon ends this sub mesh only. Compile still goes on to the next one and
            // keeps what was added, so reaching the limit gives a partial decal rather than a
            // failure.
            if (!AddPolygon(lCount, vClippedPos, vClippedNormal, apDest, mtxWorld, mtxNormal))
                break;
        }
    }

    //-----------------------------------------------------------------------

    int cDecalCreator::ClipPolygon(int alCount, const cVector3f* apPositions,
                                   const cVector3f* apNormals, cVector3f* apOutPositions,
                                   cVector3f* apOutNormals, const tPlanefVec& avPlanes)
    {
        if (alCount < 1)
            return 0;
        // Each plane can at most double the corners; refuse what the arrays could not hold.
        long lWorst = alCount;
        // A triangle against six planes counts as 3 doubled six times, 192 corners, so
        // kMaxPolygonCorners must be at least that or every triangle would be refused.
        for (size_t i = 0; i < avPlanes.size(); ++i)
        {
            lWorst *= 2;
            if (lWorst > kMaxPolygonCorners)
                return 0;
        }

        // Ping-pong between two work arrays; the last step writes to the output.
        const cVector3f* pInPos = apPositions;
        const cVector3f* pInNormal = apNormals;
        int lCount = alCount;
        for (size_t i = 0; i < avPlanes.size(); ++i)
        {
            const bool bLast = i + 1 == avPlanes.size();
            // With six planes the steps write to arrays 0, 1, 0, 1, 0 and then the output, so no
            // step writes to the array it reads from.
            cVector3f* pOutPos = bLast ? apOutPositions : mvClipWorkPos[i % 2];
            cVector3f* pOutNormal = bLast ? apOutNormals : mvClipWorkNormal[i % 2];
            lCount = ClipPolygonAgainstPlane(avPlanes[i], lCount, pInPos, pInNormal, pOutPos,
                                             pOutNormal);
            if (lCount == 0)
                return 0;
            pInPos = pOutPos;
            pInNormal = pOutNormal;
        }
        if (avPlanes.empty())
        {
            std::copy(apPositions, apPositions + alCount, apOutPositions);
            std::copy(apNormals, apNormals + alCount, apOutNormals);
        }
        return lCount;
    }

    //-----------------------------------------------------------------------

    int cDecalCreator::ClipPolygonAgainstPlane(const cPlanef& aPlane, int alCount,
                                               const cVector3f* apPositions,
                                               const cVector3f* apNormals,
                                               cVector3f* apOutPositions, cVector3f* apOutNormals)
    {
        // The input may have at most kMaxPolygonCorners corners, and the output arrays must be
        // separate from the input because corners are still read after the first writes.
        if (alCount < 1)
            return 0;

        float vDist[kMaxPolygonCorners];
        bool vInside[kMaxPolygonCorners];
        bool bAnyInside = false;
        for (int i = 0; i < alCount; ++i)
        {
            vDist[i] = cMath::PlaneToPointDist(aPlane, apPositions[i]);
            vInside[i] = vDist[i] >= kClipTolerance;
            bAnyInside = bAnyInside || vInside[i];
        }
        if (!bAnyInside)
            return 0;

        const cVector3f vPlaneNormal = aPlane.GetNormal();
        int lOut = 0;
        auto AddCrossing = [&](int a, int b)
        {
            // The distances lie on both sides of the tolerance, so the divisor is above 0.
            // A corner inside the tolerance band can put the zero crossing past it; the
            // crossing is kept on the edge, never extrapolated away from the polygon.
            float fT = vDist[a] / cMath::Vector3Dot(vPlaneNormal, apPositions[a] - apPositions[b]);
            // With a at distance 3 and b at -1, fT is 3 / 4 = 0.75, three quarters of the way to
            // b. With a at 0.00005, which counts as outside, and b at 2, fT comes out slightly
            // negative and becomes 0, which puts the crossing on a.
            fT = cMath::Clamp(fT, 0, 1);
            apOutPositions[lOut] = apPositions[a] * (1 - fT) + apPositions[b] * fT;
            apOutNormals[lOut] = Normalized(apNormals[a] * (1 - fT) + apNormals[b] * fT);
            ++lOut;
        };
        auto AddCorner = [&](int i)
        {
            apOutPositions[lOut] = apPositions[i];
            apOutNormals[lOut] = apNormals[i];
            ++lOut;
        };

        // Walks the edges from the previous corner to this one, starting with the edge that closes
        // the loop. Adding the crossing before the corner keeps the winding. With corners 0 and 1
        // inside and 2 outside, the output is crossing 2-0, corner 0, corner 1 and crossing 1-2,
        // so a triangle becomes four corners.
        for (int i = 0; i < alCount; ++i)
        {
            const int lPrev = i == 0 ? alCount - 1 : i - 1;
            if (vInside[i])
            {
                if (!vInside[lPrev])
                    AddCrossing(lPrev, i);
                AddCorner(i);
            }
            else if (vInside[lPrev])
            {
                AddCrossing(lPrev, i);
            }
        }
        return lOut;
    }

    //-----------------------------------------------------------------------

    bool cDecalCreator::AddPolygon(int alCount, const cVector3f* apPositions,
                                   const cVector3f* apNormals, iVertexBuffer* apDest,
                                   const cMatrixf& a_mtxWorld, const cMatrixf& a_mtxNormal)
    {
        // Tested before anything is written, so a polygon is added whole or not at all. With 249
        // of 250 triangles used, 5 corners need 3 more, which makes 252 and is refused.
        if (mlDecalTriangleCount + alCount - 2 > mlMaxTriangles)
            return false;
        mlDecalTriangleCount += alCount - 2;

        const unsigned int lFirst = static_cast<unsigned int>(mlDecalVertexCount);
        // A fan around the first corner works because cutting a triangle by planes keeps it
        // convex. Five corners after 10 existing vertices give 10 11 12, 10 12 13 and 10 13 14.
        for (int k = 2; k < alCount; ++k)
        {
            apDest->AddIndex(lFirst);
            apDest->AddIndex(lFirst + static_cast<unsigned int>(k - 1));
            apDest->AddIndex(lFirst + static_cast<unsigned int>(k));
        }

        for (int i = 0; i < alCount; ++i)
        {
            // The offset is applied before the world matrix, so it is measured in the sub mesh's
            // own units.
            const cVector3f vPos =
                cMath::MatrixMul(a_mtxWorld, apPositions[i] + apNormals[i] * mfDecalOffset);
            const cVector3f vNormal = Normalized(cMath::MatrixMul3x3(a_mtxNormal, apNormals[i]));
            apDest->AddVertexVec3f(eVertexBufferElement_Position, vPos);
            apDest->AddVertexVec3f(eVertexBufferElement_Normal, vNormal);
            apDest->AddVertexColor(eVertexBufferElement_Color0, mColor);
        }
        mlDecalVertexCount += alCount;
        return true;
    }

    //-----------------------------------------------------------------------

    void cDecalCreator::ReleaseMaterial()
    {
        if (mpMaterial == nullptr)
            return;
        cMaterialManager* pManager = mpResources ? mpResources->GetMaterialManager() : nullptr;
        if (pManager)
            pManager->Destroy(mpMaterial);
        // Cleared so that a second call, such as the destructor's after SetMaterial has failed,
        // does not give the same user back twice.
        mpMaterial = nullptr;
    }
} // namespace vyr
