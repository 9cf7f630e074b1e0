/*
 * Wraps one OpenAL filter whose type decides which gains it has. SetGain works for low-pass,
 * high-pass and band-pass, SetGainHF for low-pass and band-pass, and SetGainLF for high-pass and
 * band-pass. A gain that the current type lacks is dropped without being stored, so the type has
 * to be set first. The status tells whether creation or the latest type change worked; the gain
 * setters leave it alone.
 */
#include "OALWrapper/OAL_Filter.h"

#include "OALWrapper/OAL_EFX.h"
#include "OALWrapper/OAL_Effect_Reverb.h"
#include "OALWrapper/OAL_Helper.h"

using namespace oal_efx;

cOAL_Filter::cOAL_Filter()
{
    mbStatus = CreateLowLevelID();
}

cOAL_Filter::~cOAL_Filter()
{
    DestroyLowLevelID();
}

bool cOAL_Filter::CreateLowLevelID()
{
    ClearALErrors();
    alGenFilters(1, &mlObjectId);
    if (OAL_ALFailed("alGenFilters ( 1, &mlObjectId );", "cOAL_Filter::CreateLowLevelID"))
        return false;
    return IsValidObject();
}

bool cOAL_Filter::DestroyLowLevelID()
{
    if (!IsValidObject())
        return true;
    ClearALErrors();
    alDeleteFilters(1, &mlObjectId);
    return !OAL_ALFailed("alDeleteFilters( 1, &mlObjectId )", "cOAL_Filter::DestroyLowLevelID");
}

bool cOAL_Filter::IsValidObject()
{
    return alIsFilter(mlObjectId) == AL_TRUE;
}

void cOAL_Filter::SetType(_eOALFilterType aType)
{
    ClearALErrors();
    // Stored before OpenAL has answered, so after a refusal the field names a type the filter does
    // not have. OAL_Filter_SetType relies on the status to notice this and sets the old type
    // again.
    mType = aType;
    ALint lType = AL_FILTER_NULL;
    switch (aType)
    {
    case eOALFilterType_LowPass:
        lType = AL_FILTER_LOWPASS;
        break;
    case eOALFilterType_HighPass:
        lType = AL_FILTER_HIGHPASS;
        break;
    case eOALFilterType_BandPass:
        lType = AL_FILTER_BANDPASS;
        break;
    // Other values leave AL_FILTER_NULL in place, which filters nothing, and the gain setters then
    // ignore their calls.
    default:
        break;
    }
    alFilteri(mlObjectId, AL_FILTER_TYPE, lType);
    mbStatus =
        !OAL_ALFailed("alFilteri (mlObjectId, AL_FILTER_TYPE, lType)", "cOAL_Filter::SetType");
}

void cOAL_Filter::SetGain(float afGain)
{
    if (mType == eOALFilterType_LowPass || mType == eOALFilterType_HighPass ||
        mType == eOALFilterType_BandPass)
    {
        ClampValue(&afGain, 0, 1);
        mfGain = afGain;
        ClearALErrors();
        // One parameter number serves all three types here, while the HF and LF gains must choose
        // theirs by type.
        alFilterf(mlObjectId, 0x0001, mfGain);
        OAL_ALFailed("alFilterf (mlObjectId, 0x0001, mfGain)", "cOAL_Filter::SetGain");
    }
}

void cOAL_Filter::SetGainHF(float afGain)
{
    if (mType != eOALFilterType_LowPass && mType != eOALFilterType_BandPass)
        return;
    // The clamped value is both kept and sent: 1.5 is stored as 1.
    ClampValue(&afGain, 0, 1);
    mfGainHF = afGain;
    ALenum lParam = mType == eOALFilterType_LowPass ? AL_LOWPASS_GAINHF : AL_BANDPASS_GAINHF;
    ClearALErrors();
    alFilterf(mlObjectId, lParam, mfGainHF);
    OAL_ALFailed("alFilterf (mlObjectId, lParam, mfGainHF)", "cOAL_Filter::SetGainHF");
}

void cOAL_Filter::SetGainLF(float afGain)
{
    if (mType != eOALFilterType_HighPass && mType != eOALFilterType_BandPass)
        return;
    ClampValue(&afGain, 0, 1);
    mfGainLF = afGain;
    ALenum lParam = mType == eOALFilterType_HighPass ? AL_HIGHPASS_GAINLF : AL_BANDPASS_GAINLF;
    ClearALErrors();
    alFilterf(mlObjectId, lParam, mfGainLF);
    OAL_ALFailed("alFilterf(mlObjectId, lParam, mfGainLF)", "cOAL_Filter::SetGainLF");
}
