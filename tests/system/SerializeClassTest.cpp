// The class registry, the field walk over parent classes, the value text forms and the
// container templates.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "LogCapture.h"
#include "system/SerializeClass.h"

using namespace vyr;

namespace
{
    // The root of the test classes. Its default values 1 and "b" appear in the expected text of
    // the print test and must change together with it.
    class cSCBase : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cSCBase)
        int mlA = 1;
        tString msB = "b";
    };

    // Two classes with empty tables between the leaf and the class with fields.
    class cSCEmpty : public cSCBase
    {
        VYR_SERIALIZE_CLASS(cSCEmpty)
    };

    // With two empty levels in a row, a walk that steps over just one empty table would stop
    // before it reached the fields of cSCBase.
    class cSCEmpty2 : public cSCEmpty
    {
        VYR_SERIALIZE_CLASS(cSCEmpty2)
    };

    // Has one field of each main type, a variable, an array and a container, and the macro table
    // below lists them in this order.
    class cSCLeaf : public cSCEmpty2
    {
        VYR_SERIALIZE_CLASS(cSCLeaf)
        float mfC = 1.5f;
        int mvArray[3] = {0, 0, 0};
        cContainerList<cSCBase*> mlstPointers;
    };

    // The order of the entries in a block is the order in which the field walk reports them. The
    // root form records an empty parent name, which is where a walk up the parents ends. The
    // abstract ending used for cSCEmpty registers that class without a create function.
    VYR_SERIALIZE_BEGIN_ROOT(cSCBase)
    VYR_SERIALIZE_VAR(mlA, eSerializeType_Int32)
    VYR_SERIALIZE_VAR(msB, eSerializeType_String)
    VYR_SERIALIZE_END(cSCBase)

    VYR_SERIALIZE_BEGIN(cSCEmpty, cSCBase)
    VYR_SERIALIZE_END_ABSTRACT(cSCEmpty)

    VYR_SERIALIZE_BEGIN(cSCEmpty2, cSCEmpty)
    VYR_SERIALIZE_END(cSCEmpty2)

    VYR_SERIALIZE_BEGIN(cSCLeaf, cSCEmpty2)
    VYR_SERIALIZE_VAR(mfC, eSerializeType_Float32)
    VYR_SERIALIZE_ARRAY(mvArray, eSerializeType_Int32)
    VYR_SERIALIZE_CONTAINER(mlstPointers, eSerializeType_ClassPointer)
    VYR_SERIALIZE_END(cSCLeaf)

    // Hand-written registrations: two under one name, and one whose parent is missing.
    const cSerializeMemberField gvTwiceFirst[] = {
        cSerializeMemberField("first", "", 0, 4, eSerializeType_Int32, 1, 0),
        cSerializeMemberField("", "", 0, 0, eSerializeType_End, 0, 0)};
    // The table carries no count; the entry of type eSerializeType_End marks where it stops, just
    // as in the tables built by the macros.
    const cSerializeMemberField gvTwiceSecond[] = {
        cSerializeMemberField("second", "", 0, 4, eSerializeType_Int32, 1, 0),
        cSerializeMemberField("", "", 0, 0, eSerializeType_End, 0, 0)};
    // Objects in one source file are constructed in the order of their definitions, so gTwiceFirst
    // registers before gTwiceSecond. The test that expects the first registration to win depends
    // on this order.
    cSerializeClass gTwiceFirst("cSCTwice", "", gvTwiceFirst, 4, nullptr);
    cSerializeClass gTwiceSecond("cSCTwice", "", gvTwiceSecond, 4, nullptr);

    const cSerializeMemberField gvOrphan[] = {
        cSerializeMemberField("own", "", 0, 4, eSerializeType_Int32, 1, 0),
        cSerializeMemberField("", "", 0, 0, eSerializeType_End, 0, 0)};
    // The parent name belongs to no registered class. That goes unnoticed until something walks up
    // from here.
    cSerializeClass gOrphan("cSCOrphan", "cSCNoSuchParent", gvOrphan, 4, nullptr);

    // Byte offset of a member inside its object, measured on a live object.
    template <class C, class M> size_t OffsetIn(C& aObject, M& aMember)
    {
        // Measured from the iSerializable part of the object, because that is the pointer the
        // registry's offsets count from. Measuring the real addresses also avoids offsetof, which
        // is not guaranteed to work for classes with virtual functions.
        return reinterpret_cast<char*>(&aMember) -
               reinterpret_cast<char*>(static_cast<iSerializable*>(&aObject));
    }

    // Returns field names in the order of the walk, so a test can compare both which fields were
    // found and their sequence.
    tStringVec WalkNames(const char* asClass)
    {
        tStringVec vNames;
        cSerializeMemberFieldIterator it(cSerializeClass::GetClass(asClass));
        while (it.HasNext())
            vNames.push_back(it.GetNext()->msName);
        return vNames;
    }
} // namespace

