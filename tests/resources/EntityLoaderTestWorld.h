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
#include "NullLowLevelSystem.h"
#include "NullTexture.h"
#include "RecordingLowLevelSound.h"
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

namespace entitytest
{
    // Takes any picture; remembers the kind of texture the manager asked the device for.
    class cTestTexture : public vyrtest::cNullTexture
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

    class EntityTestWorld : public ::testing::Test
    {
    protected:
        // abPhysics: the world gets a physics world of the real back end.
        void MakeWorld(bool abPhysics)
        {
            mpLowLevelResources = std::make_unique<vyr::cLowLevelResourcesSDL>(&mDevice);
            mpGraphics = std::make_unique<vyr::cGraphics>(&mDevice, mpLowLevelResources.get());
            mpResources = std::make_unique<vyr::cResources>(mpLowLevelResources.get(), &mDevice);
            mpSound = std::make_unique<vyr::cSound>(&mLowLevelSound);
            mpResources->Init(mpGraphics.get(), &mSystem, mpSound.get(), nullptr, nullptr, nullptr);
            mpSound->Init(mpResources.get(), -1, false, 32, 10, true, true, 0, 0, 0x80000, 2,
                          false);
            mpResources->GetMaterialManager()->SetPhysicsMaterialsOnly(true);
            mpResources->AddResourceDir(vyr::cString::To16Char(mDir.Path()));
            mpScene = std::make_unique<vyr::cScene>(mpGraphics.get(), mpResources.get(),
                                                    mpSound.get(), abPhysics ? &mPhysics : nullptr,
                                                    &mSystem, nullptr, nullptr, nullptr);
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
                mpPhysicsWorld = mPhysics.CreateWorld(false);
                mpWorld->SetPhysicsWorld(mpPhysicsWorld, true);
            }
        }

        void TearDown() override
        {
            mvDocs.clear();
            mpScene.reset();
            // Sound handlers hold users of the resources' data.
            mpSound.reset();
            mpResources.reset();
            mpGraphics.reset();
        }

        // Writes the text into the test folder and parses it; the root element, kept alive
        // until the test ends. A parse failure fails the test.
        vyr::cXmlElement* Parse(const std::string& asXml, const std::string& asFile = "element.xml")
        {
            std::filesystem::create_directories(
                std::filesystem::path(mDir.File(asFile)).parent_path());
            EXPECT_TRUE(vyrtest::WriteFile(mDir.File(asFile), asXml));
            auto pDoc = std::make_unique<vyr::cXmlDocumentTiny>(asFile);
            EXPECT_TRUE(pDoc->CreateFromFile(vyrtest::W(mDir.File(asFile)))) << asXml;
            mvDocs.push_back(std::move(pDoc));
            return mvDocs.back().get();
        }

        // A file of the generated content copied into the test folder (caches written beside
        // it stay out of the build's content folder); its path there.
        std::string CopyContent(const std::string& asRelPath, const std::string& asName)
        {
            const std::string sData =
                vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) + "/" + asRelPath);
            EXPECT_FALSE(sData.empty()) << asRelPath;
            std::filesystem::create_directories(
                std::filesystem::path(mDir.File(asName)).parent_path());
            EXPECT_TRUE(vyrtest::WriteFile(mDir.File(asName), sData));
            return mDir.File(asName);
        }

        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        vyrtest::cNullLowLevelSystem mNullSystem;
        vyr::cSystem mSystem{&mNullSystem};
        cTestDevice mDevice;
        vyr::cLowLevelPhysicsNewton mLowLevelPhysics;
        vyr::cPhysics mPhysics{&mLowLevelPhysics};
        std::unique_ptr<vyr::cLowLevelResourcesSDL> mpLowLevelResources;
        std::unique_ptr<vyr::cGraphics> mpGraphics;
        vyrtest::RecordingLowLevelSound mLowLevelSound;
        std::unique_ptr<vyr::cSound> mpSound;
        std::unique_ptr<vyr::cResources> mpResources;
        std::unique_ptr<vyr::cScene> mpScene;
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
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File("smoke.ps"),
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
                                vyrtest::W(mDir.File(asFile)), &mInstanceVars);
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
} // namespace entitytest
