// Move objects in the switch room: the linear gate opens by its own height under the script and
// stops half way with the extended call; the angular gate turns a quarter about its own axis;
// the automatic gate opens itself and opens again after a script closed it; a save keeps the
// pivot. Bad input: a move object without a body, an unknown type name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LogCapture.h"
#include "SwitchRoom.h"
#include "math/Math.h"
#include "props/Prop_MoveObject.h"

using namespace vyr;
using vyrtest::cSwitchRoom;

namespace
{
    // Creates an entity at a position without rotation and fetches it through the map's
    // latest-entity slot. The result is null if nothing was made or if it is not a move object, so
    // callers have to check it.
    cKazProp_MoveObject* Spawn(const std::string& asName, const std::string& asFile,
                               const cVector3f& avPos)
    {
        cKazMap* pMap = cSwitchRoom::Map();
        // Cleared first, because a creation that registers no entity would otherwise hand back the
        // one made before it.
        pMap->SetLatestEntity(nullptr);
        pMap->CreateEntity(asName, asFile, cMath::MatrixTranslate(avPos), cVector3f(1, 1, 1));
        return dynamic_cast<cKazProp_MoveObject*>(pMap->GetLatestEntity());
    }
} // namespace

// Two script calls in one run: a full opening, then a move back from fully open to the half-way
// state.
TEST(MoveObject, TheScriptOpensTheGateByItsHeightAndHalfWayWithItsOwnSpeeds)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_MoveObject* pGate = cSwitchRoom::Prop<cKazProp_MoveObject>("gate_1");
    ASSERT_NE(pGate, nullptr);
    // Taken before any frame runs, as the baseline for the height reached at the end.
    const cVector3f vClosed = pGate->GetClosedMatrix().GetTranslation();
    EXPECT_NEAR(pGate->GetOpenMatrix().GetTranslation().y - vClosed.y, 2, 1e-4f);
    EXPECT_NEAR(pGate->GetOpenMatrix().GetTranslation().x, vClosed.x, 1e-5f);
    EXPECT_EQ(pGate->GetMoveState(), 0);
    // A connected state of 0 does not move it.
    pGate->OnConnectionStateChange(nullptr, 0);
    EXPECT_FALSE(pGate->IsMoving());

    float fOpen = 0, fHalf = 0;
    // Each move gets time to settle before it is read: opened at frame 2 and read at 200, sent
    // half way at 200 and read at 300. The frames up to 400 show that it stays there.
    room.mGame.Run(400,
                   [&](int alFrame)
                   {
                       if (alFrame == 2)
                           cSwitchRoom::Map()->RunScript("OpenGate()");
                       else if (alFrame == 200)
                       {
                           // Read before the second script call, so it holds the result of the
                           // first move alone.
                           fOpen = pGate->GetMoveState();
                           cSwitchRoom::Map()->RunScript("HalfOpenGate()");
                       }
                       else if (alFrame == 300)
                           fHalf = pGate->GetMoveState();
                       return true;
                   });
    EXPECT_NEAR(fOpen, 1, 0.01f);
    EXPECT_NEAR(fHalf, 0.5f, 0.01f);
    // Checks the body and not just the state value: half of the 2 units between closed and open is
    // 1.
    EXPECT_NEAR(pGate->GetMainBody()->GetLocalPosition().y - vClosed.y, 1, 0.02f);
    room.mGame.Shutdown();
}

TEST(MoveObject, TheAngularGateTurnsAQuarterAboutItsAxis)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_MoveObject* pGate = cSwitchRoom::Prop<cKazProp_MoveObject>("gate_turn");
    ASSERT_NE(pGate, nullptr);
    // The angles between the closed and the open placement, which are known before anything moves.
    const cVector3f vTurn =
        cMath::MatrixEulerAngleDistance(pGate->GetClosedMatrix(), pGate->GetOpenMatrix());
    // A quarter turn is pi / 2. The sign is dropped, so either direction of turning is accepted.
    EXPECT_NEAR(std::fabs(vTurn.y), 1.5707963f, 1e-3f);
    EXPECT_NEAR(vTurn.x, 0, 1e-4f);

    float fHalf = 0;
    room.mGame.Run(400,
                   [&](int alFrame)
                   {
                       // Stops at 0.5 first and then goes on to 1, so the second move starts from
                       // a partly open gate.
                       if (alFrame == 2)
                           pGate->MoveToState(0.5f);
                       else if (alFrame == 150)
                       {
                           fHalf = pGate->GetMoveState();
                           pGate->MoveToState(1);
                       }
                       return true;
                   });
    EXPECT_NEAR(fHalf, 0.5f, 0.02f);
    EXPECT_NEAR(pGate->GetMoveState(), 1, 0.02f);
    // Turned in place.
    EXPECT_NEAR(
        (pGate->GetMainBody()->GetLocalPosition() - pGate->GetClosedMatrix().GetTranslation())
            .Length(),
        0, 0.01f);
    room.mGame.Shutdown();
}

