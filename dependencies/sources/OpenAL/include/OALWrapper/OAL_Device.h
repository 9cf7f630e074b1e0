/*
 * Declares the object that the rest of the wrapper reaches through the global gpDevice. Init takes
 * the start-up record and Close is its counterpart; between them the device loads and unloads
 * audio, starts it on a voice and passes listener settings on. Voices are named by integer
 * handles, which GetSource turns into pointers, and the voice pool and the effects each have a
 * manager of their own.
 */
#pragma once
// The wrapper's one device: OpenAL device and context, the voice pool, the EFX manager and
// the loaded samples and streams.
#include <AL/al.h>
#include <AL/alc.h>
#include <list>
#include <string>

#include "OAL_Init_Params.h"
#include "OAL_Types.h"

class cOAL_Device
{
public:
    bool Init(cOAL_Init_Params& acParams);
    void Close();

    std::string GetExtensionName(int alWhich) const;
    cOAL_Source* GetSource(int alSourceHandle);

    int PlaySample(int alSource, cOAL_Sample* apSample, int alPriority, float afVolume,
                   bool abStartPaused);
    int PlayStream(int alSource, cOAL_Stream* apStream, float afVolume, bool abStartPaused);

    cOAL_Sample* LoadSample(const std::wstring& asFilename);
    cOAL_Stream* LoadStream(const std::wstring& asFilename);
    void UnloadSample(cOAL_Sample* apSample);
    void UnloadStream(cOAL_Stream* apStream);

    // This and GetDefaultDeviceName are static, so they can be called before a device object
    // exists.
    static tStringList GetOutputDevices();
    static std::string GetDefaultDeviceName();

    void SetDistanceModel(eOAL_DistanceModel aModel);
    void SetListenerPosition(const float* apPos);
    void SetListenerVelocity(const float* apVel);
    void SetListenerOrientation(const float* apForward, const float* apUp);
    void SetListenerGain(float afGain);
    bool RegainContext();

    const std::string& GetDeviceName() const { return msDeviceName; }
    const std::string& GetVendorName() const { return msVendorName; }
    const std::string& GetRenderer() const { return msRenderer; }
    int GetMajorVersion() const { return mlMajorVersion; }
    int GetMinorVersion() const { return mlMinorVersion; }
    bool IsExtensionAvailable(int alWhich) const
    {
        // The range check comes first, so an index outside the array is never read: 12 reads the
        // last entry, while -1 and 13 give false.
        return alWhich >= 0 && alWhich < 13 && mvbExtensions[alWhich];
    }
    cOAL_SourceManager* GetSourceManager() const { return mpSourceManager; }
    cOAL_EFXManager* GetEFXManager() const { return mpEFXManager; }
    // Needs both the flag and the manager, so a true result also means that GetEFXManager is not
    // null.
    bool IsEFXActive() const { return mbEFXActive && mpEFXManager; }
    int GetEFXSends() const { return mlEFXSends; }
    // Returned by reference: the caller sees the device's own list, not a snapshot of it.
    const std::list<cOAL_Sample*>& GetSamples() const { return mlstSamples; }
    const std::list<cOAL_Stream*>& GetStreams() const { return mlstStreams; }

private:
    std::string msDeviceName;
    std::string msVendorName;
    std::string msRenderer;
    int mlMajorVersion = 0;
    int mlMinorVersion = 0;
    // The size must stay equal to the bound in IsExtensionAvailable.
    bool mvbExtensions[13] = {};
    ALCdevice* mpDevice = nullptr;
    ALCcontext* mpContext = nullptr;
    cOAL_SourceManager* mpSourceManager = nullptr;
    cOAL_EFXManager* mpEFXManager = nullptr;
    bool mbEFXActive = false;
    int mlEFXSends = 0;
    std::list<cOAL_Sample*> mlstSamples;
    std::list<cOAL_Stream*> mlstStreams;
};

extern cOAL_Device* gpDevice;
