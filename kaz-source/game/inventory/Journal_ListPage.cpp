/*
 * Shows or hides list rows a page at a time and maps journal states to list numbers.
 */
#include "inventory/Journal_ListPage.h"

#include "gui/Widget.h"
#include "inventory/Journal.h"

using namespace vyr;

void cKazJournal_ListEntry::SetVisible(bool abX)
{
    // The pointers are used unchecked, so a row must hold no null or destroyed widget.
    for (iWidget* pWidget : mvWidgets)
    {
        pWidget->SetVisible(abX);
        pWidget->SetEnabled(abX);
    }
}

void cKazJournal_ListPage::SetVisible(bool abX)
{
    for (cKazJournal_ListEntry& entry : mvEntries)
        entry.SetVisible(abX);
}

int KazJournalListIndex(int alState)
{
    if (alState == eKazJournalState_Notes)
        return 0;
    if (alState == eKazJournalState_Diaries)
        return 1;
    // Also reached by states without a list; cKazJournalStateData::OnEnter filters those out
    // first.
    return 2;
}
