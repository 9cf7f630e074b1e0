/*
 * Moves the main settings between a settings file and public fields. Loading reads each key with a
 * default, then Limit replaces sizes, counts and a file extension that are out of range, so users
 * of the loaded fields do not meet the raw ones. Saving writes the fields back into the main
 * settings and takes gamma, volume and the frame options from the running engine, which holds
 * their current values. A pair of flags lets the restart message appear once.
 */
#include "core/ConfigHandler.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/RendererDeferred.h"
#include "gui/GuiSet.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "sound/LowLevelSound.h"
#include "sound/Sound.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // Largest sizes a window, a stream buffer or a channel pool is taken to: far beyond any
    // display or device, small enough that nothing overflows or asks for gigabytes.
    constexpr int kMaxScreenSide = 16384;
    constexpr int kMinStreamBufferSize = 4096;
    constexpr int kMaxStreamBufferSize = 16 * 1024 * 1024;
    // At both limits the buffers come to 64 * 16 MiB = 2^30 bytes, which still fits a signed
    // 32-bit int.
    constexpr int kMaxStreamBuffers = 64;
    constexpr int kMaxChannels = 1024;

    // Returns the value when it lies in the inclusive range. Above the range it becomes the
    // maximum, but below it becomes the fallback, or the minimum when the fallback is negative: a
    // width of 20000 gives 16384, a width of 0 gives 800 rather than 1, and a TextureFilter of -3
    // with fallback -1 gives 0.
    int LimitInt(const char* asKey, int alValue, int alMin, int alMax, int alFallback)
    {
        if (alValue >= alMin && alValue <= alMax)
            return alValue;
        const int lNew = alValue < alMin ? (alFallback >= 0 ? alFallback : alMin) : alMax;
        Warning("Main setting %s = %d is out of range %d to %d; using %d\n", asKey, alValue, alMin,
                alMax, lNew);
        return lNew;
    }

    // An extension is a plain name: no folder separators, no dots, not empty.
    bool IsPlainExtension(const tString& asExt)
    {
        // More than eight characters are refused too. 'jpeg' passes, while '.jpg' fails on its dot
        // in the loop.
        if (asExt.empty() || asExt.size() > 8)
            return false;
        for (char c : asExt)
        {
            // The ASCII ranges are compared directly, so the result does not depend on the locale.
            const bool bOk =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (!bOk)
                return false;
        }
        return true;
    }
} // namespace

// The numbers and switches match the defaults in LoadFrom, so an object that was never loaded acts
// like one read from an empty file; a default changed here must change there too. The two strings
// stay empty until a load.
cKazConfigHandler::cKazConfigHandler()
    : mbLoadDebugMenu(false), mbFirstStart(false), mlScreenWidth(800), mlScreenHeight(600),
      mbFullScreen(false), mbVsync(false), mlTextureQuality(0), mlTextureFilter(1),
      mfTextureAnisotropy(1.0f), mlShadowQuality(1), mlShadowResolution(2), mbSSAOActive(true),
      mlSSAOSamples(8), mlSSAOResolution(0), mlParallaxQuality(0), mbParallaxEnabled(true),
      mbEdgeSmooth(false), mbWorldReflection(true), mbRefraction(true), mbShadowsActive(true),
      mbForceShaderModel3And4Off(false), mbFastPhysicsLoad(false), mbFastStaticLoad(false),
      mbFastEntityLoad(false), mlSoundDevice(-1), mlSoundMaxChannels(32), mlSoundStreamBuffers(4),
      mlSoundStreamBufferSize(262144), mbRestartIsNeeded(false), mbRestartWarningShown(false)
{
}

void cKazConfigHandler::LoadMainConfig()
{
    // The flag check is negated: a flag already raised means this is not the first start.
    // SaveMainConfig raises it.
    LoadFrom(gpBase->mpSettings->mpMainConfig, gpBase->mpSettings->msDefaultGameLanguage,
             !gpBase->mpSettings->CheckFirstStartFlag());
}

