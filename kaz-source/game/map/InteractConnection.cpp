/*
 * Carries a prop's movement to a rope or a move object, and back again. A wheel drives its target
 * through OnTurn, which maps the turn fraction onto the target's range, while OnLimit ignores
 * wheels and serves other props, sending the target to one end. UpdateProp runs the other way,
 * setting a wheel's angle from where the target now is, and holds back while the wheel is
 * interacted with so that the two directions don't fight. Save records keep IDs in place of
 * pointers and look the objects up again in the map when a connection is recreated.
 */
#include "map/InteractConnection.h"

#include "map/Entity.h"
#include "map/Map.h"
#include "props/Prop.h"
#include "props/Prop_MoveObject.h"
#include "props/Prop_Wheel.h"
#include "physics/PhysicsRope.h"
#include "physics/PhysicsWorld.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// The props the connections drive.
namespace
{
    // Both tests are needed before the cast: sub-type numbers belong to each entity family, so the
    // same number on an area would mean something else. Null comes back for a null entity or any
    // other kind, and the helpers below then do nothing or return a neutral value.
    cKazProp_MoveObject* AsMoveObject(iKazEntity* apEntity)
    {
        if (apEntity == nullptr || apEntity->GetEntityType() != eKazEntityType_Prop ||
            apEntity->GetEntitySubType() != eKazPropType_MoveObject)
            return nullptr;
        return static_cast<cKazProp_MoveObject*>(apEntity);
    }
    // The entity type is tested first because the flag is read through a cast to iKazProp. A null
    // or non-prop entity counts as not held.
    bool KazConnectionPropIsInteractedWith(iKazEntity* apProp)
    {
        return apProp && apProp->GetEntityType() == eKazEntityType_Prop &&
               static_cast<iKazProp*>(apProp)->mbIsInteractedWith;
    }

    // Maps a fraction linearly onto the wheel's own limits: with limits -2 and 6, a fraction of
    // 0.75 gives -2 + 8 * 0.75 = 4. The fraction is not clamped here, and anything other than a
    // wheel is left alone.
    void KazConnectionSetWheelFraction(iKazEntity* apWheel, float afFraction)
    {
        if (apWheel == nullptr || apWheel->GetEntityType() != eKazEntityType_Prop ||
            apWheel->GetEntitySubType() != eKazPropType_Wheel)
            return;
        auto* pWheel = static_cast<cKazProp_Wheel*>(apWheel);
        pWheel->SetAngle(
            pWheel->mfMinLimit + (pWheel->mfMaxLimit - pWheel->mfMinLimit) * afFraction, true);
    }

    // Returns 0 when the entity is no move object, which can't be told apart from a real state of
    // 0.
    float KazConnectionGetMoveState(iKazEntity* apMoveObject)
    {
        cKazProp_MoveObject* pObject = AsMoveObject(apMoveObject);
        return pObject ? pObject->GetMoveState() : 0;
    }

    bool KazConnectionMoveObjectIsMoving(iKazEntity* apMoveObject)
    {
        cKazProp_MoveObject* pObject = AsMoveObject(apMoveObject);
        return pObject && pObject->IsMoving();
    }

    void KazConnectionMoveToState(iKazEntity* apMoveObject, float afState)
    {
        if (cKazProp_MoveObject* pObject = AsMoveObject(apMoveObject))
            pObject->MoveToState(afState);
    }

    // Same target state as the shorter overload, but the caller gives the motion values for this
    // move.
    void KazConnectionMoveToState(iKazEntity* apMoveObject, float afState, float afAcc,
                                  float afMaxSpeed, float afSlowdownDist, bool abResetSpeed)
    {
        if (cKazProp_MoveObject* pObject = AsMoveObject(apMoveObject))
            pObject->MoveToState(afState, afAcc, afMaxSpeed, afSlowdownDist, abResetSpeed);
    }
} // namespace

iKazInteractConnection::iKazInteractConnection(const tString& asName, iKazEntity* apProp,
                                               bool abInvert, int alStateUsed)
    : msName(asName), mpProp(apProp), mbInvert(abInvert), mlStateUsed(alStateUsed)
{
}

// The filter looks at the limit before it is inverted. With mlStateUsed 1 and mbInvert set, limit
// 1 passes and gives -1, while limit -1 is rejected. alOut is left untouched when the result is
// false, so callers must test the result first.
bool iKazInteractConnection::LimitUsed(int alLimit, int& alOut) const
{
    if (alLimit == 0 || (mlStateUsed != 0 && mlStateUsed != alLimit))
        return false;
    alOut = mbInvert ? -alLimit : alLimit;
    return true;
}

bool iKazInteractConnection::PropIsWheel() const
{
    return mpProp && mpProp->GetEntityType() == eKazEntityType_Prop &&
           mpProp->GetEntitySubType() == eKazPropType_Wheel;
}

//------------------------------------------------------------------
// Rope

