// Seeded damage to entity files, loaded into a world with a physics world that then runs.
// Whatever the file says, a load gives the mesh entity or null with the game's hooks paired,
// everything it made belongs to the entity, and the world steps on.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EntityLoaderTestWorld.h"
#include "XmlMutation.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "system/XmlNesting.h"

using namespace vyr;
using vyrtest::EntityLoaderTest;

namespace
{
    // Everything the loader reads, on a mesh without skeleton.
    const char* kFull =
        "<Entity><ModelData>"
        "<Mesh Filename=\"hierarchy.dae\">"
        "<SubMesh Name=\"Base\" ID=\"1\" WorldPos=\"0 0.5 0\" Rotation=\"0 0 0\" Scale=\"1 1 1\"/>"
        "<SubMesh Name=\"Arm\" ID=\"2\" WorldPos=\"1 1 0\" Rotation=\"0 0 0.5\" Scale=\"1 2 1\"/>"
        "<SubMesh Name=\"Hand\" SubMeshID=\"3\" Scale=\"0.5 0.5 0.5\"/>"
        "</Mesh>"
        "<Animations><A File=\"walker.dae\" Name=\"Walk\" Speed=\"1\" SpecialEventTime=\"0.5\">"
        "<E Time=\"0.2\" Type=\"PlaySound\" Value=\"step\"/></A></Animations>"
        "<Entities>"
        "<PointLight Name=\"lamp\" ID=\"4\" WorldPos=\"0 2 0\" Radius=\"3\" FlickerActive=\"true\" "
        "FlickerOnMinLength=\"0.1\" FlickerOnMaxLength=\"0.2\" FlickerOffMinLength=\"0.1\" "
        "FlickerOffMaxLength=\"0.2\" FlickerFade=\"true\" FlickerOnFadeLength=\"0.05\"/>"
        "<SpotLight Name=\"spot\" ID=\"5\" FOV=\"1\" Aspect=\"1\" NearClipPlane=\"0.1\"/>"
        "<BoxLight Name=\"box\" ID=\"6\" Size=\"1 1 1\"/>"
        "<Billboard Name=\"glow\" ID=\"7\" BillboardSize=\"1 1\" ConnectLight=\"lamp\"/>"
        "<ParticleSystem Name=\"smoke\" ID=\"8\" File=\"smoke\"/>"
        "<Sound Name=\"hum\" ID=\"9\" SoundEntityFile=\"hum\"/>"
        "</Entities>"
        "<Shapes>"
        "<Shape ShapeType=\"Box\" ID=\"1\" Scale=\"1 1 1\" RelativeTranslation=\"0 0.5 0\"/>"
        "<Shape ShapeType=\"Sphere\" ID=\"2\" Scale=\"0.5 0.5 0.5\"/>"
        "<Shape ShapeType=\"Cylinder\" ID=\"3\" Scale=\"0.2 1 0.2\" RelativeRotation=\"0 0 1\"/>"
        "<Shape ShapeType=\"Capsule\" ID=\"3\" Scale=\"0.2 1 0.2\"/>"
        "</Shapes>"
        "<Bodies>"
        "<Body Name=\"base\" ID=\"1\" Mass=\"0\"><S ID=\"1\"/><Children><C ID=\"1\"/>"
        "<C ID=\"4\"/></Children></Body>"
        "<Body Name=\"arm\" ID=\"2\" Mass=\"2\" WorldPos=\"1 1 0\" Material=\"Default\">"
        "<S ID=\"2\"/><S ID=\"3\"/><Children><C ID=\"2\"/><C ID=\"7\"/></Children></Body>"
        "<Body Name=\"hand\" ID=\"3\" Mass=\"1\" WorldPos=\"1 2 0\"><S ID=\"3\"/></Body>"
        "</Bodies>"
        "<Joints>"
        "<JointHinge Name=\"elbow\" WorldPos=\"1 1 0\" PinDir=\"0 0 1\" "
        "ConnectedParentBodyID=\"1\" ConnectedChildBodyID=\"2\" MinAngle=\"-45\" MaxAngle=\"45\" "
        "Breakable=\"true\" BreakForce=\"100\" LimitAutoSleep=\"true\"/>"
        "<JointBall Name=\"wrist\" WorldPos=\"1 2 0\" PinDir=\"0 1 0\" "
        "ConnectedParentBodyID=\"2\" ConnectedChildBodyID=\"3\" MaxConeAngle=\"30\" "
        "MaxTwistAngle=\"10\"/>"
        "<JointSlider Name=\"slide\" PinDir=\"1 0 0\" ConnectedChildBodyID=\"3\" "
        "MinDistance=\"-1\" MaxDistance=\"1\"/>"
        "<JoinScrew Name=\"screw\" PinDir=\"0 1 0\" ConnectedChildBodyID=\"2\" "
        "MinDistance=\"0\" MaxDistance=\"0.5\"/>"
        "</Joints>"
        "</ModelData>"
        "<UserDefinedVariables EntityType=\"TestObject\" EntitySubType=\"Arm\">"
        "<Var Name=\"Health\" Value=\"10\"/></UserDefinedVariables></Entity>";

