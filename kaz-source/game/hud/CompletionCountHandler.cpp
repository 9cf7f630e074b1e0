#include "hud/CompletionCountHandler.h"

#include "core/KazBase.h"
#include "resources/ConfigFile.h"

using namespace vyr;

cKazCompletionCountHandler::cKazCompletionCountHandler()
    : iKazUpdateable("KazCompletionCountHandler"), mlQuestCompletionValue(0),
      mlItemCompletionValue(0), mlNoteCompletionValue(0), mlDiaryCompletionValue(0),
      mlFlashbackCompletionValue(0), mlChestCompletionValue(0), mbShowing(false), mfPrevious(0),
      mfNew(0), mfDelay(0), mfTime(0), mpFont(nullptr)
{
    cConfigFile* pGame = gpBase->mpSettings->mpGameConfig;
    mlQuestCompletionValue = pGame->GetInt("Quest", "QuestCompletionValue", 0);
    mlItemCompletionValue = pGame->GetInt("Quest", "ItemCompletionValue", 0);
    mlNoteCompletionValue = pGame->GetInt("Quest", "NoteCompletionValue", 0);
    mlDiaryCompletionValue = pGame->GetInt("Quest", "DiaryCompletionValue", 0);
    mlFlashbackCompletionValue = pGame->GetInt("Quest", "FlashbackCompletionValue", 0);
    mlChestCompletionValue = pGame->GetInt("Quest", "ChestCompletionValue", 0);
}

cKazCompletionCountHandler::~cKazCompletionCountHandler() {}

void cKazCompletionCountHandler::Reset()
{
    mbShowing = false;
    mfPrevious = 0;
    mfNew = 0;
    mfDelay = 0;
    mfTime = 0;
}

void cKazCompletionCountHandler::LoadFonts()
{
    tString sFont;
    cConfigFile* pMenu = gpBase->mpSettings->mpMenuConfig;
    sFont = pMenu->GetString("CompletionCounter", "DefaultFont", "");
    mpFont = LoadFont(sFont);
}

void cKazCompletionCountHandler::ShowCompletionIncrease(float, float, float) {}
