// The entity script functions called from the query room's own script: callbacks, connections
// and collide callbacks that then fire, switches, crosshairs and made entities, impulses,
// joints and sticky areas, and bad entity or callback names that only log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapQueryRoom.h"
#include "map/Area.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsJointHinge.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "script/ScriptHandler.h"
#include "system/LowLevelSystem.h"

using namespace vyr;
using vyrtest::cFixtureProp;
using vyrtest::QueryRoomTest;

namespace
{
    // A plain substring search: a short text also matches inside a longer line, which matters most
    // where a test expects a text to be absent.
    bool Has(const std::string& asLog, const std::string& asText)
    {
        return asLog.find(asText) != std::string::npos;
    }

    // A sticky area as far as the script functions go: it records what it is asked to hold.
    class cRecordingStickyArea : public iKazArea
    {
    public:
        // The sticky type given to the base is what lets the script functions for sticky areas
        // accept this entity.
        cRecordingStickyArea(const tString& asName, int alID, cKazMap* apMap)
            : iKazArea(asName, alID, apMap, eKazAreaType_Sticky)
        {
        }
        // There is no save data to give, so a test must not rely on saving a map that holds this
        // area.
        iKazEntity_SaveData* CreateSaveData() override { return nullptr; }
        void OnConnectionStateChange(iKazEntity*, int) override {}
        // The body is noted and nothing is tied to it, so the test sees the request itself, free
        // of any physics. The pointers are not owned.
        void AttachBody(iPhysicsBody* apBody) override { mvAttached.push_back(apBody); }
        void DetachBody() override { ++mlDetaches; }

        std::vector<iPhysicsBody*> mvAttached;
        int mlDetaches = 0;
    };

    // Gives the first callback whose child has this name, passing over callbacks without an
    // entity, or null if there is none. The container may be an entity or the player. The result
    // still belongs to the container, so look it up again after anything that could remove the
    // callback.
    const cKazCollideCallback* CallbackFor(iKazCollideCallbackContainer* apContainer,
                                           const tString& asChild)
    {
        for (const cKazCollideCallback* pCallback : apContainer->GetCollideCallbacks())
            if (pCallback->mpEntity && pCallback->mpEntity->GetName() == asChild)
                return pCallback;
        return nullptr;
    }
} // namespace

