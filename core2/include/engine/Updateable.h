#pragma once
// Base of every engine and game module that takes part in the main loop.
#include "system/SystemTypes.h"

namespace vyr
{
    // Messages that can be sent by number. The two container hooks take a name and are sent
    // only by cUpdater::SetContainer, so they have no number.
    enum eUpdateableMessage
    {
        eUpdateableMessage_OnPostBufferSwap,
        eUpdateableMessage_OnStart,
        eUpdateableMessage_OnDraw,
        eUpdateableMessage_OnPostRender,
        eUpdateableMessage_Update,
        eUpdateableMessage_PostUpdate,
        eUpdateableMessage_OnExit,
        eUpdateableMessage_Reset,
        eUpdateableMessage_AppGotInputFocus,
        eUpdateableMessage_AppGotMouseFocus,
        eUpdateableMessage_AppGotVisibility,
        eUpdateableMessage_AppLostInputFocus,
        eUpdateableMessage_AppLostMouseFocus,
        eUpdateableMessage_AppLostVisibility,
    };

    // A named receiver of the main loop's messages. Every hook does nothing by default;
    // subclasses override what they need.
    class iUpdateable
    {
    public:
        explicit iUpdateable(const tString& asName) : msName(asName) {}

        const tString& GetName() const { return msName; }

        virtual void OnPostBufferSwap() {}
        virtual void OnStart() {}
        // Seconds since the last drawn frame.
        virtual void OnDraw(float afFrameTime) { (void)afFrameTime; }
        virtual void OnPostRender(float afFrameTime) { (void)afFrameTime; }
        // The fixed logic step in seconds.
        virtual void Update(float afTimeStep) { (void)afTimeStep; }
        virtual void PostUpdate(float afTimeStep) { (void)afTimeStep; }
        virtual void OnExit() {}
        virtual void Reset() {}
        // asOldContainer: the container that was current before ("" on the first switch).
        virtual void OnEnterContainer(const tString& asOldContainer) { (void)asOldContainer; }
        // asNewContainer: the container that becomes current.
        virtual void OnLeaveContainer(const tString& asNewContainer) { (void)asNewContainer; }
        virtual void AppGotInputFocus() {}
        virtual void AppGotMouseFocus() {}
        virtual void AppGotVisibility() {}
        virtual void AppLostInputFocus() {}
        virtual void AppLostMouseFocus() {}
        virtual void AppLostVisibility() {}

        // Modules are deleted through this base. Declared after the hooks so that their slots
        // keep the order above.
        virtual ~iUpdateable() {}

    private:
        tString msName;
    };
} // namespace vyr
