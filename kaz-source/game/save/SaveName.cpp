/*
 * Makes save names, reads them back and orders a folder's saves by what the names say. A name
 * joins a prefix, a cleaned entry, a date and a counter with underscores; parsing splits it at the
 * same underscores, and the seven numbers it yields drive the sorting. Writing and parsing must
 * therefore agree on piece order and allowed characters.
 */
#include "save/SaveName.h"

#include <algorithm>

#include "system/String.h"

using namespace vyr;

namespace
{
    const wchar_t* const kPrefix = L"AutoSave";
    const wchar_t* const kExt = L".sav";

    // The underscore must stay out of this set: it separates the pieces of a name, and an entry
    // holding one would split into too many pieces to parse.
    bool IsEntryChar(wchar_t c)
    {
        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
               c == L'-';
    }

    // Plain decimal, at most 9 digits, so the value fits an int.
    bool ReadNumber(const tWString& asText, int* apValue)
    {
        // Nine digits reach at most 999999999, below the limit of a 32-bit int, so the sum below
        // cannot overflow.
        if (asText.empty() || asText.size() > 9)
            return false;
        int lValue = 0;
        for (wchar_t c : asText)
        {
            if (c < L'0' || c > L'9')
                return false;
            lValue = lValue * 10 + (c - L'0');
        }
        *apValue = lValue;
        return true;
    }
} // namespace

tString KazSaveNameEntry(const tString& asDisplayNameEntry)
{
    tString sEntry;
    for (char c : asDisplayNameEntry)
        if (IsEntryChar(static_cast<unsigned char>(c)))
            sEntry += c;
    return sEntry.empty() ? "NULL" : sEntry;
}

tWString KazMakeSaveName(const tWString& asPrefix, const tString& asEntry, const cDate& aDate,
                         int alCount)
{
    // The same order in which KazParseSaveName fills mvTime. Month 11 of the date is written as
    // 12.
    const int vNumbers[] = {aDate.year,    aDate.month + 1, aDate.month_day, aDate.hours,
                            aDate.minutes, aDate.seconds,   alCount};
    tWString sName = asPrefix + L"_" + cString::To16Char(asEntry);
    for (int lNumber : vNumbers)
        sName += L"_" + cString::ToStringW(lNumber, 0);
    return sName + kExt;
}

bool KazParseSaveName(const tWString& asName, cKazSaveNameInfo* apInfo)
{
    const tWString sExt = kExt;
    // The size test comes first, so the subtraction after it cannot wrap below zero.
    if (asName.size() <= sExt.size() ||
        asName.compare(asName.size() - sExt.size(), sExt.size(), sExt) != 0)
        return false;
    const tWString sBase = asName.substr(0, asName.size() - sExt.size());

    // Empty pieces count: a name the game did not make is not one of its saves.
    std::vector<tWString> vPieces;
    size_t lStart = 0;
    for (;;)
    {
        const size_t lPos = sBase.find(L'_', lStart);
        // For the last piece lPos is npos, and substr cuts the oversized length to what is left.
        vPieces.push_back(sBase.substr(lStart, lPos - lStart));
        if (lPos == tWString::npos)
            break;
        lStart = lPos + 1;
    }
    // AutoSave_Hall_2024_3_7_14_5_9_0 gives the prefix, the entry and seven numbers: nine pieces.
    if (vPieces.size() != 9 || vPieces[0] != kPrefix || vPieces[1].empty())
        return false;
    for (wchar_t c : vPieces[1])
        if (!IsEntryChar(c))
            return false;

    cKazSaveNameInfo info;
    info.msEntry = cString::To8Char(vPieces[1]);
    for (int i = 0; i < 7; ++i)
        if (!ReadNumber(vPieces[2 + i], &info.mvTime[i]))
            return false;
    // Reached only when all pieces have passed, so a refused name leaves the caller's info as it
    // was. Null asks for the check alone.
    if (apInfo)
        *apInfo = info;
    return true;
}

bool KazSaveNameOlder(const tWString& asA, const cKazSaveNameInfo& aA, const tWString& asB,
                      const cKazSaveNameInfo& aB)
{
    // Compared as numbers, most significant first: 10 comes after 9, while as text it would come
    // before.
    for (int i = 0; i < 7; ++i)
        if (aA.mvTime[i] != aB.mvTime[i])
            return aA.mvTime[i] < aB.mvTime[i];
    return asA < asB;
}

tWStringVec KazListOwnSaves(const tWString& asFolder)
{
    tWStringList lstFiles;
    cPlatform::FindFilesInDir(lstFiles, asFolder, L"*.sav");

    std::vector<std::pair<tWString, cKazSaveNameInfo>> vSaves;
    for (const tWString& sFile : lstFiles)
    {
        cKazSaveNameInfo info;
        if (KazParseSaveName(sFile, &info))
            vSaves.emplace_back(sFile, info);
    }
    std::sort(vSaves.begin(), vSaves.end(),
              [](const auto& aA, const auto& aB)
              { return KazSaveNameOlder(aA.first, aA.second, aB.first, aB.second); });

    tWStringVec vNames;
    for (const auto& save : vSaves)
        vNames.push_back(save.first);
    return vNames;
}

int KazNextSaveCounter(const cDate& aLast, const cDate& aNow, int alLastCount)
{
    // All six fields count: 14:05:09 and 14:06:09 share their seconds but are different moments.
    const bool bSameSecond = aLast.seconds == aNow.seconds && aLast.minutes == aNow.minutes &&
                             aLast.hours == aNow.hours && aLast.month_day == aNow.month_day &&
                             aLast.month == aNow.month && aLast.year == aNow.year;
    if (!bSameSecond)
        return 0;
    const int lNext = alLastCount + 1;
    return lNext > 99 ? 0 : lNext;
}
