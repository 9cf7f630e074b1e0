// The world as factory and owner: what it files into its two box trees, the order of its
// update and what that update removes, its sound entities, compilation, and the faults of
// destroying what is not its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BoxRenderableScene.h"
#include "LogCapture.h"
#include "RecordingLowLevelSound.h"
#include "RecordingPhysicsWorld.h"
#include "SceneTestHelpers.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "ai/AStar.h"
#include "graphics/Graphics.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "impl/LowLevelResourcesSDL.h"
#include "physics/Physics.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/Beam.h"
#include "scene/BillBoard.h"
#include "scene/FogArea.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleEmitter.h"
#include "scene/ParticleSystem.h"
#include "scene/RenderableContainer_BoxTree.h"
#include "scene/RenderableContainer_DynBoxTree.h"
#include "scene/Scene.h"
#include "scene/SoundEntity.h"
#include "scene/SoundEntityRef.h"
#include "sound/Sound.h"
#include "sound/SoundEntityData.h"
#include "sound/SoundHandler.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    // Two emitters in one system: this is why the tests count two tree entries for each living
    // system and accept the emitter indices 0 and 1.
    const char* kFire = "<ParticleSystem>\n"
                        "  <ParticleEmitter Name=\"flame\" MaxParticleNum=\"4\" "
                        "ParticlesPerSecond=\"1000\" MinLifeSpan=\"0.1\" MaxLifeSpan=\"0.1\"/>\n"
                        "  <ParticleEmitter Name=\"smoke\" MaxParticleNum=\"2\" "
                        "ParticlesPerSecond=\"1000\" MinLifeSpan=\"0.2\" MaxLifeSpan=\"0.2\"/>\n"
                        "</ParticleSystem>\n";

    // Data with no sounds and a handler with no device: the test sounds play nothing.
    cSoundEntityData* SilentSoundData()
    {
        // The static is built on first use and then shared by the test sounds. It lives until the
        // program ends, so it outlasts every world that holds such a sound.
        static cSoundEntityData data("silent", nullptr, nullptr);
        return &data;
    }
    cSoundHandler* SilentSoundHandler()
    {
        static cSoundHandler handler(nullptr, nullptr);
        return &handler;
    }

    // A sound entity whose stop the test decides; it records its updates and its deletion.
    class cTestSound : public cSoundEntity
    {
    public:
        // The log pointer is kept, not copied, and the destructor writes through it. The vector
        // must therefore outlive the entity, which for an entity owned by the fixture's world
        // means a fixture member and not a local of the test.
        cTestSound(const tString& asName, bool abRemoveWhenOver, std::vector<std::string>* apLog)
            : cSoundEntity(asName, SilentSoundData(), nullptr, nullptr, SilentSoundHandler(),
                           abRemoveWhenOver, 0),
              mpLog(apLog)
        {
        }
        // The flag is read through its pointer at the moment of deletion, so the line records the
        // order of two destructions. With no pointer set the line is plain, such as
        // "deleted:over"; with the flag already true it ends in ":after-physics".
        ~cTestSound() override
        {
            const bool bAfter = mpPhysicsDeleted != nullptr && *mpPhysicsDeleted;
            mpLog->push_back("deleted:" + GetName() + (bAfter ? ":after-physics" : ""));
        }
        bool IsStopped() override { return mbStopped; }
        void UpdateLogic(float) override { mpLog->push_back("update:" + GetName()); }

        bool mbStopped = false;
        // When set, the deletion line tells whether the physics world was gone by then.
        const bool* mpPhysicsDeleted = nullptr;

    private:
        std::vector<std::string>* mpLog;
    };

    // Every object of the container's nodes.
    std::set<iRenderable*> ObjectsIn(iRenderableContainer* apContainer)
    {
        // Walks the node tree with an explicit stack instead of recursion. The result is a set, so
        // the order of the walk does not matter, and an object met in several nodes counts once.
        // Objects that still wait in a pending list are not in any node and do not appear.
        std::set<iRenderable*> setObjects;
        std::vector<iRenderableContainerNode*> vStack{apContainer->GetRoot()};
        while (!vStack.empty())
        {
            iRenderableContainerNode* pNode = vStack.back();
            vStack.pop_back();
            setObjects.insert(pNode->mlstObjects.begin(), pNode->mlstObjects.end());
            vStack.insert(vStack.end(), pNode->mlstChildNodes.begin(), pNode->mlstChildNodes.end());
        }
        return setObjects;
    }

    // Tells whether a static object still waits to be sorted into the tree. The cast holds only
    // while the world's static container is a cRenderableContainer_BoxTree; the dynamic one is not
    // looked at.
    bool Pending(cWorld* apWorld, iRenderable* apObject)
    {
        auto* pTree = static_cast<cRenderableContainer_BoxTree*>(
            apWorld->GetRenderableContainer(eWorldContainerType_Static));
        const tRenderableList& lst = pTree->GetPendingObjects();
        return std::find(lst.begin(), lst.end(), apObject) != lst.end();
    }

    // Starts an engine with a null system and a buffer device for each test, and gives it one
    // world made by the scene. The test sounds log into a member here, so they can still write
    // when the engine is stopped and the world goes.
    class WorldTest : public ::testing::Test, public vyrtest::cTestEngine
    {
    protected:
        // The device is a member here: the modules go before it.
        ~WorldTest() override { Stop(); }

        // The assertion returns from SetUp when the engine does not start, before the resource and
        // scene pointers below it are used.
        void SetUp() override
        {
            vyrtest::cTestEngineSetup setup;
            setup.mSystem = vyrtest::eTestSystem::Null;
            setup.mGraphics = vyrtest::eTestGraphics::Device;
            setup.mpGraphicsDevice = &mDevice;
            setup.mbScene = true;
            ASSERT_TRUE(Start(setup)) << Failure();
            mpResources->GetMaterialManager()->SetPhysicsMaterialsOnly(true);
            // The effect file is in place before its directory is handed to the resources. The
            // tests then ask for it by the bare name "fire".
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File("fire.ps"), kFire));
            mpResources->AddResourceDir(cString::To16Char(mDir.Path()));
            mpWorld = mpScene->CreateWorld("world");
        }

        // Stop runs here and once more in the destructor, so it has to bear a second call.
        void TearDown() override { Stop(); }

        iRenderableContainer* Dynamic()
        {
            return mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic);
        }
        iRenderableContainer* Static()
        {
            return mpWorld->GetRenderableContainer(eWorldContainerType_Static);
        }

        // Declared before the other members, so it is built first and destroyed last among them
        // and also covers what they log while going.
        vyrtest::LogCapture mLog;
        // Outlives the world, whose sound entities write to it when deleted.
        std::vector<std::string> mvSoundLog;
        vyrtest::TempDir mDir;
        vyrtest::BufferDevice mDevice;
        // Made by the scene, which the tests also ask to destroy the further worlds they create.
        // The fixture never deletes it itself.
        cWorld* mpWorld = nullptr;
    };
} // namespace

