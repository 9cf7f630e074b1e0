/*
 * Runs a real texture manager over small images written to a temporary folder and checks lookup,
 * sharing, cube maps, animations, error logs and cleanup. A test writes files with WriteImage,
 * calls Index so that the searcher knows them, asks the manager for a texture, then checks the
 * result through the texture's getters and through GL. Index and the manager share one searcher,
 * so a file written later stays unknown until Index runs again. A successful create adds a user,
 * which the test gives back with Destroy or leaves to the manager's destructor.
 */
#include <gtest/gtest.h>

#include <IL/il.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GLTestContext.h"
#include "ImageFixtures.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "TextureTestUtil.h"
#include "graphics/Texture.h"
#include "impl/BitmapLoaderDevilDDS.h"
#include "impl/BitmapLoaderDevilMisc.h"
#include "impl/SDLTexture.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/FileSearcher.h"
#include "resources/ResourceManager.h"
#include "resources/TextureManager.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::Rgba;

namespace
{
    class TextureManagerTest : public vyrtest::GLTest
    {
    protected:
        void SetUp() override
        {
            // The base runs first, because the device handed to the manager below belongs to it.
            vyrtest::GLTest::SetUp();
            mpHandler = std::make_unique<cBitmapLoaderHandler>(nullptr, nullptr);
            // The fixture keeps no pointer to the loaders it makes, so it can't free them itself:
            // from here on they are in the handler's hands. The order they are added in matters
            // for names without extension, where an earlier extension wins a tie.
            mpHandler->AddLoader(new cBitmapLoaderDevilDDS());
            mpHandler->AddLoader(new cBitmapLoaderDevilMisc());
            // The manager gets plain pointers to the handler and the searcher, so both have to
            // outlive it.
            mpManager = std::make_unique<cTextureManager>(mpDevice, mpHandler.get(), &mSearcher,
                                                          nullptr, nullptr);
        }

        void TearDown() override
        {
            // Released in the reverse order of SetUp, since the manager points to the handler. A
            // test may already have reset the manager; resetting an empty pointer does nothing.
            mpManager.reset();
            mpHandler.reset();
        }

        // A flat-coloured 8x8 image saved through DevIL; the folder is made when missing.
        void WriteImage(const std::string& asRelPath, Rgba aCol, int alSize = 8)
        {
            std::string sPath = mDir.File(asRelPath);
            std::filesystem::create_directories(std::filesystem::path(sPath).parent_path());
            std::vector<unsigned char> vPixels;
            for (int i = 0; i < alSize * alSize; ++i)
                vPixels.insert(vPixels.end(), {aCol.r, aCol.g, aCol.b, aCol.a});
            // The last four characters pick the pixel layout: "sky_neg_y.bmp" is saved with three
            // channels, "wall.png" with four. The length check keeps the start position of substr
            // from wrapping round on a short name. The comparison is case-sensitive, so ".JPG"
            // would take the RGBA branch.
            bool bRgb = asRelPath.size() > 4 && (asRelPath.substr(asRelPath.size() - 4) == ".jpg" ||
                                                 asRelPath.substr(asRelPath.size() - 4) == ".bmp");
            if (bRgb)
            {
                std::vector<unsigned char> vRgb;
                // Copies three bytes out of four: an 8x8 image shrinks from 256 bytes to 192, and
                // its alpha is lost.
                for (size_t i = 0; i < vPixels.size(); i += 4)
                    vRgb.insert(vRgb.end(), {vPixels[i], vPixels[i + 1], vPixels[i + 2]});
                // A failed ASSERT leaves just this helper. The test is marked as failed, but its
                // lines after the call still run.
                ASSERT_TRUE(vyrtest::SaveWithDevil(sPath, alSize, alSize, IL_RGB, IL_UNSIGNED_BYTE,
                                                   3, vRgb.data()))
                    << sPath;
            }
            else
            {
                ASSERT_TRUE(vyrtest::SaveWithDevil(sPath, alSize, alSize, IL_RGBA, IL_UNSIGNED_BYTE,
                                                   4, vPixels.data()))
                    << sPath;
            }
        }

        // Makes the searcher's list match the temporary folder as it is now. Clearing first also
        // drops directories a test added by hand, and files in subfolders such as walls/ are found
        // as well.
        void Index()
        {
            mSearcher.ClearDirectories();
            mSearcher.AddDirectory(cString::To16Char(mDir.Path()), "*.*", true);
        }