    // A skinned model whose bones take a light and a body.
    const char* kSkinned =
        "<Entity><ModelData>"
        "<Mesh Filename=\"walker.dae\"><SubMesh Name=\"Walker\" ID=\"1\"/></Mesh>"
        "<Entities><PointLight Name=\"eye\" ID=\"2\" WorldPos=\"0 1.8 0\"/></Entities>"
        "<Bones><Bone ID=\"10\" Name=\"joint-Head\"><Children><C ID=\"2\"/></Children></Bone>"
        "<Bone ID=\"11\" Name=\"joint-Body\"/></Bones>"
        "<Shapes><Shape ShapeType=\"Box\" ID=\"1\" Scale=\"0.5 0.7 0.3\"/></Shapes>"
        "<Bodies><Body Name=\"torso\" ID=\"1\" WorldPos=\"0 1.2 0\"><S ID=\"1\"/>"
        "<Children><C ID=\"11\"/></Children></Body></Bodies>"
        "</ModelData>"
        "<UserDefinedVariables EntityType=\"TestObject\"/></Entity>";

    // Both tests below push their files through LoadDamaged, and mlLoaded carries the count of
    // loaded entities from one call to the next.
    class EntityLoaderHostileInputTest : public EntityLoaderTest
    {
    protected:
        // The base set-up must run first, because the resource system and the directory used here
        // come from it. The Sound element of kFull names "hum", so a matching hum.snt is written,
        // and it is written before its directory is added so that it is already there when the
        // directory is registered.
        void SetUp() override
        {
            EntityLoaderTest::SetUp();
            ASSERT_TRUE(vyrtest::WriteFile(
                mDir.File("hum.snt"), "<SoundEntity><PROPERTIES Volume=\"1\"/></SoundEntity>"));
            mpResources->AddResourceDir(vyrtest::W(mDir.Path()));
        }

        // One damaged file through the path the engine takes: the nesting check, the parse,
        // then the loader. The world runs a few steps after it.
        void LoadDamaged(const vyrtest::cXmlMutant& aMutant, const std::string& asFile,
                         const std::string& asName)
        {
            // The mutant's description is attached to every failure below, including those in the
            // world steps, so a failing seed tells what was damaged.
            SCOPED_TRACE(aMutant.msWhat);
            const tWString sPath = vyrtest::W(mDir.File(asFile));
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File(asFile), aMutant.msText));
            // A file refused by the nesting check or by the parser is an accepted result, not a
            // failure. It leaves mlLoaded alone, so it counts against the share of loaded files
            // that the sweep demands.
            if (!cXmlNesting::FileWithin(sPath))
                return;
            cXmlDocumentTiny doc(asFile);
            if (!doc.CreateFromFile(sPath))
                return;

            // A world of its own: hundreds of entities in one would make every step slow.
            RenewWorld(true);
            // Emptied here so that the hook count below speaks of this load alone. It stays empty
            // if the loader gives up before its first hook.
            mLoader.mvHooks.clear();
            iEntity3D* pEntity =
                mLoader.Load(asName, 1, true, &doc, cMatrixf::Identity, cVector3f(1, 1, 1), mpWorld,
                             asFile, sPath, &mInstanceVars);
            // The returned pointer must be the entity the loader recorded. On failure both must be
            // null, so a stale entity from an earlier load would be caught here too.
            ASSERT_EQ(pEntity, static_cast<iEntity3D*>(mLoader.mpEntity));
            // The hooks come in pairs: after BeforeLoad exactly one of the two others.
            if (!mLoader.mvHooks.empty())
            {
                // Fatal, because the next lines index both entries.
                ASSERT_EQ(mLoader.mvHooks.size(), 2u);
                EXPECT_EQ(mLoader.mvHooks[0], "before");
                // Two truths are compared: the second hook is "failed" exactly when no entity came
                // back. A failed hook with an entity, or a null without one, breaks the test.
                EXPECT_EQ(mLoader.mvHooks[1] == "failed", pEntity == nullptr);
            }
            if (pEntity == nullptr)
                return;
            ++mlLoaded;

