// The display mode and sound device lists: their de-duplication, the custom entry, the order
// and the selection.
#include <gtest/gtest.h>

#include "LauncherLists.h"

namespace
{
    // Takes just the label text in list order, so one comparison covers which entries exist, how
    // they are named and how they are sorted.
    std::vector<std::string> Labels(const cDisplayModeList& aList)
    {
        std::vector<std::string> vLabels;
        for (const cDisplayModeEntry& entry : aList.mvEntries)
            vLabels.push_back(entry.msLabel);
        return vLabels;
    }
} // namespace

TEST(LauncherLists, NeighbouringModesOfOneSizeAreOneEntry)
{
    cDisplayModeList list;
    // Two colour depths of 1024x768 side by side, 800x600 again later.
    list.Fill({{800, 600}, {1024, 768}, {1024, 768}, {640, 480}, {800, 600}}, 1024, 768);
    // 800x600 stays twice although the copies end up side by side: only neighbours in the input
    // are merged, so merging has to come before sorting.
    EXPECT_EQ(Labels(list),
              (std::vector<std::string>{"1024x768", "800x600", "800x600", "640x480"}));
    EXPECT_EQ(list.mlSelected, 0);
}

TEST(LauncherLists, ConfiguredSizeNotOfferedGetsACustomEntry)
{
    cDisplayModeList list;
    list.Fill({{800, 600}, {1920, 1080}}, 1000, 700);
    EXPECT_EQ(Labels(list),
              (std::vector<std::string>{"1920x1080", "1000x700 (Custom)", "800x600"}));
    EXPECT_EQ(list.mlSelected, 1);
    // The second Fill replaces the earlier entries. An unset size of -1x-1 is handled like any
    // other unlisted size, and its width of -1 sorts it below 800.
    list.Fill({{800, 600}}, -1, -1);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"800x600", "-1x-1 (Custom)"}));
    EXPECT_EQ(list.mlSelected, 1);
}

TEST(LauncherLists, SameWidthSortsByHeight)
{
    cDisplayModeList list;
    list.Fill({{1280, 720}, {1280, 1024}, {1280, 800}}, 1280, 800);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"1280x1024", "1280x800", "1280x720"}));
    EXPECT_EQ(list.mlSelected, 1);
}

TEST(LauncherLists, NoModesNoSelection)
{
    cDisplayModeList list;
    list.Fill({}, 800, 600);
    EXPECT_TRUE(list.mvEntries.empty());
    EXPECT_EQ(list.mlSelected, -1);
}

TEST(LauncherLists, SoundDevices)
{
    cSoundDeviceList list;
    // One zero byte ends each name and an empty name ends the list. The two bytes of the accented
    // letter are outside ASCII and each turns into its own question mark.
    list.Fill("Alpha\0Beta\0Caf\xc3\xa9\0\0");
    EXPECT_EQ(list.mvLabels, (std::vector<std::string>{"Alpha", "Beta", "Caf??"}));
    struct
    {
        int mlStored;
        const char* msDefault;
        int mlSelected;
    } const kRows[] = {
        {1, "Alpha", 1}, {-1, "Beta", 1}, {3, "Beta", 1}, {-1, "Gone", 0}, {2, "Alpha", 2}};
    // A stored index inside the list wins over the default name: 2 gives 2 despite "Alpha". With
    // three devices, 3 is just past the end, so "Beta" decides and gives 1. When the default name
    // is not found either, the result is 0.
    for (const auto& row : kRows)
        EXPECT_EQ(list.Select(row.mlStored, row.msDefault), row.mlSelected)
            << row.mlStored << " " << row.msDefault;
    list.Fill(nullptr);
    EXPECT_TRUE(list.mvLabels.empty());
}
