// Seeing an enemy costs sanity: in the holding tests' room, a still Grunt in plain view drains
// the player's sanity at every check and is marked as seen; one behind the player, one 36 m
// away, one behind the wall and one that causes no sanity loss never drain it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GrabRoom.h"
#include "GruntInMap.h"
#include "physics/CharacterBody.h"
#include "scene/Camera.h"

using vyrtest::cGameHarness;
using vyrtest::cGrabRoom;
using namespace vyr;

namespace
{
    // The yaw that turns the player at avFeet to face avTarget, found by trying both signs on
    // the camera.
    float YawTowards(const cVector3f& avFeet, const cVector3f& avTarget)
    {
        cVector3f vDir = avTarget - avFeet;
        vDir.y = 0;
        vDir.Normalize();
        cCamera* pCamera = cGrabRoom::Player()->GetCamera();
        const float fPitch = pCamera->GetPitch();
        pCamera->SetPitch(0);
        const float fAngle = std::acos(std::max(-1.0f, std::min(1.0f, -vDir.z)));
        float fBest = 0, fBestDot = -2;
        for (float fYaw : {fAngle, -fAngle})
        {
            pCamera->SetYaw(fYaw);
            const float fDot = cMath::Vector3Dot(pCamera->GetForward(), vDir);
            if (fDot > fBestDot)
            {
                fBestDot = fDot;
                fBest = fYaw;
            }
        }
        pCamera->SetPitch(fPitch);
        return fBest;
    }
} // namespace

TEST(SanityEnemySeen, OnlyAGruntInPlainViewDrainsSanityAndIsMarkedSeen)
{
    const struct
    {
        const char* msName;
        cVector3f mvPlayer;
        cVector3f mvGrunt;
        bool mbCausesDecrease;
        bool mbSeen;
    } vRows[] = {
        {"in view 5 m ahead", cVector3f(-12, 0, 8), cVector3f(-12, 0, 3), true, true},
        {"causes no sanity loss", cVector3f(-12, 0, 8), cVector3f(-12, 0, 3), false, false},
        {"behind the player", cVector3f(-12, 0, 8), cVector3f(-12, 0, 13), true, false},
        {"36 m away", cVector3f(12, 0, 14), cVector3f(-12, 0, -12.9f), true, false},
        {"behind the wall", cVector3f(2, 0, -3), cVector3f(2, 0, -9), true, false},
    };
    cGameHarness game;
    ASSERT_TRUE(cGrabRoom::Boot(game)) << cString::To8Char(gpBase->msErrorMessage);
    cKazPlayer* pPlayer = cGrabRoom::Player();
    iKazEnemy* pGrunt = nullptr;
    const int kPhase = 70;
    const int lRows = static_cast<int>(sizeof(vRows) / sizeof(vRows[0]));
    float vSanity[8] = {};
    bool vSeen[8] = {};
    game.Run(10 + kPhase * lRows,
             [&](int alFrame)
             {
                 if (alFrame == 1)
                 {
                     vyrtest::StartPlayerInput();
                     // Darkness would drain it too.
                     pPlayer->mbSanityDrainDisabled = true;
                     pGrunt =
                         vyrtest::AddStillGrunt(cGrabRoom::Map(), "grunt", cVector3f(-12, 0, 3));
                 }
                 if (pGrunt == nullptr || alFrame < 10)
                     return true;
                 const int lRow = (alFrame - 10) / kPhase;
                 const int lInPhase = (alFrame - 10) % kPhase;
                 if (lRow >= lRows)
                     return true;
                 const auto& row = vRows[lRow];
                 if (lInPhase == 0)
                 {
                     // Facing the Grunt's way: along -z, or for the far one straight at it.
                     pPlayer->PlaceAt(row.mvPlayer, row.mvGrunt.z < row.mvPlayer.z
                                                        ? YawTowards(row.mvPlayer, row.mvGrunt)
                                                        : 0.0f);
                     vyrtest::MoveGrunt(pGrunt, row.mvGrunt);
                     pGrunt->mbCausesSanityDecrease = row.mbCausesDecrease;
                 }
                 else if (lInPhase == 2)
                     pPlayer->SetSanity(80);
                 else if (lInPhase == kPhase - 1)
                 {
                     vSanity[lRow] = pPlayer->GetSanity();
                     vSeen[lRow] = pGrunt->mbSeenByPlayer;
                 }
                 return true;
             });
    ASSERT_NE(pGrunt, nullptr) << game.LogText();
    for (int i = 0; i < lRows; ++i)
    {
        SCOPED_TRACE(vRows[i].msName);
        EXPECT_EQ(vSeen[i], vRows[i].mbSeen);
        if (vRows[i].mbSeen)
        {
            // 0.5 at each check, one every 0.5 s: two or three checks in 67 steps.
            EXPECT_LE(vSanity[i], 80 - 1.0f + 1e-3f);
            EXPECT_GE(vSanity[i], 80 - 1.5f - 1e-3f);
        }
        else
        {
            EXPECT_FLOAT_EQ(vSanity[i], 80);
        }
    }
    game.Shutdown();
}
