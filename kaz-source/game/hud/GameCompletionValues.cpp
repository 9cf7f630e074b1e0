/*
 * Prices quests and map entities for the completion count by reading one number from the handler
 * in gpBase, and passes gains on to that handler for display. The handler is looked up at each
 * call through Count(), so nothing is cached here. Entities are sorted by entity type first and
 * then by area, prop or item type; whatever matches no case is worth 0.
 */
#include "hud/GameCompletionValues.h"

#include "core/KazBase.h"
#include "hud/CompletionCountHandler.h"
#include "map/Area.h"
#include "map/Entity.h"
#include "props/Prop.h"
#include "specialprops/Prop_Item.h"

int cKazGameCompletionValues::GetQuestValue() const
{
    const cKazCompletionCountHandler* pCount = Count();
    return pCount ? pCount->mlQuestCompletionValue : 0;
}

int cKazGameCompletionValues::GetEntityValue(iKazEntity* apEntity) const
{
    const cKazCompletionCountHandler* pCount = Count();
    if (pCount == nullptr || apEntity == nullptr)
        return 0;
    if (apEntity->GetEntityType() == eKazEntityType_Area)
    {
        // The type value is tested before the cast, and the cast must agree with it. Areas other
        // than flashbacks give 0.
        iKazArea* pArea = dynamic_cast<iKazArea*>(apEntity);
        return pArea && pArea->GetAreaType() == eKazAreaType_Flashback
                   ? pCount->mlFlashbackCompletionValue
                   : 0;
    }
    if (apEntity->GetEntityType() != eKazEntityType_Prop)
        return 0;
    // Asked once per entity when a map is loaded; an entity that only calls itself a prop or an
    // area counts nothing.
    iKazProp* pProp = dynamic_cast<iKazProp*>(apEntity);
    if (pProp == nullptr)
        return 0;
    // A chest is priced by its prop type alone, while an item needs the further cast because its
    // value depends on GetItemType.
    if (pProp->GetPropType() == eKazPropType_Chest)
        return pCount->mlChestCompletionValue;
    cKazProp_Item* pItem =
        pProp->GetPropType() == eKazPropType_Item ? dynamic_cast<cKazProp_Item*>(pProp) : nullptr;
    if (pItem == nullptr)
        return 0;
    switch (pItem->GetItemType())
    {
    case eKazItemType_Puzzle:
        return pCount->mlItemCompletionValue;
    case eKazItemType_Note:
        return pCount->mlNoteCompletionValue;
    case eKazItemType_Diary:
        return pCount->mlDiaryCompletionValue;
    default:
        return 0;
    }
}

void cKazGameCompletionValues::ShowIncrease(float afPrevious, float afNew, float afDelay)
{
    if (cKazCompletionCountHandler* pCount = Count())
        pCount->ShowCompletionIncrease(afPrevious, afNew, afDelay);
}

cKazCompletionCountHandler* cKazGameCompletionValues::Count()
{
    return gpBase->mpCompletionCountHandler;
}
