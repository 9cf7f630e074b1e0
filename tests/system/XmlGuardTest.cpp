// The nesting guard against TinyXML itself: on every crafted text the guard's depth is never
// below the depth of the tree TinyXML builds (a failed parse keeps what it had built, so that
// is as deep as its recursion went), and equal to it wherever TinyXML parses without error.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "Mutation.h"
#include "TestSupport.h"
#include "system/String.h"
#include "system/XmlFile.h"
#include "system/XmlNesting.h"

using namespace vyr;

namespace
{
    // Element levels of the tree, without recursing (a test text may be deep).
    int TreeDepth(const TiXmlNode* apRoot)
    {
        int lMax = 0;
        std::vector<std::pair<const TiXmlNode*, int>> vStack{{apRoot, 0}};
        while (!vStack.empty())
        {
            const auto [pNode, lDepth] = vStack.back();
            vStack.pop_back();
            const int lHere = lDepth + (pNode->ToElement() != nullptr ? 1 : 0);
            if (lHere > lMax)
                lMax = lHere;
            for (const TiXmlNode* pChild = pNode->FirstChild(); pChild != nullptr;
                 pChild = pChild->NextSibling())
                vStack.push_back({pChild, lHere});
        }
        return lMax;
    }

    struct cParsed
    {
        int mlDepth;
        bool mbError;
    };

    cParsed TinyParse(std::string asText)
    {
        cXmlFile::Normalize(asText);
        asText.append(4, '\0');
        TiXmlDocument doc;
        doc.Parse(asText.c_str());
        return {TreeDepth(&doc), doc.Error()};
    }

    std::string Opens(int alCount)
    {
        std::string s;
        for (int i = 0; i < alCount; ++i)
            s += "<a>";
        return s;
    }
} // namespace

TEST(XmlGuardTest, NeverMeasuresLessThanTinyXmlBuilds)
{
    const std::string sTail = Opens(12);
    const std::vector<std::string> vCases = {
        // '<' before a character that starts no name is an unknown node to TinyXML, ended by
        // the first '>' whatever the quotes.
        "<\"><t><i\"/>",
        "<\">" + sTail,
        "<'><c><A><t",
        "<1 \"><a>" + sTail,
        "<r><\"><a>" + sTail,
        "< a>" + sTail,
        "<-'>" + sTail,
        "<r><1'>" + sTail,
        // End tags at the top level are unknown nodes too.
        "</\"><c><h",
        "</\">" + sTail,
        "</a '><b>" + sTail,
        // Declarations honour quotes in their known attributes only.
        "<?xml version='>' encoding='<b c=\"' ?><a><a><a>",
        "<?xml version='>' ?>" + sTail,
        "<?xml foo='>' ?>" + sTail,
        "<?XML Encoding=\"x>\"?>" + sTail,
        "<?xml version=\"1.0\" standalone='>'?><r>" + sTail,
        "<?xml version=1.0>" + sTail,
        "<r><?xml version='>'?>" + sTail,
        // Other declarations, comments and CDATA.
        "<!DOCTYPE r [<!ENTITY e '>'>]>" + sTail,
        "<!-- > ' \" -->" + sTail,
        "<!-->" + sTail + "-->" + sTail,
        "<r><![CDATA[ ]]> ' \" <a>" + sTail,
        "<r><![CDATA[</r>]]>" + sTail,
        "<r><!x '>" + sTail,
        // Attribute values: quotes hide tags, bare values end at blanks.
        "<r a='</r>'>" + sTail,
        "<r a=\"'\" b='\"'>" + sTail,
        "<r a=x>" + sTail,
        "<r a=x/>" + sTail,
        "<r a = 'x' >" + sTail,
        "<r/><r/>" + sTail,
        // Character numbers run to the next ';' and hide what lies before their last digits.
        "<r>&#x<b>x1;" + sTail,
        "<r>&#<b>#1;" + sTail,
        "<r a='&#x'></r><b x='x;'>" + sTail,
        "<r a='&#1'></r><b x='#1;'>" + sTail,
        "<r>&amp;&lt;&gt;&quot;&apos;&bogus;</r>" + sTail,
        // UTF-8 (byte order mark, or a declaration naming it, or none): a lead byte's
        // sequence swallows what follows it, '<' and quotes included.
        "\xef\xbb\xbf<r>\xe0</r><r>\xe0</r><r>\xe0</r>" + sTail,
        "<?xml version='1.0' encoding='utf-8'?><r>\xe0</r><r>\xe0</r><r>" + sTail,
        "<?xml version='1.0'?><r>\xf0</r><r>\xf0</r><r>" + sTail,
        "<?xml encoding='UTF8'?><r a='\xe0'/>'><r>" + sTail,
        "<?xml encoding='latin-1'?><r>\xe0</r><r>\xe0</r><r>" + sTail,
        "<?xml encoding='&#85;TF-8'?><r>\xe0</r><r>\xe0</r><r>" + sTail,
        "<?xml encoding='&#341;TF-8'?><r>\xe0</r><r>\xe0</r><r>" + sTail,
        "<?xml encoding=''?><r>\xe0</r><r>" + sTail,
        "<r>\xe0</r><r>\xe0</r><r>" + sTail,
        "\xef\xbb\xbf<r\xef\xbb\xbf a='1'\xef\xbb\xbf>" + sTail,
        "\xef\xbb\xbf<r a='1'\xef\xbb\xbf>" + sTail,
        "<r a='1'\xef\xbb\xbf>" + sTail,
        "\xef\xbb\xbf<r>\xef\xbb\xbf</r\xef\xbb\xbf>" + sTail,
        "\xef\xbb\xbf<r><a>\xc3</a><a>\xc3</a>" + sTail,
        // Text cut off, NULs, line ends.
        std::string("<r>") + sTail + '\0' + sTail,
        "<r>\r\n<a>\r<a>\n" + sTail,
        "<r>text" + sTail,
        "text<r>" + sTail,
        // Names: any byte from 127 up is a letter; end tags must fit their element.
        "<\x7f>" + sTail,
        "<\xc3\xa9>" + sTail,
        "<_a.b-c:d></_a.b-c:d><r>" + sTail,
        "<r></rr><a>" + sTail,
        "<r></ r>" + sTail,
        "<r></r  ><r>" + sTail,
        // Broken inside a tag: TinyXML stops, the guard may only count more.
        "<r a='1' a='2'>" + sTail,
        "<r 1='x'>" + sTail,
        "<r a>" + sTail,
        "<r a=\"x>" + sTail,
        "<r/ >" + sTail,
    };
    for (const std::string& sCase : vCases)
    {
        const cParsed tiny = TinyParse(sCase);
        std::string sNormal = sCase;
        cXmlFile::Normalize(sNormal);
        const int lGuard = cXmlNesting::MaxDepth(sNormal.data(), sNormal.size());
        EXPECT_GE(lGuard, tiny.mlDepth) << sCase;
        if (!tiny.mbError)
        {
            EXPECT_EQ(lGuard, tiny.mlDepth) << sCase;
        }
    }
}

