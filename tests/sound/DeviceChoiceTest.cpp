// How the OpenAL back end picks and opens its output device, through a fake device list in
// place of OpenAL's.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AudioFixtures.h"
#include "LogCapture.h"
#include "OALWrapper/OAL_Init_Params.h"
#include "SoundModules.h"
#include "impl/LowLevelSoundOpenAL.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/SoundDeviceIdentifier.h"

using namespace vyr;

namespace
{
    // Stands in for the driver: it offers a device list set by the test, opens just the names
    // found in msOpens, and records each attempt in order. The names are compared exactly, so a
    // test decides with one set how far the back end has to go before it succeeds.
    class cFakeAccess : public iOpenALDeviceAccess
    {
    public:
        tStringList GetOutputDevices() override { return mlstDevices; }
        tString GetDefaultOutputDevice() override { return msDefault; }
        // The name and the parameters are stored before the answer is given, so failed attempts
        // are recorded as well.
        bool Open(cOAL_Init_Params& aParams) override
        {
            mvTried.push_back(aParams.msDeviceName);
            mLastParams = aParams;
            return msOpens.count(aParams.msDeviceName) > 0;
        }
        tString GetOpenedDeviceName() override { return msDriverPick; }

        tStringList mlstDevices;
        tString msDefault;
        std::set<tString> msOpens;
        tString msDriverPick;
        std::vector<tString> mvTried;
        cOAL_Init_Params mLastParams;
    };

    // The access and the name filter are static members of the sound classes and would carry over
    // from one test to the next. TearDown resets them, and takes the fake out of use while it
    // still exists.
    class DeviceChoiceTest : public ::testing::Test
    {
    protected:
        void SetUp() override { cLowLevelSoundOpenAL::SetDeviceAccess(&mAccess); }
        void TearDown() override
        {
            iLowLevelSound::msSoundDeviceNameFilter.clear();
            cLowLevelSoundOpenAL::SetDeviceAccess(nullptr);
        }
        // Only the device id varies between tests. The other arguments are fixed here, and the
        // test of the passed settings compares against these very numbers, so a change here has to
        // be made there too.
        bool Init(cLowLevelSoundOpenAL& aDevice, int alID)
        {
            return aDevice.Init(alID, false, 24, 12, false, true, 3, 4, 4096, 3, false);
        }

        vyrtest::LogCapture mLog;
        cFakeAccess mAccess;
    };
} // namespace

