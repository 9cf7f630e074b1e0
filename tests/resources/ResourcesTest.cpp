/*
 * Runs the resources module against real files in a temporary folder and checks its start-up, file
 * lookup, loading, sharing of resources, and shut-down. A fixture starts a test engine with a back
 * end whose documents log their own deletion, and the stub loaders do the same. Tests therefore
 * read ownership and order of release from one captured log, often after resetting the module on
 * purpose. Files have to be written and their folder indexed before they can be loaded by bare
 * name. Folder list files and the folders named in language files depend on the process's working
 * folder instead, which a scope guard switches.
 */
#include "resources/Resources.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "graphics/Animation.h"
#include "impl/BitmapLoaderDevilDDS.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSoundOpenAL.h"
#include "impl/LowLevelSystemSDL.h"
#include "impl/MeshLoaderCollada.h"
#include "impl/MeshLoaderMSH.h"
#include "impl/XmlDocumentTiny.h"
#include "resources/AnimationManager.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/EntFileManager.h"
#include "resources/FileSearcher.h"
#include "resources/FontManager.h"
#include "resources/GpuShaderManager.h"
#include "resources/ImageManager.h"
#include "resources/MapDataLoader.h"
#include "resources/MaterialManager.h"
#include "resources/MeshLoader.h"
#include "resources/MeshLoaderHandler.h"
#include "resources/MeshManager.h"
#include "resources/ParticleManager.h"
#include "resources/ResourceBase.h"
#include "resources/ScriptManager.h"
#include "resources/SoundEntityManager.h"
#include "resources/SoundManager.h"
#include "resources/TextureManager.h"
#include "resources/VideoLoaderHandler.h"
#include "resources/VideoManager.h"
#include "resources/WorldLoaderHandler.h"
#include "resources/XmlDocument.h"
#include "scene/AnimationState.h"
#include "sound/Sound.h"
#include "system/BinaryBuffer.h"
#include "system/Script.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;
using vyrtest::CountOf;
using vyrtest::W;

namespace
{
    // Deleted objects announce themselves in the engine log, so that one log shows the order
    // in which the module frees everything.
    class cLoggedXmlDocument : public cXmlDocumentTiny
    {
    public:
        explicit cLoggedXmlDocument(const tString& asName) : cXmlDocumentTiny(asName) {}
        // The tests count this exact line to learn how many documents were deleted, so its text
        // must stay in step with their markers.
        ~cLoggedXmlDocument() override { Log("[deleted document]\n"); }
    };

    class cTestLowLevelResources : public cLowLevelResourcesSDL
    {
    public:
        // Everything but document creation is inherited from the SDL back end, so the loaders
        // registered at start-up are the real ones.
        cTestLowLevelResources() : cLowLevelResourcesSDL(nullptr) {}
        iXmlDocument* CreateXmlDocument(const tString& asName) override
        {
            // The caller receives a bare pointer and has to delete the document. In these tests
            // that is done by the resources module.
            return new cLoggedXmlDocument(asName);
        }
    };

    // Registers no file extension, so it is not there to read anything. It is handed to a loader
    // handler only to show when that handler deletes its loaders.
    class cLoggedLoader : public iResourceLoader
    {
    public:
        explicit cLoggedLoader(const tString& asWhat) : msWhat(asWhat) {}
        ~cLoggedLoader() override { Log("[deleted %s]\n", msWhat.c_str()); }

    private:
        tString msWhat;
    };

    // Looked up by type name and deleted, but never asked to load in these tests, so the null
    // result of Load is not used. The logged name tells several loaders apart.
    class cLoggedEntityLoader : public iEntityLoader
    {
    public:
        explicit cLoggedEntityLoader(const tString& asName) : iEntityLoader(asName) {}
        ~cLoggedEntityLoader() override { Log("[deleted entity loader %s]\n", msName.c_str()); }
        iEntity3D* Load(const tString&, int, bool, cXmlElement*, const cMatrixf&, const cVector3f&,
                        cWorld*, const tString&, const tWString&, cResourceVarsObject*) override
        {
            return nullptr;
        }
    };

    // The counterpart for areas. Its log text differs from that of the entity loader, so that one
    // shut-down log can show which kind is freed first.
    class cLoggedAreaLoader : public iAreaLoader
    {
    public:
        explicit cLoggedAreaLoader(const tString& asName) : iAreaLoader(asName) {}
        ~cLoggedAreaLoader() override { Log("[deleted area loader %s]\n", msName.c_str()); }
        void Load(const tString&, int, bool, const cVector3f&, const cMatrixf&, cWorld*) override {}
    };

    // Each marker must appear after the one before it.
    void ExpectInOrder(const std::string& asText, const std::vector<std::string>& avMarkers)
    {
        // End of the last match. The text before it is not searched again.
        size_t lPos = 0;
        for (const std::string& sMarker : avMarkers)
        {
            // Because the search moves on, a marker listed twice has to occur twice. The dashed
            // line, for example, is expected once after the opening title and again at the end of
            // the start-up log.
            size_t lFound = asText.find(sMarker, lPos);
            // A fatal assertion in a helper leaves only the helper; the calling test goes on. The
            // message shows just the part of the log that was still to be searched.
            ASSERT_NE(lFound, std::string::npos)
                << "'" << sMarker << "' missing or out of order in:\n"
                << asText.substr(lPos);
            lPos = lFound + sMarker.size();
        }
    }