TEST(SerializeRegistry, FieldWalkVisitsOwnFieldsThenEachParentPassingEmptyTables)
{
    // The leaf's own three fields come first in table order, then the two empty classes add
    // nothing, then the root's two fields follow.
    EXPECT_EQ(WalkNames("cSCLeaf"), (tStringVec{"mfC", "mvArray", "mlstPointers", "mlA", "msB"}));
    // Empty own tables: the walk starts at the first ancestor with fields.
    EXPECT_EQ(WalkNames("cSCEmpty2"), (tStringVec{"mlA", "msB"}));
    EXPECT_EQ(WalkNames("cSCEmpty"), (tStringVec{"mlA", "msB"}));

    cSCLeaf leaf;
    // An iterator can also be started from an object, which saves the caller from naming the
    // class.
    cSerializeMemberFieldIterator it = cSerializeClass::GetMemberFieldIterator(&leaf);
    ASSERT_TRUE(it.HasNext());
    EXPECT_STREQ(it.GetNext()->msName, "mfC");

    vyrtest::LogCapture log;
    // The orphan's own field is still delivered; the missing parent costs a warning and ends the
    // walk.
    EXPECT_EQ(WalkNames("cSCOrphan"), (tStringVec{"own"}));
    EXPECT_TRUE(log.Contains("WARNING: Serialize class 'cSCNoSuchParent' not found!\n"));
    // A null class gives a walk with no fields, which is what makes WalkNames usable with an
    // unknown name.
    cSerializeMemberFieldIterator none(nullptr);
    EXPECT_FALSE(none.HasNext());
}

TEST(SerializeRegistry, LookupsByExactName)
{
    const cSerializeSavedClass* pLeaf = cSerializeClass::GetClass("cSCLeaf");
    ASSERT_NE(pLeaf, nullptr);
    EXPECT_STREQ(pLeaf->msParentName, "cSCEmpty2");
    EXPECT_EQ(pLeaf->mlSize, sizeof(cSCLeaf));
    ASSERT_NE(pLeaf->mpCreateFunc, nullptr);
    // Makes the object from the class record alone, without naming its type; the caller owns the
    // result and has to delete it.
    iSerializable* pMade = pLeaf->mpCreateFunc();
    EXPECT_EQ(pMade->Serialize_GetTopClass(), "cSCLeaf");
    delete pMade;
    // A null create function is how an abstract class is recognised, so code that makes objects by
    // name has to check for it.
    EXPECT_EQ(cSerializeClass::GetClass("cSCEmpty")->mpCreateFunc, nullptr);

    // The first registration of a name wins.
    EXPECT_EQ(cSerializeClass::GetClass("cSCTwice")->mpMemberFields, gvTwiceFirst);

    // msB is declared in cSCBase but is looked up from the leaf, so the search has to continue
    // through the parents.
    const cSerializeMemberField* pField = cSerializeClass::GetMemberField("msB", pLeaf);
    ASSERT_NE(pField, nullptr);
    cSCLeaf leaf;
    // The offset stored for the base class is also right inside a leaf object, which lets one
    // table serve the derived classes too.
    EXPECT_EQ(pField->mlOffset, OffsetIn(leaf, leaf.msB));

    vyrtest::LogCapture log;
    // Upper and lower case matter in class names and in field names. "ms" below is the start of
    // "msB", so a match on the beginning of a name is refused too.
    EXPECT_EQ(cSerializeClass::GetClass("cscleaf"), nullptr);
    EXPECT_EQ(cSerializeClass::GetMemberField("MSB", pLeaf), nullptr);
    EXPECT_EQ(cSerializeClass::GetMemberField("ms", pLeaf), nullptr);
    EXPECT_TRUE(log.Contains("WARNING: Serialize class 'cscleaf' not found!\n"));
    EXPECT_TRUE(log.Contains("WARNING: Couldn't find member field 'MSB' in class 'cSCLeaf'\n"));

    // The list starts with the class itself and ends at the root. Unlike the field walk, it also
    // names the classes that have no fields.
    tSerializeSavedClassList lstChain;
    cSerializeClass::FillSaveClassMembersList(&lstChain, pLeaf);
    tStringVec vChain;
    for (const cSerializeSavedClass* pClass : lstChain)
        vChain.push_back(pClass->msName);
    EXPECT_EQ(vChain, (tStringVec{"cSCLeaf", "cSCEmpty2", "cSCEmpty", "cSCBase"}));
}

