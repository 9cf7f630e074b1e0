// The menus' rules that need no screen: profile names, the web address the demo's buy button
// may open, the marking of empty and shared key bindings, the top-menu font scale, the option
// sliders and value labels, the anisotropy and occlusion choices, the credits' text height and end
// codes, and the save list order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/InputActions.h"
#include "menu/Credits.h"
#include "menu/DemoEnd.h"
#include "menu/MainMenu.h"
#include "menu/MainMenu_KeyConfig.h"
#include "menu/MainMenu_LoadGame.h"
#include "menu/MainMenu_Profile.h"
#include "menu/OptionCatalogue.h"
#include "system/String.h"

using namespace vyr;

// The function takes the length limit as a parameter, so these rows hold for the profile window's
// own kMaxNameLength.
TEST(MenuHelpers, ProfileNamesThatMayBecomeAFolder)
{
    struct Row
    {
        const wchar_t* msName;
        bool mbAllowed;
    };
    // The refused rows cover an empty or blank name, a leading dot, both kinds of slash, the
    // characters : ? * " < > | and a tab, while inner spaces, underscores and dashes pass. The
    // last two rows pin the limit: 20 characters are accepted, 21 are not.
    const Row vRows[] = {
        {L"Tester", true},
        {L"New Player", true},
        {L"Ab_12-x", true},
        {L"", false},
        {L".", false},
        {L"..", false},
        {L".hidden", false},
        {L"a/b", false},
        {L"a\\b", false},
        {L"../up", false},
        {L"a:b", false},
        {L"what?", false},
        {L"star*", false},
        {L"\"q\"", false},
        {L"x<y>z", false},
        {L"pi|pe", false},
        {L"tab\there", false},
        {L"   ", false},
        {L"12345678901234567890", true},
        {L"123456789012345678901", false},
    };
    for (const Row& row : vRows)
        EXPECT_EQ(KazProfileNameAllowed(row.msName, cKazMainMenu_Profile::kMaxNameLength),
                  row.mbAllowed)
            << cString::To8Char(row.msName);
}

