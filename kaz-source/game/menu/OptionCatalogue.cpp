#include "menu/OptionCatalogue.h"

#include <cmath>
#include <cstdio>

#include "core/ConfigHandler.h"
#include "core/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "hud/HintHandler.h"
#include "hud/MessageHandler.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "sound/LowLevelSound.h"
#include "sound/Sound.h"

using namespace vyr;

namespace
{
    cKazConfigHandler* Cfg()
    {
        return gpBase->mpConfigHandler;
    }
    float B(bool abX)
    {
        return abX ? 1.0f : 0.0f;
    }
    bool On(float afX)
    {
        return afX > 0.5f;
    }
    int I(float afX)
    {
        return (int)std::floor(afX + 0.5f);
    }
    iLowLevelGraphics* Gfx()
    {
        return gpBase->mpEngine->GetGraphics()->GetLowLevel();
    }
    iLowLevelSound* Snd()
    {
        return gpBase->mpEngine->GetSound()->GetLowLevel();
    }
    void UpdateViewports()
    {
        if (gpBase->mpMapHandler)
            gpBase->mpMapHandler->UpdateViewportRenderProperties();
    }

    const char* const kQualityItems[] = {"High", "Medium", "Low", nullptr};
    const char* const kFilterItems[] = {"Nearest", "Bilinear", "Trilinear", nullptr};
    const char* const kLevelItems[] = {"Low", "Medium", "High", nullptr};
} // namespace

