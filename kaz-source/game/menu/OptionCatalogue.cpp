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
        gpBase->mpMapHandler->UpdateViewportRenderProperties();
    }

    const char* const kQualityItems[] = {"High", "Medium", "Low", nullptr};
    const char* const kFilterItems[] = {"Nearest", "Bilinear", "Trilinear", nullptr};
    const char* const kLevelItems[] = {"Low", "Medium", "High", nullptr};
    const char* const kFocusItems[] = {"FocusIconStyleDefault", "FocusIconStyleSimple", nullptr};
    const char* const kOffOnItems[] = {"Off", "On", nullptr};
    const char* const kAnisotropyItems[] = {"Off", "2X", "4X", "8X", "16X", nullptr};
    const char* const kSSAOSampleItems[] = {"4", "8", "16", "32", "64", "128", nullptr};
    const char* const kSSAOResItems[] = {"Medium", "High", nullptr};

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
    // The language files of the game language folder, in listing order.
    std::vector<tString> LanguageFiles()
    {
        tWStringList lstFiles;
        cPlatform::FindFilesInDir(
            lstFiles, cString::To16Char(gpBase->mpSettings->msGameLanguageFolder), L"*.lang");
        std::vector<tString> vFiles;
        for (const tWString& sFile : lstFiles)
            vFiles.push_back(cString::To8Char(sFile));
        return vFiles;
    }
    void LanguageItems(std::vector<tWString>& avItems)
    {
        for (const tString& sFile : LanguageFiles())
            avItems.push_back(gpBase->mpEngine->GetResources()->Translate(
                "Languages", cString::ToLowerCase(sFile.substr(0, sFile.rfind('.')))));
    }
    int IndexOf(const std::vector<tString>& avList, const tString& asItem)
    {
        for (size_t i = 0; i < avList.size(); ++i)
            if (cString::ToLowerCase(avList[i]) == cString::ToLowerCase(asItem))
                return (int)i;
        return -1;
    }

    // The 32-bit screen sizes, each once; the configured one is last when it is not among them.
    std::vector<cVector2l> ScreenSizes(bool* apCustom = nullptr)
    {
        std::vector<cVideoMode> vModes;
        cPlatform::GetAvailableVideoModes(vModes, 32, 0);
        std::vector<cVector2l> vSizes;
        for (const cVideoMode& mode : vModes)
            if (mode.mlBitsPerPixel == 32 &&
                std::find(vSizes.begin(), vSizes.end(), mode.mvScreenSize) == vSizes.end())
                vSizes.push_back(mode.mvScreenSize);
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
            if (bCustom && i + 1 == vSizes.size())
                sItem += L" (Custom)";
            avItems.push_back(sItem);
        }
    }

    // The sound devices, the current one last when the filtered list leaves it out.
    std::vector<iSoundDeviceIdentifier*> SoundDevices()
    {
        std::vector<iSoundDeviceIdentifier*> vDevices = iLowLevelSound::GetFilteredSoundDevices();
        iSoundDeviceIdentifier* pCurrent = Snd()->GetCurrentSoundDevice();
        if (pCurrent && std::find(vDevices.begin(), vDevices.end(), pCurrent) == vDevices.end())
            vDevices.push_back(pCurrent);
        return vDevices;
    }
    void SoundDeviceItems(std::vector<tWString>& avItems)
    {
        const std::vector<iSoundDeviceIdentifier*> vDevices = SoundDevices();
        const std::vector<iSoundDeviceIdentifier*>& vListed =
            iLowLevelSound::GetFilteredSoundDevices();
        for (iSoundDeviceIdentifier* pDevice : vDevices)
        {
            const bool bListed =
                std::find(vListed.begin(), vListed.end(), pDevice) != vListed.end();
            avItems.push_back(cString::To16Char(
                (bListed || vListed.empty() ? "" : "(Unsupported) ") + pDevice->GetName()));
        }
    }

    iPostEffect* Insanity()
    {
        if (gpBase->mpPostEffectHandler == nullptr)
            return nullptr;
        return gpBase->mpPostEffectHandler->GetInsanity();
    }
} // namespace

float KazAnisotropyFromIndex(int alIndex)
{
    static const float kValues[] = {1, 2, 4, 8, 16};
    return alIndex >= 0 && alIndex < 5 ? kValues[alIndex] : 1;
}

int KazAnisotropyIndex(float afValue)
{
    for (int i = 0; i < 5; ++i)
        if (afValue <= KazAnisotropyFromIndex(i))
            return i;
    return 0;
}

int KazSSAOSamplesFromIndex(int alIndex)
{
    return alIndex >= 0 && alIndex < 6 ? 4 << alIndex : 4;
}

int KazSSAOSamplesIndex(int alSamples)
{
    for (int i = 0; i < 6; ++i)
        if (alSamples <= KazSSAOSamplesFromIndex(i))
            return i;
    return 0;
}

