#pragma once
// A player-made story: its folder, start map and texts, read from the folder's
// custom_story_settings.cfg. The game base owns the active story, always a copy.
#include "system/SystemTypes.h"

class cKazCustomStorySettings
{
public:
    cKazCustomStorySettings() {}
    cKazCustomStorySettings(const cKazCustomStorySettings* apSettings);

    // True when the folder holds a valid story; the reason is logged when not.
    bool CreateFromPath(const vyr::tWString& asFolder);
    // A copy becomes the game's active story.
    bool SetActive();
    bool StartGame();

    vyr::tWString msName;
    vyr::tWString msAuthor;
    vyr::tString msImgFile;
    vyr::tWString msFolder;
    vyr::tString msStartMap;
    vyr::tString msStartPos;
    vyr::tString msMapFolder;
    vyr::tString msExtraLangFilePrefix;
    vyr::tString msDefaultExtraLangFile;
};
