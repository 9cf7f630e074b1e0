/*
 * Implements the text helpers of cString for byte and wide strings. Methods that exist in both
 * widths mostly share one template in the unnamed namespace, and the public method only forwards
 * to it. Value lists take one path: ForEachSpan cuts the text at separators, and each piece is
 * then converted by ReadShortDecimal, ReadFloatSlow or ToInt. The readers of fixed size, such as
 * ToVector3f, count the pieces as well and fall back to the caller's default when the count is
 * wrong. Only constant tables outlive a call, so the methods can be used in any order.
 */
#include "system/String.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace vyr
{
    namespace
    {
        // Number texts are formatted into this many bytes, terminator included.
        constexpr size_t kNumberBufferSize = 256;

        // Declared without a body, so a string type needs its own specialisation like the two
        // below. Using the template with another type compiles but fails at link time.
        template <class STR> STR DefaultSeparators();

        template <> tString DefaultSeparators<tString>()
        {
            return " \n\r\t,";
        }

        template <> tWString DefaultSeparators<tWString>()
        {
            return L" \n\r\t,";
        }

        // Collects characters into sPiece until a separator arrives, then appends the piece. Empty
        // pieces are dropped, so "a,, b" gives "a" and "b". The vector is not cleared first:
        // results are added behind what the caller already has in it.
        template <class STR>
        void SplitInto(const STR& asData, std::vector<STR>& avVec, const STR& asSeparators)
        {
            STR sPiece;
            for (auto c : asData)
            {
                if (asSeparators.find(c) != STR::npos)
                {
                    if (!sPiece.empty())
                    {
                        avVec.push_back(sPiece);
                        sPiece.clear();
                    }
                }
                else
                {
                    sPiece += c;
                }
            }
            // The last piece has no separator behind it, so it has to be stored here.
            if (!sPiece.empty())
                avVec.push_back(sPiece);
        }

        // Hands each piece between the given separators (the default set when the pointer is
        // null) to aUse as a pointer and a length into the text, as SplitInto would cut them.
        template <class FUNC>
        void ForEachSpan(const char* apData, size_t alSize, const tString* apSeparators, FUNC aUse)
        {
            // One look-up per character: number lists are read by the thousand in a map, most
            // with the default set, whose table is made once.
            struct sTable
            {
                // One flag for each possible byte value. Both the filling and the look-up cast to
                // unsigned char, because a plain char above 127 may be negative and would index in
                // front of the array.
                bool mvIsSeparator[256] = {};
                explicit sTable(const tString& asSeparators)
                {
                    for (char c : asSeparators)
                        mvIsSeparator[static_cast<unsigned char>(c)] = true;
                }
            };
            // A static inside a template exists once per instantiation, so each callback type gets
            // its own copy of this table, filled on first use.
            static const sTable defaultTable(DefaultSeparators<tString>());
            // Stays empty for the default set, so a table is only filled per call when the caller
            // brings separators. It must live as long as the loop below, since vIsSeparator may
            // point into it.
            std::optional<sTable> ownTable;
            if (apSeparators != nullptr)
                ownTable.emplace(*apSeparators);
            const bool* vIsSeparator =
                ownTable ? ownTable->mvIsSeparator : defaultTable.mvIsSeparator;
            auto IsSeparator = [&](char c) { return vIsSeparator[static_cast<unsigned char>(c)]; };
            const char* asData = apData;
            const size_t lSize = alSize;
            size_t i = 0;
            while (i < lSize)
            {
                if (IsSeparator(asData[i]))
                {
                    ++i;
                    continue;
                }
                // The character at i is known not to be a separator, so the scan starts one
                // further on and a span always has at least one character. For "1, 2" the spans
                // are offset 0 length 1 and offset 3 length 1.
                size_t lEnd = i + 1;
                while (lEnd < lSize && !IsSeparator(asData[lEnd]))
                    ++lEnd;
                aUse(asData + i, lEnd - i);
                i = lEnd;
            }
        }

        // Calls aUse with the piece as a C string: short pieces are copied to the stack, so
        // number lists cost no allocation a value.
        template <class FUNC> void WithCString(const char* apPiece, size_t alLength, FUNC aUse)
        {
            // Leaves room for the terminator: a piece of up to 63 characters is copied here, one
            // of 64 or more takes the tString branch. The pointer given to aUse is valid only
            // during that call, so aUse must not keep it.
            char vShort[64];
            if (alLength < sizeof(vShort))
            {
                std::memcpy(vShort, apPiece, alLength);
                vShort[alLength] = 0;
                aUse(static_cast<const char*>(vShort));
            }
            else
            {
                const tString sLong(apPiece, alLength);
                aUse(sLong.c_str());
            }
        }

        // Same cutting as ForEachSpan, for converters that need a terminated string, such as
        // ToInt. The span itself is followed by the rest of the list, not by a zero.
        template <class FUNC>
        void ForEachPiece(const char* apData, size_t alSize, const tString* apSeparators, FUNC aUse)
        {
            ForEachSpan(apData, alSize, apSeparators,
                        [&](const char* apPiece, size_t alLength)
                        { WithCString(apPiece, alLength, aUse); });
        }

        template <class FUNC>
        void ForEachPiece(const tString& asData, const tString* apSeparators, FUNC aUse)
        {
            ForEachPiece(asData.data(), asData.size(), apSeparators, aUse);
        }

        // The decimals a map is written in ("-1.25", "0.5e-3"): at most 19 significant digits
        // and a power of ten up to 22 either way give the double as one exact integer times or
        // over one exact power of ten, a single rounding, so the same double strtod makes and
        // so the same float. Reads only [apText, apEnd); false leaves the text to the full
        // reader (hex, words, white space, long digit runs, large exponents, no digits).
        bool ReadShortDecimal(const char* apText, const char* apEnd, float* apOut)
        {
            // These powers are all exact as doubles, and 1e22 is the largest power of ten that is.
            // A longer table would bring in rounded entries and with them a second rounding.
            static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            // Works like this on "-1.25": the sign is noted, the digits build the mantissa 125,
            // the two decimals bring the exponent to -2, and 125 / 100 is negated at the end. Text
            // behind the number is ignored, as strtod ignores it. The output is written only on
            // success.
            const char* p = apText;
            // Kept apart from the mantissa and applied last, so that "-0" still gives a negative
            // zero.
            bool bNegative = false;
            if (p < apEnd && (*p == '-' || *p == '+'))
            {
                bNegative = *p == '-';
                ++p;
            }
            // Covers the empty text and a lone sign, and makes it valid to read the character at p
            // next.
            if (p == apEnd)
                return false;
            // "0x" reads as hex through strtod.
            if (*p == '0' && p + 1 < apEnd && (p[1] == 'x' || p[1] == 'X'))
                return false;
            uint64_t lMantissa = 0;
            int lDigits = 0;   // significant digits taken, from the first non-zero one
            int lExponent = 0; // the power of ten the mantissa is scaled by
            bool bAnyDigit = false;
            for (; p < apEnd && *p >= '0' && *p <= '9'; ++p)
            {
                bAnyDigit = true;
                // Leading zeros do not use up the 19 digits. The test on the mantissa keeps later
                // zeros, such as those in "100", in the number.
                if (lMantissa == 0 && *p == '0')
                    continue;
                // Nineteen digits are at most 9999999999999999999, which fits in 64 bits, while a
                // twentieth could overflow the mantissa.
                if (++lDigits > 19)
                    return false;
                lMantissa = lMantissa * 10 + static_cast<uint64_t>(*p - '0');
            }
            if (p < apEnd && *p == '.')
            {
                for (++p; p < apEnd && *p >= '0' && *p <= '9'; ++p)
                {
                    bAnyDigit = true;
                    // Counted before the test for a leading zero, because a zero behind the point
                    // still moves the scale: "0.05" ends with mantissa 5 and exponent -2.
                    --lExponent;
                    if (lMantissa == 0 && *p == '0')
                        continue;
                    if (++lDigits > 19)
                        return false;
                    lMantissa = lMantissa * 10 + static_cast<uint64_t>(*p - '0');
                }
            }
            // Refuses texts like "." or "-." that have a point but no number. ".5" and "5." both
            // pass.
            if (!bAnyDigit)
                return false;
            if (p < apEnd && (*p == 'e' || *p == 'E'))
            {
                // Taken only with digits, as strtod takes it.
                const char* q = p + 1;
                bool bExpNegative = false;
                if (q < apEnd && (*q == '-' || *q == '+'))
                {
                    bExpNegative = *q == '-';
                    ++q;
                }
                // Without a digit behind the "e" the exponent is left alone and the number ends
                // before it, so "2em" reads as 2.
                if (q < apEnd && *q >= '0' && *q <= '9')
                {
                    int lExp = 0;
                    for (; q < apEnd && *q >= '0' && *q <= '9'; ++q)
                    {
                        // Tested before the next digit is added, so lExp never gets past 10009 and
                        // cannot overflow, however long the digit run is.
                        if (lExp > 1000)
                            return false;
                        lExp = lExp * 10 + (*q - '0');
                    }
                    // Adds to what the decimals already took off: "0.5e-3" has -1 from its one
                    // decimal and ends at -4, so the value is 5 / 10000.
                    lExponent += bExpNegative ? -lExp : lExp;
                }
            }
            // Beyond 2^53 the mantissa itself would round.
            if (lMantissa > (uint64_t(1) << 53))
                return false;
            double fValue = static_cast<double>(lMantissa);
            // Zero stays zero under any scale, so it skips the range test and "0e50" is still read
            // here.
            if (lMantissa != 0)
            {
                if (lExponent < -22 || lExponent > 22)
                    return false;
                // Divides for negative exponents instead of multiplying by a stored 1e-2 or the
                // like, since negative powers of ten are not exact in binary and would add a
                // rounding of their own.
                if (lExponent < 0)
                    fValue /= kPowers[-lExponent];
                else
                    fValue *= kPowers[lExponent];
            }
            *apOut = static_cast<float>(bNegative ? -fValue : fValue);
            return true;
        }

        // Every other text, as strtod reads it.
        float ReadFloatSlow(const char* apString)
        {
            // Plain decimal text through from_chars, which rounds as strtod does at a fraction
            // of its cost; what it does not take alike (white space, a sign before a sign, hex,
            // a value out of range, no number) goes to strtod itself.
            const char* pStart = apString;
            // std::from_chars does not accept a leading plus while strtod does, so it is stepped
            // over. The fallback at the end still gets the whole text from apString.
            if (*pStart == '+')
                ++pStart;
            const char c = *pStart;
            const bool bPlain = (c >= '0' && c <= '9') || c == '.' || c == '-';
            // from_chars would read "0x10" as 0 and stop at the x, where strtod gives 16. Reading
            // pStart[1] is in bounds because pStart[0] is known not to be the terminator.
            const bool bHex = c == '0' && (pStart[1] == 'x' || pStart[1] == 'X');
            // The last condition sends "+-5" to strtod, which finds no number there and gives 0.
            // With the plus already skipped, from_chars would return -5.
            if (bPlain && !bHex && !(pStart != apString && c == '-'))
            {
                double fValue = 0;
                const std::from_chars_result res =
                    std::from_chars(pStart, pStart + std::strlen(pStart), fValue);
                // The same hex test for "-0x10". The comparisons run left to right and stop at the
                // first mismatch, so nothing behind the terminator is read.
                const bool bHexAfterMinus =
                    c == '-' && pStart[1] == '0' && (pStart[2] == 'x' || pStart[2] == 'X');
                // An out-of-range value sets res.ec and leaves fValue unchanged, so such a text
                // has to go on to strtod, which returns infinity or a value near zero.
                if (res.ec == std::errc() && res.ptr != pStart && !bHexAfterMinus)
                    return static_cast<float>(fValue);
            }
            return static_cast<float>(std::strtod(apString, nullptr));
        }

        // The first N floats of a list cut at the default separators, and how many it holds;
        // the short decimals are read where they stand.
        template <size_t N> size_t ReadFloats(const char* apString, float (&avOut)[N])
        {
            // Keeps counting past N while nothing more is stored. "1 2 3" read into two slots
            // returns 3, which lets the caller tell a list that is too long. Slots that had no
            // piece stay unset, so the count must be checked before the values are used.
            size_t lCount = 0;
            ForEachSpan(apString, std::strlen(apString), nullptr,
                        [&](const char* apPiece, size_t alLength)
                        {
                            // A piece that is no number still counts and is stored as 0 by the
                            // slow reader, so "1 x 3" is a list of three.
                            if (lCount < N &&
                                !ReadShortDecimal(apPiece, apPiece + alLength, &avOut[lCount]))
                                WithCString(apPiece, alLength,
                                            [&](const char* apText)
                                            { avOut[lCount] = ReadFloatSlow(apText); });
                            ++lCount;
                        });
            return lCount;
        }

        // The first N numbers of a list cut at the default separators, and how many it holds.
        template <size_t N, class T, class CONVERT>
        size_t ReadNumbers(const char* apString, T (&avOut)[N], CONVERT aConvert)
        {
            // Counts and stores as ReadFloats does, so the caller must compare the result with N
            // before it reads avOut.
            size_t lCount = 0;
            ForEachPiece(apString, std::strlen(apString), nullptr,
                         [&](const char* apPiece)
                         {
                             if (lCount < N)
                                 avOut[lCount] = aConvert(apPiece);
                             ++lCount;
                         });
            return lCount;
        }

        // ASCII-only case change; one unsigned compare per character keeps the loop
        // branch-free so short names stay cheap.
        template <class STR> STR ChangeCase(const STR& asString, int alFrom, int alTo)
        {
            // Works on the copy in place. For 'Q' going to lower case, 81 - 65 = 16 is below 26
            // and 32 is added, giving 'q'.
            typedef typename STR::value_type CHAR;
            STR sOut(asString);
            CHAR* pC = &sOut[0];
            const size_t lLen = sOut.size();
            const uint32_t lFrom = static_cast<uint32_t>(alFrom);
            const CHAR lShift = static_cast<CHAR>(alTo - alFrom);
            for (size_t i = 0; i < lLen; ++i)
            {
                // Characters below lFrom wrap round to a huge unsigned number and so fail the same
                // single compare. Negative chars, which are bytes above 127, also become huge and
                // stay as they are.
                const bool bLetter = static_cast<uint32_t>(pC[i]) - lFrom < 26u;
                pC[i] = static_cast<CHAR>(pC[i] + (bLetter ? lShift : 0));
            }
            return sOut;
        }

        // A start that is negative or at or past the end gives an empty string, which also keeps
        // substr from throwing. A negative count means everything from the start onwards, and a
        // count that is too large is cut by substr.
        template <class STR> STR SubT(const STR& asString, int alStart, int alCount)
        {
            if (alStart < 0 || static_cast<size_t>(alStart) >= asString.size())
                return STR();
            if (alCount < 0)
                return asString.substr(static_cast<size_t>(alStart));
            return asString.substr(static_cast<size_t>(alStart), static_cast<size_t>(alCount));
        }

        // Empty text gives -1 even when asFind is empty too. In any other text an empty asFind is
        // found at 0.
        template <class STR> int FirstPosT(const STR& asString, const STR& asFind)
        {
            if (asString.empty())
                return -1;
            size_t lPos = asString.find(asFind);
            return lPos == STR::npos ? -1 : static_cast<int>(lPos);
        }

        template <class STR> int LastPosT(const STR& asString, const STR& asFind)
        {
            if (asString.empty())
                return -1;
            // rfind would report the position behind the last character for an empty search text.
            // This returns the last valid index instead: 2 for "abc".
            if (asFind.empty())
                return static_cast<int>(asString.size()) - 1;
            size_t lPos = asString.rfind(asFind);
            return lPos == STR::npos ? -1 : static_cast<int>(lPos);
        }

        template <class STR> STR LastCharT(const STR& asString)
        {
            if (asString.empty())
                return STR();
            return STR(1, asString.back());
        }

        // Compares with the first character of asChar and ignores the rest. An empty asChar
        // matches nothing.
        template <class STR> int CountCharsT(const STR& asString, const STR& asChar)
        {
            if (asChar.empty())
                return 0;
            int lCount = 0;
            for (auto c : asString)
            {
                if (c == asChar[0])
                    ++lCount;
            }
            return lCount;
        }

        // Uses the first character of each argument. With an empty asNewChar the matches are
        // removed: "a_b_c" with "_" and "" becomes "abc".
        template <class STR>
        STR ReplaceCharT(const STR& asString, const STR& asOldChar, const STR& asNewChar)
        {
            if (asOldChar.empty())
                return asString;
            STR sOut;
            sOut.reserve(asString.size());
            for (auto c : asString)
            {
                if (c != asOldChar[0])
                    sOut += c;
                else if (!asNewChar.empty())
                    sOut += asNewChar[0];
            }
            return sOut;
        }

        // Walks back from the end over the digits. "door_12" stops at lStart 5 and gives "12",
        // while "123" has nothing in front of its digits and gives an empty string with position
        // -1. Leading zeros stay in the result, since it is text.
        template <class STR> STR NumericSuffixT(const STR& asString, int* apPos)
        {
            int lStart = static_cast<int>(asString.size());
            while (lStart > 0 && asString[lStart - 1] >= '0' && asString[lStart - 1] <= '9')
                --lStart;

            // No digits at the end, or nothing but digits: no suffix.
            bool bFound = lStart > 0 && lStart < static_cast<int>(asString.size());
            if (apPos)
                *apPos = bFound ? lStart : -1;
            return bFound ? SubT(asString, lStart, -1) : STR();
        }

        template <class STR> size_t LastSeparator(const STR& asPath)
        {
            // find_last_of takes a terminated list here, so the closing 0 is needed. Both slash
            // kinds are accepted on every platform.
            const typename STR::value_type aSeps[] = {'/', '\\', 0};
            return asPath.find_last_of(aSeps);
        }

        template <class STR> bool EndsWithSlash(const STR& asPath)
        {
            return !asPath.empty() && (asPath.back() == '/' || asPath.back() == '\\');
        }

        // Everything behind the last slash. A path that ends in a slash gives an empty name, and
        // one without a slash is returned whole.
        template <class STR> STR FileNameT(const STR& asPath)
        {
            size_t lPos = LastSeparator(asPath);
            return lPos == STR::npos ? asPath : asPath.substr(lPos + 1);
        }

        template <class STR> STR FileExtT(const STR& asPath)
        {
            // Looks in the name alone, so a dot in a folder does not count: "v1.2/readme" has no
            // extension. The result comes without its dot, "map" for "a.map".
            STR sName = FileNameT(asPath);
            size_t lPos = sName.rfind('.');
            return lPos == STR::npos ? STR() : sName.substr(lPos + 1);
        }

        template <class STR> STR FilePathT(const STR& asPath)
        {
            // A path with no dot in it is taken to be a folder and is returned unchanged, so
            // "maps/new" stays "maps/new". Otherwise the part up to and including the last slash
            // is returned: "maps/" for "maps/a.map", and nothing for "a.map".
            if (asPath.find('.') == STR::npos)
                return asPath;
            size_t lPos = LastSeparator(asPath);
            return lPos == STR::npos ? STR() : asPath.substr(0, lPos + 1);
        }

        template <class STR> STR SetFileExtT(const STR& asPath, const STR& asExt)
        {
            // Lets callers pass "map" or ".map" alike. The argument is const, so the dot is taken
            // off a copy. An empty extension just strips the old one.
            STR sExt = asExt;
            if (!sExt.empty() && sExt[0] == '.')
                sExt.erase(0, 1);

            // Once FileExtT has found an extension, the last dot of the whole path lies in the
            // file name, so the rfind below cannot cut inside a folder.
            STR sOut = asPath;
            // Only a real extension is cut: "b." keeps its dot.
            if (!FileExtT(asPath).empty())
                sOut.erase(asPath.rfind('.'));

            if (!sExt.empty())
            {
                sOut += '.';
                sOut += sExt;
            }
            return sOut;
        }

        // Keeps the file name and swaps the rest: "old/a.map" with folder "new" gives "new/a.map".
        // EndsWithSlash is false for an empty folder, so the result then begins with '/'.
        template <class STR> STR SetFilePathT(const STR& asPath, const STR& asFolder)
        {
            STR sOut = asFolder;
            if (!EndsWithSlash(asFolder))
                sOut += '/';
            sOut += FileNameT(asPath);
            return sOut;
        }

        template <class STR, class CHAR> STR AddSlashT(const STR& asPath, CHAR acSlash)
        {
            // An empty path stays empty, because a slash added to it would turn it into the root.
            // A path that ends in either kind of slash is kept, even when acSlash is the other
            // kind.
            if (asPath.empty() || EndsWithSlash(asPath))
                return asPath;
            return asPath + acSlash;
        }

        template <class STR> STR RemoveSlashT(const STR& asPath)
        {
            if (!EndsWithSlash(asPath))
                return asPath;
            // Takes off one slash, so "a//" becomes "a/".
            return asPath.substr(0, asPath.size() - 1);
        }

        // Bounded "%..." formatting; a result longer than the buffer is cut to 255 bytes.
        template <class... ARGS> tString FormatNumber(const char* apFormat, ARGS... aArgs)
        {
            char vBuffer[kNumberBufferSize];
            // Arguments must match the format exactly, as in any printf call. The value returned
            // is the full length even when the text was cut, so it serves here only to detect an
            // error.
            int lLen = std::snprintf(vBuffer, sizeof(vBuffer), apFormat, aArgs...);
            if (lLen < 0)
                return tString();
            vBuffer[sizeof(vBuffer) - 1] = 0;
            return tString(vBuffer);
        }

        // Last step of both hashes. It spreads the characters that were read last over all 32
        // bits. Unsigned arithmetic wraps, and changing a shift or the order changes every hash
        // that GetHash and GetHashW return.
        uint32_t HashMix(uint32_t h)
        {
            h ^= h << 3;
            h += h >> 5;
            h ^= h << 4;
            h += h >> 17;
            h ^= h << 25;
            h += h >> 6;
            return h;
        }

        // Builds the value from single bytes, low byte first, so the hash depends neither on the
        // byte order of the machine nor on the alignment of the text.
        uint32_t Get16Bits(const unsigned char* apData)
        {
            return static_cast<uint32_t>(apData[0]) | (static_cast<uint32_t>(apData[1]) << 8);
        }

        // The tail bytes of the byte hash are read as signed chars; adding or shifting the
        // sign-extended value as unsigned wraps the same way and avoids shifting negatives.
        uint32_t SignedByte(unsigned char acByte)
        {
            // For example 0xE9 becomes 0xFFFFFFE9. A plain cast of the unsigned byte would give
            // 0x000000E9 and so a different hash for texts with bytes above 127.
            return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(acByte)));
        }

        // Maps 0 to 62 onto '@' to '~'. 63 would land on 127, a control character, so it becomes
        // '?', whose code is itself 63. In both cases the low six bits of the character are the
        // value, which is what decoding relies on. The argument must be below 64.
        char EncodeSixBits(unsigned int alValue)
        {
            return alValue == 63 ? '?' : static_cast<char>(64 + alValue);
        }
    } // namespace

    //------------------------------------------------------------------
    // Byte <-> wide

    tWString cString::To16Char(const tString& asString)
    {
        // Each byte becomes the wide character with the same number, with no UTF-8 decoding. The
        // cast through unsigned char keeps 0xE9 at 233 instead of a negative value. The text ends
        // at the first zero byte, even if the string is longer.
        tWString wsOut;
        wsOut.reserve(asString.size());
        for (char c : asString)
        {
            if (c == 0)
                break;
            wsOut += static_cast<wchar_t>(static_cast<unsigned char>(c));
        }
        return wsOut;
    }

    tString cString::To8Char(const tWString& awsString)
    {
        tString sOut;
        sOut.reserve(awsString.size());
        for (wchar_t c : awsString)
        {
            if (c == 0)
                break;
            // One character that does not fit in a byte empties the whole result, so callers never
            // get a text with pieces missing. The test for negatives matters where wchar_t is
            // signed.
            if (c < 0 || c > 255)
                return tString();
            sOut += static_cast<char>(static_cast<unsigned char>(c));
        }
        return sOut;
    }

    // Reads a list of decimal character codes cut at the default separators: "72, 105" gives "Hi".
    // A piece that is no number becomes the character 0.
    tWString cString::Get16BitFromArray(const tString& asArray)
    {
        tIntVec vCodes;
        GetIntVec(asArray, vCodes, nullptr);
        tWString wsOut;
        wsOut.reserve(vCodes.size());
        for (int lCode : vCodes)
            wsOut += static_cast<wchar_t>(lCode);
        return wsOut;
    }

    tString cString::S16BitToUTF8(const tWString& awsString)
    {
        tString sOut;
        for (wchar_t wc : awsString)
        {
            // Possible where wchar_t is signed. Such values have no code point and are left out of
            // the result.
            if (wc < 0)
                continue;
            uint32_t c = static_cast<uint32_t>(wc);
            if (c < 0x80)
            {
                sOut += static_cast<char>(c);
                continue;
            }

            // Lead byte marker and number of continuation bytes for the RFC 2279 forms.
            int lExtra;
            // The limits follow from the bits that fit: six for each continuation byte plus those
            // left free in the lead byte. Two bytes hold 5 + 6 = 11 bits, hence 0x800, and three
            // hold 4 + 12 = 16, hence 0x10000.
            unsigned int lLead;
            if (c < 0x800)
            {
                lExtra = 1;
                lLead = 0xC0;
            }
            else if (c < 0x10000)
            {
                lExtra = 2;
                lLead = 0xE0;
            }
            else if (c < 0x200000)
            {
                lExtra = 3;
                lLead = 0xF0;
            }
            else if (c < 0x4000000)
            {
                lExtra = 4;
                lLead = 0xF8;
            }
            else
            {
                lExtra = 5;
                lLead = 0xFC;
            }

            // The lead byte takes the top bits and the loop adds the rest six at a time, highest
            // first. For 233, 233 >> 6 = 3 gives 0xC3, and the low six bits, 41, give 0xA9.
            sOut += static_cast<char>(lLead | (c >> (6 * lExtra)));
            for (int i = lExtra - 1; i >= 0; --i)
                sOut += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
        }
        return sOut;
    }

    //------------------------------------------------------------------
    // Numbers to text

    tString cString::ToString(int alX, int alPaddingZeros)
    {
        // The padding is a minimum total width, sign included, and not a number of zeros to add: 7
        // with 3 gives "007", and -7 with 3 gives "-07".
        return FormatNumber("%0*d", alPaddingZeros, alX);
    }

    tString cString::ToString(uint32_t alX, int alPaddingZeros)
    {
        return FormatNumber("%0*u", alPaddingZeros, static_cast<unsigned int>(alX));
    }

    tString cString::ToString(float afX, int alNumOfDecimals, bool abRemoveZeros)
    {
        // A negative count asks for 20 decimals, which shows the float far beyond its own
        // precision and is mostly useful together with abRemoveZeros.
        if (alNumOfDecimals < 0)
            alNumOfDecimals = 20;

        tString sOut = FormatNumber("%.*f", alNumOfDecimals, static_cast<double>(afX));
        // Without a point the trailing zeros belong to the number: 100 with no decimals must not
        // shrink to "1".
        if (abRemoveZeros && sOut.find('.') != tString::npos)
        {
            // The point itself is not a zero, so this search always finds something. "1.500"
            // becomes "1.5", and "2.000" stops at the point, which is then dropped as well to give
            // "2".
            size_t lEnd = sOut.find_last_not_of('0');
            if (sOut[lEnd] == '.')
                --lEnd;
            sOut.erase(lEnd + 1);
        }
        return sOut;
    }

    // The wide members go through the byte formatter: number texts are ASCII, and this keeps
    // the cut at 255 characters identical without relying on swprintf's overflow behaviour.
    tWString cString::ToStringW(int alX, int alPaddingZeros)
    {
        return To16Char(ToString(alX, alPaddingZeros));
    }

    tWString cString::ToStringW(uint32_t alX, int alPaddingZeros)
    {
        return To16Char(ToString(alX, alPaddingZeros));
    }

    tWString cString::ToStringW(float afX, int alNumOfDecimals, bool abRemoveZeros)
    {
        return To16Char(ToString(afX, alNumOfDecimals, abRemoveZeros));
    }

    // Builds a printf format in which width 0 and negative decimals mean that the part is left
    // out. Type "f" with width 8 and 3 decimals gives "%08.3f", and "d" with 0 and -1 gives "%d".
    // A width is padded with zeros.
    tString cString::GetFormatOptions(const tString& asType, int alWidth, int alDecimals)
    {
        tString sOut = "%";
        if (alWidth != 0)
            sOut += "0" + ToString(alWidth, 0);
        if (alDecimals >= 0)
            sOut += "." + ToString(alDecimals, 0);
        return sOut + asType;
    }

    tWString cString::GetFormatOptionsW(const tString& asType, int alWidth, int alDecimals)
    {
        return To16Char(GetFormatOptions(asType, alWidth, alDecimals));
    }

    //------------------------------------------------------------------
    // Text to values

    int cString::ToInt(const char* apString, int alDefault)
    {
        // The default stands for a null pointer only. Text without a number gives 0, and reading
        // stops at the first character that does not fit, so "12.7" gives 12.
        if (apString == nullptr)
            return alDefault;
        // atoi without its undefined overflow: out-of-range numbers saturate.
        long lValue = std::strtol(apString, nullptr, 10);
        // These compares matter where long is wider than int. Where both have 32 bits strtol has
        // already stopped at the same limits.
        if (lValue > INT_MAX)
            return INT_MAX;
        if (lValue < INT_MIN)
            return INT_MIN;
        return static_cast<int>(lValue);
    }

    float cString::ToFloat(const char* apString, float afDefault)
    {
        if (apString == nullptr)
            return afDefault;
        float fValue;
        // Tries the cheap reader first. Its false means "not handled here" and not "no number", so
        // the slow reader decides, and it gives 0 for text without a number.
        if (ReadShortDecimal(apString, apString + std::strlen(apString), &fValue))
            return fValue;
        return ReadFloatSlow(apString);
    }

    bool cString::ToBool(const char* apString, bool abDefault)
    {
        if (apString == nullptr)
            return abDefault;
        // "TRUE" and "True" count as true. Any other text, "1" and "yes" included, gives false and
        // not the default.
        return ToLowerCase(apString) == "true";
    }

    // Turns a null pointer into the default, which a tString cannot be built from directly. An
    // empty text is a valid value and is returned as it is.
    tString cString::ToString(const char* apString, const tString& asDefault)
    {
        if (apString == nullptr)
            return asDefault;
        return apString;
    }

    cVector2f cString::ToVector2f(const char* apString, const cVector2f& avDefault)
    {
        if (apString == nullptr)
            return avDefault;
        float vValues[2];
        // The list must hold exactly two numbers. With fewer or more the whole default is
        // returned, never a mix of read and default values.
        if (ReadFloats(apString, vValues) != 2)
            return avDefault;
        return cVector2f(vValues[0], vValues[1]);
    }

    cVector3f cString::ToVector3f(const char* apString, const cVector3f& avDefault)
    {
        if (apString == nullptr)
            return avDefault;
        float vValues[3];
        if (ReadFloats(apString, vValues) != 3)
            return avDefault;
        return cVector3f(vValues[0], vValues[1], vValues[2]);
    }

    cVector2l cString::ToVector2l(const char* apString, const cVector2l& avDefault)
    {
        if (apString == nullptr)
            return avDefault;
        int vValues[2];
        // Each piece goes through ToInt, so decimals are cut off and large numbers saturate: "1.9
        // 2" gives 1 and 2.
        if (ReadNumbers(apString, vValues, [](const char* apPiece) { return ToInt(apPiece, 0); }) !=
            2)
            return avDefault;
        return cVector2l(vValues[0], vValues[1]);
    }

    cVector3l cString::ToVector3l(const char* apString, const cVector3l& avDefault)
    {
        if (apString == nullptr)
            return avDefault;
        int vValues[3];
        if (ReadNumbers(apString, vValues, [](const char* apPiece) { return ToInt(apPiece, 0); }) !=
            3)
            return avDefault;
        return cVector3l(vValues[0], vValues[1], vValues[2]);
    }

    cColor cString::ToColor(const char* apString, const cColor& aDefault)
    {
        if (apString == nullptr)
            return aDefault;
        float vValues[4];
        // All four components are required, so a colour written with three numbers gives the
        // default.
        if (ReadFloats(apString, vValues) != 4)
            return aDefault;
        return cColor(vValues[0], vValues[1], vValues[2], vValues[3]);
    }

    cMatrixf cString::ToMatrixf(const char* apString, const cMatrixf& a_mtxDefault)
    {
        if (apString == nullptr)
            return a_mtxDefault;
        float vValues[16];
        if (ReadFloats(apString, vValues) != 16)
            return a_mtxDefault;
        cMatrixf mtxOut;
        // The values go into v in the order of the text, with no transposing, so the text has to
        // use the element order of v.
        for (int i = 0; i < 16; ++i)
            mtxOut.v[i] = vValues[i];
        return mtxOut;
    }

    namespace
    {
        // Walks blank-separated tokens of at most 19 bytes (longer ones are cut) and hands up
        // to alSize of them to aConvert with their output index.
        template <class FUNC>
        void ForEachBlankToken(const char* apString, int alSize, FUNC aConvert)
        {
            // With no text or no room nothing is called, and the caller's array stays as it was.
            if (apString == nullptr || alSize <= 0)
                return;

            // Holds 19 characters and the terminator. Further characters of a long token are
            // skipped up to the next blank, so they do not turn into a token of their own.
            char vToken[20];
            size_t lLen = 0;
            int lStored = 0;
            for (const char* pC = apString;; ++pC)
            {
                // Only the blank separates here, unlike in the list readers: tabs, line breaks and
                // commas become part of the token. The terminator passes through the same branch
                // so that the last token is handed over before the return.
                if (*pC == ' ' || *pC == 0)
                {
                    // Runs of blanks leave lLen at 0 and so produce no empty tokens and use up no
                    // index.
                    if (lLen > 0)
                    {
                        vToken[lLen] = 0;
                        aConvert(lStored++, vToken);
                        lLen = 0;
                        if (lStored >= alSize)
                            return;
                    }
                    if (*pC == 0)
                        return;
                }
                else if (lLen < sizeof(vToken) - 1)
                {
                    vToken[lLen++] = *pC;
                }
            }
        }
    } // namespace

    // The array needs room for alSize values. With fewer tokens than that, the remaining elements
    // keep their old contents, and nothing tells the caller how many were written.
    void cString::FloatStringToArray(float* apArray, const char* apString, int alSize)
    {
        ForEachBlankToken(apString, alSize,
                          [apArray](int alIdx, const char* apToken)
                          { apArray[alIdx] = static_cast<float>(std::atof(apToken)); });
    }

    void cString::UIntStringToArray(unsigned int* apArray, const char* apString, int alSize)
    {
        // Conversion goes through ToInt, so values above 2147483647 are held at that number and
        // "-1" wraps to 4294967295.
        ForEachBlankToken(apString, alSize,
                          [apArray](int alIdx, const char* apToken)
                          { apArray[alIdx] = static_cast<unsigned int>(ToInt(apToken, 0)); });
    }

    // Appends to avVec without clearing it and returns the same vector, so calls can be chained. A
    // null apSeparators selects the default set, while a given one replaces that set and does not
    // extend it. Pieces that are no number are stored as 0, so the count still matches the text.
    tFloatVec& cString::GetFloatVec(const tString& asData, tFloatVec& avVec,
                                    const tString* apSeparators)
    {
        ForEachPiece(asData, apSeparators,
                     [&](const char* apPiece) { avVec.push_back(ToFloat(apPiece, 0)); });
        return avVec;
    }

    tIntVec& cString::GetIntVec(const tString& asData, tIntVec& avVec, const tString* apSeparators)
    {
        ForEachPiece(asData, apSeparators,
                     [&](const char* apPiece) { avVec.push_back(ToInt(apPiece, 0)); });
        return avVec;
    }

    tUIntVec& cString::GetUIntVec(const tString& asData, tUIntVec& avVec,
                                  const tString* apSeparators)
    {
        // Uses the signed reader as UIntStringToArray does, with the same limits for large and
        // negative numbers.
        ForEachPiece(asData, apSeparators,
                     [&](const char* apPiece)
                     { avVec.push_back(static_cast<unsigned int>(ToInt(apPiece, 0))); });
        return avVec;
    }

    //------------------------------------------------------------------
    // Splitting

    tStringVec& cString::GetStringVec(const tString& asData, tStringVec& avVec,
                                      const tString* apSeparators)
    {
        // Appends the pieces in text order. An empty separator string is not the same as null:
        // nothing is then cut, and the whole text becomes one piece.
        SplitInto(asData, avVec, apSeparators ? *apSeparators : DefaultSeparators<tString>());
        return avVec;
    }

    tWStringVec& cString::GetStringVecW(const tWString& asData, tWStringVec& avVec,
                                        const tWString* apSeparators)
    {
        SplitInto(asData, avVec, apSeparators ? *apSeparators : DefaultSeparators<tWString>());
        return avVec;
    }

    tWStringVec& cString::GetStringWVec(const tWString& asData, tWStringVec& avVec,
                                        const tWString* apSeparators)
    {
        // The default set without '\r', which is the difference from GetStringVecW. A carriage
        // return stays in its piece: "a\r\nb" gives "a\r" and "b".
        static const wchar_t* const kNoCarriageReturn = L" \n\t,";
        SplitInto(asData, avVec, apSeparators ? *apSeparators : tWString(kNoCarriageReturn));
        return avVec;
    }

    //------------------------------------------------------------------
    // Letter case

    tString cString::ToLowerCase(const tString& asString)
    {
        return ChangeCase(asString, 'A', 'a');
    }

    tWString cString::ToLowerCaseW(const tWString& awsString)
    {
        return ChangeCase(awsString, 'A', 'a');
    }

    tString cString::ToUpperCase(const tString& asString)
    {
        return ChangeCase(asString, 'a', 'A');
    }

    tWString cString::ToUpperCaseW(const tWString& awsString)
    {
        return ChangeCase(awsString, 'a', 'A');
    }

    //------------------------------------------------------------------
    // Sub-strings and search

    tString cString::Sub(const tString& asString, int alStart, int alCount)
    {
        return SubT(asString, alStart, alCount);
    }

    tWString cString::SubW(const tWString& awsString, int alStart, int alCount)
    {
        return SubT(awsString, alStart, alCount);
    }

    int cString::GetFirstStringPos(const tString& asString, const tString& asFind)
    {
        return FirstPosT(asString, asFind);
    }

    int cString::GetFirstStringPosW(const tWString& awsString, const tWString& awsFind)
    {
        return FirstPosT(awsString, awsFind);
    }

    int cString::GetLastStringPos(const tString& asString, const tString& asFind)
    {
        return LastPosT(asString, asFind);
    }

    int cString::GetLastStringPosW(const tWString& awsString, const tWString& awsFind)
    {
        return LastPosT(awsString, awsFind);
    }

    tString cString::GetLastChar(const tString& asString)
    {
        return LastCharT(asString);
    }

    tWString cString::GetLastCharW(const tWString& awsString)
    {
        return LastCharT(awsString);
    }

    int cString::CountCharsInString(const tString& asString, const tString& asChar)
    {
        return CountCharsT(asString, asChar);
    }

    int cString::CountCharsInStringW(const tWString& awsString, const tWString& awsChar)
    {
        return CountCharsT(awsString, awsChar);
    }

    tString cString::ReplaceCharTo(const tString& asString, const tString& asOldChar,
                                   const tString& asNewChar)
    {
        return ReplaceCharT(asString, asOldChar, asNewChar);
    }

    tWString cString::ReplaceCharToW(const tWString& awsString, const tWString& awsOldChar,
                                     const tWString& awsNewChar)
    {
        return ReplaceCharT(awsString, awsOldChar, awsNewChar);
    }

    tString cString::ReplaceStringTo(const tString& asString, const tString& asOldString,
                                     const tString& asNewString)
    {
        // An empty search text would be found at lFrom again and again without moving it forward,
        // and the loop below would never end.
        if (asOldString.empty())
            return asString;
        tString sOut;
        size_t lFrom = 0;
        for (size_t lPos = asString.find(asOldString); lPos != tString::npos;
             lPos = asString.find(asOldString, lFrom))
        {
            // Copies the stretch between two matches, then the new text, and goes on behind the
            // old one. Inserted text is not searched again, so replacing "a" by "aa" ends, and
            // matches do not overlap: "aaa" with "aa" to "b" gives "ba".
            sOut.append(asString, lFrom, lPos - lFrom);
            sOut += asNewString;
            lFrom = lPos + asOldString.size();
        }
        // The rest behind the last match, or the whole text when nothing was found.
        sOut.append(asString, lFrom, tString::npos);
        return sOut;
    }

    // apPos may be null. Otherwise it receives the index of the first digit, or -1 when there is
    // no suffix, so the caller can cut the name in front of it.
    tString cString::GetNumericSuffix(const tString& asString, int* apPos)
    {
        return NumericSuffixT(asString, apPos);
    }

    tWString cString::GetNumericSuffixW(const tWString& awsString, int* apPos)
    {
        return NumericSuffixT(awsString, apPos);
    }

    //------------------------------------------------------------------
    // Paths

    tString cString::GetFileName(const tString& asPath)
    {
        return FileNameT(asPath);
    }

    tWString cString::GetFileNameW(const tWString& awsPath)
    {
        return FileNameT(awsPath);
    }

    tString cString::GetFileExt(const tString& asPath)
    {
        return FileExtT(asPath);
    }

    tWString cString::GetFileExtW(const tWString& awsPath)
    {
        return FileExtT(awsPath);
    }

    tString cString::GetFilePath(const tString& asPath)
    {
        return FilePathT(asPath);
    }

    tWString cString::GetFilePathW(const tWString& awsPath)
    {
        return FilePathT(awsPath);
    }

    tString cString::SetFileExt(const tString& asPath, const tString& asExt)
    {
        return SetFileExtT(asPath, asExt);
    }

    tWString cString::SetFileExtW(const tWString& awsPath, const tWString& awsExt)
    {
        return SetFileExtT(awsPath, awsExt);
    }

    tString cString::SetFilePath(const tString& asPath, const tString& asFolder)
    {
        return SetFilePathT(asPath, asFolder);
    }

    tWString cString::SetFilePathW(const tWString& awsPath, const tWString& awsFolder)
    {
        return SetFilePathT(awsPath, awsFolder);
    }

    tString cString::AddSlashAtEnd(const tString& asPath, char acSlash)
    {
        return AddSlashT(asPath, acSlash);
    }

    tWString cString::AddSlashAtEndW(const tWString& awsPath, wchar_t acSlash)
    {
        return AddSlashT(awsPath, acSlash);
    }

    tString cString::RemoveSlashAtEnd(const tString& asPath)
    {
        return RemoveSlashT(asPath);
    }

    tWString cString::RemoveSlashAtEndW(const tWString& awsPath)
    {
        return RemoveSlashT(awsPath);
    }

    //------------------------------------------------------------------
    // Hashing

    uint32_t cString::GetHash(const tString& asStr)
    {
        if (asStr.empty())
            return 0;

        const unsigned char* pData = reinterpret_cast<const unsigned char*>(asStr.data());
        size_t lLen = asStr.size();
        // Starting from the length makes texts that differ only in how many zero bytes they end
        // with start from different values.
        uint32_t h = static_cast<uint32_t>(lLen);

        // Takes four bytes a round as two 16-bit halves: the first is added, the second is shifted
        // and mixed in. Six bytes make one round and leave two for the switch.
        for (size_t i = lLen / 4; i > 0; --i, pData += 4)
        {
            h += Get16Bits(pData);
            uint32_t t = (Get16Bits(pData + 2) << 11) ^ h;
            h = (h << 16) ^ t;
            h += h >> 11;
        }

        // One to three bytes can be left over. Each case has its own shifts, and pData already
        // points at the first of them. With none left the value goes straight to HashMix.
        switch (lLen & 3)
        {
        case 3:
            h += Get16Bits(pData);
            h ^= h << 16;
            h ^= SignedByte(pData[2]) << 18;
            h += h >> 11;
            break;
        case 2:
            h += Get16Bits(pData);
            h ^= h << 11;
            h += h >> 17;
            break;
        case 1:
            h += SignedByte(pData[0]);
            h ^= h << 10;
            h += h >> 1;
            break;
        }
        return HashMix(h);
    }

    uint32_t cString::GetHashW(const tWString& asStr)
    {
        if (asStr.empty())
            return 0;

        size_t lLen = asStr.size();
        uint32_t h = static_cast<uint32_t>(lLen);
        // One wide character takes the place of a 16-bit half, so two are used per round and an
        // odd last one is left for the step below. As length and units differ from GetHash, the
        // same text need not give the same value in both.
        for (size_t i = 0; i + 1 < lLen; i += 2)
        {
            h += static_cast<uint32_t>(asStr[i]);
            uint32_t t = (static_cast<uint32_t>(asStr[i + 1]) << 11) ^ h;
            h = (h << 16) ^ t;
            h += h >> 11;
        }
        if (lLen & 1)
        {
            h += static_cast<uint32_t>(asStr[lLen - 1]);
            h ^= h << 10;
            h += h >> 1;
        }
        return HashMix(h);
    }

    //------------------------------------------------------------------
    // Binary data as text

    void cString::EncodeDataToTextString(const void* apData, size_t alSize, tString& asOutput)
    {
        // Works on groups of four bytes. With any other size asOutput is left untouched and not
        // emptied, and there is no other sign of the refusal.
        if (alSize % 4 != 0)
            return;

        const unsigned char* pData = static_cast<const unsigned char*>(apData);
        asOutput.clear();
        asOutput.reserve(alSize / 4 * 6);
        for (size_t i = 0; i < alSize; i += 4, pData += 4)
        {
            // Four bytes become six characters: first the low six bits of each byte, then two
            // characters with the top bit pairs that were left out. The bytes FF 00 00 00 give
            // "?@@@L@".
            for (int j = 0; j < 4; ++j)
                asOutput += EncodeSixBits(pData[j] & 0x3F);
            // Bytes 0 and 2 share this character and bytes 1 and 3 the next, the lower index in
            // bits 2 and 3, the higher in bits 4 and 5. For FF and 00 that is 3 << 2 = 12, which
            // is 'L'. DecodeDataFromTextString relies on this layout.
            asOutput += EncodeSixBits(((pData[0] >> 6) << 2) | ((pData[2] >> 6) << 4));
            asOutput += EncodeSixBits(((pData[1] >> 6) << 2) | ((pData[3] >> 6) << 4));
        }
    }

    void cString::DecodeDataFromTextString(const tString& asData, void* apBuffer, size_t alSize)
    {
        // alSize is the number of decoded bytes, and six characters are needed for every four of
        // them. If the text is too short the buffer is not written at all, and characters beyond
        // the needed ones are ignored.
        if (alSize % 4 != 0 || asData.size() < alSize / 4 * 6)
            return;

        unsigned char* pOut = static_cast<unsigned char*>(apBuffer);
        const unsigned char* pIn = reinterpret_cast<const unsigned char*>(asData.data());
        for (size_t i = 0; i < alSize; i += 4, pOut += 4, pIn += 6)
        {
            unsigned int lHigh02 = pIn[4];
            unsigned int lHigh13 = pIn[5];
            // The mask strips the 64 added by EncodeSixBits and turns '?' back into 63. For
            // "?@@@L@" the 'L' is 76, (76 >> 2) & 3 = 3, and 3 << 6 joined with 63 restores FF.
            pOut[0] = static_cast<unsigned char>((pIn[0] & 0x3F) | (((lHigh02 >> 2) & 3) << 6));
            pOut[1] = static_cast<unsigned char>((pIn[1] & 0x3F) | (((lHigh13 >> 2) & 3) << 6));
            pOut[2] = static_cast<unsigned char>((pIn[2] & 0x3F) | (((lHigh02 >> 4) & 3) << 6));
            pOut[3] = static_cast<unsigned char>((pIn[3] & 0x3F) | (((lHigh13 >> 4) & 3) << 6));
        }
    }
} // namespace vyr