const cKazOptionDef gvKazOptions[] = {
    {"Language", eKazOptionTab_Game, eKazOptionKind_Combo, true, "Language", "LanguageTip", nullptr,
     0, 0, 0, [] { return (float)IndexOf(LanguageFiles(), Cfg()->msStartLanguage); },
     [](float v)
     {
         const std::vector<tString> vFiles = LanguageFiles();
         if (I(v) >= 0 && I(v) < (int)vFiles.size())
             Cfg()->msStartLanguage = vFiles[I(v)];
     },
     false, nullptr, LanguageItems},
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
    {"ShowDeathHints", eKazOptionTab_Game, eKazOptionKind_Check, false, "ShowDeathHints",
     "ShowDeathHintsTip", nullptr, 0, 0, 0,
     [] { return B(gpBase->mpPlayer->GetDeath()->mbShowHints); },
     [](float v) { gpBase->mpPlayer->GetDeath()->mbShowHints = On(v); }},
    {"ShowCrosshair", eKazOptionTab_Game, eKazOptionKind_Check, false, "ShowCrosshair",
     "TipShowCrosshair", nullptr, 0, 0, 0, [] { return B(gpBase->mpPlayer->GetShowCrosshair()); },
     [](float v) { gpBase->mpPlayer->SetShowCrosshair(On(v)); }},
    {"FocusIconStyle", eKazOptionTab_Game, eKazOptionKind_Combo, false, "FocusIconStyle",
     "FocusIconStyleTip", kFocusItems, 0, 0, 0,
     [] { return (float)gpBase->mpPlayer->mFocusIconStyle; },
     [](float v)
     {
         const int l = I(v);
         if (l >= 0 && l < eKazFocusIconStyle_LastEnum)
             gpBase->mpPlayer->mFocusIconStyle = (eKazFocusIconStyle)l;
     }},
    {"ShowCommentary", eKazOptionTab_Game, eKazOptionKind_Check, false, "Commentary",
     "CommentaryTip", nullptr, 0, 0, 0, [] { return B(gpBase->mpMapHandler->mbShowCommentary); },
     [](float v) { gpBase->mpMapHandler->SetShowCommentary(On(v)); }, false, "ShowCommentary"},
    {"Resolution", eKazOptionTab_Graphics, eKazOptionKind_Combo, true, "Resolution",
     "ResolutionTip", nullptr, 0, 0, 0,
     []
     {
         const std::vector<cVector2l> vSizes = ScreenSizes();
         const cVector2l vCurrent(Cfg()->mlScreenWidth, Cfg()->mlScreenHeight);
         return (float)(std::find(vSizes.begin(), vSizes.end(), vCurrent) - vSizes.begin());
     },
     [](float v)
     {
         const std::vector<cVector2l> vSizes = ScreenSizes();
         if (I(v) < 0 || I(v) >= (int)vSizes.size())
             return;
         Cfg()->mlScreenWidth = vSizes[I(v)].x;
         Cfg()->mlScreenHeight = vSizes[I(v)].y;
     },
     false, nullptr, ScreenSizeItems},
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
     },
     true},
    {"EdgeSmooth", eKazOptionTab_Graphics, eKazOptionKind_Check, true, "EdgeSmooth",
     "TipEdgeSmooth", nullptr, 0, 0, 0, [] { return B(Cfg()->mbEdgeSmooth); },
     [](float v) { Cfg()->mbEdgeSmooth = On(v); }, true},
    {"ShadowsActive", eKazOptionTab_Graphics, eKazOptionKind_Check, false, "ShadowsActive",
     "TipShadowsActive", nullptr, 0, 0, 0, [] { return B(Cfg()->mbShadowsActive); },
     [](float v)
     {
         Cfg()->mbShadowsActive = On(v);
         UpdateViewports();
     },
     true},
    {"ShadowQuality", eKazOptionTab_Graphics, eKazOptionKind_Combo, true, "ShadowQuality",
     "TipShadowQuality", kLevelItems, 0, 0, 0, [] { return (float)Cfg()->mlShadowQuality; },
     [](float v) { Cfg()->mlShadowQuality = I(v); }, true},
    {"WorldReflection", eKazOptionTab_Graphics, eKazOptionKind_Check, false, "WorldReflection",
     "TipWorldReflection", nullptr, 0, 0, 0, [] { return B(Cfg()->mbWorldReflection); },
     [](float v)
     {
         Cfg()->mbWorldReflection = On(v);
         UpdateViewports();
     },
     true},
    {"SSAOActive", eKazOptionTab_Graphics, eKazOptionKind_Check, true, "SSAOActive",
     "TipSSAOActive", nullptr, 0, 0, 0, [] { return B(Cfg()->mbSSAOActive); },
     [](float v) { Cfg()->mbSSAOActive = On(v); }, true},
    {"TextureAnisotropy", eKazOptionTab_Graphics, eKazOptionKind_Combo, false, "Anisotropy",
     "AnisotropyTip", kAnisotropyItems, 0, 0, 0,
     [] { return (float)KazAnisotropyIndex(Cfg()->mfTextureAnisotropy); },
     [](float v)
     {
         Cfg()->mfTextureAnisotropy = KazAnisotropyFromIndex(I(v));
         gpBase->mpEngine->GetResources()->GetMaterialManager()->SetTextureAnisotropy(
             Cfg()->mfTextureAnisotropy);
     },
     true},
    {"ParallaxEnabled", eKazOptionTab_Graphics, eKazOptionKind_Combo, true, "Parallax",
     "ParallaxQualityTip", kOffOnItems, 0, 0, 0, [] { return B(Cfg()->mbParallaxEnabled); },
     [](float v) { Cfg()->mbParallaxEnabled = I(v) == 1; }, true},
    {"ShadowResolution", eKazOptionTab_Graphics, eKazOptionKind_Combo, true, "ShadowRes",
     "ShadowResTip", kLevelItems, 0, 0, 0, [] { return (float)Cfg()->mlShadowResolution; },
     [](float v) { Cfg()->mlShadowResolution = I(v); }, true},
    {"SSAONumOfSamples", eKazOptionTab_Graphics, eKazOptionKind_Combo, true, "SSAOSamples",
     "SSAOSamplesTip", kSSAOSampleItems, 0, 0, 0,
     [] { return (float)KazSSAOSamplesIndex(Cfg()->mlSSAOSamples); },
     [](float v) { Cfg()->mlSSAOSamples = KazSSAOSamplesFromIndex(I(v)); }, true},
    {"SSAOResolution", eKazOptionTab_Graphics, eKazOptionKind_Combo, true, "SSAOResolution",
     "SSAOResolutionTip", kSSAOResItems, 0, 0, 0, [] { return (float)Cfg()->mlSSAOResolution; },
     [](float v) { Cfg()->mlSSAOResolution = I(v); }, true},
    {"Refraction", eKazOptionTab_Graphics, eKazOptionKind_Check, true, "Refraction",
     "RefractionTip", nullptr, 0, 0, 0, [] { return B(Cfg()->mbRefraction); },
     [](float v) { Cfg()->mbRefraction = On(v); }, true},
    {"BloomActive", eKazOptionTab_Graphics, eKazOptionKind_Check, false, "Bloom", "BloomTip",
     nullptr, 0, 0, 0, [] { return EffectOn(gpBase->mpMapHandler->mpPostEffectBloom); },
     [](float v) { SetEffectOn(gpBase->mpMapHandler->mpPostEffectBloom, v); }, true},
    {"ImageTrailActive", eKazOptionTab_Graphics, eKazOptionKind_Check, false, "ImageTrail",
     "ImageTrailTip", nullptr, 0, 0, 0,
     [] { return EffectOn(gpBase->mpMapHandler->mpPostEffectImageTrail); },
     [](float v) { SetEffectOn(gpBase->mpMapHandler->mpPostEffectImageTrail, v); }, true},
    {"SepiaActive", eKazOptionTab_Graphics, eKazOptionKind_Check, false, "Sepia", "SepiaTip",
     nullptr, 0, 0, 0, [] { return EffectOn(gpBase->mpMapHandler->mpPostEffectSepia); },
     [](float v) { SetEffectOn(gpBase->mpMapHandler->mpPostEffectSepia, v); }, true},
    {"RadialBlurActive", eKazOptionTab_Graphics, eKazOptionKind_Check, false, "RadialBlur",
     "RadialBlurTip", nullptr, 0, 0, 0,
     [] { return EffectOn(gpBase->mpMapHandler->mpPostEffectRadialBlur); },
     [](float v) { SetEffectOn(gpBase->mpMapHandler->mpPostEffectRadialBlur, v); }, true},
    {"InsanityActive", eKazOptionTab_Graphics, eKazOptionKind_Check, false, "Insanity",
     "InsanityTip", nullptr, 0, 0, 0, [] { return EffectOn(Insanity()); },
     [](float v) { SetEffectOn(Insanity(), v); }, true},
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
    {"SoundDeviceID", eKazOptionTab_Sound, eKazOptionKind_Combo, true, "SoundDevice",
     "SoundDeviceTip", nullptr, 0, 0, 0,
     []
     {
         const std::vector<iSoundDeviceIdentifier*> vDevices = SoundDevices();
         for (size_t i = 0; i < vDevices.size(); ++i)
             if (vDevices[i]->GetID() == Cfg()->mlSoundDevice)
                 return (float)i;
         return -1.0f;
     },
     [](float v)
     {
         const std::vector<iSoundDeviceIdentifier*> vDevices = SoundDevices();
         if (I(v) >= 0 && I(v) < (int)vDevices.size())
             Cfg()->mlSoundDevice = vDevices[I(v)]->GetID();
     },
     false, nullptr, SoundDeviceItems},
    {"SoundVolume", eKazOptionTab_Sound, eKazOptionKind_Slider, false, "SoundVolume",
     "TipSoundVolume", nullptr, 0, 1, 0.1f, [] { return Snd()->GetVolume(); },
     [](float v) { Snd()->SetVolume(v); }, false, nullptr, nullptr, 10, "ui_use_sanity"},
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
