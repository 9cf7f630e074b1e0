// Program generation of the solid diffuse type's rows: a cold GenerateProgram (preprocess,
// compile and link both shaders) against a request the cache answers. Needs a display
// (DISPLAY set, Xvfb is fine).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "EngineModules.h"
#include "TestSupport.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType_BasicSolid.h"
#include "graphics/ProgramComboManager.h"
#include "impl/LowLevelGraphicsSDL.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/Resources.h"
#include "support/BenchGL.h"
#include "system/LowLevelSystem.h"
#include "system/PreprocessParser.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    // Normal mapping, specular, parallax, environment map with its alpha.
    constexpr int kRichDiffuseMask = 1 | 2 | 4 | 32 | 64;

    // The modules and a loaded solid diffuse type over the engine's shader files.
    class cSolidWorld : private vyrtest::EngineModules
    {
    public:
        // The order of the steps matters: the modules are created first because the type's
        // constructor takes the graphics and resources pointers, and both content folders are
        // registered before the type is built and added.
        explicit cSolidWorld(cLowLevelGraphicsSDL* apDevice)
        {
            // The log goes into the temporary directory of this object, so a run leaves its output
            // there and not in the working directory.
            SetLogFile(cString::To16Char(mDir.File("log.txt")));
            cMaterial::mbDestroyTypeSpecifics = true;
            CreateEngineModules(apDevice);
            const std::string sContent = VYR_CONTENT_DIR;
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/shaders"));
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/textures"));
            mpType = new cMaterialType_SolidDiffuse(mpGraphics.get(), mpResources.get());
            mpGraphics->AddMaterialType(mpType, "soliddiffuse");
        }

        // Graphics is torn down while the resources still exist, since the type was handed
        // pointers to both. The member mDir is destroyed after this body has run, so the log's
        // directory is still there during both resets.
        ~cSolidWorld()
        {
            mpGraphics.reset();
            mpResources.reset();
            cMaterial::mbDestroyTypeSpecifics = true;
        }

        // The manager that belongs to the type itself. Its cache lasts as long as the type does,
        // which the cached benchmark relies on.
        cProgramComboManager* TypeManager() { return mpType->GetProgramManager(); }

        // A manager with an empty cache holding a copy of the type's row.
        std::unique_ptr<cProgramComboManager> FreshManager(int alRow)
        {
            // alRow must be a row that the type has already set up, because the settings are read
            // straight away.
            const cProgramComboSettings* pSettings = TypeManager()->GetSettings(alRow);
            auto pManager = std::make_unique<cProgramComboManager>(
                "bench", mpGraphics.get(), mpResources.get(), eMaterialRenderMode_LastEnum);
            // The row keeps its variables as a list of name and value pairs, while the setup call
            // takes a parser container, so they are repacked here one by one.
            cParserVarContainer defines;
            for (const cProgramComboSettingsVar& var : pSettings->mvVariables)
                defines.Add(var.msName, var.msValue);
            pManager->SetupGenerateProgramData(
                alRow, pSettings->msName, pSettings->msVtxShader, pSettings->msFragShader,
                pSettings->mvFeatures.data(), static_cast<int>(pSettings->mvFeatures.size()),
                defines);
            return pManager;
        }

    private:
        // Holds the log file named in the constructor.
        vyrtest::TempDir mDir;
        // Plain pointer, set once in the constructor and not deleted by this class.
        cMaterialType_SolidDiffuse* mpType = nullptr;
    };

    // Times a single GenerateProgram call per iteration. A program stays cached in its manager, so
    // a second request to the same one would be a hit; that is why every iteration builds a new
    // manager.
    void GenerateCold(benchmark::State& aState, int alRow, int alMask)
    {
        cLowLevelGraphicsSDL* pDevice = vyrbench::OpenBenchDevice(320, 240);
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no GL context (is DISPLAY set?)");
            return;
        }
        cSolidWorld world(pDevice);
        for (auto _ : aState)
        {
            // Building the manager copies settings and defines, which is not part of generating a
            // program, so the clock is stopped for it.
            aState.PauseTiming();
            std::unique_ptr<cProgramComboManager> pManager = world.FreshManager(alRow);
            aState.ResumeTiming();

            iGpuProgram* pProgram = pManager->GenerateProgram(alRow, alMask);
            benchmark::DoNotOptimize(pProgram);

            aState.PauseTiming();
            if (pProgram == nullptr)
                aState.SkipWithError("program did not link");
            // The manager is destroyed while the clock is still paused, so that its clean-up is
            // not counted as generation time.
            pManager.reset();
            aState.ResumeTiming();
        }
    }

    // Times a request together with its give-back, on the type's own manager. The program is
    // generated once before the loop, so the iterations find it in the cache.
    void GenerateCached(benchmark::State& aState, int alRow, int alMask)
    {
        cLowLevelGraphicsSDL* pDevice = vyrbench::OpenBenchDevice(320, 240);
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no GL context (is DISPLAY set?)");
            return;
        }
        cSolidWorld world(pDevice);
        // One manager serves the whole run here, whereas the cold variant replaces it every time.
        cProgramComboManager* pManager = world.TypeManager();
        // Held, so that giving a user back never frees the program.
        iGpuProgram* pHeld = pManager->GenerateProgram(alRow, alMask);
        if (pHeld == nullptr)
        {
            aState.SkipWithError("program did not link");
            return;
        }
        for (auto _ : aState)
        {
            // With pHeld counted as one user, this request raises the count to two and the
            // give-back below lowers it to one, so the count is the same at the start of every
            // iteration.
            iGpuProgram* pProgram = pManager->GenerateProgram(alRow, alMask);
            benchmark::DoNotOptimize(pProgram);
            pManager->DestroyGeneratedProgram(alRow, pProgram);
        }
        // Returns the held user before world goes out of scope and takes the manager with it.
        pManager->DestroyGeneratedProgram(alRow, pHeld);
    }

    void BM_GenerateProgram_Cold_DiffusePlain(benchmark::State& aState)
    {
        GenerateCold(aState, eMaterialRenderMode_Diffuse, 0);
    }
    BENCHMARK(BM_GenerateProgram_Cold_DiffusePlain)->Unit(benchmark::kMillisecond);

    void BM_GenerateProgram_Cold_DiffuseRich(benchmark::State& aState)
    {
        GenerateCold(aState, eMaterialRenderMode_Diffuse, kRichDiffuseMask);
    }
    BENCHMARK(BM_GenerateProgram_Cold_DiffuseRich)->Unit(benchmark::kMillisecond);

    void BM_GenerateProgram_Cold_Z(benchmark::State& aState)
    {
        // The mask 1 | 4 is 5, a smaller feature set than the rich diffuse mask, which adds up to
        // 103.
        GenerateCold(aState, eMaterialRenderMode_Z, 1 | 4);
    }
    BENCHMARK(BM_GenerateProgram_Cold_Z)->Unit(benchmark::kMillisecond);

    // Request plus give-back of a cached program: two map look-ups and a user count.
    void BM_GenerateProgram_CacheHit_DiffuseRich(benchmark::State& aState)
    {
        GenerateCached(aState, eMaterialRenderMode_Diffuse, kRichDiffuseMask);
    }
    BENCHMARK(BM_GenerateProgram_CacheHit_DiffuseRich);
} // namespace
