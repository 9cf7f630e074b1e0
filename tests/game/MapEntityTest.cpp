// The map's entity registry: look-ups by name and ID with their type tests, the IDs it hands
// out, and the queue through which entities are deleted.
#include <gtest/gtest.h>

#include <set>

#include "EntityTestTypes.h"
#include "MapTestFixture.h"
#include "core/KazBase.h"
#include "map/Area_Script.h"
#include "scene/MeshEntity.h"
#include "scene/World.h"
#include "NoGameBase.h"

using namespace vyr;
using vyrtest::cTestEntity;
using vyrtest::MapTest;

TEST(MapRegistry, NamesMatchInAnyCaseAndTheFirstMatchAloneIsTypeTested)
{
    vyrtest::cNoGameBase base;
    cKazMap map("registry");
    // Both entities get ID 3 on purpose, for the look-ups by ID further down. The test hands them
    // to the map through AddEntity and does not delete them itself.
    cTestEntity* pDoor = new cTestEntity("door_1", 3, &map);
    cKazArea_Script* pArea = new cKazArea_Script("Area", 3, &map);
    map.AddEntity(pDoor);
    map.AddEntity(pArea);
    EXPECT_EQ(map.GetLatestEntity(), pArea);

    // eKazEntityType_LastEnum asks for any type and -1 for any sub type, so here the name alone
    // decides.
    EXPECT_EQ(map.GetEntityByName("Door_1", eKazEntityType_LastEnum, -1), pDoor);
    EXPECT_EQ(map.GetEntityByName("DOOR_1", eKazEntityType_Prop, -1), pDoor);
    // The name is found, but the entity is a prop. The answer is then null, which callers must
    // expect even for a name that exists.
    EXPECT_EQ(map.GetEntityByName("door_1", eKazEntityType_Area, -1), nullptr);
    EXPECT_EQ(map.GetEntityByName("area", eKazEntityType_Area, eKazAreaType_Script), pArea);
    EXPECT_EQ(map.GetEntityByName("area", eKazEntityType_Area, eKazAreaType_Sticky), nullptr);
    EXPECT_EQ(map.GetEntityByName("nobody", eKazEntityType_LastEnum, -1), nullptr);

    // Both have ID 3: only the first registered is looked at.
    EXPECT_EQ(map.GetEntityByID(3, eKazEntityType_LastEnum, -1), pDoor);
    // The area would fit this type, yet the prop with the same ID was registered first and fails
    // the test, so the area is not reached.
    EXPECT_EQ(map.GetEntityByID(3, eKazEntityType_Area, -1), nullptr);
    EXPECT_EQ(map.GetEntityByID(4, eKazEntityType_LastEnum, -1), nullptr);
    EXPECT_TRUE(map.EntityExists(pArea));

    // The iterator gives the entities in the order they were added.
    cKazEntityIterator it = map.GetEntityIterator();
    EXPECT_EQ(it.Next(), pDoor);
    EXPECT_EQ(it.Next(), pArea);
    EXPECT_FALSE(it.HasNext());
}

TEST(MapRegistry, AnIDIsNeverHandedOutTwiceNorAfterItsEntityWasRemoved)
{
    vyrtest::cNoGameBase base;
    struct
    {
        // IDs of the entities added first, in this order.
        std::vector<int> mvLoaded;
        // Those of them destroyed again before a new ID is asked for.
        std::vector<int> mvRemoved;
        // What successive calls of GetFreeEntityID must give: one more than the highest ID the map
        // has seen, so gaps stay open. Loaded 3 and 4 give 5, not 0. Loaded 0, 1, 2 and 7 with 7
        // removed give 8, neither 3 nor 7.
        std::vector<int> mvExpected;
    } vCases[] = {
        {{}, {}, {0, 1, 2}},
        {{0, 1, 2, 5}, {}, {6, 7}},
        {{3, 4}, {}, {5, 6}},
        {{0, 1, 2, 7}, {7}, {8}},
        // A picked-up map entity's ID stays used for the rest of the map's life.
        {{10, 11}, {11}, {12, 13}},
        {{0}, {0}, {1}},
    };
    for (const auto& c : vCases)
    {
        // The counter belongs to the map, so each case needs a new one.
        cKazMap map("ids");
        std::vector<cTestEntity*> vLoaded;
        for (int lID : c.mvLoaded)
        {
            vLoaded.push_back(new cTestEntity("e" + std::to_string(lID), lID, &map));
            map.AddEntity(vLoaded.back());
        }
        for (int lID : c.mvRemoved)
            map.DestroyEntity(map.GetEntityByID(lID, eKazEntityType_LastEnum, -1));
        // DestroyEntity only queues. Without this call the removed entities would still be
        // registered, and the case would not show what happens to the ID of one that is gone.
        map.UpdateToBeDesotroyedEntities(false);

        std::vector<int> vGot;
        for (size_t i = 0; i < c.mvExpected.size(); ++i)
        {
            // Each new ID is made an entity and removed again before the next is asked for.
            const int lID = map.GetFreeEntityID();
            vGot.push_back(lID);
            cTestEntity* pMade = new cTestEntity("made", lID, &map);
            map.AddEntity(pMade);
            map.DestroyEntity(pMade);
            map.UpdateToBeDesotroyedEntities(false);
        }
        EXPECT_EQ(vGot, c.mvExpected) << "first loaded " << c.mvLoaded.size();
    }
}

