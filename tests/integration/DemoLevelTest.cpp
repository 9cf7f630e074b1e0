// The demo level as a player meets it, through the engine's main loop: loaded from its map and
// then from the map cache the first load wrote, drawn by the deferred renderer with shadows,
// a post effect and a GUI set on top, its props dropped, a character walked through its door,
// and its sounds recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AudioFixtures.h"
#include "DemoLevel.h"
#include "ai/AINodeContainer.h"
#include "ai/AStar.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_Bloom.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "gui/WidgetFrame.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsWorld.h"
#include "resources/MaterialManager.h"
#include "resources/ResourceBase.h"
#include "resources/Resources.h"
#include "scene/FogArea.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "sound/SoundHandler.h"

using namespace vyr;
using namespace demolevel;

namespace
{
    // Points of the level (see tools/contentgen/demolevel.py): the floor under the slab the
    // spot light shines down on, and the floor in the spot's cone beside the slab's shadow.
    const cVector3f kShadowedFloor(-3.5f, 0, 2.0f);
    const cVector3f kLitFloor(-3.5f, 0, 3.1f);
    // Floor a metre from anything; the middle of the pool's water.
    const cVector3f kOpenFloor(0.5f, 0, 1);
    const cVector3f kWater(10, 0.02f, 0);
    // The first view: from the hall's south-west, over the slab towards the door.
    const cVector3f kEye(-1.5f, 1.7f, 5.8f);
    const float kPitch = -0.35f;
    const float kYaw = 0.3f;

    // The static meshes the world holds, and the physics material of each massless body.
    std::pair<int, std::vector<std::string>> StaticContents(cWorld* apWorld)
    {
        std::pair<int, std::vector<std::string>> contents(0, {});
        for (cMeshEntityIterator it = apWorld->GetStaticMeshEntityIterator(); it.HasNext();
             it.Next())
            ++contents.first;
        for (cPhysicsBodyIterator it = apWorld->GetPhysicsWorld()->GetBodyIterator(); it.HasNext();)
        {
            iPhysicsBody* pBody = it.Next();
            if (pBody->GetMass() == 0)
                contents.second.push_back(pBody->GetMaterial() ? pBody->GetMaterial()->GetName()
                                                               : "(none)");
        }
        std::sort(contents.second.begin(), contents.second.end());
        return contents;
    }

    // The largest difference of one channel between two frames of one size.
    int LargestDifference(const cFrame& aA, const cFrame& aB)
    {
        int lMax = 0;
        for (size_t i = 0; i < aA.mvRgba.size() && i < aB.mvRgba.size(); ++i)
            lMax = std::max(lMax, std::abs(aA.mvRgba[i] - aB.mvRgba[i]));
        return aA.mvRgba.size() == aB.mvRgba.size() ? lMax : 256;
    }
} // namespace

