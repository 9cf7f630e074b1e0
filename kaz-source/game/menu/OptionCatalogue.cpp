/*
 * Keeps the table through which settings are read and written back, together with the arithmetic
 * that turns stored values into widget positions and labels. A row's read function fetches the
 * running value as a float and its apply function takes the same scale back, while the language
 * row uses a pair of text functions instead. Nothing is cached here: each function goes through
 * gpBase when called, so the engine and the handlers it touches must exist by then. Rows marked as
 * needing a restart write the configuration and nothing else; the others also change the running
 * object at once.
 */
#include "menu/OptionCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ConfigHandler.h"
#include "control/InputHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "hud/HintHandler.h"
#include "hud/MessageHandler.h"
#include "hud/PostEffectHandler.h"
#include "hud/PostEffect_Insanity.h"
#include "graphics/PostEffect.h"
#include "player/PlayerHelper_Death.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "sound/LowLevelSound.h"
#include "sound/SoundDeviceIdentifier.h"
#include "system/Platform.h"
#include "system/String.h"
#include "graphics/GraphicsTypes.h"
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
    // Splits at the midpoint of the 0 and 1 that B produces, so 0.98 still counts as on, while
    // exactly 0.5 is off.
    bool On(float afX)
    {
        return afX > 0.5f;
    }
    // Rounds to the nearest whole number where a plain cast would truncate, so an index arriving
    // as 2.9999 gives 3. Using floor keeps this right below zero too: -1 gives floor(-0.5) = -1,
    // which a range check can then refuse.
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
        gpBase->mpMapHandler->UpdateViewportRenderProperties();
    }

    // A post effect's check box: on when the effect is not disabled. Without the effect the
    // box reads on and changes nothing.
    float EffectOn(iPostEffect* apEffect)
    {
        return B(apEffect == nullptr || !apEffect->IsDisabled());
    }
    void SetEffectOn(iPostEffect* apEffect, float afValue)
    {
        if (apEffect)
            apEffect->SetDisabled(!On(afValue));
    }
    tWString Tr(const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate("OptionsMenu", asEntry);
    }
    // The chosen index is stored and cast straight to eTextureFilter by the TextureFilter row, so
    // the order here has to follow that enum.
    void FilterItems(std::vector<tWString>& avItems)
    {
        avItems = {Tr("Nearest"), Tr("Bilinear"), Tr("Trilinear")};
    }
    // Off, then 2X, 4X, 8X and 16X.
    void AnisotropyItems(std::vector<tWString>& avItems)
    {
        avItems = {Tr("Off")};
        // Adds four items after Off, which makes five in all, one for each entry of the table in
        // KazAnisotropyFromIndex. The two must change together, or an item would stand for the
        // wrong value.
        for (int lTimes = 2; lTimes <= 16; lTimes *= 2)
            avItems.push_back(cString::To16Char(cString::ToString(lTimes, 0) + "X"));
    }
    // Shared by the shadow quality and shadow resolution rows, which store the item index itself.
    // Reordering the items would change what an already saved setting means.
    void LevelItems(std::vector<tWString>& avItems)
    {
        avItems = {Tr("Low"), Tr("Medium"), Tr("High")};
    }
    // Off has to stay first, because the ParallaxEnabled row reads index 1 as on and shows a false
    // setting as index 0.
    void OffOnItems(std::vector<tWString>& avItems)
    {
        cResources* pResources = gpBase->mpEngine->GetResources();
        avItems = {pResources->Translate("Launcher", "Off"),
                   pResources->Translate("Launcher", "On")};
    }

    // The 32-bit screen sizes, each once; the configured one is last when it is not among them.
    std::vector<cVector2l> ScreenSizes(bool* apCustom = nullptr)
    {
        std::vector<cVideoMode> vModes;
        cPlatform::GetAvailableVideoModes(vModes, 32, 0);
        std::vector<cVector2l> vSizes;
        // The depth is tested again on each mode, and a size already in the list is skipped, so
        // modes that differ in something other than size give a single entry.
        for (const cVideoMode& mode : vModes)
            if (mode.mlBitsPerPixel == 32 &&
                std::find(vSizes.begin(), vSizes.end(), mode.mvScreenSize) == vSizes.end())
                vSizes.push_back(mode.mvScreenSize);
        // The comparison is with the configured size, not with the size of the window on the
        // screen. With no modes reported the list still holds this one entry, so it is never
        // empty.
        const cVector2l vCurrent(Cfg()->mlScreenWidth, Cfg()->mlScreenHeight);
        const bool bCustom = std::find(vSizes.begin(), vSizes.end(), vCurrent) == vSizes.end();
        if (bCustom)
            vSizes.push_back(vCurrent);
        if (apCustom)
            *apCustom = bCustom;
        return vSizes;
    }
    void ScreenSizeItems(std::vector<tWString>& avItems)
    {
        bool bCustom = false;
        const std::vector<cVector2l> vSizes = ScreenSizes(&bCustom);
        for (size_t i = 0; i < vSizes.size(); ++i)
        {
            tWString sItem = cString::To16Char(cString::ToString(vSizes[i].x, 0) + "x" +
                                               cString::ToString(vSizes[i].y, 0));
            // Only an appended size gets the suffix, and it is the last one by construction. A
            // configured 1000x700 that no mode offers reads "1000x700 (Custom)"; when the size is
            // among the modes, no item is marked.
            if (bCustom && i + 1 == vSizes.size())
                sItem += L" (Custom)";
            avItems.push_back(sItem);
        }
    }

    // A missing handler gives null, which EffectOn and SetEffectOn both accept, so the
    // InsanityActive row needs no check of its own.
    iPostEffect* Insanity()
    {
        if (gpBase->mpPostEffectHandler == nullptr)
            return nullptr;
        return gpBase->mpPostEffectHandler->GetInsanity();
    }
} // namespace