TEST_F(QueryRoomTest, ScriptSetCallbacksAndConnectionsAreStoredAndFire)
{
    cKazMap* pMap = LoadRoom();
    ASSERT_NE(pMap, nullptr);
    iKazEntity* pUse = Entity(pMap, "ScriptArea_Use");
    iKazEntity* pPlain = Entity(pMap, "ScriptArea_Plain");
    cFixtureProp* pPropA = Prop(pMap, "prop_a");
    cFixtureProp* pPropB = Prop(pMap, "prop_b");
    ASSERT_TRUE(pUse && pPlain && pPropA && pPropB);

    // Runs the room script's own function, which makes all the settings checked below. The
    // NewLog() after it drops what that call printed, so later counts start from zero.
    pMap->RunScript("Callbacks()");
    NewLog();

    const cKazCollideCallback* pOnUse = CallbackFor(pUse, "prop_a");
    ASSERT_NE(pOnUse, nullptr);
    EXPECT_EQ(pOnUse->msCallbackFunc, "OnCollide");
    EXPECT_FALSE(pOnUse->mbDeleteWhenColliding);
    // State 0 takes both entering and leaving: the moves below make this callback run once with 1
    // and once with -1. The callback on the plain area has state 1 instead.
    EXPECT_EQ(pOnUse->mlStates, 0);
    const cKazCollideCallback* pOnPlain = CallbackFor(pPlain, "prop_a");
    ASSERT_NE(pOnPlain, nullptr);
    EXPECT_EQ(pOnPlain->mlStates, 1);
    // "Player" is the player's container, not an entity of that name.
    const cKazCollideCallback* pOnPlayer = CallbackFor(gpBase->mpPlayer, "ScriptArea_Plain");
    ASSERT_NE(pOnPlayer, nullptr);
    EXPECT_TRUE(pOnPlayer->mbDeleteWhenColliding);
    // One parent for each area that watches prop_a. The number falls to one when the plain area's
    // callback is removed further down.
    EXPECT_EQ(pPropA->GetCollideCallbackParents().size(), 2u);

    EXPECT_EQ(pPlain->GetInteractCallback(), "OnUse");
    EXPECT_TRUE(pPlain->GetInteractCallbackRemove());
    for (iKazEntity* pArea : {pUse, pPlain})
    {
        EXPECT_EQ(pArea->GetLookAtCallback(), "OnLook") << pArea->GetName();
        EXPECT_FALSE(pArea->GetLookAtCallbackRemove()) << pArea->GetName();
    }
    EXPECT_EQ(pPropA->GetCallbackFunc(), "OnPropEvent");
    EXPECT_EQ(pPropB->GetCallbackFunc(), "OnPropEvent");
    EXPECT_EQ(pPropB->GetConnectionStateChangeCallback(), "OnStateChange");
    ASSERT_EQ(pPropA->GetConnections().size(), 1u);
    EXPECT_EQ(pPropA->GetConnections()[0]->mpEntity, pPropB);
    EXPECT_TRUE(pPropA->GetConnections()[0]->mbInvertStateSent);

    // The prop goes into the first area, then into the second, then out and back.
    iPhysicsBody* pBody = pPropA->GetBody(0);
    const float fStep = 1.0f / 60;
    // Traced by area: the first point is in ScriptArea_Use, the second in ScriptArea_Plain, the
    // third in neither and the fourth in ScriptArea_Plain again. The Use area so sees one entry
    // and one exit. The second visit to the plain area would print a second line if its callback
    // were still there.
    const std::vector<cVector3f> vPath = {cVector3f(0, 1.25f, 4), cVector3f(4, 1.25f, 4),
                                          cVector3f(-4, 0.25f, 0), cVector3f(4, 1.25f, 4)};
    for (const cVector3f& vPos : vPath)
    {
        // The body is placed first and the map updated after, once per point. Two moves without an
        // update between them would hide the first place from the collide check.
        pBody->SetPosition(vPos);
        pMap->Update(fStep);
    }
    const std::string sLog = NewLog();
    EXPECT_EQ(vyrtest::CountOf(sLog, "test_q: collide ScriptArea_Use prop_a 1"), 1) << sLog;
    EXPECT_EQ(vyrtest::CountOf(sLog, "test_q: collide ScriptArea_Use prop_a -1"), 1) << sLog;
    // It removed itself by name during its first call: it ran once and is gone.
    EXPECT_EQ(vyrtest::CountOf(sLog, "test_q: collide once ScriptArea_Plain prop_a 1"), 1) << sLog;
    // Looked up afresh, since the callback pOnPlain pointed to has been removed during the moves.
    EXPECT_EQ(CallbackFor(pPlain, "prop_a"), nullptr);
    EXPECT_EQ(pPropA->GetCollideCallbackParents().size(), 1u);

    // The two calls test different things. prop_a's 1 goes through the inverting connection and
    // shows up as -1 at prop_b, while prop_b's own change runs its state callback with the plain
    // 1.
    pPropA->ConnectionStateChange(1);
    pPropB->ConnectionStateChange(1);
    const std::string sStates = NewLog();
    EXPECT_TRUE(Has(sStates, "test_q: connection link prop_a prop_b -1")) << sStates;
    EXPECT_TRUE(Has(sStates, "test_q: state prop_b 1")) << sStates;
}

TEST_F(QueryRoomTest, BadEntityAndCallbackNamesOnlyLog)
{
    cKazMap* pMap = LoadRoom();
    ASSERT_NE(pMap, nullptr);
    iKazEntity* pUse = Entity(pMap, "ScriptArea_Use");
    cFixtureProp* pPropA = Prop(pMap, "prop_a");
    ASSERT_TRUE(pUse && pPropA);
    // Counted before the script runs, so that an entity made by one of the bad calls would show as
    // a difference.
    const size_t lEntities = pMap->GetEntityList().size();
    NewLog();

    pMap->RunScript("BadNames()");
    const std::string sLog = NewLog();

    // Each text is looked for on its own, so their order in the log does not matter. One script
    // function makes all the bad calls, and an error that stopped it halfway would leave the later
    // lines out.
    const std::vector<std::string> vLines = {
        "Entity 'nobody' with type 5 and subtype -1 does not exist!",
        "Entity 'nobody' does not exist!",
        "AddEntityCollideCallback: 'OnCollide(); Print(\"x\")' is not a script function name",
        "SetEntityCallbackFunc: 'Bad Name' is not a script function name",
        "CrossHair type 'Sword' does not exist!",
        "Entity 'ScriptArea_Use' with type 0 and subtype -1 does not exist!",
        "Could not find body 'no_body'!",
        "Could not find joint 'no_joint'!",
        "Entity 'ScriptArea_Use' is not correct type! (1 4)",
        "Could not create entity 'made' from file 'no_such_file.ent'!",
        "Could not find rope 'no_rope'!",
        // The script went on to its end.
        "test_q: no collide with nobody",
    };
    for (const std::string& sLine : vLines)
        EXPECT_TRUE(Has(sLog, sLine)) << sLine << "\n" << sLog;
    EXPECT_FALSE(Has(sLog, "x\n")) << sLog;

    // Nothing was made, changed or tied.
    EXPECT_EQ(pMap->GetEntityList().size(), lEntities);
    EXPECT_TRUE(pUse->GetCollideCallbacks().empty());
    EXPECT_TRUE(pUse->IsActive());
    EXPECT_FALSE(pUse->GetInteractionDisabled());
    EXPECT_EQ(pPropA->GetCallbackFunc(), "");
    EXPECT_TRUE(pPropA->GetConnections().empty());
    EXPECT_EQ(pPropA->GetCustomFocusCrosshair(), eKazFocusCrosshair_Default);
    EXPECT_EQ(pMap->GetEntityByName("made", eKazEntityType_LastEnum, -1), nullptr);
}

