// The enemy base on the fixture enemy map in the booted game: the loader's variables (every
// one, the defaults, unreadable values), the state machine and its delayed messages, sight
// and hearing, a path around the wall, getting stuck and unstuck, attacks on the player,
// damage and death, and the save record through a file onto a recreated enemy.
#include "TextSearch.h"
#include "EnemyTestTypes.h"
#include "NoGameBase.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/EnemyMover.h"
#include "enemies/EnemyPathfinder.h"
#include "hud/MusicHandler.h"
#include "scene/AnimationState.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "resources/ResourceVarsObject.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/World.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cFixtureDoor;
using vyrtest::cFixtureEnemy;
using vyrtest::cFixtureEnemy_SaveData;
using vyrtest::EnemyTest;

// Ties the fixture's record to iKazEnemy_SaveData for the serializer. No field is listed between
// the two macros, so the fixture adds none of its own to the file.
VYR_SERIALIZE_BEGIN(cFixtureEnemy_SaveData, iKazEnemy_SaveData)
VYR_SERIALIZE_END(cFixtureEnemy_SaveData)

namespace
{
    // One engine step in seconds. The tests turn step counts into time with it: 60 steps are one
    // second, and step 24 times kStep is 0.4 s.
    const float kStep = 1.0f / 60.0f;
    // The player's feet after LoadEnemyMap. The distances in the sight and range cases are
    // measured from here, so moving it changes what those cases mean.
    const cVector3f kPlayerStart(0, 0, 9);

    using vyrtest::Has;

    // The enemy's angle fields hold radians, so expected values written in degrees go through this
    // first.
    float Rad(float afDeg)
    {
        return cMath::ToRad(afDeg);
    }

    // Counts messages that have arrived, which the fixture collects in mvMessages. Those still
    // waiting are in mlstMessages and are not counted, so a test usually has to step before it
    // asks.
    int CountMessages(const cFixtureEnemy* apEnemy, eKazEnemyMessage aType)
    {
        int lCount = 0;
        for (const cKazStateMessage& m : apEnemy->mvMessages)
            lCount += m.mlType == aType ? 1 : 0;
        return lCount;
    }
} // namespace

namespace vyrtest
{
    // The player's world entities go before the base class takes the map and game down, since the
    // player's body was made in the map's physics world. The checks let this run after a test that
    // stopped before the boot or before the body was made.
    void EnemyTest::TearDown()
    {
        if (gpBase && gpBase->mpPlayer && gpBase->mpPlayer->GetCharacterBody())
            gpBase->mpPlayer->DestroyWorldEntities(nullptr);
        MapTest::TearDown();
    }

    // Boots the game, loads the enemy map and puts the player in it. The order matters: the entity
    // loader must be known before the map is read, the body needs the map's physics world, and
    // placing the player needs the body. OnEnter comes last, when the player already stands in
    // place.
    cKazMap* EnemyTest::LoadEnemyMap()
    {
        BootGame();
        gpBase->mpEngine->GetResources()->AddEntityLoader(new cFixtureEnemyLoader(), false);
        mpMap = LoadMap("enemies_a.map");
        MakeCurrent(mpMap);
        gpBase->mpPlayer->CreateCharacterBody(mpMap->GetPhysicsWorld());
        PlacePlayer(kPlayerStart);
        mpMap->OnEnter(false, true);
        return mpMap;
    }

    void EnemyTest::PlacePlayer(const cVector3f& avFeet)
    {
        gpBase->mpPlayer->PlaceAt(avFeet, 0);
    }

    // Puts the enemy down and turns it towards the player in the ground plane. Tests call it again
    // after each step where the enemy's own turning or sliding must not decide the result.
    void EnemyTest::PlaceFacingPlayer(iKazEnemy* apEnemy, const cVector3f& avFeet)
    {
        iCharacterBody* pBody = apEnemy->GetCharacterBody();
        pBody->SetFeetPosition(avFeet, false);
        const cVector3f vPlayer = gpBase->mpPlayer->GetCharacterBody()->GetPosition();
        // Only x and z go in, so a height difference does not matter. The angle is negated to
        // match the sign of the body's yaw.
        pBody->SetYaw(-cMath::GetAngleFromPoints2D(cVector2f(avFeet.x, avFeet.z),
                                                   cVector2f(vPlayer.x, vPlayer.z)));
        // Brings the body's move matrix in line with the new yaw at once, rather than leaving it
        // with the old direction until some later update.
        pBody->UpdateMoveMatrix();
    }

    // Runs up to alCount steps, the map's logic first and the world after it. The callback runs
    // after both and gets the step number counted from 1, so number times kStep is the time
    // passed; returning false ends the run early.
    void EnemyTest::Steps(int alCount, const std::function<bool(int)>& aAfterStep)
    {
        for (int i = 1; i <= alCount; ++i)
        {
            mpMap->Update(kStep);
            mpMap->GetWorld()->Update(kStep);
            if (aAfterStep && !aAfterStep(i))
                return;
        }
    }
} // namespace vyrtest

//------------------------------------------------------------------
// Loader

