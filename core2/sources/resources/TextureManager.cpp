/*
 * Loads textures from single bitmaps, six-sided cube maps and numbered animation frames, and
 * shares them by full path or by a made-up key. Each Create method first looks for a loaded
 * texture and adds a user to it; otherwise it loads the bitmaps, has the low-level graphics make a
 * texture, fills it and passes it to AddTexture. AddTexture and Destroy keep the running memory
 * total in step. Bitmaps are temporary and are deleted once the texture is built or has failed.
 */
#include "resources/TextureManager.h"

#include "graphics/Bitmap.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/FileSearcher.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Closes a load bracket on every way out of a Create.
        class cLoadBracket
        {
        public:
            // The manager must outlive the bracket, which calls back into it when the scope ends.
            cLoadBracket(iResourceManager* apManager, const tString& asName) : mpManager(apManager)
            {
                mpManager->BeginLoad(asName);
            }
            ~cLoadBracket() { mpManager->EndLoad(); }

            // A copy would call EndLoad a second time for one BeginLoad.
            cLoadBracket(const cLoadBracket&) = delete;
            cLoadBracket& operator=(const cLoadBracket&) = delete;

        private:
            iResourceManager* mpManager;
        };

        // Empties the list as well, so the caller is not left with pointers to deleted bitmaps.
        void DeleteBitmaps(std::vector<cBitmap*>& avBitmaps)
        {
            for (size_t i = 0; i < avBitmaps.size(); ++i)
                delete avBitmaps[i];
            avBitmaps.clear();
        }
    } // namespace

    cTextureManager::cTextureManager(iLowLevelGraphics* apLowLevelGraphics,
                                     cBitmapLoaderHandler* apBitmapLoaderHandler,
                                     cFileSearcher* apFileSearcher,
                                     iLowLevelResources* apLowLevelResources,
                                     iLowLevelSystem* apLowLevelSystem)
        : iResourceManager(apFileSearcher, apLowLevelResources, apLowLevelSystem),
          mpLowLevelGraphics(apLowLevelGraphics), mpBitmapLoaderHandler(apBitmapLoaderHandler),
          mlMemoryUsage(0)
    {
        // The order matters: CreateCubeMap collects the faces in this order and hands them on as a
        // plain list, so a face is known by its position alone. Index 0 is "_pos_x" and index 5 is
        // "_neg_z".
        mvCubeSideSuffixes.push_back("_pos_x");
        mvCubeSideSuffixes.push_back("_neg_x");
        mvCubeSideSuffixes.push_back("_pos_y");
        mvCubeSideSuffixes.push_back("_neg_y");
        mvCubeSideSuffixes.push_back("_pos_z");
        mvCubeSideSuffixes.push_back("_neg_z");
    }

    cTextureManager::~cTextureManager()
    {
        DestroyAll();
        Log(" Destroyed all textures\n");
    }

    //------------------------------------------------------------------
    // Single files

    iTexture* cTextureManager::Create1D(const tString& asName, bool abUseMipMaps,
                                        eTextureUsage aUsage, unsigned int alSizeDownLevel)
    {
        return CreateSimpleTexture(asName, abUseMipMaps, aUsage, eTextureType_1D, alSizeDownLevel);
    }

    iTexture* cTextureManager::Create2D(const tString& asName, bool abUseMipMaps,
                                        eTextureType aType, eTextureUsage aUsage,
                                        unsigned int alSizeDownLevel)
    {
        return CreateSimpleTexture(asName, abUseMipMaps, aUsage, aType, alSizeDownLevel);
    }

    iTexture* cTextureManager::Create3D(const tString& asName, bool abUseMipMaps,
                                        eTextureUsage aUsage, unsigned int alSizeDownLevel)
    {
        return CreateSimpleTexture(asName, abUseMipMaps, aUsage, eTextureType_3D, alSizeDownLevel);
    }

    // Returns a loaded texture, or null with asFilePath naming the file to load, or null with an
    // empty path when nothing was found. Answers for names without an extension are remembered in
    // m_mapFoundFiles, which saves trying each supported type again.
    iTexture* cTextureManager::FindTexture2D(const tString& asName, tWString& asFilePath)
    {
        static const tStringVec vNoTypes;
        const tStringVec& vTypes = mpBitmapLoaderHandler != nullptr
                                       ? mpBitmapLoaderHandler->GetSupportedTypes()
                                       : vNoTypes;
        const bool bNoExt = mpFileSearcher != nullptr && !HasFileExt(asName);
        // With no path-less texture loaded, the search's answer is the searcher's file, or
        // what is loaded from it.
        if (bNoExt && GetResource(tWString()) == nullptr)
        {
            std::map<tString, cFoundFile>::const_iterator it = m_mapFoundFiles.find(asName);
            // A remembered path counts only while the searcher's revision and the supported types
            // are the same as when it was stored; a change in either could lead to a different
            // file.
            if (it != m_mapFoundFiles.end() &&
                it->second.mlRevision == mpFileSearcher->GetRevision() &&
                it->second.mvTypes == vTypes)
            {
                // Only the path is remembered, not the texture, so a texture destroyed since then
                // simply comes back as null and is loaded again from that path.
                iTexture* pTexture = static_cast<iTexture*>(GetResource(it->second.msPath));
                asFilePath = pTexture != nullptr ? tWString() : it->second.msPath;
                return pTexture;
            }
        }
        iTexture* pTexture =
            static_cast<iTexture*>(FindLoadedResourceAnyExt(asName, vTypes, asFilePath, false));
        // For a loaded texture the path to remember is its own, so the entry is still useful after
        // that texture is gone.
        const tWString& sFound = pTexture != nullptr ? pTexture->GetFullPath() : asFilePath;
        // Failed searches are not remembered; a missing name is searched for again on the next
        // call.
        if (bNoExt && !sFound.empty())
        {
            cFoundFile& found = m_mapFoundFiles[asName];
            found.mlRevision = mpFileSearcher->GetRevision();
            found.mvTypes = vTypes;
            found.msPath = sFound;
        }
        return pTexture;
    }

    // Shared by the 1D, 2D and 3D calls and by dds cube maps. The caller gets a texture with one
    // user added for it, or null after any failure.
    iTexture* cTextureManager::CreateSimpleTexture(const tString& asName, bool abUseMipMaps,
                                                   eTextureUsage aUsage, eTextureType aType,
                                                   unsigned int alSizeDownLevel)
    {
        cLoadBracket bracket(this, asName);

        tWString sPath;
        iTexture* pTexture = FindTexture2D(asName, sPath);
        // A loaded texture is returned as it is. The mipmap, usage, type and size arguments of
        // this call have no effect on it; those of the first load stand.
        if (pTexture != nullptr)
        {
            pTexture->IncUserCount();
            return pTexture;
        }

        if (sPath.empty())
        {
            Error("Couldn't texture '%s'\n", asName.c_str());
            return nullptr;
        }

        cBitmap* pBitmap = mpBitmapLoaderHandler != nullptr
                               ? mpBitmapLoaderHandler->LoadBitmap(sPath, 0)
                               : nullptr;
        if (pBitmap == nullptr)
        {
            Error("Texture manager Couldn't load bitmap '%s'\n", cString::To8Char(sPath).c_str());
            return nullptr;
        }

        pTexture = mpLowLevelGraphics != nullptr
                       ? mpLowLevelGraphics->CreateTexture(asName, aType, aUsage)
                       : nullptr;
        if (pTexture == nullptr)
        {
            Error("Texture manager Couldn't create texture '%s'\n", asName.c_str());
            delete pBitmap;
            return nullptr;
        }
        // The settings go in before CreateFromBitmap, so they are in place when the texture is
        // built. The path is also what a later search compares against to find this texture.
        pTexture->SetFullPath(sPath);
        pTexture->SetUseMipMaps(abUseMipMaps);
        pTexture->SetSizeDownLevel(static_cast<int>(alSizeDownLevel));

        if (!pTexture->CreateFromBitmap(pBitmap))
        {
            delete pTexture;
            delete pBitmap;
            return nullptr;
        }
        // Lights read a plain ramp of a falloff map without a texture lookup.
        pTexture->NoteLinearRamp(pBitmap);

        delete pBitmap;
        AddTexture(pTexture);
        return pTexture;
    }

    //------------------------------------------------------------------
    // Cube maps

    iTexture* cTextureManager::CreateCubeMap(const tString& asName, bool abUseMipMaps,
                                             eTextureUsage aUsage, unsigned int alSizeDownLevel)
    {
        // A dds file is loaded as one bitmap holding the whole cube map, so no separate faces are
        // searched for. The extension is compared in lower case, so "sky.DDS" comes here too.
        if (cString::ToLowerCase(cString::GetFileExt(asName)) == "dds")
        {
            return CreateSimpleTexture(asName, abUseMipMaps, aUsage, eTextureType_CubeMap,
                                       alSizeDownLevel);
        }

        // The extension given is dropped: "sky.tga" becomes "sky", and the faces are "sky_pos_x",
        // "sky_neg_x" and so on with any supported type. The base name is also the table key, so
        // "sky.tga" and "sky.jpg" share one cube map.
        tString sBase = cString::SetFileExt(asName, "");
        tWString sBaseW = cString::To16Char(sBase);

        iTexture* pTexture = static_cast<iTexture*>(GetResource(sBaseW));
        cLoadBracket bracket(this, asName);
        if (pTexture != nullptr)
        {
            pTexture->IncUserCount();
            return pTexture;
        }

        tWStringVec vPaths;
        for (size_t lFace = 0; lFace < mvCubeSideSuffixes.size(); ++lFace)
        {
            tString sFaceName = sBase + mvCubeSideSuffixes[lFace];
            tWString sFacePath;
            if (mpBitmapLoaderHandler != nullptr && mpFileSearcher != nullptr)
            {
                const tStringVec& vTypes = mpBitmapLoaderHandler->GetSupportedTypes();
                // Types are tried in the handler's order until one gives a path. Each face is
                // searched on its own, so the six files may be of different types.
                for (size_t i = 0; i < vTypes.size() && sFacePath.empty(); ++i)
                    sFacePath = mpFileSearcher->GetFilePath(sFaceName + "." + vTypes[i]);
            }
            // One missing face ends the whole request. No bitmap has been loaded at this point, so
            // there is nothing to free.
            if (sFacePath.empty())
            {
                Error("Couldn't find %d-face '%s', for cubemap '%s' in path: '%s'\n",
                      static_cast<int>(lFace), sFaceName.c_str(), sBase.c_str(), asName.c_str());
                return nullptr;
            }
            vPaths.push_back(sFacePath);
        }

        return CreateFromBitmapFiles(vPaths, sBase, sBaseW, eTextureType_CubeMap, aUsage,
                                     abUseMipMaps, alSizeDownLevel,
                                     &iTexture::CreateCubeFromBitmapVec, "cubemap");
    }

    //------------------------------------------------------------------
    // Animations

    iTexture* cTextureManager::CreateAnim(const tString& asName, bool abUseMipMaps,
                                          eTextureType aType, eTextureUsage aUsage,
                                          unsigned int alSizeDownLevel)
    {
        cLoadBracket bracket(this, asName);

        // The first "01" in the name is the one that counts, and it must stand right before the
        // extension. "fire01.jpg" gives position 4, the rest ".jpg" and the animation name
        // "fire.jpg". "lvl01_fire01.jpg" is refused, because the first "01" is followed by
        // "_fire01.jpg".
        int lPos = cString::GetFirstStringPos(asName, "01");
        if (lPos < 0)
        {
            Error("First frame of animation '%s' must contain '01'!\n", asName.c_str());
            return nullptr;
        }

        tString sAfter = asName.substr(static_cast<size_t>(lPos) + 2);
        tString sAnimName = asName.substr(0, static_cast<size_t>(lPos)) + sAfter;
        if (sAfter.empty() || sAfter[0] != '.')
        {
            Error("First frame of animation '%s' must contain '01' before extension!\n",
                  asName.c_str());
            return nullptr;
        }

        tWString sFirstPath;
        if (mpFileSearcher != nullptr)
            sFirstPath = mpFileSearcher->GetFilePath(asName);
        if (sFirstPath.empty())
        {
            Error("First frame of animation '%s' could not be found!\n", asName.c_str());
            return nullptr;
        }

        // Frames of one animation share a folder; the key names the animation inside it.
        tWString sKey =
            cString::GetFilePathW(sFirstPath) + cString::To16Char(cString::GetFileName(sAnimName));
        // The key is the folder of the first frame plus the name without its number, such as
        // "fire.jpg". CreateFromBitmapFiles stores the same key as the texture's full path, which
        // is how this lookup finds it next time.
        iTexture* pTexture = static_cast<iTexture*>(GetResource(sKey));
        if (pTexture != nullptr)
        {
            pTexture->IncUserCount();
            return pTexture;
        }

        tString sFileName = cString::GetFileName(sAnimName);
        tString sStem = cString::SetFileExt(sFileName, "");
        tString sExt = cString::GetFileExt(sFileName);

        tWStringVec vPaths;
        // Numbers have at least two digits: 1 gives "01", 9 gives "09", 10 gives "10" and 100
        // gives "100". The first number without a file ends the animation, so files 01, 02 and 04
        // make two frames. The searcher is not null here, or sFirstPath would have been empty.
        for (int lFrame = 1;; ++lFrame)
        {
            tString sNumber = lFrame < 10 ? "0" + std::to_string(lFrame) : std::to_string(lFrame);
            const tWString& sPath = mpFileSearcher->GetFilePath(sStem + sNumber + "." + sExt);
            if (sPath.empty())
                break;
            vPaths.push_back(sPath);
        }

        if (vPaths.empty())
        {
            Error("No textures found for animation %s\n", sAnimName.c_str());
            return nullptr;
        }

        return CreateFromBitmapFiles(vPaths, sAnimName, sKey, aType, aUsage, abUseMipMaps,
                                     alSizeDownLevel, &iTexture::CreateAnimFromBitmapVec,
                                     "animated texture");
    }

    //------------------------------------------------------------------
    // Users and frames

    void cTextureManager::Destroy(iResourceBase* apResource)
    {
        if (!DropUser(apResource) || KeepForLaterWorld(apResource))
            return;

        iTexture* pTexture = dynamic_cast<iTexture*>(apResource);
        // The size is read while the texture still exists, so this must stay ahead of
        // DeleteResource.
        if (pTexture != nullptr)
            mlMemoryUsage -= pTexture->GetMemorySize();
        DeleteResource(apResource);
    }

    // Does nothing: textures are released through Destroy or DestroyAll.
    void cTextureManager::Unload(iResourceBase* apResource)
    {
        (void)apResource;
    }

    void cTextureManager::Update(float afTimeStep)
    {
        // The cast is unchecked, so the table must hold nothing but textures; AddTexture is what
        // fills it here.
        for (tResourceBaseMapIt it = m_mapResources.begin(); it != m_mapResources.end(); ++it)
            static_cast<iTexture*>(it->second)->Update(afTimeStep);
    }

    // Loads all of the files or none: on the first failure the bitmaps loaded so far are deleted
    // and the list is emptied. On success the bitmaps stand in the order of the paths, and the
    // caller must delete them.
    bool cTextureManager::LoadBitmaps(const tWStringVec& avPaths, std::vector<cBitmap*>& avBitmaps)
    {
        for (size_t i = 0; i < avPaths.size(); ++i)
        {
            cBitmap* pBitmap = mpBitmapLoaderHandler != nullptr
                                   ? mpBitmapLoaderHandler->LoadBitmap(avPaths[i], 0)
                                   : nullptr;
            if (pBitmap == nullptr)
            {
                Error("Couldn't load bitmap '%s'!\n", cString::To8Char(avPaths[i]).c_str());
                DeleteBitmaps(avBitmaps);
                return false;
            }
            avBitmaps.push_back(pBitmap);
        }
        return true;
    }

    // The common end of cube maps and animations. apBuild is the iTexture method that takes the
    // bitmap list, and apWhat is only the word used in error messages. asFullPath is the key the
    // texture will be found by, not necessarily a file.
    iTexture* cTextureManager::CreateFromBitmapFiles(const tWStringVec& avPaths,
                                                     const tString& asName,
                                                     const tWString& asFullPath, eTextureType aType,
                                                     eTextureUsage aUsage, bool abUseMipMaps,
                                                     unsigned int alSizeDownLevel,
                                                     tBuildFromBitmaps apBuild, const char* apWhat)
    {
        std::vector<cBitmap*> vBitmaps;
        if (!LoadBitmaps(avPaths, vBitmaps))
            return nullptr;

        iTexture* pTexture = mpLowLevelGraphics != nullptr
                                 ? mpLowLevelGraphics->CreateTexture(asName, aType, aUsage)
                                 : nullptr;
        if (pTexture == nullptr)
        {
            Error("Couldn't create %s '%s'!\n", apWhat, asName.c_str());
            DeleteBitmaps(vBitmaps);
            return nullptr;
        }
        pTexture->SetFullPath(asFullPath);
        pTexture->SetUseMipMaps(abUseMipMaps);
        pTexture->SetSizeDownLevel(static_cast<int>(alSizeDownLevel));

        // The member pointer picks the build step: CreateCubeFromBitmapVec for cube maps,
        // CreateAnimFromBitmapVec for animations.
        if (!(pTexture->*apBuild)(vBitmaps))
        {
            Error("Couldn't create %s '%s'!\n", apWhat, asName.c_str());
            delete pTexture;
            DeleteBitmaps(vBitmaps);
            return nullptr;
        }

        DeleteBitmaps(vBitmaps);
        AddTexture(pTexture);
        return pTexture;
    }

    // Call this only with a finished texture, since its size is read now and subtracted again in
    // Destroy. The user added here belongs to the caller of the Create method, just as on the
    // paths that find a loaded texture.
    void cTextureManager::AddTexture(iTexture* apTexture)
    {
        mlMemoryUsage += apTexture->GetMemorySize();
        AddResource(apTexture, true, true);
        apTexture->IncUserCount();
    }
} // namespace vyr
