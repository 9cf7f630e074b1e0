/*
 * Checks how a loader handler picks a loader from a file name's extension, and what it does when
 * none fits. Test loaders hold a name and a list of extensions, count their setup and report their
 * deletion, so choice, setup and ownership can all be seen from outside. The handler lower-cases
 * the file's extension and asks its loaders in the order they were added, while the loaders
 * compare exactly.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderHandler.h"

using namespace vyr;

namespace
{
    // apDeleted may be null. If given, it has to outlive the loader, whose destructor appends the
    // name to it.
    class cTestLoader : public iResourceLoader
    {
    public:
        cTestLoader(const tString& asName, const tStringVec& avExt, tStringVec* apDeleted)
            : msName(asName), mpDeleted(apDeleted)
        {
            for (const tString& sExt : avExt)
                AddSupportedExtension(sExt);
        }
        ~cTestLoader() override
        {
            if (mpDeleted != nullptr)
                mpDeleted->push_back(msName);
        }

        tString msName;
        int mlSetupCalls = 0;

    private:
        tStringVec* mpDeleted;
    };

    // The casts here and in PickedBy hold because the tests add no other kind of loader. A null
    // loader must not get as far as SetupLoader, which would write through it.
    class cTestHandler : public iResourceLoaderHandler
    {
    protected:
        void SetupLoader(iResourceLoader* apLoader) override
        {
            ++static_cast<cTestLoader*>(apLoader)->mlSetupCalls;
        }
    };

    // Loader name picked for a file, or "" for none.
    tString PickedBy(cTestHandler& aHandler, const tString& asFile)
    {
        iResourceLoader* pLoader = aHandler.GetLoaderForFile(asFile);
        return pLoader != nullptr ? static_cast<cTestLoader*>(pLoader)->msName : tString();
    }
} // namespace

TEST(ResourceLoaderTest, IsSupportedMatchesExactly)
{
    cTestLoader loader("img", {"png", "jpg"}, nullptr);
    EXPECT_TRUE(loader.IsSupported("png"));
    EXPECT_TRUE(loader.IsSupported("jpg"));
    // A loader doesn't fold case. That is the handler's part, done on the file's extension before
    // it asks.
    EXPECT_FALSE(loader.IsSupported("PNG"));
    EXPECT_FALSE(loader.IsSupported("pn"));
    EXPECT_FALSE(loader.IsSupported("pngx"));
    EXPECT_FALSE(loader.IsSupported(""));
}

TEST(ResourceLoaderTest, HandlerPicksFirstLoaderForTheLowerCasedExtension)
{
    vyrtest::LogCapture log;
    // Declared outside the handler's scope, since the loaders write to it while the handler is
    // being destroyed.
    tStringVec vDeleted;
    {
        cTestHandler handler;
        auto* pDds = new cTestLoader("dds", {"dds"}, &vDeleted);
        auto* pImg = new cTestLoader("img", {"png", "jpg", "dds"}, &vDeleted);
        auto* pCaps = new cTestLoader("caps", {"TGA"}, &vDeleted);
        handler.AddLoader(pDds);
        handler.AddLoader(pImg);
        handler.AddLoader(pCaps);
        // Ignored: the list of supported types below gains nothing from it.
        handler.AddLoader(nullptr);

        EXPECT_EQ(pDds->mlSetupCalls, 1);
        EXPECT_EQ(pImg->mlSetupCalls, 1);
        // Extensions are listed as registered: "dds" appears twice because two loaders have it,
        // and "TGA" keeps its capitals.
        EXPECT_EQ(handler.GetSupportedTypes(), (tStringVec{"dds", "png", "jpg", "dds", "TGA"}));

        struct cCase
        {
            const char* msFile;
            const char* msLoader;
        };
        // "a.dds" fits two loaders and goes to the one added first. "archive.tar.dds" counts from
        // its last dot, and the dot in "dir.v2" plays no part.
        const cCase vCases[] = {
            {"Textures/Wall.PNG", "img"},
            {"a.dds", "dds"},
            {"dir.v2/b.JpG", "img"},
            {"archive.tar.dds", "dds"},
            {"/abs/path/c.png", "img"},
            // Only the file's extension is lower-cased, so a capital registration never wins.
            {"d.TGA", ""},
            {"d.tga", ""},
        };
        for (const cCase& c : vCases)
            EXPECT_EQ(PickedBy(handler, c.msFile), c.msLoader) << c.msFile;

        EXPECT_EQ(handler.GetLoaderForFile(tWString(L"Maps/Wall.Png")), pImg);
        EXPECT_TRUE(vDeleted.empty());
    }
    // The handler owns its loaders and deletes them in the order they were added.
    EXPECT_EQ(vDeleted, (tStringVec{"dds", "img", "caps"}));
}

// The error line names the extension as it was looked up, so "XYZ" is reported as 'xyz'. A dot in
// a folder name gives no extension.
TEST(ResourceLoaderTest, FileWithoutLoaderFailsWithErrorLine)
{
    struct cCase
    {
        const char* msFile;
        const char* msLine;
    };
    const cCase vCases[] = {
        {"model.XYZ", "ERROR: No loader for file extension 'xyz' found!\n"},
        {"README", "ERROR: No loader for file extension '' found!\n"},
        {"dir.d/noext", "ERROR: No loader for file extension '' found!\n"},
    };

    cTestHandler handler;
    handler.AddLoader(new cTestLoader("img", {"png"}, nullptr));
    for (const cCase& c : vCases)
    {
        // A fresh capture for each case, so the whole text can be compared and a second line would
        // fail the test.
        vyrtest::LogCapture log;
        EXPECT_EQ(handler.GetLoaderForFile(c.msFile), nullptr) << c.msFile;
        EXPECT_EQ(log.Text(), c.msLine) << c.msFile;
    }

    // Wide names outside the byte range have no usable extension either.
    vyrtest::LogCapture log;
    EXPECT_EQ(handler.GetLoaderForFile(tWString(L"\x4e2d.png")), nullptr);
    EXPECT_EQ(log.Text(), "ERROR: No loader for file extension '' found!\n");

    // A handler without loaders also answers null.
    cTestHandler empty;
    EXPECT_EQ(empty.GetLoaderForFile("a.png"), nullptr);
}

TEST(ResourceLoaderTest, LoaderForTheEmptyExtensionTakesNamesWithoutDot)
{
    cTestHandler handler;
    // An empty extension can be registered like any other, so a name without a dot is no error by
    // itself; it fails just when no loader claims it.
    handler.AddLoader(new cTestLoader("bare", {""}, nullptr));
    EXPECT_EQ(PickedBy(handler, "README"), "bare");
}
