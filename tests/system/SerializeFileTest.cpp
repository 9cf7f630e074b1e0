// Saved-game files: what is written, what reads back, and how hand-edited or broken saves
// are refused without harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "HiddenDepthXml.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    // Root of the item family. Pointers, arrays and lists below are declared with cSFItem but also
    // hold derived objects, so a load has to recover the real class from the type name in the
    // file.
    class cSFItem : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cSFItem)
        int mlId = 0;
        tString msLabel;
    };

    // The extra float makes a lost subclass visible: an object created as a plain cSFItem would
    // have no mfWeight and would report another top class.
    class cSFKey : public cSFItem
    {
        VYR_SERIALIZE_CLASS(cSFKey)
        float mfWeight = 0;
    };

    // A second subclass with a different kind of member, so that mixed lists and arrays need more
    // than one class name to come back right.
    class cSFNote : public cSFItem
    {
        VYR_SERIALIZE_CLASS(cSFNote)
        tWString msText;
    };

    // Registered without a create function.
    class cSFAbstractItem : public cSFItem
    {
        // Adds no members. A save that names this class for a pointer must leave the pointer null
        // and log that the class cannot be created.
        VYR_SERIALIZE_CLASS(cSFAbstractItem)
    };

    // Registered, but no kind of cSFItem.
    class cSFOther : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cSFOther)
        tString msLong = "not an item";
        // Not in the class's table, so it is not saved. It makes the object larger than a cSFItem,
        // so a cSFOther handled in the space of a cSFItem would reach past its end.
        double mvPadding[8] = {};
    };

    // Parent of cSFAll and cSFSmall. Its one member shows that saving and loading also go through
    // the parent's table, not just the table of the object's own class.
    class cSFBase : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cSFBase)
        int mlBaseValue = 0;
    };

    // Every member type and kind the game saves, and the fixed arrays the format also has.
    class cSFAll : public cSFBase
    {
        VYR_SERIALIZE_CLASS(cSFAll)
        cSFAll() = default;
        // The destructor deletes through raw pointers, so a copy would delete the same objects a
        // second time.
        cSFAll(const cSFAll&) = delete;
        cSFAll& operator=(const cSFAll&) = delete;
        ~cSFAll()
        {
            // The object owns whatever its pointers hold, including items a load created. Null is
            // fine to delete, so unfilled members and empty slots need no test.
            delete mpItem;
            delete mpNullItem;
            for (cSFItem* pItem : mvItemPtrs)
                delete pItem;
            // The list owns its elements too, unlike mvItemVec, which holds its items by value.
            STLDeleteAll(mlstItemPtrs.mlstList);
        }

        // The simple defaults here differ from what Fill sets, for example 0 against -12 for
        // mlCount, so a member the loader passed over shows up in the read-back test.
        bool mbFlag = false;
        int mlCount = 0;
        float mfSpeed = 0;
        tString msName;
        cVector2l mvCell;
        cVector2f mvUV;
        cVector3l mvGrid;
        cVector3f mvPos;
        cMatrixf m_mtxWorld;
        cColor mColor;
        cRect2l mRectl;
        cRect2f mRectf;
        cPlanef mPlane;
        tWString msText;
        cSFItem mItem;
        cSFItem* mpItem = nullptr;
        // Stays null in Fill. Such a member gets no element in the file and must still be null
        // after a load.
        cSFItem* mpNullItem = nullptr;
        int mvInts[3] = {0, 0, 0};
        bool mvFlags[3] = {false, false, false};
        cSFItem mvItems[2];
        // Position matters here: a slot that is null in the object has to come back null at the
        // same index.
        cSFItem* mvItemPtrs[3] = {nullptr, nullptr, nullptr};
        cContainerVec<int> mvIntVec;
        cContainerList<int> mlstIntList;
        cContainerVec<cSFItem> mvItemVec;
        cContainerList<cSFItem*> mlstItemPtrs;
        cContainerVec<cVector3f> mvPoints;
        cContainerList<tString> mlstNames;
    };

    // A small class for exact file contents.
    class cSFSmall : public cSFBase
    {
        VYR_SERIALIZE_CLASS(cSFSmall)
        ~cSFSmall() { delete mpItem; }
        int mlCount = 0;
        tWString msText;
        cContainerVec<int> mvInts;
        cSFItem* mpItem = nullptr;
        // The destructor does not delete this one, so a test that points it at an object has to
        // delete that object itself.
        cSFItem* mpNone = nullptr;
    };

    // These tables decide the text of the file: the entry names become the name attributes and the
    // entries are written in table order. Renaming, reordering or retyping an entry means changing
    // the expected texts in the tests below as well. BEGIN_ROOT starts a class with no registered
    // parent, while BEGIN names the parent whose members follow its own.
    VYR_SERIALIZE_BEGIN_ROOT(cSFItem)
    VYR_SERIALIZE_VAR(mlId, eSerializeType_Int32)
    VYR_SERIALIZE_VAR(msLabel, eSerializeType_String)
    VYR_SERIALIZE_END(cSFItem)

    VYR_SERIALIZE_BEGIN(cSFKey, cSFItem)
    VYR_SERIALIZE_VAR(mfWeight, eSerializeType_Float32)
    VYR_SERIALIZE_END(cSFKey)

    VYR_SERIALIZE_BEGIN(cSFNote, cSFItem)
    VYR_SERIALIZE_VAR(msText, eSerializeType_WString)
    VYR_SERIALIZE_END(cSFNote)

    VYR_SERIALIZE_BEGIN(cSFAbstractItem, cSFItem)
    VYR_SERIALIZE_END_ABSTRACT(cSFAbstractItem)

    VYR_SERIALIZE_BEGIN_ROOT(cSFOther)
    VYR_SERIALIZE_VAR(msLong, eSerializeType_String)
    VYR_SERIALIZE_END(cSFOther)

    VYR_SERIALIZE_BEGIN_ROOT(cSFBase)
    VYR_SERIALIZE_VAR(mlBaseValue, eSerializeType_Int32)
    VYR_SERIALIZE_END(cSFBase)

    VYR_SERIALIZE_BEGIN(cSFAll, cSFBase)
    VYR_SERIALIZE_VAR(mbFlag, eSerializeType_Bool)
    VYR_SERIALIZE_VAR(mlCount, eSerializeType_Int32)
    VYR_SERIALIZE_VAR(mfSpeed, eSerializeType_Float32)
    VYR_SERIALIZE_VAR(msName, eSerializeType_String)
    VYR_SERIALIZE_VAR(mvCell, eSerializeType_Vector2l)
    VYR_SERIALIZE_VAR(mvUV, eSerializeType_Vector2f)
    VYR_SERIALIZE_VAR(mvGrid, eSerializeType_Vector3l)
    VYR_SERIALIZE_VAR(mvPos, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(m_mtxWorld, eSerializeType_Matrixf)
    VYR_SERIALIZE_VAR(mColor, eSerializeType_Color)
    VYR_SERIALIZE_VAR(mRectl, eSerializeType_Rect2l)
    VYR_SERIALIZE_VAR(mRectf, eSerializeType_Rect2f)
    VYR_SERIALIZE_VAR(mPlane, eSerializeType_Planef)
    VYR_SERIALIZE_VAR(msText, eSerializeType_WString)
    VYR_SERIALIZE_VAR(mItem, eSerializeType_Class)
    VYR_SERIALIZE_VAR(mpItem, eSerializeType_ClassPointer)
    VYR_SERIALIZE_VAR(mpNullItem, eSerializeType_ClassPointer)
    VYR_SERIALIZE_ARRAY(mvInts, eSerializeType_Int32)
    VYR_SERIALIZE_ARRAY(mvFlags, eSerializeType_Bool)
    VYR_SERIALIZE_ARRAY(mvItems, eSerializeType_Class)
    VYR_SERIALIZE_ARRAY(mvItemPtrs, eSerializeType_ClassPointer)
    VYR_SERIALIZE_CONTAINER(mvIntVec, eSerializeType_Int32)
    VYR_SERIALIZE_CONTAINER(mlstIntList, eSerializeType_Int32)
    VYR_SERIALIZE_CONTAINER(mvItemVec, eSerializeType_Class)
    VYR_SERIALIZE_CONTAINER(mlstItemPtrs, eSerializeType_ClassPointer)
    VYR_SERIALIZE_CONTAINER(mvPoints, eSerializeType_Vector3f)
    VYR_SERIALIZE_CONTAINER(mlstNames, eSerializeType_String)
    VYR_SERIALIZE_END(cSFAll)

    VYR_SERIALIZE_BEGIN(cSFSmall, cSFBase)
    VYR_SERIALIZE_VAR(mlCount, eSerializeType_Int32)
    VYR_SERIALIZE_VAR(msText, eSerializeType_WString)
    VYR_SERIALIZE_CONTAINER(mvInts, eSerializeType_Int32)
    VYR_SERIALIZE_VAR(mpItem, eSerializeType_ClassPointer)
    VYR_SERIALIZE_VAR(mpNone, eSerializeType_ClassPointer)
    VYR_SERIALIZE_END(cSFSmall)

    cSFItem MakeItem(int alId, const char* asLabel)
    {
        // Returned by value for the embedded members and value containers. Pointer members need
        // objects from new instead, because cSFAll deletes them.
        cSFItem item;
        item.mlId = alId;
        item.msLabel = asLabel;
        return item;
    }

    // Call this once, on a fresh object: the pointers are assigned without deleting what they held
    // before. EveryTypeAndKindReadsBack checks these values and
    // ExactTextOfArraysAndEmbeddedObjects spells some of them out, so change them together.
    void Fill(cSFAll& aAll)
    {
        aAll.mlBaseValue = 77;
        aAll.mbFlag = true;
        aAll.mlCount = -12;
        // Floats are written with six decimals and compared exactly after loading, so the values
        // used here need no more than that. 2.25 is written as 2.250000 and returns unchanged, but
        // a third would be written as 0.333333 and come back as a different float.
        aAll.mfSpeed = 2.25f;
        // XML readers may turn a raw tab or line break inside an attribute into a blank, and
        // quotes, ampersands and angle brackets have meaning in markup. This string therefore
        // fails to match unless each of them is escaped on the way out.
        aAll.msName = " Front  door\t\"A\" & <b>\n";
        aAll.mvCell = cVector2l(3, -4);
        aAll.mvUV = cVector2f(0.5f, 0.75f);
        aAll.mvGrid = cVector3l(1, 2, -3);
        aAll.mvPos = cVector3f(1.5f, -2, 100.125f);
        // Element i goes to row i / 4, column i % 4 and gets i - 0.5, so i = 6 puts 5.5 in
        // m[1][2]. All sixteen values differ, which would expose swapped rows and columns.
        for (int i = 0; i < 16; ++i)
            aAll.m_mtxWorld.m[i / 4][i % 4] = static_cast<float>(i) - 0.5f;
        aAll.mColor = cColor(1, 0.5f, 0.25f, 0.125f);
        aAll.mRectl = cRect2l(10, 20, 300, 400);
        aAll.mRectf = cRect2f(0.25f, 0.5f, 8, 16);
        aAll.mPlane = cPlanef(0, 1, 0, -2.5f);
        // Characters outside ASCII; the euro sign has code 8364, which does not fit in one byte.
        // Wide text is saved as decimal codes, so a code cut to a byte would not read back equal.
        aAll.msText = L"Gr\u00fc\u00df \u20ac";
        aAll.mItem = MakeItem(5, "embedded");

        // A derived object behind a base pointer: both its own mfWeight and the inherited mlId
        // have to survive.
        cSFKey* pKey = new cSFKey();
        pKey->mlId = 6;
        pKey->mfWeight = 0.5f;
        aAll.mpItem = pKey;

        aAll.mvInts[0] = 1;
        aAll.mvInts[1] = -2;
        aAll.mvInts[2] = 3;
        aAll.mvFlags[1] = true;
        aAll.mvItems[0] = MakeItem(8, "first");
        aAll.mvItems[1] = MakeItem(9, "second");
        // The first slot is empty; the later ones must still be saved, in their own places.
        cSFNote* pNote = new cSFNote();
        pNote->mlId = 10;
        pNote->msText = L"note";
        // Slot 2 stays null as well, so the one used slot has an empty slot on either side.
        aAll.mvItemPtrs[1] = pNote;

        aAll.mvIntVec.mvVector = {4, 5, 6};
        // The zero is an element like the others and must not be taken for an end or a missing
        // value.
        aAll.mlstIntList.mlstList = {-1, 0};
        aAll.mvItemVec.mvVector = {MakeItem(11, "a"), MakeItem(12, "b")};
        cSFKey* pKey2 = new cSFKey();
        pKey2->mlId = 13;
        cSFNote* pNote2 = new cSFNote();
        pNote2->mlId = 14;
        pNote2->msText = L"second note";
        // Three different classes in one list, with the plain base class in the middle, so a wrong
        // class or a changed order is noticed. The list now owns them.
        aAll.mlstItemPtrs.mlstList = {pKey2, new cSFItem(), pNote2};
        aAll.mvPoints.mvVector = {cVector3f(1, 2, 3), cVector3f(-1, 0.5f, 0)};
        // The empty string at the end has to come back as a third element rather than being
        // dropped.
        aAll.mlstNames.mlstList = {"one", "two words", ""};
    }

    // GoogleTest builds a new fixture object for each test, so each test works with its own mDir,
    // and the fixed file names do not clash between tests.
    class SerializeFile : public testing::Test
    {
    protected:
        std::string Path(const char* asName = "save.xml") { return mDir.File(asName); }

        // Writes the text as a save under <SaveGame> and loads it into the object.
        bool LoadText(iSerializable* apObject, const std::string& asClassBody)
        {
            // The text goes into the file exactly as given, so the caller supplies the root
            // element too. That is what lets other tests pass broken or cut-off text. Repeated
            // calls in one test reuse the same file name.
            vyrtest::WriteFile(Path("edited.xml"), asClassBody);
            return cSerializeClass::LoadFromFile(apObject, W(Path("edited.xml")));
        }

        vyrtest::TempDir mDir;
    };
} // namespace

