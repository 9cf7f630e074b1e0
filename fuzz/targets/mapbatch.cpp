// Map batch files (".mapbatch"): the names read from the file, each of which must be a safe
// map file name (no separator, no step out of the map folder), in the order the split gives.
#include <cstdlib>

#include "FuzzSupport.h"
#include "control/DebugMapBatch.h"

namespace
{
    bool LeavesTheFolder(const vyr::tString& asName)
    {
        if (asName.empty() || asName[0] == '/')
            return true;
        size_t lStart = 0;
        while (lStart <= asName.size())
        {
            size_t lEnd = asName.find('/', lStart);
            if (lEnd == vyr::tString::npos)
                lEnd = asName.size();
            const vyr::tString sStep = asName.substr(lStart, lEnd - lStart);
            if (sStep == ".." || sStep == ".")
                return true;
            lStart = lEnd + 1;
        }
        return false;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("input.mapbatch", apData, alSize);
    const vyr::tStringVec vNames = KazReadMapBatchFile(vyrfuzz::W(sPath));
    const vyr::tStringVec vPieces =
        KazSplitMapBatch(std::string(reinterpret_cast<const char*>(apData), alSize));
    size_t lPiece = 0;
    for (const vyr::tString& sName : vNames)
    {
        if (!KazMapBatchNameIsSafe(sName) || LeavesTheFolder(sName) ||
            sName.find_first_of(" \n\r\t,\\") != vyr::tString::npos)
            abort();
        // The safe names keep the file's order.
        while (lPiece < vPieces.size() && vPieces[lPiece] != sName)
            ++lPiece;
        if (lPiece == vPieces.size())
            abort();
        ++lPiece;
    }
    return 0;
}
