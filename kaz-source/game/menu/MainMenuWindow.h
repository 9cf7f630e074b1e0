#pragma once
// A window of the main menu. The main menu builds every window's widgets anew on each entry
// and shows one at a time; the widgets belong to the menu's GUI set.
#include "gui/GuiTypes.h"
#include "math/MathTypes.h"

namespace vyr
{
    class cGui;
    class cGuiSet;
    class cGuiSkin;
    class iWidget;
} // namespace vyr

// The engine's trampoline for GUI callbacks, for classes outside its namespace.
#define KAZ_GUI_TRAMPOLINE(ClassName, Name)                                                        \
    static bool Name##_static_gui(void* apObject, vyr::iWidget* apWidget,                          \
                                  const vyr::cGuiMessageData& aData)                               \
    {                                                                                              \
        return static_cast<ClassName*>(apObject)->Name(apWidget, aData);                           \
    }

class iKazMainMenuWindow
{
public:
    iKazMainMenuWindow(vyr::cGuiSet* apSet, vyr::cGuiSkin* apSkin);
    virtual ~iKazMainMenuWindow() {}

    // Creates the widgets in the set and stores the window widget.
    virtual void CreateGui() = 0;
    // The "Exit" action while this window is open.
    virtual void ExitPressed() = 0;

    // Shows and enables (centred) or hides and disables the window; nothing before CreateGui.
    void SetActive(bool abX);

    vyr::iWidget* GetWindow() const { return mpWindow; }

    // Each update of the menu while the window exists.
    virtual void Update(float /*afTimeStep*/) {}

protected:
    virtual void OnSetActive(bool /*abX*/) {}

    vyr::cGui* mpGui;
    vyr::cGuiSkin* mpGuiSkin;
    vyr::cGuiSet* mpGuiSet;
    vyr::iWidget* mpWindow;
    vyr::cVector2f mvScreenSize;
};

// Window indexes of the main menu; LastEnum is the top menu.
enum eKazMainMenuWindow
{
    eKazMainMenuWindow_Profile,
    eKazMainMenuWindow_Options,
    eKazMainMenuWindow_KeyConfig,
    eKazMainMenuWindow_LoadGame,
    eKazMainMenuWindow_CustomStoryList,
    eKazMainMenuWindow_CustomStory,
    eKazMainMenuWindow_LastEnum
};
