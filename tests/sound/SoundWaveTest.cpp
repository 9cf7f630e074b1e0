// What the engine's sounds sound like, recorded through OpenAL Soft's wave-file output and
// checked after the device is closed.
#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "OALTestSupport.h"
#include "SoundModules.h"
#include "impl/LowLevelSoundOpenAL.h"
#include "scene/Scene.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    const float kLevel = 0.01f;

    class SoundWaveTest : public oaltest::WaveOutput, public SoundModules
    {
    protected:
        void Start()
        {
            mpDevice = std::make_unique<cLowLevelSoundOpenAL>();
            CreateSoundModules(mpDevice.get());
            ASSERT_TRUE(mpDevice->IsInitialized());
        }
        // Closes the device, so the recording is complete.
        oaltest::cWave Finish()
        {
            DestroySoundModules();
            mpDevice.reset();
            oaltest::cWave wave;
            EXPECT_TRUE(oaltest::ReadWave(msWave, wave)) << msWave;
            return wave;
        }
        void WriteTone(const std::string& asName, float afHz, float afSeconds)
        {
            ASSERT_TRUE(oaltest::WriteWav(mDir.File(asName), oaltest::Tone(afHz, afSeconds, kRate),
                                          kRate, 1));
        }
        // Logic steps while the mixer writes about afSeconds of output.
        void Run(double afSeconds)
        {
            double fEnd = MixedSeconds() + afSeconds;
            while (MixedSeconds() < fEnd)
            {
                mpSound->Update(0.1f);
                WaitMixed(0.1);
            }
        }
        void TearDown() override
        {
            DestroySoundModules();
            mpDevice.reset();
            oaltest::WaveOutput::TearDown();
        }

        std::unique_ptr<cLowLevelSoundOpenAL> mpDevice;
    };

    class StereoWaveTest : public SoundWaveTest
    {
    protected:
        StereoWaveTest() { mlWaveChannels = 2; }
    };

    double Power(const std::vector<float>& avData, int alRate, double afHz)
    {
        return oaltest::Goertzel(avData.data(), avData.size(), alRate, afHz);
    }
} // namespace

TEST_F(StereoWaveTest, SoundsOnTheCamerasRightAreHeardOnTheRight)
{
    if (Delegated())
        return;
    WriteTone("a.wav", 330, 0.4f);
    WriteTone("b.wav", 440, 0.4f);
    WriteTone("c.wav", 660, 0.4f);
    WriteTone("d.wav", 880, 0.4f);
    Start();
    Index();

    // The listener as the device starts it: the camera looks down -z, so +x is its right.
    ASSERT_NE(Handler()->Play3D("a", false, 1, cVector3f(3, 0, 0), 1, 100, eSoundEntryType_World,
                                false, 0, false),
              nullptr);
    Run(0.6);

    // As the scene sets it for a camera at (10, 0, 0) looking along +x: its right is +z.
    mpDevice->SetListenerAttributes(cVector3f(10, 0, 0), cVector3f(0, 0, 0), cVector3f(-1, 0, 0),
                                    cVector3f(0, 1, 0));
    Handler()->Play3D("b", false, 1, cVector3f(10, 0, 3), 1, 100, eSoundEntryType_World, false, 0,
                      false);
    // Listener-relative, to the right.
    Handler()->Play("c", false, 1, cVector3f(1, 0, 0), 1, 100, eSoundEntryType_Gui, true, false, 0,
                    false);
    Handler()->Play3D("d", false, 1, cVector3f(10, 0, -3), 1, 100, eSoundEntryType_World, false, 0,
                      false);
    Run(0.6);

    oaltest::cWave wave = Finish();
    ASSERT_EQ(wave.mlChannels, 2);
    ASSERT_GT(wave.mvMono.size(), 0u);
    struct Check
    {
        double mfHz;
        bool mbRight;
    };
    for (const Check& c : {Check{330, true}, Check{440, true}, Check{660, true}, Check{880, false}})
    {
        SCOPED_TRACE(c.mfHz);
        double fLeft = Power(wave.mvMono, wave.mlRate, c.mfHz);
        double fRight = Power(wave.mvSecond, wave.mlRate, c.mfHz);
        EXPECT_GT(fLeft + fRight, 1.0) << "heard at all";
        if (c.mbRight)
            EXPECT_GT(fRight, 4 * fLeft) << fLeft << " " << fRight;
        else
            EXPECT_GT(fLeft, 4 * fRight) << fLeft << " " << fRight;
    }
}

TEST_F(SoundWaveTest, ASoundEntityUpdatedByTheSceneIsHeardUntilItsWorldRemovesIt)
{
    if (Delegated())
        return;
    WriteTone("hum.wav", 440, 0.25f);
    Start();
    AddFile("hum.snt", "<SoundEntity><SOUNDS><Main><S File=\"hum\"/></Main></SOUNDS>"
                       "<PROPERTIES Stream=\"false\" MinDistance=\"2\" MaxDistance=\"20\"/>"
                       "</SoundEntity>");
    Index();
    // The scene updates its worlds in its post-update step, as the engine's loop runs it.
    cScene scene(nullptr, mpResources.get(), mpSound.get(), nullptr, nullptr, nullptr, nullptr,
                 nullptr);
    cWorld& world = *scene.CreateWorld("w");
    world.SetSoundActive(true);
    cSoundEntity* pEntity = world.CreateSoundEntity("hum", "hum", false);
    ASSERT_NE(pEntity, nullptr);
    pEntity->SetPosition(cVector3f(1, 0, 0));

    Run(0.2);
    double fBefore = MixedSeconds();
    for (int i = 0; i < 6; ++i)
    {
        scene.PostUpdate(0.1f);
        mpSound->Update(0.1f);
        WaitMixed(0.1);
    }
    double fRemoved = MixedSeconds();
    world.DestroySoundEntity(pEntity);
    EXPECT_FALSE(world.SoundEntityExists(pEntity, 0));
    Run(0.8);

    oaltest::cWave wave = Finish();
    ASSERT_GT(wave.mvMono.size(), 0u);
    std::pair<size_t, size_t> voiced = oaltest::Voiced(wave.mvMono, kLevel);
    ASSERT_GT(voiced.second, voiced.first) << "the entity was heard";
    double fStart = static_cast<double>(voiced.first) / wave.mlRate;
    double fEnd = static_cast<double>(voiced.second) / wave.mlRate;
    EXPECT_GE(fStart, fBefore - 0.05) << "not before the world ran it";
    // The loop goes on for the whole time (no gap longer than a few ms) ...
    size_t lQuiet = oaltest::LongestQuietRun(wave.mvMono, voiced.first, voiced.second, kLevel);
    EXPECT_LT(static_cast<double>(lQuiet) / wave.mlRate, 0.01);
    EXPECT_GT(fEnd - fStart, 0.5);
    // ... and ends when the world removes the entity (what is on disk lags the mixer by
    // its write buffer), well before the recording does.
    EXPECT_LT(fEnd, fRemoved + 0.4);
    EXPECT_GT(static_cast<double>(wave.mvMono.size()) / wave.mlRate - fEnd, 0.4);
}