TEST_F(EnemyTest, TheLoaderReadsEveryEntityVariableIntoItsField)
{
    // Compares the fields of enemy_full with the values of its entity file. Most wanted values
    // differ from the defaults checked in the next test, so a variable that was not read shows up
    // as a wrong number.
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetID(), 30);
    EXPECT_EQ(e->GetEntityType(), eKazEntityType_Enemy);

    // One row for each float: the variable's name for the failure text, the field as loaded, and
    // the wanted value, with angles already in radians.
    struct Case
    {
        const char* msName;
        float mfGot;
        float mfWant;
    };
    const std::vector<Case> vFloats = {
        {"Health", e->mfHealth, 80},
        {"SightRange", e->mfSightRange, 12},
        {"DarknessSightRange", e->mfDarknessSightRange, 3},
        {"HearVolume", e->mfHearVolume, 0.4f},
        {"FOV", e->mfFOV, Rad(180)},
        {"FOVXMul", e->mfFOVXMul, 0.5f},
        {"MaxRegenHealth", e->mfMaxRegenHealth, 70},
        {"RegenHealthSpeed", e->mfRegenHealthSpeed, 2},
        {"ActivationDistance", e->mfActivationDistance, 10},
        {"PlayerSearchMaxAngle", e->mfPlayerSearchMaxAngle, Rad(45)},
        {"PlayerSearchMinDistMul", e->mfPlayerSearchMinDistMul, 0.5f},
        {"PlayerSearchMaxDistMul", e->mfPlayerSearchMaxDistMul, 1.5f},
        {"PlayerSearchTime", e->mfPlayerSearchTime, 7},
        {"PlayerPatrolMaxAngle", e->mfPlayerPatrolMaxAngle, Rad(90)},
        {"PlayerPatrolMinDist", e->mfPlayerPatrolMinDist, 2},
        {"PlayerPatrolMaxDist", e->mfPlayerPatrolMaxDist, 6},
        {"Walk_ForwardSpeed", e->mfMoveForwardSpeed[0], 1.5f},
        {"Walk_BackwardSpeed", e->mfMoveBackwardSpeed[0], 0.8f},
        {"Walk_ForwardAcc", e->mfMoveForwardAcc[0], 4},
        {"Walk_ForwardDeacc", e->mfMoveForwardDeacc[0], 5},
        {"Run_ForwardSpeed", e->mfMoveForwardSpeed[1], 3.5f},
        {"Run_BackwardSpeed", e->mfMoveBackwardSpeed[1], 1.2f},
        {"Run_ForwardAcc", e->mfMoveForwardAcc[1], 6},
        {"Run_ForwardDeacc", e->mfMoveForwardDeacc[1], 7},
        {"TurnSpeedMul", e->mfTurnSpeedMul, 3},
        {"TurnMaxSpeed", e->mfTurnMaxSpeed, 4},
        {"TurnMinBreakAngle", e->mfTurnMinBreakAngle, Rad(30)},
        {"TurnBreakMul", e->mfTurnBreakMul, 0.6f},
        {"MoveSpeedAnimMul", e->mfMoveSpeedAnimMul, 0.9f},
        {"StoppedToWalkSpeed", e->mfStoppedToWalkSpeed, 0.1f},
        {"WalkToStoppedSpeed", e->mfWalkToStoppedSpeed, 0.05f},
        {"WalkToRunSpeed", e->mfWalkToRunSpeed, 2.5f},
        {"RunToWalkSpeed", e->mfRunToWalkSpeed, 2},
        {"WaterStepSpeedWalk", e->mfWaterStepSpeedWalk, 0.7f},
        {"WaterStepSpeedRun", e->mfWaterStepSpeedRun, 0.4f},
        {"WaterStepSpeedMisc", e->mfWaterStepSpeedMisc, 0.9f},
        {"NormalAttackDistance", e->mfNormalAttackDistance, 1.4f},
        {"NormalAttackDamage x", e->mNormalAttackDamage.mfMinDamage, 20},
        {"NormalAttackDamage y", e->mNormalAttackDamage.mfMaxDamage, 30},
        {"NormalAttackForce x", e->mNormalAttackDamage.mfForce, 5},
        {"NormalAttackForce y", e->mNormalAttackDamage.mfMaxImpulse, 2},
        {"BreakDoorAttackDamage x", e->mBreakDoorAttackDamage.mfMinDamage, 40},
        {"BreakDoorAttackDamage y", e->mBreakDoorAttackDamage.mfMaxDamage, 50},
        {"BreakDoorAttackForce x", e->mBreakDoorAttackDamage.mfForce, 9},
        {"BreakDoorAttackForce y", e->mBreakDoorAttackDamage.mfMaxImpulse, 4},
        {"AmbientMinTime_Idle", e->mfAmbientMinTime[1], 5},
        {"AmbientMaxTime_Idle", e->mfAmbientMaxTime[1], 10},
        {"AmbientMinTime_Alert", e->mfAmbientMinTime[2], 2},
        {"AmbientMaxTime_Alert", e->mfAmbientMaxTime[2], 4},
        {"AmbientMinTime_Hunt", e->mfAmbientMinTime[3], 1},
        {"AmbientMaxTime_Hunt", e->mfAmbientMaxTime[3], 3},
        // The walk speeds are selected after the set-up.
        {"mfForwardSpeed", e->mfForwardSpeed, 1.5f},
        {"mfForwardDeacc", e->mfForwardDeacc, 5},
    };
    for (const Case& c : vFloats)
        EXPECT_NEAR(c.mfGot, c.mfWant, 1e-5f) << c.msName;

    // Whole numbers and enum values are compared exactly. The rows carry no names, so a failure
    // prints the row's index, counted from 0.
    const std::vector<std::pair<int, int>> vInts = {
        {e->mlToughness, 3},
        {e->mlDangerMusicPrio, 4},
        {e->mlSearchMusicPrio, 5},
        {e->mlAttackMusicPrio, 6},
        {e->mNormalAttackDamage.mlStrength, 2},
        {e->mBreakDoorAttackDamage.mlStrength, 4},
        {e->mNormalAttackDamage.mDamageType, eKazDamageType_Claws},
        {e->mBreakDoorAttackDamage.mDamageType, eKazDamageType_Slash},
    };
    for (size_t i = 0; i < vInts.size(); ++i)
        EXPECT_EQ(vInts[i].first, vInts[i].second) << "int case " << i;

    // Slot 0 of the ambient sounds has no sound and stays empty, while slots 1 to 3 are idle,
    // alert and hunt. Hit slots 1 and 2 both hold the club's effects.
    const std::vector<std::pair<tString, tString>> vStrings = {
        {e->msDangerMusic, "danger.ogg"},   {e->msSearchMusic, "search.ogg"},
        {e->msAttackMusic, "attack.ogg"},   {e->msHitPS[0], "sword.ps"},
        {e->msHitSound[0], "sword.snt"},    {e->msHitPS[1], "club.ps"},
        {e->msHitSound[1], "club.snt"},     {e->msHitPS[2], "club.ps"},
        {e->msHitSound[2], "club.snt"},     {e->msHitPS[3], "dud.ps"},
        {e->msHitSound[3], "dud.snt"},      {e->msAmbientSound[0], ""},
        {e->msAmbientSound[1], "idle.snt"}, {e->msAmbientSound[2], "alert.snt"},
        {e->msAmbientSound[3], "hunt.snt"},
    };
    for (size_t i = 0; i < vStrings.size(); ++i)
        EXPECT_EQ(vStrings[i].first, vStrings[i].second) << "string case " << i;

    // The attack shape is a box of the damage size, its record holding the offset.
    ASSERT_EQ(e->mvAttackShapes.size(), 1u);
    // The record refers to the shape by its index in mvAttackShapes, and with one shape that index
    // has to be 0.
    EXPECT_EQ(e->mNormalAttackSize.mlShapeIdx, 0);
    EXPECT_NEAR((e->mNormalAttackSize.mvOffset - cVector3f(0, 0.2f, 0.8f)).Length(), 0, 1e-5f);

    // The character body.
    iCharacterBody* pBody = e->GetCharacterBody();
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(pBody->GetName(), "EnemyFixture");
    EXPECT_NEAR((pBody->GetSize() - cVector3f(0.6f, 1.8f, 0.6f)).Length(), 0, 1e-5f);
    EXPECT_FLOAT_EQ(pBody->GetMass(), 60);
    EXPECT_TRUE(pBody->GetAccurateClimbing());
    EXPECT_NEAR(pBody->GetMaxNoSlideSlopeAngle(), Rad(60), 1e-5f);
    EXPECT_FLOAT_EQ(pBody->GetMaxPushMass(), 20);
    EXPECT_FLOAT_EQ(pBody->GetPushForce(), 3);
    EXPECT_FLOAT_EQ(pBody->GetCharacterMaxPushMass(), 30);
    EXPECT_FLOAT_EQ(pBody->GetCharacterPushForce(), 4);
    EXPECT_FLOAT_EQ(pBody->GetMaxStepSize(), 0.4f);
    EXPECT_FLOAT_EQ(pBody->GetMaxStepSizeInAir(), 0.4f);
    EXPECT_FLOAT_EQ(pBody->GetStepClimbSpeed(), 1.5f);
    EXPECT_EQ(pBody->GetUserData(), e);
    // The character has a single current body, so GetBody gives it for index 0 and also for an
    // index far outside, such as 5.
    EXPECT_EQ(e->GetBody(0), pBody->GetCurrentBody());
    EXPECT_EQ(e->GetBody(5), pBody->GetCurrentBody());
    // Rotation (0, 90, 0) degrees, translation (0, 0.1, 0) less half the height.
    const cMatrixf& mtx = e->m_mtxCharBodyOffset;
    EXPECT_NEAR((mtx.GetTranslation() - cVector3f(0, 0.1f - 0.9f, 0)).Length(), 0, 1e-5f);
    // A quarter turn about y takes the x axis to -z. Testing the turned vector checks the
    // direction of the rotation as well as its size.
    EXPECT_NEAR(cMath::MatrixMul3x3(mtx, cVector3f(1, 0, 0)).z, -1, 1e-4f);

    // The map instance's variables.
    EXPECT_EQ(e->GetCallbackFunc(), "OnEnemyEvent");
    EXPECT_TRUE(e->mbDisableTriggers);
    EXPECT_TRUE(e->mbHallucination);
    EXPECT_FLOAT_EQ(e->mfHallucinationEndDist, 2.5f);

    // The origin for the save record, and the set-up.
    EXPECT_EQ(cString::GetFileName(e->msFileName), "fixture_enemy_full.ent");
    EXPECT_EQ(e->GetMeshEntity(), e->GetAttachEntity());
    EXPECT_NE(e->GetMover(), nullptr);
    EXPECT_NE(e->GetPathfinder(), nullptr);
    EXPECT_EQ(e->mvLights.size(), 1u);
    EXPECT_EQ(e->mvBillboards.size(), 1u);
    // The enemy must be in the map's list exactly once; a second entry would show as a count of 2.
    EXPECT_EQ(std::count(pMap->GetEnemyList().begin(), pMap->GetEnemyList().end(), e), 1);
}