    // The folder list file names folders relative to the working folder.
    class cWorkingDir
    {
    public:
        // The old folder is saved in the initializer list, before the body changes it. The working
        // folder belongs to the whole process, so objects of this class should live in as small a
        // scope as possible.
        explicit cWorkingDir(const std::string& asDir) : msOld(std::filesystem::current_path())
        {
            std::filesystem::current_path(asDir);
        }
        // Runs on every way out of the scope, including the early return of a failed ASSERT, so
        // later tests start in the original folder.
        ~cWorkingDir() { std::filesystem::current_path(msOld); }

    private:
        std::filesystem::path msOld;
    };

    // Members are destroyed after the destructor's body but before the base classes. Stopping the
    // engine in the body is therefore the last moment at which mLowLevelResources still exists; a
    // stop left to the base class would come too late.
    class ResourcesTest : public ::testing::Test, public vyrtest::cTestEngine
    {
    protected:
        // The resources' back end is a member here: the modules go before it.
        ~ResourcesTest() override { Stop(); }

        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // mpResources without checking it first.
        void SetUp() override
        {
            vyrtest::cTestEngineSetup setup;
            // Only the address is passed. The fixture keeps the object, and GetLowLevel is later
            // expected to return this same address.
            setup.mpLowLevelResources = &mLowLevelResources;
            ASSERT_TRUE(Start(setup)) << Failure();
        }

        // The flag is static and would otherwise stay on for the tests that follow the one that
        // sets it.
        void TearDown() override { iResourceBase::mbLogCreateAndDelete = false; }

        // Writes the file and indexes its folder (without sub-folders).
        std::string AddFile(const std::string& asRelPath, const std::string& asData)
        {
            // Missing parent folders are made first, since writing a file does not create them.
            // The full path is returned because several tests expect it in error messages. Lookup
            // by bare name also needs a call to IndexFolder.
            std::filesystem::path path = std::filesystem::path(mDir.Path()) / asRelPath;
            std::filesystem::create_directories(path.parent_path());
            EXPECT_TRUE(vyrtest::WriteFile(path.string(), asData));
            return path.string();
        }
        // Call this after the folder's files are written. The false leaves sub-folders out and
        // "*.*" is the file mask, so a file deeper down needs a call for its own folder.
        void IndexFolder(const std::string& asRelDir)
        {
            mpResources->AddResourceDir(W(mDir.File(asRelDir)), false, "*.*");
        }

        // Declared first, so it is built before and destroyed after the other members and can
        // still take their last messages.
        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        cTestLowLevelResources mLowLevelResources;
    };

    //------------------------------------------------------------------
    // Start-up and the low-level back end

    TEST_F(ResourcesTest, InitCreatesEveryManagerAndRegistersTheBackEndsLoaders)
    {
        // The fixture's SetUp has already initialized the module, so the start-up text is in the
        // log before the test body begins.
        ExpectInOrder(mLog.Text(),
                      {"Initializing Resources Module\n",
                       "--------------------------------------------------------\n",
                       " Creating loader handlers \n", " Creating resource managers\n",
                       " Adding loaders to handlers \n",
                       "--------------------------------------------------------\n\n"});

        EXPECT_NE(mpResources->GetImageManager(), nullptr);
        EXPECT_NE(mpResources->GetGpuShaderManager(), nullptr);
        EXPECT_NE(mpResources->GetParticleManager(), nullptr);
        EXPECT_NE(mpResources->GetSoundManager(), nullptr);
        EXPECT_NE(mpResources->GetFontManager(), nullptr);
        EXPECT_NE(mpResources->GetScriptManager(), nullptr);
        EXPECT_NE(mpResources->GetTextureManager(), nullptr);
        EXPECT_NE(mpResources->GetMaterialManager(), nullptr);
        EXPECT_NE(mpResources->GetMeshManager(), nullptr);
        EXPECT_NE(mpResources->GetSoundEntityManager(), nullptr);
        EXPECT_NE(mpResources->GetAnimationManager(), nullptr);
        EXPECT_NE(mpResources->GetVideoManager(), nullptr);
        EXPECT_NE(mpResources->GetEntFileManager(), nullptr);
        EXPECT_EQ(mpResources->GetLowLevelSystem(), mpLowLevelSystem);
        EXPECT_EQ(mpResources->GetLowLevel(), &mLowLevelResources);

        // The DDS loader is added first, so it is the one that reads "dds".
        cBitmapLoaderHandler* pBitmaps = mpResources->GetBitmapLoaderHandler();
        // This has to be fatal: the next line reads element 0, which an empty list does not have.
        ASSERT_FALSE(pBitmaps->GetSupportedTypes().empty());
        EXPECT_EQ(pBitmaps->GetSupportedTypes()[0], "dds");
        // The upper-case "DDS" shows that the extension is matched without regard to case. No such
        // file exists, as the choice rests on the name alone.
        EXPECT_NE(dynamic_cast<cBitmapLoaderDevilDDS*>(pBitmaps->GetLoaderForFile("a.DDS")),
                  nullptr);
        EXPECT_NE(pBitmaps->GetLoaderForFile("a.png"), nullptr);

        // The cache loader comes before the COLLADA loader, which writes its caches through it.
        cMeshLoaderHandler* pMeshes = mpResources->GetMeshLoaderHandler();
        // The list keeps the order in which the loaders were added. That order also matters for
        // names without extension, which are tried against it one by one.
        EXPECT_EQ(pMeshes->GetSupportedTypes(), (tStringVec{"msh", "anm", "dae", "dae_anim"}));
        auto* pCollada = dynamic_cast<cMeshLoaderCollada*>(pMeshes->GetLoaderForFile("a.dae"));
        ASSERT_NE(pCollada, nullptr);
        // Compares addresses: the COLLADA loader must use the very loader that the handler gives
        // for "msh", not a second one of the same type.
        EXPECT_EQ(pCollada->GetCacheLoader(), pMeshes->GetLoaderForFile("a.msh"));
        EXPECT_NE(pCollada->GetCacheLoader(), nullptr);
        EXPECT_TRUE(pCollada->GetUseCache());

        EXPECT_EQ(mpResources->GetWorldLoaderHandler()->GetSupportedTypes(), tStringVec{"map"});
        EXPECT_NE(mpResources->GetVideoLoaderHandler()->GetLoaderForFile("clip.ogv"), nullptr);
    }

