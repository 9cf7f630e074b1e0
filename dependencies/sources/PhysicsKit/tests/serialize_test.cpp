// Tree serialisation: whole words, a round trip that casts the same, damaged streams give null.
#include "KitFixture.h"
#include "TreeStore.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

using namespace kittest;

namespace
{

    // An in-memory stream for the serialise callbacks: Write appends to data and Read moves the
    // read position. Copying a Words copies that position too, so a copy of a stream nobody has
    // read yet starts at its first word.
    struct Words
    {
        std::vector<uint32_t> data;
        size_t read = 0;
        // The byte size of each Write call, kept because Write itself rounds down to whole words
        // and would hide an odd size.
        std::vector<int> blockSizes;
    };

    void Write(void* handle, const void* buffer, int size)
    {
        auto* w = static_cast<Words*>(handle);
        w->blockSizes.push_back(size);
        // Sizes arrive in bytes and are stored as 32-bit words: a 28-byte block adds 28 / 4 = 7 of
        // them. A remainder of one to three bytes would be dropped here.
        const auto* p = static_cast<const uint32_t*>(buffer);
        w->data.insert(w->data.end(), p, p + size / 4);
    }

    // Like the engine's reader: past the end it hands out zeros.
    void Read(void* handle, void* buffer, int size)
    {
        auto* w = static_cast<Words*>(handle);
        auto* out = static_cast<uint32_t*>(buffer);
        for (int i = 0; i < size / 4; ++i)
            out[i] = w->read < w->data.size() ? w->data[w->read++] : 0;
    }

    class SerializeTest : public KitTest
    {
    protected:
        // A bumpy 8 x 8 grid of quads, bumps of height bump.
        NewtonCollision* Terrain(float bump = 0.3f, NewtonWorld* in = nullptr)
        {
            NewtonCollision* tree = NewtonCreateTreeCollision(in ? in : world, 0);
            NewtonTreeCollisionBeginBuild(tree);
            // Height depends on the grid point alone, so quads that meet at a point compute
            // exactly the same floats for it. The welding that the face test counts on (81
            // corners) needs this.
            auto h = [bump](int x, int z)
            { return bump * std::sin(x * 1.3f) * std::cos(z * 0.7f); };
            for (int x = 0; x < 8; ++x)
                for (int z = 0; z < 8; ++z)
                {
                    // Both triangles of a quad share the diagonal from (x, z) to (x + 1, z + 1),
                    // and both are wound so that their normals point up, towards the rays of
                    // CastGrid.
                    const float a[9] = {float(x),     h(x, z),         float(z),
                                        float(x),     h(x, z + 1),     float(z + 1),
                                        float(x + 1), h(x + 1, z + 1), float(z + 1)};
                    const float b[9] = {float(x),     h(x, z),         float(z),
                                        float(x + 1), h(x + 1, z + 1), float(z + 1),
                                        float(x + 1), h(x + 1, z),     float(z)};
                    // 12 is the stride in bytes from one corner to the next, three floats. The
                    // last argument is the face's attribute, which differs between the two
                    // triangles unless x equals z.
                    NewtonTreeCollisionAddFace(tree, 3, a, 12, x);
                    NewtonTreeCollisionAddFace(tree, 3, b, 12, z);
                }
            NewtonTreeCollisionEndBuild(tree, 0);
            return tree;
        }

        // Casts 63 vertical rays, 9 steps in x by 7 in z, and returns their hit fractions in a
        // fixed order. Rays run from y = 5 to y = -5, so a surface at height y is met at (5 - y) /
        // 10: height 0 gives 0.5 and height 0.3 gives 0.47. A ray that misses leaves -1.
        std::vector<float> CastGrid(NewtonWorld* in = nullptr)
        {
            std::vector<float> ts;
            for (float x = 0.25f; x < 8; x += 0.9f)
                for (float z = 0.4f; z < 8; z += 1.1f)
                {
                    const float from[3] = {x, 5, z}, to[3] = {x, -5, z};
                    float t = -1;
                    NewtonWorldRayCast(
                        in ? in : world, from, to,
                        [](const NewtonBody*, const dFloat*, int, void* user, dFloat hit)
                        {
                            *static_cast<float*>(user) = hit;
                            // Handing back the hit's own fraction cuts the ray off there, so what
                            // is reported later can only be nearer and the last value written is
                            // the nearest hit.
                            return hit;
                        },
                        &t, nullptr);
                    ts.push_back(t);
                }
            return ts;
        }
    };

