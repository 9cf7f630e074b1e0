#pragma once
// The platform back end of the resources module: which format loaders exist for bitmaps,
// meshes and animations, and videos, and which XML document class the engine uses.
#include "system/SystemTypes.h"

namespace vyr
{
    class cBitmapLoaderHandler;
    class cMeshLoaderHandler;
    class cVideoLoaderHandler;
    class iXmlDocument;

    class iLowLevelResources
    {
    public:
        virtual ~iLowLevelResources() {}

        // Each fills the handler with new loaders, which the handler then owns.
        virtual void AddBitmapLoaders(cBitmapLoaderHandler* apHandler) = 0;
        virtual void AddMeshLoaders(cMeshLoaderHandler* apHandler) = 0;
        virtual void AddVideoLoaders(cVideoLoaderHandler* apHandler) = 0;

        // An empty document whose root tag is asName; the caller owns it.
        virtual iXmlDocument* CreateXmlDocument(const tString& asName) = 0;
    };
} // namespace vyr
