#pragma once
// Decides which updateables receive the main loop's messages: a global list that gets every
// message, and named update containers (the game's screens) of which one is current.
#include "engine/Updateable.h"
#include "system/SystemTypes.h"

#include <list>
#include <map>

namespace vyr
{
    class iLowLevelSystem;

    typedef std::list<iUpdateable*> tUpdateableList;
    typedef tUpdateableList::iterator tUpdateableListIt;

    typedef std::map<tString, tUpdateableList> tUpdateContainerMap;
    typedef tUpdateContainerMap::iterator tUpdateContainerMapIt;

    // Does not own the updateables. One listed several times gets a message once per listing.
    class cUpdater
    {
    public:
        explicit cUpdater(iLowLevelSystem* apLowLevelSystem);

        // False (logged) for a null updateable, which could never receive a message.
        bool AddGlobalUpdate(iUpdateable* apUpdate);

        // Adds an empty container; an existing one of that name is kept as it is.
        bool AddContainer(const tString& asName);
        // False when the updateable is null (logged) or the container does not exist.
        bool AddUpdate(const tString& asContainer, iUpdateable* apUpdate);

        // Makes the container current, telling the members of the old one that they are left
        // and those of the new one that they are entered. False when it does not exist.
        bool SetContainer(const tString& asContainer);
        // "" until the first successful SetContainer.
        tString GetCurrentContainerName() const;

        // Global list, then the current container. A member that switches the container stops
        // the message for the rest of the old container. Update calls are traced in the update
        // log.
        void RunMessage(eUpdateableMessage aMessage, float afValue);
        // Global list, then every container in name order.
        void BroadcastMessageToAll(eUpdateableMessage aMessage, float afValue);

    private:
        tString msCurrentUpdates;
        tUpdateContainerMap m_mapUpdateContainer;
        iLowLevelSystem* mpLowLevelSystem;
        tUpdateableList* mpCurrentUpdates;
        tUpdateableList mlstGlobalUpdateableList;
    };
} // namespace vyr