    TEST_F(ResourcesTest, SoundManagerKeepsTheFormatsOfTheSoundDevice)
    {
        // Locals are destroyed in reverse order, so the module goes first, then the sound object,
        // then the device it was built on. Moving these lines would leave one of them pointing at
        // something already gone.
        cLowLevelSoundOpenAL lowLevelSound;
        cSound sound(&lowLevelSound);
        // A second module beside the fixture's, because this one needs a sound object at Init. It
        // shares the back end, which outlives both.
        cResources resources(&mLowLevelResources, nullptr);
        resources.Init(nullptr, mpSystem.get(), &sound, nullptr, nullptr, nullptr);
        EXPECT_EQ(resources.GetSoundManager()->GetFileFormats(), (tStringList{"WAV", "OGG"}));
    }

    TEST(LowLevelResourcesTest, CreatesAnEmptyDocumentWithTheRootName)
    {
        cLowLevelResourcesSDL lowLevel(nullptr);
        // There is no resources module here to take the document back, so the test owns it.
        std::unique_ptr<iXmlDocument> pDoc(lowLevel.CreateXmlDocument("Settings"));
        ASSERT_NE(pDoc, nullptr);
        EXPECT_NE(dynamic_cast<cXmlDocumentTiny*>(pDoc.get()), nullptr);
        EXPECT_EQ(pDoc->GetValue(), "Settings");
        EXPECT_TRUE(pDoc->GetChildList().empty());
    }

    //------------------------------------------------------------------
    // Resource folder list file

    TEST_F(ResourcesTest, FolderListFileIndexesItsFoldersInFileOrder)
    {
        // Both files called shared.txt hold the name of their own folder, so reading the one that
        // is found tells which folder won.
        AddFile("maps/shared.txt", "maps");
        AddFile("maps/deep/level.map", "x");
        AddFile("sounds/step.ogg", "x");
        AddFile("sounds/deep/far.ogg", "x");
        AddFile("textures/shared.txt", "textures");
        AddFile("textures/deep/wall.dds", "x");
        AddFile("nested/inner.txt", "x");
        // Six entries stand directly under the root. The tag name does not matter (Folder works
        // like Directory), a leading slash or backslash is allowed, and the Directory inside
        // another one is not read.
        AddFile("list.xml",
                "<Resources>\n"
                "  <Directory Path=\"/maps\" AddSubDirs=\"TRUE\"/>\n"
                "  <Directory Path=\"sounds\"><Directory Path=\"nested\"/></Directory>\n"
                "  <Folder Path=\"\\textures\" AddSubDirs=\"false\"/>\n"
                "  <Directory Path=\"\" AddSubDirs=\"true\"/>\n"
                "  <Directory AddSubDirs=\"true\"/>\n"
                "  <Directory Path=\"missing\"/>\n"
                "</Resources>\n");

        // Switched on before the load whose log lines are checked below. TearDown switches it off
        // again.
        iResourceBase::mbLogCreateAndDelete = true;
        // Must come before the load, as both "list.xml" and the folders named in it are given
        // relative to this folder.
        cWorkingDir cwd(mDir.Path());
        ASSERT_TRUE(mpResources->LoadResourceDirsFile("list.xml"));

        cFileSearcher* pSearcher = mpResources->GetFileSearcher();
        struct
        {
            const char* mpName;
            bool mbFound;
        } cases[] = {
            {"level.map", true},  // sub-folder of a folder with AddSubDirs
            {"step.ogg", true},   // plain folder
            {"far.ogg", false},   // sub-folder of a folder without AddSubDirs
            {"wall.dds", false},  // "false" keeps the sub-folders out too
            {"inner.txt", false}, // entries nested deeper are not folders
        };
        // An empty path means not found, so the negated empty() is compared with the expected
        // flag.
        for (const auto& c : cases)
            EXPECT_EQ(!pSearcher->GetFilePath(c.mpName).empty(), c.mbFound) << c.mpName;

        // Folders are indexed in file order: the first folder's file of a name wins.
        EXPECT_EQ(vyrtest::ReadFile(cString::To8Char(pSearcher->GetFilePath("shared.txt"))),
                  "maps");

        // The leading slash is dropped, empty and missing paths are skipped without a line, and
        // a folder that is not there is still added (and finds nothing).
        std::string sLog = mLog.Text();
        ExpectInOrder(sLog,
                      {" Added resource directory 'maps'\n", " Added resource directory 'sounds'\n",
                       " Added resource directory 'textures'\n",
                       " Added resource directory 'missing'\n"});
        // Of the six top-level entries, the one with an empty path and the one without a path are
        // dropped, which leaves four. The count would also catch the nested entry being added by
        // mistake.
        EXPECT_EQ(CountOf(sLog, " Added resource directory"), 4);
        EXPECT_EQ(CountOf(sLog, "ERROR"), 0);
    }

