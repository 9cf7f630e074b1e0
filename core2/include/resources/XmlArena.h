#pragma once
// Memory for the nodes and attribute texts of one loaded XML tree: taken from the system in
// large blocks and handed out in order, so that a document of many small elements costs a few
// allocations instead of several per element. Nothing is freed one by one: the blocks go when
// the last node allocated here is deleted (a node moved into another tree keeps them alive).
#include <cstddef>
#include <vector>

namespace vyr
{
    class cXmlArena
    {
    public:
        cXmlArena();
        ~cXmlArena();

        cXmlArena(const cXmlArena&) = delete;
        cXmlArena& operator=(const cXmlArena&) = delete;

        // alSize bytes aligned for any type; never null (throws like new when memory is out).
        void* Allocate(size_t alSize);
        // A zero-terminated copy of alLength bytes.
        const char* CopyText(const char* apText, size_t alLength);

        // Users are the nodes allocated here; the arena deletes itself when the last leaves.
        void AddUser() { ++mlUsers; }
        void RemoveUser()
        {
            if (--mlUsers == 0)
                delete this;
        }

        // The arena of the tree being loaded on this thread, or null.
        static cXmlArena* Current();

    private:
        friend class cXmlArenaScope;

        void NewBlock(size_t alMinSize);

        std::vector<void*> mvBlocks;
        unsigned char* mpFree;
        size_t mlFreeSize;
        size_t mlNextBlockSize;
        size_t mlUsers;
    };

    // While one lives, the child-list links made on this thread come from its arena.
    class cXmlArenaScope
    {
    public:
        explicit cXmlArenaScope(cXmlArena* apArena);
        ~cXmlArenaScope();

        cXmlArenaScope(const cXmlArenaScope&) = delete;
        cXmlArenaScope& operator=(const cXmlArenaScope&) = delete;

    private:
        cXmlArena* mpPrevious;
    };
} // namespace vyr
