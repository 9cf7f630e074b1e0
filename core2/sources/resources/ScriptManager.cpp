/*
 * Creates scripts by name and shares one object among callers that ask for the same file.
 * CreateScript turns the name into an hps file name, looks for a loaded script or a path, and
 * compiles the file only when nothing is loaded yet. Callers get a counted user and hand it back
 * through Destroy.
 */
#include "resources/ScriptManager.h"

#include "resources/Resources.h"
#include "system/LowLevelSystem.h"
#include "system/Script.h"
#include "system/String.h"
#include "system/System.h"

namespace vyr
{
    cScriptManager::cScriptManager(cSystem* apSystem, cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apSystem != nullptr ? apSystem->GetLowLevel() : nullptr),
          mpSystem(apSystem), mpResources(apResources)
    {
    }

    cScriptManager::~cScriptManager()
    {
        DestroyAll();
        Log(" Done with scripts\n");
    }

    iScript* cScriptManager::CreateScript(const tString& asName, tString* apOutput)
    {
        BeginLoad(asName);

        tString sName = cString::SetFileExt(asName, "hps");
        tWString sPath;
        iScript* pScript = static_cast<iScript*>(FindLoadedResource(sName, sPath));

        // The search has three outcomes: a loaded script, a path to a file not loaded yet, or
        // neither, which is an error.
        if (pScript != nullptr)
        {
            pScript->IncUserCount();
        }
        else if (!sPath.empty())
        {
            if (mpLowLevelSystem != nullptr)
                pScript = mpLowLevelSystem->CreateScript(sName);
            if (pScript == nullptr)
            {
                Error("Couldn't create script '%s'\n", sName.c_str());
            }
            else if (pScript->CreateFromFile(sPath, apOutput))
            {
                // The script enters the table only after it has been built, so a failed one can be
                // deleted here without leaving an entry behind.
                AddResource(pScript);
                pScript->IncUserCount();
            }
            else
            {
                // The script has logged why.
                delete pScript;
                pScript = nullptr;
            }
        }
        else
        {
            Error("Couldn't create script '%s'\n", sName.c_str());
        }

        EndLoad();
        return pScript;
    }

    void cScriptManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }
} // namespace vyr
