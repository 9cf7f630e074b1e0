#pragma once
// Tracker of allocations made through it, and the leak report written at the end of a run.
#include <map>

#include "system/SystemTypes.h"

namespace vyr
{
    // One tracked block.
    class cAllocatedPointer
    {
    public:
        cAllocatedPointer(void* apPtr, const tString& asFile, int alLine, unsigned long alMemory)
            : msFile(asFile), mlLine(alLine), mlMemory(alMemory), mpPtr(apPtr)
        {
        }

        tString msFile;
        int mlLine;
        unsigned long mlMemory;
        void* mpPtr;
    };

    typedef std::map<void*, cAllocatedPointer> tAllocatedPointerMap;
    typedef tAllocatedPointerMap::iterator tAllocatedPointerMapIt;

    class cMemoryManager
    {
    public:
        // Tracks the block under its address; an address already tracked keeps its old record,
        // but the size is added to the total either way. Returns the address.
        static void* AddPointer(const cAllocatedPointer& aAllocatedPtr);
        // Stops tracking the block that holds apPtr (its start or any byte inside it). Logs a
        // warning and returns false when no tracked block holds it.
        static bool RemovePointer(void* apPtr, const char* apFile, int alLine);
        // Forgets the block holding apPtr, then tracks the new record. Returns its address.
        static void* UpdatePointer(void* apPtr, const cAllocatedPointer& aAllocatedPtr);
        // True when apPtr lies in a tracked block.
        static bool IsValid(void* apPtr);

        static void SetLogCreation(bool abX);

        // Writes the report of the blocks still tracked to the log.
        static void LogResults();

        static tAllocatedPointerMap m_mapPointers;
        static int mlTotalMemoryUsage;
        static bool mbLogCreation;
        static bool mbLogDeletion;
        static int mlCreationCount;

    private:
        static tAllocatedPointerMapIt FindBlock(void* apPtr);
    };
} // namespace vyr