// enemy_plain leaves the variables out and enemy_bad gives values that cannot be read. Both must
// end with the same defaults, and enemy_bad must also have its failures logged.
TEST_F(EnemyTest, MissingVariablesTakeTheirDefaultsAndUnreadableOnesAreReported)
{
    cKazMap* pMap = LoadEnemyMap();
    // Taken straight after the load, so that it holds what the loader wrote while it read the
    // enemies.
    const std::string sLog = NewLog();
    cFixtureEnemy* pPlain = Enemy(pMap, "enemy_plain");
    cFixtureEnemy* pBad = Enemy(pMap, "enemy_bad");
    ASSERT_NE(pPlain, nullptr);
    ASSERT_NE(pBad, nullptr);

    for (cFixtureEnemy* e : {pPlain, pBad})
    {
        SCOPED_TRACE(e->GetName());
        EXPECT_FLOAT_EQ(e->mfHealth, 100);
        EXPECT_EQ(e->mlToughness, 0);
        EXPECT_FLOAT_EQ(e->mfFOV, 0);
        EXPECT_FLOAT_EQ(e->mfFOVXMul, 1);
        EXPECT_FLOAT_EQ(e->mfMaxRegenHealth, 100);
        EXPECT_FLOAT_EQ(e->mfTurnSpeedMul, 1);
        EXPECT_NEAR(e->mfTurnMinBreakAngle, Rad(1), 1e-6f);
        EXPECT_FLOAT_EQ(e->mNormalAttackDamage.mfMinDamage, 0);
        EXPECT_FLOAT_EQ(e->mNormalAttackDamage.mfHitSpeed, 3);
        EXPECT_TRUE(e->mNormalAttackDamage.mbHitPlayer);
        EXPECT_EQ(e->mNormalAttackDamage.mDamageType, eKazDamageType_BloodSplat);
        EXPECT_FALSE(e->GetCharacterBody()->GetAccurateClimbing());
        EXPECT_NEAR((e->GetCharacterBody()->GetSize() - cVector3f(1, 1, 1)).Length(), 0, 1e-6f);
        // The default height is 1, and half of it is taken off, so the offset is -0.5 with no
        // translation set.
        EXPECT_NEAR((e->m_mtxCharBodyOffset.GetTranslation() - cVector3f(0, -0.5f, 0)).Length(), 0,
                    1e-6f);
        // Placed without the instance variables: their defaults, the end distance 0 rather
        // than the constructor's 3.
        EXPECT_TRUE(e->GetCallbackFunc().empty());
        EXPECT_FALSE(e->mbDisableTriggers);
        EXPECT_FALSE(e->mbHallucination);
        EXPECT_FLOAT_EQ(e->mfHallucinationEndDist, 0);
        EXPECT_TRUE(e->msAmbientSound[0].empty());
    }

    // Each message has to name both the entity and the variable, so that a mapper can find the
    // wrong value.
    for (const char* sVar : {"'Health'", "'Toughness'", "'FOV'", "'Body_Size'",
                             "'NormalAttackDamage'", "'Body_AccurateClimbing'"})
        EXPECT_TRUE(Has(sLog, std::string("Entity 'enemy_bad': variable ") + sVar)) << sVar;
    EXPECT_TRUE(Has(sLog, "Damage type 'bite' does not exist!")) << sLog;
}

// Names match whatever their case. An unknown name and an empty one both fall back to BloodSplat.
TEST(EnemyLoader, DamageTypeNamesInAnyCase)
{
    const std::vector<std::pair<tString, eKazDamageType>> vCases = {
        {"bloodsplat", eKazDamageType_BloodSplat}, {"Claws", eKazDamageType_Claws},
        {"SLASH", eKazDamageType_Slash},           {"sLaSh", eKazDamageType_Slash},
        {"bite", eKazDamageType_BloodSplat},       {"", eKazDamageType_BloodSplat},
    };
    for (const auto& c : vCases)
        EXPECT_EQ(iKazEnemyLoader::ToDamageType(c.first), c.second) << c.first;
}

// Feeds random mixes of missing and garbage values to the three readers. The enemy belongs to no
// map, so only the reading itself is under test.
TEST(EnemyLoader, HostileVariableValuesNeverLeaveTheirFieldsOutOfTheTables)
{
    vyrtest::cNoGameBase base;
    // Seeded sweep over garbage texts for every variable the shared reader knows: it reads
    // them all without crashing and keeps the enemy's tables intact.
    const char* const kNames[] = {"Health",
                                  "FOV",
                                  "Body_Size",
                                  "NormalAttackDamage",
                                  "NormalDamageType",
                                  "AmbientSound_Idle",
                                  "Walk_ForwardSpeed",
                                  "HitPS_Club",
                                  "ActivationDistance",
                                  "BreakDoorAttackForce"};
    // The texts cover an empty and a blank value, numbers too large for a float, not-a-number, too
    // many or too few components, a wrong separator, words, and a number below the smallest normal
    // float.
    const char* const kValues[] = {"",        " ",   "nan",     "1e999",    "-1e999",
                                   "1 2 3 4", "1,2", "0x10",    "\xff\xfe", "true",
                                   "1 2",     "-0",  "   7   ", "1e-40"};
    // A fixed seed makes a failing round come up again on the next run with the same library.
    srand(7);
    for (int lRound = 0; lRound < 200; ++lRound)
    {
        // Made anew in each round, and each name is set only about half the time, so that missing
        // values mix with garbage ones and nothing is left over from the round before.
        cResourceVarsObject vars;
        for (const char* sName : kNames)
            if (rand() % 2)
                vars.SetUserVariable(sName, kValues[rand() % (sizeof(kValues) / sizeof(*kValues))]);
        iKazEnemy enemy;
        iKazEnemyLoader::ReadEntityVariables(&enemy, &vars);
        iKazEnemyLoader::ReadInstanceVariables(&enemy, &vars);
        const cKazEnemyBodyVars body = iKazEnemyLoader::ReadBodyVariables(&vars, "sweep");
        // Slot 0 stands for no sound state, so no text given to the idle sound may end up in it.
        EXPECT_TRUE(enemy.msAmbientSound[0].empty());
        // Whatever the text, the type has to stay a real enum value, from 0 up to but not
        // including eKazDamageType_LastEnum.
        EXPECT_GE(enemy.mNormalAttackDamage.mDamageType, 0);
        EXPECT_LT(enemy.mNormalAttackDamage.mDamageType, eKazDamageType_LastEnum);
        (void)body.OffsetMatrix();
    }
}

//------------------------------------------------------------------
// State machine and messages

TEST_F(EnemyTest, TheFirstUpdateEntersIdleAndLeaveHandlersCanRedirect)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_plain");
    Steps(1);
    EXPECT_EQ(e->GetCurrentState(), eKazEnemyState_Idle);
    // LastEnum stands for no state: the enemy had none before its first Idle, and therefore no
    // leave event is recorded either.
    EXPECT_EQ(e->mlPreviousState, eKazEnemyState_LastEnum);
    EXPECT_EQ(e->NonUpdateEvents(), std::vector<std::string>{"enter:Idle"});

    // Asking for the current state keeps another request.
    e->ChangeState(eKazEnemyState_Wait);
    // Asking for the state the enemy is already in is ignored and does not cancel the waiting
    // request, so Wait remains the next state.
    e->ChangeState(eKazEnemyState_Idle);
    EXPECT_EQ(e->mlNextState, eKazEnemyState_Wait);

    // Leaving Wait for Hunt is redirected to Search by the Leave handler.
    e->mvEvents.clear();
    // The handler runs while the change is under way, so a request made in it replaces the target.
    // Hunt is asked for, leaving Wait asks for Search, and Hunt is not entered at all.
    e->mHook = [e](int alState, eKazEnemyStateEvent aEvent, cKazStateMessage*)
    {
        if (alState == eKazEnemyState_Wait && aEvent == eKazEnemyStateEvent_Leave)
            e->ChangeState(eKazEnemyState_Search);
        return false;
    };
    // Carries out the Wait request from above. The hook stays quiet here, since it answers only to
    // leaving Wait.
    Steps(1);
    e->ChangeState(eKazEnemyState_Hunt);
    Steps(1);
    EXPECT_EQ(e->GetCurrentState(), eKazEnemyState_Search);
    EXPECT_EQ(e->mlPreviousState, eKazEnemyState_Wait);
    EXPECT_EQ(e->NonUpdateEvents(),
              (std::vector<std::string>{"leave:Idle", "enter:Wait", "leave:Wait", "enter:Search"}));

    // A step shorter than 0.8 engine steps does nothing.
    e->mvEvents.clear();
    // 0.7 of a step is below the 0.8 limit, so not even an update event may be recorded.
    e->OnUpdate(kStep * 0.7f);
    EXPECT_TRUE(e->mvEvents.empty());
}

