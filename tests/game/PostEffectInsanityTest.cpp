// The insanity distortion: its place in the map view's chain, the amplitude maps' cycle, the
// user's switch in the main settings, and the picture it changes with its amount and gives
// back when it is switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <string>

#include "EffectTestScene.h"
#include "GameHarness.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/Renderer.h"
#include "hud/EffectHandler.h"
#include "hud/PostEffectHandler.h"
#include "hud/PostEffect_Insanity.h"
#include "map/MapHandler.h"
#include "resources/ConfigFile.h"
#include "scene/Viewport.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

TEST(PostEffectInsanity, AmplitudeMapsCycleAndOnlyARunningEffectSteps)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazPostEffectHandler* pHandler = gpBase->mpPostEffectHandler;
    cKazPostEffect_Insanity* pInsanity = pHandler->GetInsanity();
    ASSERT_NE(pInsanity, nullptr);
    ASSERT_EQ(pHandler->GetPostEffects().size(), 1u);
    EXPECT_NE(pInsanity->mpProgram, nullptr);
    ASSERT_EQ(pInsanity->mvAmpMaps.size(), 3u);
    for (iTexture* pMap : pInsanity->mvAmpMaps)
        EXPECT_NE(pMap, nullptr);
    EXPECT_NE(pInsanity->mpZoomTexture, nullptr);
    // Switched on by the handler, in the map view's chain.
    EXPECT_TRUE(pInsanity->IsActive());
    const std::vector<iPostEffect*>& vChain =
        gpBase->mpMapHandler->GetViewport()->GetPostEffectComposite()->GetPostEffects();
    EXPECT_NE(std::find(vChain.begin(), vChain.end(), pInsanity), vChain.end());

    struct cCase
    {
        float mfPos, mfWaveSpeed, mfStep;
        float mfPosAfter, mfWaveTAfter;
        int mlMap, mlNext;
    } vCases[] = {
        {0, 0, 1, 0.15f, 0, 0, 1},            // no wave speed: the wave stands still
        {1.9f, 2, 0.5f, 1.975f, 1, 1, 2},     // wave time by step and speed
        {2.96f, 1, 0.5f, 0.035f, 0.5f, 0, 1}, // wraps once in the same update
        {2.999f, 0, 0, 2.999f, 0, 2, 0},      // the last map is followed by the first
    };
    for (const cCase& c : vCases)
    {
        pInsanity->mfAmpMapPos = c.mfPos;
        pInsanity->mfWaveT = 0;
        pInsanity->mfWaveSpeed = c.mfWaveSpeed;
        pHandler->Update(c.mfStep);
        EXPECT_NEAR(pInsanity->mfAmpMapPos, c.mfPosAfter, 1e-4f) << c.mfPos;
        EXPECT_NEAR(pInsanity->mfWaveT, c.mfWaveTAfter, 1e-5f) << c.mfPos;
        EXPECT_EQ(pInsanity->GetAmpMapIndex(), c.mlMap) << c.mfPos;
        EXPECT_EQ(pInsanity->GetNextAmpMapIndex(), c.mlNext) << c.mfPos;
    }

    // Inactive or disabled, the handler leaves it alone.
    for (int lRow = 0; lRow < 2; ++lRow)
    {
        pInsanity->SetActive(lRow != 0);
        pInsanity->SetDisabled(lRow == 1);
        pInsanity->mfAmpMapPos = 1;
        pHandler->Update(1);
        EXPECT_FLOAT_EQ(pInsanity->mfAmpMapPos, 1) << lRow;
    }
    game.Shutdown();
}

TEST(PostEffectInsanity, TheSwitchComesFromAndGoesToTheMainSettings)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Graphics", "PostEffectInsanity",
                      "false");
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazPostEffectHandler* pHandler = gpBase->mpPostEffectHandler;
    cKazPostEffect_Insanity* pInsanity = pHandler->GetInsanity();
    EXPECT_TRUE(pInsanity->IsDisabled());
    EXPECT_TRUE(pInsanity->IsActive());

    cConfigFile* pConfig = gpBase->mpSettings->mpMainConfig;
    pHandler->SaveMainConfig();
    EXPECT_FALSE(pConfig->GetBool("Graphics", "PostEffectInsanity", true));
    pInsanity->SetDisabled(false);
    pHandler->SaveMainConfig();
    EXPECT_TRUE(pConfig->GetBool("Graphics", "PostEffectInsanity", false));
    pConfig->SetBool("Graphics", "PostEffectInsanity", false);
    pHandler->LoadMainConfig();
    EXPECT_TRUE(pInsanity->IsDisabled());
    game.Shutdown();
}

