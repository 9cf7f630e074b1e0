// The direct reader against TinyXML: whatever it accepts must be the tree TinyXML builds, and
// every text TinyXML refuses must be declined, so that TinyXML reports the error.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "Mutation.h"
#include "TestSupport.h"
#include "impl/XmlDirectReader.h"
#include "impl/XmlDocumentTiny.h"
#include "resources/XmlArena.h"
#include "system/String.h"
#include "system/XmlFile.h"

using namespace vyr;

namespace
{
    // Depth and name must both match, with the root at depth 1. An element with a listed name at
    // any other depth stays, and a null apLeaveOut leaves nothing out.
    bool IsLeftOut(const cXmlLeaveOut* apLeaveOut, int alDepth, const std::string& asName)
    {
        return apLeaveOut != nullptr && alDepth == apLeaveOut->mlDepth &&
               std::find(apLeaveOut->mvNames.begin(), apLeaveOut->mvNames.end(), asName) !=
                   apLeaveOut->mvNames.end();
    }

    // Writes one line for each element, indented by depth, with its attributes in the order of the
    // map. DumpSorted below must give the same format to the letter, because the two strings are
    // compared as a whole. Text between the tags is in neither dump.
    void DumpEngine(cXmlElement* apElement, int alDepth, std::string& asOut)
    {
        asOut += std::string(static_cast<size_t>(alDepth), ' ') + apElement->GetValue();
        for (const auto& attribute : apElement->GetAttributeMap())
            asOut += " [" + attribute.first + "]=[" + attribute.second + "]";
        asOut += "\n";
        for (iXmlNode* pChild : apElement->GetChildList())
            DumpEngine(pChild->ToElement(), alDepth + 1, asOut);
    }

    // The tree strings stay empty when their reader did not deliver a tree, so they mean something
    // only together with mbAccepted and mTinyResult.
    struct sOutcome
    {
        bool mbAccepted = false;
        std::string msTree; // the direct reader's when it accepted
        eXmlFileResult mTinyResult = eXmlFileResult::NotParsed;
        std::string msTinyTree; // attributes sorted by name, as the engine's map gives them
    };

    // Declared ahead because ReadBoth calls it before it is defined.
    std::string SortedAttributesDump(const TiXmlElement* apRoot, const cXmlLeaveOut* apLeaveOut);

    // Runs one text through both readers with the same limits. The text is taken by value because
    // Normalize changes it in place, and both readers must see the same normalized form.
    sOutcome ReadBoth(std::string asText, const cXmlLeaveOut* apLeaveOut = nullptr,
                      int alMaxDepth = cXmlNesting::kMaxDepth)
    {
        sOutcome outcome;
        cXmlFile::Normalize(asText);
        {
            // There is no delete for this arena: its release is left to RemoveUser. The inner
            // block makes sure that the holder and the scope are gone before that call, as the
            // elements read live in the arena.
            cXmlArena* pArena = new cXmlArena();
            pArena->AddUser();
            {
                const cXmlArenaScope scope(pArena);
                // Stands in as the parent of the root. Its child count shows whether the reader
                // cleaned up: one child after success, none after a declined text, even if
                // elements had already been built when the error was met.
                cXmlElement holder("holder", nullptr);
                cXmlElement* pRoot =
                    cXmlDirectReader::Read(asText.c_str(), alMaxDepth, apLeaveOut, &holder, pArena);
                outcome.mbAccepted = pRoot != nullptr;
                EXPECT_EQ(holder.GetChildList().size(), outcome.mbAccepted ? 1u : 0u);
                // The tree has to be dumped here, while the holder and the arena still exist; only
                // the string leaves the block.
                if (pRoot != nullptr)
                    DumpEngine(pRoot, 1, outcome.msTree);
            }
            pArena->RemoveUser();
        }
        vyrtest::LogCapture log;
        TiXmlDocument doc;
        outcome.mTinyResult = cXmlFile::Parse(asText, "text", doc, nullptr, alMaxDepth, apLeaveOut);
        if (outcome.mTinyResult == eXmlFileResult::Loaded && doc.RootElement() != nullptr)
            outcome.msTinyTree = SortedAttributesDump(doc.RootElement(), apLeaveOut);
        return outcome;
    }

