/*
 * Shows the first-person hands with the object they hold, and moves them with the camera. Hand
 * objects are read from XML on first request and stay in mvHandObjects, which owns them. A small
 * state machine runs through Draw, Idle, Action and Holster: switching or using an object sets the
 * state, and Update moves on when the animation is over. The hands entity belongs to the map's
 * world and arrives through the loader's AfterLoad, so mpHandsEntity can be null and is checked
 * before use.
 */
#include "player/PlayerHands.h"

#include <algorithm>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Animation.h"
#include "graphics/BoneState.h"
#include "graphics/Mesh.h"
#include "map/Map.h"
#include "math/Math.h"
#include "player/HandObject_LightSource.h"
#include "player/HandObject_Melee.h"
#include "player/Player.h"
#include "resources/AnimationManager.h"
#include "resources/ConfigFile.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/AnimationState.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Null without an engine, which lets the constructor, the destructor and the loading code skip
    // their resource work.
    cResources* Resources()
    {
        return gpBase->mpEngine ? gpBase->mpEngine->GetResources() : nullptr;
    }
} // namespace

//------------------------------------------------------------------
// Loader

cKazPlayerHandsLoader::cKazPlayerHandsLoader(const tString& asName, cKazPlayerHands* apHands)
    : cEntityLoader_Object(asName), mpHands(apHands)
{
}

void cKazPlayerHandsLoader::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

// Runs while the world creates the hands entity and passes the result on, since CreateHandEntity
// ignores what CreateEntity returns.
void cKazPlayerHandsLoader::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
    mpHands->mpHandsEntity = mpEntity;
    if (mpEntity)
        mpEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, false);
    // The extra user count is taken once, for the first hands entity, and keeps the mesh loaded
    // when a map change destroys that entity. The destructor gives it back.
    if (mpMesh && mpHands->mpHandsMesh == nullptr)
    {
        mpMesh->IncUserCount();
        mpHands->mpHandsMesh = mpMesh;
    }
    // The same hold for the animations; the empty check stops a second map from counting and
    // listing them again.
    if (mpHands->mvAnimations.empty() && mpEntity)
    {
        for (int i = 0; i < mpEntity->GetAnimationStateNum(); ++i)
        {
            cAnimation* pAnim = mpEntity->GetAnimationState(i)->GetAnimation();
            if (pAnim == nullptr)
                continue;
            pAnim->IncUserCount();
            mpHands->mvAnimations.push_back(pAnim);
        }
    }
}

//------------------------------------------------------------------
// Hands