TEST_F(DemoLevelTest, TheLevelFromItsCacheLooksAsItDidFromTheMap)
{
    cWorld* pWorld = LoadLevel();
    ASSERT_NE(pWorld, nullptr) << mLog.Text();
    EXPECT_TRUE(vyrtest::FileExists(LevelDir() + "/demo_level.map_cache"));
    const auto fromMap = StaticContents(pWorld);
    EXPECT_GT(fromMap.first, 0);
    // Stone and plaster share a physics material; the door frame is wood.
    for (const char* sMaterial : {"Stone", "Wood", "Metal"})
        EXPECT_NE(std::count(fromMap.second.begin(), fromMap.second.end(), sMaterial), 0)
            << sMaterial;
    const size_t lEntities = mvEntities.size();
    EXPECT_EQ(lEntities, 4u);
    View(pWorld, kEye, kYaw, kPitch);

    cFrame mapFrame, cacheFrame;
    // The hum, of the first world and then only of the second.
    size_t lSoundsBefore = 0, lSoundsAfterReload = 0;
    std::pair<int, std::vector<std::string>> fromCache;
    Play({{"map_frame", 2, true, nullptr, nullptr,
           [&](const cFrame& f)
           {
               mapFrame = f;
               lSoundsBefore = Sounds()->GetEntryList()->size();
           }},
          {"cache_frame", 2, true,
           [&]()
           {
               mpEngine->GetScene()->DestroyWorld(pWorld);
               pWorld = LoadLevel();
               ASSERT_NE(pWorld, nullptr);
               fromCache = StaticContents(pWorld);
               mpViewport->SetWorld(pWorld);
           },
           nullptr,
           [&](const cFrame& f)
           {
               cacheFrame = f;
               lSoundsAfterReload = Sounds()->GetEntryList()->size();
           }}});
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(mLog.Count("Saving cache file for '"), 1);
    EXPECT_EQ(mLog.Count("    Cache Loading: "), 1);
    EXPECT_EQ(fromCache, fromMap);
    EXPECT_EQ(mvEntities.size(), lEntities);
    EXPECT_EQ(lSoundsBefore, 1u);
    EXPECT_EQ(lSoundsAfterReload, 1u);

    // Lit where the spot shines, dark in the slab's shadow, from both loads alike.
    int lX = 0, lY = 0;
    ASSERT_TRUE(Project(kLitFloor, &lX, &lY));
    const float fLit = mapFrame.Brightness(lX, lY);
    ASSERT_TRUE(Project(kShadowedFloor, &lX, &lY));
    const float fShadow = mapFrame.Brightness(lX, lY);
    EXPECT_GT(fLit, 40) << "shadow " << fShadow;
    EXPECT_LT(fShadow, fLit / 3) << "lit " << fLit;
    EXPECT_GT(mapFrame.ShareAbove(10), 0.2f);
    EXPECT_LE(LargestDifference(mapFrame, cacheFrame), 3);
    EXPECT_EQ(ErrorLines(), "");
}

namespace
{
    // The materials held and every program they have made so far.
    struct cMaterialState
    {
        std::set<const void*> msetMaterials;
        std::set<const void*> msetPrograms;
    };

    cMaterialState MaterialState(cEngine* apEngine)
    {
        cMaterialState state;
        for (cResourceBaseIterator it =
                 apEngine->GetResources()->GetMaterialManager()->GetResourceBaseIterator();
             it.HasNext();)
        {
            auto* pMaterial = static_cast<cMaterial*>(it.Next());
            state.msetMaterials.insert(pMaterial);
            for (int v = 0; v < kMaterialProgramVariants; ++v)
                for (int m = 0; m < eMaterialRenderMode_LastEnum; ++m)
                    if (iGpuProgram* pProgram =
                            pMaterial->GetProgram(v, static_cast<eMaterialRenderMode>(m)))
                        state.msetPrograms.insert(pProgram);
        }
        return state;
    }

    // The load lines of material and image files in the text.
    int ResourceLoads(const std::string& asLog, std::initializer_list<const char*> avExts)
    {
        int lNum = 0;
        std::istringstream lines(asLog);
        for (std::string sLine; std::getline(lines, sLine);)
        {
            if (sLine.find("Loaded resource ") == std::string::npos)
                continue;
            for (const char* sExt : avExts)
                lNum += sLine.find(sExt) != std::string::npos ? 1 : 0;
        }
        return lNum;
    }

    int MaterialAndTextureLoads(const std::string& asLog)
    {
        return ResourceLoads(asLog, {".mat ", ".tga ", ".dds ", ".png ", ".jpg "});
    }

    int MeshLoads(const std::string& asLog)
    {
        return ResourceLoads(asLog, {".dae ", ".msh "});
    }

    // Turns the resource load lines on for the scope.
    struct cLoadLines
    {
        cLoadLines() { iResourceBase::mbLogCreateAndDelete = true; }
        ~cLoadLines() { iResourceBase::mbLogCreateAndDelete = false; }
    };
} // namespace