    // Returns before writing anything for a left-out element, so its whole subtree is missing from
    // the dump too.
    void DumpSorted(const TiXmlElement* apElement, int alDepth, const cXmlLeaveOut* apLeaveOut,
                    std::string& asOut)
    {
        if (IsLeftOut(apLeaveOut, alDepth, apElement->ValueStr()))
            return;
        asOut += std::string(static_cast<size_t>(alDepth), ' ') + apElement->ValueStr();
        std::vector<std::pair<std::string, std::string>> vAttributes;
        for (const TiXmlAttribute* pAttr = apElement->FirstAttribute(); pAttr != nullptr;
             pAttr = pAttr->Next())
            vAttributes.emplace_back(pAttr->NameTStr(), pAttr->ValueStr());
        // TinyXML keeps attributes in document order and the engine's map gives them by name, so
        // without the sort equal trees would give different strings.
        std::sort(vAttributes.begin(), vAttributes.end());
        // Going through c_str() ends the value at a zero byte if it holds one.
        for (const auto& attribute : vAttributes)
            asOut += " [" + attribute.first + "]=[" + attribute.second.c_str() + "]";
        asOut += "\n";
        for (const TiXmlElement* pChild = apElement->FirstChildElement(); pChild != nullptr;
             pChild = pChild->NextSiblingElement())
            DumpSorted(pChild, alDepth + 1, apLeaveOut, asOut);
    }

    std::string SortedAttributesDump(const TiXmlElement* apRoot, const cXmlLeaveOut* apLeaveOut)
    {
        std::string sOut;
        // Starts at depth 1, as the call of DumpEngine in ReadBoth does. The indentation depends
        // on it, and so does the match with mlDepth.
        DumpSorted(apRoot, 1, apLeaveOut, sOut);
        return sOut;
    }

    // What must hold for every text: an accepted text is one TinyXML loads to the same tree.
    void ExpectAgreement(const sOutcome& aOutcome, const std::string& asText)
    {
        // A declined text passes without a check, since declining is always allowed. Tests that
        // need a text to be accepted must check mbAccepted themselves.
        if (!aOutcome.mbAccepted)
            return;
        // Stops here if TinyXML refused the text, because its tree string is then empty and
        // comparing it would only add noise.
        ASSERT_EQ(aOutcome.mTinyResult, eXmlFileResult::Loaded) << asText;
        EXPECT_EQ(aOutcome.msTree, aOutcome.msTinyTree) << asText;
    }

    // Level is at depth 1, MapData at 2, MapContents at 3, and StaticObjects and Entities at 4,
    // which is the depth the leave-out tests use. The rest collects forms the reader has to know:
    // both kinds of quotes, named and numeric references (&#65;&#x42;&#x6a; is "ABj"), line breaks
    // inside a value, comments, and a blank before the closing bracket.
    const char* const kMap =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone='yes'?>\n"
        "<!-- made by the editor -->\n"
        "<Level Name=\"Hall\" Version='2'>\n"
        "  <MapData Fog=\"0 0 0\">\n"
        "    <MapContents>\n"
        "      <StaticObjects><Obj ID=\"1\" File=\"wall.dae\"/></StaticObjects>\n"
        "      <Entities>\n"
        "        <Entity ID=\"7\" Name=\"a &amp; b &lt;c&gt; &quot;q&quot; &apos;s&apos;\"\n"
        "                Text=\"&#65;&#x42;&#x6a;\tkept  as\n  is\" Empty=\"\">\n"
        "          some text &amp; more <!-- a <comment> -->\n"
        "          <Var Name=\"Health\" Value=\"10\" />\n"
        "        </Entity >\n"
        "        <_x-y.z:w a:b='1'/>\n"
        "      </Entities>\n"
        "    </MapContents>\n"
        "  </MapData>\n"
        "</Level>\n"
        "<!-- trailing -->\n";
} // namespace

// The forms the content files use are read straight into the tree, to what TinyXML builds.
TEST(XmlDirectReader, PlainFilesReadToTheTreeTinyXmlBuilds)
{
    const char* const vTexts[] = {
        kMap,
        "<r/>",
        "<r></r>",
        "  \n<r a='x\"y' b=\"x'y\">\n</r>\n",
        "<?xml version=\"1.0\"?><r><a><b><c/></b></a><a/></r>",
        "<r a=\"1\"b=\"2\"/>", // TinyXML needs no blank between attributes
        "<r>\r\n<a x=\"1\r\n2\"/>\r</r>",
    };
    for (const char* pText : vTexts)
    {
        const sOutcome outcome = ReadBoth(pText);
        // Agreement alone would also hold for a reader that declines everything, so acceptance is
        // demanded separately.
        EXPECT_TRUE(outcome.mbAccepted) << pText;
        ExpectAgreement(outcome, pText);
    }
}

