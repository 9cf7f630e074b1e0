/*
 * Owns the file searcher, the loader handlers, the resource managers, the entity and area loaders,
 * the translations, and the XML documents and binary buffers it loads. The constructor makes only
 * the file searcher; Init builds the handlers first, then the managers that use them, and then
 * registers the loaders. Around a world change, releases made between BeginWorldUnload and
 * EndWorldUnload may keep meshes, materials and textures loaded, and WorldLoadEnded later frees
 * those that stayed unused. The destructor takes everything down in an order that lets managers
 * still reach what they were given.
 */
#include "resources/Resources.h"

#include "resources/AnimationManager.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/EntFileManager.h"
#include "resources/FileSearcher.h"
#include "resources/FontManager.h"
#include "resources/GpuShaderManager.h"
#include "resources/ImageManager.h"
#include "resources/LowLevelResources.h"
#include "resources/MapDataLoader.h"
#include "resources/MaterialManager.h"
#include "resources/MeshLoaderHandler.h"
#include "resources/MeshManager.h"
#include "resources/ParticleManager.h"
#include "resources/ResourceBase.h"
#include "resources/ScriptManager.h"
#include "resources/SoundEntityManager.h"
#include "resources/SoundManager.h"
#include "resources/TextureManager.h"
#include "resources/VideoLoaderHandler.h"
#include "resources/VideoManager.h"
#include "resources/WorldLoaderHandler.h"
#include "resources/WorldLoaderVyrMap.h"
#include "resources/XmlDocument.h"
#include "system/BinaryBuffer.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/System.h"

namespace vyr
{
    namespace
    {
        const char* const kDivider = "--------------------------------------------------------\n";

        // The first loader of a name is the one found by name; a later one of the same name is
        // still owned, since the caller handed it over and it may be the default.
        template <class MAP, class LIST, class LOADER>
        void AddLoader(MAP& a_mapLoaders, LIST& alstDuplicates, LOADER* apLoader)
        {
            // With two loaders of the same name, the first goes into the map and the second into
            // alstDuplicates. insert() leaves the first in place and result.first points to it.
            std::pair<typename MAP::iterator, bool> result =
                a_mapLoaders.insert(typename MAP::value_type(apLoader->GetName(), apLoader));
            // The same loader added twice is already owned by the map. Listing it again would make
            // the destructor delete it twice.
            if (!result.second && result.first->second != apLoader)
            {
                for (typename LIST::iterator it = alstDuplicates.begin();
                     it != alstDuplicates.end(); ++it)
                {
                    if (*it == apLoader)
                        return;
                }
                // Reached only when the loader is in neither container, so each loader has exactly
                // one owner.
                alstDuplicates.push_back(apLoader);
            }
        }
    } // namespace

    // The file searcher exists from here on, so resource folders can be added before Init. The
    // managers and handlers stay null until Init runs.
    cResources::cResources(iLowLevelResources* apLowLevelResources,
                           iLowLevelGraphics* apLowLevelGraphics)
        : iUpdateable("Resources"), mpLowLevelResources(apLowLevelResources),
          mpLowLevelGraphics(apLowLevelGraphics), mpLowLevelSystem(nullptr),
          mpFileSearcher(new cFileSearcher()), mpImageManager(nullptr), mpGpuShaderManager(nullptr),
          mpParticleManager(nullptr), mpSoundManager(nullptr), mpFontManager(nullptr),
          mpScriptManager(nullptr), mpTextureManager(nullptr), mpMaterialManager(nullptr),
          mpSoundEntityManager(nullptr), mpAnimationManager(nullptr), mpVideoManager(nullptr),
          mpEntFileManager(nullptr), mpLanguageFile(nullptr), mpMeshManager(nullptr),
          mpMeshLoaderHandler(nullptr), mpBitmapLoaderHandler(nullptr),
          mpWorldLoaderHandler(nullptr), mpVideoLoaderHandler(nullptr),
          mpDefaultEntityLoader(nullptr), mpDefaultAreaLoader(nullptr)
    {
    }

