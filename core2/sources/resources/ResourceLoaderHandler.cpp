/*
 * Keeps the registered loaders, which it owns and deletes, and finds one for a file by its
 * extension. AddLoader also collects the supported extensions into one list, in the order of
 * registration.
 */
#include "resources/ResourceLoaderHandler.h"

#include "resources/ResourceLoader.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    iResourceLoaderHandler::~iResourceLoaderHandler()
    {
        STLDeleteAll(mlstLoaders);
        mvSupportedTypes.clear();
    }

    void iResourceLoaderHandler::AddLoader(iResourceLoader* apLoader)
    {
        if (apLoader == nullptr)
            return;

        mlstLoaders.push_back(apLoader);
        SetupLoader(apLoader);

        const tStringList& lstExt = apLoader->GetSupportedExtensions();
        mvSupportedTypes.insert(mvSupportedTypes.end(), lstExt.begin(), lstExt.end());
    }

    iResourceLoader* iResourceLoaderHandler::GetLoaderForFile(const tString& asFileName)
    {
        // Lower-casing makes "WALL.DAE" and "wall.dae" find the same loader.
        tString sExt = cString::ToLowerCase(cString::GetFileExt(asFileName));

        for (tResourceLoaderListIt it = mlstLoaders.begin(); it != mlstLoaders.end(); ++it)
        {
            // The first match is returned, so if two loaders support an extension, the one added
            // earlier is used.
            if ((*it)->IsSupported(sExt))
                return *it;
        }

        Error("No loader for file extension '%s' found!\n", sExt.c_str());
        return nullptr;
    }

    iResourceLoader* iResourceLoaderHandler::GetLoaderForFile(const tWString& asFileName)
    {
        return GetLoaderForFile(cString::To8Char(asFileName));
    }
} // namespace vyr
