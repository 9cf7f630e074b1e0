#pragma once
// What the display benchmarks over a world build alike: the 640x480 device with the engine
// modules, one world in a scene, a grey solid material, a floor with a grid of boxes,
// point lights, a camera above and behind the grid, and the frame that waits for the device.
// Each program makes its scene once, on first use.
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.h"
#include "EngineModules.h"
#include "graphics/Material.h"
#include "graphics/MaterialType_BasicSolid.h"
#include "graphics/RenderFunctions.h"
#include "graphics/Renderer.h"
#include "graphics/Texture.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/ResourceVarsObject.h"
#include "scene/LightPoint.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "system/String.h"

namespace vyrbench
{
    constexpr int kBenchWidth = 640, kBenchHeight = 480;

    class cBenchGraphicsModules : public vyrtest::EngineModules
    {
    protected:
        // The device, the modules and the graphics at 640x480, finding files in the content
        // folders given (relative to the content root). False when any of it cannot be made.
        bool OpenGraphics(const std::vector<std::string>& avDirs)
        {
            vyr::cLowLevelGraphicsSDL* pDevice = OpenBenchDevice(kBenchWidth, kBenchHeight);
            if (pDevice == nullptr || !CreateEngineModules(pDevice))
                return false;
            mpDevice = pDevice;
            if (!mpGraphics->Init(kBenchWidth, kBenchHeight, 32, 0, 0, vyr::eGpuProgramFormat_GLSL,
                                  "", vyr::cVector2l(-1, -1), mpResources.get(), 0))
                return false;
            for (const std::string& sDir : avDirs)
                mpResources->AddResourceDir(
                    vyr::cString::To16Char(std::string(VYR_CONTENT_DIR) + sDir));
            return true;
        }

        vyr::cLowLevelGraphicsSDL* mpDevice = nullptr;
    };

    class cBenchSceneModules : public cBenchGraphicsModules
    {
    protected:
        // The graphics as OpenGraphics makes them and a world of that name in a scene.
        bool OpenWorld(const vyr::tString& asWorld, const std::vector<std::string>& avDirs)
        {
            if (!OpenGraphics(avDirs))
                return false;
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

        // One frame of the world through the camera, waiting until the device has drawn it.
        void RenderFrame(vyr::iRenderer* apRenderer)
        {
            ++vyr::iRenderer::mlRenderFrameCount;
            apRenderer->Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, false, nullptr);
            mpDevice->WaitAndFinishRendering();
        }

        std::unique_ptr<vyr::cScene> mpScene;
        vyr::cWorld* mpWorld = nullptr;
        vyr::cFrustum mFrustum;
        vyr::cRenderSettings mSettings;
        vyr::cRenderTarget mTarget;
    };

    // A 1x1 texture of one opaque colour; null when the device refuses it.
    inline std::unique_ptr<vyr::iTexture> MakeFlatTexture(vyr::cLowLevelGraphicsSDL* apDevice,
                                                          const vyr::tString& asName,
                                                          unsigned char r, unsigned char g,
                                                          unsigned char b)
    {
        std::unique_ptr<vyr::iTexture> pTexture(
            apDevice->CreateTexture(asName, vyr::eTextureType_2D, vyr::eTextureUsage_Normal));
        unsigned char vData[4] = {r, g, b, 255};
        if (!pTexture->CreateFromRawData(vyr::cVector3l(1, 1, 1), vyr::ePixelFormat_RGBA, vData))
            return nullptr;
        return pTexture;
    }

    // A light falloff map of 16 texels fading from white to black, clamped at its ends; null
    // when the device refuses it.
    inline std::unique_ptr<vyr::iTexture> MakeFalloffMap(vyr::cLowLevelGraphicsSDL* apDevice)
    {
        std::unique_ptr<vyr::iTexture> pTexture(
            apDevice->CreateTexture("falloff", vyr::eTextureType_1D, vyr::eTextureUsage_Normal));
        unsigned char vData[16 * 4];
        for (int i = 0; i < 16; ++i)
        {
            vData[i * 4 + 0] = vData[i * 4 + 1] = vData[i * 4 + 2] =
                static_cast<unsigned char>(255 - i * 17);
            vData[i * 4 + 3] = 255;
        }
        if (!pTexture->CreateFromRawData(vyr::cVector3l(16, 1, 1), vyr::ePixelFormat_RGBA, vData))
            return nullptr;
        pTexture->SetWrapSTR(vyr::eTextureWrap_ClampToEdge);
        return pTexture;
    }

