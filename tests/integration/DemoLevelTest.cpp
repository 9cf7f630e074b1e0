// The demo level as a player meets it, through the engine's main loop: loaded from its map and
// then from the map cache the first load wrote, drawn by the deferred renderer with shadows,
// a post effect and a GUI set on top, its props dropped, a character walked through its door,
// and its sounds recorded.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixtures.h"
#include "DemoLevel.h"
#include "scene/Scene.h"
#include "scene/World.h"

using namespace vyr;
using namespace demolevel;

namespace
{
    // Points of the level (see tools/contentgen/demolevel.py): the floor under the slab the
    // spot light shines down on, and the floor in the spot's cone beside the slab's shadow.
    const cVector3f kShadowedFloor(-3.5f, 0, 2.0f);
    const cVector3f kLitFloor(-3.5f, 0, 3.1f);
    const cVector3f kEye(-1.5f, 1.7f, 5.8f);
    const float kPitch = -0.35f;
    const float kYaw = 0.3f;
} // namespace

TEST_F(DemoLevelTest, DrawsTheLevelFromItsMap)
{
    cWorld* pWorld = LoadLevel();
    ASSERT_NE(pWorld, nullptr) << mLog.Text();
    View(pWorld, kEye, kYaw, kPitch);
    cFrame frame;
    Play({{"first_frame", 2, true, nullptr, nullptr, [&](const cFrame& f) { frame = f; }}});
    ASSERT_EQ(frame.mlW, kWidth);
    EXPECT_GT(frame.ShareAbove(10), 0.2f);
    int lX = 0, lY = 0;
    ASSERT_TRUE(Project(kLitFloor, &lX, &lY)) << lX << "," << lY;
    const float fLit = frame.Brightness(lX, lY);
    ASSERT_TRUE(Project(kShadowedFloor, &lX, &lY));
    const float fShadow = frame.Brightness(lX, lY);
    EXPECT_GT(fLit, 40) << "shadow " << fShadow;
    EXPECT_LT(fShadow, fLit / 3) << "lit " << fLit;
    EXPECT_EQ(ErrorLines(), "");
}