cKazPlayerHands::cKazPlayerHands(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerHands"), mfHandObjectChargeCount(0),
      mlHandObjectState(0), mbHandObjectAttackDown(false), mbHandObjectInteractDown(false),
      mfHandObjectAlpha(0), mpHandsEntity(nullptr), mpHandsMesh(nullptr),
      mpCurrentHandObject(nullptr), mpHandObjectLoader(nullptr), mlRotationSmoothNum(0),
      mfPosAddMul(0), mlState(eKazHandsState_None)
{
    // The loaders must be registered before the first hands entity is created, as one of them
    // fills mpHandsEntity. The other is kept in a member because it has to be told which object it
    // loads for.
    if (cResources* pResources = Resources())
    {
        pResources->AddEntityLoader(new cKazPlayerHandsLoader("PlayerHands", this), false);
        mpHandObjectLoader = new cKazHandObjectLoader("HandObject");
        pResources->AddEntityLoader(mpHandObjectLoader, false);
    }
    if (gpBase->mpSettings->mpGameConfig)
    {
        mlRotationSmoothNum =
            gpBase->mpSettings->mpGameConfig->GetInt("Player_General", "HandsRotationSmoothNum", 0);
        mfPosAddMul =
            gpBase->mpSettings->mpGameConfig->GetFloat("Player_General", "HandsPosAddMul", 0);
    }
}

cKazPlayerHands::~cKazPlayerHands()
{
    if (cResources* pResources = Resources())
    {
        if (mpHandsMesh)
            pResources->GetMeshManager()->Destroy(mpHandsMesh);
        for (cAnimation* pAnim : mvAnimations)
            pResources->GetAnimationManager()->Destroy(pAnim);
    }
    for (iKazHandObject* pObject : mvHandObjects)
        delete pObject;
}

// Drops the pointers without destroying any hands entity; that is left to DestroyWorldEntities.
// The hand objects stay loaded and are reset one by one.
void cKazPlayerHands::Reset()
{
    mpCurrentHandObject = nullptr;
    mpHandsEntity = nullptr;
    mlState = eKazHandsState_None;
    mfHandObjectAlpha = 0;
    msCurrentAnim = "";
    mlstCameraAngles.clear();
    for (iKazHandObject* pObject : mvHandObjects)
        pObject->Reset();
    ResetHandObjectVars();
}

// Called at each switch, so that a new object does not inherit the old one's charge or a button
// still held.
void cKazPlayerHands::ResetHandObjectVars()
{
    mfHandObjectChargeCount = 0;
    mlHandObjectState = 0;
    mbHandObjectAttackDown = false;
    mbHandObjectInteractDown = false;
}

void cKazPlayerHands::CreateWorldEntities(cKazMap* apMap)
{
    CreateHandEntity(apMap);
}

void cKazPlayerHands::CreateHandEntity(cKazMap* apMap)
{
    if (mpHandsEntity || apMap == nullptr || apMap->GetWorld() == nullptr)
        return;
    // AfterLoad sets mpHandsEntity during this call. If it is still null afterwards, the game goes
    // on without hands.
    apMap->GetWorld()->CreateEntity("PlayerHands", cMatrixf::Identity,
                                    "models/player/hands/hands.ent", -1, true, cVector3f(1, 1, 1),
                                    nullptr, false);
    if (mpHandsEntity == nullptr)
        return;
    // Stays hidden until SetCurrentHandObject or OnMapEnter puts an object in the hands.
    mpHandsEntity->SetVisible(false);
    mpHandsEntity->Stop();
    mpHandsEntity->SetRenderFlagBit(eRenderableFlag_ShadowCaster, false);
    mpHandsEntity->SetRenderFlagBit(eRenderableFlag_VisibleInReflection, false);
}

void cKazPlayerHands::DestroyHandEntity(cKazMap* apMap)
{
    if (mpHandsEntity && apMap && apMap->GetWorld())
        apMap->GetWorld()->DestroyMeshEntity(mpHandsEntity);
    // Cleared even without a map, as CreateHandEntity builds a new entity only when this is null.
    mpHandsEntity = nullptr;
}

void cKazPlayerHands::DestroyWorldEntities(cKazMap* apMap)
{
    DestroyHandEntity(apMap);
    for (iKazHandObject* pObject : mvHandObjects)
        pObject->DestroyEntity(apMap);
}

void cKazPlayerHands::OnMapEnter(cKazMap* apMap)
{
    // An object held across the map change is built again in the new world and goes straight to
    // its idle animation, without a draw. CreateWorldEntities has to come first: the object hangs
    // on a bone of the hands entity.
    if (mpCurrentHandObject)
    {
        CreateAndAttachHandObject(apMap, mpCurrentHandObject);
        if (mpHandsEntity)
        {
            mpHandsEntity->SetVisible(true);
            mpHandsEntity->PlayName(mpCurrentHandObject->GetAnimIdle(), true, true);
        }
    }
    // Angles from the previous map would otherwise pull the hands toward the old view for the
    // first steps.
    mlstCameraAngles.clear();
}

// Keeps mpCurrentHandObject, which OnMapEnter needs to put the same object back in the hands.
void cKazPlayerHands::OnMapLeave(cKazMap*)
{
    mpHandsEntity = nullptr;
    for (iKazHandObject* pObject : mvHandObjects)
        pObject->ResetEntityContainers();
}

void cKazPlayerHands::RenderSolid(cRendererCallbackFunctions* apFunctions)
{
    if (mpCurrentHandObject)
        mpCurrentHandObject->RenderSolid(apFunctions);
}

void cKazPlayerHands::RenderTrans(cRendererCallbackFunctions* apFunctions)
{
    if (mpCurrentHandObject)
        mpCurrentHandObject->RenderTrans(apFunctions);
}

//------------------------------------------------------------------
// Hand objects

void cKazPlayerHands::SetActiveHandObject(const tString& asName)
{
    // An empty name puts the current object away. A name that cannot be loaded leaves it in the
    // hands.
    if (asName.empty())
    {
        SetCurrentHandObject(static_cast<iKazHandObject*>(nullptr));
        return;
    }
    if (iKazHandObject* pObject = GetHandObject(asName))
        SetCurrentHandObject(pObject);
}

// Searches the loaded objects before reading a file, so a name asked for again gives the same
// object. A failed load is not remembered and is tried again at the next request.
iKazHandObject* cKazPlayerHands::GetHandObject(const tString& asName)
{
    for (iKazHandObject* pObject : mvHandObjects)
        if (pObject->GetName() == asName)
            return pObject;
    return LoadHandObject(asName);
}

eKazHandObjectType cKazPlayerHands::ToHandObjectType(const tString& asType)
{
    const tString sType = cString::ToLowerCase(asType);
    if (sType == "melee")
        return eKazHandObjectType_Melee;
    if (sType == "ranged")
        return eKazHandObjectType_Ranged;
    if (sType == "lightsource")
        return eKazHandObjectType_LightSource;
    return eKazHandObjectType_LastEnum;
}

iKazHandObject* cKazPlayerHands::CreateObjectFromType(eKazHandObjectType aType,
                                                      const tString& asName)
{
    switch (aType)
    {
    case eKazHandObjectType_Melee:
        return new cKazHandObject_Melee(asName, this);
    case eKazHandObjectType_LightSource:
        return new cKazHandObject_LightSource(asName, this);
    // Ranged ends here too: the name is known but has no class, so LoadHandObjectFromElement
    // reports it as not implemented.
    default:
        return nullptr;
    }
}

iKazHandObject* cKazPlayerHands::LoadHandObject(const tString& asName)
{
    // The name serves as both folder and file: "torch" gives /models/hand_objects/torch/torch.ho.
    const tString sPath =
        "/models/hand_objects/" + asName + "/" + cString::SetFileExt(asName, "ho");
    cResources* pResources = Resources();
    iXmlDocument* pDoc = pResources ? pResources->LoadXmlDocument(sPath) : nullptr;
    if (pDoc == nullptr)
    {
        Error("Could not load hand object file: '%s'\n", sPath.c_str());
        return nullptr;
    }
    iKazHandObject* pObject = LoadHandObjectFromElement(pDoc, asName, sPath);
    pResources->DestroyXmlDocument(pDoc);
    return pObject;
}

// The object joins mvHandObjects last, once its type and main data are accepted. Each earlier
// failure returns null, and an object already made is deleted here because the list does not own
// it yet.
iKazHandObject* cKazPlayerHands::LoadHandObjectFromElement(cXmlElement* apRoot,
                                                           const tString& asName,
                                                           const tString& asPath)
{
    const tString& sPath = asPath;
    iKazHandObject* pObject = nullptr;
    cXmlElement* pMain = apRoot->GetFirstElement("Main");
    cXmlElement* pSettings = apRoot->GetFirstElement("Settings");
    if (pMain == nullptr)
    {
        Error("No main element found in hand object file '%s'\n", sPath.c_str());
    }
    else if (pSettings == nullptr)
    {
        Error("No settings element found in hand object file '%s'\n", sPath.c_str());
    }
    else
    {
        const tString sType = pMain->GetAttributeString("Type", "");
        const eKazHandObjectType type = ToHandObjectType(sType);
        if (type == eKazHandObjectType_LastEnum)
        {
            Error("Hand object of type '%s' does not exist!\n", sType.c_str());
        }
        else
        {
            pObject = CreateObjectFromType(type, asName);
            if (pObject == nullptr)
                Error("HandObject '%s' of type %d could not be created! Type is not "
                      "implemented in code!\n",
                      asName.c_str(), static_cast<int>(type));
        }
        if (pObject && !pObject->LoadMainData(pMain))
        {
            delete pObject;
            pObject = nullptr;
        }
        if (pObject)
        {
            pObject->LoadSettings(pSettings);
            mvHandObjects.push_back(pObject);
        }
    }
    return pObject;
}

// With an object in hand the switch takes two stages: the old one's holster animation starts now,
// and Update draws the new one when it is over. With empty hands the draw starts at once. Asking
// for the object already held changes nothing.
void cKazPlayerHands::SetCurrentHandObject(iKazHandObject* apObject)
{
    if (apObject == mpCurrentHandObject)
        return;
    cKazMap* pMap = CurrentMap();
    ResetHandObjectVars();
    if (mpCurrentHandObject)
    {
        // Must come before mpCurrentHandObject is overwritten below, as the animation name belongs
        // to the old object.
        PlayAnim(mpCurrentHandObject->GetAnimHolster(), false);
        mlState = eKazHandsState_Holster;
    }
    else if (apObject)
    {
        CreateAndAttachHandObject(pMap, apObject);
        PlayAnim(apObject->GetAnimDraw(), false);
        if (mpHandsEntity)
            mpHandsEntity->SetVisible(true);
        mlState = eKazHandsState_Draw;
    }
    // Points to the new object while the old one is still being put away; null tells Update to
    // hide the hands after the holster.
    mpCurrentHandObject = apObject;
}

void cKazPlayerHands::CreateAndAttachHandObject(cKazMap* apMap, iKazHandObject* apObject)
{
    HideAllHandObjects();
    // The loader knows the object just for the length of this creation, and is cleared so that a
    // later load is not tied to it.
    if (mpHandObjectLoader)
        mpHandObjectLoader->SetHandObject(apObject);
    apObject->CreateEntity(apMap);
    if (mpHandObjectLoader)
        mpHandObjectLoader->SetHandObject(nullptr);
    if (apObject->GetMeshEntity())
    {
        cBoneState* pBone = mpHandsEntity
                                ? mpHandsEntity->GetBoneStateFromName(apObject->GetAttachBoneName())
                                : nullptr;
        if (pBone == nullptr)
        {
            Error("Could not find bone '%s' in player hands model!\n",
                  apObject->GetAttachBoneName().c_str());
            // The world makes the new entities visible; off the bone they would hang loose
            // at the map's origin.
            apObject->SetSetEntitiesVisible(false);
            return;
        }
        pBone->AddEntity(apObject->GetMeshEntity());
    }
    apObject->SetSetEntitiesVisible(true);
    mfHandObjectAlpha = 0;
}

void cKazPlayerHands::HideAllHandObjects()
{
    for (iKazHandObject* pObject : mvHandObjects)
        pObject->SetSetEntitiesVisible(false);
}

//------------------------------------------------------------------
// Animations

void cKazPlayerHands::PlayAnim(const tString& asName, bool abLoop)
{
    if (mpHandsEntity)
        mpHandsEntity->PlayFadeToName(asName, abLoop, 0.2f);
    // AnimOver and CheckAnimationEvent look the animation up by this name.
    msCurrentAnim = asName;
}

bool cKazPlayerHands::AnimOver()
{
    return mpHandsEntity && mpHandsEntity->AnimationIsOver(msCurrentAnim);
}

// True in the one step where playback passes the relative time. With a length of 2 seconds and a
// step from 0.9 to 1.1, the span is 0.45 to 0.55, so an event at 0.5 fires. The start is excluded
// and the end included, so neighbouring steps do not both report it.
bool cKazPlayerHands::CheckAnimationEvent(float afRelTime)
{
    cAnimationState* pState =
        mpHandsEntity ? mpHandsEntity->GetAnimationStateFromName(msCurrentAnim) : nullptr;
    if (pState == nullptr || pState->GetLength() <= 0)
        return false;
    const float fPrev = pState->GetPreviousTimePosition() / pState->GetLength();
    return afRelTime > fPrev && afRelTime <= pState->GetRelativeTimePosition();
}

//------------------------------------------------------------------
// Per step

void cKazPlayerHands::DoAction(eKazPlayerAction aAction, bool abPressed)
{
    // Input is ignored during a draw or holster, so an action cannot cut into those animations. It
    // still passes in the Action state, where the object may need to see a button released.
    if (mpCurrentHandObject == nullptr ||
        (mlState != eKazHandsState_Idle && mlState != eKazHandsState_Action))
        return;
    if (mpCurrentHandObject->DoAction(aAction, abPressed))
        mlState = eKazHandsState_Action;
}

void cKazPlayerHands::Update(float afTimeStep)
{
    switch (mlState)
    {
    case eKazHandsState_None:
        // Returns before the loop at the end, so no hand object is updated while the hands are
        // away.
        return;
    case eKazHandsState_Holster:
        if (AnimOver())
        {
            if (mpCurrentHandObject)
            {
                CreateAndAttachHandObject(CurrentMap(), mpCurrentHandObject);
                PlayAnim(mpCurrentHandObject->GetAnimDraw(), false);
                mlState = eKazHandsState_Draw;
            }
            else
            {
                HideAllHandObjects();
                if (mpHandsEntity)
                    mpHandsEntity->SetVisible(false);
                mlState = eKazHandsState_None;
            }
        }
        break;
    case eKazHandsState_Draw:
        if (AnimOver())
        {
            // The current object cannot be null here: clearing it moves the state to Holster, and
            // Reset moves it to None.
            PlayAnim(mpCurrentHandObject->GetAnimIdle(), true);
            mlState = eKazHandsState_Idle;
        }
        break;
    case eKazHandsState_Idle:
        break;
    case eKazHandsState_Action:
        // Both the hands' animation and the object's own must end, so the longer one decides when
        // idle returns.
        if (mpCurrentHandObject && AnimOver() && mpCurrentHandObject->AnimationIsOver())
        {
            PlayAnim(mpCurrentHandObject->GetAnimIdle(), true);
            mlState = eKazHandsState_Idle;
        }
        break;
    default:
        break;
    }
    // Goes by active mesh and not by mpCurrentHandObject, which during a holster no longer points
    // to the object being put away.
    for (iKazHandObject* pObject : mvHandObjects)
        if (pObject->GetMeshEntity() && pObject->GetMeshEntity()->IsActive())
            pObject->Update(afTimeStep);
}

void cKazPlayerHands::PostUpdate(float afTimeStep)
{
    UpdatePlayerHandsPos(afTimeStep);
}

// The position follows the camera at once while the rotation is averaged over recent steps, so the
// hands trail a little when the player turns.
void cKazPlayerHands::UpdatePlayerHandsPos(float)
{
    cCamera* pCam = mpPlayer->GetCamera();
    if (mpHandsEntity == nullptr || pCam == nullptr)
        return;
    mlstCameraAngles.push_back(cVector3f(pCam->GetPitch(), pCam->GetYaw(), pCam->GetRoll()));
    // Keeps up to mlRotationSmoothNum samples but at least one, so fWeights is never zero below.
    // With a setting of 0 the newest angles are used alone, without smoothing.
    if (static_cast<int>(mlstCameraAngles.size()) > mlRotationSmoothNum &&
        mlstCameraAngles.size() > 1)
        mlstCameraAngles.pop_front();

    // Newer samples count more, by the square of their place. Three samples weigh 1/9, 4/9 and 1,
    // in sum 14/9, so the newest makes up 9/14 of the result, about 64 percent.
    const float fCount = static_cast<float>(mlstCameraAngles.size());
    cVector3f vSum(0, 0, 0);
    float fWeights = 0;
    float fI = 1;
    for (const cVector3f& vAngles : mlstCameraAngles)
    {
        const float fWeight = (fI / fCount) * (fI / fCount);
        vSum += vAngles * fWeight;
        fWeights += fWeight;
        fI += 1;
    }
    const cVector3f vRot = vSum / fWeights;
    cMatrixf mtx = cMath::MatrixRotate(vRot, eEulerRotationOrder_ZXY);

    const cVector3f vAdd = mpPlayer->GetHeadPosAdd(eKazHeadPosAdd_Bob) +
                           mpPlayer->GetHeadPosAdd(eKazHeadPosAdd_ScreenShake) +
                           mpPlayer->GetHeadPosAdd(eKazHeadPosAdd_Hurt);
    // The head offsets are laid along the camera's own axes: x right, y up, z forward. With
    // mfPosAddMul at 0 the hands sit exactly at the camera position.
    const cVector3f vPos =
        pCam->GetPosition() +
        (pCam->GetRight() * vAdd.x + pCam->GetUp() * vAdd.y + pCam->GetForward() * vAdd.z) *
            mfPosAddMul;
    mtx.SetTranslation(vPos);
    mpHandsEntity->SetMatrix(mtx);
}
