/*
 * Exercises the XML tree through cXmlDocumentTiny and bare cXmlElement objects: loading, attribute
 * lookup and conversion, saving, and the ownership of nodes. Loading tests write a small text into
 * a temporary directory, hand its path to CreateFromFile and then read the result through the
 * attribute getters, the child list and the stored path. The document is itself the root element,
 * so its value is the root tag's name and its children are the root's children. Where a failure is
 * expected, a LogCapture is created before the call, because the logged text is checked along with
 * the return value.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HiddenDepthXml.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "impl/XmlDocumentTiny.h"
#include "resources/XmlDocument.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    // Counts its own destructions, to see that a tree frees every node exactly once.
    class cCountedElement : public cXmlElement
    {
    public:
        // The element starts without a parent; AddChild links it later. The counter is written
        // during destruction, so it has to outlive the element and whatever tree owns it.
        cCountedElement(const tString& asName, int* apCount)
            : cXmlElement(asName, nullptr), mpCount(apCount)
        {
        }
        // The tree deletes its nodes through base pointers, so the count depends on a virtual
        // destructor in the base; override makes the build fail if that ever goes away.
        ~cCountedElement() override { ++*mpCount; }

    private:
        // Not owned. Several elements share one counter, which then gives the total for a tree.
        int* mpCount;
    };

    // Walks the direct children in list order without descending into them. Duplicates are kept,
    // so comparing the result with a vector checks names, number and order at once. ToElement's
    // result is used directly, so each child has to be an element.
    std::vector<tString> ChildNames(iXmlNode* apNode)
    {
        std::vector<tString> vNames;
        cXmlNodeListIterator it = apNode->GetChildIterator();
        while (it.HasNext())
            vNames.push_back(it.Next()->ToElement()->GetValue());
        return vNames;
    }
} // namespace

//----------------------------------------------------------------------
// Loading

TEST(XmlDocument, LoadKeepsElementsAndAttributesOnly)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("level.xml");
    // Mixes in what the tree is expected to drop: the declaration, comments before and inside the
    // root, and text both between elements and inside one. The &amp; checks that escapes are
    // decoded.
    ASSERT_TRUE(vyrtest::WriteFile(sFile, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<!-- a comment before the root -->\n"
                                          "<Map Name=\"Cellar\" Version=\"3\">\n"
                                          "  Some text content\n"
                                          "  <!-- comment inside -->\n"
                                          "  <Entities>\n"
                                          "    <Entity Id=\"1\" Pos=\"1 2 3\">text</Entity>\n"
                                          "    <Entity Id=\"2\"/>\n"
                                          "  </Entities>\n"
                                          "  <Lights Amb=\"x &amp; y\"/>\n"
                                          "</Map>\n"));

    // The name given here is only a placeholder: loading replaces it with the root tag's name, as
    // the check for "Map" shows.
    cXmlDocumentTiny doc("");
    ASSERT_TRUE(doc.CreateFromFile(W(sFile)));

    EXPECT_EQ(doc.GetValue(), "Map");
    EXPECT_EQ(doc.GetPath(), W(sFile));
    // Name and Version of the root make two; the version and encoding of the XML declaration are
    // not counted as attributes.
    EXPECT_EQ(doc.GetAttributeMap().size(), 2u);
    EXPECT_STREQ(doc.GetAttribute("Name"), "Cellar");
    EXPECT_EQ(doc.GetAttributeInt("Version", 0), 3);
    // Map holds text, a comment and two elements in the file, but only the two elements become
    // children, in file order.
    EXPECT_EQ(ChildNames(&doc), (std::vector<tString>{"Entities", "Lights"}));

    cXmlElement* pEntities = doc.GetFirstElement("Entities");
    ASSERT_NE(pEntities, nullptr);
    // Top-level elements hang directly under the document, with no separate root node between
    // them.
    EXPECT_EQ(pEntities->GetParent(), &doc);
    EXPECT_EQ(ChildNames(pEntities), (std::vector<tString>{"Entity", "Entity"}));
    // Without a name the first child is returned, whatever it is called.
    cXmlElement* pFirst = pEntities->GetFirstElement();
    EXPECT_EQ(pFirst->GetAttributeInt("Id", 0), 1);
    // The zero vector is the default, so a failed conversion would show up as 0 0 0 instead of 1 2
    // 3.
    EXPECT_EQ(pFirst->GetAttributeVector3f("Pos", cVector3f(0)), cVector3f(1, 2, 3));
    // The text "text" is not a node of the tree.
    EXPECT_TRUE(pFirst->GetChildList().empty());
    // The stored value is the decoded text of five characters, not the escaped form from the file.
    EXPECT_STREQ(doc.GetFirstElement("Lights")->GetAttribute("Amb"), "x & y");
}

// "Light" is a prefix of "Lights" and is created first, so a lookup comparing only the leading
// characters would return the wrong node.
TEST(XmlDocument, FirstElementMatchesNameExactly)
{
    cXmlDocumentTiny doc("Root");
    doc.CreateChildElement("Light");
    cXmlElement* pLights = doc.CreateChildElement("Lights");
    cXmlElement* pSecond = doc.CreateChildElement("Lights");

    EXPECT_EQ(doc.GetFirstElement()->GetValue(), "Light");
    EXPECT_EQ(doc.GetFirstElement("Lights"), pLights);
    // With duplicate names the one created first wins.
    EXPECT_NE(doc.GetFirstElement("Lights"), pSecond);
    // Names are case sensitive, and below, "Ligh" shows that the beginning of a name is not
    // enough.
    EXPECT_EQ(doc.GetFirstElement("lights"), nullptr);
    EXPECT_EQ(doc.GetFirstElement("Ligh"), nullptr);
    // An element without children answers null rather than failing.
    EXPECT_EQ(pLights->GetFirstElement(), nullptr);
}

// One input that cannot be loaded, with the position the document should report for it.
struct XmlLoadFailureCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits only, as GoogleTest requires.
    const char* mpName;
    const char* mpContent; // null: no file at all
    // Counted from 1, as is the column.
    int mlLine;
    int mlColumn; // 0: any column
};

class XmlLoadFailure : public ::testing::TestWithParam<XmlLoadFailureCase>
{
};

// Runs once for each case below. A failed load has to return false, report a position, leave the
// document without children, remember the path and log one line built from the same values.
TEST_P(XmlLoadFailure, LogsWhereItFailedAndKeepsNothing)
{
    const XmlLoadFailureCase& test = GetParam();
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("broken.xml");
    // A null content leaves the path without a file, while an empty string still creates a file of
    // length zero; the two are separate cases.
    if (test.mpContent)
    {
        ASSERT_TRUE(vyrtest::WriteFile(sFile, test.mpContent));
    }

    vyrtest::LogCapture log;
    cXmlDocumentTiny doc("");
    EXPECT_FALSE(doc.CreateFromFile(W(sFile)));

    EXPECT_EQ(doc.GetErrorLine(), test.mlLine);
    // An exact column is compared just where the case names one; elsewhere it is enough that
    // counting starts at 1.
    if (test.mlColumn > 0)
        EXPECT_EQ(doc.GetErrorColumn(), test.mlColumn);
    else
        EXPECT_GE(doc.GetErrorColumn(), 1);
    EXPECT_TRUE(doc.GetChildList().empty());
    // The path is stored even though nothing was loaded.
    EXPECT_EQ(doc.GetPath(), W(sFile));
    const std::string sExpected = "Failed parsing of XML document " + sFile + " in line " +
                                  std::to_string(test.mlLine) + ", column " +
                                  std::to_string(doc.GetErrorColumn()) + "\n";
    EXPECT_TRUE(log.Contains(sExpected)) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlLoadFailure,
    ::testing::Values(
        // The stray quote is the 14th character of the third line.
        XmlLoadFailureCase{"SyntaxErrorOnLine3",
                           "<Root>\n  <Ok a=\"1\"/>\n  <Bad a=\"1\" \"/>\n</Root>\n", 3, 14},
        XmlLoadFailureCase{"WrongEndTag", "<Root>\n  <A></B>\n</Root>\n", 2, 0},
        XmlLoadFailureCase{"MissingFile", nullptr, 1, 1}, XmlLoadFailureCase{"EmptyFile", "", 1, 1},
        XmlLoadFailureCase{"OnlyAComment", "<!-- nothing else -->\n", 1, 1},
        // The parser notices at the end of the file, after the last line break.
        XmlLoadFailureCase{"UnclosedRoot", "<Root>\n<A/>\n<B/>\n<C>\n", 5, 0}),
    [](const ::testing::TestParamInfo<XmlLoadFailureCase>& info)
    { return std::string(info.param.mpName); });

//----------------------------------------------------------------------
// Attributes

TEST(XmlElement, GettersGiveDefaultOnlyForAbsentAttributes)
{
    // An element needs neither a document nor a parent to hold attributes.
    cXmlElement elem("E", nullptr);
    elem.SetAttribute("word", "abc");
    elem.SetAttribute("num", "12abc");
    elem.SetAttribute("flag", "TRUE");
    elem.SetAttribute("one", "1");
    elem.SetAttribute("two", "1,2");
    elem.SetAttribute("three", "1 2 3");
    // Mixes a space, a tab and a line break, which all have to separate numbers.
    elem.SetAttribute("four", "0.5 0.25\t1\n0");

    // Null tells an absent attribute apart from one that is present but empty.
    EXPECT_EQ(elem.GetAttribute("missing"), nullptr);
    EXPECT_EQ(elem.GetAttributeString("missing", "def"), "def");
    EXPECT_EQ(elem.GetAttributeString("word", "def"), "abc");

    EXPECT_EQ(elem.GetAttributeInt("missing", 7), 7);
    // Conversion takes the leading digits and ignores the rest, so "12abc" gives 12.
    EXPECT_EQ(elem.GetAttributeInt("num", 7), 12);
    // The attribute exists, so text without a number gives 0 and not the default 7. The float
    // getter below follows the same rule.
    EXPECT_EQ(elem.GetAttributeInt("word", 7), 0);
    EXPECT_FLOAT_EQ(elem.GetAttributeFloat("missing", 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(elem.GetAttributeFloat("word", 2.5f), 0.0f);

    // Case does not matter for the word true. The numeral "1" does not count as true, and passing
    // true as the default proves that the text was read.
    EXPECT_TRUE(elem.GetAttributeBool("flag", false));
    EXPECT_FALSE(elem.GetAttributeBool("one", true));
    EXPECT_TRUE(elem.GetAttributeBool("missing", true));

    const cVector2f vDef2(-1, -1);
    const cVector3f vDef3(-1, -1, -1);
    // A comma separates numbers as well as white space does.
    EXPECT_EQ(elem.GetAttributeVector2f("two", vDef2), cVector2f(1, 2));
    // Vectors and colours differ from single numbers here: the count must match exactly. Three
    // numbers do not fill a two-component vector with the first two; the default is returned
    // instead, and likewise for too few.
    EXPECT_EQ(elem.GetAttributeVector2f("three", vDef2), vDef2);
    EXPECT_EQ(elem.GetAttributeVector3f("three", vDef3), cVector3f(1, 2, 3));
    EXPECT_EQ(elem.GetAttributeVector3f("two", vDef3), vDef3);
    // cColor(9) equals none of the stored values, so a default cannot be mistaken for a converted
    // colour.
    EXPECT_EQ(elem.GetAttributeColor("four", cColor(9)), cColor(0.5f, 0.25f, 1, 0));
    EXPECT_EQ(elem.GetAttributeColor("three", cColor(9)), cColor(9));
}

// Loaders read attributes in the file's order, out of it, again, and after ones that are
// missing: each question finds its own value whatever was asked before it, also once
// attributes are added or the element is emptied.
TEST(XmlElement, AttributesAreFoundInAnyOrderOfQuestions)
{
    cXmlElement elem("E", nullptr);
    for (const char* sName : {"a", "b", "c", "d"})
        elem.SetAttributeString(sName, tString("value of ") + sName);
    // Covers asking in order (a to d), the same name twice (d d, b b), a step back (d to a), and
    // the missing x followed once by an early name and once by a later one.
    const char* vOrder[] = {"a", "b", "c", "d", "d", "a", "c", "x", "b", "b", "d", "x", "c"};
    for (const char* sName : vOrder)
    {
        SCOPED_TRACE(sName);
        const char* sValue = elem.GetAttribute(sName);
        if (sName[0] == 'x')
            EXPECT_EQ(sValue, nullptr);
        else
            EXPECT_STREQ(sValue, (tString("value of ") + sName).c_str());
    }
    // Replaces one value and adds a new name, then asks for the new one first, older ones next,
    // and the new one again.
    elem.SetAttribute("c", "changed");
    elem.SetAttribute("e", "added");
    EXPECT_STREQ(elem.GetAttribute("e"), "added");
    EXPECT_STREQ(elem.GetAttribute("c"), "changed");
    EXPECT_STREQ(elem.GetAttribute("a"), "value of a");
    EXPECT_STREQ(elem.GetAttribute("e"), "added");
    elem.ClearAttributes();
    // "e" was the last name asked for before the clearing, so a remembered position must not bring
    // it back.
    EXPECT_EQ(elem.GetAttribute("e"), nullptr);
    // Uses a name that had a different value earlier; the new text must be found, not "value of
    // a".
    elem.SetAttribute("a", "again");
    EXPECT_STREQ(elem.GetAttribute("a"), "again");
}

// Names that share their length and their first, middle and last letters with a name that is
// there (so look alike to a quick test), on a loaded element with many attributes and after
// attributes are set on it: each present name gives its own value, each other name none.
TEST(XmlElement, LookAlikeNamesAreToldApartOnALoadedElement)
{
    std::vector<tString> vPresent, vAbsent;
    tString sXml = "<Root><E";
    for (int i = 0; i < 48; ++i)
    {
        // Seven characters: a, a running letter, Mid or Mod, a letter that repeats every seven,
        // and z. Index 0 gives "aaMidaz" and index 24 gives "aaModdz". The running letter together
        // with Mid or Mod keeps all 48 names distinct.
        const tString sName = "a" + tString(1, static_cast<char>('a' + i % 24)) +
                              (i < 24 ? "Mid" : "Mod") + tString(1, 'a' + i % 7) + "z";
        vPresent.push_back(sName);
        // The value is the index of the name, so a mix-up between two names shows which one was
        // found instead.
        sXml += " " + sName + "=\"" + cString::ToString(i, 0) + "\"";
        tString sNear = sName;
        // Changes the third character alone, so "aaMidaz" becomes "aaNidaz": same length, same
        // first, middle and last letters, yet not in the file.
        sNear[2] = sName[2] == 'M' ? 'N' : 'M';
        vAbsent.push_back(sNear);
    }
    sXml += "/></Root>";
    vyrtest::TempDir dir;
    ASSERT_TRUE(vyrtest::WriteFile(dir.File("e.xml"), sXml));
    cXmlDocumentTiny doc("");
    ASSERT_TRUE(doc.CreateFromFile(W(dir.File("e.xml"))));
    cXmlElement* pElem = doc.GetFirstElement("E");
    ASSERT_NE(pElem, nullptr);

    // Kept as a lambda because the whole set is checked twice, straight after loading and again
    // after one attribute has been added.
    auto Check = [&]()
    {
        // No index is negative, so -1 can only mean that the name was not found.
        for (size_t i = 0; i < vPresent.size(); ++i)
            EXPECT_EQ(pElem->GetAttributeInt(vPresent[i], -1), static_cast<int>(i)) << vPresent[i];
        for (const tString& sName : vAbsent)
            EXPECT_EQ(pElem->GetAttribute(sName), nullptr) << sName;
        // Neighbours of the first name, one character longer and one shorter, along with very
        // short names and the empty one.
        for (const char* pName : {"", "a", "z", "aaMidaz ", "aaMida"})
            EXPECT_EQ(pElem->GetAttribute(pName), nullptr) << pName;
    };
    Check();
    // Set ones are found beside the loaded ones; cleared ones are gone.
    pElem->SetAttribute("late", "1");
    EXPECT_STREQ(pElem->GetAttribute("late"), "1");
    Check();
    // Clears loaded and added attributes alike. Setting one of the old names afterwards must bring
    // back that name alone, not its former neighbours.
    pElem->ClearAttributes();
    EXPECT_EQ(pElem->GetAttribute(vPresent[0]), nullptr);
    pElem->SetAttribute(vPresent[5], "5");
    EXPECT_STREQ(pElem->GetAttribute(vPresent[5]), "5");
    EXPECT_EQ(pElem->GetAttribute(vPresent[4]), nullptr);
}

TEST(XmlElement, SettersWriteTextTheGettersReadBack)
{
    // Checks the exact text first and the values read back second, so a formatting change cannot
    // hide behind a getter that happens to accept it.
    cXmlElement elem("E", nullptr);
    elem.SetAttributeFloat("small", 0.1f);
    elem.SetAttributeFloat("big", 1234567.0f);
    elem.SetAttributeInt("int", -42);
    elem.SetAttributeBool("yes", true);
    elem.SetAttributeBool("no", false);
    elem.SetAttributeVector2f("v2", cVector2f(1.5f, -2));
    elem.SetAttributeVector3f("v3", cVector3f(0, 0.25f, 100));
    elem.SetAttributeColor("col", cColor(1, 0.5f, 0, 1));
    elem.SetAttributeString("str", "first");
    // The second call with the same name replaces the first value, which is why ten calls leave
    // nine attributes in the map at the end.
    elem.SetAttributeString("str", "second");

    // Numbers keep six significant digits without trailing zeros, and components are joined by
    // single spaces. 1234567 becomes "1.23457e+06", which would read back as 1234570, so that one
    // is compared as text only.
    const std::pair<const char*, const char*> vExpected[] = {
        {"small", "0.1"},     {"big", "1.23457e+06"}, {"int", "-42"},
        {"yes", "true"},      {"no", "false"},        {"v2", "1.5 -2"},
        {"v3", "0 0.25 100"}, {"col", "1 0.5 0 1"},   {"str", "second"},
    };
    for (const auto& expected : vExpected)
        EXPECT_STREQ(elem.GetAttribute(expected.first), expected.second) << expected.first;

    EXPECT_FLOAT_EQ(elem.GetAttributeFloat("small", 0), 0.1f);
    EXPECT_EQ(elem.GetAttributeInt("int", 0), -42);
    // The defaults are the opposite of the expected answers, so falling back to them would fail.
    EXPECT_TRUE(elem.GetAttributeBool("yes", false));
    EXPECT_FALSE(elem.GetAttributeBool("no", true));
    EXPECT_EQ(elem.GetAttributeVector2f("v2", cVector2f(0)), cVector2f(1.5f, -2));
    EXPECT_EQ(elem.GetAttributeVector3f("v3", cVector3f(0)), cVector3f(0, 0.25f, 100));
    EXPECT_EQ(elem.GetAttributeColor("col", cColor()), cColor(1, 0.5f, 0, 1));
    EXPECT_EQ(elem.GetAttributeMap().size(), 9u);
}

//----------------------------------------------------------------------
// Saving

TEST(XmlDocument, SavePrintsAttributesInNameOrder)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("out.xml");

    // Attributes are set out of order, b before a and z before m, so the sorted output cannot come
    // from the order of the calls.
    cXmlDocumentTiny doc("Save");
    doc.SetAttribute("b", "2");
    doc.SetAttribute("a", "1");
    doc.SetAttribute("c", "x<&>y");
    // A value containing double quotes is written between single quotes, and its quotes are
    // escaped as well.
    doc.SetAttribute("d", "say \"hi\"");
    doc.CreateChildElement("Empty");
    cXmlElement* pGroup = doc.CreateChildElement("Group");
    cXmlElement* pItem = pGroup->CreateChildElement("Item");
    pItem->SetAttributeInt("z", 1);
    pItem->SetAttributeInt("m", 2);

    ASSERT_TRUE(doc.SaveToFile(W(sFile)));
    // Saving to a given file does not adopt its path, so the document still has none of its own
    // afterwards.
    EXPECT_TRUE(doc.GetPath().empty());
    // Pins the layout exactly: no declaration line, four spaces for each level, a space before the
    // closing slash of an empty element, and a final line break.
    EXPECT_EQ(vyrtest::ReadFile(sFile),
              "<Save a=\"1\" b=\"2\" c=\"x&lt;&amp;&gt;y\" d='say &quot;hi&quot;'>\n"
              "    <Empty />\n"
              "    <Group>\n"
              "        <Item m=\"2\" z=\"1\" />\n"
              "    </Group>\n"
              "</Save>\n");

    // Loads the output again to show that the escapes turn back into the original characters.
    cXmlDocumentTiny loaded("");
    ASSERT_TRUE(loaded.CreateFromFile(W(sFile)));
    EXPECT_EQ(loaded.GetValue(), "Save");
    EXPECT_STREQ(loaded.GetAttribute("c"), "x<&>y");
    EXPECT_STREQ(loaded.GetAttribute("d"), "say \"hi\"");
    EXPECT_EQ(loaded.GetFirstElement("Group")->GetFirstElement("Item")->GetAttributeInt("z", 0), 1);
}

TEST(XmlDocument, SaveReplacesTheStoredFileCompletely)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("settings.xml");
    // The old content is longer than the new one, so writing over it without cutting the rest off
    // would leave a visible tail.
    ASSERT_TRUE(vyrtest::WriteFile(
        sFile, "<Old LongAttributeThatMakesTheOldFileLonger=\"1\"><A/><B/><C/></Old>\n"));

    cXmlDocumentTiny doc("");
    // The load stores the path that the Save call without arguments uses.
    ASSERT_TRUE(doc.CreateFromFile(W(sFile)));
    // Children, attributes and name are reset separately; leaving out one of these calls would let
    // part of the old root reach the output.
    doc.DestroyChildren();
    doc.ClearAttributes();
    doc.SetValue("New");
    ASSERT_TRUE(doc.Save());

    EXPECT_EQ(vyrtest::ReadFile(sFile), "<New />\n");
    // No temporary file is left next to it.
    int lFiles = 0;
    // Counts whatever the directory holds. settings.xml is the one file written by the test, so
    // more than one entry means that saving left something behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    {
        (void)entry;
        ++lFiles;
    }
    EXPECT_EQ(lFiles, 1);
}

TEST(XmlDocument, SaveToAnUnusablePathFails)
{
    vyrtest::LogCapture log;
    cXmlDocumentTiny doc("Root");
    // This document was never loaded, so there is no path to save to.
    EXPECT_FALSE(doc.Save()); // no stored path
    // The parent folder does not exist, and saving reports failure instead of creating it.
    EXPECT_FALSE(doc.SaveToFile(L"/nonexistent/folder/out.xml"));
    EXPECT_FALSE(vyrtest::FileExists("/nonexistent/folder/out.xml"));
    EXPECT_TRUE(log.Contains("ERROR: ")) << log.Text();
}

//----------------------------------------------------------------------
// Tree ownership

TEST(XmlNode, ChildrenAreOwnedAndFreedOnce)
{
    // Declared outside the block because the document's destructor still increments it when the
    // block ends.
    int lDeleted = 0;
    {
        cXmlDocumentTiny doc("Root");
        // Created with new and then handed to AddChild; from there on the tree deletes it, and the
        // test must not.
        cCountedElement* pA = new cCountedElement("A", &lDeleted);
        cCountedElement* pB = new cCountedElement("B", &lDeleted);
        doc.AddChild(pA);
        doc.AddChild(pB);
        pA->AddChild(new cCountedElement("A1", &lDeleted));
        // The element was constructed without a parent, so AddChild must have set this link.
        EXPECT_EQ(pA->GetParent(), &doc);
        EXPECT_EQ(ChildNames(&doc), (std::vector<tString>{"A", "B"}));

        // Removing a child deletes its subtree.
        doc.DestroyChild(pA);
        // A and its child A1 make two.
        EXPECT_EQ(lDeleted, 2);
        EXPECT_EQ(ChildNames(&doc), (std::vector<tString>{"B"}));

        // Null is ignored by both calls: nothing is deleted, and no empty entry joins the list.
        doc.DestroyChild(nullptr);
        doc.AddChild(nullptr);
        EXPECT_EQ(doc.GetChildList().size(), 1u);
    }
    // The document took B with it.
    EXPECT_EQ(lDeleted, 3);
}

// A loaded tree shares its memory among its nodes; a subtree moved out of the document must
// keep what it reads from, and changes after loading must show in every view of the element.
TEST(XmlDocument, LoadedSubtreeOutlivesItsDocumentAndTakesChanges)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("moved.xml");
    ASSERT_TRUE(vyrtest::WriteFile(sFile,
                                   "<Map Name=\"Cellar\">\n"
                                   "  <Entities Count=\"2\" Kind=\"props\">\n"
                                   "    <Entity Id=\"1\" File=\"a_rather_long_file_name.ent\"/>\n"
                                   "    <Entity Id=\"2\"/>\n"
                                   "  </Entities>\n"
                                   "  <Lights/>\n"
                                   "</Map>\n"));

    // Declared before the inner block so that it outlives the document and can take over the
    // subtree.
    cXmlElement keeper("Keeper", nullptr);
    cXmlElement* pEntities = nullptr;
    {
        cXmlDocumentTiny doc("");
        ASSERT_TRUE(doc.CreateFromFile(W(sFile)));
        pEntities = doc.GetFirstElement("Entities");
        ASSERT_NE(pEntities, nullptr);
        // Takes the node off the list without deleting it, which DestroyChild would do. It must
        // happen before the block ends, or the document's destructor would free the subtree that
        // keeper now holds.
        doc.GetChildList().remove(pEntities);
        keeper.AddChild(pEntities);
    }
    // The document is gone from here on, so each read below depends on the moved nodes still
    // having their names and values.
    ASSERT_EQ(keeper.GetFirstElement("Entities"), pEntities);
    EXPECT_EQ(pEntities->GetParent(), &keeper);
    EXPECT_STREQ(pEntities->GetAttribute("Kind"), "props");
    cXmlElement* pFirst = pEntities->GetFirstElement("Entity");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_STREQ(pFirst->GetAttribute("File"), "a_rather_long_file_name.ent");

    // Setting one attribute leaves the others' texts where they were.
    const char* pKind = pEntities->GetAttribute("Kind");
    pEntities->SetAttributeInt("Count", 3);
    pEntities->SetAttribute("Added", "yes");
    // Compares pointers, not texts: a caller may hold on to the result of GetAttribute while other
    // attributes of the element are set.
    EXPECT_EQ(pEntities->GetAttribute("Kind"), pKind);
    EXPECT_EQ(pEntities->GetAttributeInt("Count", 0), 3);
    // Count shows its new value, Added is new and Kind comes unchanged from the file, so the map
    // combines loaded and later attributes.
    const tXmlAttributeMap expected = {{"Added", "yes"}, {"Count", "3"}, {"Kind", "props"}};
    EXPECT_EQ(pEntities->GetAttributeMap(), expected);

    pEntities->ClearAttributes();
    // The map and the lookup by name are two views of the same attributes, and both have to be
    // empty after the clearing.
    EXPECT_TRUE(pEntities->GetAttributeMap().empty());
    EXPECT_EQ(pEntities->GetAttribute("Kind"), nullptr);
    pEntities->SetAttribute("Kind", "again");
    EXPECT_STREQ(pEntities->GetAttribute("Kind"), "again");
    EXPECT_EQ(pEntities->GetAttributeMap().size(), 1u);
}

TEST(XmlDocument, TagShapesThatHidTheirDepthAreRefusedBeforeParsing)
{
    vyrtest::TempDir dir;
    const std::string sFile = dir.File("hostile.xml");
    // The same file is overwritten for each text, and document and log capture are created anew,
    // so a message from an earlier text cannot satisfy a later check.
    for (const vyrtest::cHiddenDepthXml& c : vyrtest::HiddenDepthXml())
    {
        SCOPED_TRACE(c.mpWhat);
        ASSERT_TRUE(vyrtest::WriteFile(sFile, c.msText));
        vyrtest::LogCapture log;
        cXmlDocumentTiny doc("");
        EXPECT_FALSE(doc.CreateFromFile(W(sFile)));
        EXPECT_TRUE(doc.GetChildList().empty());
        EXPECT_TRUE(log.Contains("XML error in " + sFile + ": elements nest deeper than 1000\n"))
            << log.Text();
        EXPECT_TRUE(
            log.Contains("Failed parsing of XML document " + sFile + " in line 1, column 1\n"))
            << log.Text();
    }
}