TEST_F(QueryRoomTest, SwitchesCrosshairsAndEntitiesMadeAtAreas)
{
    cKazMap* pMap = LoadRoom();
    ASSERT_NE(pMap, nullptr);
    NewLog();
    pMap->RunScript("Switches()");
    const std::string sLog = NewLog();

    // Both areas end up inactive while prop_a stays active, so the switch has to reach the
    // entities it names and leave the others alone.
    EXPECT_FALSE(Entity(pMap, "ScriptArea_Use")->IsActive());
    EXPECT_FALSE(Entity(pMap, "ScriptArea_Plain")->IsActive());
    EXPECT_TRUE(Prop(pMap, "prop_a")->IsActive());
    EXPECT_EQ(Prop(pMap, "prop_a")->GetCustomFocusCrosshair(), eKazFocusCrosshair_Grab);
    EXPECT_EQ(Prop(pMap, "prop_b")->GetCustomFocusCrosshair(), eKazFocusCrosshair_LevelDoor);
    EXPECT_TRUE(Prop(pMap, "prop_a")->GetInteractionDisabled());
    EXPECT_TRUE(Prop(pMap, "prop_b")->GetInteractionDisabled());

    cFixtureProp* pMade = Prop(pMap, "prop_made");
    // The pointer is used right below, so a missing prop has to end the test here, with the
    // script's log to tell why.
    ASSERT_NE(pMade, nullptr) << sLog;
    EXPECT_TRUE(pMade->GetFullGameSave());
    // The interaction of prop_a and prop_b was disabled, and the prop made by the script must not
    // take that over.
    EXPECT_FALSE(pMade->GetInteractionDisabled());
    ASSERT_GT(pMade->GetBodyNum(), 0);
    // At the area's place: the box's centre a quarter metre above the area's centre.
    const cVector3f vPos = pMade->GetBody(0)->GetWorldPosition();
    // The area's centre is at (0, 1.5, 4), and 1.5 plus the quarter metre gives the 1.75 expected
    // for y.
    EXPECT_NEAR(vPos.x, 0, 0.01f);
    EXPECT_NEAR(vPos.y, 1.75f, 0.01f);
    EXPECT_NEAR(vPos.z, 4, 0.01f);

    EXPECT_TRUE(Has(sLog, "test_q: prop_a exists")) << sLog;
    EXPECT_TRUE(Has(sLog, "test_q: no prop_c")) << sLog;
    // Asking whether prop_c exists is a question and not a failed lookup, so it must answer no
    // without the error line that a wrong name gives elsewhere.
    EXPECT_FALSE(Has(sLog, "does not exist")) << sLog;
}