        // Goes through the same conversion as the directory given to the searcher in Index,
        // because the tests compare full paths character by character.
        tWString PathOf(const std::string& asRelPath) const
        {
            return cString::To16Char(mDir.File(asRelPath));
        }

        // The order of these members counts: they are destroyed from the last to the first, so the
        // manager goes before the handler and the searcher it points to, and the folder goes last.
        vyrtest::TempDir mDir;
        cFileSearcher mSearcher;
        std::unique_ptr<cBitmapLoaderHandler> mpHandler;
        std::unique_ptr<cTextureManager> mpManager;
    };

    const Rgba kRed = {255, 0, 0, 255};
    const Rgba kGreen = {0, 255, 0, 255};

    //------------------------------------------------------------------
    // Single files

    TEST_F(TextureManagerTest, SharesATextureByNameAndCountsItsUsers)
    {
        // 64 pixels leave room for the size-down step asked for below. The default 8x8 is already
        // under the minimum width and would not be halved.
        WriteImage("walls/wall.png", kGreen, 64);
        Index();

        iTexture* pTex =
            mpManager->Create2D("wall.png", true, eTextureType_2D, eTextureUsage_Normal, 1);
        ASSERT_NE(pTex, nullptr);
        EXPECT_EQ(pTex->GetFullPath(), PathOf("walls/wall.png"));
        EXPECT_EQ(pTex->GetUserCount(), 1u);
        EXPECT_TRUE(pTex->UsesMipMaps());
        EXPECT_EQ(pTex->GetWidth(), 32); // one size-down halving
        EXPECT_EQ(vyrtest::FirstTexel(pTex, vyrtest::HandleOf(pTex)), kGreen);
        // Level 0 alone takes 32 * 32 * 4 = 4096 bytes. The smaller mip levels come on top, so the
        // total has to be strictly larger.
        const int lMemory = pTex->GetMemorySize();
        EXPECT_GT(lMemory, 32 * 32 * 4);
        EXPECT_EQ(mpManager->GetMemoryUsage(), lMemory);

        // Found again by file name and without extension; other flags change nothing.
        EXPECT_EQ(mpManager->Create2D("wall.png", false), pTex);
        EXPECT_EQ(mpManager->Create2D("wall", false), pTex);
        // One load and two lookups make three users. The unchanged width and memory count show
        // that the image was not loaded again, although the later calls asked for no mip-maps.
        EXPECT_EQ(pTex->GetUserCount(), 3u);
        EXPECT_EQ(pTex->GetWidth(), 32);
        EXPECT_EQ(mpManager->GetMemoryUsage(), lMemory);

        // Two of the three users go. The texture must survive this and still be found under its
        // full path.
        mpManager->Destroy(pTex);
        mpManager->Destroy(pTex);
        EXPECT_EQ(pTex->GetUserCount(), 1u);
        EXPECT_EQ(mpManager->GetResource(PathOf("walls/wall.png")), pTex);

        // The GL name is copied out now, because the last Destroy deletes the texture and pTex
        // must not be touched after it.
        GLuint lHandle = vyrtest::HandleOf(pTex);
        mpManager->Destroy(pTex);
        EXPECT_EQ(mpManager->GetResource(PathOf("walls/wall.png")), nullptr);
        EXPECT_EQ(mpManager->GetMemoryUsage(), 0);
        EXPECT_EQ(glIsTexture(lHandle), GL_FALSE);
    }

