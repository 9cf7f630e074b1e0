/*
 * Checks cColor as a plain set of four floats: its memory layout, constructors, channel
 * arithmetic, equality and two text forms. ExpectColor allows for float rounding, whereas the
 * equality and read-back tests compare exactly. The text tests cover both the fixed six-decimal
 * form and the short form, which is also parsed back through FromVec.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>

#include "graphics/Color.h"

using namespace vyr;

namespace
{
    void ExpectColor(const cColor& aCol, float afR, float afG, float afB, float afA)
    {
        EXPECT_FLOAT_EQ(aCol.r, afR);
        EXPECT_FLOAT_EQ(aCol.g, afG);
        EXPECT_FLOAT_EQ(aCol.b, afB);
        EXPECT_FLOAT_EQ(aCol.a, afA);
    }
} // namespace

TEST(Color, IsFourContiguousFloats)
{
    EXPECT_EQ(sizeof(cColor), 4 * sizeof(float));
    EXPECT_EQ(offsetof(cColor, r), 0u);
    EXPECT_EQ(offsetof(cColor, g), sizeof(float));
    EXPECT_EQ(offsetof(cColor, b), 2 * sizeof(float));
    EXPECT_EQ(offsetof(cColor, a), 3 * sizeof(float));

    cColor col(0.1f, 0.2f, 0.3f, 0.4f);
    // The layout checked above is what lets the address of r be read as an array of four floats.
    const float* pV = &col.r;
    EXPECT_EQ(pV[3], 0.4f);
}

TEST(Color, ConstructorsDefaultToOpaque)
{
    ExpectColor(cColor(), 0, 0, 0, 1);
    ExpectColor(cColor(0.5f), 0.5f, 0.5f, 0.5f, 1);
    // Two floats are a grey and an alpha, not red and green.
    ExpectColor(cColor(1, 0), 1, 1, 1, 0);
    ExpectColor(cColor(0.2f, 0.4f, 0.6f), 0.2f, 0.4f, 0.6f, 1);
    ExpectColor(cColor(0.2f, 0.4f, 0.6f, 0.8f), 0.2f, 0.4f, 0.6f, 0.8f);
}

TEST(Color, ArithmeticUsesAllFourChannelsWithoutClamping)
{
    const cColor colA(0.2f, 0.4f, 0.6f, 1);
    const cColor colB(1, 1, 1, 1);
    ExpectColor(colB * 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    ExpectColor(colA + colB, 1.2f, 1.4f, 1.6f, 2);
    ExpectColor(colA - colB, -0.8f, -0.6f, -0.4f, 0);
    ExpectColor(colA * cColor(2, 3, 4, 0.5f), 0.4f, 1.2f, 2.4f, 0.5f);
    ExpectColor(colA / cColor(2, 4, 0.5f, 4), 0.1f, 0.1f, 1.2f, 0.25f);
    ExpectColor(colA / 0.5f, 0.4f, 0.8f, 1.2f, 2);
    ExpectColor(cColor(3, -2, 0.5f, 7) * 2.0f, 6, -4, 1, 14);
    // Operands are left as they were.
    ExpectColor(colA, 0.2f, 0.4f, 0.6f, 1);
}

TEST(Color, DivisionByZeroFollowsFloatArithmetic)
{
    cColor col = cColor(1, -1, 0, 1) / 0.0f;
    // IEEE division: 1 / 0 is plus infinity, -1 / 0 is minus infinity and 0 / 0 is NaN.
    EXPECT_TRUE(std::isinf(col.r) && col.r > 0);
    EXPECT_TRUE(std::isinf(col.g) && col.g < 0);
    EXPECT_TRUE(std::isnan(col.b));
}

TEST(Color, EqualityComparesAllChannels)
{
    EXPECT_TRUE(cColor(0.1f, 0.2f, 0.3f, 0.4f) == cColor(0.1f, 0.2f, 0.3f, 0.4f));
    // Only alpha differs.
    EXPECT_FALSE(cColor(1, 1, 1, 1) == cColor(1, 1, 1, 0.5f));
    EXPECT_FALSE(cColor(1, 0, 0, 1) == cColor(1, 0, 0.001f, 1));
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    cColor colNaN(fNaN, 0, 0, 1);
    // NaN is unequal to itself, so this colour does not even equal itself. A comparison of raw
    // bytes would say that it does.
    EXPECT_FALSE(colNaN == colNaN);
}

TEST(Color, FromVecReadsFourFloatsInOrder)
{
    const float vValues[4] = {0.25f, 0.5f, 0.75f, 0.125f};
    cColor col;
    col.FromVec(vValues);
    ExpectColor(col, 0.25f, 0.5f, 0.75f, 0.125f);
}

TEST(Color, TextForms)
{
    struct tCase
    {
        cColor mCol;
        const char* msString;
        const char* msFileString;
    };
    // The last row separates the two forms: 1e-7 vanishes at six fixed decimals but survives as
    // 1e-07 in the file form.
    const tCase vCases[] = {
        {cColor(1, 0.5f, 0, 1), "1.000000 : 0.500000 : 0.000000 : 1.000000", "1 0.5 0 1"},
        {cColor(), "0.000000 : 0.000000 : 0.000000 : 1.000000", "0 0 0 1"},
        {cColor(-2, 0.25f, 12.5f, 1e-7f), "-2.000000 : 0.250000 : 12.500000 : 0.000000",
         "-2 0.25 12.5 1e-07"},
    };
    for (const tCase& c : vCases)
    {
        EXPECT_EQ(c.mCol.ToString(), c.msString);
        EXPECT_EQ(c.mCol.ToFileString(), c.msFileString);
    }
}

TEST(Color, FileStringReadsBackAsFourNumbers)
{
    // These values are exact in binary and need few digits, so the text loses nothing and an exact
    // comparison holds at the end.
    const cColor col(0.125f, 0.75f, 1.5f, 0.0625f);
    float vRead[4] = {-1, -1, -1, -1};
    char sRest[8] = "";
    // The closing %7s would catch anything after the fourth number and raise the count to 5. Seven
    // characters and the terminator just fill sRest.
    int lCount = std::sscanf(col.ToFileString().c_str(), "%f %f %f %f%7s", &vRead[0], &vRead[1],
                             &vRead[2], &vRead[3], sRest);
    EXPECT_EQ(lCount, 4);
    cColor colRead;
    colRead.FromVec(vRead);
    EXPECT_TRUE(colRead == col);
}

TEST(Color, ExtremeValuesGiveCompleteText)
{
    // The widest "%f" output a float can produce still fits the text buffer whole.
    const cColor col(FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX);
    const std::string sText = col.ToString();
    char sExpected[512];
    std::snprintf(sExpected, sizeof(sExpected), "%f : %f : %f : %f", FLT_MAX, -FLT_MAX, FLT_MAX,
                  -FLT_MAX);
    EXPECT_EQ(sText, sExpected);
    // FLT_MAX has 39 digits before the point, so the four numbers and their separators come to 195
    // characters.
    EXPECT_GT(sText.size(), 150u);

    const float fInf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(cColor(fInf, -fInf, 0, 1).ToFileString(), "inf -inf 0 1");
}
