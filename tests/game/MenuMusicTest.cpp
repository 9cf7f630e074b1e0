// The main menu's music in the booted game on OpenAL's null output: the title menu plays the
// song the menu configuration names, looping, fading in; starting a game fades it out; the
// pause menu leaves it off; leaving the game for the title menu plays it again.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "engine/Engine.h"
#include "menu/MainMenu.h"
#include "resources/ConfigFile.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundChannel.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;
using vyrtest::cMenuDriver;

namespace
{
    cMusicHandler* Music()
    {
        return gpBase->mpEngine->GetSound()->GetMusicHandler();
    }

    // The current song when it is the file, else null.
    cMusicEntry* Current(const std::string& asFile)
    {
        cMusicEntry* pSong = Music()->GetCurrentSong();
        return pSong && pSong->msFileName == asFile ? pSong : nullptr;
    }
    cMusicEntry* Fading(const std::string& asFile)
    {
        for (cMusicEntry* pSong : Music()->GetFadingSongs())
            if (pSong->msFileName == asFile)
                return pSong;
        return nullptr;
    }
    bool Streaming(cMusicEntry* apSong)
    {
        return apSong && apSong->mpStream && apSong->mpStream->IsPlaying() &&
               !apSong->mpStream->GetPaused();
    }
} // namespace

TEST(MenuMusic, TheTitleMenuPlaysItsSongAndTheGameFadesItOut)
{
    cGameHarness game;
    game.SetConfigKey("config/default_main_settings.cfg", "Main", "ShowPreMenu", "false");
    cConfigFile menuConfig(vyrtest::W(game.File("config/menu.cfg")));
    ASSERT_TRUE(menuConfig.Load());
    const std::string sSong = menuConfig.GetString("Main", "Music", "");
    ASSERT_FALSE(sSong.empty()) << "the menu configuration names its music";
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);

    cMenuDriver menu;
    menu.WaitForMainMenu();
    float fVolume = 0;
    menu.Do(
        [&]
        {
            cMusicEntry* pSong = Current(sSong);
            ASSERT_NE(pSong, nullptr) << "playing: " << Music()->GetCurrentSongName();
            EXPECT_TRUE(Streaming(pSong)) << "the generated stream loads and plays";
            EXPECT_TRUE(pSong->mbLoop);
            EXPECT_FLOAT_EQ(pSong->mfMaxVolume, 1.0f);
            fVolume = pSong->mfVolume;
            EXPECT_LT(fVolume, 1.0f) << "it fades in";
        });
    menu.Wait(30);
    menu.Do(
        [&]
        {
            cMusicEntry* pSong = Current(sSong);
            ASSERT_NE(pSong, nullptr);
            EXPECT_GT(pSong->mfVolume, fVolume);
        });
    // Choosing a profile rebuilds the menu; the song goes on and is not started again.
    menu.MakeAndChooseProfile("Tester");
    menu.WaitUntil([&] { return Current(sSong) && Current(sSong)->mfVolume >= 1.0f; },
                   "the song at full volume", 600);
    menu.Do([&] { EXPECT_TRUE(Music()->GetFadingSongs().empty()); });

    // Start Game: during the menu's own fade the song plays on; in the game it fades out.
    menu.StartNewGame();
    menu.Do([&] { EXPECT_TRUE(Streaming(Current(sSong))); });
    menu.WaitUntil([] { return cMenuDriver::Container() == "Default"; }, "the game");
    menu.Do(
        [&]
        {
            EXPECT_EQ(Current(sSong), nullptr);
            cMusicEntry* pFading = Fading(sSong);
            ASSERT_NE(pFading, nullptr) << "fading out, not cut off";
            fVolume = pFading->mfVolume;
            EXPECT_GT(fVolume, 0.0f);
        });
    menu.Wait(30);
    menu.Do(
        [&]
        {
            cMusicEntry* pFading = Fading(sSong);
            ASSERT_NE(pFading, nullptr);
            EXPECT_LT(pFading->mfVolume, fVolume);
        });
    menu.WaitUntil([&] { return !Fading(sSong) && !Current(sSong); }, "the song to end", 600);

    // The pause menu does not start the menu's song.
    menu.Key(eKey_Escape);
    menu.WaitUntil([] { return cMenuDriver::Container() == "MainMenu"; }, "the pause menu");
    menu.Wait(30);
    menu.Do(
        [&]
        {
            EXPECT_EQ(Current(sSong), nullptr);
            EXPECT_EQ(Fading(sSong), nullptr);
        });

    // Exit to main menu rebuilds the title menu in place, with its song.
    menu.Click([] { return (iWidget*)cMenuDriver::TopMenuLabel("ExitToMainMenu"); },
               "Exit to main menu");
    menu.Click([] { return cMenuDriver::MainMenuButton("MainMenu", "Yes"); }, "Yes");
    menu.WaitUntil([&] { return Current(sSong) != nullptr; }, "the title menu's song", 300);
    menu.Wait(30);
    menu.Do(
        [&]
        {
            cMusicEntry* pSong = Current(sSong);
            ASSERT_NE(pSong, nullptr);
            EXPECT_TRUE(Streaming(pSong)) << "playing, not left paused with the game";
            EXPECT_GT(pSong->mfVolume, 0.0f);
        });
    EXPECT_TRUE(menu.Run(game, 5000));
}
