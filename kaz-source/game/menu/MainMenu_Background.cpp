// cKazMainMenu: the main menu's background: the 3D scene, its camera and the logo behind the title
// menu; the game picture, copied and blurred once on entry, behind the pause menu.
#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/Texture.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "math/Math.h"
#include "menu/MainMenu.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"
#include "scene/Scene.h"
#include "scene/SceneTypes.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/PreprocessParser.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Seven horizontal-plus-vertical passes give a soft picture without a wide kernel.
    const int kBlurPasses = 7;
    // The bloom's blur with its taps two pixels apart.
    const int kVar_afBlurSize = 0;
    const float kBlurSize = 2;
    // The height over which the pause menu's shade fades in above its top, and its steps.
    const float kTopMenuShadeRamp = 96;
    const int kTopMenuShadeSteps = 48;

    // Makes a render target of the given size with no initial pixels, or returns null when the
    // texture cannot be created. With clamping, blur taps that fall past the border read the edge
    // pixels.
    iTexture* CreateScreenSizedTexture(cGraphics* apGraphics, const char* asName,
                                       const cVector2l& avSize, bool abClamp)
    {
        iTexture* pTex =
            apGraphics->CreateTexture(asName, eTextureType_Rect, eTextureUsage_RenderTarget);
        if (pTex == nullptr)
            return nullptr;
        pTex->CreateFromRawData(cVector3l(avSize.x, avSize.y, 0), ePixelFormat_RGBA, nullptr);
        if (abClamp)
            pTex->SetWrapSTR(eTextureWrap_ClampToEdge);
        return pTex;
    }
} // namespace

// Builds both halves of the blur from one pair of shader files: program 0 with BlurHorisontal
// defined, program 1 without it. The index is also that of the frame buffer the half draws to in
// RenderBlur, which skips binding where a program is null.
void cKazMainMenu::CreateBlurPrograms()
{
    cGraphics* pGraphics = gpBase->mpEngine->GetGraphics();
    for (int i = 0; i < 2; ++i)
    {
        cParserVarContainer vars;
        if (i == 0)
            vars.Add("BlurHorisontal", "");
        mpBlurProgram[i] = pGraphics->CreateGpuProgramFromShaders(
            "MainMenuBlur" + cString::ToString(i, 0), "posteffect_bloom_blur_vtx.glsl",
            "posteffect_bloom_blur_frag.glsl", &vars);
        if (mpBlurProgram[i])
            mpBlurProgram[i]->GetVariableAsId("afBlurSize", kVar_afBlurSize);
    }
}

// GameIsRunning decides which background is built. In a game only the screen picture is made, and
// blurred if that worked. For the title menu the camera is created even when no scene is
// configured, so the viewport still gets one.
void cKazMainMenu::CreateBackground()
{
    if (GameIsRunning())
    {
        if (mPicture.CreateScreenPicture(gpBase->mpEngine->GetGraphics(), mpGui))
            RenderBlurTexture();
        return;
    }
    cEngine* pEngine = gpBase->mpEngine;
    cScene* pScene = pEngine->GetScene();
    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;

    const tString sLogo = pMenu->GetString("Main", "MenuLogo", "menu_logo.tga");
    mpLogoGfx = mpGui->CreateGfxImage(sLogo, eGuiMaterial_Alpha, cColor(1, 1), true);
    if (mpLogoGfx)
    {
        // The configured height is kept and the width follows the image's proportions: a 512 by
        // 256 image at height 100 becomes 200 wide. An image height of zero would divide by zero,
        // so the size is then left alone.
        const cVector2f vImage = mpLogoGfx->GetImageSize();
        if (vImage.y > 0)
            mvLogoSize.x = vImage.x / vImage.y * mvLogoSize.y;
    }

    const tString sScene = pMenu->GetString("Main", "BGScene", "");
    mpBGWorld = sScene.empty() ? nullptr : pScene->LoadWorld(sScene, 0);

    mpBGCamera = pScene->CreateCamera(eCameraMoveMode_Fly);
    mpBGCamera->SetRotateMode(eCameraRotateMode_Matrix);
    mpBGCamera->SetFOV(mfBGCameraFOV);
    const cVector2f vScreen = pEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat();
    mpBGCamera->SetAspect(vScreen.y > 0 ? vScreen.x / vScreen.y : 1.0f);

    // Without a world, or without a CameraPos entity in it, the camera sits at the origin
    // unrotated.
    cMatrixf mtxStart = cMatrixf::Identity;
    if (mpBGWorld)
    {
        if (cStartPosEntity* pStart = mpBGWorld->GetStartPosEntity("CameraPos"))
            mtxStart = pStart->m_mtxTransform;
        else
            Error("Could not find start pos entity CameraPos in '%s'\n", sScene.c_str());
    }
    // Only the turn belongs in the rotation matrix, so the translation is zeroed and the last row
    // set to 0, 0, 0, 1. The camera takes the world-to-view rotation, which is the inverse of the
    // entity's own; the position is passed separately.
    cMatrixf mtxRot = mtxStart;
    mtxRot.SetTranslation(cVector3f(0));
    mtxRot.m[3][0] = 0;
    mtxRot.m[3][1] = 0;
    mtxRot.m[3][2] = 0;
    mtxRot.m[3][3] = 1;
    mpBGCamera->SetRotationMatrix(cMath::MatrixInverse(mtxRot));
    mpBGCamera->SetPosition(mtxStart.GetTranslation());

    if (mpBGWorld)
        mpViewport->SetWorld(mpBGWorld);
    mpViewport->SetCamera(mpBGCamera);
}

