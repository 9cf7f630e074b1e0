// Parsed entity files shared by name: one document per file whatever the name's case or
// extension, users counted, the document freed with the last user and read again after, and
// files that cannot be had or parsed never kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "XmlMutation.h"
#include "impl/LowLevelResourcesSDL.h"
#include "resources/EntFileManager.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    class EntFileManagerTest : public ::testing::Test, public vyrtest::cTestEngine
    {
    protected:
        void SetUp() override
        {
            vyrtest::cTestEngineSetup setup;
            setup.mSystem = vyrtest::eTestSystem::Null;
            ASSERT_TRUE(Start(setup)) << Failure();
            mpManager = mpResources->GetEntFileManager();
        }

        void Write(const std::string& asName, const std::string& asText)
        {
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File(asName), asText));
            mpResources->ClearResourceDirs();
            mpResources->AddResourceDir(cString::To16Char(mDir.Path()));
        }

        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        cEntFileManager* mpManager = nullptr;
    };
} // namespace

TEST_F(EntFileManagerTest, OneFileIsOneDocumentWhateverTheNamesCaseOrExtension)
{
    Write("crate.ent", "<Entity Kind=\"first\"><ModelData/></Entity>");

    cEntFile* pFirst = mpManager->CreateEntFile("CRATE");
    ASSERT_NE(pFirst, nullptr);
    cEntFile* pSecond = mpManager->CreateEntFile("crate.ENT");
    cEntFile* pThird = mpManager->CreateEntFile("Crate.dae");
    EXPECT_EQ(pSecond, pFirst);
    EXPECT_EQ(pThird, pFirst);
    EXPECT_EQ(pFirst->GetUserCount(), 3u);
    EXPECT_EQ(pFirst->GetName(), "crate.ent");
    EXPECT_EQ(pFirst->GetFullPath(), cString::To16Char(mDir.File("crate.ent")));
    // The document is the file's root element.
    EXPECT_EQ(pFirst->GetXmlDoc()->GetValue(), "Entity");
    EXPECT_EQ(pFirst->GetXmlDoc()->GetAttributeString("Kind", ""), "first");
    EXPECT_NE(pFirst->GetXmlDoc()->GetFirstElement("ModelData"), nullptr);
    EXPECT_FALSE(pFirst->Reload());
}

TEST_F(EntFileManagerTest, TheLastReleaseFreesTheFileAndTheNextRequestReadsItAgain)
{
    Write("door.ent", "<Entity Kind=\"old\"/>");
    cEntFile* pFile = mpManager->CreateEntFile("door");
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(mpManager->CreateEntFile("door"), pFile);
    const tWString sPath = pFile->GetFullPath();

    mpManager->Destroy(pFile);
    EXPECT_EQ(mpManager->GetResource(sPath), pFile);
    EXPECT_EQ(pFile->GetUserCount(), 1u);
    mpManager->Destroy(pFile);
    EXPECT_EQ(mpManager->GetResource(sPath), nullptr);

    // Held files are never read again; a freed one is, so the change shows.
    Write("door.ent", "<Entity Kind=\"new\"/>");
    cEntFile* pAgain = mpManager->CreateEntFile("door");
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetXmlDoc()->GetAttributeString("Kind", ""), "new");
    EXPECT_EQ(pAgain->GetUserCount(), 1u);
}

TEST_F(EntFileManagerTest, FilesThatCannotBeHadOrParsedAreNeverKept)
{
    Write("broken.ent", "<Entity><ModelData></Entity>");
    Write("deep.ent", vyrtest::DeeplyNestedXml("Entity", 200000, false));
    const std::string sBroken = mDir.File("broken.ent");

    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(mpManager->CreateEntFile("broken"), nullptr);
        EXPECT_EQ(mpManager->CreateEntFile("nothere"), nullptr);
        // Refused by the nesting check before the recursive reader could overflow the stack.
        EXPECT_EQ(mpManager->CreateEntFile("deep"), nullptr);
    }
    EXPECT_EQ(mLog.Count("ERROR: Couldn't load entity file '" + sBroken + "'!\n"), 2);
    EXPECT_EQ(mLog.Count("ERROR: Couldn't create ent file 'nothere.ent'\n"), 2);
    EXPECT_EQ(mLog.Count("ERROR: Couldn't load entity file '" + mDir.File("deep.ent") + "'!\n"), 2);
    EXPECT_FALSE(mpManager->GetResourceBaseIterator().HasNext());

    // Once mended, the file loads.
    Write("broken.ent", "<Entity><ModelData/></Entity>");
    EXPECT_NE(mpManager->CreateEntFile("broken"), nullptr);
}

TEST_F(EntFileManagerTest, TheManagerFreesFilesStillInUseWhenTheModuleGoes)
{
    Write("a.ent", "<Entity/>");
    Write("b.ent", "<Entity/>");
    ASSERT_NE(mpManager->CreateEntFile("a"), nullptr);
    ASSERT_NE(mpManager->CreateEntFile("b"), nullptr);
    ASSERT_NE(mpManager->CreateEntFile("b"), nullptr);
    // Leak checking (the sanitizer stage) sees any document left behind.
    mpResources.reset();
    EXPECT_EQ(mLog.Count(" Done with ent files\n"), 1);
}
