// What a player meets in the demo's crypt: the Grunt hunting them down in the light of their
// lantern. At striking distance it must stand in the middle of the view, where the player looks,
// and be lit: a body wholly below the eye shows only at the lower edge of the screen, behind the
// lantern and the blood of its blows, and the player turning round sees the walls. The frames
// are kept as demo_playthrough/crypt_grunt_shown.ppm and _hidden.ppm.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "DemoRoute.h"
#include "GameHarness.h"
#include "core/KazBase.h"
#include "enemies/EnemyTypes.h"
#include "enemies/Enemy_Grunt.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "player/PlayerHelper_Lantern.h"
#include "scene/MeshEntity.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cFrame;
using vyrtest::cGameHarness;

namespace
{
    // Where the player waits for it: in the way to the door, between the screen wall's east
    // end and the crypt's east wall, looking at the Grunt at the east end of its lane.
    const cVector3f kPlayerFeet(3.5f, 0, -37);

    // Over a box round the crosshair (a fifth of the width, a fifth of the height): the share
    // of pixels that change clearly when the Grunt is hidden, and the mean brightness of the
    // shown frame there.
    void CompareMiddle(const cFrame& aShown, const cFrame& aHidden, float& afChanged,
                       float& afBrightness)
    {
        const int lHalfW = aShown.mlW / 10, lHalfH = aShown.mlH / 10;
        int lChanged = 0, lAll = 0;
        float fSum = 0;
        for (int y = aShown.mlH / 2 - lHalfH; y < aShown.mlH / 2 + lHalfH; ++y)
            for (int x = aShown.mlW / 2 - lHalfW; x < aShown.mlW / 2 + lHalfW; ++x, ++lAll)
            {
                const unsigned char* a = aShown.At(x, y);
                const unsigned char* b = aHidden.At(x, y);
                const int lDiff =
                    std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                lChanged += lDiff > 45 ? 1 : 0;
                fSum += (a[0] + a[1] + a[2]) / 3.0f;
            }
        afChanged = lAll ? static_cast<float>(lChanged) / lAll : 0;
        afBrightness = lAll ? fSum / lAll : 0;
    }
} // namespace

TEST(CryptGrunt, HuntingAtStrikingDistanceItStandsLitInTheMiddleOfTheView)
{
    cGameHarness game;
    ASSERT_TRUE(game.BootAtMap("maps/demo/", "demo_cellar.map", "DemoStart_Crypt"));

    cKazEnemy_Grunt* g = nullptr;
    float fHealth = 0;
    cFrame shown, hidden;
    int lShownAt = -1;
    game.Run(900,
             [&](int alFrame)
             {
                 cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
                 if (alFrame == 5)
                 {
                     g = dynamic_cast<cKazEnemy_Grunt*>(
                         pMap->GetEntityByName("crypt_grunt", eKazEntityType_Enemy, -1));
                     if (g == nullptr)
                     {
                         ADD_FAILURE() << "no crypt_grunt in the demo map";
                         return false;
                     }
                     // Carrying the cellar's lantern, lit, as the route brings the player in.
                     pMap->RunScript("GiveItemFromFile(\"lantern_1\", \"cellar_lantern.ent\");");
                     const cVector3f vTo = g->GetCharacterBody()->GetFeetPosition() - kPlayerFeet;
                     gpBase->mpPlayer->PlaceAt(kPlayerFeet, std::atan2(-vTo.x, -vTo.z));
                     return true;
                 }
                 if (alFrame == 10)
                 {
                     gpBase->mpPlayer->GetLantern()->SetActive(true, false, false, false);
                     EXPECT_TRUE(gpBase->mpPlayer->GetLantern()->IsActive());
                     // Told where the player is, it comes from its lane at a run.
                     pMap->RunScript("ShowEnemyPlayerPosition(\"crypt_grunt\");");
                     fHealth = gpBase->mpPlayer->GetHealth();
                     return true;
                 }
                 if (g == nullptr || alFrame < 10)
                     return true;
                 if (lShownAt < 0)
                 {
                     const cVector3f vFeet = g->GetCharacterBody()->GetFeetPosition();
                     const float fDist =
                         cVector2f(vFeet.x - kPlayerFeet.x, vFeet.z - kPlayerFeet.z).Length();
                     // Within its reach and before its first blow lands (which turns the head).
                     if (fDist < g->mfNormalAttackDistance + 0.1f)
                     {
                         EXPECT_FLOAT_EQ(gpBase->mpPlayer->GetHealth(), fHealth);
                         shown = cGameHarness::ReadFrame();
                         vyrtest::KeepFrame("crypt_grunt_shown");
                         g->GetMeshEntity()->SetVisible(false);
                         lShownAt = alFrame;
                     }
                     return true;
                 }
                 hidden = cGameHarness::ReadFrame();
                 vyrtest::KeepFrame("crypt_grunt_hidden");
                 g->GetMeshEntity()->SetVisible(true);
                 EXPECT_FLOAT_EQ(gpBase->mpPlayer->GetHealth(), fHealth)
                     << "struck between the frames";
                 return false;
             });

    ASSERT_NE(g, nullptr);
    ASSERT_GE(lShownAt, 0) << "the Grunt never came within reach; it is in state "
                           << cString::To8Char(KazEnemyStateName(g->GetCurrentState()));
    ASSERT_EQ(hidden.mlW, shown.mlW);
    float fChanged = 0, fBrightness = 0;
    CompareMiddle(shown, hidden, fChanged, fBrightness);
    // Most of the middle of the view is the Grunt, not the wall behind it...
    EXPECT_GT(fChanged, 0.6f);
    // ...and the lantern shows it, not a black shape.
    EXPECT_GT(fBrightness, 60.0f);
}