// Fills the sharp and blurred textures of mPicture, so CreateScreenPicture must have succeeded
// first. The temporary texture and the two frame buffers live only for this call.
void cKazMainMenu::RenderBlurTexture()
{
    cGraphics* pGraphics = gpBase->mpEngine->GetGraphics();
    iLowLevelGraphics* pLow = pGraphics->GetLowLevel();
    const cVector2l vSize((int)mvScreenSize.x, (int)mvScreenSize.y);
    iTexture* pTemp = CreateScreenSizedTexture(pGraphics, "TempBlur", vSize, true);
    iFrameBuffer* vBuffers[2] = {pGraphics->CreateFrameBuffer("MainMenuBlurBuffer0"),
                                 pGraphics->CreateFrameBuffer("MainMenuBlurBuffer1")};
    iTexture* vTargets[2] = {pTemp, mPicture.mpScreenBlurTexture};
    for (int i = 0; i < 2; ++i)
    {
        if (vBuffers[i] == nullptr)
            continue;
        vBuffers[i]->SetTexture2D(0, vTargets[i], 0);
        vBuffers[i]->CompileAndValidate();
    }

    // What the back buffer holds after a swap is up to the driver: the game picture is drawn
    // once more so the copy is the frame the player last saw.
    gpBase->mpHelpFuncs->RenderBackgroundScreen(false);

    // With blending and the depth test off, each full-screen quad replaces what its target held.
    pLow->SetBlendActive(false);
    pLow->SetDepthTestActive(false);
    pLow->SetDepthWriteActive(false);
    pLow->SetOrthoProjection(mvScreenSize, -1000, 1000);
    pLow->SetIdentityMatrix(eMatrix_ModelView);
    // The copy has to come before RenderBlur, which makes its own frame buffers current and needs
    // this texture as its first input.
    pLow->CopyFrameBufferToTexure(mPicture.mpScreenTexture, cVector2l(0, 0),
                                  pLow->GetScreenSizeInt(), cVector2l(0, 0));

    if (pTemp && vBuffers[0] && vBuffers[1])
    {
        // The first pass reads the sharp copy; the other six read the blurred texture and write
        // the result back to it. Going through pTemp keeps a texture from being source and target
        // of the same draw.
        RenderBlur(mPicture.mpScreenTexture, pTemp, vBuffers);
        for (int i = 1; i < kBlurPasses; ++i)
            RenderBlur(mPicture.mpScreenBlurTexture, pTemp, vBuffers);
    }

    // The texture unit is released, drawing goes back to the default frame buffer and pending work
    // is finished before the temporary objects are destroyed.
    pLow->SetTexture(0, nullptr);
    pLow->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
    pLow->SetDepthTestActive(true);
    pLow->FlushRendering();
    pLow->WaitAndFinishRendering();

    if (pTemp)
        pGraphics->DestroyTexture(pTemp);
    for (iFrameBuffer* pBuffer : vBuffers)
        if (pBuffer)
            pGraphics->DestroyFrameBuffer(pBuffer);
}

// Runs one full pass: apInput into the first buffer, then apTemp, which that buffer draws to, into
// the second. The two halves cannot be swapped.
void cKazMainMenu::RenderBlur(iTexture* apInput, iTexture* apTemp, iFrameBuffer** apBuffers)
{
    iLowLevelGraphics* pLow = gpBase->mpEngine->GetGraphics()->GetLowLevel();
    iTexture* vInputs[2] = {apInput, apTemp};
    for (int i = 0; i < 2; ++i)
    {
        if (mpBlurProgram[i])
        {
            mpBlurProgram[i]->Bind();
            mpBlurProgram[i]->SetFloat(kVar_afBlurSize, kBlurSize);
        }
        pLow->SetCurrentFrameBuffer(apBuffers[i], cVector2l(0, 0), cVector2l(-1, -1));
        pLow->SetTexture(eBloomBlurUnit_Diffuse, vInputs[i]);
        // Rectangle textures take pixel coordinates; the flip turns the bottom-up copy upright.
        pLow->DrawQuad(cVector3f(0, 0, 0), mvScreenSize, cVector2f(0, mvScreenSize.y),
                       cVector2f(mvScreenSize.x, 0), cColor(1, 1));
        if (mpBlurProgram[i])
            mpBlurProgram[i]->UnBind();
    }
}

