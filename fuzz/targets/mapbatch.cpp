// Map batch files (".mapbatch"): the names read from the file, each of which must be a safe
// map file name that holds none of the separators, in the order the split gives them.
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/DebugMapBatch.h"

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
        if (!KazMapBatchNameIsSafe(sName) ||
            sName.find_first_of(" \n\r\t,") != vyr::tString::npos || sName.find("..") == 0 ||
            sName[0] == '/')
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