TEST_F(QueryRoomTest, ImpulsesJointsAndStickyAreasFromScriptCalls)
{
    cKazMap* pMap = LoadRoom();
    ASSERT_NE(pMap, nullptr);
    iPhysicsWorld* pWorld = pMap->GetPhysicsWorld();
    iPhysicsBody* pBodyA = Prop(pMap, "prop_a")->GetBody(0);
    iPhysicsBody* pBodyB = Prop(pMap, "prop_b")->GetBody(0);
    ASSERT_TRUE(pBodyA && pBodyB);

    // prop_b turned a quarter turn about y: its local +z is world +x.
    cMatrixf mtxB = cMath::MatrixRotateY(cMath::ToRad(90));
    // The rotation matrix carries no position. Without this line SetMatrix() would move prop_b to
    // the origin as well as turn it.
    mtxB.SetTranslation(pBodyB->GetWorldPosition());
    pBodyB->SetMatrix(mtxB);

    struct cCase
    {
        std::string msCall;
        iPhysicsBody* mpBody;
        cVector3f mvVelocity; // gained: an impulse here is a change of velocity
    };
    // The third case has "World" with a capital and still expects world space. Read as local, the
    // same impulse would give (3, 0, 0) on the turned prop, as in the case before it.
    const std::vector<cCase> vCases = {
        {"AddPropImpulse(\"prop_a\", 0, 0, 3, \"world\")", pBodyA, cVector3f(0, 0, 3)},
        {"AddPropImpulse(\"prop_b\", 0, 0, 3, \"local\")", pBodyB, cVector3f(3, 0, 0)},
        {"AddPropImpulse(\"prop_b\", 0, 0, 3, \"World\")", pBodyB, cVector3f(0, 0, 3)},
        {"AddBodyImpulse(\"" + pBodyA->GetName() + "\", 6, 0, 0, \"world\")", pBodyA,
         cVector3f(6, 0, 0)},
    };
    for (const cCase& c : vCases)
    {
        // prop_b is pushed twice, so its speed adds up over the cases and the gain has to be taken
        // from the value just before each call. The map is not updated in between, which keeps
        // gravity and contacts out of the difference.
        const cVector3f vBefore = c.mpBody->GetLinearVelocity();
        pMap->RunScript(c.msCall);
        const cVector3f vGained = c.mpBody->GetLinearVelocity() - vBefore;
        EXPECT_NEAR(vGained.x, c.mvVelocity.x, 0.01f) << c.msCall;
        EXPECT_NEAR(vGained.y, c.mvVelocity.y, 0.01f) << c.msCall;
        EXPECT_NEAR(vGained.z, c.mvVelocity.z, 0.01f) << c.msCall;
    }

    // Made after the impulse cases, so the hinge cannot pass one prop's push on to the other. The
    // script finds the joint by the name given here.
    iPhysicsJoint* pJoint = pWorld->CreateJointHinge("test_hinge", pBodyA->GetWorldPosition(),
                                                     cVector3f(0, 1, 0), pBodyA, pBodyB);
    ASSERT_NE(pJoint, nullptr);
    pMap->RunScript("BreakJoint(\"test_hinge\")");
    // A broken joint is marked and not deleted at once: the pointer is still read after the call.
    EXPECT_TRUE(pJoint->IsBroken());

    // The sticky area is asked to hold the prop's body, a body by name, and to let go.
    cRecordingStickyArea* pSticky = new cRecordingStickyArea("sticky", 90, pMap);
    // The script finds the area by name, so it has to be in the map before the first attach call.
    pMap->AddEntity(pSticky);
    // The switch is a static member shared by all areas, and so by later tests in the same run. It
    // is set to false first so that the true below can come from the script call alone, and the
    // test leaves it false at its end.
    iKazArea::mbAllowStickyAttachment = false;
    pMap->RunScript("SetAllowStickyAreaAttachment(true)");
    EXPECT_TRUE(iKazArea::mbAllowStickyAttachment);
    pMap->RunScript("AttachPropToStickyArea(\"sticky\", \"prop_a\")");
    pMap->RunScript("AttachBodyToStickyArea(\"sticky\", \"" + pBodyB->GetName() + "\")");
    pMap->RunScript("DetachFromStickyArea(\"sticky\")");
    NewLog();
    // The unknown body has to be logged and dropped: the list still holds two entries afterwards,
    // one from each good call.
    pMap->RunScript("AttachBodyToStickyArea(\"sticky\", \"nothing\")");
    EXPECT_TRUE(Has(NewLog(), "Could not find body 'nothing'"));
    ASSERT_EQ(pSticky->mvAttached.size(), 2u);
    EXPECT_EQ(pSticky->mvAttached[0], pBodyA);
    EXPECT_EQ(pSticky->mvAttached[1], pBodyB);
    EXPECT_EQ(pSticky->mlDetaches, 1);
    pMap->RunScript("SetAllowStickyAreaAttachment(false)");
    EXPECT_FALSE(iKazArea::mbAllowStickyAttachment);

    // Two props apart do not collide; a prop moved into the other does.
    EXPECT_FALSE(cKazScriptHandler::GetEntitiesCollide("prop_a", "prop_b"));
    // The boxes overlap with their centres 0.1 apart. No update comes between the move and the
    // question, so the check has to work from the places as they are now.
    pBodyA->SetPosition(pBodyB->GetWorldPosition() + cVector3f(0.1f, 0, 0));
    EXPECT_TRUE(cKazScriptHandler::GetEntitiesCollide("prop_a", "prop_b"));
}