TEST_F(EnemyTest, ALoadedEnemyStandsOnTheFloorInItsIdleAnimation)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    // The map makes enemy_full a hallucination, so a test that wants an ordinary enemy turns this
    // off first.
    e->mbHallucination = false;
    const cVector3f vStart = e->GetCharacterBody()->GetFeetPosition();
    // The stored start position lies 0.1 above the feet, so an enemy sent home is put down
    // slightly above the floor and not in it.
    EXPECT_NEAR((e->mvStartPosition - (vStart + cVector3f(0, 0.1f, 0))).Length(), 0, 1e-4f);
    Steps(60);
    const cVector3f vFeet = e->GetCharacterBody()->GetFeetPosition();
    EXPECT_NEAR(vFeet.y, 0, 0.05f);
    // Only x and z are compared, because settling onto the floor may change the height.
    EXPECT_LT(cVector2f(vFeet.x - vStart.x, vFeet.z - vStart.z).Length(), 0.05f);
    ASSERT_NE(e->mpCurrentAnimation, nullptr);
    EXPECT_EQ(e->mpCurrentAnimation->GetName(), "Idle");
    EXPECT_TRUE(e->mpCurrentAnimation->IsActive());
    EXPECT_EQ(e->GetMover()->mlMoveState, eKazEnemyMoverState_Stopped);
}

TEST_F(EnemyTest, ResetAlertAndDeactivationKeepTheirOwnParts)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    // The map also loads enemy_full with its triggers disabled, and in that state it drops
    // messages such as sounds and sight.
    e->mbDisableTriggers = false;
    Steps(1);

    // An alert in Hunt only tells the position; in Idle it starts a search.
    e->ChangeState(eKazEnemyState_Hunt);
    Steps(1);
    e->AlertOfPlayerPresence();
    // With nothing waiting, the next state equals the current one, so Hunt here means that the
    // alert asked for no change.
    EXPECT_EQ(e->mlNextState, eKazEnemyState_Hunt);
    EXPECT_NEAR((e->mvLastKnownPlayerPos - kPlayerStart).Length(), 0, 0.05f);
    e->ChangeState(eKazEnemyState_Idle);
    Steps(1);
    e->AlertOfPlayerPresence();
    EXPECT_EQ(e->mlNextState, eKazEnemyState_Search);
    Steps(1);

    // A reset puts it home with its counters cleared; the queue and the route stay.
    cAINodeContainer* pNodes = e->GetPathfinder()->GetNodeContainer();
    // Sets up both sides of the reset: the position, sight factor, hit counter and patrol index
    // must go back, while the patrol node and the nine-second timer must stay.
    e->AddPatrolNode(pNodes->GetNodeFromName("PathNode_2"), 1, "");
    e->SendMessage(eKazEnemyMessage_TimeOut, 9, false);
    e->GetCharacterBody()->SetFeetPosition(cVector3f(6, 0, -6), false);
    e->mfFOVMul = 3;
    e->mlAttackHitCounter = 4;
    // One past the single patrol node, so only a real reset brings it to 0.
    e->mlCurrentPatrolNode = 1;
    e->ResetProperties();
    EXPECT_NEAR((e->GetCharacterBody()->GetFeetPosition() - e->mvStartPosition).Length(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(e->mfFOVMul, 1);
    EXPECT_EQ(e->mlAttackHitCounter, 0);
    EXPECT_EQ(e->mlCurrentPatrolNode, 0);
    EXPECT_EQ(e->mvPatrolNodes.size(), 1u);
    EXPECT_EQ(e->mlstMessages.size(), 1u);
    // A reset asks for Idle through the normal request, so the change itself happens at a later
    // update.
    EXPECT_EQ(e->mlNextState, eKazEnemyState_Idle);

    // Switched off, it leaves the music sets and its body and mesh go with it.
    gpBase->mpMusicHandler->AddEnemy(eKazEnemyMusic_Attack, e);
    gpBase->mpMusicHandler->AddEnemy(eKazEnemyMusic_Search, e);
    e->SetActive(false);
    EXPECT_FALSE(gpBase->mpMusicHandler->EnemyExist(eKazEnemyMusic_Attack, e));
    EXPECT_FALSE(gpBase->mpMusicHandler->EnemyExist(eKazEnemyMusic_Search, e));
    EXPECT_FALSE(e->GetCharacterBody()->IsActive());
    EXPECT_FALSE(e->GetMeshEntity()->IsVisible());
    e->SetActive(true);
    EXPECT_TRUE(e->GetCharacterBody()->IsActive());
    EXPECT_TRUE(e->GetMeshEntity()->IsVisible());
}

TEST_F(EnemyTest, DelayedMessagesArriveInTimeOrderAndEqualTimesInSendingOrder)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_plain");
    Steps(1);

    // Sent out of time order; 0.5 twice, told apart by their custom ints.
    e->SendMessage(eKazEnemyMessage_TimeOut, 1.0f, false, cVector3f(0, 0, 0), 0, 1);
    e->SendMessage(eKazEnemyMessage_TimeOut, 0.5f, false, cVector3f(0, 0, 0), 0, 2);
    e->SendMessage(eKazEnemyMessage_TimeOut_2, 0.25f, false, cVector3f(0, 0, 0), 0, 3);
    e->SendMessage(eKazEnemyMessage_TimeOut, 0.5f, false, cVector3f(0, 0, 0), 0, 4);
    std::vector<std::pair<int, int>> vArrivals; // (step, custom int)
    // The longest delay is 1 s, or 60 steps, and ten more leave room for rounding.
    Steps(70,
          [&](int alStep)
          {
              for (const cKazStateMessage& m : e->mvMessages)
                  vArrivals.push_back({alStep, m.mlCustomValue});
              // Emptied after each step, so that a message is noted only in the step it arrived
              // in.
              e->mvMessages.clear();
              return true;
          });
    ASSERT_EQ(vArrivals.size(), 4u);
    EXPECT_EQ(vArrivals[0].second, 3);
    EXPECT_EQ(vArrivals[1].second, 2);
    EXPECT_EQ(vArrivals[2].second, 4);
    EXPECT_EQ(vArrivals[3].second, 1);
    // Equal delays share one step; the sending order decides only within it.
    EXPECT_EQ(vArrivals[1].first, vArrivals[2].first);
    // 0.25 s is 15 steps. The tolerance of one and a half steps allows for an arrival one step
    // early or late.
    EXPECT_NEAR(vArrivals[0].first * kStep, 0.25f, 1.5f * kStep);
    EXPECT_NEAR(vArrivals[3].first * kStep, 1.0f, 1.5f * kStep);

    // A timer bound to Wait is dropped once the enemy is elsewhere, however long it had left;
    // one sent with no delay from a handler arrives in the same update.
    e->ChangeState(eKazEnemyState_Wait);
    Steps(1);
    // The third argument binds the timer to the current state, which is Wait. Leaving for Hunt
    // must drop it at once, not ten seconds later.
    e->SendMessage(eKazEnemyMessage_TimeOut, 10.0f, true);
    e->ChangeState(eKazEnemyState_Hunt);
    Steps(1);
    EXPECT_TRUE(e->mlstMessages.empty());
    // The hook answers only the call with state -1, so one TimeOut leads to one follow-up message.
    // That follow-up is sent while the queue is being worked through and still has to arrive in
    // the same step.
    e->mHook = [e](int alState, eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
    {
        if (alState == -1 && aEvent == eKazEnemyStateEvent_Message &&
            apMessage->mlType == eKazEnemyMessage_TimeOut)
            e->SendMessage(eKazEnemyMessage_TimeOut_2, 0, false);
        return false;
    };
    e->SendMessage(eKazEnemyMessage_TimeOut, 0, false);
    Steps(1);
    EXPECT_EQ(CountMessages(e, eKazEnemyMessage_TimeOut), 1);
    EXPECT_EQ(CountMessages(e, eKazEnemyMessage_TimeOut_2), 1);
}

TEST_F(EnemyTest, DisabledTriggersDropOutsideMessagesButNotTimersOrRange)
{
    // The filter works when a message is sent, so the queue is looked at directly without a step.
    // The bool tells whether the message may enter it.
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_plain");
    Steps(1);
    e->SetDisableTriggers(true);
    const std::vector<std::pair<eKazEnemyMessage, bool>> vCases = {
        {eKazEnemyMessage_SoundHeard, false},   {eKazEnemyMessage_SeePlayer, false},
        {eKazEnemyMessage_TakeHit, false},      {eKazEnemyMessage_PlayerOutOfRange, true},
        {eKazEnemyMessage_PlayerInRange, true}, {eKazEnemyMessage_AnimationOver, true},
        {eKazEnemyMessage_EndOfPath, true},     {eKazEnemyMessage_TimeOut, true},
    };
    for (const auto& c : vCases)
    {
        // Each case starts from an empty queue, so that its size speaks for this one message.
        e->mlstMessages.clear();
        e->SendMessage(c.first, 0, false);
        EXPECT_EQ(e->mlstMessages.size(), c.second ? 1u : 0u) << c.first;
    }
    // A disabled enemy takes nothing.
    e->mlstMessages.clear();
    // Triggers are allowed again first, so that only the disabling can be what keeps the timer
    // out.
    e->SetDisableTriggers(false);
    e->SetDisabled(true);
    e->SendMessage(eKazEnemyMessage_TimeOut, 0, false);
    EXPECT_TRUE(e->mlstMessages.empty());
}

TEST_F(EnemyTest, PatrolNodesStepWithOrWithoutLooping)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    // With no nodes the enemy counts as being at the last one and the current node is null, so
    // callers have to check the pointer before using it.
    EXPECT_TRUE(e->IsAtLastPatrolNode());
    EXPECT_EQ(e->GetCurrentPatrolNode(), nullptr);
    cAINodeContainer* pNodes = e->GetPathfinder()->GetNodeContainer();
    ASSERT_NE(pNodes, nullptr);
    e->AddPatrolNode(pNodes->GetNodeFromName("PathNode_1"), 1, "");
    e->AddPatrolNode(pNodes->GetNodeFromName("PathNode_2"), 2, "Idle");
    // With two nodes the index goes from 0 to 1. A second step without looping stays at 1, and a
    // step with looping wraps round to 0.
    e->IncCurrentPatrolNode(false);
    EXPECT_TRUE(e->IsAtLastPatrolNode());
    e->IncCurrentPatrolNode(false);
    EXPECT_EQ(e->mlCurrentPatrolNode, 1);
    EXPECT_EQ(e->GetCurrentPatrolNode()->msAnimation, "Idle");
    e->IncCurrentPatrolNode(true);
    EXPECT_EQ(e->mlCurrentPatrolNode, 0);
    e->ClearPatrolNodes();
    EXPECT_TRUE(e->mvPatrolNodes.empty());
    EXPECT_EQ(e->mlCurrentPatrolNode, 0);
}

