// The physics part of entity files loaded into a world with a physics world: shapes pooled by
// ID, bodies placed by the entity's transform carrying the file's entities, joints of each
// kind with their limits and settings, and the elements that are refused.
#include <cmath>
#include <string>
#include <vector>

#include "EntityLoaderTestWorld.h"
#include "NearMatchers.h"
#include "graphics/BoneState.h"
#include "graphics/Mesh.h"
#include "math/Math.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsJointBall.h"
#include "physics/PhysicsJointHinge.h"
#include "physics/PhysicsJointScrew.h"
#include "physics/PhysicsJointSlider.h"
#include "physics/PhysicsMaterial.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"

using namespace vyr;
using vyrtest::Entity;
using vyrtest::EntityLoaderTest;
using vyrtest::IsNear;

namespace
{
    // A quarter turn in radians. The files give angles in degrees, so an attribute of 90 is
    // compared with this value and 45 with half of it.
    const float kHalfPi = 1.57079633f;

    // Two boxes and a sphere under IDs 1 to 3, none under 0.
    const char* kShapes = "<Shapes>"
                          "<Shape ShapeType=\"Box\" ID=\"1\" Scale=\"1 2 0.5\"/>"
                          "<Shape ShapeType=\"sphere\" ID=\"2\" Scale=\"0.5 0.5 0.5\"/>"
                          "<Shape ShapeType=\"BOX\" ID=\"3\" Scale=\"0.2 0.2 0.2\" "
                          "RelativeTranslation=\"0 1 0\"/>"
                          "</Shapes>";

    // Two bodies a hinge can join: "frame" (ID 1, static) and "panel" (ID 2).
    std::string TwoBodies(const std::string& asJoints)
    {
        // The frame takes shape 1 and the panel shape 2, which leaves shape 3 unused in the pool.
        // The joints are the only part that varies, and they come last, after the bodies their IDs
        // refer to.
        return Entity(std::string("<Mesh Filename=\"cube.dae\"/>") + kShapes +
                      "<Bodies><Body Name=\"frame\" ID=\"1\" Mass=\"0\"><S ID=\"1\"/></Body>"
                      "<Body Name=\"panel\" ID=\"2\" Mass=\"3\" WorldPos=\"1 0 0\"><S ID=\"2\"/>"
                      "</Body></Bodies><Joints>" +
                      asJoints + "</Joints>");
    }

    // Adds nothing to the base fixture; it gives these tests a suite name of their own.
    class EntityLoaderPhysicsTest : public EntityLoaderTest
    {
    };

    // Runs the same loader in a world that has no physics world, to show that physics elements are
    // then passed over.
    class EntityLoaderNoPhysicsTest : public EntityLoaderTest
    {
    protected:
        bool WithPhysics() override { return false; }
    };
} // namespace

//------------------------------------------------------------------
// Bodies

TEST_F(EntityLoaderPhysicsTest, BodiesArePlacedByTheTransformAndCarryTheFilesEntities)
{
    // The right-hand matrix acts first, so a point is turned about Y and then moved by (3, 0, 1).
    const cMatrixf mtxTransform =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(3, 0, 1)), cMath::MatrixRotateY(0.5f));
    // The scale is handed to the loader apart from the transform. It enlarges positions and
    // shapes, so the box of "1 2 0.5" must measure (2, 4, 1) below.
    const cVector3f vScale(2, 2, 2);
    ASSERT_NE(Load(Entity(std::string(
                              "<Mesh Filename=\"hierarchy.dae\">"
                              "<SubMesh Name=\"Base\" ID=\"11\"/>"
                              "<SubMesh Name=\"Arm\" ID=\"12\" WorldPos=\"0 1 0\" Scale=\"1 1 1\"/>"
                              "<SubMesh Name=\"Hand\" ID=\"13\" Scale=\"1 1 1\"/></Mesh>"
                              "<Entities><PointLight Name=\"lamp\" ID=\"20\" WorldPos=\"0 1 1\"/>"
                              "</Entities>") +
                          kShapes +
                          "<Bodies>"
                          "<Body Name=\"frame\" ID=\"1\"><S ID=\"1\"/>"
                          "<Children><C ID=\"11\"/></Children></Body>"
                          "<Body Name=\"panel\" ID=\"2\" WorldPos=\"0.5 1 0\" Rotation=\"0 0.3 0\" "
                          "Mass=\"5\"><S ID=\"2\"/><S ID=\"3\"/>"
                          "<Children><C ID=\"12\"/><C ID=\"20\"/><C ID=\"99\"/></Children></Body>"
                          "</Bodies>"),
                   mtxTransform, vScale),
              nullptr)
        << mLog.Text();

    // Bodies are listed in file order, which lets the test reach them by index. The assertion is
    // fatal because both entries are read next.
    ASSERT_EQ(mLoader.mvBodies.size(), 2u);
    iPhysicsBody* pFrame = mLoader.mvBodies[0];
    iPhysicsBody* pPanel = mLoader.mvBodies[1];
    // Body names are joined to the name of the loaded entity with an underscore, so equal files
    // loaded under different names do not clash.
    EXPECT_EQ(pFrame->GetName(), "thing_frame");
    EXPECT_EQ(pPanel->GetName(), "thing_panel");
    EXPECT_EQ(pFrame->GetShape()->GetType(), eCollideShapeType_Box);
    EXPECT_EQ(pFrame->GetShape()->GetSize(), cVector3f(2, 4, 1));
    // The panel lists two S elements, and more than one shape is merged into a compound. A single
    // shape, as on the frame, is used directly.
    EXPECT_EQ(pPanel->GetShape()->GetType(), eCollideShapeType_Compound);
    // The frame has no Mass attribute and gets 1, so a body is movable unless the file says 0.
    EXPECT_FLOAT_EQ(pFrame->GetMass(), 1);
    EXPECT_FLOAT_EQ(pPanel->GetMass(), 5);

    // World = transform * local; local = position (times scale) * rotation, unscaled.
    const cMatrixf mtxPanelLocal =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(1, 2, 0)), cMath::MatrixRotateY(0.3f));
    ASSERT_EQ(mLoader.mvBodyExtraData.size(), 2u);
    // Entry 1 belongs to the panel, as the extra data follows the order of the bodies. It keeps
    // the pose inside the entity, before the world transform is applied.
    EXPECT_THAT(mLoader.mvBodyExtraData[1].m_mtxLocalTransform, IsNear(mtxPanelLocal, 1e-5f));
    EXPECT_THAT(mLoader.mvBodyExtraData[0].m_mtxLocalTransform, IsNear(cMatrixf::Identity, 1e-6f));
    EXPECT_THAT(pPanel->GetWorldMatrix(),
                IsNear(cMath::MatrixMul(mtxTransform, mtxPanelLocal), 1e-5f));
    // The frame has neither position nor rotation, so its local matrix is the identity and it sits
    // exactly at the entity's transform.
    EXPECT_THAT(pFrame->GetWorldMatrix(), IsNear(mtxTransform, 1e-5f));

    // Listed children hang on their body; the rest on the first body. All keep their place
    // in the entity, now carried by the transform.
    cSubMeshEntity* pArm = mLoader.mpEntity->GetSubMeshEntityName("Arm");
    cSubMeshEntity* pBase = mLoader.mpEntity->GetSubMeshEntityName("Base");
    cSubMeshEntity* pHand = mLoader.mpEntity->GetSubMeshEntityName("Hand");
    // The arm is listed under the panel and the base under the frame. The hand, ID 13, is listed
    // nowhere and so falls to the first body.
    EXPECT_EQ(pArm->GetEntityParent(), pPanel);
    EXPECT_EQ(pBase->GetEntityParent(), pFrame);
    EXPECT_EQ(pHand->GetEntityParent(), pFrame);
    // The lamp's position (0, 1, 1) is doubled to (0, 2, 2) and then carried by the transform.
    // Hanging on the panel must not add the panel's own offset to it.
    ASSERT_EQ(mLoader.mvLights.size(), 1u);
    EXPECT_EQ(mLoader.mvLights[0]->GetEntityParent(), pPanel);
    EXPECT_THAT(mLoader.mvLights[0]->GetWorldPosition(),
                IsNear(cMath::MatrixMul(mtxTransform, cVector3f(0, 2, 2)), 1e-4f));
    // The same holds for the arm: its position (0, 1, 0) becomes (0, 2, 0) and its scale of 1
    // becomes 2, with no trace of the panel's pose.
    EXPECT_THAT(pArm->GetWorldMatrix(),
                IsNear(cMath::MatrixMul(mtxTransform,
                                        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 2, 0)),
                                                         cMath::MatrixScale(vScale))),
                       1e-5f));
    // The ID 99 names nothing in the file. It costs one warning, and the body and its other
    // children still load.
    EXPECT_EQ(mLog.Count("WARNING: Could not find child with unique ID 99 to attach to entity "
                         "'thing_panel' in 'thing.ent'\n"),
              1)
        << mLog.Text();
}

