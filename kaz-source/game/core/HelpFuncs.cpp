/*
 * Gives the screens a way to present a GUI set at once, expand "$" commands in texts, time how
 * long a text stays up, and play GUI sounds. ParseString feeds the text to the scanner in
 * ExpandCommands, which passes each finished command to ParseStringCommand and puts the answer in
 * its place. The constructor reads the engine, the menu config and the HUD size through gpBase, so
 * those must be set up before this object is made.
 */
#include "core/HelpFuncs.h"

#include <algorithm>

#include "core/BackgroundScreen.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "input/Action.h"
#include "input/Input.h"
#include "input/SubAction.h"
#include "resources/ConfigFile.h"
#include "resources/ParticleManager.h"
#include "resources/Resources.h"
#include "resources/SoundEntityManager.h"
#include "resources/SoundManager.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "sound/Sound.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // A plain range test does not depend on the locale, as iswalpha does. Digits, underscores and
    // accented letters fail it, so they end a command in ExpandCommands.
    bool IsAsciiLetter(wchar_t c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
} // namespace

cKazHelpFuncs::cKazHelpFuncs()
    : iKazUpdateable("KazHelpFuncs"), mpDirectToScreenSet(nullptr), mpLowLevelGfx(nullptr),
      mpGameFont(nullptr), mfTextDuration_StartTime(0), mfTextDuration_MinTime(0),
      mfTextDuration_CharTime(0)
{
    cEngine* pEngine = gpBase->mpEngine;
    mpDirectToScreenSet = pEngine->GetGui()->CreateSet("DirectToScree", nullptr);
    // DrawSetToScreen calls Render on this set directly, so it is used while inactive.
    mpDirectToScreenSet->SetActive(false);
    mpDirectToScreenSet->SetVirtualSize(gpBase->mvHudVirtualSize, -1000, 1000,
                                        gpBase->mvHudVirtualOffset);
    mpLowLevelGfx = pEngine->GetGraphics()->GetLowLevel();

    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    // A key absent from the config falls back to 0; with all three absent GetStringDuration
    // returns 0 for any text.
    mfTextDuration_StartTime = pMenu->GetFloat("General", "TextDuration_StartTime", 0);
    mfTextDuration_MinTime = pMenu->GetFloat("General", "TextDuration_MinTime", 0);
    mfTextDuration_CharTime = pMenu->GetFloat("General", "TextDuration_CharTime", 0);
}

// The set belongs to the GUI module.
cKazHelpFuncs::~cKazHelpFuncs() {}

// Until this has run, GetGameFont returns null.
void cKazHelpFuncs::LoadFonts()
{
    mpGameFont = LoadFont("game_default.fnt");
}

// With a minimum of 2, a start time of 1 and 0.1 per character, 5 characters come to 1.5 and are
// raised to 2, while 30 characters give 4. The length is that of the text as passed, so expand its
// commands first if the shown length should count.
float cKazHelpFuncs::GetStringDuration(const tWString& asText)
{
    return std::max(mfTextDuration_MinTime,
                    (float)asText.size() * mfTextDuration_CharTime + mfTextDuration_StartTime);
}

// With abClear false the set is drawn over what the frame buffer already holds. The clear touches
// colour alone, and aClearColor stays set as the clear colour afterwards.
void cKazHelpFuncs::DrawSetToScreen(bool abClear, const cColor& aClearColor, cGuiSet* apSet)
{
    if (abClear)
    {
        mpLowLevelGfx->SetClearColor(aClearColor);
        mpLowLevelGfx->ClearFrameBuffer(eClearFrameBufferFlag_Color);
    }
    cGuiSet* pSet = apSet ? apSet : mpDirectToScreenSet;
    pSet->Render(nullptr);
    // The set's render objects are emptied after drawing, so the caller has to add its drawing
    // again before each call. The flush comes before the swap so that this frame's drawing is in
    // the buffer being presented.
    pSet->ClearRenderObjects();
    mpLowLevelGfx->FlushRendering();
    mpLowLevelGfx->SwapBuffers();
}

