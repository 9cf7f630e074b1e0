// The creatures saved and made again from their records through a file, as a saved map brings
// them back: the bug's and the spider's movement and state, the emotion stone's texts and the
// character's wakefulness, head and follow area (found again though the character was made
// without its instance variables). And every creature kind fed a seeded sweep of hostile entity
// and instance variables: it loads, keeps only finite numbers and moves without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "CritterRoom.h"
#include "HostileVars.h"
#include "MapTestFixture.h"
#include "Mutation.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "resources/ResourceVarsObject.h"
#include "scene/World.h"
#include "specialprops/Prop_Critter_Bug.h"
#include "specialprops/Prop_Critter_Spider.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cCritterRoom;
using vyrtest::MapTest;

namespace
{
    const float kStep = 1.0f / 60.0f;

    // The tolerance bounds the length of the whole difference, not each component: offsets of
    // 0.00008 on two axes give about 0.000113 and fail at the default. A NaN difference fails too,
    // since the comparison is then false.
    bool Near(const cVector3f& avA, const cVector3f& avB, float afTolerance = 1e-4f)
    {
        return (avA - avB).Length() <= afTolerance;
    }

    // The prop's record through a file; the prop gone and made again from the record in a
    // saved map's order (the current map's load runs no after-load set-up). Null on failure.
    template <class tProp, class tRecord>
    tProp* RoundTrip(cKazMap* apMap, tProp* apProp, const std::string& asFile)
    {
        // Two separate records are used so that the new prop can only get what really went through
        // the file. Reusing the saved one would hide a field that is never written or read.
        tRecord saved;
        apProp->SaveToSaveData(&saved);
        tRecord loaded;
        // A failed save skips the load, and both failures return before the prop is destroyed, so
        // the map still holds the old one.
        if (!cSerializeClass::SaveToFile(&saved, cString::To16Char(asFile), "Save") ||
            !cSerializeClass::LoadFromFile(&loaded, cString::To16Char(asFile)))
            return nullptr;
        // From here on apProp must not be used. Callers keep the returned pointer and copy
        // beforehand whatever they want to compare with the old prop.
        apMap->DestroyEntity(apProp);
        apMap->UpdateToBeDesotroyedEntities(false);
        // The cast gives null both when nothing was made and when the record made an entity of
        // another type. The old prop is already gone in either case.
        tProp* pNew = dynamic_cast<tProp*>(loaded.CreateEntity(apMap));
        if (pNew == nullptr)
            return nullptr;
        // AfterWorldLoad is not called here, so whatever the tests find in the new prop has to
        // come from its creation and these two calls, run in this order on the same record.
        pNew->LoadFromSaveData(&loaded);
        pNew->SetupSaveData(&loaded);
        return pNew;
    }

    // Runs fixed steps of a sixtieth of a second, so 30 steps are half a second and 120 are two
    // seconds. In each step the map goes before its world.
    void StepMap(cKazMap* apMap, int alSteps)
    {
        for (int i = 0; i < alSteps; ++i)
        {
            apMap->Update(kStep);
            apMap->GetWorld()->Update(kStep);
        }
    }
} // namespace

