#pragma once
// A named reverb preset. The device's environment switch is off, so none is ever loaded.
#include "system/SystemTypes.h"

namespace vyr
{
    class iSoundEnvironment
    {
    public:
        virtual ~iSoundEnvironment() {}

        virtual bool CreateFromFile(const tString& asFile)
        {
            (void)asFile;
            return false;
        }

        const tString& GetName() const { return msName; }
        // Lower case.
        const tString& GetFileName() const { return msFileName; }

    protected:
        tString msName;
        tString msFileName;
    };
} // namespace vyr
