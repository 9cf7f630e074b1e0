// Planar reflections of the deferred renderer under real water: the mirrored world in the
// reflection texture and on screen, the oblique near plane, the cleared texture when no
// reflection is drawn, the distance and side planes and the scissor of the nested frame, what
// the outer frame keeps across it, and its log lines.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RendererDeferredTestScene.h"
#include "graphics/MaterialType_Water.h"
#include "graphics/SubMesh.h"
#include "scene/SubMeshEntity.h"

using namespace vyr;
using namespace deferredtest;

namespace
{
    constexpr float kPi = 3.14159265f;
    // The blue of the clear colour, which the light pass leaves under every pixel.
    constexpr float kSky = 51;

    // A quad of edge 1 in the xz plane facing +y, with the tangent frame water needs.
    iVertexBuffer* NewQuadBuffer(iLowLevelGraphics* apDevice)
    {
        iVertexBuffer* pVB =
            apDevice->CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                         eVertexBufferUsageType_Static, 4, 6);
        pVB->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
        pVB->CreateElementArray(eVertexBufferElement_Normal, eVertexBufferElementFormat_Float, 3);
        pVB->CreateElementArray(eVertexBufferElement_Texture0, eVertexBufferElementFormat_Float, 3);
        pVB->CreateElementArray(eVertexBufferElement_Texture1Tangent,
                                eVertexBufferElementFormat_Float, 4);
        const cVector3f vCorners[4] = {cVector3f(-0.5f, 0, -0.5f), cVector3f(-0.5f, 0, 0.5f),
                                       cVector3f(0.5f, 0, 0.5f), cVector3f(0.5f, 0, -0.5f)};
        for (const cVector3f& c : vCorners)
        {
            pVB->AddVertexVec3f(eVertexBufferElement_Position, c);
            pVB->AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(0, 1, 0));
            pVB->AddVertexVec3f(eVertexBufferElement_Texture0,
                                cVector3f(c.x + 0.5f, c.z + 0.5f, 0));
            pVB->AddVertexVec4f(eVertexBufferElement_Texture1Tangent, cVector3f(1, 0, 0), 1);
        }
        // Clockwise seen from above: the front faces up.
        for (unsigned int lIdx : {3u, 2u, 0u, 2u, 1u, 0u})
            pVB->AddIndex(lIdx);
        pVB->Compile(0);
        return pVB;
    }

    // One face, no back: what a mirrored view culls when it forgets to turn the winding round.
    class cMeshQuad : public iRenderable
    {
    public:
        cMeshQuad(iLowLevelGraphics* apDevice, cMaterial* apMaterial, const cMatrixf& a_mtxWorld)
            : iRenderable("quad"), mpMaterial(apMaterial), mpBuffer(NewQuadBuffer(apDevice))
        {
            GetBoundingVolume()->SetLocalMinMax(cVector3f(-0.5f, -0.01f, -0.5f),
                                                cVector3f(0.5f, 0.01f, 0.5f));
            SetMatrix(a_mtxWorld);
        }
        tString GetEntityType() override { return "Quad"; }
        cMaterial* GetMaterial() override { return mpMaterial; }
        iVertexBuffer* GetVertexBuffer() override { return mpBuffer.get(); }
        cMatrixf* GetModelMatrix(cFrustum*) override { return &GetWorldMatrix(); }
        int GetRenderType() override { return eRenderableType_SubMesh; }
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

    private:
        cMaterial* mpMaterial;
        std::unique_ptr<iVertexBuffer> mpBuffer;
    };

    // Counts the once-a-frame update the render list gives what it takes.
    class cCountingBox : public cMeshBox
    {
    public:
        using cMeshBox::cMeshBox;
        void UpdateGraphicsForFrame(float) override { ++mlFrameUpdates; }
        int mlFrameUpdates = 0;
    };

    // Water whose refraction and reflection units are those of the renderer under test (the
    // graphics module of these tests has no renderers of its own).
    class cTestWaterType : public cMaterialType_Water
    {
    public:
        using cMaterialType_Water::cMaterialType_Water;
        iTexture* GetTextureForUnit(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                    int alUnit) override
        {
            if ((alUnit == 2 || alUnit == 3) && mpRenderer != nullptr &&
                (aMode == eMaterialRenderMode_Diffuse || aMode == eMaterialRenderMode_DiffuseFog))
                return alUnit == 2 ? mpRenderer->GetRefractionTexture()
                                   : mpRenderer->GetReflectionTexture();
            return cMaterialType_Water::GetTextureForUnit(apMaterial, aMode, alUnit);
        }
        iRenderer* mpRenderer = nullptr;
    };

    // A water surface as a loaded map has it: a one-sided sub mesh and its entity.
    struct cWater
    {
        std::unique_ptr<cSubMesh> mpSubMesh;
        std::unique_ptr<cSubMeshEntity> mpEntity;
    };

    class RendererDeferredReflection : public DeferredScene
    {
    protected:
        void SetUp() override
        {
            DeferredScene::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            mbRefractionBefore = iRenderer::mbRefractionEnabled;
            mlDivBefore = iRenderer::mlReflectionSizeDiv;
            iRenderer::mbRefractionEnabled = true;
            iRenderer::mlReflectionSizeDiv = 2;
            mpWaterType = std::make_unique<cTestWaterType>(mpGraphics.get(), mpResources.get());
            mpWaterType->SetName("water");
            mpWaterType->LoadData();
            ASSERT_TRUE(LoadRenderer());
            mpWaterType->mpRenderer = mpRenderer.get();
            mSettings.mClearColor = cColor(0, 0, kSky / 255.0f, 1);
            Look(0.4f);
        }

        void TearDown() override
        {
            mpRenderer.reset();
            for (cWater& water : mvWater)
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)
                    ->Remove(water.mpEntity.get());
            for (auto& pQuad : mvQuads)
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(pQuad.get());
            mvWater.clear();
            mvQuads.clear();
            mvWaterMaterials.clear();
            if (mpWaterType)
                mpWaterType->DestroyData();
            mpWaterType.reset();
            DeferredScene::TearDown();
            iRenderer::mbRefractionEnabled = mbRefractionBefore;
            iRenderer::mlReflectionSizeDiv = mlDivBefore;
        }

        // The camera two units above the water at z = 4, looking down -z tilted down by the
        // angle.
        void Look(float afPitch, const cVector3f& avPos = cVector3f(0, 2, 4))
        {
            const float fAspect = static_cast<float>(kW) / kH;
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 50, 1, fAspect, false),
                cMath::MatrixMul(cMath::MatrixRotateX(afPitch), cMath::MatrixTranslate(avPos * -1)),
                50, 0.1f, 1, fAspect, avPos);
        }

        // Pure reflection: full Fresnel, no ripples, no offset.
        cMaterial* WaterMaterial(float afFadeEnd, bool abOcclusionCull)
        {
            auto pMaterial = std::make_unique<cMaterial>(
                "water.mat", L"water.mat", mpGraphics.get(), mpResources.get(), mpWaterType.get());
            pMaterial->SetAutoDestroyTextures(false);
            pMaterial->SetTexture(eMaterialTexture_Diffuse, FlatTexture(255, 255, 255));
            pMaterial->SetTexture(eMaterialTexture_NMap, FlatTexture(128, 128, 255));
            cResourceVarsObject vars;
            vars.SetUserVariable("FrenselBias", "1");
            vars.SetUserVariable("RefractionScale", "0");
            vars.SetUserVariable("WaveAmplitude", "0");
            vars.SetUserVariable("ReflectionFadeEnd", std::to_string(afFadeEnd));
            vars.SetUserVariable("OcclusionCullWorldReflection",
                                 abOcclusionCull ? "true" : "false");
            pMaterial->LoadVariablesFromVarsObject(&vars);
            pMaterial->Compile();
            mvWaterMaterials.push_back(std::move(pMaterial));
            return mvWaterMaterials.back().get();
        }

        // A water square of the edge at y = 0.
        cSubMeshEntity* AddWater(cMaterial* apMaterial, const cVector3f& avCentre, float afEdge)
        {
            cWater water;
            water.mpSubMesh = std::make_unique<cSubMesh>("water", nullptr);
            water.mpSubMesh->SetVertexBuffer(NewQuadBuffer(mpDevice));
            water.mpSubMesh->CheckOneSided();
            EXPECT_TRUE(water.mpSubMesh->GetIsOneSided());
            EXPECT_NEAR(1, water.mpSubMesh->GetOneSidedNormal().y, 1e-5f);
            water.mpEntity =
                std::make_unique<cSubMeshEntity>("water", nullptr, water.mpSubMesh.get(), nullptr);
            water.mpEntity->SetCustomMaterial(apMaterial, false);
            water.mpEntity->GetBoundingVolume()->SetLocalMinMax(cVector3f(-0.5f, 0, -0.5f),
                                                                cVector3f(0.5f, 0, 0.5f));
            water.mpEntity->SetMatrix(Placed(avCentre, cVector3f(afEdge, 1, afEdge)));
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(water.mpEntity.get());
            mvWater.push_back(std::move(water));
            return mvWater.back().mpEntity.get();
        }

        // Self-lit, so that the frame is not black without lights.
        cMaterial* Glowing(unsigned char r, unsigned char g, unsigned char b)
        {
            return MakeMaterial(mpSolid.get(),
                                {{eMaterialTexture_Diffuse, FlatTexture(r, g, b)},
                                 {eMaterialTexture_Illumination, FlatTexture(r, g, b)}});
        }

        cMeshQuad* AddQuad(cMaterial* apMaterial, const cMatrixf& a_mtxWorld)
        {
            mvQuads.push_back(std::make_unique<cMeshQuad>(mpDevice, apMaterial, a_mtxWorld));
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(mvQuads.back().get());
            return mvQuads.back().get();
        }

        // The screen pixel (top-left origin) where the camera sees the point.
        cVector2l ScreenOf(const cVector3f& avWorld) const
        {
            const cVector3f vNdc = cMath::MatrixMulDivideW(mFrustum.GetViewProjMatrix(), avWorld);
            return cVector2l(static_cast<int>((vNdc.x + 1) * 0.5f * kW),
                             static_cast<int>((1 - vNdc.y) * 0.5f * kH));
        }

        // A texel of the reflection texture under a screen pixel, in bytes.
        std::vector<float> ReflectionUnder(const cVector2l& avPixel)
        {
            return ReadRectTexel(mpRenderer->GetReflectionTexture(), avPixel.x / 2, avPixel.y / 2,
                                 false);
        }

        cRenderSettings* Reflection() { return mSettings.mpReflectionSettings; }

        bool ListedInReflection(iRenderable* apObject)
        {
            const tRenderableVec& v = Reflection()->mpRenderList->GetArray(eRenderListType_Diffuse);
            return std::find(v.begin(), v.end(), apObject) != v.end();
        }

        std::unique_ptr<cTestWaterType> mpWaterType;
        std::vector<std::unique_ptr<cMaterial>> mvWaterMaterials;
        std::vector<cWater> mvWater;
        std::vector<std::unique_ptr<cMeshQuad>> mvQuads;
        bool mbRefractionBefore = true;
        int mlDivBefore = 2;
    };

    ::testing::AssertionResult IsColour(const std::vector<float>& avTexel, float r, float g,
                                        float b)
    {
        const float vWant[3] = {r, g, b};
        for (int i = 0; i < 3; ++i)
            if (std::fabs(avTexel[i] - vWant[i]) > 3)
                return ::testing::AssertionFailure()
                       << "(" << avTexel[0] << ", " << avTexel[1] << ", " << avTexel[2]
                       << ") is not (" << r << ", " << g << ", " << b << ")";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult IsColour(const GLTestContext::Pixel& aPixel, float r, float g,
                                        float b)
    {
        return IsColour(std::vector<float>{static_cast<float>(aPixel.r),
                                           static_cast<float>(aPixel.g),
                                           static_cast<float>(aPixel.b)},
                        r, g, b);
    }

    size_t Count(const std::string& asText, const std::string& asWhat)
    {
        size_t lCount = 0;
        for (size_t lPos = asText.find(asWhat); lPos != std::string::npos;
             lPos = asText.find(asWhat, lPos + 1))
            ++lCount;
        return lCount;
    }
} // namespace