TEST(CreatureSave, TheBugAndTheSpiderComeBackMovingAsTheyWere)
{
    cCritterRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();
    cKazMap* pMap = cCritterRoom::Map();
    // The half second passes before the values below are written. No step runs between writing and
    // saving, so the updates can't change what the checks expect.
    StepMap(pMap, 30);

    cKazCritter_Bug* pBug = cCritterRoom::Prop<cKazCritter_Bug>("bug_1");
    cKazCritter_Spider* pSpider = cCritterRoom::Prop<cKazCritter_Spider>("spider_1");
    ASSERT_NE(pBug, nullptr);
    ASSERT_NE(pSpider, nullptr);
    // Values no fresh critter has.
    pBug->mvVel = cVector3f(0.1f, 0, -0.2f);
    pBug->mvGravityVel = cVector3f(0, -0.5f, 0);
    pBug->mvSwarmPoint = cVector3f(-4, 0, 6);
    // Tilted away from straight up but still of unit length: 0.64 + 0.36 = 1.
    pBug->mvGroundNormal = cVector3f(0, 0.8f, 0.6f);
    pBug->mbColliding = true;
    pBug->mfPlaySoundCount = 1.75f;

    pSpider->mlState = eKazSpiderState_Flee;
    pSpider->mfFallingCount = 0.3f;
    pSpider->mfNewGroundNormalCount = 0.15f;
    pSpider->mbOnGround = true;
    pSpider->mfMaxSpeed = 2.25f;
    pSpider->mfCount = 0.65f;
    pSpider->mfPlaySoundCount = 1.25f;
    pSpider->mlAnimState = 1;
    pSpider->mbUpdateAnimation = false;

    // Each prop has its own file and its own record type. Both are made again before the first
    // check, and no step runs in between, so the checks see the restored values before any update
    // touches them.
    cKazCritter_Bug* pNewBug = RoundTrip<cKazCritter_Bug, cKazCritter_Bug_SaveData>(
        pMap, pBug, game.mGame.File("bug.sav"));
    cKazCritter_Spider* pNewSpider = RoundTrip<cKazCritter_Spider, cKazCritter_Spider_SaveData>(
        pMap, pSpider, game.mGame.File("spider.sav"));
    ASSERT_NE(pNewBug, nullptr) << game.mGame.LogText();
    ASSERT_NE(pNewSpider, nullptr) << game.mGame.LogText();

    EXPECT_TRUE(Near(pNewBug->mvVel, cVector3f(0.1f, 0, -0.2f)));
    EXPECT_TRUE(Near(pNewBug->mvGravityVel, cVector3f(0, -0.5f, 0)));
    EXPECT_TRUE(Near(pNewBug->mvSwarmPoint, cVector3f(-4, 0, 6)));
    EXPECT_TRUE(Near(pNewBug->mvGroundNormal, cVector3f(0, 0.8f, 0.6f)));
    EXPECT_TRUE(pNewBug->mbColliding);
    EXPECT_FLOAT_EQ(pNewBug->mfPlaySoundCount, 1.75f);
    // Stops the test here if there is no body, because the loop further down reads mvBodies[0]
    // without asking.
    ASSERT_FALSE(pNewBug->mvBodies.empty());

    EXPECT_EQ(pNewSpider->mlState, eKazSpiderState_Flee);
    EXPECT_FLOAT_EQ(pNewSpider->mfFallingCount, 0.3f);
    EXPECT_FLOAT_EQ(pNewSpider->mfNewGroundNormalCount, 0.15f);
    EXPECT_TRUE(pNewSpider->mbOnGround);
    EXPECT_FLOAT_EQ(pNewSpider->mfMaxSpeed, 2.25f);
    EXPECT_FLOAT_EQ(pNewSpider->mfCount, 0.65f);
    EXPECT_FLOAT_EQ(pNewSpider->mfPlaySoundCount, 1.25f);
    EXPECT_EQ(pNewSpider->mlAnimState, 1);
    EXPECT_FALSE(pNewSpider->mbUpdateAnimation);
    ASSERT_FALSE(pNewSpider->mvBodies.empty());

    // Both go on about their business on the floor.
    StepMap(pMap, 120);
    // The casts to the common base give the braced list a single element type, so one loop can
    // check both critters.
    for (iKazProp_CritterBase* p : {static_cast<iKazProp_CritterBase*>(pNewBug),
                                    static_cast<iKazProp_CritterBase*>(pNewSpider)})
    {
        const cVector3f vPos = p->mvBodies[0]->GetWorldPosition();
        EXPECT_TRUE(std::isfinite(vPos.x) && std::isfinite(vPos.y) && std::isfinite(vPos.z));
        // A critter that dropped through the floor or was thrown upward during the two seconds
        // would leave this band of heights.
        EXPECT_GT(vPos.y, -0.1f) << p->GetName();
        EXPECT_LT(vPos.y, 1.0f) << p->GetName();
    }
    game.mGame.Shutdown();
}