    // Deletion runs from users to what they use: managers first, then the file searcher and the
    // loader handlers that many of them were given in Init. Deleting a pointer that is still null
    // does nothing, so this also works when Init was never called.
    cResources::~cResources()
    {
        Log("Exiting Resources Module\n");
        Log("%s", kDivider);

        // The map and the duplicate list never hold the same loader, so together they delete each
        // one once. The default pointers own nothing and are only reset.
        STLMapDeleteAll(m_mapEntityLoaders);
        STLDeleteAll(mlstDuplicateEntityLoaders);
        STLMapDeleteAll(m_mapAreaLoaders);
        STLDeleteAll(mlstDuplicateAreaLoaders);
        mpDefaultEntityLoader = nullptr;
        mpDefaultAreaLoader = nullptr;

        // Covers the documents and buffers that callers did not hand back through
        // DestroyXmlDocument or DestroyBinaryBuffer.
        STLDeleteAll(mlstXmlDocuments);
        STLDeleteAll(mlstBinBuffers);

        // Fonts release atlas images and scripts may hold anything, so they go first; the
        // image and texture managers outlive every manager whose resources draw.
        delete mpFontManager;
        delete mpScriptManager;
        delete mpParticleManager;
        delete mpSoundManager;
        delete mpMeshManager;
        delete mpMaterialManager;
        delete mpGpuShaderManager;
        delete mpImageManager;
        delete mpTextureManager;
        delete mpSoundEntityManager;
        delete mpAnimationManager;
        delete mpVideoManager;
        delete mpEntFileManager;
        mpFontManager = nullptr;
        mpScriptManager = nullptr;
        mpParticleManager = nullptr;
        mpSoundManager = nullptr;
        mpMeshManager = nullptr;
        mpMaterialManager = nullptr;
        mpGpuShaderManager = nullptr;
        mpImageManager = nullptr;
        mpTextureManager = nullptr;
        mpSoundEntityManager = nullptr;
        mpAnimationManager = nullptr;
        mpVideoManager = nullptr;
        mpEntFileManager = nullptr;

        Log(" All resources deleted\n");

        // Managers hold this pointer for their lookups, so it has to outlive them.
        delete mpFileSearcher;
        mpFileSearcher = nullptr;

        // The image, font, texture and video managers were built with pointers to these handlers,
        // which is why the handlers go after them.
        delete mpMeshLoaderHandler;
        delete mpBitmapLoaderHandler;
        delete mpWorldLoaderHandler;
        delete mpVideoLoaderHandler;
        mpMeshLoaderHandler = nullptr;
        mpBitmapLoaderHandler = nullptr;
        mpWorldLoaderHandler = nullptr;
        mpVideoLoaderHandler = nullptr;

        delete mpLanguageFile;
        mpLanguageFile = nullptr;

        // The list only borrows its pointers, and the managers behind them are already deleted, so
        // it is emptied without touching them.
        mlstManagers.clear();
        Log("%s\n", kDivider);
    }

    //------------------------------------------------------------------

