/*
 * Gives modal pop-ups their shared life cycle. Construction registers the pop-up with its set,
 * opens a centred window and moves the attention to it, remembering who held it. Closing runs
 * through SelfDestruct, which gives the attention back and queues the object; the set deletes it
 * in a later Update, so the handler that closed it can still finish.
 */
#include "gui/GuiPopUp.h"

#include "gui/GuiSet.h"
#include "gui/WidgetWindow.h"

namespace vyr
{
    iGuiPopUp::iGuiPopUp(cGuiSet* apSet, bool abAddCloseButton, const cVector2f& avSize)
        : mpSet(apSet), mpSkin(apSet->GetSkin()), mpPrevAttention(nullptr), mpWindow(nullptr),
          mpDestroyCallbackObject(nullptr), mpDestroyCallback(nullptr), mbSelfDestructed(false)
    {
        mpSet->AddPopUp(this);

        // Centres the window: a 350 by 250 pop-up in an 800 by 600 set lands at (225, 175).
        const cVector2f& vVirtual = mpSet->GetVirtualSize();
        const cVector3f vPos((vVirtual.x - avSize.x) * 0.5f, (vVirtual.y - avSize.y) * 0.5f,
                             mpSet->GetPopUpZ());
        mpSet->IncPopUpZ();

        mpWindow = mpSet->CreateWidgetWindow(abAddCloseButton ? kWidgetWindowFlag_CloseButton : 0,
                                             vPos, avSize, tWString(), nullptr, "");
        mpWindow->mbHideOnClose = false;
        mpWindow->AddCallback(eGuiMessage_WindowClose, this, Window_OnClose_static_gui);

        // Read before the attention moves, or the pop-up would save its own window.
        mpPrevAttention = mpSet->GetAttentionWidget();
        mpSet->SetAttentionWidget(mpWindow);

        SetKillOnEscapeKey(true);
        mpDestroyCallbackObject = nullptr;
        mpDestroyCallback = nullptr;
    }

    iGuiPopUp::~iGuiPopUp()
    {
        mpSet->RemovePopUp(this);
        const bool bDestroyingAll = mpSet->IsDestroyingSet();

        // Covers a pop-up deleted without SelfDestruct, which would already have moved the
        // attention.
        if (!bDestroyingAll && mpWindow != nullptr && mpSet->GetAttentionWidget() == mpWindow)
            mpSet->SetAttentionWidget(mpPrevAttention);

        if (mpDestroyCallbackObject != nullptr && mpDestroyCallback != nullptr)
            mpDestroyCallback(mpDestroyCallbackObject, nullptr, cGuiMessageData());

        // While the set deletes everything it deletes the window itself.
        if (!bDestroyingAll && mpWindow != nullptr)
            mpSet->DestroyWidget(mpWindow);
        mpWindow = nullptr;
    }

    void iGuiPopUp::SetKillOnEscapeKey(bool abX)
    {
        if (mpWindow != nullptr)
            mpWindow->mbCloseOnEscape = abX;
    }

    bool iGuiPopUp::GetKillOnEscapeKey() const
    {
        return mpWindow != nullptr && mpWindow->mbCloseOnEscape;
    }

    void iGuiPopUp::AddOnDestroyCallback(void* apObject, tGuiCallbackFunc apCallback)
    {
        // One slot: a second call replaces the first callback.
        mpDestroyCallbackObject = apObject;
        mpDestroyCallback = apCallback;
    }

    void iGuiPopUp::ReplacePrevAttention(iWidget* apOld, iWidget* apNew)
    {
        if (mpPrevAttention == apOld)
            mpPrevAttention = apNew;
    }

    void iGuiPopUp::SelfDestruct()
    {
        // A button and the window's close message may both ask; the second request must not touch
        // the attention again.
        if (mbSelfDestructed)
            return;
        mbSelfDestructed = true;

        // Only the pop-up that holds the attention gives it back; a newer pop-up that saved
        // this one's window takes over what this one saved.
        iWidget* pAttention = mpSet->GetAttentionWidget();
        if (mpWindow != nullptr && pAttention != nullptr && pAttention->IsConnectedTo(mpWindow))
            mpSet->SetAttentionWidget(mpPrevAttention);
        else if (mpWindow != nullptr && pAttention == nullptr)
            mpSet->SetAttentionWidget(mpPrevAttention);
        mpSet->HandOverSavedAttention(mpWindow, mpPrevAttention);

        mpSet->DestroyPopUp(this);
    }

    bool iGuiPopUp::Window_OnClose(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        (void)aData;
        // The window's own close and a derived class's buttons end in the same path.
        SelfDestruct();
        return true;
    }

} // namespace vyr