TEST(CreatureSave, TheStoneKeepsItsTextsAndTheCharacterItsStateAndFollowArea)
{
    cCritterRoom game;
    ASSERT_TRUE(game.BootIntoStonesAndCharacters()) << game.mGame.LogText();
    game.mGame.Run(600, [](int) { return !cCritterRoom::AtMap("critters_b"); });
    // Run can also end because its limit of 600 is used up, so the map change is confirmed before
    // anything is looked up.
    ASSERT_TRUE(cCritterRoom::AtMap("critters_b")) << game.mGame.LogText();
    // Fetched only after the change of map, because the props below belong to critters_b and not
    // to the map the game started in.
    cKazMap* pMap = cCritterRoom::Map();

    cKazProp_EmotionStone* pStone = cCritterRoom::Prop<cKazProp_EmotionStone>("stone_full");
    cKazProp_NPC* pNPC = cCritterRoom::Prop<cKazProp_NPC>("npc_1");
    ASSERT_NE(pStone, nullptr);
    ASSERT_NE(pNPC, nullptr);
    // The area has to be linked before the save. Otherwise the comparison of area pointers at the
    // end could pass with null on both sides.
    ASSERT_NE(pNPC->mpFollowPlayerArea, nullptr);
    // Kept as a copy, since the stone is destroyed in the round trip. The check that it isn't
    // empty keeps the later comparison from passing on two empty texts.
    const tWString sFocus = pStone->GetFocusText();
    ASSERT_FALSE(sFocus.empty());
    // Called before the fields are written directly, so nothing it does to the character can
    // overwrite them.
    pNPC->SetAwake(false, false);
    pNPC->mfHeadAngle = 0.4f;
    // The two flags get opposite values, so a record that mixed them up would fail both checks.
    pNPC->mbFollowPlayer = false;
    pNPC->mbPlayerIsInArea = true;

    // Made again without instance variables, the record alone gives texts and area.
    cKazProp_EmotionStone* pNewStone =
        RoundTrip<cKazProp_EmotionStone, cKazProp_EmotionStone_SaveData>(
            pMap, pStone, game.mGame.File("stone.sav"));
    cKazProp_NPC* pNewNPC =
        RoundTrip<cKazProp_NPC, cKazProp_NPC_SaveData>(pMap, pNPC, game.mGame.File("npc.sav"));
    ASSERT_NE(pNewStone, nullptr) << game.mGame.LogText();
    ASSERT_NE(pNewNPC, nullptr) << game.mGame.LogText();

    EXPECT_EQ(pNewStone->msDescCat, "Emotion");
    EXPECT_EQ(pNewStone->msDescEntry, "StoneDesc");
    EXPECT_EQ(pNewStone->msTextCat, "Emotion");
    EXPECT_EQ(pNewStone->msTextEntry, "Stone");
    EXPECT_EQ(pNewStone->msSound, "fixture_critter_noise.snt");
    EXPECT_EQ(pNewStone->GetFocusText(), sFocus);

    EXPECT_FALSE(pNewNPC->IsAwake());
    EXPECT_FLOAT_EQ(pNewNPC->mfHeadAngle, 0.4f);
    EXPECT_FALSE(pNewNPC->mbFollowPlayer);
    EXPECT_TRUE(pNewNPC->mbPlayerIsInArea);
    EXPECT_EQ(pNewNPC->msFollowPlayerArea, "npc_area");
    // The area itself was never destroyed, so the new character must point at the very entity the
    // map finds under that name. A pointer can't come through a file, so it has to be looked up
    // again from the saved name.
    EXPECT_EQ(pNewNPC->mpFollowPlayerArea,
              pMap->GetEntityByName("npc_area", eKazEntityType_LastEnum, -1));
    game.mGame.Shutdown();
}

//------------------------------------------------------------------
// Hostile variables

namespace
{
    // Numbers of each kind a variable may be read as, and texts that must stay texts.
    const std::vector<std::string> kHostile = {"nan",
                                               "nan nan",
                                               "1 inf",
                                               "inf",
                                               "1 2 3 4",
                                               "-inf",
                                               "2 3",
                                               "1e39",
                                               "true",
                                               "-1e39",
                                               "0.5",
                                               "-7",
                                               "\"); Crash(\"",
                                               "0",
                                               "../../etc/passwd",
                                               "abc",
                                               std::string(3000, 'x'),
                                               "",
                                               "1e-30",
                                               "99999999999999999999"};

    // One row of the sweep. The file variables are written into a generated entity file, while the
    // instance variables are handed over when the entity is created.
    struct cCreatureKind
    {
        const char* msFixture; // the fixture entity file whose model is used
        const char* msType;
        std::vector<const char*> mvFileVars;
        std::vector<const char*> mvInstanceVars;
    };

