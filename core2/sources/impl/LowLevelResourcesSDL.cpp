/*
 * Registers the concrete bitmap, mesh and video loaders with the resource handlers and creates XML
 * documents. The Add methods return on a null handler before a loader is allocated; otherwise the
 * new loaders are passed on by raw pointer and not kept here.
 */
#include "impl/LowLevelResourcesSDL.h"

#include "impl/BitmapLoaderDevilDDS.h"
#include "impl/BitmapLoaderDevilMisc.h"
#include "impl/MeshLoaderCollada.h"
#include "impl/MeshLoaderMSH.h"
#include "impl/VideoStreamTheora.h"
#include "impl/XmlDocumentTiny.h"
#include "resources/BitmapLoaderHandler.h"
#include "resources/MeshLoaderHandler.h"
#include "resources/VideoLoaderHandler.h"

namespace vyr
{
    cLowLevelResourcesSDL::cLowLevelResourcesSDL(iLowLevelGraphics* apLowLevelGraphics)
        : mpLowLevelGraphics(apLowLevelGraphics)
    {
    }

    cLowLevelResourcesSDL::~cLowLevelResourcesSDL() {}

    void cLowLevelResourcesSDL::AddBitmapLoaders(cBitmapLoaderHandler* apHandler)
    {
        if (apHandler == nullptr)
            return;
        apHandler->AddLoader(new cBitmapLoaderDevilDDS());
        apHandler->AddLoader(new cBitmapLoaderDevilMisc());
    }

    void cLowLevelResourcesSDL::AddMeshLoaders(cMeshLoaderHandler* apHandler)
    {
        if (apHandler == nullptr)
            return;
        // One MSH loader serves twice: registered for its own files, and lent to the Collada
        // loader as reader and writer of its cache, so it must live as long as that loader uses
        // it.
        cMeshLoaderMSH* pCacheLoader = new cMeshLoaderMSH(mpLowLevelGraphics);
        apHandler->AddLoader(pCacheLoader);
        apHandler->AddLoader(new cMeshLoaderCollada(mpLowLevelGraphics, pCacheLoader, true));
    }

    void cLowLevelResourcesSDL::AddVideoLoaders(cVideoLoaderHandler* apHandler)
    {
        if (apHandler == nullptr)
            return;
        apHandler->AddLoader(new cVideoStreamTheora_Loader());
    }

    iXmlDocument* cLowLevelResourcesSDL::CreateXmlDocument(const tString& asName)
    {
        return new cXmlDocumentTiny(asName);
    }
} // namespace vyr
