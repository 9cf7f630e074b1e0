/*
 * Collects script functions from the family adders and hands them out by position, and holds the
 * text helpers for their declarations. KazAddAllScriptFuncs fills a table, GetSorted orders a
 * copy, and EngineDeclaration adapts a declaration for the engine when it is registered. The
 * stored declarations themselves are not changed.
 */
#include "script/ScriptFuncTable.h"

#include <algorithm>
#include <cctype>

using namespace vyr;

void KazAddAllScriptFuncs(cKazScriptFuncTable& aTable)
{
    // One line per family, in any order: the positions give the order.
    KazAddScriptFuncs_General(aTable);
    KazAddScriptFuncs_GameFlow(aTable);
    KazAddScriptFuncs_Player(aTable);
    KazAddScriptFuncs_Sound(aTable);
    KazAddScriptFuncs_Props(aTable);
    KazAddScriptFuncs_Effects(aTable);
    KazAddScriptFuncs_Entities(aTable);
    KazAddScriptFuncs_Journal(aTable);
    KazAddScriptFuncs_Save(aTable);
    KazAddScriptFuncs_Enemies(aTable);
    KazAddScriptFuncs_Switches(aTable);
    KazAddScriptFuncs_Doors(aTable);
    KazAddScriptFuncs_NPC(aTable);
}

void cKazScriptFuncTable::AddEntry(int alPosition, const tString& asDeclaration, void* apFunc)
{
    // Nothing is checked here: a repeated position or name is stored as a further entry.
    mvEntries.push_back(cKazScriptFuncEntry{alPosition, asDeclaration, apFunc});
}

std::vector<cKazScriptFuncEntry> cKazScriptFuncTable::GetSorted() const
{
    std::vector<cKazScriptFuncEntry> vSorted = mvEntries;
    std::stable_sort(vSorted.begin(), vSorted.end(),
                     [](const cKazScriptFuncEntry& a, const cKazScriptFuncEntry& b)
                     { return a.mlPosition < b.mlPosition; });
    return vSorted;
}

// Walks back from the first '(' over spaces, then over letters, digits and underscores. In
// "string& GetName (int a)" it stops at the space before GetName, so the return type and its '&'
// stay out.
tString cKazScriptFuncTable::FuncName(const tString& asDeclaration)
{
    size_t lParen = asDeclaration.find('(');
    if (lParen == tString::npos)
        return "";
    size_t lEnd = lParen;
    while (lEnd > 0 && std::isspace(static_cast<unsigned char>(asDeclaration[lEnd - 1])))
        --lEnd;
    size_t lStart = lEnd;
    while (lStart > 0)
    {
        unsigned char c = static_cast<unsigned char>(asDeclaration[lStart - 1]);
        if (!std::isalnum(c) && c != '_')
            break;
        --lStart;
    }
    return asDeclaration.substr(lStart, lEnd - lStart);
}

namespace
{
    bool IsWordChar(char c)
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    // True when the text at alPos starts with the word (and the word ends there).
    bool WordAt(const tString& asText, size_t alPos, const char* asWord)
    {
        size_t lLen = std::char_traits<char>::length(asWord);
        if (asText.compare(alPos, lLen, asWord) != 0)
            return false;
        // The word must end here, so a parameter called "input" is not taken for the keyword "in".
        return alPos + lLen >= asText.size() || !IsWordChar(asText[alPos + lLen]);
    }
} // namespace

// Traced on "void Print(string& asText)": the part before '(' is copied, "string&" is found, the
// next word is not in, out or inout, and the result is "void Print(string &in asText)".
tString cKazScriptFuncTable::EngineDeclaration(const tString& asDeclaration)
{
    size_t lParen = asDeclaration.find('(');
    if (lParen == tString::npos)
        return asDeclaration;

    tString sOut = asDeclaration.substr(0, lParen);
    size_t lPos = lParen;
    while (lPos < asDeclaration.size())
    {
        // The character before is tested too, so a type name that merely ends in "string" is
        // copied unchanged.
        bool bStringType = WordAt(asDeclaration, lPos, "string") &&
                           (lPos == 0 || !IsWordChar(asDeclaration[lPos - 1]));
        if (!bStringType)
        {
            sOut += asDeclaration[lPos++];
            continue;
        }
        size_t lAmp = lPos + 6;
        while (lAmp < asDeclaration.size() &&
               std::isspace(static_cast<unsigned char>(asDeclaration[lAmp])))
            ++lAmp;
        if (lAmp >= asDeclaration.size() || asDeclaration[lAmp] != '&')
        {
            // A string passed by value has no '&' and is kept.
            sOut += asDeclaration.substr(lPos, 6);
            lPos += 6;
            continue;
        }
        size_t lAfter = lAmp + 1;
        while (lAfter < asDeclaration.size() &&
               std::isspace(static_cast<unsigned char>(asDeclaration[lAfter])))
            ++lAfter;
        if (WordAt(asDeclaration, lAfter, "in") || WordAt(asDeclaration, lAfter, "out") ||
            WordAt(asDeclaration, lAfter, "inout"))
        {
            // The reference already has a direction; it is copied through its '&', and the loop
            // then copies the keyword.
            sOut += asDeclaration.substr(lPos, lAmp + 1 - lPos);
            lPos = lAmp + 1;
            continue;
        }
        sOut += "string &in";
        lPos = lAmp + 1;
    }
    return sOut;
}
