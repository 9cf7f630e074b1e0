/*
 * Slides or turns a prop's main body between a closed and an open placement, with 0 for closed, 1
 * for open and fractions for the way between. The closed placement is the one the body has when
 * OnSetupAfterLoad runs, and the open one is worked out from it, so that call must come before a
 * move. MoveToState turns a fraction into a goal and hands it to the move methods of iKazProp,
 * which do the stepping. The auto-move starts such moves itself and shares its reached-goal flag
 * with OnStartMove.
 */
#include "props/Prop_MoveObject.h"

#include <cmath>

#include "core/KazBase.h"
#include "map/Map.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "math/MathConstants.h"
#include "physics/PhysicsBody.h"
#include "resources/ResourceVarsObject.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    cVector3f AxisVector(int alAxis)
    {
        return cVector3f(alAxis == 0 ? 1.0f : 0.0f, alAxis == 1 ? 1.0f : 0.0f,
                         alAxis == 2 ? 1.0f : 0.0f);
    }

    // The first axis on which the object has moved decides the fraction.
    float Fraction(const cVector3f& avDone, const cVector3f& avFull)
    {
        // A quarter of the way along y, 0.5 out of 2, gives 0.25. Movement on an axis that the
        // full way does not use gives 0 instead of a division by zero. The result is not clamped,
        // so a body outside its two placements reads below 0 or above 1.
        if (avDone.x != 0)
            return avFull.x != 0 ? avDone.x / avFull.x : 0;
        if (avDone.y != 0)
            return avFull.y != 0 ? avDone.y / avFull.y : 0;
        if (avDone.z == 0)
            return 0;
        return avFull.z != 0 ? avDone.z / avFull.z : 0;
    }
} // namespace

cKazProp_MoveObject::cKazProp_MoveObject(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_MoveObject)
{
}

cKazProp_MoveObject::~cKazProp_MoveObject() = default;

//------------------------------------------------------------------
// Interaction

bool cKazProp_MoveObject::CanInteract(iPhysicsBody*)
{
    // The object does nothing of its own when used, so it counts as usable only while a callback
    // is set.
    return !GetInteractCallback().empty();
}

bool cKazProp_MoveObject::OnInteract(iPhysicsBody*, const cVector3f&)
{
    return !GetInteractCallback().empty();
}

eKazFocusCrosshair cKazProp_MoveObject::GetFocusCrosshair(iPhysicsBody*, const cVector3f&)
{
    return GetInteractCallback().empty() ? eKazFocusCrosshair_Default : eKazFocusCrosshair_Grab;
}

void cKazProp_MoveObject::OnConnectionStateChange(iKazEntity*, int alState)
{
    // A state of 0 is ignored, so a sender between its two ends leaves the object's current move
    // running.
    if (alState > 0)
        MoveToState(1);
    else if (alState < 0)
        MoveToState(0);
}

void cKazProp_MoveObject::OnStartMove()
{
    // A new move, whoever asks for it, makes the auto-move check its goal again; that is how an
    // auto-moving object returns after being moved away.
    mbAutoMoveReachedGoal = false;
}

//------------------------------------------------------------------
// Placements and moves

void cKazProp_MoveObject::OnSetupAfterLoad(cWorld*)
{
    iPhysicsBody* pBody = GetMainBody();
    if (pBody == nullptr)
    {
        Error("Move object '%s' has no body; it will not move!\n", GetName().c_str());
        return;
    }
    m_mtxClosed = pBody->GetLocalMatrix();
    m_mtxOpen = m_mtxClosed;
    if (mMoveObjectType == eKazMoveObjectType_Angular)
    {
        CalculateOpenRotateMatrix();
        return;
    }
    cBoundingVolume* pBV = pBody->GetBoundingVolume();
    // The open way is measured in body sizes along the axis: a body 2 high with an amount of 0.9
    // on y opens 1.8 upward. Without a bounding volume the size is 0 and open equals closed.
    const cVector3f vSize = pBV ? pBV->GetLocalMax() - pBV->GetLocalMin() : cVector3f(0, 0, 0);
    const cVector3f vAxis = AxisVector(mlMoveAxis);
    const cVector3f vOffset =
        cVector3f(vSize.x * vAxis.x, vSize.y * vAxis.y, vSize.z * vAxis.z) * mfOpenAmount;
    m_mtxOpen.SetTranslation(m_mtxClosed.GetTranslation() + vOffset);
}

void cKazProp_MoveObject::CalculateOpenRotateMatrix()
{
    // An amount of 1 is a quarter turn, 0.5 is 45 degrees. The turn stands on the right of the
    // product, so the axis is the object's own in its closed placement, not the world's.
    const cVector3f vAngles = AxisVector(mlMoveAxis) * (kfPi / 2 * mfOpenAmount);
    const cMatrixf mtxRot = cMath::MatrixRotate(vAngles, eEulerRotationOrder_XYZ);
    m_mtxOpen = cMath::MatrixMul(m_mtxClosed.GetRotation(), mtxRot);
    m_mtxOpen.SetTranslation(m_mtxClosed.GetTranslation());
}

