// EFX on the null output: the reverb's clamped setters, filters, slots and voice sends.
#include <AL/al.h>
#include <AL/efx.h>
#include <SDL/SDL_timer.h>

#include "OALTestSupport.h"
#include "OALWrapper/OAL_Device.h"
#include "OALWrapper/OAL_EFX.h"
#include "OALWrapper/OAL_EFXManager.h"
#include "OALWrapper/OAL_EffectSlot.h"
#include "OALWrapper/OAL_Effect_Reverb.h"
#include "OALWrapper/OAL_Filter.h"
#include "OALWrapper/OAL_Source.h"
#include "OALWrapper/OAL_SourceSend.h"

using namespace oaltest;
using namespace oal_efx;

namespace
{
    // Each test calls StartEFX first, since mpManager stays null until the device is up. The
    // helpers then compare two views of one effect: the value the wrapper stores and the value
    // OpenAL holds.
    class EFX : public NullOutput
    {
    protected:
        // The helper returns void because the ASSERT macros leave a function with a bare return.
        // abThread chooses between the updater thread and slots that change only when
        // OAL_UpdateEffectSlots is called. The manager belongs to the device, so it can be fetched
        // only after OAL_Init.
        void StartEFX(int alSlots = 4, bool abThread = false)
        {
            cOAL_Init_Params params = Params(abThread, 8);
            params.mbUseEFX = true;
            params.mlNumSlotsHint = alSlots;
            ASSERT_TRUE(OAL_Init(params));
            ASSERT_TRUE(OAL_Info_IsEFXActive());
            mpManager = gpDevice->GetEFXManager();
        }
        static float Sent(cOAL_Effect_Reverb* apReverb, int alParam)
        {
            // No parameter read through here can be -1, so a read that OpenAL refuses, which
            // leaves f as it was, cannot pass for a real value.
            float f = -1;
            alGetEffectf(apReverb->GetEffectID(), alParam, &f);
            return f;
        }
        // The flag is read under the effect's own lock because, in a test that starts the updater,
        // another thread works on the same effect.
        static bool NeedsUpdate(cOAL_Effect* apEffect)
        {
            apEffect->Lock();
            bool b = apEffect->NeedsUpdate();
            apEffect->Unlock();
            return b;
        }
        cOAL_EFXManager* mpManager = nullptr;
    };

    // One plain function type lets a single table hold every setter that takes one float. The pan,
    // which takes a vector, and the HF limit switch do not fit it and are checked in the next
    // test.
    typedef void (*tSetter)(cOAL_Effect_Reverb*, float);
} // namespace

