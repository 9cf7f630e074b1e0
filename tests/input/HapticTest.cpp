/*
 * Checks the haptic module and the device base class without any hardware. A fake device reports
 * positions the test chooses, and the base class turns them into mouse positions, movement deltas
 * and camera projections when it is initialised and updated. Fake shapes and forces record what
 * the device does to them and count their own deletion. The module is governed by the static flag
 * cHaptic::mbIsUsed, which all tests in the process share, so it has to be off again after a test
 * that sets it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Engine.h"
#include "haptic/Haptic.h"
#include "haptic/HapticForce.h"
#include "haptic/HapticShape.h"
#include "haptic/LowLevelHaptic.h"
#include "impl/LowLevelInputSDL.h"
#include "input/Input.h"
#include "scene/Camera.h"
#include "scene/Entity3D.h"

using namespace vyr;

namespace
{
    const char* const kBanner = "--------------------------------------------------------\n";

    // Adds one to a counter owned by the test when it is deleted, so the counter must outlive
    // whatever owns the force. It starts active, which gives StopAllForces something to switch
    // off.
    class FakeForce : public iHapticForce
    {
    public:
        explicit FakeForce(int* apDeleted)
            : iHapticForce(eHapticForceType_Spring), mpDeleted(apDeleted)
        {
        }
        ~FakeForce() override { ++*mpDeleted; }
        void SetActive(bool abX) override { mbActive = abX; }
        bool IsActive() override { return mbActive; }
        void SetTimeControl(bool, float, float, float, float) override {}

        bool mbActive = true;
        int* mpDeleted;
    };

    // Keeps every transform it is given. The size of mvTransforms is thus the number of times the
    // device moved the shape, and the entries show which entity it followed.
    class FakeShape : public iHapticShape
    {
    public:
        explicit FakeShape(int* apDeleted)
            : iHapticShape("Shape", eHapticShapeType_Box), mpDeleted(apDeleted)
        {
        }
        ~FakeShape() override { ++*mpDeleted; }
        void SetSurface(iHapticSurface* apSurface) override { mpSurface = apSurface; }
        iHapticSurface* GetSurface() override { return mpSurface; }
        void SetTransform(const cMatrixf& a_mtxTransform) override
        {
            mvTransforms.push_back(a_mtxTransform);
        }
        cMatrixf GetTransform() override { return cMatrixf::Identity; }
        void SetEnabled(bool) override {}
        bool GetEnabled() override { return true; }

        iHapticSurface* mpSurface = nullptr;
        std::vector<cMatrixf> mvTransforms;
        int* mpDeleted;
    };

    // Supplies just the entity type, which is enough to create an entity with a position that
    // shapes can follow.
    class TestEntity : public iEntity3D
    {
    public:
        TestEntity() : iEntity3D("Entity") {}
        tString GetEntityType() override { return "Test"; }
    };

    // A device whose hardware and proxy positions the test sets.
    class FakeHapticDevice : public iLowLevelHaptic
    {
    public:
        void SetWorldScale(float) override {}
        float GetWorldScale() override { return 1; }
        void SetRenderingActive(bool) override {}
        bool IsRenderingActive() override { return true; }
        bool ShapeIsInContact(iHapticShape*) override { return false; }
        float GetMaxForce() override { return 1; }
        int GetNumberOfButtons() override { return 2; }
        cVector3f GetHardwarePosition() override { return mvHardware; }
        cVector3f GetHardwareRotation() override { return cVector3f(0); }
        cVector3f GetProxyPosition() override { return mvProxy; }
        void SetProxyRadius(float) override {}
        float GetProxyRadius() override { return 0.1f; }
        bool ButtonIsPressed(int) override { return false; }
        // The creators return null because no test goes through them. Shapes and forces are built
        // directly and handed over with AddForce and AddShape.
        iHapticSurface* CreateSimpleSurface(const tString&, float, float) override
        {
            return nullptr;
        }
        iHapticSurface* CreateFrictionalSurface(const tString&, float, float, float, float, float,
                                                float) override
        {
            return nullptr;
        }
        iHapticSurface* CreateRoughSurface(const tString&, float, float, float, float, float, float,
                                           float, float) override
        {
            return nullptr;
        }
        iHapticSurface* CreateStickySurface(const tString&, float, float, float, float, float,
                                            float, float, float) override
        {
            return nullptr;
        }
        iHapticForce* CreateImpulseForce(const cVector3f&) override { return nullptr; }
        iHapticForce* CreateSinusWaveForce(const cVector3f&, float, float) override
        {
            return nullptr;
        }
        iHapticForce* CreateSawWaveForce(const cVector3f&, float, float) override
        {
            return nullptr;
        }
        iHapticForce* CreateSpringForce(const cVector3f&, float, float) override { return nullptr; }
        iHapticForce* CreateViscosityForce(const cVector3f&, float, float, float) override
        {
            return nullptr;
        }
        iHapticShape* CreateBoxShape(const tString&, const cVector3f&, const cMatrixf*) override
        {
            return nullptr;
        }
        iHapticShape* CreateSphereShape(const tString&, const cVector3f&, const cMatrixf*) override
        {
            return nullptr;
        }
        iHapticShape* CreateCylinderShape(const tString&, float, float, const cMatrixf*) override
        {
            return nullptr;
        }
        iHapticShape* CreateCapsuleShape(const tString&, float, float, const cMatrixf*) override
        {
            return nullptr;
        }
        iHapticShape* CreateMeshShape(const tString&, iVertexBuffer*) override { return nullptr; }
        iHapticShape* CreateShapeFromPhysicsBody(const tString&, iPhysicsBody*) override
        {
            return nullptr;
        }
        cVector3f GetProxyForce() override { return cVector3f(0); }
        // Lets a test play a device that fails to start by clearing mbInitResult before Init.
        bool InitLowLevel() override { return mbInitResult; }
        // The count shows whether an update got through to the device at all.
        void UpdateLowLevel(float) override { ++mlLowLevelUpdates; }

        // The base leaves its contents alone; the test's device cleans up after itself.
        ~FakeHapticDevice() override { DestroyAll(); }

        // Puts the pointer into the base class's list, which takes over ownership: DestroyForce or
        // DestroyAll deletes it. It must come from new and must not be deleted by the test. The
        // same goes for AddShape.
        void AddForce(iHapticForce* apForce) { mlstForces.push_back(apForce); }
        void AddShape(iHapticShape* apShape) { mlstShapes.push_back(apShape); }

        cVector3f mvHardware = cVector3f(0);
        cVector3f mvProxy = cVector3f(0);
        bool mbInitResult = true;
        int mlLowLevelUpdates = 0;
    };

    // Haptics are switched on for one test only.
    class HapticTest : public ::testing::Test
    {
    protected:
        // The flag is static and would otherwise leak into the next test. Doing this here also
        // covers a test that a failed assertion ended early.
        void TearDown() override { cHaptic::mbIsUsed = false; }

        vyrtest::LogCapture mLog;
    };

    // Compares both coordinates within 0.001, since the positions come out of float scaling. The
    // label tells the calls apart in the failure output.
    void ExpectNear(const cVector2f& avGot, float afX, float afY, const char* asWhat)
    {
        EXPECT_NEAR(avGot.x, afX, 1e-3f) << asWhat;
        EXPECT_NEAR(avGot.y, afY, 1e-3f) << asWhat;
    }
} // namespace

TEST_F(HapticTest, TheEngineCreatesNoHapticModuleAndLeavesTheInputUngrabbed)
{
    // Has to be set before the engine starts, because OpenAL Soft reads it when it opens a device.
    // The null driver lets the test run on a machine without sound.
    setenv("ALSOFT_DRIVERS", "null", 1);
    cEngineInitVars vars;
    EXPECT_FALSE(vars.mbGrabInput);
    vyrtest::cTestEngine engine;
    ASSERT_TRUE(engine.StartWholeEngine(vars, 0)) << engine.Failure();
    cEngine* pEngine = engine.Engine();
    EXPECT_EQ(pEngine->GetHaptic(), nullptr);
    EXPECT_FALSE(cHaptic::mbIsUsed);
    // GetGrabInput is asked of the SDL class, so the general low-level pointer is cast first. This
    // happens before Stop, while the engine is still running.
    auto* pLowLevel = dynamic_cast<cLowLevelInputSDL*>(pEngine->GetInput()->GetLowLevel());
    ASSERT_NE(pLowLevel, nullptr);
    EXPECT_FALSE(pLowLevel->GetGrabInput());
    engine.Stop();

    // The start-up step is logged even though no module results. The second check differs in its
    // capitals and looks for the module's own messages, which must be absent.
    EXPECT_TRUE(mLog.Contains(" Creating haptic module\n"));
    EXPECT_FALSE(mLog.Contains("Haptic Module"));
}

TEST_F(HapticTest, TheModuleDoesNothingUntilSwitchedOnAndAFailedDeviceSwitchesItOff)
{
    FakeHapticDevice device;
    {
        // The device sits outside this scope and outlives the module, whose destructor writes the
        // exit text checked after the brace.
        cHaptic haptic(&device);
        // With the flag off, Init neither logs nor starts the device, and Update does not reach
        // it.
        haptic.Init(nullptr);
        haptic.Update(0.1f);
        EXPECT_EQ(device.mlLowLevelUpdates, 0);
        EXPECT_FALSE(mLog.Contains("Initializing Haptic Module"));

        cHaptic::mbIsUsed = true;
        // A device that fails to start must clear the flag, so the following Update is skipped
        // just as if haptics had never been switched on.
        device.mbInitResult = false;
        haptic.Init(nullptr);
        EXPECT_FALSE(cHaptic::mbIsUsed);
        EXPECT_TRUE(
            mLog.Contains(std::string("Initializing Haptic Module\n") + kBanner + kBanner + "\n"));
        haptic.Update(0.1f);
        EXPECT_EQ(device.mlLowLevelUpdates, 0);

        // The failed Init cleared the flag, so it has to be set again before a second attempt. The
        // same module object can then start normally.
        cHaptic::mbIsUsed = true;
        device.mbInitResult = true;
        haptic.Init(nullptr);
        EXPECT_TRUE(cHaptic::mbIsUsed);
        haptic.Update(0.1f);
        EXPECT_EQ(device.mlLowLevelUpdates, 1);
    }
    EXPECT_TRUE(mLog.Contains(std::string("Exiting Haptic Module\n") + kBanner + kBanner + "\n"));

    // A module over no device at all stays off instead of crashing.
    cHaptic::mbIsUsed = true;
    cHaptic empty(nullptr);
    empty.Init(nullptr);
    empty.Update(0.1f);
    EXPECT_FALSE(cHaptic::mbIsUsed);
}

TEST_F(HapticTest, TheHardwareRangeMapsOntoTheScreenWithYUpsideDown)
{
    struct Case
    {
        cVector3f mvHardware;
        float mfX, mfY;
    };
    // The expected values follow from a range of -50 to 50 on both axes and a screen of 800 by
    // 600. For (25, -25), x is 75 / 100 * 800 = 600 and y is (1 - 25 / 100) * 600 = 450. Depth
    // plays no part, as the 7 in the first case shows. At x = 100 the result is 150 / 100 * 800 =
    // 1200, beyond the screen edge.
    const Case vDefault[] = {
        {cVector3f(0, 0, 7), 400, 300},    {cVector3f(50, 50, 0), 800, 0},
        {cVector3f(-50, -50, 0), 0, 600},  {cVector3f(25, -25, 0), 600, 450},
        {cVector3f(100, 0, 0), 1200, 300}, // outside the range: not clamped
    };
    FakeHapticDevice device;
    for (const Case& c : vDefault)
    {
        device.mvHardware = c.mvHardware;
        // Init alone has to compute the mouse position; no Update runs in this loop. The assertion
        // also stops the loop at the first failure to start.
        ASSERT_TRUE(device.Init(nullptr));
        ExpectNear(device.GetVirtualMousePos(), c.mfX, c.mfY, "default bounds");
    }

    // Lower corner, upper corner and screen size. The hardware point (2.5, 5) gives 2.5 / 10 *
    // 1000 = 250 and (1 - 5 / 20) * 500 = 375.
    device.SetVirtualMousePosBounds(cVector2f(0, 0), cVector2f(10, 20), cVector2f(1000, 500));
    device.mvHardware = cVector3f(2.5f, 5, 0);
    ASSERT_TRUE(device.Init(nullptr));
    ExpectNear(device.GetVirtualMousePos(), 250, 375, "custom bounds");

    // The first update after Init sees no motion; the next sees the move.
    device.Update(0.01f);
    EXPECT_EQ(device.GetHardwarePosDelta(), cVector3f(0, 0, 0));
    ExpectNear(device.GetRelativeVirtualMousePos(), 0, 0, "no motion");
    // The new point maps to 350 and (1 - 1 / 20) * 500 = 475, which is 100 further on both axes.
    // The hardware y falls by 4 while the screen y grows, because the axis is flipped. The
    // hardware delta keeps its depth part.
    device.mvHardware = cVector3f(3.5f, 1, 4);
    device.Update(0.01f);
    EXPECT_EQ(device.GetHardwarePosDelta(), cVector3f(1, -4, 4));
    ExpectNear(device.GetRelativeVirtualMousePos(), 100, 100, "down and to the right");
    EXPECT_EQ(device.mlLowLevelUpdates, 2);
}

TEST_F(HapticTest, TheProxyIsProjectedThroughTheCamera)
{
    FakeHapticDevice device;
    cCamera camera;
    device.SetCamera(&camera);
    // Five units down the negative z axis lies straight ahead of a freshly made camera, so it
    // lands in the middle of an 800 by 600 screen.
    device.mvProxy = cVector3f(0, 0, -5);
    ASSERT_TRUE(device.Init(nullptr));
    device.Update(0.01f);
    ExpectNear(device.GetProxyScreenPos(cVector2f(800, 600)), 400, 300, "straight ahead");
    ExpectNear(device.GetProxyScreenDeltaPos(cVector2f(800, 600)), 0, 0, "first projection");

    // Only the direction is checked here, so the test does not depend on the camera's field of
    // view. The delta is then compared with the previous projection at (400, 300).
    device.mvProxy = cVector3f(1, 1, -5);
    device.Update(0.01f);
    cVector2f vPos = device.GetProxyScreenPos(cVector2f(800, 600));
    EXPECT_GT(vPos.x, 400);
    EXPECT_LT(vPos.y, 300) << "up in the world is up on the screen";
    cVector2f vDelta = device.GetProxyScreenDeltaPos(cVector2f(800, 600));
    EXPECT_NEAR(vDelta.x, vPos.x - 400, 1e-3f);
    EXPECT_NEAR(vDelta.y, vPos.y - 300, 1e-3f);
}

TEST_F(HapticTest, ShapesFollowTheirEntityOnlyWhenItMovedAndForcesAndShapesAreFreed)
{
    // The counters are declared before the device because its destructor can still delete shapes
    // and forces, and those write to the counters.
    int lShapesDeleted = 0;
    int lForcesDeleted = 0;
    FakeHapticDevice device;
    ASSERT_TRUE(device.Init(nullptr));

    TestEntity local;
    TestEntity world;
    auto* pLocalShape = new FakeShape(&lShapesDeleted);
    // This shape is given both entities on purpose. The transform it receives is that of the local
    // one, (1, 2, 3), so the local entity takes precedence over the world entity.
    pLocalShape->SetLocalEntity(&local);
    pLocalShape->SetWorldEntity(&world);
    auto* pWorldShape = new FakeShape(&lShapesDeleted);
    pWorldShape->SetWorldEntity(&world);
    device.AddShape(pLocalShape);
    device.AddShape(pWorldShape);

    local.SetPosition(cVector3f(1, 2, 3));
    world.SetPosition(cVector3f(4, 5, 6));
    device.Update(0.01f);
    ASSERT_EQ(pLocalShape->mvTransforms.size(), 1u);
    EXPECT_EQ(pLocalShape->mvTransforms[0].GetTranslation(), cVector3f(1, 2, 3));
    ASSERT_EQ(pWorldShape->mvTransforms.size(), 1u);
    EXPECT_EQ(pWorldShape->mvTransforms[0].GetTranslation(), cVector3f(4, 5, 6));

    // A second update without any movement must not push the transform again. The count stays at
    // one, so an unmoved shape costs no further call.
    device.Update(0.01f);
    EXPECT_EQ(pLocalShape->mvTransforms.size(), 1u) << "nothing moved";
    device.SetUpdateShapes(false);
    // The entity really moves this time, so the unchanged count can only come from updates being
    // switched off.
    world.SetPosition(cVector3f(0, 0, 0));
    device.Update(0.01f);
    EXPECT_EQ(pWorldShape->mvTransforms.size(), 1u) << "shape updates switched off";

    cHapticShapeIterator it = device.GetShapeIterator();
    EXPECT_TRUE(it.HasNext());
    EXPECT_EQ(*it.NextPtr(), pLocalShape);
    EXPECT_TRUE(device.ShapeExists(pWorldShape));
    // Removes the shape from the list and deletes it. ShapeExists is then asked with the old
    // pointer value alone, which is never dereferenced.
    device.DestroyShape(pWorldShape);
    EXPECT_FALSE(device.ShapeExists(pWorldShape));
    EXPECT_EQ(lShapesDeleted, 1);

    auto* pForce = new FakeForce(&lForcesDeleted);
    device.AddForce(pForce);
    // The test keeps no pointer to this second force, so only DestroyAll can free it.
    device.AddForce(new FakeForce(&lForcesDeleted));
    // Has to come before DestroyForce, since pForce is read once more to see that it was switched
    // off.
    device.StopAllForces();
    EXPECT_FALSE(pForce->IsActive());
    device.DestroyForce(pForce);
    EXPECT_EQ(lForcesDeleted, 1);
    EXPECT_EQ(device.GetSurfaceFromName("Wood"), nullptr);

    // One shape and one force are left, which brings both counters to two. The device's destructor
    // calls this again and then finds empty lists.
    device.DestroyAll();
    EXPECT_EQ(lShapesDeleted, 2);
    EXPECT_EQ(lForcesDeleted, 2);
    EXPECT_FALSE(device.GetShapeIterator().HasNext());
}
