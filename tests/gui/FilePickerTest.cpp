// File pickers over a generated folder tree: the listing, navigation, what OK writes and what
// it refuses, the overwrite question, and Escape.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "TestSupport.h"
#include "gui/GuiPopUpFilePicker.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetMultiPropertyListBox.h"
#include "gui/WidgetTextBox.h"
#include "resources/FileSearcher.h"
#include "resources/ResourceBase.h"

using namespace vyr;
using vyrtest::CallbackCounter;
using vyrtest::W;

namespace
{
    class FilePickerTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override
        {
            SetUpSetWithoutMouse();
            if (HasFatalFailure())
                return;
            msRoot = mDir.Path();
            ASSERT_EQ(mkdir((msRoot + "/sub").c_str(), 0755), 0);
            for (const char* pFile : {"b.map", "A.map", "notes.txt", "taken.map", "plain"})
                ASSERT_TRUE(vyrtest::WriteFile(msRoot + "/" + pFile, "data"));
            ASSERT_TRUE(vyrtest::WriteFile(msRoot + "/sub/inner.map", "x"));
            // Nothing to load: a pipe (listed like a file) and a link to nothing (not listed,
            // but a name can be typed).
            ASSERT_EQ(mkfifo((msRoot + "/pipe.map").c_str(), 0644), 0);
            ASSERT_EQ(symlink((msRoot + "/gone.map").c_str(), (msRoot + "/link.map").c_str()), 0);
        }

        void ClickWidget(iWidget* apWidget)
        {
            const cVector3f vPos = apWidget->GetGlobalPosition();
            Click(vPos.x + apWidget->GetSize().x * 0.5f, vPos.y + apWidget->GetSize().y * 0.5f);
        }
        void TypeName(cGuiPopUpFilePicker* apPicker, const tWString& asName)
        {
            apPicker->GetFileNameBox()->SetText(asName);
        }
        std::vector<tWString> Rows(cGuiPopUpFilePicker* apPicker)
        {
            std::vector<tWString> vRows;
            cWidgetMultiPropertyListBox* pList = apPicker->GetFileList();
            for (int i = 0; i < pList->GetItemNum(); ++i)
                vRows.push_back(pList->GetItem(i)->GetProperty(1)->GetText());
            return vRows;
        }

        void TearDown() override
        {
            iResourceBase::mbLogCreateAndDelete = false;
            GuiFixture::TearDown();
        }

