// The node generator's cache of a map (".ainodes"), read when it is newer than the map.
#include <utime.h>

#include <string>

#include "FuzzSupport.h"
#include "ai/AINodeGenerator.h"
#include "system/String.h"

// Writes each input as the cache of a fixed three-byte map, then asks a new generator for that
// map's nodes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const std::string sMap = []
    {
        vyrfuzz::QuietLog();
        const uint8_t vMap[] = {'m', 'a', 'p'};
        const std::string sPath = vyrfuzz::WriteInput("input.map", vMap, sizeof(vMap));
        // Set once, in seconds; the cache gets 2000000 below on each run, so it stays newer than
        // the map.
        utimbuf times{1000000, 1000000};
        utime(sPath.c_str(), &times);
        return sPath;
    }();
    const std::string sCache =
        vyr::cString::To8Char(vyr::cAINodeGenerator::GetCacheFilePath(vyrfuzz::W(sMap)));
    // WriteInput takes the bare name, while utime needs the full path, so both must lead to the
    // same file. Without a slash, npos + 1 wraps to 0 and keeps the whole string.
    const std::string sName = sCache.substr(sCache.rfind('/') + 1);
    vyrfuzz::WriteInput(sName, apData, alSize);
    utimbuf times{2000000, 2000000};
    utime(sCache.c_str(), &times);

    vyr::tTempAiNodeList lstNodes;
    vyr::cAINodeGeneratorParams params;
    vyr::cAINodeGenerator generator;
    generator.Generate(nullptr, vyrfuzz::W(sMap), &lstNodes, &params);
    return 0;
}
