#pragma once
// Static text helpers: byte/wide conversion, number printing and parsing, splitting, letter
// case, sub-strings, path pieces, name hashing and binary data as printable text.
//
// Nothing here keeps state, logs or fails loudly: every input gives a defined result. The
// program keeps the "C" locale, so numbers use '.' and only 'A'-'Z' / 'a'-'z' change case.
#include <cstddef>
#include <cstdint>

#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cString
    {
    public:
        cString() = delete;

        //--------------------------------------------------------------
        // Byte <-> wide. Both stop at the first character 0 of the input.

        // Each byte becomes the character with the same code (0-255).
        static tWString To16Char(const tString& asString);
        // Characters 0-255 become bytes; any other character makes the whole result empty.
        static tString To8Char(const tWString& awsString);
        // "72 105" -> L"Hi": every number of the list becomes one character code.
        static tWString Get16BitFromArray(const tString& asArray);
        // UTF-8 in the long (up to six bytes) form; negative codes are skipped.
        static tString S16BitToUTF8(const tWString& awsString);

        //--------------------------------------------------------------
        // Numbers to text. Results hold at most 255 characters; longer ones are cut.

        // "%0*d": zero-filled to alPaddingZeros; a negative width pads with blanks after.
        static tString ToString(int alX, int alPaddingZeros);
        static tString ToString(uint32_t alX, int alPaddingZeros);
        // "%.*f" (a negative decimal count means 20); abRemoveZeros cuts trailing zeros and
        // then a bare '.'.
        static tString ToString(float afX, int alNumOfDecimals, bool abRemoveZeros);

        static tWString ToStringW(int alX, int alPaddingZeros);
        static tWString ToStringW(uint32_t alX, int alPaddingZeros);
        static tWString ToStringW(float afX, int alNumOfDecimals, bool abRemoveZeros);

        // A printf conversion: ('f', 3, 2) -> "%03.2f", ('d', 0, -1) -> "%d".
        static tString GetFormatOptions(const tString& asType, int alWidth, int alDecimals);
        static tWString GetFormatOptionsW(const tString& asType, int alWidth, int alDecimals);

        //--------------------------------------------------------------
        // Text to values. A null text gives the default.

        static int ToInt(const char* apString, int alDefault);
        static float ToFloat(const char* apString, float afDefault);
        // True only for "true" in any letter case; any other text is false, not the default.
        static bool ToBool(const char* apString, bool abDefault);
        static tString ToString(const char* apString, const tString& asDefault);

        // Exactly as many numbers as the type has, split at the default separators; any other
        // count gives the default.
        static cVector2f ToVector2f(const char* apString, const cVector2f& avDefault);
        static cVector3f ToVector3f(const char* apString, const cVector3f& avDefault);
        static cVector2l ToVector2l(const char* apString, const cVector2l& avDefault);
        static cVector3l ToVector3l(const char* apString, const cVector3l& avDefault);
        static cColor ToColor(const char* apString, const cColor& aDefault);
        // Sixteen numbers, first row first.
        static cMatrixf ToMatrixf(const char* apString, const cMatrixf& a_mtxDefault);

        // Reads up to alSize blank-separated numbers into apArray. Tokens longer than 19
        // bytes are cut to their first 19.
        static void FloatStringToArray(float* apArray, const char* apString, int alSize);
        static void UIntStringToArray(unsigned int* apArray, const char* apString, int alSize);

        // Split like GetStringVec and append the converted pieces (0 for non-numbers).
        static tFloatVec& GetFloatVec(const tString& asData, tFloatVec& avVec,
                                      const tString* apSeparators = nullptr);
        static tIntVec& GetIntVec(const tString& asData, tIntVec& avVec,
                                  const tString* apSeparators = nullptr);
        static tUIntVec& GetUIntVec(const tString& asData, tUIntVec& avVec,
                                    const tString* apSeparators = nullptr);

        //--------------------------------------------------------------
        // Splitting. Appends the non-empty pieces to avVec (which is not cleared). A null
        // separator pointer selects the default set " \n\r\t,"; GetStringWVec's default set
        // leaves out '\r'.

        static tStringVec& GetStringVec(const tString& asData, tStringVec& avVec,
                                        const tString* apSeparators = nullptr);
        static tWStringVec& GetStringVecW(const tWString& asData, tWStringVec& avVec,
                                          const tWString* apSeparators = nullptr);
        static tWStringVec& GetStringWVec(const tWString& asData, tWStringVec& avVec,
                                          const tWString* apSeparators = nullptr);

        //--------------------------------------------------------------
        // Letter case, ASCII letters only.

        static tString ToLowerCase(const tString& asString);
        static tWString ToLowerCaseW(const tWString& awsString);
        static tString ToUpperCase(const tString& asString);
        static tWString ToUpperCaseW(const tWString& awsString);

        //--------------------------------------------------------------
        // Sub-strings and search. Positions are element indices; -1 means not found.

        // alCount characters from alStart; a negative or too large count takes the rest.
        // A start outside the text gives the empty string.
        static tString Sub(const tString& asString, int alStart, int alCount);
        static tWString SubW(const tWString& awsString, int alStart, int alCount);

        static int GetFirstStringPos(const tString& asString, const tString& asFind);
        static int GetFirstStringPosW(const tWString& awsString, const tWString& awsFind);
        static int GetLastStringPos(const tString& asString, const tString& asFind);
        static int GetLastStringPosW(const tWString& awsString, const tWString& awsFind);

        static tString GetLastChar(const tString& asString);
        static tWString GetLastCharW(const tWString& awsString);

        // Count of characters equal to asChar[0].
        static int CountCharsInString(const tString& asString, const tString& asChar);
        static int CountCharsInStringW(const tWString& awsString, const tWString& awsChar);

        // Every asOldChar[0] becomes asNewChar[0], or is removed when asNewChar is empty.
        static tString ReplaceCharTo(const tString& asString, const tString& asOldChar,
                                     const tString& asNewChar);
        static tWString ReplaceCharToW(const tWString& awsString, const tWString& awsOldChar,
                                       const tWString& awsNewChar);
        // Non-overlapping, left to right. An empty search text changes nothing.
        static tString ReplaceStringTo(const tString& asString, const tString& asOldString,
                                       const tString& asNewString);

        // "Door12" -> "12" at position 4. No suffix (none, or the whole text is digits)
        // gives "" and -1. apPos may be null.
        static tString GetNumericSuffix(const tString& asString, int* apPos = nullptr);
        static tWString GetNumericSuffixW(const tWString& awsString, int* apPos = nullptr);

        //--------------------------------------------------------------
        // Paths. Both '/' and '\\' end a folder name; only '/' is ever inserted.

        static tString GetFileName(const tString& asPath);
        static tWString GetFileNameW(const tWString& awsPath);
        // Without the dot; "" when the file name has no '.'.
        static tString GetFileExt(const tString& asPath);
        static tWString GetFileExtW(const tWString& awsPath);
        // The folder with its final separator. A path without any '.' is taken to be a
        // folder already and comes back unchanged.
        static tString GetFilePath(const tString& asPath);
        static tWString GetFilePathW(const tWString& awsPath);
        // Replaces, removes (empty asExt) or adds the extension; asExt may start with '.'.
        static tString SetFileExt(const tString& asPath, const tString& asExt);
        static tWString SetFileExtW(const tWString& awsPath, const tWString& awsExt);
        // The file name of asPath placed in asFolder.
        static tString SetFilePath(const tString& asPath, const tString& asFolder);
        static tWString SetFilePathW(const tWString& awsPath, const tWString& awsFolder);

        // Empty paths stay empty; a path already ending in '/' or '\\' is unchanged.
        static tString AddSlashAtEnd(const tString& asPath, char acSlash);
        static tWString AddSlashAtEndW(const tWString& awsPath, wchar_t acSlash);
        static tString RemoveSlashAtEnd(const tString& asPath);
        static tWString RemoveSlashAtEndW(const tWString& awsPath);

        //--------------------------------------------------------------
        // Hashing and binary data

        // SuperFastHash of the bytes; 0 for the empty string.
        static uint32_t GetHash(const tString& asStr);
        // The same hash with one character per 16-bit unit. Resource managers key on it.
        static uint32_t GetHashW(const tWString& asStr);

        // Six printable characters ('?' and '@'..'~') per four bytes. Sizes that are not a
        // multiple of 4 do nothing; the decoder also does nothing on too short a text.
        static void EncodeDataToTextString(const void* apData, size_t alSize, tString& asOutput);
        static void DecodeDataFromTextString(const tString& asData, void* apBuffer, size_t alSize);
    };
} // namespace vyr
