// Lights without a device: no resources are given, so no textures are loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "NearMatchers.h"
#include "TestSupport.h"
#include "graphics/Color.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/Resources.h"
#include "system/String.h"
#include "scene/BillBoard.h"
#include "scene/LightBox.h"
#include "scene/LightPoint.h"
#include "scene/LightSpot.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // Counts how often a light tells its container that visibility changed. Flag changes go to an
    // empty handler, so they cannot disturb the count.
    class cVisibleCounter : public iRenderableCallback
    {
    public:
        void OnVisibleChange(iRenderable*) override { ++mlVisibleCalls; }
        void OnRenderFlagsChange(iRenderable*) override {}
        int mlVisibleCalls = 0;
    };

    // Compares component by component, so a failure names the channel that is off. EXPECT_FLOAT_EQ
    // allows four units in the last place, which around an expected 0 is practically an exact
    // match.
    void ExpectColor(const cColor& aExpected, const cColor& aActual)
    {
        EXPECT_FLOAT_EQ(aExpected.r, aActual.r);
        EXPECT_FLOAT_EQ(aExpected.g, aActual.g);
        EXPECT_FLOAT_EQ(aExpected.b, aActual.b);
        EXPECT_FLOAT_EQ(aExpected.a, aActual.a);
    }

    // Gives a placement with two rotations and an offset, so a swapped, transposed or inverted
    // matrix shows up in the results. The translation is written in after the product and is
    // therefore not rotated: the origin is exactly (3, -2, 5).
    cMatrixf PlacedMatrix()
    {
        cMatrixf mtx = cMath::MatrixMul(cMath::MatrixRotateY(0.7f), cMath::MatrixRotateX(-0.3f));
        mtx.SetTranslation(cVector3f(3, -2, 5));
        return mtx;
    }
} // namespace

//----------------------------------------------------------------------
// Fades

TEST(LightFadeTest, NonPositiveOrNaNTimeCompletesInTheNextUpdate)
{
    // NaN needs its own row because it compares false with everything: a plain test for time <= 0
    // would let it through into the arithmetic.
    const float vTimes[] = {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float fTime : vTimes)
    {
        SCOPED_TRACE(fTime);
        cLightPoint light("fade", nullptr);
        light.SetDiffuseColor(cColor(1, 1, 1, 1));
        light.SetRadius(4);

        light.FadeTo(cColor(0.25f, 0.5f, 0.75f, 1), 12, fTime);
        // Even a fade without usable time is left pending here; the values are taken over in the
        // next update, not inside FadeTo.
        EXPECT_TRUE(light.IsFading());
        light.UpdateLogic(1.0f / 60.0f);

        EXPECT_FALSE(light.IsFading());
        ExpectColor(cColor(0.25f, 0.5f, 0.75f, 1), light.GetDiffuseColor());
        // Compared exactly, so the target radius has to be assigned at the end rather than
        // approached by adding up steps.
        EXPECT_EQ(12.0f, light.GetRadius());
    }
}

// Combines the two inputs most likely to produce NaN: a step of 0 over a fade time of 0 (0 / 0),
// and a target near the largest float, about 3.4e38, where a rate made by dividing by a tiny time
// overflows to infinity.
TEST(LightFadeTest, ZeroTimeFadeSurvivesAZeroStepAndHugeTargets)
{
    cLightPoint light("fade", nullptr);
    light.SetRadius(1);
    light.FadeTo(cColor(1), 3.0e38f, 0);

    // Only NaN is ruled out after the empty step; whether the fade has already ended at this point
    // is left open.
    light.UpdateLogic(0);
    EXPECT_FALSE(std::isnan(light.GetRadius()));
    EXPECT_FALSE(std::isnan(light.GetDiffuseColor().r));

    light.UpdateLogic(0.1f);
    EXPECT_FALSE(light.IsFading());
    EXPECT_EQ(3.0e38f, light.GetRadius());
    ExpectColor(cColor(1), light.GetDiffuseColor());
}

