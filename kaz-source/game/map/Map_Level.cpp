// cKazMap: the level state a map keeps besides its entities: timers, variables, use-item
// callbacks, lamp-light links, dissolving copies, completion, enemy messages, door and sticky
// queries.
#include <algorithm>

#include "core/DebugView.h"
#include "core/KazBase.h"
#include "core/WorldCompletion.h"
#include "engine/Engine.h"
#include "graphics/Mesh.h"
#include "graphics/BoneState.h"
#include "map/Area.h"
#include "map/Area_Sticky.h"
#include "map/Entity.h"
#include "map/LampLightConnection.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "scene/MeshEntity.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

// Takes over the mesh entity: this object fades it and destroys it at the end. The amount starts
// at 1 and the speed is the share lost per second, so a speed of 0.5 lasts two seconds.
cKazDissolveEntity::cKazDissolveEntity(cKazMap* apMap, cMeshEntity* apMeshEntity, float afFadeSpeed)
    : mpMap(apMap), mpMeshEntity(apMeshEntity), mfFadeSpeed(afFadeSpeed), mfAmount(1)
{
}

// Destroys the faded copy through the map's world, so this object must be deleted while that world
// still exists for the copy to be destroyed here.
cKazDissolveEntity::~cKazDissolveEntity()
{
    if (mpMap && mpMap->GetWorld() && mpMeshEntity)
        mpMap->GetWorld()->DestroyMeshEntity(mpMeshEntity);
}

void KazMapDebugMessage(const tString& asText)
{
    gpBase->mCoreHooks.mpDebugView->AddMessage(cString::To16Char(asText), false);
}

//------------------------------------------------------------------
// Timers

void cKazMap::AddTimer(const tString& asName, float afTime, const tString& asFunction)
{
    cKazEventTimer* pTimer = new cKazEventTimer();
    pTimer->msName = asName;
    pTimer->msFunction = asFunction;
    // A time of zero or less becomes a small positive one. UpdateTimers reaches timers added by
    // its own callbacks in the same walk, so a callback that re-adds itself with time 0 would
    // otherwise run again and again without end.
    pTimer->mfCount = afTime > 0 ? afTime : 0.001f;
    pTimer->mbDestroyMe = false;
    // Names are not checked for duplicates. With two timers of one name, GetTimer finds the older
    // and RemoveTimer takes both.
    mlstTimers.push_back(pTimer);
}

// The map keeps ownership. The pointer must not be held on to, since the timer is deleted when it
// runs out or is removed.
cKazEventTimer* cKazMap::GetTimer(const tString& asName)
{
    for (cKazEventTimer* pTimer : mlstTimers)
    {
        if (pTimer->msName == asName)
            return pTimer;
    }
    return nullptr;
}

void cKazMap::RemoveTimer(const tString& asName)
{
    for (std::list<cKazEventTimer*>::iterator it = mlstTimers.begin(); it != mlstTimers.end();)
    {
        cKazEventTimer* pTimer = *it;
        if (pTimer->msName != asName)
        {
            ++it;
            continue;
        }
        // A callback run by UpdateTimers may remove any timer, even the one being run. Erasing it
        // here would break the iterator of that walk and delete the object in use, so it is only
        // marked and deleted later by UpdateTimers.
        if (mbUpdatingTimers)
        {
            pTimer->mbDestroyMe = true;
            ++it;
        }
        else
        {
            it = mlstTimers.erase(it);
            delete pTimer;
        }
    }
}

