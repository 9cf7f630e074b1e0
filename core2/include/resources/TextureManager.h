#pragma once
// The resource manager of textures loaded from image files. Textures are shared by full path:
// a second request returns the loaded texture with one more user. Besides single images it
// builds cube maps from six face files (name_pos_x ... name_neg_z) and animations from
// numbered frame files (name01, name02, ...), counts their memory and runs their animation.
#include <map>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBitmap;
    class cBitmapLoaderHandler;
    class iLowLevelGraphics;
    class iResourceBase;
    class iTexture;

    class cTextureManager : public iResourceManager
    {
    public:
        // apLowLevelGraphics makes the textures, apBitmapLoaderHandler loads the image files
        // (its extension order is the order names without extension are tried in). None of
        // the pointers is owned.
        cTextureManager(iLowLevelGraphics* apLowLevelGraphics,
                        cBitmapLoaderHandler* apBitmapLoaderHandler, cFileSearcher* apFileSearcher,
                        iLowLevelResources* apLowLevelResources, iLowLevelSystem* apLowLevelSystem);
        // Destroys every texture still held.
        ~cTextureManager();

        // Each Create returns the texture with one more user, or null with an error line.
        // abUseMipMaps and alSizeDownLevel only affect a texture that is not loaded yet.
        iTexture* Create1D(const tString& asName, bool abUseMipMaps,
                           eTextureUsage aUsage = eTextureUsage_Normal,
                           unsigned int alSizeDownLevel = 0);
        iTexture* Create2D(const tString& asName, bool abUseMipMaps,
                           eTextureType aType = eTextureType_2D,
                           eTextureUsage aUsage = eTextureUsage_Normal,
                           unsigned int alSizeDownLevel = 0);
        iTexture* Create3D(const tString& asName, bool abUseMipMaps,
                           eTextureUsage aUsage = eTextureUsage_Normal,
                           unsigned int alSizeDownLevel = 0);
        // A "dds" name is one file holding the six faces; any other name is the base of six
        // face files, each with any supported extension.
        iTexture* CreateCubeMap(const tString& asName, bool abUseMipMaps,
                                eTextureUsage aUsage = eTextureUsage_Normal,
                                unsigned int alSizeDownLevel = 0);
        // asName is the first frame and must hold "01" just before its extension (fire01.png);
        // frames follow until the first number that has no file.
        iTexture* CreateAnim(const tString& asName, bool abUseMipMaps,
                             eTextureType aType = eTextureType_2D,
                             eTextureUsage aUsage = eTextureUsage_Normal,
                             unsigned int alSizeDownLevel = 0);

        // The common loader of one image file.
        iTexture* CreateSimpleTexture(const tString& asName, bool abUseMipMaps,
                                      eTextureUsage aUsage, eTextureType aType,
                                      unsigned int alSizeDownLevel);

        // The loaded texture for asName, or null with asFilePath set to the file to load
        // (empty when there is none). A name without extension tries every supported
        // extension and takes the file with the best searcher score.
        iTexture* FindTexture2D(const tString& asName, tWString& asFilePath);

        // Releases one user; the texture is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override;
        // Runs the frame animation of every texture held.
        void Update(float afTimeStep) override;

        // Sum of the memory sizes of the textures held, in bytes.
        int GetMemoryUsage() const { return mlMemoryUsage; }

    private:
        // Loads one bitmap per path in order; on failure deletes the loaded ones and logs.
        bool LoadBitmaps(const tWStringVec& avPaths, std::vector<cBitmap*>& avBitmaps);
        // The multi-image loaders' common end: loads avPaths, makes the texture and fills it
        // with apBuild; apWhat names the kind in the error lines.
        typedef bool (iTexture::*tBuildFromBitmaps)(const std::vector<cBitmap*>&);
        iTexture* CreateFromBitmapFiles(const tWStringVec& avPaths, const tString& asName,
                                        const tWString& asFullPath, eTextureType aType,
                                        eTextureUsage aUsage, bool abUseMipMaps,
                                        unsigned int alSizeDownLevel, tBuildFromBitmaps apBuild,
                                        const char* apWhat);
        void AddTexture(iTexture* apTexture);

        // The file an extension-less name was found at, for the searcher revision and the
        // extensions of the search: every light asks for its falloff texture by such a name.
        struct cFoundFile
        {
            unsigned int mlRevision = 0;
            tStringVec mvTypes;
            tWString msPath;
        };
        std::map<tString, cFoundFile> m_mapFoundFiles;

        iLowLevelGraphics* mpLowLevelGraphics;
        cBitmapLoaderHandler* mpBitmapLoaderHandler;
        int mlMemoryUsage;
        tStringVec mvCubeSideSuffixes;
    };
} // namespace vyr
