// Start-up, close and the neutral answers of every function without a device.
#include <AL/al.h>

#include "OALTestSupport.h"
#include "OALWrapper/OAL_Device.h"
#include "OALWrapper/OAL_Stream.h"

using namespace oaltest;

namespace
{
    // Moves on by one character after each hit, so overlapping matches count too: "aa" occurs
    // twice in "aaa".
    size_t Count(const std::string& asText, const std::string& asWhat)
    {
        size_t n = 0;
        for (size_t p = asText.find(asWhat); p != std::string::npos; p = asText.find(asWhat, p + 1))
            ++n;
        return n;
    }

    // Every query and play function of the interface, without a device.
    void ExpectNeutral()
    {
        // Doubles as a vector and as a non-null address passed off as a sample, stream or effect.
        // It is no such object, so the calls below must notice the missing device before they look
        // inside it.
        float v[3] = {0, 0, 0};
        EXPECT_EQ(OAL_Sample_Play(OAL_FREE, nullptr, 1, false, 10), -1);
        EXPECT_EQ(OAL_Sample_Play(0, reinterpret_cast<cOAL_Sample*>(v), 1, false, 10), -1);
        EXPECT_EQ(OAL_Stream_Play(OAL_FREE, reinterpret_cast<cOAL_Stream*>(v), 1, false), -1);
        EXPECT_EQ(OAL_Sample_Load(L"x.wav"), nullptr);
        EXPECT_EQ(OAL_Stream_Load(L"x.ogg"), nullptr);
        EXPECT_EQ(OAL_Sample_GetChannels(reinterpret_cast<cOAL_Sample*>(v)), 0);
        EXPECT_EQ(OAL_Info_GetMajorVersion(), 0);
        EXPECT_EQ(OAL_Info_GetMinorVersion(), 0);
        EXPECT_EQ(OAL_Info_GetNumSources(), 0);
        EXPECT_FALSE(OAL_Info_IsEFXActive());
        EXPECT_EQ(OAL_Info_GetDeviceName(), nullptr);
        EXPECT_EQ(OAL_Info_GetVendorName(), nullptr);
        EXPECT_EQ(OAL_Info_GetRendererName(), nullptr);
        EXPECT_FALSE(OAL_Source_IsPlaying(0));
        EXPECT_EQ(OAL_Source_GetPriority(0), 0);
        EXPECT_EQ(OAL_Source_GetGain(0), 0.0f);
        EXPECT_EQ(OAL_Source_GetPitch(0), 0.0f);
        EXPECT_EQ(OAL_Source_GetElapsedTime(0), 0.0);
        EXPECT_EQ(OAL_Source_GetTotalTime(0), 0.0);
        EXPECT_EQ(OAL_Effect_Reverb_Create(), nullptr);
        EXPECT_EQ(OAL_Filter_Create(), nullptr);
        EXPECT_FALSE(OAL_EffectSlot_AttachEffect(0, reinterpret_cast<cOAL_Effect*>(v)));
        // Nothing of these may reach a device that is not there.
        OAL_Source_Stop(0);
        // These calls have no result to compare; coming back from them without a crash is the
        // check.
        OAL_Source_SetVolume(0, 1);
        OAL_Source_SetAttributes(0, v, v);
        OAL_Listener_SetAttributes(v, v, v, v);
        OAL_Listener_SetMasterVolume(1);
        OAL_Update();
        OAL_UpdateEffectSlots();
        OAL_Sample_Unload(reinterpret_cast<cOAL_Sample*>(v));
    }
} // namespace

TEST_F(WaveOutput, StartReportsVoicesEFXAndLogsUnderHome)
{
    if (Delegated())
        return;
    // Runs before OAL_Init to cover the state in which no device has ever existed; the second
    // call, after the close, covers a device that is gone.
    ExpectNeutral();

    cOAL_Init_Params params = WaveParams();
    // This and the two stream settings differ from the fixture's values (16, 4096 and 4), so the
    // checks below cannot pass on those by accident.
    params.mlNumSourcesHint = 24;
    params.mbUseEFX = true;
    params.mlStreamingBufferSize = 8192;
    params.mlStreamingBufferCount = 3;
    ASSERT_TRUE(OAL_Init(params));
    EXPECT_EQ(OAL_Info_GetNumSources(), 24);
    EXPECT_TRUE(OAL_Info_IsEFXActive());
    EXPECT_GE(OAL_Info_GetMajorVersion(), 1);
    EXPECT_STRNE(OAL_Info_GetDeviceName(), "");
    EXPECT_STRNE(OAL_Info_GetVendorName(), "");
    EXPECT_EQ(OAL_Info_GetStreamBufferSize(), 8192);
    EXPECT_EQ(OAL_Info_GetStreamBufferCount(), 3);

    OAL_Close();
    // A repeated close must do nothing. The count of one "closed" line further down confirms it.
    OAL_Close();
    ExpectNeutral();
    // The stream settings outlive the device: they are what the next stream takes.
    EXPECT_EQ(OAL_Info_GetStreamBufferSize(), 8192);
    EXPECT_EQ(OAL_Info_GetStreamBufferCount(), 3);

    // Read only after the close, because the checks cover the shutdown messages too.
    std::string sLog = LogText();
    EXPECT_EQ(Count(sLog, "----- OpenAL Wrapper Log opened -----\n"), 1u);
    EXPECT_EQ(Count(sLog, "----- OpenAL Wrapper Log closed -----\n"), 1u);
    EXPECT_NE(sLog.find("[COMMAND] Initializing device: \"preferred\"...\n"), std::string::npos);
    EXPECT_NE(sLog.find("[INFO] Created 24 Low Level Sources, 24 hinted\n"), std::string::npos);
    EXPECT_NE(sLog.find("[INFO] EFX succesfully initialized.\n"), std::string::npos);
    EXPECT_NE(
        sLog.find(
            "[INFO] Done\n-------------------------------------\n----- OpenAL Wrapper Log closed"),
        std::string::npos);
    // WaveParams turns the updater thread on by default. It has to stop before samples are cleaned
    // up, or it could still be working on sounds that are being freed.
    EXPECT_LT(sLog.find("Stopping updater thread"), sLog.find("Cleaning up Samples"));
    // The log must end with the dashed line: 38 characters, counting the newline.
    EXPECT_TRUE(sLog.size() > 2 &&
                sLog.compare(sLog.size() - 38, 38, "-------------------------------------\n") == 0);
}