    const std::vector<const char*> kCritterVars = {"Health",
                                                   "DeathEntity",
                                                   "DeathPS",
                                                   "DeathSound",
                                                   "AttackSizeRadius",
                                                   "AttackOffset",
                                                   "AttackDamageMinMax",
                                                   "AttackForce",
                                                   "AttackStrength",
                                                   "AttackHitSound",
                                                   "MeshOffsetPos",
                                                   "MeshOffsetRot",
                                                   "MeshOffsetScale",
                                                   "LowersSanityNearby",
                                                   "UseRayCollision"};

    // The first list is taken by value, so adding to it leaves the shared critter list unchanged
    // for the next kind.
    std::vector<const char*> Join(std::vector<const char*> avA,
                                  std::initializer_list<const char*> avB)
    {
        avA.insert(avA.end(), avB.begin(), avB.end());
        return avA;
    }

    // Built once, on the first call. The order of kinds and of their variables matters: all kinds
    // of one seed draw from the same generator, so adding a variable shifts the values of
    // everything drawn after it.
    const std::vector<cCreatureKind>& Kinds()
    {
        static const std::vector<cCreatureKind> kKinds = {
            {"fixture_spider.ent",
             "CritterSpider",
             Join(kCritterVars,
                  {"MaxIdleSpeed", "MaxHuntSpeed", "HitSound", "IdleSound", "IdleSoundRandMinMax",
                   "AttackSound", "AttackPlayerDistMinMax", "HuntPlayerDist", "HuntTimeMinMax",
                   "MoveTimeMinMax", "IdleTimeMinMax"}),
             {}},
            {"fixture_bug.ent",
             "CritterBug",
             Join(kCritterVars,
                  {"MaxSpeed", "MaxSpeedNormal", "MaxSpeedAfraid", "Gravity", "PlayerFleeDistance",
                   "FleeMul", "BackToSpawnPointMul", "WanderCircleRadius", "WanderCircleDist",
                   "HasRandomPauses", "RandomPauseTimeMinMax", "RandomMoveTimeMinMax",
                   "NormalSound", "NormalSoundRandMinMax", "ScaredSound", "ScaredSoundRandMinMax"}),
             {}},
            {"fixture_npc.ent",
             "NPC",
             {"MoveHeadBones", "MoveHeadBoneMuls", "HeadMoveSpeedMul", "HeadMoveMaxSpeed",
              "MaxHeadAngle"},
             {"FollowPlayerArea", "Awake"}},
            {"fixture_stone.ent",
             "EmotionStone",
             {"MaxFocusDistance"},
             {"DescCat", "DescEntry", "TextCat", "TextEntry", "Sound"}},
        };
        return kKinds;
    }

    // The fixture's model part with the kind's variables set to hostile values from the seed.
    std::string HostileEntityFile(const cCreatureKind& aKind, vyrtest::cSeededRng& aRng)
    {
        const std::string sFixture = vyrtest::ReadFile(std::string(VYR_CONTENT_DIR) +
                                                       "/test/game/critters/" + aKind.msFixture);
        const size_t lVars = sFixture.find("<UserDefinedVariables");
        // The empty text makes the caller's assertion fail. Without this check the whole fixture
        // would be copied and a second block of variables put after its end.
        if (lVars == std::string::npos)
            return "";
        // Only what precedes the fixture's variables is kept, so none of its own values remain to
        // stand in for a hostile one.
        std::string sOut = sFixture.substr(0, lVars) + "<UserDefinedVariables EntityType=\"" +
                           aKind.msType + "\" EntitySubType=\"\">\n";
        sOut += vyrtest::HostileVarLines(aKind.mvFileVars, kHostile, aRng);
        // The cut also removed the closing tags, so they are written again here.
        return sOut + "</UserDefinedVariables>\n</Entity>\n";
    }

    using vyrtest::Finite;