TEST_F(SerializeFile, ExactTextOfASave)
{
    cSFSmall small;
    small.mlBaseValue = 9;
    small.mlCount = 3;
    // Each wide character is written as its decimal code and a blank, so H and i become "72 105 "
    // with a blank at the end.
    small.msText = L"Hi";
    small.mvInts.mvVector = {1, 2, 3};
    // The member is declared as cSFItem*, but the file has to name cSFKey, the class of the object
    // it really points to. A later load creates the object from that name.
    small.mpItem = new cSFKey();
    small.mpItem->mlId = 4;
    // The angle bracket would break the markup if written as it is; the expected text has it as
    // &lt;.
    small.mpItem->msLabel = "a<b";

    ASSERT_TRUE(cSerializeClass::SaveToFile(&small, W(Path()), "SaveGame"));
    // Own fields first, then the parent's; the null pointer leaves no element.
    EXPECT_EQ(vyrtest::ReadFile(Path()),
              "<SaveGame>\n"
              "    <class type=\"cSFSmall\" name=\"\">\n"
              "        <var type=\"2\" name=\"mlCount\" val=\"3\" />\n"
              "        <var type=\"14\" name=\"msText\" val=\"72 105 \" />\n"
              "        <container type=\"2\" name=\"mvInts\">\n"
              "            <var val=\"1\" />\n"
              "            <var val=\"2\" />\n"
              "            <var val=\"3\" />\n"
              "        </container>\n"
              "        <class_ptr type=\"cSFKey\" name=\"mpItem\">\n"
              "            <var type=\"3\" name=\"mfWeight\" val=\"0.000000\" />\n"
              "            <var type=\"2\" name=\"mlId\" val=\"4\" />\n"
              "            <var type=\"4\" name=\"msLabel\" val=\"a&lt;b\" />\n"
              "        </class_ptr>\n"
              "        <var type=\"2\" name=\"mlBaseValue\" val=\"9\" />\n"
              "    </class>\n"
              "</SaveGame>\n");
    // Only the save itself is left in the folder.
    int lEntries = 0;
    // The iterator looks at this one folder without going deeper. A temporary or backup file left
    // behind by the save would raise the count to 2.
    for (const auto& entry : std::filesystem::directory_iterator(mDir.Path()))
        lEntries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(lEntries, 1);
}