// Index 0 means a factor of 1, shown as Off. An index outside 0 to 4, such as the -1 of a box
// without a choice, also gives 1 and so never reads past the table.
float KazAnisotropyFromIndex(int alIndex)
{
    static const float kValues[] = {1, 2, 4, 8, 16};
    return alIndex >= 0 && alIndex < 5 ? kValues[alIndex] : 1;
}

// Takes the first choice that is not below the stored value, so a value between two choices rounds
// up: 3 gives index 2, which stands for 4. Zero and negative values give index 0.
int KazAnisotropyIndex(float afValue)
{
    for (int i = 0; i < 5; ++i)
        if (afValue <= KazAnisotropyFromIndex(i))
            return i;
    return 0;
}

// Doubles from 4 at each step, so indices 0 to 5 give 4, 8, 16, 32, 64 and 128. The range test
// comes before the shift because shifting by a negative count is undefined; an index outside the
// range gives 4.
int KazSSAOSamplesFromIndex(int alIndex)
{
    return alIndex >= 0 && alIndex < 6 ? 4 << alIndex : 4;
}

// Rounds up like KazAnisotropyIndex: 10 samples show as index 2, which stands for 16. Applying
// that index again would store 16, so an uneven value survives only until its row is applied.
int KazSSAOSamplesIndex(int alSamples)
{
    for (int i = 0; i < 6; ++i)
        if (alSamples <= KazSSAOSamplesFromIndex(i))
            return i;
    return 0;
}

