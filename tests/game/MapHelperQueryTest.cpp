// The map helper's queries on the query room: the first entity and the first character
// blocker along rays, line of sight past pillars with and without shadows, props and areas,
// the light level from point, box and spot lights, and attack shapes with their shielding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MapQueryRoom.h"
#include "map/MapHelper.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Light.h"
#include "scene/World.h"

using namespace vyr;
using vyrtest::cFixtureProp;
using vyrtest::QueryRoomTest;

namespace
{
    cKazMapHelper* Helper()
    {
        return gpBase->mpMapHelper;
    }

    std::string Str(const cVector3f& avV)
    {
        return "(" + std::to_string(avV.x) + ", " + std::to_string(avV.y) + ", " +
               std::to_string(avV.z) + ")";
    }

    // Names the ray in a failure message. The rows of a table share the same EXPECT lines, so the
    // line number alone would not tell which one failed.
    std::string Describe(const cVector3f& avA, const cVector3f& avB)
    {
        return "from " + Str(avA) + " to " + Str(avB);
    }
} // namespace

TEST_F(QueryRoomTest, LineOfSightPassesWhatDoesNotBlockAndStopsAtWhatDoes)
{
    cKazMap* pMap = LoadRoom();
    ASSERT_NE(pMap, nullptr);
    // A line through the pane is expected to be clear, and it would be just as clear if the pane
    // were missing. This assert rules that out.
    ASSERT_NE(Entity(pMap, "glass_pane"), nullptr);

    struct cCase
    {
        const char* msWhat;
        cVector3f mvStart;
        cVector3f mvEnd;
        bool mbClear;           // without the shadow-caster flag
        bool mbClearForShadows; // with it
    };
    // The first two rows cross one pillar each, and only the pillar without shadows gives two
    // different answers. The third row follows the same stretch, x from -2 to 6, at height 3 and
    // so passes over both.
    const std::vector<cCase> vCases = {
        {"pillar that casts shadows", cVector3f(-2, 0.25f, 0), cVector3f(2, 0.25f, 0), false,
         false},
        {"pillar without shadows", cVector3f(2, 0.25f, 0), cVector3f(6, 0.25f, 0), false, true},
        {"open air above the pillars", cVector3f(-2, 3, 0), cVector3f(6, 3, 0), true, true},
        {"a prop's box", cVector3f(-6, 0.25f, 0), cVector3f(-2, 0.25f, 0), false, false},
        {"a prop's glass pane", cVector3f(8, 0.5f, -2), cVector3f(8, 0.5f, 2), true, true},
        {"a script area", cVector3f(2, 1.5f, 4), cVector3f(6, 1.5f, 4), true, true},
        {"the player's body", cVector3f(-1, 0.8f, -8), cVector3f(1, 0.8f, -8), true, true},
    };
    for (const cCase& c : vCases)
    {
        // Each row is asked twice. With false any blocker counts, and with true a blocker that
        // casts no shadow is looked through.
        EXPECT_EQ(Helper()->CheckLineOfSight(c.mvStart, c.mvEnd, false), c.mbClear)
            << c.msWhat << " " << Describe(c.mvStart, c.mvEnd);
        EXPECT_EQ(Helper()->CheckLineOfSight(c.mvStart, c.mvEnd, true), c.mbClearForShadows)
            << c.msWhat << " (shadow casters) " << Describe(c.mvStart, c.mvEnd);
    }
}

