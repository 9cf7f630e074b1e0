// The saved-game writer's output, byte for byte: a class tree with every member kind, the
// texts that need escaping and the numbers that are hard to print, compared with a file kept
// from the writer as saves have always been made. Old saves and their hand-edited copies are
// read by the same rules, so any change in these bytes is a change in the save format.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "TestSupport.h"
#include "system/SerializeClass.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    class cSGLeaf : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cSGLeaf)
        int mlId = 0;
        tString msLabel;
    };

    class cSGHeavyLeaf : public cSGLeaf
    {
        VYR_SERIALIZE_CLASS(cSGHeavyLeaf)
        ~cSGHeavyLeaf() { delete mpChild; }
        float mfWeight = 0;
        cVector3f mvAt;
        cSGLeaf* mpChild = nullptr;
    };

    // No fields of its own and none inherited: an element with nothing inside.
    class cSGEmpty : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cSGEmpty)
    };

    class cSGTree : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cSGTree)
        cSGTree() = default;
        cSGTree(const cSGTree&) = delete;
        cSGTree& operator=(const cSGTree&) = delete;
        ~cSGTree()
        {
            delete mpLeaf;
            delete mpEmpty;
            for (cSGLeaf* pLeaf : mvLeafPtrs)
                delete pLeaf;
            for (cSGLeaf* pLeaf : mvNoLeafPtrs)
                delete pLeaf;
            STLDeleteAll(mlstLeafPtrs.mlstList);
        }

        bool mbOn = false;
        bool mbOff = true;
        int mlMin = 0;
        int mlMax = 0;
        float mvFloats[24] = {};
        tString mvTexts[14];
        tWString msWide;
        cVector2l mvCell;
        cVector2f mvUV;
        cVector3l mvGrid;
        cVector3f mvPos;
        cMatrixf m_mtxWorld;
        cColor mColor;
        cRect2l mRectl;
        cRect2f mRectf;
        cPlanef mPlane;
        cSGLeaf mLeaf;
        cSGEmpty mEmpty;
        cSGLeaf* mpLeaf = nullptr;
        cSGEmpty* mpEmpty = nullptr;
        cSGLeaf* mpNull = nullptr;
        cVector3f mvCorners[2];
        cSGLeaf mvLeaves[2];
        cSGLeaf* mvLeafPtrs[3] = {nullptr, nullptr, nullptr};
        cSGLeaf* mvNoLeafPtrs[2] = {nullptr, nullptr};
        cContainerVec<float> mvRandomFloats;
        cContainerList<int> mlstNoInts;
        cContainerVec<cSGLeaf> mvLeafVec;
        cContainerList<cSGLeaf*> mlstLeafPtrs;
        cContainerList<cSGLeaf*> mlstNoLeafPtrs;
        cContainerList<tString> mlstNames;
        cContainerVec<cColor> mvColors;
    };

    VYR_SERIALIZE_BEGIN_ROOT(cSGLeaf)
    VYR_SERIALIZE_VAR(mlId, eSerializeType_Int32)
    VYR_SERIALIZE_VAR(msLabel, eSerializeType_String)
    VYR_SERIALIZE_END(cSGLeaf)

    VYR_SERIALIZE_BEGIN(cSGHeavyLeaf, cSGLeaf)
    VYR_SERIALIZE_VAR(mfWeight, eSerializeType_Float32)
    VYR_SERIALIZE_VAR(mvAt, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mpChild, eSerializeType_ClassPointer)
    VYR_SERIALIZE_END(cSGHeavyLeaf)

    VYR_SERIALIZE_BEGIN_ROOT(cSGEmpty)
    VYR_SERIALIZE_END(cSGEmpty)

    VYR_SERIALIZE_BEGIN_ROOT(cSGTree)
    VYR_SERIALIZE_VAR(mbOn, eSerializeType_Bool)
    VYR_SERIALIZE_VAR(mbOff, eSerializeType_Bool)
    VYR_SERIALIZE_VAR(mlMin, eSerializeType_Int32)
    VYR_SERIALIZE_VAR(mlMax, eSerializeType_Int32)
    VYR_SERIALIZE_ARRAY(mvFloats, eSerializeType_Float32)
    VYR_SERIALIZE_ARRAY(mvTexts, eSerializeType_String)
    VYR_SERIALIZE_VAR(msWide, eSerializeType_WString)
    VYR_SERIALIZE_VAR(mvCell, eSerializeType_Vector2l)
    VYR_SERIALIZE_VAR(mvUV, eSerializeType_Vector2f)
    VYR_SERIALIZE_VAR(mvGrid, eSerializeType_Vector3l)
    VYR_SERIALIZE_VAR(mvPos, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(m_mtxWorld, eSerializeType_Matrixf)
    VYR_SERIALIZE_VAR(mColor, eSerializeType_Color)
    VYR_SERIALIZE_VAR(mRectl, eSerializeType_Rect2l)
    VYR_SERIALIZE_VAR(mRectf, eSerializeType_Rect2f)
    VYR_SERIALIZE_VAR(mPlane, eSerializeType_Planef)
    VYR_SERIALIZE_VAR(mLeaf, eSerializeType_Class)
    VYR_SERIALIZE_VAR(mEmpty, eSerializeType_Class)
    VYR_SERIALIZE_VAR(mpLeaf, eSerializeType_ClassPointer)
    VYR_SERIALIZE_VAR(mpEmpty, eSerializeType_ClassPointer)
    VYR_SERIALIZE_VAR(mpNull, eSerializeType_ClassPointer)
    VYR_SERIALIZE_ARRAY(mvCorners, eSerializeType_Vector3f)
    VYR_SERIALIZE_ARRAY(mvLeaves, eSerializeType_Class)
    VYR_SERIALIZE_ARRAY(mvLeafPtrs, eSerializeType_ClassPointer)
    VYR_SERIALIZE_ARRAY(mvNoLeafPtrs, eSerializeType_ClassPointer)
    VYR_SERIALIZE_CONTAINER(mvRandomFloats, eSerializeType_Float32)
    VYR_SERIALIZE_CONTAINER(mlstNoInts, eSerializeType_Int32)
    VYR_SERIALIZE_CONTAINER(mvLeafVec, eSerializeType_Class)
    VYR_SERIALIZE_CONTAINER(mlstLeafPtrs, eSerializeType_ClassPointer)
    VYR_SERIALIZE_CONTAINER(mlstNoLeafPtrs, eSerializeType_ClassPointer)
    VYR_SERIALIZE_CONTAINER(mlstNames, eSerializeType_String)
    VYR_SERIALIZE_CONTAINER(mvColors, eSerializeType_Color)
    VYR_SERIALIZE_END(cSGTree)

    class cSGMany : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cSGMany)
        cContainerVec<cSGLeaf> mvLeaves;
    };

    VYR_SERIALIZE_BEGIN_ROOT(cSGMany)
    VYR_SERIALIZE_CONTAINER(mvLeaves, eSerializeType_Class)
    VYR_SERIALIZE_END(cSGMany)

    float FloatFromBits(uint32_t alBits)
    {
        float fValue;
        memcpy(&fValue, &alBits, sizeof(fValue));
        return fValue;
    }

    cSGLeaf Leaf(int alId, const char* asLabel)
    {
        cSGLeaf leaf;
        leaf.mlId = alId;
        leaf.msLabel = asLabel;
        return leaf;
    }

    void Fill(cSGTree& aTree)
    {
        aTree.mbOn = true;
        aTree.mbOff = false;
        aTree.mlMin = INT_MIN;
        aTree.mlMax = INT_MAX;

        // Rounding at the sixth decimal, both signs of zero, values below what six decimals
        // show, the largest and smallest floats, and what is not a number.
        const float vFloats[24] = {0.1f,
                                   -0.0f,
                                   0.0f,
                                   1e-8f,
                                   -1e-8f,
                                   0.0000005f,
                                   0.0000015f,
                                   2.5e-7f,
                                   123456.789f,
                                   16777216.0f,
                                   1e30f,
                                   -1e30f,
                                   FLT_MAX,
                                   -FLT_MAX,
                                   FLT_MIN,
                                   FLT_TRUE_MIN,
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN(),
                                   -std::numeric_limits<float>::quiet_NaN(),
                                   0.3333333f,
                                   -2.675f,
                                   1.0000005f,
                                   999999.9999f};
        memcpy(aTree.mvFloats, vFloats, sizeof(vFloats));

        // Every character the writer escapes, the character references it passes through,
        // texts in other scripts and a text cut at an embedded zero.
        const char* vTexts[13] = {"plain",
                                  "",
                                  "& < > \" '",
                                  "both ' and \" quotes",
                                  "only 'single' quotes",
                                  "tab\tline\nreturn\rbell\x07 esc\x1b",
                                  "&#x41; and &#x42",
                                  "ends in &#x",
                                  "&#x<a>&#x;",
                                  "&# &x &amp; &#65;",
                                  "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80",
                                  "\x7f\x80\xff",
                                  "  spaced  "};
        for (int i = 0; i < 13; ++i)
            aTree.mvTexts[i] = vTexts[i];
        aTree.mvTexts[13] = std::string("cut\0here", 8);

        aTree.msWide = L"A\u00e9\u20ac\U0001F600";
        aTree.msWide += static_cast<wchar_t>(1);
        aTree.mvCell = cVector2l(-7, 8);
        aTree.mvUV = cVector2f(0.125f, -0.0625f);
        aTree.mvGrid = cVector3l(INT_MIN, 0, INT_MAX);
        aTree.mvPos = cVector3f(12.34567f, -765.4321f, 0.000001f);
        for (int i = 0; i < 16; ++i)
            aTree.m_mtxWorld.m[i / 4][i % 4] = static_cast<float>(i * i) / 7.0f - 3.0f;
        aTree.mColor = cColor(0.9f, 0.1f, 1.0f / 3.0f, 1.0f);
        aTree.mRectl = cRect2l(-1, -2, 640, 480);
        aTree.mRectf = cRect2f(0.5f, 1.5f, 1e6f, 1e-6f);
        aTree.mPlane = cPlanef(0.70710677f, 0, -0.70710677f, 42.0f);

        aTree.mLeaf = Leaf(1, "embedded <leaf>");
        cSGHeavyLeaf* pHeavy = new cSGHeavyLeaf();
        pHeavy->mlId = 2;
        pHeavy->msLabel = "heavy";
        pHeavy->mfWeight = 75.5f;
        pHeavy->mvAt = cVector3f(1, 2, 3);
        cSGHeavyLeaf* pInner = new cSGHeavyLeaf();
        pInner->mlId = 3;
        pInner->mpChild = new cSGLeaf(Leaf(4, "innermost"));
        pHeavy->mpChild = pInner;
        aTree.mpLeaf = pHeavy;
        aTree.mpEmpty = new cSGEmpty();

        aTree.mvCorners[0] = cVector3f(-1, -1, -1);
        aTree.mvCorners[1] = cVector3f(1.5f, 2.5f, 3.5f);
        aTree.mvLeaves[0] = Leaf(5, "first");
        aTree.mvLeaves[1] = Leaf(6, "second");
        // A null first slot: the class type comes from the first slot that holds an object.
        aTree.mvLeafPtrs[1] = new cSGLeaf(Leaf(7, "middle"));
        cSGHeavyLeaf* pLast = new cSGHeavyLeaf();
        pLast->mlId = 8;
        aTree.mvLeafPtrs[2] = pLast;

        std::mt19937 rng(20261229);
        for (int i = 0; i < 200; ++i)
        {
            // Exponents around the range that six decimals can show, and some of every kind.
            uint32_t lBits = static_cast<uint32_t>(rng());
            if (i % 4 != 0)
                lBits = (lBits & 0x807FFFFFu) | ((100u + (lBits >> 23) % 60u) << 23);
            aTree.mvRandomFloats.mvVector.push_back(FloatFromBits(lBits));
        }
        aTree.mvLeafVec.mvVector = {Leaf(9, "a"), Leaf(10, "b&c")};
        aTree.mlstLeafPtrs.mlstList = {new cSGLeaf(Leaf(11, "x")), new cSGHeavyLeaf()};
        aTree.mlstNames.mlstList = {"one", "", "\"quoted\""};
        aTree.mvColors.mvVector = {cColor(0, 0, 0, 0), cColor(1, 1, 1, 1)};
    }

    std::string GoldenPath()
    {
        return std::string(VYR_TEST_SOURCE_DIR) + "/system/fixtures/serialize_golden.xml";
    }
} // namespace