    TEST_F(ResourcesTest, UnreadableFolderListFileFailsAndKeepsTheFoldersAdded)
    {
        AddFile("old/kept.txt", "x");
        IndexFolder("old");
        // The Directory element is never closed, so the file can be opened but not parsed.
        AddFile("broken.xml", "<Resources><Directory Path=\"old\"></Resources>");

        cWorkingDir cwd(mDir.Path());
        // One file fails on opening and the other on parsing. The caller gets false and the same
        // message for both.
        for (const char* pFile : {"absent.xml", "broken.xml"})
        {
            EXPECT_FALSE(mpResources->LoadResourceDirsFile(pFile));
            EXPECT_TRUE(
                mLog.Contains(std::string("ERROR: Couldn't load XML file '") + pFile + "'!\n"))
                << pFile;
        }
        // Still found after two failed loads: a failure does not empty the folder index. Only the
        // explicit clear below does that.
        EXPECT_FALSE(mpResources->GetFileSearcher()->GetFilePath("kept.txt").empty());

        mpResources->ClearResourceDirs();
        EXPECT_TRUE(mpResources->GetFileSearcher()->GetFilePath("kept.txt").empty());
    }

    //------------------------------------------------------------------
    // XML documents and binary buffers

    TEST_F(ResourcesTest, XmlDocumentsStayWithTheModuleUntilGivenBack)
    {
        AddFile("data/a.xml", "<Root><Child Name=\"one\"/></Root>");
        AddFile("data/b.xml", "<Other/>");
        IndexFolder("data");

        iXmlDocument* pA = mpResources->LoadXmlDocument("a.xml");
        // The file on disk is "b.xml", so lookup by name ignores case.
        iXmlDocument* pB = mpResources->LoadXmlDocument("B.XML");
        ASSERT_NE(pA, nullptr);
        ASSERT_NE(pB, nullptr);
        EXPECT_EQ(pA->GetValue(), "Root");
        ASSERT_NE(pA->GetFirstElement("Child"), nullptr);
        // The module lists every document it has loaded. The returned pointers stay valid until
        // they are given back or the module goes.
        EXPECT_EQ(mpResources->GetXmlDocuments().size(), 2u);

        mpResources->DestroyXmlDocument(pA);
        EXPECT_EQ(mpResources->GetXmlDocuments(), std::list<iXmlDocument*>{pB});

        // A document made elsewhere is deleted too, and the list is left alone.
        mpResources->DestroyXmlDocument(new cLoggedXmlDocument("Loose"));
        mpResources->DestroyXmlDocument(nullptr);
        EXPECT_EQ(mpResources->GetXmlDocuments().size(), 1u);
        // One line for pA and one for the loose document. The null call deletes nothing and is
        // allowed.
        EXPECT_EQ(mLog.Count("[deleted document]"), 2);

        // pB is never given back: the module deletes it.
        mpResources.reset();
        EXPECT_EQ(mLog.Count("[deleted document]"), 3);
    }

    TEST_F(ResourcesTest, XmlDocumentFailuresGiveNullAndHoldNothing)
    {
        // Open has no end tag, so the document object is created first and then fails to parse,
        // which is the path that could leave it behind.
        std::string sBroken = AddFile("data/broken.xml", "<Root><Open></Root>");
        IndexFolder("data");

        EXPECT_EQ(mpResources->LoadXmlDocument("nothere.xml"), nullptr);
        EXPECT_TRUE(mLog.Contains("ERROR: Could not load XML document 'nothere.xml'\n"));

        EXPECT_EQ(mpResources->LoadXmlDocument("broken.xml"), nullptr);
        // The parser's message comes first, then the module's own, and only then is the half-read
        // document deleted. The caller gets null and has nothing to free.
        ExpectInOrder(mLog.Text(), {"Failed parsing of XML document " + sBroken + " in line",
                                    "ERROR: Could not parse/load XML from " + sBroken + "\n",
                                    "[deleted document]"});
        EXPECT_TRUE(mpResources->GetXmlDocuments().empty());
    }