    TEST_F(SerializeTest, RoundTripCastsTheSame)
    {
        NewtonCollision* tree = Terrain();
        Words words;
        NewtonCollisionSerialize(world, tree, Write, &words);
        for (int size : words.blockSizes)
            EXPECT_EQ(size % 4, 0);
        NewtonBody* original = Body(tree, Mat(), 0);
        std::vector<float> before = CastGrid();
        // The original has to go before the copy is cast. With both in the world the rays could
        // meet either one, and equal results would say nothing about the copy.
        NewtonDestroyBody(world, original);
        // Reading moves the position in words to the end, so this stream can't be read a second
        // time as it stands.
        NewtonCollision* back = NewtonCreateCollisionFromSerialization(world, Read, &words);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(words.read, words.data.size()) << "reads exactly what was written";
        Body(back, Mat(), 0);
        // Compared exactly, with no tolerance: the copy must give the same floats, not merely
        // close ones.
        EXPECT_EQ(CastGrid(), before);
        // Two trees that every ray misses would also compare equal, all at -1, so each ray must
        // really have hit.
        for (float t : before)
            EXPECT_GT(t, 0);
        // Written again, the copy gives the same words.
        Words again;
        NewtonCollisionSerialize(world, back, Write, &again);
        EXPECT_EQ(again.data, words.data);
    }

    TEST_F(SerializeTest, DamagedStreamsGiveNull)
    {
        NewtonCollision* tree = Terrain();
        Words good;
        NewtonCollisionSerialize(world, tree, Write, &good);
        NewtonReleaseCollision(world, tree);
        // A fixed seed gives the same damage on each run of the test, so a failing run number can
        // be reproduced.
        std::mt19937 random(21);
        testing::internal::CaptureStderr();
        int refused = 0;
        const int runs = 300;
        for (int run = 0; run < runs; ++run)
        {
            // Each run damages its own copy. The good stream is never read, so the copy's read
            // position is 0.
            Words bad = good;
            // The three kinds of damage take turns, 100 runs each.
            switch (run % 3)
            {
            case 0:
            { // one flipped bit anywhere
                size_t word = random() % bad.data.size();
                // Flipping a bit with xor is certain to change the word, so no run of this kind is
                // left undamaged by chance.
                bad.data[word] ^= 1u << (random() % 32);
                break;
            }
            case 1: // cut short
                // The new length is at most one word less than the full one and may be 0. Read
                // gives no sign of the end, so the reader sees the lost tail as zeros.
                bad.data.resize(random() % bad.data.size());
                break;
            // The header is overwritten as well, so the counts the reader finds there are
            // arbitrary 32-bit numbers.
            case 2: // random words
                for (uint32_t& w : bad.data)
                    w = random();
                break;
            }
            NewtonCollision* c = NewtonCreateCollisionFromSerialization(world, Read, &bad);
            if (!c)
            {
                ++refused;
                continue;
            }
            // Records a failure without leaving the test, so the remaining runs are still tried
            // and the collision is still released.
            ADD_FAILURE() << "run " << run << " accepted a damaged stream";
            NewtonReleaseCollision(world, c);
        }
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(refused, runs);
        EXPECT_NE(log.find("damaged"), std::string::npos);
        // Nothing at all, and a box (only trees are written).
        Words empty;
        EXPECT_EQ(NewtonCreateCollisionFromSerialization(world, Read, &empty), nullptr);
        NewtonCollision* box = NewtonCreateBox(world, 1, 1, 1, 0, nullptr);
        Words boxWords;
        // Captured and thrown away, which keeps anything printed about the box out of the test
        // output.
        testing::internal::CaptureStderr();
        NewtonCollisionSerialize(world, box, Write, &boxWords);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(boxWords.data.empty());
        NewtonReleaseCollision(world, box);
    }

    // The stream's own checksum: a changed stream sealed again passes it, so only the reader's
    // checks of what the words say stand between it and Bullet.
    uint32_t Seal(const std::vector<uint32_t>& data)
    {
        // An FNV-1a style hash taken over whole words rather than bytes: xor first, then multiply,
        // wrapping at 32 bits.
        uint32_t h = 2166136261u;
        // Starts after the seven header words. The sum is itself word 6 and can't cover itself,
        // and the counts in words 3 to 5 are not covered either.
        for (size_t i = 7; i < data.size(); ++i)
        {
            h ^= data[i];
            h *= 16777619u;
        }
        return h;
    }

