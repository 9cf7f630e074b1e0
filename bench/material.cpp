// Materials: loading 300 ".mat" files that share ten textures through the material manager
// (with the textures still held, and cold, so that every texture is uploaded again), and the
// per-frame UV update of 1000 animated materials. The loading benchmarks need a display
// (DISPLAY set, Xvfb is fine).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineModules.h"
#include "ImageFixtures.h"
#include "TestSupport.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "impl/LowLevelGraphicsSDL.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "support/BenchGL.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    // Times material creation from files and, separately, the animation step of materials made in
    // memory. For loading, cMaterialWorld writes the material and texture files to a temporary
    // folder and builds the engine modules over it; LoadMaterials then creates the materials with
    // the timer running and destroys them with it paused. What is still alive between iterations
    // decides whether textures must be loaded again, so the two loading benchmarks differ only in
    // the materials they hold. The UV benchmark uses neither the device nor the folder.
    constexpr int kMaterials = 300;
    constexpr int kTextures = 10;
    constexpr int kAnimated = 1000;

    // Reads every texture kind and asks for nothing else.
    class cBenchType : public cMaterialManagerBlankMaterialType
    {
    public:
        cBenchType()
        {
            for (int i = 0; i < eMaterialTexture_LastEnum; ++i)
                AddUsedTexture(static_cast<eMaterialTexture>(i));
        }
    };

    // The modules the material manager works in, over one folder of material files.
    class cMaterialWorld : private vyrtest::EngineModules
    {
    public:
        // Builds the world in order: log file, modules, material type, files on disk, and last the
        // resource folder, which is handed over once its files are all there.
        explicit cMaterialWorld(cLowLevelGraphicsSDL* apDevice)
        {
            SetLogFile(cString::To16Char(mDir.File("log.txt")));
            CreateEngineModules(apDevice);
            // The name must match the Main Type written into the material files below.
            mpGraphics->AddMaterialType(new cBenchType(), "soliddiffuse");

            // All ten textures have the same pixels and differ in file name alone.
            std::string sRgb(64 * 64 * 3, '\x60');
            for (int t = 0; t < kTextures; ++t)
                vyrtest::WriteBottomUpTga(mDir.File("tex" + std::to_string(t) + ".tga"), 64, 64,
                                          sRgb);
            // Each material uses three of the shared textures.
            for (int m = 0; m < kMaterials; ++m)
            {
                std::string sUnits;
                const char* vKinds[] = {"Diffuse", "NMap", "Specular"};
                for (int k = 0; k < 3; ++k)
                {
                    // Material 9 uses textures 9, 0 and 1. Over 300 materials each texture is
                    // named 90 times, 30 times for each of the three kinds.
                    sUnits += std::string("<") + vKinds[k] + " File=\"tex" +
                              std::to_string((m + k) % kTextures) + ".tga\" Wrap=\"Repeat\" />";
                }
                vyrtest::WriteFile(mDir.File("m" + std::to_string(m) + ".mat"),
                                   "<Material><Main Type=\"soliddiffuse\" PhysicsMaterial=\"Rock\" "
                                   "/><TextureUnits>" +
                                       sUnits +
                                       "</TextureUnits><UvAnimations><A Type=\"Translate\" "
                                       "Axis=\"X\" Speed=\"0.1\" /></UvAnimations></Material>");
            }
            mpResources->AddResourceDir(cString::To16Char(mDir.Path()), false, "*.*");
        }

        // Resources are released before the graphics module they work with. The folder is a
        // member, so it is removed after this body has run. The flag is static and shared by all
        // materials in the process, so it is left on for whatever benchmark comes next.
        ~cMaterialWorld()
        {
            mpResources.reset();
            mpGraphics.reset();
            cMaterial::mbDestroyTypeSpecifics = true;
        }

        cMaterialManager* Manager() { return mpResources->GetMaterialManager(); }

    private:
        vyrtest::TempDir mDir;
    };

    // Measures CreateMaterial with the shared textures either kept loaded or dropped after each
    // iteration. Skips with an error when there is no GL device.
    void LoadMaterials(benchmark::State& aState, bool abTexturesHeld)
    {
        cLowLevelGraphicsSDL* pDevice = vyrbench::OpenBenchDevice(320, 240);
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no GL context (is DISPLAY set?)");
            return;
        }
        cMaterialWorld world(pDevice);
        cMaterialManager* pManager = world.Manager();

        std::vector<cMaterial*> vHold;
        // Material m names texture m as its diffuse, so the first ten cover all ten textures. The
        // timed loop then starts at material 10, so that a held material is not asked for again.
        if (abTexturesHeld)
        {
            // Materials 0..9 together use every texture; kept alive, they keep them loaded.
            for (int m = 0; m < kTextures; ++m)
                vHold.push_back(pManager->CreateMaterial("m" + std::to_string(m)));
        }

        std::vector<cMaterial*> vLoaded;
        // Reserved up front so that growing the vector is not part of the timing.
        vLoaded.reserve(kMaterials);
        for (auto _ : aState)
        {
            // The materials stay alive until the iteration ends, so textures are shared within it
            // even in the cold run: material 0 brings in textures 0 to 2, the next seven add one
            // each, and from material 8 on no new texture is named.
            for (int m = abTexturesHeld ? kTextures : 0; m < kMaterials; ++m)
                vLoaded.push_back(pManager->CreateMaterial("m" + std::to_string(m)));
            aState.PauseTiming();
            // Without this the next iteration would find the materials still loaded and read no
            // files. In the cold run it also lets go of the last users of the textures.
            for (cMaterial* pMat : vLoaded)
                pManager->Destroy(pMat);
            vLoaded.clear();
            aState.ResumeTiming();
        }
        // The held materials must go back while the manager exists; world is destroyed when this
        // function returns.
        for (cMaterial* pMat : vHold)
            pManager->Destroy(pMat);
        // Counts 290 materials per iteration with textures held and 300 without, so the rates
        // compare per material.
        aState.SetItemsProcessed(static_cast<int64_t>(aState.iterations()) *
                                 (abTexturesHeld ? kMaterials - kTextures : kMaterials));
    }

    void BM_LoadMaterials_TexturesHeld(benchmark::State& aState)
    {
        LoadMaterials(aState, true);
    }
    BENCHMARK(BM_LoadMaterials_TexturesHeld)->Unit(benchmark::kMillisecond);

    void BM_LoadMaterials_Cold(benchmark::State& aState)
    {
        LoadMaterials(aState, false);
    }
    BENCHMARK(BM_LoadMaterials_Cold)->Unit(benchmark::kMillisecond);

    void BM_UpdateBeforeRendering_UvAnimated(benchmark::State& aState)
    {
        // The argument is the number of animations per material, and they add up: 1 is a
        // translation, 2 adds a rotation, 3 adds a sine movement, each on its own axis.
        const int lAnims = static_cast<int>(aState.range(0));
        std::vector<std::unique_ptr<cMaterial>> vMaterials;
        for (int i = 0; i < kAnimated; ++i)
        {
            // The last three pointers are null because these materials are only updated here,
            // never loaded from a file or drawn.
            vMaterials.push_back(std::make_unique<cMaterial>("m", L"m", nullptr, nullptr, nullptr));
            if (lAnims > 0)
                vMaterials.back()->AddUvAnimation(eMaterialUvAnimation_Translate, 0.5f, 0,
                                                  eMaterialAnimationAxis_X);
            if (lAnims > 1)
                vMaterials.back()->AddUvAnimation(eMaterialUvAnimation_Rotate, 1.0f, 0,
                                                  eMaterialAnimationAxis_Z);
            if (lAnims > 2)
                vMaterials.back()->AddUvAnimation(eMaterialUvAnimation_Sin, 2.0f, 0.1f,
                                                  eMaterialAnimationAxis_Y);
        }
        for (auto _ : aState)
        {
            for (std::unique_ptr<cMaterial>& pMat : vMaterials)
                pMat->UpdateBeforeRendering(1.0f / 60.0f);
            // Reading one resulting matrix keeps the compiler from dropping the updates as unused
            // work.
            benchmark::DoNotOptimize(vMaterials.back()->GetUvMatrix());
        }
        // An item is one material, not one animation, so with argument 3 each item covers three
        // animations.
        aState.SetItemsProcessed(static_cast<int64_t>(aState.iterations()) * kAnimated);
    }
    BENCHMARK(BM_UpdateBeforeRendering_UvAnimated)->Arg(1)->Arg(2)->Arg(3);
} // namespace
