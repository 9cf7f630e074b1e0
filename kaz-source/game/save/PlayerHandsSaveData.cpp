/*
 * Copies the first-person hands into a record and rebuilds them from it. The hand object is stored
 * by name, looked up again on load and attached before the mesh state is written, and a saved
 * action is turned into the idle state at the very end, over the restored animation.
 */
#include "save/PlayerHandsSaveData.h"

#include "player/HandObject.h"
#include "player/PlayerHands.h"
#include "scene/MeshEntity.h"

using namespace vyr;

VYR_SERIALIZE_BEGIN_ROOT(cKazPlayerHands_SaveData)
VYR_SERIALIZE_VAR(mlState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msCurrentHandObject, eSerializeType_String)
VYR_SERIALIZE_VAR(msCurrentAnim, eSerializeType_String)
VYR_SERIALIZE_VAR(mMesh, eSerializeType_Class)
VYR_SERIALIZE_VAR(mfHandObjectChargeCount, eSerializeType_Float32)
VYR_SERIALIZE_VAR(mlHandObjectState, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbHandObjectAttackDown, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mbHandObjectInteractDown, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mfHandObjectAlpha, eSerializeType_Float32)
VYR_SERIALIZE_END(cKazPlayerHands_SaveData)

void cKazPlayerHands_SaveData::FromPlayerHands(cKazPlayerHands* apHands)
{
    mlState = apHands->mlState;
    // An empty name stands for no hand object.
    msCurrentHandObject =
        apHands->mpCurrentHandObject ? apHands->mpCurrentHandObject->GetName() : tString();
    msCurrentAnim = apHands->msCurrentAnim;
    // Without a hands entity mMesh is left as it is; loading makes the same test.
    if (apHands->mpHandsEntity)
        mMesh.FromMeshEntity(apHands->mpHandsEntity);
    mfHandObjectChargeCount = apHands->mfHandObjectChargeCount;
    mlHandObjectState = apHands->mlHandObjectState;
    mbHandObjectAttackDown = apHands->mbHandObjectAttackDown;
    mbHandObjectInteractDown = apHands->mbHandObjectInteractDown;
    mfHandObjectAlpha = apHands->mfHandObjectAlpha;
}

void cKazPlayerHands_SaveData::ToPlayerHands(cKazMap* apMap, cKazPlayerHands* apHands)
{
    // A state the hands do not have is read as no hand object shown.
    apHands->mlState = mlState >= 0 && mlState < eKazHandsState_LastEnum
                           ? static_cast<eKazHandsState>(mlState)
                           : eKazHandsState_None;
    if (!msCurrentHandObject.empty())
    {
        // A name the hands do not know gives null: no object is current and nothing is attached.
        iKazHandObject* pObject = apHands->GetHandObject(msCurrentHandObject);
        apHands->mpCurrentHandObject = pObject;
        if (pObject)
            apHands->CreateAndAttachHandObject(apMap, pObject);
    }
    apHands->msCurrentAnim = msCurrentAnim;
    // Comes after the attachment, so the saved mesh state is written over whatever creating the
    // object did to the hands.
    if (apHands->mpHandsEntity)
        mMesh.ToMeshEntity(apHands->mpHandsEntity);

    apHands->mfHandObjectChargeCount = mfHandObjectChargeCount;
    apHands->mlHandObjectState = mlHandObjectState;
    apHands->mbHandObjectAttackDown = mbHandObjectAttackDown;
    apHands->mbHandObjectInteractDown = mbHandObjectInteractDown;
    apHands->mfHandObjectAlpha = mfHandObjectAlpha;

    // An action is not resumed: the hands come back holding the object at rest.
    if (apHands->mlState == eKazHandsState_Action && apHands->mpCurrentHandObject)
    {
        // Has to follow ToMeshEntity, which would otherwise put the animations of the interrupted
        // action back over the idle one.
        apHands->PlayAnim(apHands->mpCurrentHandObject->GetAnimIdle(), true);
        apHands->mlState = eKazHandsState_Idle;
    }
}