TEST(MenuHelpers, OnlyWebAddressesGoToTheBrowser)
{
    struct Row
    {
        const char* msURL;
        bool mbWeb;
    };
    // The scheme is matched without regard to case and must stand at the very start, so a leading
    // dash is refused. A host must follow it: nothing, or a slash straight after the two slashes,
    // fails. Query characters such as ? and & pass, but a space, a line break or a semicolon
    // refuses the whole address.
    const Row vRows[] = {
        {"https://example.com/morvane", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a?b=c&d", true},
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--x", false},
        {"https://example.com/;rm -rf", false},
    };
    for (const Row& row : vRows)
        EXPECT_EQ(KazIsWebAddress(row.msURL), row.mbWeb) << row.msURL;
}

TEST(MenuHelpers, EmptyAndSharedBindingsAreMarked)
{
    // An empty type with value 0 stands for an unbound position.
    auto Entry = [](const char* asType1, int alValue1, const char* asType2, int alValue2)
    {
        cKazInputMenuEntry entry;
        entry.mvBindings[0] = {asType1, alValue1};
        entry.mvBindings[1] = {asType2, alValue2};
        return entry;
    };
    std::vector<cKazInputMenuEntry> vEntries = {
        Entry("keyboard", eKey_W, "", 0),
        Entry("keyboard", eKey_S, "mousebutton", eMouseButton_Left),
        Entry("", 0, "", 0),
        Entry("mousebutton", eMouseButton_Left, "keyboard", eKey_Space),
        Entry("keyboard", eKey_A, "", 0),
    };
    // The call returns whether it marked anything and writes the marks into the entries, so the
    // loop below reads them from the same vector.
    EXPECT_TRUE(KazMarkInvalidBindings(vEntries));
    // Row 1's mouse button is row 3's too; row 2 has nothing; two empty slots are no clash.
    const bool vExpected[5][2] = {
        {false, false}, {false, true}, {true, true}, {true, false}, {false, false}};
    for (size_t i = 0; i < vEntries.size(); ++i)
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(vEntries[i].mvInvalid[p], vExpected[i][p]) << "row " << i << " pos " << p;

    // Giving row 2 a key and moving row 3 to the right button also clears row 1's mark, since a
    // clash needs both partners. Row 2's second position stays empty, which shows that one filled
    // position is enough.
    vEntries[2].mvBindings[0] = {"keyboard", eKey_D};
    vEntries[3].mvBindings[0] = {"mousebutton", eMouseButton_Right};
    EXPECT_FALSE(KazMarkInvalidBindings(vEntries));
    // One key on both positions of a row is no clash; a key two rows share is.
    vEntries[0].mvBindings[1] = {"keyboard", eKey_W};
    EXPECT_FALSE(KazMarkInvalidBindings(vEntries));
    // Row 0 holds W in both positions, so sharing it with row 4 marks three positions at once.
    vEntries[4].mvBindings[1] = {"keyboard", eKey_W};
    EXPECT_TRUE(KazMarkInvalidBindings(vEntries));
    EXPECT_TRUE(vEntries[0].mvInvalid[0] && vEntries[0].mvInvalid[1] && vEntries[4].mvInvalid[1]);
}

TEST(MenuHelpers, TopMenuFontShrinksForWideTextsButNotBelowSevenTenths)
{
    struct Row
    {
        float mfWidest;
        int mlChars;
        float mfFontWidth;
        float mfScreen;
        float mfMul;
    };
    // Texts up to 0.35 of the screen width keep the factor 1. Wider ones get that width divided by
    // the characters and the font width, but at least 0.7. The third row works out as 280 / 10 /
    // 32 = 0.875, above the floor; the last is 280 / 8 / 32 = 1.09375, so a text that is too wide
    // can still get a factor above 1.
    const Row vRows[] = {
        {200, 10, 32, 800, 1}, // fits 0.35 of 800 = 280
        {280, 10, 32, 800, 1}, // exactly fits
        {400, 10, 32, 800, 280.0f / 10 / 32 < 0.7f ? 0.7f : 280.0f / 10 / 32},
        {600, 20, 32, 800, 0.7f},    // 280 / 20 / 32 = 0.44 raised to 0.7
        {300, 8, 32, 800, 1.09375f}, // no upper limit
    };
    for (const Row& row : vRows)
        EXPECT_FLOAT_EQ(cKazMainMenu::TopMenuFontSizeMul(row.mfWidest, row.mlChars, row.mfFontWidth,
                                                         row.mfScreen),
                        row.mfMul)
            << row.mfWidest;
}

TEST(MenuHelpers, OptionSlidersAndValueLabels)
{
    // The count is the range divided by the step, 1.7 / 0.05 = 34 and 4.8 / 0.1 = 48. These
    // decimals are not exact in float, so a quotient may land just beside the whole number
    // expected here.
    EXPECT_EQ(KazOptionSliderSteps(0.3f, 2.0f, 0.05f), 34);
    EXPECT_EQ(KazOptionSliderSteps(0.2f, 5.0f, 0.1f), 48);
    EXPECT_EQ(KazOptionSliderSteps(0, 1, 0.1f), 10);
    struct Row
    {
        float mfValue;
        int mlPos;
        const wchar_t* msLabel;
    };
    // 1.35 sits at (1.35 - 0.3) / 1.7 * 34 = 21. Values outside the range are clamped for both
    // results: 2.5 gives the last position and label 2, 0.1 gives position 0 and label 0.3. Labels
    // carry no trailing zeros.
    const Row vRows[] = {
        {1.0f, 14, L"1"},  {0.3f, 0, L"0.3"},    {2.5f, 34, L"2"},
        {0.1f, 0, L"0.3"}, {1.35f, 21, L"1.35"},
    };
    for (const Row& row : vRows)
    {
        EXPECT_EQ(KazOptionSliderPos(row.mfValue, 0.3f, 2.0f, 34), row.mlPos) << row.mfValue;
        EXPECT_EQ(KazOptionValueText(row.mfValue, 0.3f, 2.0f), row.msLabel) << row.mfValue;
    }
    // The way back from position to value: 0.3 + 14 * 1.7 / 34 = 1.0, within float rounding.
    EXPECT_NEAR(KazOptionSliderValue(14, 0.3f, 2.0f, 34), 1.0f, 1e-5);
    EXPECT_NEAR(KazOptionSliderValue(34, 0.3f, 2.0f, 34), 2.0f, 1e-5);
    // Every option of the catalogue has both ends of its value flow; only combo boxes find
    // their items or fall back to one.
    int lRestart = 0;
    // The table ends at the entry whose msVar is null.
    for (int i = 0; gvKazOptions[i].msVar; ++i)
    {
        const cKazOptionDef& def = gvKazOptions[i];
        // Either the numeric pair or the text pair must be complete; a reader from one and an
        // applier from the other would not pass.
        EXPECT_TRUE((def.mpRead && def.mpApply) || (def.mpReadText && def.mpApplyText))
            << def.msVar;
        if (def.mKind != eKazOptionKind_Combo)
        {
            EXPECT_TRUE(def.mpItems == nullptr && def.mFallback == eKazOptionFallback_None)
                << def.msVar;
        }
        lRestart += def.mbNeedsRestart ? 1 : 0;
    }
    EXPECT_GT(lRestart, 0);
}

TEST(MenuHelpers, AnisotropyAndOcclusionSampleChoices)
{
    // (stored value, index shown, value the index applies)
    const float vAniso[][3] = {{0, 0, 1}, {1, 0, 1},  {1.5f, 1, 2}, {2, 1, 2},  {3, 2, 4},
                               {8, 3, 8}, {9, 4, 16}, {16, 4, 16},  {17, 0, 1}, {32, 0, 1}};
    // A stored value between two choices goes up to the next one, so 3 becomes 4 and 9 becomes 16.
    // Above the largest choice it drops to index 0 instead of staying at the top: 17 applies 1.
    for (const auto& row : vAniso)
    {
        EXPECT_EQ(KazAnisotropyIndex(row[0]), (int)row[1]) << row[0];
        EXPECT_EQ(KazAnisotropyFromIndex((int)row[1]), row[2]) << row[0];
    }
    const int vSamples[][3] = {{1, 0, 4},   {4, 0, 4},    {5, 1, 8},     {16, 2, 16}, {17, 3, 32},
                               {64, 4, 64}, {65, 5, 128}, {128, 5, 128}, {129, 0, 4}};
    // Sample counts follow the same pattern: 5 goes up to 8, 65 to 128, and 129 falls back to
    // index 0, which is 4.
    for (const auto& row : vSamples)
    {
        EXPECT_EQ(KazSSAOSamplesIndex(row[0]), row[1]) << row[0];
        EXPECT_EQ(KazSSAOSamplesFromIndex(row[1]), row[2]) << row[0];
    }
    // Index 5 is the first past the five anisotropy choices, 6 the first past the six sample
    // choices; both functions then return their first choice.
    for (int lOut : {-1, 5, 6, 99})
        EXPECT_EQ(KazAnisotropyFromIndex(lOut), 1.0f) << lOut;
    for (int lOut : {-1, 6, 99})
        EXPECT_EQ(KazSSAOSamplesFromIndex(lOut), 4) << lOut;
}

TEST(MenuHelpers, CreditsTextHeightAndEndCodes)
{
    // A row of at most one character, not counting a header's star, takes twice its height. The
    // six rows add 159, so the bottom lies at 759.
    const std::vector<tWString> vRows = {L"*Header", L"a row", L"", L"*", L"x", L"last"};
    // 19 + 17 + 2*17 (empty) + 2*19 ("*" alone is a spacer) + 2*17 ("x") + 17.
    EXPECT_FLOAT_EQ(cKazCredits::TextBottom(vRows, 600), 600 + 19 + 17 + 34 + 38 + 34 + 17);
    EXPECT_FLOAT_EQ(cKazCredits::TextBottom({}, 42), 42);
    EXPECT_STREQ(cKazCredits::EndCode(0), L"qaz517");
    EXPECT_STREQ(cKazCredits::EndCode(1), L"wex862");
    EXPECT_STREQ(cKazCredits::EndCode(2), L"bim430");
    // An index outside 0 to 2 must give an empty string, not null, as EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ(cKazCredits::EndCode(3), L"");
    EXPECT_STREQ(cKazCredits::EndCode(-1), L"");
}

TEST(MenuHelpers, SaveFilesAreListedNewestFirst)
{
    vyrtest::TempDir dir;
    namespace fs = std::filesystem;
    // One base time for all files keeps their ages whole hours apart, however fast they are
    // created.
    const fs::file_time_type tBase = fs::file_time_type::clock::now();
    struct File
    {
        const char* msName;
        int mlAgeHours;
    };
    // The files are made out of age order, and the two that are not saves are the youngest, so
    // they would head the list if they slipped through. The capital SAV must still count as the
    // extension.
    for (const File& file : {File{"old.sav", 30}, File{"newest.SAV", 1}, File{"middle.sav", 5},
                             File{"notes.txt", 0}, File{"sav", 0}})
    {
        const std::string sPath = dir.File(file.msName);
        std::ofstream(sPath) << "x";
        // The stream above is a temporary that closes at the end of its statement, so no later
        // write can replace the time set here.
        fs::last_write_time(sPath, tBase - std::chrono::hours(file.mlAgeHours));
    }
    // A folder is left out even when its name ends like a save file.
    fs::create_directory(dir.File("folder.sav"));
    const std::vector<tWString> vNames =
        KazListSaveFilesNewestFirst(cString::To16Char(dir.Path() + "/"));
    const std::vector<tWString> vExpected = {L"newest.SAV", L"middle.sav", L"old.sav"};
    EXPECT_EQ(vNames, vExpected);
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(KazListSaveFilesNewestFirst(cString::To16Char(dir.File("missing/"))).empty());
}
