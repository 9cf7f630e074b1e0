/*
 * Finds what the player is looking at and lets the player use it. Update asks the map helper for
 * the closest entity along the view and stores body, entity, distance and point; outline, focus
 * text, crosshair, drawing and interaction all work from that one result. Derived states join in
 * through the Implemented functions, which run after the base's own work on entering, leaving and
 * updating, but before it in OnDoAction. The focus pointers are borrowed and are looked up again
 * on every update.
 */
#include "player/PlayerState_DefaultBase.h"

#include <algorithm>

#include "core/KazBase.h"
#include "core/WorldRenderEffects.h"
#include "gui/GuiSet.h"
#include "map/Entity.h"
#include "map/MapHelper.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "player/MoveState.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "scene/Camera.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // How far the crosshair looks for something.
    const float kFocusRayLength = 20;
} // namespace

iKazPlayerState_DefaultBase::iKazPlayerState_DefaultBase(cKazPlayer* apPlayer,
                                                         eKazPlayerState aState)
    : iKazPlayerState(apPlayer, aState), mpFocusBody(nullptr), mpFocusEntity(nullptr),
      mfFocusDistance(0), mvFocusPos(0, 0, 0)
{
    // Sized by the enum so that GetCrosshair can index it by kind; a slot not filled here stays
    // null.
    mvFocusCrosshairs.resize(eKazFocusCrosshair_LastEnum, nullptr);
    mvFocusCrosshairs[eKazFocusCrosshair_Grab] = KazCreateCrosshair("hud_crosshair_over_grab.tga");
    mvFocusCrosshairs[eKazFocusCrosshair_Push] = KazCreateCrosshair("hud_crosshair_over_push.tga");
    mvFocusCrosshairs[eKazFocusCrosshair_Ignite] =
        KazCreateCrosshair("hud_crosshair_over_ignite.tga");
    mvFocusCrosshairs[eKazFocusCrosshair_Pick] = KazCreateCrosshair("hud_crosshair_over_pick.tga");
    mvFocusCrosshairs[eKazFocusCrosshair_LevelDoor] =
        KazCreateCrosshair("hud_crosshair_over_leveldoor.tga");
    mvFocusCrosshairs[eKazFocusCrosshair_Ladder] =
        KazCreateCrosshair("hud_crosshair_over_ladder.tga");
}

void iKazPlayerState_DefaultBase::OnEnterState(eKazPlayerState aPrevState)
{
    // The pointers may date from the last time this state was active, and their targets may be
    // gone since.
    mpFocusBody = nullptr;
    mpFocusEntity = nullptr;
    ImplementedOnEnterState(aPrevState);
}

void iKazPlayerState_DefaultBase::OnLeaveState(eKazPlayerState aNewState)
{
    // Update is what clears the outlines, and it no longer runs for a state that has been left, so
    // they would stay on screen.
    gpBase->mWorldHooks.mpRenderEffects->ClearOutlineObjects();
    ImplementedOnLeaveState(aNewState);
}

void iKazPlayerState_DefaultBase::OnMapLeave(cKazMap*)
{
    // Bodies and entities go away with their map, so neither pointer may be kept past this call.
    mpFocusBody = nullptr;
    mpFocusEntity = nullptr;
}

void iKazPlayerState_DefaultBase::Update(float afTimeStep)
{
    // Cleared first because the query is skipped without a camera or map helper, and the results
    // of the last update must not linger.
    mpFocusBody = nullptr;
    mpFocusEntity = nullptr;
    mfFocusDistance = 0;
    cCamera* pCamera = mpPlayer->GetCamera();
    // The map helper's query: a body that lets things through (every area's) counts only when
    // its entity can be used through it, so an area does not hide what lies in or behind it.
    if (pCamera && gpBase->mpMapHelper)
        gpBase->mpMapHelper->GetClosestEntity(pCamera->GetPosition(), pCamera->GetForward(),
                                              kFocusRayLength, &mfFocusDistance, &mpFocusBody,
                                              &mpFocusEntity);
    if (pCamera)
        mvFocusPos = pCamera->GetPosition() + pCamera->GetForward() * mfFocusDistance;

    mpPlayer->mpEntityInFocus = mpFocusEntity;
    mpPlayer->mpBodyInFocus = mpFocusBody;
    mpPlayer->mfFocusDistance = mfFocusDistance;
    AddOutlineObjects(mpFocusBody, mpFocusEntity, mvFocusPos);

    // The text is set on every update, empty when the entity is out of reach or not usable, so an
    // old text disappears as soon as the view moves off.
    if (mpFocusEntity && CanInteractWithEntity())
        mpPlayer->SetFocusText(mpFocusEntity->GetFocusText());
    else
        mpPlayer->SetFocusText(L"");

    ImplementedUpdate(afTimeStep);
}

bool iKazPlayerState_DefaultBase::ShowOutlineOnEntity(iKazEntity* apEntity, iPhysicsBody* apBody,
                                                      const cVector3f&)
{
    auto* pProp = dynamic_cast<iKazProp*>(apEntity);
    return pProp && pProp->GetPropType() == eKazPropType_Item && apEntity->CanInteract(apBody) &&
           !apEntity->GetInteractionDisabled();
}

