#pragma once
// The key configuration window: a row per configurable action with a primary and a secondary
// binding, in three categories. A click on a binding waits for the next key or mouse button;
// empty and shared bindings are shown red and make OK ask first; OK rewrites the engine's
// actions, which the key file takes when the configuration is saved.
#include <vector>

#include "gui/GuiTypes.h"
#include "menu/MainMenuWindow.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cWidgetComboBox;
    class cWidgetLabel;
} // namespace vyr

struct cKazAction;

// One binding: "keyboard" or "mousebutton" (empty for none) and the key or button value; -1
// for a name that is neither a key nor a button, which reads "Unknown".
struct cKazBinding
{
    vyr::tString msType;
    int mlValue = 0;
    bool IsEmpty() const { return msType.empty(); }
    bool operator==(const cKazBinding& aB) const
    {
        return !IsEmpty() && msType == aB.msType && mlValue == aB.mlValue;
    }
};

struct cKazInputMenuEntry
{
    const cKazAction* mpAction = nullptr;
    vyr::cWidgetLabel* mpActionLabel = nullptr;
    vyr::cWidgetLabel* mvInputLabels[2] = {nullptr, nullptr};
    cKazBinding mvBindings[2];
    bool mvInvalid[2] = {false, false};
    // Set by every text change of the row's labels and by the defaults; OK rewrites the
    // action from the two positions and clears it.
    bool mbChanged = false;
    // Either position holds the binding.
    bool Holds(const cKazBinding& aBinding) const
    {
        return mvBindings[0] == aBinding || mvBindings[1] == aBinding;
    }
};

// Marks every empty row and every binding another row shares; true when any was marked.
bool KazMarkInvalidBindings(std::vector<cKazInputMenuEntry>& avEntries);

class cKazMainMenu_KeyConfig : public iKazMainMenuWindow
{
public:
    cKazMainMenu_KeyConfig(vyr::cGuiSet* apSet, vyr::cGuiSkin* apSkin);

    void CreateGui() override;
    void ExitPressed() override;

    void SetInitialValues();
    void SetDefaultValues();

    const std::vector<cKazInputMenuEntry>& GetEntries() const { return mvEntries; }
    int FindEntry(const vyr::tString& asActionName) const;
    vyr::cWidgetComboBox* GetCategoryBox() const { return mpCategoryBox; }
    vyr::iWidget* GetOKButton() const { return mpOKButton; }
    vyr::iWidget* GetDefaultButton() const { return mpDefaultButton; }
    bool HasInvalidInputs() const { return mbInvalidInputs; }
    bool IsWaiting() const { return mlWaitingEntry >= 0; }
    vyr::cWidgetLabel* GetToolTipLabel() const { return mpToolTipLabel; }
    // Fades the tip in with the text given, which replaces the shown one.
    void SetCurrentToolTipText(const vyr::tWString& asText);

protected:
    void OnSetActive(bool abX) override;

private:
    void UpdateEntry(int alEntry);
    void CheckEmptyAndDuplicateInputs();
    // Makes the binding wait for its key or button, or ends the wait for -1. A wait already
    // running is not replaced by another.
    void SetWaiting(int alEntry, int alPos);
    // Stores the key or button the waiting binding took, unless its row holds it already,
    // and ends the wait either way.
    void SaveBinding(int alEntry, int alPos, const cKazBinding& aBinding);
    // The row of one of its three labels; -1 for another widget. alPos is the position of an
    // input label, -1 for the action's name.
    int FindRow(vyr::iWidget* apWidget, int& alPos) const;
    void Close();

    bool CategoryChange(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, CategoryChange)
    bool InputEntryClick(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, InputEntryClick)
    bool InputEntryKeyPress(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, InputEntryKeyPress)
    // A binding under the pointer turns yellow; it goes back to white, or red when marked.
    bool InputEntryMouseEnter(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, InputEntryMouseEnter)
    bool InputEntryMouseLeave(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, InputEntryMouseLeave)
    // The pointer over a row's label shows the row's action's tip.
    bool InputEntryMouseMove(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, InputEntryMouseMove)
    bool InputEntryChange(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, InputEntryChange)
    // No pointer while a binding waits for its key or button; the tip fades in and out.
    bool WindowOnUpdate(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, WindowOnUpdate)
    bool PressSetDefault(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, PressSetDefault)
    // The question Set Default asks: its OK shows the default bindings.
    bool LoadDefaultsCallback(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, LoadDefaultsCallback)
    bool PressOK(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, PressOK)
    // OK, or the warning's OK over empty or shared bindings: applies them and goes back.
    bool ExitCallback(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, ExitCallback)
    bool PressCancel(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazMainMenu_KeyConfig, PressCancel)

    vyr::cVector2f mvWindowSize;
    vyr::cWidgetComboBox* mpCategoryBox;
    std::vector<vyr::iWidget*> mvCategoryGroups;
    std::vector<cKazInputMenuEntry> mvEntries;
    vyr::iWidget* mpOKButton;
    vyr::iWidget* mpDefaultButton;
    int mlWaitingEntry;
    int mlWaitingPos;
    bool mbInvalidInputs;
    vyr::cWidgetLabel* mpToolTipLabel;
    bool mbToolTipFadeIn;
};
