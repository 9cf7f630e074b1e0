#include "resources/EngineFileLoading.h"

namespace vyr
{
    void cEngineFileLoading::SetupWorldEntity(iEntity3D* apEntity, cXmlElement* apElement)
    {
        (void)apEntity;
        (void)apElement;
    }

    iLight* cEngineFileLoading::LoadLight(cXmlElement* apElement, const tString& asNamePrefix,
                                          cWorld* apWorld, cResources* apResources, bool abStatic)
    {
        (void)apElement;
        (void)asNamePrefix;
        (void)apWorld;
        (void)apResources;
        (void)abStatic;
        return nullptr;
    }

    cBillboard* cEngineFileLoading::LoadBillboard(
        cXmlElement* apElement, const tString& asNamePrefix, cWorld* apWorld,
        cResources* apResources, bool abStatic,
        tEFL_LightBillboardConnectionList* apLightBillboardConnectionList)
    {
        (void)apElement;
        (void)asNamePrefix;
        (void)apWorld;
        (void)apResources;
        (void)abStatic;
        (void)apLightBillboardConnectionList;
        return nullptr;
    }

    cSoundEntity* cEngineFileLoading::LoadSound(cXmlElement* apElement, const tString& asNamePrefix,
                                                cWorld* apWorld)
    {
        (void)apElement;
        (void)asNamePrefix;
        (void)apWorld;
        return nullptr;
    }

    cParticleSystem* cEngineFileLoading::LoadParticleSystem(cXmlElement* apElement,
                                                            const tString& asNamePrefix,
                                                            cWorld* apWorld)
    {
        (void)apElement;
        (void)asNamePrefix;
        (void)apWorld;
        return nullptr;
    }

    cFogArea* cEngineFileLoading::LoadFogArea(cXmlElement* apElement, const tString& asNamePrefix,
                                              cWorld* apWorld, bool abStatic)
    {
        (void)apElement;
        (void)asNamePrefix;
        (void)apWorld;
        (void)abStatic;
        return nullptr;
    }

    void cEngineFileLoading::ResolveLightBillboardConnections(
        tEFL_LightBillboardConnectionList* apLightBillboardConnectionList, cWorld* apWorld)
    {
        (void)apLightBillboardConnectionList;
        (void)apWorld;
    }
} // namespace vyr