    void cResources::Init(cGraphics* apGraphics, cSystem* apSystem, cSound* apSound,
                          cScene* apScene, cGui* apGui, cPhysics* apPhysics)
    {
        Log("Initializing Resources Module\n");
        Log("%s", kDivider);

        // The managers' bases are built from it, so it must be set before they are made.
        mpLowLevelSystem = apSystem != nullptr ? apSystem->GetLowLevel() : nullptr;

        Log(" Creating loader handlers \n");
        // The handlers come before the managers because several managers take a handler in their
        // constructor.
        mpMeshLoaderHandler = new cMeshLoaderHandler(this, apScene);
        mpBitmapLoaderHandler = new cBitmapLoaderHandler(this, apGraphics);
        mpWorldLoaderHandler = new cWorldLoaderHandler(this, apGraphics, apScene, apPhysics);
        mpVideoLoaderHandler = new cVideoLoaderHandler(this, apGraphics, mpLowLevelGraphics);

        Log(" Creating resource managers\n");
        // Has to exist before the font manager, which is given this pointer.
        mpImageManager = new cImageManager(mpLowLevelGraphics, mpBitmapLoaderHandler,
                                           mpFileSearcher, mpLowLevelResources, mpLowLevelSystem);
        AddManager(mpImageManager);
        mpGpuShaderManager = new cGpuShaderManager(mpFileSearcher, mpLowLevelGraphics,
                                                   mpLowLevelResources, mpLowLevelSystem);
        AddManager(mpGpuShaderManager);
        mpParticleManager = new cParticleManager(apGraphics, this);
        AddManager(mpParticleManager);
        mpSoundManager = new cSoundManager(apSound, this);
        AddManager(mpSoundManager);
        mpFontManager =
            new cFontManager(mpLowLevelGraphics, apGui, mpImageManager, mpBitmapLoaderHandler,
                             mpFileSearcher, mpLowLevelResources, mpLowLevelSystem);
        AddManager(mpFontManager);
        mpScriptManager = new cScriptManager(apSystem, this);
        AddManager(mpScriptManager);
        mpTextureManager =
            new cTextureManager(mpLowLevelGraphics, mpBitmapLoaderHandler, mpFileSearcher,
                                mpLowLevelResources, mpLowLevelSystem);
        AddManager(mpTextureManager);
        mpMaterialManager = new cMaterialManager(apGraphics, this);
        AddManager(mpMaterialManager);
        // Only textures, materials and meshes outlive a world unload without users. A manager
        // added to this group must also be added to WorldLoadEnded and
        // DestroyUnusedWorldResources, or its kept resources would not be counted or freed there.
        mpTextureManager->SetKeepsUnusedAcrossLoads(true);
        mpMaterialManager->SetKeepsUnusedAcrossLoads(true);
        mpMeshManager = new cMeshManager(apGraphics, this);
        AddManager(mpMeshManager);
        mpMeshManager->SetKeepsUnusedAcrossLoads(true);
        mpSoundEntityManager = new cSoundEntityManager(apSound, this);
        AddManager(mpSoundEntityManager);
        mpAnimationManager = new cAnimationManager(apGraphics, this);
        AddManager(mpAnimationManager);
        mpVideoManager = new cVideoManager(mpVideoLoaderHandler, mpFileSearcher,
                                           mpLowLevelResources, mpLowLevelSystem);
        AddManager(mpVideoManager);
        mpEntFileManager = new cEntFileManager(this);
        AddManager(mpEntFileManager);

        // The mesh loaders pick up the managers when they are added, so this comes last.
        Log(" Adding loaders to handlers \n");
        // Without low level resources no bitmap, mesh or video loaders are registered, but the map
        // loader below is still added.
        if (mpLowLevelResources != nullptr)
        {
            mpLowLevelResources->AddBitmapLoaders(mpBitmapLoaderHandler);
            mpLowLevelResources->AddMeshLoaders(mpMeshLoaderHandler);
            mpLowLevelResources->AddVideoLoaders(mpVideoLoaderHandler);
        }
        mpWorldLoaderHandler->AddLoader(new cWorldLoaderVyrMap());

        Log("%s\n", kDivider);
    }

    // The depth is static in iResourceManager, so one call switches every manager over. Each call
    // needs its own EndWorldUnload, or later releases would go on keeping resources.
    void cResources::BeginWorldUnload()
    {
        iResourceManager::BeginWorldUnload();
    }

    void cResources::EndWorldUnload()
    {
        iResourceManager::EndWorldUnload();
    }

    // Ages the resources that were kept when a world was unloaded. With mlUnusedWorldResourceLoads
    // at 1, a mesh left unused stays after the first load that ends (1 > 1 is false) and is freed
    // after the second (2 > 1).
    void cResources::WorldLoadEnded()
    {
        // Meshes first, then materials: freeing each lets go of what the next holds.
        if (mpMeshManager != nullptr)
            mpMeshManager->CountWorldLoad(mlUnusedWorldResourceLoads);
        if (mpMaterialManager != nullptr)
            mpMaterialManager->CountWorldLoad(mlUnusedWorldResourceLoads);
        if (mpTextureManager != nullptr)
            mpTextureManager->CountWorldLoad(mlUnusedWorldResourceLoads);
    }

