/*
 * Gives a menu window its GUI pointers and screen size, and a single show-or-hide switch that
 * subclasses extend through OnSetActive.
 */
#include "menu/MainMenuWindow.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Widget.h"

using namespace vyr;

iKazMainMenuWindow::iKazMainMenuWindow(cGuiSet* apSet, cGuiSkin* apSkin)
    : mpGui(gpBase->mpEngine->GetGui()), mpGuiSkin(apSkin), mpGuiSet(apSet), mpWindow(nullptr),
      mvScreenSize(gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat())
{
}

void iKazMainMenuWindow::SetActive(bool abX)
{
    if (mpWindow == nullptr)
        return;
    mpWindow->SetVisible(abX);
    mpWindow->SetEnabled(abX);
    if (abX)
        mpWindow->CenterGlobalPositionInSet();
    // Called last, so a subclass's hook finds the window already shown, enabled and centred.
    OnSetActive(abX);
}
