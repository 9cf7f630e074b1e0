#pragma once
// The script functions in the order scripts see them registered. Each family of functions sits
// in a source file of its own (ScriptHandler_<Family>.cpp) and adds its entries with their
// positions; the table hands them out sorted by position, so a family spread over several
// ranges adds all of its entries in one place and the families need no order among them.
//
// How a family adds itself:
//   1. its functions are static members of cKazScriptHandler (all are declared there already);
//   2. its source file defines them and its adder below, one Add per function:
//        aTable.Add(34, "void ChangeMap(string &in asMapName, ...)",
//        &cKazScriptHandler::ChangeMap);
//      with the position and the declaration text exactly as scripts are promised them;
//   3. one line in KazAddAllScriptFuncs (ScriptFuncTable.cpp) calls its adder.
// The table test checks every entry's position, name and declaration against the full list.
#include <vector>

#include "system/SystemTypes.h"

class cKazScriptFuncEntry
{
public:
    int mlPosition;
    vyr::tString msDeclaration;
    void* mpFunc;
};

class cKazScriptFuncTable
{
public:
    // Plain functions only; the script engine calls them as free functions.
    template <class R, class... A>
    void Add(int alPosition, const vyr::tString& asDeclaration, R (*apFunc)(A...))
    {
        AddEntry(alPosition, asDeclaration, reinterpret_cast<void*>(apFunc));
    }
    void AddEntry(int alPosition, const vyr::tString& asDeclaration, void* apFunc);

    // Every entry by ascending position; entries of one position keep the order they came in.
    std::vector<cKazScriptFuncEntry> GetSorted() const;
    const std::vector<cKazScriptFuncEntry>& GetEntries() const { return mvEntries; }

    // "float RandFloat(float afMin, float afMax)" gives "RandFloat"; empty without a '('.
    static vyr::tString FuncName(const vyr::tString& asDeclaration);
    // The declaration as this AngelScript takes it: a string parameter passed as a bare
    // reference ("string& asName") becomes "string &in asName". Without unsafe references the
    // engine refuses bare references to value types, and one refusal stops every later script
    // build; the functions only read such arguments, so the C++ side (const tString&) is the
    // same. Return types are left alone.
    static vyr::tString EngineDeclaration(const vyr::tString& asDeclaration);

private:
    std::vector<cKazScriptFuncEntry> mvEntries;
};

// The families' adders; each lives in its family's source file.
void KazAddScriptFuncs_General(cKazScriptFuncTable& aTable);  // 1-29
void KazAddScriptFuncs_GameFlow(cKazScriptFuncTable& aTable); // 30-31, 33-34, 36-45, 141-143
void KazAddScriptFuncs_Save(cKazScriptFuncTable& aTable);     // 32, 35
void KazAddScriptFuncs_Effects(cKazScriptFuncTable& aTable);  // 46-64
void KazAddScriptFuncs_Sound(cKazScriptFuncTable& aTable);    // 65, 129-140
void KazAddScriptFuncs_Player(cKazScriptFuncTable& aTable);   // 66-102, 104-105
void KazAddScriptFuncs_Journal(cKazScriptFuncTable& aTable);  // 103, 106-128
void KazAddScriptFuncs_Entities(cKazScriptFuncTable& aTable); // 144-153, 182-185, 202-211
void KazAddScriptFuncs_Props(cKazScriptFuncTable& aTable);    // 154-161, 195-201
void KazAddScriptFuncs_Enemies(cKazScriptFuncTable& aTable);  // 188-194
void KazAddScriptFuncs_Switches(cKazScriptFuncTable& aTable); // 166-168, 179-181, 200-201
void KazAddScriptFuncs_Doors(cKazScriptFuncTable& aTable);    // 162-165, 169-178
void KazAddScriptFuncs_NPC(cKazScriptFuncTable& aTable);      // 186-187

// Fills the table with every family that exists.
void KazAddAllScriptFuncs(cKazScriptFuncTable& aTable);