    // FindTexture2D has three outcomes. A loaded texture comes back with an empty path; a file
    // that is indexed but not loaded gives nullptr and its path; an unknown name gives nullptr and
    // an empty path.
    TEST_F(TextureManagerTest, NameWithoutExtensionTakesTheBestScoreThenTheFirstExtension)
    {
        WriteImage("a/wall.jpg", kRed);
        WriteImage("b/wall.png", kGreen);
        Index();

        struct Case
        {
            const char* msName;
            const char* msExpectFile;
        };
        // Equal scores: jpg comes before png in the loaders' order. A folder in the name
        // raises the score of the file inside it.
        for (Case c : {Case{"wall", "a/wall.jpg"}, Case{"b/wall", "b/wall.png"},
                       Case{"a/wall", "a/wall.jpg"}})
        {
            SCOPED_TRACE(c.msName);
            tWString sPath;
            EXPECT_EQ(mpManager->FindTexture2D(c.msName, sPath), nullptr);
            EXPECT_EQ(sPath, PathOf(c.msExpectFile));
        }

        // The folder outweighs the extension order: b/wall.png is loaded although a/wall.jpg has
        // the earlier extension.
        iTexture* pTex = mpManager->Create2D("b/wall", false);
        ASSERT_NE(pTex, nullptr);
        EXPECT_EQ(pTex->GetFullPath(), PathOf("b/wall.png"));
        // Loaded now: found without a path to load.
        tWString sPath = L"unchanged";
        // The path was filled with a marker beforehand, so an empty string proves that the call
        // cleared it and did not merely leave it alone.
        EXPECT_EQ(mpManager->FindTexture2D("b/wall", sPath), pTex);
        EXPECT_TRUE(sPath.empty());
        mpManager->Destroy(pTex);
    }

    // A name without extension asked for again follows the index and what is loaded: after
    // a load, a release and a new index it gives what a first search would.
    TEST_F(TextureManagerTest, NameWithoutExtensionAskedAgainFollowsTheIndex)
    {
        WriteImage("b/wall.png", kGreen);
        Index();
        tWString sPath;
        EXPECT_EQ(mpManager->FindTexture2D("wall", sPath), nullptr);
        EXPECT_EQ(sPath, PathOf("b/wall.png"));

        iTexture* pTex = mpManager->Create2D("wall", false);
        ASSERT_NE(pTex, nullptr);
        sPath = L"unchanged";
        EXPECT_EQ(mpManager->FindTexture2D("wall", sPath), pTex);
        EXPECT_TRUE(sPath.empty());
        EXPECT_EQ(mpManager->Create2D("wall", false), pTex);
        EXPECT_EQ(pTex->GetUserCount(), 2u);
        mpManager->Destroy(pTex);
        mpManager->Destroy(pTex);
        // Both users are gone and the texture is deleted. An answer remembered for "wall" would
        // now point to freed memory, so the search has to fall back to the path of the file.
        EXPECT_EQ(mpManager->FindTexture2D("wall", sPath), nullptr);
        EXPECT_EQ(sPath, PathOf("b/wall.png"));

        // jpg comes before png: once indexed, it is the one found.
        WriteImage("a/wall.jpg", kRed);
        EXPECT_EQ(mpManager->FindTexture2D("wall", sPath), nullptr);
        EXPECT_EQ(sPath, PathOf("b/wall.png")) << "not indexed yet";
        Index();
        // The same name was answered with the png before; the rebuilt index must override that
        // earlier answer.
        EXPECT_EQ(mpManager->FindTexture2D("wall", sPath), nullptr);
        EXPECT_EQ(sPath, PathOf("a/wall.jpg"));
        pTex = mpManager->Create2D("wall", false);
        ASSERT_NE(pTex, nullptr);
        EXPECT_EQ(pTex->GetFullPath(), PathOf("a/wall.jpg"));
        mpManager->Destroy(pTex);

        // A cleared index has nothing to give.
        mSearcher.ClearDirectories();
        // The jpg texture was released above, so neither a loaded texture nor the index can answer
        // this name.
        sPath = L"unchanged";
        EXPECT_EQ(mpManager->FindTexture2D("wall", sPath), nullptr);
        EXPECT_TRUE(sPath.empty());
    }

    TEST_F(TextureManagerTest, MissingFilesFailWithTheirMessage)
    {
        // Found on disk but not readable as an image.
        ASSERT_TRUE(vyrtest::WriteFile(mDir.File("broken.png"), "not an image"));
        Index();

        struct Case
        {
            const char* msName;
            const char* msLog;
        };
        // The first two names fail in the search. The third is found and fails while being
        // decoded, which has a message of its own; its text is matched up to the opening quote, so
        // what follows is not pinned down.
        for (Case c : {Case{"nothing", "ERROR: Couldn't texture 'nothing'\n"},
                       Case{"nothing.png", "ERROR: Couldn't texture 'nothing.png'\n"},
                       Case{"broken.png", "ERROR: Texture manager Couldn't load bitmap '"}})
        {
            SCOPED_TRACE(c.msName);
            vyrtest::LogCapture log;
            // The log's indentation is kept outside the single call. Comparing it before and after
            // catches a failure path that returns without putting it back.
            tString sTabs = iResourceManager::GetTabs();
            EXPECT_EQ(mpManager->Create2D(c.msName, false), nullptr);
            EXPECT_TRUE(log.Contains(c.msLog)) << log.Text();
            EXPECT_EQ(iResourceManager::GetTabs(), sTabs);
        }
    }