// A fade moves colour and radius at a constant rate, ends exactly on the target, and can be
// stopped on the way.
TEST(LightFadeTest, LinearStepsThenExactTarget)
{
    cLightPoint light("fade", nullptr);
    light.SetDiffuseColor(cColor(0, 0, 0, 1));
    light.SetRadius(0);
    // Over one second the radius climbs by 10, red by 1 and green by 0.5. Two steps of 0.25 s
    // cover half of that: radius 5, red 0.5, green 0.25.
    light.FadeTo(cColor(1, 0.5f, 0, 1), 10, 1);

    light.UpdateLogic(0.25f);
    light.UpdateLogic(0.25f);
    EXPECT_TRUE(light.IsFading());
    EXPECT_FLOAT_EQ(5, light.GetRadius());
    ExpectColor(cColor(0.5f, 0.25f, 0, 1), light.GetDiffuseColor());

    // These two steps bring the total to 1.1 s. Unclamped, the radius would end at 11, so the
    // exact 10 below shows that the last step is cut off at the target.
    light.UpdateLogic(0.3f);
    light.UpdateLogic(0.3f);
    EXPECT_FALSE(light.IsFading());
    EXPECT_EQ(10.0f, light.GetRadius());
    ExpectColor(cColor(1, 0.5f, 0, 1), light.GetDiffuseColor());

    // The way back from 10 to 0 is stopped after half a second at radius 5. The update after
    // StopFading must leave it there.
    light.FadeTo(cColor(0), 0, 1);
    light.UpdateLogic(0.5f);
    light.StopFading();
    light.UpdateLogic(0.5f);
    EXPECT_FLOAT_EQ(5, light.GetRadius());
}

// A last step longer than the time left must not carry the colour past the target: here
// that would dip every component below 0 and tell the container the light went dark.
TEST(LightFadeTest, LastStepDoesNotOvershootIntoDarkness)
{
    cLightPoint light("fade", nullptr);
    light.SetRadius(1);
    light.SetDiffuseColor(cColor(1, 1));
    cVisibleCounter counter;
    // Attached after the first colour is set, so lighting up the light is not part of the count.
    light.SetRenderCallback(&counter);

    // Each component falls by 0.9 a second: 1 becomes 0.46 after the first 0.6 s, and a full
    // second step would give 0.46 - 0.54 = -0.08, which is dark.
    light.FadeTo(cColor(0.1f, 0.1f), 1, 1);
    light.UpdateLogic(0.6f);
    light.UpdateLogic(0.6f);

    // The final colour alone would not reveal a short dip below 0 that is corrected afterwards;
    // the callback count does.
    EXPECT_EQ(0, counter.mlVisibleCalls);
    ExpectColor(cColor(0.1f, 0.1f), light.GetDiffuseColor());
}

//----------------------------------------------------------------------
// Visibility

TEST(LightVisibilityTest, ColourAndRadiusDecide)
{
    // Holds one colour and radius with the visibility expected of each light type, since the
    // radius matters to a point light but not to a box light.
    struct Case
    {
        cColor mColor;
        float mfRadius;
        bool mbPointVisible;
        bool mbBoxVisible;
    };
    // A light is dark when no component is above 0; alpha alone or a single channel is enough to
    // light it. A radius of 0 or less hides the point light, while the box light stays visible.
    const Case vCases[] = {
        {cColor(0, 0, 0, 0), 5, false, false}, {cColor(-1, -1, 0, 0), 5, false, false},
        {cColor(0, 0, 0, 1), 5, true, true},   {cColor(0, 0.2f, 0, 0), 5, true, true},
        {cColor(1, 1, 1, 1), 0, false, true},  {cColor(1, 1, 1, 1), -2, false, true},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.mColor.r << " " << c.mColor.g << " " << c.mColor.b
                                        << " " << c.mColor.a << " r=" << c.mfRadius);
        cLightPoint point("p", nullptr);
        cLightBox box("b", nullptr);
        for (iLight* pLight : std::vector<iLight*>{&point, &box})
        {
            pLight->SetDiffuseColor(c.mColor);
            pLight->SetRadius(c.mfRadius);
        }
        EXPECT_EQ(c.mbPointVisible, point.IsVisible());
        EXPECT_EQ(c.mbBoxVisible, box.IsVisible());

        // The visible flag overrides colour and radius, so clearing it hides the lights of the lit
        // rows too.
        point.SetVisible(false);
        box.SetVisible(false);
        EXPECT_FALSE(point.IsVisible());
        EXPECT_FALSE(box.IsVisible());
    }
}

// The container is told when a light crosses between dark and lit, not at every colour change, and
// not at all while the light is switched off.
TEST(LightVisibilityTest, CallbackOnlyWhenLitChangesOnAVisibleLight)
{
    struct Case
    {
        cColor mFrom;
        cColor mTo;
        bool mbVisible;
        int mlCalls;
    };
    // Red to blue stays lit and gives no call; black to red and red to black each give one. In the
    // last row the light does become lit, but it is hidden, so nothing visible changed.
    const Case vCases[] = {
        {cColor(0, 0, 0, 0), cColor(1, 0, 0, 1), true, 1},
        {cColor(1, 0, 0, 1), cColor(0, 0, 1, 1), true, 0},
        {cColor(1, 0, 0, 1), cColor(0, 0, 0, 0), true, 1},
        {cColor(0, 0, 0, 0), cColor(0, 0, 0, 0), true, 0},
        {cColor(0, 0, 0, 0), cColor(1, 0, 0, 1), false, 0},
    };
    for (const Case& c : vCases)
    {
        // The address difference is the row's index, which saves a name field in the table.
        SCOPED_TRACE(testing::Message() << "case " << (&c - vCases));
        cLightPoint light("l", nullptr);
        // Flag and starting colour are in place before the counter is attached, so just the change
        // to mTo is counted. The radius keeps its default in all rows.
        light.SetVisible(c.mbVisible);
        light.SetDiffuseColor(c.mFrom);
        cVisibleCounter counter;
        light.SetRenderCallback(&counter);

        light.SetDiffuseColor(c.mTo);
        EXPECT_EQ(c.mlCalls, counter.mlVisibleCalls);
        // The counter was declared after the light and is destroyed first, so it is detached here
        // to keep the light from holding a dead pointer.
        light.SetRenderCallback(nullptr);
    }
}

