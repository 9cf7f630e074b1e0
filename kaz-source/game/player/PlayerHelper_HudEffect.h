#pragma once
// Being hurt, on screen: two copies of a blood, claw or slash splash per hit that fade and slide
// down, and a full-screen coloured flash.
#include <list>
#include <vector>

#include "graphics/Color.h"
#include "gui/GuiTypes.h"
#include "math/MathTypes.h"
#include "player/PlayerHelper.h"

namespace vyr
{
    class cGuiGfxElement;
}

// The splash images of one damage type, in file-number order; the GUI owns them.
class cKazPlayerDamageData
{
public:
    std::vector<vyr::cGuiGfxElement*> mvImages;
};

class cKazPlayerHudEffect_Splash
{
public:
    vyr::cGuiGfxElement* mpImage;
    vyr::cVector3f mvPos;
    vyr::cVector2f mvSize;
    // Life left: 1 when made, gone below 0.
    float mfAlpha;
    float mfAlphaMul;
    vyr::cVector3f mvVel;
    vyr::cVector2f mvSizeVel;
    float mfFadeSpeed;
    // It slides and stretches only once faded below this.
    float mfMoveStartAlpha;
};

class cKazPlayerHudEffect : public iKazPlayerHelper
{
public:
    explicit cKazPlayerHudEffect(cKazPlayer* apPlayer);
    ~cKazPlayerHudEffect() override;

    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override;

    // A new flash replaces a running one, starting again from nothing.
    void Flash(const vyr::cColor& aColor, vyr::eGuiMaterial aMaterial, float afInTime,
               float afOutTime);
    void AddDamageSplash(eKazDamageType aType);
    // "graphics/hud/damage_" + name + 0, 1, ... + ".tga", up to the first number not found.
    void LoadDamageData(cKazPlayerDamageData* apData, const vyr::tString& asName);

    bool IsFlashActive() const { return mbFlashActive; }
    float GetFlashAlpha() const { return mfFlashAlpha; }
    const std::list<cKazPlayerHudEffect_Splash>& GetSplashes() const { return mlstSplashes; }
    const cKazPlayerDamageData& GetDamageData(eKazDamageType aType) const
    {
        return mvDamageData[static_cast<size_t>(aType)];
    }

private:
    void UpdateSplashes(float afTimeStep);
    void UpdateFlash(float afTimeStep);
    void DrawSplashes();
    void DrawFlash();

    std::vector<cKazPlayerDamageData> mvDamageData;
    std::list<cKazPlayerHudEffect_Splash> mlstSplashes;
    vyr::cGuiGfxElement* mpFlashGfx;
    vyr::cColor mFlashColor;
    vyr::eGuiMaterial mFlashMaterial;
    float mfFlashSpeed;
    float mfFlashOutSpeed;
    float mfFlashAlpha;
    bool mbFlashActive;
};
