/*
 * Gathers the objects of one view, files them by material kind and puts them in an order suited to
 * each draw pass. Setup stores the frame time and frustum; AddObject then brings an object up to
 * date, works out its matrix and view depth and files it in the unsorted lists. Compile copies
 * those lists into one sorted array per requested pass, which GetArrayIterator hands out. Clear
 * empties both stages. Objects are held by plain pointer and not owned, so they must outlive their
 * stay in the lists.
 */
#include "graphics/RenderList.h"

#include <algorithm>

#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "graphics/SubMesh.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/FogArea.h"
#include "scene/Light.h"
#include "scene/SubMeshEntity.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // Number of texture units that SortDiffuse compares; textures in higher units do not
        // affect the order.
        constexpr int kDiffuseTextureUnits = 8;

        bool IsTransNonDecal(const cMaterial* apMat)
        {
            return apMat != nullptr && apMat->GetType()->IsTranslucent() &&
                   !apMat->GetType()->IsDecal();
        }

        // Sort key for the comparators. It is null without a material, so objects lacking one
        // compare as equal here.
        iGpuProgram* PassProgram(const iRenderable* apObj, eMaterialRenderMode aMode)
        {
            cMaterial* pMat = const_cast<iRenderable*>(apObj)->GetMaterial();
            return pMat != nullptr ? pMat->GetProgram(0, aMode) : nullptr;
        }

        iTexture* MatTexture(iRenderable* apObj, eMaterialTexture aType)
        {
            cMaterial* pMat = apObj->GetMaterial();
            return pMat != nullptr ? pMat->GetTexture(aType) : nullptr;
        }

        // Order for the depth pass: alpha mode, then program and diffuse texture within the Trans
        // group to save state changes, then nearest first so that close surfaces reject hidden
        // pixels early. Within that group, depth only decides between objects sharing program and
        // texture.
        bool SortZ(iRenderable* a, iRenderable* b)
        {
            cMaterial* pA = a->GetMaterial();
            cMaterial* pB = b->GetMaterial();
            eMaterialAlphaMode modeA =
                pA != nullptr ? pA->GetAlphaMode() : eMaterialAlphaMode_Solid;
            eMaterialAlphaMode modeB =
                pB != nullptr ? pB->GetAlphaMode() : eMaterialAlphaMode_Solid;
            if (modeA != modeB)
                return modeA < modeB;
            if (modeA == eMaterialAlphaMode_Trans)
            {
                iGpuProgram* progA = PassProgram(a, eMaterialRenderMode_Z);
                iGpuProgram* progB = PassProgram(b, eMaterialRenderMode_Z);
                // std::less gives a consistent order for pointers to unrelated objects, which the
                // plain < does not guarantee and std::sort needs.
                if (progA != progB)
                    return std::less<iGpuProgram*>()(progA, progB);
                iTexture* texA = MatTexture(a, eMaterialTexture_Diffuse);
                iTexture* texB = MatTexture(b, eMaterialTexture_Diffuse);
                if (texA != texB)
                    return std::less<iTexture*>()(texA, texB);
            }
            // View space looks along negative z, so greater means nearer: an object at -2 comes
            // before one at -10.
            return a->mfViewSpaceZ > b->mfViewSpaceZ;
        }

        // Groups objects that share state so that few switches are needed between draws. The keys
        // are mostly addresses, so the groups themselves come in no meaningful sequence, and depth
        // plays no part.
        bool SortDiffuse(iRenderable* a, iRenderable* b)
        {
            iGpuProgram* progA = PassProgram(a, eMaterialRenderMode_Diffuse);
            iGpuProgram* progB = PassProgram(b, eMaterialRenderMode_Diffuse);
            if (progA != progB)
                return std::less<iGpuProgram*>()(progA, progB);
            cMaterial* pA = a->GetMaterial();
            cMaterial* pB = b->GetMaterial();
            for (int i = 0; i < kDiffuseTextureUnits; ++i)
            {
                iTexture* texA =
                    pA != nullptr ? pA->GetTextureInUnit(eMaterialRenderMode_Diffuse, i) : nullptr;
                iTexture* texB =
                    pB != nullptr ? pB->GetTextureInUnit(eMaterialRenderMode_Diffuse, i) : nullptr;
                if (texA != texB)
                    return std::less<iTexture*>()(texA, texB);
            }
            if (a->GetVertexBuffer() != b->GetVertexBuffer())
                return std::less<iVertexBuffer*>()(a->GetVertexBuffer(), b->GetVertexBuffer());
            if (a->mpModelMatrix != b->mpModelMatrix)
                return std::less<cMatrixf*>()(a->mpModelMatrix, b->mpModelMatrix);
            // The address settles full ties, so the result does not depend on the order of adding.
            return std::less<iRenderable*>()(a, b);
        }

        // Back to front, as blending needs, but split by the surface chosen in
        // FindNearestLargeSurfacePlane: -1 (beyond it), then 0 (the surface), then 1 (the camera's
        // side). An object at z -5 with placement -1 is thus drawn before one at -20 with
        // placement 1.
        bool SortTranslucent(iRenderable* a, iRenderable* b)
        {
            if (a->mlLargePlanePlacement != b->mlLargePlanePlacement)
                return a->mlLargePlanePlacement < b->mlLargePlanePlacement;
            return a->mfViewSpaceZ < b->mfViewSpaceZ;
        }

        // Illumination texture, vertex buffer, model matrix; 0 when all are equal.
        int CompareIllumStateOf(iRenderable* a, iRenderable* b)
        {
            // The three-way result lets a caller tell a tie from "greater" and go on to its own
            // last key.
            iTexture* texA = MatTexture(a, eMaterialTexture_Illumination);
            iTexture* texB = MatTexture(b, eMaterialTexture_Illumination);
            if (texA != texB)
                return std::less<iTexture*>()(texA, texB) ? -1 : 1;
            if (a->GetVertexBuffer() != b->GetVertexBuffer())
                return std::less<iVertexBuffer*>()(a->GetVertexBuffer(), b->GetVertexBuffer()) ? -1
                                                                                               : 1;
            if (a->mpModelMatrix != b->mpModelMatrix)
                return std::less<cMatrixf*>()(a->mpModelMatrix, b->mpModelMatrix) ? -1 : 1;
            return 0;
        }

        bool SortDecal(iRenderable* a, iRenderable* b)
        {
            int lCmp = CompareIllumStateOf(a, b);
            if (lCmp != 0)
                return lCmp < 0;
            // Position settles ties independently of camera and order of adding; overlapping
            // decals that swapped places between frames would flicker.
            cVector3f vA = a->GetWorldPosition();
            cVector3f vB = b->GetWorldPosition();
            if (vA.x != vB.x)
                return vA.x < vB.x;
            if (vA.y != vB.y)
                return vA.y < vB.y;
            return vA.z < vB.z;
        }

        bool SortIllumination(iRenderable* a, iRenderable* b)
        {
            int lCmp = CompareIllumStateOf(a, b);
            if (lCmp != 0)
                return lCmp < 0;
            return a->GetIlluminationAmount() < b->GetIlluminationAmount();
        }

        typedef bool (*tSortFunc)(iRenderable*, iRenderable*);
        // Indexed by eRenderListType, so the entries must follow the order of that enum. A type
        // added without a function here would leave a null entry for CompileArray to call.
        const tSortFunc vSortFunctions[eRenderListType_LastEnum] = {
            SortZ, SortDiffuse, SortTranslucent, SortDecal, SortIllumination};
    } // namespace

    cRenderList::cRenderList() {}
    cRenderList::~cRenderList() {}

    // Must run before AddObject, which refuses objects while there is no frustum. The frustum must
    // stay alive until Compile is done, since the large surface search reads its origin.
    void cRenderList::Setup(float afFrameTime, cFrustum* apFrustum)
    {
        mfFrameTime = afFrameTime;
        mpFrustum = apFrustum;
    }

    // Returns false if the object is refused, and it then enters no list. True means it was
    // accepted, not that it landed in a draw list.
    bool cRenderList::AddObject(iRenderable* apObject)
    {
        if (apObject == nullptr || mpFrustum == nullptr)
            return false;
        const int lRenderType = apObject->GetRenderType();
        cMaterial* pMaterial = apObject->GetMaterial();
        iMaterialType* pMatType = pMaterial != nullptr ? pMaterial->GetType() : nullptr;

        // Stamped so a material or object seen by several views updates once per scene render.
        if (pMaterial != nullptr &&
            pMaterial->GetRenderFrameCount() != iRenderer::mlRenderFrameCount)
        {
            pMaterial->SetRenderFrameCount(iRenderer::mlRenderFrameCount);
            pMaterial->UpdateBeforeRendering(mfFrameTime);
        }
        if (apObject->mlRenderFrameCount != iRenderer::mlRenderFrameCount)
        {
            apObject->mlRenderFrameCount = iRenderer::mlRenderFrameCount;
            apObject->UpdateGraphicsForFrame(mfFrameTime);
        }

        const bool bTransNonDecal = pMatType != nullptr && IsTransNonDecal(pMaterial);
        if (bTransNonDecal)
        {
            // A translucent object takes the matrix that is not tied to a frustum, and its
            // viewport update is not run here.
            apObject->mpModelMatrix = apObject->GetModelMatrix(nullptr);
        }
        else
        {
            // Runs before the matrix is fetched, so that the stored matrix includes what this
            // update changes. A refusal drops the object, although its per-frame update has
            // already been done.
            if (!apObject->UpdateGraphicsForViewport(mpFrustum, mfFrameTime))
                return false;
            apObject->mpModelMatrix = apObject->GetModelMatrix(mpFrustum);
        }

        cBoundingVolume* pBV = apObject->GetBoundingVolume();
        const cMatrixf& mtxView = mpFrustum->GetViewMatrix();
        cVector3f vCenter = pBV->GetWorldCenter();
        if (bTransNonDecal)
        {
            // The centre of a big blended object can lie far behind its visible surface, so its
            // depth is taken where the line from the camera to the centre meets the box. With no
            // hit, the centre is used.
            cVector3f vHit;
            float fT = 0;
            if (cMath::CheckAABBLineIntersection(pBV->GetMin(), pBV->GetMax(),
                                                 mpFrustum->GetOrigin(), vCenter, &vHit, &fT))
                vCenter = vHit;
        }
        apObject->mfViewSpaceZ = cMath::MatrixMul(mtxView, vCenter).z;

        // Done before the split by type, so lights and fog areas that use queries are listed too.
        if (apObject->UsesOcclusionQuery())
            mvOcclusionQueryObjects.push_back(apObject);

        if (lRenderType == eRenderableType_Light)
        {
            mvLights.push_back(static_cast<iLight*>(apObject));
            return true;
        }
        if (lRenderType == eRenderableType_FogArea)
        {
            mvFogAreas.push_back(static_cast<cFogArea*>(apObject));
            return true;
        }
        // These are updated and accepted but enter no draw list. Leaving here also ensures that
        // the code below has a material.
        if (lRenderType == eRenderableType_GuiSetEntity || pMaterial == nullptr)
            return true;

        if (pMatType->IsTranslucent())
        {
            // Decals are looked for inside the translucent branch, so a type must report both to
            // be filed as one.
            if (pMatType->IsDecal())
                mvDecalObjects.push_back(apObject);
            else
                mvTransObjects.push_back(apObject);
            return true;
        }
        mvSolidObjects.push_back(apObject);
        // Glow is a pass of its own, so a glowing solid object is listed twice; an amount of 0
        // would add nothing.
        if (pMaterial->GetTexture(eMaterialTexture_Illumination) != nullptr &&
            apObject->GetIlluminationAmount() > 0)
            mvIllumObjects.push_back(apObject);
        return true;
    }

    // Sorts just the passes named in the flags. An array whose flag is absent keeps its former
    // content.
    void cRenderList::Compile(tFlag alFlags)
    {
        if (alFlags & eRenderListCompileFlag_Z)
            CompileArray(eRenderListType_Z);
        if (alFlags & eRenderListCompileFlag_Diffuse)
            CompileArray(eRenderListType_Diffuse);
        if (alFlags & eRenderListCompileFlag_Decal)
            CompileArray(eRenderListType_Decal);
        if (alFlags & eRenderListCompileFlag_Illumination)
            CompileArray(eRenderListType_Illumination);
        if (alFlags & eRenderListCompileFlag_Translucent)
        {
            // Must come before the sort, because it writes the placements that SortTranslucent
            // compares ahead of depth.
            FindNearestLargeSurfacePlane();
            CompileArray(eRenderListType_Translucent);
        }
    }

    void cRenderList::CompileArray(eRenderListType aType)
    {
        if (aType < 0 || aType >= eRenderListType_LastEnum)
            return;
        const tRenderableVec* pSource = nullptr;
        switch (aType)
        {
        case eRenderListType_Z:
        case eRenderListType_Diffuse:
            pSource = &mvSolidObjects;
            break;
        case eRenderListType_Translucent:
            pSource = &mvTransObjects;
            break;
        case eRenderListType_Decal:
            pSource = &mvDecalObjects;
            break;
        default:
            pSource = &mvIllumObjects;
            break;
        }
        tRenderableVec& vArray = mvSortedArrays[aType];
        // Sorting a copy leaves the source intact, so the solid objects can be ordered by depth
        // for one pass and by state for another.
        vArray.assign(pSource->begin(), pSource->end());
        std::sort(vArray.begin(), vArray.end(), vSortFunctions[aType]);
    }

    // Finds the nearest large one-sided surface facing the camera and marks the translucent
    // objects by the side of its plane they are on. Depth alone can misplace objects close to a
    // wide surface, whose single depth value may be taken far from them.
    void cRenderList::FindNearestLargeSurfacePlane()
    {
        const cVector3f vCamPos = mpFrustum->GetOrigin();
        iRenderable* pBest = nullptr;
        cPlanef bestPlane;
        float fBestDist = 0;

        for (iRenderable* pObj : mvTransObjects)
        {
            // The material can be used without a null test, because AddObject puts no object
            // lacking one into this list.
            if (pObj->GetRenderType() != eRenderableType_SubMesh ||
                !pObj->GetMaterial()->GetLargeTransparentSurface())
                continue;
            auto* pEntity = dynamic_cast<cSubMeshEntity*>(pObj);
            cSubMesh* pSubMesh = pEntity != nullptr ? pEntity->GetSubMesh() : nullptr;
            if (pSubMesh == nullptr || !pSubMesh->GetIsOneSided())
                continue;

            const cMatrixf& mtxWorld = pObj->GetWorldMatrix();
            cVector3f vNormal =
                cMath::MatrixMul(mtxWorld.GetRotation(), pSubMesh->GetOneSidedNormal());
            // A normal of almost no length is left as it is, to avoid dividing by nearly zero. A
            // zero normal then fails the facing test below.
            if (vNormal.Length() > kVectorNormalizeMinLength)
                vNormal.Normalize();
            cVector3f vPoint = cMath::MatrixMul(mtxWorld, pSubMesh->GetOneSidedPoint());
            // Negative means the camera is on the side the normal points to. Surfaces seen edge-on
            // or from behind are skipped, so the distance compared below is positive.
            if (cMath::Vector3Dot(vPoint - vCamPos, vNormal) >= 0)
                continue;

            // With normal (0, 1, 0) through (0, 2, 0) the last term is -2. A camera at height 5 is
            // then at distance 3, an object centred at height 1 gets placement -1 and one at
            // height 4 gets 1.
            cPlanef plane(vNormal.x, vNormal.y, vNormal.z, -cMath::Vector3Dot(vPoint, vNormal));
            float fDist = cMath::PlaneToPointDist(plane, vCamPos);
            if (pBest == nullptr || fDist < fBestDist)
            {
                pBest = pObj;
                bestPlane = plane;
                fBestDist = fDist;
            }
        }

        for (iRenderable* pObj : mvTransObjects)
        {
            // Also written when no surface was found, so that a placement from an earlier view
            // does not linger.
            if (pBest == nullptr || pObj == pBest)
            {
                pObj->mlLargePlanePlacement = 0;
                continue;
            }
            float fDist =
                cMath::PlaneToPointDist(bestPlane, pObj->GetBoundingVolume()->GetWorldCenter());
            // The centre decides, so an object cut by the plane goes wholly to one side; a centre
            // exactly on it counts as the camera's side.
            pObj->mlLargePlanePlacement = fDist < 0 ? -1 : 1;
        }
    }

    void cRenderList::Clear()
    {
        mvOcclusionQueryObjects.clear();
        mvSolidObjects.clear();
        mvTransObjects.clear();
        mvDecalObjects.clear();
        mvIllumObjects.clear();
        mvLights.clear();
        mvFogAreas.clear();
        // The sorted copies hold the same pointers; left in place, they would let a pass draw
        // objects of the previous frame.
        for (tRenderableVec& vArray : mvSortedArrays)
            vArray.clear();
    }

    // The iterator gets the address of the list's own array, so finish with it before the next
    // Clear or Compile. aType must be a real list type, as it is the index.
    cRenderableVecIterator cRenderList::GetArrayIterator(eRenderListType aType)
    {
        return cRenderableVecIterator(&mvSortedArrays[aType]);
    }

    // Reads the list as AddObject filled it, so no Compile is needed.
    cRenderableVecIterator cRenderList::GetOcclusionQueryObjectIterator()
    {
        return cRenderableVecIterator(&mvOcclusionQueryObjects);
    }

    // Answers for the compiled array: objects added but not yet compiled for this type do not
    // count.
    bool cRenderList::ArrayHasObjects(eRenderListType aType) const
    {
        return !mvSortedArrays[aType].empty();
    }

    // Logs the gathered lists, so the objects appear in order of adding and not in draw order. The
    // placement is current only after a Compile with the translucent flag.
    void cRenderList::PrintAllObjects()
    {
        auto MatName = [](iRenderable* apObj)
        {
            cMaterial* pMat = apObj->GetMaterial();
            return pMat != nullptr ? pMat->GetName().c_str() : "";
        };
        Log("---------------------------------\n");
        Log("------ RENDER LIST CONTENTS -----\n");
        Log("Trans Objects:\n");
        for (iRenderable* pObj : mvTransObjects)
            Log(" '%s' ViewspaceZ: %f LargeSurfacePlacement: %d Mat: '%s' RenderCount: %d\n",
                pObj->GetName().c_str(), pObj->mfViewSpaceZ, pObj->mlLargePlanePlacement,
                MatName(pObj), pObj->mlRenderFrameCount);
        const std::pair<const char*, tRenderableVec*> kLists[] = {
            {"Solid Objects:\n", &mvSolidObjects},
            {"Decal Objects:\n", &mvDecalObjects},
            {"Illum Objects:\n", &mvIllumObjects}};
        for (const auto& list : kLists)
        {
            Log("%s", list.first);
            for (iRenderable* pObj : *list.second)
                Log(" '%s' Mat: '%s' RenderCount: %d\n", pObj->GetName().c_str(), MatName(pObj),
                    pObj->mlRenderFrameCount);
        }
        Log("---------------------------------\n");
    }
} // namespace vyr