// Setting the radius a light already has must not look like a move, or data that depends on the
// transform count would be rebuilt for nothing. Spot lights are the exception: they count every
// such call checked here.
TEST(LightRadiusTest, UnchangedRadiusIsNoTransformChangeExceptOnSpots)
{
    cLightPoint point("p", nullptr);
    point.SetRadius(3);
    // Read after the first SetRadius, so the count already includes the change to 3.
    const int lCount = point.GetTransformUpdateCount();
    point.SetRadius(3);
    EXPECT_EQ(lCount, point.GetTransformUpdateCount());
    point.SetRadius(4);
    EXPECT_NE(lCount, point.GetTransformUpdateCount());

    cLightSpot spot("s", nullptr);
    const int lSpotCount = spot.GetTransformUpdateCount();
    // Writes back the spot light's own radius, so the value certainly does not change, yet the
    // count must.
    spot.SetRadius(spot.GetRadius());
    EXPECT_NE(lSpotCount, spot.GetTransformUpdateCount());
}

//----------------------------------------------------------------------
// Billboards

TEST(LightBillboardTest, AttachedBillboardsFollowColourAndVisibility)
{
    cLightPoint light("l", nullptr);
    light.SetDiffuseColor(cColor(1, 0.5f, 0.25f, 0.1f));
    cBillboard glow("glow", cVector2f(1, 1), eBillboardType_Point, nullptr, nullptr);
    cBillboard other("other", cVector2f(1, 1), eBillboardType_Point, nullptr, nullptr);

    // Radius 0: the light is not visible, so neither is the billboard it takes.
    light.AttachBillboard(&glow, cColor(0.5f, 1, 2, 0.3f));
    // Red, green and blue are the light's colour times the base colour given when attaching: 1 x
    // 0.5, 0.5 x 1, 0.25 x 2. Alpha is the base colour's 0.3; the light's 0.1 plays no part.
    ExpectColor(cColor(0.5f, 0.5f, 0.5f, 0.3f), glow.GetColor());
    EXPECT_FALSE(glow.GetVisible());

    // The radius comes first, so the light already meets the conditions for being visible when
    // SetVisible is called.
    light.SetRadius(2);
    light.SetVisible(true);
    EXPECT_TRUE(glow.GetVisible());
    light.SetDiffuseColor(cColor(0.2f, 0.4f, 0.1f, 1));
    // Computed from the attached base colour again, not from the billboard's last colour: 0.2 x
    // 0.5, 0.4 x 1, 0.1 x 2.
    ExpectColor(cColor(0.1f, 0.4f, 0.2f, 0.3f), glow.GetColor());

    // Removing a billboard that was not attached leaves the list as it is.
    light.RemoveBillboard(&other);
    EXPECT_EQ(1u, light.GetBillboardVec().size());
    light.RemoveBillboard(&glow);
    // After removal, neither a new colour nor hiding the light reaches the billboard: it keeps the
    // last colour and visibility it was given.
    light.SetDiffuseColor(cColor(1));
    light.SetVisible(false);
    ExpectColor(cColor(0.1f, 0.4f, 0.2f, 0.3f), glow.GetColor());
    EXPECT_TRUE(glow.GetVisible());
}

//----------------------------------------------------------------------
// Flicker

namespace
{
    // A light that flickers between its own look (radius 8) and a dim red one (radius 2): one
    // second on, two seconds off. Each duration is given as a pair of equal values, so the tests
    // can name the exact update in which a switch happens.
    struct FlickerFixture
    {
        FlickerFixture(bool abFade)
        {
            // This colour and radius, set before SetFlicker, are what the on state returns to.
            mLight.SetDiffuseColor(cColor(1, 0.8f, 0.6f, 1));
            mLight.SetRadius(8);
            mLight.SetFlicker(cColor(0.1f, 0, 0, 1), 2, 1, 1, "", "", 2, 2, "", "", abFade, 0.5f,
                              0.5f, 1, 1);
            mLight.SetFlickerActive(true);
        }