    TEST_F(SerializeTest, ResealedStreamsNamingWhatIsNotThereGiveNull)
    {
        NewtonCollision* tree = Terrain();
        Words good;
        NewtonCollisionSerialize(world, tree, Write, &good);
        NewtonReleaseCollision(world, tree);
        // Shows that Seal computes the same sum as the writer. If the two differed, every case
        // below would be refused for its checksum and the checks it is aimed at would never run.
        ASSERT_EQ(Seal(good.data), good.data[6]);
        const uint32_t vertices = good.data[3], faces = good.data[4], edges = good.data[5];
        // The edge cases need an edge to spoil, and edges - 1 is unsigned: with no edges it would
        // wrap and index far outside the stream.
        ASSERT_GT(edges, 0u);
        // After the header come three words per corner, four per face and five per inner edge.
        // With 81 corners and 128 faces, faces start at 7 + 243 = 250 and edges at 250 + 512 =
        // 762.
        const size_t faceAt = 7 + 3 * vertices, edgeAt = faceAt + 4 * faces;
        uint32_t nanBits, infBits;
        const float nan = std::nanf(""), inf = INFINITY;
        // The stream holds floats as their raw bits, so the bits are copied, not converted.
        std::memcpy(&nanBits, &nan, 4);
        std::memcpy(&infBits, &inf, 4);
        struct Case
        {
            const char* what;
            size_t word;
            uint32_t value;
        };
        // Valid indices end at count - 1, so the values vertices and faces are the smallest wrong
        // ones. The first case spoils the third corner of the last face, and 7 + 4 is the y of the
        // second corner.
        const Case cases[] = {
            {"a face corner past the last corner", faceAt + 4 * (faces - 1) + 2, vertices},
            {"a face corner far past the last corner", faceAt + 1, 0xFFFFFFFFu},
            {"a corner that is not finite", 7 + 4, nanBits},
            {"an inner edge of a face past the last face", edgeAt, faces},
            {"an inner-edge angle that is not finite", edgeAt + 5 * (edges - 1) + 3, infBits},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            Words bad = good;
            bad.data[c.word] = c.value;
            // Must follow the change, since the sum covers the changed word.
            bad.data[6] = Seal(bad.data);
            testing::internal::CaptureStderr();
            NewtonCollision* back = NewtonCreateCollisionFromSerialization(world, Read, &bad);
            std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(back, nullptr);
            // The refusal must also be reported, under the name of the function that was called.
            EXPECT_NE(log.find("NewtonCreateCollisionFromSerialization"), std::string::npos);
            if (back)
                NewtonReleaseCollision(world, back);
        }
    }

    // A tree built without faces is still a tree: it round-trips to one that nothing touches.
    TEST_F(SerializeTest, EmptyTreeRoundTrips)
    {
        NewtonCollision* tree = NewtonCreateTreeCollision(world, 0);
        NewtonTreeCollisionBeginBuild(tree);
        NewtonTreeCollisionEndBuild(tree, 0);
        Words words;
        NewtonCollisionSerialize(world, tree, Write, &words);
        NewtonReleaseCollision(world, tree);
        ASSERT_EQ(words.data.size(), 7u) << "the header alone";
        NewtonCollision* back = NewtonCreateCollisionFromSerialization(world, Read, &words);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(words.read, words.data.size());
        // The box sits on the origin at the same pose as the empty tree, and up to 4 contacts may
        // be returned, which is what the arrays have room for.
        NewtonCollision* box = NewtonCreateBox(world, 1, 1, 1, 0, nullptr);
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        float contacts[3 * 4], normals[3 * 4], depths[4];
        EXPECT_EQ(NewtonCollisionCollide(world, 4, box, identity, back, identity, contacts, normals,
                                         depths, 0),
                  0);
        NewtonReleaseCollision(world, box);
        NewtonReleaseCollision(world, back);
    }