cKazInteractConnection_Rope::cKazInteractConnection_Rope(const tString& asName, iKazEntity* apProp,
                                                         iPhysicsRope* apRope, float afSpeedMul,
                                                         float afMinSpeed, float afMaxSpeed,
                                                         bool abInvert, int alStateUsed)
    : iKazInteractConnection(asName, apProp, abInvert, alStateUsed), mpRope(apRope),
      mfSpeedMul(afSpeedMul), mfMinSpeed(afMinSpeed), mfMaxSpeed(afMaxSpeed)
{
}

// Hands over every motor setting on each call, so a changed speed field takes effect at the next
// turn or limit.
void cKazInteractConnection_Rope::DriveTo(float afLength)
{
    mpRope->SetMotorActive(true);
    mpRope->SetMotorWantedLength(afLength);
    mpRope->SetMotorSpeedMul(mfSpeedMul);
    mpRope->SetMotorMinSpeed(mfMinSpeed);
    mpRope->SetMotorMaxSpeed(mfMaxSpeed);
}

// With lengths from 2 to 10, a fraction of 0.25 asks for 2 + 8 * 0.25 = 4; inverted, the fraction
// becomes 0.75 and the length 8.
void cKazInteractConnection_Rope::OnTurn(float, float afFraction)
{
    const float fX = mbInvert ? 1 - afFraction : afFraction;
    const float fMin = mpRope->GetMinTotalLength();
    DriveTo(fMin + (mpRope->GetMaxTotalLength() - fMin) * fX);
}

void cKazInteractConnection_Rope::OnLimit(int alLimit)
{
    int lState = 0;
    // A wheel already sets the length continuously through OnTurn, so its limits are dropped here.
    if (PropIsWheel() || !LimitUsed(alLimit, lState))
        return;
    DriveTo(lState == 1    ? mpRope->GetMaxTotalLength()
            : lState == -1 ? mpRope->GetMinTotalLength()
                           : 0);
}

// The inverse of OnTurn: in a rope from 2 to 10, a length of 4 gives 0.25, or 0.75 when inverted.
// It has to invert the same way, or the wheel would jump once it is released.
void cKazInteractConnection_Rope::UpdateProp(float)
{
    if (!mbInteractionOnly || !PropIsWheel() || KazConnectionPropIsInteractedWith(mpProp))
        return;
    const float fMin = mpRope->GetMinTotalLength();
    const float fRange = mpRope->GetMaxTotalLength() - fMin;
    // A rope of one length gives no fraction: the wheel stays where it is.
    if (fRange == 0)
        return;
    float fX = (mpRope->GetTotalLength() - fMin) / fRange;
    if (mbInvert)
        fX = 1 - fX;
    KazConnectionSetWheelFraction(mpProp, fX);
}

iKazInteractConnection_SaveData* cKazInteractConnection_Rope::CreateSaveData()
{
    return new cKazInteractConnection_Rope_SaveData();
}

//------------------------------------------------------------------
// Move object

cKazInteractConnection_MoveObject::cKazInteractConnection_MoveObject(const tString& asName,
                                                                     iKazEntity* apProp,
                                                                     iKazEntity* apMoveObject,
                                                                     bool abInvert, int alStateUsed)
    : iKazInteractConnection(asName, apProp, abInvert, alStateUsed), mpMoveObject(apMoveObject)
{
}

// Uses fixed motion values: acceleration 10, top speed 5, slowdown distance 0.01. The speed is not
// reset, since turns can arrive one after another while the object is still moving.
void cKazInteractConnection_MoveObject::OnTurn(float, float afFraction)
{
    const float fX = mbInvert ? 1 - afFraction : afFraction;
    KazConnectionMoveToState(mpMoveObject, fX, 10, 5, 0.01f, false);
}

void cKazInteractConnection_MoveObject::OnLimit(int alLimit)
{
    int lState = 0;
    if (PropIsWheel() || !LimitUsed(alLimit, lState))
        return;
    // LimitUsed never passes a 0, so a state that isn't positive is the lower end.
    KazConnectionMoveToState(mpMoveObject, lState > 0 ? 1.0f : 0.0f);
}

void cKazInteractConnection_MoveObject::UpdateProp(float)
{
    if (!mbInteractionOnly)
        return;
    // A resting object leaves the wheel's angle alone. The first update is let through so that the
    // wheel starts out matching the object's state.
    if (!KazConnectionMoveObjectIsMoving(mpMoveObject) && !mbFirstUpdate)
        return;
    mbFirstUpdate = false;
    if (!PropIsWheel())
        return;
    float fX = KazConnectionGetMoveState(mpMoveObject);
    if (mbInvert)
        fX = 1 - fX;
    // While the player holds the wheel, it leads and the object follows, so its angle must not be
    // overwritten.
    if (!KazConnectionPropIsInteractedWith(mpProp))
        KazConnectionSetWheelFraction(mpProp, fX);
}

// The record kind must match the connection kind, because FromConnection casts to it without a
// check.
iKazInteractConnection_SaveData* cKazInteractConnection_MoveObject::CreateSaveData()
{
    return new cKazInteractConnection_MoveObject_SaveData();
}

//------------------------------------------------------------------
// Save records

