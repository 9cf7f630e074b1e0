// Tree serialisation: whole 32-bit words, a header of our own and a checksum, so that a damaged
// or foreign stream gives null instead of a broken tree.
#include "KitInternal.h"
#include "TreeStore.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace
{

    const uint32_t kMagic = 0x52544b50; // "PKTR"
    const uint32_t kVersion = 1;
    // Bounds the size sums as well: with all three counts at this limit the payload is 12 *
    // 4194304 = 50331648 words, or 201326592 bytes, which fits both the 32-bit word count and the
    // int byte count given to the callbacks.
    const uint32_t kMaxCount = 1u << 22;
    // Header words: magic, version, payload words, vertex count, face count, inner-edge record
    // count, checksum. The payload: vertices (3 floats), faces (3 indices and an attribute),
    // inner-edge records (face, flags, 3 angles), so that loading need not work them out again.
    const int kHeaderWords = 7;
    const uint32_t kEdgeWords = 5;

    // Mixes in whole words rather than bytes, and the order of the words matters. With no words it
    // returns h unchanged, so an empty tree's checksum is the starting value.
    uint32_t Fnv(uint32_t h, const uint32_t* words, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            h ^= words[i];
            h *= 16777619u;
        }
        return h;
    }

} // namespace

extern "C"
{

    // Makes one write for the header and, unless the tree is empty, a second for the payload. The
    // loader reads in the same two pieces, so any change to the layout has to be made in both
    // functions.
    void NewtonCollisionSerialize(const NewtonWorld*, const NewtonCollision* collision,
                                  NewtonSerialize write, void* handle)
    {
        if (!collision || !write)
            return;
        if (collision->kind != CollisionKind::Tree || collision->building)
        {
            pk::Log("NewtonCollisionSerialize: only finished triangle trees are serialised");
            return;
        }
        const NewtonCollision* c = collision;
        uint32_t vertexCount = static_cast<uint32_t>(c->vertices.size() / 3);
        // There is one attribute per face, so their number is the face count.
        uint32_t faceCount = static_cast<uint32_t>(c->attributes.size());
        const btTriangleInfoMap* edges = c->edges.get();
        uint32_t edgeCount = edges ? static_cast<uint32_t>(edges->size()) : 0;
        std::vector<uint32_t> payload(3 * vertexCount + 4 * faceCount + kEdgeWords * edgeCount);
        // An empty tree has no storage to copy from (memcpy takes no null pointer).
        if (!c->vertices.empty())
            std::memcpy(payload.data(), c->vertices.data(), c->vertices.size() * 4);
        uint32_t* faces = payload.data() + 3 * vertexCount;
        for (uint32_t f = 0; f < faceCount; ++f)
        {
            for (int k = 0; k < 3; ++k)
                faces[4 * f + k] = static_cast<uint32_t>(c->indices[3 * f + k]);
            faces[4 * f + 3] = static_cast<uint32_t>(c->attributes[f]);
        }
        uint32_t* records = faces + 4 * faceCount;
        for (uint32_t e = 0; e < edgeCount; ++e)
        {
            // Walks the map by storage position, not by face; the key at the same position tells
            // which face the record belongs to.
            const btTriangleInfo& info = *edges->getAtIndex(static_cast<int>(e));
            uint32_t* r = records + kEdgeWords * e;
            r[0] = static_cast<uint32_t>(edges->getKeyAtIndex(static_cast<int>(e)).getUid1());
            r[1] = static_cast<uint32_t>(info.m_flags);
            // The angles are copied bit for bit, so they come back exactly as they were.
            std::memcpy(&r[2], &info.m_edgeV0V1Angle, 4);
            std::memcpy(&r[3], &info.m_edgeV1V2Angle, 4);
            std::memcpy(&r[4], &info.m_edgeV2V0Angle, 4);
        }
        // The checksum covers the payload only. The header's counts are guarded by the loader's
        // test that they add up to the payload size.
        uint32_t header[kHeaderWords] = {
            kMagic,    kVersion,  static_cast<uint32_t>(payload.size()),           vertexCount,
            faceCount, edgeCount, Fnv(2166136261u, payload.data(), payload.size())};
        write(handle, header, sizeof header);
        if (!payload.empty())
            write(handle, payload.data(), static_cast<int>(payload.size() * 4));
    }

    // Checks run from cheap to costly: header, checksum, a lookup among kept trees, then every
    // corner, index and record. No collision is created until the data has passed, so the failing
    // paths have nothing to free.
    NewtonCollision* NewtonCreateCollisionFromSerialization(const NewtonWorld* world,
                                                            NewtonDeserialize read, void* handle)
    {
        if (!world || !read)
            return nullptr;
        // Zeroed first, so a callback that delivers nothing fails the magic test.
        uint32_t header[kHeaderWords] = {};
        read(handle, header, sizeof header);
        uint32_t vertexCount = header[3], faceCount = header[4], edgeCount = header[5];
        // The limits on the counts come before the sum, so the sum cannot wrap. For 4 corners, 2
        // faces and 1 record the payload must be 12 + 8 + 5 = 25 words.
        if (header[0] != kMagic || header[1] != kVersion || vertexCount > kMaxCount ||
            faceCount > kMaxCount || edgeCount > faceCount ||
            header[2] != 3 * vertexCount + 4 * faceCount + kEdgeWords * edgeCount ||
            (faceCount > 0 && vertexCount < 3))
        {
            pk::Log(
                "NewtonCreateCollisionFromSerialization: not a serialised tree of this version");
            return nullptr;
        }
        std::vector<uint32_t> payload(header[2]);
        if (!payload.empty())
            read(handle, payload.data(), static_cast<int>(payload.size() * 4));
        if (Fnv(2166136261u, payload.data(), payload.size()) != header[6])
        {
            pk::Log("NewtonCreateCollisionFromSerialization: the tree data is damaged");
            return nullptr;
        }
        // Words a tree was read from before passed every check below.
        if (std::shared_ptr<const pk::TreeStore::Entry> kept =
                pk::TreeStore::Shared().Find(header[6], payload))
        {
            // kept shares ownership of the entry, so it stays whole during the copy even if
            // another thread drops it from the store. The new collision starts as an empty tree,
            // whose shape and mesh are then replaced.
            NewtonCollision* c = NewtonCreateTreeCollision(world, 0);
            pk::FinishKeptTree(c, *kept);
            return c;
        }
        std::vector<float> vertices(3 * vertexCount);
        if (!vertices.empty())
            std::memcpy(vertices.data(), payload.data(), vertices.size() * 4);
        if (!pk::Finite(vertices.data(), static_cast<int>(vertices.size())))
        {
            pk::Log(
                "NewtonCreateCollisionFromSerialization: the tree has corners that are not finite");
            return nullptr;
        }
        std::vector<int> indices(3 * faceCount);
        std::vector<int> attributes(faceCount);
        const uint32_t* faces = payload.data() + 3 * vertexCount;
        for (uint32_t f = 0; f < faceCount; ++f)
        {
            for (int k = 0; k < 3; ++k)
            {
                // Compared as unsigned, so a negative index fails too: -1 reads as 4294967295.
                uint32_t index = faces[4 * f + k];
                if (index >= vertexCount)
                {
                    pk::Log("NewtonCreateCollisionFromSerialization: a face names a corner out of "
                            "range");
                    return nullptr;
                }
                indices[3 * f + k] = static_cast<int>(index);
            }
            attributes[f] = static_cast<int>(faces[4 * f + 3]);
        }
        const uint32_t* records = faces + 4 * faceCount;
        // A copy of its own, since FinishTree takes a vector of records alone, without the corners
        // and faces before them.
        std::vector<uint32_t> edges(records, records + kEdgeWords * edgeCount);
        for (uint32_t e = 0; e < edgeCount; ++e)
        {
            const uint32_t* r = &edges[kEdgeWords * e];
            float angles[3];
            std::memcpy(angles, r + 2, sizeof angles);
            // A record has to name an existing face and carry finite angles, because it goes into
            // the tree as it stands instead of being worked out again.
            if (r[0] >= faceCount || !pk::Finite(angles, 3))
            {
                pk::Log("NewtonCreateCollisionFromSerialization: an inner-edge record is out of "
                        "range");
                return nullptr;
            }
        }
        NewtonCollision* c = NewtonCreateTreeCollision(world, 0);
        c->vertices.swap(vertices);
        c->indices.swap(indices);
        c->attributes.swap(attributes);
        // The arrays must be in place before this call, and Keep must follow it, since Keep stores
        // the finished tree. payload is moved away there, so faces and records may not be used
        // afterwards.
        pk::FinishTree(c, &edges);
        pk::TreeStore::Shared().Keep(header[6], std::move(payload), *c);
        return c;
    }

} // extern "C"
