/*
 * Offers the wrapper as plain functions, so a caller needs no access to the device or its
 * managers. OAL_Init comes first and OAL_Close last; in between, a caller loads a sample or
 * stream, plays it, and steers the voice through the integer handle that the play call returns.
 * Samples, streams, effects and filters are passed as pointers instead, and each kind has its own
 * function to unload or destroy it.
 */
#pragma once
// The wrapper's outside face. Every function does nothing and gives a neutral value (0,
// false, null, -1 for handles) while no device exists.
#include <string>

#include "OAL_Init_Params.h"
#include "OAL_Types.h"

// Start, stop, update and logging.
bool OAL_Init(cOAL_Init_Params& acParams);
void OAL_Close();
void OAL_Update();
// With the defaults, OAL_SetupLogging(true) alone logs at low verbosity to the file OAL.log.
void OAL_SetupLogging(bool abLogSounds, eOAL_LogOutput aOutput = eOAL_LogOutput_File,
                      eOAL_LogVerbose aVerbose = eOAL_LogVerbose_Low,
                      std::string asLogFilename = "OAL.log");
// The attribute has the compiler check the arguments from the fourth on against the format string,
// which is the third.
void OAL_Log(eOAL_LogVerbose aLevel, eOAL_LogMsg aType, const char* asFormat, ...)
    __attribute__((format(printf, 3, 4)));
void OAL_SetDistanceModel(eOAL_DistanceModel aModel);
void OAL_SetRollOffFactor(float afFactor);
void OAL_LogSourcePoolStatus();

// Information.
int OAL_Info_GetMajorVersion();
int OAL_Info_GetMinorVersion();
int OAL_Info_GetNumSources();
bool OAL_Info_IsEFXActive();
int OAL_Info_GetStreamBufferCount();
int OAL_Info_GetStreamBufferSize();
const char* OAL_Info_GetDeviceName();
const char* OAL_Info_GetVendorName();
const char* OAL_Info_GetRendererName();
tStringList OAL_Info_GetOutputDevices();
std::string OAL_Info_GetDefaultOutputDevice();

// Loading.
cOAL_Sample* OAL_Sample_Load(const std::wstring& asFilename);
cOAL_Stream* OAL_Stream_Load(const std::wstring& asFilename);
// Samples and streams are separate types with separate functions, so what OAL_Sample_Load returned
// goes back here and a stream goes to OAL_Stream_Unload.
void OAL_Sample_Unload(cOAL_Sample* apSample);
void OAL_Stream_Unload(cOAL_Stream* apStream);
void OAL_Sample_SetLoop(cOAL_Sample* apSample, bool abLoop);
void OAL_Stream_SetLoop(cOAL_Stream* apStream, bool abLoop);
int OAL_Sample_GetChannels(cOAL_Sample* apSample);
int OAL_Stream_GetChannels(cOAL_Stream* apStream);

// Playback; the voice argument OAL_FREE (-3) asks for any voice. Sample priorities are
// clamped to 0..255.
int OAL_Sample_Play(int alSource, cOAL_Sample* apSample, float afVolume, bool abStartPaused,
                    int alPriority);
// Takes no priority, unlike OAL_Sample_Play; cOAL_Device::PlayStream has no such parameter either.
int OAL_Stream_Play(int alSource, cOAL_Stream* apStream, float afVolume, bool abStartPaused);
void OAL_Test_Sample_Play(cOAL_Sample* apSample);
void OAL_Test_Stream_Play(cOAL_Stream* apStream);

// Voices by handle; a stale handle does nothing.
void OAL_Source_Stop(int alSource);
void OAL_Source_SetVolume(int alSource, float afVolume);
void OAL_Source_SetPitch(int alSource, float afPitch);
void OAL_Source_SetPaused(int alSource, bool abPaused);
void OAL_Source_SetLoop(int alSource, bool abLoop);
void OAL_Source_SetAttributes(int alSource, const float* apPos, const float* apVel);
// Clamped to 0..255 before it reaches the voice.
void OAL_Source_SetPriority(int alSource, int alPriority);
void OAL_Source_SetElapsedTime(int alSource, double afTime);
double OAL_Source_GetElapsedTime(int alSource);
double OAL_Source_GetTotalTime(int alSource);
bool OAL_Source_IsPlaying(int alSource);
int OAL_Source_GetPriority(int alSource);
float OAL_Source_GetGain(int alSource);
float OAL_Source_GetPitch(int alSource);
void OAL_Source_SetMinMaxDistance(int alSource, float afMin, float afMax);
// In OpenAL a relative position is an offset from the listener, so a voice at 0, 0, 0 stays with
// the listener wherever it moves.
void OAL_Source_SetPositionRelative(int alSource, bool abRelative);
bool OAL_Source_IsBufferUnderrun(int alSource);
void OAL_Source_Log(int alSource, int alLevel, const char* asFormat, ...);