// Works in three passes: count all timers down, run and delete those that have run out, then
// delete those marked by RemoveTimer meanwhile.
void cKazMap::UpdateTimers(float afTimeStep)
{
    mbUpdatingTimers = true;
    // Counting down in a pass of its own keeps timers added by callbacks from losing this step.
    // With a step of 0.1, a timer of 0.05 added now still has 0.05 left and runs in the next
    // update.
    for (cKazEventTimer* pTimer : mlstTimers)
        pTimer->mfCount -= afTimeStep;

    // Timers added by the calls are appended and reached in this walk, but have not run out.
    for (std::list<cKazEventTimer*>::iterator it = mlstTimers.begin(); it != mlstTimers.end();)
    {
        cKazEventTimer* pTimer = *it;
        if (pTimer->mfCount > 0)
        {
            ++it;
            continue;
        }
        // A function name that fails the check is not called, but the timer is deleted all the
        // same.
        if (KazCheckCallbackName(pTimer->msFunction, "timer"))
            RunScript(pTimer->msFunction + "(" + KazScriptStringArg(pTimer->msName) + ")");
        // Erased only after the script has returned, so the running timer can still be found by
        // name from its own function. The next iterator is taken this late on purpose of the
        // list's order: it then includes timers the script has just appended.
        it = mlstTimers.erase(it);
        delete pTimer;
    }

    // Collects marked timers that still had time left; those that ran out are already gone.
    for (std::list<cKazEventTimer*>::iterator it = mlstTimers.begin(); it != mlstTimers.end();)
    {
        if ((*it)->mbDestroyMe)
        {
            delete *it;
            it = mlstTimers.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // Cleared only after the last pass; from here on RemoveTimer deletes at once again.
    mbUpdatingTimers = false;
}

//------------------------------------------------------------------
// Variables

cKazScriptVar* cKazMap::GetVar(const tString& asName)
{
    // Never returns null: an unknown name is created with an empty value, so even a plain read
    // adds the variable. The pointer stays valid when others are added, because map elements do
    // not move.
    std::map<tString, cKazScriptVar>::iterator it = m_mapVars.find(asName);
    if (it == m_mapVars.end())
    {
        cKazScriptVar var;
        var.msName = asName;
        var.msVal = "";
        it = m_mapVars.insert(std::make_pair(asName, var)).first;
    }
    return &it->second;
}

//------------------------------------------------------------------
// Use-item callbacks

void cKazMap::AddUseItemCallback(const tString& asName, const tString& asItem,
                                 const tString& asEntity, const tString& asFunction,
                                 bool abAutoDestroy)
{
    cKazUseItemCallback* pCallback = new cKazUseItemCallback();
    pCallback->msName = asName;
    pCallback->msItem = asItem;
    pCallback->msEntity = asEntity;
    pCallback->msFunction = asFunction;
    pCallback->mbAutoDestroy = abAutoDestroy;
    // Neither the name nor the pair of item and entity has to be unique; lookups return the
    // callback added first.
    mlstUseItemCallbacks.push_back(pCallback);
}

cKazUseItemCallback* cKazMap::GetUseItemCallback(const tString& asItem, const tString& asEntity)
{
    for (cKazUseItemCallback* pCallback : mlstUseItemCallbacks)
    {
        if (pCallback->msItem == asItem && pCallback->msEntity == asEntity)
            return pCallback;
    }
    return nullptr;
}

void cKazMap::RemoveUseItemCallback(cKazUseItemCallback* apCallback, const tString& asName)
{
    // The pointer may already be stale, for instance when the callback's own script removed it.
    // The search compares addresses only, so a deleted callback is not read.
    std::list<cKazUseItemCallback*>::iterator it =
        std::find(mlstUseItemCallbacks.begin(), mlstUseItemCallbacks.end(), apCallback);
    if (it == mlstUseItemCallbacks.end())
        return;
    // A new callback can be allocated at the address of a deleted one. Passing the expected name
    // keeps such a newcomer with another name from being removed; an empty name skips this check.
    if (!asName.empty() && asName != apCallback->msName)
        return;
    mlstUseItemCallbacks.erase(it);
    delete apCallback;
}

// Removes only the first callback of that name, unlike RemoveTimer, which takes all matches.
void cKazMap::RemoveUseItemCallback(const tString& asName)
{
    for (std::list<cKazUseItemCallback*>::iterator it = mlstUseItemCallbacks.begin();
         it != mlstUseItemCallbacks.end(); ++it)
    {
        if ((*it)->msName == asName)
        {
            delete *it;
            mlstUseItemCallbacks.erase(it);
            // Leaves at once, because the erased iterator cannot be advanced.
            return;
        }
    }
    Warning("Could not find use item callback '%s'!\n", asName.c_str());
}

//------------------------------------------------------------------
// Lamp-light connections

cKazLampLightConnection* cKazMap::AddLampLightConnection(iKazLampLightSource* apLamp,
                                                         iLight* apLight, float afAmount,
                                                         bool abUseOnColor, bool abUseSpec)
{
    if (apLamp == nullptr || apLight == nullptr)
        return nullptr;
    // There is one connection per light. Further lamps for the same light join the existing
    // connection instead of competing over it.
    cKazLampLightConnection* pConnection = GetLampLightConnection(apLight);
    if (pConnection == nullptr)
    {
        pConnection = new cKazLampLightConnection(apLight);
        mlstLampLightConnections.push_back(pConnection);
    }
    pConnection->AddLamp(apLamp, afAmount, abUseOnColor, abUseSpec);
    // Updated right away, so the new lamp takes effect without waiting for the next
    // UpdateLampLightConnections.
    pConnection->Update();
    return pConnection;
}

cKazLampLightConnection* cKazMap::GetLampLightConnection(iLight* apLight)
{
    for (cKazLampLightConnection* pConnection : mlstLampLightConnections)
        if (pConnection->mpLight == apLight)
            return pConnection;
    return nullptr;
}

void cKazMap::UpdateLampLightConnections()
{
    for (cKazLampLightConnection* pConnection : mlstLampLightConnections)
        pConnection->Update();
}

//------------------------------------------------------------------
// Dissolve copies

void cKazMap::AddDissolveEntity(cMeshEntity* apMeshEntity, float afTime)
{
    if (apMeshEntity == nullptr || mpWorld == nullptr || apMeshEntity->GetMesh() == nullptr)
        return;
    cMesh* pMesh = apMeshEntity->GetMesh();
    // The copy shares the mesh of the source, so the mesh gets one more user before the copy is
    // created.
    pMesh->IncUserCount();
    cMeshEntity* pCopy =
        mpWorld->CreateMeshEntity(apMeshEntity->GetName() + "_Dissolve", pMesh, false);
    if (pCopy == nullptr)
        return;
    pCopy->SetIlluminationAmount(apMeshEntity->GetIlluminationAmount());
    pCopy->Stop();

    if (pMesh->GetSkeleton())
    {
        // A skinned mesh takes its pose from the bones. Their matrices are copied in local form,
        // so the entity's world matrix is needed as well to put the pose in place.
        pCopy->SetMatrix(apMeshEntity->GetWorldMatrix());
        const int lNum = std::min(pCopy->GetBoneStateNum(), apMeshEntity->GetBoneStateNum());
        for (int i = 0; i < lNum; ++i)
            pCopy->GetBoneState(i)->SetMatrix(apMeshEntity->GetBoneState(i)->GetLocalMatrix(),
                                              true);
    }
    else
    {
        const int lNum =
            std::min(pCopy->GetSubMeshEntityNum(), apMeshEntity->GetSubMeshEntityNum());
        // Without a skeleton, each sub-mesh can have its own place in the world, so the world
        // matrices are copied one by one. The smaller of both counts bounds the loop.
        for (int i = 0; i < lNum; ++i)
            pCopy->GetSubMeshEntity(i)->SetMatrix(
                apMeshEntity->GetSubMeshEntity(i)->GetWorldMatrix());
    }

    // Keeps the division below valid for a time of zero or less; such a copy fades within a
    // thousandth of a second. A time of 2 gives a speed of 0.5.
    const float fTime = afTime > 0 ? afTime : 0.001f;
    mlstDissolveEntities.push_back(new cKazDissolveEntity(this, pCopy, 1.0f / fTime));
}

void cKazMap::UpdateDissolveEntities(float afTimeStep)
{
    for (std::list<cKazDissolveEntity*>::iterator it = mlstDissolveEntities.begin();
         it != mlstDissolveEntities.end();)
    {
        cKazDissolveEntity* pDissolve = *it;
        // With a speed of 0.5 and a step of 0.1 the coverage drops by 0.05, from 1 to 0.95.
        pDissolve->mfAmount -= afTimeStep * pDissolve->mfFadeSpeed;
        pDissolve->mpMeshEntity->SetCoverageAmount(pDissolve->mfAmount);
        if (pDissolve->mfAmount <= 0)
        {
            // Deleting the entry also destroys its mesh entity, through the destructor.
            delete pDissolve;
            it = mlstDissolveEntities.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

//------------------------------------------------------------------
// Completion

void cKazMap::CalculateTotalCompletionAmount()
{
    // Starts from the amount already stored, so completion added beforehand is kept. This should
    // run once per map, as a second call would add quests and entities again. Three quests worth 2
    // each and entities worth 1 and 4 add 11.
    int lTotal = mlTotalCompletionAmount;
    iKazWorldCompletion* pValues = gpBase->mWorldHooks.mpCompletion;
    lTotal += pValues->GetQuestCompletionValue() * mlNumberOfQuests;
    // Inactive entities count as well: a hidden item can still be found.
    for (iKazEntity* pEntity : mlstEntities)
        lTotal += pValues->GetEntityCompletionValue(pEntity);
    mlTotalCompletionAmount = lTotal;
    KazMapDebugMessage("Total completion value: " + std::to_string(lTotal));
}

void cKazMap::AddCompletionAmount(int alAmount, float afDelay)
{
    auto Fraction = [this]()
    {
        // Reads the members each time it is called, which gives the share before and after the
        // increase. The casts avoid integer division, and a total of zero gives 0.
        return mlTotalCompletionAmount != 0 ? static_cast<float>(mlCurrentCompletionAmount) /
                                                  static_cast<float>(mlTotalCompletionAmount)
                                            : 0.0f;
    };
    // Must be taken before the amount changes. With a total of 20, going from 5 to 10 reports 0.25
    // and 0.5.
    const float fPrevious = Fraction();
    mlCurrentCompletionAmount += alAmount;
    gpBase->mWorldHooks.mpCompletion->ShowCompletionIncrease(fPrevious, Fraction(), afDelay);
}

//------------------------------------------------------------------
// Sticky areas and commentary icons (the enemies and doors are in Map_Enemies.cpp).

namespace
{
    // The first sticky area holding the body, or null.
    cKazArea_Sticky* StickyAreaHolding(const std::list<cKazArea_Sticky*>& alstAreas,
                                       iPhysicsBody* apBody)
    {
        for (cKazArea_Sticky* pArea : alstAreas)
        {
            // The null check matters: an area holding nothing may report a null body, which would
            // then match a null argument.
            if (apBody && pArea->GetAttachedBody() == apBody)
                return pArea;
        }
        return nullptr;
    }
} // namespace

bool cKazMap::BodyIsInDetachableStickyArea(iPhysicsBody* apBody)
{
    cKazArea_Sticky* pArea = StickyAreaHolding(mlstStickyAreas, apBody);
    // False both for a body in no sticky area and for one whose area does not let it go.
    return pArea && pArea->IsDetachable(apBody);
}

bool cKazMap::DetachBodyFromStickyArea(iPhysicsBody* apBody)
{
    cKazArea_Sticky* pArea = StickyAreaHolding(mlstStickyAreas, apBody);
    // Repeats the test of BodyIsInDetachableStickyArea, so callers need not ask first; the result
    // tells whether the body was released.
    if (pArea == nullptr || !pArea->IsDetachable(apBody))
        return false;
    pArea->DetachBody();
    return true;
}

void cKazMap::UpdateCheckCommentaryIconActive()
{
    const bool bShow = gpBase->mpMapHandler && gpBase->mpMapHandler->GetShowCommentary();
    // The entities are walked only when the setting flips. An icon added in between keeps its own
    // active state until the next flip.
    if (bShow == mbCommentaryIconsActive)
        return;
    mbCommentaryIconsActive = bShow;
    for (iKazEntity* pEntity : mlstEntities)
    {
        if (pEntity->GetEntityType() == eKazEntityType_CommentaryIcon)
            pEntity->SetActive(bShow);
    }
}

void cKazMap::OnRenderSolid(cRendererCallbackFunctions* apFunctions)
{
    // Entities draw here only while the debug view shows entity info, and inactive ones are left
    // out.
    if (!gpBase->mCoreHooks.mpDebugView->GetShowEntityInfo())
        return;
    for (iKazEntity* pEntity : mlstEntities)
        if (pEntity->IsActive())
            pEntity->OnRenderSolid(apFunctions);
}
