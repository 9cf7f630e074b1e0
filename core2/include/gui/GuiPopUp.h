#pragma once
// The base of modal pop-ups: a window centred in the set that takes the set's attention,
// closes on Escape and ends itself with a deferred deletion carried out by the set.
#include "gui/GuiTypes.h"
#include "math/MathTypes.h"

namespace vyr
{
    class cGuiSet;
    class cGuiSkin;
    class cWidgetWindow;
    class iWidget;

    class iGuiPopUp
    {
    public:
        iGuiPopUp(cGuiSet* apSet, bool abAddCloseButton, const cVector2f& avSize);
        virtual ~iGuiPopUp();

        iGuiPopUp(const iGuiPopUp&) = delete;
        iGuiPopUp& operator=(const iGuiPopUp&) = delete;

        void SetKillOnEscapeKey(bool abX);
        bool GetKillOnEscapeKey() const;
        void AddOnDestroyCallback(void* apObject, tGuiCallbackFunc apCallback);
        // Gives the attention back and queues the pop-up for deletion; safe inside a callback.
        void SelfDestruct();

        cWidgetWindow* GetWindow() const { return mpWindow; }
        iWidget* GetPrevAttention() const { return mpPrevAttention; }
        // The set replaces a saved attention widget that goes away.
        void ReplacePrevAttention(iWidget* apOld, iWidget* apNew);

        VYR_GUI_TRAMPOLINE(iGuiPopUp, Window_OnClose)

    protected:
        bool Window_OnClose(iWidget* apWidget, const cGuiMessageData& aData);

        cGuiSet* mpSet;
        cGuiSkin* mpSkin;
        iWidget* mpPrevAttention;
        cWidgetWindow* mpWindow;
        void* mpDestroyCallbackObject;
        tGuiCallbackFunc mpDestroyCallback;

    private:
        bool mbSelfDestructed;
    };
} // namespace vyr