const cKazOptionDef gvKazOptions[] = {
    {"ShowSubtitles", eKazOptionTab_Game, eKazOptionKind_Check, false, "ShowSubtitles",
     "TipShowSubtitles", nullptr, 0, 0, 0,
     [] { return B(gpBase->mpMessageHandler->GetShowSubtitles()); },
     [](float v) { gpBase->mpMessageHandler->SetShowSubtitles(On(v)); }},
    {"ShowEffectSubtitles", eKazOptionTab_Game, eKazOptionKind_Check, false, "ShowEffectSubtitles",
     "TipShowEffectSubtitles", nullptr, 0, 0, 0,
     [] { return B(gpBase->mpMessageHandler->GetShowEffectSubtitles()); },
     [](float v) { gpBase->mpMessageHandler->SetShowEffectSubtitles(On(v)); }},
    {"ShowHints", eKazOptionTab_Game, eKazOptionKind_Check, false, "ShowHints", "TipShowHints",
     nullptr, 0, 0, 0, [] { return B(gpBase->mpHintHandler->IsActive()); },
     [](float v) { gpBase->mpHintHandler->SetActive(On(v)); }},
    {"ShowCrosshair", eKazOptionTab_Game, eKazOptionKind_Check, false, "ShowCrosshair",
     "TipShowCrosshair", nullptr, 0, 0, 0, [] { return B(gpBase->mpPlayer->GetShowCrosshair()); },
     [](float v) { gpBase->mpPlayer->SetShowCrosshair(On(v)); }},
    {"FullScreen", eKazOptionTab_Graphics, eKazOptionKind_Check, true, "FullScreen",
     "TipFullScreen", nullptr, 0, 0, 0, [] { return B(Cfg()->mbFullScreen); },
     [](float v) { Cfg()->mbFullScreen = On(v); }},
    {"VSync", eKazOptionTab_Graphics, eKazOptionKind_Check, false, "VSync", "TipVSync", nullptr, 0,
     0, 0, [] { return B(Cfg()->mbVsync); },
     [](float v)
     {
         Cfg()->mbVsync = On(v);
         Gfx()->SetVsyncActive(On(v));
     }},
    {"TextureQuality", eKazOptionTab_Graphics, eKazOptionKind_Combo, true, "TextureQuality",
     "TipTextureQuality", kQualityItems, 0, 0, 0,
     // The items run from the highest quality, which is value 0.
     [] { return (float)Cfg()->mlTextureQuality; },
     [](float v) { Cfg()->mlTextureQuality = I(v); }},
    {"TextureFilter", eKazOptionTab_Graphics, eKazOptionKind_Combo, false, "TextureFilter",
     "TipTextureFilter", kFilterItems, 0, 0, 0, [] { return (float)Cfg()->mlTextureFilter; },
     [](float v)
     {
         Cfg()->mlTextureFilter = I(v);
         gpBase->mpEngine->GetResources()->GetMaterialManager()->SetTextureFilter(
             (eTextureFilter)I(v));
     }},
    {"EdgeSmooth", eKazOptionTab_Graphics, eKazOptionKind_Check, true, "EdgeSmooth",
     "TipEdgeSmooth", nullptr, 0, 0, 0, [] { return B(Cfg()->mbEdgeSmooth); },
     [](float v) { Cfg()->mbEdgeSmooth = On(v); }},
    {"ShadowsActive", eKazOptionTab_Graphics, eKazOptionKind_Check, false, "ShadowsActive",
     "TipShadowsActive", nullptr, 0, 0, 0, [] { return B(Cfg()->mbShadowsActive); },
     [](float v)
     {
         Cfg()->mbShadowsActive = On(v);
         UpdateViewports();
     }},
    {"ShadowQuality", eKazOptionTab_Graphics, eKazOptionKind_Combo, true, "ShadowQuality",
     "TipShadowQuality", kLevelItems, 0, 0, 0, [] { return (float)Cfg()->mlShadowQuality; },
     [](float v) { Cfg()->mlShadowQuality = I(v); }},
    {"WorldReflection", eKazOptionTab_Graphics, eKazOptionKind_Check, false, "WorldReflection",
     "TipWorldReflection", nullptr, 0, 0, 0, [] { return B(Cfg()->mbWorldReflection); },
     [](float v)
     {
         Cfg()->mbWorldReflection = On(v);
         UpdateViewports();
     }},
    {"SSAOActive", eKazOptionTab_Graphics, eKazOptionKind_Check, true, "SSAOActive",
     "TipSSAOActive", nullptr, 0, 0, 0, [] { return B(Cfg()->mbSSAOActive); },
     [](float v) { Cfg()->mbSSAOActive = On(v); }},
    {"Gamma", eKazOptionTab_Graphics, eKazOptionKind_Slider, false, "Gamma", "TipGamma", nullptr,
     0.3f, 2.0f, 0.05f, [] { return Gfx()->GetGammaCorrection(); },
     [](float v) { Gfx()->SetGammaCorrection(v); }},
    {"InvertMouse", eKazOptionTab_Input, eKazOptionKind_Check, false, "InvertMouse",
     "TipInvertMouse", nullptr, 0, 0, 0, [] { return B(gpBase->mpInputHandler->GetInvertMouse()); },
     [](float v) { gpBase->mpInputHandler->SetInvertMouse(On(v)); }},
    {"SmoothMouse", eKazOptionTab_Input, eKazOptionKind_Check, false, "SmoothMouse",
     "TipSmoothMouse", nullptr, 0, 0, 0, [] { return B(gpBase->mpInputHandler->GetSmoothMouse()); },
     [](float v) { gpBase->mpInputHandler->SetSmoothMouse(On(v)); }},
    {"MouseSensitivity", eKazOptionTab_Input, eKazOptionKind_Slider, false, "MouseSensitivity",
     "TipMouseSensitivity", nullptr, 0.2f, 5.0f, 0.1f,
     [] { return gpBase->mpInputHandler->GetMouseSensitivity(); },
     [](float v) { gpBase->mpInputHandler->SetMouseSensitivity(v); }},
    {"SoundVolume", eKazOptionTab_Sound, eKazOptionKind_Slider, false, "SoundVolume",
     "TipSoundVolume", nullptr, 0, 1, 0.1f, [] { return Snd()->GetVolume(); },
     [](float v) { Snd()->SetVolume(v); }},
    {nullptr, eKazOptionTab_Game, eKazOptionKind_Check, false, nullptr, nullptr, nullptr, 0, 0, 0,
     nullptr, nullptr},
};

int KazOptionSliderSteps(float afMin, float afMax, float afStep)
{
    return afStep > 0 ? (int)std::floor((afMax - afMin) / afStep + 0.5f) : 0;
}

int KazOptionSliderPos(float afValue, float afMin, float afMax, int alSteps)
{
    if (afMax <= afMin)
        return 0;
    const float v = afValue < afMin ? afMin : (afValue > afMax ? afMax : afValue);
    return (int)std::floor((v - afMin) * alSteps / (afMax - afMin) + 0.5f);
}

float KazOptionSliderValue(int alPos, float afMin, float afMax, int alSteps)
{
    return alSteps > 0 ? (afMax - afMin) * ((float)alPos / (float)alSteps) + afMin : afMin;
}

tWString KazOptionValueText(float afValue, float afMin, float afMax)
{
    const float v = afValue <= afMin ? afMin : (afValue >= afMax ? afMax : afValue);
    char sBuf[64];
    std::snprintf(sBuf, sizeof(sBuf), "%.3f", v);
    std::string s = sBuf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    if (s == "-0")
        s = "0";
    return tWString(s.begin(), s.end());
}
