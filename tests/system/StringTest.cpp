/*
 * Holds the cString members to exact results, mostly through tables of literal inputs and the
 * texts or numbers they must give. Many wide members are run on the byte table's cases, with input
 * and expected text both passed through cString::To16Char, so a change in that conversion shows up
 * in tests far from its own. Float reading is compared with the C library's strtod instead of with
 * literals, first on chosen texts and then on a sweep from a fixed seed. The tests share no state
 * and can run in any order.
 */
#include "system/String.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace vyr;

namespace
{
    // Takes the codes as int because a braced list of char would refuse values such as 0xE9 where
    // char is signed. The cast keeps the low eight bits, so 0xE9 is stored as that byte whatever
    // sign char has.
    tString Bytes(std::initializer_list<int> aCodes)
    {
        tString s;
        for (int c : aCodes)
            s += static_cast<char>(c);
        return s;
    }

    // Codes go in as int so that a case can hold -1 or a value above 16 bits. Cases such as
    // 0x1F600 and 0x7FFFFFFF keep their value only where wchar_t is 32 bits wide.
    tWString Wide(std::initializer_list<int> aCodes)
    {
        tWString ws;
        for (int c : aCodes)
            ws += static_cast<wchar_t>(c);
        return ws;
    }
} // namespace

//----------------------------------------------------------------------
// Byte <-> wide

TEST(StringConversion, BytesAndCharactersMapOneToOne)
{
    // 0xE9 must widen to 233. Widening it as a signed char would give -23 instead, so the byte has
    // to be taken as unsigned first.
    EXPECT_EQ(cString::To16Char(Bytes({0xE9, 0xFF})), Wide({233, 255}));
    EXPECT_EQ(cString::To8Char(Wide({233})), Bytes({0xE9}));

    // Every byte string without a 0 survives the trip to wide and back.
    tString sAll;
    // Starts at 1 because a 0 would end the conversion, as BothDirectionsStopAtTheFirstZero shows.
    for (int c = 1; c < 256; ++c)
        sAll += static_cast<char>(c);
    EXPECT_EQ(cString::To8Char(cString::To16Char(sAll)), sAll);
}

// One character that does not fit empties the whole result, so the 'a' before 8364 is lost too.
// Callers can tell a failed conversion only by an empty result from a text that was not empty.
TEST(StringConversion, To8CharGivesEmptyForCharactersAbove255)
{
    EXPECT_EQ(cString::To8Char(Wide({'a', 8364})), "");
    EXPECT_EQ(cString::To8Char(Wide({256})), "");
    // A negative code counts as out of range too; a signed test for "above 255" alone would let -1
    // through as the byte 0xFF.
    EXPECT_EQ(cString::To8Char(Wide({'a', -1})), "");
}

TEST(StringConversion, BothDirectionsStopAtTheFirstZero)
{
    // The length 5 is given because building the string from the literal alone would already stop
    // at the 0, and the conversion would have nothing to prove.
    EXPECT_EQ(cString::To16Char(tString("ab\0cd", 5)), L"ab");
    // What follows the 0 is neither converted nor checked.
    EXPECT_EQ(cString::To8Char(Wide({'a', 0, 8364})), "a");
}

TEST(StringConversion, Get16BitFromArrayReadsCharacterCodes)
{
    // The blank after the last code ends the number and adds no further character, so lists
    // written with a separator after each code read correctly.
    EXPECT_EQ(cString::Get16BitFromArray("72 105 "), L"Hi");
    EXPECT_EQ(cString::Get16BitFromArray("8364,233"), Wide({8364, 233}));
    EXPECT_EQ(cString::Get16BitFromArray(""), L"");
}

TEST(StringConversion, S16BitToUTF8UsesTheLongFormAtEveryBoundary)
{
    struct Case
    {
        int lCode;
        tString sUtf8;
    };
    // The rows stand on both sides of each change in length: 0x7F is the last code in one byte,
    // 0x80 the first in two, and so on up to six bytes, past the four that standard UTF-8 allows.
    // For 0x20AC the bits split as 0010, 000010 and 101100, which under the lead 0xE0 and the
    // follower mark 0x80 give E2 82 AC.
    const Case vCases[] = {
        {0x41, "A"},
        {0x7F, Bytes({0x7F})},
        {0x80, Bytes({0xC2, 0x80})},
        {0xE9, Bytes({0xC3, 0xA9})},
        {0x7FF, Bytes({0xDF, 0xBF})},
        {0x800, Bytes({0xE0, 0xA0, 0x80})},
        {0x20AC, Bytes({0xE2, 0x82, 0xAC})},
        {0xFFFF, Bytes({0xEF, 0xBF, 0xBF})},
        {0x10000, Bytes({0xF0, 0x90, 0x80, 0x80})},
        {0x1FFFFF, Bytes({0xF7, 0xBF, 0xBF, 0xBF})},
        {0x200000, Bytes({0xF8, 0x88, 0x80, 0x80, 0x80})},
        {0x3FFFFFF, Bytes({0xFB, 0xBF, 0xBF, 0xBF, 0xBF})},
        {0x4000000, Bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80})},
        {0x7FFFFFFF, Bytes({0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF})},
    };
    for (const Case& c : vCases)
        EXPECT_EQ(cString::S16BitToUTF8(Wide({c.lCode})), c.sUtf8) << std::hex << c.lCode;

    // A negative code is left out and the text around it kept, unlike To8Char, which gives up the
    // whole text for one.
    EXPECT_EQ(cString::S16BitToUTF8(Wide({'a', -5, 'b'})), "ab");
}

//----------------------------------------------------------------------
// Numbers to text