void iKazPlayerState_DefaultBase::AddOutlineObjects(iPhysicsBody* apBody, iKazEntity* apEntity,
                                                    const cVector3f& avFocusPos)
{
    // The outlines are rebuilt from nothing each update, so the early returns below also remove
    // the last one.
    gpBase->mWorldHooks.mpRenderEffects->ClearOutlineObjects();
    // At exactly the focus distance an item cannot be used but is still outlined.
    auto* pProp = dynamic_cast<iKazProp*>(apEntity);
    // The null test must come first: it also covers a null apEntity, which the cast turns into
    // null, before apEntity is used.
    if (pProp == nullptr || mfFocusDistance > apEntity->GetMaxFocusDistance() ||
        !ShowOutlineOnEntity(apEntity, apBody, avFocusPos))
        return;
    cMeshEntity* pMesh = pProp->GetEffectMeshEntity();
    if (pMesh == nullptr)
        return;
    std::vector<iPhysicsBody*> vBodies;
    if (pProp->ShowOutlinesOnConnectedBodies())
        GetAttachedBodies(apBody, vBodies);
    else
        vBodies.push_back(apBody);
    // A sub mesh is outlined when its parent is one of the collected bodies, so on a prop made of
    // several bodies only the focused part lights up unless the prop asks for connected ones.
    for (int i = 0; i < pMesh->GetSubMeshEntityNum(); ++i)
    {
        cSubMeshEntity* pSub = pMesh->GetSubMeshEntity(static_cast<unsigned int>(i));
        iEntity3D* pParent = pSub->GetEntityParent();
        if (std::find(vBodies.begin(), vBodies.end(), pParent) != vBodies.end())
            gpBase->mWorldHooks.mpRenderEffects->AddOutlineObject(pSub);
    }
}

// Follows joints in both directions: with A joined to B and B to C, a start at A collects all
// three. Each joint also leads back to the body it was reached from, so the search for a body
// already in the list is what ends the recursion.
void iKazPlayerState_DefaultBase::GetAttachedBodies(iPhysicsBody* apBody,
                                                    std::vector<iPhysicsBody*>& avBodies)
{
    if (apBody == nullptr || std::find(avBodies.begin(), avBodies.end(), apBody) != avBodies.end())
        return;
    avBodies.push_back(apBody);
    for (int i = 0; i < apBody->GetJointNum(); ++i)
    {
        iPhysicsJoint* pJoint = apBody->GetJoint(i);
        GetAttachedBodies(pJoint->GetParentBody(), avBodies);
        GetAttachedBodies(pJoint->GetChildBody(), avBodies);
    }
}

bool iKazPlayerState_DefaultBase::CanInteractWithEntity()
{
    // The comparison is strict: with a focus distance of 2, an entity at 1.99 can be used and one
    // at exactly 2 cannot.
    return mpFocusEntity && mpFocusEntity->GetMaxFocusDistance() > mfFocusDistance &&
           mpFocusEntity->CanInteract(mpFocusBody) && !mpFocusEntity->GetInteractionDisabled();
}

cGuiGfxElement* iKazPlayerState_DefaultBase::GetCrosshair()
{
    if (mpFocusEntity == nullptr || !(mpFocusEntity->GetMaxFocusDistance() > mfFocusDistance))
        return mpDefaultCrosshair;
    const int lKind = mpFocusEntity->GetFocusCrosshair(mpFocusBody, mvFocusPos);
    // A kind outside the known range means the default crosshair, and the test also keeps the
    // index below within the vector.
    if (mpFocusEntity->GetInteractionDisabled() || lKind < eKazFocusCrosshair_Grab ||
        lKind > eKazFocusCrosshair_Ladder)
        return mpDefaultCrosshair;
    if (mpPlayer->mFocusIconStyle == eKazFocusIconStyle_Simple)
        return mpActiveCrosshair;
    return mvFocusCrosshairs[lKind];
}

bool iKazPlayerState_DefaultBase::OnDoAction(eKazPlayerAction aAction, bool abPressed)
{
    // True means the action was not used, so the player's fallback still applies when the move
    // state forbids interaction.
    if (!mpPlayer->GetCurrentMoveStateData()->GetAllowsInteraction())
        return true;
    // The derived state has first say; when it uses the action, the entity in focus is not
    // touched.
    if (!ImplementedDoAction(aAction, abPressed))
        return false;
    if (aAction != eKazPlayerAction_Interact || !abPressed)
        return true;
    if (CanInteractWithEntity())
    {
        // OnInteract may lead to code that clears mpFocusEntity, as OnEnterState and OnMapLeave
        // do, and the entity is still needed for its callback.
        iKazEntity* pEntity = mpFocusEntity;
        pEntity->OnInteract(mpFocusBody, mvFocusPos);
        pEntity->RunInteractCallbackFunc();
    }
    // An interact press counts as used even with nothing to use, so it does not reach the player's
    // fallback.
    return false;
}

void iKazPlayerState_DefaultBase::OnDraw(cGuiSet* apSet, float afFrameTime)
{
    if (mpFocusEntity && CanInteractWithEntity())
        mpFocusEntity->InFocusDraw(apSet, afFrameTime);
}

float iKazPlayerState_DefaultBase::DrawDebug(cGuiSet* apSet, iFontData* apFont, float afStartY)
{
    const tWString sBody = mpFocusBody ? cString::To16Char(mpFocusBody->GetName()) : L"None";
    apSet->DrawFont(apFont, cVector3f(5, afStartY, 10), cVector2f(14, 14), cColor(1, 1),
                    L"Focus Body: %ls Dist: %f", sBody.c_str(), mfFocusDistance);
    // Lines are 15 apart for text of size 14.
    return afStartY + 15;
}

// Adds no fields; the previous state is saved by the base record.
VYR_SERIALIZE_BEGIN(iKazPlayerState_DefaultBase_SaveData, iKazPlayerState_SaveData)
VYR_SERIALIZE_END_ABSTRACT(iKazPlayerState_DefaultBase_SaveData)