TEST(MapRegistry, AnEntityAddedWithAHigherIDMovesTheNextFreeIDOn)
{
    vyrtest::cNoGameBase base;
    cKazMap map("ids");
    // Asking for an ID also uses it up: this call returns 0, and the next would return 1 if no
    // entity with a higher ID were added first.
    EXPECT_EQ(map.GetFreeEntityID(), 0);
    map.AddEntity(new cTestEntity("saved", 40, &map));
    EXPECT_EQ(map.GetFreeEntityID(), 41);
    // A snapshot restore can carry the counter over.
    map.SetNextFreeEntityID(100);
    EXPECT_EQ(map.GetFreeEntityID(), 100);
    // GetFreeEntityID returned 100 and moved on to 101. GetNextFreeEntityID reads that counter
    // without moving it.
    EXPECT_EQ(map.GetNextFreeEntityID(), 101);
}

TEST(MapRegistry, DestructionIsQueuedOnceAndDoneInTheSameUpdate)
{
    vyrtest::cNoGameBase base;
    cKazMap map("queue");
    bool bDeletedA = false, bDeletedB = false;
    cTestEntity* pA = new cTestEntity("a", 0, &map);
    cTestEntity* pB = new cTestEntity("b", 1, &map);
    // The flags live in the test, outside the entities, so a deletion can be checked without
    // reading a deleted object.
    pA->mpbDeleted = &bDeletedA;
    pB->mpbDeleted = &bDeletedB;
    map.AddEntity(pA);
    map.AddEntity(pB);

    map.DestroyEntity(pA);
    // A second request for an entity already queued must add nothing, or the queue would come to
    // the same pointer twice.
    map.DestroyEntity(pA);
    EXPECT_TRUE(pA->GetDestroyQueued());
    // Still registered until the queue runs.
    EXPECT_EQ(map.GetEntityByName("a", eKazEntityType_LastEnum, -1), pA);
    map.UpdateToBeDesotroyedEntities(true);
    EXPECT_TRUE(bDeletedA);
    EXPECT_EQ(map.GetEntityByName("a", eKazEntityType_LastEnum, -1), nullptr);
    EXPECT_EQ(map.GetEntityByID(0, eKazEntityType_LastEnum, -1), nullptr);
    // From here on pA is gone and must not be read. Only pB is left.
    EXPECT_EQ(map.GetEntityList().size(), 1u);

    // Queued from its own update: gone when that update returns.
    int lBefore = 0;
    // This runs inside pB's own update. The count is copied out before the request because pB can
    // no longer be read once map.Update has returned.
    pB->mOnUpdate = [&]()
    {
        lBefore = pB->mlBeforeDestruction;
        map.DestroyEntity(pB);
    };
    map.Update(0.01f);
    EXPECT_TRUE(bDeletedB);
    EXPECT_EQ(lBefore, 0);
    EXPECT_TRUE(map.GetEntityList().empty());
}

TEST(MapRegistry, OnlyActiveEntitiesAreUpdatedAndSetActiveTellsOnlyChanges)
{
    vyrtest::cNoGameBase base;
    cKazMap map("active");
    cTestEntity* pOn = new cTestEntity("on", 0, &map);
    cTestEntity* pOff = new cTestEntity("off", 1, &map);
    map.AddEntity(pOn);
    map.AddEntity(pOff);
    pOn->SetActive(true);
    pOff->SetActive(false);
    pOff->SetActive(false);
    // A new entity is already active, so switching it on is no change and is not reported. For
    // pOff the first of the two calls is a change and the second is not, which leaves a single
    // false.
    EXPECT_TRUE(pOn->mvSetActive.empty());
    EXPECT_EQ(pOff->mvSetActive, std::vector<bool>{false});
    map.Update(0.01f);
    EXPECT_EQ(pOn->mlUpdates, 1);
    EXPECT_EQ(pOff->mlUpdates, 0);
}

