// The nesting scan that keeps deeply nested files away from the recursive XML reader.
#include "system/XmlNesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <tinyxml.h>

#include "LogCapture.h"
#include "Mutation.h"
#include "TestSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "resources/ConfigFile.h"
#include "resources/LanguageFile.h"
#include "system/String.h"
#include "system/XmlFile.h"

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

namespace
{
    // The text with the ranges the scan found for aLeaveOut taken out.
    std::string WithoutLeftOut(const std::string& asText, const cXmlLeaveOut& aLeaveOut)
    {
        tXmlTextRanges vRanges;
        const int lDepth = cXmlNesting::MaxDepth(asText.data(), asText.size(), aLeaveOut, vRanges);
        EXPECT_EQ(lDepth, Depth(asText)) << asText;
        std::string sKept;
        size_t lFrom = 0;
        for (const auto& range : vRanges)
        {
            EXPECT_LE(lFrom, range.first);
            EXPECT_LT(range.first, range.second);
            sKept += asText.substr(lFrom, range.first - lFrom);
            lFrom = range.second;
        }
        return sKept + asText.substr(lFrom);
    }
} // namespace

// Only whole elements of the named level are taken out, found the way TinyXML reads the text:
// names in comments, CDATA, values or at other levels stay, and a text with an error keeps all.
TEST(XmlNestingTest, LeftOutElementsAreWholeElementsOfTheirLevel)
{
    const cXmlLeaveOut leaveOut{3, {"S", "P"}};
    const struct
    {
        const char* mpText;
        const char* mpKept;
    } vCases[] = {
        {"<r><c><S><o a=\"1\"/></S><E/></c></r>", "<r><c><E/></c></r>"},
        {"<r><c><S/><P x='>'>t</P><E/></c></r>", "<r><c><E/></c></r>"},
        {"<r><c><S ><S/></S ><Q/><P></P></c></r>", "<r><c><Q/></c></r>"},
        {"<r><c><SP/><Sx/><s/></c></r>", "<r><c><SP/><Sx/><s/></c></r>"},
        {"<r><c><!-- <S> --><E/><![CDATA[<S>]]><E v=\"<S>\"/></c></r>",
         "<r><c><!-- <S> --><E/><![CDATA[<S>]]><E v=\"<S>\"/></c></r>"},
        {"<r><S/><c><d><S/></d></c></r>", "<r><S/><c><d><S/></d></c></r>"},
        {"<r><c><S></c></r>", "<r><c><S></c></r>"}, // TinyXML stops: nothing left out
        {"<r><c><S></S></c></r><r><c><S/></c></r>", "<r><c></c></r><r><c></c></r>"},
        {"<r><c><S></S><E a=\"1></c></r>", "<r><c><S></S><E a=\"1></c></r>"},
        {"<r><c><S><o></p></S></c></r>", "<r><c><S><o></p></S></c></r>"}, // a wrong end tag
    };
    for (const auto& c : vCases)
        EXPECT_EQ(c.mpKept, WithoutLeftOut(c.mpText, leaveOut)) << c.mpText;
}

// Parsed through the file reader, the document lacks the left-out elements and has the rest as
// the whole text gives it; a text with an error is parsed whole, so the same error is reported.
TEST(XmlNestingTest, TheFileReaderParsesAllButTheLeftOutElements)
{
    vyrtest::LogCapture log;
    vyrtest::TempDir dir;
    const cXmlLeaveOut leaveOut{4, {"StaticObjects"}};
    const std::string sMap = "<Level>\r\n <MapData A=\"1\">\r\n  <MapContents>\r\n"
                             "   <StaticObjects><O Name=\"a\"/><O Name=\"b\"/></StaticObjects>\r\n"
                             "   <Entities><E Name=\"e\"/></Entities>\r\n"
                             "  </MapContents>\r\n </MapData>\r\n</Level>\r\n";
    vyrtest::WriteFile(dir.File("m.map"), sMap);
    cXmlDocumentTiny doc("m");
    doc.SetLeaveOut(&leaveOut);
    ASSERT_TRUE(doc.CreateFromFile(cString::To16Char(dir.File("m.map"))));
    cXmlElement* pContents = doc.GetFirstElement("MapData")->GetFirstElement("MapContents");
    ASSERT_NE(pContents, nullptr);
    EXPECT_EQ(pContents->GetFirstElement("StaticObjects"), nullptr);
    ASSERT_NE(pContents->GetFirstElement("Entities"), nullptr);
    EXPECT_EQ(pContents->GetFirstElement("Entities")
                  ->GetFirstElement("E")
                  ->GetAttributeString("Name", ""),
              "e");
    EXPECT_EQ(doc.GetFirstElement("MapData")->GetAttributeInt("A", 0), 1);

    // The same document read whole, once the leave-out is taken away.
    doc.SetLeaveOut(nullptr);
    ASSERT_TRUE(doc.CreateFromFile(cString::To16Char(dir.File("m.map"))));
    pContents = doc.GetFirstElement("MapData")->GetFirstElement("MapContents");
    ASSERT_NE(pContents->GetFirstElement("StaticObjects"), nullptr);

    // An error after the left-out element is found where the whole text has it.
    vyrtest::WriteFile(dir.File("bad.map"), sMap.substr(0, sMap.find("</Entities>")));
    cXmlDocumentTiny whole("whole"), cut("cut");
    cut.SetLeaveOut(&leaveOut);
    EXPECT_FALSE(whole.CreateFromFile(cString::To16Char(dir.File("bad.map"))));
    EXPECT_FALSE(cut.CreateFromFile(cString::To16Char(dir.File("bad.map"))));
    EXPECT_EQ(cut.GetErrorLine(), whole.GetErrorLine());
    EXPECT_EQ(cut.GetErrorColumn(), whole.GetErrorColumn());
}