// One body leaves its settings out and another gives them, so both the defaults and the reading of
// the attributes are covered.
TEST_F(EntityLoaderPhysicsTest, BodyPropertiesAndTheirDefaults)
{
    // The material has to exist before the load for the name "Wood" to be found. "Marble" is not
    // created here, which makes it the unknown one.
    mpPhysicsWorld->CreateMaterial("Wood");
    ASSERT_NE(
        Load(Entity(std::string("<Mesh Filename=\"cube.dae\"/>") + kShapes +
                    "<Bodies><Body Name=\"plain\"><Children ID=\"1\"/></Body>"
                    "<Body Name=\"set\" ID=\"4\" Mass=\"2\" AngularDamping=\"0.3\" "
                    "LinearDamping=\"0.4\" BlocksSound=\"true\" CollideCharacter=\"false\" "
                    "CollideNonCharacter=\"false\" HasGravity=\"false\" MaxAngularSpeed=\"7\" "
                    "MaxLinearSpeed=\"8\" ContinuousCollision=\"false\" Volatile=\"true\" "
                    "UseSurfaceEffects=\"false\" BuoyancyDensityMul=\"2.5\" "
                    "PushedByCharacterGravity=\"true\" CanAttachCharacter=\"true\" "
                    "Material=\"Wood\"><S ID=\"2\"/></Body>"
                    "<Body Name=\"odd\" Material=\"Marble\"><S ID=\"3\"/></Body>"
                    "</Bodies>")),
        nullptr)
        << mLog.Text();
    // A Children element with an ID asks for that shape like any other child element.
    ASSERT_EQ(mLoader.mvBodies.size(), 3u);
    // The only source of a shape for this body is the ID on its Children element. Size (1, 2, 0.5)
    // proves that shape 1 was taken from the pool.
    iPhysicsBody* pPlain = mLoader.mvBodies[0];
    EXPECT_EQ(pPlain->GetShape()->GetSize(), cVector3f(1, 2, 0.5f));
    EXPECT_FLOAT_EQ(pPlain->GetMass(), 1);
    // 0 from the file; the back end keeps a small floor of its own.
    EXPECT_LE(pPlain->GetAngularDamping(), 0.001f);
    EXPECT_LE(pPlain->GetLinearDamping(), 0.001f);
    EXPECT_FALSE(pPlain->GetBlocksSound());
    EXPECT_TRUE(pPlain->GetCollideCharacter());
    // The character and the other collisions are two settings: CollideCharacter shows in
    // GetCollideCharacter, CollideNonCharacter in GetCollide.
    EXPECT_TRUE(pPlain->GetCollide());
    EXPECT_TRUE(pPlain->GetGravity());
    EXPECT_FLOAT_EQ(pPlain->GetMaxAngularSpeed(), 0);
    EXPECT_FLOAT_EQ(pPlain->GetMaxLinearSpeed(), 0);
    EXPECT_TRUE(pPlain->GetContinuousCollision());
    EXPECT_FALSE(pPlain->IsVolatile());
    EXPECT_TRUE(pPlain->GetUseSurfaceEffects());
    EXPECT_FLOAT_EQ(pPlain->GetBuoyancyDensityMul(), 1);
    // The file's defaults are off, though a body made in code starts with both on.
    EXPECT_FALSE(pPlain->GetPushedByCharacterGravity());
    EXPECT_FALSE(pPlain->GetCanAttachCharacter());
    // A body without an ID gets -1, not 0. That keeps it apart from a body that really has the ID
    // 0, which a joint can find.
    EXPECT_EQ(pPlain->GetUniqueID(), -1);

    // The values in the file differ from the defaults checked above, so an attribute that went
    // unread would show here.
    iPhysicsBody* pSet = mLoader.mvBodies[1];
    EXPECT_FLOAT_EQ(pSet->GetMass(), 2);
    EXPECT_FLOAT_EQ(pSet->GetAngularDamping(), 0.3f);
    EXPECT_FLOAT_EQ(pSet->GetLinearDamping(), 0.4f);
    EXPECT_TRUE(pSet->GetBlocksSound());
    EXPECT_FALSE(pSet->GetCollideCharacter());
    EXPECT_FALSE(pSet->GetCollide());
    EXPECT_FALSE(pSet->GetGravity());
    EXPECT_FLOAT_EQ(pSet->GetMaxAngularSpeed(), 7);
    EXPECT_FLOAT_EQ(pSet->GetMaxLinearSpeed(), 8);
    EXPECT_FALSE(pSet->GetContinuousCollision());
    EXPECT_TRUE(pSet->IsVolatile());
    EXPECT_FALSE(pSet->GetUseSurfaceEffects());
    EXPECT_FLOAT_EQ(pSet->GetBuoyancyDensityMul(), 2.5f);
    EXPECT_TRUE(pSet->GetPushedByCharacterGravity());
    EXPECT_TRUE(pSet->GetCanAttachCharacter());
    EXPECT_EQ(pSet->GetUniqueID(), 4);
    // Fatal, because the name is read through this pointer on the next line.
    ASSERT_NE(pSet->GetMaterial(), nullptr);
    EXPECT_EQ(pSet->GetMaterial()->GetName(), "Wood");

    // An unknown material leaves the body's own.
    EXPECT_EQ(mLoader.mvBodies[2]->GetMaterial(), pPlain->GetMaterial());
}

