// The physics kit's serialised triangle trees, read as the engine reads them: whole 32-bit
// words, zeros past the end. Each input is read as it is and again with its checksum word put
// right, so that mutations get past the checksum to the corner, face and edge checks. A tree
// that loads is collided against a box and walked.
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

    // The stream's checksum: FNV-1a over the payload words (their count is header word 2)
    // after the 7 header words. False when the input is shorter than its payload.
    bool FixChecksum(std::vector<uint32_t>& avWords)
    {
        if (avWords.size() < 7 || avWords[2] > avWords.size() - 7)
            return false;
        uint32_t lHash = 2166136261u;
        for (size_t i = 7; i < 7 + size_t(avWords[2]); ++i)
        {
            lHash ^= avWords[i];
            lHash *= 16777619u;
        }
        avWords[6] = lHash;
        return true;
    }

    void Read(void* apHandle, void* apBuffer, int alSize)
    {
        auto* pWords = static_cast<cWords*>(apHandle);
        auto* pOut = static_cast<uint32_t*>(apBuffer);
        for (int i = 0; i < alSize / 4; ++i)
            pOut[i] = pWords->mlRead < pWords->mvData.size() ? pWords->mvData[pWords->mlRead++] : 0;
    }
    void Load(NewtonWorld* apWorld, NewtonCollision* apBox, const std::vector<uint32_t>& avWords)
    {
        cWords words;
        words.mvData = avWords;
        NewtonCollision* pTree = NewtonCreateCollisionFromSerialization(apWorld, Read, &words);
        if (pTree == nullptr)
            return;
        const float vIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        float vContacts[3 * 16], vNormals[3 * 16], vDepths[16];
        NewtonCollisionCollide(apWorld, 16, apBox, vIdentity, pTree, vIdentity, vContacts, vNormals,
                               vDepths, 0);
        int lFaces = 0;
        NewtonCollisionForEachPolygonDo(
            pTree, vIdentity,
            [](void* apUser, int, const float*, int) { ++*static_cast<int*>(apUser); }, &lFaces);
        NewtonReleaseCollision(apWorld, pTree);
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static NewtonWorld* const pWorld = NewtonCreate(nullptr, nullptr);
    static NewtonCollision* const pBox = NewtonCreateBox(pWorld, 1, 1, 1, 0, nullptr);
    std::vector<uint32_t> vWords((alSize + 3) / 4, 0);
    if (alSize > 0)
        std::memcpy(vWords.data(), apData, alSize);
    Load(pWorld, pBox, vWords);
    if (FixChecksum(vWords))
        Load(pWorld, pBox, vWords);
    return 0;
}