    TEST_F(ResourcesTest, BinaryBuffersStayWithTheModuleUntilGivenBack)
    {
        // The length is passed because of the zero byte: built from the literal alone, the string
        // would end after two bytes. Size 4 and the value 3 at index 3 then prove that reading
        // goes on past the zero.
        AddFile("data/one.bin", std::string("\x01\x02\x00\x03", 4));
        std::string sGone = AddFile("data/gone.bin", "x");
        IndexFolder("data");

        cBinaryBuffer* pOne = mpResources->LoadBinaryBuffer("one.bin");
        ASSERT_NE(pOne, nullptr);
        ASSERT_EQ(pOne->GetSize(), 4u);
        EXPECT_EQ(pOne->GetDataPointer()[3], 3);
        // Loading the same file twice gives two separate buffers, unlike scripts and animations,
        // which are shared. Each one has to be given back on its own.
        cBinaryBuffer* pTwo = mpResources->LoadBinaryBuffer("one.bin");
        ASSERT_NE(pTwo, nullptr);
        EXPECT_NE(pTwo, pOne);
        EXPECT_EQ(mpResources->GetBinaryBuffers().size(), 2u);

        mpResources->DestroyBinaryBuffer(pOne);
        EXPECT_EQ(mpResources->GetBinaryBuffers(), std::list<cBinaryBuffer*>{pTwo});
        mpResources->DestroyBinaryBuffer(new cBinaryBuffer());
        mpResources->DestroyBinaryBuffer(nullptr);
        EXPECT_EQ(mpResources->GetBinaryBuffers().size(), 1u);

        EXPECT_EQ(mpResources->LoadBinaryBuffer("nothere.bin"), nullptr);
        EXPECT_TRUE(mLog.Contains("ERROR: Could not find filepath for binary buffer "
                                  "'nothere.bin'\n"));

        // Indexed, but gone by the time it is read.
        std::filesystem::remove(sGone);
        // The index still knows the path, so lookup succeeds and reading fails. That is why this
        // message has the full path, while the one for an unknown name has only the name.
        EXPECT_EQ(mpResources->LoadBinaryBuffer("gone.bin"), nullptr);
        EXPECT_TRUE(mLog.Contains("ERROR: Could not load binary file from " + sGone + "\n"));
        EXPECT_EQ(mpResources->GetBinaryBuffers().size(), 1u);
        // pTwo is deleted with the module (the sanitizer build checks for leaks).
    }

    //------------------------------------------------------------------
    // Language files

    TEST_F(ResourcesTest, TranslateWithoutLanguageFileGivesEmptyText)
    {
        // With no language file at all the result is empty and nothing is logged. Once a file is
        // loaded, a missing category or entry does give a warning.
        EXPECT_EQ(mpResources->Translate("Menu", "Start"), L"");
        EXPECT_FALSE(mLog.Contains("WARNING"));
    }

    TEST_F(ResourcesTest, LanguageFilesAddUpAndTheFirstDefinitionWins)
    {
        AddFile("extra/bonus.txt", "x");
        std::string sFirst =
            AddFile("first.lang", "<LANGUAGE>\n"
                                  "  <RESOURCES><Directory Path=\"/extra\"/></RESOURCES>\n"
                                  "  <CATEGORY Name=\"Menu\">\n"
                                  "    <Entry Name=\"Start\">Begin</Entry>\n"
                                  "  </CATEGORY>\n"
                                  "</LANGUAGE>\n");
        std::string sSecond =
            AddFile("second.lang", "<LANGUAGE>\n"
                                   "  <CATEGORY Name=\"Menu\">\n"
                                   "    <Entry Name=\"Start\">Go</Entry>\n"
                                   "    <Entry Name=\"Quit\">Leave</Entry>\n"
                                   "  </CATEGORY>\n"
                                   "  <CATEGORY Name=\"Hud\"><Entry Name=\"Hp\">Health</Entry>"
                                   "</CATEGORY>\n"
                                   "</LANGUAGE>\n");

        // The language file's folders, relative to the working folder, go to this module's
        // file searcher.
        {
            cWorkingDir cwd(mDir.Path());
            // The flag is true only for this file, the one with a RESOURCES block. Its path is
            // absolute, but the folder inside it is relative, so the working folder is switched
            // just for this call.
            ASSERT_TRUE(mpResources->AddLanguageFile(sFirst, true));
        }
        EXPECT_FALSE(mpResources->GetFileSearcher()->GetFilePath("bonus.txt").empty());
        ASSERT_TRUE(mpResources->AddLanguageFile(sSecond, false));
        // The failed load must not disturb the texts already there, which the table below then
        // checks.
        EXPECT_FALSE(mpResources->AddLanguageFile(mDir.File("absent.lang"), false));

        struct
        {
            const char* mpCategory;
            const char* mpEntry;
            const wchar_t* mpText;
            const char* mpWarning;
        } cases[] = {
            {"Menu", "Start", L"Begin", nullptr},
            {"Menu", "Quit", L"Leave", nullptr},
            {"Hud", "Hp", L"Health", nullptr},
            {"Menu", "Load", L"", "WARNING: Could not find language file entry 'Load'\n"},
            {"Options", "Start", L"", "WARNING: Could not find language file category 'Options'\n"},
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ(mpResources->Translate(c.mpCategory, c.mpEntry), c.mpText)
                << c.mpCategory << "/" << c.mpEntry;
            // Rows without a warning check the text only. The log keeps growing, so a warning is
            // looked for anywhere in it.
            if (c.mpWarning != nullptr)
            {
                EXPECT_TRUE(mLog.Contains(c.mpWarning)) << c.mpWarning;
            }
        }

        // Cleared, there is nothing to translate until a file is added again, which then
        // starts afresh.
        mpResources->ClearTranslations();
        EXPECT_EQ(mpResources->Translate("Menu", "Start"), L"");
        ASSERT_TRUE(mpResources->AddLanguageFile(sSecond, false));
        // "Go" was hidden by "Begin" while first.lang was loaded. After the clear, second.lang is
        // the first to define the entry, so its own text shows.
        EXPECT_EQ(mpResources->Translate("Menu", "Start"), L"Go");
    }