// Taking a shape removes it from the pool. Bodies a and b both ask for ID 5 and get the boxes of
// size 1 and 2 in turn, which leaves none for c.
TEST_F(EntityLoaderPhysicsTest, ShapesOfOneIDGoToTheBodiesInFileOrder)
{
    ASSERT_NE(Load(Entity("<Mesh Filename=\"cube.dae\"/><Shapes>"
                          "<Shape ShapeType=\"Box\" ID=\"5\" Scale=\"1 1 1\"/>"
                          "<Shape ShapeType=\"Box\" ID=\"5\" Scale=\"2 2 2\"/>"
                          "<Shape ShapeType=\"Cylinder\" ID=\"6\" Scale=\"0.5 3 9\"/>"
                          "<Shape ShapeType=\"Capsule\" ID=\"7\" Scale=\"0.25 2 9\"/>"
                          "<Shape ShapeType=\"Box\" ID=\"8\"/>"
                          "</Shapes><Bodies>"
                          "<Body Name=\"a\"><S ID=\"5\"/></Body><Body Name=\"b\"><S ID=\"5\"/>"
                          "</Body><Body Name=\"c\"><S ID=\"5\"/></Body>"
                          "<Body Name=\"d\"><S ID=\"6\"/></Body><Body Name=\"e\"><S ID=\"7\"/>"
                          "</Body><Body Name=\"f\"><S ID=\"8\"/></Body></Bodies>"),
                   cMatrixf::Identity, cVector3f(1, 1, 1)),
              nullptr)
        << mLog.Text();
    // Six bodies are in the file, but c is refused for want of a shape. Those after it move up: d
    // is at index 2, e at 3 and f at 4.
    ASSERT_EQ(mLoader.mvBodies.size(), 5u);
    EXPECT_EQ(mLoader.mvBodies[0]->GetShape()->GetSize(), cVector3f(1, 1, 1));
    EXPECT_EQ(mLoader.mvBodies[1]->GetShape()->GetSize(), cVector3f(2, 2, 2));
    // The third body naming ID 5 finds the pool empty.
    EXPECT_EQ(mLog.Count("ERROR: No shapes found for body 'c'\n"), 1) << mLog.Text();
    EXPECT_EQ(mLoader.mvBodies[2]->GetShape()->GetType(), eCollideShapeType_Cylinder);
    // Round shapes take radius and height from the size's x and y.
    EXPECT_EQ(mLoader.mvBodies[2]->GetShape()->GetSize(), cVector3f(0.5f, 3, 0.5f));
    EXPECT_EQ(mLoader.mvBodies[3]->GetShape()->GetType(), eCollideShapeType_Capsule);
    EXPECT_EQ(mLoader.mvBodies[3]->GetShape()->GetSize(), cVector3f(0.25f, 2, 0.25f));
    // A shape without Scale has no size.
    EXPECT_EQ(mLoader.mvBodies[4]->GetShape()->GetSize(), cVector3f(0, 0, 0));
}

