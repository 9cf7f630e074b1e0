// The render list: where each renderable is filed, the once-per-frame updates, and the order
// of every sorted array.
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "RendererTestScene.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/RenderList.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "graphics/SubMesh.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/LightPoint.h"
#include "scene/SubMeshEntity.h"

using namespace vyr;

namespace
{
    // Stand-in addresses: compared and sorted, never used.
    template <class T> T* Fake(int alIndex)
    {
        // Each type T gets its own array, so indices must stay within 0 to 63 and are comparable
        // only within one type. The same index gives the same address, which is how tests share a
        // texture or buffer, and a higher index gives a higher address.
        static char vSlots[64];
        return reinterpret_cast<T*>(&vSlots[alIndex]);
    }

    // A type whose programs are handed out per material by the test.
    class cListTestType : public vyrtest::cStubMaterialType
    {
    public:
        // The two flags decide where the list files an object: neither set means solid,
        // translucent alone means the translucent list, and translucent with decal means the decal
        // list.
        cListTestType(bool abTranslucent, bool abDecal)
        {
            SetTranslucent(abTranslucent);
            SetDecal(abDecal);
            SetName("listtest");
        }
        iTexture* GetTextureForUnit(cMaterial* apMaterial, eMaterialRenderMode, int alUnit) override
        {
            // Ignores the render mode and offers only the diffuse texture, in unit 0, so the
            // texture a sort sees is the one the test gave the material.
            return alUnit == 0 ? apMaterial->GetTexture(eMaterialTexture_Diffuse) : nullptr;
        }
        iGpuProgram* GetGpuProgram(cMaterial* apMaterial, eMaterialRenderMode, char) override
        {
            // A material without an entry gets null, as in the tests that do not care about
            // programs. find() is used so that asking does not add an entry.
            auto it = m_mapPrograms.find(apMaterial);
            return it != m_mapPrograms.end() ? it->second : nullptr;
        }

        std::map<cMaterial*, iGpuProgram*> m_mapPrograms;
    };

    // A renderable whose material, type, buffer and per-view answer are set by the test, and which
    // counts how often the list updates it. It does not own the material or the buffer.
    class cListObject : public iRenderable
    {
    public:
        cListObject(cMaterial* apMaterial, const cVector3f& avPos,
                    int alType = eRenderableType_SubMesh)
            : iRenderable("obj"), mpMaterial(apMaterial), mlType(alType)
        {
            // A box of 0.2 units a side around the position: small enough to lie clearly on one
            // side of the surfaces used in the translucent test.
            GetBoundingVolume()->SetLocalMinMax(cVector3f(-0.1f), cVector3f(0.1f));
            SetPosition(avPos);
        }
        tString GetEntityType() override { return "ListObject"; }
        cMaterial* GetMaterial() override { return mpMaterial; }
        iVertexBuffer* GetVertexBuffer() override { return mpVtxBuffer; }
        cMatrixf* GetModelMatrix(cFrustum*) override { return &GetWorldMatrix(); }
        int GetRenderType() override { return mlType; }
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }
        void UpdateGraphicsForFrame(float) override { ++mlFrameUpdates; }
        bool UpdateGraphicsForViewport(cFrustum*, float) override
        {
            // Counted before answering, so a refused update shows up as well.
            ++mlViewUpdates;
            return mbViewAnswer;
        }
        bool UsesOcclusionQuery() override { return mbUsesQuery; }