TEST(SerializeGolden, SaveIsByteForByteTheKeptFile)
{
    vyrtest::TempDir dir;
    cSGTree tree;
    Fill(tree);
    const std::string sPath = dir.File("golden.xml");
    ASSERT_TRUE(cSerializeClass::SaveToFile(&tree, W(sPath), "SaveGame"));
    const std::string sSaved = vyrtest::ReadFile(sPath);

    const std::string sGolden = vyrtest::ReadFile(GoldenPath());
    ASSERT_FALSE(sGolden.empty()) << GoldenPath();
    if (sSaved != sGolden)
    {
        size_t lAt = 0;
        while (lAt < sSaved.size() && lAt < sGolden.size() && sSaved[lAt] == sGolden[lAt])
            ++lAt;
        const size_t lFrom = lAt > 60 ? lAt - 60 : 0;
        ADD_FAILURE() << "the save differs from the kept file at byte " << lAt << " of "
                      << sGolden.size() << " (saved " << sSaved.size()
                      << ")\nkept:  " << sGolden.substr(lFrom, 120)
                      << "\nsaved: " << sSaved.substr(lFrom, 120);
    }
}

// Numbers are written as "%f" and "%d" would write them, for every float: a seeded sweep
// over bit patterns of all exponents, compared with the C library's own text.
TEST(SerializeGolden, NumbersAreWrittenAsPrintfWritesThem)
{
    std::mt19937 rng(7);
    char vExpected[128];
    for (int i = 0; i < 200000; ++i)
    {
        const uint32_t lBits = static_cast<uint32_t>(rng());
        float fValue = FloatFromBits(lBits);
        snprintf(vExpected, sizeof(vExpected), "%f", static_cast<double>(fValue));
        const char* sText = cSerializeClass::ValueToString(&fValue, 0, eSerializeType_Float32);
        ASSERT_STREQ(sText, vExpected) << "bits " << std::hex << lBits;

        int32_t lValue = static_cast<int32_t>(rng());
        snprintf(vExpected, sizeof(vExpected), "%d", lValue);
        ASSERT_STREQ(cSerializeClass::ValueToString(&lValue, 0, eSerializeType_Int32), vExpected);
    }
}