            // With the name full29000 a light called "lamp" must come out as "full29000_lamp". A
            // name shorter than the prefix simply compares unequal.
            const std::string sPrefix = asName + "_";
            for (iLight* pLight : mLoader.mvLights)
                EXPECT_EQ(pLight->GetName().compare(0, sPrefix.size(), sPrefix), 0);
            // Only the presence of a body under that name is asked for, not that it is the same
            // body, since damage can give two bodies one name.
            for (iPhysicsBody* pBody : mLoader.mvBodies)
                EXPECT_EQ(mpPhysicsWorld->GetBody(pBody->GetName()) != nullptr, true);
            // The extra data runs parallel to the bodies, one entry for each, so that an index
            // into one fits the other.
            EXPECT_EQ(mLoader.mvBodyExtraData.size(), mLoader.mvBodies.size());
            for (iPhysicsJoint* pJoint : mLoader.mvJoints)
            {
                // A joint may lack a parent, which ties it to the world, but it must have a child,
                // and that child must be one of the bodies made by this very load.
                ASSERT_NE(pJoint->GetChildBody(), nullptr);
                EXPECT_NE(std::find(mLoader.mvBodies.begin(), mLoader.mvBodies.end(),
                                    pJoint->GetChildBody()),
                          mLoader.mvBodies.end());
            }
            // Three steps of a sixtieth of a second let the physics act on whatever shapes, masses
            // and joint limits the damaged file produced.
            for (int i = 0; i < 3; ++i)
                mpWorld->Update(1.0f / 60.0f);
        }

        // Starts at zero in each test, as the framework builds a new fixture object for every one.
        int mlLoaded = 0;
    };
} // namespace

// Each damaged text comes from a fixed seed, so a failure can be repeated exactly by making the
// mutant of that seed again.
TEST_F(EntityLoaderHostileInputTest, DamagedEntityFilesLoadOrFailAndTheWorldRunsOn)
{
    // One valid text and the run of seeds used on it. The runs are 29000 to 29249 and 29500 to
    // 29599, so no seed occurs twice.
    struct Sweep
    {
        const char* mpValid;
        const char* mpName;
        uint32_t mlFirstSeed;
        int mlNum;
    };
    const Sweep vSweeps[] = {{kFull, "full", 29000, 250}, {kSkinned, "skin", 29500, 100}};
    int lTotal = 0;
    for (const Sweep& sweep : vSweeps)
    {
        const vyrtest::cXmlMutator mutator(sweep.mpValid);
        for (int i = 0; i < sweep.mlNum; ++i)
        {
            const uint32_t lSeed = sweep.mlFirstSeed + static_cast<uint32_t>(i);
            // The seed is part of both the entity name and the file name, for example "full29000"
            // and "full29000.ent", so no mutant overwrites another's file.
            const std::string sName = std::string(sweep.mpName) + std::to_string(lSeed);
            LoadDamaged(mutator.Make(lSeed), sName + ".ent", sName);
            ++lTotal;
            // A fatal assertion inside LoadDamaged only leaves that function. Without this check
            // the sweep would go on with a fixture in an unknown state.
            if (HasFatalFailure())
                return;
        }
    }
    // Most damage leaves a loadable file: the sweep must reach loaded entities.
    EXPECT_GT(mlLoaded, lTotal / 2);
}

// Guards the sweep itself: if the valid texts did not load in full, damage to them would exercise
// less of the loader than intended.
TEST_F(EntityLoaderHostileInputTest, TheUndamagedFilesLoadCompletely)
{
    LoadDamaged({kFull, "undamaged full"}, "full.ent", "full");
    // These counts match kFull: three Body elements, four joints of different kinds, and a point,
    // a spot and a box light.
    EXPECT_EQ(mLoader.mvBodies.size(), 3u);
    EXPECT_EQ(mLoader.mvJoints.size(), 4u) << mLog.Text();
    EXPECT_EQ(mLoader.mvLights.size(), 3u);
    // The second load expects one body, not four, so the loader's lists must describe the latest
    // load only, while mlLoaded adds up over both.
    LoadDamaged({kSkinned, "undamaged skinned"}, "skin.ent", "skin");
    EXPECT_EQ(mLoader.mvBodies.size(), 1u);
    EXPECT_EQ(mlLoaded, 2);
}