TEST_F(SerializeFile, ExactTextOfArraysAndEmbeddedObjects)
{
    cSFAll all;
    Fill(all);
    // The last argument becomes the root element, so this file starts with <SavedMaps> where the
    // other tests have <SaveGame>.
    ASSERT_TRUE(cSerializeClass::SaveToFile(&all, W(Path()), "SavedMaps"));
    const std::string sText = vyrtest::ReadFile(Path());

    // Selected runs of the file, listed in the order they must appear. Each is matched with its
    // indentation and line breaks, so a change in layout fails here just as a changed value does.
    const char* vExpected[] = {
        "<SavedMaps>\n    <class type=\"cSFAll\" name=\"\">\n"
        "        <var type=\"1\" name=\"mbFlag\" val=\"true\" />\n",
        "        <var type=\"9\" name=\"m_mtxWorld\" val=\"-0.500000 0.500000 1.500000 ",
        "        <var type=\"10\" name=\"mColor\" val=\"1.000000 0.500000 0.250000 0.125000\" />\n",
        "        <class type=\"cSFItem\" name=\"mItem\">\n"
        "            <var type=\"2\" name=\"mlId\" val=\"5\" />\n",
        "        <array type=\"2\" name=\"mvInts\" size=\"3\">\n"
        "            <var val=\"1\" />\n"
        "            <var val=\"-2\" />\n"
        "            <var val=\"3\" />\n"
        "        </array>\n"
        "        <array type=\"1\" name=\"mvFlags\" size=\"3\">\n"
        "            <var val=\"false\" />\n"
        "            <var val=\"true\" />\n"
        "            <var val=\"false\" />\n"
        "        </array>\n"
        "        <array type=\"100\" name=\"mvItems\" size=\"2\">\n"
        "            <class type=\"cSFItem\" name=\"\">\n",
        "        <array type=\"101\" name=\"mvItemPtrs\" size=\"3\" class_type=\"cSFNote\">\n"
        "            <class_ptr type=\"\" name=\"\" null=\"true\" />\n"
        "            <class_ptr type=\"cSFNote\" name=\"\">\n",
        "        <container type=\"100\" name=\"mvItemVec\" class_type=\"cSFItem\">\n"
        "            <class type=\"cSFItem\" name=\"\">\n",
        "        <container type=\"101\" name=\"mlstItemPtrs\">\n"
        "            <class_ptr type=\"cSFKey\" name=\"\">\n",
        "        <container type=\"4\" name=\"mlstNames\">\n"
        "            <var val=\"one\" />\n"
        "            <var val=\"two words\" />\n"
        "            <var val=\"\" />\n"
        "        </container>\n"
        "        <var type=\"2\" name=\"mlBaseValue\" val=\"77\" />\n"
        "    </class>\n</SavedMaps>\n",
    };
    // Each search starts where the previous piece was found, so a piece that exists only earlier
    // in the file counts as missing.
    size_t lPos = 0;
    for (const char* sPiece : vExpected)
    {
        size_t lFound = sText.find(sPiece, lPos);
        ASSERT_NE(lFound, std::string::npos) << "missing or out of order:\n"
                                             << sPiece << "\nin:\n"
                                             << sText;
        lPos = lFound;
    }
    // A null member is left out altogether, even its name. Null array slots are written with
    // null="true" instead, because leaving them out would shift the slots after them.
    EXPECT_EQ(sText.find("mpNullItem"), std::string::npos);

    // With every slot empty there is nothing to name a class by; the slots still load back.
    delete all.mvItemPtrs[1];
    // Without this the save would read a deleted object and the destructor would delete it again.
    all.mvItemPtrs[1] = nullptr;
    // Created after the first save, so that the exact comparison below is about the second save
    // alone.
    vyrtest::LogCapture log;
    ASSERT_TRUE(cSerializeClass::SaveToFile(&all, W(Path()), "SavedMaps"));
    // The whole log is compared, so this one warning is all that may appear. It does not make the
    // save fail.
    EXPECT_EQ(log.Text(), "WARNING: Array mvItemPtrs is NULL!\n");
    // The class_type attribute is gone from the array tag. In the first save it was cSFNote, the
    // class of the one used slot.
    EXPECT_NE(vyrtest::ReadFile(Path()).find(
                  "        <array type=\"101\" name=\"mvItemPtrs\" size=\"3\">\n"
                  "            <class_ptr type=\"\" name=\"\" null=\"true\" />\n"
                  "            <class_ptr type=\"\" name=\"\" null=\"true\" />\n"
                  "            <class_ptr type=\"\" name=\"\" null=\"true\" />\n"
                  "        </array>\n"),
              std::string::npos);
}

