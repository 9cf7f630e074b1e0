/*
 * Delivers engine messages such as updates, drawing and focus changes to registered modules by
 * calling the matching method on them. Modules sit in a global list or in named containers, of
 * which at most one is current. RunMessage serves the global list and then the current container,
 * while BroadcastMessageToAll serves the global list and all containers, current or not. A
 * container has to be added before modules can be put in it or before SetContainer can make it
 * current. Until the first successful SetContainer there is no current container, and RunMessage
 * reaches the global modules alone.
 */
#include "engine/Updater.h"

#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/TimedSection.h"

namespace vyr
{
    namespace
    {
        // Only the draw, post-render, update and post-update hooks receive afValue; for the other
        // messages it is dropped. A message without a case here is silently ignored, so a new enum
        // value needs its own case to reach the modules.
        void CallHook(iUpdateable* apUpdate, eUpdateableMessage aMessage, float afValue)
        {
            switch (aMessage)
            {
            case eUpdateableMessage_OnPostBufferSwap:
                apUpdate->OnPostBufferSwap();
                break;
            case eUpdateableMessage_OnStart:
                apUpdate->OnStart();
                break;
            case eUpdateableMessage_OnDraw:
                apUpdate->OnDraw(afValue);
                break;
            case eUpdateableMessage_OnPostRender:
                apUpdate->OnPostRender(afValue);
                break;
            case eUpdateableMessage_Update:
                apUpdate->Update(afValue);
                break;
            case eUpdateableMessage_PostUpdate:
                apUpdate->PostUpdate(afValue);
                break;
            case eUpdateableMessage_OnExit:
                apUpdate->OnExit();
                break;
            case eUpdateableMessage_Reset:
                apUpdate->Reset();
                break;
            case eUpdateableMessage_AppGotInputFocus:
                apUpdate->AppGotInputFocus();
                break;
            case eUpdateableMessage_AppGotMouseFocus:
                apUpdate->AppGotMouseFocus();
                break;
            case eUpdateableMessage_AppGotVisibility:
                apUpdate->AppGotVisibility();
                break;
            case eUpdateableMessage_AppLostInputFocus:
                apUpdate->AppLostInputFocus();
                break;
            case eUpdateableMessage_AppLostMouseFocus:
                apUpdate->AppLostMouseFocus();
                break;
            case eUpdateableMessage_AppLostVisibility:
                apUpdate->AppLostVisibility();
                break;
            default:
                break;
            }
        }

        // Update calls are timed sections of the update trace; the clock is only read while the
        // trace is on, since this runs for every module in every logic step.
        void RunOne(iUpdateable* apUpdate, eUpdateableMessage aMessage, float afValue)
        {
            // Other messages, and updates while the trace is off, go straight to the hook without
            // asking the module for its name.
            if (aMessage != eUpdateableMessage_Update || GetUpdateLogActive() == false)
            {
                CallHook(apUpdate, aMessage, afValue);
                return;
            }

            VYR_TIMED_SECTION(apUpdate->GetName().c_str(), CallHook(apUpdate, aMessage, afValue));
        }
    } // namespace

    //------------------------------------------------------------------

    cUpdater::cUpdater(iLowLevelSystem* apLowLevelSystem)
        : mpLowLevelSystem(apLowLevelSystem), mpCurrentUpdates(nullptr)
    {
    }

    //------------------------------------------------------------------

    bool cUpdater::AddGlobalUpdate(iUpdateable* apUpdate)
    {
        if (apUpdate == nullptr)
        {
            Error("Couldn't add NULL updatable!");
            return false;
        }
        // Duplicates are not filtered: a module added twice gets each message twice. Calls follow
        // the order of adding.
        mlstGlobalUpdateableList.push_back(apUpdate);
        return true;
    }

    //------------------------------------------------------------------

    bool cUpdater::AddContainer(const tString& asName)
    {
        // insert keeps an existing container untouched.
        m_mapUpdateContainer.insert(tUpdateContainerMap::value_type(asName, tUpdateableList()));
        // True also when the name was already taken, so adding a container again is harmless and
        // keeps its modules.
        return true;
    }

    //------------------------------------------------------------------