    //------------------------------------------------------------------
    // Entity and area loaders

    template <class LOADER> struct cLoaderCalls;
    // The general template has no body, so using the shared check with a loader type that is not
    // listed here fails to compile. Each specialization maps the common names Add, Get and Warning
    // to the module's calls for one kind of loader.
    template <> struct cLoaderCalls<cLoggedEntityLoader>
    {
        static void Add(cResources* apRes, iMapDataLoader* apLoader, bool abDefault)
        {
            // The downcast is valid because CheckLoaderLookup passes only LOADER objects or null,
            // and a null pointer stays null through the cast.
            apRes->AddEntityLoader(static_cast<iEntityLoader*>(apLoader), abDefault);
        }
        static iMapDataLoader* Get(cResources* apRes, const tString& asType)
        {
            return apRes->GetEntityLoader(asType);
        }
        static std::string Warning(const std::string& asType)
        {
            return "WARNING: No loader for type '" + asType + "' found!\n";
        }
    };
    template <> struct cLoaderCalls<cLoggedAreaLoader>
    {
        static void Add(cResources* apRes, iMapDataLoader* apLoader, bool abDefault)
        {
            apRes->AddAreaLoader(static_cast<iAreaLoader*>(apLoader), abDefault);
        }
        static iMapDataLoader* Get(cResources* apRes, const tString& asType)
        {
            return apRes->GetAreaLoader(asType);
        }
        static std::string Warning(const std::string& asType)
        {
            return "WARNING: No loader for area type '" + asType + "' found!\n";
        }
    };

    // Runs the same steps for both kinds of loader. The order matters, because the log and the
    // registered loaders carry over from one step to the next. On return the module owns all three
    // loaders, and the caller resets it to count their deletions.
    template <class LOADER> void CheckLoaderLookup(cResources* apRes, vyrtest::LogCapture& aLog)
    {
        typedef cLoaderCalls<LOADER> tCalls;
        // Bare pointers on purpose: Add hands the objects to the module, and the test keeps the
        // addresses only to compare them.
        LOADER* pDoor = new LOADER("Door");
        LOADER* pLamp = new LOADER("Lamp");
        tCalls::Add(apRes, pDoor, false);
        tCalls::Add(apRes, pLamp, false);
        // Null is accepted and ignored even when marked as default. The lookup of "door" below
        // still finds no default to fall back on.
        tCalls::Add(apRes, nullptr, true);

        EXPECT_EQ(tCalls::Get(apRes, "Door"), pDoor);
        EXPECT_EQ(tCalls::Get(apRes, "Lamp"), pLamp);
        // Must be checked before the first failed lookup, since a warning stays in the log from
        // then on.
        EXPECT_FALSE(aLog.Contains("WARNING"));

        // Names match exactly; without a default an unknown type gives null.
        EXPECT_EQ(tCalls::Get(apRes, "door"), nullptr);
        EXPECT_TRUE(aLog.Contains(tCalls::Warning("door")));
        EXPECT_FALSE(aLog.Contains("Using default loader!"));

        // A second loader of a taken name is not found by name but may become the default.
        LOADER* pOtherDoor = new LOADER("Door");
        tCalls::Add(apRes, pOtherDoor, true);
        EXPECT_EQ(tCalls::Get(apRes, "Door"), pDoor);
        // No loader is called "Chest", so the default answers. It is the second "Door" loader,
        // which its own name does not reach.
        EXPECT_EQ(tCalls::Get(apRes, "Chest"), pOtherDoor);
        ExpectInOrder(aLog.Text(), {tCalls::Warning("Chest"), "Using default loader!\n"});

        // Adding a stored loader again neither replaces nor doubles it.
        tCalls::Add(apRes, pLamp, true);
        // The default moves from the second "Door" loader to "Lamp", while the three stored
        // loaders stay as they are.
        EXPECT_EQ(tCalls::Get(apRes, "Chest"), pLamp);
    }

