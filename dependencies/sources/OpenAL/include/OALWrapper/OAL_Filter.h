/*
 * Keeps a filter type and three gains beside the OpenAL filter name, so the getters answer from
 * these fields without asking OpenAL.
 */
#pragma once
// A low-, high- or band-pass filter for a voice's direct path or one of its sends.
#include "OAL_LowLevelObject.h"
#include "OAL_Types.h"

class cOAL_Filter final : public iOAL_LowLevelObject
{
public:
    cOAL_Filter();
    ~cOAL_Filter();

    void SetType(_eOALFilterType aType);
    void SetGain(float afGain);
    // In OpenAL a low-pass filter has only the high-frequency gain, a high-pass filter only the
    // low-frequency gain, and a band-pass filter both.
    void SetGainHF(float afGain);
    void SetGainLF(float afGain);

    _eOALFilterType GetType() const { return mType; }
    float GetGain() const { return mfGain; }
    float GetGainHF() const { return mfGainHF; }
    float GetGainLF() const { return mfGainLF; }

    bool CreateLowLevelID() override;
    bool DestroyLowLevelID() override;
    void SaveObjectState() override {}
    void RestoreObjectState() override {}
    bool IsValidObject() override;

private:
    float mfGain = 1;
    float mfGainHF = 1;
    float mfGainLF = 1;
    _eOALFilterType mType = eOALFilterType_Null;
};
