/*
 * Turns the text of a batch file into a list of map names. The reader loads the whole file, splits
 * it and passes each piece through the name check, keeping file order. Refused names cost a
 * warning and do not stop the rest; duplicates are kept.
 */
#include "control/DebugMapBatch.h"

#include <fstream>
#include <iterator>

#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

tStringVec KazSplitMapBatch(const tString& asText)
{
    tStringVec vNames;
    // "a.map, b.map" gives two names, and a name with a blank inside would fall apart into two.
    const tString sSeparators = " \n\r\t,";
    cString::GetStringVec(asText, vNames, &sSeparators);
    return vNames;
}

bool KazMapBatchNameIsSafe(const tString& asName)
{
    if (asName.empty() || asName.size() > 255 || asName[0] == '/')
        return false;
    for (char c : asName)
    {
        // Where char is signed, bytes above 0x7f would compare as negative without this cast.
        const unsigned char uc = static_cast<unsigned char>(c);
        if (uc < 0x21 || uc > 0x7e || c == '\\' || c == ':')
            return false;
    }
    // Every step between slashes must be a real name.
    size_t lStart = 0;
    // Equality lets a trailing slash be seen: for "a/" the second round starts at 2, finds an
    // empty step and refuses the name.
    while (lStart <= asName.size())
    {
        size_t lEnd = asName.find('/', lStart);
        if (lEnd == tString::npos)
            lEnd = asName.size();
        const tString sStep = asName.substr(lStart, lEnd - lStart);
        if (sStep.empty() || sStep == "." || sStep == "..")
            return false;
        lStart = lEnd + 1;
    }
    return true;
}

tStringVec KazReadMapBatchFile(const tWString& asPath)
{
    tStringVec vSafe;
    std::ifstream file(cString::To8Char(asPath), std::ios::binary);
    if (!file)
    {
        Warning("Map batch file '%s' could not be read; no maps to load.\n",
                cString::To8Char(asPath).c_str());
        return vSafe;
    }
    const tString sText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const tStringVec vNames = KazSplitMapBatch(sText);
    for (size_t i = 0; i < vNames.size(); ++i)
    {
        if (KazMapBatchNameIsSafe(vNames[i]))
            vSafe.push_back(vNames[i]);
        else
            Warning("Map batch file '%s': name %d is not a map file name; skipped.\n",
                    cString::To8Char(asPath).c_str(), static_cast<int>(i + 1));
    }
    if (vSafe.empty())
        Warning("Map batch file '%s' names no map to load.\n", cString::To8Char(asPath).c_str());
    return vSafe;
}
