// The file browser over a generated folder tree: listing order and filters, navigation by
// name, by absolute path and upwards, file types and size texts.
#include <sys/stat.h>

#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "gui/FileBrowser.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    // Runs iFileBrowser on real folders through a subclass that counts its two hooks, so tests see
    // both the resulting path or list and whether a change was announced. The fixture builds a
    // small tree under a temporary folder before each test. Each browser is constructed with a
    // start path and then needs InitBrowser, which performs the first navigation, before it is
    // queried.
    class TestBrowser : public iFileBrowser
    {
    public:
        TestBrowser(const tWString& asStart, bool abHidden) : iFileBrowser(asStart, abHidden) {}
        void OnAddFilter() override { ++mlFilters; }
        void OnNavigate() override { ++mlNavigations; }
        // Initialised after the base constructor, during which virtual calls cannot reach these
        // overrides; the counts therefore start with InitBrowser.
        int mlFilters = 0;
        int mlNavigations = 0;
    };

    class FileBrowserTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Kept without a trailing slash: the tests append "/maps" to it and expect the browser
            // to report it with one slash added.
            msRoot = mDir.Path();
            // mkdir makes one level at a time, so "/maps" has to precede its subfolders.
            for (const char* pFolder : {"/maps", "/maps/sub1", "/maps/sub2", "/maps/.cache"})
                ASSERT_EQ(mkdir((msRoot + pFolder).c_str(), 0755), 0);
            // Created out of order, so a sorted listing cannot come from creation order.
            // "notes.txt" matches none of the filters used below.
            for (const char* pFile : {"b.map", "A.dae", "a.map", "notes.txt", ".hidden.map"})
                ASSERT_TRUE(vyrtest::WriteFile(msRoot + "/maps/" + pFile, "x"));
        }

        std::vector<tWString> List(TestBrowser& aBrowser, int alCategory)
        {
            tWStringList lstOut;
            aBrowser.GetFilesAndFoldersInCurrentPath(alCategory, lstOut);
            // Copied to a vector because the tests slice the result with begin() + 3, which list
            // iterators do not allow.
            return std::vector<tWString>(lstOut.begin(), lstOut.end());
        }

        vyrtest::TempDir mDir;
        std::string msRoot;
    };

    TEST_F(FileBrowserTest, ListsFoldersFirstThenSortedFiles)
    {
        TestBrowser browser(W(msRoot + "/maps"), false);
        browser.InitBrowser();
        EXPECT_EQ(browser.GetCurrentFullPath(), W(msRoot + "/maps/"));
        const int lCategory = browser.AddCategory(L"Maps and models", L"*.map");
        // Upper case on purpose: it still has to find "A.dae".
        browser.AddFilter(lCategory, L"*.DAE");
        EXPECT_EQ(browser.mlFilters, 2);

        const std::vector<tWString> vList = List(browser, lCategory);
        // Three folders and three files: "notes.txt" fails both filters, while ".cache" and
        // ".hidden.map" are hidden.
        ASSERT_EQ(vList.size(), 6u);
        // Folders in the file system's order, ".." among them, no hidden ones.
        std::vector<tWString> vFolders(vList.begin(), vList.begin() + 3);
        std::sort(vFolders.begin(), vFolders.end());
        EXPECT_EQ(vFolders, (std::vector<tWString>{L"..", L"sub1", L"sub2"}));
        // "A.dae" leads although its filter was added second, so files are sorted across filters
        // and not grouped by them.
        EXPECT_EQ(std::vector<tWString>(vList.begin() + 3, vList.end()),
                  (std::vector<tWString>{L"A.dae", L"a.map", L"b.map"}));

        // Hidden names on request; an unknown category leaves the list alone.
        TestBrowser hidden(W(msRoot + "/maps"), true);
        hidden.InitBrowser();
        hidden.AddCategory(L"Maps", L"*.map");
        const std::vector<tWString> vHidden = List(hidden, 0);
        EXPECT_NE(std::find(vHidden.begin(), vHidden.end(), L".cache"), vHidden.end());
        EXPECT_NE(std::find(vHidden.begin(), vHidden.end(), L".hidden.map"), vHidden.end());
        tWStringList lstKept = {L"kept"};
        // The only category has index 0, so 1 and -1 are the nearest invalid indices on either
        // side.
        hidden.GetFilesAndFoldersInCurrentPath(1, lstKept);
        hidden.GetFilesAndFoldersInCurrentPath(-1, lstKept);
        EXPECT_EQ(lstKept.size(), 1u);

        // Filters to no category call nothing.
        browser.AddFilter(-1, L"*.x");
        browser.AddFilter(browser.GetCategoryNum(), L"*.x");
        browser.AddCategory(L"Empty", L"");
        EXPECT_EQ(browser.mlFilters, 2);
    }

    TEST_F(FileBrowserTest, NavigatesByNameAbsolutePathAndUp)
    {
        TestBrowser browser(W(msRoot + "/does_not_exist"), false);
        browser.InitBrowser();
        // A missing start folder falls back to the root, and that counts as one navigation.
        EXPECT_EQ(browser.GetCurrentFullPath(), L"/");
        EXPECT_EQ(browser.mlNavigations, 1);
        // Going up from the root succeeds, stays there and is still announced, hence the count of
        // 2.
        EXPECT_TRUE(browser.NavigateUp());
        EXPECT_EQ(browser.GetCurrentFullPath(), L"/");
        EXPECT_EQ(browser.mlNavigations, 2);

        // A folder of the root is entered by its plain name.
        const std::string sFirst = msRoot.substr(1, msRoot.find('/', 1) - 1);
        EXPECT_TRUE(browser.NavigateTo(W(sFirst)));
        EXPECT_EQ(browser.GetCurrentFullPath(), W("/" + sFirst + "/"));

        // Backslashes count as separators; an absolute folder replaces the whole path.
        std::string sBack = msRoot + "/maps/sub1";
        for (char& c : sBack)
            if (c == '/')
                c = '\\';
        browser.SetPathFromString(W(sBack));
        EXPECT_EQ(browser.GetCurrentFullPath(), W(msRoot + "/maps/sub1/"));
        // Steps back to "maps" first, since "sub2" is a sibling of "sub1" and is looked up in the
        // current folder.
        EXPECT_TRUE(browser.NavigateTo(L".."));
        EXPECT_TRUE(browser.NavigateTo(L"sub2"));
        EXPECT_EQ(browser.GetCurrentFullPath(), W(msRoot + "/maps/sub2/"));
        EXPECT_TRUE(browser.NavigateTo(W(msRoot)));
        EXPECT_EQ(browser.GetCurrentFullPath(), W(msRoot + "/"));

        // Nowhere to go: false, nothing changed, nothing announced.
        const int lCount = browser.mlNavigations;
        EXPECT_FALSE(browser.NavigateTo(L"no_such_folder"));
        EXPECT_FALSE(browser.NavigateTo(L""));
        browser.SetPathFromString(W(msRoot + "/no_such_folder"));
        EXPECT_EQ(browser.GetCurrentFullPath(), W(msRoot + "/"));
        EXPECT_EQ(browser.mlNavigations, lCount);

        // The personal folder is the home folder.
        TestBrowser home(L"<Personal Folder>", false);
        home.InitBrowser();
        // Compared without adding a slash, so the platform's path must already end the way the
        // browser's does.
        EXPECT_EQ(home.GetCurrentFullPath(), cPlatform::GetSystemSpecialPath(eSystemPath_UserHome));
    }

    TEST_F(FileBrowserTest, FileTypesAndSizeTexts)
    {
        TestBrowser browser(W(msRoot + "/maps"), false);
        browser.InitBrowser();
        // Most of these names are not on disk, so the extension decides, in either case. "noext"
        // and "sub1" both lack one; "sub1" is a folder in the browser's current path, which is why
        // it starts in "/maps".
        const struct
        {
            const wchar_t* msName;
            eFileBrowserFileType mType;
        } types[] = {
            {L"Image.TGA", eFileBrowserFileType_Graphics},
            {L"Image.PNG", eFileBrowserFileType_Other},
            {L"a.jpg", eFileBrowserFileType_Graphics},
            {L"level.ent", eFileBrowserFileType_Models},
            {L"door.ogg", eFileBrowserFileType_Sounds},
            {L"log.log", eFileBrowserFileType_Text},
            {L"noext", eFileBrowserFileType_Other},
            {L"sub1", eFileBrowserFileType_Folder},
        };
        for (const auto& t : types)
            EXPECT_EQ(browser.GetFileTypeByName(t.msName), t.mType) << cString::To8Char(t.msName);

        // The unit changes only above 1024, and fractions are dropped: 1025 / 1024 gives 1 KB,
        // 1048576 / 1024 is exactly 1024 and stays in KB, and 1049600 / 1024 = 1025 moves on to 1
        // MB. The largest 32-bit size falls just short of 4 GB, so it reads 3 GB.
        const struct
        {
            uint32_t mlSize;
            const wchar_t* msText;
        } sizes[] = {{0, L"0 bytes"},       {1024, L"1024 bytes"}, {1025, L"1 KB"},
                     {1048576, L"1024 KB"}, {1049600, L"1 MB"},    {4294967295u, L"3 GB"}};
        for (const auto& s : sizes)
            EXPECT_EQ(browser.GetHumanReadableSize(s.mlSize), s.msText);
    }
} // namespace
