// The render list and the state cache over one frame's worth of objects: filing and sorting
// 5000 objects, and how many of the state requests of a sorted diffuse pass reach the device.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "MaterialFakes.h"
#include "NullGraphics.h"
#include "RendererTestScene.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/RenderFunctions.h"
#include "graphics/RenderList.h"
#include "graphics/Renderer.h"
#include "math/Frustum.h"
#include "math/Math.h"

namespace
{
    using namespace vyr;

    template <class T> T* Fake(int alIndex)
    {
        static char vSlots[256];
        return reinterpret_cast<T*>(&vSlots[alIndex]);
    }

    class cBenchType : public vyrtest::cStubMaterialType
    {
    public:
        explicit cBenchType(bool abTranslucent) { SetTranslucent(abTranslucent); }
        // Only unit 0 has a texture, the material's diffuse one; the render mode makes no
        // difference.
        iTexture* GetTextureForUnit(cMaterial* apMaterial, eMaterialRenderMode, int alUnit) override
        {
            return alUnit == 0 ? apMaterial->GetTexture(eMaterialTexture_Diffuse) : nullptr;
        }
        // Picks one of four programs by the length of the material's name. Names here are 1 to 7
        // letters long, so a name of 6 letters gets program 6 % 4 = 2.
        iGpuProgram* GetGpuProgram(cMaterial* apMaterial, eMaterialRenderMode, char) override
        {
            return Fake<iGpuProgram>(static_cast<int>(apMaterial->GetName().size()) % 4);
        }
    };

    class cBenchObject : public vyrtest::cTestRenderable
    {
    public:
        cBenchObject(cMaterial* apMaterial, const cVector3f& avPos, iVertexBuffer* apBuffer)
            : cTestRenderable(apMaterial, avPos), mpBuffer(apBuffer)
        {
        }
        iVertexBuffer* GetVertexBuffer() override { return mpBuffer; }
        cMatrixf* GetModelMatrix(cFrustum*) override { return &GetWorldMatrix(); }

    private:
        iVertexBuffer* mpBuffer;
    };