    //------------------------------------------------------------------
    // Cube maps

    TEST_F(TextureManagerTest, CubeMapFromSixFaceFilesOfAnyExtension)
    {
        // Listed in GL's face order: +x, -x, +y, -y, +z, -z. Each file gets the palette colour of
        // its index, so two swapped faces would show up below.
        const char* kFiles[6] = {"sky_pos_x.png", "sky_neg_x.tga", "sky_pos_y.png",
                                 "sky_neg_y.bmp", "sky_pos_z.tga", "sky_neg_z.png"};
        for (int i = 0; i < 6; ++i)
            WriteImage(std::string("env/") + kFiles[i], vyrtest::PaletteColor(i));
        Index();

        // No sky.jpg exists. The extension is cut off and each face is looked up as "sky" plus its
        // suffix, whatever its file type. The result has no single file behind it, so its full
        // path is just "sky".
        iTexture* pTex = mpManager->CreateCubeMap("sky.jpg", false);
        ASSERT_NE(pTex, nullptr);
        EXPECT_EQ(pTex->GetType(), eTextureType_CubeMap);
        EXPECT_EQ(pTex->GetFullPath(), L"sky");
        EXPECT_EQ(pTex->GetName(), "sky");
        for (int lFace = 0; lFace < 6; ++lFace)
        {
            EXPECT_EQ(vyrtest::FirstTexel(pTex, vyrtest::HandleOf(pTex), 0, lFace),
                      vyrtest::PaletteColor(lFace))
                << "face " << lFace;
        }
        // Five RGBA faces and the RGB bitmap.
        EXPECT_EQ(mpManager->GetMemoryUsage(), 5 * 8 * 8 * 4 + 8 * 8 * 3);

        EXPECT_EQ(mpManager->CreateCubeMap("sky", false), pTex);
        EXPECT_EQ(pTex->GetUserCount(), 2u);
    }

    TEST_F(TextureManagerTest, CubeMapWithAMissingFaceNamesIt)
    {
        // The empty entry at index 3 stands for the face left out, _neg_y; the loop below writes
        // no file for it.
        const char* kSuffixes[6] = {"_pos_x", "_neg_x", "_pos_y", "", "_pos_z", "_neg_z"};
        for (int i = 0; i < 6; ++i)
        {
            if (kSuffixes[i][0] != '\0')
                WriteImage(std::string("sky") + kSuffixes[i] + ".png", kRed);
        }
        Index();

        vyrtest::LogCapture log;
        tString sTabs = iResourceManager::GetTabs();
        EXPECT_EQ(mpManager->CreateCubeMap("sky.jpg", false), nullptr);
        // Faces are counted from 0 in the message, so the missing fourth face is reported as
        // "3-face".
        EXPECT_TRUE(log.Contains(
            "ERROR: Couldn't find 3-face 'sky_neg_y', for cubemap 'sky' in path: 'sky.jpg'\n"))
            << log.Text();
        EXPECT_EQ(iResourceManager::GetTabs(), sTabs);
        // Five faces were there to be found, yet a failed cube map must leave nothing behind in
        // the memory count.
        EXPECT_EQ(mpManager->GetMemoryUsage(), 0);
    }

