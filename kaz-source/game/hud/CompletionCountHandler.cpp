/*
 * Works out how many completion points an entity is worth, using values read once from the game
 * config. The lookup sorts an entity by its broad type, then by area, prop or item type, and
 * returns the matching value, or 0 when nothing matches. The quest value belongs to no entity, so
 * the lookup does not return it; it has its own getter. Reset clears display state and leaves the
 * values alone.
 */
#include "hud/CompletionCountHandler.h"

#include "core/KazBase.h"
#include "map/Area.h"
#include "map/Entity.h"
#include "props/Prop.h"
#include "resources/ConfigFile.h"
#include "specialprops/Prop_Item.h"

using namespace vyr;

cKazCompletionCountHandler::cKazCompletionCountHandler()
    : iKazUpdateable("KazCompletionCountHandler"), mlQuestCompletionValue(0),
      mlItemCompletionValue(0), mlNoteCompletionValue(0), mlDiaryCompletionValue(0),
      mlFlashbackCompletionValue(0), mlChestCompletionValue(0), mbShowing(false), mfPrevious(0),
      mfNew(0), mfDelay(0), mfTime(0), mpFont(nullptr)
{
    // A key missing from the Quest section reads as 0, so that kind of act adds nothing. A config
    // changed after this point does not reach the object.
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

int cKazCompletionCountHandler::GetEntityCompletionValue(iKazEntity* apEntity) const
{
    if (apEntity == nullptr)
        return 0;
    if (apEntity->GetEntityType() == eKazEntityType_Area)
    {
        iKazArea* pArea = dynamic_cast<iKazArea*>(apEntity);
        // The && binds tighter than the ?:, so a failed cast gives 0, just as an area of another
        // type does.
        return pArea && pArea->GetAreaType() == eKazAreaType_Flashback ? mlFlashbackCompletionValue
                                                                       : 0;
    }
    if (apEntity->GetEntityType() != eKazEntityType_Prop)
        return 0;
    // Asked once per entity when a map is loaded; an entity that only calls itself a prop or an
    // area counts nothing.
    iKazProp* pProp = dynamic_cast<iKazProp*>(apEntity);
    if (pProp == nullptr)
        return 0;
    if (pProp->GetPropType() == eKazPropType_Chest)
        return mlChestCompletionValue;
    // Only a prop of item type is cast; for the rest pItem stays null and the next check returns
    // 0.
    cKazProp_Item* pItem =
        pProp->GetPropType() == eKazPropType_Item ? dynamic_cast<cKazProp_Item*>(pProp) : nullptr;
    if (pItem == nullptr)
        return 0;
    switch (pItem->GetItemType())
    {
    case eKazItemType_Puzzle:
        return mlItemCompletionValue;
    case eKazItemType_Note:
        return mlNoteCompletionValue;
    case eKazItemType_Diary:
        return mlDiaryCompletionValue;
    // A new rewarded item type needs its own case, or it ends here and counts 0.
    default:
        return 0;
    }
}

void cKazCompletionCountHandler::ShowCompletionIncrease(float, float, float) {}