    // Frees the kept resources now instead of waiting for more loads, in the same order as
    // WorldLoadEnded and for the same reason. Resources that have users again are left alone.
    void cResources::DestroyUnusedWorldResources()
    {
        if (mpMeshManager != nullptr)
            mpMeshManager->DestroyKeptResources();
        if (mpMaterialManager != nullptr)
            mpMaterialManager->DestroyKeptResources();
        if (mpTextureManager != nullptr)
            mpTextureManager->DestroyKeptResources();
    }

    // Managers are updated in the order in which they stand in mlstManagers.
    void cResources::Update(float afTimeStep)
    {
        for (tResourceManagerListIt it = mlstManagers.begin(); it != mlstManagers.end(); ++it)
            (*it)->Update(afTimeStep);
    }

    //------------------------------------------------------------------

    bool cResources::AddResourceDir(const tWString& asDir, bool abAddSubDirs, const tString& asMask)
    {
        mpFileSearcher->AddDirectory(asDir, asMask, abAddSubDirs);
        // Uses the same switch as the load messages of the managers, so folder messages appear
        // only when resource logging is on.
        if (iResourceBase::mbLogCreateAndDelete)
            Log(" Added resource directory '%s'\n", cString::To8Char(asDir).c_str());
        return true;
    }

    void cResources::ClearResourceDirs()
    {
        mpFileSearcher->ClearDirectories();
    }

    // Reads a list of folders and adds each one to the file searcher. The document is needed only
    // during this call, so it is deleted here and does not enter mlstXmlDocuments.
    bool cResources::LoadResourceDirsFile(const tString& asFile)
    {
        iXmlDocument* pDoc =
            mpLowLevelResources != nullptr ? mpLowLevelResources->CreateXmlDocument("") : nullptr;
        // asFile is opened as a path and not looked up by name, since this file is what supplies
        // the folders to search.
        if (pDoc == nullptr || !pDoc->CreateFromFile(cString::To16Char(asFile)))
        {
            Error("Couldn't load XML file '%s'!\n", asFile.c_str());
            // pDoc is null here when no document could be created, and deleting null is allowed.
            delete pDoc;
            return false;
        }

        cXmlNodeListIterator it = pDoc->GetChildIterator();
        while (it.HasNext())
        {
            cXmlElement* pDir = it.Next()->ToElement();
            // Child nodes that are not elements give null and are skipped.
            if (pDir == nullptr)
                continue;

            tString sPath = pDir->GetAttributeString("Path", "");
            if (sPath.empty())
                continue;
            bool bAddSubDirs = pDir->GetAttributeBool("AddSubDirs", false);

            // Folders are relative to the working folder, also when written as "/maps".
            if (sPath[0] == '/' || sPath[0] == '\\')
                sPath = sPath.substr(1);

            AddResourceDir(cString::To16Char(sPath), bAddSubDirs, "*.*");
        }

        delete pDoc;
        return true;
    }

    //------------------------------------------------------------------

    iXmlDocument* cResources::LoadXmlDocument(const tString& asName)
    {
        // An empty path means that no added folder has the file. This is reported apart from a
        // file that was found but could not be parsed.
        tWString sPath = mpFileSearcher->GetFilePath(asName);
        if (sPath.empty())
        {
            Error("Could not load XML document '%s'\n", asName.c_str());
            return nullptr;
        }

        iXmlDocument* pDoc =
            mpLowLevelResources != nullptr ? mpLowLevelResources->CreateXmlDocument("") : nullptr;
        if (pDoc == nullptr || !pDoc->CreateFromFile(sPath))
        {
            Error("Could not parse/load XML from %s\n", cString::To8Char(sPath).c_str());
            delete pDoc;
            return nullptr;
        }

        // Listed only after it has loaded, so the failure branch above can delete it without
        // leaving an entry behind.
        mlstXmlDocuments.push_back(pDoc);
        return pDoc;
    }

    void cResources::DestroyXmlDocument(iXmlDocument* apDoc)
    {
        if (apDoc == nullptr)
            return;
        STLFindAndDelete(mlstXmlDocuments, apDoc);
    }

