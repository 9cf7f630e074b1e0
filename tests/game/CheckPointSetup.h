#pragma once
// What the check-point tests set up alike: a death that fades within a second, so the return to
// the check point comes soon, and the level music the check point's script plays and a test
// listens for afterwards.
#include <string>

#include "GameHarness.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"

namespace vyrtest
{
    inline const char* const kCheckPointMusic = "demo_music_level.ogg";

    // Call before booting.
    inline void UseShortDeath(cGameHarness& aGame)
    {
        aGame.SetConfigKey("config/game.cfg", "Player_General", "Death_FadeTime", "1");
    }

    // The music playing now, "" when none.
    inline std::string CurrentSong()
    {
        vyr::cMusicHandler* pMusic = gpBase->mpEngine->GetSound()->GetMusicHandler();
        return pMusic->GetCurrentSong() ? pMusic->GetCurrentSongName() : std::string();
    }
} // namespace vyrtest
