// Map files (".map"), loaded into a world with its physics world through the resources' world
// loader, with two entity files, a particle system and loaders for two entity and two area
// types at hand. A world that loads is stepped once and destroyed.
#include "FuzzSupport.h"
#include "HeadlessGraphics.h"
#include "NullLowLevelSystem.h"
#include "TestSupport.h"
#include "graphics/Graphics.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "impl/LowLevelResourcesSDL.h"
#include "physics/Physics.h"
#include "resources/MapDataLoader.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "resources/WorldLoaderHandler.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "system/System.h"

namespace
{
    // Takes the place of a real entity loader: it is called for its type but gives null and adds
    // nothing to the world.
    class cNullEntityLoader : public vyr::iEntityLoader
    {
    public:
        explicit cNullEntityLoader(const vyr::tString& asType) : iEntityLoader(asType) {}
        vyr::iEntity3D* Load(const vyr::tString&, int, bool, vyr::cXmlElement*,
                             const vyr::cMatrixf&, const vyr::cVector3f&, vyr::cWorld*,
                             const vyr::tString&, const vyr::tWString&,
                             vyr::cResourceVarsObject*) override
        {
            return nullptr;
        }
    };

    // The same for areas: the call is accepted and the world is left as it was.
    class cNullAreaLoader : public vyr::iAreaLoader
    {
    public:
        explicit cNullAreaLoader(const vyr::tString& asType) : iAreaLoader(asType) {}
        void Load(const vyr::tString&, int, bool, const vyr::cVector3f&, const vyr::cMatrixf&,
                  vyr::cWorld*) override
        {
        }
    };

    struct cMapModules
    {
        vyr::cResources* mpResources;
        vyr::cScene* mpScene;
    };

    // Builds the engine once, on the first call, and hands out the same pointers afterwards.
    // Everything they point to is a function static, so it outlives each input.
    const cMapModules& MapModules()
    {
        static const cMapModules modules = []
        {
            vyrfuzz::QuietLog();
            const std::string& sDir = vyrfuzz::Folder();
            // The files go to disk before the folder is added as a resource directory below. Their
            // EntityType values, StaticProp and Object, are the names the entity loaders are
            // registered under.
            vyrtest::WriteFile(
                sDir + "/prop.ent",
                "<Entity><UserDefinedVariables EntityType=\"StaticProp\"/></Entity>");
            vyrtest::WriteFile(sDir + "/thing.ent",
                               "<Entity><UserDefinedVariables EntityType=\"Object\"/></Entity>");
            vyrtest::WriteFile(sDir + "/sparks.ps", "<ParticleSystem><ParticleEmitter Name=\"e\" "
                                                    "MaxParticleNum=\"4\"/></ParticleSystem>");
            // The order matters: each object takes the addresses of ones built before it, and
            // statics are destroyed in reverse, so none outlives what it was given.
            static vyrtest::cNullLowLevelSystem nullSystem;
            static vyr::cSystem system(&nullSystem);
            static vyrtools::cHeadlessGraphics device;
            static vyr::cLowLevelResourcesSDL lowLevelResources(&device);
            static vyr::cGraphics graphics(&device, &lowLevelResources);
            static vyr::cLowLevelPhysicsNewton lowLevelPhysics;
            static vyr::cPhysics physics(&lowLevelPhysics);
            static vyr::cResources resources(&lowLevelResources, &device);
            static vyr::cScene scene(&graphics, &resources, nullptr, &physics, &system, nullptr,
                                     nullptr, nullptr);
            // Comes after the scene is built, as the resources are given its address here while
            // the scene was given theirs in its constructor.
            resources.Init(&graphics, &system, nullptr, &scene, nullptr, &physics);
            // Set before the first map is loaded, so it holds for every input.
            resources.GetMaterialManager()->SetPhysicsMaterialsOnly(true);
            physics.Init(&resources);
            resources.AddResourceDir(vyrfuzz::W(sDir), false, "*.*");
            // A map can name these two entity types and the two area types below and find a loader
            // for each.
            resources.AddEntityLoader(new cNullEntityLoader("StaticProp"), false);
            resources.AddEntityLoader(new cNullEntityLoader("Object"), false);
            resources.AddAreaLoader(new cNullAreaLoader("PlayerStart"), false);
            resources.AddAreaLoader(new cNullAreaLoader("Script"), false);
            return cMapModules{&resources, &scene};
        }();
        return modules;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    const cMapModules& modules = MapModules();
    const std::string sPath = vyrfuzz::WriteInput("input.map", apData, alSize);
    // Null means the map was refused, and there is then nothing to step or destroy.
    vyr::cWorld* pWorld =
        modules.mpResources->GetWorldLoaderHandler()->LoadWorld(vyrfuzz::W(sPath), 0);
    if (pWorld != nullptr)
    {
        pWorld->Update(1.0f / 60.0f);
        // The scene is shared by all inputs, so a world left in it would stay there for the
        // following runs.
        modules.mpScene->DestroyWorld(pWorld);
    }
    return 0;
}
