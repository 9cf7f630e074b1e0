#pragma once
// What the shadowed-spot display benchmarks build alike: the 640x480 device with the engine
// modules and one world in a scene, a floor with a grid of boxes on it, spot lights looking
// straight down with medium shadow maps, and a camera above and behind the grid. Each program
// makes its scene once, on first use.
#include <memory>
#include <string>
#include <vector>

#include "EngineModules.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/LightSpot.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "BenchGL.h"
#include "system/String.h"

namespace vyrbench
{
    class cBenchSceneModules : public vyrtest::EngineModules
    {
    protected:
        // The device, the modules, the graphics at 640x480 and a world in a scene that finds
        // files in the content folders given (relative to the content root). False when any of
        // it cannot be made.
        bool OpenWorld(const vyr::tString& asWorld, const std::vector<std::string>& avDirs)
        {
            vyr::cLowLevelGraphicsSDL* pDevice = OpenBenchDevice(640, 480);
            if (pDevice == nullptr || !CreateEngineModules(pDevice))
                return false;
            mpDevice = pDevice;
            if (!mpGraphics->Init(640, 480, 32, 0, 0, vyr::eGpuProgramFormat_GLSL, "",
                                  vyr::cVector2l(-1, -1), mpResources.get(), 0))
                return false;
            for (const std::string& sDir : avDirs)
                mpResources->AddResourceDir(
                    vyr::cString::To16Char(std::string(VYR_CONTENT_DIR) + sDir));
            mpScene = std::make_unique<vyr::cScene>(mpGraphics.get(), mpResources.get(), nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr);
            mpWorld = mpScene->CreateWorld(asWorld);
            return true;
        }

        // The scene and its world; objects the world only lists must be out of it by then.
        void CloseWorld()
        {
            mpScene.reset();
            mpWorld = nullptr;
        }

        vyr::cLowLevelGraphicsSDL* mpDevice = nullptr;
        std::unique_ptr<vyr::cScene> mpScene;
        vyr::cWorld* mpWorld = nullptr;
    };

    // The floor (40 x 40, its top at y = 0), then a box place every 3 units over an alGrid x
    // alGrid grid centred on it, each box standing on the floor.
    template <class tAdd> void AddFloorAndGrid(int alGrid, tAdd aAdd)
    {
        aAdd(vyr::cMath::MatrixMul(vyr::cMath::MatrixTranslate(vyr::cVector3f(0, -0.5f, 0)),
                                   vyr::cMath::MatrixScale(vyr::cVector3f(40, 1, 40))));
        for (int x = 0; x < alGrid; ++x)
            for (int z = 0; z < alGrid; ++z)
                aAdd(vyr::cMath::MatrixTranslate(
                    vyr::cVector3f(x * 3.0f - alGrid * 1.5f, 0.5f, z * 3.0f - alGrid * 1.5f)));
    }

    // A spot light at the position looking straight down, casting shadows into a medium map.
    inline std::unique_ptr<vyr::cLightSpot> MakeDownwardSpot(const vyr::tString& asName,
                                                             const vyr::cVector3f& avPosition,
                                                             float afRadius, float afFovDegrees,
                                                             const vyr::cColor& aDiffuse)
    {
        auto pSpot = std::make_unique<vyr::cLightSpot>(asName, nullptr);
        pSpot->SetDiffuseColor(aDiffuse);
        pSpot->SetRadius(afRadius);
        pSpot->SetFOV(vyr::cMath::ToRad(afFovDegrees));
        pSpot->SetCastShadows(true);
        pSpot->SetShadowMapResolution(vyr::eShadowMapResolution_Medium);
        pSpot->SetMatrix(
            vyr::cMath::MatrixMul(vyr::cMath::MatrixTranslate(avPosition),
                                  vyr::cMath::MatrixRotateX(-vyr::cMath::ToRad(90.0f))));
        return pSpot;
    }

    // A 4:3 camera at (0, afHeight, afDistance) looking along -z.
    inline void SetupBenchCamera(vyr::cFrustum* apFrustum, float afHeight, float afDistance)
    {
        apFrustum->SetupPerspectiveProj(
            vyr::cMath::MatrixPerspectiveProjection(0.1f, 100, 1, 4.0f / 3, false),
            vyr::cMath::MatrixTranslate(vyr::cVector3f(0, -afHeight, -afDistance)), 100, 0.1f, 1,
            4.0f / 3, vyr::cVector3f(0, afHeight, afDistance));
    }

    // The program's one scene, set up on first use; null, then and on every later call, when
    // its Setup fails.
    template <class tScene> tScene* SharedBenchScene()
    {
        static tScene* pScene = nullptr;
        static bool bTried = false;
        if (!bTried)
        {
            bTried = true;
            pScene = new tScene();
            if (!pScene->Setup())
            {
                delete pScene;
                pScene = nullptr;
            }
        }
        return pScene;
    }
} // namespace vyrbench
