// The entity file loader's engine part: the mesh and its sub-meshes, animations, the world
// entities of the file, bones taking children, the game's hooks around a load and the user
// variables that name the entity's type.
#include "resources/EntityLoader_Object.h"

#include <string>
#include <vector>

#include "EntityLoaderTestWorld.h"
#include "NearMatchers.h"
#include "graphics/BoneState.h"
#include "graphics/Mesh.h"
#include "math/Math.h"
#include "scene/AnimationState.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/Node3D.h"
#include "scene/ParticleSystem.h"
#include "scene/SubMeshEntity.h"

using namespace vyr;
using vyrtest::cTestObjectLoader;
using vyrtest::Entity;
using vyrtest::EntityLoaderTest;
using vyrtest::IsNear;

//------------------------------------------------------------------
// Mesh and sub-meshes

TEST_F(EntityLoaderTest, AMeshOnlyEntityIsPlacedAtTheTransform)
{
    // The factors apply right to left, so the model turns about its own origin first and is then
    // moved to (5, 0, -2). Swapping them would swing the offset around the Y axis as well.
    const cMatrixf mtxTransform =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(5, 0, -2)), cMath::MatrixRotateY(0.5f));
    iEntity3D* pEntity =
        Load(Entity("<Mesh Filename=\"cube.dae\"/>"), mtxTransform, cVector3f(2, 2, 2));
    // A fatal check, because the lines below dereference the pointer. The log text is printed on
    // failure, as the loader reports its reasons there.
    ASSERT_NE(pEntity, nullptr) << mLog.Text();
    EXPECT_EQ(pEntity, mLoader.mpEntity);
    ASSERT_NE(mLoader.mpMesh, nullptr);
    EXPECT_EQ(mLoader.mpEntity->GetMesh(), mLoader.mpMesh);
    EXPECT_EQ(pEntity->GetName(), "thing");
    // Without a skeleton the scale is not part of the entity's matrix.
    EXPECT_THAT(pEntity->GetWorldMatrix(), IsNear(mtxTransform, 1e-5f));
    // The ID, active flag, scale and file name are arguments of the load that the loader keeps in
    // its members. The type, subtype and Health that follow come from the user variables in the
    // file.
    EXPECT_EQ(mLoader.mlID, 3);
    EXPECT_TRUE(mLoader.mbActive);
    EXPECT_EQ(mLoader.mvScale, cVector3f(2, 2, 2));
    EXPECT_EQ(mLoader.msFileName, "thing.ent");
    EXPECT_EQ(mLoader.msEntityType, "TestObject");
    EXPECT_EQ(mLoader.msEntitySubType, "Box");
    EXPECT_EQ(mLoader.GetVarInt("Health", 0), 40);
    EXPECT_TRUE(mLoader.mvBodies.empty());
    EXPECT_TRUE(mLoader.mvLights.empty());
    // Every sub-mesh casts shadows.
    ASSERT_EQ(mLoader.mpEntity->GetSubMeshEntityNum(), 1);
    EXPECT_TRUE(mLoader.mpEntity->GetSubMeshEntity(0)->GetRenderFlags() &
                eRenderableFlag_ShadowCaster);
    // The after hook's entry carries the type and subtype, so the user variables must have been
    // read before that hook runs.
    EXPECT_EQ(mLoader.mvHooks, (std::vector<std::string>{"before", "after:TestObject/Box:entity"}));
    // Compares addresses: the before hook has to receive the fixture's own variable object, not a
    // copy of it.
    EXPECT_EQ(mLoader.mpBeforeVars, &mInstanceVars);
}