// A bone can be a child of a body like a light or a submesh, but the link is made on the bone's
// state and not through an entity parent.
TEST_F(EntityLoaderPhysicsTest, BonesListedAsBodyChildrenAreDrivenByTheBody)
{
    // The number 1 stands for a bone, a shape and a body at once. S elements look among the shapes
    // and C elements among the file's entities and bones, so they do not collide.
    ASSERT_NE(Load(Entity(std::string("<Mesh Filename=\"walker.dae\"/>"
                                      "<Bones><Bone ID=\"1\" Name=\"joint-Body\"/>"
                                      "<Bone ID=\"2\" Name=\"joint-Head\"/></Bones>") +
                          kShapes +
                          "<Bodies><Body Name=\"torso\" ID=\"1\"><S ID=\"1\"/>"
                          "<Children><C ID=\"1\"/></Children></Body></Bodies>")),
              nullptr)
        << mLog.Text();
    ASSERT_EQ(mLoader.mvBodies.size(), 1u);
    iPhysicsBody* pTorso = mLoader.mvBodies[0];
    cBoneState* pBone = mLoader.mpEntity->GetBoneStateFromName("joint-Body");
    // Binding the bone works both ways: the bone knows its body, and the body is marked as part of
    // a rag doll. The head bone is not listed and stays without a body.
    EXPECT_EQ(pBone->GetBody(), pTorso);
    EXPECT_TRUE(pTorso->IsRagDoll());
    EXPECT_EQ(mLoader.mpEntity->GetBoneStateFromName("joint-Head")->GetBody(), nullptr);
    // The stored matrix is the body's pose seen from the bone, taken at load time. Multiplying the
    // bone's world matrix by it gives the body's world matrix back.
    EXPECT_THAT(pBone->GetBodyMatrix(),
                IsNear(cMath::MatrixMul(cMath::MatrixInverse(pBone->GetWorldMatrix()),
                                        pTorso->GetWorldMatrix()),
                       1e-4f));
    // The model's own animation plays, so the skeleton is not handed to physics.
    EXPECT_FALSE(mLoader.mpEntity->GetSkeletonPhysicsActive());
}

//------------------------------------------------------------------
// Joints

TEST_F(EntityLoaderPhysicsTest, JointsOfEachKindWithTheirLimitsInRadians)
{
    // A quarter turn about Y takes x to minus z and z to x. The hinge's pivot (1, 0, 0) is doubled
    // to (2, 0, 0), turned to (0, 0, -2) and moved by 5 to (0, 0, 3).
    const cMatrixf mtxTransform =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(0, 0, 5)), cMath::MatrixRotateY(kHalfPi));
    // The odd capitals of the ball show that type names ignore case. The screw's name has no t
    // because that is the spelling the loader knows. The slider's pin has length 2 so that
    // normalising it would be noticed.
    ASSERT_NE(
        Load(TwoBodies("<JointHinge Name=\"hinge\" WorldPos=\"1 0 0\" PinDir=\"0 1 0\" "
                       "ConnectedParentBodyID=\"1\" ConnectedChildBodyID=\"2\" MinAngle=\"-90\" "
                       "MaxAngle=\"90\"/>"
                       "<jointBALL Name=\"ball\" PinDir=\"1 0 0\" ConnectedChildBodyID=\"2\" "
                       "MaxConeAngle=\"45\" MaxTwistAngle=\"30\"/>"
                       "<JointSlider Name=\"slider\" PinDir=\"0 0 2\" ConnectedChildBodyID=\"2\" "
                       "MinDistance=\"-0.5\" MaxDistance=\"1.5\"/>"
                       "<JoinScrew Name=\"screw\" PinDir=\"0 1 0\" ConnectedChildBodyID=\"2\" "
                       "MinDistance=\"0.1\" MaxDistance=\"0.2\"/>"),
             mtxTransform, cVector3f(2, 2, 2)),
        nullptr)
        << mLog.Text();
    // Joints keep file order too, and the count must hold before the entries are read by index.
    ASSERT_EQ(mLoader.mvJoints.size(), 4u) << mLog.Text();
    iPhysicsBody* pFrame = mLoader.mvBodies[0];
    iPhysicsBody* pPanel = mLoader.mvBodies[1];

    // The type is checked before each cast, since static_cast does no check of its own and a wrong
    // kind would be read as something it is not.
    ASSERT_EQ(mLoader.mvJoints[0]->GetType(), ePhysicsJointType_Hinge);
    auto* pHinge = static_cast<iPhysicsJointHinge*>(mLoader.mvJoints[0]);
    EXPECT_EQ(pHinge->GetName(), "thing_hinge");
    // The file's -90 and 90 degrees arrive as about -1.5708 and 1.5708 radians.
    EXPECT_NEAR(pHinge->GetMinAngle(), -kHalfPi, 1e-6f);
    EXPECT_NEAR(pHinge->GetMaxAngle(), kHalfPi, 1e-6f);
    EXPECT_EQ(pHinge->GetParentBody(), pFrame);
    EXPECT_EQ(pHinge->GetChildBody(), pPanel);
    // The pivot is scaled and moved with the entity, the pin only turned with it.
    EXPECT_THAT(pHinge->GetStartPivotPoint(), IsNear(cVector3f(0, 0, 3), 1e-5f));
    // The pin lies along the axis of the turn and so comes out unchanged. The entity's scale of 2
    // does not lengthen it either.
    EXPECT_THAT(pHinge->GetStartPinDir(), IsNear(cVector3f(0, 1, 0), 1e-5f));

    ASSERT_EQ(mLoader.mvJoints[1]->GetType(), ePhysicsJointType_Ball);
    auto* pBall = static_cast<iPhysicsJointBall*>(mLoader.mvJoints[1]);
    // 45 degrees is half of the quarter turn and 30 degrees a third of it.
    EXPECT_NEAR(pBall->GetMaxConeAngle(), kHalfPi / 2, 1e-6f);
    EXPECT_NEAR(pBall->GetMaxTwistAngle(), kHalfPi / 3, 1e-6f);
    // Without ConnectedParentBodyID the joint has no parent and holds its child to the world.
    EXPECT_EQ(pBall->GetParentBody(), nullptr);

    ASSERT_EQ(mLoader.mvJoints[2]->GetType(), ePhysicsJointType_Slider);
    auto* pSlider = static_cast<iPhysicsJointSlider*>(mLoader.mvJoints[2]);
    // Distances are kept as written, although the entity is scaled by 2. The pin (0, 0, 2) is
    // turned to (2, 0, 0) with its length intact.
    EXPECT_FLOAT_EQ(pSlider->GetMinDistance(), -0.5f);
    EXPECT_FLOAT_EQ(pSlider->GetMaxDistance(), 1.5f);
    // Turned by the transform, not normalised.
    EXPECT_THAT(pSlider->GetStartPinDir(), IsNear(cVector3f(2, 0, 0), 1e-5f));

    ASSERT_EQ(mLoader.mvJoints[3]->GetType(), ePhysicsJointType_Screw);
    auto* pScrew = static_cast<iPhysicsJointScrew*>(mLoader.mvJoints[3]);
    // The screw's limits are distances like the slider's, so they are neither converted to radians
    // nor scaled.
    EXPECT_FLOAT_EQ(pScrew->GetMinDistance(), 0.1f);
    EXPECT_FLOAT_EQ(pScrew->GetMaxDistance(), 0.2f);
    // An unknown type name is reported with these words, so their absence shows that all four
    // names were recognised.
    EXPECT_FALSE(mLog.Contains("does not exist")) << mLog.Text();
}