        cMaterial* mpMaterial;
        int mlType;
        iVertexBuffer* mpVtxBuffer = nullptr;
        // False makes the object refuse the view; the list must then leave it out altogether.
        bool mbViewAnswer = true;
        bool mbUsesQuery = false;
        int mlFrameUpdates = 0;
        int mlViewUpdates = 0;
    };

    // Differs from a plain point light only in asking for an occlusion query, so one object can
    // show that a light is filed both as a light and as a query object.
    class cQueryLight : public cLightPoint
    {
    public:
        cQueryLight() : cLightPoint("lamp", nullptr) {}
        bool UsesOcclusionQuery() override { return true; }
    };

    class RenderListTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // At the origin looking down -z: view depth is the world z.
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 100, 1, 1, false), cMatrixf::Identity, 100,
                0.1f, 1, 1, cVector3f(0, 0, 0));
            mList.Setup(0.016f, &mFrustum);
            // The frame counter is static and runs on from test to test. Raising it starts a new
            // frame before a test adds its first object, since the per-frame updates are tied to
            // this number.
            ++iRenderer::mlRenderFrameCount;
        }

        // The fixture keeps ownership and the returned pointer stays valid until the test ends:
        // when the vector grows it moves the unique_ptrs, not the materials.
        cMaterial* NewMaterial(cListTestType* apType,
                               eMaterialAlphaMode aAlpha = eMaterialAlphaMode_Solid)
        {
            mvMaterials.push_back(std::make_unique<cMaterial>("m", L"m", nullptr, nullptr, apType));
            cMaterial* pMat = mvMaterials.back().get();
            // Several tests set made-up texture addresses, which the material must not try to
            // destroy.
            pMat->SetAutoDestroyTextures(false);
            pMat->SetAlphaMode(aAlpha);
            return pMat;
        }
        // Ownership is as for NewMaterial. The order of creation is also the order in which some
        // tests add the objects to the list.
        cListObject* NewObject(cMaterial* apMat, const cVector3f& avPos,
                               int alType = eRenderableType_SubMesh)
        {
            mvObjects.push_back(std::make_unique<cListObject>(apMat, avPos, alType));
            return mvObjects.back().get();
        }

        // Members are destroyed in reverse order: objects first, then the materials they point to,
        // and these types last, because each material points to its type.
        cListTestType mSolidType{false, false};
        cListTestType mTransType{true, false};
        cListTestType mDecalType{true, true};
        cFrustum mFrustum;
        cRenderList mList;
        std::vector<std::unique_ptr<cMaterial>> mvMaterials;
        std::vector<std::unique_ptr<cListObject>> mvObjects;
    };

    bool Holds(const tRenderableVec& avList, iRenderable* apObj)
    {
        return std::find(avList.begin(), avList.end(), apObj) != avList.end();
    }
} // namespace