TEST(StringNumberText, IntegersPadToTheWidth)
{
    struct Case
    {
        int lValue;
        int lWidth;
        const char* sText;
    };
    // The sign counts towards the width, so -5 in width 3 has a single zero. A width smaller than
    // the number cuts nothing, and a negative width pads with blanks on the right, as printf does.
    // INT_MIN is there because its positive value does not fit an int, so digits cannot be made by
    // negating first.
    const Case vCases[] = {
        {5, 3, "005"},
        {-5, 3, "-05"},
        {5, 0, "5"},
        {1234, 2, "1234"},
        {-12, 0, "-12"},
        {5, -3, "5  "},
        {INT_MIN, 0, "-2147483648"},
    };
    for (const Case& c : vCases)
    {
        EXPECT_EQ(cString::ToString(c.lValue, c.lWidth), c.sText) << c.lValue << "/" << c.lWidth;
        EXPECT_EQ(cString::ToStringW(c.lValue, c.lWidth), cString::To16Char(c.sText));
    }

    // The largest unsigned value must not pass through int on its way to text, where it would
    // print as -1.
    EXPECT_EQ(cString::ToString(uint32_t(4294967295u), 0), "4294967295");
    EXPECT_EQ(cString::ToString(uint32_t(7), 3), "007");
    EXPECT_EQ(cString::ToStringW(uint32_t(4294967295u), 12), L"004294967295");
}

TEST(StringNumberText, FloatsFollowDecimalsAndZeroCutting)
{
    struct Case
    {
        float fValue;
        int lDecimals;
        bool bCut;
        const char* sText;
    };
    const float fInf = std::numeric_limits<float>::infinity();
    // A decimal count of -1 prints 20 decimals. Cutting removes zeros only after a decimal point,
    // then the point itself if nothing follows it: 2.00 becomes 2, while 10 with no decimals and
    // 100.00 keep the zeros of their whole part. 0.125 is an exact tie at two decimals and goes to
    // the even digit, 0.12. The infinities have no point and pass through unchanged.
    const Case vCases[] = {
        {1.5f, 3, true, "1.5"},
        {2.0f, 2, true, "2"},
        {2.0f, 2, false, "2.00"},
        {1.5f, -1, false, "1.50000000000000000000"},
        {1.5f, -1, true, "1.5"},
        {10.0f, 0, true, "10"},
        {10.0f, 0, false, "10"},
        {100.0f, 2, true, "100"},
        {0.0f, 3, true, "0"},
        {-0.25f, 4, true, "-0.25"},
        {0.125f, 2, false, "0.12"},
        // The float nearest 0.1 printed to 20 decimals, shortened only by its zeros.
        {0.1f, -1, true, "0.10000000149011611938"},
        {fInf, 3, true, "inf"},
        {-fInf, -1, true, "-inf"},
    };
    for (const Case& c : vCases)
    {
        EXPECT_EQ(cString::ToString(c.fValue, c.lDecimals, c.bCut), c.sText)
            << c.fValue << "/" << c.lDecimals << "/" << c.bCut;
        EXPECT_EQ(cString::ToStringW(c.fValue, c.lDecimals, c.bCut), cString::To16Char(c.sText));
    }
}

TEST(StringNumberText, OverlongTextsAreCutAt255Characters)
{
    // Width 400 asks for 399 zeros and then the 7. The cut keeps the front, so the 7 is lost and
    // only zeros remain.
    tString sInt = cString::ToString(7, 400);
    ASSERT_EQ(sInt.size(), 255u);
    EXPECT_EQ(sInt, tString(255, '0'));

    // One digit, the point and 300 decimals make 302 characters, of which the first 255 stay.
    tString sFloat = cString::ToString(1.5f, 300, false);
    ASSERT_EQ(sFloat.size(), 255u);
    EXPECT_EQ(sFloat.substr(0, 4), "1.50");

    // The wide members cut at exactly the same place.
    EXPECT_EQ(cString::ToStringW(7, 400), cString::To16Char(sInt));
    EXPECT_EQ(cString::ToStringW(uint32_t(7), 400), cString::To16Char(sInt));
    EXPECT_EQ(cString::ToStringW(1.5f, 300, false), cString::To16Char(sFloat));
    EXPECT_EQ(cString::ToStringW(1.5f, 300, true), L"1.5");
}

TEST(StringNumberText, FormatOptionsAreBuiltFromParts)
{
    // The width is written with a leading 0 flag and left out when it is 0. Decimals are left out
    // only for -1: a 0 there still writes ".0", which matters because a bare "%f" would print six
    // decimals.
    EXPECT_EQ(cString::GetFormatOptions("f", 3, 2), "%03.2f");
    EXPECT_EQ(cString::GetFormatOptions("d", 0, -1), "%d");
    EXPECT_EQ(cString::GetFormatOptions("f", 0, 0), "%.0f");
    EXPECT_EQ(cString::GetFormatOptions("d", 12, -1), "%012d");
    EXPECT_EQ(cString::GetFormatOptionsW("f", 3, 2), L"%03.2f");
}

//----------------------------------------------------------------------
// Text to values