// Rows are filled by position, and one that stops early takes the defaults of cKazOptionDef. To
// set a late field a row must spell out those before it, as SoundVolume does to reach its step
// sound, so a new field belongs at the end of the struct. The lambdas must capture nothing, since
// they are stored as plain function pointers.
const cKazOptionDef gvKazOptions[] = {
    {"Language", eKazOptionKind_Combo, true, 0, 0, 0, nullptr, nullptr, nullptr,
     eKazOptionFallback_First, 1, nullptr, eKazOptionValue_LanguageFile,
     [] { return Cfg()->msStartLanguage; },
     [](const tString& asFile) { Cfg()->msStartLanguage = asFile; }},
    {"ShowSubtitles", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return B(gpBase->mpMessageHandler->GetShowSubtitles()); },
     [](float v) { gpBase->mpMessageHandler->SetShowSubtitles(On(v)); }},
    {"ShowEffectSubtitles", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return B(gpBase->mpMessageHandler->GetShowEffectSubtitles()); },
     [](float v) { gpBase->mpMessageHandler->SetShowEffectSubtitles(On(v)); }},
    {"ShowHints", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return B(gpBase->mpHintHandler->IsActive()); },
     [](float v) { gpBase->mpHintHandler->SetActive(On(v)); }},
    {"ShowDeathHints", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return B(gpBase->mpPlayer->GetDeath()->mbShowHints); },
     [](float v) { gpBase->mpPlayer->GetDeath()->mbShowHints = On(v); }},
    {"ShowCrosshair", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return B(gpBase->mpPlayer->GetShowCrosshair()); },
     [](float v) { gpBase->mpPlayer->SetShowCrosshair(On(v)); }},
    {"FocusIconStyle", eKazOptionKind_Combo, false, 0, 0, 0,
     [] { return (float)gpBase->mpPlayer->mFocusIconStyle; },
     [](float v)
     {
         // The range is checked before the cast, so a box without a choice, or an index past the
         // enum, leaves the current style as it is.
         const int l = I(v);
         if (l >= 0 && l < eKazFocusIconStyle_LastEnum)
             gpBase->mpPlayer->mFocusIconStyle = (eKazFocusIconStyle)l;
     },
     nullptr, eKazOptionFallback_First},
    {"ShowCommentary", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return B(gpBase->mpMapHandler->mbShowCommentary); },
     [](float v) { gpBase->mpMapHandler->SetShowCommentary(On(v)); }},
    {"Resolution", eKazOptionKind_Combo, true, 0, 0, 0,
     []
     {
         // ScreenSizes appends the configured size when no mode matches it, so the search always
         // succeeds and the result is a valid index.
         const std::vector<cVector2l> vSizes = ScreenSizes();
         const cVector2l vCurrent(Cfg()->mlScreenWidth, Cfg()->mlScreenHeight);
         return (float)(std::find(vSizes.begin(), vSizes.end(), vCurrent) - vSizes.begin());
     },
     [](float v)
     {
         // The list is built again here, so an index means the same size as in the box only while
         // the modes and the configured size are unchanged. The list is complete before either
         // dimension is written, as it depends on both. An index outside it changes nothing.
         const std::vector<cVector2l> vSizes = ScreenSizes();
         if (I(v) < 0 || I(v) >= (int)vSizes.size())
             return;
         Cfg()->mlScreenWidth = vSizes[I(v)].x;
         Cfg()->mlScreenHeight = vSizes[I(v)].y;
     },
     ScreenSizeItems},
    {"FullScreen", eKazOptionKind_Check, true, 0, 0, 0, [] { return B(Cfg()->mbFullScreen); },
     [](float v) { Cfg()->mbFullScreen = On(v); }},
    {"VSync", eKazOptionKind_Check, false, 0, 0, 0, [] { return B(Cfg()->mbVsync); },
     [](float v)
     {
         // The configuration keeps the choice and the graphics device carries it out; writing only
         // one would leave the check box and the screen disagreeing.
         Cfg()->mbVsync = On(v);
         Gfx()->SetVsyncActive(On(v));
     }},
    // The items run Low, Medium, High; the stored value 0 is the highest quality.
    {"TextureQuality", eKazOptionKind_Combo, true, 0, 0, 0,
     [] { return (float)Cfg()->mlTextureQuality; }, [](float v) { Cfg()->mlTextureQuality = I(v); },
     nullptr, eKazOptionFallback_None, 1, nullptr, eKazOptionValue_Reversed},
    {"TextureFilter", eKazOptionKind_Combo, false, 0, 0, 0,
     [] { return (float)Cfg()->mlTextureFilter; },
     [](float v)
     {
         Cfg()->mlTextureFilter = I(v);
         gpBase->mpEngine->GetResources()->GetMaterialManager()->SetTextureFilter(
             (eTextureFilter)I(v));
     },
     FilterItems},
    {"EdgeSmooth", eKazOptionKind_Check, true, 0, 0, 0, [] { return B(Cfg()->mbEdgeSmooth); },
     [](float v) { Cfg()->mbEdgeSmooth = On(v); }},
    {"ShadowsActive", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return B(Cfg()->mbShadowsActive); },
     [](float v)
     {
         // The setting is stored before the viewports are refreshed, so a refresh that reads the
         // configuration finds the new value.
         Cfg()->mbShadowsActive = On(v);
         UpdateViewports();
     }},
    {"ShadowQuality", eKazOptionKind_Combo, true, 0, 0, 0,
     [] { return (float)Cfg()->mlShadowQuality; }, [](float v) { Cfg()->mlShadowQuality = I(v); },
     LevelItems},
    {"WorldReflection", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return B(Cfg()->mbWorldReflection); },
     [](float v)
     {
         Cfg()->mbWorldReflection = On(v);
         UpdateViewports();
     }},
    {"SSAOActive", eKazOptionKind_Check, true, 0, 0, 0, [] { return B(Cfg()->mbSSAOActive); },
     [](float v) { Cfg()->mbSSAOActive = On(v); }},
    {"TextureAnisotropy", eKazOptionKind_Combo, false, 0, 0, 0,
     [] { return (float)KazAnisotropyIndex(Cfg()->mfTextureAnisotropy); },
     [](float v)
     {
         // The configuration holds the factor and not the index: the third item, index 2, stores
         // 4. The material manager is then given that same stored factor.
         Cfg()->mfTextureAnisotropy = KazAnisotropyFromIndex(I(v));
         gpBase->mpEngine->GetResources()->GetMaterialManager()->SetTextureAnisotropy(
             Cfg()->mfTextureAnisotropy);
     },
     AnisotropyItems},
    {"ParallaxEnabled", eKazOptionKind_Combo, true, 0, 0, 0,
     [] { return B(Cfg()->mbParallaxEnabled); },
     [](float v) { Cfg()->mbParallaxEnabled = I(v) == 1; }, OffOnItems},
    {"ShadowResolution", eKazOptionKind_Combo, true, 0, 0, 0,
     [] { return (float)Cfg()->mlShadowResolution; },
     [](float v) { Cfg()->mlShadowResolution = I(v); }, LevelItems},
    {"SSAONumOfSamples", eKazOptionKind_Combo, true, 0, 0, 0,
     [] { return (float)KazSSAOSamplesIndex(Cfg()->mlSSAOSamples); },
     [](float v) { Cfg()->mlSSAOSamples = KazSSAOSamplesFromIndex(I(v)); }},
    {"SSAOResolution", eKazOptionKind_Combo, true, 0, 0, 0,
     [] { return (float)Cfg()->mlSSAOResolution; },
     [](float v) { Cfg()->mlSSAOResolution = I(v); }},
    {"Refraction", eKazOptionKind_Check, true, 0, 0, 0, [] { return B(Cfg()->mbRefraction); },
     [](float v) { Cfg()->mbRefraction = On(v); }},
    {"BloomActive", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return EffectOn(gpBase->mpMapHandler->mpPostEffectBloom); },
     [](float v) { SetEffectOn(gpBase->mpMapHandler->mpPostEffectBloom, v); }},
    {"ImageTrailActive", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return EffectOn(gpBase->mpMapHandler->mpPostEffectImageTrail); },
     [](float v) { SetEffectOn(gpBase->mpMapHandler->mpPostEffectImageTrail, v); }},
    {"SepiaActive", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return EffectOn(gpBase->mpMapHandler->mpPostEffectSepia); },
     [](float v) { SetEffectOn(gpBase->mpMapHandler->mpPostEffectSepia, v); }},
    {"RadialBlurActive", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return EffectOn(gpBase->mpMapHandler->mpPostEffectRadialBlur); },
     [](float v) { SetEffectOn(gpBase->mpMapHandler->mpPostEffectRadialBlur, v); }},
    {"InsanityActive", eKazOptionKind_Check, false, 0, 0, 0, [] { return EffectOn(Insanity()); },
     [](float v) { SetEffectOn(Insanity(), v); }},
    {"Gamma", eKazOptionKind_Slider, false, 0.3f, 2.0f, 0.05f,
     [] { return Gfx()->GetGammaCorrection(); }, [](float v) { Gfx()->SetGammaCorrection(v); }},
    {"InvertMouse", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return B(gpBase->mpInputHandler->GetInvertMouse()); },
     [](float v) { gpBase->mpInputHandler->SetInvertMouse(On(v)); }},
    {"SmoothMouse", eKazOptionKind_Check, false, 0, 0, 0,
     [] { return B(gpBase->mpInputHandler->GetSmoothMouse()); },
     [](float v) { gpBase->mpInputHandler->SetSmoothMouse(On(v)); }},
    {"MouseSensitivity", eKazOptionKind_Slider, false, 0.2f, 5.0f, 0.1f,
     [] { return gpBase->mpInputHandler->GetMouseSensitivity(); },
     [](float v) { gpBase->mpInputHandler->SetMouseSensitivity(v); }},
    {"SoundDeviceID", eKazOptionKind_Combo, true, 0, 0, 0,
     [] { return (float)Cfg()->mlSoundDevice; }, [](float v) { Cfg()->mlSoundDevice = I(v); },
     nullptr, eKazOptionFallback_Last, 1, nullptr, eKazOptionValue_SoundDevice},
    {"SoundVolume", eKazOptionKind_Slider, false, 0, 1, 0.1f, [] { return Snd()->GetVolume(); },
     [](float v) { Snd()->SetVolume(v); }, nullptr, eKazOptionFallback_None, 10, "ui_use_sanity"},
    {nullptr, eKazOptionKind_Check, false, 0, 0, 0, nullptr, nullptr},
};