// One object for each way of filing, with the lists compared as whole vectors. That checks
// membership and also that the lists keep the order of adding.
TEST_F(RenderListTest, ObjectsAreFiledByKind)
{
    cMaterial* pSolid = NewMaterial(&mSolidType);
    cMaterial* pIllum = NewMaterial(&mSolidType);
    pIllum->SetTexture(eMaterialTexture_Illumination, Fake<iTexture>(1));
    cMaterial* pTrans = NewMaterial(&mTransType);
    cMaterial* pDecal = NewMaterial(&mDecalType);

    cListObject* pSolidObj = NewObject(pSolid, cVector3f(0, 0, -5));
    cListObject* pLit = NewObject(pIllum, cVector3f(0, 0, -5));
    // pLit and pDark share a material with an illumination texture and differ only in amount. Both
    // are solid, but only the one above zero is also an illumination object.
    pLit->SetIlluminationAmount(0.5f);
    cListObject* pDark = NewObject(pIllum, cVector3f(0, 0, -5));
    pDark->SetIlluminationAmount(0);
    cListObject* pTransObj = NewObject(pTrans, cVector3f(0, 0, -5));
    cListObject* pDecalObj = NewObject(pDecal, cVector3f(0, 0, -5));
    cQueryLight light;
    light.SetPosition(cVector3f(0, 0, -5));
    // The lists hold iRenderable pointers, so the light is compared through its base; mvLights is
    // checked against the light itself.
    iRenderable* pLight = &light;
    // Has an ordinary solid material, so it is the render type alone that keeps it out of the
    // lists. The next object has no material at all and must be passed over without a crash.
    cListObject* pGui = NewObject(pSolid, cVector3f(0, 0, -5), eRenderableType_GuiSetEntity);
    cListObject* pBare = NewObject(nullptr, cVector3f(0, 0, -5));
    // Refused by their per-view update: in no list at all.
    cListObject* pRefusedSolid = NewObject(pSolid, cVector3f(0, 0, -5));
    cListObject* pRefusedDecal = NewObject(pDecal, cVector3f(0, 0, -5));
    cListObject* pRefusedBare = NewObject(nullptr, cVector3f(0, 0, -5));
    for (cListObject* pObj : {pRefusedSolid, pRefusedDecal, pRefusedBare})
    {
        pObj->mbViewAnswer = false;
        // Asking for a query as well makes the check stricter: if the refusal came after the query
        // step, these objects would turn up among the query objects.
        pObj->mbUsesQuery = true;
    }
    // The translucent pass runs the per-view update itself; the list must not.
    pTransObj->mbViewAnswer = false;

    for (auto& pObj : mvObjects)
        mList.AddObject(pObj.get());
    mList.AddObject(pLight);

    // pLit is in two lists at once: illumination comes on top of the solid entry and does not
    // replace it.
    EXPECT_EQ((tRenderableVec{pSolidObj, pLit, pDark}), mList.GetSolidObjects());
    EXPECT_EQ((tRenderableVec{pLit}), mList.GetIllumObjects());
    EXPECT_EQ((tRenderableVec{pTransObj}), mList.GetTransObjects());
    // The object was set to refuse, so being listed and having a count of zero both show that its
    // update was not called.
    EXPECT_EQ(0, pTransObj->mlViewUpdates);
    EXPECT_EQ((tRenderableVec{pDecalObj}), mList.GetDecalObjects());
    EXPECT_EQ((tRenderableVec{pLight}), mList.GetOcclusionQueryObjects());
    ASSERT_EQ(1u, mList.mvLights.size());
    EXPECT_EQ(&light, mList.mvLights[0]);
    for (const tRenderableVec* pList : {&mList.GetSolidObjects(), &mList.GetTransObjects(),
                                        &mList.GetDecalObjects(), &mList.GetIllumObjects()})
    {
        EXPECT_FALSE(Holds(*pList, pGui));
        EXPECT_FALSE(Holds(*pList, pBare));
    }

    // The light is a local of this test while mList belongs to the fixture, so clearing also drops
    // the pointers to it.
    mList.Clear();
    EXPECT_TRUE(mList.GetSolidObjects().empty());
    EXPECT_TRUE(mList.GetOcclusionQueryObjects().empty());
    EXPECT_TRUE(mList.mvLights.empty());
}

// Two lists stand for two views of the same frame. What makes an update "per frame" is the
// renderer's frame counter, not the list, so the second list must see that the work is done.
TEST_F(RenderListTest, PerFrameUpdatesRunOnceHoweverManyViewsAddTheObject)
{
    cMaterial* pSolid = NewMaterial(&mSolidType);
    cListObject* pObj = NewObject(pSolid, cVector3f(0, 0, -5));

    cRenderList reflectionList;
    reflectionList.Setup(0.016f, &mFrustum);
    mList.AddObject(pObj);
    reflectionList.AddObject(pObj);
    EXPECT_EQ(1, pObj->mlFrameUpdates);
    // The per-view update does run for each list, since its answer may differ from one frustum to
    // the next.
    EXPECT_EQ(2, pObj->mlViewUpdates);
    // The material is stamped with the current frame number when the object is added.
    EXPECT_EQ(iRenderer::mlRenderFrameCount, pSolid->GetRenderFrameCount());

    // Raising the counter is what allows the next update. Clear() alone empties the list but does
    // not begin a new frame.
    ++iRenderer::mlRenderFrameCount;
    mList.Clear();
    mList.AddObject(pObj);
    EXPECT_EQ(2, pObj->mlFrameUpdates);
    EXPECT_EQ(iRenderer::mlRenderFrameCount, pSolid->GetRenderFrameCount());
}