TEST(XmlGuardTest, TheFortyThousandLevelFileIsRefusedWithoutParsing)
{
    const std::string sDeep = "<\">" + Opens(40000);
    TiXmlDocument doc;
    int lDepth = 0;
    EXPECT_EQ(eXmlFileResult::TooDeep, cXmlFile::Parse(sDeep, "deep", doc, &lDepth));
    EXPECT_GE(lDepth, 40000);
    EXPECT_EQ(nullptr, doc.FirstChild());

    const std::string sFlat = "<r>" + std::string(40000, ' ') + "<a/><a></a></r>";
    EXPECT_EQ(eXmlFileResult::Loaded, cXmlFile::Parse(sFlat, "flat", doc, &lDepth));
    EXPECT_EQ(2, lDepth);
}

namespace
{
    // A save as the serializer writes it: some 350 tags, four levels deep.
    std::string RealSave()
    {
        return vyrtest::ReadFile(std::string(VYR_TEST_SOURCE_DIR) +
                                 "/system/fixtures/serialize_golden.xml");
    }

    std::string WithAt(std::string asText, size_t alAt, char acByte)
    {
        asText.at(alAt) = acByte;
        return asText;
    }

    // The text parsed whole by TinyXML itself, which is safe for texts that nest shallowly.
    void TinyWhole(std::string asText, TiXmlDocument& aDoc)
    {
        cXmlFile::Normalize(asText);
        asText.append(4, '\0');
        aDoc.Parse(asText.c_str());
    }
} // namespace

