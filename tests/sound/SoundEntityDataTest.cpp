// Sound entity files: the property table and its defaults, the name lists, random picks,
// preloading, the manager's sharing, and damaged files.
#include <gtest/gtest.h>

#include <set>

#include "FakeSoundDevice.h"
#include "SoundModules.h"
#include "XmlMutation.h"
#include "math/Math.h"
#include "sound/SoundEntityData.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Checks how sound entity files become data that the sound modules can play from. Most tests
    // write small XML files, index them and load them through the entity manager; the random pick
    // test fills the data objects by hand instead. The results are read back through the getters,
    // the captured log, the manager's resource list and the fake device's load count. Files must
    // be added before Index() is called, and loading comes after it.
    class SoundEntityDataTest : public ::testing::Test, public SoundModules
    {
    protected:
        void SetUp() override { CreateSoundModules(&mDevice); }
        void TearDown() override { DestroySoundModules(); }
        cFakeLowLevelSound mDevice;
    };

    // The values mix spellings on purpose: "TRUE" and "True" must read as true, while "yes" and
    // "1" must read as false. The third child of Main has no File attribute, and the children have
    // different element names.
    const char* kFull = "<SoundEntity>"
                        "<SOUNDS>"
                        "<Main><Sound File=\"hum_a\"/><Other File=\"hum_b.ogg\"/><S/></Main>"
                        "<Start><Sound File=\"open\"/></Start>"
                        "<Stop><Sound File=\"close\"/></Stop>"
                        "</SOUNDS>"
                        "<PROPERTIES Use3D=\"FALSE\" Loop=\"TRUE\" Stream=\"yes\" "
                        "Blockable=\"True\" BlockVolumeMul=\"0.2\" Volume=\"0.5\" "
                        "MaxDistance=\"30\" MinDistance=\"4\" FadeStart=\"false\" "
                        "FadeStop=\"1\" Random=\"0.25\" Interval=\"2.5\" Priority=\"7\"/>"
                        "</SoundEntity>";
} // namespace

