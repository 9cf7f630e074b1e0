#pragma once
// Collide callbacks: a container (every map entity, and the player) tells the level script
// when a given entity starts or stops touching it. Callbacks that go while the container is
// walking them wait in a queue, since the script calls made in the walk may remove them.
#include <list>

#include "system/Container.h"
#include "system/SerializeClass.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iPhysicsBody;
}

class iKazEntity;
class cKazMap;
class iKazCollideCallbackContainer;

class cKazCollideCallback
{
public:
    // Not owned; null after a load that did not find the entity (such a callback never fires).
    iKazEntity* mpEntity = nullptr;
    vyr::tString msCallbackFunc;
    bool mbDeleteWhenColliding = false;
    // 0 both changes, 1 only the start of contact, -1 only its end.
    int mlStates = 0;
    bool mbColliding = false;
};

typedef std::list<cKazCollideCallback*> tKazCollideCallbackList;
typedef tKazCollideCallbackList::iterator tKazCollideCallbackListIt;

class cKazCollideCallback_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazCollideCallback_SaveData)

    void FromCallback(cKazCollideCallback* apCallback);
    // Fills the callback and ties it to the entity of the saved ID; the caller appends it to
    // the container whether the entity was found or not.
    void ToCallback(cKazMap* apMap, iKazCollideCallbackContainer* apContainer,
                    cKazCollideCallback* apCallback);

    int mlCollideEntity = -1;
    vyr::tString msCallbackFunc;
    bool mbDeleteWhenColliding = false;
    int mlStates = 0;
    bool mbColliding = false;
};

// No virtual destructor: a container is always destroyed as its concrete class.
class iKazCollideCallbackContainer
{
public:
    iKazCollideCallbackContainer();

    virtual int GetBodyNum() = 0;
    virtual vyr::iPhysicsBody* GetBody(int alIdx) = 0;

    // One callback per entity: a second one for the same entity is refused with a warning.
    void AddCollideCallback(iKazEntity* apEntity, const vyr::tString& asFunction,
                            bool abDeleteWhenColliding, int alStates);
    // Whether any body of this container touches any body of the entity now.
    bool CheckEntityCollision(iKazEntity* apEntity, cKazMap* apMap);
    // The per-update test; asOwnName is the first argument of every call it makes.
    void CheckCollisionCallback(const vyr::tString& asOwnName, cKazMap* apMap);

    void RemoveCollideCallback(cKazCollideCallback* apCallback);
    // The first callback whose entity has exactly that name; nothing when there is none.
    void RemoveCollideCallback(const vyr::tString& asEntityName);
    // For an entity that is being destroyed: its callbacks go at once, without telling it.
    void RemoveCollideCallbackInstantly(iKazEntity* apEntity);
    void DestroyCollideCallbacks();

    // Appends a callback that ToCallback filled (restore of a saved container).
    void AddLoadedCollideCallback(cKazCollideCallback* apCallback);

    const tKazCollideCallbackList& GetCollideCallbacks() const { return mlstCollideCallbacks; }

protected:
    ~iKazCollideCallbackContainer() = default;

    tKazCollideCallbackList mlstCollideCallbacks;

private:
    void QueueRemoval(cKazCollideCallback* apCallback);
    void EraseCallback(cKazCollideCallback* apCallback, bool abTellEntity);

    tKazCollideCallbackList mlstRemoveQueue;
    bool mbCheckingCallbacks;
};

// Whether two bodies touch now: their bounding volumes first, then their shapes at their
// matrices in the physics world. Shared by the containers, the map and the entities.
bool KazBodiesCollide(vyr::iPhysicsBody* apBodyA, vyr::iPhysicsBody* apBodyB, cKazMap* apMap);