//------------------------------------------------------------------
// Perception

TEST_F(EnemyTest, SightNeedsRangeLightAndAClearLine)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    e->mbDisableTriggers = false;
    e->mbHallucination = false;
    iLight* pLamp = pMap->GetWorld()->GetLight("enemy_lamp");
    ASSERT_NE(pLamp, nullptr);
    // A panel the test opens and closes between the enemy and the player.
    iPhysicsWorld* pPhysics = pMap->GetPhysicsWorld();
    // The panel is thin in x and 3 wide in z. Closed, at x 7, it covers z from 7.5 to 10.5 and so
    // cuts the line from the enemy at x 9 to the player at x 0; open, it stands far off at z -15.
    iPhysicsBody* pDoor =
        pPhysics->CreateBody("test_door", pPhysics->CreateBoxShape(cVector3f(0.2f, 3, 3), nullptr));
    pDoor->SetMass(0);
    const cVector3f vDoorClosed(7, 1.5f, 9), vDoorOpen(7, 1.5f, -15);
    pDoor->SetPosition(vDoorOpen);

    struct Case
    {
        const char* msName;
        cVector3f mvEnemyFeet;
        bool mbLampOn;
        bool mbDoorClosed;
        bool mbSeen;
    };
    // The enemy sees 12 in light and 3 in darkness, and the player stands at (0, 0, 9). The
    // distances are 5, 13, 8.5, 9, 9, 5 and 2.5, so the wall and door cases are within range and
    // only the obstacle can hide the player.
    const std::vector<Case> vCases = {
        {"lit, in range", cVector3f(5, 0, 9), true, false, true},
        {"lit, out of range", cVector3f(-13, 0, 9), true, false, false},
        {"behind the wall", cVector3f(0, 0, 0.5f), true, false, false},
        {"through the open door", cVector3f(9, 0, 9), true, false, true},
        {"through the closed door", cVector3f(9, 0, 9), true, true, false},
        {"dark, beyond the darkness range", cVector3f(5, 0, 9), false, false, false},
        {"dark, within the darkness range", cVector3f(2.5f, 0, 9), false, false, true},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        pLamp->SetVisible(c.mbLampOn);
        pDoor->SetPosition(c.mbDoorClosed ? vDoorClosed : vDoorOpen);
        PlacePlayer(kPlayerStart);
        PlaceFacingPlayer(e, c.mvEnemyFeet);
        // Clears what the last case left behind. An enemy that still believed it saw the player
        // would send no new SeePlayer, and a half-filled count would make it see too early.
        e->mbCanSeePlayer = false;
        e->mlPlayerInLOSCount = 0;
        e->mfLookForPlayerCount = 0;
        e->mvMessages.clear();
        // Three clear looks 0.3 s apart: seen at 0.6 s, well inside a second.
        Steps(60,
              [&](int)
              {
                  // Put back after each step, so that neither the distance nor the facing drifts
                  // during the second.
                  PlaceFacingPlayer(e, c.mvEnemyFeet);
                  return true;
              });
        EXPECT_EQ(e->mbCanSeePlayer, c.mbSeen);
        // Several looks succeed within the second, but only the change from unseen to seen sends a
        // message.
        EXPECT_EQ(CountMessages(e, eKazEnemyMessage_SeePlayer), c.mbSeen ? 1 : 0);
        if (c.mbSeen)
        {
            const cVector3f vFeet = gpBase->mpPlayer->GetCharacterBody()->GetFeetPosition();
            EXPECT_LT((e->mvLastKnownPlayerPos - vFeet).Length(), 0.05f);
        }
    }

    // Walking out of sight sends one message.
    e->mvMessages.clear();
    // The last case ended with the player in sight. At x -15 the distance is 15, beyond the range
    // of 12, and 40 steps give the enemy time for further looks.
    Steps(40,
          [&](int)
          {
              PlaceFacingPlayer(e, cVector3f(-15, 0, 9));
              return true;
          });
    EXPECT_FALSE(e->mbCanSeePlayer);
    EXPECT_EQ(CountMessages(e, eKazEnemyMessage_LostPlayer), 1);
}