// Joint a gives neither ID, so both count as 0. The same number is then treated in two ways,
// depending on which end of the joint it stands for.
TEST_F(EntityLoaderPhysicsTest, ParentIDZeroMeansTheWorldWhileChildIDZeroFindsItsBody)
{
    ASSERT_NE(Load(Entity(std::string("<Mesh Filename=\"cube.dae\"/>") + kShapes +
                          "<Bodies><Body Name=\"zero\" ID=\"0\"><S ID=\"1\"/></Body>"
                          "<Body Name=\"one\" ID=\"1\"><S ID=\"2\"/></Body></Bodies><Joints>"
                          "<JointHinge Name=\"a\" PinDir=\"0 1 0\"/>"
                          "<JointHinge Name=\"b\" PinDir=\"0 1 0\" ConnectedParentBodyID=\"7\" "
                          "ConnectedChildBodyID=\"1\"/></Joints>")),
              nullptr)
        << mLog.Text();
    ASSERT_EQ(mLoader.mvJoints.size(), 2u);
    // Even though a body with ID 0 exists, it is not used as the parent. The body "zero" is found
    // only as the child.
    EXPECT_EQ(mLoader.mvJoints[0]->GetParentBody(), nullptr);
    EXPECT_EQ(mLoader.mvJoints[0]->GetChildBody(), mLoader.mvBodies[0]);
    // A parent ID that names no body joins the child to the world, without a word.
    EXPECT_EQ(mLoader.mvJoints[1]->GetParentBody(), nullptr);
    // The missing parent 7 does not cost the joint: it is still made, with body 1 as its child. A
    // missing child, by contrast, refuses the joint.
    EXPECT_EQ(mLoader.mvJoints[1]->GetChildBody(), mLoader.mvBodies[1]);
}