// The sizes saves hold (positions, angles, times) are most of the floats written: every
// mantissa scaled by powers of two from 2^-40 to 2^43, where many are exact ties at the sixth
// decimal (n / 128 is one for every odd n) and must round to even, as "%f" rounds them.
TEST(SerializeGolden, EverydaySizesAndTiesRoundAsPrintfRounds)
{
    std::mt19937 rng(11);
    char vExpected[128];
    for (int lPower = -40; lPower <= 43; ++lPower)
    {
        for (int i = 0; i < 3000; ++i)
        {
            const uint32_t lMantissa = i < 64 ? static_cast<uint32_t>(i) : rng() & 0xFFFFFF;
            for (const float fSign : {1.0f, -1.0f})
            {
                float fValue = fSign * std::ldexp(static_cast<float>(lMantissa), lPower - 23);
                snprintf(vExpected, sizeof(vExpected), "%f", static_cast<double>(fValue));
                ASSERT_STREQ(cSerializeClass::ValueToString(&fValue, 0, eSerializeType_Float32),
                             vExpected)
                    << "mantissa " << lMantissa << " power " << lPower;
            }
        }
    }
}

// A save far larger than the pieces it reaches the file in: its bytes are those of the same
// document with one element, that element's text repeated, whatever falls at a piece's edge
// (labels with escaped characters and both quotes land across them).
TEST(SerializeGolden, LargeSaveIsTheSmallOneRepeated)
{
    vyrtest::TempDir dir;
    std::string sLabel = "x & \"y\" <z> \t 'q' ";
    while (sLabel.size() < 150)
        sLabel += sLabel;
    auto Save = [&](int alLeaves)
    {
        cSGMany many;
        many.mvLeaves.mvVector.assign(static_cast<size_t>(alLeaves), Leaf(12345, sLabel.c_str()));
        const std::string sPath = dir.File("many.xml");
        EXPECT_TRUE(cSerializeClass::SaveToFile(&many, W(sPath), "SaveGame"));
        return vyrtest::ReadFile(sPath);
    };

    const std::string sOne = Save(1);
    const size_t lFrom = sOne.find("\n", sOne.find("<container") + 1);
    const size_t lTo = sOne.rfind("\n", sOne.find("</container>"));
    ASSERT_NE(lFrom, std::string::npos);
    ASSERT_NE(lTo, std::string::npos);
    ASSERT_LT(lFrom, lTo);
    const std::string sElement = sOne.substr(lFrom, lTo - lFrom);
    ASSERT_NE(sElement.find("&quot;"), std::string::npos) << sElement;

    const int lLeaves = 5000;
    std::string sExpected = sOne.substr(0, lFrom);
    for (int i = 0; i < lLeaves; ++i)
        sExpected += sElement;
    sExpected += sOne.substr(lTo);
    const std::string sMany = Save(lLeaves);
    ASSERT_GT(sMany.size(), 1000000u);
    EXPECT_TRUE(sMany == sExpected) << "sizes " << sMany.size() << " and " << sExpected.size();
}
