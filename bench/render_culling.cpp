// A level block where most of the scene hides behind a wall: 3000 boxes behind it, 120 in
// front, in the static tree. One frame of the simple renderer's passes over a list filled by
// occlusion culling (depth drawn while culling, hidden nodes tested by box queries) against
// the same frame filled by frustum culling alone. Needs a display (Xvfb is fine).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineModules.h"
#include "graphics/Material.h"
#include "graphics/RendererSimple.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/MaterialManager.h"
#include "scene/RenderableContainer.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "support/BenchFolder.h"
#include "support/BenchGL.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // The device, the graphics setup and the frustum's aspect ratio all take their size from these
    // two values, so they change together.
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;

    // Culls the way the deferred renderer does, then draws with the simple renderer's passes.
    class cBenchRenderer : public cRendererSimple
    {
    public:
        using cRendererSimple::cRendererSimple;

    protected:
        // Fills and compiles the list in one of two ways, chosen by mbUseOcclusionCulling. Both
        // use the same compile flags and both have drawn the depth by the time they return, so the
        // passes that follow differ only in what the list holds.
        void SetupRenderList() override
        {
            mpCurrentRenderList->Setup(mfCurrentFrameTime, mpCurrentFrustum);
            const tFlag lCompile = eRenderListCompileFlag_Z | eRenderListCompileFlag_Diffuse |
                                   eRenderListCompileFlag_Translucent |
                                   eRenderListCompileFlag_Decal;
            if (mpCurrentSettings->mbUseOcclusionCulling)
            {
                // The tracker comes from the settings, so what it learned in earlier frames
                // carries over only while the caller keeps passing the same cRenderSettings.
                CheckForVisibleObjectsAddToListAndRenderZ(mpCurrentSettings->mpVisibleNodeTracker,
                                                          3, 0, true, nullptr);
                // The depth was drawn during the culling call above, so this branch returns before
                // the depth loop below, which would draw it a second time.
                mpCurrentRenderList->Compile(lCompile);
                return;
            }
            CheckForVisibleAndAddToList(
                mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Static), 0);
            CheckForVisibleAndAddToList(
                mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Dynamic), 0);
            // The depth loop reads the Z array, so the list is compiled, with the Z flag among the
            // others, before that loop starts.
            mpCurrentRenderList->Compile(lCompile);
            // Depth writes on and colour channels off: the loop lays down depth and leaves the
            // colour target alone.
            SetDepthWrite(true);
            SetChannelMode(eMaterialChannelMode_None);
            for (iRenderable* pObject : mpCurrentRenderList->GetArray(eRenderListType_Z))
                RenderZObject(pObject, nullptr);
        }
    };

    // A box drawn from the renderer's shared unit cube.
    class cBenchBox : public iRenderable
    {
    public:
        // The scale is applied before the translation, so avPos is the centre of the box and
        // avSize its full extent. The wall, at z = -8 with size (60, 30, 0.5), spans x from -30 to
        // 30, y from -15 to 15 and z from -8.25 to -7.75.
        cBenchBox(cMaterial* apMaterial, iVertexBuffer* apBuffer, const cVector3f& avPos,
                  const cVector3f& avSize)
            : iRenderable("box"), mpMaterial(apMaterial), mpBuffer(apBuffer)
        {
            // Local bounds of half a unit each way match the unit cube; the world matrix then
            // scales them along with the drawn mesh.
            GetBoundingVolume()->SetLocalMinMax(cVector3f(-0.5f), cVector3f(0.5f));
            SetMatrix(cMath::MatrixMul(cMath::MatrixTranslate(avPos), cMath::MatrixScale(avSize)));
        }
        tString GetEntityType() override { return "BenchBox"; }
        cMaterial* GetMaterial() override { return mpMaterial; }
        iVertexBuffer* GetVertexBuffer() override { return mpBuffer; }
        // Hands out the address of the box's own world matrix, whatever the frustum, so the
        // pointer is good only while the box lives.
        cMatrixf* GetModelMatrix(cFrustum*) override { return &GetWorldMatrix(); }
        int GetRenderType() override { return eRenderableType_SubMesh; }
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

    private:
        // Neither pointer is owned. All the boxes share one material and one buffer, which must
        // outlive them.
        cMaterial* mpMaterial;
        iVertexBuffer* mpBuffer;
    };

    // Owns the boxes, renderer, material and world of one run, on top of the engine modules from
    // its base. They refer to each other through raw pointers, so the order in which they are
    // built and released matters.
    class cCullingScene : private vyrtest::EngineModules
    {
    public:
        explicit cCullingScene(cLowLevelGraphicsSDL* apDevice)
        {
            vyrbench::LogToBenchFolder("render_culling.log");
            CreateEngineModules(apDevice);
            mpGraphics->Init(kWidth, kHeight, 32, 0, 0, eGpuProgramFormat_GLSL, "",
                             cVector2l(-1, -1), mpResources.get(), 0);
            const std::string sContent = VYR_CONTENT_DIR;
            // The folders are registered before the renderer loads its data and before
            // core_box.dae is asked for by its bare name.
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/shaders"));
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/models"));

            mpRenderer = std::make_unique<cBenchRenderer>(mpGraphics.get(), mpResources.get());
            mpRenderer->LoadData();
            // This class keeps the returned buffer and deletes it itself in the destructor, after
            // the boxes that point to it.
            mpBox = mpRenderer->LoadVertexBufferFromMesh(
                "core_box.dae", eVertexElementFlag_Position | eVertexElementFlag_Texture0);
            mpMaterial =
                std::make_unique<cMaterial>("box", L"box", nullptr, nullptr, &gBlankMaterialType);

            mpScene = std::make_unique<cScene>(mpGraphics.get(), mpResources.get(), nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
            cWorld* pWorld = mpScene->CreateWorld("block");
            mpWorld = pWorld;
            iRenderableContainer* pStatic =
                pWorld->GetRenderableContainer(eWorldContainerType_Static);
            // The wall, the crowd behind it, the props in front of it.
            Add(pStatic, cVector3f(0, 0, -8), cVector3f(60, 30, 0.5f));
            // 20 * 10 * 15 gives 3000 boxes, with centres at x -14 to 14, y -7 to 6.5 and z -11 to
            // -49. They reach at most 14.4 sideways and 7.4 up or down, well inside the wall's 30
            // and 15, so from the camera on the axis at z = 6 the wall covers them all.
            for (int z = 0; z < 20; ++z)
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 15; ++x)
                        Add(pStatic, cVector3f(x * 2.0f - 14, y * 1.5f - 7, -11.0f - z * 2),
                            cVector3f(0.8f));
            // 6 * 20 gives 120 props at z = -5, between the camera and the wall's front face at
            // -7.75, so the wall cannot hide them.
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 20; ++x)
                    Add(pStatic, cVector3f(x * 1.2f - 11.4f, y * 1.2f - 3, -5), cVector3f(0.5f));
            // Compiled once, after all 3121 boxes are in.
            pStatic->Compile();

            // The cast keeps the division in floating point: 640 / 480 in integers would be 1, not
            // 1.333.
            const float fAspect = static_cast<float>(kWidth) / kHeight;
            // The view matrix moves the world by -6 in z and the origin passed last is +6; they
            // describe the same camera and must change together. The farthest boxes end at z =
            // -49.4, about 55 units away along z, so the far plane at 100 cuts none of them off.
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 100, 1, fAspect, false),
                cMath::MatrixTranslate(cVector3f(0, 0, -6)), 100, 0.1f, 1, fAspect,
                cVector3f(0, 0, 6));
        }

        ~cCullingScene()
        {
            iRenderableContainer* pStatic =
                mpWorld->GetRenderableContainer(eWorldContainerType_Static);
            // The container holds plain pointers to the boxes, so they are taken out while both
            // the container and the boxes still exist. Only then may the scene and the boxes go.
            for (auto& pBox : mvBoxes)
                pStatic->Remove(pBox.get());
            mpScene.reset();
            mvBoxes.clear();
            // Nothing points to the shared buffer once the boxes are gone, and the graphics module
            // is still alive here.
            delete mpBox;
            mpRenderer.reset();
            mpMaterial.reset();
            mpResources.reset();
            mpGraphics.reset();
        }

        // Draws one complete frame under a new frame number. The wait at the end makes the
        // measured time include the device's work and not just the issuing of commands.
        void Frame(cRenderSettings* apSettings)
        {
            ++iRenderer::mlRenderFrameCount;
            mpRenderer->Render(0.016f, &mFrustum, mpWorld, apSettings, &mTarget, false, nullptr);
            mpGraphics->GetLowLevel()->WaitAndFinishRendering();
        }

        int BoxCount() const { return static_cast<int>(mvBoxes.size()); }

    private:
        // Needs mpMaterial and mpBox to be set already. The box sits behind a unique_ptr, so the
        // container's pointer stays valid when mvBoxes grows and moves its elements.
        void Add(iRenderableContainer* apContainer, const cVector3f& avPos, const cVector3f& avSize)
        {
            mvBoxes.push_back(std::make_unique<cBenchBox>(mpMaterial.get(), mpBox, avPos, avSize));
            apContainer->Add(mvBoxes.back().get());
        }

        std::unique_ptr<cBenchRenderer> mpRenderer;
        iVertexBuffer* mpBox = nullptr;
        std::unique_ptr<cMaterial> mpMaterial;
        std::unique_ptr<cScene> mpScene;
        cWorld* mpWorld = nullptr;
        std::vector<std::unique_ptr<cBenchBox>> mvBoxes;
        cFrustum mFrustum;
        cRenderTarget mTarget;
    };

    void BM_RenderFrame(benchmark::State& state)
    {
        cLowLevelGraphicsSDL* pDevice = vyrbench::OpenBenchDevice(kWidth, kHeight);
        if (pDevice == nullptr)
        {
            state.SkipWithError("no display");
            return;
        }
        // Declared before the settings and so destroyed after them: the settings' render list
        // refers to boxes this scene owns.
        cCullingScene scene(pDevice);
        cRenderSettings settings;
        settings.mbUseOcclusionCulling = state.range(0) != 0;
        // The first frames learn what is hidden.
        for (int i = 0; i < 3; ++i)
            scene.Frame(&settings);

        for (auto _ : state)
            scene.Frame(&settings);

        // Plain counters are reported as they stand, not divided by the iterations. The list is
        // the one left by the last frame.
        state.counters["boxes"] = scene.BoxCount();
        state.counters["listed"] = settings.mpRenderList->GetSolidObjectNum();
        state.counters["queries/frame"] = settings.mlRenderedNodeBoxCount;
        if (settings.mpRenderList->GetSolidObjectNum() == 0)
            state.SkipWithError("nothing was drawn");
    }
    BENCHMARK(BM_RenderFrame)->ArgName("occlusion")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