TEST_F(EFX, ReverbSettersClampStoreAndSend)
{
    StartEFX();
    cOAL_Effect_Reverb* pReverb = OAL_Effect_Reverb_Create();
    ASSERT_NE(pReverb, nullptr);
    // The AL_EAXREVERB parameters below exist only on an EAX reverb. On a standard one OpenAL
    // would refuse them and Sent would give -1 for every row.
    ASSERT_TRUE(pReverb->IsEAX());
    struct Case
    {
        const char* msName;
        tSetter mSetter;
        // A pointer to member, so that the loop can read the matching stored field of pReverb for
        // each row.
        float cOAL_Effect_Reverb::*mpField;
        int mlParam;
        // The range the wrapper is expected to clamp to. It can be narrower than what OpenAL
        // itself takes: the decay time stops at 2 here, while EFX allows 20.
        float mfMin, mfMax;
    };
    const Case vCases[] = {
        {"Density", OAL_Effect_Reverb_SetDensity, &cOAL_Effect_Reverb::mfDensity,
         AL_EAXREVERB_DENSITY, 0, 1},
        {"Diffusion", OAL_Effect_Reverb_SetDiffusion, &cOAL_Effect_Reverb::mfDiffusion,
         AL_EAXREVERB_DIFFUSION, 0, 1},
        {"Gain", OAL_Effect_Reverb_SetGain, &cOAL_Effect_Reverb::mfGain, AL_EAXREVERB_GAIN, 0, 1},
        {"GainHF", OAL_Effect_Reverb_SetGainHF, &cOAL_Effect_Reverb::mfGainHF, AL_EAXREVERB_GAINHF,
         0, 1},
        {"GainLF", OAL_Effect_Reverb_SetGainLF, &cOAL_Effect_Reverb::mfGainLF, AL_EAXREVERB_GAINLF,
         0, 1},
        {"DecayTime", OAL_Effect_Reverb_SetDecayTime, &cOAL_Effect_Reverb::mfDecayTime,
         AL_EAXREVERB_DECAY_TIME, 0.1f, 2.0f},
        {"DecayHFRatio", OAL_Effect_Reverb_SetDecayHFRatio, &cOAL_Effect_Reverb::mfDecayHFRatio,
         AL_EAXREVERB_DECAY_HFRATIO, 0.1f, 2.0f},
        {"DecayLFRatio", OAL_Effect_Reverb_SetDecayLFRatio, &cOAL_Effect_Reverb::mfDecayLFRatio,
         AL_EAXREVERB_DECAY_LFRATIO, 0.1f, 2.0f},
        {"ReflectionsGain", OAL_Effect_Reverb_SetReflectionsGain,
         &cOAL_Effect_Reverb::mfReflectionsGain, AL_EAXREVERB_REFLECTIONS_GAIN, 0.1f, 2.0f},
        {"ReflectionsDelay", OAL_Effect_Reverb_SetReflectionsDelay,
         &cOAL_Effect_Reverb::mfReflectionsDelay, AL_EAXREVERB_REFLECTIONS_DELAY, 0, 0.3f},
        {"LateReverbGain", OAL_Effect_Reverb_SetLateReverbGain,
         &cOAL_Effect_Reverb::mfLateReverbGain, AL_EAXREVERB_LATE_REVERB_GAIN, 0, 10},
        {"LateReverbDelay", OAL_Effect_Reverb_SetLateReverbDelay,
         &cOAL_Effect_Reverb::mfLateReverbDelay, AL_EAXREVERB_LATE_REVERB_DELAY, 0, 0.1f},
        {"EchoTime", OAL_Effect_Reverb_SetEchoTime, &cOAL_Effect_Reverb::mfEchoTime,
         AL_EAXREVERB_ECHO_TIME, 0.075f, 0.25f},
        {"EchoDepth", OAL_Effect_Reverb_SetEchoDepth, &cOAL_Effect_Reverb::mfEchoDepth,
         AL_EAXREVERB_ECHO_DEPTH, 0, 1},
        {"ModulationTime", OAL_Effect_Reverb_SetModulationTime,
         &cOAL_Effect_Reverb::mfModulationTime, AL_EAXREVERB_MODULATION_TIME, 0.04f, 4.0f},
        {"ModulationDepth", OAL_Effect_Reverb_SetModulationDepth,
         &cOAL_Effect_Reverb::mfModulationDepth, AL_EAXREVERB_MODULATION_DEPTH, 0, 1},
        {"AirAbsorptionGainHF", OAL_Effect_Reverb_SetAirAbsorptionGainHF,
         &cOAL_Effect_Reverb::mfAirAbsorptionGainHF, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, 0.892f,
         1.0f},
        {"HFReference", OAL_Effect_Reverb_SetHFReference, &cOAL_Effect_Reverb::mfHFReference,
         AL_EAXREVERB_HFREFERENCE, 1000, 20000},
        {"LFReference", OAL_Effect_Reverb_SetLFReference, &cOAL_Effect_Reverb::mfLFReference,
         AL_EAXREVERB_LFREFERENCE, 20, 1000},
        {"RoomRolloffFactor", OAL_Effect_Reverb_SetRoomRolloffFactor,
         &cOAL_Effect_Reverb::mfRoomRolloffFactor, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, 0, 1},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        // For DecayTime the three inputs are -99.9, 102 and 1.05, which must end as 0.1, 2.0 and
        // 1.05. The first two lie outside the range and the third is inside it, so each differs
        // from the value stored before it and the setter has a change to send.
        float fMid = 0.5f * (c.mfMin + c.mfMax);
        for (float fGiven : {c.mfMin - 100, c.mfMax + 100, fMid})
        {
            float fExpect = fGiven < c.mfMin ? c.mfMin : (fGiven > c.mfMax ? c.mfMax : fGiven);
            c.mSetter(pReverb, fGiven);
            EXPECT_FLOAT_EQ(pReverb->*c.mpField, fExpect) << fGiven;
            // The field alone would not show that the clamped value went out, so OpenAL's own copy
            // is read too.
            EXPECT_FLOAT_EQ(Sent(pReverb, c.mlParam), fExpect) << fGiven;
        }
    }
    // None of the 60 setter calls, 20 rows of three values, may leave an error line in the log.
    EXPECT_EQ(LogText().find("[ERROR]"), std::string::npos);
}

