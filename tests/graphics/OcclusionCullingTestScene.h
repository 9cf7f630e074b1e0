#pragma once
// A renderer that culls with occlusion queries when the view's settings ask for it, and a
// scene of boxes behind a wall that the occlusion culling tests share.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "RendererTestScene.h"
#include "graphics/OcclusionQuery.h"
#include "graphics/RendererSimple.h"
#include "scene/BillBoard.h"

namespace vyrtest
{
    using namespace vyr;

    // The simple renderer's passes over a render list filled as the deferred renderer fills
    // it: occlusion culling with depth drawn on the way, or frustum culling and a depth pass;
    // then the custom occlusion objects, read back after the colour passes.
    class cCullingRenderer : public cRendererSimple
    {
    public:
        using cRendererSimple::cRendererSimple;

        tFlag mlContainerFlags = 3;
        // What each occlusion query user answered in the last frame.
        std::map<iRenderable*, bool> mmapQueryResults;

    protected:
        void SetupRenderList() override
        {
            mpCurrentRenderList->Setup(mfCurrentFrameTime, mpCurrentFrustum);
            if (mpCurrentSettings->mbUseOcclusionCulling)
            {
                CheckForVisibleObjectsAddToListAndRenderZ(mpCurrentSettings->mpVisibleNodeTracker,
                                                          mlContainerFlags, 0, true, nullptr);
                mpCurrentRenderList->Compile(
                    eRenderListCompileFlag_Z | eRenderListCompileFlag_Diffuse |
                    eRenderListCompileFlag_Translucent | eRenderListCompileFlag_Decal);
            }
            else
            {
                if (mlContainerFlags & 1)
                    CheckForVisibleAndAddToList(
                        mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Static), 0);
                if (mlContainerFlags & 2)
                    CheckForVisibleAndAddToList(
                        mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Dynamic), 0);
                mpCurrentRenderList->Compile(
                    eRenderListCompileFlag_Z | eRenderListCompileFlag_Diffuse |
                    eRenderListCompileFlag_Translucent | eRenderListCompileFlag_Decal);
                SetDepthTest(true);
                SetDepthWrite(true);
                SetChannelMode(eMaterialChannelMode_None);
                for (iRenderable* pObject : mpCurrentRenderList->GetArray(eRenderListType_Z))
                    RenderZObject(pObject, nullptr);
            }
            AssignAndRenderOcclusionQueryObjects(false, nullptr, true);
        }

        void RenderObjects() override
        {
            // The simple passes draw depth again with their own programs, whose depth need
            // not match the culling's to the last bit.
            SetDepthWrite(true);
            ClearFrameBuffer(eClearFrameBufferFlag_Depth, true);
            cRendererSimple::RenderObjects();
            mmapQueryResults.clear();
            for (iRenderable* pObject : mpCurrentRenderList->GetOcclusionQueryObjects())
                mmapQueryResults[pObject] = pObject->RetrieveOcculsionQuery(this);
        }
    };

    // Not drawn itself (no material): it has its box tested with and without depth test,
    // ids 0 and 1, and keeps what came back.
    class cQueryUser : public cBoxObject
    {
    public:
        explicit cQueryUser(iLowLevelGraphics* apDevice) : cBoxObject(apDevice, nullptr) {}

        bool UsesOcclusionQuery() override { return true; }
        void AssignOcclusionQuery(iRenderer* apRenderer) override
        {
            apRenderer->AssignOcclusionObject(this, 0, GetVertexBuffer(), &GetWorldMatrix(), true);
            apRenderer->AssignOcclusionObject(this, 1, GetVertexBuffer(), &GetWorldMatrix(), false);
        }
        bool RetrieveOcculsionQuery(iRenderer* apRenderer) override
        {
            mlDepthSamples = apRenderer->RetrieveOcclusionObjectSamples(this, 0);
            mlAllSamples = apRenderer->RetrieveOcclusionObjectSamples(this, 1);
            return mlDepthSamples > 0;
        }

        int mlDepthSamples = -1;
        int mlAllSamples = -1;
    };

    // The camera on the z axis looking down -z; a green 4 x 4 wall at z = 0, a red unit box
    // far behind it and a red unit box beside it, all in the static tree.
    class OcclusionScene : public RendererScene
    {
    protected:
        using GLTestContext = vyrtest::GLTestContext;
        static constexpr float kAspect =
            static_cast<float>(GLTestContext::kWidth) / static_cast<float>(GLTestContext::kHeight);
        // Far enough behind the wall that the static tree gives the hidden box a node alone.
        inline static const cVector3f kHiddenPos = cVector3f(0, 0, -10);
        inline static const cVector3f kBesidePos = cVector3f(3, 0, 0);

        void SetUp() override
        {
            RendererScene::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(mpBox.get());
            mpBox.reset();

            mpGreen.reset(mpDevice->CreateTexture("green", eTextureType_2D, eTextureUsage_Normal));
            unsigned char vGreen[4] = {0, 255, 0, 255};
            ASSERT_TRUE(mpGreen->CreateFromRawData(cVector3l(1, 1, 1), ePixelFormat_RGBA, vGreen));
            mpGreenMaterial =
                std::make_unique<cMaterial>("green", L"green", nullptr, nullptr, &mSolid);
            mpGreenMaterial->SetAutoDestroyTextures(false);
            mpGreenMaterial->SetTexture(eMaterialTexture_Diffuse, mpGreen.get());

            mpRenderer = std::make_unique<cCullingRenderer>(mpGraphics.get(), mpResources.get());
            ASSERT_TRUE(mpRenderer->LoadData());
            LookFrom(cVector3f(0, 0, 6));
        }

        void TearDown() override
        {
            for (auto& entry : mvPlaced)
                mpWorld->GetRenderableContainer(entry.second)->Remove(entry.first);
            mvPlaced.clear();
            mvObjects.clear();
            mpRenderer.reset();
            mpGreenMaterial.reset();
            mpGreen.reset();
            RendererScene::TearDown();
        }

        void BuildWallScene()
        {
            mpWall = AddBox(mpGreenMaterial.get(), cVector3f(0, 0, 0), cVector3f(4, 4, 0.2f));
            mpHidden = AddBox(mpMaterial.get(), kHiddenPos);
            mpBeside = AddBox(mpMaterial.get(), kBesidePos);
            CompileStatic();
        }

        template <class T = cBoxObject>
        T* Place(std::unique_ptr<T> apObject, const cVector3f& avPos, const cVector3f& avScale,
                 eWorldContainerType aContainer)
        {
            apObject->SetMatrix(
                cMath::MatrixMul(cMath::MatrixTranslate(avPos), cMath::MatrixScale(avScale)));
            T* pObject = apObject.get();
            mpWorld->GetRenderableContainer(aContainer)->Add(pObject);
            mvPlaced.push_back({pObject, aContainer});
            mvObjects.push_back(std::move(apObject));
            return pObject;
        }

        cBoxObject* AddBox(cMaterial* apMaterial, const cVector3f& avPos,
                           const cVector3f& avScale = cVector3f(1),
                           eWorldContainerType aContainer = eWorldContainerType_Static)
        {
            return Place(std::make_unique<cBoxObject>(mpDevice, apMaterial), avPos, avScale,
                         aContainer);
        }

        void CompileStatic()
        {
            mpWorld->GetRenderableContainer(eWorldContainerType_Static)->Compile();
        }

        void LookFrom(const cVector3f& avPos)
        {
            mvCamera = avPos;
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 50, 1, kAspect, false),
                cMath::MatrixTranslate(avPos * -1), 50, 0.1f, 1, kAspect, avPos);
        }

        void DrawFrames(int alCount)
        {
            for (int i = 0; i < alCount; ++i)
                Draw(mpRenderer.get());
        }

        bool Listed(iRenderable* apObject) const
        {
            const tRenderableVec& vSolid = mSettings.mpRenderList->GetSolidObjects();
            return std::find(vSolid.begin(), vSolid.end(), apObject) != vSolid.end();
        }

        // The window pixel a world point lands on; the camera looks down -z unrotated.
        GLTestContext::Pixel PixelAt(const cVector3f& avWorld) const
        {
            const float fTan = std::tan(0.5f);
            const float fDepth = mvCamera.z - avWorld.z;
            const float fX = (avWorld.x - mvCamera.x) / (fDepth * fTan * kAspect);
            const float fY = (avWorld.y - mvCamera.y) / (fDepth * fTan);
            const int lX = static_cast<int>((fX + 1) * 0.5f * GLTestContext::kWidth);
            const int lY = static_cast<int>((1 - fY) * 0.5f * GLTestContext::kHeight);
            return GLTestContext::ReadPixel(lX, lY);
        }

        static int NodeId(const void* apNode)
        {
            return static_cast<int>(reinterpret_cast<size_t>(apNode));
        }

        std::unique_ptr<iTexture> mpGreen;
        std::unique_ptr<cMaterial> mpGreenMaterial;
        std::unique_ptr<cCullingRenderer> mpRenderer;
        std::vector<std::unique_ptr<iRenderable>> mvObjects;
        std::vector<std::pair<iRenderable*, eWorldContainerType>> mvPlaced;
        cVector3f mvCamera;
        cBoxObject* mpWall = nullptr;
        cBoxObject* mpHidden = nullptr;
        cBoxObject* mpBeside = nullptr;
    };
} // namespace vyrtest