// Drawn in the map view's chain: with wave and zoom the picture changes, more with more of
// them, and switched off it is the undistorted picture again. The zoom tints the picture with
// its light-centred picture; it never blacks the screen out.
TEST(PostEffectInsanity, TheDistortionChangesThePictureWithItsAmount)
{
    cGameHarness game;
    // The fixture room is dark: the player's darkness light and sanity loss would change the
    // picture between the frames compared.
    game.SetConfigKey("config/game.cfg", "Player_Darkness", "MinLightLevel", "-1");
    game.SetConfigKey("config/game.cfg", "Player_Darkness", "AmbientLightMinLightLevel", "-1");
    ASSERT_TRUE(game.BootAtMap("test/game/", "test_a.map", ""))
        << cString::To8Char(gpBase->msErrorMessage);
    cKazPostEffect_Insanity* pInsanity = gpBase->mpPostEffectHandler->GetInsanity();

    // Applied after the frame's logic, just before the chain runs, so that what the player's
    // sanity sets in its own updates does not count.
    class cApply : public iRendererCallback
    {
    public:
        void OnPostSolidDraw(cRendererCallbackFunctions*) override {}
        void OnPostTranslucentDraw(cRendererCallbackFunctions*) override
        {
            mpEffect->SetActive(mbActive);
            mpEffect->mfWaveAlpha = mfWave;
            mpEffect->mfZoomAlpha = mfZoom;
            mpEffect->mfWaveSpeed = 0;
            mpEffect->mfWaveT = 1;
        }
        cKazPostEffect_Insanity* mpEffect = nullptr;
        bool mbActive = true;
        float mfWave = 0, mfZoom = 0;
    } apply;
    apply.mpEffect = pInsanity;
    gpBase->mpMapHandler->GetViewport()->AddRendererCallback(&apply);
    auto Set = [&](float afWave, float afZoom)
    {
        apply.mfWave = afWave;
        apply.mfZoom = afZoom;
    };
    // Sum of the per-pixel differences of the red, green and blue channels.
    auto Difference = [](const vyrtest::cFrame& a, const vyrtest::cFrame& b)
    {
        long lSum = 0;
        for (int y = 0; y < a.mlH; y += 2)
            for (int x = 0; x < a.mlW; x += 2)
                for (int c = 0; c < 3; ++c)
                    lSum += std::abs((int)a.At(x, y)[c] - (int)b.At(x, y)[c]);
        return lSum;
    };

    vyrtest::cFrame plain, weak, strong, off;
    Set(0, 0);
    game.Run(80,
             [&](int alFrame)
             {
                 // The map's fade-in ends at once, so the picture stands still.
                 if (alFrame == 30)
                 {
                     gpBase->mpEffectHandler->GetFade()->FadeIn(0);
                     if (vyrtest::ShowBoxInFrontOfACamera(2) == nullptr)
                         return false;
                 }
                 if (alFrame == 50)
                 {
                     plain = cGameHarness::ReadFrame();
                     Set(0.3f, 0.3f);
                 }
                 if (alFrame == 52)
                 {
                     weak = cGameHarness::ReadFrame();
                     Set(1, 1);
                 }
                 if (alFrame == 54)
                 {
                     strong = cGameHarness::ReadFrame();
                     apply.mbActive = false;
                 }
                 if (alFrame == 56)
                     off = cGameHarness::ReadFrame();
                 return alFrame < 56;
             });
    gpBase->mpMapHandler->GetViewport()->RemoveRendererCallback(&apply);
    ASSERT_EQ(plain.mlW, 800);
    const long lWeak = Difference(plain, weak);
    const long lStrong = Difference(plain, strong);
    EXPECT_GT(lWeak, 0);
    EXPECT_GT(lStrong, lWeak);
    EXPECT_EQ(Difference(plain, off), 0);
    auto Brightness = [](const vyrtest::cFrame& a)
    {
        long lSum = 0;
        for (int y = 0; y < a.mlH; y += 2)
            for (int x = 0; x < a.mlW; x += 2)
                lSum += a.At(x, y)[0] + a.At(x, y)[1] + a.At(x, y)[2];
        return lSum;
    };
    // The zoom picture is no darker than about half grey anywhere.
    EXPECT_GT(Brightness(strong), Brightness(plain) * 2 / 5);
    game.Shutdown();
}
