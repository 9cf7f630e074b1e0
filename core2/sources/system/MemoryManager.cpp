/*
 * Keeps a table of live memory blocks, keyed by start address, with a running byte total, so that
 * whatever is left can be reported as leaks. It only keeps records; the blocks themselves are
 * neither allocated nor freed here. Lookups go through FindBlock, which also accepts an address
 * inside a block. The state is static, so one table serves the whole program.
 */
#include "system/MemoryManager.h"

#include <cstdint>

#include "system/LowLevelSystem.h"

namespace vyr
{
    tAllocatedPointerMap cMemoryManager::m_mapPointers;
    int cMemoryManager::mlTotalMemoryUsage = 0;
    bool cMemoryManager::mbLogCreation = false;
    bool cMemoryManager::mbLogDeletion = false;
    int cMemoryManager::mlCreationCount = 0;

    //-----------------------------------------------------------------------

    void* cMemoryManager::AddPointer(const cAllocatedPointer& aAllocatedPtr)
    {
        m_mapPointers.insert(tAllocatedPointerMap::value_type(aAllocatedPtr.mpPtr, aAllocatedPtr));
        mlTotalMemoryUsage += (int)aAllocatedPtr.mlMemory;

        // Counts only the blocks added while the flag is on; switching it off leaves the count as
        // it is.
        if (mbLogCreation)
            mlCreationCount++;

        return aAllocatedPtr.mpPtr;
    }

    //-----------------------------------------------------------------------

    bool cMemoryManager::RemovePointer(void* apPtr, const char* apFile, int alLine)
    {
        // FindBlock also matches an address inside a block, so such an address removes the whole
        // block it lies in.
        tAllocatedPointerMapIt it = FindBlock(apPtr);
        if (it == m_mapPointers.end())
        {
            Warning("Trying to delete pointer %p in file %s at line %d that does not exist!\n",
                    apPtr, apFile ? apFile : "", alLine);
            return false;
        }

        mlTotalMemoryUsage -= (int)it->second.mlMemory;
        m_mapPointers.erase(it);
        return true;
    }

    //-----------------------------------------------------------------------

    void* cMemoryManager::UpdatePointer(void* apPtr, const cAllocatedPointer& aAllocatedPtr)
    {
        // The old record has to go first: if the address is unchanged after a resize, insert would
        // keep the old record and drop the new one. An unknown old pointer only gives a warning,
        // and the new block is still recorded.
        RemovePointer(apPtr, aAllocatedPtr.msFile.c_str(), aAllocatedPtr.mlLine);
        return AddPointer(aAllocatedPtr);
    }

    //-----------------------------------------------------------------------

    bool cMemoryManager::IsValid(void* apPtr)
    {
        return FindBlock(apPtr) != m_mapPointers.end();
    }

    //-----------------------------------------------------------------------

    void cMemoryManager::SetLogCreation(bool abX)
    {
        mbLogCreation = abX;
    }

    //-----------------------------------------------------------------------

    void cMemoryManager::LogResults()
    {
        Log("\n|--Memory Manager Report-------------------------------|\n");
        Log("|\n");

        if (m_mapPointers.empty())
        {
            Log("| No memory leaks detected. Memory left: %d\n", mlTotalMemoryUsage);
        }
        else
        {
            size_t lMaxFileLength = 0;
            for (tAllocatedPointerMapIt it = m_mapPointers.begin(); it != m_mapPointers.end(); ++it)
            {
                if (it->second.msFile.size() > lMaxFileLength)
                    lMaxFileLength = it->second.msFile.size();
            }

            Log("| Memory leaks detected: \n");
            Log("|\n");
            Log("| address\t file");
            for (size_t i = 0; i < lMaxFileLength + 1; ++i)
                Log(" ");
            Log("line\t\t memory usage\t  \n");
            Log("|------------------------------------------------------------\n");

            for (tAllocatedPointerMapIt it = m_mapPointers.begin(); it != m_mapPointers.end(); ++it)
            {
                const cAllocatedPointer& block = it->second;
                Log("| %p\t %s", block.mpPtr, block.msFile.c_str());
                // Pads to the header's width, where "file" and its blanks take 4 + max + 1
                // columns. With a longest name of 10 that is 15, so a 7-letter name gets 8 blanks.
                // No name is longer than the maximum, so the unsigned subtraction can't wrap.
                for (size_t i = 0; i < lMaxFileLength + 5 - block.msFile.size(); ++i)
                    Log(" ");
                Log("%d\t\t %lu\t\n", block.mlLine, block.mlMemory);
            }
        }

        Log("|\n");
        Log("|------------------------------------------------------|\n\n");
    }

    //-----------------------------------------------------------------------

    tAllocatedPointerMapIt cMemoryManager::FindBlock(void* apPtr)
    {
        // The start address always identifies its block, even one of size 0.
        tAllocatedPointerMapIt it = m_mapPointers.find(apPtr);
        if (it != m_mapPointers.end())
            return it;

        uintptr_t lAddress = (uintptr_t)apPtr;
        for (it = m_mapPointers.begin(); it != m_mapPointers.end(); ++it)
        {
            uintptr_t lStart = (uintptr_t)it->first;
            // Relies on the map running in ascending address order: no later block can hold the
            // address.
            if (lStart > lAddress)
                break;
            // A block at 1000 with 16 bytes covers 1000 to 1015; for 1016 the test is 16 < 16 and
            // fails.
            if (lAddress - lStart < it->second.mlMemory)
                return it;
        }
        return m_mapPointers.end();
    }
} // namespace vyr
