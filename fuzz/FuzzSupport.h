#pragma once
// What the fuzz targets share: a private folder for the input files, the engine log sent to
// nowhere, and the engine modules a content reader needs, made once per process over a
// device without a window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "system/SystemTypes.h"

namespace vyr
{
    class cResources;
    class cGraphics;
    class iLowLevelGraphics;
} // namespace vyr

namespace vyrfuzz
{
    // The process's own folder (made on first use, under TMPDIR).
    const std::string& Folder();

    // Writes the input to asName in the folder and gives its full path.
    std::string WriteInput(const std::string& asName, const uint8_t* apData, size_t alSize);

    // The wide form of a path, as the engine's readers take it.
    vyr::tWString W(const std::string& asPath);

    // Sends the log to /dev/null (a run makes millions of failure lines).
    void QuietLog();

    // Low-level system, system, resources and graphics over the no-op device, with the
    // folder indexed and materials read as physics-only. Made on first use, kept to exit.
    struct cModules
    {
        vyr::iLowLevelGraphics* mpDevice;
        vyr::cGraphics* mpGraphics;
        vyr::cResources* mpResources;
    };
    const cModules& Modules();
} // namespace vyrfuzz