// A save damaged in a few bytes, early or late: refused with TinyXML's own error at the row and
// column TinyXML gives for the whole text, and measured about as deep as the save nests, never
// by the hundreds of tags after the damage, so no nesting warning.
TEST(XmlGuardTest, ADamagedSaveIsRefusedWithTinyXmlsErrorNotItsTagCount)
{
    const std::string sGood = RealSave();
    ASSERT_GT(std::count(sGood.begin(), sGood.end(), '<'), 300);
    const size_t lValue = sGood.find("val=\"");
    const size_t lEquals = sGood.find("name=");
    const size_t lSelfClose = sGood.find("/>");
    const size_t lTag = sGood.find("<var", 200);
    const size_t lEndTag = sGood.find("</array>");
    const size_t lLate = sGood.rfind("<var");
    ASSERT_NE(lLate, std::string::npos);
    std::vector<std::pair<std::string, std::string>> vDamaged = {
        {"a value's quote made an apostrophe, open to the end", WithAt(sGood, lValue + 4, '\'')},
        {"a '=' made a letter", WithAt(sGood, lEquals + 4, 'x')},
        {"a tag's '/' made a letter", WithAt(sGood, lSelfClose, 'q')},
        {"a tag's '<' made a letter", WithAt(sGood, lTag, 'k')},
        {"an end tag's name changed", WithAt(sGood, lEndTag + 3, 'b')},
        {"a late tag's quote made an apostrophe", WithAt(sGood, lLate + 10, '\'')},
    };
    for (uint64_t lSeed = 1; lSeed <= 60; ++lSeed)
    {
        std::string sText = sGood;
        vyrtest::cSeededRng rng(lSeed);
        const std::string sWhere = vyrtest::FlipBytes(rng, sText, 4);
        vDamaged.emplace_back("seed " + std::to_string(lSeed) + sWhere, sText);
    }

    TiXmlDocument good;
    TinyWhole(sGood, good);
    ASSERT_FALSE(good.Error());
    int lRefused = 0;
    for (const auto& damaged : vDamaged)
    {
        SCOPED_TRACE(damaged.first);
        TiXmlDocument whole;
        TinyWhole(damaged.second, whole);
        vyrtest::LogCapture log;
        TiXmlDocument doc;
        int lDepth = 0;
        const eXmlFileResult result = cXmlFile::Parse(damaged.second, "damaged.sav", doc, &lDepth);
        ASSERT_NE(result, eXmlFileResult::TooDeep);
        EXPECT_EQ(result == eXmlFileResult::NotParsed, whole.Error());
        EXPECT_EQ(doc.ErrorId(), whole.ErrorId());
        EXPECT_EQ(doc.ErrorRow(), whole.ErrorRow());
        EXPECT_EQ(doc.ErrorCol(), whole.ErrorCol());
        EXPECT_LE(lDepth, TreeDepth(&good) + 8);
        EXPECT_FALSE(log.Contains("nests its elements")) << log.Text();
        lRefused += result == eXmlFileResult::NotParsed ? 1 : 0;
    }
    // Most flips break the text; a few land in a value and leave it whole.
    EXPECT_GT(lRefused, 40);
}

// A save that truly nests too deeply is refused before the parser recurses, damaged or not, when
// the deep part comes before the damage; damage before the deep part stops TinyXML first, and
// so does a value left open around it.
TEST(XmlGuardTest, DeepNestingIsRefusedUnlessDamageStopsTheParserBeforeIt)
{
    const std::string sGood = RealSave();
    const std::string sDeep = Opens(40000);
    const size_t lEarly = sGood.find("<var");
    const size_t lLate = sGood.rfind("<var");
    const size_t lValue = sGood.find("val=\"") + 4;
    auto Insert = [](std::string asText, size_t alAt, const std::string& asPart)
    { return asText.insert(alAt, asPart); };
    const std::string sDamagedEarly = WithAt(sGood, lValue, '\'');

    const struct
    {
        const char* mpWhat;
        std::string msText;
        eXmlFileResult mResult;
        // The same damage without the deep part: what TinyXML says of it.
        std::string msWithoutDeep;
    } vCases[] = {
        {"deep, undamaged", Insert(sGood, lEarly, sDeep), eXmlFileResult::TooDeep, ""},
        {"deep, then damage", Insert(WithAt(sGood, lLate + 1, '!'), lEarly, sDeep),
         eXmlFileResult::TooDeep, ""},
        {"damage, then deep", Insert(sDamagedEarly, lLate, sDeep), eXmlFileResult::NotParsed,
         sDamagedEarly},
        {"deep inside a value left open", Insert(sDamagedEarly, lValue + 3, sDeep),
         eXmlFileResult::NotParsed, sDamagedEarly},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mpWhat);
        vyrtest::LogCapture log;
        TiXmlDocument doc;
        int lDepth = 0;
        EXPECT_EQ(cXmlFile::Parse(c.msText, "deep.sav", doc, &lDepth), c.mResult);
        if (c.mResult == eXmlFileResult::TooDeep)
        {
            EXPECT_GE(lDepth, 40000);
            EXPECT_EQ(doc.FirstChild(), nullptr);
            EXPECT_TRUE(log.Contains("WARNING: XML file 'deep.sav' nests its elements "))
                << log.Text();
            continue;
        }
        TiXmlDocument without;
        TinyWhole(c.msWithoutDeep, without);
        ASSERT_TRUE(without.Error());
        EXPECT_EQ(doc.ErrorId(), without.ErrorId());
        EXPECT_EQ(doc.ErrorRow(), without.ErrorRow());
        EXPECT_EQ(doc.ErrorCol(), without.ErrorCol());
        EXPECT_LT(lDepth, 20);
        EXPECT_FALSE(log.Contains("nests its elements")) << log.Text();
    }
}