// The first hinge gives only what a joint needs and so shows the defaults; the second fills in the
// settings one by one.
TEST_F(EntityLoaderPhysicsTest, JointSettingsAndTheirDefaults)
{
    // The names of the limit attributes are not uniform: the lower speed of the upper limit is
    // MaxLimit_MinSpeed, with an underscore, while the other three have none. They must be read
    // exactly so.
    ASSERT_NE(
        Load(TwoBodies("<JointHinge Name=\"plain\" PinDir=\"0 1 0\" ConnectedChildBodyID=\"2\"/>"
                       "<JointHinge Name=\"set\" PinDir=\"0 1 0\" ConnectedChildBodyID=\"2\" "
                       "MoveSound=\"creak\" MinMoveSpeed=\"0.1\" MinMoveFreq=\"0.2\" "
                       "MinMoveVolume=\"0.3\" MinMoveFreqSpeed=\"0.4\" MaxMoveFreq=\"1.5\" "
                       "MaxMoveVolume=\"0.6\" MaxMoveFreqSpeed=\"1.7\" MiddleMoveSpeed=\"0.8\" "
                       "MiddleMoveVolume=\"0.9\" MoveType=\"ANGULAR\" StickyMinLimit=\"true\" "
                       "StickyMaxLimit=\"true\" Breakable=\"true\" BreakForce=\"50\" "
                       "BreakSound=\"snap\" LimitAutoSleep=\"true\" LimitAutoSleepDist=\"0.1\" "
                       "LimitAutoSleepNumSteps=\"4\" CollideBodies=\"false\" "
                       "MaxLimitSound=\"bang\" MaxLimitMaxSpeed=\"3\" MaxLimit_MinSpeed=\"1\" "
                       "MinLimitSound=\"bump\" MinLimitMaxSpeed=\"0\" MinLimitMinSpeed=\"2\" "
                       "ID=\"6\"/>")),
        nullptr)
        << mLog.Text();
    ASSERT_EQ(mLoader.mvJoints.size(), 2u);
    // What follows is the set of values a file gets by leaving attributes out. Changing one of
    // them changes existing files that rely on it.
    iPhysicsJoint* pPlain = mLoader.mvJoints[0];
    EXPECT_EQ(pPlain->GetMoveSound(), "");
    EXPECT_FLOAT_EQ(pPlain->GetMinMoveSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(pPlain->GetMinMoveFreq(), 0.9f);
    EXPECT_FLOAT_EQ(pPlain->GetMinMoveVolume(), 0.3f);
    EXPECT_FLOAT_EQ(pPlain->GetMinMoveFreqSpeed(), 0.9f);
    EXPECT_FLOAT_EQ(pPlain->GetMaxMoveFreq(), 1.1f);
    EXPECT_FLOAT_EQ(pPlain->GetMaxMoveVolume(), 1);
    EXPECT_FLOAT_EQ(pPlain->GetMaxMoveFreqSpeed(), 1.1f);
    EXPECT_FLOAT_EQ(pPlain->GetMiddleMoveSpeed(), 1);
    EXPECT_FLOAT_EQ(pPlain->GetMiddleMoveVolume(), 1);
    // Without MoveType the move sound goes by linear speed, even on a hinge.
    EXPECT_EQ(pPlain->GetMoveSpeedType(), ePhysicsJointSpeed_Linear);
    EXPECT_FALSE(pPlain->GetStickyMinLimit());
    EXPECT_FALSE(pPlain->GetStickyMaxLimit());
    EXPECT_FALSE(pPlain->IsBreakable());
    EXPECT_FLOAT_EQ(pPlain->GetBreakForce(), 1000);
    EXPECT_FALSE(pPlain->GetLimitAutoSleep());
    EXPECT_FLOAT_EQ(pPlain->GetLimitAutoSleepDist(), 0.02f);
    EXPECT_EQ(pPlain->GetLimitAutoSleepNumSteps(), 10);
    // Bodies held by a joint collide with each other unless the file turns that off.
    EXPECT_TRUE(pPlain->GetCollideBodies());
    EXPECT_FLOAT_EQ(pPlain->GetMaxLimit()->mfMaxSpeed, 10);
    EXPECT_FLOAT_EQ(pPlain->GetMaxLimit()->mfMinSpeed, 20);
    EXPECT_FLOAT_EQ(pPlain->GetMinLimit()->mfMaxSpeed, 10);
    EXPECT_FLOAT_EQ(pPlain->GetMinLimit()->mfMinSpeed, 20);
    // As with bodies, -1 stands for a joint that was given no ID.
    EXPECT_EQ(pPlain->GetID(), -1);

    iPhysicsJoint* pSet = mLoader.mvJoints[1];
    EXPECT_EQ(pSet->GetMoveSound(), "creak");
    EXPECT_FLOAT_EQ(pSet->GetMinMoveSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(pSet->GetMinMoveFreq(), 0.2f);
    EXPECT_FLOAT_EQ(pSet->GetMinMoveVolume(), 0.3f);
    EXPECT_FLOAT_EQ(pSet->GetMinMoveFreqSpeed(), 0.4f);
    EXPECT_FLOAT_EQ(pSet->GetMaxMoveFreq(), 1.5f);
    EXPECT_FLOAT_EQ(pSet->GetMaxMoveVolume(), 0.6f);
    EXPECT_FLOAT_EQ(pSet->GetMaxMoveFreqSpeed(), 1.7f);
    EXPECT_FLOAT_EQ(pSet->GetMiddleMoveSpeed(), 0.8f);
    EXPECT_FLOAT_EQ(pSet->GetMiddleMoveVolume(), 0.9f);
    // The file says "ANGULAR" in capitals, so the value is matched without regard to case, like
    // the type names.
    EXPECT_EQ(pSet->GetMoveSpeedType(), ePhysicsJointSpeed_Angular);
    EXPECT_TRUE(pSet->GetStickyMinLimit());
    EXPECT_TRUE(pSet->GetStickyMaxLimit());
    EXPECT_TRUE(pSet->IsBreakable());
    EXPECT_FLOAT_EQ(pSet->GetBreakForce(), 50);
    EXPECT_EQ(pSet->GetBreakSound(), "snap");
    EXPECT_TRUE(pSet->GetLimitAutoSleep());
    EXPECT_FLOAT_EQ(pSet->GetLimitAutoSleepDist(), 0.1f);
    EXPECT_EQ(pSet->GetLimitAutoSleepNumSteps(), 4);
    EXPECT_FALSE(pSet->GetCollideBodies());
    EXPECT_EQ(pSet->GetMaxLimit()->msSound, "bang");
    EXPECT_FLOAT_EQ(pSet->GetMaxLimit()->mfMaxSpeed, 3);
    // This 1 comes from the attribute spelled with the underscore. Under another spelling the
    // default of 20 would remain.
    EXPECT_FLOAT_EQ(pSet->GetMaxLimit()->mfMinSpeed, 1);
    // The file gives a MinLimitMaxSpeed of 0 here, which is the one value not taken over as
    // written.
    EXPECT_EQ(pSet->GetMinLimit()->msSound, "bump");
    // A full-volume speed of 0 is raised so the volume never divides by zero.
    EXPECT_FLOAT_EQ(pSet->GetMinLimit()->mfMaxSpeed, 0.01f);
    EXPECT_FLOAT_EQ(pSet->GetMinLimit()->mfMinSpeed, 2);
    EXPECT_EQ(pSet->GetID(), 6);
}

//------------------------------------------------------------------
// Refused elements

TEST_F(EntityLoaderPhysicsTest, BadPhysicsElementsAreRefusedAndTheRestStillLoads)
{
    // The three element strings are placed into one file around the same mesh. The remaining
    // fields are what the load must give.
    struct Case
    {
        std::string msName;
        std::string msShapes;
        std::string msBodies;
        std::string msJoints;
        size_t mlBodies;
        // Kinds of the joints that must remain, in file order.
        std::vector<ePhysicsJointType> mvJoints;
        // A line that must be logged exactly once, or empty when no error may be logged at all.
        std::string msLog;
    };
    // Every case holds this body and its box, so a count of 1 means that the good body survived
    // and a bad one did not come with it.
    const std::string sGood = "<Body Name=\"good\" ID=\"1\"><S ID=\"1\"/></Body>";
    const std::string sBox = "<Shape ShapeType=\"Box\" ID=\"1\" Scale=\"1 1 1\"/>";
    // Where a bad joint is followed by a good one, the good one must still be made. A missing
    // PinDir is treated like one of zero length. An unknown type is not skipped: after its error
    // the joint is made as a ball, which is why the screw spelled with a t expects one.
    const std::vector<Case> vCases = {
        {"bad shape type",
         sBox + "<Shape ShapeType=\"Cone\" ID=\"2\" Scale=\"1 1 1\"/>",
         sGood + "<Body Name=\"cone\" ID=\"2\"><S ID=\"2\"/></Body>",
         "",
         1,
         {},
         "ERROR: CollideShape 'Cone' does not exist!\n"},
        {"shapeless body",
         sBox,
         sGood + "<Body Name=\"empty\" ID=\"2\"/>",
         "",
         1,
         {},
         "ERROR: No shapes found for body 'empty'\n"},
        {"no child body",
         sBox,
         sGood,
         "<JointHinge Name=\"j\" PinDir=\"0 1 0\" ConnectedChildBodyID=\"7\"/>"
         "<JointHinge Name=\"k\" PinDir=\"0 1 0\" ConnectedChildBodyID=\"1\"/>",
         1,
         {ePhysicsJointType_Hinge},
         "ERROR: Could not find child body with ID 7 for joint 'thing_j'\n"},
        {"zero pin",
         sBox,
         sGood,
         "<JointHinge Name=\"j\" PinDir=\"0 0 0\" ConnectedChildBodyID=\"1\"/>"
         "<JointBall Name=\"k\" PinDir=\"0 0 1\" ConnectedChildBodyID=\"1\"/>",
         1,
         {ePhysicsJointType_Ball},
         "WARNING: Joint 'thing_j' has no usable PinDir; the joint is skipped\n"},
        {"missing pin",
         sBox,
         sGood,
         "<JointSlider Name=\"j\" ConnectedChildBodyID=\"1\"/>",
         1,
         {},
         "WARNING: Joint 'thing_j' has no usable PinDir; the joint is skipped\n"},
        // The physics world makes a ball without a pin: only the loader keeps it out.
        {"ball without pin",
         sBox,
         sGood,
         "<JointBall Name=\"j\" ConnectedChildBodyID=\"1\"/>",
         1,
         {},
         "WARNING: Joint 'thing_j' has no usable PinDir; the joint is skipped\n"},
        {"screw spelled with a t",
         sBox,
         sGood,
         "<JointScrew Name=\"j\" PinDir=\"0 1 0\" ConnectedChildBodyID=\"1\"/>",
         1,
         {ePhysicsJointType_Ball},
         "ERROR: Joint type 'JointScrew' does not exist!\n"},
        {"screw as spelled",
         sBox,
         sGood,
         "<joinscrew Name=\"j\" PinDir=\"0 1 0\" ConnectedChildBodyID=\"1\"/>",
         1,
         {ePhysicsJointType_Screw},
         ""},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        // A capture for each case, so that the count of 1 below is not disturbed by lines logged
        // in earlier cases.
        vyrtest::LogCapture log;
        // A refused element must never turn the whole load into a null.
        ASSERT_NE(
            Load(Entity("<Mesh Filename=\"cube.dae\"/><Shapes>" + c.msShapes + "</Shapes><Bodies>" +
                        c.msBodies + "</Bodies><Joints>" + c.msJoints + "</Joints>")),
            nullptr)
            << log.Text();
        EXPECT_EQ(mLoader.mvBodies.size(), c.mlBodies);
        // Comparing the list of types checks number, kind and order of the joints at once.
        std::vector<ePhysicsJointType> vTypes;
        for (iPhysicsJoint* pJoint : mLoader.mvJoints)
            vTypes.push_back(pJoint->GetType());
        EXPECT_EQ(vTypes, c.mvJoints);
        // The empty case forbids only errors; a warning would pass.
        if (!c.msLog.empty())
            EXPECT_EQ(log.Count(c.msLog), 1) << log.Text();
        else
            EXPECT_FALSE(log.Contains("ERROR")) << log.Text();
        // The loader's hooks still ran to the end.
        EXPECT_EQ(mLoader.mvHooks.back(), "after:TestObject/Box:entity");
    }
}

//------------------------------------------------------------------

TEST_F(EntityLoaderNoPhysicsTest, WithoutAPhysicsWorldEverythingButPhysicsLoads)
{
    const cMatrixf mtxTransform = cMath::MatrixTranslate(cVector3f(1, 2, 3));
    ASSERT_NE(
        Load(TwoBodies("<JointHinge PinDir=\"0 1 0\" ConnectedChildBodyID=\"2\"/>"), mtxTransform),
        nullptr)
        << mLog.Text();
    EXPECT_TRUE(mLoader.mvBodies.empty());
    EXPECT_TRUE(mLoader.mvJoints.empty());
    // With no body to hang on, the mesh entity takes the transform itself.
    EXPECT_THAT(mLoader.mpEntity->GetWorldMatrix(), IsNear(mtxTransform, 1e-6f));
    EXPECT_FALSE(mLog.Contains("ERROR")) << mLog.Text();
}

//------------------------------------------------------------------
// The generated entity files

TEST_F(EntityLoaderPhysicsTest, TheGeneratedDoorHasTwoBodiesOnAHingeAndALitBillboard)
{
    for (const char* sFile :
         {"test_door.ent", "test_door.dae", "test_checker.mat", "test_checker.tga"})
        CopyContent(std::string("test/maps/") + sFile, std::string("maps/") + sFile);
    // Lights load the engine's default falloff ramp.
    CopyContent("core/textures/core_falloff_linear.tga", "maps/core_falloff_linear.tga");
    // The directory is added only after the copies are in place, so the door's mesh, material and
    // textures can all be found in it.
    mpResources->AddResourceDir(vyrtest::W(mDir.File("maps")));
    // This test parses the file itself and calls the loader directly, since the Load helper starts
    // from text. The document is held until the test ends, well past the load that reads it.
    auto pDoc = std::make_unique<cXmlDocumentTiny>("test_door.ent");
    ASSERT_TRUE(pDoc->CreateFromFile(vyrtest::W(mDir.File("maps/test_door.ent"))));

    const cMatrixf mtxTransform =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(4, 0, -3)), cMath::MatrixRotateY(1.0f));
    ASSERT_NE(mLoader.Load("door", 7, true, pDoc.get(), mtxTransform, cVector3f(1, 1, 1), mpWorld,
                           "test_door.ent", vyrtest::W(mDir.File("maps/test_door.ent")),
                           &mInstanceVars),
              nullptr)
        << mLog.Text();
    // Generated content must load without a single complaint, so even a warning fails the test.
    EXPECT_FALSE(mLog.Contains("ERROR: ")) << mLog.Text();
    EXPECT_FALSE(mLog.Contains("WARNING: ")) << mLog.Text();
    EXPECT_EQ(mLoader.msEntityType, "Door");
    EXPECT_EQ(mLoader.mpMesh->GetSkeleton(), nullptr);

    ASSERT_EQ(mLoader.mvBodies.size(), 2u);
    // The prefix is the name given to the load, "door", and not the file's name, "test_door".
    EXPECT_EQ(mLoader.mvBodies[0]->GetName(), "door_frame");
    EXPECT_EQ(mLoader.mvBodies[1]->GetName(), "door_panel");
    // The world pose of each body is rebuilt from its own extra data, so the test needs no copy of
    // the numbers in the file.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_THAT(
            mLoader.mvBodies[i]->GetWorldMatrix(),
            IsNear(cMath::MatrixMul(mtxTransform, mLoader.mvBodyExtraData[i].m_mtxLocalTransform),
                   1e-5f));
    ASSERT_EQ(mLoader.mvJoints.size(), 1u);
    ASSERT_EQ(mLoader.mvJoints[0]->GetType(), ePhysicsJointType_Hinge);
    auto* pHinge = static_cast<iPhysicsJointHinge*>(mLoader.mvJoints[0]);
    // The door swings from -90 to 45 degrees. The uneven limits would reveal a swapped or mirrored
    // pair.
    EXPECT_NEAR(pHinge->GetMinAngle(), -kHalfPi, 1e-6f);
    EXPECT_NEAR(pHinge->GetMaxAngle(), kHalfPi / 2, 1e-6f);

    ASSERT_EQ(mLoader.mvLights.size(), 1u);
    ASSERT_EQ(mLoader.mvBillboards.size(), 1u);
    // The billboard is linked to the lamp by name in the file, and the link must end at the very
    // billboard this load created.
    ASSERT_EQ(mLoader.mvLights[0]->GetBillboardVec().size(), 1u);
    EXPECT_EQ(mLoader.mvLights[0]->GetBillboardVec()[0].mpBillboard, mLoader.mvBillboards[0]);
    // The lamp stays with the fixed frame, while the door leaf moves with the second body, so
    // opening the door does not carry the light along.
    EXPECT_EQ(mLoader.mvLights[0]->GetEntityParent(), mLoader.mvBodies[0]);
    EXPECT_EQ(mLoader.mpEntity->GetSubMeshEntityName("Panel")->GetEntityParent(),
              mLoader.mvBodies[1]);
}

