/*
 * Checks the camera against poses, moves and lenses whose results are worked out by hand or
 * rebuilt with the cMath matrix functions. Most tests set a pose or lens through the setters and
 * then read back the view matrix, projection, frustum or position, so a setter that left a derived
 * value stale would show. Several tests read such a value once before the change for just that
 * reason. Tables of cases drive the broader tests, with a fresh camera for each row so that no
 * state leaks between rows. The last tests go the other way, from a screen position back to a ray
 * in the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "LogCapture.h"
#include "NearMatchers.h"
#include "SceneTestHelpers.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/Camera.h"

using namespace vyr;
using vyrtest::IsNear;
using namespace vyrtest;

namespace
{
    // Angles are in radians: 90 and 45 degrees. kInvSqrt2 is both the sine and the cosine of 45
    // degrees, so it is the size of each part of a unit vector tilted by kQuarterPi.
    const float kHalfPi = 1.5707964f;
    const float kQuarterPi = 0.78539816f;
    const float kInvSqrt2 = 0.70710678f;

    //------------------------------------------------------------------
    // View matrix

    TEST(Camera, NewCameraLooksDownNegativeZ)
    {
        cCamera camera;
        EXPECT_THAT(camera.GetForward(), IsNear(cVector3f(0, 0, -1), 1e-5f));
        EXPECT_THAT(camera.GetRight(), IsNear(cVector3f(1, 0, 0), 1e-5f));
        EXPECT_THAT(camera.GetUp(), IsNear(cVector3f(0, 1, 0), 1e-5f));
        // Compared exactly, unlike the directions above: with no position and no rotation the view
        // matrix has to be the identity itself, not merely close to it.
        EXPECT_EQ(camera.GetViewMatrix(), cMatrixf::Identity);
        EXPECT_NEAR(camera.GetFOV(), cMath::ToRad(70), 1e-6f);
        EXPECT_FLOAT_EQ(camera.GetAspect(), 4.0f / 3.0f);
        EXPECT_EQ(camera.GetProjectionType(), eProjectionType_Perspective);
        EXPECT_EQ(camera.GetMoveMode(), eCameraMoveMode_Fly);
    }

    // Where the view matrix puts a world point, for hand-worked poses. Positive yaw turns
    // towards -x, positive pitch looks up, roll turns the picture about the view direction.
    TEST(Camera, ViewMatrixMapsWorldPointsForKnownPoses)
    {
        // The rows are filled by position, so the field order matters. In "yaw ahead" the point
        // (-4, 2, 3) lies (-5, 0, 0) from the camera at (1, 2, 3); a quarter turn of yaw faces -x,
        // so the point is 5 straight ahead, which is (0, 0, -5) in view space.
        struct Case
        {
            const char* name;
            cVector3f position;
            float pitch, yaw, roll;
            cVector3f worldPoint;
            cVector3f viewPoint;
            cVector3f forward;
        };
        // clang-format off
        const Case cases[] = {
            {"origin", {0, 0, 0}, 0, 0, 0, {0, 0, -5}, {0, 0, -5}, {0, 0, -1}},
            {"moved", {1, 2, 3}, 0, 0, 0, {1, 2, -2}, {0, 0, -5}, {0, 0, -1}},
            {"yaw ahead", {1, 2, 3}, 0, kHalfPi, 0, {-4, 2, 3}, {0, 0, -5}, {-1, 0, 0}},
            {"yaw right hand", {1, 2, 3}, 0, kHalfPi, 0, {1, 2, 2}, {1, 0, 0}, {-1, 0, 0}},
            {"pitch", {0, 0, 0}, kQuarterPi, 0, 0, {0, 1, -1}, {0, 0, -1.4142136f},
             {0, kInvSqrt2, -kInvSqrt2}},
            {"roll", {0, 0, 0}, 0, 0, kHalfPi, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
            {"pitch straight up with yaw", {1, 1, 1}, kHalfPi, kHalfPi, 0, {1, 4, 1}, {0, 0, -3},
             {0, 1, 0}},
            {"yaw then pitch", {0, 0, 0}, kQuarterPi, kHalfPi, 0, {-1, 1, 0},
             {0, 0, -1.4142136f}, {-kInvSqrt2, kInvSqrt2, 0}},
        };
        // clang-format on

        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            cCamera camera;
            camera.SetPosition(c.position);
            camera.SetPitch(c.pitch);
            camera.SetYaw(c.yaw);
            camera.SetRoll(c.roll);

            EXPECT_THAT(cMath::MatrixMul(camera.GetViewMatrix(), c.worldPoint),
                        IsNear(c.viewPoint, 1e-5f));
            // Whatever the rotation, the camera's own position lands on the view origin. This
            // fails if the rotation is applied before the translation, which the rows at the world
            // origin could not reveal.
            EXPECT_THAT(cMath::MatrixMul(camera.GetViewMatrix(), c.position),
                        IsNear(cVector3f(0, 0, 0), 1e-5f));
            EXPECT_THAT(camera.GetForward(), IsNear(c.forward, 1e-5f));
        }
    }

    TEST(Camera, MatrixRotateModeUsesTheRotationMatrixAndKeepsTheMoveMatrix)
    {
        cCamera camera;
        // The yaw makes the move matrix differ from the identity. Without it the later comparison
        // could not tell a kept matrix from one that was reset.
        camera.SetYaw(kHalfPi);
        const cMatrixf mtxMove = camera.GetMoveMatrix();

        camera.SetRotateMode(eCameraRotateMode_Matrix);
        const cMatrixf mtxRot = cMath::MatrixRotateX(0.3f);
        camera.SetRotationMatrix(mtxRot);
        camera.SetPosition(cVector3f(1, 2, 3));
        // The expected view moves the world by the negated position first and rotates it after
        // that; the yaw set earlier plays no part in this mode.
        EXPECT_THAT(
            camera.GetViewMatrix(),
            IsNear(cMath::MatrixMul(mtxRot, cMath::MatrixTranslate(cVector3f(-1, -2, -3))), 1e-5f));
        EXPECT_THAT(camera.GetMoveMatrix(), IsNear(mtxMove, 1e-5f));

        // The row setters write into the rotation as given.
        camera.SetRight(cVector3f(0, 0, 1));
        // The setters and getters differ in sign for forward only. The view looks down -z, so the
        // value given to SetForward is the backward direction: (-1, 0, 0) goes in and GetForward
        // returns (1, 0, 0), while right comes back unchanged.
        camera.SetUp(cVector3f(0, 1, 0));
        camera.SetForward(cVector3f(-1, 0, 0));
        EXPECT_THAT(camera.GetRight(), IsNear(cVector3f(0, 0, 1), 1e-5f));
        EXPECT_THAT(camera.GetForward(), IsNear(cVector3f(1, 0, 0), 1e-5f));
    }

    TEST(Camera, ResetRotationKeepsThePosition)
    {
        cCamera camera;
        camera.SetPosition(cVector3f(1, 2, 3));
        camera.SetYaw(1.0f);
        camera.SetPitch(0.5f);
        camera.SetRoll(0.2f);
        // Reads the view while the camera is still turned, so a matrix kept from that pose would
        // make the checks after the reset fail.
        camera.GetViewMatrix();

        camera.ResetRotation();
        EXPECT_EQ(camera.GetPitch(), 0.0f);
        EXPECT_EQ(camera.GetYaw(), 0.0f);
        EXPECT_EQ(camera.GetRoll(), 0.0f);
        EXPECT_THAT(camera.GetViewMatrix(),
                    IsNear(cMath::MatrixTranslate(cVector3f(-1, -2, -3)), 1e-5f));
        EXPECT_EQ(camera.GetMoveMatrix(), cMatrixf::Identity);
        // The frustum's forward has the opposite sign to the camera's: with no rotation it is (0,
        // 0, 1), where the camera's GetForward gives (0, 0, -1).
        EXPECT_THAT(camera.GetFrustum()->GetForward(), IsNear(cVector3f(0, 0, 1), 1e-5f));
    }

    //------------------------------------------------------------------
    // Limits

    TEST(Camera, PitchAndYawLimits)
    {
        // Each act runs on a new camera, and pitch and yaw are what it must read back afterwards.
        // An angle the act doesn't touch is expected to stay 0.
        struct Case
        {
            const char* name;
            std::function<void(cCamera&)> act;
            float pitch, yaw;
        };
        // clang-format off
        const Case cases[] = {
            {"pitch above default limit", [](cCamera& c) { c.SetPitch(2); }, kHalfPi, 0},
            {"pitch below default limit", [](cCamera& c) { c.SetPitch(-2); }, -kHalfPi, 0},
            {"added pitch clamps",
             [](cCamera& c) {
                 // The first step to 1 is within the limit of about 1.5708; the second would reach
                 // 2 and is cut back, so adding is clamped just as setting is.
                 c.AddPitch(1);
                 c.AddPitch(1);
             },
             kHalfPi, 0},
            {"no pitch limit",
             [](cCamera& c) {
                 // A pair of zeros turns the limit off instead of pinning the pitch to 0, so 2 is
                 // kept although it is beyond the default limit.
                 c.SetPitchLimits(cVector2f(0, 0));
                 c.SetPitch(2);
             },
             2, 0},
            {"yaw unlimited by default", [](cCamera& c) { c.SetYaw(10); }, 0, 10},
            {"yaw limits",
             [](cCamera& c) {
                 // The yaw ends on the lower limit: 3 is above the range, and taking 10 away goes
                 // far below -1, so -1 is read back.
                 c.SetYawLimits(cVector2f(-1, 1));
                 c.SetYaw(3);
                 c.AddYaw(-10);
             },
             0, -1},
            {"roll has no limit", [](cCamera& c) { c.SetRoll(10); }, 0, 0},
        };
        // clang-format on
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            cCamera camera;
            c.act(camera);
            EXPECT_FLOAT_EQ(camera.GetPitch(), c.pitch);
            EXPECT_FLOAT_EQ(camera.GetYaw(), c.yaw);
        }
        // The table compares only pitch and yaw, so its roll row shows just that those two stay
        // put. The roll value itself is checked here.
        cCamera camera;
        camera.SetRoll(10);
        EXPECT_FLOAT_EQ(camera.GetRoll(), 10);
    }

    //------------------------------------------------------------------
    // Moves

    TEST(Camera, WalkAndFlyMoves)
    {
        enum eMove
        {
            eForward,
            eRight,
            eUp
        };
        // The delta is measured from the start position (1, 2, 3), not from the world origin.
        // Walking forward at 45 degrees of pitch covers the full distance on the ground, (0, 0,
        // -1), rather than a shortened 0.7071; flying splits the same unit into 0.7071 up and
        // 0.7071 ahead.
        struct Case
        {
            const char* name;
            eCameraMoveMode mode;
            float pitch, yaw;
            eMove move;
            float dist;
            cVector3f delta;
        };
        // A short name keeps the table rows readable. Flying up with the camera pitched up by 45
        // degrees leans backwards, hence the positive z in (0, s, s).
        const float s = kInvSqrt2;
        // clang-format off
        const Case cases[] = {
            {"walk forward keeps the height", eCameraMoveMode_Walk, kQuarterPi, 0, eForward, 1,
             {0, 0, -1}},
            {"fly forward climbs", eCameraMoveMode_Fly, kQuarterPi, 0, eForward, 1, {0, s, -s}},
            {"walk forward after yaw", eCameraMoveMode_Walk, 0, kHalfPi, eForward, 2, {-2, 0, 0}},
            {"walk backward", eCameraMoveMode_Walk, 0, 0, eForward, -3, {0, 0, 3}},
            {"walk right after yaw", eCameraMoveMode_Walk, kQuarterPi, kHalfPi, eRight, 1,
             {0, 0, -1}},
            {"walk up stays vertical", eCameraMoveMode_Walk, kQuarterPi, 0, eUp, 1, {0, 1, 0}},
            {"fly up tilts with the pitch", eCameraMoveMode_Fly, kQuarterPi, 0, eUp, 1,
             {0, s, s}},
        };
        // clang-format on
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            cCamera camera;
            camera.SetMoveMode(c.mode);
            camera.SetPosition(cVector3f(1, 2, 3));
            camera.SetPitch(c.pitch);
            camera.SetYaw(c.yaw);
            if (c.move == eForward)
                camera.MoveForward(c.dist);
            else if (c.move == eRight)
                camera.MoveRight(c.dist);
            else
                camera.MoveUp(c.dist);

            const cVector3f vExpected = cVector3f(1, 2, 3) + c.delta;
            EXPECT_THAT(camera.GetPosition(), IsNear(vExpected, 1e-5f));
            // The view follows the new position.
            EXPECT_THAT(cMath::MatrixMul(camera.GetViewMatrix(), vExpected),
                        IsNear(cVector3f(0, 0, 0), 1e-5f));
        }
    }

    TEST(Camera, AttachedEntitiesFollowThePosition)
    {
        cCamera camera;
        cTestEntity entity("lantern");
        entity.SetPosition(cVector3f(0, -1, 0));
        ASSERT_TRUE(camera.AttachEntity(&entity));

        // Counts from here because attaching may already have updated the transform; only the one
        // update caused by SetPosition is of interest.
        const int lCount = entity.GetTransformUpdateCount();
        camera.SetPosition(cVector3f(5, 5, 5));
        EXPECT_EQ(entity.GetTransformUpdateCount(), lCount + 1);
        // The entity's own position acts as an offset from the camera: (5, 5, 5) plus (0, -1, 0)
        // gives (5, 4, 5). Moving forward by 1 then lowers z to 4.
        EXPECT_THAT(entity.GetWorldPosition(), IsNear(cVector3f(5, 4, 5), 1e-5f));
        camera.MoveForward(1);
        EXPECT_THAT(entity.GetWorldPosition(), IsNear(cVector3f(5, 4, 4), 1e-5f));

        // An entity already hanging on a node cannot be attached.
        cNode3D node("other", false);
        cTestEntity onNode("onNode");
        node.AddEntity(&onNode);
        // Refusal must also leave the entity where it was, so the old parent is checked as well as
        // the return value.
        EXPECT_FALSE(camera.AttachEntity(&onNode));
        EXPECT_EQ(onNode.GetParentNode(), &node);

        EXPECT_TRUE(camera.RemoveEntity(&entity));
        EXPECT_EQ(entity.GetParentNode(), nullptr);
        // The entity is no longer attached, so a second removal reports false.
        EXPECT_FALSE(camera.RemoveEntity(&entity));

        camera.AttachEntity(&entity);
        camera.ClearAttachedEntities();
        EXPECT_EQ(entity.GetParentNode(), nullptr);
    }

    TEST(Camera, DestroyedCameraReleasesAttachedEntities)
    {
        // Declared outside the inner block so that it outlives the camera, whose destructor has to
        // clear the entity's parent link.
        cTestEntity entity("e");
        {
            cCamera camera;
            camera.AttachEntity(&entity);
        }
        EXPECT_EQ(entity.GetParentNode(), nullptr);
        // With no parent left, the position set here is the world position. A link to the
        // destroyed camera would be followed at this point.
        entity.SetPosition(cVector3f(1, 0, 0));
        EXPECT_THAT(entity.GetWorldPosition(), IsNear(cVector3f(1, 0, 0), 1e-5f));
    }

    //------------------------------------------------------------------
    // Projection and frustum

    TEST(Camera, LensChangesRebuildProjectionAndFrustum)
    {
        // Expected matrices come from functions, so each is built only when its row runs. A row
        // changes one part of the lens, and the rest must keep the defaults: near 0.05, far 1000,
        // 70 degrees and an aspect of 4/3.
        struct Case
        {
            const char* name;
            std::function<void(cCamera&)> act;
            std::function<cMatrixf()> expected;
        };
        const float fFov = cMath::ToRad(70);
        // clang-format off
        const Case cases[] = {
            {"fov", [](cCamera& c) { c.SetFOV(1.0f); },
             [] { return cMath::MatrixPerspectiveProjection(0.05f, 1000, 1.0f, 4.0f / 3, false); }},
            {"aspect", [](cCamera& c) { c.SetAspect(2.0f); },
             [=] { return cMath::MatrixPerspectiveProjection(0.05f, 1000, fFov, 2.0f, false); }},
            {"far", [](cCamera& c) { c.SetFarClipPlane(50.0f); },
             [=] { return cMath::MatrixPerspectiveProjection(0.05f, 50, fFov, 4.0f / 3, false); }},
            {"near", [](cCamera& c) { c.SetNearClipPlane(1.0f); },
             [=] { return cMath::MatrixPerspectiveProjection(1.0f, 1000, fFov, 4.0f / 3, false); }},
            {"orthographic with the default size",
             [](cCamera& c) { c.SetProjectionType(eProjectionType_Orthographic); },
             [] {
                 // The default orthographic size is 8/3 by 2, which has the same 4/3 ratio as the
                 // default aspect.
                 return cMath::MatrixOrthographicProjection(0.05f, 1000,
                                                            cVector2f(8.0f / 3.0f, 2.0f));
             }},
            {"size stored while perspective is used later",
             [](cCamera& c) {
                 // The size is set while the camera is still perspective, so it has to be
                 // remembered until the projection type changes.
                 c.SetOrthoViewSize(cVector2f(10, 5));
                 c.SetProjectionType(eProjectionType_Orthographic);
             },
             [] { return cMath::MatrixOrthographicProjection(0.05f, 1000, cVector2f(10, 5)); }},
            {"size changed while orthographic",
             [](cCamera& c) {
                 c.SetProjectionType(eProjectionType_Orthographic);
                 // Reads the orthographic matrix at its default size first, so the size change
                 // that follows has to replace a projection already in use.
                 c.GetProjectionMatrix();
                 c.SetOrthoViewSize(cVector2f(4, 4));
             },
             [] { return cMath::MatrixOrthographicProjection(0.05f, 1000, cVector2f(4, 4)); }},
        };
        // clang-format on
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            cCamera camera;
            // Reads the frustum for the default lens before the change. A projection or frustum
            // that was built once and not refreshed would then fail the two checks below.
            camera.GetFrustum();
            c.act(camera);
            EXPECT_THAT(camera.GetProjectionMatrix(), IsNear(c.expected(), 1e-5f));
            EXPECT_THAT(camera.GetFrustum()->GetProjectionMatrix(), IsNear(c.expected(), 1e-5f));
        }

        // A perspective camera keeps its projection while the ortho size changes.
        cCamera camera;
        // A copy, not a reference, so it still holds the earlier values when the camera is asked
        // again. The comparison is exact because nothing in the perspective lens has changed.
        const cMatrixf mtxBefore = camera.GetProjectionMatrix();
        camera.SetOrthoViewSize(cVector2f(10, 5));
        EXPECT_EQ(camera.GetProjectionMatrix(), mtxBefore);
        EXPECT_EQ(camera.GetOrthoViewSize(), cVector2f(10, 5));
    }

    TEST(Camera, FrustumFollowsPositionAndTurns)
    {
        cCamera camera;
        // As in the lens test, the frustum is read once before any move, so each later check needs
        // it to follow the pose.
        camera.GetFrustum();

        camera.SetPosition(cVector3f(0, 0, 10));
        EXPECT_THAT(camera.GetFrustum()->GetOrigin(), IsNear(cVector3f(0, 0, 10), 1e-5f));
        // From z = 10 looking down -z, the world origin is 10 units ahead and well inside the far
        // plane.
        EXPECT_TRUE(camera.GetFrustum()->CollidePoint(cVector3f(0, 0, 0)));

        // Half a turn swaps front and back: the origin is now behind the camera, and the point at
        // z = 20 is 10 units ahead.
        camera.SetYaw(kHalfPi * 2);
        EXPECT_FALSE(camera.GetFrustum()->CollidePoint(cVector3f(0, 0, 0)));
        EXPECT_TRUE(camera.GetFrustum()->CollidePoint(cVector3f(0, 0, 20)));

        camera.MoveForward(20);
        // Forward is now +z, so 20 units take the camera from z = 10 to z = 30. The tolerance is
        // wider than in the other position checks.
        EXPECT_THAT(camera.GetFrustum()->GetOrigin(), IsNear(cVector3f(0, 0, 30), 1e-4f));
    }

    //------------------------------------------------------------------
    // Un-projecting

    TEST(Camera, UnProjectScreenCentreGivesForward)
    {
        struct Case
        {
            float pitch, yaw, roll;
        };
        // Each element names Case because a range-for over a braced list has to deduce the element
        // type, which bare braces don't provide.
        for (const Case& c :
             {Case{0, 0, 0}, Case{kQuarterPi, 0, 0}, Case{0.3f, 2.0f, 0.7f}, Case{-1.0f, -0.5f, 0}})
        {
            SCOPED_TRACE(testing::Message() << c.pitch << " " << c.yaw << " " << c.roll);
            cCamera camera;
            camera.SetPosition(cVector3f(3, 4, 5));
            camera.SetPitch(c.pitch);
            camera.SetYaw(c.yaw);
            camera.SetRoll(c.roll);

            cVector3f vOrigin, vDir;
            // (400, 300) is the exact middle of an 800 by 600 screen. The ray there must equal the
            // camera's forward for any pose, roll included, since roll turns the picture about
            // that very line.
            camera.UnProject(&vOrigin, &vDir, cVector2f(400, 300), cVector2f(800, 600));
            EXPECT_THAT(vDir, IsNear(camera.GetForward(), 1e-5f));
            // With perspective, the ray starts at the camera position itself, not on the near
            // plane.
            EXPECT_THAT(vOrigin, IsNear(cVector3f(3, 4, 5), 1e-5f));
        }
    }

    TEST(Camera, UnProjectCornerRayPassesThroughTheNearPlaneCorner)
    {
        cCamera camera;
        camera.SetYaw(kHalfPi);
        cVector3f vDir;
        // Either output may be null when the caller doesn't want it; here the origin is left out.
        camera.UnProject(nullptr, &vDir, cVector2f(0, 0), cVector2f(800, 600));

        // Top-left corner of the near plane, in view space, turned by the yaw.
        const float fHalfH = 0.05f * std::tan(cMath::ToRad(70) * 0.5f);
        // Screen y grows downwards, so pixel (0, 0) is left and up in view space. With a near
        // distance of 0.05 and half the field of view at 35 degrees, the half height is about
        // 0.035 and the half width, 4/3 of that, about 0.047.
        cVector3f vView(-fHalfH * 4.0f / 3.0f, fHalfH, -0.05f);
        vView.Normalize();
        // Only the 3x3 part is applied, as a direction is turned but not moved. The yaw matrix
        // takes the view-space ray out to the world.
        EXPECT_THAT(vDir, IsNear(cMath::MatrixMul3x3(cMath::MatrixRotateY(kHalfPi), vView), 1e-5f));
        EXPECT_NEAR(vDir.Length(), 1.0f, 1e-5f);
    }

    TEST(Camera, UnProjectOrthographicShiftsTheOrigin)
    {
        cCamera camera;
        camera.SetProjectionType(eProjectionType_Orthographic);
        camera.SetOrthoViewSize(cVector2f(8, 6));
        camera.SetPosition(cVector3f(1, 1, 1));

        cVector3f vOrigin, vDir;
        camera.UnProject(&vOrigin, &vDir, cVector2f(400, 300), cVector2f(800, 600));
        EXPECT_THAT(vDir, IsNear(cVector3f(0, 0, -1), 1e-5f));
        // Without perspective all rays run parallel to forward, so the pixel shifts the origin
        // instead. The centre ray starts on the near plane, 0.05 ahead of the camera along -z.
        EXPECT_THAT(vOrigin, IsNear(cVector3f(1, 1, 1 - 0.05f), 1e-5f));

        // The right edge at the top: half a width right, half a height up.
        camera.UnProject(&vOrigin, nullptr, cVector2f(800, 0), cVector2f(800, 600));
        // Half of the 8 by 6 view is 4 across and 3 up, so the origin moves from (1, 1, 0.95) to
        // (5, 4, 0.95).
        EXPECT_THAT(vOrigin, IsNear(cVector3f(1 + 4, 1 + 3, 1 - 0.05f), 1e-5f));
    }

    TEST(Camera, UnProjectRefusesAnEmptyScreen)
    {
        vyrtest::LogCapture logCapture;
        cCamera camera;
        // Filled with 7s, a value the call would not produce by clearing its outputs, so the
        // checks show that they were left untouched.
        cVector3f vOrigin(7, 7, 7), vDir(7, 7, 7);
        // One zero side is enough to be refused: the width is 0 while the height is a normal 600.
        camera.UnProject(&vOrigin, &vDir, cVector2f(0, 0), cVector2f(0, 600));
        EXPECT_EQ(vOrigin, cVector3f(7, 7, 7));
        EXPECT_EQ(vDir, cVector3f(7, 7, 7));
        EXPECT_TRUE(logCapture.Contains("WARNING: "));
    }
} // namespace
