/*
 * Builds a quantized Bullet bounding volume tree over indexed triangles, in place of Bullet's own
 * build. Build fixes the quantization range, makes one leaf node and one sortable box centre per
 * face, then has Emit split the faces recursively. Emit writes parents ahead of their children but
 * fills in their boxes on the way back up. Nodes and subtree headers go into the arrays inherited
 * from Bullet, with m_curNodeIndex as the shared write position.
 */
#include "KitTree.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace
{
    // Faces flat along an axis get a box this thick, as Bullet's own leaves do.
    const btScalar kMinDimension = btScalar(0.002);
    const btScalar kMinHalfDimension = btScalar(0.001);
} // namespace

void pk::KitTree::Build(const float* vertices, const int* indices, int faceCount,
                        const btVector3& lo, const btVector3& hi)
{
    // Has to come before the quantizeWithClamp calls, which scale by these bounds and clamp to
    // them; lo and hi must therefore enclose every vertex used.
    setQuantizationValues(lo, hi);
    std::vector<btQuantizedBvhNode> leaves(static_cast<size_t>(faceCount));
    std::vector<Item> items(static_cast<size_t>(faceCount));
    for (int f = 0; f < faceCount; ++f)
    {
        const float* a = vertices + 3 * static_cast<size_t>(indices[3 * f]);
        const float* b = vertices + 3 * static_cast<size_t>(indices[3 * f + 1]);
        const float* c = vertices + 3 * static_cast<size_t>(indices[3 * f + 2]);
        btVector3 mn(a[0], a[1], a[2]), mx = mn;
        mn.setMin(btVector3(b[0], b[1], b[2]));
        mn.setMin(btVector3(c[0], c[1], c[2]));
        mx.setMax(btVector3(b[0], b[1], b[2]));
        mx.setMax(btVector3(c[0], c[1], c[2]));
        for (int k = 0; k < 3; ++k)
        {
            // Widens by a fixed amount: a face flat at 5 spans 4.999 to 5.001, and one 0.0015
            // thick becomes 0.0035.
            if (mx[k] - mn[k] < kMinDimension)
            {
                mx[k] += kMinHalfDimension;
                mn[k] -= kMinHalfDimension;
            }
        }
        btQuantizedBvhNode& leaf = leaves[static_cast<size_t>(f)];
        // The last argument picks the rounding, down for the minimum and up for the maximum, so
        // the quantized box still covers the face.
        quantizeWithClamp(leaf.m_quantizedAabbMin, mn, 0);
        quantizeWithClamp(leaf.m_quantizedAabbMax, mx, 1);
        leaf.m_escapeIndexOrTriangleIndex = f; // part 0
        Item& item = items[static_cast<size_t>(f)];
        for (int k = 0; k < 3; ++k)
            item.centre[k] = 0.5f * (mn[k] + mx[k]);
        item.leaf = f;
    }

    m_quantizedLeafNodes.clear();
    m_leafNodes.clear();
    m_contiguousNodes.clear();
    m_SubtreeHeaders.clear();
    // A binary tree with one face per leaf has 2n - 1 nodes, so 3 faces take 5. Sizing it here
    // also keeps Emit's node references valid, as nothing grows the array later.
    m_quantizedContiguousNodes.resize(faceCount > 0 ? 2 * faceCount - 1 : 0);
    m_curNodeIndex = 0;
    if (faceCount > 0)
        Emit(items.data(), items.data() + faceCount, leaves.data());
    // A tree smaller than one subtree still needs its header.
    if (m_SubtreeHeaders.size() == 0 && m_curNodeIndex > 0)
        AddSubtree(0);
    m_subtreeHeaderCount = m_SubtreeHeaders.size();
}

// Writes the nodes over [first, last) in depth-first order from m_curNodeIndex.
void pk::KitTree::Emit(Item* first, Item* last, const btQuantizedBvhNode* leaves)
{
    const int index = m_curNodeIndex++;
    if (last - first == 1)
    {
        m_quantizedContiguousNodes[index] = leaves[first->leaf];
        return;
    }
    // Split along the axis where the face centres spread most, at their mean; at the median
    // when the mean leaves one side with under a third of the faces.
    const float count = static_cast<float>(last - first);
    float mean[3] = {0, 0, 0}, spread[3] = {0, 0, 0};
    for (const Item* it = first; it != last; ++it)
        for (int k = 0; k < 3; ++k)
            mean[k] += it->centre[k];
    for (int k = 0; k < 3; ++k)
        mean[k] /= count;
    // The sums stay undivided because only their order across the axes matters.
    for (const Item* it = first; it != last; ++it)
        for (int k = 0; k < 3; ++k)
        {
            const float d = it->centre[k] - mean[k];
            spread[k] += d * d;
        }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (spread[k] > spread[axis])
            axis = k;
    const float split = mean[axis];
    Item* mid = std::partition(first, last,
                               [axis, split](const Item& x) { return x.centre[axis] > split; });
    const std::ptrdiff_t third = (last - first) / 3;
    // With 10 faces, the mean split stands only when the left side gets 4 or 5. Coinciding centres
    // leave the left side empty and land here too; the median gives both sides at least one face,
    // so the recursion ends.
    if (mid - first <= third || last - mid <= third + 1)
    {
        mid = first + (last - first) / 2;
        std::nth_element(first, mid, last,
                         [axis](const Item& x, const Item& y)
                         { return x.centre[axis] < y.centre[axis]; });
    }

    const int left = m_curNodeIndex;
    Emit(first, mid, leaves);
    const int right = m_curNodeIndex;
    Emit(mid, last, leaves);

    btQuantizedBvhNode& node = m_quantizedContiguousNodes[index];
    const btQuantizedBvhNode& l = m_quantizedContiguousNodes[left];
    const btQuantizedBvhNode& r = m_quantizedContiguousNodes[right];
    for (int k = 0; k < 3; ++k)
    {
        node.m_quantizedAabbMin[k] = std::min(l.m_quantizedAabbMin[k], r.m_quantizedAabbMin[k]);
        node.m_quantizedAabbMax[k] = std::max(l.m_quantizedAabbMax[k], r.m_quantizedAabbMax[k]);
    }
    // Negative marks an inner node, and the magnitude is its node count including itself, which a
    // walk adds to skip the subtree.
    node.m_escapeIndexOrTriangleIndex = -(m_curNodeIndex - index);

    // The cache-friendly walk visits the largest subtrees that fit its block size, once each.
    const int nodeBytes = static_cast<int>(sizeof(btQuantizedBvhNode));
    if ((m_curNodeIndex - index) * nodeBytes <= MAX_SUBTREE_SIZE_IN_BYTES)
        return;
    // Reached only when this node is too big, so a child that fits is a largest fitting subtree
    // and gets exactly one header.
    for (int child : {left, right})
    {
        const btQuantizedBvhNode& n = m_quantizedContiguousNodes[child];
        const int size = n.isLeafNode() ? 1 : n.getEscapeIndex();
        if (size * nodeBytes <= MAX_SUBTREE_SIZE_IN_BYTES)
            AddSubtree(child);
    }
}

// Copies the node's box and size, so the node must be finished first.
void pk::KitTree::AddSubtree(int nodeIndex)
{
    const btQuantizedBvhNode& n = m_quantizedContiguousNodes[nodeIndex];
    btBvhSubtreeInfo& info = m_SubtreeHeaders.expand();
    info.setAabbFromQuantizeNode(n);
    info.m_rootNodeIndex = nodeIndex;
    info.m_subtreeSize = n.isLeafNode() ? 1 : n.getEscapeIndex();
}