TEST_F(EFX, ReverbSendsOnlyChanges)
{
    StartEFX();
    cOAL_Effect_Reverb* pReverb = OAL_Effect_Reverb_Create();
    ASSERT_NE(pReverb, nullptr);
    // The stored default is 0, so 0 sends nothing and OpenAL keeps its own 1.
    OAL_Effect_Reverb_SetGainLF(pReverb, 0.0f);
    EXPECT_FLOAT_EQ(Sent(pReverb, AL_EAXREVERB_GAINLF), 1.0f);
    OAL_Effect_Reverb_SetGainLF(pReverb, 0.5f);
    // 0.5 differs from the stored 0, so this time the value goes out.
    EXPECT_FLOAT_EQ(Sent(pReverb, AL_EAXREVERB_GAINLF), 0.5f);
    // The comparison is with the value given, before clamping: 1.5 is sent twice.
    OAL_Effect_Reverb_SetDensity(pReverb, 0.25f);
    OAL_Effect_Reverb_SetDensity(pReverb, 1.5f);
    // Writes to the effect behind the wrapper's back. The stored density is 1.0 by now, the
    // clamped 1.5, so the second 1.5 still counts as a change and replaces this 0.75. Had the
    // setter skipped it, Sent would read 0.75.
    alEffectf(pReverb->GetEffectID(), AL_EAXREVERB_DENSITY, 0.75f);
    OAL_Effect_Reverb_SetDensity(pReverb, 1.5f);
    EXPECT_FLOAT_EQ(Sent(pReverb, AL_EAXREVERB_DENSITY), 1.0f);

    // The third component is out of range and must come back as 1, both stored and sent. vGot
    // starts at 9 so that a read that writes nothing fails the check.
    float vPan[3] = {0, 0, 2}, vGot[3] = {9, 9, 9};
    OAL_Effect_Reverb_SetReflectionsPan(pReverb, vPan);
    EXPECT_FLOAT_EQ(pReverb->mfReflectionsPan[2], 1.0f);
    alGetEffectfv(pReverb->GetEffectID(), AL_EAXREVERB_REFLECTIONS_PAN, vGot);
    EXPECT_FLOAT_EQ(vGot[2], 1.0f);
    OAL_Effect_Reverb_SetDecayHFLimit(pReverb, 0);
    EXPECT_FALSE(pReverb->mbDecayHFLimit);
    // Starts at 1, the opposite of the expected answer, so the 0 must come from OpenAL.
    ALint lLimit = 1;
    alGetEffecti(pReverb->GetEffectID(), AL_EAXREVERB_DECAY_HFLIMIT, &lLimit);
    EXPECT_EQ(lLimit, 0);

    // The standard reverb stores what it has no parameter for and still marks the change.
    cOAL_Effect_Reverb standard(true);
    // The constructor argument asks for the standard reverb although this device can make the EAX
    // one, as the first test requires.
    ASSERT_TRUE(standard.GetStatus());
    EXPECT_FALSE(standard.IsEAX());
    // Clears the change mark first, so that the mark seen below can only come from SetEchoTime.
    standard.SetUpdated();
    standard.SetEchoTime(0.1f);
    EXPECT_FLOAT_EQ(standard.mfEchoTime, 0.1f);
    EXPECT_TRUE(NeedsUpdate(&standard));
    // The standard reverb clamps as well: 5.0 is sent as 2.0, read here through
    // AL_REVERB_DECAY_TIME because the EAX names do not apply to this effect.
    standard.SetDecayTime(5.0f);
    float fDecay = 0;
    alGetEffectf(standard.GetEffectID(), AL_REVERB_DECAY_TIME, &fDecay);
    EXPECT_FLOAT_EQ(fDecay, 2.0f);
    EXPECT_EQ(LogText().find("[ERROR]"), std::string::npos);
}