// Counterpart to the walker with its animation: when nothing animates the skeleton, the loader
// turns skeleton physics on.
TEST_F(EntityLoaderPhysicsTest, AnUnanimatedSkeletonIsHandedToItsBodies)
{
    // The walker without its walk.
    std::string sModel = vyrtest::ReadFile(mDir.File("walker.dae"));
    // The cut runs from the start of the opening tag to the end of the closing one. With the tags
    // at 100 and 250, and 21 characters in the closing tag, 171 characters go.
    const size_t lBegin = sModel.find("<library_animations>");
    const size_t lEnd = sModel.find("</library_animations>");
    // If either tag were missing, the position would be npos and the erase below would throw or
    // cut the wrong part.
    ASSERT_TRUE(lBegin != std::string::npos && lEnd != std::string::npos);
    sModel.erase(lBegin, lEnd + std::string("</library_animations>").size() - lBegin);
    // The changed model lives in a directory of its own, so its material and texture are copied
    // beside it.
    CopyContent("test/models/test_skin.mat", "still/test_skin.mat");
    CopyContent("test/models/test_skin.tga", "still/test_skin.tga");
    ASSERT_TRUE(vyrtest::WriteFile(mDir.File("still/still.dae"), sModel));
    mpResources->AddResourceDir(vyrtest::W(mDir.File("still")));

    // The four bones are given IDs so that a body can list them; listing them here alone binds
    // none of them.
    const std::string sBones = "<Bones><Bone ID=\"1\" Name=\"joint-Body\"/>"
                               "<Bone ID=\"2\" Name=\"joint-Head\"/>"
                               "<Bone ID=\"3\" Name=\"joint-LegL\"/>"
                               "<Bone ID=\"4\" Name=\"joint-LegR\"/></Bones>";
    // The two cases differ only in whether the body lists a bone.
    struct Case
    {
        std::string msChildren;
        // Whether the mesh entity must have the first body as its parent.
        bool mbMeshOnBody;
    };
    // A bone bound to a body keeps the mesh entity off the body; with every bone free the
    // mesh entity hangs on the first body.
    for (const Case& c : {Case{"<Children><C ID=\"1\"/></Children>", false}, Case{"", true}})
    {
        SCOPED_TRACE(c.msChildren);
        ASSERT_NE(Load(Entity(std::string("<Mesh Filename=\"still.dae\"/>") + sBones + kShapes +
                              "<Bodies><Body Name=\"torso\" ID=\"1\"><S ID=\"1\"/>" + c.msChildren +
                              "</Body></Bodies>")),
                  nullptr)
            << mLog.Text();
        // Makes sure the animation was really removed. With one left, skeleton physics would stay
        // off and the test would check the wrong situation.
        ASSERT_EQ(mLoader.mpEntity->GetAnimationStateNum(), 0);
        ASSERT_EQ(mLoader.mvBodies.size(), 1u);
        // Holds in both cases: skeleton physics depends on the missing animation, not on a bone
        // being bound.
        EXPECT_TRUE(mLoader.mpEntity->GetSkeletonPhysicsActive());
        // The comparison gives a truth value that is held against the expected one, so a mesh
        // entity wrongly attached fails as surely as one left unattached.
        EXPECT_EQ(mLoader.mpEntity->GetEntityParent() == mLoader.mvBodies[0], c.mbMeshOnBody);
    }
}