// The load scale multiplies both the position and the scale of a sub-mesh, axis by axis, before
// the entity's transform is applied. Arm and Hand share SubMeshID 7 on purpose: a repeated number
// must not give one of them the transform of the other.
TEST_F(EntityLoaderTest, SubMeshesOfAMeshWithoutSkeletonArePlacedTimesTheScale)
{
    const cMatrixf mtxTransform = cMath::MatrixTranslate(cVector3f(0, 1, 0));
    // Three different factors, so a mixed-up axis shows in the result.
    const cVector3f vScale(2, 3, 4);
    ASSERT_NE(Load(Entity("<Mesh Filename=\"hierarchy.dae\">"
                          "<SubMesh Name=\"Arm\" WorldPos=\"1 1 1\" Rotation=\"0 0.5 0\" "
                          "Scale=\"1 2 1\" ID=\"5\" SubMeshID=\"7\"/>"
                          "<SubMesh Name=\"Hand\" SubMeshID=\"7\"/>"
                          "<SubMesh Name=\"Tail\" ID=\"9\"/>"
                          "</Mesh>"),
                   mtxTransform, vScale),
              nullptr)
        << mLog.Text();
    cSubMeshEntity* pArm = mLoader.mpEntity->GetSubMeshEntityName("Arm");
    cSubMeshEntity* pHand = mLoader.mpEntity->GetSubMeshEntityName("Hand");
    ASSERT_TRUE(pArm && pHand);

    // Worked through for Arm: WorldPos (1, 1, 1) times (2, 3, 4) gives the offset (2, 3, 4), and
    // Scale (1, 2, 1) times (2, 3, 4) gives (2, 6, 4). The rotation is not touched by the load
    // scale.
    const cMatrixf mtxArm = cMath::MatrixMul(
        cMath::MatrixTranslate(cVector3f(2, 3, 4)),
        cMath::MatrixMul(cMath::MatrixRotateY(0.5f), cMath::MatrixScale(cVector3f(2, 6, 4))));
    // The entity's matrix goes on the left, which lifts the arm by 1: its world position is (2, 3
    // + 1, 4) = (2, 4, 4).
    EXPECT_THAT(pArm->GetWorldMatrix(), IsNear(cMath::MatrixMul(mtxTransform, mtxArm), 1e-5f));
    // No Scale in the element: a zero scale, not the identity.
    EXPECT_THAT(
        pHand->GetWorldMatrix(),
        IsNear(cMath::MatrixMul(mtxTransform, cMath::MatrixScale(cVector3f(0, 0, 0))), 1e-6f));
    // File IDs are cleared once the load is over.
    EXPECT_EQ(pArm->GetUniqueID(), -1);
    EXPECT_EQ(pHand->GetUniqueID(), -1);
    // An element that names no sub-mesh of the model costs one warning and is skipped; the load as
    // a whole still succeeds.
    EXPECT_EQ(mLog.Count("WARNING: Sub mesh 'Tail' does not exist in mesh '"), 1) << mLog.Text();
}

TEST_F(EntityLoaderTest, ABareMeshNameIsLookedUpBesideTheEntityFile)
{
    // Two models of one name in two folders: the entity file's folder decides.
    CopyContent("test/models/test_cube.dae", "a/door.dae");
    CopyContent("test/models/test_hierarchy.dae", "b/door.dae");
    // Both folders are registered for resource lookup, so the bare name door.dae fits two files. A
    // search by name alone would pick the same one in both rounds, and one round would fail.
    mpResources->AddResourceDir(vyrtest::W(mDir.File("a")));
    mpResources->AddResourceDir(vyrtest::W(mDir.File("b")));
    for (const char* sFolder : {"a", "b"})
    {
        SCOPED_TRACE(sFolder);
        // The path of the entity file is the sole difference between the two loads; the XML and
        // the entity name stay the same.
        const std::string sEnt = std::string(sFolder) + "/door.ent";
        ASSERT_NE(Load(Entity("<Mesh Filename=\"door.dae\"/>"), cMatrixf::Identity,
                       cVector3f(1, 1, 1), "door", sEnt),
                  nullptr)
            << mLog.Text();
        // The names are equal, so the full path has to tell the models apart. The second round
        // also fails if the mesh loaded from the first folder is handed out again because of its
        // name.
        EXPECT_EQ(mLoader.mpMesh->GetFullPath(),
                  vyrtest::W(mDir.File(std::string(sFolder) + "/door.dae")));
    }
}

//------------------------------------------------------------------
// Hooks and user variables