// Serves both kinds of background, since what was not created is null and skipped. The pointers
// are cleared at the end, so a second call does not destroy the logo, camera or world twice.
void cKazMainMenu::DestroyBackground()
{
    cEngine* pEngine = gpBase->mpEngine;
    cScene* pScene = pEngine->GetScene();
    cGraphics* pGraphics = pEngine->GetGraphics();
    if (mpLogoGfx)
        mpGui->DestroyGfx(mpLogoGfx);
    if (mpBGCamera)
        pScene->DestroyCamera(mpBGCamera);
    if (mpBGWorld)
        pScene->DestroyWorld(mpBGWorld);
    mpViewport->SetWorld(nullptr);
    mpViewport->SetCamera(nullptr);

    mPicture.DestroyScreenPicture(pGraphics, mpGui);

    mpLogoGfx = nullptr;
    mpBGCamera = nullptr;
    mpBGWorld = nullptr;
}

// The presence of the screen picture selects the pause menu's branch. Layers are ordered by z:
// picture at 0, blur at 0.2, shade at 0.5 and the black cover at 50, in front of them.
void cKazMainMenu::DrawBackground()
{
    const cColor white(1, 1);
    if (mPicture.mpScreenGfx)
    {
        // mfFadeAlpha blends between the pictures: at 1 the sharp one shows alone, at 0.25 the
        // blurred one covers it at 0.75, and at 0 the blur is opaque, so the sharp one need not be
        // drawn.
        if (mfFadeAlpha > 0)
            mpGuiSet->DrawGfx(mPicture.mpScreenGfx, cVector3f(0, 0, 0), mvScreenSize, white);
        if (mPicture.mpScreenBlurGfx)
            mpGuiSet->DrawGfx(mPicture.mpScreenBlurGfx, cVector3f(0, 0, 0.2f), mvScreenSize,
                              cColor(1, 1 - mfFadeAlpha));
        // Returning to the game only sharpens the picture, leading straight into play; other exits
        // fade to black as well.
        if (mfFadeAlpha > 0 && mbExiting && mExitType != eKazMainMenuExit_ReturnToGame)
            mpGuiSet->DrawGfx(mpBlackGfx, cVector3f(0, 0, 50), mvScreenSize,
                              cColor(0, mfFadeAlpha));
        // The shade behind the entries darkens in steps from nothing above its top, so its
        // edge is no seam across the picture.
        const float fAlpha = 0.5f * mfTopMenuAlpha;
        const float fTop = mvTopMenuStartPos.y;
        // 96 over 48 steps gives strips 2 high. With the menu alpha at 1 their alpha runs from 0.5
        // * 1/49, about 0.01, to 0.5 * 48/49, about 0.49, and the solid part below continues at
        // 0.5.
        const float fStrip = kTopMenuShadeRamp / kTopMenuShadeSteps;
        for (int i = 0; i < kTopMenuShadeSteps; ++i)
        {
            const float fY = fTop - kTopMenuShadeRamp + fStrip * i;
            // Strips wholly above the screen are skipped. With fTop at 50 the ramp starts at -46,
            // so strips 0 to 22 are dropped and strip 23 is drawn at 0.
            if (fY + fStrip <= 0)
                continue;
            mpGuiSet->DrawGfx(mpTopMenuBackGfx, cVector3f(0, fY, 0.5f),
                              cVector2f(mvScreenSize.x, fStrip),
                              cColor(0, fAlpha * (i + 1) / (kTopMenuShadeSteps + 1)));
        }
        mpGuiSet->DrawGfx(mpTopMenuBackGfx, cVector3f(0, fTop, 0.5f),
                          cVector2f(mvScreenSize.x, mvScreenSize.y - fTop), cColor(0, fAlpha));
        return;
    }
    // The title menu has no sharp picture to fade to, so black covers the scene on the way in as
    // well as out.
    if (mfFadeAlpha > 0)
        mpGuiSet->DrawGfx(mpBlackGfx, cVector3f(0, 0, 50), mvScreenSize, cColor(0, mfFadeAlpha));
    if (mpLogoGfx)
        mpGuiSet->DrawGfx(mpLogoGfx, mvLogoPos, mvLogoSize, cColor(1, mfTopMenuAlpha));
}