TEST_F(DeviceChoiceTest, TheChainTriesDevicesInItsOrder)
{
    // One row holds the fake's answers, the id requested, the exact sequence of names tried, and
    // the id and name that must be current after a successful start.
    struct Case
    {
        const char* msWhat;
        tStringList mlstDevices;
        tString msDefault;
        std::set<tString> msOpens;
        tString msDriverPick;
        int mlRequested;
        std::vector<tString> mvTried;
        int mlStoredID;
        tString msCurrent;
    };
    // The positions matter: index 0 is Speakers and index 1 is Headset, and the stored ids in the
    // rows refer to them.
    const tStringList lstAB = {"Speakers", "Headset"};
    // The row in which nothing opens shows the full chain. Request 0 tries Speakers, then the
    // filtered list with Speakers again and Headset, then the marked default Headset again, and at
    // last the empty name: five attempts. A device is not skipped because it failed before. The
    // other rows stop the chain earlier. When the driver chose, the id comes from looking up its
    // pick, so "Headset" gives 1.
    const Case vCases[] = {
        {"-1 takes the marked default",
         lstAB,
         "Headset",
         {"Headset"},
         "",
         -1,
         {"Headset"},
         1,
         "Headset"},
        {"an index takes that device",
         lstAB,
         "Headset",
         {"Speakers"},
         "",
         0,
         {"Speakers"},
         0,
         "Speakers"},
        {"-2 takes the first default",
         lstAB,
         "Headset",
         {"Headset"},
         "",
         -2,
         {"Headset"},
         1,
         "Headset"},
        {"an id beyond the list opens the driver's default",
         lstAB,
         "Headset",
         {""},
         "",
         7,
         {""},
         7,
         "Headset"},
        {"no entry marked default: the driver's default by the empty name",
         lstAB,
         "Soft Out",
         {"", "Speakers"},
         "Headset",
         -1,
         {""},
         1,
         "Headset"},
        {"an empty default name marks no device",
         lstAB,
         "",
         {"", "Speakers"},
         "Speakers",
         -1,
         {""},
         0,
         "Speakers"},
        {"then the filtered devices in order",
         lstAB,
         "Headset",
         {"Headset"},
         "",
         0,
         {"Speakers", "Speakers", "Headset"},
         1,
         "Headset"},
        {"then the default devices",
         lstAB,
         "Headset",
         {},
         "",
         0,
         {"Speakers", "Speakers", "Headset", "Headset", ""},
         -1,
         "Headset"},
        {"then the driver's choice, found in the list",
         lstAB,
         "Soft Out",
         {""},
         "Headset",
         0,
         {"Speakers", "Speakers", "Headset", ""},
         1,
         "Headset"},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        mAccess.mlstDevices = c.mlstDevices;
        mAccess.msDefault = c.msDefault;
        mAccess.msOpens = c.msOpens;
        mAccess.msDriverPick = c.msDriverPick;
        // The record belongs to the fixture and would otherwise still hold the attempts of the row
        // before.
        mAccess.mvTried.clear();
        // The access is set again after its list was changed, so that the row does not work with
        // devices listed for the previous one.
        cLowLevelSoundOpenAL::SetDeviceAccess(&mAccess);
        cLowLevelSoundOpenAL device;
        bool bOpened = Init(device, c.mlRequested);
        EXPECT_EQ(mAccess.mvTried, c.mvTried);
        // In each row that lets a name open, the chain reaches that name, so an empty set is the
        // one case of failure.
        EXPECT_EQ(bOpened, !c.msOpens.empty());
        // Nothing is current after a failed start, so the last two columns of that row are not
        // compared.
        if (!bOpened)
            continue;
        EXPECT_TRUE(device.IsInitialized());
        EXPECT_EQ(device.GetCurrentDeviceID(), c.mlStoredID);
        ASSERT_NE(device.GetCurrentSoundDevice(), nullptr);
        EXPECT_EQ(device.GetCurrentSoundDevice()->GetName(), c.msCurrent);
    }
}

TEST_F(DeviceChoiceTest, InitPassesTheSettingsAndLogsTheList)
{
    mAccess.mlstDevices = {"Speakers", "Headset"};
    mAccess.msDefault = "Speakers";
    mAccess.msOpens = {"Speakers"};
    cLowLevelSoundOpenAL device;
    ASSERT_TRUE(Init(device, -1));
    // The fake keeps a copy of the parameters from the last attempt, which here is the only one
    // because the default device opens at once.
    const cOAL_Init_Params& p = mAccess.mLastParams;
    // The values 1, 0 and 44100, and the 15 further down, are not among the arguments of Init; the
    // back end supplies them itself. The source count 24, the update rate 12 and the rest come
    // from the fixture's helper.
    EXPECT_EQ(p.mlMajorVersionReq, 1);
    EXPECT_EQ(p.mlMinorVersionReq, 0);
    EXPECT_EQ(p.mlOutputFreq, 44100);
    EXPECT_FALSE(p.mbUseThread);
    EXPECT_EQ(p.mlUpdateFreq, 12);
    EXPECT_EQ(p.mlNumSourcesHint, 24);
    EXPECT_TRUE(p.mbVoiceManagement);
    EXPECT_EQ(p.mlMonoSourcesHint, 3);
    EXPECT_EQ(p.mlStereoSourcesHint, 4);
    EXPECT_EQ(p.mlStreamingBufferSize, 4096);
    EXPECT_EQ(p.mlStreamingBufferCount, 3);
    EXPECT_FALSE(p.mbUseEFX);
    EXPECT_EQ(p.mlSlotUpdateFreq, 15);
    // The list is numbered from 0, the same numbers that Init takes as device ids, and the default
    // is marked in it.
    EXPECT_TRUE(mLog.Contains("  Available OpenAL devices:\n   0. Speakers(OpenAL default)\n"
                              "   1. Headset\n"));
    EXPECT_TRUE(mLog.Contains("  Trying to open device 'Speakers'... Success!\n"));
}

