#pragma once
// Finished triangle trees kept past the collisions and worlds that read them, keyed by the
// serialised words they were read from: a map loaded again gets its trees without building
// them. Only the kit's own compressed trees are kept; a tree is never changed once finished,
// so collisions in any world can share one.
#include "KitInternal.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace pk
{
    class TreeStore
    {
    public:
        struct Entry
        {
            uint32_t checksum = 0;
            std::vector<uint32_t> payload;
            std::vector<float> vertices;
            std::vector<int> indices;
            std::vector<int> attributes;
            btVector3 lo{0, 0, 0}, hi{0, 0, 0};
            std::shared_ptr<btOptimizedBvh> tree;
            std::shared_ptr<btTriangleInfoMap> edges;
            size_t Bytes() const;
        };

        // The store every world shares.
        static TreeStore& Shared();

        // The tree read from exactly these words, or null.
        std::shared_ptr<const Entry> Find(uint32_t checksum, const std::vector<uint32_t>& payload);
        // Keeps c, finished from payload, when it is a kit tree; the least recently used trees
        // go once the store holds more than its budget.
        void Keep(uint32_t checksum, std::vector<uint32_t> payload, const NewtonCollision& c);
        void Clear();
        size_t Count();
        void SetBudget(size_t bytes);

    private:
        std::mutex mMutex;
        std::list<std::shared_ptr<const Entry>> mEntries; // most recently used first
        size_t mBytes = 0;
        size_t mBudget = size_t(64) << 20;

        void Trim();
    };

    // Gives the fresh tree collision c the vertices, faces and shared tree of a kept one.
    void FinishKeptTree(NewtonCollision* c, const TreeStore::Entry& kept);
} // namespace pk