TEST_F(QueryRoomTest, TheClosestEntityIsTheNearestActiveOneThePlayerCouldUse)
{
    cKazMap* pMap = LoadRoom();
    ASSERT_NE(pMap, nullptr);
    iPhysicsBody* pPillarBody = nullptr;
    // A static pillar has no entity to look it up by. Its body is found by what it lacks, user
    // data and a character, and by its place, within 1 cm of (0, 0.25, 0).
    cPhysicsBodyIterator itBody = pMap->GetPhysicsWorld()->GetBodyIterator();
    while (itBody.HasNext())
    {
        iPhysicsBody* pBody = itBody.Next();
        if (pBody->GetUserData() == nullptr && !pBody->IsCharacter() &&
            (pBody->GetWorldPosition() - cVector3f(0, 0.25f, 0)).Length() < 0.01f)
            pPillarBody = pBody;
    }
    ASSERT_NE(pPillarBody, nullptr);

    struct cCase
    {
        const char* msWhat;
        cVector3f mvStart;
        float mfLength;
        const char* msEntity; // "" for none
        float mfDistance;     // of the closest body, entity or not; < 0 for no body
    };
    const cVector3f vForward(0, 0, 1);
    // The distances run to the near face, not the centre. The first ray starts at z -3 and
    // prop_a's face lies at z -0.25, which makes 2.75, so a ray of length 1 falls short. The
    // usable area is met 1.5 m from z 2, at z 3.5.
    const std::vector<cCase> vCases = {
        {"front prop of two", cVector3f(-4, 0.25f, -3), 20, "prop_a", 2.75f},
        {"ray too short", cVector3f(-4, 0.25f, -3), 1, "", -1},
        {"area with an interact callback", cVector3f(0, 1.5f, 2), 20, "ScriptArea_Use", 1.5f},
        {"area with nothing to use", cVector3f(4, 1.5f, 2), 20, "", -1},
        {"static pillar: a body but no entity", cVector3f(0, 0.25f, -3), 20, "", 2.75f},
    };
    for (const cCase& c : vCases)
    {
        // The outputs are set anew for each row, so nothing left by the row before can pass for an
        // answer.
        float fDist = -1;
        iPhysicsBody* pBody = nullptr;
        iKazEntity* pEntity = nullptr;
        const bool bFound =
            Helper()->GetClosestEntity(c.mvStart, vForward, c.mfLength, &fDist, &pBody, &pEntity);
        // The return value speaks of the entity alone. In the pillar row it is false, while the
        // body and its distance are still filled in.
        EXPECT_EQ(bFound, std::string(c.msEntity) != "") << c.msWhat;
        EXPECT_EQ(pEntity ? pEntity->GetName() : tString(), c.msEntity) << c.msWhat;
        if (c.mfDistance >= 0)
        {
            ASSERT_NE(pBody, nullptr) << c.msWhat;
            EXPECT_NEAR(fDist, c.mfDistance, 0.02f) << c.msWhat;
        }
        else
        {
            EXPECT_EQ(pBody, nullptr) << c.msWhat;
        }
    }

    // The static pillar's body is the one reported.
    iPhysicsBody* pBody = nullptr;
    iKazEntity* pEntity = nullptr;
    // The distance is passed as null here and the body in the call further down, so each of these
    // outputs may be left out.
    Helper()->GetClosestEntity(cVector3f(0, 0.25f, -3), vForward, 20, nullptr, &pBody, &pEntity);
    EXPECT_EQ(pBody, pPillarBody);

    // An inactive prop is passed over: the one behind it is found.
    Prop(pMap, "prop_a")->SetActive(false);
    // prop_b's near face lies at z 2.75, which is 3 m behind that of prop_a: 2.75 + 3 = 5.75 from
    // the start at z -3.
    float fDist = 0;
    ASSERT_TRUE(Helper()->GetClosestEntity(cVector3f(-4, 0.25f, -3), vForward, 20, &fDist, nullptr,
                                           &pEntity));
    EXPECT_EQ(pEntity->GetName(), "prop_b");
    EXPECT_NEAR(fDist, 5.75f, 0.02f);
}

TEST_F(QueryRoomTest, TheClosestCharacterBlockerGivesItsDistanceAndNormal)
{
    cKazMap* pMap = LoadRoom();
    ASSERT_NE(pMap, nullptr);

    float fDist = 0;
    cVector3f vNormal(0, 0, 0);
    iPhysicsBody* pBody = nullptr;
    ASSERT_TRUE(Helper()->GetClosestCharCollider(cVector3f(0, 0.25f, -3), cVector3f(0, 0, 1), 20,
                                                 &fDist, &vNormal, &pBody));
    EXPECT_NEAR(fDist, 2.75f, 0.02f);
    // The ray runs along +z and meets the face turned towards it, so the normal points back along
    // -z.
    EXPECT_NEAR(vNormal.z, -1, 0.01f) << Str(vNormal);
    ASSERT_NE(pBody, nullptr);
    // Null user data means that no entity stands behind this body. Static geometry blocks
    // characters all the same.
    EXPECT_EQ(pBody->GetUserData(), nullptr);

    // Areas do not stop characters; nothing lies behind this one.
    pBody = nullptr;
    // This ray starts in front of the script area at x 4. The body was set back to null first, so
    // the pillar found above cannot be mistaken for a result of this call.
    EXPECT_FALSE(Helper()->GetClosestCharCollider(cVector3f(4, 1.5f, 2), cVector3f(0, 0, 1), 20,
                                                  nullptr, nullptr, &pBody));
    EXPECT_EQ(pBody, nullptr);
}