TEST_F(SoundEntityDataTest, PropertiesReadWithTheirDefaults)
{
    // The root element's name is not checked: this file loads under a root called Whatever. Its
    // PROPERTIES element is present but bare, so every getter below shows a default.
    AddFile("empty.snt", "<Whatever><SOUNDS/><PROPERTIES/></Whatever>");
    AddFile("full.snt", kFull);
    Index();

    cSoundEntityData* pEmpty = EntityManager()->CreateSoundEntity("empty");
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_TRUE(pEmpty->GetUse3D());
    EXPECT_TRUE(pEmpty->GetLoop());
    EXPECT_TRUE(pEmpty->GetStream());
    EXPECT_FALSE(pEmpty->GetBlockable());
    EXPECT_FLOAT_EQ(pEmpty->GetBlockVolumeMul(), 0.6f);
    EXPECT_EQ(pEmpty->GetVolume(), 1.0f);
    EXPECT_EQ(pEmpty->GetMaxDistance(), 1.0f);
    EXPECT_EQ(pEmpty->GetMinDistance(), 1.0f);
    EXPECT_TRUE(pEmpty->GetFadeStart());
    EXPECT_TRUE(pEmpty->GetFadeStop());
    EXPECT_EQ(pEmpty->GetRandom(), 1.0f);
    EXPECT_EQ(pEmpty->GetInterval(), 0.0f);
    EXPECT_EQ(pEmpty->GetPriority(), 0);
    EXPECT_EQ(pEmpty->GetSoundNum(eSoundEntityType_Main), 0);
    // With no names to pick from, the result is an empty string.
    EXPECT_EQ(pEmpty->GetRandomSoundName(eSoundEntityType_Main, true), "");

    cSoundEntityData* pFull = EntityManager()->CreateSoundEntity("full.snt");
    ASSERT_NE(pFull, nullptr);
    // Only "true", in any case, is true.
    EXPECT_FALSE(pFull->GetUse3D());
    EXPECT_TRUE(pFull->GetLoop());
    EXPECT_FALSE(pFull->GetStream());
    EXPECT_TRUE(pFull->GetBlockable());
    EXPECT_FALSE(pFull->GetFadeStart());
    EXPECT_FALSE(pFull->GetFadeStop());
    EXPECT_FLOAT_EQ(pFull->GetBlockVolumeMul(), 0.2f);
    EXPECT_FLOAT_EQ(pFull->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(pFull->GetMaxDistance(), 30);
    EXPECT_FLOAT_EQ(pFull->GetMinDistance(), 4);
    EXPECT_FLOAT_EQ(pFull->GetRandom(), 0.25f);
    EXPECT_FLOAT_EQ(pFull->GetInterval(), 2.5f);
    EXPECT_EQ(pFull->GetPriority(), 7);

    // Any child name counts; a child without File adds an empty name.
    ASSERT_EQ(pFull->GetSoundNum(eSoundEntityType_Main), 3);
    EXPECT_EQ(pFull->GetSoundName(eSoundEntityType_Main, 0), "hum_a");
    EXPECT_EQ(pFull->GetSoundName(eSoundEntityType_Main, 1), "hum_b.ogg");
    EXPECT_EQ(pFull->GetSoundName(eSoundEntityType_Main, 2), "");
    // Index 3 is past the three names and also gives an empty string, so the result alone does not
    // tell a bad index from the nameless child at index 2.
    EXPECT_EQ(pFull->GetSoundName(eSoundEntityType_Main, 3), "");
    EXPECT_EQ(pFull->GetSoundName(eSoundEntityType_Start, 0), "open");
    EXPECT_EQ(pFull->GetSoundName(eSoundEntityType_Stop, 0), "close");
    // An index outside the list is ignored: the list neither grows nor changes its count.
    pFull->SetSoundName("x", eSoundEntityType_Stop, 5);
    EXPECT_EQ(pFull->GetSoundNum(eSoundEntityType_Stop), 1);
}

TEST_F(SoundEntityDataTest, BrokenFilesFailWithTheirLineAndLeaveNothing)
{
    struct Case
    {
        const char* msFile;
        const char* msText;
        // The log text up to the file's full path; the test appends the path and the closing
        // quote.
        const char* msLine;
    };
    // The first two are well-formed XML that lacks a required element; the third is cut inside its
    // closing tag, so the parse itself fails.
    const Case vCases[] = {
        {"nosounds.snt", "<E><PROPERTIES/></E>", "Couldn't find SOUNDS element in '"},
        {"noprops.snt", "<E><SOUNDS/></E>", "Couldn't find PROPERTIES element in '"},
        {"garbage.snt", "<E><SOUNDS></E", "Couldn't load sound entity data '"},
    };
    for (const Case& c : vCases)
        AddFile(c.msFile, c.msText);
    Index();
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msFile);
        EXPECT_EQ(EntityManager()->CreateSoundEntity(c.msFile), nullptr);
        EXPECT_TRUE(mLog.Contains(c.msLine + mDir.File(c.msFile) + "'!"));
        EXPECT_TRUE(mLog.Contains("Couldn't create SoundEntity '" + std::string(c.msFile) + "'"));
    }
    // A name without an extension is reported with .snt added.
    EXPECT_EQ(EntityManager()->CreateSoundEntity("absent"), nullptr);
    EXPECT_TRUE(mLog.Contains("Couldn't create SoundEntity 'absent.snt'"));
    // None of the failed loads may stay behind as a resource in the manager.
    EXPECT_FALSE(EntityManager()->GetResourceBaseIterator().HasNext());
    EntityManager()->Preload("absent");
    EXPECT_TRUE(mLog.Contains("Couldn't preload sound entity 'absent'"));
}

TEST_F(SoundEntityDataTest, OneResourceServesTheNameWithAndWithoutExtension)
{
    AddFile("door.snt", kFull);
    Index();
    cSoundEntityData* pA = EntityManager()->CreateSoundEntity("door");
    cSoundEntityData* pB = EntityManager()->CreateSoundEntity("door.snt");
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pA, pB);
    EXPECT_EQ(pA->GetUserCount(), 2u);
    // The count goes from 2 to 1, so the resource must survive, and the next create returns the
    // same pointer.
    EntityManager()->Destroy(pA);
    EXPECT_EQ(EntityManager()->CreateSoundEntity("door"), pA);
    // That create brought the count back to 2, so it takes two calls to let the resource go.
    EntityManager()->Destroy(pA);
    EntityManager()->Destroy(pA);
    EXPECT_FALSE(EntityManager()->GetResourceBaseIterator().HasNext());
}