TEST_F(NullOutput, EFXStaysOffUnlessAsked)
{
    // Params leaves mbUseEFX untouched, so this checks the default of cOAL_Init_Params.
    ASSERT_TRUE(Start(Params()));
    EXPECT_FALSE(OAL_Info_IsEFXActive());
    EXPECT_EQ(OAL_Effect_Reverb_Create(), nullptr);
    // The manager must not even be mentioned in the log, which goes further than EFX merely being
    // reported as inactive.
    EXPECT_EQ(LogText().find("EFX Manager"), std::string::npos);
}

TEST_F(NullOutput, SourceHintOfMinusOneProbesAtMost256)
{
    cOAL_Init_Params params = Params();
    params.mlNumSourcesHint = -1;
    // Calls OAL_Init directly because it writes the hint back into params. Start takes its
    // argument by value and would hide that change.
    ASSERT_TRUE(OAL_Init(params));
    EXPECT_EQ(params.mlNumSourcesHint, 4096);
    // The hint became 4096, yet the pool ends up with the 256 sources that OpenAL Soft grants by
    // default.
    EXPECT_EQ(OAL_Info_GetNumSources(), 256);
}

TEST_F(NullOutput, VersionCheck)
{
    struct Case
    {
        int mlMajor, mlMinor;
        bool mbOk;
    };
    // OpenAL Soft reports 1.1.
    const Case vCases[] = {{1, 0, true}, {1, 1, true}, {0, 9, true}, {1, 2, false}, {2, 0, false}};
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.mlMajor << "." << c.mlMinor);
        // The previous round's OAL_Close also closed the log, so logging is set up again before
        // each start.
        OAL_SetupLogging(true, eOAL_LogOutput_File, eOAL_LogVerbose_High, "OAL.log");
        cOAL_Init_Params params = Params();
        params.mlMajorVersionReq = c.mlMajor;
        params.mlMinorVersionReq = c.mlMinor;
        EXPECT_EQ(OAL_Init(params), c.mbOk);
        // A refused start must leave no device behind, even before OAL_Close is called.
        EXPECT_EQ(gpDevice != nullptr, c.mbOk);
        std::string sLog = LogText();
        char vLine[64];
        snprintf(vLine, sizeof(vLine), "[ERROR] Version required: %d.%d\n", c.mlMajor, c.mlMinor);
        // Checks both directions: the error line appears when the version is refused and is absent
        // when it is accepted.
        EXPECT_EQ(sLog.find(vLine) != std::string::npos, !c.mbOk);
        // Also runs after a refused start, where there is no device left to close.
        OAL_Close();
    }
}

TEST_F(NullOutput, UnknownDeviceFailsAndClosesCleanly)
{
    cOAL_Init_Params params = Params();
    params.msDeviceName = "No Such Output Device";
    EXPECT_FALSE(OAL_Init(params));
    EXPECT_EQ(gpDevice, nullptr);
    // Nothing in the test has called OAL_Close yet, so the closing lines found here come from the
    // failed OAL_Init itself.
    std::string sLog = LogText();
    EXPECT_NE(sLog.find("[ERROR] Error opening device\n"), std::string::npos);
    // The half-built device still closes in order, and says so.
    EXPECT_NE(sLog.find("[INFO] Done\n"), std::string::npos);
    EXPECT_EQ(Count(sLog, "Log closed"), 1u);
    // A second start with the default device works.
    EXPECT_TRUE(Start(Params()));
}

TEST_F(NullOutput, ListenerAndDistanceModelReachOpenAL)
{
    ASSERT_TRUE(Start(Params()));
    float vPos[3] = {1, 2, 3}, vVel[3] = {0, 0, 0}, vFwd[3] = {0, 0, -1}, vUp[3] = {0, 1, 0};
    OAL_Listener_SetAttributes(vPos, vVel, vFwd, vUp);
    // Six floats, because AL_ORIENTATION returns two vectors: forward in 0 to 2 and up in 3 to 5.
    // AL_POSITION fills just the first three.
    float vGot[6];
    alGetListenerfv(AL_POSITION, vGot);
    EXPECT_EQ(vGot[2], 3.0f);
    alGetListenerfv(AL_ORIENTATION, vGot);
    // Index 2 is now the z of the forward vector, and index 4 is the y of the up vector.
    EXPECT_EQ(vGot[2], -1.0f);
    EXPECT_EQ(vGot[4], 1.0f);
    // A volume above 1 is clamped, so OpenAL must report a gain of 1 and not 4.
    OAL_Listener_SetMasterVolume(4);
    float fGain = 0;
    alGetListenerf(AL_GAIN, &fGain);
    EXPECT_EQ(fGain, 1.0f);
    OAL_SetDistanceModel(eOAL_DistanceModel_None);
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_NONE);
    OAL_SetDistanceModel(eOAL_DistanceModel_Linear_Clamped);
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_LINEAR_DISTANCE_CLAMPED);
    EXPECT_EQ(LogText().find("[ERROR]"), std::string::npos);
}