// One filter object is taken through each type in turn. A gain that the current type lacks must be
// ignored, and one it has must reach OpenAL clamped to 0..1.
TEST_F(EFX, FiltersByType)
{
    StartEFX();
    cOAL_Filter* pFilter = OAL_Filter_Create();
    ASSERT_NE(pFilter, nullptr);
    auto FilterValue = [&](int alParam)
    {
        float f = -1;
        alGetFilterf(pFilter->GetObjectID(), alParam, &f);
        return f;
    };
    // A new filter has no type and takes no gain.
    OAL_Filter_SetGain(pFilter, 0.3f);
    EXPECT_FLOAT_EQ(pFilter->GetGain(), 1.0f);

    OAL_Filter_SetType(pFilter, eOALFilterType_LowPass);
    ALint lType = -1;
    alGetFilteri(pFilter->GetObjectID(), AL_FILTER_TYPE, &lType);
    EXPECT_EQ(lType, AL_FILTER_LOWPASS);
    pFilter->SetGainLF(0.2f);
    // A low-pass filter has no low-frequency gain, so the 0.2 is dropped and the stored value
    // stays at 1.
    EXPECT_FLOAT_EQ(pFilter->GetGainLF(), 1.0f);
    OAL_Filter_SetGainHF(pFilter, 0.3f);
    EXPECT_FLOAT_EQ(FilterValue(AL_LOWPASS_GAINHF), 0.3f);
    OAL_Filter_SetGain(pFilter, 7);
    EXPECT_FLOAT_EQ(FilterValue(AL_LOWPASS_GAIN), 1.0f);

    OAL_Filter_SetType(pFilter, eOALFilterType_BandPass);
    OAL_Filter_SetGainHF(pFilter, 0.4f);
    // Band pass is the type that takes both side gains. The -3 is clamped to 0 and not refused.
    pFilter->SetGainLF(-3);
    EXPECT_FLOAT_EQ(FilterValue(AL_BANDPASS_GAINHF), 0.4f);
    EXPECT_FLOAT_EQ(FilterValue(AL_BANDPASS_GAINLF), 0.0f);

    OAL_Filter_SetType(pFilter, eOALFilterType_HighPass);
    pFilter->SetGainLF(0.6f);
    EXPECT_FLOAT_EQ(FilterValue(AL_HIGHPASS_GAINLF), 0.6f);
    // An unknown type is no filtering at all, and takes no gains.
    OAL_Filter_SetType(pFilter, static_cast<_eOALFilterType>(17));
    // lType still holds the low-pass value from the earlier read, so AL_FILTER_NULL has to come
    // from this call.
    alGetFilteri(pFilter->GetObjectID(), AL_FILTER_TYPE, &lType);
    EXPECT_EQ(lType, AL_FILTER_NULL);
    // An unknown type must not put the filter object itself into a failed state.
    EXPECT_TRUE(pFilter->GetStatus());
    OAL_Filter_SetGain(pFilter, 0.1f);
    EXPECT_FLOAT_EQ(pFilter->GetGain(), 1.0f);
    OAL_Filter_Destroy(pFilter);
    // This was the only filter made, so destroying it has to bring the manager's count back to 0.
    EXPECT_EQ(mpManager->GetNumFilters(), 0u);
}

