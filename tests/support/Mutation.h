#pragma once
// Seeded damage for the hostile-input sweeps: a small random source that gives the same numbers
// on every machine (unlike the library distributions), and damage to binary files. Text formats
// add their own kinds of damage on top (XmlMutation.h for XML content files). The same seed
// always gives the same damage; the description names every step, for failure messages.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vyrtest
{
    // A damaged copy of a file and what was done to it.
    struct cMutant
    {
        std::string msText;
        std::string msWhat;
    };

    class cSeededRng
    {
    public:
        explicit cSeededRng(uint64_t alSeed)
            : mlState(alSeed * 0x9E3779B97F4A7C15ull + 0x1234567ull)
        {
        }
        uint64_t Next()
        {
            uint64_t z = (mlState += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        }
        // 0 when alNum is 0.
        size_t Below(size_t alNum) { return alNum == 0 ? 0 : static_cast<size_t>(Next() % alNum); }
        template <class T> const T& Pick(const std::vector<T>& avItems)
        {
            return avItems[Below(avItems.size())];
        }

    private:
        uint64_t mlState;
    };

    // One to three single-byte edits of asText (a byte of asBytes put in, a byte taken out, or
    // one replaced), at places the generator picks; gives where each edit was.
    inline std::string EditBytes(cSeededRng& aRng, std::string& asText, const std::string& asBytes)
    {
        std::string sWhere;
        for (size_t lStep = 0, lSteps = 1 + aRng.Below(3); lStep < lSteps; ++lStep)
        {
            const size_t lAt = aRng.Below(asText.size());
            const char c = asBytes[aRng.Below(asBytes.size())];
            switch (aRng.Below(3))
            {
            case 0:
                asText.insert(lAt, 1, c);
                break;
            case 1:
                asText.erase(lAt, 1);
                break;
            default:
                asText[lAt] = c;
                break;
            }
            sWhere += " " + std::to_string(lAt);
        }
        return sWhere;
    }

    // alCount bytes of asText, at places the generator picks, each replaced by another byte
    // (never NUL, which would end the text for an XML reader); gives where and what.
    inline std::string FlipBytes(cSeededRng& aRng, std::string& asText, int alCount)
    {
        std::string sWhere;
        for (int i = 0; i < alCount && !asText.empty(); ++i)
        {
            const size_t lAt = aRng.Below(asText.size());
            const unsigned char cOld = static_cast<unsigned char>(asText[lAt]);
            const unsigned char cNew =
                static_cast<unsigned char>(1 + (cOld + aRng.Below(254)) % 255);
            asText[lAt] = static_cast<char>(cNew);
            sWhere += " [" + std::to_string(lAt) + "]" + std::to_string(cOld) + "->" +
                      std::to_string(cNew);
        }
        return sWhere;
    }

    // Even alIndex: the file cut short at a random byte. Odd: one to four whole 32-bit words
    // overwritten with hostile values, so counts and sizes read out of range, NaN or infinite.
    inline cMutant MutateBytes(const std::string& asBytes, uint64_t alSeed, int alIndex)
    {
        cSeededRng rng(alSeed);
        cMutant mut{asBytes, ""};
        if (alIndex % 2 == 0)
        {
            const size_t lLen = rng.Below(mut.msText.size());
            mut.msText.resize(lLen);
            mut.msWhat = "cut at " + std::to_string(lLen);
            return mut;
        }
        const uint32_t vWords[] = {0xffffffffu, 0x7fffffffu, 0x80000000u, 0x7fc00000u,
                                   0x7f800000u, 0u,          1000000u,    65536u};
        const size_t lNum = 1 + rng.Below(4);
        for (size_t n = 0; n < lNum && mut.msText.size() >= 4; ++n)
        {
            const size_t lAt = rng.Below(mut.msText.size() - 3);
            const uint32_t lWord = vWords[rng.Below(8)];
            memcpy(&mut.msText[lAt], &lWord, 4);
            mut.msWhat += " [" + std::to_string(lAt) + "]=" + std::to_string(lWord);
        }
        mut.msWhat = "words" + mut.msWhat;
        return mut;
    }
} // namespace vyrtest
