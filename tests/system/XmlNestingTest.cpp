// The nesting scan that keeps deeply nested files away from the recursive XML reader.
#include "system/XmlNesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LogCapture.h"
#include "TestSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "resources/ConfigFile.h"
#include "resources/LanguageFile.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    int Depth(const std::string& asText)
    {
        return cXmlNesting::MaxDepth(asText.data(), asText.size());
    }

    std::string Nested(int alDepth, bool abClosed)
    {
        std::string sText;
        for (int i = 0; i < alDepth; ++i)
            sText += "<a>";
        if (abClosed)
            for (int i = 0; i < alDepth; ++i)
                sText += "</a>";
        return sText;
    }
} // namespace

TEST(XmlNestingTest, CountsOpenElementsAndSkipsWhatIsNoElement)
{
    const struct
    {
        const char* mpText;
        int mlDepth;
    } vCases[] = {
        {"", 0},
        {"plain text", 0},
        {"<a/>", 1}, // an empty element costs the parser a level too
        {"<a></a>", 1},
        {"<?xml version=\"1.0\"?><a><b/><c><d x=\"1\"/></c></a>", 3},
        {"<a><b><c>", 3}, // never closed: open to the end
        {"<a><!-- <b><c><d> --></a>", 1},
        {"<a><![CDATA[<b><c>]]></a>", 1},
        {"<!DOCTYPE a><a></a>", 1},
        {"<a x=\"/>\" y='>'><b></b></a>", 2},
        {"</a></a><b>", 1}, // stray closers do not go below 0
        {"<a x=\"unterminated", 1},
        // Runs of text, values, comments and CDATA with the bytes that break such runs.
        {"<a>x &amp; y &#x41; caf\xc3\xa9 <b/> z</a>", 2},
        {"<a x='1 &lt; 2' y=\"caf\xc3\xa9\" z=\"'\"><b/></a>", 2},
        {"<a><!-- - -- -> --><b/></a>", 2},
        {"<a><![CDATA[ ] ]] ]>]]><b/></a>", 2},
        {"<a>< b><c/></a>", 2},
    };
    for (const auto& c : vCases)
        EXPECT_EQ(c.mlDepth, Depth(c.mpText)) << c.mpText;
    EXPECT_EQ(5000, Depth(Nested(5000, true)));
    EXPECT_EQ(5000, Depth(Nested(5000, false)));
}

TEST(XmlNestingTest, FilesAreJudgedFromTheirStartAndLeftThere)
{
    vyrtest::TempDir dir;
    const std::string sFlat = dir.File("flat.xml");
    const std::string sDeep = dir.File("deep.xml");
    ASSERT_TRUE(
        vyrtest::WriteFile(sFlat, "<Root>" + Nested(cXmlNesting::kMaxDepth - 1, true) + "</Root>"));
    ASSERT_TRUE(vyrtest::WriteFile(sDeep, "<Root>" + Nested(100000, false)));

    EXPECT_TRUE(cXmlNesting::FileWithin(cString::To16Char(sFlat)));
    EXPECT_FALSE(cXmlNesting::FileWithin(cString::To16Char(sDeep)));
    EXPECT_FALSE(cXmlNesting::FileWithin(cString::To16Char(dir.File("missing.xml"))));
    EXPECT_TRUE(cXmlNesting::FileWithin(cString::To16Char(sFlat), cXmlNesting::kMaxDepth));
    EXPECT_FALSE(cXmlNesting::FileWithin(cString::To16Char(sFlat), cXmlNesting::kMaxDepth - 1));

    FILE* pFile = std::fopen(sFlat.c_str(), "rb");
    ASSERT_NE(nullptr, pFile);
    ASSERT_EQ(0, std::fseek(pFile, 10, SEEK_SET));
    EXPECT_TRUE(cXmlNesting::FileWithin(pFile));
    EXPECT_EQ(0L, std::ftell(pFile));
    std::fclose(pFile);
    EXPECT_FALSE(cXmlNesting::FileWithin(static_cast<FILE*>(nullptr)));
}

TEST(XmlNestingTest, TheEnginesXmlReadersRefuseADeepFileAndKeepWhatTheyHeld)
{
    // A few hundred kilobytes of open tags would overflow the parser's stack.
    vyrtest::TempDir dir;
    const std::string sDeep = dir.File("deep.xml");
    ASSERT_TRUE(vyrtest::WriteFile(sDeep, "<Root>" + Nested(200000, false)));
    const std::string sConfig = dir.File("settings.cfg");
    ASSERT_TRUE(vyrtest::WriteFile(sConfig, "<Screen Width=\"1024\"/>"));

    vyrtest::LogCapture log;
    cXmlDocumentTiny doc("");
    EXPECT_FALSE(doc.CreateFromFile(cString::To16Char(sDeep)));

    cConfigFile config(cString::To16Char(sConfig));
    ASSERT_TRUE(config.Load());
    ASSERT_TRUE(vyrtest::WriteFile(sConfig, "<Screen Width=\"1\"/>" + Nested(200000, false)));
    EXPECT_FALSE(config.Load());
    EXPECT_EQ(1024, config.GetInt("Screen", "Width", 800));

    cLanguageFile language(nullptr);
    EXPECT_FALSE(language.AddFromFile(sDeep, false));

    EXPECT_TRUE(log.Contains("elements nest deeper than")) << log.Text();
}