    // A tree's faces are its welded corners, the same after a round trip; anything else has none.
    TEST_F(SerializeTest, TreeFacesAreItsWeldedCornersBeforeAndAfterARoundTrip)
    {
        NewtonCollision* tree = Terrain();
        int vertexCount = 0;
        const float* vertices = nullptr;
        const int* indices = nullptr;
        // 8 x 8 quads of two triangles each make 128 faces.
        ASSERT_EQ(NewtonTreeCollisionGetFaces(tree, &vertexCount, &vertices, &indices), 128);
        EXPECT_EQ(vertexCount, 81) << "9 x 9 grid points, each shared by its quads";
        // Copied because the same pointers are filled in again from the tree that is read back.
        const std::vector<float> builtVertices(vertices, vertices + 3 * vertexCount);
        const std::vector<int> builtIndices(indices, indices + 3 * 128);
        // The first face as added: (0, h, 0), (0, h, 1), (1, h, 1).
        EXPECT_EQ(vertices[3 * indices[1] + 2], 1.0f);
        EXPECT_EQ(vertices[3 * indices[2] + 0], 1.0f);

        Words words;
        NewtonCollisionSerialize(world, tree, Write, &words);
        NewtonCollision* back = NewtonCreateCollisionFromSerialization(world, Read, &words);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(NewtonTreeCollisionGetFaces(back, &vertexCount, &vertices, &indices), 128);
        EXPECT_EQ(std::vector<float>(vertices, vertices + 3 * vertexCount), builtVertices);
        EXPECT_EQ(std::vector<int>(indices, indices + 3 * 128), builtIndices);

        NewtonCollision* box = NewtonCreateBox(world, 1, 1, 1, 0, nullptr);
        NewtonCollision* building = NewtonCreateTreeCollision(world, 0);
        // Begun but never ended, so this tree is still being built and must report -1 just as the
        // box and null do, not a count of 0.
        NewtonTreeCollisionBeginBuild(building);
        for (NewtonCollision* other : {box, building, static_cast<NewtonCollision*>(nullptr)})
            EXPECT_EQ(NewtonTreeCollisionGetFaces(other, &vertexCount, &vertices, &indices), -1);
        for (NewtonCollision* c : {tree, back, box, building})
            NewtonReleaseCollision(world, c);
    }

    // Trees read again from the same words share the tree built the first time, also after
    // the world that read it is gone; other words get a tree of their own.
    class KeptTreeTest : public SerializeTest
    {
    protected:
        // The store is shared by the whole process, so it is emptied before each test, or trees
        // kept by earlier tests would upset the counts.
        KeptTreeTest() { pk::TreeStore::Shared().Clear(); }
        ~KeptTreeTest() override
        {
            // One test sets the budget to 0. Giving it 64 MiB again here, in the destructor,
            // happens even when an assertion ends that test early.
            pk::TreeStore::Shared().SetBudget(size_t(64) << 20);
            pk::TreeStore::Shared().Clear();
        }

        Words Serialized(float bump)
        {
            NewtonCollision* tree = Terrain(bump);
            Words words;
            NewtonCollisionSerialize(world, tree, Write, &words);
            NewtonReleaseCollision(world, tree);
            return words;
        }

        // The casts over the tree read from words into a world of its own, and the tree's
        // Bullet tree.
        std::pair<std::vector<float>, const void*> ReadAndCast(Words words)
        {
            // The words come in by value, so only this copy's read position moves and a caller can
            // pass the same stream again.
            NewtonWorld* other = NewtonCreate(nullptr, nullptr);
            NewtonCollision* back = NewtonCreateCollisionFromSerialization(other, Read, &words);
            // An ASSERT can't be used in a function that returns a value, hence the check and the
            // early return of no casts and a null tree.
            EXPECT_NE(back, nullptr);
            if (!back)
            {
                NewtonDestroy(other);
                return {};
            }
            // Taken only to be compared, never followed: the world is destroyed before it is
            // returned. Comparing is meaningful while the store still holds the tree, since the
            // address of a freed one may be used again.
            const void* tree = back->tree.get();
            NewtonBody* body = NewtonCreateBody(other, back);
            // The body keeps the collision alive from here on, so the casts below still find it.
            NewtonReleaseCollision(other, back);
            Mat pose;
            NewtonBodySetMatrix(body, pose.m);
            std::vector<float> casts = CastGrid(other);
            NewtonDestroy(other);
            return {casts, tree};
        }