TEST_F(WorldTest, RenderablesAreFiledByTheirStaticFlagUntilDestroyed)
{
    // Seven kinds of creation follow with mixed static flags, so that each tree receives some
    // objects and a wrong filing shows up in either one.
    iLight* pStaticLight = mpWorld->CreateLightPoint("lamp", "", true);
    iLight* pSpot = mpWorld->CreateLightSpot("torch", "", false);
    iLight* pBox = mpWorld->CreateLightBox("ambient", true);
    cBillboard* pStaticBoard =
        mpWorld->CreateBillboard("halo", cVector2f(1, 1), eBillboardType_Point, "", true);
    cBeam* pBeam = mpWorld->CreateBeam("ray", false);
    cFogArea* pFog = mpWorld->CreateFogArea("mist", false);
    cFogArea* pStaticFog = mpWorld->CreateFogArea("haze", true);
    cParticleSystem* pFire = mpWorld->CreateParticleSystem("fire", "fire", cVector3f(1), false);
    ASSERT_NE(pFire, nullptr);

    // Static objects are not in the tree yet: they wait in the pending list until the world is
    // compiled further down.
    for (iRenderable* p : std::vector<iRenderable*>{pStaticLight, pBox, pStaticBoard, pStaticFog})
    {
        EXPECT_TRUE(p->IsStatic()) << p->GetName();
        EXPECT_TRUE(Pending(mpWorld, p)) << p->GetName();
    }
    std::set<iRenderable*> setDynamic = ObjectsIn(Dynamic());
    // The system itself is not filed, only its two emitters, which makes five dynamic objects with
    // the spot light, the beam and the fog. Comparing whole sets also shows that none of the four
    // static objects slipped in.
    std::vector<iRenderable*> vDynamic{pSpot, pBeam, pFog, pFire->GetEmitter(0),
                                       pFire->GetEmitter(1)};
    EXPECT_EQ(setDynamic, std::set<iRenderable*>(vDynamic.begin(), vDynamic.end()));
    EXPECT_EQ(pStaticLight->GetWorld(), mpWorld);
    EXPECT_EQ(pFire->GetEmitter(0)->GetWorld(), mpWorld);
    EXPECT_EQ(mpWorld->GetLight("torch"), pSpot);
    pFog->SetUniqueID(5);
    EXPECT_EQ(mpWorld->GetFogAreaFromUniqueID(5), pFog);
    EXPECT_EQ(mpWorld->GetBeam("ray"), pBeam);

    // Compiling moves the waiting objects into nodes, where the walk can find them: lamp, ambient,
    // halo and haze make four.
    mpWorld->Compile(false);
    EXPECT_EQ(ObjectsIn(Static()).size(), 4u);

    // Destroying takes each out of the tree that holds it, compiled or not.
    mpWorld->DestroyLight(pStaticLight);
    mpWorld->DestroyBillboard(pStaticBoard);
    mpWorld->DestroyFogArea(pStaticFog);
    mpWorld->DestroyBeam(pBeam);
    mpWorld->DestroyLight(pSpot);
    mpWorld->DestroyParticleSystem(pFire);
    // One object is left on purpose in each tree, so the check shows that a removal takes out its
    // own object and not its neighbours. Of four static objects three went; of five dynamic ones
    // the beam, the spot light and two emitters went.
    EXPECT_EQ(ObjectsIn(Static()), std::set<iRenderable*>{pBox});
    EXPECT_EQ(ObjectsIn(Dynamic()), std::set<iRenderable*>{pFog});
    EXPECT_EQ(mpWorld->GetLight("lamp"), nullptr);
    // Both trees are brought up to date once more after the removals, which gives a pointer left
    // behind in a node the chance to show itself.
    Static()->UpdateBeforeRendering();
    Dynamic()->UpdateBeforeRendering();
}