// "Press $ButJump, now" calls aExpand with "ButJump" and keeps the comma. In "$ButKey6" the
// command is "ButKey" and the 6 follows its expansion as plain text.
tWString cKazHelpFuncs::ExpandCommands(const tWString& asText,
                                       const std::function<tWString(const tWString&)>& aExpand)
{
    tWString sResult;
    tWString sCommand;
    bool bInCommand = false;
    for (wchar_t c : asText)
    {
        if (!bInCommand)
        {
            if (c == '$')
            {
                bInCommand = true;
                sCommand.clear();
            }
            else
            {
                sResult += c;
            }
        }
        else if (IsAsciiLetter(c))
        {
            sCommand += c;
        }
        else
        {
            // The ending character goes straight to the result, even when it is another "$", so it
            // opens no new command: "$$ButJump" expands an empty command, then yields "$ButJump"
            // as plain text.
            sResult += aExpand(sCommand);
            sResult += c;
            bInCommand = false;
        }
    }
    return sResult;
}

tWString cKazHelpFuncs::ParseString(const tWString& asText)
{
    return ExpandCommands(asText, [this](const tWString& asCommand)
                          { return ParseStringCommand(asCommand); });
}

// Failures come back as visible marker words and a log entry, so the text around the command is
// still shown. An empty command fails the prefix test and gives BADCOMMAND.
tWString cKazHelpFuncs::ParseStringCommand(const tWString& asCommand)
{
    // The command holds ASCII letters only, so the narrow form is the same text.
    const tString sCommand = cString::To8Char(asCommand);
    const tString sPrefix = sCommand.substr(0, 3);
    if (sPrefix != "But")
    {
        Error("String parser command prefix '%s' in command '%s' invalid!\n", sPrefix.c_str(),
              sCommand.c_str());
        return L"BADCOMMAND";
    }

    // The matched prefix guarantees at least three characters, so substr cannot throw here; for a
    // bare "But" the action name is empty.
    const tString sAction = sCommand.substr(3);
    cAction* pAction = gpBase->mpEngine->GetInput()->GetAction(sAction);
    // An action without bindings is treated like an unknown one, since there is no input name to
    // show.
    if (pAction == nullptr || pAction->GetSubActionNum() == 0)
    {
        Error("String parser could not find action '%s' invalid!\n", sAction.c_str());
        return L"BADACTION";
    }

    cResources* pResources = gpBase->mpEngine->GetResources();
    tWString sNames;
    for (int i = 0; i < pAction->GetSubActionNum(); ++i)
    {
        if (i > 0)
            sNames += L" / ";
        sNames += pResources->Translate("ButtonNames", pAction->GetSubAction(i)->GetInputName());
    }
    return sNames;
}

// Returns false, with apExtraData untouched, for an empty file name or a sound entity that could
// not be created. True means the sound was handed to PlayGui; a caller that needs the entry itself
// must look at mpSoundEntry.
bool cKazHelpFuncs::PlayGuiSoundData(const tString& asFile, eSoundEntryType aEntryType,
                                     float afVolume, eSoundEntityType aSoundType,
                                     bool abSkipPrevious, cKazSoundExtraData* apExtraData)
{
    if (asFile.empty())
        return false;
    cEngine* pEngine = gpBase->mpEngine;
    cSoundEntityData* pData =
        pEngine->GetResources()->GetSoundEntityManager()->CreateSoundEntity(asFile);
    if (pData == nullptr)
        return false;

    const tString& sSound = pData->GetRandomSoundName(aSoundType, abSkipPrevious);
    cSoundEntry* pEntry = pEngine->GetSound()->GetSoundHandler()->PlayGui(
        sSound, false, afVolume * pData->GetVolume(), cVector3f(0, 0, 1), aEntryType);

    // The volume reported is the sound entity's own, without afVolume: at afVolume 0.5 an entity
    // of volume 0.8 plays at 0.4 but reports 0.8.
    if (apExtraData)
    {
        apExtraData->mfMinDistance = pData->GetMinDistance();
        apExtraData->mfMaxDistance = pData->GetMaxDistance();
        apExtraData->mfVolume = pData->GetVolume();
        apExtraData->mpSoundEntry = pEntry;
    }
    return true;
}

void cKazHelpFuncs::CleanupData()
{
    cResources* pResources = gpBase->mpEngine->GetResources();
    pResources->GetSoundManager()->DestroyUnused(20);
    pResources->GetParticleManager()->DestroyUnused(10);
}

// The frame is drawn by the game above the core; without it nothing is drawn.
void cKazHelpFuncs::RenderBackgroundScreen(bool abDrawFullHud)
{
    gpBase->mCoreHooks.mpBackgroundScreen->RenderBackgroundScreen(abDrawFullHud);
}