        // The 1-based number of the update in which the on flag flips, or 0.
        int StepUntilSwitch(bool abToOn, int alMaxSteps)
        {
            // Steps of 0.25 s are exact in binary, so the summed times hit 1 and 2 without
            // rounding. The flag is read after each update; a call made when it already has the
            // wanted value returns after one step.
            for (int i = 1; i <= alMaxSteps; ++i)
            {
                mLight.UpdateLogic(0.25f);
                // The count runs on across calls, so a second call reports its update counted from
                // the fixture's start.
                ++mlUpdates;
                if (mLight.GetFlickerOn() == abToOn)
                    return mlUpdates;
            }
            return 0;
        }

        cLightPoint mLight{"flicker", nullptr};
        int mlUpdates = 0;
    };
} // namespace

// Without fading, colour and radius jump to the new state in the same update in which the flag
// flips.
TEST(LightFlickerTest, SwitchTimingWithoutFade)
{
    FlickerFixture f(false);
    // Times in the on state before each update: 0, 0.25, 0.5, 0.75, 1 -> fifth update.
    EXPECT_EQ(5, f.StepUntilSwitch(false, 20));
    ExpectColor(cColor(0.1f, 0, 0, 1), f.mLight.GetDiffuseColor());
    EXPECT_EQ(2.0f, f.mLight.GetRadius());
    EXPECT_FALSE(f.mLight.IsFading());

    // Two seconds later: the off state reaches 2 at the start of the 13th update.
    EXPECT_EQ(13, f.StepUntilSwitch(true, 20));
    ExpectColor(cColor(1, 0.8f, 0.6f, 1), f.mLight.GetDiffuseColor());
    EXPECT_EQ(8.0f, f.mLight.GetRadius());
}

// With fading, the switch starts a fade instead of a jump, and the time in the new state does not
// advance while that fade is under way.
TEST(LightFlickerTest, FadingSwitchPausesTheStateTimer)
{
    FlickerFixture f(true);
    EXPECT_EQ(5, f.StepUntilSwitch(false, 20));
    EXPECT_TRUE(f.mLight.IsFading());
    // The destination is read, not the current colour, because right after the switch the light
    // has yet to get there.
    ExpectColor(cColor(0.1f, 0, 0, 1), f.mLight.GetDestColor());

    // The one-second off fade ends in update 9; only then does the off timer run, so the
    // light turns on three updates later than without the fade.
    EXPECT_EQ(16, f.StepUntilSwitch(true, 20));
    EXPECT_TRUE(f.mLight.IsFading());
    // The on state's radius is the target again while the current radius is still climbing.
    EXPECT_EQ(8.0f, f.mLight.GetDestRadius());
}

TEST(LightFlickerTest, InactiveFlickerKeepsItsState)
{
    FlickerFixture f(false);
    // Three updates spend 0.75 s of the one-second on state. No switch is due yet, so the returned
    // 0 is not looked at.
    f.StepUntilSwitch(false, 3);
    f.mLight.SetFlickerActive(false);
    // Five seconds pass, far more than the on state lasts; a timer that kept running would have
    // switched the light.
    for (int i = 0; i < 20; ++i)
        f.mLight.UpdateLogic(0.25f);
    EXPECT_TRUE(f.mLight.GetFlickerOn());

    f.mLight.SetFlickerActive(true);
    // 0.75 s were spent before pausing: the switch comes in the second update.
    f.mlUpdates = 0;
    EXPECT_EQ(2, f.StepUntilSwitch(false, 5));
}