namespace
{
    // The elements and attributes of a parsed tree, one line each; at level alSkipDepth the
    // elements aLeaveOut names are passed over.
    void DumpElements(const TiXmlElement* apElement, int alDepth, const cXmlLeaveOut* apLeaveOut,
                      std::string& asOut)
    {
        for (; apElement != nullptr; apElement = apElement->NextSiblingElement())
        {
            if (apLeaveOut != nullptr && alDepth == apLeaveOut->mlDepth &&
                std::find(apLeaveOut->mvNames.begin(), apLeaveOut->mvNames.end(),
                          apElement->ValueStr()) != apLeaveOut->mvNames.end())
                continue;
            asOut += std::string(static_cast<size_t>(alDepth), ' ') + apElement->ValueStr();
            for (const TiXmlAttribute* pAttr = apElement->FirstAttribute(); pAttr != nullptr;
                 pAttr = pAttr->Next())
                asOut += " " + pAttr->NameTStr() + "=" + pAttr->ValueStr();
            asOut += "\n";
            DumpElements(apElement->FirstChildElement(), alDepth + 1, apLeaveOut, asOut);
        }
    }
} // namespace

// Damaged maps: wherever the whole text parses, the text with its static sections left out
// parses to the same tree without them; wherever it does not, the same error is reported.
TEST(XmlNestingTest, DamagedMapsParseTheSameWithTheirStaticSectionsLeftOut)
{
    vyrtest::LogCapture log;
    const cXmlLeaveOut leaveOut{4, {"S", "P"}};
    const std::string sMap = "<?xml version=\"1.0\"?>\n<Level><MapData v=\"1\"><MapContents>\n"
                             "<S><o a=\"1\"/><!-- <P> --><o a='&lt;'/></S>\n<E x='2'><k/></E><P/>"
                             "<![CDATA[<S>]]><S b=\"q\">t</S></MapContents></MapData></Level>\n";
    const std::string sBytes = "<>/\"'!-[]&;=? SPx\r\n\xc3";
    for (uint64_t lSeed = 0; lSeed < 3000; ++lSeed)
    {
        vyrtest::cSeededRng rng(lSeed);
        std::string sText = sMap;
        const std::string sWhat = vyrtest::EditBytes(rng, sText, sBytes);
        TiXmlDocument whole, cut;
        const eXmlFileResult wholeResult = cXmlFile::Parse(sText, "whole", whole);
        const eXmlFileResult cutResult =
            cXmlFile::Parse(sText, "cut", cut, nullptr, cXmlNesting::kMaxDepth, &leaveOut);
        ASSERT_EQ(cutResult, wholeResult) << "seed " << lSeed << ":" << sWhat << "\n" << sText;
        if (wholeResult != eXmlFileResult::Loaded)
        {
            EXPECT_EQ(cut.ErrorRow(), whole.ErrorRow()) << "seed " << lSeed << "\n" << sText;
            EXPECT_EQ(cut.ErrorCol(), whole.ErrorCol()) << "seed " << lSeed << "\n" << sText;
            continue;
        }
        std::string sWhole, sCut;
        DumpElements(whole.RootElement(), 1, &leaveOut, sWhole);
        DumpElements(cut.RootElement(), 1, nullptr, sCut);
        EXPECT_EQ(sCut, sWhole) << "seed " << lSeed << ":" << sWhat << "\n" << sText;
    }
}