TEST(SerializeRegistry, MacroTablesDescribeTheRealMembers)
{
    cSCLeaf leaf;
    const char* pBase = reinterpret_cast<const char*>(static_cast<iSerializable*>(&leaf));
    // The table itself holds the leaf's own fields only; inherited ones are reached by following
    // the parent name.
    const cSerializeMemberField* vFields = cSCLeaf::mpSerialize_MemberFields;

    EXPECT_EQ(pBase + vFields[0].mlOffset, reinterpret_cast<const char*>(&leaf.mfC));
    EXPECT_EQ(vFields[0].mlMainType, static_cast<uint32_t>(eSerializeMainType_Variable));

    EXPECT_EQ(pBase + vFields[1].mlOffset, reinterpret_cast<const char*>(&leaf.mvArray));
    EXPECT_EQ(vFields[1].mlMainType, static_cast<uint32_t>(eSerializeMainType_Array));
    EXPECT_EQ(vFields[1].mlArraySize, 3u);
    // The size covers the whole array and not one element: with 4 byte integers, 3 elements give
    // 12.
    EXPECT_EQ(vFields[1].mlSize, sizeof(leaf.mvArray));

    EXPECT_EQ(pBase + vFields[2].mlOffset, reinterpret_cast<const char*>(&leaf.mlstPointers));
    EXPECT_EQ(vFields[2].mlMainType, static_cast<uint32_t>(eSerializeMainType_Container));
    // The element class of a pointer container comes from its declaration.
    EXPECT_STREQ(vFields[2].msClassName, "cSCBase");

    // The entry after the three fields is the end marker, so index 3 is the last one that may be
    // read.
    EXPECT_EQ(vFields[3].mlType, static_cast<uint32_t>(eSerializeType_End));
    EXPECT_EQ(cSCLeaf::msSerialize_Name, "cSCLeaf");
    EXPECT_EQ(cSCLeaf::msSerialize_ParentName, "cSCEmpty2");
    EXPECT_EQ(cSCBase::msSerialize_ParentName, "");
}

TEST(SerializeRegistry, PrintMembersLogsEveryFieldWithItsValue)
{
    vyrtest::LogCapture log;
    cSCLeaf leaf;
    cSerializeClass::PrintMembers(&leaf);
    // Only plain variables show a value; the array and the container print an empty one. The type
    // printed for mvArray is 2, the same as for mlA, because it names the element type. Offsets
    // are measured on the live object since they depend on the platform's layout.
    const tString sExpected = "Members of class 'cSCLeaf':\n"
                              " 'mfC':'1.500000' type: 3 offset: " +
                              std::to_string(OffsetIn(leaf, leaf.mfC)) +
                              "\n"
                              " 'mvArray':'' type: 2 offset: " +
                              std::to_string(OffsetIn(leaf, leaf.mvArray)) +
                              "\n"
                              " 'mlstPointers':'' type: 101 offset: " +
                              std::to_string(OffsetIn(leaf, leaf.mlstPointers)) +
                              "\n"
                              " 'mlA':'1' type: 2 offset: " +
                              std::to_string(OffsetIn(leaf, leaf.mlA)) +
                              "\n"
                              " 'msB':'b' type: 4 offset: " +
                              std::to_string(OffsetIn(leaf, leaf.msB)) + "\n";
    EXPECT_EQ(log.Text(), sExpected);
}

//----------------------------------------------------------------------
// Values

namespace
{
    // One of every value type, at known addresses.
    struct cValues
    {
        // The built-in types need these initial values, as a fresh cValues would otherwise hold
        // undefined contents in them.
        bool mbBool = false;
        int32_t mlInt = 0;
        float mfFloat = 0;
        tString msString;
        cVector2l mvV2l;
        cVector2f mvV2f;
        cVector3l mvV3l;
        cVector3f mvV3f;
        cMatrixf m_mtxM;
        cColor mColor;
        cRect2l mRect2l;
        cRect2f mRect2f;
        cPlanef mPlane;
        tWString msWString;
    };