TEST(XmlGuardTest, FilesAreReadAsTinyXmlReadsThem)
{
    vyrtest::TempDir dir;
    const struct
    {
        const char* mpName;
        std::string msText;
        eXmlFileResult mResult;
        int mlDepth;
    } vCases[] = {
        {"ok.xml", "<r>\r\n<a b='1'/>\r</r>", eXmlFileResult::Loaded, 2},
        {"empty.xml", "", eXmlFileResult::NotParsed, 0},
        {"broken.xml", "<r><a></r>", eXmlFileResult::NotParsed, 2},
        {"deep.xml", "<r>" + Opens(cXmlNesting::kMaxDepth), eXmlFileResult::TooDeep,
         cXmlNesting::kMaxDepth + 1},
        // A sequence cut off by the end of the file: TinyXML steps past it onto the padding.
        {"cut.xml", "<?xml encoding='utf-8'?><r a='\xf0", eXmlFileResult::NotParsed, 1},
    };
    for (const auto& c : vCases)
    {
        const std::string sPath = dir.File(c.mpName);
        ASSERT_TRUE(vyrtest::WriteFile(sPath, c.msText));
        TiXmlDocument doc;
        int lDepth = -2;
        EXPECT_EQ(c.mResult, cXmlFile::Load(cString::To16Char(sPath), doc, &lDepth)) << c.mpName;
        EXPECT_EQ(c.mlDepth, lDepth) << c.mpName;
    }
    TiXmlDocument doc;
    int lDepth = 0;
    EXPECT_EQ(eXmlFileResult::NotOpened,
              cXmlFile::Load(cString::To16Char(dir.File("missing.xml")), doc, &lDepth));
    EXPECT_EQ(-1, lDepth);
    EXPECT_EQ(eXmlFileResult::NotOpened, cXmlFile::Load(static_cast<FILE*>(nullptr), "none", doc));
}

// The text comes whole, line ends made plain, and the stream is left at the start, whether
// the stream is fresh, already read from, or no plain file.
TEST(XmlGuardTest, ReadTextGivesTheWholeFileHoweverItsStreamStands)
{
    vyrtest::TempDir dir;
    std::string sLong;
    for (int i = 0; i < 3000; ++i)
        sLong += "<a b='" + std::to_string(i) + "'/>\r\n";
    std::string sLongPlain = sLong;
    for (size_t i; (i = sLongPlain.find('\r')) != std::string::npos;)
        sLongPlain.erase(i, 1);
    const struct
    {
        const char* mpName;
        std::string msText, msExpected;
    } vCases[] = {
        {"small", "<r>\r\n<a/>\r</r>", "<r>\n<a/>\n</r>"},
        {"empty", "", ""},
        {"larger than a stream buffer", sLong, sLongPlain},
    };
    for (const auto& c : vCases)
    {
        for (const bool bReadFirst : {false, true})
        {
            SCOPED_TRACE(std::string(c.mpName) + (bReadFirst ? ", read from first" : ", fresh"));
            const std::string sPath = dir.File("text.xml");
            ASSERT_TRUE(vyrtest::WriteFile(sPath, c.msText));
            FILE* pFile = std::fopen(sPath.c_str(), "rb");
            ASSERT_NE(pFile, nullptr);
            if (bReadFirst)
                std::fgetc(pFile);
            std::string sText = "left over";
            EXPECT_TRUE(cXmlFile::ReadText(pFile, sText));
            EXPECT_EQ(c.msExpected, sText);
            EXPECT_EQ(0, std::ftell(pFile));
            std::fclose(pFile);
        }
    }

    FILE* pPipe = popen("printf '<r>\\r\\n</r>'", "r");
    ASSERT_NE(pPipe, nullptr);
    std::string sText;
    // A pipe cannot seek back to its start.
    EXPECT_FALSE(cXmlFile::ReadText(pPipe, sText));
    pclose(pPipe);
}