// The hearing volume of enemy_full is 0.4, and the limit itself counts as heard: 0.39 is ignored,
// 0.4 and 0.9 are taken.
TEST_F(EnemyTest, HearingComparesTheLoudnessWithTheHearingVolume)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    e->mbDisableTriggers = false;
    Steps(1);
    const std::vector<std::pair<float, bool>> vCases = {{0.39f, false}, {0.4f, true}, {0.9f, true}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.first);
        e->mvHeard.clear();
        // A heard sound sends the enemy to Investigate, so it is brought back to Idle before the
        // next loudness is tried.
        e->ChangeState(eKazEnemyState_Idle);
        Steps(1);
        // The sound's place goes in the vector and its loudness in the custom float.
        e->SendMessage(eKazEnemyMessage_SoundHeard, 0, false, cVector3f(1, 0, 2), c.first, 0);
        Steps(1);
        EXPECT_EQ(e->mvHeard.size(), c.second ? 1u : 0u);
        // After one step the change may still be waiting or may already have been made, and either
        // counts as a reaction.
        EXPECT_EQ(e->mlNextState == eKazEnemyState_Investigate ||
                      e->GetCurrentState() == eKazEnemyState_Investigate,
                  c.second);
    }
}

// The cases run in order and each starts from the range state the one before left. With an
// activation distance of 10, the enemy comes into range at 10, is still in range at 14.4, is out
// at 14.6 and comes back in at 5.
TEST_F(EnemyTest, RangeMessagesUseTheActivationDistanceWithItsMargin)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    e->mbDisableTriggers = false;
    const std::vector<std::pair<float, bool>> vCases = {
        {10.0f, true}, {14.4f, true}, {14.6f, false}, {5.0f, true}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.first);
        e->GetCharacterBody()->SetFeetPosition(kPlayerStart + cVector3f(0, 0, c.first), false);
        Steps(1);
        EXPECT_EQ(e->mbPlayerInRange, c.second);
    }
    // Only changes send messages: in at 10 and again at 5, out once at 14.6, and nothing at 14.4.
    EXPECT_EQ(CountMessages(e, eKazEnemyMessage_PlayerInRange), 2);
    EXPECT_EQ(CountMessages(e, eKazEnemyMessage_PlayerOutOfRange), 1);
}

//------------------------------------------------------------------
// Moving

TEST_F(EnemyTest, AnAStarPathLeadsAroundTheWall)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    e->mbDisableTriggers = false;
    e->mbHallucination = false;
    // The player is put in a far corner, out of the enemy's way.
    PlacePlayer(cVector3f(15, 0, 15));
    Steps(1);
    cKazEnemyPathfinder* pPath = e->GetPathfinder();
    const cVector3f vGoal(0, 0, 7);
    // True means that a route through nodes was found. Without one, MoveTo gives false and the
    // enemy walks straight at the goal, as the next test relies on.
    ASSERT_TRUE(pPath->MoveTo(vGoal));
    ASSERT_GE(pPath->mlstPathNodes.size(), 2u);
    // The chain runs round the wall's end (|x| > 2), never through the wall.
    for (cAINode* pNode : pPath->mlstPathNodes)
        EXPECT_GT(std::fabs(pNode->GetPosition().x), 2.5f) << pNode->GetName();

    float fMaxSide = 0;
    bool bEnded = false;
    // At most 25 seconds; the callback ends the run at the first EndOfPath message.
    Steps(1500,
          [&](int)
          {
              const cVector3f vFeet = e->GetCharacterBody()->GetFeetPosition();
              fMaxSide = std::max(fMaxSide, std::fabs(vFeet.x));
              bEnded = CountMessages(e, eKazEnemyMessage_EndOfPath) > 0;
              return !bEnded;
          });
    ASSERT_TRUE(bEnded);
    ASSERT_EQ(CountMessages(e, eKazEnemyMessage_EndOfPath), 1);
    // The custom int of EndOfPath tells how the walk ended: 0 when the goal was reached, 1 when
    // the enemy gave up because it was stuck.
    EXPECT_EQ(e->mvMessages.back().mlCustomValue, 0);
    EXPECT_FALSE(pPath->IsMoving());
    EXPECT_GT(fMaxSide, 2.0f); // past the wall's end, not through it
    EXPECT_LT((e->GetCharacterBody()->GetFeetPosition() - vGoal).Length(), 1.3f);
    // The move animations followed the walk.
    EXPECT_NE(e->mpCurrentAnimation, nullptr);
}

// Walks the enemy into the wall without a route and follows the stuck counter until the walk is
// given up.
TEST_F(EnemyTest, ABlockedWalkIsGivenUpAfterTheStuckCounterFills)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    e->mbDisableTriggers = false;
    e->mbHallucination = false;
    PlacePlayer(cVector3f(15, 0, 15));
    Steps(1);
    // Straight at the wall with no nodes to go round it.
    cKazEnemyPathfinder* pPath = e->GetPathfinder();
    pPath->SetNodeContainer(nullptr, nullptr);
    // False only says that there is no route; the enemy still sets off in a straight line.
    EXPECT_FALSE(pPath->MoveTo(cVector3f(0, 0, 6)));
    EXPECT_TRUE(pPath->IsMoving());

    float fMaxCounter = 0;
    int lGiveUpStep = 0;
    Steps(600,
          [&](int alStep)
          {
              // The highest value is kept as the run goes on, because giving up sets the counter
              // back and the end value would no longer show it.
              fMaxCounter = std::max(fMaxCounter, e->GetMover()->mfStuckCounter);
              if (CountMessages(e, eKazEnemyMessage_EndOfPath) > 0)
              {
                  lGiveUpStep = alStep;
                  return false;
              }
              return true;
          });
    ASSERT_GT(lGiveUpStep, 0);
    EXPECT_EQ(e->mvMessages.back().mlCustomValue, 1);
    EXPECT_NEAR(fMaxCounter, 2.0f, 0.05f);
    // The enemy has to be still on its own side of the wall, not pushed through it.
    EXPECT_LT(e->GetCharacterBody()->GetFeetPosition().z, 2.8f);
    // Unstuck: the counter starts again from 0.
    EXPECT_LT(e->GetMover()->mfStuckCounter, 0.1f);

    // Free to walk away, the counter falls back.
    pPath->MoveTo(cVector3f(0, 0, -8));
    // Half filled by hand, since a free walk would not raise it. After a second and a half of
    // walking away it must have dropped.
    e->GetMover()->mfStuckCounter = 1;
    Steps(90);
    EXPECT_LT(e->GetMover()->mfStuckCounter, 1);
}

TEST_F(EnemyTest, AHeavyDoorInTheWayIsReportedOnce)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    e->mbDisableTriggers = false;
    e->mbHallucination = false;
    PlacePlayer(cVector3f(15, 0, 15));
    iPhysicsWorld* pPhysics = pMap->GetPhysicsWorld();
    iPhysicsBody* pPanel =
        pPhysics->CreateBody("panel", pPhysics->CreateBoxShape(cVector3f(2, 2, 0.3f), nullptr));
    // Far above the 20 and 30 this enemy's body is allowed to push, so the panel holds its place.
    pPanel->SetMass(1000);
    pPanel->SetPosition(cVector3f(10, 1, -8));
    cFixtureDoor* pDoor = new cFixtureDoor("door", pMap->GetFreeEntityID(), pMap);
    // The panel belongs to the door entity through this list, and so a blocked walk can be
    // reported with the door's ID.
    pDoor->mvBodies.push_back(pPanel);
    pMap->AddEntity(pDoor);

    // The walk goes along x 10 from z -11 to -4, and the panel stands across it at z -8.
    e->GetCharacterBody()->SetFeetPosition(cVector3f(10, 0, -11), false);
    Steps(1);
    cKazEnemyPathfinder* pPath = e->GetPathfinder();
    pPath->SetNodeContainer(nullptr, nullptr);
    // As an enemy type does: a blocking door ends the walk (until it is broken).
    e->mHook = [pPath](int alState, eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
    {
        if (alState == -1 && aEvent == eKazEnemyStateEvent_Message &&
            apMessage->mlType == eKazEnemyMessage_StuckAtDoor)
            pPath->Stop();
        return false;
    };
    pPath->MoveTo(cVector3f(10, 0, -4));
    Steps(400);
    // Still pressed against it while it slows, it may hear of the door once more.
    const int lStuck = CountMessages(e, eKazEnemyMessage_StuckAtDoor);
    EXPECT_GE(lStuck, 1);
    EXPECT_LE(lStuck, 2);
    EXPECT_EQ(e->mlStuckDoorID, pDoor->GetID());
    // The panel's near face is at z -8.15 and the enemy's body reaches 0.3 forward, so feet short
    // of -8.3 mean that it did not get through.
    EXPECT_LT(e->GetCharacterBody()->GetFeetPosition().z, -8.3f);
    for (const cKazStateMessage& m : e->mvMessages)
    {
        if (m.mlType == eKazEnemyMessage_StuckAtDoor)
        {
            // The message carries the place of the door in its vector, near the panel's centre.
            EXPECT_LT((m.mvCustomValue - cVector3f(10, 1, -8)).Length(), 0.5f);
        }
    }
}