// A change of world and back: the second load of the level takes up the first world's
// materials with their textures and programs, reading no material or image file again and
// making no program, and draws as before.
TEST_F(DemoLevelTest, ALevelLoadedAgainReadsAndCompilesNoMaterialTwice)
{
    cLoadLines lines;
    cWorld* pWorld = LoadLevel();
    ASSERT_NE(pWorld, nullptr) << mLog.Text();
    View(pWorld, kEye, kYaw, kPitch);

    cMaterialState first, again;
    cFrame firstFrame, againFrame;
    size_t lLogBefore = 0;
    std::string sSecondLoad;
    Play({{"first", 2, true, nullptr, nullptr,
           [&](const cFrame& f)
           {
               firstFrame = f;
               first = MaterialState(mpEngine);
           }},
          {"again", 2, true,
           [&]()
           {
               mpEngine->GetScene()->DestroyWorld(pWorld);
               lLogBefore = mLog.Text().size();
               pWorld = LoadLevel();
               ASSERT_NE(pWorld, nullptr);
               sSecondLoad = mLog.Text().substr(lLogBefore);
               mpViewport->SetWorld(pWorld);
           },
           nullptr,
           [&](const cFrame& f)
           {
               againFrame = f;
               again = MaterialState(mpEngine);
           }}});
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_GT(MaterialAndTextureLoads(mLog.Text().substr(0, lLogBefore)), 0);
    EXPECT_EQ(MaterialAndTextureLoads(sSecondLoad), 0) << sSecondLoad;
    // The props' and the door's models are not read again either.
    EXPECT_GT(MeshLoads(mLog.Text().substr(0, lLogBefore)), 0);
    EXPECT_EQ(MeshLoads(sSecondLoad), 0) << sSecondLoad;
    EXPECT_FALSE(first.msetMaterials.empty());
    EXPECT_FALSE(first.msetPrograms.empty());
    EXPECT_EQ(again.msetMaterials, first.msetMaterials);
    EXPECT_EQ(again.msetPrograms, first.msetPrograms);
    EXPECT_LE(LargestDifference(firstFrame, againFrame), 3);
    EXPECT_EQ(ErrorLines(), "");
}

namespace
{
    // A point of the hinge's axis (the door entity stands at (-0.6, 0, -6)).
    const cVector3f kHinge(-0.5f, 1, -6);
    const float kCrateHalf = 0.25f;

    // The panel's turn about the hinge from where it was made, in radians (0 when closed).
    float DoorAngle(iPhysicsBody* apPanel)
    {
        const cVector3f v = apPanel->GetWorldPosition() - kHinge;
        return std::atan2(-v.z, v.x);
    }

    // The summed brightness of the rows below the HUD.
    float BrightnessSum(const cFrame& aFrame)
    {
        float fSum = 0;
        for (int y = 60; y < aFrame.mlH; ++y)
            for (int x = 0; x < aFrame.mlW; ++x)
                fSum += aFrame.Brightness(x, y, 0);
        return fSum;
    }

    // Pixels whose mean channel is more than alBy darker in aA than in aB.
    int PixelsDarker(const cFrame& aA, const cFrame& aB, int alBy)
    {
        int lNum = 0;
        for (int y = 0; y < aA.mlH; ++y)
            for (int x = 0; x < aA.mlW; ++x)
                lNum += aA.Brightness(x, y, 0) < aB.Brightness(x, y, 0) - alBy ? 1 : 0;
        return lNum;
    }

    // The loudest 0.1 s of the tone anywhere in the recording.
    double PeakPower(const std::vector<float>& avMix, double afHz)
    {
        const size_t lWindow = 2205;
        double fPeak = 0;
        for (size_t i = 0; i + lWindow <= avMix.size(); i += lWindow / 2)
            fPeak = std::max(fPeak, oaltest::Goertzel(&avMix[i], lWindow, 22050, afHz));
        return fPeak;
    }
} // namespace