    bool cUpdater::AddUpdate(const tString& asContainer, iUpdateable* apUpdate)
    {
        if (apUpdate == nullptr)
        {
            Error("Couldn't add NULL updatable!");
            return false;
        }

        // Looked up with find, since operator[] would create a new container for a mistyped name
        // instead of reporting failure.
        tUpdateContainerMapIt it = m_mapUpdateContainer.find(asContainer);
        if (it == m_mapUpdateContainer.end())
            return false;

        it->second.push_back(apUpdate);
        return true;
    }

    //------------------------------------------------------------------

    bool cUpdater::SetContainer(const tString& asContainer)
    {
        // An unknown name returns before any state changes, so the current container stays as it
        // was and no hook runs.
        tUpdateContainerMapIt it = m_mapUpdateContainer.find(asContainer);
        if (it == m_mapUpdateContainer.end())
            return false;

        tUpdateableList* pNewList = &it->second;
        // Choosing the container that is already current counts as success but runs neither leave
        // nor enter hooks.
        if (pNewList == mpCurrentUpdates)
            return true;

        // Saved before the overwrite, because the enter hooks below are told which container was
        // left.
        tString sOldName = msCurrentUpdates;
        // The name changes before the leave hooks and the list pointer after them. A leave hook
        // that asks for the current name already gets the new one, while RunMessage would still
        // serve the old list.
        msCurrentUpdates = asContainer;

        // Walk a copy of the pointer: a leave hook may itself switch containers.
        tUpdateableList* pOldList = mpCurrentUpdates;
        // Null on the first switch, when there is no container to leave.
        if (pOldList != nullptr)
        {
            for (tUpdateableListIt upIt = pOldList->begin(); upIt != pOldList->end(); ++upIt)
                (*upIt)->OnLeaveContainer(asContainer);
        }

        // Stored again so that the name always matches the list that ends up current.
        msCurrentUpdates = asContainer;
        // The outermost call wins: if a leave hook switches to C while A is being left for B, this
        // line makes B current again.
        mpCurrentUpdates = pNewList;

        // Name and pointer are both in place by now, so an enter hook sees the new container as
        // the current one.
        for (tUpdateableListIt upIt = pNewList->begin(); upIt != pNewList->end(); ++upIt)
            (*upIt)->OnEnterContainer(sOldName);

        return true;
    }

    //------------------------------------------------------------------

    tString cUpdater::GetCurrentContainerName() const
    {
        return msCurrentUpdates;
    }

    //------------------------------------------------------------------

    void cUpdater::RunMessage(eUpdateableMessage aMessage, float afValue)
    {
        for (tUpdateableListIt it = mlstGlobalUpdateableList.begin();
             it != mlstGlobalUpdateableList.end(); ++it)
        {
            RunOne(*it, aMessage, afValue);
        }

        // Read after the global pass on purpose: if a global module switches from A to B, the
        // members of B get this same message and those of A do not. The local copy then lets the
        // loop notice a switch made by a member.
        tUpdateableList* pList = mpCurrentUpdates;
        if (pList == nullptr)
            return;

        for (tUpdateableListIt it = pList->begin(); it != pList->end(); ++it)
        {
            RunOne(*it, aMessage, afValue);
            // The member switched screens: the rest of the old screen sits this one out.
            if (mpCurrentUpdates != pList)
                break;
        }
    }

    //------------------------------------------------------------------

    void cUpdater::BroadcastMessageToAll(eUpdateableMessage aMessage, float afValue)
    {
        // Goes to CallHook directly, so a broadcast update is not timed even while the trace is
        // on.
        for (tUpdateableListIt it = mlstGlobalUpdateableList.begin();
             it != mlstGlobalUpdateableList.end(); ++it)
        {
            CallHook(*it, aMessage, afValue);
        }

        // Containers come in map order, not in the order of adding. A switch made by a hook does
        // not cut this walk short, and a module placed in two containers is called once for each.
        for (tUpdateContainerMapIt contIt = m_mapUpdateContainer.begin();
             contIt != m_mapUpdateContainer.end(); ++contIt)
        {
            tUpdateableList& lstUpdates = contIt->second;
            for (tUpdateableListIt it = lstUpdates.begin(); it != lstUpdates.end(); ++it)
                CallHook(*it, aMessage, afValue);
        }
    }
} // namespace vyr