    // When the name is itself an indexed file, the whole cube comes from that file and keeps its
    // real path, unlike a cube put together from six files.
    TEST_F(TextureManagerTest, CubeMapFromOneDdsKeepsItsFacesCompressed)
    {
        vyrtest::DdsLayout layout;
        layout.width = 16;
        layout.height = 16;
        layout.kind = vyrtest::DxtKind::DXT1;
        layout.cube = true;
        std::vector<vyrtest::Rgb565Alpha> vColors;
        // These are 5-6-5 channel values, not bytes. Over the six faces red runs from 0 to 25,
        // green from 63 down to 13 and blue from 31 down to 6, so each fits its 5 or 6 bits and no
        // two faces look alike.
        for (int i = 0; i < 6; ++i)
            vColors.push_back({i * 5, 63 - i * 10, 31 - i * 5, 255});
        ASSERT_TRUE(vyrtest::WriteDxtDds(mDir.File("space.dds"), layout,
                                         vyrtest::MakeSolidBlocks(layout, vColors)));
        Index();

        iTexture* pTex = mpManager->CreateCubeMap("space.dds", false);
        ASSERT_NE(pTex, nullptr);
        EXPECT_EQ(pTex->GetType(), eTextureType_CubeMap);
        EXPECT_EQ(pTex->GetFullPath(), PathOf("space.dds"));
        EXPECT_TRUE(pTex->IsCompressed());
        GLuint lHandle = vyrtest::HandleOf(pTex);
        for (int lFace = 0; lFace < 6; ++lFace)
        {
            SCOPED_TRACE("face " + std::to_string(lFace));
            EXPECT_EQ(vyrtest::LevelParam(pTex, lHandle, 0, GL_TEXTURE_COMPRESSED, lFace), GL_TRUE);
            Rgba c = vyrtest::FirstTexel(pTex, lHandle, 0, lFace);
            // Decoders may round differently when they widen 5 or 6 bits to 8, hence the small
            // tolerance.
            EXPECT_NEAR(c.r, vColors[lFace].R(), 2);
            EXPECT_NEAR(c.g, vColors[lFace].G(), 2);
            EXPECT_NEAR(c.b, vColors[lFace].B(), 2);
        }
    }

    //------------------------------------------------------------------
    // Animations

    Rgba FrameColor(int alFrame)
    {
        // Red tells the frames apart. Frame 12 gives 240; frame 13 would give 260 and wrap round
        // to 4 in a byte.
        return Rgba{static_cast<unsigned char>(alFrame * 20), 100, 50, 255};
    }

    // The name of the first frame sets the pattern: "01" is cut out for the shared name, so
    // fire01.png becomes fire.png, and the number then counts up in two digits.
    TEST_F(TextureManagerTest, AnimationCollectsNumberedFrames)
    {
        // Twelve frames take the count past 09, so the step to two real digits is covered too.
        for (int i = 1; i <= 12; ++i)
        {
            char vName[32];
            std::snprintf(vName, sizeof(vName), "fx/fire%02d.png", i);
            WriteImage(vName, FrameColor(i));
        }
        Index();

        iTexture* pTex = mpManager->CreateAnim("fire01.png", false);
        ASSERT_NE(pTex, nullptr);
        EXPECT_EQ(pTex->GetName(), "fire.png");
        EXPECT_EQ(pTex->GetFullPath(), PathOf("fx/fire.png"));
        const std::vector<unsigned int>& vHandles =
            static_cast<cSDLTexture*>(pTex)->GetTextureHandles();
        ASSERT_EQ(vHandles.size(), 12u);
        // File numbers start at 1 and handles at 0, so handle 0 must hold the colour of frame 1.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(vyrtest::FirstTexel(pTex, vHandles[i]), FrameColor(i + 1)) << i;

        EXPECT_EQ(mpManager->CreateAnim("fire01.png", false), pTex);
        EXPECT_EQ(pTex->GetUserCount(), 2u);

        // The manager runs the animation.
        pTex->SetFrameTime(0.25f);
        // Half a second at 0.25 seconds a frame is two steps, from frame 0 to handle index 2.
        mpManager->Update(0.5f);
        EXPECT_EQ(vyrtest::HandleOf(pTex), vHandles[2]);
    }

    TEST_F(TextureManagerTest, AnimationStopsAtTheFirstMissingFrame)
    {
        // Number 5 is left out. Frames 6 and 7 are on disk but are not reached, which leaves four
        // handles.
        for (int i : {1, 2, 3, 4, 6, 7})
            WriteImage("smoke0" + std::to_string(i) + ".tga", FrameColor(i));
        Index();

        iTexture* pTex = mpManager->CreateAnim("smoke01.tga", false);
        ASSERT_NE(pTex, nullptr);
        EXPECT_EQ(static_cast<cSDLTexture*>(pTex)->GetTextureHandles().size(), 4u);
    }

