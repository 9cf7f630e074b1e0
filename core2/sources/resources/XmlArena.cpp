/*
 * Hands out memory from large malloc blocks, which are given back together when the arena is
 * destroyed; nothing is freed singly. Allocate and CopyText both advance the same mpFree and
 * shrink mlFreeSize, and call NewBlock when the rest is too small. A cXmlArenaScope makes an arena
 * the current one of its thread and later puts the previous one back, so scopes must end in
 * reverse order on the thread that opened them.
 */
#include "resources/XmlArena.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vyr
{
    namespace
    {
        constexpr size_t kAlign = alignof(std::max_align_t);
        constexpr size_t kFirstBlockSize = 16 * 1024;
        constexpr size_t kLargestBlockSize = 1024 * 1024;

        thread_local cXmlArena* tlpCurrentArena = nullptr;

        size_t RoundUp(size_t alSize)
        {
            // Works because an alignment is a power of two: with kAlign 16, 20 becomes 35 and the
            // mask leaves 32.
            return (alSize + kAlign - 1) & ~(kAlign - 1);
        }
    } // namespace

    cXmlArena::cXmlArena()
        : mpFree(nullptr), mlFreeSize(0), mlNextBlockSize(kFirstBlockSize), mlUsers(0)
    {
    }

    cXmlArena::~cXmlArena()
    {
        for (void* pBlock : mvBlocks)
            std::free(pBlock);
    }

    void cXmlArena::NewBlock(size_t alMinSize)
    {
        // Blocks double up to a limit, so a small file takes little and a large one few.
        size_t lSize = mlNextBlockSize;
        if (mlNextBlockSize < kLargestBlockSize)
            mlNextBlockSize *= 2;
        if (lSize < alMinSize)
            lSize = alMinSize;
        // Room for the pointer comes before malloc, so push_back cannot throw and lose the block.
        mvBlocks.reserve(mvBlocks.size() + 1);
        void* pBlock = std::malloc(lSize);
        if (pBlock == nullptr)
            throw std::bad_alloc();
        mvBlocks.push_back(pBlock);
        mpFree = static_cast<unsigned char*>(pBlock);
        mlFreeSize = lSize;
    }

    void* cXmlArena::Allocate(size_t alSize)
    {
        const size_t lSize = RoundUp(alSize > 0 ? alSize : 1);
        // Texts may have left the free space unaligned.
        size_t lPad = (kAlign - reinterpret_cast<uintptr_t>(mpFree) % kAlign) % kAlign;
        if (mpFree == nullptr || lPad + lSize > mlFreeSize)
        {
            NewBlock(lSize);
            // malloc memory is already aligned for max_align_t, so the padding worked out for the
            // old block is dropped.
            lPad = 0;
        }
        mpFree += lPad;
        mlFreeSize -= lPad;
        void* pResult = mpFree;
        mpFree += lSize;
        mlFreeSize -= lSize;
        return pResult;
    }

    const char* cXmlArena::CopyText(const char* apText, size_t alLength)
    {
        // Texts need no alignment: packed byte by byte after the last one.
        if (alLength + 1 > mlFreeSize)
            NewBlock(RoundUp(alLength + 1));
        char* pCopy = reinterpret_cast<char*>(mpFree);
        if (alLength > 0)
            std::memcpy(pCopy, apText, alLength);
        pCopy[alLength] = 0;
        mpFree += alLength + 1;
        mlFreeSize -= alLength + 1;
        return pCopy;
    }
    cXmlArena* cXmlArena::Current()
    {
        return tlpCurrentArena;
    }

    cXmlArenaScope::cXmlArenaScope(cXmlArena* apArena) : mpPrevious(tlpCurrentArena)
    {
        tlpCurrentArena = apArena;
    }

    cXmlArenaScope::~cXmlArenaScope()
    {
        tlpCurrentArena = mpPrevious;
    }
} // namespace vyr
