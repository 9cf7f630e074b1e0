#pragma once
// Owns the loaders of one kind of resource and picks the one for a file by its extension.
#include <list>

#include "system/SystemTypes.h"

namespace vyr
{
    class iResourceLoader;

    typedef std::list<iResourceLoader*> tResourceLoaderList;
    typedef tResourceLoaderList::iterator tResourceLoaderListIt;

    class iResourceLoaderHandler
    {
    public:
        iResourceLoaderHandler() = default;
        // Deletes every loader.
        virtual ~iResourceLoaderHandler();

        iResourceLoaderHandler(const iResourceLoaderHandler&) = delete;
        iResourceLoaderHandler& operator=(const iResourceLoaderHandler&) = delete;

        // Takes ownership, hands the loader what it needs (SetupLoader) and records its
        // extensions. A null loader is ignored.
        void AddLoader(iResourceLoader* apLoader);

        // The first loader, in adding order, that reads the lower-cased extension of the
        // file; null with an error line when none does.
        iResourceLoader* GetLoaderForFile(const tString& asFileName);
        iResourceLoader* GetLoaderForFile(const tWString& asFileName);

        // Every loader's extensions in adding order, duplicates kept.
        const tStringVec& GetSupportedTypes() const { return mvSupportedTypes; }

    protected:
        virtual void SetupLoader(iResourceLoader* apLoader) = 0;

        tStringVec mvSupportedTypes;
        tResourceLoaderList mlstLoaders;
    };
} // namespace vyr