// The added 0.5 rounds to the nearest count, so gamma's 1.7 / 0.05 gives 34 even if float division
// lands just below it. A step of zero or less gives 0 steps, which also avoids the division.
int KazOptionSliderSteps(float afMin, float afMax, float afStep)
{
    return afStep > 0 ? (int)std::floor((afMax - afMin) / afStep + 0.5f) : 0;
}

// Clamps first, then scales and rounds to the nearest position. Gamma 1.02 in 0.3 to 2.0 with 34
// steps gives floor(14.4 + 0.5) = 14. An empty or reversed range gives 0 before anything is
// divided by it.
int KazOptionSliderPos(float afValue, float afMin, float afMax, int alSteps)
{
    if (afMax <= afMin)
        return 0;
    const float v = afValue < afMin ? afMin : (afValue > afMax ? afMax : afValue);
    return (int)std::floor((v - afMin) * alSteps / (afMax - afMin) + 0.5f);
}

// Undoes KazOptionSliderPos up to rounding: position 14 of 34 gives 1.7 * 14 / 34 + 0.3 = 1.0, so
// a value of 1.02 sent through both comes back as 1.0. The position is not clamped here. With no
// steps the result is the minimum.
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
    // The point stops this loop, so zeros before it are kept: "10.000" becomes "10." and then
    // "10", while "0.350" becomes "0.35".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A tiny negative value such as -0.0001 prints as "-0.000" and is cut to "-0", so the sign is
    // dropped here.
    if (s == "-0")
        s = "0";
    // Copying character by character is enough to widen the text, as a formatted number holds only
    // plain single-byte characters.
    return tWString(s.begin(), s.end());
}