    // What each kind keeps is made of finite numbers; an empty text when so.
    std::string CheckKept(iKazEntity* apEntity)
    {
        // The casts are separate tests and not alternatives: a spider or bug passes through this
        // shared part and then its own. An emotion stone matches none of them and gives the empty
        // text, so for it the sweep only shows that it loads and runs.
        if (auto* pCritter = dynamic_cast<iKazProp_CritterBase*>(apEntity))
        {
            if (!Finite({pCritter->mfAttackSizeRadius}) || !Finite(pCritter->mvAttackOffset) ||
                !Finite(pCritter->mvAttackDamageMinMax) || !Finite(pCritter->mvAttackForce) ||
                !Finite(pCritter->mvVel) || !Finite(pCritter->mvGravityVel))
                return "critter numbers";
            // Checked apart from the fields, as a body could have been moved to a position that
            // isn't finite while the numbers kept now are all finite.
            for (iPhysicsBody* pBody : pCritter->mvBodies)
                if (!Finite(pBody->GetWorldPosition()))
                    return "critter body position";
        }
        if (auto* pSpider = dynamic_cast<cKazCritter_Spider*>(apEntity))
        {
            if (!Finite({pSpider->mfMaxIdleSpeed, pSpider->mfMaxHuntSpeed, pSpider->mfMaxSpeed,
                         pSpider->mfHuntPlayerDist}) ||
                !Finite(pSpider->mvIdleSoundRandMinMax) ||
                !Finite(pSpider->mvAttackPlayerDistMinMax) || !Finite(pSpider->mvMoveTimeMinMax) ||
                !Finite(pSpider->mvIdleTimeMinMax) || !Finite(pSpider->mvHuntTimeMinMax))
                return "spider numbers";
            // The last enum value is itself out of range, so a state equal to it is reported.
            if (pSpider->mlState < 0 || pSpider->mlState >= eKazSpiderState_LastEnum)
                return "spider state";
        }
        if (auto* pBug = dynamic_cast<cKazCritter_Bug*>(apEntity))
        {
            if (!Finite({pBug->mfMaxSpeed, pBug->mfMaxSpeedNormal, pBug->mfMaxSpeedAfraid,
                         pBug->mfGravity, pBug->mfPlayerFleeDistance, pBug->mfFleeMul,
                         pBug->mfWanderCircleRadius, pBug->mfWanderCircleDist}) ||
                !Finite(pBug->mvRandomPauseTimeMinMax) || !Finite(pBug->mvRandomMoveTimeMinMax) ||
                !Finite(pBug->mvNormalSoundRandMinMax) || !Finite(pBug->mvScaredSoundRandMinMax))
                return "bug numbers";
        }
        if (auto* pNPC = dynamic_cast<cKazProp_NPC*>(apEntity))
        {
            if (!Finite({pNPC->mfHeadMoveSpeedMul, pNPC->mfHeadMoveMaxSpeed, pNPC->mfMaxHeadAngle,
                         pNPC->mfHeadAngle}))
                return "character numbers";
            for (const cKazProp_NPC_HeadMoveBone& bone : pNPC->mvHeadMoveBones)
                if (!Finite({bone.mfMul}) || !Finite(bone.mvAxis))
                    return "character head bone";
        }
        return "";
    }
} // namespace

namespace
{
    // The player's body stands in the sweep map, for the critters that measure their way to it.
    class CreatureSweepTest : public MapTest
    {
    protected:
        void TearDown() override
        {
            // Each link is tested because this also runs after an assertion stopped the test
            // early, possibly before the game was booted or the body made. The body goes first,
            // while the map's physics world it was made in still exists.
            if (gpBase && gpBase->mpPlayer && gpBase->mpPlayer->GetCharacterBody())
                gpBase->mpPlayer->DestroyWorldEntities(nullptr);
            MapTest::TearDown();
        }
    };
} // namespace