        // The casts over a tree built from faces.
        std::vector<float> FreshCasts(float bump)
        {
            // Never goes through a stream, which makes it the independent result that trees read
            // back are compared with.
            NewtonWorld* other = NewtonCreate(nullptr, nullptr);
            NewtonCollision* tree = Terrain(bump, other);
            NewtonBody* body = NewtonCreateBody(other, tree);
            NewtonReleaseCollision(other, tree);
            Mat pose;
            NewtonBodySetMatrix(body, pose.m);
            std::vector<float> casts = CastGrid(other);
            NewtonDestroy(other);
            return casts;
        }
    };

    TEST_F(KeptTreeTest, ReadAgainAfterItsWorldIsGoneItCastsAsAFreshTree)
    {
        const Words words = Serialized(0.3f);
        const auto first = ReadAndCast(words);
        ASSERT_NE(first.second, nullptr);
        EXPECT_EQ(pk::TreeStore::Shared().Count(), 1u);
        const auto second = ReadAndCast(words);
        // The first world was destroyed inside ReadAndCast, so an equal address means the store
        // itself kept the tree alive.
        EXPECT_EQ(second.second, first.second) << "the kept tree, not a new build";
        const std::vector<float> fresh = FreshCasts(0.3f);
        EXPECT_EQ(first.first, fresh);
        EXPECT_EQ(second.first, fresh);
        for (float t : fresh)
            EXPECT_GT(t, 0);
        // Two live collisions over the one kept tree: releasing one leaves the other whole.
        Words a = words, b = words;
        // Each read needs its own copy, as the first would leave a shared one at its end.
        NewtonCollision* one = NewtonCreateCollisionFromSerialization(world, Read, &a);
        NewtonCollision* two = NewtonCreateCollisionFromSerialization(world, Read, &b);
        ASSERT_TRUE(one && two);
        EXPECT_EQ(one->tree, two->tree);
        NewtonReleaseCollision(world, one);
        // With the other collision released and the store emptied, this collision is the one left
        // holding the tree, and it must still cast correctly.
        pk::TreeStore::Shared().Clear();
        Body(two, Mat(), 0);
        EXPECT_EQ(CastGrid(), fresh);
    }

    TEST_F(KeptTreeTest, OtherWordsGetATreeOfTheirOwn)
    {
        const Words low = Serialized(0.3f);
        const auto lowRead = ReadAndCast(low);
        // Other heights; and the same words but one corner raised, sealed again.
        const Words high = Serialized(0.6f);
        Words raised = low;
        float y;
        // Word 7 + 1 is the y of the first corner. It is raised as a float through its bits, and
        // the body must then be sealed again or the reader would refuse it.
        std::memcpy(&y, &raised.data[7 + 1], 4);
        y += 0.5f;
        std::memcpy(&raised.data[7 + 1], &y, 4);
        raised.data[6] = Seal(raised.data);
        const auto highRead = ReadAndCast(high);
        const auto raisedRead = ReadAndCast(raised);
        EXPECT_NE(highRead.second, lowRead.second);
        EXPECT_NE(raisedRead.second, lowRead.second);
        EXPECT_NE(raisedRead.second, highRead.second);
        EXPECT_EQ(highRead.first, FreshCasts(0.6f));
        // One differing ray out of the 63 is enough here.
        EXPECT_NE(raisedRead.first, lowRead.first) << "the raised corner is hit";
        // Read last on purpose, after two other trees have been added, to show that they did not
        // push the first one out.
        EXPECT_EQ(ReadAndCast(low).second, lowRead.second) << "the first tree is still kept";
        // Three distinct streams were read four times; the repeat added no entry.
        EXPECT_EQ(pk::TreeStore::Shared().Count(), 3u);
    }

    TEST_F(KeptTreeTest, OverItsBudgetTheStoreKeepsNothingAndTreesAreBuilt)
    {
        const Words words = Serialized(0.3f);
        // Puts a tree in the store first, so that the count of 0 below shows that lowering the
        // budget drops what is already kept.
        ReadAndCast(words);
        pk::TreeStore::Shared().SetBudget(0);
        EXPECT_EQ(pk::TreeStore::Shared().Count(), 0u);
        // Reading must still succeed with nothing kept: the tree is built for this collision alone
        // and the count stays at 0.
        const auto first = ReadAndCast(words);
        EXPECT_EQ(pk::TreeStore::Shared().Count(), 0u);
        EXPECT_EQ(first.first, FreshCasts(0.3f));
    }

} // namespace