// Errors, and the forms whose reading depends on TinyXML's details, are left to TinyXML.
TEST(XmlDirectReader, ErrorsAndRareFormsAreDeclined)
{
    // Not all of these are errors. CDATA sections and bytes outside ASCII, for example, do load
    // through TinyXML, as the document test below shows. Here it only matters that the direct
    // reader doesn't try them, so TinyXML's result isn't checked.
    const char* const vTexts[] = {
        "",
        "   ",
        "<!-- only a comment -->",
        "<r>",
        "<r><a></r>",
        "<r></R>",
        "<r></rr>",
        "<r a=\"1\" a=\"2\"/>",
        "<r a=1/>",
        "<r a/>",
        "<r a=\"1/>",
        "<r/ >",
        "<r>&#xZZ;</r>",
        "<r a=\"&#0;\"/>",
        "<r a=\"&#233;\"/>",
        "<r a=\"&unknown;\"/>",
        "<r a=\"a & b\"/>",
        "<r a=\"caf\xc3\xa9\"/>",
        "\xef\xbb\xbf<r/>",
        "<r><![CDATA[<a/>]]></r>",
        "<!DOCTYPE r><r/>",
        "<r><?xml version=\"1.0\"?></r>",
        "<r/><s/>",
        "<r/>tail",
        "<r><!-- open </r>",
        "<?xml-stylesheet href=\"a\"?><r/>",
        "< r/>",
        "<r><1/></r>",
    };
    for (const char* pText : vTexts)
    {
        const sOutcome outcome = ReadBoth(pText);
        EXPECT_FALSE(outcome.mbAccepted) << pText;
    }
}

// The nesting limit and the left-out sections are those of the TinyXML path.
TEST(XmlDirectReader, DepthLimitAndLeftOutElementsMatchTheTinyXmlPath)
{
    std::string sDeep;
    for (int i = 0; i < 6; ++i)
        sDeep += "<a>";
    for (int i = 0; i < 6; ++i)
        sDeep += "</a>";
    // Six levels pass with a limit of 6 and fail with 5, so the limit is the deepest level still
    // allowed.
    EXPECT_TRUE(ReadBoth(sDeep, nullptr, 6).mbAccepted);
    EXPECT_FALSE(ReadBoth(sDeep, nullptr, 5).mbAccepted);

    // StaticObjects is at depth 4 and is cut. Entity is listed too but sits at depth 5, below
    // Entities, so it must stay; the comparison with the TinyXML dump would show it missing.
    const cXmlLeaveOut leaveOut{4, {"StaticObjects", "Entity"}};
    const sOutcome cut = ReadBoth(kMap, &leaveOut);
    ASSERT_TRUE(cut.mbAccepted);
    ExpectAgreement(cut, kMap);
    EXPECT_EQ(cut.msTree.find("StaticObjects"), std::string::npos);
    EXPECT_NE(cut.msTree.find("Entities"), std::string::npos);
    // Left out or not, an error anywhere declines the text.
    EXPECT_FALSE(
        ReadBoth("<L><M><C><StaticObjects><o a='1' a='2'/></StaticObjects></C></M></L>", &leaveOut)
            .mbAccepted);
    // The root itself is never left out.
    const cXmlLeaveOut rootOut{1, {"r"}};
    EXPECT_FALSE(ReadBoth("<r/>", &rootOut).mbAccepted);
}