TEST(MapRegistry, DestroyingAllEntitiesKeepsNodesVariablesAndUseItemCallbacks)
{
    vyrtest::cNoGameBase base;
    cKazMap map("all");
    // The map gets one of each kind first: entities and a timer that must go, and a variable and a
    // use-item callback that must stay.
    map.AddEntity(new cTestEntity("a", 0, &map));
    map.AddEntity(new cKazArea_Script("area", 1, &map));
    map.AddTimer("t", 1, "F");
    map.GetVar("kept")->msVal = "1";
    map.AddUseItemCallback("use", "key", "door", "F", false);

    map.DestroyAllEntities();
    EXPECT_TRUE(map.GetEntityList().empty());
    // The latest entity is kept as a pointer, so it has to be cleared along with the entities or
    // it would point at a deleted one.
    EXPECT_EQ(map.GetLatestEntity(), nullptr);
    EXPECT_EQ(map.GetEntityByName("a", eKazEntityType_LastEnum, -1), nullptr);
    EXPECT_EQ(map.GetTimer("t"), nullptr);
    EXPECT_EQ(map.GetVar("kept")->msVal, "1");
    EXPECT_NE(map.GetUseItemCallback("key", "door"), nullptr);
    // And the IDs of what was there stay used.
    EXPECT_EQ(map.GetFreeEntityID(), 2);
}

TEST_F(MapTest, ARemovedMapEntitysIDIsNotTakenByOneMadeLater)
{
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");
    iKazEntity* pMover = pMap->GetEntityByID(11, eKazEntityType_Area, -1);
    ASSERT_NE(pMover, nullptr);
    pMap->DestroyEntity(pMover);
    // The queued removal is carried out during the map's update. The assert after it makes sure
    // that ID 11 is really vacant before new IDs are asked for.
    pMap->Update(0.01f);
    ASSERT_EQ(pMap->GetEntityByID(11, eKazEntityType_LastEnum, -1), nullptr);

    std::set<int> seen;
    for (int i = 0; i < 3; ++i)
    {
        const int lID = pMap->GetFreeEntityID();
        // The exact number depends on the highest ID in the map file, so the test asks only for
        // more than 11. The set then catches a repeat, since insert reports false for a value it
        // already holds.
        EXPECT_GT(lID, 11);
        EXPECT_TRUE(seen.insert(lID).second);
    }
}

TEST(MapRegistry, TheTypeTestLooksAtTheSubTypeOnlyForAGivenType)
{
    vyrtest::cNoGameBase base;
    cKazMap map("types");
    // The two entities are not added to the map, because KazIsCorrectType looks at nothing but the
    // entity it is given.
    cTestEntity prop("prop", 0, &map);
    cKazArea_Script area("area", 1, &map);
    // With LastEnum as the type, the sub type 3 is not looked at, so even the prop passes.
    EXPECT_TRUE(KazIsCorrectType(&prop, eKazEntityType_LastEnum, 3));
    EXPECT_TRUE(KazIsCorrectType(&area, eKazEntityType_LastEnum, 3));
    EXPECT_TRUE(KazIsCorrectType(&area, eKazEntityType_Area, -1));
    EXPECT_TRUE(KazIsCorrectType(&area, eKazEntityType_Area, eKazAreaType_Script));
    EXPECT_FALSE(KazIsCorrectType(&area, eKazEntityType_Area, eKazAreaType_Liquid));
    EXPECT_FALSE(KazIsCorrectType(&prop, eKazEntityType_Area, -1));
    // Null fails even when any type would do, so callers may pass on the result of a look-up
    // without testing it first.
    EXPECT_FALSE(KazIsCorrectType(nullptr, eKazEntityType_LastEnum, -1));
}

TEST_F(MapTest, AnEntityMadeAtRunTimeTakesAFreshIDAndTheMapOnlyForTheCall)
{
    BootGame();
    cKazMap* pMap = LoadMap("test_a.map");
    const int lBefore = pMap->GetNextFreeEntityID();
    // Loading the map may have left an entity here. Cleared first, the pointer would show it if
    // CreateEntity registered one.
    pMap->SetLatestEntity(nullptr);
    pMap->CreateEntity("made_pillar", "fixture_pillar.ent", cMatrixf::Identity, cVector3f(1));
    EXPECT_EQ(gpBase->mpMapBeingLoaded, nullptr);
    // One ID is used up although no entity is registered under it.
    EXPECT_EQ(pMap->GetNextFreeEntityID(), lBefore + 1);
    // A static prop is no game entity: only the world holds it.
    EXPECT_EQ(pMap->GetLatestEntity(), nullptr);
    bool bFound = false;
    cMeshEntityIterator it = pMap->GetWorld()->GetStaticMeshEntityIterator();
    while (it.HasNext())
        bFound = bFound || it.Next()->GetName() == "made_pillar";
    EXPECT_TRUE(bFound);
}
