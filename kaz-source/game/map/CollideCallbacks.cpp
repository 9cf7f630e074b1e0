/*
 * Watches pairs of entities and tells a script when they start or stop touching. A container owns
 * a list of callbacks, one per watched entity, and CheckCollisionCallback compares each pair's
 * present contact with the remembered one, so only changes are reported. The watched entity keeps
 * a link back to the container, which has to be undone when a callback goes. Removals asked for
 * during the check wait in a queue until it ends. The save record stores the entity by ID and
 * finds it again on loading.
 */
#include "map/CollideCallbacks.h"

#include <algorithm>

#include "map/Entity.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CollideData.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// Missing bodies, shapes, map or physics world count as no contact. The cheap bounds test comes
// first, so the exact shape test runs only for bodies that are close.
bool KazBodiesCollide(iPhysicsBody* apBodyA, iPhysicsBody* apBodyB, cKazMap* apMap)
{
    if (apBodyA == nullptr || apBodyB == nullptr || apMap == nullptr)
        return false;
    iPhysicsWorld* pWorld = apMap->GetPhysicsWorld();
    if (pWorld == nullptr || apBodyA->GetShape() == nullptr || apBodyB->GetShape() == nullptr)
        return false;
    if (!cMath::CheckBVIntersection(*apBodyA->GetBoundingVolume(), *apBodyB->GetBoundingVolume()))
        return false;

    cCollideData collideData;
    collideData.SetMaxSize(1);
    return pWorld->CheckShapeCollision(apBodyA->GetShape(), apBodyA->GetLocalMatrix(),
                                       apBodyB->GetShape(), apBodyB->GetLocalMatrix(), collideData,
                                       1, false);
}

//------------------------------------------------------------------

void cKazCollideCallback_SaveData::FromCallback(cKazCollideCallback* apCallback)
{
    // -1 records that there was no entity.
    mlCollideEntity = apCallback->mpEntity ? apCallback->mpEntity->GetID() : -1;
    msCallbackFunc = apCallback->msCallbackFunc;
    mbDeleteWhenColliding = apCallback->mbDeleteWhenColliding;
    mlStates = apCallback->mlStates;
    mbColliding = apCallback->mbColliding;
}

// Fills the callback and links the entity to the container, but does not put it in the list;
// AddLoadedCollideCallback does that.
void cKazCollideCallback_SaveData::ToCallback(cKazMap* apMap,
                                              iKazCollideCallbackContainer* apContainer,
                                              cKazCollideCallback* apCallback)
{
    apCallback->msCallbackFunc = msCallbackFunc;
    apCallback->mbDeleteWhenColliding = mbDeleteWhenColliding;
    apCallback->mlStates = mlStates;
    // Keeps a contact that was already running when the game was saved from being reported as a
    // new one.
    apCallback->mbColliding = mbColliding;

    // The entity must already be on the map. If it is not found, the callback keeps a null entity
    // and the check skips it.
    apCallback->mpEntity =
        apMap ? apMap->GetEntityByID(mlCollideEntity, eKazEntityType_LastEnum, -1) : nullptr;
    if (apCallback->mpEntity)
        apCallback->mpEntity->AddCollideCallbackParent(apContainer);
    else
        Error("Could not find entity with ID %d when loading saved collide callback.\n",
              mlCollideEntity);
}

VYR_SERIALIZE_BEGIN_ROOT(cKazCollideCallback_SaveData)
VYR_SERIALIZE_VAR(mlCollideEntity, eSerializeType_Int32)
VYR_SERIALIZE_VAR(msCallbackFunc, eSerializeType_String)
VYR_SERIALIZE_VAR(mbDeleteWhenColliding, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlStates, eSerializeType_Int32)
VYR_SERIALIZE_VAR(mbColliding, eSerializeType_Bool)
VYR_SERIALIZE_END(cKazCollideCallback_SaveData)

//------------------------------------------------------------------

iKazCollideCallbackContainer::iKazCollideCallbackContainer() : mbCheckingCallbacks(false) {}

void iKazCollideCallbackContainer::AddCollideCallback(iKazEntity* apEntity,
                                                      const tString& asFunction,
                                                      bool abDeleteWhenColliding, int alStates)
{
    if (apEntity == nullptr)
        return;
    // One callback per entity: the first stays as it is and a second is refused, even with another
    // function.
    for (cKazCollideCallback* pCallback : mlstCollideCallbacks)
    {
        if (pCallback->mpEntity == apEntity)
        {
            Warning("A callback with entity '%s' already exists!\n", apEntity->GetName().c_str());
            return;
        }
    }

    cKazCollideCallback* pCallback = new cKazCollideCallback();
    pCallback->mpEntity = apEntity;
    pCallback->msCallbackFunc = asFunction;
    pCallback->mbDeleteWhenColliding = abDeleteWhenColliding;
    pCallback->mlStates = alStates;
    // Entities that already touch are therefore reported as a new contact at the first check.
    pCallback->mbColliding = false;

    apEntity->AddCollideCallbackParent(this);
    mlstCollideCallbacks.push_back(pCallback);
}

// The container takes ownership and will delete the callback. The entity is not linked here
// because ToCallback has done so.
void iKazCollideCallbackContainer::AddLoadedCollideCallback(cKazCollideCallback* apCallback)
{
    if (apCallback)
        mlstCollideCallbacks.push_back(apCallback);
}

// One touching pair of bodies is enough, and the search stops there. An entity without bodies
// never collides.
bool iKazCollideCallbackContainer::CheckEntityCollision(iKazEntity* apEntity, cKazMap* apMap)
{
    if (apEntity == nullptr)
        return false;
    for (int i = 0; i < GetBodyNum(); ++i)
    {
        iPhysicsBody* pBodyA = GetBody(i);
        for (int j = 0; j < apEntity->GetBodyNum(); ++j)
        {
            if (KazBodiesCollide(pBodyA, apEntity->GetBody(j), apMap))
                return true;
        }
    }
    return false;
}