TEST_F(EntityLoaderTest, AfterLoadOrTheFailureHookRunsWheneverBeforeLoadRan)
{
    // One row of the table: the XML to load, the hooks expected in order, and a text the log must
    // contain. An empty msLog marks a load that must succeed.
    struct Case
    {
        std::string msXml;
        std::vector<std::string> mvHooks;
        std::string msLog;
    };
    // The rows stop the load at later and later points. Without ModelData it ends before any hook;
    // without a Mesh element, or with a model that cannot be found, the before hook has run and
    // must be paired with the failure hook; the last row gets through to the after hook.
    const std::vector<Case> vCases = {
        {"<Entity><Nothing/></Entity>", {}, "ERROR: Couldn't load element ModelData\n"},
        {Entity("<Animations/>"), {"before", "failed"}, "ERROR: Couldn't load element Mesh\n"},
        {Entity("<Mesh Filename=\"missing.dae\"/>"), {"before", "failed"}, "missing.dae"},
        {Entity("<Mesh Filename=\"cube.dae\"/>"), {"before", "after:TestObject/Box:entity"}, ""},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msXml);
        // The same loader serves all rows and its hook list keeps growing, so it is emptied before
        // each load.
        mLoader.mvHooks.clear();
        iEntity3D* pEntity = Load(c.msXml);
        EXPECT_EQ(pEntity != nullptr, c.msLog.empty());
        EXPECT_EQ(mLoader.mvHooks, c.mvHooks);
        if (!c.msLog.empty())
        {
            EXPECT_TRUE(mLog.Contains(c.msLog)) << mLog.Text();
            // A failed load must leave no entity pointer in the loader.
            EXPECT_EQ(mLoader.mpEntity, nullptr);
        }
    }
}

// A loader is reused for many files, so type, subtype and variables of one load must not leak into
// the next when the second file brings none.
TEST_F(EntityLoaderTest, AFileWithoutUserVariablesKeepsNothingOfThePreviousEntity)
{
    ASSERT_NE(Load(Entity("<Mesh Filename=\"cube.dae\"/>")), nullptr);
    // Makes sure there is something to lose; otherwise the checks after the second load would
    // prove nothing.
    ASSERT_EQ(mLoader.msEntityType, "TestObject");
    ASSERT_EQ(mLoader.GetVarInt("Health", 0), 40);

    mLoader.mvHooks.clear();
    ASSERT_NE(Load(Entity("<Mesh Filename=\"cube.dae\"/>", ""), cMatrixf::Identity,
                   cVector3f(1, 1, 1), "other", "other.ent"),
              nullptr);
    // Missing user variables are worth a warning but do not stop the load, which returned an
    // entity above.
    EXPECT_EQ(mLog.Count("WARNING: Can not find a use variable root element!\n"), 1) << mLog.Text();
    // Nothing on either side of the slash: type and subtype were already cleared when the after
    // hook ran, not just afterwards.
    EXPECT_EQ(mLoader.mvHooks, (std::vector<std::string>{"before", "after:/:entity"}));
    EXPECT_TRUE(mLoader.msEntitySubType.empty());
    EXPECT_EQ(mLoader.GetUserVariable("Health"), nullptr);
    EXPECT_EQ(mLoader.msFileName, "other.ent");
}

//------------------------------------------------------------------
// Animations and bones