    // The solid diffuse material type with one compiled material on it, "grey", whose diffuse
    // map is a 1x1 grey texture. Destroy it before the resources.
    struct cBenchGreyMaterial
    {
        bool Create(vyr::cGraphics* apGraphics, vyr::cResources* apResources,
                    vyr::cLowLevelGraphicsSDL* apDevice)
        {
            mpType = std::make_unique<vyr::cMaterialType_SolidDiffuse>(apGraphics, apResources);
            mpType->LoadData();
            mpTexture = MakeFlatTexture(apDevice, "grey", 128, 128, 128);
            if (mpTexture == nullptr)
                return false;
            mpMaterial = std::make_unique<vyr::cMaterial>("grey", L"grey", apGraphics, apResources,
                                                          mpType.get());
            mpMaterial->SetAutoDestroyTextures(false);
            mpMaterial->SetTexture(vyr::eMaterialTexture_Diffuse, mpTexture.get());
            vyr::cResourceVarsObject vars;
            mpMaterial->LoadVariablesFromVarsObject(&vars);
            mpMaterial->Compile();
            return true;
        }

        void Destroy()
        {
            mpMaterial.reset();
            mpType.reset();
            mpTexture.reset();
        }

        std::unique_ptr<vyr::cMaterialType_SolidDiffuse> mpType;
        std::unique_ptr<vyr::iTexture> mpTexture;
        std::unique_ptr<vyr::cMaterial> mpMaterial;
    };

    // A box place every 3 units over an alGrid x alGrid grid centred on the origin, each box
    // centre at the height given.
    template <class tAdd> void AddBoxGrid(int alGrid, float afY, tAdd aAdd)
    {
        for (int x = 0; x < alGrid; ++x)
            for (int z = 0; z < alGrid; ++z)
                aAdd(vyr::cMath::MatrixTranslate(
                    vyr::cVector3f(x * 3.0f - alGrid * 1.5f, afY, z * 3.0f - alGrid * 1.5f)));
    }

    // The floor (40 x 40, its top at y = 0), then the grid of boxes standing on it.
    template <class tAdd> void AddFloorAndGrid(int alGrid, tAdd aAdd)
    {
        aAdd(vyr::cMath::MatrixMul(vyr::cMath::MatrixTranslate(vyr::cVector3f(0, -0.5f, 0)),
                                   vyr::cMath::MatrixScale(vyr::cVector3f(40, 1, 40))));
        AddBoxGrid(alGrid, 0.5f, aAdd);
    }

    inline std::unique_ptr<vyr::cLightPoint>
    MakePointLight(const vyr::tString& asName, const vyr::cVector3f& avPosition, float afRadius,
                   const vyr::cColor& aDiffuse, vyr::iTexture* apFalloff)
    {
        auto pLight = std::make_unique<vyr::cLightPoint>(asName, nullptr);
        pLight->SetRadius(afRadius);
        pLight->SetDiffuseColor(aDiffuse);
        pLight->SetFalloffMap(apFalloff);
        pLight->SetPosition(avPosition);
        return pLight;
    }

    // A 4:3 camera at (0, afHeight, afDistance) looking along -z, pitched down by afPitch
    // radians.
    inline void SetupBenchCamera(vyr::cFrustum* apFrustum, float afHeight, float afDistance,
                                 float afPitch = 0)
    {
        const vyr::cVector3f vEye(0, afHeight, afDistance);
        apFrustum->SetupPerspectiveProj(
            vyr::cMath::MatrixPerspectiveProjection(0.1f, 100, 1, 4.0f / 3, false),
            vyr::cMath::MatrixMul(vyr::cMath::MatrixRotateX(afPitch),
                                  vyr::cMath::MatrixTranslate(vEye * -1)),
            100, 0.1f, 1, 4.0f / 3, vEye);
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