TEST_F(DemoLevelTest, APlayerDropsThePropsWalksThroughTheDoorAndSeesAndHearsTheLevel)
{
    // The first load writes the map cache; the level is played as the second load makes it.
    cWorld* pFromMap = LoadLevel();
    ASSERT_NE(pFromMap, nullptr) << mLog.Text();
    mpEngine->GetScene()->DestroyWorld(pFromMap);
    cWorld* pWorld = LoadLevel();
    ASSERT_NE(pWorld, nullptr) << mLog.Text();
    EXPECT_EQ(mLog.Count("    Cache Loading: "), 1);
    ASSERT_EQ(mvPlayerStarts.size(), 1u);
    View(pWorld, kEye, kYaw, kPitch);
    iPhysicsWorld* pPhysics = pWorld->GetPhysicsWorld();

    std::vector<iPhysicsBody*> vCrates;
    iPhysicsBody* pPanel = nullptr;
    for (const cLoadedEntity& entity : mvEntities)
    {
        if (entity.msType == "Prop")
            vCrates.insert(vCrates.end(), entity.mvBodies.begin(), entity.mvBodies.end());
        for (iPhysicsBody* pBody : entity.mvBodies)
            if (entity.msType == "Door" && pBody->GetMass() > 0)
                pPanel = pBody;
    }
    ASSERT_EQ(vCrates.size(), 3u);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_NEAR(DoorAngle(pPanel), 0, 1e-3);

    cFrame plain, withoutSSAO, finished, misty, clear, clearWithoutSSAO, pool, poolUnreflected,
        poolWithoutSparks;
    float fLit = -1, fShadow = -1;
    // With and without ambient occlusion; with and without the water's reflection.
    float fCrease[2] = {0, 0}, fOpen[2] = {-1, -1}, fWater[2] = {-1, -1};
    // Stretches of the recording, in samples, heard near the hum and far from it.
    size_t lNear[2] = {0, 0}, lFar[2] = {0, 0};
    // The landings' sound entities and dust puffs, and what is left of them at the end.
    bool bImpactHeard = false, bImpactAtEnd = true;
    size_t lMostSystems = 0, lSystemsAtEnd = 0;
    iCharacterBody* pPlayer = nullptr;
    float fDoorMax = 0;
    cAStarHandler* pAStar = nullptr;
    tAINodeList lstPath;
    bool bPathFound = false;
    Play({
        // Three seconds for the crates to fall and come to rest.
        {"drop", 180, false, nullptr,
         [&](int)
         {
             bImpactHeard |= pWorld->GetSoundEntity("Impact") != nullptr;
             lMostSystems = std::max(lMostSystems, pWorld->GetParticleSystemList().size());
             return false;
         },
         nullptr},
        {"plain_frame", 2, true, nullptr, nullptr,
         [&](const cFrame& f)
         {
             plain = f;
             int lX = 0, lY = 0;
             if (Project(kLitFloor, &lX, &lY))
                 fLit = f.Brightness(lX, lY);
             if (Project(kShadowedFloor, &lX, &lY))
                 fShadow = f.Brightness(lX, lY);
         }},
        // The same view without ambient occlusion.
        {"plain_without_ssao_frame", 2, true,
         [&]() { mpViewport->GetRenderSettings()->mbSSAOActive = false; }, nullptr,
         [&](const cFrame& f)
         {
             withoutSSAO = f;
             // Along the foot of the lit north wall, and out on the open floor.
             int lX = 0, lY = 0;
             for (float x : {1.5f, 2.5f, 3.5f})
                 if (Project(cVector3f(x, 0, -5.7f), &lX, &lY))
                 {
                     fCrease[0] += plain.Brightness(lX, lY, 0) / 3;
                     fCrease[1] += f.Brightness(lX, lY, 0) / 3;
                 }
             if (Project(kOpenFloor, &lX, &lY))
             {
                 fOpen[0] = plain.Brightness(lX, lY);
                 fOpen[1] = f.Brightness(lX, lY);
             }
         }},
        // The post effect and the HUD come on.
        {"finished_frame", 2, true,
         [&]()
         {
             mpViewport->GetRenderSettings()->mbSSAOActive = true;
             cGraphics* pGraphics = mpEngine->GetGraphics();
             cPostEffectParams_Bloom bloom;
             cPostEffectComposite* pComposite = pGraphics->CreatePostEffectComposite();
             pComposite->AddPostEffect(pGraphics->CreatePostEffect(&bloom), 1);
             mpViewport->SetPostEffectComposite(pComposite);
             cGui* pGui = mpEngine->GetGui();
             cGuiSet* pHud = pGui->CreateSet("hud", pGui->CreateSkin("demo_hud.skin"));
             pHud->SetVirtualSize(cVector2f(kWidth, kHeight), -1000, 1000);
             pHud->SetDrawMouse(false);
             pHud->CreateWidgetFrame(cVector3f(10, 10, 0), cVector2f(60, 30), false)
                 ->SetDrawBackground(true);
             mpViewport->AddGuiSet(pHud);
         },
         nullptr, [&](const cFrame& f) { finished = f; }},
        // The player walks north from the start, through the door, into the store room.
        {"walk", 600, false,
         [&]()
         {
             pPlayer = pPhysics->CreateCharacterBody("player", cVector3f(0.5f, 1.6f, 0.5f));
             pPlayer->SetFeetPosition(mvPlayerStarts[0]);
             for (eCharDir dir : {eCharDir_Forward, eCharDir_Right})
             {
                 pPlayer->SetMaxPositiveMoveSpeed(dir, 2);
                 pPlayer->SetMaxNegativeMoveSpeed(dir, -2);
             }
             pPlayer->SetMaxPushMass(10);
             pPlayer->SetPushForce(200);
         },
         [&](int)
         {
             pPlayer->Move(eCharDir_Forward, 1);
             fDoorMax = std::max(fDoorMax, std::fabs(DoorAngle(pPanel)));
             return pPlayer->GetFeetPosition().z < -9;
         },
         nullptr},
        // A guard finds its way from the hall to the far side of the pool room.
        {"path", 30, false,
         [&]()
         {
             cAINodeContainer* pNodes = pWorld->CreateAINodeContainer(
                 "Default", "Default", cVector3f(0.5f, 1.6f, 0.5f), false, 2, 5, 6, 0.6f);
             ASSERT_NE(pNodes, nullptr);
             pAStar = pWorld->CreateAStarHandler(pNodes);
         },
         [&](int)
         {
             lstPath.clear();
             bPathFound =
                 pAStar->GetPath(cVector3f(0, 0.05f, 3), cVector3f(12, 0.05f, 5), &lstPath);
             return false;
         },
         nullptr},
        // The player's view into the misty store room, with the mist and without it.
        {"store_frame", 2, true, [&]() { View(pWorld, cVector3f(0, 1.7f, -7.5f), 0, -0.1f); },
         nullptr, [&](const cFrame& f) { misty = f; }},
        {"store_clear_frame", 2, true, [&]() { pWorld->GetFogArea("mist")->SetVisible(false); },
         nullptr, [&](const cFrame& f) { clear = f; }},
        // Ambient occlusion off once more, close to the crate and the room's walls.
        {"store_clear_without_ssao_frame", 2, true,
         [&]() { mpViewport->GetRenderSettings()->mbSSAOActive = false; }, nullptr,
         [&](const cFrame& f)
         {
             clearWithoutSSAO = f;
             mpViewport->GetRenderSettings()->mbSSAOActive = true;
         }},
        // The pool room from the opening: water and sparks.
        {"pool_frame", 2, true,
         [&]() { View(pWorld, cVector3f(4.5f, 1.7f, 0), -1.5707964f, -0.35f); }, nullptr,
         [&](const cFrame& f) { pool = f; }},
        {"pool_unreflected_frame", 2, true,
         [&]() { mpViewport->GetRenderSettings()->mbRenderWorldReflection = false; }, nullptr,
         [&](const cFrame& f)
         {
             poolUnreflected = f;
             int lX = 0, lY = 0;
             if (Project(kWater, &lX, &lY))
             {
                 fWater[0] = pool.Brightness(lX, lY, 3);
                 fWater[1] = f.Brightness(lX, lY, 3);
             }
         }},
        {"pool_unlit_frame", 2, true,
         [&]()
         {
             for (cParticleSystem* pSystem : pWorld->GetParticleSystemList())
                 pSystem->SetVisible(false);
         },
         nullptr, [&](const cFrame& f) { poolWithoutSparks = f; }},
        // A second beside the hum and one at the far end of the store room, each step paced
        // to the mixer so that each is heard for as long as it is played.
        {"hear_near", 60, false,
         [&]()
         {
             View(pWorld, cVector3f(3, 1.7f, 4.2f), 0, 0);
             lNear[0] = MixedSamples() + kWriterLag;
         },
         [&](int alStep)
         {
             WaitForSamples(lNear[0] + static_cast<size_t>(alStep * kSoundRate / 60));
             return false;
         },
         nullptr},
        {"hear_far", 60, false,
         [&]()
         {
             lNear[1] = MixedSamples();
             View(pWorld, cVector3f(0, 1.7f, -13), 0, 0);
             lFar[0] = MixedSamples() + kWriterLag;
         },
         [&](int alStep)
         {
             WaitForSamples(lFar[0] + static_cast<size_t>(alStep * kSoundRate / 60));
             if (alStep == 60)
             {
                 lFar[1] = MixedSamples();
                 bImpactAtEnd = pWorld->GetSoundEntity("Impact") != nullptr;
                 lSystemsAtEnd = pWorld->GetParticleSystemList().size();
             }
             return false;
         },
         nullptr},
    });
    ASSERT_FALSE(HasFatalFailure());

    // Each landing made an impact sound and a puff of dust in the level's world; once played
    // out, both are gone again and only the level's own sparks are left.
    EXPECT_TRUE(bImpactHeard);
    EXPECT_GT(lMostSystems, 1u);
    EXPECT_FALSE(bImpactAtEnd);
    EXPECT_EQ(lSystemsAtEnd, 1u);

    // The crates lie still on the floor.
    for (iPhysicsBody* pCrate : vCrates)
    {
        EXPECT_NEAR(pCrate->GetWorldPosition().y, kCrateHalf, 0.03f) << pCrate->GetName();
        EXPECT_LT(pCrate->GetLinearVelocity().Length(), 0.05f) << pCrate->GetName();
    }

    // Lit where the spot shines, dark in the slab's shadow, never a black frame.
    EXPECT_GT(fLit, 40) << "shadow " << fShadow;
    EXPECT_LT(fShadow, fLit / 3) << "lit " << fLit;
    for (const cFrame* pFrame : {&plain, &finished, &misty, &clear, &pool})
        EXPECT_GT(pFrame->ShareAbove(10), 0.2f);

    // Ambient occlusion darkens the crease at the foot of a wall, not the open floor.
    EXPECT_GT(fCrease[1], 20);
    EXPECT_LT(fCrease[0], fCrease[1] * 0.95f) << "without " << fCrease[1];
    EXPECT_NEAR(fOpen[0], fOpen[1], 1.0f);
    // It only ever darkens: in the store room, around the crate and along the walls.
    EXPECT_GT(PixelsDarker(clear, clearWithoutSSAO, 2), kWidth * kHeight / 50);
    EXPECT_EQ(PixelsDarker(clearWithoutSSAO, clear, 2), 0);
    // The water shows the lit pool room mirrored in it.
    EXPECT_GT(fWater[1], 10);
    EXPECT_GT(fWater[0], fWater[1] * 1.3f) << "without " << fWater[1];

    // The mist greys the far end of the store room; the sparks glow over the pool room.
    EXPECT_GT(misty.Brightness(kWidth / 2, kHeight / 2, 20),
              clear.Brightness(kWidth / 2, kHeight / 2, 20) + 20);
    EXPECT_GT(BrightnessSum(poolUnreflected), BrightnessSum(poolWithoutSparks) * 1.01f);

    // The HUD frame is drawn over the world in its skin's colour.
    const unsigned char* pHud = finished.At(40, 25);
    EXPECT_NEAR(pHud[0], 230, 8);
    EXPECT_NEAR(pHud[1], 191, 8);
    EXPECT_NEAR(pHud[2], 25, 8);
    EXPECT_LT(plain.Brightness(40, 25), 60);

    // The bloom adds light around what is lit; away from the HUD the frame is brighter.
    const float fPlain = BrightnessSum(plain), fFinished = BrightnessSum(finished);
    EXPECT_GT(fFinished, fPlain * 1.02f);

    // The player went through the doorway, swinging the door open.
    ASSERT_NE(pPlayer, nullptr);
    EXPECT_LT(pPlayer->GetFeetPosition().z, -9);
    EXPECT_GT(fDoorMax, 1.0f);

    // The guard's path runs from the hall through the opening into the pool
    // room: the goal in its far corner is out of reach from the hall.
    EXPECT_TRUE(bPathFound);
    ASSERT_FALSE(lstPath.empty());
    EXPECT_LT(lstPath.back()->GetPosition().x, 6) << lstPath.back()->GetName();
    EXPECT_GT(lstPath.front()->GetPosition().x, 6) << lstPath.front()->GetName();

    EXPECT_EQ(ErrorLines(), "");

    // The hum played all along, and the crates knocked when they landed.
    WaitMixed(0.5);
    const std::vector<float> vMix = StopAndListen();
    ASSERT_GT(vMix.size(), 22050u / 2);
    const double fSilence = PeakPower(vMix, 1250);
    EXPECT_GT(PeakPower(vMix, 220), 100 * fSilence + 1e-6);
    EXPECT_GT(PeakPower(vMix, 660), 100 * fSilence + 1e-6);
    // The hum fades with the listener's distance.
    ASSERT_LT(lNear[0], lNear[1]);
    ASSERT_LT(lFar[0], lFar[1]);
    ASSERT_LE(lFar[1], vMix.size());
    const double fNear = oaltest::Goertzel(&vMix[lNear[0]], lNear[1] - lNear[0], kSoundRate, 220);
    const double fFar = oaltest::Goertzel(&vMix[lFar[0]], lFar[1] - lFar[0], kSoundRate, 220);
    // Linear between the sound's 2 m and 20 m: 1.4 m away is full volume, 16.3 m away is
    // (20 - 16.3) / 18 of it.
    ASSERT_GT(fNear, 100 * fSilence + 1e-6);
    EXPECT_NEAR(std::sqrt(fFar / fNear), (20 - 16.29) / 18, 0.04);
    std::printf("ssao %.1f/%.1f open %.1f/%.1f store %d darker water %.1f/%.1f\n", fCrease[0],
                fCrease[1], fOpen[0], fOpen[1], PixelsDarker(clear, clearWithoutSSAO, 2), fWater[0],
                fWater[1]);
    std::printf("hum near %.3g far %.3g (%zu, %zu samples)\n", fNear, fFar, lNear[1] - lNear[0],
                lFar[1] - lFar[0]);
    std::printf("fog %.1f/%.1f sparks %.4f\n", misty.Brightness(kWidth / 2, kHeight / 2, 20),
                clear.Brightness(kWidth / 2, kHeight / 2, 20),
                BrightnessSum(poolUnreflected) / BrightnessSum(poolWithoutSparks));
    std::printf("lit %.1f shadow %.1f, bloom %.3f, door %.2f, hum %.3g impact %.3g silence %.3g\n",
                fLit, fShadow, fFinished / fPlain, fDoorMax, PeakPower(vMix, 220),
                PeakPower(vMix, 660), fSilence);
}