TEST_F(CreatureSweepTest, EveryCreatureKindKeepsOnlyUsableValuesFromHostileVariables)
{
    // Twelve seeds for four kinds make 48 entity files, each meant to be placed once.
    const int kSeeds = 12;
    AddMap("creature_sweep/creature_sweep.map",
           "<Area Name=\"sweep_area\" ID=\"1\" AreaType=\"Script\" WorldPos=\"0 1 0\" "
           "Rotation=\"0 0 0\" Scale=\"4 2 4\" />\n",
           "");
    for (int lSeed = 0; lSeed < kSeeds; ++lSeed)
    {
        // Fixed seeds make a failure repeatable. The files use 3000 to 3011 and the instance
        // variables 5000 to 5011, so the two sets of draws never start from the same seed.
        vyrtest::cSeededRng rng(3000 + lSeed);
        for (const cCreatureKind& kind : Kinds())
        {
            const std::string sText = HostileEntityFile(kind, rng);
            ASSERT_FALSE(sText.empty()) << kind.msFixture;
            // The name, such as CritterBug_3.ent, must match the one put together in the creation
            // loop below, which asks for the file by it.
            mGame.Write("testmaps/creature_sweep/" + std::string(kind.msType) + "_" +
                            std::to_string(lSeed) + ".ent",
                        sText);
        }
    }
    BootGame();
    cResources* pResources = gpBase->mpEngine->GetResources();
    // The names given to these two loaders are the types written into the generated files, so they
    // have to be registered before the entities are created.
    pResources->AddEntityLoader(new cKazPropLoader_EmotionStone("EmotionStone"), false);
    pResources->AddEntityLoader(new cKazPropLoader_NPC("NPC"), false);
    cKazMap* pMap = LoadMap("creature_sweep.map");
    ASSERT_NE(pMap, nullptr);
    MakeCurrent(pMap);
    gpBase->mpPlayer->CreateCharacterBody(pMap->GetPhysicsWorld());
    // Critters are only updated within 15 m of the player's feet. The farthest starting spot, at x
    // 1.5 and z -1.5, is about 4.7 m from here, so all of them begin in range.
    gpBase->mpPlayer->PlaceAt(cVector3f(0, 0, 3), 0);

    // Starts well above the ID 1 of the map's area, so no creature shares it.
    int lID = 100;
    std::vector<std::pair<iKazEntity*, std::string>> vMade;
    for (int lSeed = 0; lSeed < kSeeds; ++lSeed)
    {
        vyrtest::cSeededRng rng(5000 + lSeed);
        for (const cCreatureKind& kind : Kinds())
        {
            const std::string sName = std::string(kind.msType) + "_" + std::to_string(lSeed);
            cResourceVarsObject vars;
            // The critter kinds list no instance variables, so they draw nothing here and get an
            // empty set.
            for (const char* sVar : kind.mvInstanceVars)
                vars.AddVarString(sVar, rng.Pick(kHostile));
            // Seeds fill a grid four wide and a metre apart: seed 7 gives x = 3 - 1.5 = 1.5 and z
            // = 1 - 1.5 = -0.5, the division being a whole-number one. The four kinds of one seed
            // share a spot.
            cMatrixf mtx = cMath::MatrixTranslate(cVector3f(
                static_cast<float>(lSeed % 4) - 1.5f, 0.3f, static_cast<float>(lSeed / 4) - 1.5f));
            gpBase->mpMapBeingLoaded = pMap;
            // Cleared before each creation, so a refused file leaves null. Otherwise the previous
            // creature would be taken for this one and listed again under the wrong name.
            pMap->SetLatestEntity(nullptr);
            pMap->GetWorld()->CreateEntity(sName, mtx, sName + ".ent", lID++, true,
                                           cVector3f(1, 1, 1), &vars, false);
            gpBase->mpMapBeingLoaded = nullptr;
            iKazEntity* pEntity = pMap->GetLatestEntity();
            // A file its loader refuses makes nothing; that is allowed, a crash is not.
            if (pEntity)
                vMade.emplace_back(pEntity, sName);
        }
    }
    // If every file were refused, the loops below would have nothing to check and the test would
    // pass without testing anything.
    ASSERT_FALSE(vMade.empty());
    // Runs once all creatures exist, so each one's set-up finds the whole map in place.
    for (auto& made : vMade)
        made.first->AfterWorldLoad();
    // Checked before the first step as well, so the message tells a bad value kept at loading from
    // one that arose while moving.
    for (auto& made : vMade)
        EXPECT_EQ(CheckKept(made.first), "") << made.second << " as loaded";

    for (int i = 0; i < 120; ++i)
    {
        pMap->Update(kStep);
        pMap->GetWorld()->Update(kStep);
    }
    for (auto& made : vMade)
    {
        // Found again by name, because the pointer kept from creation may belong to a creature
        // destroyed during the steps.
        iKazEntity* pEntity = pMap->GetEntityByName(made.second, eKazEntityType_LastEnum, -1);
        // A critter may die of its own hostile health; what is left must be sound.
        if (pEntity)
        {
            EXPECT_EQ(CheckKept(pEntity), "") << made.second << " after two seconds";
        }
    }
}