TEST_F(EntityLoaderTest, AnimationsWithTheirEventsFollowTheModelsOwn)
{
    // Walk has a speed, a special event time and three events, the last with an unknown type and
    // no time. Gone points to a missing file and sits between two good animations, to show that
    // the ones after it are still loaded.
    iEntity3D* pEntity =
        Load(Entity("<Mesh Filename=\"walker.dae\"/>"
                    "<Animations>"
                    "<Walk File=\"walker.dae\" Name=\"Walk\" Speed=\"2\" SpecialEventTime=\"0.5\">"
                    "<Event Time=\"0.1\" Type=\"PlaySound\" Value=\"step.snt\"/>"
                    "<Event Time=\"0.2\" Type=\"STEP\"/><Event Type=\"jump\"/></Walk>"
                    "<Gone File=\"missing.dae\" Name=\"Gone\"/>"
                    "<Run File=\"walker.dae\" Name=\"Run\"/>"
                    "</Animations>"),
             cMath::MatrixTranslate(cVector3f(1, 0, 0)), cVector3f(2, 2, 2));
    ASSERT_NE(pEntity, nullptr) << mLog.Text();
    cMeshEntity* pMesh = mLoader.mpEntity;
    // A skeletal entity carries the scale in its own matrix.
    EXPECT_THAT(pMesh->GetLocalMatrix(),
                IsNear(cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(1, 0, 0)),
                                        cMath::MatrixScale(cVector3f(2, 2, 2))),
                       1e-6f));
    // The model's own animation comes first and is the one that plays.
    ASSERT_EQ(pMesh->GetAnimationStateNum(), 3);
    // One state from the model plus Walk and Run make three. Gone takes no slot, so Run is at
    // index 2 and not 3.
    EXPECT_TRUE(pMesh->GetAnimationState(0)->IsActive());
    EXPECT_TRUE(pMesh->GetAnimationState(0)->IsLooping());
    cAnimationState* pWalk = pMesh->GetAnimationState(1);
    EXPECT_EQ(pWalk->GetName(), "Walk");
    EXPECT_FLOAT_EQ(pWalk->GetBaseSpeed(), 2);
    EXPECT_FLOAT_EQ(pWalk->GetSpecialEventTime(), 0.5f);
    EXPECT_FALSE(pWalk->IsActive());
    EXPECT_EQ(pMesh->GetAnimationState(2)->GetName(), "Run");
    // Run has no Speed attribute and falls back to 1.
    EXPECT_FLOAT_EQ(pMesh->GetAnimationState(2)->GetBaseSpeed(), 1);

    ASSERT_EQ(pWalk->GetEventNum(), 3);
    EXPECT_FLOAT_EQ(pWalk->GetEvent(0)->mfTime, 0.1f);
    EXPECT_EQ(pWalk->GetEvent(0)->mType, eAnimationEventType_PlaySound);
    EXPECT_EQ(pWalk->GetEvent(0)->msValue, "step.snt");
    // STEP in capitals is still recognised, since the word is compared without regard to case.
    EXPECT_EQ(pWalk->GetEvent(1)->mType, eAnimationEventType_Step);
    // The unknown word jump does not drop the event: it is kept with the LastEnum type, and the
    // missing Time reads as 0. Code that walks the events must expect that type.
    EXPECT_EQ(pWalk->GetEvent(2)->mType, eAnimationEventType_LastEnum);
    EXPECT_FLOAT_EQ(pWalk->GetEvent(2)->mfTime, 0);
    EXPECT_EQ(mLog.Count("ERROR: No animation event named 'jump'\n"), 1) << mLog.Text();

    // Switched off, the same file makes no animation state.
    cTestObjectLoader still;
    still.mbLoadAnimations = false;
    // Takes the root of the document parsed for the load above, so both loaders read identical XML
    // and differ in the flag.
    cXmlElement* pRoot = mvDocs.back().get();
    ASSERT_NE(still.Load("still", 1, true, pRoot, cMatrixf::Identity, cVector3f(1, 1, 1), mpWorld,
                         "thing.ent", vyrtest::W(mDir.File("thing.ent")), nullptr),
              nullptr);
    // The one state left is the model's own; the flag holds back just the animations listed in the
    // entity file.
    EXPECT_EQ(still.mpEntity->GetAnimationStateNum(), 1);
}

// Two lookups for event words follow different rules. ToAnimEventType ignores case, while
// GetAnimationEventType and GetControllerType want the exact spelling.
TEST_F(EntityLoaderTest, AnimationEventWordsAndControllerNames)
{
    EXPECT_EQ(cEntityLoader_Object::ToAnimEventType("playSOUND"), eAnimationEventType_PlaySound);
    EXPECT_EQ(cEntityLoader_Object::ToAnimEventType("Step"), eAnimationEventType_Step);
    EXPECT_EQ(cEntityLoader_Object::ToAnimEventType(""), eAnimationEventType_LastEnum);
    EXPECT_EQ(mLog.Count("ERROR: No animation event named ''\n"), 1);

    // Null is accepted and gives 2, the same value as a word that is not found.
    EXPECT_EQ(mLoader.GetAnimationEventType(nullptr), 2);
    EXPECT_EQ(mLoader.GetAnimationEventType("PlaySound"), 0);
    // The word that ToAnimEventType accepted as Step above fails here because of its small s.
    EXPECT_EQ(mLoader.GetAnimationEventType("step"), 2);
    EXPECT_EQ(mLog.Count("WARNING: Animation event type 'step' does not exist!\n"), 1);

    EXPECT_EQ(cEntityLoader_Object::GetControllerType("Pid"), 0);
    EXPECT_EQ(cEntityLoader_Object::GetControllerType("Spring"), 1);
    // A wrong first letter is enough for no match: Pid is 0, but pid falls through to 2.
    EXPECT_EQ(cEntityLoader_Object::GetControllerType("pid"), 2);
    EXPECT_EQ(cEntityLoader_Object::GetControllerType(nullptr), 2);
}