// Reads the state off the body's present placement instead of storing it, so it also holds midway
// through a move or after one is cut short.
float cKazProp_MoveObject::GetMoveState()
{
    iPhysicsBody* pBody = GetMainBody();
    if (pBody == nullptr)
        return 0;
    if (mMoveObjectType == eKazMoveObjectType_Linear)
    {
        const cVector3f vClosed = m_mtxClosed.GetTranslation();
        return Fraction(pBody->GetLocalPosition() - vClosed, m_mtxOpen.GetTranslation() - vClosed);
    }
    return Fraction(cMath::MatrixEulerAngleDistance(m_mtxClosed, pBody->GetLocalMatrix()),
                    cMath::MatrixEulerAngleDistance(m_mtxClosed, m_mtxOpen));
}

void cKazProp_MoveObject::MoveToState(float afState, float afAcc, float afMaxSpeed,
                                      float afSlowdownDist, bool abResetSpeed)
{
    if (GetMainBody() == nullptr || !std::isfinite(afState))
        return;
    if (mMoveObjectType == eKazMoveObjectType_Linear)
    {
        // Closed at 1 and open at 3 with a state of 0.25 gives 1 * 0.75 + 3 * 0.25 = 1.5. States
        // outside 0 to 1 go past the two placements.
        const cVector3f vGoal =
            m_mtxClosed.GetTranslation() * (1 - afState) + m_mtxOpen.GetTranslation() * afState;
        MoveLinearTo(vGoal, afAcc, afMaxSpeed, afSlowdownDist, abResetSpeed);
        return;
    }
    const cMatrixf mtxGoal = cMath::MatrixSlerp(afState, m_mtxClosed, m_mtxOpen, true);
    // The pivot is passed twice, as the world point to hold and as the same point in the closed
    // placement's space; UpdateAngularMoving needs both to keep the object turning about it.
    if (mbUseAngularLocalOffset)
        MoveAngularTo(mtxGoal, afAcc, afMaxSpeed, afSlowdownDist, abResetSpeed, true,
                      mvAngularOffsetPos,
                      cMath::MatrixMul(cMath::MatrixInverse(m_mtxClosed), mvAngularOffsetPos));
    else
        MoveAngularTo(mtxGoal, afAcc, afMaxSpeed, afSlowdownDist, abResetSpeed, false,
                      cVector3f(0, 0, 0), cVector3f(0, 0, 0));
}

// Chooses the closing or opening values by direction, not by the goal: going from 0.8 to 0.5 uses
// the closing speed, from 0.2 to 0.5 the opening one. Each such move starts from rest and slows
// down over the last 0.3.
void cKazProp_MoveObject::MoveToState(float afState)
{
    if (GetMoveState() > afState)
        MoveToState(afState, mfCloseAcc, mfCloseSpeed, 0.3f, true);
    else
        MoveToState(afState, mfOpenAcc, mfOpenSpeed, 0.3f, true);
}

// A move under way keeps the pivot it was started with; the new one counts from the next
// MoveToState.
void cKazProp_MoveObject::SetAngularOffsetPos(const cVector3f& avPos)
{
    mvAngularOffsetPos = avPos;
    mbUseAngularLocalOffset = true;
    if (mMoveObjectType == eKazMoveObjectType_Angular)
        CalculateOpenRotateMatrix();
}

eKazMoveObjectType cKazProp_MoveObject::ToMoveObjectType(const tString& asType)
{
    const tString sLower = cString::ToLowerCase(asType);
    if (sLower == "linear")
        return eKazMoveObjectType_Linear;
    if (sLower == "angular")
        return eKazMoveObjectType_Angular;
    Error("MoveObjectType '%s' does not exist!\n", asType.c_str());
    return eKazMoveObjectType_Linear;
}

//------------------------------------------------------------------
// Update

void cKazProp_MoveObject::UpdatePropSpecific(float afTimeStep)
{
    // The area is looked up on the first update, not while loading, when it may not exist yet.
    if (!msAngularOffsetArea.empty())
    {
        iKazEntity* pArea =
            mpMap ? mpMap->GetEntityByName(msAngularOffsetArea, eKazEntityType_LastEnum, -1)
                  : nullptr;
        if (pArea == nullptr)
            Error("Angular offset area '%s' does not exist!\n", msAngularOffsetArea.c_str());
        else if (pArea->GetEntityType() != eKazEntityType_Area || pArea->GetBodyNum() == 0 ||
                 pArea->GetBody(0) == nullptr)
            Error("Angular offset area '%s' of '%s' is not an area; the pivot stays\n",
                  msAngularOffsetArea.c_str(), GetName().c_str());
        else
            SetAngularOffsetPos(pArea->GetBody(0)->GetLocalPosition());
        // Cleared whether the area was found or not, so the lookup and its error happen once.
        msAngularOffsetArea = "";
    }
    UpdateAutoMove(afTimeStep);
}