    // Follows the same ownership rule as LoadXmlDocument: the buffer belongs to this object until
    // DestroyBinaryBuffer or the destructor deletes it.
    cBinaryBuffer* cResources::LoadBinaryBuffer(const tString& asName)
    {
        tWString sPath = mpFileSearcher->GetFilePath(asName);
        if (sPath.empty())
        {
            Error("Could not find filepath for binary buffer '%s'\n", asName.c_str());
            return nullptr;
        }

        cBinaryBuffer* pBuffer = new cBinaryBuffer(sPath);
        // The constructor is only given the path; Load reports whether the data could be read. A
        // failed buffer is not in the list yet and is deleted here.
        if (!pBuffer->Load())
        {
            Error("Could not load binary file from %s\n", cString::To8Char(sPath).c_str());
            delete pBuffer;
            return nullptr;
        }

        mlstBinBuffers.push_back(pBuffer);
        return pBuffer;
    }

    void cResources::DestroyBinaryBuffer(cBinaryBuffer* apBuffer)
    {
        if (apBuffer == nullptr)
            return;
        STLFindAndDelete(mlstBinBuffers, apBuffer);
    }

    //------------------------------------------------------------------

    bool cResources::AddLanguageFile(const tString& asFile, bool abAddResourceDirs)
    {
        // Created on first use and then shared, so further files add to the same set of
        // translations until ClearTranslations.
        if (mpLanguageFile == nullptr)
            mpLanguageFile = new cLanguageFile(this);
        return mpLanguageFile->AddFromFile(asFile, abAddResourceDirs);
    }

    // Returns a reference, so the text for the case without a language file has to be a lasting
    // object and not a temporary. Copy the result if it is needed after ClearTranslations.
    const tWString& cResources::Translate(const tString& asCategory, const tString& asEntry)
    {
        if (mpLanguageFile == nullptr)
            return mwsEmptyText;
        return mpLanguageFile->Translate(asCategory, asEntry);
    }

    void cResources::ClearTranslations()
    {
        delete mpLanguageFile;
        // Reset to null so that Translate falls back to the empty text and the next
        // AddLanguageFile starts a fresh set.
        mpLanguageFile = nullptr;
    }

    //------------------------------------------------------------------

    void cResources::AddEntityLoader(iEntityLoader* apLoader, bool abSetAsDefault)
    {
        if (apLoader == nullptr)
            return;
        AddLoader(m_mapEntityLoaders, mlstDuplicateEntityLoaders, apLoader);
        // The latest loader added as default replaces the earlier default, which stays owned and
        // can still be found by name if it is in the map.
        if (abSetAsDefault)
            mpDefaultEntityLoader = apLoader;
    }

    void cResources::AddAreaLoader(iAreaLoader* apLoader, bool abSetAsDefault)
    {
        if (apLoader == nullptr)
            return;
        AddLoader(m_mapAreaLoaders, mlstDuplicateAreaLoaders, apLoader);
        if (abSetAsDefault)
            mpDefaultAreaLoader = apLoader;
    }

    // An unknown type gives a warning and the default loader. Without a default the result is
    // null, so callers have to check it.
    iEntityLoader* cResources::GetEntityLoader(const tString& asType)
    {
        tEntityLoaderMapIt it = m_mapEntityLoaders.find(asType);
        if (it != m_mapEntityLoaders.end())
            return it->second;

        Warning("No loader for type '%s' found!\n", asType.c_str());
        if (mpDefaultEntityLoader != nullptr)
            Log("Using default loader!\n");
        return mpDefaultEntityLoader;
    }

    // Works like GetEntityLoader, but with its own map and default, so the same type name can
    // stand for an entity loader and an area loader.
    iAreaLoader* cResources::GetAreaLoader(const tString& asType)
    {
        tAreaLoaderMapIt it = m_mapAreaLoaders.find(asType);
        if (it != m_mapAreaLoaders.end())
            return it->second;

        Warning("No loader for area type '%s' found!\n", asType.c_str());
        // Logged only when there is a default to use; otherwise the warning stands alone and null
        // is returned.
        if (mpDefaultAreaLoader != nullptr)
            Log("Using default loader!\n");
        return mpDefaultAreaLoader;
    }
} // namespace vyr