// Bones refer to their children by the file's unique IDs. The world entities therefore have to
// exist before the bones are handled, and their IDs may be cleared only after that.
TEST_F(EntityLoaderTest, BonesTakeTheFilesEntitiesAsChildren)
{
    // Child 10 is the light eye, ID 44 belongs to nothing in the file, and Tail is not a bone of
    // the model. Neither of the two bad references may stop the load.
    ASSERT_NE(Load(Entity("<Mesh Filename=\"walker.dae\"><SubMesh Name=\"Walker\" ID=\"5\"/>"
                          "</Mesh>"
                          "<Entities><PointLight Name=\"eye\" ID=\"10\" WorldPos=\"0 2 0\"/>"
                          "</Entities>"
                          "<Bones><Bone ID=\"1\" Name=\"joint-Head\"><Children><C ID=\"10\"/>"
                          "<C ID=\"44\"/></Children></Bone>"
                          "<Bone ID=\"2\" Name=\"Tail\"/></Bones>")),
              nullptr)
        << mLog.Text();
    cBoneState* pHead = mLoader.mpEntity->GetBoneStateFromName("joint-Head");
    ASSERT_NE(pHead, nullptr);
    ASSERT_EQ(mLoader.mvLights.size(), 1u);
    iLight* pEye = mLoader.mvLights[0];
    // The child list holds just the number 10, so this parent shows that the light was found by
    // its ID.
    EXPECT_EQ(pEye->GetParentNode(), pHead);
    // The light keeps its world placement when it moves under the bone.
    EXPECT_THAT(pEye->GetWorldPosition(), IsNear(cVector3f(0, 2, 0), 1e-4f));
    // The first message names the entity file as it was passed in, while the one for the missing
    // bone gives its full path.
    EXPECT_EQ(mLog.Count("WARNING: Could not find child with unique ID 44 to attach to bone "
                         "'joint-Head' in 'thing.ent'\n"),
              1)
        << mLog.Text();
    EXPECT_EQ(
        mLog.Count("ERROR: Could not find bone 'Tail' in model '" + mDir.File("thing.ent") + "'\n"),
        1);
    // A skeletal mesh's sub-meshes keep their file ID; the world entities lose theirs.
    EXPECT_EQ(mLoader.mpEntity->GetSubMeshEntityName("Walker")->GetUniqueID(), 5);
    EXPECT_EQ(pEye->GetUniqueID(), -1);
}

//------------------------------------------------------------------
// World entities

