// Entity files, as the engine takes them: the nesting check, the parse, then the entity loader
// into a world with a physics world of the real back end, which then runs a few steps. The
// generated entity models are copied into the folder so the files find their meshes.
#include <filesystem>

#include "FuzzSupport.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "impl/XmlDocumentTiny.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "resources/EntityLoader_Object.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "system/XmlNesting.h"

namespace
{
    class cFuzzLoader : public vyr::cEntityLoader_Object
    {
    public:
        cFuzzLoader() : cEntityLoader_Object("Fuzz") {}

    protected:
        void BeforeLoad(vyr::cXmlElement*, const vyr::cMatrixf&, vyr::cWorld*,
                        vyr::cResourceVarsObject*) override
        {
        }
        void AfterLoad(vyr::cXmlElement*, const vyr::cMatrixf&, vyr::cWorld*,
                       vyr::cResourceVarsObject*) override
        {
        }
    };

    struct cEntityModules
    {
        const vyrfuzz::cModules* mpModules;
        vyr::cPhysics* mpPhysics;
        vyr::cScene* mpScene;
    };

    const cEntityModules& EntityModules()
    {
        static const cEntityModules modules = []
        {
            namespace fs = std::filesystem;
            // Before the modules index the folder.
            const fs::path maps = fs::path(VYR_CONTENT_DIR) / "test" / "maps";
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(maps, ec))
                fs::copy_file(entry.path(), fs::path(vyrfuzz::Folder()) / entry.path().filename(),
                              fs::copy_options::overwrite_existing, ec);
            const vyrfuzz::cModules& base = vyrfuzz::Modules();
            static vyr::cLowLevelPhysicsNewton lowLevelPhysics;
            static vyr::cPhysics physics(&lowLevelPhysics);
            static vyr::cScene scene(base.mpGraphics, base.mpResources, nullptr, &physics, nullptr,
                                     nullptr, nullptr, nullptr);
            return cEntityModules{&base, &physics, &scene};
        }();
        return modules;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    const cEntityModules& modules = EntityModules();
    const std::string sPath = vyrfuzz::WriteInput("input.ent", apData, alSize);
    const vyr::tWString sWPath = vyrfuzz::W(sPath);
    if (!vyr::cXmlNesting::FileWithin(sWPath))
        return 0;
    vyr::cXmlDocumentTiny doc("input.ent");
    if (!doc.CreateFromFile(sWPath))
        return 0;

    vyr::cWorld* pWorld = modules.mpScene->CreateWorld("fuzz");
    pWorld->SetPhysicsWorld(modules.mpPhysics->CreateWorld(false), true);
    static cFuzzLoader loader;
    if (loader.Load("e", 1, true, &doc, vyr::cMatrixf::Identity, vyr::cVector3f(1, 1, 1), pWorld,
                    "input.ent", sWPath, nullptr) != nullptr)
    {
        for (int i = 0; i < 3; ++i)
            pWorld->Update(1.0f / 60.0f);
    }
    modules.mpScene->DestroyWorld(pWorld);
    return 0;
}