// Fills the list with mixed objects and checks rules of order, not exact sequences. The seed fixes
// the generator, but the standard distributions may turn its numbers into different values on
// another standard library.
TEST_F(RenderListTest, EverySortedArrayKeepsItsOrder)
{
    // A seeded mix of shared programs, textures, buffers and depths.
    std::mt19937 rng(1234);
    // Both ends are included, so the result is a valid index into the four materials of each kind.
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_real_distribution<float> depth(-60, -1);
    std::vector<cMaterial*> vSolid, vTrans, vDecal;
    for (int i = 0; i < 4; ++i)
    {
        cMaterial* pMat =
            NewMaterial(&mSolidType, i % 2 ? eMaterialAlphaMode_Trans : eMaterialAlphaMode_Solid);
        pMat->SetTexture(eMaterialTexture_Diffuse, Fake<iTexture>(i % 2));
        pMat->SetTexture(eMaterialTexture_Illumination, Fake<iTexture>(10 + i % 2));
        // With i % 2 for textures and i / 2 for programs, the four materials cover each pairing
        // once: textures 0, 1, 0, 1 with programs 20, 20, 21, 21. Sorting by only one of the two
        // would leave the other mixed.
        mSolidType.m_mapPrograms[pMat] = Fake<iGpuProgram>(20 + i / 2);
        pMat->Compile();
        vSolid.push_back(pMat);
        vTrans.push_back(NewMaterial(&mTransType));
        cMaterial* pDecal = NewMaterial(&mDecalType);
        // Four decal materials share two textures, so grouping has to go by texture and not by
        // material.
        pDecal->SetTexture(eMaterialTexture_Illumination, Fake<iTexture>(30 + i % 2));
        vDecal.push_back(pDecal);
    }
    // Each round adds one solid, one translucent and one decal object at the same position, so
    // each array checked below must end up with 60 entries.
    for (int i = 0; i < 60; ++i)
    {
        cVector3f vPos(static_cast<float>(pick(rng)), 0, depth(rng));
        cListObject* pObj = NewObject(vSolid[pick(rng)], vPos);
        pObj->mpVtxBuffer = Fake<iVertexBuffer>(40 + pick(rng));
        // Gives 0.1, 0.35, 0.6 or 0.85. The added 0.1 keeps the amount above zero; an amount of
        // zero would keep the object out of the illumination array and break its count of 60.
        pObj->SetIlluminationAmount(static_cast<float>(pick(rng)) * 0.25f + 0.1f);
        NewObject(vTrans[pick(rng)], vPos);
        NewObject(vDecal[pick(rng)], vPos)->mpVtxBuffer = Fake<iVertexBuffer>(40 + pick(rng) % 2);
    }
    for (auto& pObj : mvObjects)
        mList.AddObject(pObj.get());
    // One flag for each array read below.
    mList.Compile(eRenderListCompileFlag_Z | eRenderListCompileFlag_Diffuse |
                  eRenderListCompileFlag_Translucent | eRenderListCompileFlag_Decal |
                  eRenderListCompileFlag_Illumination);

    const tRenderableVec& vZ = mList.GetArray(eRenderListType_Z);
    // Only the objects with the solid type are here; the translucent and decal ones are not part
    // of the depth array.
    ASSERT_EQ(60u, vZ.size());
    for (size_t i = 1; i < vZ.size(); ++i)
    {
        cMaterial* pA = vZ[i - 1]->GetMaterial();
        cMaterial* pB = vZ[i]->GetMaterial();
        ASSERT_LE(pA->GetAlphaMode(), pB->GetAlphaMode());
        // Solid objects near to far.
        if (pB->GetAlphaMode() == eMaterialAlphaMode_Solid)
        {
            // View z is negative in front of the camera, so near to far means falling values, such
            // as -5 before -20.
            EXPECT_GE(vZ[i - 1]->mfViewSpaceZ, vZ[i]->mfViewSpaceZ);
        }
    }

    // Diffuse: each program, and within it each texture, comes in one run.
    const tRenderableVec& vDiffuse = mList.GetArray(eRenderListType_Diffuse);
    ASSERT_EQ(60u, vDiffuse.size());
    // Keys whose run has already begun. Inserting happens only where a run starts, so a failed
    // insert means the same key appeared earlier, was interrupted and has come back.
    std::set<std::pair<iGpuProgram*, iTexture*>> setSeen;
    std::set<iGpuProgram*> setProgramsSeen;
    for (size_t i = 0; i < vDiffuse.size(); ++i)
    {
        cMaterial* pMat = vDiffuse[i]->GetMaterial();
        auto key = std::make_pair(pMat->GetProgram(0, eMaterialRenderMode_Diffuse),
                                  pMat->GetTextureInUnit(eMaterialRenderMode_Diffuse, 0));
        // The first entry continues nothing, and the i > 0 test also keeps the index from going
        // below zero.
        bool bContinues = i > 0 && vDiffuse[i - 1]->GetMaterial()->GetProgram(
                                       0, eMaterialRenderMode_Diffuse) == key.first;
        if (!bContinues)
        {
            EXPECT_TRUE(setProgramsSeen.insert(key.first).second) << "program split at " << i;
        }
        // A texture run ends when the program changes too, even if the texture stays the same,
        // because the key is the pair.
        bool bSameKey = i > 0 &&
                        vDiffuse[i - 1]->GetMaterial()->GetTextureInUnit(
                            eMaterialRenderMode_Diffuse, 0) == key.second &&
                        bContinues;
        if (!bSameKey)
        {
            EXPECT_TRUE(setSeen.insert(key).second) << "texture split at " << i;
        }
    }

    // Translucent: no large surface, so all placements 0 and far to near.
    const tRenderableVec& vTransSorted = mList.GetArray(eRenderListType_Translucent);
    ASSERT_EQ(60u, vTransSorted.size());
    for (size_t i = 0; i < vTransSorted.size(); ++i)
    {
        EXPECT_EQ(0, vTransSorted[i]->mlLargePlanePlacement);
        if (i > 0)
        {
            // The opposite direction to the solid objects: values rise from about -60 towards -1,
            // so that farther surfaces are drawn before those that blend over them.
            EXPECT_LE(vTransSorted[i - 1]->mfViewSpaceZ, vTransSorted[i]->mfViewSpaceZ);
        }
    }

    // Decal and illumination: grouped by illumination texture, buffer and matrix; then by
    // position and by amount.
    auto SameState = [](iRenderable* a, iRenderable* b)
    {
        return a->GetMaterial()->GetTexture(eMaterialTexture_Illumination) ==
                   b->GetMaterial()->GetTexture(eMaterialTexture_Illumination) &&
               a->GetVertexBuffer() == b->GetVertexBuffer() && a->mpModelMatrix == b->mpModelMatrix;
    };
    const tRenderableVec& vDecalSorted = mList.GetArray(eRenderListType_Decal);
    ASSERT_EQ(60u, vDecalSorted.size());
    for (size_t i = 1; i < vDecalSorted.size(); ++i)
    {
        iTexture* pA =
            vDecalSorted[i - 1]->GetMaterial()->GetTexture(eMaterialTexture_Illumination);
        iTexture* pB = vDecalSorted[i]->GetMaterial()->GetTexture(eMaterialTexture_Illumination);
        // std::less gives a total order over unrelated pointers, which the plain operator does not
        // promise. The negated form lets neighbours share a texture and fails only when the order
        // goes backwards.
        EXPECT_FALSE(std::less<iTexture*>()(pB, pA));
        if (SameState(vDecalSorted[i - 1], vDecalSorted[i]))
        {
            EXPECT_LE(vDecalSorted[i - 1]->GetWorldPosition().x,
                      vDecalSorted[i]->GetWorldPosition().x);
        }
    }
    const tRenderableVec& vIllum = mList.GetArray(eRenderListType_Illumination);
    ASSERT_EQ(60u, vIllum.size());
    for (size_t i = 1; i < vIllum.size(); ++i)
    {
        if (SameState(vIllum[i - 1], vIllum[i]))
        {
            EXPECT_LE(vIllum[i - 1]->GetIlluminationAmount(), vIllum[i]->GetIlluminationAmount());
        }
    }
}