// Drives the mover directly, without map steps, so that the numbers depend only on the four turn
// settings below.
TEST_F(EnemyTest, TurningSlowsNearTheGoalAndBrakesTheSpeed)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_plain");
    cKazEnemyMover* pMover = e->GetMover();
    iCharacterBody* pBody = e->GetCharacterBody();
    e->mfTurnSpeedMul = 2;
    e->mfTurnMaxSpeed = 3;
    e->mfTurnMinBreakAngle = Rad(20);
    e->mfTurnBreakMul = 0.5f;
    pBody->SetYaw(0);
    pMover->TurnToAngle(Rad(90));
    pBody->SetMoveSpeed(eCharDir_Forward, 1);
    // 90 degrees is about 1.571 rad and lies above the braking angle of 20. The factor is 1 -
    // 1.571 * 0.5, about 0.215.
    EXPECT_NEAR(pMover->CalculateSpeedMul(kStep), 1 - Rad(90) * 0.5f, 1e-4f);
    pMover->UpdateTurning(kStep);
    // The angle times the turn factor would give 1.571 * 2 = 3.14, which the maximum of 3 cuts
    // off.
    EXPECT_FLOAT_EQ(pMover->mfTurnSpeed, 3);
    // The limit of 600 steps keeps the test from hanging if the turn should not end.
    for (int i = 0; i < 600 && pMover->mbTurning; ++i)
        pMover->UpdateTurning(kStep);
    EXPECT_FALSE(pMover->mbTurning);
    EXPECT_NEAR(std::fabs(cMath::GetAngleDistanceRad(pBody->GetYaw(), Rad(90))), 0, 0.001f);
    EXPECT_FLOAT_EQ(pMover->CalculateSpeedMul(kStep), 1);
    // Below the braking angle the speed is kept.
    pMover->TurnToAngle(Rad(100));
    EXPECT_FLOAT_EQ(pMover->CalculateSpeedMul(kStep), 1);
}

//------------------------------------------------------------------
// Attacks and damage

TEST_F(EnemyTest, TheAttackStrikesThePlayerAtItsMoment)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    e->mbDisableTriggers = false;
    e->mbHallucination = false;
    // The two stand 1 apart, inside the attack distance of 1.4 that enemy_full has.
    PlacePlayer(cVector3f(5, 0, 9));
    PlaceFacingPlayer(e, cVector3f(5, 0, 8));
    Steps(1);
    const float fHealth = gpBase->mpPlayer->GetHealth();
    e->ChangeState(eKazEnemyState_AttackMeleeShort);
    int lHitStep = 0;
    Steps(120,
          [&](int alStep)
          {
              // Held in place and facing the player, so that the blow cannot miss because the
              // enemy turned or was pushed.
              PlaceFacingPlayer(e, cVector3f(5, 0, 8));
              // Only the first step with a hit is kept, which is the moment compared with the
              // animation's event below.
              if (lHitStep == 0 && e->mlAttackHitCounter > 0)
                  lHitStep = alStep;
              return true;
          });
    EXPECT_EQ(e->mlAttackHitCounter, 1);
    const float fLost = fHealth - gpBase->mpPlayer->GetHealth();
    // The damage lies between the entity file's minimum of 20 and maximum of 30, so the test
    // checks the bounds and not one value.
    EXPECT_GE(fLost, 20 - 1e-3f);
    EXPECT_LE(fLost, 30 + 1e-3f);
    // The moment is the animation's special event at 0.4 s.
    EXPECT_NEAR(lHitStep * kStep, 0.4f, 0.1f);
    EXPECT_EQ(e->GetCurrentState(), eKazEnemyState_Idle);
    EXPECT_EQ(CountMessages(e, eKazEnemyMessage_AnimationOver), 1);

    // With the player out of the shape's reach nothing is hit.
    PlacePlayer(cVector3f(5, 0, 14));
    e->ChangeState(eKazEnemyState_AttackMeleeShort);
    Steps(90);
    // The counter still holds the first attack's hit. A blow at the player 6 away would have made
    // it 2.
    EXPECT_EQ(e->mlAttackHitCounter, 1);
}

TEST_F(EnemyTest, ToughnessScalesDamageAndDeathRequestsDead)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    e->mbDisableTriggers = false;
    Steps(1);
    // Toughness 3: strength below 2 does nothing, 2 halves, 3 and more full.
    const std::vector<std::pair<int, float>> vCases = {{0, 0}, {1, 0}, {2, 5}, {3, 10}, {7, 10}};
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.first);
        // Health is set back to 80 for each strength, so that the loss belongs to this hit alone.
        e->mfHealth = 80;
        e->GiveDamage(10, c.first);
        EXPECT_FLOAT_EQ(80 - e->mfHealth, c.second);
    }
    // Regeneration stops at its cap.
    e->mfHealth = 69;
    Steps(60);
    EXPECT_FLOAT_EQ(e->mfHealth, 70);

    // The hits above may have left TakeHit messages, both arrived and waiting. Both lists are
    // emptied so that the count below speaks only for the deadly hit.
    e->mvMessages.clear();
    e->mlstMessages.clear();
    // Set to something other than None, so that the silence after death can be seen as a change.
    e->ChangeSoundState(eKazEnemySoundState_Alert);
    // Exactly the health that is left, so the enemy has to die at 0 and not only below it.
    e->GiveDamage(70, 3);
    EXPECT_FLOAT_EQ(e->mfHealth, 0);
    // Death is a state request like the others; the Dead state is entered in the steps that
    // follow.
    EXPECT_EQ(e->mlNextState, eKazEnemyState_Dead);
    EXPECT_EQ(e->mlSoundState, eKazEnemySoundState_None);
    Steps(60);
    EXPECT_EQ(e->GetCurrentState(), eKazEnemyState_Dead);
    EXPECT_EQ(CountMessages(e, eKazEnemyMessage_TakeHit), 0);
    EXPECT_FLOAT_EQ(e->mfHealth, 0); // no regeneration for the dead
    EXPECT_FALSE(e->mbPlayerInRange);
}

//------------------------------------------------------------------
// Save data

