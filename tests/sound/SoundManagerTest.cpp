// Sound data through the sound manager: the search order of extensions, shared samples and
// per-request streams.
#include <gtest/gtest.h>

#include "FakeSoundDevice.h"
#include "SoundModules.h"
#include "sound/SoundData.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    class SoundManagerTest : public ::testing::Test, public SoundModules
    {
    protected:
        void SetUp() override { CreateSoundModules(&mDevice); }
        void TearDown() override { DestroySoundModules(); }
        cFakeLowLevelSound mDevice;
    };
} // namespace

TEST_F(SoundManagerTest, ANameWithoutExtensionFindsWavBeforeOgg)
{
    // The ogg file is added first, so finding the wav cannot come from the order in which files
    // were added.
    AddFile("both.ogg", "fake");
    AddFile("both.wav", "fake");
    AddFile("only.ogg", "fake");
    Index();
    // Samples and streams must follow the same search order, so each check runs for both.
    for (bool bStream : {false, true})
    {
        SCOPED_TRACE(bStream);
        iSoundData* pBoth = SoundManager()->CreateSoundData("both", bStream);
        ASSERT_NE(pBoth, nullptr);
        EXPECT_EQ(cString::GetFileExt(cString::To8Char(pBoth->GetFullPath())), "wav");
        iSoundData* pOnly = SoundManager()->CreateSoundData("only", bStream);
        ASSERT_NE(pOnly, nullptr);
        EXPECT_EQ(cString::GetFileExt(cString::To8Char(pOnly->GetFullPath())), "ogg");
        // An extension in the name is taken as given, even though a wav of the same name exists.
        EXPECT_EQ(SoundManager()->CreateSoundData("both.ogg", bStream)->GetFullPath(),
                  cString::To16Char(mDir.File("both.ogg")));
        EXPECT_EQ(SoundManager()->CreateSoundData("none", bStream), nullptr);
    }
}

TEST_F(SoundManagerTest, SamplesAreSharedAndStreamsAreNot)
{
    AddFile("tone.wav", "fake");
    Index();
    iSoundData* pSample = SoundManager()->CreateSoundData("tone", false);
    // Both spellings lead to the same file, so the second request returns the sample already
    // loaded and the device's load count stays at 1.
    EXPECT_EQ(SoundManager()->CreateSoundData("tone.wav", false), pSample);
    EXPECT_EQ(mDevice.mlLoads, 1);
    EXPECT_EQ(pSample->GetSoundManager(), SoundManager());

    // The third argument marks the stream as looping.
    iSoundData* pStreamA = SoundManager()->CreateSoundData("tone", true, true);
    iSoundData* pStreamB = SoundManager()->CreateSoundData("tone", true, false);
    ASSERT_TRUE(pStreamA && pStreamB);
    EXPECT_NE(pStreamA, pStreamB);
    EXPECT_NE(pStreamA, pSample);
    EXPECT_TRUE(pStreamA->GetLoopStream());
    EXPECT_EQ(SoundManager()->GetStreams().size(), 2u);

    // A stream's last user takes it away; a sample stays loaded with no users.
    pStreamA->IncUserCount();
    // Destroy gives back one user, which is why IncUserCount is called first. For the stream that
    // was the last one, so it leaves the list.
    SoundManager()->Destroy(pStreamA);
    EXPECT_EQ(SoundManager()->GetStreams().size(), 1u);
    pSample->IncUserCount();
    SoundManager()->Destroy(pSample);
    EXPECT_EQ(SoundManager()->CreateSoundData("tone", false), pSample);
    // The two are the sample and pStreamB; pStreamA has been freed.
    EXPECT_EQ(mDevice.mlLiveData, 2);

    // Takes away what is left, with or without users.
    SoundManager()->DestroyAll();
    EXPECT_EQ(mDevice.mlLiveData, 0);
    EXPECT_TRUE(mLog.Contains("   file '" + mDir.File("tone.wav") + "'"));
}