TEST_F(SoundEntityDataTest, RandomPicksSkipThePreviousOnlyFromThreeNamesOn)
{
    // A fixed seed gives the same picks in each run, so the loops below cannot fail by chance now
    // and then.
    cMath::Randomize(1234);
    cSoundEntityData data("d", mpResources.get(), mpSound.get());
    for (const char* p : {"a", "b"})
        data.AddSoundName(p, eSoundEntityType_Main);
    bool bRepeated = false;
    tString sPrev = data.GetRandomSoundName(eSoundEntityType_Main, true);
    // Each pick is compared with the one before it; one repeat in 200 is enough to show that the
    // skip is off for two names.
    for (int i = 0; i < 200; ++i)
    {
        tString sPick = data.GetRandomSoundName(eSoundEntityType_Main, true);
        bRepeated = bRepeated || sPick == sPrev;
        sPrev = sPick;
    }
    EXPECT_TRUE(bRepeated) << "two names are not protected from a repeat";

    for (const char* p : {"x", "y", "z", "w"})
        data.AddSoundName(p, eSoundEntityType_Start);
    std::set<tString> firsts;
    // Three is the smallest list for which the previous name is skipped; four shows that the rule
    // goes on above it.
    for (int lNum : {3, 4})
    {
        cSoundEntityData list("l", mpResources.get(), mpSound.get());
        for (int i = 0; i < lNum; ++i)
            list.AddSoundName(std::string(1, static_cast<char>('a' + i)), eSoundEntityType_Stop);
        std::set<tString> seen;
        // The first pick has no predecessor to avoid; it only gives the loop something to compare
        // with.
        sPrev = list.GetRandomSoundName(eSoundEntityType_Stop, true);
        for (int i = 0; i < 300; ++i)
        {
            tString sPick = list.GetRandomSoundName(eSoundEntityType_Stop, true);
            ASSERT_NE(sPick, sPrev) << lNum << " names, pick " << i;
            seen.insert(sPick);
            sPrev = sPick;
        }
        EXPECT_EQ(static_cast<int>(seen.size()), lNum) << "every other name still comes up";
        // Without the skip repeats happen.
        bRepeated = false;
        // sPrev still holds the last pick of the loop above, so the first pick here can already
        // count as a repeat.
        for (int i = 0; i < 300 && !bRepeated; ++i)
        {
            tString sPick = list.GetRandomSoundName(eSoundEntityType_Stop, false);
            bRepeated = sPick == sPrev;
            sPrev = sPick;
        }
        EXPECT_TRUE(bRepeated);
    }
}

TEST_F(SoundEntityDataTest, PreloadingLoadsTheSamplesOfUnstreamedData)
{
    for (const char* p : {"hum_a.wav", "hum_b.ogg", "open.wav", "close.wav"})
        AddFile(p, "fake");
    AddFile("door.snt", kFull);
    std::string sStreamed = kFull;
    // The 12 characters replaced are exactly Stream="yes". As "yes" reads as false, kFull itself
    // is unstreamed and only this copy is streamed.
    sStreamed.replace(sStreamed.find("Stream=\"yes\""), 12, "Stream=\"true\"");
    AddFile("streamed.snt", sStreamed);
    Index();

    EntityManager()->Preload("streamed");
    // Preloading streamed data must load no samples, so the count of 4 below belongs to door
    // alone.
    EXPECT_EQ(mDevice.mlLoads, 0);
    EntityManager()->Preload("door");
    // hum_a, hum_b.ogg, open, close; the empty name finds nothing.
    EXPECT_EQ(mDevice.mlLoads, 4);
    tWString sPath;
    // The sample is found by the name the entity file uses, without its .wav extension.
    EXPECT_NE(SoundManager()->FindSampleData("open", sPath), nullptr);
}

TEST_F(SoundEntityDataTest, DamagedFilesLoadOrFailCleanly)
{
    vyrtest::cXmlMutator mutator(kFull);
    const int kNum = 300;
    // The mutants are kept so that a failure can say what was damaged in its file.
    std::vector<vyrtest::cXmlMutant> vMutants;
    for (int i = 0; i < kNum; ++i)
    {
        // The seed follows from the index, 9000 for m0 up to 9299 for m299, so a failing file can
        // be made again.
        vMutants.push_back(mutator.Make(static_cast<uint32_t>(9000 + i)));
        AddFile("m" + std::to_string(i) + ".snt", vMutants.back().msText);
    }
    // Nesting this deep must end in a failed load, checked last, and not in a crash.
    AddFile("deep.snt", vyrtest::DeeplyNestedXml("E", 200000, false));
    Index();
    for (int i = 0; i < kNum; ++i)
    {
        cSoundEntityData* pData = EntityManager()->CreateSoundEntity("m" + std::to_string(i));
        // Damage may make a file unloadable, which is a valid outcome; only files that load are
        // examined further.
        if (pData == nullptr)
            continue;
        SCOPED_TRACE(vMutants[i].msWhat);
        for (int t = 0; t < eSoundEntityType_LastEnum; ++t)
        {
            eSoundEntityType type = static_cast<eSoundEntityType>(t);
            // Several picks in a row also exercise the skip of the previous name, on lists that
            // the damage may have emptied or shortened.
            for (int k = 0; k < 5; ++k)
                pData->GetRandomSoundName(type, true);
            EXPECT_GE(pData->GetSoundNum(type), 0);
        }
        // No sound files are added in this test, so this runs preloading over names that have no
        // sample.
        pData->PreloadSounds();
    }
    EXPECT_EQ(EntityManager()->CreateSoundEntity("deep"), nullptr);
}
