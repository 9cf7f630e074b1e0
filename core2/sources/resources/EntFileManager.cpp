/*
 * Loads .ent XML files as cached resources. CreateEntFile first asks for an already loaded file
 * under the normalised name and parses one from disk only if there is none; each successful call
 * adds a user, to be given back through Destroy. Each cEntFile owns its XML document and deletes
 * it.
 */
#include "resources/EntFileManager.h"

#include "resources/LowLevelResources.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    cEntFile::cEntFile(const tString& asName, const tWString& asFullPath,
                       iLowLevelResources* apLowLevelResources)
        : iResourceBase(asName, asFullPath, 0),
          mpXmlDoc(apLowLevelResources->CreateXmlDocument(asName))
    {
    }

    cEntFile::~cEntFile()
    {
        delete mpXmlDoc;
    }

    bool cEntFile::CreateFromFile()
    {
        // The document's reader checks the nesting depth before it parses.
        return mpXmlDoc->CreateFromFile(GetFullPath());
    }

    //------------------------------------------------------------------

    cEntFileManager::cEntFileManager(cResources* apResources)
        : iResourceManager(apResources->GetFileSearcher(), apResources->GetLowLevel(),
                           apResources->GetLowLevelSystem()),
          mpResources(apResources)
    {
    }

    cEntFileManager::~cEntFileManager()
    {
        // Called here because a virtual call made from the base destructor would no longer reach
        // this class's Destroy.
        DestroyAll();
        Log(" Done with ent files\n");
    }

    cEntFile* cEntFileManager::CreateEntFile(const tString& asName)
    {
        // Lower case and a fixed extension let Lamp, lamp.ent and LAMP.ENT share one cached file.
        const tString sName = cString::SetFileExt(cString::ToLowerCase(asName), "ent");
        tWString sPath;
        BeginLoad(asName);
        cEntFile* pFile = static_cast<cEntFile*>(FindLoadedResource(sName, sPath));
        // FindLoadedResource fills sPath; an empty path with no resource means the file was not
        // found.
        if (pFile == nullptr && !sPath.empty())
        {
            pFile = new cEntFile(sName, sPath, mpLowLevelResources);
            if (!pFile->CreateFromFile())
            {
                // Nothing is kept, so the next request reads the file again.
                Error("Couldn't load entity file '%s'!\n", cString::To8Char(sPath).c_str());
                delete pFile;
                EndLoad();
                return nullptr;
            }
            // Registered only after the parse succeeded, so a broken file never enters the cache.
            AddResource(pFile);
        }

        if (pFile != nullptr)
            pFile->IncUserCount();
        else
            Error("Couldn't create ent file '%s'\n", sName.c_str());

        EndLoad();
        return pFile;
    }

    void cEntFileManager::Destroy(iResourceBase* apResource)
    {
        ReleaseResource(apResource);
    }
} // namespace vyr
