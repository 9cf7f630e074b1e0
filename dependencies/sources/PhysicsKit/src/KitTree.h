#pragma once

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

namespace pk
{
    // The compressed tree over a triangle mesh, built by the kit: Bullet's own build splits
    // at the mean with three passes over unpacked boxes per level, which is most of a cache
    // load. This one splits arrays of plain face centres in place and writes
    // the same node layout, so Bullet walks it as its own.
    class KitTree : public btOptimizedBvh
    {
    public:
        // vertices: three floats each; indices: three per face. lo..hi bound every corner used
        // and must be finite.
        void Build(const float* vertices, const int* indices, int faceCount, const btVector3& lo,
                   const btVector3& hi);

    private:
        struct Item
        {
            float centre[3];
            int leaf;
        };

        void Emit(Item* first, Item* last, const btQuantizedBvhNode* leaves);
        void AddSubtree(int nodeIndex);
    };
} // namespace pk
