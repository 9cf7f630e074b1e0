#pragma once
// A world to load map and entity file elements into, without a window: a headless device whose
// vertex buffers live in client memory and whose textures always "load" (recording the kind
// asked for), a silent sound module, the resources over a temp folder, a scene world and, when
// asked, a physics world.
// Elements are parsed from text the test writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessGraphics.h"
#include "LogCapture.h"
#include "NullTexture.h"
#include "RecordingLowLevelSound.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "graphics/Graphics.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/XmlDocumentTiny.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "resources/EntityLoader_Object.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "sound/Sound.h"
#include "system/String.h"
#include "system/System.h"

namespace vyrtest
{
    // Takes any picture; remembers the kind of texture the manager asked the device for.
    class cTestTexture : public cNullTexture
    {
    public:
        cTestTexture(const vyr::tString& asName, vyr::eTextureType aType)
            : cNullTexture(asName), mRequestedType(aType)
        {
        }
        bool CreateFromBitmap(vyr::cBitmap*) override { return true; }
        bool CreateAnimFromBitmapVec(const std::vector<vyr::cBitmap*>& avBitmaps) override
        {
            mlFrames = static_cast<int>(avBitmaps.size());
            return true;
        }
        bool CreateCubeFromBitmapVec(const std::vector<vyr::cBitmap*>&) override { return true; }

        vyr::eTextureType mRequestedType;
        int mlFrames = 0;
    };

    class cTestDevice : public vyrtools::cHeadlessGraphics
    {
    public:
        vyr::iTexture* CreateTexture(const vyr::tString& asName, vyr::eTextureType aType,
                                     vyr::eTextureUsage) override
        {
            return new cTestTexture(asName, aType);
        }
    };

    class EntityTestWorld : public ::testing::Test, public cTestEngine
    {
    protected:
        // The devices are members here: the modules go before them.
        ~EntityTestWorld() override { Stop(); }

        // abPhysics: the world gets a physics world of the real back end.
        void MakeWorld(bool abPhysics)
        {
            cTestEngineSetup setup;
            setup.mSystem = eTestSystem::Null;
            setup.mGraphics = eTestGraphics::Device;
            setup.mpGraphicsDevice = &mDevice;
            setup.mSound = eTestSound::Device;
            setup.mpSoundDevice = &mLowLevelSound;
            setup.mPhysics = abPhysics ? eTestPhysics::Real : eTestPhysics::None;
            // Entity files reach physics through their world, never through the resources.
            setup.mbPhysicsInResources = false;
            setup.mbPhysicsMaterialsOnly = true;
            setup.mbScene = true;
            ASSERT_TRUE(Start(setup)) << Failure();
            mpResources->AddResourceDir(vyr::cString::To16Char(mDir.Path()));
            RenewWorld(abPhysics);
        }

        // Destroys the world, with everything in it, and makes an empty one.
        void RenewWorld(bool abPhysics)
        {
            if (mpWorld != nullptr)
                mpScene->DestroyWorld(mpWorld);
            mpWorld = mpScene->CreateWorld("world");
            mpPhysicsWorld = nullptr;
            if (abPhysics)
            {
                mpPhysicsWorld = mpPhysics->CreateWorld(false);
                mpWorld->SetPhysicsWorld(mpPhysicsWorld, true);
            }
        }

        void TearDown() override
        {
            mvDocs.clear();
            mpWorld = nullptr;
            mpPhysicsWorld = nullptr;
            Stop();
        }

        // Writes the text into the test folder and parses it; the root element, kept alive
        // until the test ends. A parse failure fails the test.
        vyr::cXmlElement* Parse(const std::string& asXml, const std::string& asFile = "element.xml")
        {
            std::filesystem::create_directories(
                std::filesystem::path(mDir.File(asFile)).parent_path());
            EXPECT_TRUE(WriteFile(mDir.File(asFile), asXml));
            auto pDoc = std::make_unique<vyr::cXmlDocumentTiny>(asFile);
            EXPECT_TRUE(pDoc->CreateFromFile(W(mDir.File(asFile)))) << asXml;
            mvDocs.push_back(std::move(pDoc));
            return mvDocs.back().get();
        }

