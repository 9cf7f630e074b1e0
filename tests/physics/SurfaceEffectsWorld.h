/*
 * Starts a test engine over a fake sound device and a buffer graphics device, fills a temporary
 * folder with sound, particle and material files, and makes a scene world with a physics world on
 * top of them. A test places bodies with MakeFloor and MakeCrate, moves time on with Step, and
 * then counts the results through Voices and ParticleSystems. The surface data has to be loaded
 * before a body asks for its material by name. The scene world holds plain pointers to the
 * engine's modules, so it has to be gone before they stop.
 */
#pragma once
// A scene world with a kit physics world made from a surface file, over a sound device whose
// channels remember what they were told and a graphics device with client-memory buffers, so
// surface effects create real sound entities and particle systems.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SceneTestHelpers.h"
#include "FakeSoundDevice.h"
#include "LogCapture.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "graphics/Graphics.h"
#include "impl/LowLevelPhysicsNewton.h"
#include "impl/LowLevelResourcesSDL.h"
#include "physics/CollideShape.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/String.h"
#include "system/System.h"

namespace vyrtest
{
    using namespace vyr;

    // "Crate" wins every contact with "Floor", which has no effects of its own; "Default" is
    // what bodies without a material get; "Metal" has Default's priority.
    const char* kSurfaces = R"(<Materials>
  <Material Name="Crate" Elasticity="0" Priority="1" MinScrapeSpeed="1" MinScrapeContacts="1"
            ScrapeSoundName="scrape" RollSoundName="roll" RollAxis="x y z" MinRollSpeed="0.7">
    <Impact MinSpeed="1" SoundName="impact" PSName="dust"/>
  </Material>
  <Material Name="Floor" Elasticity="0"/>
  <Material Name="Metal" Elasticity="0">
    <Impact MinSpeed="1" SoundName="clang"/>
  </Material>
  <Material Name="Default" Elasticity="0">
    <Impact MinSpeed="1" SoundName="thud"/>
  </Material>
</Materials>
)";

    // The file this text goes into is dust.ps, the name that PSName="dust" of the Crate impact in
    // kSurfaces refers to.
    const char* kDust = "<ParticleSystem>\n"
                        "  <ParticleEmitter Name=\"dust\" MaxParticleNum=\"4\" "
                        "ParticlesPerSecond=\"100\" MinLifeSpan=\"1\" MaxLifeSpan=\"1\"/>\n"
                        "</ParticleSystem>\n";

    // Builds a sound entity with a single file in its Main list. The name is pasted in as it is,
    // without an extension and without escaping, so it must not hold quotes or other XML
    // characters.
    inline std::string Snt(const char* asFile, bool abLoop)
    {
        return std::string("<SoundEntity><SOUNDS><Main><S File=\"") + asFile +
               "\"/></Main></SOUNDS><PROPERTIES Stream=\"false\" MaxDistance=\"100\" Loop=\"" +
               (abLoop ? "true" : "false") + "\"/></SoundEntity>";
    }

    class SurfaceEffectsWorld : public ::testing::Test, public cTestEngine
    {
    protected:
        // The devices are members here: the modules go before them.
        ~SurfaceEffectsWorld() override { Stop(); }

        // Sixty steps make one second, so Step(30) moves the scene on by half a second.
        static constexpr float kStep = 1.0f / 60.0f;

        void SetUp() override
        {
            cTestEngineSetup setup;
            setup.mSystem = eTestSystem::Null;
            setup.mGraphics = eTestGraphics::Device;
            setup.mpGraphicsDevice = &mGraphicsDevice;
            setup.mSound = eTestSound::Device;
            setup.mpSoundDevice = &mSoundDevice;
            setup.mPhysics = eTestPhysics::Real;
            // Bodies reach the physics module through their world only.
            setup.mbPhysicsInResources = false;
            setup.mbPhysicsMaterialsOnly = true;
            ASSERT_TRUE(Start(setup)) << Failure();

            // The five files hold the word "fake" instead of audio. They have to exist under the
            // names that the .snt files give, and the sound device that takes them is a fake as
            // well.
            for (const char* pName : {"impact", "thud", "clang", "scrape", "roll"})
                ASSERT_TRUE(WriteFile(mDir.File(std::string(pName) + ".wav"), "fake"));
            ASSERT_TRUE(WriteFile(mDir.File("impact.snt"), Snt("impact", false)));
            ASSERT_TRUE(WriteFile(mDir.File("thud.snt"), Snt("thud", false)));
            ASSERT_TRUE(WriteFile(mDir.File("clang.snt"), Snt("clang", false)));
            // Scrape and roll loop because they last as long as the contact does, while the three
            // impact sounds above play once.
            ASSERT_TRUE(WriteFile(mDir.File("scrape.snt"), Snt("scrape", true)));
            ASSERT_TRUE(WriteFile(mDir.File("roll.snt"), Snt("roll", true)));
            ASSERT_TRUE(WriteFile(mDir.File("dust.ps"), kDust));
            ASSERT_TRUE(WriteFile(mDir.File("materials.cfg"), kSurfaces));
            // The surface file names its effects without a folder, so the temporary folder has to
            // be a resource folder for "impact" or "dust" to be found.
            mpResources->AddResourceDir(cString::To16Char(mDir.Path()));

            // A failure here ends SetUp before a world exists. MakeBody depends on these materials
            // when it looks one up by name.
            ASSERT_TRUE(mpPhysics->LoadSurfaceData(mDir.File("materials.cfg")));

            // The world borrows the modules through get(), and ownership stays with the engine.
            // The four null arguments are modules that these tests run without.
            mpWorld =
                std::make_unique<cWorld>("w", mpGraphics.get(), mpResources.get(), mpSound.get(),
                                         mpPhysics.get(), nullptr, nullptr, nullptr, nullptr);
            mpWorld->SetSoundActive(true);
            mpPhysicsWorld = mpPhysics->CreateWorld(true);
            mpWorld->SetPhysicsWorld(mpPhysicsWorld, true);
        }

        // Runs after a failed SetUp too, when mpWorld may still be null; reset() then does
        // nothing. The destructor calls Stop() once more, so Stop() has to bear a second call.
        void TearDown() override
        {
            mpWorld.reset();
            Stop();
        }

        // One logic step as the engine runs it: the world (physics first), sound, physics module.
        void Step(int alSteps = 1)
        {
            for (int i = 0; i < alSteps; ++i)
            {
                mpWorld->Update(kStep);
                mpSound->Update(kStep);
                mpPhysics->Update(kStep);
            }
        }

        // A null asMaterial is handed on as a null material, which is how a test gets a body that
        // falls back to "Default". A name goes through the physics world's lookup instead.
        iPhysicsBody* MakeBody(const char* asName, iCollideShape* apShape, float afMass,
                               const cVector3f& avPos, const char* asMaterial)
        {
            iPhysicsBody* pBody = mpPhysicsWorld->CreateBody(asName, apShape);
            pBody->SetPosition(avPos);
            pBody->SetMass(afMass);
            pBody->SetMaterial(
                asMaterial != nullptr ? mpPhysicsWorld->GetMaterialFromName(asMaterial) : nullptr);
            return pBody;
        }
        // The box is 1 high and centred at y = -0.5, so its top lies at y = 0. A crate of height 1
        // therefore rests with its centre at y = 0.5. Mass 0 makes the body static.
        iPhysicsBody* MakeFloor()
        {
            return MakeBody("floor", mpPhysicsWorld->CreateBoxShape(cVector3f(40, 1, 40), nullptr),
                            0, cVector3f(0, -0.5f, 0), "Floor");
        }
        // Pass nullptr as asMaterial for a crate without a material; leaving the argument out
        // gives "Crate", not none.
        iPhysicsBody* MakeCrate(const cVector3f& avPos, const char* asMaterial = "Crate")
        {
            return MakeBody("crate", mpPhysicsWorld->CreateBoxShape(cVector3f(1, 1, 1), nullptr), 1,
                            avPos, asMaterial);
        }

        // Voices alive that play the sound file of that name.
        int Voices(const std::string& asSound)
        {
            int lCount = 0;
            for (cFakeChannel* pChannel : mSoundDevice.mvChannels)
                lCount += pChannel->GetData()->GetName() == asSound ? 1 : 0;
            return lCount;
        }
        int ParticleSystems(const std::string& asName)
        {
            int lCount = 0;
            for (cParticleSystem* pPS : mpWorld->GetParticleSystemList())
                lCount += pPS->GetName() == asName ? 1 : 0;
            return lCount;
        }
        // The pointer is passed on and not read here, so a test may ask about an entity that has
        // been destroyed. alCount goes with the pointer to tell which entity was meant.
        bool Alive(cSoundEntity* apEntity, int alCount)
        {
            return mpWorld->SoundEntityExists(apEntity, alCount);
        }

        LogCapture mLog;
        TempDir mDir;
        BufferDevice mGraphicsDevice;
        cFakeLowLevelSound mSoundDevice;
        // Declared after the devices, so that even without TearDown the members' reverse
        // destruction order would drop the world before them.
        std::unique_ptr<cWorld> mpWorld;
        iPhysicsWorld* mpPhysicsWorld = nullptr;
    };
} // namespace vyrtest