void cKazConfigHandler::LoadFrom(cConfigFile* apFile, const tString& asDefaultLanguage,
                                 bool abFirstStart)
{
    cConfigFile* f = apFile;
    mbLoadDebugMenu = f->GetBool("Main", "LoadDebugMenu", false);
    mbFirstStart = abFirstStart;
    msStartLanguage = f->GetString("Main", "StartLanguage", asDefaultLanguage);
    msScreenShotExt = f->GetString("Main", "ScreenShotExt", "jpg");
    mlScreenWidth = f->GetInt("Screen", "Width", 800);
    mlScreenHeight = f->GetInt("Screen", "Height", 600);
    mbFullScreen = f->GetBool("Screen", "FullScreen", false);
    mbVsync = f->GetBool("Screen", "Vsync", false);
    mbFastPhysicsLoad = f->GetBool("MapLoad", "FastPhysicsLoad", false);
    mbFastStaticLoad = f->GetBool("MapLoad", "FastStaticLoad", false);
    mbFastEntityLoad = f->GetBool("MapLoad", "FastEntityLoad", false);
    mbShadowsActive = f->GetBool("Graphics", "ShadowsActive", true);
    mlShadowQuality = f->GetInt("Graphics", "ShadowQuality", 1);
    mlShadowResolution = f->GetInt("Graphics", "ShadowResolution", 2);
    mbWorldReflection = f->GetBool("Graphics", "WorldReflection", true);
    mbRefraction = f->GetBool("Graphics", "Refraction", true);
    mbEdgeSmooth = f->GetBool("Graphics", "EdgeSmooth", false);
    mbSSAOActive = f->GetBool("Graphics", "SSAOActive", true);
    mlSSAOSamples = f->GetInt("Graphics", "SSAOSamples", 8);
    mlSSAOResolution = f->GetInt("Graphics", "SSAOResolution", 0);
    mbParallaxEnabled = f->GetBool("Graphics", "ParallaxEnabled", true);
    mlParallaxQuality = f->GetInt("Graphics", "ParallaxQuality", 0);
    mlTextureQuality = f->GetInt("Graphics", "TextureQuality", 0);
    mlTextureFilter = f->GetInt("Graphics", "TextureFilter", 1);
    mfTextureAnisotropy = f->GetFloat("Graphics", "TextureAnisotropy", 1.0f);
    mbForceShaderModel3And4Off = f->GetBool("Graphics", "ForceShaderModel3And4Off", false);
    mlSoundDevice = f->GetInt("Sound", "Device", -1);
    mlSoundMaxChannels = f->GetInt("Sound", "MaxChannels", 32);
    mlSoundStreamBuffers = f->GetInt("Sound", "StreamBuffers", 4);
    mlSoundStreamBufferSize = f->GetInt("Sound", "StreamBufferSize", 262144);
    // Comes last because it checks the fields, not the file: a limited key read after it would
    // keep its raw value.
    Limit();
}

void cKazConfigHandler::Limit()
{
    mlScreenWidth = LimitInt("Screen/Width", mlScreenWidth, 1, kMaxScreenSide, 800);
    mlScreenHeight = LimitInt("Screen/Height", mlScreenHeight, 1, kMaxScreenSide, 600);
    mlTextureQuality = LimitInt("Graphics/TextureQuality", mlTextureQuality, 0, 8, 0);
    mlTextureFilter = LimitInt("Graphics/TextureFilter", mlTextureFilter, 0, 2, -1);
    // -1 is itself in range, and as a negative fallback it selects the minimum, so anything lower
    // becomes -1 as well.
    mlSoundDevice = LimitInt("Sound/Device", mlSoundDevice, -1, 1 << 20, -1);
    mlSoundMaxChannels = LimitInt("Sound/MaxChannels", mlSoundMaxChannels, 1, kMaxChannels, 32);
    // Two is the least allowed, yet a 1 becomes the fallback 4, not 2; 100 is cut to 64.
    mlSoundStreamBuffers =
        LimitInt("Sound/StreamBuffers", mlSoundStreamBuffers, 2, kMaxStreamBuffers, 4);
    // A size of 1000 is below 4096 and so becomes 262144, not 4096.
    mlSoundStreamBufferSize = LimitInt("Sound/StreamBufferSize", mlSoundStreamBufferSize,
                                       kMinStreamBufferSize, kMaxStreamBufferSize, 262144);
    // The range test is negated so that a NaN, which fails every comparison, is caught too. Unlike
    // in LimitInt, a value that is too large is not cut to the maximum: 128 becomes 1, not 64.
    if (!(mfTextureAnisotropy >= 1.0f && mfTextureAnisotropy <= 64.0f))
    {
        Warning("Main setting Graphics/TextureAnisotropy = %f is out of range 1 to 64; using 1\n",
                mfTextureAnisotropy);
        mfTextureAnisotropy = 1.0f;
    }
    if (!IsPlainExtension(msScreenShotExt))
    {
        Warning("Main setting Main/ScreenShotExt '%s' is not a plain file extension; using "
                "'jpg'\n",
                msScreenShotExt.c_str());
        msScreenShotExt = "jpg";
    }
}