TEST_F(WorldTest, MeshEntitiesFileTheirDrawnSubMeshesAndLeaveTheRightList)
{
    // Without a mesh manager the entities leave the mesh to the test.
    cScene bare(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // This world comes from a local scene built without any modules, so it is separate from the
    // fixture's world and goes when the test returns.
    cWorld* pWorld = bare.CreateWorld("bare");
    auto Static = [&]() { return pWorld->GetRenderableContainer(eWorldContainerType_Static); };
    auto Dynamic = [&]() { return pWorld->GetRenderableContainer(eWorldContainerType_Dynamic); };
    // The test owns this mesh, and both entities below share it. It is deleted on the last line,
    // after the entities that use it are gone.
    cMesh* pMesh = new cMesh("crate", L"", nullptr, nullptr);
    pMesh->CreateSubMesh("box");
    // Hidden before any entity is made, since the test looks at what is filed right when the
    // entity is created.
    pMesh->CreateSubMesh("collider")->SetIsHidden(true);

    cMeshEntity* pStatic = pWorld->CreateMeshEntity("statue", pMesh, true);
    EXPECT_TRUE(pStatic->IsStatic());
    EXPECT_TRUE(pStatic->GetSubMeshEntity(0)->IsStatic());
    EXPECT_TRUE(Pending(pWorld, pStatic->GetSubMeshEntity(0)));
    EXPECT_FALSE(Pending(pWorld, pStatic->GetSubMeshEntity(1))) << "a hidden sub mesh is not drawn";
    // The static sub mesh is moved from the pending list into a leaf here. The destruction further
    // down then has to find it in the compiled tree, not in the list.
    pWorld->Compile(false);

    // Created after compiling, yet it is in the dynamic tree at once: only static objects wait for
    // a compile. The set holds sub mesh 0 alone because the hidden one is left out here too.
    cMeshEntity* pMoving = pWorld->CreateMeshEntity("barrel", pMesh, false);
    EXPECT_EQ(ObjectsIn(Dynamic()), std::set<iRenderable*>{pMoving->GetSubMeshEntity(0)});

    // One call serves both kinds of entity, so the world has to pick the list by the entity's own
    // flag. Each iterator is checked to be empty after its entity went.
    pWorld->DestroyMeshEntity(pStatic);
    EXPECT_FALSE(pWorld->GetStaticMeshEntityIterator().HasNext());
    EXPECT_TRUE(ObjectsIn(Static()).empty()) << "no compiled leaf keeps the deleted sub mesh";
    pWorld->DestroyMeshEntity(pMoving);
    EXPECT_TRUE(ObjectsIn(Dynamic()).empty());
    EXPECT_FALSE(pWorld->GetDynamicMeshEntityIterator().HasNext());
    delete pMesh;
}

TEST_F(WorldTest, UpdateRunsItsSectionsInOrderAndRemovesWhatFinished)
{
    std::vector<std::string>& vLog = mvSoundLog;
    vyrtest::RecordingPhysicsWorld physics;
    mpWorld->SetPhysicsWorld(&physics);
    // The three sounds cover the cases that matter: "over" is stopped, marked for removal and
    // inactive; "kept" is stopped but not marked; "playing" is marked but not stopped. Only the
    // first meets both conditions for removal.
    cTestSound* pOver = new cTestSound("over", true, &vLog);
    cTestSound* pKept = new cTestSound("kept", false, &vLog);
    cTestSound* pPlaying = new cTestSound("playing", true, &vLog);
    for (cTestSound* p : {pOver, pKept, pPlaying})
        mpWorld->AddSoundEntity(p);
    pOver->mbStopped = true;
    pOver->SetActive(false);
    pKept->mbStopped = true;

    cParticleSystem* pGone = mpWorld->CreateParticleSystem("gone", "fire", cVector3f(1), true);
    cParticleSystem* pStays = mpWorld->CreateParticleSystem("stays", "fire", cVector3f(1), false);
    ASSERT_NE(pGone, nullptr);
    ASSERT_NE(pStays, nullptr);
    // Killed before the update starts, so that a single Update has to notice the dead system and
    // also take it away.
    pGone->KillInstantly();

    vyrtest::TempDir dir;
    SetUpdateLogFile(cString::To16Char(dir.File("update.log")));
    // Logging is switched on for one update only, so the trace holds one pass through the
    // sections.
    SetUpdateLogActive(true);
    mpWorld->Update(0.5f);
    SetUpdateLogActive(false);

    // Sections in their order, each timed.
    const std::string sTrace = vyrtest::ReadFile(dir.File("update.log"));
    // Each search starts just behind the previous hit, which turns five plain searches into a
    // check of the order. If "Lights" were written before "Particles", the search for it would
    // start too late and return npos.
    size_t lPos = 0;
    for (const char* sSection : {"Physics", "Entities", "Particles", "Lights", "SoundEntities"})
    {
        const size_t lFound = sTrace.find(std::string("Updating ") + sSection + " in file ", lPos);
        ASSERT_NE(lFound, std::string::npos) << sSection << "\n" << sTrace;
        lPos = lFound + 1;
    }
    // The whole time step reaches the physics world in one piece, not split into smaller steps.
    EXPECT_EQ(physics.mvSteps, std::vector<float>{0.5f});

    // The stopped entity marked remove-when-over went in this update although inactive; the
    // one not so marked stays; the inactive one was not updated.
    EXPECT_EQ(vLog, (std::vector<std::string>{"deleted:over", "update:kept", "update:playing"}));
    EXPECT_EQ(mpWorld->GetSoundEntity("over"), nullptr);
    EXPECT_EQ(mpWorld->GetSoundEntity("kept"), pKept);

    // The killed system was dead within the same update and left with its emitters.
    EXPECT_FALSE(mpWorld->ParticleSystemExists(pGone));
    EXPECT_TRUE(mpWorld->ParticleSystemExists(pStays));
    // Four emitters were in the tree before the update. The two of the killed system left with it,
    // and those of "stays" remain.
    EXPECT_EQ(ObjectsIn(Dynamic()).size(), 2u);
    Dynamic()->UpdateBeforeRendering();

    // Run ahead without sound: four physics steps for one second in quarters; no step, no hang.
    mpWorld->PreUpdate(1.0f, 0.25f);
    // The count includes the one step made by Update above: 1 + 1.0 / 0.25 = 5. The call with a
    // step of 0 adds none, so the number is the same after it.
    EXPECT_EQ(physics.mvSteps.size(), 5u);
    mpWorld->PreUpdate(1.0f, 0);
    EXPECT_EQ(physics.mvSteps.size(), 5u);
    // The physics world is a local and dies when this test returns, while the fixture's world
    // lives on until TearDown. It is detached first so that the world is not left with a dead
    // pointer.
    mpWorld->SetPhysicsWorld(nullptr);
}

TEST_F(WorldTest, SoundEntityExistsOnlyUnderItsCreationNumber)
{
    std::vector<std::string>& vLog = mvSoundLog;
    cTestSound* pFirst = new cTestSound("first", false, &vLog);
    mpWorld->AddSoundEntity(pFirst);
    // Read after the entity was added to the world. The next one added carries this number plus
    // one, which the test relies on to tell the two apart.
    const int lFirst = pFirst->GetCreationCount();
    cTestSound* pSecond = new cTestSound("second", false, &vLog);
    mpWorld->AddSoundEntity(pSecond);
    EXPECT_EQ(pSecond->GetCreationCount(), lFirst + 1);
    EXPECT_TRUE(mpWorld->SoundEntityExists(pFirst, lFirst));
    // The same address listed under another number: a holder of the old pair must not use it.
    EXPECT_FALSE(mpWorld->SoundEntityExists(pSecond, lFirst));

    // What holders keep: the pair, answered by the world.
    cSoundEntityRef ref(pFirst);
    EXPECT_EQ(ref.GetCreationCount(), lFirst);
    EXPECT_EQ(ref.Alive(mpWorld), pFirst);
    EXPECT_EQ(ref.Alive(nullptr), nullptr);
    EXPECT_EQ(cSoundEntityRef().Alive(mpWorld), nullptr);
    EXPECT_EQ(cSoundEntityRef().GetCreationCount(), -1);
    EXPECT_EQ(cSoundEntityRef(pSecond).Alive(mpWorld), pSecond);

    // From here on pFirst points to a deleted entity. The test passes it on only as an address to
    // look up and does not read through it.
    mpWorld->DestroySoundEntity(pFirst);
    EXPECT_FALSE(mpWorld->SoundEntityExists(pFirst, lFirst));
    EXPECT_EQ(ref.Alive(mpWorld), nullptr);
    // An entity the world does not list is not deleted.
    cTestSound stranger("stranger", false, &vLog);
    mpWorld->DestroySoundEntity(&stranger);
    EXPECT_EQ(std::count(vLog.begin(), vLog.end(), "deleted:stranger"), 0);
    mpWorld->DestroyAllSoundEntities();
    EXPECT_EQ(mpWorld->GetSoundEntity("second"), nullptr);
    // A null entity is passed through as null and not listed.
    EXPECT_EQ(mpWorld->AddSoundEntity(nullptr), nullptr);
}

TEST_F(WorldTest, CompileSizesThePhysicsWorldOnlyOverStaticObjects)
{
    vyrtest::RecordingPhysicsWorld physics;
    // A size set by hand, so that a later change by Compile can be told from an untouched value.
    physics.SetWorldSize(cVector3f(-50, -50, -50), cVector3f(50, 50, 50));
    mpWorld->SetPhysicsWorld(&physics);
    EXPECT_EQ(physics.GetWorld(), mpWorld);

    // The flag asks for the physics world to be sized, but there is no static object to measure,
    // so the old bounds must survive.
    mpWorld->Compile(true);
    EXPECT_EQ(physics.GetWorldSizeMin(), cVector3f(-50, -50, -50)) << "nothing static: kept";
    EXPECT_EQ(physics.GetWorldSizeMax(), cVector3f(50, 50, 50));

    cFogArea* pA = mpWorld->CreateFogArea("a", true);
    pA->SetPosition(cVector3f(0, 1, 2));
    cFogArea* pB = mpWorld->CreateFogArea("b", true);
    pB->SetPosition(cVector3f(20, 1, 2));
    // Placed far away at x = 500: if dynamic objects were measured as well, the upper bound on x
    // would give it away.
    mpWorld->CreateFogArea("moving", false)->SetPosition(cVector3f(500, 0, 0));
    // With the flag off the size stays as it was, although there are static objects by now.
    mpWorld->Compile(false);
    EXPECT_EQ(physics.GetWorldSizeMin(), cVector3f(-50, -50, -50));
    mpWorld->Compile(true);
    // The expected box reaches 10.5 beyond the centres of the two static areas on each axis. On x
    // that is 0 - 10.5 = -10.5 and 20 + 10.5 = 30.5; on y it is 1 - 10.5 = -9.5 and 1 + 10.5 =
    // 11.5; on z it is 2 - 10.5 = -8.5 and 2 + 10.5 = 12.5.
    vyrtest::ExpectVecNear(physics.GetWorldSizeMin(), cVector3f(-10.5f, -9.5f, -8.5f));
    vyrtest::ExpectVecNear(physics.GetWorldSizeMax(), cVector3f(30.5f, 11.5f, 12.5f));
    mpWorld->SetPhysicsWorld(nullptr);
}

TEST_F(WorldTest, DestroyingAnotherWorldsObjectIsRefused)
{
    // Both worlds belong to the same scene and share its resources, so ownership is the one thing
    // that separates their objects.
    cWorld* pOther = mpScene->CreateWorld("other");
    iLight* pLight = pOther->CreateLightPoint("lamp", "", false);
    cBillboard* pBoard =
        pOther->CreateBillboard("halo", cVector2f(1, 1), eBillboardType_Point, "", false);
    cBeam* pBeam = pOther->CreateBeam("ray", true);
    cFogArea* pFog = pOther->CreateFogArea("mist", false);
    cParticleSystem* pFire = pOther->CreateParticleSystem("fire", "fire", cVector3f(1), false);
    ASSERT_NE(pFire, nullptr);
    // The count stands for the light, the billboard, the fog and two emitters. The beam is static
    // and is not part of it.
    const size_t lDynamicBefore =
        ObjectsIn(pOther->GetRenderableContainer(eWorldContainerType_Dynamic)).size();

    // Each call goes to the wrong world. It must leave the object alive, listed by its owner and
    // filed in the owner's tree, and say so in the log; the checks below go through these effects
    // in turn.
    mpWorld->DestroyLight(pLight);
    mpWorld->DestroyBillboard(pBoard);
    mpWorld->DestroyBeam(pBeam);
    mpWorld->DestroyFogArea(pFog);
    mpWorld->DestroyParticleSystem(pFire);
    // Deleted under this world, the handler would be deleted again with its own.
    mpWorld->DestroyAStarHandler(pOther->CreateAStarHandler(nullptr));
    cTestSound* pSound = new cTestSound("hum", false, &mvSoundLog);
    pOther->AddSoundEntity(pSound);
    mpWorld->DestroySoundEntity(pSound);

    // The message names the owner first and the world that was asked second, so a maintainer
    // reading the log can see which call was misdirected.
    EXPECT_TRUE(mLog.Contains("ERROR: Can't destroy light 'lamp': it belongs to world 'other', "
                              "not 'world'\n"))
        << mLog.Text();
    EXPECT_TRUE(mLog.Contains("Can't destroy particle system 'fire'"));
    EXPECT_TRUE(mLog.Contains("ERROR: Can't destroy A* handler: it belongs to world 'other', not "
                              "'world'\n"));
    EXPECT_EQ(pOther->GetLight("lamp"), pLight);
    EXPECT_EQ(pOther->GetBillboard("halo"), pBoard);
    EXPECT_EQ(pOther->GetBeam("ray"), pBeam);
    EXPECT_EQ(pOther->GetFogArea("mist"), pFog);
    EXPECT_TRUE(pOther->ParticleSystemExists(pFire));
    EXPECT_EQ(pOther->GetSoundEntity("hum"), pSound);
    EXPECT_TRUE(mLog.Contains("Can't destroy sound entity 'hum': it belongs to world 'other'"));
    // The lists alone would not show an object that was taken out of the tree but kept by name, so
    // the tree is counted again.
    EXPECT_EQ(ObjectsIn(pOther->GetRenderableContainer(eWorldContainerType_Dynamic)).size(),
              lDynamicBefore);

    // The owner destroys them as usual; an object no world lists is still deleted.
    pOther->DestroyLight(pLight);
    EXPECT_EQ(pOther->GetLight("lamp"), nullptr);
    // This beam was made with new and never added to a world, so no other owner can be named and
    // the call is not refused.
    mpWorld->DestroyBeam(new cBeam("loose", mpResources.get(), mpGraphics.get()));
    // The other world goes with the objects still in it, among them the sound entity "hum", which
    // logs its deletion into the fixture's vector.
    mpScene->DestroyWorld(pOther);

    // Mesh entities the same way (in worlds without a mesh manager, which leave the mesh).
    cScene bare(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cWorld* pA = bare.CreateWorld("a");
    cWorld* pB = bare.CreateWorld("b");
    cMesh mesh("crate", L"", nullptr, nullptr);
    mesh.CreateSubMesh("box");
    cMeshEntity* pEntity = pA->CreateMeshEntity("crate", &mesh, true);
    pB->DestroyMeshEntity(pEntity);
    EXPECT_TRUE(pA->GetStaticMeshEntityIterator().HasNext());
    EXPECT_TRUE(mLog.Contains("Can't destroy mesh entity 'crate': it belongs to world 'a'"));
}

TEST_F(WorldTest, EmitterIndexOutOfRangeGivesNull)
{
    cParticleSystem* pFire = mpWorld->CreateParticleSystem("fire", "fire", cVector3f(1), false);
    ASSERT_NE(pFire, nullptr);
    // Stops here if the effect file did not give two emitters, as the limits tested below depend
    // on it: 1 is the last valid index, 2 the first beyond it, and -1 lies below the range.
    ASSERT_EQ(pFire->GetEmitterNum(), 2);
    EXPECT_NE(pFire->GetEmitter(1), nullptr);
    EXPECT_EQ(pFire->GetEmitter(2), nullptr);
    EXPECT_EQ(pFire->GetEmitter(-1), nullptr);
}

TEST_F(WorldTest, AnOwnedPhysicsWorldGoesBeforeTheSoundEntities)
{
    std::vector<std::string>& vLog = mvSoundLog;
    bool bPhysicsDeleted = false;
    cWorld* pWorld = mpScene->CreateWorld("owned");
    // The second argument hands the physics world over, so there is no detaching at the end as in
    // the tests that use a local one. The flag is set through the pointer when the object is
    // deleted.
    pWorld->SetPhysicsWorld(new vyrtest::RecordingPhysicsWorld(nullptr, &bPhysicsDeleted), true);

    cTestSound* pSound = new cTestSound("last", false, &vLog);
    pSound->mpPhysicsDeleted = &bPhysicsDeleted;
    pWorld->AddSoundEntity(pSound);
    pWorld->CreateStartPos("start");
    pWorld->CreateStartPos("second");
    // Two start positions exist, and the first one created is the one returned when no name is
    // asked for.
    EXPECT_EQ(pWorld->GetFirstStartPosEntity()->GetName(), "start");
    EXPECT_EQ(pWorld->GetStartPosEntity("second")->GetName(), "second");
    cAreaEntity* pArea = pWorld->CreateAreaEntity("zone");
    EXPECT_EQ(pWorld->CreateAreaEntity("zone"), pArea) << "a name is not replaced";
    EXPECT_EQ(pWorld->GetAreaEntity("zone"), pArea);

    // The physics world must go first and the sound entity after it. In the opposite order the
    // flag would still be false and the log line would be plain "deleted:last".
    mpScene->DestroyWorld(pWorld);
    EXPECT_TRUE(bPhysicsDeleted);
    EXPECT_EQ(vLog, std::vector<std::string>{"deleted:last:after-physics"});
}

TEST_F(WorldTest, AMissingGoboLeavesTheLightWithoutOne)
{
    // One point light and one spot light, with different file types and static flags, so that
    // neither way of creating a light fails on the missing texture.
    iLight* pPoint = mpWorld->CreateLightPoint("lamp", "nowhere.dds", false);
    iLight* pSpot = mpWorld->CreateLightSpot("torch", "nowhere.jpg", true);
    ASSERT_NE(pPoint, nullptr);
    ASSERT_NE(pSpot, nullptr);
    EXPECT_EQ(pPoint->GetGoboTexture(), nullptr);
    EXPECT_EQ(pSpot->GetGoboTexture(), nullptr);
    // The warning ends without a line break, as the engine always wrote it.
    EXPECT_TRUE(mLog.Contains("WARNING: Couldn't load gobo texture 'nowhere.dds' for light 'lamp'"))
        << mLog.Text();
    EXPECT_TRUE(mLog.Contains("Couldn't load gobo texture 'nowhere.jpg' for light 'torch'"));
    // The light is listed in the world as usual; only its gobo is absent.
    EXPECT_EQ(mpWorld->GetLight("torch"), pSpot);
}

namespace
{
    // Records, at each physics step, whether the sound handler was silenced.
    class SilenceRecordingPhysicsWorld : public vyrtest::RecordingPhysicsWorld
    {
    public:
        explicit SilenceRecordingPhysicsWorld(cSoundHandler* apHandler) : mpHandler(apHandler) {}
        void Update(float afTimeStep) override
        {
            // The base class still records the step, so both vectors grow together, one entry for
            // each step.
            RecordingPhysicsWorld::Update(afTimeStep);
            mvSilenced.push_back(mpHandler->GetPreUpdate());
        }
        std::vector<bool> mvSilenced;

    private:
        cSoundHandler* mpHandler;
    };
} // namespace

TEST(WorldPreUpdate, RunsAheadWithTheSoundHandlerSilenced)
{
    // Declared before the sound module that holds its address, so it is destroyed after it.
    vyrtest::RecordingLowLevelSound lowLevel;
    cSound sound(&lowLevel);
    sound.Init(nullptr, 0, false, 8, 10, false, false, 4, 4, 4096, 2, false);
    // The handler is read through in every physics step below, so the test ends here if there is
    // none.
    ASSERT_NE(sound.GetSoundHandler(), nullptr);
    cWorld world("w", nullptr, nullptr, &sound, nullptr, nullptr, nullptr, nullptr, nullptr);
    SilenceRecordingPhysicsWorld physics(sound.GetSoundHandler());
    world.SetPhysicsWorld(&physics);

    // Half a second in quarter steps makes two physics steps, hence two entries, both taken while
    // the handler was silenced.
    world.PreUpdate(0.5f, 0.25f);
    EXPECT_EQ(physics.mvSilenced, (std::vector<bool>{true, true}));
    EXPECT_FALSE(sound.GetSoundHandler()->GetPreUpdate()) << "the flag is lowered after";
    // An ordinary update adds a third entry. It must be false, which shows that the silence
    // belongs to PreUpdate and not to physics steps in general.
    world.Update(0.1f);
    EXPECT_EQ(physics.mvSilenced.back(), false);
    // The physics world was declared after the world and is therefore destroyed before it, so it
    // is detached while both still exist.
    world.SetPhysicsWorld(nullptr);
}