        // A file of the generated content copied into the test folder (caches written beside
        // it stay out of the build's content folder); its path there.
        std::string CopyContent(const std::string& asRelPath, const std::string& asName)
        {
            const std::string sData = ReadFile(std::string(VYR_CONTENT_DIR) + "/" + asRelPath);
            EXPECT_FALSE(sData.empty()) << asRelPath;
            std::filesystem::create_directories(
                std::filesystem::path(mDir.File(asName)).parent_path());
            EXPECT_TRUE(WriteFile(mDir.File(asName), sData));
            return mDir.File(asName);
        }

        LogCapture mLog;
        TempDir mDir;
        cTestDevice mDevice;
        RecordingLowLevelSound mLowLevelSound;
        vyr::cWorld* mpWorld = nullptr;
        vyr::iPhysicsWorld* mpPhysicsWorld = nullptr;
        std::vector<std::unique_ptr<vyr::cXmlDocumentTiny>> mvDocs;
    };

    // Records the hooks with what the loader holds at each.
    class cTestObjectLoader : public vyr::cEntityLoader_Object
    {
    public:
        cTestObjectLoader() : vyr::cEntityLoader_Object("TestObject") {}

        void BeforeLoad(vyr::cXmlElement*, const vyr::cMatrixf&, vyr::cWorld*,
                        vyr::cResourceVarsObject* apInstanceVars) override
        {
            mvHooks.push_back("before");
            mpBeforeVars = apInstanceVars;
        }
        void AfterLoad(vyr::cXmlElement*, const vyr::cMatrixf&, vyr::cWorld*,
                       vyr::cResourceVarsObject*) override
        {
            mvHooks.push_back("after:" + msEntityType + "/" + msEntitySubType + ":" +
                              (mpEntity != nullptr ? "entity" : "none"));
        }
        void LoadFailed(vyr::cXmlElement*, const vyr::cMatrixf&, vyr::cWorld*,
                        vyr::cResourceVarsObject*) override
        {
            mvHooks.push_back("failed");
        }

        std::vector<std::string> mvHooks;
        vyr::cResourceVarsObject* mpBeforeVars = nullptr;
    };

    // Loads entity files written by the test over the generated cube (no skeleton), hierarchy
    // (four sub-meshes) and walker (skinned, with its own animation) models.
    class EntityLoaderTest : public EntityTestWorld
    {
    protected:
        virtual bool WithPhysics() { return true; }

        void SetUp() override
        {
            CopyContent("test/models/test_cube.dae", "cube.dae");
            CopyContent("test/models/test_hierarchy.dae", "hierarchy.dae");
            CopyContent("test/models/test_skinned.dae", "walker.dae");
            for (const char* sFile :
                 {"test_checker.tga", "test_checker.mat", "test_skin.tga", "test_skin.mat"})
                CopyContent(std::string("test/models/") + sFile, sFile);
            ASSERT_TRUE(WriteFile(mDir.File("smoke.ps"),
                                  "<ParticleSystem><ParticleEmitter Name=\"p\" "
                                  "MaxParticleNum=\"2\"/></ParticleSystem>"));
            MakeWorld(WithPhysics());
        }

        // Writes the entity file into the test folder and loads it with the test loader.
        vyr::iEntity3D* Load(const std::string& asXml,
                             const vyr::cMatrixf& a_mtxTransform = vyr::cMatrixf::Identity,
                             const vyr::cVector3f& avScale = vyr::cVector3f(1, 1, 1),
                             const std::string& asName = "thing",
                             const std::string& asFile = "thing.ent")
        {
            vyr::cXmlElement* pRoot = Parse(asXml, asFile);
            return mLoader.Load(asName, 3, true, pRoot, a_mtxTransform, avScale, mpWorld, asFile,
                                W(mDir.File(asFile)), &mInstanceVars);
        }

        cTestObjectLoader mLoader;
        vyr::cResourceVarsObject mInstanceVars;
    };

    inline const char* const kTypes =
        "<UserDefinedVariables EntityType=\"TestObject\" EntitySubType=\"Box\">"
        "<Var Name=\"Health\" Value=\"40\"/></UserDefinedVariables>";

    inline std::string Entity(const std::string& asModelData, const std::string& asRest = kTypes)
    {
        return "<Entity><ModelData>" + asModelData + "</ModelData>" + asRest + "</Entity>";
    }
} // namespace vyrtest
