/*
 * Keeps a copy of each reverb parameter and sends changes to the OpenAL effect. The constructor
 * settles whether the effect is an EAX or a standard reverb, and that choice picks the parameter
 * number used from then on. The float setters hand SetFloat their field, range and numbers, the
 * two pan setters use SetPan, and SetDecayHFLimit does its own work because it is an integer. Each
 * real change sets mbNeedsUpdate, which tells the slot holding the effect to attach it again.
 */
#include "OALWrapper/OAL_Effect_Reverb.h"

#include "OALWrapper/OAL_EFX.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_ScopedLock.h"

using namespace oal_efx;

void ClampValue(float* apValue, float afMin, float afMax)
{
    if (*apValue < afMin)
        *apValue = afMin;
    else if (*apValue > afMax)
        *apValue = afMax;
}

cOAL_Effect_Reverb::cOAL_Effect_Reverb(bool abForceStandard)
{
    // The base class got no usable effect, so there is no id to give a type to, and the status
    // stays false for the creator to see.
    if (!mbStatus)
        return;
    ClearALErrors();
    if (!abForceStandard)
    {
        // Setting the type doubles as the test for EAX support: a driver without it reports an
        // error here.
        alEffecti(mlEffectId, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
        if (!OAL_ALFailed("alEffecti(mlEffectId, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB)",
                          "cOAL_Effect_Reverb::cOAL_Effect_Reverb"))
        {
            mbEAXReverb = true;
            mbStatus = true;
            return;
        }
        // The refusal is not final. The same effect id is tried below as a standard reverb, and
        // that result decides the status.
        mbEAXReverb = false;
        mbStatus = false;
    }
    alEffecti(mlEffectId, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    mbStatus = !OAL_ALFailed("alEffecti ( mlEffectId, AL_EFFECT_TYPE, AL_EFFECT_REVERB)",
                             "cOAL_Effect_Reverb::cOAL_Effect_Reverb");
}

// Stores, clamps and sends one parameter. SetDecayTime(5) puts 5 in the field, cuts it to 2.0 and
// sends 2.0. A following SetDecayTime(2) returns early, while another 5 differs from the stored
// 2.0 and is sent again.
void cOAL_Effect_Reverb::SetFloat(float* apField, float afValue, float afMin, float afMax,
                                  int alStd, int alEAX, const char* asCall)
{
    ClearALErrors();
    // An unchanged value costs no lock, no parameter call and no new attachment. A field must
    // therefore start with the value OpenAL holds, or setting that value first would be skipped.
    if (afValue == *apField)
        return;
    // Held until the flag is set, so a slot update sees either none of this change or all of it.
    cOAL_ScopedLock<cOAL_Effect> lock(this);
    *apField = afValue;
    ClampValue(apField, afMin, afMax);
    int lParam = mbEAXReverb ? alEAX : alStd;
    // SetEchoDepth on a standard reverb skips the call: the value is kept in the field and the
    // effect is still marked as changed.
    if (lParam != 0)
    {
        alEffectf(mlEffectId, lParam, *apField);
        OAL_ALFailed(asCall, "cOAL_Effect_Reverb");
    }
    mbNeedsUpdate = true;
}

// Ignores a null pointer and a vector equal to the stored one. Each component is clamped by
// itself, so {2, 0, -3} is stored as {1, 0, -1}; the vector is not scaled to unit length.
void cOAL_Effect_Reverb::SetPan(float* apField, const float* apValue, int alEAX, const char* asCall)
{
    ClearALErrors();
    if (apValue == nullptr ||
        (apValue[0] == apField[0] && apValue[1] == apField[1] && apValue[2] == apField[2]))
        return;
    cOAL_ScopedLock<cOAL_Effect> lock(this);
    for (int i = 0; i < 3; ++i)
    {
        apField[i] = apValue[i];
        ClampValue(&apField[i], -1, 1);
    }
    // A standard reverb has no pan parameters, so there the vector is just remembered.
    if (mbEAXReverb)
    {
        alEffectfv(mlEffectId, alEAX, apField);
        OAL_ALFailed(asCall, "cOAL_Effect_Reverb");
    }
    mbNeedsUpdate = true;
}

// Parameter numbers: standard reverb, EAX reverb (0: not sent to that kind).
void cOAL_Effect_Reverb::SetDensity(float afX)
{
    SetFloat(&mfDensity, afX, 0, 1, AL_REVERB_DENSITY, AL_EAXREVERB_DENSITY,
             "alEffectf( mlEffectId, lParameter, mfDensity)");
}
void cOAL_Effect_Reverb::SetDiffusion(float afX)
{
    SetFloat(&mfDiffusion, afX, 0, 1, AL_REVERB_DIFFUSION, AL_EAXREVERB_DIFFUSION,
             "alEffectf( mlEffectId, lParameter, mfDiffusion)");
}
void cOAL_Effect_Reverb::SetGain(float afX)
{
    SetFloat(&mfGain, afX, 0, 1, AL_REVERB_GAIN, AL_EAXREVERB_GAIN,
             "alEffectf( mlEffectId, lParameter, mfGain)");
}
void cOAL_Effect_Reverb::SetGainHF(float afX)
{
    SetFloat(&mfGainHF, afX, 0, 1, AL_REVERB_GAINHF, AL_EAXREVERB_GAINHF,
             "alEffectf( mlEffectId, lParameter, mfGainHF)");
}
// The low-frequency gain exists for the EAX kind alone, hence the 0 in the standard place.
void cOAL_Effect_Reverb::SetGainLF(float afX)
{
    SetFloat(&mfGainLF, afX, 0, 1, 0, AL_EAXREVERB_GAINLF,
             "alEffectf( mlEffectId, AL_EAXREVERB_GAINLF, mfGainLF)");
}
void cOAL_Effect_Reverb::SetDecayTime(float afX)
{
    SetFloat(&mfDecayTime, afX, 0.1f, 2.0f, AL_REVERB_DECAY_TIME, AL_EAXREVERB_DECAY_TIME,
             "alEffectf( mlEffectId, lParameter, mfDecayTime)");
}
void cOAL_Effect_Reverb::SetDecayHFRatio(float afX)
{
    SetFloat(&mfDecayHFRatio, afX, 0.1f, 2.0f, AL_REVERB_DECAY_HFRATIO, AL_EAXREVERB_DECAY_HFRATIO,
             "alEffectf( mlEffectId, lParameter, mfDecayHFRatio)");
}
void cOAL_Effect_Reverb::SetDecayLFRatio(float afX)
{
    SetFloat(&mfDecayLFRatio, afX, 0.1f, 2.0f, 0, AL_EAXREVERB_DECAY_LFRATIO,
             "alEffectf( mlEffectId, AL_EAXREVERB_DECAY_LFRATIO, mfDecayLFRatio)");
}
void cOAL_Effect_Reverb::SetReflectionsGain(float afX)
{
    SetFloat(&mfReflectionsGain, afX, 0.1f, 2.0f, AL_REVERB_REFLECTIONS_GAIN,
             AL_EAXREVERB_REFLECTIONS_GAIN,
             "alEffectf( mlEffectId, lParameter, mfReflectionsGain)");
}
// The delay is in seconds, so 0.3 is 300 milliseconds; passing 20 for 20 milliseconds would be
// clamped to that upper end.
void cOAL_Effect_Reverb::SetReflectionsDelay(float afX)
{
    SetFloat(&mfReflectionsDelay, afX, 0, 0.3f, AL_REVERB_REFLECTIONS_DELAY,
             AL_EAXREVERB_REFLECTIONS_DELAY,
             "alEffectf( mlEffectId, lParameter, mfReflectionsDelay)");
}
void cOAL_Effect_Reverb::SetReflectionsPan(const float* apX)
{
    SetPan(mfReflectionsPan, apX, AL_EAXREVERB_REFLECTIONS_PAN,
           "alEffectfv( mlEffectId, AL_EAXREVERB_REFLECTIONS_PAN, mfReflectionsPan)");
}
// Unlike the plain gains, which end at 1, this one may amplify, up to a factor of 10.
void cOAL_Effect_Reverb::SetLateReverbGain(float afX)
{
    SetFloat(&mfLateReverbGain, afX, 0, 10, AL_REVERB_LATE_REVERB_GAIN,
             AL_EAXREVERB_LATE_REVERB_GAIN, "alEffectf( mlEffectId, lParameter, mfLateReverbGain)");
}
// Also in seconds, with a lower ceiling than the reflections delay: 0.25 is cut to 0.1.
void cOAL_Effect_Reverb::SetLateReverbDelay(float afX)
{
    SetFloat(&mfLateReverbDelay, afX, 0, 0.1f, AL_REVERB_LATE_REVERB_DELAY,
             AL_EAXREVERB_LATE_REVERB_DELAY,
             "alEffectf( mlEffectId, lParameter, mfLateReverbDelay)");
}
void cOAL_Effect_Reverb::SetLateReverbPan(const float* apX)
{
    SetPan(mfLateReverbPan, apX, AL_EAXREVERB_LATE_REVERB_PAN,
           "alEffectfv( mlEffectId, AL_EAXREVERB_LATE_REVERB_PAN, mfLateReverbPan)");
}
// The lower end is not zero, so passing 0 gives an echo time of 0.075 seconds. To have no echo,
// set the depth to 0.
void cOAL_Effect_Reverb::SetEchoTime(float afX)
{
    SetFloat(&mfEchoTime, afX, 0.075f, 0.25f, 0, AL_EAXREVERB_ECHO_TIME,
             "alEffectf( mlEffectId, AL_EAXREVERB_ECHO_TIME, mfEchoTime)");
}
void cOAL_Effect_Reverb::SetEchoDepth(float afX)
{
    SetFloat(&mfEchoDepth, afX, 0, 1, 0, AL_EAXREVERB_ECHO_DEPTH,
             "alEffectf( mlEffectId, AL_EAXREVERB_ECHO_DEPTH, mfEchoDepth)");
}
void cOAL_Effect_Reverb::SetModulationTime(float afX)
{
    SetFloat(&mfModulationTime, afX, 0.04f, 4.0f, 0, AL_EAXREVERB_MODULATION_TIME,
             "alEffectf( mlEffectId, AL_EAXREVERB_MODULATION_TIME, mfModulationTime)");
}
void cOAL_Effect_Reverb::SetModulationDepth(float afX)
{
    SetFloat(&mfModulationDepth, afX, 0, 1, 0, AL_EAXREVERB_MODULATION_DEPTH,
             "alEffectf( mlEffectId, AL_EAXREVERB_MODULATION_DEPTH, mfModulationDepth)");
}
void cOAL_Effect_Reverb::SetAirAbsorptionGainHF(float afX)
{
    SetFloat(&mfAirAbsorptionGainHF, afX, 0.892f, 1.0f, AL_REVERB_AIR_ABSORPTION_GAINHF,
             AL_EAXREVERB_AIR_ABSORPTION_GAINHF,
             "alEffectf( mlEffectId, lParameter, mfAirAbsorptionGainHF)");
}
void cOAL_Effect_Reverb::SetHFReference(float afX)
{
    SetFloat(&mfHFReference, afX, 1000, 20000, 0, AL_EAXREVERB_HFREFERENCE,
             "alEffectf( mlEffectId, AL_EAXREVERB_HFREFERENCE, mfHFReference)");
}
// In hertz, like the high-frequency reference. This range ends at 1000 where the other begins, so
// clamped values cannot put the low reference above the high one.
void cOAL_Effect_Reverb::SetLFReference(float afX)
{
    SetFloat(&mfLFReference, afX, 20, 1000, 0, AL_EAXREVERB_LFREFERENCE,
             "alEffectf( mlEffectId, AL_EAXREVERB_LFREFERENCE, mfLFReference)");
}
void cOAL_Effect_Reverb::SetRoomRolloffFactor(float afX)
{
    SetFloat(&mfRoomRolloffFactor, afX, 0, 1, AL_REVERB_ROOM_ROLLOFF_FACTOR,
             AL_EAXREVERB_ROOM_ROLLOFF_FACTOR,
             "alEffectf( mlEffectId, lParameter, mfRoomRolloffFactor)");
}
void cOAL_Effect_Reverb::SetDecayHFLimit(char abX)
{
    ClearALErrors();
    // Reduced to a bool before the comparison, so that 1 and 2 count as the same setting and a
    // repeat is skipped.
    bool bValue = abX != 0;
    if (bValue == mbDecayHFLimit)
        return;
    cOAL_ScopedLock<cOAL_Effect> lock(this);
    mbDecayHFLimit = bValue;
    // The limit is an integer parameter: OpenAL refuses it as a float.
    alEffecti(mlEffectId, mbEAXReverb ? AL_EAXREVERB_DECAY_HFLIMIT : AL_REVERB_DECAY_HFLIMIT,
              bValue ? AL_TRUE : AL_FALSE);
    OAL_ALFailed("alEffecti( mlEffectId, lParameter, mbDecayHFLimit)", "cOAL_Effect_Reverb");
    mbNeedsUpdate = true;
}