    TEST_F(ResourcesTest, EntityLoadersAreFoundByExactTypeOrFallBackToTheDefault)
    {
        CheckLoaderLookup<cLoggedEntityLoader>(mpResources.get(), mLog);
        mpResources.reset();
        // Every loader handed over is deleted once: the two "Door" loaders and "Lamp".
        EXPECT_EQ(mLog.Count("[deleted entity loader Door]"), 2);
        // Added twice but stored once, so one deletion is expected. A second would mean the object
        // had been freed twice.
        EXPECT_EQ(mLog.Count("[deleted entity loader Lamp]"), 1);
    }

    TEST_F(ResourcesTest, AreaLoadersAreFoundByExactTypeOrFallBackToTheDefault)
    {
        CheckLoaderLookup<cLoggedAreaLoader>(mpResources.get(), mLog);
        mpResources.reset();
        EXPECT_EQ(mLog.Count("[deleted area loader Door]"), 2);
        EXPECT_EQ(mLog.Count("[deleted area loader Lamp]"), 1);
    }

    //------------------------------------------------------------------
    // Shut-down

    TEST_F(ResourcesTest, ShutDownFreesEverythingInItsOrder)
    {
        // Puts something into each store, so that the shut-down has real objects to free. The
        // buffer and the language texts have no marker in the list below; the others do.
        AddFile("data/held.xml", "<Held/>");
        AddFile("data/held.bin", "bytes");
        std::string sLang = AddFile("text.lang", "<LANGUAGE><CATEGORY Name=\"A\"><Entry "
                                                 "Name=\"B\">C</Entry></CATEGORY></LANGUAGE>");
        IndexFolder("data");
        ASSERT_NE(mpResources->LoadXmlDocument("held.xml"), nullptr);
        ASSERT_NE(mpResources->LoadBinaryBuffer("held.bin"), nullptr);
        ASSERT_TRUE(mpResources->AddLanguageFile(sLang, false));
        mpResources->AddAreaLoader(new cLoggedAreaLoader("Ladder"), false);
        mpResources->AddEntityLoader(new cLoggedEntityLoader("Prop"), true);
        // The handler takes over the loader. These four are expected to go after all managers are
        // done, so that managers can still reach their loaders while they free resources.
        mpResources->GetMeshLoaderHandler()->AddLoader(new cLoggedLoader("mesh loader"));
        mpResources->GetBitmapLoaderHandler()->AddLoader(new cLoggedLoader("bitmap loader"));
        mpResources->GetWorldLoaderHandler()->AddLoader(new cLoggedLoader("world loader"));
        mpResources->GetVideoLoaderHandler()->AddLoader(new cLoggedLoader("video loader"));

        // Destroys the module at once instead of waiting for the fixture, so that the log can be
        // read while the test is still running.
        mpResources.reset();

        std::string sLog = mLog.Text();
        // Cut at the shut-down title, because the start-up text also contains the dashed line and
        // a match there would prove nothing about this order.
        ExpectInOrder(sLog.substr(sLog.find("Exiting Resources Module")),
                      {"Exiting Resources Module\n",
                       "--------------------------------------------------------\n",
                       "[deleted entity loader Prop]\n",
                       "[deleted area loader Ladder]\n",
                       "[deleted document]\n",
                       " Done with fonts\n",
                       " Done with scripts\n",
                       " Done with particles\n",
                       " Done with sounds\n",
                       " Done with meshes\n",
                       " Done with materials\n",
                       " Done with Gpu programs\n",
                       " Done with images\n",
                       " Destroyed all textures\n",
                       " Done with sound entities\n",
                       " Done with animations\n",
                       " Done with ent files\n",
                       " All resources deleted\n",
                       "[deleted mesh loader]\n",
                       "[deleted bitmap loader]\n",
                       "[deleted world loader]\n",
                       "[deleted video loader]\n",
                       "--------------------------------------------------------\n\n"});
    }

    //------------------------------------------------------------------
    // Scripts

    TEST_F(ResourcesTest, ScriptsAreSharedByFileAndFreedWithTheirLastUser)
    {
        // Both scripts lie in the indexed folder. The second has a body that does not compile, so
        // it is found but cannot be built.
        AddFile("maps/level.hps", "int gValue = 1;\nvoid OnStart() { gValue = 2; }\n");
        AddFile("maps/broken.hps", "void OnStart() { nothing here }\n");
        IndexFolder("maps");
        cScriptManager* pManager = mpResources->GetScriptManager();

        // The extension is replaced, not appended.
        iScript* pScript = pManager->CreateScript("level.map");
        ASSERT_NE(pScript, nullptr);
        // A handle of zero or more means that the function exists, which shows that the script was
        // really built and not just registered.
        EXPECT_GE(pScript->GetFuncHandle("OnStart"), 0);
        // "level.map" and "level" both lead to "level.hps", so the second call returns the same
        // object and raises its user count from 1 to 2.
        EXPECT_EQ(pManager->CreateScript("level"), pScript);
        EXPECT_EQ(pScript->GetUserCount(), 2);

        pManager->Destroy(pScript);
        // The first Destroy only lowers the count from 2 to 1, so the script is still registered
        // and pScript may still be used.
        EXPECT_EQ(pManager->GetResource(pScript->GetFullPath()), pScript);
        // The count reaches 0 and the script is deleted. pScript must not be used after this line.
        pManager->Destroy(pScript);
        EXPECT_FALSE(pManager->GetResourceBaseIterator().HasNext());

        EXPECT_EQ(pManager->CreateScript("nothere"), nullptr);
        EXPECT_TRUE(mLog.Contains("ERROR: Couldn't create script 'nothere.hps'\n"));

        tString sOutput;
        // The optional string receives the build messages, so a caller can show them without
        // searching the log.
        EXPECT_EQ(pManager->CreateScript("broken", &sOutput), nullptr);
        EXPECT_FALSE(sOutput.empty());
        EXPECT_TRUE(mLog.Contains("Couldn't build script"));
        // The script that failed to build is not left registered with the manager.
        EXPECT_FALSE(pManager->GetResourceBaseIterator().HasNext());
    }