// Damaged maps, seeded: no text the reader accepts reads otherwise than through TinyXML.
TEST(XmlDirectReader, DamagedMapsAreReadAsTinyXmlReadsThemOrDeclined)
{
    const cXmlLeaveOut leaveOut{4, {"StaticObjects"}};
    // Mostly characters that mean something in markup, so that a damaged byte often opens, closes
    // or breaks a tag, a reference or a comment. The \xc3 stands for bytes outside ASCII.
    const std::string sBytes = "<>/\"'!-?[]&#x;=: \t\n\v\rAaz09_.\xc3";
    const std::string sMap = kMap;
    for (uint64_t lSeed = 0; lSeed < 4000; ++lSeed)
    {
        // A new generator for each seed makes every text depend on its seed alone, so a failing
        // one can be repeated without running those before it.
        vyrtest::cSeededRng rng(lSeed);
        std::string sText = sMap;
        vyrtest::EditBytes(rng, sText, sBytes);
        // Even seeds read the whole map, odd ones cut StaticObjects, so that damage inside a
        // left-out section is covered as well.
        const sOutcome outcome = ReadBoth(sText, (lSeed % 2) == 0 ? nullptr : &leaveOut);
        ExpectAgreement(outcome, "seed " + std::to_string(lSeed) + "\n" + sText);
        // Ends at the first failure; the message already holds the seed and the text, and
        // thousands more would bury it.
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

// Through the document: a declined text still loads through TinyXML, and a bad one still
// fails with TinyXML's place and line.
TEST(XmlDirectReader, DocumentsLoadTheSameWhicheverWayTheyAreRead)
{
    vyrtest::TempDir dir;
    // The texts stand for the three ways through: read directly, declined but loaded by TinyXML,
    // and refused by both because of the attribute given twice.
    struct sCase
    {
        const char* mpText;
        bool mbLoads;
    } vCases[] = {
        {kMap, true},
        {"<r a=\"caf\xc3\xa9\"><![CDATA[x]]><b c=\"d\"/></r>", true},
        {"<r>\n  <b c=\"1\" c=\"2\"/>\n</r>", false},
    };
    for (const sCase& test : vCases)
    {
        const std::string sFile = dir.File("doc.xml");
        ASSERT_TRUE(vyrtest::WriteFile(sFile, test.mpText));
        vyrtest::LogCapture log;
        cXmlDocumentTiny doc("");
        // The document is itself the root element, so this attribute is part of its old content. A
        // load that succeeds has to drop it, or the tree comparison below fails; a load that fails
        // has to leave it as it was.
        doc.SetAttribute("Old", "kept on failure");
        EXPECT_EQ(doc.CreateFromFile(cString::To16Char(sFile)), test.mbLoads) << test.mpText;
        TiXmlDocument tiny;
        // A second load through TinyXML alone supplies what is expected: the tree if the text is
        // good, otherwise the row, column and description of the error.
        cXmlFile::Load(cString::To16Char(sFile), tiny);
        if (test.mbLoads)
        {
            std::string sTree;
            DumpEngine(&doc, 1, sTree);
            EXPECT_EQ(sTree, SortedAttributesDump(tiny.RootElement(), nullptr));
            // The top children must have the document as their parent and not some element that
            // held them during reading, or walking upwards would leave the tree.
            for (iXmlNode* pChild : doc.GetChildList())
                EXPECT_EQ(pChild->GetParent(), &doc);
        }
        else
        {
            EXPECT_EQ(doc.GetErrorLine(), tiny.ErrorRow());
            EXPECT_EQ(doc.GetErrorColumn(), tiny.ErrorCol());
            EXPECT_STREQ(doc.GetAttribute("Old"), "kept on failure");
            EXPECT_TRUE(
                log.Contains(std::string("XML error in ") + sFile + ": " + tiny.ErrorDesc()))
                << log.Text();
        }
    }
}

// An element with more attributes than its first arrays hold grows them in the arena while it
// is read; set afterwards, its attributes go to an array of its own. Either way each value
// stays readable and the document frees what it owns once.
TEST(XmlDirectReader, ManyAttributesGrowInTheArenaAndStayEditable)
{
    vyrtest::TempDir dir;
    std::string sText = "<r>\n  <e";
    // Eleven attributes with the value ten times their number, a0="0" to a10="100", so that a
    // value that ends up under the wrong name is noticed.
    for (int i = 0; i < 11; ++i)
        sText += " a" + std::to_string(i) + "=\"" + std::to_string(i * 10) + "\"";
    sText += "/>\n</r>";
    const std::string sFile = dir.File("many.xml");
    ASSERT_TRUE(vyrtest::WriteFile(sFile, sText));
    // Held by pointer so that the test can destroy it at a chosen point, as its last step.
    auto pDoc = std::make_unique<cXmlDocumentTiny>("");
    ASSERT_TRUE(pDoc->CreateFromFile(cString::To16Char(sFile)));
    cXmlElement* pElement = pDoc->GetFirstElement("e");
    ASSERT_NE(pElement, nullptr);
    // The default of -1 is not among the values, so an attribute that got lost can't pass for one
    // that was found.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(pElement->GetAttributeInt("a" + std::to_string(i), -1), i * 10) << i;
    // First a change to an attribute that was read from the file, then nine new ones, a11 to a19,
    // so that both kinds of edit follow the growth during reading.
    pElement->SetAttribute("a3", "changed");
    for (int i = 11; i < 20; ++i)
        pElement->SetAttributeInt("a" + std::to_string(i), i * 10);
    EXPECT_STREQ(pElement->GetAttribute("a3"), "changed");
    for (int i = 0; i < 20; ++i)
    {
        // a3 now holds a word instead of 30 and was checked as a string above.
        if (i == 3)
            continue;
        EXPECT_EQ(pElement->GetAttributeInt("a" + std::to_string(i), -1), i * 10) << i;
    }
    // 11 read and 9 added make 20; setting a3 again must have replaced its value and not added a
    // second entry.
    EXPECT_EQ(pElement->GetAttributeMap().size(), 20u);
    // Frees the document inside the test body, after the edits, so that both the arena and the
    // array made by the edits are given back here.
    pDoc.reset();
}
