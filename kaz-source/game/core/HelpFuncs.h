#pragma once
// Helpers the screens and handlers share: a GUI set drawn straight to the screen, the game
// font, how long a text stays up, GUI sounds from sound entity files, the "$But<Action>"
// commands inside texts, a still frame of the game world behind a screen, and a clean-up of
// unused sounds and particle systems.
#include <functional>

#include "core/KazUpdateable.h"
#include "graphics/Color.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGuiSet;
    class iFontData;
    class iLowLevelGraphics;
} // namespace vyr

// What PlayGuiSoundData tells about the sound entity it played from.
struct cKazSoundExtraData
{
    float mfMinDistance = 0;
    float mfMaxDistance = 0;
    float mfVolume = 0;
    vyr::cSoundEntry* mpSoundEntry = nullptr;
};

class cKazHelpFuncs : public iKazUpdateable
{
public:
    cKazHelpFuncs();
    ~cKazHelpFuncs() override;

    void LoadFonts() override;

    // Seconds a text stays on screen: at least the minimum, else start time plus a time per
    // character.
    float GetStringDuration(const vyr::tWString& asText);

    // Draws the set (null: the direct-to-screen set) straight to the screen and presents it.
    void DrawSetToScreen(bool abClear, const vyr::cColor& aClearColor, vyr::cGuiSet* apSet);
    // One still frame of the game world into the current frame buffer; with the flag the
    // screen GUI and the player's and effects' drawing are in it, without it the HUD alone.
    void RenderBackgroundScreen(bool abDrawFullHud);

    // Expands every "$" command of the text.
    vyr::tWString ParseString(const vyr::tWString& asText);
    // "But<Action>": the names of the inputs bound to the action, joined by " / ".
    vyr::tWString ParseStringCommand(const vyr::tWString& asCommand);
    // The command scanner: a command is "$" and the ASCII letters after it; the character
    // that ends it is kept, a command still open at the end of the text is dropped.
    static vyr::tWString
    ExpandCommands(const vyr::tWString& asText,
                   const std::function<vyr::tWString(const vyr::tWString&)>& aExpand);

    bool PlayGuiSoundData(const vyr::tString& asFile, vyr::eSoundEntryType aEntryType,
                          float afVolume, vyr::eSoundEntityType aSoundType, bool abSkipPrevious,
                          cKazSoundExtraData* apExtraData);

    void CleanupData();

    vyr::cGuiSet* GetDirectToScreenSet() const { return mpDirectToScreenSet; }
    vyr::iFontData* GetGameFont() const { return mpGameFont; }

private:
    vyr::cGuiSet* mpDirectToScreenSet;
    vyr::iLowLevelGraphics* mpLowLevelGfx;
    vyr::iFontData* mpGameFont;
    float mfTextDuration_StartTime;
    float mfTextDuration_MinTime;
    float mfTextDuration_CharTime;
};