TEST(StringParse, ScalarsUseTheDefaultOnlyForNull)
{
    struct IntCase
    {
        const char* pText;
        int lDefault;
        int lResult;
    };
    // A text that holds no number gives 0, not the default, so a caller cannot use the default to
    // notice bad input. Reading stops at the first character that does not fit: "1.9" gives 1 and
    // "42abc" gives 42. Values too large for an int stay at the nearest limit and do not wrap.
    const IntCase vInts[] = {
        {nullptr, 7, 7},
        {"42", 7, 42},
        {"  -3", 7, -3},
        {"42abc", 7, 42},
        {"abc", 7, 0},
        {"", 7, 0},
        {"1.9", 7, 1},
        {"+8", 0, 8},
        {"99999999999", 0, INT_MAX},
        {"-99999999999", 0, INT_MIN},
    };
    for (const IntCase& c : vInts)
        EXPECT_EQ(cString::ToInt(c.pText, c.lDefault), c.lResult) << (c.pText ? c.pText : "(null)");

    struct FloatCase
    {
        const char* pText;
        float fDefault;
        float fResult;
    };
    const FloatCase vFloats[] = {
        {nullptr, 2.5f, 2.5f},  {"1.5", 2.5f, 1.5f}, {" -0.25x", 2.5f, -0.25f},
        {"1e3", 2.5f, 1000.0f}, {"abc", 2.5f, 0.0f}, {"", 2.5f, 0.0f},
    };
    for (const FloatCase& c : vFloats)
        EXPECT_EQ(cString::ToFloat(c.pText, c.fDefault), c.fResult)
            << (c.pText ? c.pText : "(null)");

    // Every text reads as strtod reads it, to the bit: the plain decimals, halfway roundings
    // and the texts strtod alone takes (signs, hex, white space, out of range, words).
    for (const char* pText : {"0",
                              "-0",
                              "3.14159265358979",
                              "0.1",
                              "-.5",
                              "5.",
                              "1e-3",
                              "2.5E+2",
                              "1e",
                              "1e+",
                              "16777217",
                              "1.00000005960464477539",
                              "0.30000001192092896",
                              "1e39",
                              "-1e39",
                              "1e400",
                              "1e-400",
                              "1e-310",
                              "4.9e-324",
                              "+3",
                              "+-3",
                              "-+3",
                              "--3",
                              "+",
                              "-",
                              ".",
                              "0x10",
                              "-0x1p3",
                              "0X.8",
                              " 7",
                              "\t-8",
                              "inf",
                              "-inf",
                              "nan",
                              "-nan",
                              "1.5.5",
                              "12abc",
                              "-x",
                              "00012.5000",
                              "123456789012345678901234567890"})
    {
        // The expected value is rounded twice, from text to double and from double to float.
        // Reading straight to float can land one step away for texts close to a tie between two
        // floats, so a faster reader must keep both roundings.
        const float fExpected = static_cast<float>(std::strtod(pText, nullptr));
        const float fRead = cString::ToFloat(pText, 99);
        // NaN equals nothing, itself included, and has many bit patterns, so only its kind is
        // checked. The other values are compared as bytes because == would accept 0 where -0 is
        // expected.
        if (std::isnan(fExpected))
            EXPECT_TRUE(std::isnan(fRead)) << pText;
        else
            EXPECT_EQ(std::memcmp(&fExpected, &fRead, sizeof(float)), 0)
                << pText << ": " << fRead << " against " << fExpected;
    }
    // The lists read through the same numbers, at every separator.
    EXPECT_EQ(cString::ToVector3f("0.1, -2e2\t\n+3", cVector3f(9)),
              cVector3f(static_cast<float>(std::strtod("0.1", nullptr)), -200.0f, 3.0f));
    // Two values are too few for three components, so the default comes back whole and no part of
    // the text is used.
    EXPECT_EQ(cString::ToVector3f("1 2", cVector3f(9)), cVector3f(9));

    struct BoolCase
    {
        const char* pText;
        bool bDefault;
        bool bResult;
    };
    // Only the word "true", in any letter case and with nothing around it, reads as true. Other
    // texts, even "1" or "true " with its blank, are false although the default is true; the
    // default stands in for null alone.
    const BoolCase vBools[] = {
        {"TRUE", false, true},  {"true", false, true}, {"tRuE", false, true},
        {"yes", true, false},   {"1", true, false},    {"", true, false},
        {"true ", true, false}, {nullptr, true, true}, {nullptr, false, false},
    };
    for (const BoolCase& c : vBools)
        EXPECT_EQ(cString::ToBool(c.pText, c.bDefault), c.bResult)
            << (c.pText ? c.pText : "(null)") << "/" << c.bDefault;

    EXPECT_EQ(cString::ToString(nullptr, "fallback"), "fallback");
    // An empty text is still a text: it comes back empty, and only null brings the fallback.
    EXPECT_EQ(cString::ToString("", "fallback"), "");
    EXPECT_EQ(cString::ToString("text", "fallback"), "text");
}

// A seeded sweep of number texts as maps and hand-edited files hold them, and the ways they go
// wrong: every one reads to the bit as strtod reads it, alone and inside a list.
TEST(StringParse, NumberTextSweepReadsAsStrtodDoes)
{
    // The fixed seed makes each run try the same texts, so a failure can be repeated. Adding,
    // removing or reordering a Next call changes the texts that follow it.
    uint32_t lSeed = 0x2545F491u;
    auto Next = [&lSeed](uint32_t alRange)
    {
        lSeed = lSeed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after a few steps, so the lowest eight are
        // dropped before the remainder is taken. The result lies in 0 to alRange - 1, and alRange
        // must not be 0.
        return (lSeed >> 8) % alRange;
    };
    auto Digits = [&](size_t alCount)
    {
        tString s;
        // About one digit in four is drawn from 0 and 1 only, which gives more runs of zeros than
        // an even choice would. A count of 0 returns an empty text, and that is how numbers such
        // as "5." and ".5" come about.
        for (size_t i = 0; i < alCount; ++i)
            s += static_cast<char>('0' + Next(Next(4) == 0 ? 2 : 10));
        return s;
    };
    // Repeated entries set how often a choice comes up: three of the eight signs are empty, so
    // plain numbers stay common among the broken ones.
    const char* vSigns[] = {"", "", "", "-", "+", "+-", "-+", "--"};
    const char* vTails[] = {"", "", "", "", "x", ".", "e", "E+", "e-", "abc", "-", ".5", "f"};
    const char* vWords[] = {"inf", "nan", "0x1A", "-0X.8p1", "infinity", "", "."};
    auto Number = [&]()
    {
        tString s = vSigns[Next(8)];
        if (Next(20) == 0)
            return s + vWords[Next(7)];
        // Short runs mostly, now and then past what a double holds exactly.
        s += Digits(Next(6) == 0 ? Next(30) : Next(8));
        if (Next(3) != 0)
            s += "." + Digits(Next(5) == 0 ? Next(30) : Next(9));
        if (Next(4) == 0)
        {
            s += Next(2) ? "e" : "E";
            // Drawing from the first five entries leaves out the double signs, so an exponent gets
            // no sign, a minus or a plus.
            s += vSigns[Next(5)];
            // Exponents mostly stay below 40, around the limits of a float, and now and then reach
            // 399, past those of a double. Digits may also return nothing, which leaves an "e"
            // with no exponent; strtod then reads just the part before it.
            s += Next(8) == 0 ? Digits(Next(6)) : std::to_string(Next(Next(5) == 0 ? 400 : 40));
        }
        return s + vTails[Next(13)];
    };
    auto SameFloat = [](float afA, float afB)
    { return (std::isnan(afA) && std::isnan(afB)) || std::memcmp(&afA, &afB, sizeof afA) == 0; };

    // Counts over both loops below. ADD_FAILURE does not end the test, so this stops a broken
    // reader from flooding the log; ten failures among single numbers also skip the lists.
    int lFailures = 0;
    for (int i = 0; i < 200000 && lFailures < 10; ++i)
    {
        const tString sText = Next(30) == 0 ? tString(" ") + Number() : Number();
        const float fExpected = static_cast<float>(std::strtod(sText.c_str(), nullptr));
        const float fRead = cString::ToFloat(sText.c_str(), 99);
        if (!SameFloat(fRead, fExpected))
        {
            ADD_FAILURE() << "'" << sText << "': " << fRead << " against " << fExpected;
            ++lFailures;
        }
    }
    // Lists: each piece between separators reads alone, the same way.
    const char* vSeparators[] = {" ", ", ", "\t", "\n", ",", "  "};
    for (int i = 0; i < 20000 && lFailures < 10; ++i)
    {
        tString vPieces[3];
        tString sList;
        for (tString& sPiece : vPieces)
        {
            sPiece = Number();
            // Number can return an empty text. Between separators that would be no value at all,
            // and the list would then hold two values and read as the default.
            if (sPiece.empty())
                sPiece = "0";
            // The last piece is followed by a separator too, so the end of the list is covered as
            // well as its gaps. No piece holds a blank, tab, newline or comma, so a piece cannot
            // be split in two.
            sList += sPiece + vSeparators[Next(6)];
        }
        const cVector3f vVector = cString::ToVector3f(sList.c_str(), cVector3f(99));
        const float vRead[3] = {vVector.x, vVector.y, vVector.z};
        for (int c = 0; c < 3; ++c)
        {
            const float fExpected = static_cast<float>(std::strtod(vPieces[c].c_str(), nullptr));
            if (!SameFloat(vRead[c], fExpected))
            {
                ADD_FAILURE() << "'" << sList << "' value " << c << ": " << vRead[c] << " against "
                              << fExpected;
                ++lFailures;
            }
        }
    }
}