// Sound and particle files that cannot be found are reported in the log, but colour, radius and
// the on flag still change on time.
TEST(LightFlickerTest, MissingSoundAndParticleSystemStillSwitch)
{
    vyrtest::LogCapture log;
    cWorld world("w", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cLightPoint light("lamp", nullptr);
    // The light is given a world made without any subsystems, so the named effects are asked for
    // and fail, instead of being left out for want of a world.
    light.SetWorld(&world);
    light.SetDiffuseColor(cColor(1));
    light.SetRadius(3);
    light.SetFlicker(cColor(0), 0, 0.5f, 0.5f, "on.snt", "on.ps", 0.5f, 0.5f, "off.snt", "off.ps",
                     false, 0, 0, 0, 0);
    light.SetFlickerActive(true);

    // The on state lasts 0.5 s: before the three updates it has run 0, 0.25 and 0.5 s, so the
    // third one switches. That update's 0.25 s already counts for the off state, which is why two
    // more are enough to switch back.
    for (int i = 0; i < 3; ++i)
        light.UpdateLogic(0.25f);
    EXPECT_FALSE(light.GetFlickerOn());
    EXPECT_EQ(0.0f, light.GetRadius());
    for (int i = 0; i < 2; ++i)
        light.UpdateLogic(0.25f);
    EXPECT_TRUE(light.GetFlickerOn());
    EXPECT_EQ(3.0f, light.GetRadius());

    EXPECT_TRUE(log.Contains("off.snt"));
    EXPECT_TRUE(log.Contains("on.snt"));
    // The light's name with "_PS" added must appear too, which ties the message to the light that
    // asked.
    EXPECT_TRUE(log.Contains("lamp_PS"));
    EXPECT_TRUE(log.Contains("off.ps"));
    EXPECT_TRUE(log.Contains("on.ps"));
}

//----------------------------------------------------------------------
// Shadow caster cache

TEST(LightShadowCacheTest, MovesCountsAndStaticCastersDetected)
{
    cLightPoint light("l", nullptr);
    // Point lights stand in for shadow casters: they fit the caster list and need no mesh.
    cLightPoint a("a", nullptr), b("b", nullptr), fixed("static", nullptr);
    fixed.SetStatic(true);
    const tLightRenderableVec vCasters = {&a, &fixed, &b};

    light.SetShadowCasterCacheFromVec(vCasters);
    EXPECT_EQ(3u, light.GetShadowCasterCacheSize());
    EXPECT_TRUE(light.ShadowCastersAreUnchanged(vCasters));

    // A static caster gone from the list (hidden) or with another coverage changes the map.
    EXPECT_FALSE(light.ShadowCastersAreUnchanged({&a, &b}));
    fixed.SetCoverageAmount(0.5f);
    // The single-caster check notices the coverage change as well as the check over the whole
    // list. Storing the list again records the new value.
    EXPECT_FALSE(light.ShadowCasterIsValid(&fixed));
    EXPECT_FALSE(light.ShadowCastersAreUnchanged(vCasters));
    light.SetShadowCasterCacheFromVec(vCasters);
    EXPECT_TRUE(light.ShadowCastersAreUnchanged(vCasters));

    // Three ways for the list to differ without any caster having changed: fewer entries, more
    // entries, and the same number with another caster. The last one shows that comparing sizes is
    // not enough.
    EXPECT_FALSE(light.ShadowCastersAreUnchanged({&a}));
    cLightPoint c("c", nullptr);
    EXPECT_FALSE(light.ShadowCastersAreUnchanged({&a, &fixed, &b, &c}));
    EXPECT_FALSE(light.ShadowCastersAreUnchanged({&a, &fixed, &c}));

    // Moving a caster raises its transform count, which no longer matches the count stored with
    // it.
    b.SetPosition(cVector3f(0, 1, 0));
    EXPECT_FALSE(light.ShadowCasterIsValid(&b));
    EXPECT_FALSE(light.ShadowCastersAreUnchanged(vCasters));

    // An existing entry keeps its count, so the moved caster stays invalid.
    light.AddShadowCaster(&b);
    EXPECT_FALSE(light.ShadowCasterIsValid(&b));
    // Rebuilding from the list replaces the stale entry, which adding the caster again did not.
    light.SetShadowCasterCacheFromVec(vCasters);
    EXPECT_TRUE(light.ShadowCastersAreUnchanged(vCasters));

    light.ClearShadowCasterCache();
    EXPECT_EQ(0u, light.GetShadowCasterCacheSize());
    EXPECT_FALSE(light.ShadowCastersAreUnchanged({&fixed}));
    // An empty list against an empty cache counts as unchanged, so a light without casters has
    // nothing to redraw.
    EXPECT_TRUE(light.ShadowCastersAreUnchanged({}));
}

//----------------------------------------------------------------------
// Volumes

TEST(LightVolumeTest, PointAndBoxVolumesFollowRadiusSizeAndPosition)
{
    cLightPoint point("p", nullptr);
    point.SetPosition(cVector3f(1, 2, 3));
    point.SetRadius(5);
    // Position minus and plus the radius on each axis: 1 - 5 = -4 up to 1 + 5 = 6 for x.
    cBoundingVolume* pBV = point.GetBoundingVolume();
    EXPECT_EQ(cVector3f(-4, -3, -2), pBV->GetMin());
    EXPECT_EQ(cVector3f(6, 7, 8), pBV->GetMax());

    cLightBox box("b", nullptr);
    box.SetPosition(cVector3f(1, 2, 3));
    // The large radius must have no influence on the box light. Its size is the full extent
    // centred on the position, so y runs from 2 - 2 to 2 + 2.
    box.SetRadius(100);
    box.SetSize(cVector3f(2, 4, 6));
    EXPECT_EQ(cVector3f(0, 0, 0), box.GetBoundingVolume()->GetMin());
    EXPECT_EQ(cVector3f(2, 4, 6), box.GetBoundingVolume()->GetMax());
}

TEST(LightVolumeTest, FadingPointLightVolumeFollowsTheRadius)
{
    cLightPoint point("p", nullptr);
    point.SetRadius(1);
    // Asking once before the fade makes the light compute its volume, so a fade that failed to
    // mark it as outdated would still give the old size 2 below.
    point.GetBoundingVolume();
    point.FadeTo(cColor(1), 3, 1);
    // Half way from radius 1 to 3 is 2, and the volume's width is the diameter, 4.
    point.UpdateLogic(0.5f);
    EXPECT_FLOAT_EQ(4, point.GetBoundingVolume()->GetSize().x);
}

//----------------------------------------------------------------------
// Spot lights

TEST(LightSpotTest, ProjectionElements)
{
    struct Case
    {
        float mfFovDeg, mfAspect, mfNear, mfFar;
    };
    // The second row sets all four inputs apart. With tan 30 degrees = 0.577 it gives 1 / (2 x
    // 0.577) = 0.866 for x and 1.732 for y, so a forgotten aspect cannot pass.
    const Case vCases[] = {{90, 1, 0.1f, 10}, {60, 2, 0.5f, 25}};
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mfFovDeg);
        cLightSpot spot("s", nullptr);
        spot.SetFOV(cMath::ToRad(c.mfFovDeg));
        spot.SetAspect(c.mfAspect);
        spot.SetNearClipPlane(c.mfNear);
        spot.SetRadius(c.mfFar);

        const float fTan = std::tan(cMath::ToRad(c.mfFovDeg) / 2);
        EXPECT_FLOAT_EQ(fTan, spot.GetTanHalfFOV());
        EXPECT_FLOAT_EQ(std::cos(cMath::ToRad(c.mfFovDeg) / 2), spot.GetCosHalfFOV());

        const cMatrixf& m = spot.GetProjectionMatrix();
        const float n = c.mfNear, f = c.mfFar;
        // This is the usual OpenGL perspective matrix: the field of view is the vertical one, x is
        // divided further by the aspect, the radius serves as far plane, and the last row puts -z
        // into w.
        const cMatrixf mtxExpected(1 / (c.mfAspect * fTan), 0, 0, 0,               //
                                   0, 1 / fTan, 0, 0,                              //
                                   0, 0, -(f + n) / (f - n), -2 * f * n / (f - n), //
                                   0, 0, -1, 0);
        EXPECT_THAT(m, IsNear(mtxExpected, 1e-5f));
    }

    // The same first case with plain numbers instead of the formula. The aspect is not set, so the
    // default of 1 is checked along with it: tan 45 degrees = 1 gives the element 1.
    cLightSpot spot("s", nullptr);
    spot.SetFOV(cMath::ToRad(90));
    spot.SetNearClipPlane(0.1f);
    spot.SetRadius(10);
    EXPECT_NEAR(1, spot.GetProjectionMatrix().m[0][0], 1e-6f);
    EXPECT_NEAR(-10.1f / 9.9f, spot.GetProjectionMatrix().m[2][2], 1e-6f);
    EXPECT_NEAR(-2 / 9.9f, spot.GetProjectionMatrix().m[2][3], 1e-6f);
}

