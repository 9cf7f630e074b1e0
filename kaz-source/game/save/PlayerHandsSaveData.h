#pragma once
// The first-person hands in a saved game: their state, the hand object by name, the last
// animation by name, the hands mesh with its animation states and the hand object's input and
// charge. A hand-object action in progress is not resumed: such hands come back idle.
#include "core/EngineSceneSaveData.h"
#include "system/SerializeClass.h"

class cKazMap;
class cKazPlayerHands;

class cKazPlayerHands_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazPlayerHands_SaveData)

    void FromPlayerHands(cKazPlayerHands* apHands);
    void ToPlayerHands(cKazMap* apMap, cKazPlayerHands* apHands);

    int mlState = 0;
    vyr::tString msCurrentHandObject;
    vyr::tString msCurrentAnim;
    cEngineMeshEntity_SaveData mMesh;
    float mfHandObjectChargeCount = 0;
    int mlHandObjectState = 0;
    bool mbHandObjectAttackDown = false;
    bool mbHandObjectInteractDown = false;
    float mfHandObjectAlpha = 0;
};