// A red box and a one-sided red wall above the water show up where their mirror images fall;
// a green box under the water, between the mirrored camera and the surface, does not.
TEST_F(RendererDeferredReflection, WaterShowsTheMirroredWorldAndNothingBelowItsPlane)
{
    cMaterial* pRed = Glowing(255, 0, 0);
    AddBox(pRed, Placed(cVector3f(0, 1, -1), cVector3f(1)));
    // Facing the camera: the quad's +y turned to +z.
    cMatrixf mtxWall = cMath::MatrixRotateX(kPi / 2);
    mtxWall.SetTranslation(cVector3f(2, 1, -1));
    AddQuad(pRed, mtxWall);
    // On the line from the mirrored camera (0, -2, 4) to the box, under the surface.
    AddBox(Glowing(0, 255, 0), Placed(cVector3f(0, -0.6f, 2), cVector3f(0.5f)));

    const cVector2l vBoxMirror = ScreenOf(cVector3f(0, -1, -1));
    const cVector2l vWallMirror = ScreenOf(cVector3f(2, -1, -1));
    const cVector2l vOpenWater = ScreenOf(cVector3f(-3, 0, -1));
    for (bool bOcclusionCull : {true, false})
    {
        SCOPED_TRACE(bOcclusionCull ? "occlusion culled reflection" : "frustum culled reflection");
        AddWater(WaterMaterial(0, bOcclusionCull), cVector3f(0, 0, -10), 40);
        Draw();
        Draw(); // occlusion culling settles on what the first frame saw

        EXPECT_TRUE(IsColour(ReflectionUnder(vBoxMirror), 255, 0, kSky));
        EXPECT_TRUE(IsColour(ReflectionUnder(vWallMirror), 255, 0, kSky));
        EXPECT_TRUE(IsColour(ReflectionUnder(vOpenWater), 0, 0, kSky)) << "the mirrored sky";
        EXPECT_TRUE(IsColour(GLTestContext::ReadPixel(vBoxMirror.x, vBoxMirror.y), 255, 0, kSky));
        EXPECT_TRUE(IsColour(GLTestContext::ReadPixel(vWallMirror.x, vWallMirror.y), 255, 0, kSky));
        EXPECT_TRUE(IsColour(GLTestContext::ReadPixel(vOpenWater.x, vOpenWater.y), 0, 0, kSky));

        mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)
            ->Remove(mvWater.back().mpEntity.get());
        mvWater.pop_back();
    }
}

