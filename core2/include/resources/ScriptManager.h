#pragma once
// The resource manager of scripts: loads script files by name, shares them by path and
// deletes them with their last user.
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cResources;
    class cSystem;
    class iScript;

    class cScriptManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher and low-level resources and the
        // system's low-level system, which compiles the scripts. Neither pointer is owned.
        cScriptManager(cSystem* apSystem, cResources* apResources);
        // Destroys every script still held.
        ~cScriptManager() override;

        // The script of asName with the extension "hps" (replacing any other), with one more
        // user; null when the file is not indexed or does not compile. apOutput, when given,
        // receives the compiler's messages of a new build.
        iScript* CreateScript(const tString& asName, tString* apOutput = nullptr);

        // Releases one user; the script is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

    private:
        cSystem* mpSystem;
        cResources* mpResources;
    };
} // namespace vyr