TEST_F(EntityLoaderTest, WorldEntitiesAreNamedByTheEntityAndScaledIntoPlace)
{
    // The billboard glow stands before the lamp it connects to, so links can be made only once the
    // lights exist. The later elements probe the type check: FogArea, MyLight and a bare Light
    // must produce no entity.
    ASSERT_NE(Load(Entity("<Mesh Filename=\"cube.dae\"/><Entities>"
                          "<Billboard Name=\"glow\" ID=\"11\" ConnectLight=\"lamp\" "
                          "BillboardColor=\"0.5 0.5 0.5 1\"/>"
                          "<Billboard Name=\"far\" ID=\"12\" ConnectLight=\"other_lamp\"/>"
                          "<PointLight Name=\"lamp\" ID=\"10\" WorldPos=\"1 2 3\" "
                          "DiffuseColor=\"0 1 0 1\"/>"
                          "<SpotLight Name=\"spot\"/><BoxLight Name=\"box\"/>"
                          "<ParticleSystem Name=\"smoke\" File=\"smoke\"/>"
                          "<Sound Name=\"hum\" SoundEntityFile=\"nothing\"/>"
                          "<FogArea Name=\"mist\"/><MyLight Name=\"odd\"/><Light Name=\"plain\"/>"
                          "</Entities>"),
                   cMath::MatrixTranslate(cVector3f(10, 0, 0)), cVector3f(2, 2, 2)),
              nullptr)
        << mLog.Text();
    // Lamp, spot and box, in file order. MyLight adds no entry, so the indices below stay valid.
    ASSERT_EQ(mLoader.mvLights.size(), 3u);
    iLight* pLamp = mLoader.mvLights[0];
    // The entity's name and an underscore are put in front, which keeps the lamps of two entities
    // apart in one world.
    EXPECT_EQ(pLamp->GetName(), "thing_lamp");
    EXPECT_TRUE(mLoader.mvLights[1]->GetLightType() == eLightType_Spot);
    EXPECT_TRUE(mLoader.mvLights[2]->GetLightType() == eLightType_Box);
    // WorldPos (1, 2, 3) times the scale 2 gives (2, 4, 6). The entity's own offset of 10 on X is
    // not part of the light's local position.
    EXPECT_EQ(pLamp->GetLocalPosition(), cVector3f(2, 4, 6));
    // Both billboards are created, also far, whose light is never found.
    ASSERT_EQ(mLoader.mvBillboards.size(), 2u);
    ASSERT_EQ(mLoader.mvParticleSystems.size(), 1u);
    EXPECT_EQ(mLoader.mvParticleSystems[0]->GetName(), "thing_smoke");
    // A sound entity that cannot be found is logged and left out of the list, and the rest of the
    // file is still loaded.
    EXPECT_TRUE(mLoader.mvSoundEntities.empty());
    EXPECT_TRUE(mLog.Contains("Cannot find sound entity 'nothing'\n"));

    // The light named later in the file gets its billboard; a name outside this entity does not.
    ASSERT_EQ(pLamp->GetBillboardVec().size(), 1u);
    EXPECT_EQ(pLamp->GetBillboardVec()[0].mpBillboard, mLoader.mvBillboards[0]);
    EXPECT_EQ(pLamp->GetBillboardVec()[0].mColor, cColor(0.5f, 0.5f, 0.5f, 1));
    // The prefix is added to ConnectLight before the search, so other_lamp is looked up as
    // thing_other_lamp. This confines the link to lights of the same entity.
    EXPECT_EQ(mLog.Count("WARNING: Light with name 'thing_other_lamp' does not exist!\n"), 1);

    EXPECT_EQ(mLog.Count("ERROR: Entity world entity type 'FogArea' is unknown!\n"), 1)
        << mLog.Text();
    EXPECT_EQ(mLog.Count("ERROR: Entity world entity type 'Light' is unknown!\n"), 1);
    // MyLight gets further than the bare Light: it is taken for some kind of light and rejected by
    // the light code, hence the different message.
    EXPECT_EQ(mLog.Count("ERROR: Unknown light type 'MyLight'\n"), 1);
    EXPECT_EQ(mpWorld->GetFogArea("thing_mist"), nullptr);
    // The unique IDs of the file are gone after the load.
    EXPECT_EQ(pLamp->GetUniqueID(), -1);
    EXPECT_EQ(mLoader.mvBillboards[0]->GetUniqueID(), -1);
}

TEST_F(EntityLoaderTest, LoadFlagsLeaveOutTheirKindOfWorldEntity)
{
    // The same XML is loaded twice, first with the flags off and then with lights and billboards
    // on, so any difference comes from the flags.
    const std::string sXml = Entity("<Mesh Filename=\"cube.dae\"/><Entities>"
                                    "<PointLight Name=\"lamp\"/><Billboard Name=\"glow\"/>"
                                    "<Sound Name=\"hum\" SoundEntityFile=\"nothing\"/>"
                                    "</Entities>");
    mLoader.mbLoadLights = false;
    mLoader.mbLoadBillboards = false;
    mLoader.mbLoadSounds = false;
    mLoader.mbStatic = true;
    ASSERT_NE(Load(sXml), nullptr);
    EXPECT_TRUE(mLoader.mvLights.empty());
    EXPECT_TRUE(mLoader.mvBillboards.empty());
    // Asks the world as well, since an empty list in the loader alone would not rule out a light
    // created there.
    EXPECT_EQ(mpWorld->GetLight("thing_lamp"), nullptr);
    // The sound's file does not exist, so trying to create it would leave this message. Its
    // absence shows that the element was skipped, which the sound list could not show, being empty
    // either way.
    EXPECT_FALSE(mLog.Contains("Cannot find sound entity"));
    EXPECT_TRUE(mLoader.mpEntity->IsStatic());

    mLoader.mbLoadLights = true;
    mLoader.mbLoadBillboards = true;
    // The second name also changes the prefix, so this lamp is second_lamp. The static flag is
    // still set from above.
    ASSERT_NE(Load(sXml, cMatrixf::Identity, cVector3f(1, 1, 1), "second"), nullptr);
    ASSERT_EQ(mLoader.mvLights.size(), 1u);
    // The static setting reaches the lights and billboards too.
    EXPECT_TRUE(mLoader.mvLights[0]->IsStatic());
    EXPECT_TRUE(mLoader.mvBillboards[0]->IsStatic());
}