TEST_F(DeviceChoiceTest, NoDeviceAtAllLeavesTheGameSilent)
{
    cLowLevelSoundOpenAL device;
    EXPECT_FALSE(Init(device, -1));
    // With an empty list the chain is not started at all, not even with the driver's default.
    EXPECT_TRUE(mAccess.mvTried.empty());
    EXPECT_TRUE(mLog.Contains("   No sound devices available! Check your OpenAL installation\n"));
    EXPECT_TRUE(mLog.Contains("No sound device could be opened; continuing without sound"));
    EXPECT_FALSE(device.IsInitialized());
    // A device that did not start answers a load with null, so callers need no check of their own
    // before asking.
    EXPECT_EQ(device.LoadSoundData("x", L"/nowhere/x.wav", "", false, false), nullptr);

    // The second half lists a device that refuses to open, as msOpens is still empty. The same
    // failure is then logged as a failed attempt instead of a missing device.
    mAccess.mlstDevices = {"Speakers"};
    mAccess.msDefault = "Speakers";
    cLowLevelSoundOpenAL::SetDeviceAccess(&mAccess);
    cLowLevelSoundOpenAL closed;
    EXPECT_FALSE(Init(closed, -1));
    EXPECT_TRUE(mLog.Contains("Failed! Check your OpenAL installation\n"));
}

namespace
{
    // The whole sound module over a device that found no output, as a game starts without one.
    class SilentGameTest : public ::testing::Test, public vyrtest::SoundModules
    {
    protected:
        void SetUp() override
        {
            // The fake is put in place before the modules are created over the device, so the real
            // device list is not consulted. Its own list is left empty, and no output is found.
            cLowLevelSoundOpenAL::SetDeviceAccess(&mAccess);
            mpDevice = std::make_unique<cLowLevelSoundOpenAL>();
            CreateSoundModules(mpDevice.get());
        }
        void TearDown() override
        {
            // The modules were given a plain pointer to the device, so they go first, then the
            // device, and the fake is withdrawn last.
            DestroySoundModules();
            mpDevice.reset();
            cLowLevelSoundOpenAL::SetDeviceAccess(nullptr);
        }

        cFakeAccess mAccess;
        std::unique_ptr<cLowLevelSoundOpenAL> mpDevice;
    };
} // namespace