// Listener.
void OAL_Listener_SetMasterVolume(float afVolume);
void OAL_Listener_SetAttributes(const float* apPos, const float* apVel, const float* apForward,
                                const float* apUp);

// EFX: nothing happens unless the device runs an EFX manager.
cOAL_Effect_Reverb* OAL_Effect_Reverb_Create();
cOAL_Filter* OAL_Filter_Create();
// Takes the base type, so a reverb from OAL_Effect_Reverb_Create can be passed without a cast.
void OAL_Effect_Destroy(cOAL_Effect* apEffect);
void OAL_Filter_Destroy(cOAL_Filter* apFilter);
bool OAL_EffectSlot_AttachEffect(int alSlot, cOAL_Effect* apEffect);
void OAL_EffectSlot_SetGain(int alSlot, float afGain);
void OAL_EffectSlot_SetAutoAdjust(int alSlot, bool abAuto);
void OAL_UpdateEffectSlots();
// OpenAL sets a send's slot and its filter in one property, so this call takes both; the next two
// let a caller name just one of the pair.
void OAL_Source_SetAuxSend(int alSource, int alSend, int alSlot, cOAL_Filter* apFilter);
void OAL_Source_SetAuxSendSlot(int alSource, int alSend, int alSlot);
void OAL_Source_SetAuxSendFilter(int alSource, int alSend, cOAL_Filter* apFilter);
void OAL_Source_SetDirectFilter(int alSource, cOAL_Filter* apFilter);
void OAL_Source_SetFiltering(int alSource, bool abEnabled, int alFlags);
void OAL_Source_SetFilterType(int alSource, _eOALFilterType aType);
void OAL_Source_SetFilterGain(int alSource, float afGain);
void OAL_Source_SetFilterGainHF(int alSource, float afGain);

// OpenAL copies a filter's settings when the filter is attached to a source, so a later change is
// not heard there until the filter is attached again.
void OAL_Filter_SetType(cOAL_Filter* apFilter, _eOALFilterType aType);
void OAL_Filter_SetGain(cOAL_Filter* apFilter, float afGain);
void OAL_Filter_SetGainHF(cOAL_Filter* apFilter, float afGain);

// Declares one setter that takes a single float. OAL_REVERB_SETTER(SetDensity) becomes void
// OAL_Effect_Reverb_SetDensity(cOAL_Effect_Reverb* apEffect, float afX), so each name in the list
// must match the method's spelling for the two to stay easy to pair. The semicolon is part of the
// macro.
#define OAL_REVERB_SETTER(name)                                                                    \
    void OAL_Effect_Reverb_##name(cOAL_Effect_Reverb* apEffect, float afX);
OAL_REVERB_SETTER(SetDensity)
OAL_REVERB_SETTER(SetDiffusion)
OAL_REVERB_SETTER(SetGain)
OAL_REVERB_SETTER(SetGainHF)
OAL_REVERB_SETTER(SetGainLF)
OAL_REVERB_SETTER(SetDecayTime)
OAL_REVERB_SETTER(SetDecayHFRatio)
OAL_REVERB_SETTER(SetDecayLFRatio)
OAL_REVERB_SETTER(SetReflectionsGain)
OAL_REVERB_SETTER(SetReflectionsDelay)
OAL_REVERB_SETTER(SetLateReverbGain)
OAL_REVERB_SETTER(SetLateReverbDelay)
OAL_REVERB_SETTER(SetEchoTime)
OAL_REVERB_SETTER(SetEchoDepth)
OAL_REVERB_SETTER(SetModulationTime)
OAL_REVERB_SETTER(SetModulationDepth)
OAL_REVERB_SETTER(SetAirAbsorptionGainHF)
OAL_REVERB_SETTER(SetHFReference)
OAL_REVERB_SETTER(SetLFReference)
OAL_REVERB_SETTER(SetRoomRolloffFactor)
#undef OAL_REVERB_SETTER
void OAL_Effect_Reverb_SetReflectionsPan(cOAL_Effect_Reverb* apEffect, const float* apX);
// The pan setters and the decay limit are written out by hand because they do not take a single
// float; apX stands for a vector of three.
void OAL_Effect_Reverb_SetLateReverbPan(cOAL_Effect_Reverb* apEffect, const float* apX);
void OAL_Effect_Reverb_SetDecayHFLimit(cOAL_Effect_Reverb* apEffect, char abX);