TEST_F(SerializeFile, EveryTypeAndKindReadsBack)
{
    {
        // This object and everything it owns are destroyed before the load, so the values checked
        // below can only have come from the file.
        cSFAll all;
        Fill(all);
        ASSERT_TRUE(cSerializeClass::SaveToFile(&all, W(Path()), "SaveGame"));
    }

    cSFAll loaded;
    // Containers are emptied before they are refilled.
    loaded.mvIntVec.mvVector = {9};
    // If the load appended instead, the checks below would find {9, 4, 5, 6} and a leading "old".
    loaded.mlstNames.mlstList = {"old"};
    vyrtest::LogCapture log;
    ASSERT_TRUE(cSerializeClass::LoadFromFile(&loaded, W(Path())));
    // A good save must load without even a warning; the return value alone would not show that.
    EXPECT_EQ(log.Text(), "");

    EXPECT_EQ(loaded.mlBaseValue, 77);
    EXPECT_TRUE(loaded.mbFlag);
    EXPECT_EQ(loaded.mlCount, -12);
    EXPECT_EQ(loaded.mfSpeed, 2.25f);
    EXPECT_EQ(loaded.msName, " Front  door\t\"A\" & <b>\n") << "blanks, quotes and markup survive";
    EXPECT_EQ(loaded.mvCell, cVector2l(3, -4));
    EXPECT_EQ(loaded.mvUV, cVector2f(0.5f, 0.75f));
    EXPECT_EQ(loaded.mvGrid, cVector3l(1, 2, -3));
    EXPECT_EQ(loaded.mvPos, cVector3f(1.5f, -2, 100.125f));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(loaded.m_mtxWorld.m[i / 4][i % 4], static_cast<float>(i) - 0.5f) << i;
    EXPECT_EQ(loaded.mColor, cColor(1, 0.5f, 0.25f, 0.125f));
    EXPECT_EQ(loaded.mRectl, cRect2l(10, 20, 300, 400));
    EXPECT_EQ(loaded.mRectf, cRect2f(0.25f, 0.5f, 8, 16));
    EXPECT_EQ(loaded.mPlane, cPlanef(0, 1, 0, -2.5f));
    EXPECT_EQ(loaded.msText, L"Gr\u00fc\u00df \u20ac");
    EXPECT_EQ(loaded.mItem.mlId, 5);
    EXPECT_EQ(loaded.mItem.msLabel, "embedded");

    // A null pointer member is created with the class the file names.
    ASSERT_NE(loaded.mpItem, nullptr);
    // The top class is the object's real class, not the declared type of the pointer. The cast to
    // cSFKey below is valid only if this name is right.
    EXPECT_EQ(loaded.mpItem->Serialize_GetTopClass(), "cSFKey");
    EXPECT_EQ(loaded.mpItem->mlId, 6);
    EXPECT_EQ(static_cast<cSFKey*>(loaded.mpItem)->mfWeight, 0.5f);
    EXPECT_EQ(loaded.mpNullItem, nullptr);

    EXPECT_EQ(loaded.mvInts[0], 1);
    EXPECT_EQ(loaded.mvInts[1], -2);
    EXPECT_EQ(loaded.mvInts[2], 3);
    EXPECT_FALSE(loaded.mvFlags[0]);
    EXPECT_TRUE(loaded.mvFlags[1]);
    EXPECT_FALSE(loaded.mvFlags[2]);
    EXPECT_EQ(loaded.mvItems[0].msLabel, "first");
    EXPECT_EQ(loaded.mvItems[1].mlId, 9);
    // The note must be in slot 1. A loader that skipped the null slots without counting them would
    // have put it here.
    EXPECT_EQ(loaded.mvItemPtrs[0], nullptr);
    // ASSERT leaves the test at once, which matters because the next lines go through the pointer.
    ASSERT_NE(loaded.mvItemPtrs[1], nullptr);
    EXPECT_EQ(loaded.mvItemPtrs[1]->Serialize_GetTopClass(), "cSFNote");
    EXPECT_EQ(static_cast<cSFNote*>(loaded.mvItemPtrs[1])->msText, L"note");
    EXPECT_EQ(loaded.mvItemPtrs[2], nullptr);

    EXPECT_EQ(loaded.mvIntVec.mvVector, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(loaded.mlstIntList.mlstList, (std::list<int>{-1, 0}));
    // The size has to be settled first, since the lines below index the vector directly.
    ASSERT_EQ(loaded.mvItemVec.mvVector.size(), 2u);
    EXPECT_EQ(loaded.mvItemVec.mvVector[0].mlId, 11);
    EXPECT_EQ(loaded.mvItemVec.mvVector[1].msLabel, "b");

    // Pointer containers are refilled with the classes the file names, in file order.
    std::vector<tString> vClasses;
    // Gathering the names first lets one comparison cover the number of elements, their classes
    // and their order.
    for (cSFItem* pItem : loaded.mlstItemPtrs.mlstList)
        vClasses.push_back(pItem->Serialize_GetTopClass());
    EXPECT_EQ(vClasses, (std::vector<tString>{"cSFKey", "cSFItem", "cSFNote"}));
    EXPECT_EQ(loaded.mlstItemPtrs.mlstList.front()->mlId, 13);
    EXPECT_EQ(static_cast<cSFNote*>(loaded.mlstItemPtrs.mlstList.back())->msText, L"second note");

    EXPECT_EQ(loaded.mvPoints.mvVector,
              (std::vector<cVector3f>{cVector3f(1, 2, 3), cVector3f(-1, 0.5f, 0)}));
    EXPECT_EQ(loaded.mlstNames.mlstList, (std::list<tString>{"one", "two words", ""}));
}

TEST_F(SerializeFile, LoadingFillsTheGivenObjectInPlace)
{
    cSFSmall small;
    small.mlCount = 5;
    // Kept in a separate pointer so that the test can tell filling the held object from replacing
    // it. The object is a cSFNote while the file says cSFKey; mlId belongs to their common parent,
    // so it can still be filled.
    cSFNote* pHeld = new cSFNote();
    small.mpItem = pHeld;
    cSFItem* pCleared = new cSFItem();
    // The load sets mpNone to null without deleting the object, so the test keeps its own pointer
    // for the delete at the end.
    small.mpNone = pCleared;

    // Members in another order than the table's, an unknown member, and a held object that is
    // filled whatever class the file names; "null" clears a pointer without deleting.
    ASSERT_TRUE(LoadText(&small, "<SaveGame><class type='cSFSmall' name=''>"
                                 "  <var type='2' name='mlBaseValue' val='4'/>"
                                 "  <class_ptr type='cSFKey' name='mpItem'>"
                                 "    <var type='2' name='mlId' val='31'/>"
                                 "  </class_ptr>"
                                 "  <var type='2' name='mlGone' val='1'/>"
                                 "  <class_ptr type='cSFItem' name='mpNone' null='true'/>"
                                 "  <unknown/>"
                                 "  <var type='14' name='msText' val='72 105'/>"
                                 "</class></SaveGame>"));
    // The load succeeded although mlGone and the unknown element match nothing in the tables. This
    // differs from the hand-edited cases further down, where a registered member is saved in a
    // form it cannot take and the load returns false.
    EXPECT_EQ(small.mlBaseValue, 4);
    EXPECT_EQ(small.mlCount, 5) << "members the file does not mention keep their values";
    // The codes are written here without the closing blank that a save puts after the last one,
    // and they read back the same.
    EXPECT_EQ(small.msText, L"Hi");
    EXPECT_EQ(small.mpItem, pHeld);
    EXPECT_EQ(pHeld->mlId, 31);
    EXPECT_EQ(small.mpNone, nullptr);
    delete pCleared;
}

TEST_F(SerializeFile, TraceLinesNestWithTheElements)
{
    cSFSmall small;
    small.mpItem = new cSFItem();
    ASSERT_TRUE(cSerializeClass::SaveToFile(&small, W(Path()), "SaveGame"));

    // The save is finished before tracing is switched on, so the lines below come from the load,
    // even those that say "Saving" or "save".
    vyrtest::LogCapture log;
    cSerializeClass::SetLog(true);
    cSFSmall loaded;
    // The result is kept and checked only after tracing is off again. The switch belongs to the
    // class rather than to an object, so leaving the test with it on would add trace lines to the
    // logs that other tests compare exactly.
    bool bLoaded = cSerializeClass::LoadFromFile(&loaded, W(Path()));
    cSerializeClass::SetLog(false);
    ASSERT_TRUE(bLoaded);
    EXPECT_TRUE(cSerializeClass::GetLog() == false);

    // Whole lines, so that the indentation counts.
    const std::string sLog = "\n" + log.Text();
    // Each entry begins and ends with a line break, so it matches only a complete line; the break
    // put in front of the log lets its first line match too. The nested cSFItem lines stand three
    // blanks deeper than those of cSFSmall: "Begin class" moves from 0 to 3 and "Member field type
    // var" from 3 to 6.
    const char* vExpected[] = {
        "\nBegin class cSFSmall\n",
        "\n   Member field type var\n",
        "\n    Saving variable: mlCount val: 0 type: 2\n",
        "\n    Begin save container name: 'mvInts' type 2\n",
        "\n    End save container name: 'mvInts'\n",
        "\n    Saving classpointer name: 'mpItem' type: 'cSFItem' null: 0\n",
        "\n   Begin class cSFItem\n",
        "\n      Member field type var\n",
        "\n   End class cSFItem\n",
        "\nEnd class cSFSmall\n",
    };
    size_t lPos = 0;
    for (const char* sLine : vExpected)
    {
        size_t lFound = sLog.find(sLine, lPos);
        ASSERT_NE(lFound, std::string::npos) << sLine << "\nin:" << sLog;
        // Two neighbouring lines share one line break, the end of the first being the start of the
        // second. Going on one character after the match keeps that break available and still
        // prevents the same line from matching twice.
        lPos = lFound + 1;
    }
}

TEST_F(SerializeFile, FilesThatCannotBeUsed)
{
    vyrtest::LogCapture log;
    cSFSmall small;

    // The save does not create missing folders: it returns false and logs the full path it could
    // not open.
    const std::string sMissingFolder = mDir.File("no/such/folder/save.xml");
    EXPECT_FALSE(cSerializeClass::SaveToFile(&small, W(sMissingFolder), "SaveGame"));
    EXPECT_TRUE(log.Contains("ERROR: Unable to open serialized file '" + sMissingFolder +
                             "' as w+! Invalid filepointer returned!\n"));

    EXPECT_FALSE(cSerializeClass::LoadFromFile(&small, W(Path("missing.xml"))));
    EXPECT_TRUE(log.Contains("ERROR: Unable to open serialized file '" + Path("missing.xml") +
                             "' as rb! Invalid filepointer returned!\n"));

    EXPECT_FALSE(LoadText(&small, "this is not xml"));
    EXPECT_TRUE(
        log.Contains("ERROR: Couldn't load saved class file '" + Path("edited.xml") + "' from "));

    // The start of a proper save without its closing tags, as a file that was cut short would
    // look. It is refused as a whole instead of being loaded as far as it goes.
    EXPECT_FALSE(LoadText(&small, "<SaveGame><class type='cSFSmall' name=''>"));
    EXPECT_TRUE(log.Contains("Couldn't load saved class file"));

    // Both texts are well-formed XML, so they get past the parser, but neither has a class element
    // under the root. That is reported with a message of its own, not as a parse failure.
    for (const char* sText : {"<SaveGame/>", "<SaveGame><clas/><var/></SaveGame>"})
    {
        EXPECT_FALSE(LoadText(&small, sText)) << sText;
    }
    EXPECT_TRUE(log.Contains("ERROR: Saved class file '" + Path("edited.xml") +
                             "' holds no saved class!\n"));
}

TEST_F(SerializeFile, SavingReplacesTheOldFileWhole)
{
    cSFSmall small;
    small.mlCount = 1;
    // The old content is far longer than the new save, so writing over its start without cutting
    // off the rest would leave # characters behind.
    ASSERT_TRUE(vyrtest::WriteFile(Path(), std::string(100000, '#')));
    ASSERT_TRUE(cSerializeClass::SaveToFile(&small, W(Path()), "SaveGame"));
    EXPECT_EQ(vyrtest::ReadFile(Path()).find('#'), std::string::npos);

    // Loading the result shows that the replaced file is a complete save and not just free of the
    // old content.
    cSFSmall loaded;
    ASSERT_TRUE(cSerializeClass::LoadFromFile(&loaded, W(Path())));
    EXPECT_EQ(loaded.mlCount, 1);
}

//----------------------------------------------------------------------
// Hand-edited saves. Each case loads into a fresh cSFAll that holds known values; what the
// file may not change keeps them, the load says false and the log says why.

namespace
{
    // One row of the table below. msLog is a part of the text the log must contain, not the whole
    // log.
    struct cBadSave
    {
        const char* msWhat;
        const char* msBody; // inside <class type='cSFAll' name=''>
        const char* msLog;
        // Checks what the object holds after the refused load. It may be null, and then only the
        // return value and the log are checked.
        std::function<void(cSFAll&)> mCheck;
    };

    // The array, the vector and the two numbers get values that the bad saves do not offer for
    // them, so a value that was wrongly accepted differs from the one kept. For instance, mfSpeed
    // is 1.5 here and a bad save offers 9.
    void Prepare(cSFAll& aAll)
    {
        aAll.mlCount = 7;
        aAll.mfSpeed = 1.5f;
        aAll.mvInts[0] = 1;
        aAll.mvInts[1] = 2;
        aAll.mvInts[2] = 3;
        aAll.mvIntVec.mvVector = {8};
    }
} // namespace

TEST_F(SerializeFile, HandEditedSavesAreRefusedPieceByPiece)
{
    // The rows cover the reasons for refusing a piece: a wrong or absent type code, the wrong kind
    // of element, too many elements, a class that is unknown, abstract or unrelated, and a wrong
    // tag inside an array. A refused piece makes the load return false, but what is good around it
    // is still applied.
    const cBadSave vCases[] = {
        {"a value saved under another type code",
         "<var type='3' name='mlCount' val='2.5'/><var type='2' name='mlBaseValue' val='6'/>",
         "WARNING: Member 'mlCount' of class 'cSFAll' is registered as type 2 but saved as type "
         "3; skipped\n",
         [](cSFAll& a)
         {
             // The file offers 2.5 as type 3 while the table says type 2; it is skipped, not
             // converted to 2.
             EXPECT_EQ(a.mlCount, 7);
             EXPECT_EQ(a.mlBaseValue, 6) << "the rest still loads";
         }},
        {"a value without a type code", "<var name='mfSpeed' val='9'/>",
         "registered as type 3 but saved as type 65535",
         [](cSFAll& a) { EXPECT_EQ(a.mfSpeed, 1.5f); }},
        {"a string value aimed at a container", "<var type='2' name='mvIntVec' val='5'/>",
         "cannot be loaded from a 'var' element",
         [](cSFAll& a) { EXPECT_EQ(a.mvIntVec.mvVector, std::vector<int>{8}); }},
        {"a class element aimed at an int", "<class type='cSFItem' name='mlCount'/>",
         "cannot be loaded from a 'class' element", [](cSFAll& a) { EXPECT_EQ(a.mlCount, 7); }},
        {"a class pointer aimed at an embedded object",
         "<class_ptr type='cSFItem' name='mItem' null='true'/>",
         "cannot be loaded from a 'class_ptr' element", nullptr},
        {"a container aimed at an array",
         "<container type='2' name='mvInts'><var val='5'/></container>",
         "cannot be loaded from a 'container' element",
         [](cSFAll& a) { EXPECT_EQ(a.mvInts[0], 1); }},
        {"an array with more elements than the member",
         "<array type='2' name='mvInts' size='5'><var val='10'/><var val='11'/><var "
         "val='12'/><var val='13'/><var val='14'/></array>",
         "WARNING: Array mvInts holds 3 elements; the rest of the file's elements are skipped\n",
         [](cSFAll& a)
         {
             // Of the five values, 10, 11 and 12 fill the three slots and 13 and 14 are dropped.
             // The number of slots in the member sets the limit, not the size attribute, and the
             // load still returns false.
             EXPECT_EQ(a.mvInts[0], 10);
             EXPECT_EQ(a.mvInts[2], 12);
         }},
        {"a pointer array with more slots than the member",
         "<array type='101' name='mvItemPtrs' size='4'><class_ptr type='cSFItem'/>"
         "<class_ptr type='cSFItem'/><class_ptr type='cSFItem'/><class_ptr type='cSFItem'/>"
         "</array>",
         "Array mvItemPtrs holds 3 elements",
         [](cSFAll& a) { EXPECT_NE(a.mvItemPtrs[2], nullptr); }},
        {"an array under another element type",
         "<array type='4' name='mvInts' size='3'><var val='x'/></array>",
         "registered as type 2 but saved as type 4", [](cSFAll& a) { EXPECT_EQ(a.mvInts[0], 1); }},
        {"a container under another element type",
         "<container type='101' name='mvIntVec'><class_ptr type='cSFItem'/></container>",
         "registered as type 2 but saved as type 101",
         [](cSFAll& a) { EXPECT_EQ(a.mvIntVec.mvVector, std::vector<int>{8}); }},
        {"a pointer of an unknown class", "<class_ptr type='cNoSuchClass' name='mpItem'/>",
         "WARNING: Member 'mpItem' names unknown class 'cNoSuchClass'; skipped\n",
         [](cSFAll& a) { EXPECT_EQ(a.mpItem, nullptr); }},
        {"a pointer of an abstract class", "<class_ptr type='cSFAbstractItem' name='mpItem'/>",
         "names abstract class 'cSFAbstractItem', which cannot be created",
         [](cSFAll& a) { EXPECT_EQ(a.mpItem, nullptr); }},
        {"a pointer of an unrelated class", "<class_ptr type='cSFOther' name='mpItem'/>",
         "WARNING: Member 'mpItem' holds 'cSFItem' objects; class 'cSFOther' is not one",
         [](cSFAll& a) { EXPECT_EQ(a.mpItem, nullptr); }},
        {"pointer container elements of unknown and unrelated classes",
         "<container type='101' name='mlstItemPtrs'><class_ptr type='cSFKey'/>"
         "<class_ptr type='cGone'/><class_ptr type='cSFOther'/><class_ptr type='cSFItem'/>"
         "</container>",
         "names unknown class 'cGone'",
         [](cSFAll& a)
         {
             // Two of the four elements are refused and the list closes up to the key and the
             // plain item, with no null left in between. An ASSERT in a lambda leaves only the
             // lambda, which is enough to protect the front() call below.
             ASSERT_EQ(a.mlstItemPtrs.mlstList.size(), 2u);
             EXPECT_EQ(a.mlstItemPtrs.mlstList.front()->Serialize_GetTopClass(), "cSFKey");
         }},
        {"embedded container elements of an unregistered class",
         "<container type='100' name='mvItemVec' class_type='cGone'><class/></container>",
         "Container mvItemVec holds 'cSFItem' elements, not 'cGone'; left empty",
         [](cSFAll& a) { EXPECT_TRUE(a.mvItemVec.mvVector.empty()); }},
        {"embedded container elements of another class",
         "<container type='100' name='mvItemVec' class_type='cSFOther'><class/></container>",
         "not 'cSFOther'", [](cSFAll& a) { EXPECT_TRUE(a.mvItemVec.mvVector.empty()); }},
        {"array elements under the wrong tag",
         "<array type='2' name='mvInts' size='3'><class val='5'/><var val='6'/></array>",
         "Element 'class' in 'mvInts' should be 'var'",
         [](cSFAll& a)
         {
             // The wrongly tagged element still uses up index 0. Its 5 is ignored and slot 0 keeps
             // the prepared 1.
             EXPECT_EQ(a.mvInts[0], 1);
             // The 6 is the second element in the file and goes to slot 1, even though nothing was
             // stored for the first.
             EXPECT_EQ(a.mvInts[1], 6) << "indices keep counting";
         }},
    };

    for (const cBadSave& c : vCases)
    {
        // Adds the row's description to failure messages, since all rows fail on the same source
        // lines.
        SCOPED_TRACE(c.msWhat);
        cSFAll all;
        Prepare(all);
        // A new capture for each row, so that a message logged by an earlier row is not there to
        // satisfy this one.
        vyrtest::LogCapture log;
        // The row's body is put inside a correct root and class element, so the refusal can only
        // be due to the body.
        EXPECT_FALSE(LoadText(&all, std::string("<SaveGame><class type='cSFAll' name=''>") +
                                        c.msBody + "</class></SaveGame>"));
        // Two messages are needed: the one that explains the refused piece and the closing error
        // that names the file.
        EXPECT_TRUE(log.Contains(c.msLog)) << log.Text();
        EXPECT_TRUE(log.Contains("ERROR: Saved class file '" + Path("edited.xml") +
                                 "' held data that could not be loaded!\n"));
        // A std::function made from nullptr is empty, and calling it would throw.
        if (c.mCheck)
            c.mCheck(all);
    }
}

TEST_F(SerializeFile, DeeplyNestedSaveIsRefusedAndLeavesTheObjectAlone)
{
    // Open tags enough to overflow the parser's stack if it were let at them.
    std::string sText = "<SaveGame><class type=\"cSFSmall\" name=\"\">";
    // This makes 200000 nested levels, about a million characters, against the limit of 1000
    // quoted in the next test's message. The tags are never closed, yet the log must blame the
    // depth, so the depth has to be checked before the missing end tags are reported.
    for (int i = 0; i < 200000; ++i)
        sText += "<var>";
    cSFSmall loaded;
    loaded.mlCount = 5;
    vyrtest::LogCapture log;
    EXPECT_FALSE(LoadText(&loaded, sText));
    // Unlike the piecewise refusals above, this file is turned down before it changes anything in
    // the object.
    EXPECT_EQ(loaded.mlCount, 5);
    EXPECT_TRUE(log.Contains("elements nest deeper than")) << log.Text();
}

TEST_F(SerializeFile, SavesWithTagShapesThatHidTheirDepthAreRefusedToo)
{
    // The texts are complete files from the helper header and are written as they stand, without
    // the wrapping used for the hand-edited cases.
    for (const vyrtest::cHiddenDepthXml& c : vyrtest::HiddenDepthXml())
    {
        SCOPED_TRACE(c.mpWhat);
        cSFSmall loaded;
        loaded.mlCount = 5;
        vyrtest::LogCapture log;
        EXPECT_FALSE(LoadText(&loaded, c.msText));
        EXPECT_EQ(loaded.mlCount, 5);
        // The message must name the depth limit. A text turned down for another reason, such as an
        // ordinary parse error, would not show that its nesting had been counted.
        EXPECT_TRUE(log.Contains("ERROR: Couldn't load saved class file '" + Path("edited.xml") +
                                 "': elements nest deeper than 1000!\n"))
            << log.Text();
    }
}
