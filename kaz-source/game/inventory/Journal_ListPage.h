#pragma once
// The rows and pages of the journal's three lists (notes, diaries, quests). A row is the few
// widgets that make one entry; a page shows or hides its rows together.
#include <vector>

namespace vyr
{
    class iWidget;
}

class cKazJournal_ListEntry
{
public:
    // Visible and enabled together.
    void SetVisible(bool abX);

    std::vector<vyr::iWidget*> mvWidgets;
};

class cKazJournal_ListPage
{
public:
    void SetVisible(bool abX);

    std::vector<cKazJournal_ListEntry> mvEntries;
};

// The list a list state shows: 0 notes, 1 diaries, 2 (any other state) quests.
int KazJournalListIndex(int alState);