void cKazProp_MoveObject::UpdateAutoMove(float)
{
    if (!mbAutoMove || mbMoving || mbAutoMoveReachedGoal)
        return;
    // Once a move has stopped, the state is compared again: within 0.001 of the goal the work is
    // done, otherwise another move starts. The flag spares later updates the comparison.
    if (std::fabs(GetMoveState() - mfAutoMoveStateGoal) >= 0.001f)
        MoveToState(mfAutoMoveStateGoal, mfAutoMoveAcc, mfAutoMoveSpeed, mfAutoMoveSlowdownDist,
                    true);
    else
        mbAutoMoveReachedGoal = true;
}

//------------------------------------------------------------------
// Save data

VYR_SERIALIZE_BEGIN(cKazProp_MoveObject_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mvAngularOffsetPos, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(mbUseAngularLocalOffset, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbAutoMoveReachedGoal, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazProp_MoveObject_SaveData)

iKazEntity_SaveData* cKazProp_MoveObject::CreateSaveData()
{
    return new cKazProp_MoveObject_SaveData();
}

void cKazProp_MoveObject::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    auto* pData = static_cast<cKazProp_MoveObject_SaveData*>(apSaveData);
    pData->mvAngularOffsetPos = mvAngularOffsetPos;
    pData->mbUseAngularLocalOffset = mbUseAngularLocalOffset;
    pData->mbAutoMoveReachedGoal = mbAutoMoveReachedGoal;
}

void cKazProp_MoveObject::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    auto* pData = static_cast<cKazProp_MoveObject_SaveData*>(apSaveData);
    mvAngularOffsetPos = pData->mvAngularOffsetPos;
    mbUseAngularLocalOffset = pData->mbUseAngularLocalOffset;
    mbAutoMoveReachedGoal = pData->mbAutoMoveReachedGoal;
    // The open placement is not saved, so it is worked out again from the closed one.
    if (mMoveObjectType == eKazMoveObjectType_Angular)
        CalculateOpenRotateMatrix();
}

void cKazProp_MoveObject::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------
// Loader

cKazPropLoader_MoveObject::cKazPropLoader_MoveObject(const tString& asName) : iKazPropLoader(asName)
{
    mbForceFullGameSave = true;
}

iKazProp* cKazPropLoader_MoveObject::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_MoveObject(asName, alID, apMap);
}

void cKazPropLoader_MoveObject::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    auto* pObject = static_cast<cKazProp_MoveObject*>(apProp);
    const tString& sName = pObject->GetName();
    pObject->mMoveObjectType =
        cKazProp_MoveObject::ToMoveObjectType(GetVarString("MoveObjectType", "Linear"));
    pObject->mfOpenAmount = ReadFiniteFloat(this, sName, "OpenAmount", 1);
    pObject->mlMoveAxis = StringToAxis(GetVarString("MoveAxis", "y"));
    pObject->mfOpenAcc = ReadFiniteFloat(this, sName, "OpenAcc", 1);
    pObject->mfOpenSpeed = ReadFiniteFloat(this, sName, "OpenSpeed", 0.8f);
    // By default the object closes much faster than it opens, at speed 5 against 0.8.
    pObject->mfCloseAcc = ReadFiniteFloat(this, sName, "CloseAcc", 9);
    pObject->mfCloseSpeed = ReadFiniteFloat(this, sName, "CloseSpeed", 5);
    pObject->mbAutoMove = ReadBool(this, sName, "AutoMove", false);
    pObject->mfAutoMoveStateGoal = ReadFiniteFloat(this, sName, "AutoMoveStateGoal", 0);
    pObject->mfAutoMoveAcc = ReadFiniteFloat(this, sName, "AutoMoveAcc", 9);
    pObject->mfAutoMoveSpeed = ReadFiniteFloat(this, sName, "AutoMoveSpeed", 4);
    pObject->mfAutoMoveSlowdownDist = ReadFiniteFloat(this, sName, "AutoMoveSlowdownDist", 0.1f);
}

void cKazPropLoader_MoveObject::LoadInstanceVariables(iKazProp* apProp,
                                                      cResourceVarsObject* apInstanceVars)
{
    static_cast<cKazProp_MoveObject*>(apProp)->msAngularOffsetArea =
        apInstanceVars->GetVarString("AngularOffsetArea", "");
}