void iKazCollideCallbackContainer::CheckCollisionCallback(const tString& asOwnName, cKazMap* apMap)
{
    mbCheckingCallbacks = true;

    // Script calls may append callbacks while the walk runs; list iterators stay valid, and
    // removals only queue while the flag is up.
    for (tKazCollideCallbackListIt it = mlstCollideCallbacks.begin();
         it != mlstCollideCallbacks.end(); ++it)
    {
        cKazCollideCallback* pCallback = *it;
        // An inactive entity keeps its remembered state, so a contact that ended meanwhile is
        // reported once it is active again.
        if (pCallback->mpEntity == nullptr || !pCallback->mpEntity->IsActive())
            continue;

        const bool bContact = CheckEntityCollision(pCallback->mpEntity, apMap);
        // 1 means contact began and -1 that it ended. Checks that find no, yes, yes, no give
        // nothing, 1, nothing, -1.
        int lState = 0;
        if (bContact && !pCallback->mbColliding)
            lState = 1;
        else if (!bContact && pCallback->mbColliding)
            lState = -1;
        else
            continue;

        // Stored before the filter below, so a callback that wants only 1 still notices the end of
        // a contact and can report the next beginning.
        pCallback->mbColliding = bContact;
        // mlStates 0 accepts both changes; 1 or -1 accepts only that one.
        if (pCallback->mlStates != 0 && pCallback->mlStates != lState)
            continue;

        if (apMap && KazCheckCallbackName(pCallback->msCallbackFunc, "collide"))
            apMap->RunScript(pCallback->msCallbackFunc + "(" + KazScriptStringArg(asOwnName) +
                             ", " + KazScriptStringArg(pCallback->mpEntity->GetName()) + ", " +
                             std::to_string(lState) + ")");

        // Changes filtered out above never get here, so the callback is dropped only after a
        // change it asked for.
        if (pCallback->mbDeleteWhenColliding)
            QueueRemoval(pCallback);
    }

    mbCheckingCallbacks = false;

    tKazCollideCallbackList lstQueue;
    // EraseCallback removes entries from mlstRemoveQueue, which would upset a walk over that same
    // list.
    lstQueue.swap(mlstRemoveQueue);
    for (cKazCollideCallback* pCallback : lstQueue)
    {
        // Compares pointers only, so an entry that has already been deleted is skipped without
        // being read.
        if (std::find(mlstCollideCallbacks.begin(), mlstCollideCallbacks.end(), pCallback) ==
            mlstCollideCallbacks.end())
            continue;
        EraseCallback(pCallback, true);
    }
}

// A script's removal and mbDeleteWhenColliding may both name the same callback, which is queued
// once.
void iKazCollideCallbackContainer::QueueRemoval(cKazCollideCallback* apCallback)
{
    if (std::find(mlstRemoveQueue.begin(), mlstRemoveQueue.end(), apCallback) ==
        mlstRemoveQueue.end())
        mlstRemoveQueue.push_back(apCallback);
}

// The entity is told first, while the callback can still be read; deletion comes last, when
// neither list holds the pointer.
void iKazCollideCallbackContainer::EraseCallback(cKazCollideCallback* apCallback, bool abTellEntity)
{
    if (abTellEntity && apCallback->mpEntity)
        apCallback->mpEntity->RemoveCollideCallbackParent(this);
    mlstCollideCallbacks.remove(apCallback);
    mlstRemoveQueue.remove(apCallback);
    delete apCallback;
}

void iKazCollideCallbackContainer::RemoveCollideCallback(cKazCollideCallback* apCallback)
{
    if (apCallback == nullptr || std::find(mlstCollideCallbacks.begin(), mlstCollideCallbacks.end(),
                                           apCallback) == mlstCollideCallbacks.end())
        return;
    // Erasing now could destroy the element the running check stands on.
    if (mbCheckingCallbacks)
        QueueRemoval(apCallback);
    else
        EraseCallback(apCallback, true);
}

void iKazCollideCallbackContainer::RemoveCollideCallback(const tString& asEntityName)
{
    for (cKazCollideCallback* pCallback : mlstCollideCallbacks)
    {
        if (pCallback->mpEntity && pCallback->mpEntity->GetName() == asEntityName)
        {
            RemoveCollideCallback(pCallback);
            // The loop must end here, since the removal may have erased the element it is on.
            return;
        }
    }
}

// Deletes at once and calls nothing on the entity; its pointer is only compared.
void iKazCollideCallbackContainer::RemoveCollideCallbackInstantly(iKazEntity* apEntity)
{
    for (tKazCollideCallbackListIt it = mlstCollideCallbacks.begin();
         it != mlstCollideCallbacks.end();)
    {
        cKazCollideCallback* pCallback = *it;
        if (pCallback->mpEntity == apEntity)
        {
            it = mlstCollideCallbacks.erase(it);
            // A removal already queued must not outlive the callback.
            mlstRemoveQueue.remove(pCallback);
            delete pCallback;
        }
        else
        {
            ++it;
        }
    }
}

void iKazCollideCallbackContainer::DestroyCollideCallbacks()
{
    for (cKazCollideCallback* pCallback : mlstCollideCallbacks)
    {
        if (pCallback->mpEntity)
            pCallback->mpEntity->RemoveCollideCallbackParent(this);
        delete pCallback;
    }
    mlstCollideCallbacks.clear();
    // Queued callbacks are also in the main list and were deleted with it, so the queue is only
    // emptied.
    mlstRemoveQueue.clear();
}