// With reflections switched off, or every surface past its fade end, the texture is cleared
// to the clear colour once in the frame, however many surfaces there are, and nothing is
// rendered into it.
TEST_F(RendererDeferredReflection, NoReflectionClearsTheTextureOncePerFrame)
{
    AddBox(Glowing(255, 0, 0), Placed(cVector3f(0, 1, -1), cVector3f(1)));
    cSubMeshEntity* pNear = AddWater(WaterMaterial(0, false), cVector3f(0, 0, -10), 40);
    // Two small far patches that fade out within 3 units.
    cMaterial* pFading = WaterMaterial(3, false);
    cSubMeshEntity* vFar[2] = {AddWater(pFading, cVector3f(-2, 0, -10), 4),
                               AddWater(pFading, cVector3f(2, 0, -10), 4)};
    const cVector2l vBoxMirror = ScreenOf(cVector3f(0, -1, -1));
    mSettings.mbLog = true;

    struct
    {
        const char* msName;
        bool mbReflectionsOn;
        bool mbNearShown;
    } vCases[] = {{"reflections off", false, true}, {"past the fade end", true, false}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        // A frame that draws the box into the texture first.
        mSettings.mbRenderWorldReflection = true;
        pNear->SetVisible(true);
        for (cSubMeshEntity* pFar : vFar)
            pFar->SetVisible(false);
        Draw();
        ASSERT_TRUE(IsColour(ReflectionUnder(vBoxMirror), 255, 0, kSky));

        mSettings.mbRenderWorldReflection = c.mbReflectionsOn;
        pNear->SetVisible(c.mbNearShown);
        for (cSubMeshEntity* pFar : vFar)
            pFar->SetVisible(true);
        for (int lFrame = 0; lFrame < 2; ++lFrame)
        {
            vyrtest::LogCapture log;
            Draw();
            const std::string sText = log.Text();
            EXPECT_EQ(0u, Count(sText, "= BEGIN RENDER REFLECTION")) << lFrame;
            // Nothing drew into it since: the next frame has nothing to clear.
            EXPECT_EQ(lFrame == 0 ? 1u : 0u, Count(sText, "- Clear reflection Begin!\n")) << lFrame;
            EXPECT_EQ(lFrame == 0 ? 1u : 0u, Count(sText, "- Clear reflection End!\n")) << lFrame;
            EXPECT_TRUE(IsColour(ReflectionUnder(vBoxMirror), 0, 0, kSky)) << lFrame;
        }
    }
}