    TEST_F(TextureManagerTest, AnimationNameErrors)
    {
        // Both badly named files really exist, so their errors come from the name and not from a
        // failed search.
        WriteImage("fire1.png", kRed);
        WriteImage("fire01_a.png", kRed);
        Index();

        struct Case
        {
            const char* msName;
            const char* msLog;
        };
        // Three checks, each with its message: "01" must occur in the name, it must stand right
        // before the extension, and the file must be found.
        for (Case c : {Case{"fire1.png", "ERROR: First frame of animation 'fire1.png' must "
                                         "contain '01'!\n"},
                       Case{"fire01_a.png", "ERROR: First frame of animation 'fire01_a.png' "
                                            "must contain '01' before extension!\n"},
                       Case{"ash01.png", "ERROR: First frame of animation 'ash01.png' could "
                                         "not be found!\n"}})
        {
            SCOPED_TRACE(c.msName);
            vyrtest::LogCapture log;
            tString sTabs = iResourceManager::GetTabs();
            EXPECT_EQ(mpManager->CreateAnim(c.msName, false), nullptr);
            EXPECT_TRUE(log.Contains(c.msLog)) << log.Text();
            EXPECT_EQ(iResourceManager::GetTabs(), sTabs);
        }
    }

    //------------------------------------------------------------------
    // Lifetime

    // Lights work the default falloff map out where they would read it.
    TEST_F(TextureManagerTest, TheGeneratedFalloffMapIsKnownAsAStraightRamp)
    {
        // Added by hand, since the map lies in the content folder and not in the temporary one.
        mSearcher.AddDirectory(cString::To16Char(std::string(VYR_CONTENT_DIR) + "/core/textures"),
                               "*.*", true);
        iTexture* pFalloff = mpManager->Create1D("core_falloff_linear", false);
        ASSERT_NE(pFalloff, nullptr);
        // The ramp is reported only while the map is clamped at its edge.
        pFalloff->SetWrapS(eTextureWrap_ClampToEdge);
        float fA = 0, fB = 0;
        // The ramp is the line fA - fB * u. With 256 texels the first centre lies at 0.5/256 and
        // the last at 255.5/256, so the fall from 1 to 0 spans 255/256 of the map and the slope fB
        // is 256/255.
        ASSERT_TRUE(pFalloff->GetLinearRamp(fA, fB));
        EXPECT_EQ(pFalloff->GetWidth(), 256);
        EXPECT_FLOAT_EQ(fB, 256.0f / 255.0f);

        // Another picture is no ramp.
        WriteImage("flat.png", kRed);
        // Index also drops the content folder from the searcher. That does no harm to pFalloff,
        // which is loaded already.
        Index();
        iTexture* pFlat = mpManager->Create1D("flat.png", false);
        ASSERT_NE(pFlat, nullptr);
        // Clamped like the first map, so that the picture alone can be the reason for the refusal.
        pFlat->SetWrapS(eTextureWrap_ClampToEdge);
        EXPECT_FALSE(pFlat->GetLinearRamp(fA, fB));
    }

    TEST_F(TextureManagerTest, DestructorDeletesWhatIsLeft)
    {
        WriteImage("a.png", kRed);
        WriteImage("b.png", kGreen);
        Index();
        iTexture* pA = mpManager->Create2D("a.png", false);
        iTexture* pB = mpManager->Create2D("b.png", false);
        ASSERT_NE(pA, nullptr);
        ASSERT_NE(pB, nullptr);
        mpManager->Create2D("a.png", false); // two users
        // Once the manager is gone the textures can't be asked for their GL names, so these are
        // fetched beforehand.
        GLuint lA = vyrtest::HandleOf(pA);
        GLuint lB = vyrtest::HandleOf(pB);

        vyrtest::LogCapture log;
        // The destructor must free a.png despite its two users, and b.png with its one. TearDown
        // later resets an empty pointer.
        mpManager.reset();
        EXPECT_TRUE(log.Contains(" Destroyed all textures\n")) << log.Text();
        EXPECT_EQ(glIsTexture(lA), GL_FALSE);
        EXPECT_EQ(glIsTexture(lB), GL_FALSE);
    }
} // namespace