namespace
{
    // A view inside a room at a wall it shares with another room, nothing of that room in
    // sight (see tools/contentgen/demolevel.py for the rooms and their lights).
    struct cWallView
    {
        const char* msRoom;
        cVector3f mvEye;
        float mfYaw;
    };
    const cWallView kWallViews[] = {
        // The hall's north wall, east of the door, with the store room behind it.
        {"hall", cVector3f(3.8f, 1.7f, -3), 0},
        // The same wall from the store room, the hall behind it.
        {"store", cVector3f(3.5f, 1.7f, -9), 3.1415927f},
        // The pool room's west wall, north of the opening, the hall behind it.
        {"pool", cVector3f(9, 1.7f, -4), 1.5707964f},
    };

    // Shows only the lights whose names start with the room's (all of them for null).
    void ShowLightsOf(cWorld* apWorld, const char* asRoom)
    {
        for (cLightListIterator it = apWorld->GetLightIterator(); it.HasNext();)
        {
            iLight* pLight = it.Next();
            pLight->SetVisible(asRoom == nullptr || pLight->GetName().rfind(asRoom, 0) == 0);
        }
    }

    // The hall lamp's cone, straight down half a metre north of the pillar: the floor as far
    // south of the lamp as the pillar's shadow, and as far north of it in the open.
    const cVector3f kPillarShadow(3.5f, 0, 2.8f);
    const cVector3f kPillarLit(3.5f, 0, -0.4f);
} // namespace