// The nested frame's occlusion planes and scissor: a fade end gives a plane past which the
// mirror shows nothing, also when looking straight down at the water; a surface smaller than
// the view gives a plane for each of its sides inside the view and a scissor round it; one that
// covers the view gives neither. What each plane must keep or cull is a box in the reflection.
TEST_F(RendererDeferredReflection, DistanceAndSidePlanesAndTheScissorLimitTheNestedFrame)
{
    cMaterial* pRed = Glowing(255, 0, 0);
    cMeshBox* pNear = AddBox(pRed, Placed(cVector3f(0, 1, -1), cVector3f(1)));
    cMeshBox* pFarAhead = AddBox(pRed, Placed(cVector3f(0, 1, -12), cVector3f(1)));
    cMeshBox* pAside = AddBox(pRed, Placed(cVector3f(3, 1, -1), cVector3f(1)));
    // Under and over the camera, seen only when it looks straight down.
    cMeshBox* pBelowLow = AddBox(pRed, Placed(cVector3f(1, 1, 4), cVector3f(0.5f)));
    cMeshBox* pBelowHigh = AddBox(pRed, Placed(cVector3f(1, 5, 4), cVector3f(0.5f)));

    struct
    {
        const char* msName;
        float mfPitch;
        cVector3f mvWaterCentre;
        float mfWaterEdge;
        float mfFadeEnd;
        size_t mlPlanes;
        bool mbScissor;
        std::vector<cMeshBox*> mvListed, mvCulled;
    } vCases[] = {
        {"surface covering the view", 0.9f, cVector3f(0, 0, 0), 200, 0, 0, false, {pNear}, {}},
        // The far edge of the water is on screen: one side plane, the top.
        {"fade end ahead", 0.4f, cVector3f(0, 0, -10), 40, 8, 2, true, {pNear}, {pFarAhead}},
        {"fade end straight down",
         kPi / 2,
         cVector3f(0, 0, 0),
         200,
         6,
         1,
         false,
         {pBelowLow},
         {pBelowHigh}},
        // The mirror image of the near box is seen through the patch, the other box's is not.
        {"small patch", 0.4f, cVector3f(0, 0, 0.667f), 1, 0, 4, true, {pNear}, {pAside}},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        Look(c.mfPitch);
        AddWater(WaterMaterial(c.mfFadeEnd, false), c.mvWaterCentre, c.mfWaterEdge);
        Draw();

        EXPECT_EQ(c.mlPlanes, Reflection()->mvOcclusionPlanes.size());
        EXPECT_EQ(c.mbScissor, Reflection()->mbUseScissorRect);
        if (c.mbScissor)
        {
            const cVector2l& vPos = Reflection()->mvScissorRectPos;
            const cVector2l& vSize = Reflection()->mvScissorRectSize;
            EXPECT_GE(vPos.x, 0);
            EXPECT_GE(vPos.y, 0);
            EXPECT_GT(vSize.x, 0);
            EXPECT_GT(vSize.y, 0);
            EXPECT_LE(vPos.x + vSize.x, kW / 2);
            EXPECT_LE(vPos.y + vSize.y, kH / 2);
            EXPECT_LT(vSize.x * vSize.y, kW / 2 * kH / 2);
        }
        for (cMeshBox* pBox : c.mvListed)
            EXPECT_TRUE(ListedInReflection(pBox))
                << "box at z " << pBox->GetWorldMatrix().GetTranslation().z;
        for (cMeshBox* pBox : c.mvCulled)
            EXPECT_FALSE(ListedInReflection(pBox))
                << "box at z " << pBox->GetWorldMatrix().GetTranslation().z;

        mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)
            ->Remove(mvWater.back().mpEntity.get());
        mvWater.pop_back();
    }
}

