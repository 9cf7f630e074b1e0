#pragma once
// A pop-up with a title, one line of text and one or two buttons; the result callback gets
// mlVal 0 for the first button and 1 for the second. Escape closes it without a result.
#include "gui/GuiPopUp.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cWidgetButton;
    class cWidgetLabel;

    class cGuiPopUpMessageBox : public iGuiPopUp
    {
    public:
        cGuiPopUpMessageBox(cGuiSet* apSet, const tWString& asLabel, const tWString& asText,
                            const tWString& asButton1, const tWString& asButton2,
                            void* apCallbackObject, tGuiCallbackFunc apCallback);
        ~cGuiPopUpMessageBox() override;

        cWidgetButton* GetButton(int alIdx) const { return alIdx == 0 ? mpButton1 : mpButton2; }
        cWidgetLabel* GetLabel() const { return mpLabel; }

        VYR_GUI_TRAMPOLINE(cGuiPopUpMessageBox, ButtonPress)

    private:
        bool ButtonPress(iWidget* apWidget, const cGuiMessageData& aData);

        cWidgetButton* mpButton1;
        cWidgetButton* mpButton2;
        cWidgetLabel* mpLabel;
        void* mpCallbackObject;
        tGuiCallbackFunc mpCallback;
    };
} // namespace vyr