TEST_F(EFX, SlotsAndVoiceSends)
{
    // Two slots for three effects, so that the third finds none free.
    StartEFX(2);
    EXPECT_EQ(mpManager->GetNumSlots(), 2);
    EXPECT_NE(LogText().find("Created 2 Low Level Effect Slots, 2 hinted\n"), std::string::npos);
    cOAL_Effect_Reverb* pA = OAL_Effect_Reverb_Create();
    cOAL_Effect_Reverb* pB = OAL_Effect_Reverb_Create();
    cOAL_Effect_Reverb* pC = OAL_Effect_Reverb_Create();
    // Both calls must be refused: the first has no effect, and the second names slot 2 where only
    // 0 and 1 exist. Neither may take up a slot, or the indices expected from UseEffect below
    // would shift.
    EXPECT_FALSE(OAL_EffectSlot_AttachEffect(0, nullptr));
    EXPECT_FALSE(OAL_EffectSlot_AttachEffect(2, pA));
    EXPECT_EQ(mpManager->UseEffect(pA), 0);
    EXPECT_EQ(mpManager->UseEffect(pB), 1);
    // UseEffect returns the index of the slot it took, or -1 when every slot is in use.
    EXPECT_EQ(mpManager->UseEffect(pC), -1);
    EXPECT_EQ(mpManager->GetSlot(1)->GetEffect(), pB);

    OAL_EffectSlot_SetGain(0, 1.7f);
    // Slot 5 does not exist, so this call must pass without harm and without an error line, which
    // the last check of the test would find. The 1.7 given to slot 0 is clamped to 1.
    OAL_EffectSlot_SetGain(5, 0.5f);
    float fGain = 0;
    alGetAuxiliaryEffectSlotf(mpManager->GetSlot(0)->GetObjectID(), AL_EFFECTSLOT_GAIN, &fGain);
    EXPECT_FLOAT_EQ(fGain, 1.0f);

    // Without the updater, a change reaches the slot at the next update call.
    OAL_UpdateEffectSlots();
    // Starts from a clean mark, so the one seen after SetDecayTime is due to that call. It stays
    // until the next update because StartEFX was given no thread.
    EXPECT_FALSE(NeedsUpdate(pA));
    OAL_Effect_Reverb_SetDecayTime(pA, 0.5f);
    EXPECT_TRUE(NeedsUpdate(pA));
    OAL_UpdateEffectSlots();
    EXPECT_FALSE(NeedsUpdate(pA));

    // A destroyed effect leaves no slot pointing at it.
    OAL_Effect_Destroy(pB);
    EXPECT_EQ(mpManager->GetSlot(1)->GetEffect(), nullptr);
    // An update has to cope with a slot that has just lost its effect.
    OAL_UpdateEffectSlots();

    ASSERT_TRUE(WriteWav(Path("t.wav"), Tone(440, 0.1f, 22050), 22050, 1));
    cOAL_Sample* pSample = OAL_Sample_Load(W(Path("t.wav")));
    int h = OAL_Sample_Play(OAL_FREE, pSample, 1, true, 10);
    cOAL_Source* pVoice = gpDevice->GetSource(h);
    // An ASSERT, because the lines below use send 0 without looking whether it is there.
    ASSERT_GT(pVoice->GetNumSends(), 0);
    OAL_Source_SetAuxSendSlot(h, 0, 1);
    EXPECT_EQ(pVoice->GetSend(0)->GetSlot(), mpManager->GetSlot(1));
    // A slot index of -1 detaches the send.
    OAL_Source_SetAuxSendSlot(h, 0, -1);
    EXPECT_EQ(pVoice->GetSend(0)->GetSlot(), nullptr);
    cOAL_Filter* pFilter = OAL_Filter_Create();
    OAL_Source_SetDirectFilter(h, pFilter);
    EXPECT_EQ(pVoice->GetDirectFilter(), pFilter);
    // The engine's calls on a voice without a filter of its own change nothing.
    OAL_Source_SetFilterType(h, eOALFilterType_LowPass);
    OAL_Source_SetFilterGain(h, 0.5f);
    OAL_Source_SetFilterGainHF(h, 0.5f);
    OAL_Source_SetFiltering(h, true, 3);
    // The voice held pFilter before these four calls and must hold no direct filter after them.
    EXPECT_EQ(pVoice->GetDirectFilter(), nullptr);
    // Stopping clears sends and filters.
    OAL_Source_SetAuxSend(h, 0, 0, pFilter);
    // Send 0 was just given both a slot and a filter, so the two null checks below show that the
    // stop cleared them.
    OAL_Source_Stop(h);
    EXPECT_EQ(pVoice->GetSend(0)->GetSlot(), nullptr);
    EXPECT_EQ(pVoice->GetSend(0)->GetFilter(), nullptr);
    EXPECT_EQ(LogText().find("[ERROR]"), std::string::npos) << LogText();
}

// With the updater thread running, a changed effect must be picked up without a call to
// OAL_UpdateEffectSlots, and in few passes.
TEST_F(EFX, SlotUpdaterReattachesChangedEffects)
{
    StartEFX(4, true);
    EXPECT_TRUE(mpManager->UsesThread());
    cOAL_Effect_Reverb* pReverb = OAL_Effect_Reverb_Create();
    ASSERT_TRUE(OAL_EffectSlot_AttachEffect(3, pReverb));
    // Waits at least 5 seconds before giving up, and normally ends much sooner. The mark left by
    // creating and attaching the effect has to be gone before the rounds count passes.
    for (int i = 0; i < 1000 && NeedsUpdate(pReverb); ++i)
        SDL_Delay(5);
    for (int lRound = 0; lRound < 3; ++lRound)
    {
        // Read before the change, so that the pass which handles the change is counted.
        long lPasses = mpManager->GetUpdatePasses();
        // Gives 2, 3 and 4 in turn, all within 0..10. Each round needs a new value, since a setter
        // given the stored one sends nothing and would leave no work for the thread.
        OAL_Effect_Reverb_SetLateReverbGain(pReverb, 2.0f + lRound);
        for (int i = 0; i < 1000 && NeedsUpdate(pReverb); ++i)
            SDL_Delay(5);
        EXPECT_FALSE(NeedsUpdate(pReverb));
        // The wait above polls only every 5 ms, so an updater that looped without pausing would go
        // far past two passes.
        EXPECT_LE(mpManager->GetUpdatePasses() - lPasses, 2);
    }
    // Closed here and not left to the fixture, because the lines written while closing are what is
    // checked.
    OAL_Close();
    std::string sLog = LogText();
    // The updater must stop before the samples are cleaned up. If its line is missing, find gives
    // npos, the largest value, and the check fails.
    EXPECT_LT(sLog.find("Stopping Slot updater"), sLog.find("Cleaning up Samples"));
}