    // 5000 objects over 40 materials (one in eight translucent) and 30 vertex buffers.
    struct cBenchScene
    {
        // Builds the same scene on each call, because the generator starts from a fixed seed; both
        // benchmarks therefore work on the same objects.
        cBenchScene()
        {
            std::mt19937 rng(7);
            std::uniform_real_distribution<float> place(-50, 50);
            for (int i = 0; i < 40; ++i)
            {
                // The index spreads the properties. Material 9 gets a name of 1 + 9 % 7 = 3
                // letters, hence program 3, texture slot 10 + 9 % 12 = 19 and the solid type.
                // Indices 0, 8, 16, 24 and 32 are translucent.
                auto pMat = std::make_unique<cMaterial>(std::string(1 + i % 7, 'm'), L"", nullptr,
                                                        nullptr, i % 8 == 0 ? &mTrans : &mSolid);
                pMat->SetAutoDestroyTextures(false);
                pMat->SetTexture(eMaterialTexture_Diffuse, Fake<iTexture>(10 + i % 12));
                pMat->Compile();
                mvMaterials.push_back(std::move(pMat));
            }
            // Subtracting 60 puts z between -110 and -10, in front of a camera at the origin that
            // looks down -z and within its far distance of 200.
            for (int i = 0; i < 5000; ++i)
                mvObjects.push_back(std::make_unique<cBenchObject>(
                    mvMaterials[rng() % mvMaterials.size()].get(),
                    cVector3f(place(rng), place(rng), place(rng) - 60),
                    Fake<iVertexBuffer>(100 + static_cast<int>(rng() % 30))));
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 200, 1, 1, false), cMatrixf::Identity, 200,
                0.1f, 1, 1, cVector3f(0));
        }

        // The types come before the materials, and the materials before the objects, because
        // members are destroyed in reverse order and each group points to the one before it.
        cBenchType mSolid{false};
        cBenchType mTrans{true};
        std::vector<std::unique_ptr<cMaterial>> mvMaterials;
        std::vector<std::unique_ptr<cBenchObject>> mvObjects;
        cFrustum mFrustum;
    };

    void BM_RenderListAddAndCompile(benchmark::State& aState)
    {
        cBenchScene scene;
        cRenderList list;
        for (auto _ : aState)
        {
            // Every iteration takes a new frame number and an emptied list, so it files all 5000
            // objects afresh instead of adding to the previous iteration's.
            ++iRenderer::mlRenderFrameCount;
            list.Clear();
            list.Setup(0.016f, &scene.mFrustum);
            for (auto& pObj : scene.mvObjects)
                list.AddObject(pObj.get());
            list.Compile(eRenderListCompileFlag_Z | eRenderListCompileFlag_Diffuse |
                         eRenderListCompileFlag_Translucent);
            benchmark::DoNotOptimize(list.GetArray(eRenderListType_Diffuse).data());
        }
        // The factor must match the number of objects cBenchScene creates, or the reported rate
        // per item is wrong.
        aState.SetItemsProcessed(aState.iterations() * 5000);
    }
    BENCHMARK(BM_RenderListAddAndCompile)->Unit(benchmark::kMicrosecond);

    class cCacheFunctions : public iRenderFunctions
    {
    };

    // One diffuse pass over the sorted array: every object asks for its full state (buffers
    // are stand-in addresses here, so binding them is left out).
    void BM_StateCacheDiffusePass(benchmark::State& aState)
    {
        // The scene and the sorted list are made once, outside the timed loop, so only the state
        // requests are measured.
        cBenchScene scene;
        cRenderList list;
        ++iRenderer::mlRenderFrameCount;
        list.Setup(0.016f, &scene.mFrustum);
        for (auto& pObj : scene.mvObjects)
            list.AddObject(pObj.get());
        list.Compile(eRenderListCompileFlag_Diffuse);

        vyrtools::cNullGraphics device;
        cCacheFunctions functions;
        functions.SetupRenderFunctions(&device);
        cRenderTarget target;
        // Each Set call returns whether it passed the request on to the device, so adding the
        // results counts the ones that got through.
        int64_t lRequests = 0, lReached = 0;
        for (auto _ : aState)
        {
            // Forgets the state left by the previous pass. Without it the first object of a pass
            // could match what the last one set, and the hit rate would include savings across
            // frames.
            functions.InitAndResetRenderFunctions(&scene.mFrustum, &target, false);
            for (iRenderable* pObj : list.GetArray(eRenderListType_Diffuse))
            {
                cMaterial* pMat = pObj->GetMaterial();
                // These four requests are the same for every object, so they repeat within a pass;
                // the texture changes with the material and the matrix with the object.
                lReached += functions.SetDepthTestFunc(eDepthTestFunc_Equal);
                lReached += functions.SetDepthWrite(false);
                lReached += functions.SetBlendMode(eMaterialBlendMode_None);
                lReached += functions.SetAlphaMode(eMaterialAlphaMode_Solid);
                lReached += functions.SetTexture(0, pMat->GetTexture(eMaterialTexture_Diffuse));
                lReached += functions.SetMatrix(pObj->mpModelMatrix);
                // Must equal the number of Set calls above, as must the 6.0 in the
                // requests_per_frame counter.
                lRequests += 6;
            }
        }
        // The share of requests the cache absorbed: 150 of 600 reaching the device gives 1 - 0.25
        // = 0.75. With no requests it reports 0 instead of dividing by zero.
        aState.counters["hit_rate"] =
            lRequests > 0 ? 1.0 - static_cast<double>(lReached) / lRequests : 0.0;
        aState.counters["requests_per_frame"] = 6.0 * list.GetArray(eRenderListType_Diffuse).size();
    }
    BENCHMARK(BM_StateCacheDiffusePass)->Unit(benchmark::kMicrosecond);
} // namespace