TEST_F(SilentGameTest, SoundsMusicAndSoundEntitiesFailQuietlyWithoutADevice)
{
    ASSERT_FALSE(mpDevice->IsInitialized());
    ASSERT_NE(Handler(), nullptr) << "the handlers exist without a device";
    ASSERT_NE(Music(), nullptr);
    const int kRate = 22050;
    // A real sound file and a valid entity file are written, so the failures below come from the
    // absent device and not from absent data.
    ASSERT_TRUE(
        oaltest::WriteWav(mDir.File("beep.wav"), oaltest::Tone(440, 0.2f, kRate), kRate, 1));
    AddFile("beep.snt", "<SoundEntity><SOUNDS><Main><S File=\"beep\"/></Main></SOUNDS>"
                        "<PROPERTIES Stream=\"false\"/></SoundEntity>");
    Index();

    EXPECT_EQ(Handler()->PlayGui("beep", false, 1), nullptr);
    EXPECT_EQ(Handler()->Play3D("beep", true, 1, cVector3f(1, 0, 0), 1, 10, eSoundEntryType_World,
                                false, 0, false),
              nullptr);
    EXPECT_FALSE(Music()->Play("beep", 1, 1, true, false));
    // A local world, destroyed at the end of the test body and so before TearDown takes down the
    // sound module it points to.
    cWorld world("w", nullptr, mpResources.get(), mpSound.get(), nullptr, nullptr, nullptr, nullptr,
                 nullptr);
    world.SetSoundActive(true);
    cSoundEntity* pEntity = world.CreateSoundEntity("hum", "beep", false);
    ASSERT_NE(pEntity, nullptr);
    // Several rounds give a sound that retries on each update the chance to log its failure, which
    // a single round could miss.
    for (int i = 0; i < 5; ++i)
    {
        world.Update(0.05f);
        mpSound->Update(0.05f);
    }
    // Nothing plays and nothing is loaded, and no sound says so again: the device's absence
    // was told once, when the sound started.
    EXPECT_TRUE(Handler()->GetEntryList()->empty());
    EXPECT_FALSE(mLog.Contains("Couldn't load sound data '")) << mLog.Text();
    EXPECT_FALSE(mLog.Contains("Couldn't load music 'beep'")) << mLog.Text();
    EXPECT_FALSE(mLog.Contains("Couldn't play sound '")) << mLog.Text();
}

TEST_F(DeviceChoiceTest, TheFilterSelectsByNameAndIsAppliedOnce)
{
    // The list holds an empty name, and two names that contain the same word in different case,
    // which the filter below has to treat alike.
    mAccess.mlstDevices = {"Speakers", "", "USB Headset", "headset 2"};
    mAccess.msDefault = "headset 2";
    // The fake is filled before this first request, because the list is made from what it reports.
    tSoundDeviceVec& vAll = iLowLevelSound::GetAvailableSoundDevices();
    ASSERT_EQ(vAll.size(), 4u);
    EXPECT_TRUE(vAll[3]->IsDefault());
    EXPECT_FALSE(vAll[1]->IsDefault()) << "only the first name holding the default";
    EXPECT_EQ(iLowLevelSound::GetFilteredSoundDevices().size(), 3u) << "empty names never";

    iLowLevelSound::msSoundDeviceNameFilter = "HEADSET";
    // Changing the text alone has no effect: the list made without a filter, with three entries,
    // is returned until the flag below is raised.
    EXPECT_EQ(iLowLevelSound::GetFilteredSoundDevices().size(), 3u) << "built once";
    iLowLevelSound::mbSoundDeviceNameFilterChanged = true;
    tSoundDeviceVec& vFiltered = iLowLevelSound::GetFilteredSoundDevices();
    // "HEADSET" finds both "USB Headset" and "headset 2", so the match ignores case and accepts a
    // part of the name. The order of the full list is kept.
    ASSERT_EQ(vFiltered.size(), 2u);
    EXPECT_EQ(vFiltered[0]->GetName(), "USB Headset");
    EXPECT_EQ(cLowLevelSoundOpenAL::GetFirstValidDefaultDevice()->GetName(), "headset 2");

    // Nothing matches: a warning, then the first default device.
    iLowLevelSound::msSoundDeviceNameFilter = "hdmi";
    iLowLevelSound::mbSoundDeviceNameFilterChanged = true;
    mAccess.msOpens = {"headset 2"};
    cLowLevelSoundOpenAL device;
    // With no entry left by the filter, the requested index 0 points at nothing. The one attempt
    // goes straight to the default, although the filter does not match its name either.
    EXPECT_TRUE(Init(device, 0));
    EXPECT_EQ(mAccess.mvTried, std::vector<tString>{"headset 2"});
    EXPECT_TRUE(mLog.Contains("  No valid sound devices available! Using implementation default"));
}
