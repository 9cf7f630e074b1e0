#pragma once
// The low-level resources of this platform: DevIL bitmaps, the binary and COLLADA mesh
// loaders, Theora videos and TinyXML documents.
#include "resources/LowLevelResources.h"

namespace vyr
{
    class iLowLevelGraphics;

    class cLowLevelResourcesSDL : public iLowLevelResources
    {
    public:
        // The device is not owned; the mesh loaders make their vertex buffers with it.
        explicit cLowLevelResourcesSDL(iLowLevelGraphics* apLowLevelGraphics);
        ~cLowLevelResourcesSDL() override;

        // The DDS loader first, so that it is the one chosen for "dds".
        void AddBitmapLoaders(cBitmapLoaderHandler* apHandler) override;
        // The binary cache loader first; the COLLADA loader writes its caches through it.
        void AddMeshLoaders(cMeshLoaderHandler* apHandler) override;
        void AddVideoLoaders(cVideoLoaderHandler* apHandler) override;

        iXmlDocument* CreateXmlDocument(const tString& asName) override;

    private:
        iLowLevelGraphics* mpLowLevelGraphics;
    };
} // namespace vyr