TEST(MoveObject, TheAutomaticGateOpensItselfAgainAfterTheScriptClosedIt)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_MoveObject* pGate = nullptr;
    // Start values that fail the checks below, so a frame that is never reached cannot pass
    // unnoticed.
    float fOpened = 0, fClosing = 1;
    bool bReached = false;
    room.mGame.Run(400,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                           pGate =
                               Spawn("gate_auto", "switch_gate_auto.ent", cVector3f(-6, 0.05f, -6));
                       // Keeps the branches below from using a null gate when the spawn failed;
                       // the assertion after the run then reports it.
                       if (pGate == nullptr)
                           return false;
                       if (alFrame == 150)
                       {
                           // State and goal flag are read before the closing call, as that call
                           // starts a new move.
                           fOpened = pGate->GetMoveState();
                           bReached = pGate->mbAutoMoveReachedGoal;
                           pGate->MoveToState(0);
                       }
                       else if (alFrame == 160)
                           fClosing = pGate->GetMoveState();
                       return true;
                   });
    ASSERT_NE(pGate, nullptr) << room.mGame.LogText();
    EXPECT_NEAR(fOpened, 1, 0.01f);
    EXPECT_TRUE(bReached);
    // Ten frames after the call the gate has to be on its way down, or the final state of 1 would
    // only show that it never closed. Nothing orders it to open after that, so the return to 1 is
    // its own doing.
    EXPECT_LT(fClosing, 0.9f);
    EXPECT_NEAR(pGate->GetMoveState(), 1, 0.01f);
    room.mGame.Shutdown();
}

TEST(MoveObject, ASaveKeepsThePivotAndBadInputIsRefused)
{
    cSwitchRoom room;
    ASSERT_TRUE(room.Boot()) << room.mGame.LogText();
    cKazProp_MoveObject* pGate = cSwitchRoom::Prop<cKazProp_MoveObject>("gate_turn");
    ASSERT_NE(pGate, nullptr);

    // Values unlike the zeros written further down, so that a load that restores nothing shows up.
    pGate->SetAngularOffsetPos(cVector3f(28.5f, 0, -4));
    // The caller owns the save data, hence the smart pointer.
    std::unique_ptr<iKazEntity_SaveData> pSaved(pGate->CreateSaveData());
    pGate->SaveToSaveData(pSaved.get());
    EXPECT_EQ(pSaved->Serialize_GetTopClass(), "cKazProp_MoveObject_SaveData");
    // Both fields are overwritten directly, so only the load can bring the saved pivot and its
    // flag back.
    pGate->mvAngularOffsetPos = cVector3f(0, 0, 0);
    pGate->mbUseAngularLocalOffset = false;
    pGate->LoadFromSaveData(pSaved.get());
    EXPECT_TRUE(pGate->mbUseAngularLocalOffset);
    EXPECT_NEAR(pGate->mvAngularOffsetPos.x, 28.5f, 1e-5f);

    // No body: an error at load, and moves and states do nothing.
    cKazProp_MoveObject* pGhost = nullptr;
    room.mGame.Run(5,
                   [&](int alFrame)
                   {
                       if (alFrame == 1)
                       {
                           pGhost = Spawn("ghost", "switch_gate_nobody.ent", cVector3f(-9, 0, -6));
                           if (pGhost)
                           {
                               // Calls both forms, the short one and the one with its own speeds,
                               // as each has to cope with the missing body.
                               pGhost->MoveToState(1);
                               pGhost->MoveToState(0.5f, 1, 1, 0.1f, true);
                           }
                       }
                       return true;
                   });
    ASSERT_NE(pGhost, nullptr);
    EXPECT_EQ(pGhost->GetMoveState(), 0);
    EXPECT_FALSE(pGhost->IsMoving());
    const std::string sLog = room.mGame.LogText();
    EXPECT_NE(sLog.find("Move object 'ghost' has no body"), std::string::npos) << sLog;

    room.mGame.Shutdown();
}

TEST(MoveObject, TypeNamesInAnyCaseAndUnknownOnesGiveLinearWithAnError)
{
    // Case is ignored for known names. Other texts fall back to linear, and the error flag is what
    // tells that fallback from a real "Linear".
    struct
    {
        const char* msText;
        eKazMoveObjectType mType;
        bool mbError;
    } vTypes[] = {{"Linear", eKazMoveObjectType_Linear, false},
                  {"ANGULAR", eKazMoveObjectType_Angular, false},
                  {"sideways", eKazMoveObjectType_Linear, true},
                  {"", eKazMoveObjectType_Linear, true}};
    for (const auto& c : vTypes)
    {
        // A new capture for each text, so the count below belongs to this conversion alone.
        vyrtest::LogCapture log;
        EXPECT_EQ(cKazProp_MoveObject::ToMoveObjectType(c.msText), c.mType) << c.msText;
        // The count is exact: one message for an unknown name, none for a known one.
        EXPECT_EQ(log.Count("MoveObjectType '" + std::string(c.msText) + "' does not exist!"),
                  c.mbError ? 1 : 0)
            << c.msText;
    }
}
