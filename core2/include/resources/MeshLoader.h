#pragma once
// The base of the mesh and animation file-format loaders.
#include "resources/ResourceLoader.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAnimation;
    class cAnimationManager;
    class cMaterialManager;
    class cMesh;
    class cMeshManager;
    class iLowLevelGraphics;

    enum eMeshLoadFlag
    {
        eMeshLoadFlag_NoGeometry = 1 << 0,
        eMeshLoadFlag_NoMaterials = 1 << 1,
    };

    class iMeshLoader : public iResourceLoader
    {
    public:
        // The device makes the vertex buffers; not owned.
        explicit iMeshLoader(iLowLevelGraphics* apLowLevelGraphics)
            : mpMaterialManager(nullptr), mpMeshManager(nullptr), mpAnimationManager(nullptr),
              mpLowLevelGraphics(apLowLevelGraphics)
        {
        }
        virtual ~iMeshLoader() {}

        // Each load gives a new object owned by the caller, or null after logging why.
        virtual cMesh* LoadMesh(const tWString& asFile, unsigned int alFlags) = 0;
        virtual bool SaveMesh(cMesh* apMesh, const tWString& asFile) = 0;
        virtual cAnimation* LoadAnimation(const tWString& asFile) = 0;
        virtual bool SaveAnimation(cAnimation* apAnimation, const tWString& asFile) = 0;

        // Filled by the mesh loader handler when the loader is added; none is owned.
        void SetManagers(cMaterialManager* apMaterialManager, cMeshManager* apMeshManager,
                         cAnimationManager* apAnimationManager)
        {
            mpMaterialManager = apMaterialManager;
            mpMeshManager = apMeshManager;
            mpAnimationManager = apAnimationManager;
        }

    protected:
        cMaterialManager* mpMaterialManager;
        cMeshManager* mpMeshManager;
        cAnimationManager* mpAnimationManager;
        iLowLevelGraphics* mpLowLevelGraphics;
    };
} // namespace vyr
