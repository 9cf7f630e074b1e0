/*
 * Checks how fonts are found by name, shared between users, refused and freed. The fixture fills a
 * temporary folder with a TrueType font, a bitmap font and two files that cannot become fonts,
 * lets the searcher index it and then stacks loader handler, image manager and font manager on one
 * another. The tests ask for fonts by bare file name and judge the outcome by the user count, the
 * registered resources, the captured log and the image manager's frame list.
 */
#include <gtest/gtest.h>

#include <IL/il.h>

#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "ImageFixtures.h"
#include "HiddenDepthXml.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "impl/BitmapLoaderDevilMisc.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/FileSearcher.h"
#include "resources/FontManager.h"
#include "resources/ImageManager.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const char* const kDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    class FontManagerTest : public vyrtest::GLTest
    {
    protected:
        // The files are written before the searcher gets the folder; a test that writes a file
        // later has to add the folder again. The managers are built from the bottom up because the
        // later ones take raw pointers to the earlier ones.
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            std::string sFont = vyrtest::ReadFile(kDejaVuPath);
            ASSERT_FALSE(sFont.empty());
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File("DejaVuSans.ttf"), sFont));
            // Found by the searcher, but no font loader takes it.
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File("dejavu.otf"), sFont));

            // One grey byte per pixel, 256 in total, to match the single-channel type passed to
            // the save.
            std::vector<unsigned char> vGrey(16 * 16, 200);
            ASSERT_TRUE(vyrtest::SaveWithDevil(mDir.File("page.tga"), 16, 16, IL_LUMINANCE,
                                               IL_UNSIGNED_BYTE, 1, vGrey.data()));
            ASSERT_TRUE(vyrtest::WriteFile(
                mDir.File("small.fnt"),
                "<font><common lineHeight=\"16\" base=\"12\"/>"
                "<pages><page id=\"0\" file=\"page.tga\"/></pages>"
                "<chars><char id=\"65\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" xadvance=\"8\" "
                "page=\"0\"/></chars></font>"));
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File("broken.fnt"), "<font><common"));

            mSearcher.AddDirectory(cString::To16Char(mDir.Path()), "*.*", false);

            mpHandler = std::make_unique<cBitmapLoaderHandler>(nullptr, nullptr);
            mpHandler->AddLoader(new cBitmapLoaderDevilMisc());
            mpImages = std::make_unique<cImageManager>(mpDevice, mpHandler.get(), &mSearcher,
                                                       nullptr, nullptr);
            mpFonts = std::make_unique<cFontManager>(mpDevice, &mGui, mpImages.get(),
                                                     mpHandler.get(), &mSearcher, nullptr, nullptr);
        }

        void TearDown() override
        {
            // Fonts go first, since their glyph images are released through the image manager.
            // Resetting an empty pointer does nothing, so a test may drop mpFonts itself.
            mpFonts.reset();
            mpImages.reset();
            mpHandler.reset();
        }

        vyrtest::TempDir mDir;
        cFileSearcher mSearcher;
        cGui mGui;
        std::unique_ptr<cBitmapLoaderHandler> mpHandler;
        std::unique_ptr<cImageManager> mpImages;
        std::unique_ptr<cFontManager> mpFonts;
    };

    TEST_F(FontManagerTest, AFontIsSharedByNameAndFreedWithItsLastUser)
    {
        iFontData* pFont = mpFonts->CreateFontData("DejaVuSans.ttf", 16, 32, 255);
        ASSERT_NE(pFont, nullptr);
        EXPECT_EQ(pFont->GetName(), "dejavusans.ttf");
        // Codes 32 to 255 inclusive: 255 - 32 + 1 = 224 entries.
        EXPECT_EQ(pFont->GetGlyphCount(), 224);
        EXPECT_EQ(pFont->GetUserCount(), 1u);
        size_t lFrames = mpImages->GetFrameBitmapList().size();
        int lPictures = mpImages->GetFrameBitmapList().front()->GetPicCount();

        // Any letter case finds the loaded font; nothing more is packed.
        EXPECT_EQ(mpFonts->CreateFontData("DEJAVUSANS.TTF", 16, 32, 255), pFont);
        EXPECT_EQ(pFont->GetUserCount(), 2u);
        EXPECT_EQ(mpImages->GetFrameBitmapList().size(), lFrames);
        EXPECT_EQ(mpImages->GetFrameBitmapList().front()->GetPicCount(), lPictures);

        // CreateFontData takes a bare name, but GetResource looks up by the full path.
        tWString sPath = cString::To16Char(mDir.File("DejaVuSans.ttf"));
        mpFonts->Destroy(pFont);
        // One of the two users is left, so the pointer stays good; after the next Destroy it must
        // not be followed.
        EXPECT_EQ(mpFonts->GetResource(sPath), pFont);
        EXPECT_EQ(pFont->GetUserCount(), 1u);

        mpFonts->Destroy(pFont);
        EXPECT_EQ(mpFonts->GetResource(sPath), nullptr);
        // Its glyph images went with it.
        EXPECT_TRUE(mpImages->GetFrameBitmapList().empty());
    }

    TEST_F(FontManagerTest, BitmapFontLoadsItsPageFromItsOwnFolder)
    {
        iFontData* pFont = mpFonts->CreateFontData("small.fnt");
        ASSERT_NE(pFont, nullptr);
        EXPECT_EQ(pFont->GetHeight(), 16);
        ASSERT_NE(pFont->GetGlyphOfChar(L'A'), nullptr);
        // xadvance 8 over lineHeight 16 gives 0.5 font units.
        EXPECT_FLOAT_EQ(pFont->GetGlyphOfChar(L'A')->mfAdvance, 0.5f);
        EXPECT_EQ(mpFonts->GetResource(cString::To16Char(mDir.File("small.fnt"))), pFont);
    }

    TEST_F(FontManagerTest, BitmapFontsThatHideTheirDepthAreRefusedUnparsed)
    {
        int lIndex = 0;
        for (const vyrtest::cHiddenDepthXml& c : vyrtest::HiddenDepthXml())
        {
            SCOPED_TRACE(c.mpWhat);
            // A new name for each text keeps the cases apart in the folder and in the expected log
            // line.
            const std::string sName = "hidden" + std::to_string(lIndex++) + ".fnt";
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File(sName), c.msText));
            mSearcher.AddDirectory(cString::To16Char(mDir.Path()), "*.*", false);
            vyrtest::LogCapture log;
            EXPECT_EQ(mpFonts->CreateFontData(sName, 16, 32, 255), nullptr);
            EXPECT_TRUE(log.Contains("ERROR: Couldn't load angle code font file '" +
                                     mDir.File(sName) + "'\n"))
                << log.Text();
            EXPECT_FALSE(mpFonts->GetResourceBaseIterator().HasNext());
        }
    }

    TEST_F(FontManagerTest, FontsThatCannotBeMadeAreNotRegistered)
    {
        // One case per stage: the name is not in the index, the extension has no loader, and the
        // loader itself fails. The second name differs in letter case from the file on disk and is
        // still found, and the log repeats the caller's spelling. The third text stops before the
        // path, so just the start of the message is matched.
        struct
        {
            const char* name;
            const char* file;
            std::string logLine;
        } cases[] = {
            {"NotIndexed", "nothere.ttf", "ERROR: Couldn't create font 'nothere.ttf'\n"},
            {"UnknownExtension", "DejaVu.OTF",
             "ERROR: Font 'DejaVu.OTF' has an unkown extension!\n"},
            {"LoaderFails", "broken.fnt", "ERROR: Couldn't load angle code font file '"},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            vyrtest::LogCapture log;
            EXPECT_EQ(mpFonts->CreateFontData(c.file, 16, 32, 255), nullptr);
            EXPECT_TRUE(log.Contains(c.logLine)) << log.Text();
            EXPECT_FALSE(mpFonts->GetResourceBaseIterator().HasNext());
        }
    }

    TEST_F(FontManagerTest, DestroyingTheManagerFreesEveryFont)
    {
        ASSERT_NE(mpFonts->CreateFontData("DejaVuSans.ttf", 16, 32, 126), nullptr);
        ASSERT_NE(mpFonts->CreateFontData("small.fnt"), nullptr);
        // Without images at this point the last check would pass for no reason.
        ASSERT_FALSE(mpImages->GetFrameBitmapList().empty());

        vyrtest::LogCapture log;
        // The image manager outlives this call, so its frame list can still be read once the fonts
        // are gone.
        mpFonts.reset();
        EXPECT_TRUE(log.Contains(" Done with fonts\n")) << log.Text();
        EXPECT_TRUE(mpImages->GetFrameBitmapList().empty());
    }
} // namespace
