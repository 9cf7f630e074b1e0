#pragma once
// A named, numbered input the game polls: held, just pressed, just released, or pressed twice
// quickly. It is triggered while any of its keys or buttons is held at update time.
#include <vector>

#include "input/InputTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cInput;
    class iSubAction;

    class cAction
    {
    public:
        cAction(const tString& asName, int alId, cInput* apInput);
        ~cAction();

        cAction(const cAction&) = delete;
        cAction& operator=(const cAction&) = delete;

        void AddKey(eKey aKey);
        void AddMouseButton(eMouseButton aButton);
        // The action owns what it holds.
        void AddSubAction(iSubAction* apSubAction);
        void ClearSubActions();

        // Asks every binding, then follows the press and the release clock.
        void Update(float afTimeStep);
        // A press held across the reset is not reported as new; a pending release is dropped.
        void ResetToCurrentState();

        bool IsTriggerd();
        // True once per press, at the first call while held.
        bool BecameTriggerd();
        // True once after a release, at the first call while released.
        bool WasTriggerd();
        // True when this press follows the last evaluated one within afLimit seconds spent
        // released; after a double the next press starts over.
        bool DoubleTriggerd(float afLimit);

        const tString& GetName() const { return msName; }
        int GetId() const { return mlId; }
        int GetSubActionNum() const { return (int)mvSubActions.size(); }
        iSubAction* GetSubAction(int alIdx) const;

    private:
        tString msName;
        int mlId;
        cInput* mpInput;

        bool mbWasDown;
        bool mbBecameReported;
        bool mbDoubleEvaluated;
        bool mbLastWasDouble;
        bool mbIsTriggerd;
        // Seconds released since the last evaluated press; negative until the clock starts.
        double mfTimeReleased;

        std::vector<iSubAction*> mvSubActions;
    };
} // namespace vyr
