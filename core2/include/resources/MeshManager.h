#pragma once
// The resource manager of meshes, shared by file. The files are read by the mesh loader
// handler's loaders.
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cMesh;
    class cResources;
    class iVertexBuffer;

    class cMeshManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system. Neither pointer is owned.
        cMeshManager(cGraphics* apGraphics, cResources* apResources);
        // Destroys every mesh still held.
        ~cMeshManager() override;

        // The mesh with one more user, or null with an error line. A name without extension
        // tries the mesh loaders' extensions in their order. The flags go to the loader.
        cMesh* CreateMesh(const tString& asName, unsigned int alFlags = 0);

        // A compiled copy of the first sub mesh's vertex buffer, keeping the elements named by
        // the flags; the caller owns it. Null when the mesh cannot be loaded or has no sub
        // mesh. The mesh is released again.
        iVertexBuffer* CreateVertexBufferFromMesh(const tString& asName, unsigned int alVtxToCopy);

        // Releases one user; the mesh is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

        // While on and the name is not empty, loaders give every sub mesh that names a
        // material this one material instead (the sub mesh keeps its own material name).
        void SetFastloadMaterial(const tString& asName) { msFastloadMaterial = asName; }
        const tString& GetFastloadMaterial() const { return msFastloadMaterial; }
        void SetUseFastloadMaterial(bool abX) { mbUseFastloadMaterial = abX; }
        bool GetUseFastloadMaterial() const { return mbUseFastloadMaterial; }

    private:
        cGraphics* mpGraphics;
        cResources* mpResources;

        tString msFastloadMaterial;
        bool mbUseFastloadMaterial;
    };
} // namespace vyr
