/*
 * Gives fuzz targets a private temporary folder, a way to put input bytes on disk there, and one
 * set of engine modules. The folder and the modules are function-local statics, made on the first
 * call and shared afterwards. Modules() calls Folder() itself, so callers need no set-up order.
 * Failing to make the folder or write an input aborts the process.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "HeadlessGraphics.h"
#include "NullLowLevelSystem.h"
#include "TestSupport.h"
#include "graphics/Graphics.h"
#include "impl/LowLevelResourcesSDL.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/System.h"

namespace vyrfuzz
{
    const std::string& Folder()
    {
        static const std::string sFolder = []
        {
            // mkdtemp replaces the six X characters in place, so the path has to be a writable
            // string.
            std::string sTemplate =
                (std::filesystem::temp_directory_path() / "vyrfuzz-XXXXXX").string();
            if (mkdtemp(sTemplate.data()) == nullptr)
            {
                std::perror("mkdtemp");
                std::abort();
            }
            return sTemplate;
        }();
        return sFolder;
    }

    std::string WriteInput(const std::string& asName, const uint8_t* apData, size_t alSize)
    {
        const std::string sPath = Folder() + "/" + asName;
        FILE* pFile = std::fopen(sPath.c_str(), "wb");
        if (pFile == nullptr)
            std::abort();
        // An empty input skips fwrite, so apData may be null when alSize is 0.
        if (alSize > 0 && std::fwrite(apData, 1, alSize, pFile) != alSize)
            std::abort();
        std::fclose(pFile);
        return sPath;
    }

    vyr::tWString W(const std::string& asPath)
    {
        return vyr::cString::To16Char(asPath);
    }

    void QuietLog()
    {
        vyr::SetLogFile(L"/dev/null");
    }

    const cModules& Modules()
    {
        static const cModules modules = []
        {
            QuietLog();
            // Each static takes pointers to earlier ones, so the declaration order matters;
            // destruction runs in reverse.
            static vyrtest::cNullLowLevelSystem nullSystem;
            static vyr::cSystem system(&nullSystem);
            static vyrtools::cHeadlessGraphics device;
            static vyr::cLowLevelResourcesSDL lowLevelResources(&device);
            static vyr::cGraphics graphics(&device, &lowLevelResources);
            static vyr::cResources resources(&lowLevelResources, &device);
            resources.Init(&graphics, &system, nullptr, nullptr, nullptr, nullptr);
            resources.GetMaterialManager()->SetPhysicsMaterialsOnly(true);
            resources.AddResourceDir(W(Folder()), false, "*.*");
            return cModules{&device, &graphics, &resources};
        }();
        return modules;
    }
} // namespace vyrfuzz