    //------------------------------------------------------------------
    // Animations

    // Reads "fakeanim" files as animations of length 2.
    class cFakeAnimationLoader : public iMeshLoader
    {
    public:
        // Its own extension keeps this loader apart from the real ones, so that a "fakeanim" file
        // can reach no other loader.
        cFakeAnimationLoader() : iMeshLoader(nullptr) { AddSupportedExtension("fakeanim"); }
        cMesh* LoadMesh(const tWString&, unsigned int) override { return nullptr; }
        bool SaveMesh(cMesh*, const tWString&) override { return false; }
        cAnimation* LoadAnimation(const tWString& asFile) override
        {
            // Counts real loads, which lets the test tell a shared animation from one that was
            // read again.
            ++mlLoads;
            // Made from the path alone; the file's contents are never read. The new animation
            // passes to the caller.
            cAnimation* pAnim = new cAnimation("anim", asFile, cString::To8Char(asFile));
            pAnim->SetLength(2.0f);
            return pAnim;
        }
        bool SaveAnimation(cAnimation*, const tWString&) override { return false; }

        // Opens up the inherited pointer, so the test can see that adding the loader to the
        // handler also gave it the animation manager.
        cAnimationManager* GetAnimationManager() const { return mpAnimationManager; }
        int mlLoads = 0;
    };

    TEST_F(ResourcesTest, AnimationsAreSharedAndReleasedThroughTheirStates)
    {
        // The handler owns the loader from the next line on. The pointer stays usable because the
        // module lives to the end of the test.
        cFakeAnimationLoader* pLoader = new cFakeAnimationLoader();
        mpResources->GetMeshLoaderHandler()->AddLoader(pLoader);
        cAnimationManager* pManager = mpResources->GetAnimationManager();
        EXPECT_EQ(pLoader->GetAnimationManager(), pManager);

        // The file only has to exist to be found, as the fake loader ignores its contents. The
        // other one goes to the real cache loader, which cannot make an animation of it.
        AddFile("anims/walk.fakeanim", "x");
        AddFile("anims/run.anm", "x");
        IndexFolder("anims");

        // Without extension the handler's extensions are tried in order.
        cAnimation* pWalk = pManager->CreateAnimation("walk");
        ASSERT_NE(pWalk, nullptr);
        // Both spellings lead to the same file, so there is one load but two users. Each
        // CreateAnimation call adds a user that must be released later.
        EXPECT_EQ(pManager->CreateAnimation("walk.fakeanim"), pWalk);
        EXPECT_EQ(pLoader->mlLoads, 1);
        EXPECT_EQ(pWalk->GetUserCount(), 2);

        // A state releases its user through the manager; the last one deletes the animation.
        {
            // The state takes over one of the two existing users and adds none of its own: the
            // count goes from 2 to 1 when it leaves the scope.
            cAnimationState state(pWalk, "Walk", pManager);
            EXPECT_FLOAT_EQ(state.GetLength(), 2.0f);
        }
        EXPECT_EQ(pWalk->GetUserCount(), 1);
        {
            // Takes over the last user. When this state ends, the animation is deleted and pWalk
            // no longer points at anything valid.
            cAnimationState state(pWalk, "Walk", pManager);
        }
        EXPECT_FALSE(pManager->GetResourceBaseIterator().HasNext());

        struct
        {
            const char* mpName;
            const char* mpError;
        } failures[] = {
            {"jump", "ERROR: Couldn't find animation file 'jump' in any supported format!\n"},
            {"jump.anm", "ERROR: Couldn't create animation 'jump.anm'\n"},
            // Found, but the cache loader cannot read it yet.
            {"run", "ERROR: Couldn't create animation 'run.anm'\n"},
        };
        for (const auto& f : failures)
        {
            // Without extension, "jump" fails in the search for a file. "jump.anm" and "run" fail
            // at the creation step, and for "run" the message already has the extension that was
            // found.
            EXPECT_EQ(pManager->CreateAnimation(f.mpName), nullptr) << f.mpName;
            EXPECT_TRUE(mLog.Contains(f.mpError)) << f.mpError;
        }
        // None of the failed attempts leaves an entry in the manager, whichever step it failed at.
        EXPECT_FALSE(pManager->GetResourceBaseIterator().HasNext());
    }
} // namespace
