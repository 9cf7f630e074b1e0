/*
 * Draws two kinds of effect on the game's HUD: damage images that run down and fade, and a single
 * full-screen colour flash. The constructor collects the images of each damage type from disk,
 * AddDamageSplash and Flash set an effect going, Update moves and fades it, and OnDraw shows the
 * current state without changing it. Without a HUD set nothing is drawn, though the effects still
 * run their course.
 */
#include "player/PlayerHelper_HudEffect.h"

#include <string>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "math/Math.h"
#include "resources/FileSearcher.h"
#include "resources/Resources.h"

using namespace vyr;

namespace
{
    cGui* Gui()
    {
        return gpBase->mpEngine ? gpBase->mpEngine->GetGui() : nullptr;
    }

    // The HUD's standard screen, in which splashes are placed.
    const cVector2f kHudSize(800, 600);
} // namespace

cKazPlayerHudEffect::cKazPlayerHudEffect(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerHudEffect"), mpFlashGfx(nullptr), mFlashColor(0, 0),
      mFlashMaterial(eGuiMaterial_Alpha), mfFlashSpeed(0), mfFlashOutSpeed(0), mfFlashAlpha(0),
      mbFlashActive(false)
{
    // Sized to the whole enum first, because the types serve as indices and the loads below take
    // pointers into the vector.
    mvDamageData.resize(eKazDamageType_LastEnum);
    LoadDamageData(&mvDamageData[eKazDamageType_BloodSplat], "bloodsplat");
    LoadDamageData(&mvDamageData[eKazDamageType_Claws], "claws");
    LoadDamageData(&mvDamageData[eKazDamageType_Slash], "slash");
    if (cGui* pGui = Gui())
        mpFlashGfx = pGui->CreateGfxFilledRect(cColor(1, 1, 1, 1), eGuiMaterial_Alpha, true);
}

cKazPlayerHudEffect::~cKazPlayerHudEffect()
{
    // The images and the flash belong to the GUI.
    mlstSplashes.clear();
}

void cKazPlayerHudEffect::LoadDamageData(cKazPlayerDamageData* apData, const tString& asName)
{
    cGui* pGui = Gui();
    cResources* pResources = gpBase->mpEngine ? gpBase->mpEngine->GetResources() : nullptr;
    if (apData == nullptr || pGui == nullptr || pResources == nullptr)
        return;
    const tString sBase = "graphics/hud/damage_" + asName;
    // Files are numbered from 0 without gaps: with damage_claws0.tga and damage_claws2.tga
    // present, the search stops at 1 and loads just the first.
    for (int i = 0;; ++i)
    {
        const tString sFile = sBase + std::to_string(i) + ".tga";
        if (pResources->GetFileSearcher()->GetFilePath(sFile).empty())
            break;
        // A file that is there but does not load leaves a gap, not the end of the list.
        cGuiGfxElement* pImage =
            pGui->CreateGfxImage(sFile, eGuiMaterial_Alpha, cColor(1, 1), true);
        if (pImage)
            apData->mvImages.push_back(pImage);
    }
}

void cKazPlayerHudEffect::Reset()
{
    mlstSplashes.clear();
    mfFlashAlpha = 0;
    mbFlashActive = false;
}

void cKazPlayerHudEffect::AddDamageSplash(eKazDamageType aType)
{
    if (aType < 0 || aType >= eKazDamageType_LastEnum)
        return;
    const std::vector<cGuiGfxElement*>& vImages = mvDamageData[static_cast<size_t>(aType)].mvImages;
    if (vImages.empty())
        return;
    cGuiGfxElement* pImage =
        vImages[static_cast<size_t>(cMath::RandRectl(0, static_cast<int>(vImages.size()) - 1))];
    const cVector2f vSize = pImage->GetImageSize();
    // Taking the image size off the range keeps the whole image on the screen: one of 200 by 100
    // is placed no further than 600, 500.
    const cVector2f vPos = cMath::RandRectVector2f(cVector2f(0, 0), kHudSize - vSize);

    cKazPlayerHudEffect_Splash splash;
    splash.mpImage = pImage;
    splash.mvPos = cVector3f(vPos.x, vPos.y, 1);
    splash.mvSize = vSize;
    splash.mfAlpha = 1;
    // Alpha falls from 1 by 0.4 per second, so a splash lives 2.5 seconds and stands still for the
    // first 0.5, until alpha is under 0.8.
    splash.mfFadeSpeed = 0.4f;
    splash.mfMoveStartAlpha = 0.8f;

    // A faint copy that barely moves and a strong one that runs down faster.
    splash.mfAlphaMul = 0.3f;
    splash.mvVel = cVector3f(0, 1, 0);
    splash.mvSizeVel = cVector2f(0, 8);
    mlstSplashes.push_back(splash);

    // The other fields carry over from the faint copy. In about 2 moving seconds this one sinks 12
    // units and grows by 32, the faint one 2 and 16.
    splash.mfAlphaMul = 0.7f;
    splash.mvVel = cVector3f(0, 6, 0);
    splash.mvSizeVel = cVector2f(0, 16);
    mlstSplashes.push_back(splash);
}

void cKazPlayerHudEffect::Flash(const cColor& aColor, eGuiMaterial aMaterial, float afInTime,
                                float afOutTime)
{
    mFlashColor = aColor;
    mFlashMaterial = aMaterial;
    mfFlashAlpha = 0;
    // A time of 0 becomes a very large speed, which avoids the division and in practice finishes
    // that phase in one step. A call during a flash replaces it and starts again from alpha 0.
    mfFlashSpeed = afInTime == 0 ? 100000.0f : 1 / afInTime;
    mfFlashOutSpeed = afOutTime == 0 ? -100000.0f : -1 / afOutTime;
    mbFlashActive = true;
}

void cKazPlayerHudEffect::Update(float afTimeStep)
{
    UpdateSplashes(afTimeStep);
    UpdateFlash(afTimeStep);
}

void cKazPlayerHudEffect::UpdateSplashes(float afTimeStep)
{
    for (auto it = mlstSplashes.begin(); it != mlstSplashes.end();)
    {
        cKazPlayerHudEffect_Splash& splash = *it;
        if (splash.mfAlpha < splash.mfMoveStartAlpha)
        {
            splash.mvPos += splash.mvVel * afTimeStep;
            splash.mvSize += splash.mvSizeVel * afTimeStep;
        }
        splash.mfAlpha -= afTimeStep * splash.mfFadeSpeed;
        // Erasing returns the next element, so the iterator is advanced by hand only when the
        // splash stays.
        if (splash.mfAlpha < 0)
            it = mlstSplashes.erase(it);
        else
            ++it;
    }
}

void cKazPlayerHudEffect::UpdateFlash(float afTimeStep)
{
    if (!mbFlashActive)
        return;
    // The sign of the speed is the phase: positive while fading in, negative while fading out.
    // Clamping to 1 at the turn keeps an overshoot from lengthening the fade out.
    mfFlashAlpha += afTimeStep * mfFlashSpeed;
    if (mfFlashAlpha > 1 && mfFlashSpeed > 0)
    {
        mfFlashAlpha = 1;
        mfFlashSpeed = mfFlashOutSpeed;
    }
    if (mfFlashAlpha < 0 && mfFlashSpeed < 0)
    {
        mfFlashAlpha = 0;
        mbFlashActive = false;
    }
}

// The updates move everything; drawing only shows it, so the frame time is not needed.
void cKazPlayerHudEffect::OnDraw(float)
{
    DrawSplashes();
    DrawFlash();
}

void cKazPlayerHudEffect::DrawSplashes()
{
    cGuiSet* pSet = gpBase->mpGameHudSet;
    if (pSet == nullptr)
        return;
    for (const cKazPlayerHudEffect_Splash& splash : mlstSplashes)
        pSet->DrawGfx(splash.mpImage, splash.mvPos, splash.mvSize,
                      cColor(1, 1, 1, splash.mfAlpha * splash.mfAlphaMul), eGuiMaterial_LastEnum);
}

void cKazPlayerHudEffect::DrawFlash()
{
    cGuiSet* pSet = gpBase->mpGameHudSet;
    if (mfFlashAlpha <= 0 || !mbFlashActive || pSet == nullptr || mpFlashGfx == nullptr)
        return;
    // Scales a copy, so the stored colour keeps its own alpha: 0.5 at a flash alpha of 0.5 draws
    // at 0.25.
    cColor color = mFlashColor;
    color.a *= mfFlashAlpha;
    pSet->DrawGfx(mpFlashGfx, gpBase->mvHudVirtualStartPos, gpBase->mvHudVirtualSize, color,
                  mFlashMaterial);
}