        vyrtest::TempDir mDir;
        std::string msRoot;
        CallbackCounter mResult;
    };

    TEST_F(FilePickerTest, LoadPickerListsNavigatesAndAcceptsOnlyFiles)
    {
        tWStringVec vDest;
        cGuiPopUpFilePicker* pPicker = mpSet->CreatePopUpLoadFilePicker(
            vDest, false, W(msRoot), false, &mResult, CallbackCounter::Count);
        EXPECT_TRUE(Rows(pPicker).empty());
        pPicker->AddCategory(L"Maps", L"*.map");
        EXPECT_EQ(pPicker->GetFilterBox()->GetText(), L"Maps (*.map)");
        std::vector<tWString> vRows = Rows(pPicker);
        ASSERT_EQ(vRows.size(), 6u);
        EXPECT_EQ(std::vector<tWString>(vRows.begin() + 2, vRows.end()),
                  (std::vector<tWString>{L"A.map", L"b.map", L"pipe.map", L"taken.map"}));
        EXPECT_EQ(pPicker->GetFileList()->GetItem(2)->GetProperty(2)->GetText(), L"4 bytes");

        // A folder, a missing file, what is no regular file and a way out of the folder are
        // all refused.
        for (const wchar_t* pName :
             {L"sub", L"missing.map", L"pipe.map", L"link.map", L"../b.map", L""})
        {
            TypeName(pPicker, pName);
            ClickWidget(pPicker->GetButton(1));
            EXPECT_TRUE(vDest.empty()) << cString::To8Char(pName);
            EXPECT_EQ(mResult.mlCount, 0);
            ASSERT_EQ(mpSet->GetPopUpCount(), 2);
            Key(eKey_Escape);
            Step();
            ASSERT_EQ(mpSet->GetPopUpCount(), 1);
        }

        // Selecting a folder row keeps the name; a file row names it; entering the folder.
        pPicker->GetFileList()->SetSelectedItem(2);
        EXPECT_EQ(pPicker->GetFileNameBox()->GetText(), L"A.map");
        EXPECT_TRUE(pPicker->NavigateTo(L"sub"));
        EXPECT_EQ(Rows(pPicker).back(), L"inner.map");
        EXPECT_EQ(pPicker->GetDirectoryBox()->GetText(), pPicker->GetCurrentFullPath());
        ClickWidget(pPicker->GetButton(0));
        EXPECT_EQ(pPicker->GetCurrentFullPath(), W(msRoot + "/"));

        // The resource module logs each folder it is given.
        iResourceBase::mbLogCreateAndDelete = true;
        TypeName(pPicker, L"b.map");
        ClickWidget(pPicker->GetButton(1));
        ASSERT_EQ(vDest.size(), 1u);
        EXPECT_EQ(vDest[0], W(msRoot + "/b.map"));
        EXPECT_EQ(mResult.mlCount, 1);
        EXPECT_EQ(mResult.mLast.mlVal, 1);
        Step();
        EXPECT_EQ(mpSet->GetPopUpCount(), 0);

        // The chosen folder joins the resource folders, so the file loads by its name.
        EXPECT_EQ(mpResources->GetFileSearcher()->GetFilePath("A.map"), W(msRoot + "/A.map"));
        tWStringVec vAgain;
        pPicker =
            mpSet->CreatePopUpLoadFilePicker(vAgain, true, W(msRoot), false, nullptr, nullptr);
        TypeName(pPicker, L"A.map");
        ClickWidget(pPicker->GetButton(1));
        Step();
        EXPECT_EQ(vAgain, tWStringVec{W(msRoot + "/A.map")});
        // The second pick from the same folder does not add it again.
        const std::string sAdded = " Added resource directory '" + msRoot + "/'\n";
        const std::string& sLog = mLog.Text();
        EXPECT_NE(sLog.find(sAdded), std::string::npos) << sLog;
        EXPECT_EQ(sLog.find(sAdded), sLog.rfind(sAdded));
    }

    TEST_F(FilePickerTest, EscapeWritesNothing)
    {
        tWStringVec vDest = {L"kept"};
        mpSet->CreatePopUpLoadFilePicker(vDest, true, W(msRoot), false, &mResult,
                                         CallbackCounter::Count);
        Key(eKey_Escape);
        Step();
        EXPECT_EQ(mpSet->GetPopUpCount(), 0);
        EXPECT_EQ(vDest, tWStringVec{L"kept"});
        EXPECT_EQ(mResult.mlCount, 0);
    }

    TEST_F(FilePickerTest, SavePickerExtensionOverwriteAndRefusals)
    {
        struct Case
        {
            const wchar_t* msFilter;
            const wchar_t* msTyped;
            std::string msSaved; // empty: nothing written
            bool mbAsks;         // the overwrite question comes up
        };
        const Case cases[] = {
            {L"*.map", L"level", "/level.map", false},
            {L"*.map", L"level.MAP", "/level.MAP.map", false},
            // Only the very file that would be written counts as existing.
            {L"*.map", L"plain", "/plain.map", false},
            {L"*.map", L"taken", "", true},
            // A wildcard category adds nothing.
            {L"*.*", L"notes.cfg", "/notes.cfg", false},
            {L"*.*", L"fresh", "/fresh", false},
            {L"*.map", L"../evil", "", false},
            {L"*.map", L"sub/evil", "", false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(cString::To8Char(c.msTyped));
            tWString sDest = L"untouched";
            cGuiPopUpFilePicker* pPicker = mpSet->CreatePopUpSaveFilePicker(
                sDest, L"Maps", c.msFilter, W(msRoot), false, nullptr, nullptr);
            TypeName(pPicker, c.msTyped);
            ClickWidget(pPicker->GetButton(1));
            if (!c.msSaved.empty())
            {
                EXPECT_EQ(sDest, W(msRoot + c.msSaved));
                Step();
                EXPECT_EQ(mpSet->GetPopUpCount(), 0);
                continue;
            }
            EXPECT_EQ(sDest, L"untouched");
            ASSERT_EQ(mpSet->GetPopUpCount(), 2);
            mpSet->Update(0);
            if (c.mbAsks)
            {
                // No (Escape) writes nothing; asked again, Yes writes the name as completed.
                Key(eKey_Escape);
                Step();
                EXPECT_EQ(sDest, L"untouched");
                ClickWidget(pPicker->GetButton(1));
                ASSERT_EQ(mpSet->GetPopUpCount(), 2);
                iWidget* pYes = nullptr;
                for (iWidget* pChild : mpSet->GetAttentionWidget()->GetChildren())
                    if (pChild->GetType() == eWidgetType_Button && pChild->GetText() == L"Yes")
                        pYes = pChild;
                ASSERT_NE(pYes, nullptr);
                ClickWidget(pYes);
                EXPECT_EQ(sDest, W(msRoot + "/taken.map"));
                Step();
                EXPECT_EQ(mpSet->GetPopUpCount(), 0);
                continue;
            }
            // Dismiss the error, then the picker.
            Key(eKey_Escape);
            Step();
            Key(eKey_Escape);
            Step();
            EXPECT_EQ(mpSet->GetPopUpCount(), 0);
        }
    }
} // namespace