    // Turns a member's address back into the byte offset that ValueToString expects. cValues is
    // not a registered class, which shows that the conversion needs only a base address, an offset
    // and a type code.
    tString Print(cValues& aValues, void* apMember, uint32_t alType)
    {
        size_t lOffset = static_cast<char*>(apMember) - reinterpret_cast<char*>(&aValues);
        return cSerializeClass::ValueToString(&aValues, lOffset, alType);
    }

    // Passes the text on as it is, null included, because some tests check how null is read.
    void Read(cValues& aValues, void* apMember, uint32_t alType, const char* asText)
    {
        size_t lOffset = static_cast<char*>(apMember) - reinterpret_cast<char*>(&aValues);
        cSerializeClass::StringToValue(&aValues, lOffset, alType, asText);
    }
} // namespace

TEST(SerializeValues, TextFormsOfEveryType)
{
    cValues v;
    v.mbBool = true;
    v.mlInt = -42;
    v.mfFloat = 0.5f;
    v.msString = "two words";
    v.mvV2l = cVector2l(1, -2);
    v.mvV2f = cVector2f(1, 2);
    v.mvV3l = cVector3l(1, 2, 3);
    v.mvV3f = cVector3f(0.25f, -1, 2);
    // Numbers the cells row by row, for example 6 goes to m[1][2], so the printed text 0 to 15
    // proves that rows are written one after another. A transposed order would start 0, 4, 8.
    for (int i = 0; i < 16; ++i)
        v.m_mtxM.m[i / 4][i % 4] = static_cast<float>(i);
    v.mColor = cColor(0.5f, 0.25f, 1, 0);
    v.mRect2l = cRect2l(1, 2, 30, 40);
    v.mRect2f = cRect2f(0.5f, 1, 2, 4);
    v.mPlane = cPlanef(0, 1, 0, -5);
    v.msWString = L"Hi";

    // Members are named by address, so one table can drive printing and reading for types that
    // have nothing in common.
    struct
    {
        void* mpMember;
        uint32_t mlType;
        const char* msText;
    } vCases[] = {
        {&v.mbBool, eSerializeType_Bool, "true"},
        {&v.mlInt, eSerializeType_Int32, "-42"},
        {&v.mfFloat, eSerializeType_Float32, "0.500000"},
        {&v.msString, eSerializeType_String, "two words"},
        {&v.mvV2l, eSerializeType_Vector2l, "1 -2"},
        {&v.mvV2f, eSerializeType_Vector2f, "1.000000 2.000000"},
        {&v.mvV3l, eSerializeType_Vector3l, "1 2 3"},
        {&v.mvV3f, eSerializeType_Vector3f, "0.250000 -1.000000 2.000000"},
        {&v.m_mtxM, eSerializeType_Matrixf,
         "0.000000 1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 7.000000 8.000000 "
         "9.000000 10.000000 11.000000 12.000000 13.000000 14.000000 15.000000"},
        {&v.mColor, eSerializeType_Color, "0.500000 0.250000 1.000000 0.000000"},
        {&v.mRect2l, eSerializeType_Rect2l, "1 2 30 40"},
        {&v.mRect2f, eSerializeType_Rect2f, "0.500000 1.000000 2.000000 4.000000"},
        {&v.mPlane, eSerializeType_Planef, "0.000000 1.000000 0.000000 -5.000000"},
        {&v.msWString, eSerializeType_WString, "72 105 "},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.mlType);
        EXPECT_EQ(Print(v, c.mpMember, c.mlType), c.msText);

        // Each text reads back to the same value.
        cValues read;
        // The offset is worked out on v and used on read; this is valid because both have the same
        // type and so the same layout.
        size_t lOffset = static_cast<char*>(c.mpMember) - reinterpret_cast<char*>(&v);
        cSerializeClass::StringToValue(&read, lOffset, c.mlType, c.msText);
        // Comparing texts avoids the need for an equality operator on each type. The fractions
        // used, such as 0.5 and 0.25, are exact in binary and lose nothing in six decimals.
        EXPECT_EQ(cSerializeClass::ValueToString(&read, lOffset, c.mlType), tString(c.msText));
    }

    v.mbBool = false;
    v.msWString = L"";
    EXPECT_EQ(Print(v, &v.mbBool, eSerializeType_Bool), "false");
    // Each character of a wide string is written as its number and a blank, the last one included,
    // so "Hi" gives "72 105 " and an empty string gives no text at all.
    EXPECT_EQ(Print(v, &v.msWString, eSerializeType_WString), "");
}