// The light's combined matrix ends in texture space: after the divide by w, x, y and depth lie
// between 0 and 1 rather than -1 and 1.
TEST(LightSpotTest, ViewProjMapsTheConeAxisToTheTextureCentre)
{
    cLightSpot spot("s", nullptr);
    spot.SetMatrix(PlacedMatrix());
    spot.SetRadius(20);
    spot.SetNearClipPlane(0.5f);

    const cMatrixf& mtx = spot.GetViewProjMatrix();
    // All distances lie between the near plane at 0.5 and the radius of 20, the range in which the
    // depth must stay inside 0 to 1.
    const float vDist[] = {0.6f, 1, 7.5f, 19.9f};
    for (float fDist : vDist)
    {
        SCOPED_TRACE(fDist);
        // The light shines along its local -z axis, so these points lie on the cone's axis in
        // world space.
        const cVector3f vWorld = cMath::MatrixMul(PlacedMatrix(), cVector3f(0, 0, -fDist));
        const float v[4] = {vWorld.x, vWorld.y, vWorld.z, 1};
        float vOut[4];
        // Multiplied out by hand because the fourth component is needed for the perspective
        // divide.
        for (int r = 0; r < 4; ++r)
            vOut[r] =
                mtx.m[r][0] * v[0] + mtx.m[r][1] * v[1] + mtx.m[r][2] * v[2] + mtx.m[r][3] * v[3];
        EXPECT_NEAR(0.5f, vOut[0] / vOut[3], 1e-4f);
        EXPECT_NEAR(0.5f, vOut[1] / vOut[3], 1e-4f);
        EXPECT_GT(vOut[2] / vOut[3], 0.0f);
        EXPECT_LT(vOut[2] / vOut[3], 1.0f);
    }
}