VYR_SERIALIZE_BEGIN_ROOT(iKazInteractConnection_SaveData)
VYR_SERIALIZE_VAR(msName, eSerializeType_String)
VYR_SERIALIZE_VAR(mbInteractionOnly, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlPropId, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbInvert, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlStateUsed, eSerializeType_Int32)
VYR_SERIALIZE_END_ABSTRACT(iKazInteractConnection_SaveData)

VYR_SERIALIZE_BEGIN(cKazInteractConnection_Rope_SaveData, iKazInteractConnection_SaveData)
VYR_SERIALIZE_VAR(mlRopeId, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mfSpeedMul, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMinSpeed, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mfMaxSpeed, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazInteractConnection_Rope_SaveData)

VYR_SERIALIZE_BEGIN(cKazInteractConnection_MoveObject_SaveData, iKazInteractConnection_SaveData)
VYR_SERIALIZE_VAR(mlMoveObjectId, eSerializeType_Int32)
VYR_SERIALIZE_END(cKazInteractConnection_MoveObject_SaveData)

void iKazInteractConnection_SaveData::FromConnection(iKazInteractConnection* apConnection)
{
    msName = apConnection->msName;
    mbInteractionOnly = apConnection->mbInteractionOnly;
    // A missing prop is stored as -1, the same value an unfilled record holds.
    mlPropId = apConnection->mpProp ? apConnection->mpProp->GetID() : -1;
    mbInvert = apConnection->mbInvert;
    mlStateUsed = apConnection->mlStateUsed;
}

iKazEntity* iKazInteractConnection_SaveData::FindProp(cKazMap* apMap)
{
    iKazEntity* pProp = apMap->GetEntityByID(mlPropId, eKazEntityType_Prop, -1);
    if (pProp == nullptr)
        Error("Prop with ID %d was not found when creating saved connection '%s'!\n", mlPropId,
              msName.c_str());
    return pProp;
}

// The base call fills the shared fields. The connection must be a rope connection, as the cast is
// unchecked.
void cKazInteractConnection_Rope_SaveData::FromConnection(iKazInteractConnection* apConnection)
{
    iKazInteractConnection_SaveData::FromConnection(apConnection);
    cKazInteractConnection_Rope* pRope = static_cast<cKazInteractConnection_Rope*>(apConnection);
    mlRopeId = pRope->mpRope ? pRope->mpRope->GetUniqueID() : -1;
    mfSpeedMul = pRope->mfSpeedMul;
    mfMinSpeed = pRope->mfMinSpeed;
    mfMaxSpeed = pRope->mfMaxSpeed;
}

iKazInteractConnection* cKazInteractConnection_Rope_SaveData::CreateConnection(cKazMap* apMap)
{
    if (apMap == nullptr)
        return nullptr;
    // A map without a physics world is treated like a missing rope: the error is logged and no
    // connection is made.
    iPhysicsRope* pRope = apMap->GetPhysicsWorld()
                              ? apMap->GetPhysicsWorld()->GetRopeFromUniqueID(mlRopeId)
                              : nullptr;
    if (pRope == nullptr)
    {
        Error("Rope with ID %d was not found when creating saved connection '%s'!\n", mlRopeId,
              msName.c_str());
        return nullptr;
    }
    iKazEntity* pProp = FindProp(apMap);
    if (pProp == nullptr)
        return nullptr;
    auto* pConnection = new cKazInteractConnection_Rope(
        msName, pProp, pRope, mfSpeedMul, mfMinSpeed, mfMaxSpeed, mbInvert, mlStateUsed);
    // The constructor doesn't take this flag, so it is copied afterwards; otherwise the connection
    // would keep the default of true.
    pConnection->mbInteractionOnly = mbInteractionOnly;
    return pConnection;
}

void cKazInteractConnection_MoveObject_SaveData::FromConnection(
    iKazInteractConnection* apConnection)
{
    iKazInteractConnection_SaveData::FromConnection(apConnection);
    auto* pMove = static_cast<cKazInteractConnection_MoveObject*>(apConnection);
    mlMoveObjectId = pMove->mpMoveObject ? pMove->mpMoveObject->GetID() : -1;
}

// Both objects must already be in the map, since they are found by ID. mbFirstUpdate is not saved
// and starts as true again, so a restored wheel is lined up with the object on its first update
// when mbInteractionOnly is set.
iKazInteractConnection* cKazInteractConnection_MoveObject_SaveData::CreateConnection(cKazMap* apMap)
{
    if (apMap == nullptr)
        return nullptr;
    // The lookup asks for the move object sub-type, the only kind the driving helpers act on.
    iKazEntity* pMoveObject =
        apMap->GetEntityByID(mlMoveObjectId, eKazEntityType_Prop, eKazPropType_MoveObject);
    if (pMoveObject == nullptr)
    {
        Error("MoveObject with ID %d was not found when creating saved connection '%s'!\n",
              mlMoveObjectId, msName.c_str());
        return nullptr;
    }
    iKazEntity* pProp = FindProp(apMap);
    if (pProp == nullptr)
        return nullptr;
    auto* pConnection =
        new cKazInteractConnection_MoveObject(msName, pProp, pMoveObject, mbInvert, mlStateUsed);
    pConnection->mbInteractionOnly = mbInteractionOnly;
    return pConnection;
}
