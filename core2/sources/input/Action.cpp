/*
 * Combines any number of input bindings into one action that counts as down while at least one of
 * them is down. Update samples the bindings once per step, and the queries work on that sample
 * without asking the devices again. The queries for a press, a release and a double press each use
 * up their event, so a second call for the same event answers false.
 */
#include "input/Action.h"

#include "input/ActionKeyboard.h"
#include "input/ActionMouseButton.h"

namespace vyr
{
    // A negative release time means that no time is being measured yet. It first becomes 0 when
    // DoubleTriggerd looks at a press.
    cAction::cAction(const tString& asName, int alId, cInput* apInput)
        : msName(asName), mlId(alId), mpInput(apInput), mbWasDown(false), mbBecameReported(false),
          mbDoubleEvaluated(false), mbLastWasDouble(false), mbIsTriggerd(false),
          mfTimeReleased(-1.0)
    {
    }

    cAction::~cAction()
    {
        ClearSubActions();
    }

    void cAction::AddKey(eKey aKey)
    {
        mvSubActions.push_back(new cActionKeyboard(mpInput, aKey));
    }

    void cAction::AddMouseButton(eMouseButton aButton)
    {
        mvSubActions.push_back(new cActionMouseButton(mpInput, aButton));
    }

    // The action takes ownership: the pointer is deleted with the others by ClearSubActions, so it
    // must come from new and be added only once.
    void cAction::AddSubAction(iSubAction* apSubAction)
    {
        mvSubActions.push_back(apSubAction);
    }

    void cAction::ClearSubActions()
    {
        STLDeleteAll(mvSubActions);
    }

    iSubAction* cAction::GetSubAction(int alIdx) const
    {
        if (alIdx < 0 || alIdx >= (int)mvSubActions.size())
            return nullptr;
        return mvSubActions[alIdx];
    }

    void cAction::Update(float afTimeStep)
    {
        // Every binding is asked, even after one answered true.
        bool bTriggerd = false;
        for (iSubAction* pSubAction : mvSubActions)
        {
            if (pSubAction->IsTriggerd())
                bTriggerd = true;
        }
        mbIsTriggerd = bTriggerd;

        if (mbIsTriggerd)
        {
            // Stays set after the release until WasTriggerd picks it up, so a release isn't lost
            // when nobody asks in that very step.
            mbWasDown = true;
        }
        else
        {
            // Being up re-arms the press queries for the next press. The release time grows only
            // in this branch, so the time a key is held doesn't count.
            mbBecameReported = false;
            mbDoubleEvaluated = false;
            if (mfTimeReleased >= 0)
                mfTimeReleased += afTimeStep;
        }
    }

    // Makes a press already in progress count as reported, so a key still held gives no new press
    // until it has been let go. Its later release is still reported, while a release pending from
    // before is dropped if the action is up.
    void cAction::ResetToCurrentState()
    {
        Update(0.01f);
        if (mbIsTriggerd)
        {
            mbBecameReported = true;
            mbDoubleEvaluated = true;
        }
        else
        {
            mbWasDown = false;
        }
    }

    bool cAction::IsTriggerd()
    {
        return mbIsTriggerd;
    }

    bool cAction::BecameTriggerd()
    {
        if (!mbIsTriggerd || mbBecameReported)
            return false;
        mbBecameReported = true;
        return true;
    }

    bool cAction::WasTriggerd()
    {
        if (!mbWasDown || mbIsTriggerd)
            return false;
        mbWasDown = false;
        return true;
    }

    // Judges each press once, by the time the action was up before it. With a limit of 0.2, a
    // first press starts the time at 0, 0.1 seconds up follow, and the second press answers true.
    // A third quick press answers false, because the one before was already a double, and the
    // fourth can be one again.
    bool cAction::DoubleTriggerd(float afLimit)
    {
        if (!mbIsTriggerd || mbDoubleEvaluated)
            return false;
        mbDoubleEvaluated = true;

        if (!mbLastWasDouble && mfTimeReleased >= 0 && mfTimeReleased <= afLimit)
        {
            mfTimeReleased = 0;
            // The second press is used up as a double, so BecameTriggerd won't report it as a
            // single press afterwards.
            mbBecameReported = true;
            mbLastWasDouble = true;
            return true;
        }
        mbLastWasDouble = false;
        mfTimeReleased = 0;
        return false;
    }
} // namespace vyr