// The nested frames run inside the outer one: an object drawn in both is updated once per
// frame; two surfaces each draw their own reflection, and the log tells the steps in order.
TEST_F(RendererDeferredReflection, UpdatesRunOncePerFrameAndTheLogTellsEachReflection)
{
    mvObjects.push_back(std::make_unique<cCountingBox>(mpDevice, Glowing(255, 0, 0),
                                                       Placed(cVector3f(0, 1, -1), cVector3f(1))));
    auto* pCounted = static_cast<cCountingBox*>(mvObjects.back().get());
    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(pCounted);

    cMaterial* pWater = WaterMaterial(0, false);
    // Both show the box's mirror image.
    AddWater(pWater, cVector3f(-2.4f, 0, 0), 5);
    AddWater(pWater, cVector3f(2.4f, 0, 0), 5);
    mSettings.mbLog = true;

    for (int lFrame = 1; lFrame <= 3; ++lFrame)
    {
        vyrtest::LogCapture log;
        Draw();
        EXPECT_EQ(lFrame, pCounted->mlFrameUpdates);
        EXPECT_TRUE(ListedInReflection(pCounted));

        const std::string sText = log.Text();
        EXPECT_EQ(2u, Count(sText, "------------- Setting up Reflection rendering -----------\n"));
        EXPECT_EQ(2u, Count(sText, "  Normalized Clip limits: ("));
        EXPECT_EQ(2u, Count(sText, "  Setting scissor rect. pos: ("));
        EXPECT_EQ(2u, Count(sText, "\n==============================\n= BEGIN RENDER REFLECTION\n"
                                   "==============================\n\n"));
        EXPECT_EQ(2u, Count(sText, "\n==============================\n= END RENDER REFLECTION\n"
                                   "==============================\n\n"));
        EXPECT_EQ(0u, Count(sText, "- Clear reflection Begin!"));
        const size_t lSetup = sText.find("Setting up Reflection rendering");
        const size_t lLimits = sText.find("  Normalized Clip limits: (", lSetup);
        const size_t lScissor = sText.find("  Setting scissor rect. pos: (", lLimits);
        const size_t lBegin = sText.find("= BEGIN RENDER REFLECTION", lScissor);
        const size_t lEnd = sText.find("= END RENDER REFLECTION", lBegin);
        EXPECT_NE(std::string::npos, lEnd);
    }
}
