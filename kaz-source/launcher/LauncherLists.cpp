/*
 * Builds the display mode and sound device lists and picks the entry to select in each. Fill
 * replaces the earlier content of a list. The mode list stores its selection, while the device
 * list works it out on each call of Select.
 */
#include "LauncherLists.h"

#include <algorithm>
#include <cstring>

using namespace vyr;

namespace
{
    tString SizeLabel(int alWidth, int alHeight)
    {
        return std::to_string(alWidth) + "x" + std::to_string(alHeight);
    }
} // namespace

void cDisplayModeList::Fill(const std::vector<std::pair<int, int>>& avModes, int alConfWidth,
                            int alConfHeight)
{
    mvEntries.clear();
    mlSelected = -1;
    if (avModes.empty())
        return;
    int lPrevW = 0, lPrevH = 0;
    cDisplayModeEntry chosen;
    bool bFound = false;
    for (const std::pair<int, int>& mode : avModes)
    {
        // Only the entry just before counts: 800x600, 800x600, 640x480, 800x600 keeps three
        // entries.
        if (mode.first == lPrevW && mode.second == lPrevH)
            continue;
        cDisplayModeEntry entry;
        entry.mlWidth = mode.first;
        entry.mlHeight = mode.second;
        entry.msLabel = SizeLabel(mode.first, mode.second);
        mvEntries.push_back(entry);
        lPrevW = mode.first;
        lPrevH = mode.second;
        if (mode.first == alConfWidth && mode.second == alConfHeight)
        {
            // A copy, not an index, because the sort below moves the entries.
            chosen = entry;
            bFound = true;
        }
    }
    if (!bFound)
    {
        chosen.mlWidth = alConfWidth;
        chosen.mlHeight = alConfHeight;
        chosen.msLabel = SizeLabel(alConfWidth, alConfHeight) + " (Custom)";
        mvEntries.push_back(chosen);
    }
    std::stable_sort(mvEntries.begin(), mvEntries.end(),
                     [](const cDisplayModeEntry& a, const cDisplayModeEntry& b)
                     {
                         if (a.mlWidth != b.mlWidth)
                             return a.mlWidth > b.mlWidth;
                         return a.mlHeight > b.mlHeight;
                     });
    // Searched from the top after sorting, so among equal repeats the first one is selected.
    for (size_t i = 0; i < mvEntries.size(); ++i)
        if (mvEntries[i] == chosen)
        {
            mlSelected = static_cast<int>(i);
            break;
        }
}

void cSoundDeviceList::Fill(const char* apNames)
{
    mvLabels.clear();
    if (apNames == nullptr)
        return;
    // Each step skips a name and its NUL: "A\0BC\0\0" gives "A" and "BC".
    for (const char* p = apNames; *p != 0; p += strlen(p) + 1)
    {
        tString sLabel(p);
        for (char& c : sLabel)
            if (static_cast<unsigned char>(c) > 127)
                c = '?';
        mvLabels.push_back(sLabel);
    }
}

int cSoundDeviceList::Select(int alStored, const tString& asDefaultName) const
{
    // The cast makes a negative index huge, so -1 fails this one test just as an index past the
    // end does.
    if (static_cast<unsigned>(alStored) < mvLabels.size())
        return alStored;
    for (size_t i = 0; i < mvLabels.size(); ++i)
        if (mvLabels[i] == asDefaultName)
            return static_cast<int>(i);
    // Also the answer for an empty list, so 0 does not prove that an entry exists.
    return 0;
}