TEST(StringParse, VectorsNeedExactlyTheirNumberOfValues)
{
    const cVector3f vDef(-1, -1, -1);
    struct Case
    {
        const char* pText;
        bool bParsed;
    };
    // Runs of mixed separators and one at the end make no values of their own, so " 1\t2\r\n3, "
    // counts as three. Four values are refused just as two are, instead of being shortened.
    const Case vCases[] = {
        {"1 2 3", true},    {"1,2,3", true}, {" 1\t2\r\n3, ", true}, {"1 2", false},
        {"1 2 3 4", false}, {"", false},     {nullptr, false},
    };
    for (const Case& c : vCases)
    {
        cVector3f vResult = cString::ToVector3f(c.pText, vDef);
        EXPECT_EQ(vResult, c.bParsed ? cVector3f(1, 2, 3) : vDef) << (c.pText ? c.pText : "(null)");
    }

    // A number written longer than any short buffer is still read whole.
    const std::string sLongOne = "1." + std::string(80, '0') + "1e0";
    // The first number is 85 characters long and worth 1 + 1e-81, which rounds to 1. If it were
    // split at some buffer's edge, the rest would count as a further value and the default would
    // come back.
    EXPECT_EQ(cString::ToVector3f((sLongOne + " 2 3").c_str(), vDef), cVector3f(1, 2, 3));
    tFloatVec vList;
    cString::GetFloatVec(sLongOne + ",-2.5,,7", vList, nullptr);
    // The two commas in a row add no entry, so the list has three values and not a 0 between -2.5
    // and 7.
    EXPECT_EQ(vList, (tFloatVec{1, -2.5f, 7}));
    // Separators of the caller's own cut inside what would be one number.
    const tString sDot = ".";
    tIntVec vInts;
    cString::GetIntVec("12.5.-3", vInts, &sDot);
    EXPECT_EQ(vInts, (tIntVec{12, 5, -3}));

    EXPECT_EQ(cString::ToVector2f("0.5 -2", cVector2f(9, 9)), cVector2f(0.5f, -2));
    EXPECT_EQ(cString::ToVector2f("0.5", cVector2f(9, 9)), cVector2f(9, 9));
    // The integer members read each piece with atoi.
    EXPECT_EQ(cString::ToVector2l("3 -4", cVector2l(0, 0)), cVector2l(3, -4));
    // atoi stops at the point, so 2.9 becomes 2: fractions are dropped, not rounded.
    EXPECT_EQ(cString::ToVector2l("1.7 2.9", cVector2l(0, 0)), cVector2l(1, 2));
    EXPECT_EQ(cString::ToVector3l("1 2 3", cVector3l(0, 0, 0)), cVector3l(1, 2, 3));
    EXPECT_EQ(cString::ToVector3l("1 2", cVector3l(5, 5, 5)), cVector3l(5, 5, 5));
}

TEST(StringParse, ColourNeedsFourNumbersAndReadsItsFileForm)
{
    const cColor colDef(0.25f, 0.5f, 0.75f, 0.125f);
    // Three numbers are refused and not completed with an alpha of 1, so a colour written without
    // alpha reads as the default.
    EXPECT_EQ(cString::ToColor("1 0 0", colDef), colDef);
    EXPECT_EQ(cString::ToColor("1 0 0 0 1", colDef), colDef);
    EXPECT_EQ(cString::ToColor(nullptr, colDef), colDef);
    EXPECT_EQ(cString::ToColor("1 0.5 0 0.25", colDef), cColor(1, 0.5f, 0, 0.25f));

    // The 1.5 lies above the usual range of a colour on purpose: neither writing nor reading may
    // limit it to 1.
    const cColor colSaved(0.2f, 0.4f, 1.5f, 0.0f);
    EXPECT_EQ(cString::ToColor(colSaved.ToFileString().c_str(), colDef), colSaved);
}