// Frustum and matrices are kept between calls, so they have to be renewed both when the light
// moves and when the projection changes without a move.
TEST(LightSpotTest, CachesFollowMovesAndProjectionChanges)
{
    cLightSpot spot("s", nullptr);
    spot.SetRadius(10);
    // Both caches are filled before the move; otherwise the checks below would pass on a first
    // computation.
    spot.GetFrustum();
    // Taken as a copy, so the later rebuild cannot change the value it is compared with.
    const cMatrixf mtxViewProjBefore = spot.GetViewProjMatrix();

    spot.SetMatrix(PlacedMatrix());
    const cMatrixf mtxInv = cMath::MatrixInverse(PlacedMatrix());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(mtxInv.m[r][c], spot.GetViewMatrix().m[r][c]);
    EXPECT_EQ(cVector3f(3, -2, 5), spot.GetFrustum()->GetOrigin());
    EXPECT_NE(mtxViewProjBefore.m[0][3], spot.GetViewProjMatrix().m[0][3]);

    // A wider cone reaches the caches only through the projection mark.
    const float fWidthBefore = spot.GetFrustum()->GetBoundingVolume()->GetSize().Length();
    const float fTexBefore = spot.GetViewProjMatrix().m[0][0];
    // The transform stays the same here, so a cache that watched just the light's position would
    // keep the old cone.
    spot.SetFOV(cMath::ToRad(120));
    EXPECT_GT(spot.GetFrustum()->GetBoundingVolume()->GetSize().Length(), fWidthBefore);
    EXPECT_NE(fTexBefore, spot.GetViewProjMatrix().m[0][0]);
}

TEST(LightSpotTest, VolumeAndCollisionsUseTheCone)
{
    cLightSpot spot("s", nullptr);
    spot.SetRadius(10);
    const float fSmall = spot.GetBoundingVolume()->GetSize().Length();
    spot.SetRadius(40);
    // The radius grew fourfold; asking for more than double leaves room for the shape of the
    // volume while still proving that it was rebuilt.
    EXPECT_GT(spot.GetBoundingVolume()->GetSize().Length(), fSmall * 2);

    spot.SetRadius(10);
    // All three boxes have their centre 5 units from the light, well inside the radius of 10. A
    // plain sphere test would accept them all; the cone must refuse the one behind and the one to
    // the side.
    cBoundingVolume inFront, behind, beside;
    inFront.SetSize(cVector3f(1));
    inFront.SetPosition(cVector3f(0, 0, -5));
    behind.SetSize(cVector3f(1));
    behind.SetPosition(cVector3f(0, 0, 5));
    beside.SetSize(cVector3f(1));
    beside.SetPosition(cVector3f(4, 0, -3));

    EXPECT_TRUE(spot.CollidesWithBV(&inFront));
    EXPECT_FALSE(spot.CollidesWithBV(&behind));
    EXPECT_FALSE(spot.CollidesWithBV(&beside));

    // A small point light serves as the object. Moving the same object afterwards also shows that
    // the check uses its current position.
    cLightPoint caster("c", nullptr);
    caster.SetPosition(cVector3f(0, 0, -5));
    caster.SetRadius(0.5f);
    EXPECT_TRUE(spot.CheckObjectIntersection(&caster));
    caster.SetPosition(cVector3f(0, 0, 5));
    EXPECT_FALSE(spot.CheckObjectIntersection(&caster));
}

//----------------------------------------------------------------------

TEST(LightXmlTest, MissingFileIsReportedAndChangesNothing)
{
    vyrtest::LogCapture log;
    cLightSpot spot("s", nullptr);
    // Set to the value a fresh light does not have, so a reset to defaults would be noticed.
    spot.SetCastShadows(true);
    spot.LoadXMLProperties("nowhere.lnt");
    EXPECT_TRUE(log.Contains("Couldn't find file 'nowhere.lnt'"));
    EXPECT_TRUE(spot.GetCastShadows());
}