TEST(SerializeValues, ReadingLooseTexts)
{
    cValues v;
    // Case does not matter for the word, but a number is no substitute for it: "1" below reads as
    // false.
    Read(v, &v.mbBool, eSerializeType_Bool, "TRUE");
    EXPECT_TRUE(v.mbBool);
    Read(v, &v.mbBool, eSerializeType_Bool, "1");
    EXPECT_FALSE(v.mbBool);
    // Set to true first, so that false afterwards proves the null text stored a value and did not
    // just leave the old one.
    v.mbBool = true;
    Read(v, &v.mbBool, eSerializeType_Bool, nullptr);
    EXPECT_FALSE(v.mbBool);

    v.mlInt = 5;
    // Null text resets a value to 0 or to an empty string, while too few numbers in a vector keep
    // the old components.
    Read(v, &v.mlInt, eSerializeType_Int32, nullptr);
    EXPECT_EQ(v.mlInt, 0);
    v.msString = "x";
    Read(v, &v.msString, eSerializeType_String, nullptr);
    EXPECT_EQ(v.msString, "");

    // Commas, tabs and line breaks separate numbers too; extra numbers are ignored.
    Read(v, &v.mvV3f, eSerializeType_Vector3f, "1,2,3");
    EXPECT_EQ(v.mvV3f, cVector3f(1, 2, 3));
    // Mixes a tab, a line break and a blank; the fourth number, 7, has no component to go to and
    // is dropped.
    Read(v, &v.mvV3f, eSerializeType_Vector3f, "4\t5\n6 7");
    EXPECT_EQ(v.mvV3f, cVector3f(4, 5, 6));
    // Too few numbers change only the components given.
    Read(v, &v.mvV3f, eSerializeType_Vector3f, "9");
    EXPECT_EQ(v.mvV3f, cVector3f(9, 5, 6));
    v.mColor = cColor(0.1f, 0.2f, 0.3f, 0.4f);
    Read(v, &v.mColor, eSerializeType_Color, "1 1");
    // Two numbers set the first two components, and the last two keep their earlier 0.3 and 0.4.
    EXPECT_EQ(v.mColor, cColor(1, 1, 0.3f, 0.4f));

    // Has no blank at the end, unlike the text the writer produces, and reads the same.
    Read(v, &v.msWString, eSerializeType_WString, "72 105");
    EXPECT_EQ(v.msWString, L"Hi");
    Read(v, &v.msWString, eSerializeType_WString, "8364");
    // 8364 is 0x20AC in hexadecimal, so a character above 255 also passes through as one number.
    EXPECT_EQ(v.msWString, L"\u20ac");
}

TEST(SerializeValues, UnknownTypeCodesTouchNothing)
{
    // None of these codes stands for a single value. 101 is the type printed for the pointer
    // container above, so a container field also has no value text of its own.
    for (uint32_t lType : {0u, 15u, 99u, 100u, 101u, 102u, 0xFFFFu})
    {
        SCOPED_TRACE(lType);
        EXPECT_EQ(cSerializeClass::SizeOfType(lType), 0u);
        unsigned char vMemory[64];
        // A known pattern in every byte makes a write at any place in the buffer visible
        // afterwards.
        memset(vMemory, 0xAB, sizeof(vMemory));
        EXPECT_STREQ(cSerializeClass::ValueToString(vMemory, 0, lType), "");
        cSerializeClass::StringToValue(vMemory, 0, lType, "1 2 3");
        for (unsigned char c : vMemory)
            ASSERT_EQ(c, 0xAB);
    }
    EXPECT_EQ(cSerializeClass::SizeOfType(eSerializeType_Bool), 1u);
    // Sixteen floats of 4 bytes each give 64.
    EXPECT_EQ(cSerializeClass::SizeOfType(eSerializeType_Matrixf), 64u);
    // This is the size of the string object inside its owner and has nothing to do with the length
    // of the text.
    EXPECT_EQ(cSerializeClass::SizeOfType(eSerializeType_WString), sizeof(tWString));
}

