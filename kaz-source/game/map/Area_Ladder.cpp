/*
 * Lets the player climb a box: facing and height range are worked out from its physics body, and
 * using it turns them into a free start position for the player's ladder state. SetupAfterLoad
 * must run before the first interaction, since the start position is clamped to the heights it
 * stores. The loader sets only the material, which the save data carries too; facing and heights
 * are not saved but derived from the body.
 */
#include "map/Area_Ladder.h"

#include "core/KazBase.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "map/Area_Vars.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "resources/ConfigFile.h"

using namespace vyr;

iKazArea* cKazArea_Ladder_SaveData::CreateArea(cKazMap* apMap)
{
    return new cKazArea_Ladder(msName, mlID, apMap);
}

VYR_SERIALIZE_BEGIN(cKazArea_Ladder_SaveData, iKazArea_SaveData)
VYR_SERIALIZE_VAR(msMaterial, eSerializeType_String)
VYR_SERIALIZE_END(cKazArea_Ladder_SaveData)

//------------------------------------------------------------------

cKazArea_Ladder::cKazArea_Ladder(const tString& asName, int alID, cKazMap* apMap)
    : iKazArea(asName, alID, apMap, eKazAreaType_Ladder), mvForward(0, 0, 1), mfMaxY(0), mfMinY(0)
{
    mfMaxFocusDistance =
        gpBase->mpSettings->mpGameConfig->GetFloat("Player_Interaction", "Ladder_MaxFocusDist", 0);
}

cKazArea_Ladder::~cKazArea_Ladder() {}

void cKazArea_Ladder::SetupAfterLoad(cWorld*)
{
    if (mpBody == nullptr)
        return;
    // For a transform without scale the inverse's rotation is the transpose, so its third row is
    // the body's local z axis in world space.
    const cMatrixf mtxInv = cMath::MatrixInverse(mpBody->GetWorldMatrix());
    mvForward = cVector3f(mtxInv.m[2][0], mtxInv.m[2][1], mtxInv.m[2][2]);
    const float fHalf = mpBody->GetShape() ? mpBody->GetShape()->GetSize().y * 0.5f : 0;
    const float fY = mpBody->GetWorldPosition().y;
    mfMaxY = fY + fHalf;
    mfMinY = fY - fHalf;
}

cVector3f cKazArea_Ladder::GetStartPosition()
{
    iCharacterBody* pChar = gpBase->mpPlayer->GetCharacterBody();
    if (pChar == nullptr || mpBody == nullptr)
        return mpBody ? mpBody->GetWorldPosition() : cVector3f(0, 0, 0);
    iCollideShape* pShape = pChar->GetShape(0);
    const cVector3f vSize = pShape ? pShape->GetSize() : pChar->GetSize();
    const float fW = vSize.x, fH = vSize.y;

    cVector3f vPos = mpBody->GetWorldPosition();
    vPos.x += mvForward.x * 0.6f * fW;
    vPos.z += mvForward.z * 0.6f * fW;
    vPos.y = pChar->GetPosition().y + 0.05f;
    // The top limit is applied first, so the bottom one wins on a short ladder. With a character
    // 1.8 high and a ladder from 0 to 4, a height of 4.5 is cut to 3.46 and one of 0.5 is raised
    // to 1.0.
    if (vPos.y > mfMaxY - 0.3f * fH)
        vPos.y = mfMaxY - 0.3f * fH;
    if (vPos.y - 0.5f * fH < mfMinY)
        vPos.y = mfMinY + 0.5f * fH + 0.1f;
    return vPos;
}

cVector3f cKazArea_Ladder::GetStartRotation()
{
    return cMath::GetAngleFromPoints3D(cVector3f(0, 0, 0), mvForward * -1);
}

bool cKazArea_Ladder::OnInteract(iPhysicsBody*, const cVector3f&)
{
    iCharacterBody* pChar = gpBase->mpPlayer->GetCharacterBody();
    if (pChar == nullptr)
        return false;
    cVector3f vPos = GetStartPosition();
    bool bRaised = false;
    // Moves up in steps of 0.1 until the character fits and gives up within 0.2 of the top: from
    // 3.46 under a top of 4 it tries 3.56, 3.66 and 3.76, then fails at 3.86.
    while (!pChar->CheckCharacterFits(vPos, false, 0, nullptr))
    {
        vPos.y += 0.1f;
        bRaised = true;
        if (vPos.y > mfMaxY - 0.2f)
            return false;
    }
    if (bRaised)
        vPos.y += 0.1f;
    // The ladder state climbs this ladder from the start position.
    cKazPlayerStateVars::mpLadder = this;
    // Both static values are set before ChangeState, so they are in place when the new state is
    // entered.
    cKazPlayerStateVars::mvLadderStartPos = vPos;
    gpBase->mpPlayer->ChangeState(eKazPlayerState_Ladder);
    return true;
}

iKazEntity_SaveData* cKazArea_Ladder::CreateSaveData()
{
    return new cKazArea_Ladder_SaveData();
}

void cKazArea_Ladder::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SaveToSaveData(apSaveData);
    static_cast<cKazArea_Ladder_SaveData*>(apSaveData)->msMaterial = msMaterial;
}

void cKazArea_Ladder::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::LoadFromSaveData(apSaveData);
    // A name with a slash, backslash or quote is replaced by the loader's default; an empty one is
    // kept.
    const tString& sMaterial = static_cast<cKazArea_Ladder_SaveData*>(apSaveData)->msMaterial;
    // Part of sound file names.
    msMaterial = sMaterial.find_first_of("/\\\"'") == tString::npos ? sMaterial : "metal";
}

void cKazArea_Ladder::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazArea::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazAreaLoader_Ladder::cKazAreaLoader_Ladder(const tString& asName) : iKazAreaLoader(asName) {}

iKazArea* cKazAreaLoader_Ladder::CreateArea(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazArea_Ladder(asName, alID, apMap);
}

void cKazAreaLoader_Ladder::LoadVariables(iKazArea* apArea, cWorld*)
{
    cKazArea_Ladder* pArea = static_cast<cKazArea_Ladder*>(apArea);
    pArea->SetMaterial(KazAreaVarFileName(this, pArea->GetName(), "Material", "metal"));
}
