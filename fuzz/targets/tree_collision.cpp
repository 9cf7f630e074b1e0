// The physics kit's serialised triangle trees, read as the engine reads them: whole 32-bit
// words, zeros past the end. A tree that loads is collided against a box, so a stream that
// passes the checks but holds faces or edges out of range shows up.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Newton.h"

namespace
{
    struct cWords
    {
        std::vector<uint32_t> mvData;
        size_t mlRead = 0;
    };

    void Read(void* apHandle, void* apBuffer, int alSize)
    {
        auto* pWords = static_cast<cWords*>(apHandle);
        auto* pOut = static_cast<uint32_t*>(apBuffer);
        for (int i = 0; i < alSize / 4; ++i)
            pOut[i] = pWords->mlRead < pWords->mvData.size() ? pWords->mvData[pWords->mlRead++] : 0;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static NewtonWorld* const pWorld = NewtonCreate(nullptr, nullptr);
    static NewtonCollision* const pBox = NewtonCreateBox(pWorld, 1, 1, 1, 0, nullptr);
    cWords words;
    words.mvData.resize((alSize + 3) / 4, 0);
    if (alSize > 0)
        std::memcpy(words.mvData.data(), apData, alSize);
    NewtonCollision* pTree = NewtonCreateCollisionFromSerialization(pWorld, Read, &words);
    if (pTree == nullptr)
        return 0;
    const float vIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float vContacts[3 * 16], vNormals[3 * 16], vDepths[16];
    NewtonCollisionCollide(pWorld, 16, pBox, vIdentity, pTree, vIdentity, vContacts, vNormals,
                           vDepths, 0);
    int lFaces = 0;
    NewtonCollisionForEachPolygonDo(
        pTree, vIdentity,
        [](void* apUser, int, const float*, int) { ++*static_cast<int*>(apUser); }, &lFaces);
    NewtonReleaseCollision(pWorld, pTree);
    return 0;
}
