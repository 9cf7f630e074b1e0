#pragma once
// The resource manager of particle system files (".ps"). Each file is loaded once into a
// cParticleSystemData and stays cached for the rest of the run; particle systems are created
// from it and count as its users.
#include "math/MathTypes.h"
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cParticleSystem;
    class cParticleSystemData;
    class cResources;
    class cXmlElement;

    class cParticleManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system. No pointer is owned.
        cParticleManager(cGraphics* apGraphics, cResources* apResources);
        // Drops every user and frees all the data.
        ~cParticleManager() override;

        // A new particle system from the file named by asType (with or without the "ps"
        // extension), or null with an error line.
        cParticleSystem* CreatePS(const tString& asName, const tString& asType, cVector3f avSize);
        // The same from an element, cached under the type name; the file is not read.
        cParticleSystem* CreatePS(const tString& asName, const tString& asType,
                                  cXmlElement* apElement, cVector3f avSize);
        // Loads the file's data without creating a system or adding a user. False with the
        // same error lines as CreatePS.
        bool Preload(const tString& asFile);

        // Releases one user. Data is never freed before the manager goes.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

        // Registers the data as a resource of the manager, keyed by its full path.
        void AddData(cParticleSystemData* apData);

    private:
        // The data of the file, loaded and registered when new; null with an error line.
        cParticleSystemData* LoadData(const tString& asFile);
        cParticleSystem* CreateFromData(cParticleSystemData* apData, const tString& asName,
                                        const tString& asType, const cVector3f& avSize);

        cGraphics* mpGraphics;
        cResources* mpResources;
    };
} // namespace vyr