// One large surface is picked as the divider, and each translucent object gets a placement from
// it: -1 below, 0 for the surface itself, 1 above. Sorting goes by placement first and by depth
// second.
TEST_F(RenderListTest, NearestLargeSurfaceFacingTheCameraSplitsTheTranslucentOrder)
{
    cMaterial* pWater = NewMaterial(&mTransType);
    pWater->SetLargeTransparentSurface(true);
    cMaterial* pGlass = NewMaterial(&mTransType);

    // Flat one-sided squares at the given height, their face up or down.
    std::vector<std::unique_ptr<cSubMesh>> vSubMeshes;
    std::vector<std::unique_ptr<cSubMeshEntity>> vSurfaces;
    // The normal's sign decides which side the surface faces. Its own point is the origin, and the
    // entity's matrix moves it to the wanted height at z -6.
    auto Surface = [&](float afY, float afNormalY)
    {
        vSubMeshes.push_back(std::make_unique<cSubMesh>("surface", nullptr));
        cSubMesh* pSubMesh = vSubMeshes.back().get();
        pSubMesh->SetIsOneSided(true);
        pSubMesh->SetOneSidedNormal(cVector3f(0, afNormalY, 0));
        pSubMesh->SetOneSidedPoint(cVector3f(0, 0, 0));
        vSurfaces.push_back(
            std::make_unique<cSubMeshEntity>("surface", nullptr, pSubMesh, nullptr));
        cSubMeshEntity* pEntity = vSurfaces.back().get();
        pEntity->SetCustomMaterial(pWater, false);
        // The box has no thickness, so the surface lies exactly at afY and the comparison with
        // other heights is clear.
        pEntity->GetBoundingVolume()->SetLocalMinMax(cVector3f(-2, 0, -2), cVector3f(2, 0, 2));
        pEntity->SetMatrix(cMath::MatrixTranslate(cVector3f(0, afY, -6)));
        return pEntity;
    };
    // The camera is at the origin: the nearest surface facing it wins, one facing away is
    // passed over though it is nearer still.
    cSubMeshEntity* pNear = Surface(-1, 1);
    cSubMeshEntity* pFar = Surface(-2, 1);
    cSubMeshEntity* pAway = Surface(-0.5f, -1);
    // Two glass objects lie below the divider at height -3 and two above it at 0, each pair with
    // one far and one near, so both sort keys are put to the test.
    cListObject* pDeepFar = NewObject(pGlass, cVector3f(0, -3, -9));
    cListObject* pDeepNear = NewObject(pGlass, cVector3f(0, -3, -4));
    cListObject* pHighFar = NewObject(pGlass, cVector3f(0, 0, -9));
    cListObject* pHighNear = NewObject(pGlass, cVector3f(0, 0, -4));

    // Added out of order on purpose: the object that has to come last is added first, so a list
    // left unsorted would fail.
    for (iRenderable* pObj :
         std::vector<iRenderable*>{pHighNear, pAway, pDeepNear, pNear, pHighFar, pFar, pDeepFar})
        mList.AddObject(pObj);
    mList.Compile(eRenderListCompileFlag_Translucent);

    // Large surfaces that are not the divider are placed like any other object: pFar at -2 is
    // below -1 and gets -1, pAway at -0.5 is above and gets 1.
    const std::pair<iRenderable*, int> kPlacements[] = {{pNear, 0},      {pFar, -1}, {pDeepFar, -1},
                                                        {pDeepNear, -1}, {pAway, 1}, {pHighFar, 1},
                                                        {pHighNear, 1}};
    for (const auto& c : kPlacements)
        EXPECT_EQ(c.second, c.first->mlLargePlanePlacement) << c.first->GetWorldPosition().y;

    // Below the surface first, then the surface, then above it; each group back to front.
    const tRenderableVec& vSorted = mList.GetArray(eRenderListType_Translucent);
    ASSERT_EQ(7u, vSorted.size());
    // Three objects have placement -1, so the divider comes at index 3 with the other three after
    // it.
    EXPECT_EQ(pNear, vSorted[3]);
    for (size_t i = 1; i < vSorted.size(); ++i)
    {
        const int lA = vSorted[i - 1]->mlLargePlanePlacement;
        const int lB = vSorted[i]->mlLargePlanePlacement;
        // Stops at the first break between groups, since the depth check below means something
        // only while the groups are in order. Depth is compared only inside a group: a near object
        // below the surface still comes before a far one above it.
        ASSERT_LE(lA, lB) << i;
        if (lA == lB)
        {
            EXPECT_LE(vSorted[i - 1]->mfViewSpaceZ, vSorted[i]->mfViewSpaceZ) << i;
        }
    }
}