TEST_F(EnemyTest, TheSaveRecordRoundTripsWithItsQueueAndRoute)
{
    // Gathers state that is easily lost: a walk under way, a patrol at its second node, a pending
    // state change, two queued messages and some loose values. It all goes through a file and onto
    // a new enemy.
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    e->mbDisableTriggers = false;
    e->mbHallucination = false;
    PlacePlayer(cVector3f(15, 0, 15));
    Steps(1);
    cAINodeContainer* pNodes = e->GetPathfinder()->GetNodeContainer();
    ASSERT_NE(pNodes, nullptr);
    for (const char* sNode : {"PathNode_2", "PathNode_3", "PathNode_6"})
        e->AddPatrolNode(pNodes->GetNodeFromName(sNode), 1.5f, "Idle");
    e->IncCurrentPatrolNode(false);
    ASSERT_TRUE(e->GetPathfinder()->MoveTo(cVector3f(0, 0, 7)));
    // Half a second into the walk, so that what is saved is a route in use and not a fresh one.
    Steps(30);
    std::vector<int> vRoute;
    for (cAINode* pNode : e->GetPathfinder()->mlstPathNodes)
        vRoute.push_back(pNode->GetID());
    ASSERT_FALSE(vRoute.empty());

    // The step makes Hunt the current state. Search is then only requested, so the record has to
    // carry the two states separately.
    e->ChangeState(eKazEnemyState_Hunt);
    Steps(1);
    e->ChangeState(eKazEnemyState_Search); // pending at save time
    // Bound to the current state, which is still Hunt although Search is pending.
    e->SendMessage(eKazEnemyMessage_TimeOut, 5, true, cVector3f(0, 0, 0), 0, 0);
    e->SendMessage(eKazEnemyMessage_SoundHeard, 2.5f, false, cVector3f(1, 2, 3), 0.7f, 42);
    e->mfHealth = 55;
    e->mvTempPos = cVector3f(4, 5, 6);
    e->mlTempVal = 9;

    cFixtureEnemy_SaveData saved;
    e->SaveToSaveData(&saved);
    EXPECT_TRUE(saved.mvBeams.mvVector.empty());
    ASSERT_EQ(saved.mvMessages.mvVector.size(), 2u);
    const std::string sFile = mGame.File("enemy.sav");
    ASSERT_TRUE(cSerializeClass::SaveToFile(&saved, cString::To16Char(sFile), "Save"));
    cFixtureEnemy_SaveData loaded;
    ASSERT_TRUE(cSerializeClass::LoadFromFile(&loaded, cString::To16Char(sFile)));

    // Recreated from the record, as a saved map's load does it.
    pMap->DestroyEntity(e);
    // DestroyEntity leaves the removal to this call. The old enemy has to be gone before the
    // record makes one with the same ID and name.
    pMap->UpdateToBeDesotroyedEntities(false);
    ASSERT_EQ(Enemy(pMap, "enemy_full"), nullptr);
    cFixtureEnemy* pNew = dynamic_cast<cFixtureEnemy*>(loaded.CreateEntity(pMap));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetID(), 30);
    // The steps of a saved map's load in their order: the enemy's own data first, then the work
    // after the world is loaded, then what the record links to other objects.
    pNew->LoadFromSaveData(&loaded);
    pNew->AfterWorldLoad();
    pNew->SetupSaveData(&loaded);

    EXPECT_EQ(pNew->GetCurrentState(), eKazEnemyState_Hunt);
    EXPECT_EQ(pNew->mlNextState, eKazEnemyState_Search);
    EXPECT_FLOAT_EQ(pNew->mfHealth, 55);
    EXPECT_NEAR((pNew->mvTempPos - cVector3f(4, 5, 6)).Length(), 0, 1e-6f);
    EXPECT_EQ(pNew->mlTempVal, 9);
    EXPECT_FALSE(pNew->mbHallucination);
    // Created from code, without instance variables: the constructor's end distance.
    EXPECT_FLOAT_EQ(pNew->mfHallucinationEndDist, 3);
    ASSERT_EQ(pNew->mlstMessages.size(), 2u);
    const cKazStateMessage& heard = pNew->mlstMessages.back();
    EXPECT_EQ(heard.mlType, eKazEnemyMessage_SoundHeard);
    // No step has run since the message was sent, so its whole delay is still left.
    EXPECT_FLOAT_EQ(heard.mfCount, 2.5f);
    EXPECT_NEAR((heard.mvCustomValue - cVector3f(1, 2, 3)).Length(), 0, 1e-6f);
    EXPECT_FLOAT_EQ(heard.mfCustomValue, 0.7f);
    EXPECT_EQ(heard.mlCustomValue, 42);
    EXPECT_EQ(pNew->mlstMessages.front().mlState, eKazEnemyState_Hunt);

    ASSERT_EQ(pNew->mvPatrolNodes.size(), 3u);
    EXPECT_EQ(pNew->mvPatrolNodes[2].mpNode->GetName(), "PathNode_6");
    EXPECT_FLOAT_EQ(pNew->mvPatrolNodes[1].mfWaitTime, 1.5f);
    EXPECT_EQ(pNew->mlCurrentPatrolNode, 1);
    std::vector<int> vNewRoute;
    for (cAINode* pNode : pNew->GetPathfinder()->mlstPathNodes)
        vNewRoute.push_back(pNode->GetID());
    // Routes are compared by node ID and in order, so a node missing or out of place would show.
    EXPECT_EQ(vNewRoute, vRoute);
    EXPECT_TRUE(pNew->GetPathfinder()->IsMoving());

    // The pending change runs at the first check, without a second Enter for Hunt.
    pNew->mvEvents.clear();
    Steps(1);
    // Hunt was restored and not entered anew, so its first event is the leave.
    EXPECT_EQ(pNew->NonUpdateEvents(), (std::vector<std::string>{"leave:Hunt", "enter:Search"}));
}

// Damages a good record in four places and loads it onto the same enemy: an unknown node, no
// lights, no billboards and an unknown animation. What remains usable must be restored, and the
// rest must be skipped.
TEST_F(EnemyTest, ARecordWithMissingNodesOrShortListsRestoresWhatItHas)
{
    cKazMap* pMap = LoadEnemyMap();
    cFixtureEnemy* e = Enemy(pMap, "enemy_full");
    cAINodeContainer* pNodes = e->GetPathfinder()->GetNodeContainer();
    ASSERT_NE(pNodes, nullptr);
    for (const char* sNode : {"PathNode_2", "PathNode_3", "PathNode_6"})
        e->AddPatrolNode(pNodes->GetNodeFromName(sNode), 1, "");
    cFixtureEnemy_SaveData saved;
    e->SaveToSaveData(&saved);
    ASSERT_EQ(saved.mvLights.mvVector.size(), 1u);
    ASSERT_EQ(saved.mvBillboards.mvVector.size(), 1u);

    // The middle node is gone from the map; the record was written for a file without the
    // light and the billboard.
    saved.mvPatrolNodes.mvVector[1].mlNodeId = 999;
    // Released, not only emptied: nothing of the old records is left to read.
    std::vector<cEngineLight_SaveData>().swap(saved.mvLights.mvVector);
    std::vector<cEngineBillboard_SaveData>().swap(saved.mvBillboards.mvVector);
    saved.msCurrentAnimName = "NoSuchAnimation";
    iLight* pLight = e->mvLights[0];
    // Kept to show that a light without a record stays as it is and is not set to a default.
    const cColor lightColor = pLight->GetDiffuseColor();
    // The enemy's own route is removed first, so that the nodes found afterwards can only come
    // from the record.
    e->ClearPatrolNodes();
    // Throws away what was logged so far, so that the log read below holds only this load.
    NewLog();
    e->LoadFromSaveData(&saved);
    e->SetupSaveData(&saved);
    const std::string sLog = NewLog();

    // The unknown node is left out and the others close up in their order, so PathNode_6 moves
    // from index 2 to 1.
    ASSERT_EQ(e->mvPatrolNodes.size(), 2u);
    EXPECT_EQ(e->mvPatrolNodes[0].mpNode->GetName(), "PathNode_2");
    EXPECT_EQ(e->mvPatrolNodes[1].mpNode->GetName(), "PathNode_6");
    EXPECT_TRUE(Has(sLog, "Could not find patrol node id: 999 for 'enemy_full'!")) << sLog;
    EXPECT_TRUE(Has(sLog, "Enemy 'enemy_full': the save holds 0 of its 1 lights")) << sLog;
    EXPECT_TRUE(Has(sLog, "Enemy 'enemy_full': the save holds 0 of its 1 billboards")) << sLog;
    EXPECT_EQ(pLight->GetDiffuseColor(), lightColor);
    // A saved animation name the mesh does not know leaves the enemy without a current animation,
    // so code that uses this pointer must allow for null.
    EXPECT_EQ(e->mpCurrentAnimation, nullptr);
}
