// A level script's screen shakes move the player's camera, each update anew, within the range of
// the strongest shake running; when the last one has faded out the camera is exactly where it
// was before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayerHelperRoom.h"
#include "hud/EffectHandler.h"
#include "player/Player.h"
#include "scene/Camera.h"

using namespace vyr;

namespace
{
    class ScreenShakeTest : public vyrtest::PlayerHelperRoom
    {
    };

    // The largest of the three axes' distances.
    float AxisDistance(const cVector3f& avA, const cVector3f& avB)
    {
        const cVector3f v = avA - avB;
        return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    }
} // namespace

TEST_F(ScreenShakeTest, TheScriptsShakesMoveTheCameraAndLeaveItWhereItWas)
{
    Enter("", "void OnStart()\n{\n}\n");
    // A strong short shake without fade-in over a weak longer one: 0.3 s then the weak one
    // alone until 1.0 s, then its 0.3 s fade-out.
    const int kStart = 60;
    cVector3f vRest(0, 0, 0);
    float fStrongPart = 0, fWeakPart = 0, fAfter = -1;
    int lFramesMoved = 0, lFramesStill = 0;
    bool bActiveAfter = true;
    Play(kStart + 120,
         [&](int alFrame)
         {
             const cVector3f vCam = gpBase->mpPlayer->GetCamera()->GetPosition();
             if (alFrame == kStart)
             {
                 vRest = vCam;
                 mpMap->RunScript("StartScreenShake(0.02, 0.7, 0, 0.3)");
                 mpMap->RunScript("StartScreenShake(0.2, 0.2, 0, 0.1)");
             }
             const int lAt = alFrame - kStart;
             if (lAt <= 0)
                 return true;
             const float fDist = AxisDistance(vCam, vRest);
             // The frame's camera was placed before this frame's shake update: allow a frame.
             if (lAt >= 2 && lAt <= 15)
                 fStrongPart = std::max(fStrongPart, fDist);
             if (lAt >= 25 && lAt <= 55)
                 fWeakPart = std::max(fWeakPart, fDist);
             if (lAt <= 55)
                 (fDist > 1e-4f ? lFramesMoved : lFramesStill) += 1;
             if (lAt == 110)
             {
                 fAfter = fDist;
                 bActiveAfter = gpBase->mpEffectHandler->GetShakeScreen()->mbActive;
             }
             return true;
         });

    EXPECT_GT(fStrongPart, 0.05f);
    EXPECT_LE(fStrongPart, 0.2f + 1e-4f);
    EXPECT_GT(fWeakPart, 0.002f);
    EXPECT_LE(fWeakPart, 0.02f + 1e-4f);
    // Moved anew every update, not once.
    EXPECT_GT(lFramesMoved, 45) << lFramesStill << " frames without a shake";
    EXPECT_FALSE(bActiveAfter);
    EXPECT_FLOAT_EQ(fAfter, 0);
}
