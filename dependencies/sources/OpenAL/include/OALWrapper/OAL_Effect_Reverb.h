/*
 * Keeps a copy of every reverb parameter and offers one setter for each. The float setters have a
 * common helper that takes a range and up to two OpenAL parameter names, one for each kind of
 * reverb. The name, the lock and the needs-update flag come from cOAL_Effect.
 */
#pragma once
// The reverb effect: EAX reverb where OpenAL has it, the standard reverb otherwise.
#include "OAL_Effect.h"

// Works in place through the pointer, so the caller's own value is what gets limited.
void ClampValue(float* apValue, float afMin, float afMax);

class cOAL_Effect_Reverb : public cOAL_Effect
{
public:
    explicit cOAL_Effect_Reverb(bool abForceStandard);

    void SetDensity(float afX);
    void SetDiffusion(float afX);
    void SetGain(float afX);
    void SetGainHF(float afX);
    void SetGainLF(float afX);
    void SetDecayTime(float afX);
    void SetDecayHFRatio(float afX);
    void SetDecayLFRatio(float afX);
    void SetReflectionsGain(float afX);
    void SetReflectionsDelay(float afX);
    void SetReflectionsPan(const float* apX);
    void SetLateReverbGain(float afX);
    void SetLateReverbDelay(float afX);
    void SetLateReverbPan(const float* apX);
    void SetEchoTime(float afX);
    void SetEchoDepth(float afX);
    void SetModulationTime(float afX);
    void SetModulationDepth(float afX);
    void SetAirAbsorptionGainHF(float afX);
    void SetHFReference(float afX);
    void SetLFReference(float afX);
    void SetRoomRolloffFactor(float afX);
    void SetDecayHFLimit(char abX);

    bool IsEAX() const { return mbEAXReverb; }

    // The fields are public, but writing one directly skips the clamping and the OpenAL call that
    // go with its setter.
    float mfDensity = 1.0f;
    float mfDiffusion = 1.0f;
    float mfGain = 0.32f;
    float mfGainHF = 0.89f;
    float mfGainLF = 0.0f;
    float mfDecayTime = 1.49f;
    float mfDecayHFRatio = 0.83f;
    float mfDecayLFRatio = 1.0f;
    float mfReflectionsGain = 0.05f;
    float mfReflectionsDelay = 0.007f;
    float mfReflectionsPan[3] = {0, 0, 0};
    float mfLateReverbGain = 1.25f;
    float mfLateReverbDelay = 0.011f;
    float mfLateReverbPan[3] = {0, 0, 0};
    float mfEchoTime = 0.25f;
    float mfEchoDepth = 0.0f;
    float mfModulationTime = 0.25f;
    float mfModulationDepth = 0.0f;
    float mfAirAbsorptionGainHF = 0.994f;
    float mfHFReference = 5000.0f;
    float mfLFReference = 250.0f;
    float mfRoomRolloffFactor = 0.0f;
    bool mbDecayHFLimit = true;

private:
    // Stores, clamps and sends one float; alStd/alEAX are 0 when that kind has no parameter.
    void SetFloat(float* apField, float afValue, float afMin, float afMax, int alStd, int alEAX,
                  const char* asCall);
    // Takes only an EAX parameter, since the standard reverb has no pan vectors; apValue must
    // point at three floats.
    void SetPan(float* apField, const float* apValue, int alEAX, const char* asCall);

    // Tells which of the two parameter names applies. Low-frequency gain, echo and modulation, for
    // example, exist only in the EAX reverb.
    bool mbEAXReverb = false;
};
