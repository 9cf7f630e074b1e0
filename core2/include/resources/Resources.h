#pragma once
// The resources module: owns the file searcher, the loader handlers, every resource manager,
// the language file, the registered entity and area loaders, and the XML documents and binary
// buffers it hands out. Content folders are declared here, file names become documents and
// buffers here, and visible texts are translated here.
#include <list>
#include <map>

#include "engine/Updateable.h"
#include "resources/LanguageFile.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAnimationManager;
    class cBinaryBuffer;
    class cBitmapLoaderHandler;
    class cEntFileManager;
    class cFileSearcher;
    class cFontManager;
    class cGpuShaderManager;
    class cGraphics;
    class cGui;
    class cImageManager;
    class cMaterialManager;
    class cMeshLoaderHandler;
    class cMeshManager;
    class cParticleManager;
    class cPhysics;
    class cScene;
    class cScriptManager;
    class cSound;
    class cSoundEntityManager;
    class cSoundManager;
    class cSystem;
    class cTextureManager;
    class cVideoLoaderHandler;
    class cVideoManager;
    class cWorldLoaderHandler;
    class iAreaLoader;
    class iEntityLoader;
    class iLowLevelGraphics;
    class iLowLevelResources;
    class iLowLevelSystem;
    class iResourceManager;
    class iXmlDocument;

    typedef std::list<iResourceManager*> tResourceManagerList;
    typedef tResourceManagerList::iterator tResourceManagerListIt;

    typedef std::map<tString, iEntityLoader*> tEntityLoaderMap;
    typedef tEntityLoaderMap::iterator tEntityLoaderMapIt;

    typedef std::map<tString, iAreaLoader*> tAreaLoaderMap;
    typedef tAreaLoaderMap::iterator tAreaLoaderMapIt;

    class cResources : public iUpdateable, public iResourceDirAdder
    {
    public:
        // Neither pointer is owned. Creates the file searcher; the rest comes with Init.
        cResources(iLowLevelResources* apLowLevelResources, iLowLevelGraphics* apLowLevelGraphics);
        ~cResources() override;

        cResources(const cResources&) = delete;
        cResources& operator=(const cResources&) = delete;

        // Creates the loader handlers, the managers and the loaders. Called once, after the
        // given modules exist and before any of them is initialised with this module.
        void Init(cGraphics* apGraphics, cSystem* apSystem, cSound* apSound, cScene* apScene,
                  cGui* apGui, cPhysics* apPhysics);

        // Updates the managers in creation order.
        void Update(float afTimeStep) override;

        // Indexes the folder in the file searcher. Always true.
        bool AddResourceDir(const tWString& asDir, bool abAddSubDirs = false,
                            const tString& asMask = "*.*") override;
        void ClearResourceDirs();
        // Reads a resource folder list file, opened by the path given (not searched for).
        // False with an error line when it cannot be read; folders added before stay.
        bool LoadResourceDirsFile(const tString& asFile);

        // The document of the file the searcher finds for asName, or null with an error line.
        // It stays with this module until DestroyXmlDocument; documents never given back are
        // deleted with the module.
        iXmlDocument* LoadXmlDocument(const tString& asName);
        // Deletes the document, also one this module did not hand out; null is ignored.
        void DestroyXmlDocument(iXmlDocument* apDoc);

        // The same as the two above, for binary buffers.
        cBinaryBuffer* LoadBinaryBuffer(const tString& asName);
        void DestroyBinaryBuffer(cBinaryBuffer* apBuffer);

        // Several files add up; the first one that defines an entry wins.
        bool AddLanguageFile(const tString& asFile, bool abAddResourceDirs);
        // The entry's text; an empty text when it is missing (with a warning) or when no
        // language file is loaded. The reference stays valid until ClearTranslations.
        const tWString& Translate(const tString& asCategory, const tString& asEntry);
        void ClearTranslations();

        // Takes ownership. A loader whose name is already registered is not found by name;
        // it is kept (and deleted with the module) so that it may still serve as the
        // default. Null is ignored.
        void AddEntityLoader(iEntityLoader* apLoader, bool abSetAsDefault);
        void AddAreaLoader(iAreaLoader* apLoader, bool abSetAsDefault);
        // The loader of exactly that type; otherwise a warning and the default loader, or null.
        iEntityLoader* GetEntityLoader(const tString& asType);
        iAreaLoader* GetAreaLoader(const tString& asType);

        // Meshes, materials (with their programs) and textures that a destroyed world leaves
        // without users stay loaded for the worlds loaded after it. They are freed once more than
        // alLoads world loads have ended without taking them up again (1 at the start, so a
        // change of map and back reads and compiles nothing twice), or on
        // DestroyUnusedWorldResources. Negative counts are taken as 0.
        void SetUnusedWorldResourceLoads(int alLoads)
        {
            mlUnusedWorldResourceLoads = alLoads < 0 ? 0 : alLoads;
        }
        int GetUnusedWorldResourceLoads() const { return mlUnusedWorldResourceLoads; }
        // Bracket the destruction of a world (the scene does this); they nest.
        void BeginWorldUnload();
        void EndWorldUnload();
        // Called by the world loader handler when a world load has ended, loaded or not.
        void WorldLoadEnded();
        // Frees now every mesh, material and texture kept from earlier worlds that nothing uses.
        void DestroyUnusedWorldResources();

        cFileSearcher* GetFileSearcher() const { return mpFileSearcher; }
        iLowLevelResources* GetLowLevel() const { return mpLowLevelResources; }
        iLowLevelSystem* GetLowLevelSystem() const { return mpLowLevelSystem; }

        cImageManager* GetImageManager() const { return mpImageManager; }
        cGpuShaderManager* GetGpuShaderManager() const { return mpGpuShaderManager; }
        cParticleManager* GetParticleManager() const { return mpParticleManager; }
        cSoundManager* GetSoundManager() const { return mpSoundManager; }
        cFontManager* GetFontManager() const { return mpFontManager; }
        cScriptManager* GetScriptManager() const { return mpScriptManager; }
        cTextureManager* GetTextureManager() const { return mpTextureManager; }
        cMaterialManager* GetMaterialManager() const { return mpMaterialManager; }
        cMeshManager* GetMeshManager() const { return mpMeshManager; }
        cSoundEntityManager* GetSoundEntityManager() const { return mpSoundEntityManager; }
        cAnimationManager* GetAnimationManager() const { return mpAnimationManager; }
        cVideoManager* GetVideoManager() const { return mpVideoManager; }
        cEntFileManager* GetEntFileManager() const { return mpEntFileManager; }

        cMeshLoaderHandler* GetMeshLoaderHandler() const { return mpMeshLoaderHandler; }
        cBitmapLoaderHandler* GetBitmapLoaderHandler() const { return mpBitmapLoaderHandler; }
        cWorldLoaderHandler* GetWorldLoaderHandler() const { return mpWorldLoaderHandler; }
        cVideoLoaderHandler* GetVideoLoaderHandler() const { return mpVideoLoaderHandler; }

        // Documents and buffers handed out and not given back yet.
        const std::list<iXmlDocument*>& GetXmlDocuments() const { return mlstXmlDocuments; }
        const std::list<cBinaryBuffer*>& GetBinaryBuffers() const { return mlstBinBuffers; }

    private:
        void AddManager(iResourceManager* apManager) { mlstManagers.push_back(apManager); }

        iLowLevelResources* mpLowLevelResources;
        iLowLevelGraphics* mpLowLevelGraphics;
        iLowLevelSystem* mpLowLevelSystem;
        cFileSearcher* mpFileSearcher;
        tResourceManagerList mlstManagers;

        cImageManager* mpImageManager;
        cGpuShaderManager* mpGpuShaderManager;
        cParticleManager* mpParticleManager;
        cSoundManager* mpSoundManager;
        cFontManager* mpFontManager;
        cScriptManager* mpScriptManager;
        cTextureManager* mpTextureManager;
        cMaterialManager* mpMaterialManager;
        cSoundEntityManager* mpSoundEntityManager;
        cAnimationManager* mpAnimationManager;
        cVideoManager* mpVideoManager;
        cEntFileManager* mpEntFileManager;

        cLanguageFile* mpLanguageFile;
        int mlUnusedWorldResourceLoads = 1;

        cMeshManager* mpMeshManager;
        cMeshLoaderHandler* mpMeshLoaderHandler;
        cBitmapLoaderHandler* mpBitmapLoaderHandler;
        cWorldLoaderHandler* mpWorldLoaderHandler;
        cVideoLoaderHandler* mpVideoLoaderHandler;

        tEntityLoaderMap m_mapEntityLoaders;
        iEntityLoader* mpDefaultEntityLoader;
        tAreaLoaderMap m_mapAreaLoaders;
        iAreaLoader* mpDefaultAreaLoader;
        // Loaders handed over under a name already taken: never found by name, but owned.
        std::list<iEntityLoader*> mlstDuplicateEntityLoaders;
        std::list<iAreaLoader*> mlstDuplicateAreaLoaders;

        std::list<iXmlDocument*> mlstXmlDocuments;
        std::list<cBinaryBuffer*> mlstBinBuffers;

        tWString mwsEmptyText;
    };
} // namespace vyr
