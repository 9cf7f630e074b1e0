/*
 * Remembers finished triangle trees by the words they were loaded from, so that loading the same
 * words again skips the checks and the build. Entries stand in order of last use: a hit moves to
 * the front, new ones join there, and the back is dropped when the byte budget is exceeded. One
 * mutex guards the list and its byte count. A collision made from an entry copies its arrays but
 * shares its tree and edge map.
 */
#include "TreeStore.h"

#include <cstring>

// An estimate, but it must give the same figure when an entry leaves as when it came, or mBytes
// would drift.
size_t pk::TreeStore::Entry::Bytes() const
{
    const size_t nodes = tree ? static_cast<size_t>(tree->getQuantizedNodeArray().size()) *
                                    sizeof(btQuantizedBvhNode)
                              : 0;
    const size_t edgeBytes =
        edges ? static_cast<size_t>(edges->size()) * (sizeof(btTriangleInfo) + 16) : 0;
    return payload.size() * 4 + vertices.size() * 4 + indices.size() * 4 + attributes.size() * 4 +
           nodes + edgeBytes;
}

pk::TreeStore& pk::TreeStore::Shared()
{
    static TreeStore store;
    return store;
}

std::shared_ptr<const pk::TreeStore::Entry>
pk::TreeStore::Find(uint32_t checksum, const std::vector<uint32_t>& payload)
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
    {
        const Entry& e = **it;
        // The checksum only rules entries out quickly; the full comparison decides, so two
        // payloads with equal checksums are never confused.
        if (e.checksum != checksum || e.payload.size() != payload.size() ||
            (!payload.empty() &&
             std::memcmp(e.payload.data(), payload.data(), payload.size() * 4) != 0))
            continue;
        // Relinks the list node without copying the entry.
        mEntries.splice(mEntries.begin(), mEntries, it);
        return mEntries.front();
    }
    return nullptr;
}

void pk::TreeStore::Keep(uint32_t checksum, std::vector<uint32_t> payload, const NewtonCollision& c)
{
    // Bullet's own trees (meshes too wide to compress) belong to their shape.
    if (c.kind != CollisionKind::Tree || !c.tree || !c.mesh || c.building)
        return;
    auto entry = std::make_shared<Entry>();
    entry->checksum = checksum;
    entry->payload = std::move(payload);
    entry->vertices = c.vertices;
    entry->indices = c.indices;
    entry->attributes = c.attributes;
    c.mesh->getPremadeAabb(&entry->lo, &entry->hi);
    entry->tree = c.tree;
    entry->edges = c.edges;
    std::lock_guard<std::mutex> lock(mMutex);
    // Counted before the move, which leaves entry null.
    mBytes += entry->Bytes();
    mEntries.push_front(std::move(entry));
    // An entry larger than the whole budget pushes out all others and then itself.
    Trim();
}

void pk::TreeStore::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEntries.clear();
    mBytes = 0;
}

size_t pk::TreeStore::Count()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEntries.size();
}

void pk::TreeStore::SetBudget(size_t bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBudget = bytes;
    Trim();
}

// The caller must already hold mMutex; locking it again here would deadlock.
void pk::TreeStore::Trim()
{
    while (mBytes > mBudget && !mEntries.empty())
    {
        mBytes -= mEntries.back()->Bytes();
        mEntries.pop_back();
    }
}

void pk::FinishKeptTree(NewtonCollision* c, const TreeStore::Entry& kept)
{
    // shape and primitive may be the same object, which must be deleted once only.
    if (c->shape != c->primitive)
        delete c->shape;
    delete c->primitive;
    delete c->mesh;
    c->vertices = kept.vertices;
    c->indices = kept.indices;
    c->attributes = kept.attributes;
    // The mesh points into c's own arrays, so these are filled first and must not be resized while
    // it lives.
    c->mesh = new btTriangleIndexVertexArray(
        static_cast<int>(c->indices.size() / 3), c->indices.data(), 3 * sizeof(int),
        static_cast<int>(c->vertices.size() / 3), c->vertices.data(), 3 * sizeof(float));
    // Set before the shape is made, whose constructor then takes this box instead of scanning the
    // corners.
    c->mesh->setPremadeAabb(kept.lo, kept.hi);
    c->tree = kept.tree;
    // The last argument stops Bullet building a tree; the kept one is plugged in next and stays
    // owned by c->tree.
    auto* shape = new btBvhTriangleMeshShape(c->mesh, true, false);
    shape->setOptimizedBvh(c->tree.get());
    c->edges = kept.edges;
    shape->setTriangleInfoMap(c->edges.get());
    c->primitive = c->shape = shape;
    c->shape->setUserPointer(c);
}