TEST_F(QueryRoomTest, TheLightLevelAddsEachLightsFalloffWhereItReaches)
{
    cKazMap* pMap = LoadRoom();
    ASSERT_NE(pMap, nullptr);
    iLight* pPoint = pMap->GetWorld()->GetLight("lamp_point");
    ASSERT_NE(pPoint, nullptr);
    // The skip list is passed by pointer, and the rows that skip no light pass null.
    std::vector<iLight*> vSkipPoint = {pPoint};

    struct cCase
    {
        const char* msWhat;
        cVector3f mvPos;
        float mfExtraRadius;
        std::vector<iLight*>* mpSkip;
        float mfLevel;
    };
    // The point light falls off in a straight line, level = brightest channel * (1 - distance /
    // (radius + extra)). At 2 m that is 0.8 * (1 - 2/4) = 0.4, and with 4 extra 0.8 * (1 - 2/8) =
    // 0.6. At 4.5 m it is out of reach. The spot beside its pillar is 1 m off the axis at 4 m, so
    // its distance is sqrt(16 + 1), or about 4.12, and the level about 0.48.
    const std::vector<cCase> vCases = {
        // Point light: radius 4, brightest channel 0.8.
        {"at the point light", cVector3f(-10, 1, 10), 0, nullptr, 0.8f},
        {"half way out", cVector3f(-10, 1, 12), 0, nullptr, 0.4f},
        {"half way out, 4 extra radius", cVector3f(-10, 1, 12), 4, nullptr, 0.6f},
        {"beyond the radius", cVector3f(-10, 1, 14.5f), 0, nullptr, 0},
        {"the point light skipped", cVector3f(-10, 1, 10), 0, &vSkipPoint, 0},
        // Box light: 2 m cube, brightest channel 0.6, anywhere inside.
        {"box light centre", cVector3f(10, 1, 10), 0, nullptr, 0.6f},
        {"box light edge", cVector3f(10.9f, 1.9f, 10.9f), 0, nullptr, 0.6f},
        {"outside the box", cVector3f(10, 1, 11.5f), 0, nullptr, 0},
        // Spots 4 m from the point behind a pillar; radius 8.
        {"shadowless spot through its pillar", cVector3f(10, 0.25f, 20), 0, nullptr, 0.5f},
        {"shadow spot behind its pillar", cVector3f(-10, 0.25f, 20), 0, nullptr, 0},
        {"shadow spot past its pillar", cVector3f(-11, 0.25f, 20), 0, nullptr,
         1 - std::sqrt(17.0f) / 8},
        {"no light at all", cVector3f(0, 5, -20), 0, nullptr, 0},
    };
    for (const cCase& c : vCases)
        EXPECT_NEAR(Helper()->GetLightLevelAtPos(c.mvPos, c.mpSkip, c.mfExtraRadius), c.mfLevel,
                    0.01f)
            << c.msWhat << " at " << Str(c.mvPos);
}