TEST(StringParse, MatrixReadsSixteenNumbersRowByRow)
{
    cMatrixf mtxExpected(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(cString::ToMatrixf("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", cMatrixf::Zero),
              mtxExpected);
    // Fifteen numbers leave the default whole instead of filling fifteen cells. The default here
    // is the identity and above it is zero, so neither result can be mistaken for the other
    // outcome.
    EXPECT_EQ(cString::ToMatrixf("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", cMatrixf::Identity),
              cMatrixf::Identity);
    EXPECT_EQ(cString::ToMatrixf(nullptr, cMatrixf::Identity), cMatrixf::Identity);
}

TEST(StringParse, BlankSeparatedArrays)
{
    float vF[4] = {-7, -7, -7, -7};
    // The text holds four numbers but the count is 3, so the last slot must keep its -7. The -7
    // fill marks slots that were not written, and the double blank makes no empty token.
    cString::FloatStringToArray(vF, "1  2.5 -3 4", 3);
    EXPECT_EQ(std::vector<float>(vF, vF + 4), (std::vector<float>{1, 2.5f, -3, -7}));

    // Only blanks separate: a tab or comma stays inside the token.
    float vG[2] = {-7, -7};
    // "1\t9,5" is one token, whose number ends at the tab, so 9 and 5 are lost and the next slot
    // gets 2.
    cString::FloatStringToArray(vG, "1\t9,5 2", 2);
    EXPECT_EQ(std::vector<float>(vG, vG + 2), (std::vector<float>{1, 2}));

    // Nothing stored for no count, a null text, or past the end of the text.
    float vH[3] = {-7, -7, -7};
    cString::FloatStringToArray(vH, "1 2 3", 0);
    cString::FloatStringToArray(vH, nullptr, 3);
    EXPECT_EQ(std::vector<float>(vH, vH + 3), (std::vector<float>{-7, -7, -7}));
    cString::FloatStringToArray(vH, "8 9", 3);
    EXPECT_EQ(std::vector<float>(vH, vH + 3), (std::vector<float>{8, 9, -7}));

    unsigned int vU[3] = {99, 99, 99};
    cString::UIntStringToArray(vU, " 10 20 30 40", 3);
    EXPECT_EQ(std::vector<unsigned int>(vU, vU + 3), (std::vector<unsigned int>{10, 20, 30}));
}

TEST(StringParse, OverlongArrayTokensAreCutNotOverrun)
{
    // 30 digits: only the first 19 bytes of the token are read.
    float vF[3] = {-7, -7, -7};
    // The rest of the long token is skipped, not read as a token of its own; otherwise the second
    // slot would hold leftover digits and not 5.
    cString::FloatStringToArray(vF, "123456789012345678901234567890 5", 2);
    EXPECT_FLOAT_EQ(vF[0], 1234567890123456789.0f);
    EXPECT_EQ(vF[1], 5.0f);
    EXPECT_EQ(vF[2], -7.0f);

    unsigned int vU[2] = {99, 99};
    // The first 19 bytes are zeros, so the token reads as 0 and its closing 12 is never seen. The
    // 3 after the blank still lands in the second slot.
    cString::UIntStringToArray(vU, "0000000000000000000000000000012 3", 2);
    EXPECT_EQ(vU[0], 0u);
    EXPECT_EQ(vU[1], 3u);
}

TEST(StringParse, NumberListsAppendWithZeroForNonNumbers)
{
    tFloatVec vFloats = {9};
    // The same vector is returned, so calls can be chained, and the 9 already in it stays in
    // front. A piece that is no number still takes its place as 0, while an empty piece takes
    // none.
    EXPECT_EQ(&cString::GetFloatVec("1.5, x\t-2", vFloats), &vFloats);
    EXPECT_EQ(vFloats, (tFloatVec{9, 1.5f, 0, -2}));

    const tString sSemi = ";";
    tIntVec vInts;
    // Given separators replace the usual ones, so "2 3" is a single piece that reads as 2, and the
    // 3 is lost.
    cString::GetIntVec("1;2 3;;4", vInts, &sSemi);
    EXPECT_EQ(vInts, (tIntVec{1, 2, 4}));

    tUIntVec vUInts;
    // "-1" is not refused in an unsigned list but wraps to the largest 32-bit value.
    cString::GetUIntVec("7 -1", vUInts);
    EXPECT_EQ(vUInts, (tUIntVec{7, 4294967295u}));
}

//----------------------------------------------------------------------
// Splitting

TEST(StringSplit, PiecesBetweenSeparatorsAreAppended)
{
    struct Case
    {
        tString sText;
        const char* pSeparators;
        tStringVec vPieces;
    };
    // Null picks the built-in separators, while an empty set cuts nowhere and gives the text back
    // as one piece. Each character of a set separates on its own, so "+-" splits at either sign.
    // With "," alone the blank before b stays in its piece.
    const Case vCases[] = {
        {",a,,b ,", nullptr, {"a", "b"}},
        {"a, b", ",", {"a", " b"}},
        {" one\r\ntwo\tthree ", nullptr, {"one", "two", "three"}},
        {"abc", nullptr, {"abc"}},
        {"a b", "", {"a b"}},
        {"", nullptr, {}},
        {",,, ", nullptr, {}},
        {"x-y+z", "+-", {"x", "y", "z"}},
    };
    for (const Case& c : vCases)
    {
        // A std::string must not be built from null, so the null case gets an empty text here,
        // which the pointer below then keeps from being used.
        const tString sSeps = c.pSeparators ? c.pSeparators : "";
        const tString* pSeps = c.pSeparators ? &sSeps : nullptr;

        tStringVec vOut = {"kept"};
        EXPECT_EQ(&cString::GetStringVec(c.sText, vOut, pSeps), &vOut);
        tStringVec vExpected = {"kept"};
        vExpected.insert(vExpected.end(), c.vPieces.begin(), c.vPieces.end());
        EXPECT_EQ(vOut, vExpected) << c.sText;

        // The wide member splits the same way.
        const tWString wsSeps = cString::To16Char(sSeps);
        tWStringVec vWide;
        cString::GetStringVecW(cString::To16Char(c.sText), vWide,
                               c.pSeparators ? &wsSeps : nullptr);
        // Stops the test on a wrong count, because the loop below uses the index on both vectors.
        ASSERT_EQ(vWide.size(), c.vPieces.size()) << c.sText;
        for (size_t i = 0; i < vWide.size(); ++i)
            EXPECT_EQ(vWide[i], cString::To16Char(c.vPieces[i]));
    }
}

// The two wide splitters differ only in their names' order of letters but not in what they do by
// default: GetStringWVec does not cut at a carriage return, so lines ending in \r\n keep the \r.
// Swapping one for the other changes the pieces.
TEST(StringSplit, WVecKeepsCarriageReturnsInsidePieces)
{
    tWStringVec vW;
    cString::GetStringWVec(L"a\r\nb", vW);
    EXPECT_EQ(vW, (tWStringVec{L"a\r", L"b"}));

    tWStringVec vV;
    cString::GetStringVecW(L"a\r\nb", vV);
    EXPECT_EQ(vV, (tWStringVec{L"a", L"b"}));

    const tWString wsSep = L"\r";
    tWStringVec vGiven;
    cString::GetStringWVec(L"a\rb c", vGiven, &wsSep);
    EXPECT_EQ(vGiven, (tWStringVec{L"a", L"b c"}));
}

//----------------------------------------------------------------------
// Letter case

TEST(StringCase, OnlyAsciiLettersChange)
{
    // The characters @ [ ` { sit directly before and after the two letter ranges, so a limit that
    // is off by one would change one of them.
    EXPECT_EQ(cString::ToLowerCase("AbZ@[`{az09"), "abz@[`{az09");
    EXPECT_EQ(cString::ToUpperCase("AbZ@[`{az09"), "ABZ@[`{AZ09");

    // 'É' (201) and 'é' (233) keep their codes in both forms.
    EXPECT_EQ(cString::ToLowerCase(Bytes({0xC9, 'X'})), Bytes({0xC9, 'x'}));
    EXPECT_EQ(cString::ToUpperCase(Bytes({0xE9, 'x'})), Bytes({0xE9, 'X'}));
    // 0x100 + 'A' has the low byte of 'A' but is another character. Testing only the low byte
    // would change it.
    EXPECT_EQ(cString::ToLowerCaseW(Wide({201, 'Q', 0x100 + 'A'})), Wide({201, 'q', 0x100 + 'A'}));
    EXPECT_EQ(cString::ToUpperCaseW(Wide({233, 'q', 0x100 + 'a'})), Wide({233, 'Q', 0x100 + 'a'}));
}

//----------------------------------------------------------------------
// Sub-strings and search. Every byte case is also run through the wide member.

TEST(StringSearch, SubTakesCountCharactersFromStart)
{
    struct Case
    {
        tString sText;
        int lStart;
        int lCount;
        tString sResult;
    };
    // A count of -1 means up to the end, and a count that is too large stops there as well. A
    // start at the end, past it or below 0 gives an empty text, where std::string::substr would
    // throw for the last two.
    const Case vCases[] = {
        {"hello", 1, 3, "ell"}, {"hello", 3, 10, "lo"}, {"hello", 2, -1, "llo"},
        {"hello", 0, 0, ""},    {"hello", 5, 1, ""},    {"hello", 9, -1, ""},
        {"", 0, 3, ""},         {"hello", -1, 2, ""},
    };
    for (const Case& c : vCases)
    {
        EXPECT_EQ(cString::Sub(c.sText, c.lStart, c.lCount), c.sResult)
            << c.sText << " " << c.lStart << " " << c.lCount;
        EXPECT_EQ(cString::SubW(cString::To16Char(c.sText), c.lStart, c.lCount),
                  cString::To16Char(c.sResult));
    }
}

TEST(StringSearch, FirstAndLastPositions)
{
    struct Case
    {
        tString sText;
        tString sFind;
        int lFirst;
        int lLast;
    };
    // Positions are where a match begins, so the last "ab" in "abab" is at 2. Empty texts differ
    // from std::string: nothing is found in an empty text, not even an empty one, and the last
    // empty match in "abc" is 2, the last character, where rfind gives 3.
    const Case vCases[] = {
        {"a.b.c", ".", 1, 3}, {"", ".", -1, -1},    {"", "", -1, -1},      {"abc", "", 0, 2},
        {"abc", "z", -1, -1}, {"abab", "ab", 0, 2}, {"ab", "abc", -1, -1},
    };
    for (const Case& c : vCases)
    {
        EXPECT_EQ(cString::GetFirstStringPos(c.sText, c.sFind), c.lFirst)
            << c.sText << "|" << c.sFind;
        EXPECT_EQ(cString::GetLastStringPos(c.sText, c.sFind), c.lLast)
            << c.sText << "|" << c.sFind;
        const tWString wsText = cString::To16Char(c.sText);
        const tWString wsFind = cString::To16Char(c.sFind);
        EXPECT_EQ(cString::GetFirstStringPosW(wsText, wsFind), c.lFirst);
        EXPECT_EQ(cString::GetLastStringPosW(wsText, wsFind), c.lLast);
    }
}

TEST(StringSearch, LastCharAndCharCounting)
{
    EXPECT_EQ(cString::GetLastChar("abc"), "c");
    EXPECT_EQ(cString::GetLastChar(""), "");
    EXPECT_EQ(cString::GetLastCharW(L"ab€"), L"€");
    EXPECT_EQ(cString::GetLastCharW(L""), L"");

    EXPECT_EQ(cString::CountCharsInString("a_b_c", "_"), 2);
    // The second argument is a set of characters, not a word: "_x" does not occur in the text, yet
    // both underscores count.
    EXPECT_EQ(cString::CountCharsInString("a_b_c", "_x"), 2);
    EXPECT_EQ(cString::CountCharsInString("abc", "z"), 0);
    EXPECT_EQ(cString::CountCharsInString("abc", ""), 0);
    EXPECT_EQ(cString::CountCharsInStringW(L"a/b/c/", L"/"), 3);
}

TEST(StringSearch, ReplaceCharactersAndStrings)
{
    struct CharCase
    {
        tString sText;
        tString sOld;
        tString sNew;
        tString sResult;
    };
    // With "_-" and "+=" an underscore becomes the single character '+', not the whole new text.
    // An empty new text removes the characters found.
    const CharCase vChars[] = {
        {"a_b_c", "_", " ", "a b c"}, {"a_b_c", "_", "", "abc"}, {"a_b_c", "_-", "+=", "a+b+c"},
        {"abc", "z", "y", "abc"},     {"abc", "", "y", "abc"},   {"", "a", "b", ""},
    };
    for (const CharCase& c : vChars)
    {
        EXPECT_EQ(cString::ReplaceCharTo(c.sText, c.sOld, c.sNew), c.sResult) << c.sText;
        EXPECT_EQ(cString::ReplaceCharToW(cString::To16Char(c.sText), cString::To16Char(c.sOld),
                                          cString::To16Char(c.sNew)),
                  cString::To16Char(c.sResult));
    }

    // Matches are taken from the left and do not overlap: the first two letters become b and one a
    // is left, so the result is "ba" and not "ab".
    EXPECT_EQ(cString::ReplaceStringTo("aaa", "aa", "b"), "ba");
    EXPECT_EQ(cString::ReplaceStringTo("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(cString::ReplaceStringTo("abc", "x", "y"), "abc");
    // A replacement holding the search text is not searched again.
    EXPECT_EQ(cString::ReplaceStringTo("aXa", "a", "aa"), "aaXaa");
    // An empty search text would match at each position, so it has to be turned away before the
    // search starts.
    EXPECT_EQ(cString::ReplaceStringTo("abc", "", "y"), "abc");
}

TEST(StringSearch, NumericSuffix)
{
    struct Case
    {
        tString sText;
        tString sSuffix;
        int lPos;
    };
    // The digits need something in front of them, so "12" alone has no suffix. Leading zeros stay,
    // because the suffix is returned as text and not as a number.
    const Case vCases[] = {
        {"Door12", "12", 4}, {"a1b2", "2", 3}, {"x007", "007", 1},  {"Door", "", -1},
        {"12", "", -1},      {"", "", -1},     {"Door12a", "", -1},
    };
    for (const Case& c : vCases)
    {
        // The odd starting value shows whether the position is written at all: it must become -1
        // when there is no suffix.
        int lPos = 1234;
        EXPECT_EQ(cString::GetNumericSuffix(c.sText, &lPos), c.sSuffix) << c.sText;
        EXPECT_EQ(lPos, c.lPos) << c.sText;

        int lPosW = 1234;
        EXPECT_EQ(cString::GetNumericSuffixW(cString::To16Char(c.sText), &lPosW),
                  cString::To16Char(c.sSuffix));
        EXPECT_EQ(lPosW, c.lPos);
    }
    EXPECT_EQ(cString::GetNumericSuffix("Door12", nullptr), "12");
}

//----------------------------------------------------------------------
// Paths

namespace
{
    struct PathCase
    {
        tString sIn;
        tString sOut;
    };

    // Takes each function as its own template type, so a plain function and a lambda both fit. A
    // member passed by name must have a single overload, or its type cannot be deduced, and it is
    // called with the text alone, so default arguments do not apply.
    template <class BYTEFN, class WIDEFN>
    void CheckPathTable(const std::vector<PathCase>& avCases, BYTEFN aByte, WIDEFN aWide)
    {
        for (const PathCase& c : avCases)
        {
            EXPECT_EQ(aByte(c.sIn), c.sOut) << "'" << c.sIn << "'";
            EXPECT_EQ(aWide(cString::To16Char(c.sIn)), cString::To16Char(c.sOut))
                << "'" << c.sIn << "' (wide)";
        }
    }
} // namespace

TEST(StringPath, FileNameExtensionAndFolder)
{
    CheckPathTable({{"maps/level.map", "level.map"},
                    {"a\\b\\c.txt", "c.txt"},
                    {"a/b\\c", "c"},
                    {"dir/", ""},
                    {"plain", "plain"},
                    {"", ""}},
                   cString::GetFileName, cString::GetFileNameW);

    // The extension is looked for after the last slash only, so the dot in "a.b/c" does not count.
    // A leading dot does: ".hidden" is all extension.
    CheckPathTable({{"maps/level.map", "map"},
                    {"a.tar.gz", "gz"},
                    {".hidden", "hidden"},
                    {"a.b/c", ""},
                    {"b.", ""},
                    {"noext", ""},
                    {"", ""}},
                   cString::GetFileExt, cString::GetFileExtW);

    // A text without a dot, such as "maps/level", is returned whole, as if it named a folder. With
    // a dot the text is cut after its last slash, even if the dot is in a folder's name:
    // "data.old/readme" gives "data.old/".
    CheckPathTable({{"maps/level.map", "maps/"},
                    {"maps/level", "maps/level"},
                    {"level.map", ""},
                    {"data.old/readme", "data.old/"},
                    {"a\\b\\c.txt", "a\\b\\"},
                    {"a/b\\c.txt", "a/b\\"},
                    {"", ""}},
                   cString::GetFilePath, cString::GetFilePathW);
}

TEST(StringPath, SetFileExtReplacesRemovesOrAdds)
{
    struct Case
    {
        tString sFile;
        tString sExt;
        tString sResult;
    };
    // The new extension may come with or without its dot, and a lone dot removes the old one just
    // as an empty text does. A dot at the very end is not an extension, so "b." keeps it and
    // becomes "b..x". The dot in the folder "a.d" is left alone.
    const Case vCases[] = {
        {"a/b.dae", "msh", "a/b.msh"},
        {"a/b.dae", ".msh", "a/b.msh"},
        {"a/b.dae", "", "a/b"},
        {"a.d/b", "x", "a.d/b.x"},
        {"b.", "x", "b..x"},
        {"b", "x", "b.x"},
        {"b", "", "b"},
        {"a.tar.gz", "bz2", "a.tar.bz2"},
        {"b.dae", ".", "b"},
        {"", "x", ".x"},
    };
    for (const Case& c : vCases)
    {
        EXPECT_EQ(cString::SetFileExt(c.sFile, c.sExt), c.sResult) << c.sFile << " + " << c.sExt;
        EXPECT_EQ(cString::SetFileExtW(cString::To16Char(c.sFile), cString::To16Char(c.sExt)),
                  cString::To16Char(c.sResult));
    }
}

TEST(StringPath, SetFilePathJoinsWithOneSlash)
{
    struct Case
    {
        tString sFile;
        tString sFolder;
        tString sResult;
    };
    // An empty folder still gets its slash, so the result "/z.txt" starts at the root and not in
    // the current folder. A folder ending in a backslash counts as closed and gets no second
    // slash.
    const Case vCases[] = {
        {"x/y/z.txt", "dir", "dir/z.txt"}, {"x/y/z.txt", "dir/", "dir/z.txt"},
        {"x/y/z.txt", "", "/z.txt"},       {"z.txt", "a\\b\\", "a\\b\\z.txt"},
        {"x\\z.txt", "out", "out/z.txt"},
    };
    for (const Case& c : vCases)
    {
        EXPECT_EQ(cString::SetFilePath(c.sFile, c.sFolder), c.sResult)
            << c.sFile << " in " << c.sFolder;
        EXPECT_EQ(cString::SetFilePathW(cString::To16Char(c.sFile), cString::To16Char(c.sFolder)),
                  cString::To16Char(c.sResult));
    }
}

TEST(StringPath, SlashAtEnd)
{
    // The slash to add is a second argument, so lambdas supply it. An empty path stays empty here,
    // unlike in SetFilePath, and either kind of slash at the end is enough.
    CheckPathTable(
        {{"", ""}, {"a", "a/"}, {"a/", "a/"}, {"a\\", "a\\"}},
        [](const tString& s) { return cString::AddSlashAtEnd(s, '/'); },
        [](const tWString& s) { return cString::AddSlashAtEndW(s, L'/'); });

    // Only one slash is taken off per call, so "a//" still ends in one.
    CheckPathTable({{"", ""}, {"a", "a"}, {"a/", "a"}, {"a\\", "a"}, {"a//", "a/"}},
                   cString::RemoveSlashAtEnd, cString::RemoveSlashAtEndW);
}

//----------------------------------------------------------------------
// Hashing

TEST(StringHash, WideHashPinnedValues)
{
    struct Case
    {
        tWString wsText;
        uint32_t lHash;
    };
    // The numbers are fixed so that a change in the hash cannot go unnoticed. They are not those
    // of the byte hash: "a" gives the same in both, but "ab" and "abc" do not, so a hash from one
    // member must not be looked up with the other.
    const Case vCases[] = {
        {L"", 0u},
        {L"abc", 1174542792u},
        {L"a", 291415938u},
        {L"ab", 523730891u},
        {L"abcd", 451350962u},
        // Codes above 16 bits take part with all their bits.
        {Wide({0x1F600, 0x20AC}), 3502419648u},
    };
    for (const Case& c : vCases)
        EXPECT_EQ(cString::GetHashW(c.wsText), c.lHash) << cString::S16BitToUTF8(c.wsText);
}

TEST(StringHash, ByteHashCoversEveryTailLength)
{
    struct Case
    {
        tString sText;
        uint32_t lHash;
    };
    // Tails of 1 to 3 bytes, and high bytes read as signed chars in the odd tails.
    const Case vCases[] = {
        {"", 0u},
        {"a", 291415938u},
        {"ab", 1366002500u},
        {"abc", 3535673738u},
        {"abcd", 3671636187u},
        {"abcde", 1374488366u},
        {Bytes({0xE9}), 1776944832u},
        {Bytes({'a', 'b', 0xE9}), 3034567861u},
        {"textures/wall_01.dds", 992116281u},
    };
    for (const Case& c : vCases)
        EXPECT_EQ(cString::GetHash(c.sText), c.lHash) << c.sText;
}

//----------------------------------------------------------------------
// Binary data as text

TEST(StringBinaryText, EncodesSixCharactersPerFourBytes)
{
    struct Case
    {
        std::vector<unsigned char> vBytes;
        tString sText;
    };
    // Each value of six bits is written as 64 plus itself, except 63, which would be the
    // unprintable 127 and is written as '?'. In the third case 0x41 has low bits 1, giving 'A',
    // and top bits 1; 0xC3 has top bits 3. The fifth character is 64 + 3 * 16 + 1 * 4 = 116, 't'.
    // The sixth takes 2 from 0x82 and 0 from 0x04: 64 + 2 * 4 = 72, 'H'.
    const Case vCases[] = {
        {{0, 0, 0, 0}, "@@@@@@"},
        {{255, 255, 255, 255}, "????||"},
        // Low six bits in c1..c4; top bits of b0/b2 in c5, of b1/b3 in c6.
        {{0x41, 0x82, 0xC3, 0x04}, "ABCDtH"},
        {{}, ""},
    };
    for (const Case& c : vCases)
    {
        // The old content must be replaced and not added to, also for empty data, where the result
        // is an empty text.
        tString sOut = "old";
        cString::EncodeDataToTextString(c.vBytes.data(), c.vBytes.size(), sOut);
        EXPECT_EQ(sOut, c.sText);

        std::vector<unsigned char> vBack(c.vBytes.size(), 0xAA);
        cString::DecodeDataFromTextString(c.sText, vBack.data(), vBack.size());
        EXPECT_EQ(vBack, c.vBytes);
    }
}

TEST(StringBinaryText, EveryByteValueSurvivesInPrintableText)
{
    std::vector<unsigned char> vData(256);
    // 37 is odd, so the low bytes of these 256 results are all different and each byte value
    // occurs once, in mixed order within the groups of four.
    for (int i = 0; i < 256; ++i)
        vData[i] = static_cast<unsigned char>(i * 37 + 11);

    tString sText;
    cString::EncodeDataToTextString(vData.data(), vData.size(), sText);
    ASSERT_EQ(sText.size(), 256u / 4 * 6);
    for (char c : sText)
        EXPECT_TRUE(c == '?' || (c >= '@' && c <= '~')) << int(c);

    // Characters beyond the last group are ignored.
    std::vector<unsigned char> vBack(256, 0);
    cString::DecodeDataFromTextString(sText + "@@@", vBack.data(), vBack.size());
    EXPECT_EQ(vBack, vData);
}

TEST(StringBinaryText, BadSizesAndShortTextsChangeNothing)
{
    const unsigned char vData[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    tString sOut = "untouched";
    // Six bytes are not a whole number of groups of four, so nothing is encoded and the output
    // keeps its old text, where a size of 0 would empty it.
    cString::EncodeDataToTextString(vData, 6, sOut);
    EXPECT_EQ(sOut, "untouched");

    tString sText;
    cString::EncodeDataToTextString(vData, 8, sText);
    ASSERT_EQ(sText.size(), 12u);

    unsigned char vBack[8];
    std::memset(vBack, 0xAA, sizeof(vBack));
    // One character short of the 12 that 8 bytes need, and nothing is written, not even the first
    // four bytes, whose six characters are complete.
    cString::DecodeDataFromTextString(sText.substr(0, 11), vBack, 8);
    cString::DecodeDataFromTextString(sText, vBack, 6);
    // The data holds only 1 to 8, so a single decoded byte would stand out against the 0xAA fill.
    for (unsigned char b : vBack)
        EXPECT_EQ(b, 0xAA);
}
