#pragma once
// The base of every file-format loader: the list of file extensions it reads.
#include "system/SystemTypes.h"

namespace vyr
{
    class iResourceLoader
    {
    public:
        iResourceLoader() = default;
        virtual ~iResourceLoader() {}

        iResourceLoader(const iResourceLoader&) = delete;
        iResourceLoader& operator=(const iResourceLoader&) = delete;

        // Lower case, without the dot.
        void AddSupportedExtension(const tString& asExt) { mlstExtensions.push_back(asExt); }
        // Exact match, letter case included.
        bool IsSupported(const tString& asExt) const
        {
            for (tStringList::const_iterator it = mlstExtensions.begin();
                 it != mlstExtensions.end(); ++it)
            {
                if (*it == asExt)
                    return true;
            }
            return false;
        }

        // In the order they were added.
        const tStringList& GetSupportedExtensions() const { return mlstExtensions; }

    private:
        tStringList mlstExtensions;
    };
} // namespace vyr