TEST_F(QueryRoomTest, ShapeDamageHitsWhatItTouchesUnlessSomethingShieldsIt)
{
    cKazMap* pMap = LoadRoom();
    ASSERT_NE(pMap, nullptr);
    iPhysicsWorld* pWorld = pMap->GetPhysicsWorld();
    // One cube with sides of 0.6 m serves every row and is only placed anew. The test made it, so
    // the test also destroys it at the end.
    iCollideShape* pShape = pWorld->CreateBoxShape(cVector3f(0.6f, 0.6f, 0.6f), nullptr);
    cFixtureProp* pPropA = Prop(pMap, "prop_a");
    ASSERT_NE(pPropA, nullptr);

    // Builds the pose for a row: no rotation, just the position.
    auto At = [](const cVector3f& avPos)
    {
        cMatrixf mtx = cMatrixf::Identity;
        mtx.SetTranslation(avPos);
        return mtx;
    };
    const cVector3f vPropA(-4, 0.25f, 0);

    struct cCase
    {
        const char* msWhat;
        cVector3f mvShape;
        cVector3f mvOrigin;
        bool mbProps;
        bool mbHit;
        // This is a running total, because prop_a is shared by all rows. The rows therefore depend
        // on their order, and one put in between may change the numbers after it.
        size_t mlPropADamages; // after the case
    };
    // The first three rows lay the shape over prop_a. First props are switched off, then the
    // origin at z 6 puts prop_b in the way, then the origin at z -3 leaves the path open and the
    // damage arrives. The pillar row reports a hit although no entity takes damage, so prop_a's
    // total stays at 1.
    const std::vector<cCase> vCases = {
        {"props off", vPropA, cVector3f(-4, 0.25f, -3), false, false, 0},
        {"prop_b shields prop_a", vPropA, cVector3f(-4, 0.25f, 6), true, false, 0},
        {"prop_a in the open", vPropA, cVector3f(-4, 0.25f, -3), true, true, 1},
        {"static pillar: no entity", cVector3f(0, 0.25f, 0), cVector3f(0, 0.25f, -3), true, true,
         1},
        {"nothing there", cVector3f(0, 5, -20), cVector3f(0, 5, -22), true, false, 1},
    };
    for (const cCase& c : vCases)
    {
        const bool bHit = Helper()->ShapeDamage(pShape, At(c.mvShape), c.mvOrigin, 5, 10, 30, 4, 1,
                                                1, 0, 0, false, false, c.mbProps, true);
        EXPECT_EQ(bHit, c.mbHit) << c.msWhat;
        EXPECT_EQ(pPropA->mvDamage.size(), c.mlPropADamages) << c.msWhat;
    }
    ASSERT_EQ(pPropA->mvDamage.size(), 1u);
    // The damage lies between the 5 and 10 passed as its limits, so the test checks the range and
    // not one value.
    EXPECT_GE(pPropA->mvDamage[0], 5);
    EXPECT_LE(pPropA->mvDamage[0], 10);
    // The push goes away from the origin: min(30 / 3, 4) along +z.
    iPhysicsBody* pBody = pPropA->GetBody(0);
    // The origin was at z -3 and the prop at z 0, so away from the origin means a positive z
    // velocity.
    EXPECT_GT(pBody->GetLinearVelocity().z, 0.1f) << Str(pBody->GetLinearVelocity());

    // Without a current map nothing is asked of the world.
    MakeCurrent(nullptr);
    // The arguments are those of the row that did hit prop_a. The missing current map is thus the
    // one reason left for the false, and the damage total must stay at 1.
    EXPECT_FALSE(Helper()->ShapeDamage(pShape, At(vPropA), cVector3f(-4, 0.25f, -3), 5, 10, 30, 4,
                                       1, 1, 0, 0, false, false, true, true));
    EXPECT_EQ(pPropA->mvDamage.size(), 1u);
    // The shape is still needed by the call above, so it is destroyed last, through the world that
    // made it.
    pWorld->DestroyShape(pShape);
}

TEST_F(QueryRoomTest, WithoutACurrentMapEveryQueryAnswersNothingAndLeavesItsOutputs)
{
    cKazMap* pMap = LoadRoom();
    ASSERT_NE(pMap, nullptr);
    MakeCurrent(nullptr);

    // Start values that the queries would not give by themselves, so any write to an output shows.
    float fDist = 123;
    cVector3f vNormal(1, 2, 3);
    // The address 1 is a mere marker. These pointers are compared and must not be dereferenced.
    iPhysicsBody* pBody = reinterpret_cast<iPhysicsBody*>(0x1);
    iKazEntity* pEntity = reinterpret_cast<iKazEntity*>(0x1);
    // With the room current, this ray finds prop_a and the next one the pillar, as the tests above
    // show.
    EXPECT_FALSE(Helper()->GetClosestEntity(cVector3f(-4, 0.25f, -3), cVector3f(0, 0, 1), 20,
                                            &fDist, &pBody, &pEntity));
    EXPECT_FALSE(Helper()->GetClosestCharCollider(cVector3f(0, 0.25f, -3), cVector3f(0, 0, 1), 20,
                                                  &fDist, &vNormal, &pBody));
    EXPECT_EQ(fDist, 123);
    EXPECT_EQ(vNormal, cVector3f(1, 2, 3));
    EXPECT_EQ(pBody, reinterpret_cast<iPhysicsBody*>(0x1));
    EXPECT_EQ(pEntity, reinterpret_cast<iKazEntity*>(0x1));
    // The same line over the pillars is clear when a map is current. Without one the answer is
    // false, so callers see a blocked view.
    EXPECT_FALSE(Helper()->CheckLineOfSight(cVector3f(-2, 3, 0), cVector3f(6, 3, 0), false));
    // This is the point light's own position, where the level is 0.8 while the room is current.
    EXPECT_EQ(Helper()->GetLightLevelAtPos(cVector3f(-10, 1, 10), nullptr, 0), 0);
}
