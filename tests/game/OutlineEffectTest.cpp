// The effect renderer over the map's view: a box in front of the player gets a dark-blue band
// around its silhouette and nothing inside it, a flash object glows brighter, the pulse runs
// as a triangle between 0 and 1, and Reset and ClearRenderLists empty what they should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EffectTestScene.h"
#include "GameHarness.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Renderer.h"
#include "hud/EffectHandler.h"
#include "hud/EffectRenderer.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "player/Player.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    // Calls the effect renderer from the map view's passes, and fills the flash list just
    // before it is drawn, after every logic step of the frame.
    class cOverlayCallback : public iRendererCallback
    {
    public:
        void OnPostSolidDraw(cRendererCallbackFunctions* apFunctions) override
        {
            // The player's state empties the outline list every step, so the test's object
            // goes in here, before the translucent pass draws the outlines.
            if (mpOutline)
                gpBase->mpEffectRenderer->AddOutlineObject(mpOutline);
            if (mpFlash)
            {
                gpBase->mpEffectRenderer->ClearRenderLists();
                gpBase->mpEffectRenderer->AddFlashObject(mpFlash, 1);
            }
            gpBase->mpEffectRenderer->RenderSolid(apFunctions);
        }
        void OnPostTranslucentDraw(cRendererCallbackFunctions* apFunctions) override
        {
            gpBase->mpEffectRenderer->RenderTrans(apFunctions);
        }

        iRenderable* mpOutline = nullptr;
        iRenderable* mpFlash = nullptr;
    };

    int Channel(const vyrtest::cFrame& aFrame, int alX, int alY, int alC)
    {
        return aFrame.At(alX, alY)[alC];
    }
} // namespace

TEST(OutlineEffect, PulseAndLists)
{
    cGameHarness game;
    ASSERT_TRUE(game.Boot()) << cString::To8Char(gpBase->msErrorMessage);
    cKazEffectRenderer* pRenderer = gpBase->mpEffectRenderer;
    EXPECT_NE(pRenderer->mpFlashProgram, nullptr);
    EXPECT_NE(pRenderer->mpEnemyGlowProgram, nullptr);
    EXPECT_NE(pRenderer->mpOutlineProgram[0], nullptr);
    EXPECT_NE(pRenderer->mpOutlineProgram[1], nullptr);
    EXPECT_NE(pRenderer->mpBlurProgram[0], nullptr);
    EXPECT_NE(pRenderer->mpBlurTexture[1], nullptr);
    EXPECT_NE(pRenderer->mpOutlineBuffer, nullptr);

    // A triangle wave with a period of 2 s.
    struct
    {
        int mlSteps;
        float mfAlpha;
    } vPoints[] = {{50, 0.5f}, {50, 1}, {25, 0.75f}, {75, 0}, {10, 0.1f}};
    // The turn at each end costs at most one step.
    for (const auto& point : vPoints)
    {
        for (int i = 0; i < point.mlSteps; ++i)
            pRenderer->Update(0.01f);
        EXPECT_NEAR(pRenderer->GetFlashOscAlpha(), point.mfAlpha, 0.021f);
    }

    iRenderable* pA = reinterpret_cast<iRenderable*>(&game);
    pRenderer->AddOutlineObject(pA);
    pRenderer->AddFlashObject(pA, 0.5f);
    pRenderer->AddEnemyGlow(pA, 0.25f);
    pRenderer->ClearRenderLists();
    EXPECT_EQ(pRenderer->GetOutlineObjects().size(), 1u);
    EXPECT_TRUE(pRenderer->GetFlashObjects().empty());
    EXPECT_TRUE(pRenderer->GetEnemyGlowObjects().empty());
    pRenderer->AddFlashObject(pA, 0.5f);
    pRenderer->Reset();
    EXPECT_TRUE(pRenderer->GetOutlineObjects().empty());
    EXPECT_TRUE(pRenderer->GetFlashObjects().empty());
    game.Shutdown();
}

TEST(OutlineEffect, ABandAroundTheSilhouetteAndAGlowOnAFlashObject)
{
    cGameHarness game;
    // The fixture room is dark: the player's darkness light and sanity loss would change the
    // picture between the frames compared.
    game.SetConfigKey("config/game.cfg", "Player_Darkness", "MinLightLevel", "-1");
    game.SetConfigKey("config/game.cfg", "Player_Darkness", "AmbientLightMinLightLevel", "-1");
    ASSERT_TRUE(game.BootAtMap("test/game/", "test_a.map", ""))
        << cString::To8Char(gpBase->msErrorMessage);
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    ASSERT_NE(pMap, nullptr);
    cKazEffectRenderer* pRenderer = gpBase->mpEffectRenderer;
    cOverlayCallback overlay;
    gpBase->mpMapHandler->GetViewport()->AddRendererCallback(&overlay);

    cMeshEntity* pBox = nullptr;
    vyrtest::cFrame plain, outlined, flashed;
    game.Run(80,
             [&](int alFrame)
             {
                 if (alFrame == 40)
                 {
                     gpBase->mpEffectHandler->GetFade()->FadeIn(0);
                     pBox = vyrtest::ShowBoxInFrontOfACamera(1.5f);
                     if (pBox == nullptr)
                         return false;
                 }
                 if (alFrame == 50)
                 {
                     plain = cGameHarness::ReadFrame();
                     overlay.mpOutline = pBox->GetSubMeshEntity(0);
                 }
                 if (alFrame == 54)
                 {
                     outlined = cGameHarness::ReadFrame();
                     overlay.mpOutline = nullptr;
                     pRenderer->ClearOutlineObjects();
                     overlay.mpFlash = pBox->GetSubMeshEntity(0);
                 }
                 if (alFrame == 58)
                     flashed = cGameHarness::ReadFrame();
                 return alFrame < 58;
             });
    gpBase->mpMapHandler->GetViewport()->RemoveRendererCallback(&overlay);
    ASSERT_EQ(outlined.mlW, 800);

    // Inside the silhouette (off the crosshair) nothing changes; around it blue is added.
    const int lInX = 420, lInY = 320;
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Channel(outlined, lInX, lInY, c), Channel(plain, lInX, lInY, c)) << c;
    int lBand = 0, lRed = 0;
    for (int y = 150; y < 450; ++y)
        for (int x = 250; x < 550; ++x)
        {
            const int lBlue = Channel(outlined, x, y, 2) - Channel(plain, x, y, 2);
            lBand += lBlue > 8 ? 1 : 0;
            lRed += std::abs(Channel(outlined, x, y, 0) - Channel(plain, x, y, 0)) > 8 ? 1 : 0;
        }
    EXPECT_GT(lBand, 200);
    EXPECT_LT(lRed, lBand / 4);
    // Far from the box the picture is the same.
    EXPECT_EQ(Channel(outlined, 20, 20, 2), Channel(plain, 20, 20, 2));

    // The flash adds light on the box itself.
    EXPECT_GT(flashed.Brightness(lInX, lInY), plain.Brightness(lInX, lInY) + 5);
    game.Shutdown();
}