// Each room is lit by its own lights only: a frame at a wall between two rooms is the same
// with the other rooms' lights on and off. The hall's second shadowed lamp leaves the floor
// behind the pillar in shadow, and with ceilings and fill light no view is black.
TEST_F(DemoLevelTest, LightStaysInItsRoomAndTheHallLampShadowsThePillar)
{
    cWorld* pWorld = LoadLevel();
    ASSERT_NE(pWorld, nullptr) << mLog.Text();
    View(pWorld, kEye, kYaw, kPitch);
    std::vector<cPhase> vPhases;
    // The crates come to rest first: frames compared must not differ by what moved.
    vPhases.push_back({"settle", 180, false, nullptr, nullptr, nullptr});
    std::vector<cFrame> vAll(std::size(kWallViews)), vOwn(std::size(kWallViews));
    for (size_t i = 0; i < std::size(kWallViews); ++i)
    {
        const cWallView& view = kWallViews[i];
        vPhases.push_back({std::string(view.msRoom) + "_wall_frame", 2, true,
                           [&, view]()
                           {
                               View(pWorld, view.mvEye, view.mfYaw, 0);
                               ShowLightsOf(pWorld, nullptr);
                               // Sparks move from frame to frame.
                               for (cParticleSystem* pSystem : pWorld->GetParticleSystemList())
                                   pSystem->SetVisible(false);
                           },
                           nullptr, [&, i](const cFrame& f) { vAll[i] = f; }});
        vPhases.push_back({std::string(view.msRoom) + "_wall_own_lights_frame", 2, true,
                           [&, view]() { ShowLightsOf(pWorld, view.msRoom); }, nullptr,
                           [&, i](const cFrame& f) { vOwn[i] = f; }});
    }
    // From the player's start, looking north and a little up: the ceiling, never the clear
    // colour, fills the top of the frame.
    float fDarkestTop = -1;
    vPhases.push_back({"player_start_frame", 2, true,
                       [&]()
                       {
                           ShowLightsOf(pWorld, nullptr);
                           ASSERT_EQ(mvPlayerStarts.size(), 1u);
                           View(pWorld, mvPlayerStarts[0] + cVector3f(0, 1.7f, 0), 0, 0.3f);
                       },
                       nullptr,
                       [&](const cFrame& f)
                       {
                           fDarkestTop = 255;
                           for (int y = 0; y < kHeight / 4; ++y)
                               for (int x = 0; x < kWidth; ++x)
                                   fDarkestTop = std::min(fDarkestTop, f.Brightness(x, y, 0));
                       }});
    float fLit = -1, fShadow = -1;
    vPhases.push_back({"pillar_frame", 2, true,
                       [&]() { View(pWorld, cVector3f(0.5f, 1.7f, 4.5f), -0.74f, -0.36f); },
                       nullptr,
                       [&](const cFrame& f)
                       {
                           int lX = 0, lY = 0;
                           if (Project(kPillarLit, &lX, &lY))
                               fLit = f.Brightness(lX, lY);
                           if (Project(kPillarShadow, &lX, &lY))
                               fShadow = f.Brightness(lX, lY);
                       }});
    Play(std::move(vPhases));
    ASSERT_FALSE(HasFatalFailure());

    for (size_t i = 0; i < std::size(kWallViews); ++i)
    {
        SCOPED_TRACE(kWallViews[i].msRoom);
        // The room's own lights show the wall, and nothing from the other side adds to it.
        EXPECT_GT(vOwn[i].ShareAbove(20), 0.9f);
        EXPECT_LE(LargestDifference(vAll[i], vOwn[i]), 2);
    }
    EXPECT_GT(fDarkestTop, 10);
    EXPECT_GT(fLit, 60) << "shadow " << fShadow;
    EXPECT_LT(fShadow, fLit / 2) << "lit " << fLit;
    EXPECT_EQ(ErrorLines(), "");
    std::printf("pillar lit %.1f shadow %.1f, darkest of the top %.1f\n", fLit, fShadow,
                fDarkestTop);
}