// Changes only the settings object, not the file. It also works without an engine; the values that
// live in the engine are then saved as fixed defaults.
void cKazConfigHandler::SaveMainConfig()
{
    cConfigFile* f = gpBase->mpSettings->mpMainConfig;
    cEngine* pEngine = gpBase->mpEngine;

    f->SetBool("Main", "LoadDebugMenu", mbLoadDebugMenu);
    // Only a run that began as a first start raises the flag, so from its first save on the next
    // LoadMainConfig sees an ordinary start.
    if (mbFirstStart)
        gpBase->mpSettings->RaiseFirstStartFlag();
    f->SetString("Main", "StartLanguage", msStartLanguage);
    f->SetString("Main", "ScreenShotExt", msScreenShotExt);

    f->SetInt("Screen", "Width", mlScreenWidth);
    f->SetInt("Screen", "Height", mlScreenHeight);
    f->SetBool("Screen", "FullScreen", mbFullScreen);
    f->SetBool("Screen", "Vsync", mbVsync);

    f->SetBool("MapLoad", "FastPhysicsLoad", mbFastPhysicsLoad);
    f->SetBool("MapLoad", "FastStaticLoad", mbFastStaticLoad);
    f->SetBool("MapLoad", "FastEntityLoad", mbFastEntityLoad);

    // Gamma has no field here and LoadFrom does not read it; the current value comes from the
    // graphics, or is 1.0 when there is no engine.
    const float fGamma =
        pEngine ? pEngine->GetGraphics()->GetLowLevel()->GetGammaCorrection() : 1.0f;
    f->SetFloat("Graphics", "Gamma", fGamma);
    // These are static members of the renderer, so they can be read with no engine.
    f->SetInt("Graphics", "GBufferType", cRendererDeferred::mGBufferType);
    f->SetInt("Graphics", "NumOfGBufferTextures", cRendererDeferred::mlNumOfGBufferTextures);
    f->SetInt("Graphics", "TextureQuality", mlTextureQuality);
    f->SetInt("Graphics", "TextureFilter", mlTextureFilter);
    f->SetFloat("Graphics", "TextureAnisotropy", mfTextureAnisotropy);
    f->SetBool("Graphics", "SSAOActive", mbSSAOActive);
    f->SetInt("Graphics", "SSAOResolution", mlSSAOResolution);
    f->SetInt("Graphics", "SSAOSamples", mlSSAOSamples);
    f->SetBool("Graphics", "WorldReflection", mbWorldReflection);
    f->SetBool("Graphics", "Refraction", mbRefraction);
    f->SetBool("Graphics", "ShadowsActive", mbShadowsActive);
    f->SetInt("Graphics", "ShadowQuality", mlShadowQuality);
    f->SetInt("Graphics", "ShadowResolution", mlShadowResolution);
    f->SetInt("Graphics", "ParallaxQuality", mlParallaxQuality);
    f->SetBool("Graphics", "ParallaxEnabled", mbParallaxEnabled);
    f->SetBool("Graphics", "EdgeSmooth", mbEdgeSmooth);
    f->SetBool("Graphics", "ForceShaderModel3And4Off", mbForceShaderModel3And4Off);

    f->SetInt("Sound", "Device", mlSoundDevice);
    const float fVolume = pEngine ? pEngine->GetSound()->GetLowLevel()->GetVolume() : 1.0f;
    f->SetFloat("Sound", "Volume", fVolume);
    f->SetInt("Sound", "MaxChannels", mlSoundMaxChannels);
    f->SetInt("Sound", "StreamBuffers", mlSoundStreamBuffers);
    f->SetInt("Sound", "StreamBufferSize", mlSoundStreamBufferSize);

    // Without an engine the frame limit is saved as off and sleeping out of focus as on.
    f->SetBool("Engine", "LimitFPS", pEngine ? pEngine->GetLimitFPS() : false);
    f->SetBool("Engine", "SleepWhenOutOfFocus", pEngine ? pEngine->GetSleepWhenOutOfFocus() : true);
}

bool cKazConfigHandler::ShowRestartWarning(cGuiSet* apSet, void* apCallbackObject,
                                           tGuiCallbackFunc apCallback)
{
    // Nothing is shown unless a restart is needed and not yet announced. Neither flag is cleared
    // here, so mbRestartWarningShown must be lowered elsewhere before the message can come up
    // again.
    if (!mbRestartIsNeeded || mbRestartWarningShown)
        return false;
    mbRestartWarningShown = true;
    cResources* pResources = gpBase->mpEngine->GetResources();
    apSet->CreatePopUpMessageBox(pResources->Translate("OptionsMenu", "ReqRestartLabel"),
                                 pResources->Translate("OptionsMenu", "ReqRestartMessage"),
                                 pResources->Translate("MainMenu", "OK"), L"", apCallbackObject,
                                 apCallback);
    return true;
}