TEST(SerializeValues, BoolIsWrittenAsOneByte)
{
    // Neighbouring bytes must survive a bool being stored.
    unsigned char vMemory[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    bool bValue = true;
    // Only this byte gets a proper bool, since reading a bool from a byte such as 0xEE is
    // undefined. Its neighbours keep their marker.
    memcpy(&vMemory[1], &bValue, 1);
    EXPECT_STREQ(cSerializeClass::ValueToString(vMemory, 1, eSerializeType_Bool), "true");
    cSerializeClass::StringToValue(vMemory, 1, eSerializeType_Bool, "false");
    EXPECT_EQ(vMemory[0], 0xEE);
    EXPECT_EQ(vMemory[1], 0);
    // A store as wide as an int would have cleared this byte and the next one as well.
    EXPECT_EQ(vMemory[2], 0xEE);
    EXPECT_EQ(vMemory[3], 0xEE);
}

//----------------------------------------------------------------------
// Containers

namespace
{
    // Works for containers of int only, because NextPtr gives an untyped pointer that is cast to
    // int* here.
    template <class tContainer> std::vector<int> Walk(tContainer& aContainer)
    {
        std::vector<int> vValues;
        // Goes through the interface on purpose: that is how code that does not know the element
        // type has to use a container.
        iContainer& container = aContainer;
        iContainerIterator* pIt = container.CreateIteratorPtr();
        while (pIt->HasNext())
            vValues.push_back(*static_cast<int*>(pIt->NextPtr()));
        // The iterator is created on the heap and belongs to the caller, here and in the checks
        // below.
        delete pIt;
        return vValues;
    }

    // Runs the same checks on any container template for the three kinds of element: plain values,
    // pointers and embedded objects.
    template <template <class> class tContainer> void CheckContainer()
    {
        tContainer<int> ints;
        iContainer& rInts = ints;
        EXPECT_EQ(rInts.Size(), 0);
        EXPECT_TRUE(Walk(ints).empty());
        // The values are out of sequence so that a container that sorted them would fail. Each
        // lValue is gone after its turn of the loop, so the container has to copy it and not keep
        // the address.
        for (int lValue : {3, 1, 2})
            rInts.AddVoidClass(&lValue);
        EXPECT_EQ(rInts.Size(), 3);
        EXPECT_EQ(Walk(ints), (std::vector<int>{3, 1, 2}));

        // The iterator hands out the elements' own addresses.
        iContainerIterator* pIt = rInts.CreateIteratorPtr();
        *static_cast<int*>(pIt->NextPtr()) = 7;
        delete pIt;
        EXPECT_EQ(Walk(ints), (std::vector<int>{7, 1, 2}));
        rInts.Clear();
        EXPECT_EQ(rInts.Size(), 0);

        // Pointer elements are handed over as iSerializable* variables.
        tContainer<cSCBase*> pointers;
        // The object lives on the stack, so a container of pointers must not delete what its
        // elements point to.
        cSCLeaf leaf;
        iSerializable* pObject = &leaf;
        static_cast<iContainer&>(pointers).AddVoidPtr(reinterpret_cast<void**>(&pObject));
        pIt = static_cast<iContainer&>(pointers).CreateIteratorPtr();
        ASSERT_TRUE(pIt->HasNext());
        // NextPtr gives the address of the stored pointer and not of the object, so one more step
        // is needed to reach the leaf.
        EXPECT_EQ(*static_cast<cSCBase**>(pIt->NextPtr()), &leaf);
        EXPECT_FALSE(pIt->HasNext());
        delete pIt;

        // Embedded elements are copied from their iSerializable base.
        tContainer<cSCBase> objects;
        cSCBase source;
        // Both values differ from the class defaults 1 and "b", so an element that was merely
        // constructed would not pass.
        source.mlA = 12;
        source.msB = "copied";
        static_cast<iContainer&>(objects).AddVoidClass(static_cast<iSerializable*>(&source));
        // Changed after the add: the stored element has to keep "copied", which proves that it
        // shares nothing with the source.
        source.msB = "changed";
        pIt = static_cast<iContainer&>(objects).CreateIteratorPtr();
        // The untyped pointer is first taken as iSerializable*, the type under which the source
        // was handed in, and only then cast down to the real class.
        cSCBase* pCopy = static_cast<cSCBase*>(static_cast<iSerializable*>(pIt->NextPtr()));
        EXPECT_EQ(pCopy->mlA, 12);
        EXPECT_EQ(pCopy->msB, "copied");
        delete pIt;
    }
} // namespace

// A fatal failure inside CheckContainer leaves only that function, so the list is still checked
// when the vector fails, and the trace text tells which of the two it was.
TEST(SerializeContainers, VectorAndListKeepOrderAndHandOutElementAddresses)
{
    {
        SCOPED_TRACE("vector");
        CheckContainer<cContainerVec>();
    }
    {
        SCOPED_TRACE("list");
        CheckContainer<cContainerList>();
    }
}
