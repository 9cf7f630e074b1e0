// Death in the booted game: lethal damage sinks and rolls the camera, fades the screen to
// black with the hint, and the game comes back at the map's check point with 50 health and at
// least 40 sanity. With hints shown the Attack button cuts the wait short once the screen is
// black; with hints off the game comes back by itself.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "PlayerHelperRoom.h"
#include "player/PlayerHelpers.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    class DeathTest : public vyrtest::PlayerHelperRoom
    {
    protected:
        cKazPlayerDeath* Death() { return gpBase->mpPlayer->GetDeath(); }
    };
} // namespace

TEST_F(DeathTest, LethalDamageFadesOutAndReturnsAtTheCheckPoint)
{
    // A one-second fade; the hint still takes its own time to come up.
    mGame.SetConfigKey("config/game.cfg", "Player_General", "Death_FadeTime", "1");
    Enter("");
    // Two deaths: sanity below and above the floor of 40, hints on (woken by Attack) and off.
    struct cCase
    {
        float mfSanity;
        bool mbHints;
        float mfLowestHead = 0;
        float mfMaxFade = 0;
        int mlDiedAt = -1, mlBackAt = -1, mlPressAt = -1;
        float mfHealth = 0, mfSanityAfter = 0;
        cVector3f mvFeet = cVector3f(0, 0, 0);
    } cases[2] = {{10, true}, {70, false}};
    int lCase = -1;
    bool bWasActive = false;
    Play(1000,
         [&](int alFrame)
         {
             cKazPlayer* pPlayer = gpBase->mpPlayer;
             const bool bActive = Death()->IsActive();
             if (lCase >= 0)
             {
                 cCase& c = cases[lCase];
                 if (bActive)
                 {
                     c.mfLowestHead =
                         std::min(c.mfLowestHead, pPlayer->GetHeadPosAdd(eKazHeadPosAdd_Death).y);
                     c.mfMaxFade = std::max(c.mfMaxFade, Death()->mfFadeAlpha);
                     if (c.mbHints && c.mlPressAt < 0 && Death()->mfFadeAlpha >= 1 &&
                         Death()->mfTextAlpha > 0.9f)
                     {
                         c.mlPressAt = alFrame;
                         cGameHarness::PushMouseButton(3, true, 400, 300);
                     }
                     else if (c.mlPressAt > 0 && alFrame == c.mlPressAt + 2)
                         cGameHarness::PushMouseButton(3, false, 400, 300);
                 }
                 if (c.mlBackAt < 0 && Death()->mlState >= 2)
                 {
                     c.mlBackAt = alFrame;
                     c.mfHealth = pPlayer->GetHealth();
                     c.mfSanityAfter = pPlayer->GetSanity();
                     c.mvFeet = pPlayer->GetCharacterBody()->GetFeetPosition();
                 }
             }
             // A new death once the previous sequence is over.
             if (!bActive && (lCase < 0 || (bWasActive && lCase == 0)))
             {
                 if (lCase == 1)
                     return true;
                 if (++lCase == 0)
                     mpMap->SetCheckPoint("cp", "Far", "");
                 pPlayer->PlaceAt(cVector3f(0, 0, 0), 0);
                 pPlayer->SetSanity(cases[lCase].mfSanity);
                 Death()->mbShowHints = cases[lCase].mbHints;
                 cases[lCase].mlDiedAt = alFrame;
                 pPlayer->GiveDamage(500, 1, eKazDamageType_Claws, false, true);
             }
             bWasActive = bActive;
             return true;
         });
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.mbHints ? "hints on" : "hints off");
        ASSERT_GE(c.mlDiedAt, 0);
        EXPECT_NEAR(c.mfLowestHead, -1.2f, 0.01f);
        EXPECT_FLOAT_EQ(c.mfMaxFade, 1);
        ASSERT_GT(c.mlBackAt, 0);
        EXPECT_FLOAT_EQ(c.mfHealth, 50);
        EXPECT_FLOAT_EQ(c.mfSanityAfter, std::max(c.mfSanity, 40.0f));
        EXPECT_NEAR(c.mvFeet.x, 6, 0.1f);
        EXPECT_NEAR(c.mvFeet.z, -4, 0.1f);
        if (c.mbHints)
        {
            // Woken by the press, not by the 5.5 s wait.
            ASSERT_GT(c.mlPressAt, 0);
            EXPECT_LE(c.mlBackAt - c.mlPressAt, 5);
        }
    }
    EXPECT_FALSE(Death()->IsActive());
}