// Aspect, near plane and specular from a file are each checked before use; an unusable value is
// dropped with a warning and the light keeps what it had.
TEST(LightXmlTest, ValuesThatWouldBreakTheProjectionKeepTheCurrentOnes)
{
    // Each of these made the spot light's projection (and so its frustum) inf or NaN.
    const char* vMains[] = {
        "Aspect=\"0\" NearClipPlane=\"0\"",       "Aspect=\"nan\" NearClipPlane=\"nan\"",
        "Aspect=\"-2\" NearClipPlane=\"-1\"",     "Aspect=\"1e-40\" NearClipPlane=\"inf\"",
        "Aspect=\"inf\" NearClipPlane=\"1e-45\"", "Specular=\"nan\" Aspect=\"1e39\"",
    };
    vyrtest::TempDir dir;
    vyrtest::LogCapture log;
    cResources resources(nullptr, nullptr);
    // Writes one file for each attribute string, named by its index. Values such as 1e-40 and
    // 1e-45 are above 0 but so small that dividing by them overflows a float.
    for (size_t i = 0; i < sizeof(vMains) / sizeof(vMains[0]); ++i)
        ASSERT_TRUE(vyrtest::WriteFile(dir.File("bad" + std::to_string(i) + ".lnt"),
                                       std::string("<LIGHT><MAIN ") + vMains[i] + " /></LIGHT>"));
    resources.AddResourceDir(cString::To16Char(dir.Path()));

    for (size_t i = 0; i < sizeof(vMains) / sizeof(vMains[0]); ++i)
    {
        SCOPED_TRACE(vMains[i]);
        cLightSpot spot("s", &resources);
        // Specular is kept in the diffuse colour's alpha. The 0.5 shows whether the NaN specular
        // was refused.
        spot.SetDiffuseColor(cColor(1, 1, 1, 0.5f));
        spot.LoadXMLProperties("bad" + std::to_string(i) + ".lnt");
        EXPECT_FLOAT_EQ(1, spot.GetAspect());
        EXPECT_FLOAT_EQ(0.1f, spot.GetNearClipPlane());
        EXPECT_FLOAT_EQ(0.5f, spot.GetDiffuseColor().a);
        // Goes through all 16 elements, since a single bad input can reach different places of the
        // combined matrix.
        for (int j = 0; j < 16; ++j)
            EXPECT_TRUE(std::isfinite(spot.GetViewProjMatrix().v[j])) << j;
    }
    // The warning names the light, the attribute, the refused value and the value kept.
    EXPECT_TRUE(log.Contains("WARNING: Light 's': Aspect 0 is not usable, kept 1\n"));
    EXPECT_TRUE(log.Contains("WARNING: Light 's': NearClipPlane -1 is not usable, kept 0.1\n"));
}

TEST(LightXmlTest, DescriptionFileSetsValuesOrReportsWhyNot)
{
    // A null mpError marks the file that must load; otherwise the text must turn up in the log.
    struct Case
    {
        const char* mpFile;
        const char* mpText;
        const char* mpError;
    };
    const Case vCases[] = {
        {"good.lnt",
         "<LIGHT><MAIN CastsShadows=\"TRUE\" Specular=\"0.25\" Aspect=\"2\" "
         "NearClipPlane=\"0.5\" /></LIGHT>",
         nullptr},
        {"broken.lnt", "<LIGHT><MAIN CastsShadows=\"true\"></LIGHT", "Couldn't load file"},
        {"nomain.lnt", "<LIGHT><OTHER CastsShadows=\"true\" /></LIGHT>",
         "Cannot find main element in nomain.lnt"},
    };

    vyrtest::TempDir dir;
    // All files exist before the directory is registered with the resources.
    for (const Case& c : vCases)
        ASSERT_TRUE(vyrtest::WriteFile(dir.File(c.mpFile), c.mpText));

    vyrtest::LogCapture log;
    cResources resources(nullptr, nullptr);
    resources.AddResourceDir(cString::To16Char(dir.Path()));

    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpFile);
        // A new light for each file, so values from the good file cannot leak into the failing
        // cases.
        cLightSpot spot("s", &resources);
        spot.SetDiffuseColor(cColor(1, 1, 1, 1));
        spot.LoadXMLProperties(c.mpFile);
        if (c.mpError == nullptr)
        {
            EXPECT_TRUE(spot.GetCastShadows());
            // Specular arrives in alpha while the colour channels stay as set. The upper-case TRUE
            // in the file is accepted as true.
            EXPECT_FLOAT_EQ(0.25f, spot.GetDiffuseColor().a);
            EXPECT_FLOAT_EQ(1, spot.GetDiffuseColor().r);
            EXPECT_FLOAT_EQ(2, spot.GetAspect());
            EXPECT_FLOAT_EQ(0.5f, spot.GetNearClipPlane());
        }
        else
        {
            EXPECT_TRUE(log.Contains(c.mpError));
            // Both failing files ask for shadows, so a partly applied file would show up here.
            EXPECT_FALSE(spot.GetCastShadows());
            EXPECT_FLOAT_EQ(1, spot.GetDiffuseColor().a);
            EXPECT_FLOAT_EQ(1, spot.GetAspect());
        }
    }
}
