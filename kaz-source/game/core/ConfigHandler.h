#pragma once
// The main settings the engine needs before it exists, read once from "main_settings.cfg" and
// written back when the game base saves its configuration. Values out of a usable range are
// taken as the nearest usable one, with a warning, so a hand-edited file cannot take the
// engine or a file name somewhere it cannot go; the file keeps what the player wrote until
// the next save.
#include "gui/GuiTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cConfigFile;
    class cGuiSet;
} // namespace vyr

class cKazConfigHandler
{
public:
    cKazConfigHandler();

    // From the main settings the game base has loaded.
    void LoadMainConfig();
    // Into the main settings; the base saves the file afterwards.
    void SaveMainConfig();

    // The restart message once per restart-requiring change; true when shown.
    bool ShowRestartWarning(vyr::cGuiSet* apSet, void* apCallbackObject,
                            vyr::tGuiCallbackFunc apCallback);

    // The same reading on any settings file; LoadMainConfig uses it on the base's file.
    void LoadFrom(vyr::cConfigFile* apFile, const vyr::tString& asDefaultLanguage,
                  bool abFirstStart);

    bool mbLoadDebugMenu;
    bool mbFirstStart;
    vyr::tString msScreenShotExt;
    vyr::tString msStartLanguage;
    int mlScreenWidth;
    int mlScreenHeight;
    bool mbFullScreen;
    bool mbVsync;
    int mlTextureQuality;
    int mlTextureFilter;
    float mfTextureAnisotropy;
    int mlShadowQuality;
    int mlShadowResolution;
    bool mbSSAOActive;
    int mlSSAOSamples;
    int mlSSAOResolution;
    int mlParallaxQuality;
    bool mbParallaxEnabled;
    bool mbEdgeSmooth;
    bool mbWorldReflection;
    bool mbRefraction;
    bool mbShadowsActive;
    bool mbForceShaderModel3And4Off;
    bool mbFastPhysicsLoad;
    bool mbFastStaticLoad;
    bool mbFastEntityLoad;
    int mlSoundDevice;
    int mlSoundMaxChannels;
    int mlSoundStreamBuffers;
    int mlSoundStreamBufferSize;
    bool mbRestartIsNeeded;
    bool mbRestartWarningShown;

private:
    void Limit();
};
