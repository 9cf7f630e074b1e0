/*
 * Runs one set of widgets: it creates and owns them, keeps focus, attention and stacking order,
 * and routes input. SendMessage sorts the widgets front to back and passes the event on; mouse
 * moves maintain the hover flags that later clicks and keys go by. The attention widget limits
 * input to what is connected to it, which is how pop-ups become modal. Handlers may destroy
 * widgets, so the dispatch loops walk a copy of the list and check entries again. Closed pop-ups
 * wait in a queue that Update empties.
 */
#include "gui/GuiSet.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiPopUp.h"
#include "gui/GuiPopUpColorPicker.h"
#include "gui/GuiPopUpFilePicker.h"
#include "gui/GuiPopUpMessageBox.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetCheckBox.h"
#include "gui/WidgetComboBox.h"
#include "gui/WidgetContextMenu.h"
#include "gui/WidgetMainMenu.h"
#include "gui/WidgetMenuItem.h"
#include "gui/WidgetDummy.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetGroup.h"
#include "gui/WidgetImage.h"
#include "gui/WidgetLabel.h"
#include "gui/WidgetListBox.h"
#include "gui/WidgetMultiPropertyListBox.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetTab.h"
#include "gui/WidgetTabFrame.h"
#include "gui/WidgetTabLabel.h"
#include "gui/WidgetTextBox.h"
#include "gui/WidgetWindow.h"
#include "graphics/FontData.h"
#include "input/Input.h"
#include "resources/Resources.h"
#include "input/Keyboard.h"

namespace vyr
{
    //------------------------------------------------------------------
    // Shortcuts

    cGuiGlobalShortcut::cGuiGlobalShortcut(int alModifiers, eKey aKey, iWidget* apWidget,
                                           eGuiMessage aMessage, bool abSkipVisibleCheck,
                                           bool abSkipEnabledCheck)
        : mbEnabled(true), mbSkipVisibleCheck(abSkipVisibleCheck),
          mbSkipEnabledCheck(abSkipEnabledCheck), mKey(aKey, 0, alModifiers), mpWidget(apWidget),
          mMessage(aMessage)
    {
    }

    // Modifiers must match exactly: a shortcut on Ctrl+S stays silent for Ctrl+Shift+S. The result
    // tells whether the widget handled the message, so on false ExecShortcut goes on to the next
    // shortcut.
    bool cGuiGlobalShortcut::ProcessKeyPress(const cKeyPress& aKey)
    {
        if (!mbEnabled || aKey.mlModifier != mKey.mlModifier || aKey.mKey != mKey.mKey)
            return false;
        return Exec();
    }

    // Does not look at mbEnabled, which ProcessKeyPress tests; a direct call runs a disabled
    // shortcut too.
    bool cGuiGlobalShortcut::Exec()
    {
        if (mpWidget == nullptr)
            return false;
        return mpWidget->ProcessMessage(mMessage, cGuiMessageData(), mbSkipVisibleCheck,
                                        mbSkipEnabledCheck);
    }

    // Builds a text such as "Ctrl+S" from the keyboard's own names. Without a widget, GUI, input
    // or keyboard to ask, the text is empty.
    tString cGuiGlobalShortcut::ToString()
    {
        tString sText;
        if (mpWidget == nullptr)
            return sText;
        cGui* pGui = mpWidget->GetSet()->GetGui();
        iKeyboard* pKeyboard = pGui != nullptr && pGui->GetInput() != nullptr
                                   ? pGui->GetInput()->GetKeyboard()
                                   : nullptr;
        if (pKeyboard == nullptr)
            return sText;
        // Visits the modifier bits 1, 2, 4 and 8, so the names come in this order whatever way the
        // shortcut was set up.
        for (int lBit = 1; lBit <= 8; lBit <<= 1)
        {
            if ((mKey.mlModifier & lBit) == 0)
                continue;
            if (!sText.empty())
                sText += "+";
            sText += pKeyboard->ModifierKeyToString(static_cast<eKeyModifier>(lBit));
        }
        if (mKey.mKey != eKey_None)
        {
            if (!sText.empty())
                sText += "+";
            sText += pKeyboard->KeyToString(mKey.mKey);
        }
        return sText;
    }

    //------------------------------------------------------------------
    // Construction

    cGuiSet::cGuiSet(const tString& asName, cGui* apGui, cGuiSkin* apSkin, cResources* apResources,
                     cGraphics* apGraphics, cSound* apSound, cScene* apScene)
        : mpGui(apGui), mpSkin(nullptr), msName(asName), mpResources(apResources),
          mpGraphics(apGraphics), mpSound(apSound), mpScene(apScene), mpAttentionWidget(nullptr),
          mpFocusedWidget(nullptr), mpWidgetRoot(nullptr), mlPopUpCount(0), mfPopUpZ(20),
          mfLastWindowZ(-1), mfContextMenuZ(500), mvVirtualSize(800, 600), mvVirtualOffset(0, 0),
          mfVirtualMinZ(-1000), mfVirtualMaxZ(1000), mvDrawOffset(0, 0, 0), mbCullBackface(false),
          mbIs3D(false), mv3DSize(1, 1, 1), m_mtx3DTransform(cMatrixf::Identity), mlDrawPriority(0),
          mbActive(true), mbDrawMouse(true), mfMouseZ(1000), mpGfxCurrentPointer(nullptr),
          mvMousePos(0, 0), mpCurrentClipRegion(&mBaseClipRegion), mfToolTipTimer(0),
          mfToolTipDelay(0.5f), mpToolTipWidget(nullptr), mpToolTipFrame(nullptr),
          mpToolTipBackground(nullptr), mpToolTipLabel(nullptr), mpTabOrderWidget(nullptr),
          mbDestroyingSet(false)
    {
        // With graphics present the screen size replaces the 800 by 600 of the initialiser list.
        if (LowLevel() != nullptr)
            mvVirtualSize = LowLevel()->GetScreenSizeFloat();
        for (bool& bDown : mvMouseDown)
            bDown = false;

        // The root is held outside mlstWidgets, so it receives no input from the dispatch loops
        // and IsValidWidget does not know it. Its draw callback paints the mouse pointer.
        mpWidgetRoot = new iWidget(eWidgetType_Root, this, nullptr);
        mpWidgetRoot->AddCallback(eGuiMessage_Draw, this, DrawMouse_static_gui);

        // The skin must be set and the root must exist before the tool tip widgets are made:
        // creation passes mpSkin on and attaches to the root.
        SetSkin(apSkin);
        if (mpSkin != nullptr)
            CreateToolTipWidgets();
    }

    cGuiSet::~cGuiSet()
    {
        // Tells the pop-up destructors to leave their widgets alone, since the list below deletes
        // them.
        mbDestroyingSet = true;
        DeletePopUps(true);
        mpFocusedWidget = nullptr;
        mpAttentionWidget = nullptr;
        mpToolTipWidget = nullptr;
        tWidgetList lstWidgets;
        // The list is emptied before the widgets are deleted, so a lookup made from a widget's
        // destructor finds nothing instead of a half-deleted neighbour. The root, parent of the
        // top-level widgets, goes last.
        lstWidgets.swap(mlstWidgets);
        STLDeleteAll(lstWidgets);
        delete mpWidgetRoot;
        mpWidgetRoot = nullptr;
        mbDestroyingSet = false;

        ClearGlobalShortcuts();
        mBaseClipRegion.Clear();
    }

    iLowLevelGraphics* cGuiSet::LowLevel() const
    {
        return mpGraphics != nullptr ? mpGraphics->GetLowLevel() : nullptr;
    }

    void cGuiSet::Update(float afTimeStep)
    {
        // Pop-ups closed since the last call are deleted here, where none of their handlers is
        // running.
        DeletePopUps(false);

        // Widgets created during this loop are not in the copy and get their first update next
        // time.
        tWidgetList lstWidgets = mlstWidgets;
        for (iWidget* pWidget : lstWidgets)
        {
            // A widget's update may destroy others.
            if (IsValidWidget(pWidget))
                pWidget->Update(afTimeStep);
        }
        UpdateToolTip(afTimeStep);
    }

    //------------------------------------------------------------------
    // Widget creation

    void cGuiSet::AddWidget(iWidget* apWidget, iWidget* apParent)
    {
        // New widgets go to the front, ahead of older ones at the same depth. Init runs last, so
        // it finds the widget registered and attached to its parent.
        mlstWidgets.push_front(apWidget);
        (apParent != nullptr ? apParent : mpWidgetRoot)->AttachChild(apWidget);
        apWidget->Init();
    }

    // The common end of the creation methods. aBeforeAdd runs after position, size, text and name
    // but before AddWidget, for settings that need those and have to be in place when Init runs.
    template <class T, class tBeforeAdd>
    T* cGuiSet::PlaceWidget(T* apWidget, const cVector3f& avLocalPos, const cVector2f& avSize,
                            const tWString& asText, iWidget* apParent, const tString& asName,
                            tBeforeAdd aBeforeAdd)
    {
        apWidget->SetPosition(avLocalPos);
        apWidget->SetSize(avSize);
        // Setting the empty text of a new widget does nothing: kinds without text pass it.
        apWidget->SetText(asText);
        apWidget->SetName(asName);
        aBeforeAdd(apWidget);
        AddWidget(apWidget, apParent);
        return apWidget;
    }

    template <class T>
    T* cGuiSet::PlaceWidget(T* apWidget, const cVector3f& avLocalPos, const cVector2f& avSize,
                            const tWString& asText, iWidget* apParent, const tString& asName)
    {
        // For widgets with nothing to set up between naming and Init.
        return PlaceWidget(apWidget, avLocalPos, avSize, asText, apParent, asName, [](T*) {});
    }

    cWidgetWindow* cGuiSet::CreateWidgetWindow(unsigned int alFlags, const cVector3f& avLocalPos,
                                               const cVector2f& avSize, const tWString& asText,
                                               iWidget* apParent, const tString& asName)
    {
        cWidgetWindow* pWindow = PlaceWidget(new cWidgetWindow(this, mpSkin, alFlags), avLocalPos,
                                             avSize, asText, apParent, asName);
        // A second, non-owning list that holds the stacking order of windows with the topmost at
        // the end. SetWindowOnTop reorders it and RemoveWindow takes entries out.
        mlstWindows.push_back(pWindow);
        return pWindow;
    }

    cWidgetFrame* cGuiSet::CreateWidgetFrame(const cVector3f& avLocalPos, const cVector2f& avSize,
                                             bool abDrawFrame, iWidget* apParent, bool abHScrollBar,
                                             bool abVScrollBar, const tString& asName)
    {
        cWidgetFrame* pFrame = new cWidgetFrame(this, mpSkin, abHScrollBar, abVScrollBar);
        pFrame->SetDrawFrame(abDrawFrame);
        return PlaceWidget(pFrame, avLocalPos, avSize, tWString(), apParent, asName);
    }

    cWidgetButton* cGuiSet::CreateWidgetButton(const cVector3f& avLocalPos, const cVector2f& avSize,
                                               const tWString& asText, iWidget* apParent,
                                               bool abToggleButton, const tString& asName)
    {
        cWidgetButton* pButton = new cWidgetButton(this, mpSkin);
        pButton->SetToggleButton(abToggleButton);
        return PlaceWidget(pButton, avLocalPos, avSize, asText, apParent, asName);
    }

    cWidgetTextBox* cGuiSet::CreateWidgetTextBox(const cVector3f& avLocalPos,
                                                 const cVector2f& avSize, const tWString& asText,
                                                 iWidget* apParent, eWidgetTextBoxInputType aType,
                                                 float afNumericStep, bool abUpDownButtons,
                                                 const tString& asName)
    {
        cWidgetTextBox* pTextBox = new cWidgetTextBox(this, mpSkin, aType);
        pTextBox->SetUpDownButtonsWanted(abUpDownButtons);
        pTextBox->SetNumericStep(afNumericStep);
        return PlaceWidget(pTextBox, avLocalPos, avSize, asText, apParent, asName);
    }

    cWidgetListBox* cGuiSet::CreateWidgetListBox(const cVector3f& avLocalPos,
                                                 const cVector2f& avSize, iWidget* apParent,
                                                 const tString& asName)
    {
        return PlaceWidget(new cWidgetListBox(this, mpSkin), avLocalPos, avSize, tWString(),
                           apParent, asName);
    }

    cWidgetMultiPropertyListBox*
    cGuiSet::CreateWidgetMultiPropertyListBox(const cVector3f& avLocalPos, const cVector2f& avSize,
                                              iWidget* apParent, const tString& asName)
    {
        return PlaceWidget(new cWidgetMultiPropertyListBox(this, mpSkin), avLocalPos, avSize,
                           tWString(), apParent, asName);
    }

    cWidgetComboBox* cGuiSet::CreateWidgetComboBox(const cVector3f& avLocalPos,
                                                   const cVector2f& avSize, const tWString& asText,
                                                   iWidget* apParent, const tString& asName)
    {
        return PlaceWidget(new cWidgetComboBox(this, mpSkin), avLocalPos, avSize, asText, apParent,
                           asName);
    }

    cWidgetMainMenu* cGuiSet::CreateWidgetMainMenu(const cVector3f& avLocalPos,
                                                   const cVector2f& avSize, const tWString& asText,
                                                   iWidget* apParent, const tString& asName)
    {
        return PlaceWidget(new cWidgetMainMenu(this, mpSkin), avLocalPos, avSize, asText, apParent,
                           asName);
    }

    cWidgetContextMenu* cGuiSet::CreateWidgetContextMenu(const cVector3f& avLocalPos,
                                                         const cVector2f& avSize,
                                                         const tWString& asText, iWidget* apParent,
                                                         const tString& asName)
    {
        return PlaceWidget(new cWidgetContextMenu(this, mpSkin), avLocalPos, avSize, asText,
                           apParent, asName);
    }

    cWidgetMenuItem* cGuiSet::CreateWidgetMenuItem(const cVector3f& avLocalPos,
                                                   const cVector2f& avSize, const tWString& asText,
                                                   iWidgetMenu* apParent, const tString& asName)
    {
        // A menu item is built from its parent menu, so without one there is nothing to create and
        // the caller gets null.
        if (apParent == nullptr)
            return nullptr;
        return PlaceWidget(new cWidgetMenuItem(apParent), avLocalPos, avSize, asText, apParent,
                           asName);
    }

    void cGuiSet::ShowContextMenu(cWidgetContextMenu* apMenu, const cVector3f& avPos)
    {
        if (apMenu == nullptr)
            return;
        // Moves the menu back inside the right and bottom edges: a menu 150 wide asked for at x
        // 700 in a set 800 wide opens at 650. The left and top edges are not checked.
        cVector3f vPos = avPos;
        const cVector2f& vSize = apMenu->GetSize();
        if (vPos.x + vSize.x > mvVirtualSize.x)
            vPos.x = mvVirtualSize.x - vSize.x;
        if (vPos.y + vSize.y > mvVirtualSize.y)
            vPos.y = mvVirtualSize.y - vSize.y;
        apMenu->SetVisible(true);
        apMenu->SetEnabled(true);
        apMenu->SetHighlightedItem(nullptr);

        iWidgetMenu* pParentMenu = apMenu->GetParentMenu();
        // A menu opened on its own or from the main menu gets a fresh depth, 5 above the last one.
        // These depths start at 500, where IncPopUpZ wraps, so menus lie in front of the depths
        // handed to pop-ups. A submenu shares its parent's depth.
        if (pParentMenu == nullptr || pParentMenu->GetType() == eWidgetType_MainMenu)
        {
            vPos.z = mfContextMenuZ;
            mfContextMenuZ += 5;
        }
        else
        {
            vPos.z = pParentMenu->GetGlobalPosition().z;
        }
        // The attention goes to the topmost menu so that the whole chain of submenus stays usable.
        // It is set before the focus, because SetAttentionWidget may move the focus itself.
        SetAttentionWidget(apMenu->GetTopMostMenu());
        apMenu->SetGlobalPosition(vPos);
        SetFocusedWidget(apMenu);
    }

    cWidgetTabFrame* cGuiSet::CreateWidgetTabFrame(const cVector3f& avLocalPos,
                                                   const cVector2f& avSize, const tWString& asText,
                                                   iWidget* apParent, bool abHScrollBar,
                                                   bool abVScrollBar, const tString& asName)
    {
        cWidgetTabFrame* pFrame = new cWidgetTabFrame(this, mpSkin);
        pFrame->SetHorizontalScrollEnabled(abHScrollBar);
        pFrame->SetVerticalScrollEnabled(abVScrollBar);
        return PlaceWidget(pFrame, avLocalPos, avSize, asText, apParent, asName);
    }

    cWidgetTab* cGuiSet::CreateWidgetTab(const cVector3f& avLocalPos, const cVector2f& avSize,
                                         const tWString& asText, cWidgetTabFrame* apParent,
                                         const tString& asName)
    {
        // The tab is constructed from its frame, so a missing frame gives null.
        if (apParent == nullptr)
            return nullptr;
        return PlaceWidget(new cWidgetTab(apParent), avLocalPos, avSize, asText, apParent, asName);
    }

    cWidgetTabLabel* cGuiSet::CreateWidgetTabLabel(const cVector3f& avLocalPos,
                                                   const cVector2f& avSize, const tWString& asText,
                                                   iWidget* apParent, const tString& asName)
    {
        return PlaceWidget(new cWidgetTabLabel(this, mpSkin), avLocalPos, avSize, asText, apParent,
                           asName);
    }

    cWidgetLabel* cGuiSet::CreateWidgetLabel(const cVector3f& avLocalPos, const cVector2f& avSize,
                                             const tWString& asText, iWidget* apParent,
                                             const tString& asName)
    {
        return PlaceWidget(new cWidgetLabel(this, mpSkin), avLocalPos, avSize, asText, apParent,
                           asName,
                           [&avSize](cWidgetLabel* apLabel)
                           {
                               // (-1, -1): the size of the text, once.
                               if (avSize.x == -1 && avSize.y == -1)
                               {
                                   apLabel->SetAutogenerateSize(true);
                                   apLabel->SetAutogenerateSize(false);
                               }
                           });
    }

    cWidgetSlider* cGuiSet::CreateWidgetSlider(eWidgetSliderOrientation aOrientation,
                                               const cVector3f& avLocalPos, const cVector2f& avSize,
                                               int alMaxValue, iWidget* apParent,
                                               const tString& asName)
    {
        // The maximum is set before Init; callers such as the colour picker then set a value
        // within it.
        return PlaceWidget(
            new cWidgetSlider(this, mpSkin, aOrientation), avLocalPos, avSize, tWString(), apParent,
            asName, [alMaxValue](cWidgetSlider* apSlider) { apSlider->SetMaxValue(alMaxValue); });
    }

    cWidgetCheckBox* cGuiSet::CreateWidgetCheckBox(const cVector3f& avLocalPos,
                                                   const cVector2f& avSize, const tWString& asText,
                                                   iWidget* apParent, const tString& asName)
    {
        return PlaceWidget(new cWidgetCheckBox(this, mpSkin), avLocalPos, avSize, asText, apParent,
                           asName);
    }

    cWidgetImage* cGuiSet::CreateWidgetImage(const tString& asFile, const cVector3f& avLocalPos,
                                             const cVector2f& avSize, eGuiMaterial aMaterial,
                                             bool abAnimate, iWidget* apParent,
                                             const tString& asName)
    {
        // An empty file name gives an image widget without a picture. abAnimate chooses between a
        // sequence and a single image.
        cGuiGfxElement* pGfx = nullptr;
        if (!asFile.empty())
        {
            pGfx = abAnimate
                       ? mpGui->CreateGfxImageBuffer(asFile, aMaterial, true, cColor(1, 1), true)
                       : mpGui->CreateGfxImage(asFile, aMaterial, cColor(1, 1), true);
        }
        cVector2f vSize = avSize;
        // A negative width asks for the picture's own size, and both dimensions are then replaced:
        // (-1, 50) does not keep the 50.
        if (pGfx != nullptr && vSize.x < 0)
            vSize = pGfx->GetImageSize();
        return PlaceWidget(new cWidgetImage(this, mpSkin), avLocalPos, vSize, tWString(), apParent,
                           asName, [pGfx](cWidgetImage* apImage) { apImage->SetImage(pGfx); });
    }

    cWidgetGroup* cGuiSet::CreateWidgetGroup(const cVector3f& avLocalPos, const cVector2f& avSize,
                                             const tWString& asText, iWidget* apParent,
                                             const tString& asName)
    {
        return PlaceWidget(new cWidgetGroup(this, mpSkin), avLocalPos, avSize, asText, apParent,
                           asName);
    }

    cWidgetDummy* cGuiSet::CreateWidgetDummy(const cVector3f& avLocalPos, iWidget* apParent,
                                             const tString& asName)
    {
        // A dummy has no size of its own.
        return PlaceWidget(new cWidgetDummy(this, mpSkin), avLocalPos, cVector2f(0, 0), tWString(),
                           apParent, asName);
    }

    //------------------------------------------------------------------
    // Widget destruction

    void cGuiSet::DestroyWidget(iWidget* apWidget)
    {
        // Null, the root and pointers that are not in the list are ignored. The search compares
        // addresses without reading the widget, so destroying one twice does nothing the second
        // time.
        if (apWidget == nullptr || apWidget == mpWidgetRoot)
            return;
        auto it = std::find(mlstWidgets.begin(), mlstWidgets.end(), apWidget);
        if (it == mlstWidgets.end())
            return;

        // Nothing may point at a deleted widget: the focus, the attention, and the
        // attention that pop-ups and dragged windows would give back later.
        if (mpFocusedWidget == apWidget)
            mpFocusedWidget = nullptr;
        if (mpAttentionWidget == apWidget)
            mpAttentionWidget = nullptr;
        for (iGuiPopUp* pPopUp : mlstPopUps)
            pPopUp->ReplacePrevAttention(apWidget, nullptr);
        for (iGuiPopUp* pPopUp : mlstPopUpsToDestroy)
            pPopUp->ReplacePrevAttention(apWidget, nullptr);
        // A dragged window also remembers who held the attention before it.
        for (cWidgetWindow* pWindow : mlstWindows)
            pWindow->ForgetPrevAttention(apWidget);

        mlstTabOrder.remove(apWidget);
        mpTabOrderWidget = nullptr;
        // The tool tip parts are ordinary widgets in the list and may be destroyed like others.
        // UpdateToolTip does nothing while one of them is null.
        if (apWidget == mpToolTipFrame)
            mpToolTipFrame = nullptr;
        if (apWidget == mpToolTipBackground)
            mpToolTipBackground = nullptr;
        if (apWidget == mpToolTipLabel)
            mpToolTipLabel = nullptr;

        // Taken off the list before the delete, so IsValidWidget already says no while the
        // destructor runs.
        mlstWidgets.erase(it);
        delete apWidget;
    }

    void cGuiSet::DestroyAllWidgets()
    {
        // Makes the pop-up destructors skip their windows, which the loop below deletes along with
        // the rest. The root survives, so the set can be filled again at once.
        mbDestroyingSet = true;
        // Open pop-ups go too: their windows are deleted below, and the count must not
        // stay above 0.
        DeletePopUps(true);
        mpFocusedWidget = nullptr;
        mpAttentionWidget = nullptr;
        tWidgetList lstWidgets;
        // As in the destructor, the swap keeps lookups during deletion from finding widgets that
        // are already gone.
        lstWidgets.swap(mlstWidgets);
        STLDeleteAll(lstWidgets);
        mbDestroyingSet = false;

        // These pointed into the deleted list. They must be null before the tool tip widgets are
        // made anew below.
        mpToolTipWidget = nullptr;
        mpToolTipFrame = nullptr;
        mpToolTipBackground = nullptr;
        mpToolTipLabel = nullptr;
        mlstWindows.clear();
        ClearTabOrder();
        if (mpSkin != nullptr)
            CreateToolTipWidgets();
    }

    iWidget* cGuiSet::GetWidgetFromName(const tString& asName)
    {
        // Returns the first match in list order. New widgets enter at the front and SendMessage
        // sorts by depth, so which of two equal names is found can change over time. Null when
        // there is none.
        for (iWidget* pWidget : mlstWidgets)
        {
            if (pWidget->GetName() == asName)
                return pWidget;
        }
        return nullptr;
    }

    bool cGuiSet::IsValidWidget(iWidget* apWidget)
    {
        // Null counts as valid, which lets SetAttentionWidget accept it as a way to clear the
        // attention. Code that goes on to use the pointer has to test for null itself.
        if (apWidget == nullptr)
            return true;
        return std::find(mlstWidgets.begin(), mlstWidgets.end(), apWidget) != mlstWidgets.end();
    }

    void cGuiSet::ClearToolTipWidget(iWidget* apWidget)
    {
        // UpdateToolTip uses this pointer without a validity test, so a widget that goes away must
        // be dropped from it first.
        if (mpToolTipWidget == apWidget)
            mpToolTipWidget = nullptr;
    }

    //------------------------------------------------------------------
    // Pop-ups

    cGuiPopUpMessageBox*
    cGuiSet::CreatePopUpMessageBox(const tWString& asLabel, const tWString& asText,
                                   const tWString& asButton1, const tWString& asButton2,
                                   void* apCallbackObject, tGuiCallbackFunc apCallback)
    {
        // The constructor registers the box with this set, which deletes it after it closes.
        // Callers must not delete the returned pointer, nor keep it past that point.
        return new cGuiPopUpMessageBox(this, asLabel, asText, asButton1, asButton2,
                                       apCallbackObject, apCallback);
    }

    cGuiPopUpColorPicker* cGuiSet::CreatePopUpColorPicker(cColor* apColor, const cVector3f& avPos,
                                                          void* apCallbackObject,
                                                          tGuiCallbackFunc apCallback)
    {
        return new cGuiPopUpColorPicker(this, mpSkin, avPos, apColor, apCallbackObject, apCallback);
    }

    cGuiPopUpFilePicker*
    cGuiSet::CreatePopUpSaveFilePicker(tWString& asDest, const tWString& asCategoryName,
                                       const tWString& asFilter, const tWString& asStartPath,
                                       bool abShowHidden, void* apCallbackObject,
                                       tGuiCallbackFunc apCallback, const tWString& asDefaultName)
    {
        cGuiPopUpFilePicker* pPicker =
            new cGuiPopUpFilePicker(this, mpSkin, eFilePickerType_Save, asStartPath, abShowHidden,
                                    apCallbackObject, apCallback, asDefaultName);
        // Init comes first because the next two calls fill widgets it creates. asDest is held by
        // address until the picker closes, so it must outlive the picker.
        pPicker->Init();
        pPicker->SetSaveFileDest(asDest);
        pPicker->AddCategory(asCategoryName, asFilter);
        return pPicker;
    }

    cGuiPopUpFilePicker* cGuiSet::CreatePopUpLoadFilePicker(tWStringVec& avDest, bool abAddAllFiles,
                                                            const tWString& asStartPath,
                                                            bool abShowHidden,
                                                            void* apCallbackObject,
                                                            tGuiCallbackFunc apCallback)
    {
        cGuiPopUpFilePicker* pPicker =
            new cGuiPopUpFilePicker(this, mpSkin, eFilePickerType_Load, asStartPath, abShowHidden,
                                    apCallbackObject, apCallback, L"");
        pPicker->Init();
        // The picker writes to this vector when the user confirms, so the vector has to live that
        // long.
        pPicker->SetLoadFileListDest(&avDest);
        // When this is off, the caller adds its own categories to the returned picker.
        if (abAddAllFiles)
            pPicker->AddCategory(L"All files", L"*.*");
        return pPicker;
    }

    void cGuiSet::AddResourceDirOnce(const tWString& asDir)
    {
        // insert reports false for a folder that is already in the set, so repeated picks from one
        // folder register it once. Without resources the folder is not recorded either.
        if (mpResources == nullptr || !msetPickerResourceDirs.insert(asDir).second)
            return;
        mpResources->AddResourceDir(asDir, false, "*.*");
    }

    void cGuiSet::AddPopUp(iGuiPopUp* apPopUp)
    {
        mlstPopUps.push_back(apPopUp);
        ++mlPopUpCount;
    }

    void cGuiSet::RemovePopUp(iGuiPopUp* apPopUp)
    {
        // Called from the pop-up's destructor, whichever of the two lists it is on. The count
        // falls here and not in DestroyPopUp, so a closed pop-up still counts until it is deleted.
        mlstPopUps.remove(apPopUp);
        mlstPopUpsToDestroy.remove(apPopUp);
        --mlPopUpCount;
    }

    void cGuiSet::HandOverSavedAttention(iWidget* apOld, iWidget* apNew)
    {
        // If pop-up A opened B and A closes first, B still remembers A's window. This gives B what
        // A had saved, so closing B later returns the attention to a widget that still exists.
        for (iGuiPopUp* pPopUp : mlstPopUps)
            pPopUp->ReplacePrevAttention(apOld, apNew);
    }

    void cGuiSet::DestroyPopUp(iGuiPopUp* apPopUp)
    {
        // Only queues the object, because the request usually comes from one of its own handlers,
        // which still has to return. Asking twice must not queue it twice, or it would be deleted
        // twice.
        if (apPopUp == nullptr)
            return;
        if (std::find(mlstPopUpsToDestroy.begin(), mlstPopUpsToDestroy.end(), apPopUp) !=
            mlstPopUpsToDestroy.end())
            return;
        mlstPopUps.remove(apPopUp);
        mlstPopUpsToDestroy.push_back(apPopUp);
    }

    void cGuiSet::DeletePopUps(bool abOpenOnesToo)
    {
        // A pop-up's destructor takes itself off the lists.
        std::list<iGuiPopUp*> lstPopUps = mlstPopUpsToDestroy;
        // DestroyPopUp moves a pop-up from one list to the other, so the joined copy holds none of
        // them twice.
        if (abOpenOnesToo)
            lstPopUps.insert(lstPopUps.end(), mlstPopUps.begin(), mlstPopUps.end());
        for (iGuiPopUp* pPopUp : lstPopUps)
            delete pPopUp;
    }

    void cGuiSet::IncPopUpZ()
    {
        // Steps through 20, 25 and so on up to 495, then starts again at 20. Staying below 500
        // keeps new pop-ups behind context menus.
        mfPopUpZ += 5;
        if (mfPopUpZ >= 500)
            mfPopUpZ = 20;
    }

    //------------------------------------------------------------------
    // Windows

    void cGuiSet::SetWindowOnTop(cWidgetWindow* apWindow)
    {
        // A window that is not in the list is left alone.
        auto it = std::find(mlstWindows.begin(), mlstWindows.end(), apWindow);
        if (it == mlstWindows.end())
            return;
        mlstWindows.erase(it);
        mlstWindows.push_back(apWindow);

        // Depths are dealt out again from the bottom: three windows get 20, 30 and 40, and
        // apWindow, now last, the highest. Their x and y stay as they are.
        float fZ = 20;
        for (cWidgetWindow* pWindow : mlstWindows)
        {
            const cVector3f vPos = pWindow->GetGlobalPosition();
            pWindow->SetGlobalPosition(cVector3f(vPos.x, vPos.y, fZ));
            fZ += 10;
        }
    }

    void cGuiSet::RemoveWindow(cWidgetWindow* apWindow)
    {
        // Only forgets the window; mlstWidgets still owns it.
        mlstWindows.remove(apWindow);
    }

    //------------------------------------------------------------------
    // Focus and attention

    void cGuiSet::SetFocusedWidget(iWidget* apWidget)
    {
        if (mpFocusedWidget == apWidget)
            return;
        cGuiMessageData data;
        data.mvPos = mvMousePos;
        iWidget* pOld = mpFocusedWidget;
        // The pointer changes before anyone is told, so both handlers already see the new focus.
        // The result of GetFocus is not looked at, unlike in OnMouseDown, so a widget cannot
        // refuse here.
        mpFocusedWidget = apWidget;
        if (apWidget != nullptr)
            apWidget->GetFocus(data);
        // The GetFocus call above may have destroyed the old widget, hence the check.
        if (pOld != nullptr && IsValidWidget(pOld))
            pOld->ProcessMessage(eGuiMessage_LostFocus, data);
    }

    void cGuiSet::SetAttentionWidget(iWidget* apWidget)
    {
        if (apWidget == mpAttentionWidget)
            return;
        // A pointer that is not in the list is treated as null. The comparison is then repeated,
        // since the attention may already be null.
        if (!IsValidWidget(apWidget))
            apWidget = nullptr;
        if (apWidget == mpAttentionWidget)
            return;
        mpAttentionWidget = apWidget;

        cGuiMessageData data;
        data.mvPos = mvMousePos;
        iWidget* pLostFocus = nullptr;
        // The focus may stay where it is if its widget is connected to the new attention;
        // otherwise input would keep going to a widget outside the pop-up.
        if (mpFocusedWidget != nullptr && !mpFocusedWidget->IsConnectedTo(apWidget, true))
        {
            pLostFocus = mpFocusedWidget;
            mpFocusedWidget = nullptr;
        }
        // With no focus left, the attention widget takes it, so keys reach the new pop-up at once.
        if (mpAttentionWidget != nullptr && mpFocusedWidget == nullptr)
        {
            mpFocusedWidget = mpAttentionWidget;
            mpAttentionWidget->ProcessMessage(eGuiMessage_GotFocus, data);
        }
        // Sent last, when both pointers have their final values.
        if (pLostFocus != nullptr)
            pLostFocus->ProcessMessage(eGuiMessage_LostFocus, data);
    }

    bool cGuiSet::HasFocus()
    {
        return mpGui != nullptr && mpGui->GetFocusedSet() == this;
    }

    bool cGuiSet::IsConnectedToAttention(iWidget* apWidget)
    {
        // Without an attention widget nothing is restricted. Otherwise a widget gets input if it
        // is connected to the attention widget, for example a button inside the pop-up's window.
        return mpAttentionWidget == nullptr || apWidget->IsConnectedTo(mpAttentionWidget, true);
    }

    void cGuiSet::AddToTabOrder(iWidget* apWidget)
    {
        // Null and widgets already in the order are not added. The call still moves the starting
        // point for Tab back to the front of the order.
        if (apWidget != nullptr &&
            std::find(mlstTabOrder.begin(), mlstTabOrder.end(), apWidget) == mlstTabOrder.end())
            mlstTabOrder.push_back(apWidget);
        mpTabOrderWidget = mlstTabOrder.empty() ? nullptr : mlstTabOrder.front();
    }

    void cGuiSet::ClearTabOrder()
    {
        mlstTabOrder.clear();
        mpTabOrderWidget = nullptr;
    }

    cGuiGlobalShortcut* cGuiSet::AddGlobalShortcut(int alModifiers, eKey aKey, iWidget* apWidget,
                                                   eGuiMessage aMessage, bool abSkipVisibleCheck,
                                                   bool abSkipEnabledCheck)
    {
        cGuiGlobalShortcut* pShortcut = new cGuiGlobalShortcut(
            alModifiers, aKey, apWidget, aMessage, abSkipVisibleCheck, abSkipEnabledCheck);
        // The set keeps the shortcut and ClearGlobalShortcuts deletes it; the returned pointer is
        // for changing it, not for deleting.
        mvGlobalShortcuts.push_back(pShortcut);
        return pShortcut;
    }

    void cGuiSet::RemoveGlobalShortcut(cGuiGlobalShortcut* apShortcut)
    {
        if (apShortcut == nullptr)
            return;
        auto it = std::find(mvGlobalShortcuts.begin(), mvGlobalShortcuts.end(), apShortcut);
        if (it != mvGlobalShortcuts.end())
            mvGlobalShortcuts.erase(it);
    }

    void cGuiSet::ClearGlobalShortcuts()
    {
        STLDeleteAll(mvGlobalShortcuts);
    }

    bool cGuiSet::ExecShortcut(const cKeyPress& aKey)
    {
        // A shortcut's message may add or remove shortcuts.
        std::vector<cGuiGlobalShortcut*> vShortcuts = mvGlobalShortcuts;
        for (cGuiGlobalShortcut* pShortcut : vShortcuts)
        {
            // Skips a shortcut that an earlier one in this loop removed. The first that reports
            // success ends the search, so of two on the same key the earlier added goes first.
            if (std::find(mvGlobalShortcuts.begin(), mvGlobalShortcuts.end(), pShortcut) ==
                mvGlobalShortcuts.end())
                continue;
            if (pShortcut->ProcessKeyPress(aKey))
                return true;
        }
        return false;
    }

    //------------------------------------------------------------------
    // Settings

    void cGuiSet::SetSkin(cGuiSkin* apSkin)
    {
        // Also resets the mouse pointer to the skin's normal one, or to none without a skin.
        // OnMouseMove changes it again when a hovered widget brings its own.
        mpSkin = apSkin;
        mpGfxCurrentPointer =
            apSkin != nullptr ? apSkin->GetGfx(eGuiSkinGfx_PointerNormal) : nullptr;
    }

    void cGuiSet::SetVirtualSize(const cVector2f& avSize, float afMinZ, float afMaxZ,
                                 const cVector2f& avOffset)
    {
        mvVirtualSize = avSize;
        mfVirtualMinZ = afMinZ;
        mfVirtualMaxZ = afMaxZ;
        mvVirtualOffset = avOffset;
    }

    void cGuiSet::SetRootWidgetClips(bool abX)
    {
        mpWidgetRoot->SetClipsGraphics(abX);
        // The root takes the virtual size of this moment. SetVirtualSize does not touch the root,
        // so a change of size needs this call again.
        mpWidgetRoot->SetSize(abX ? mvVirtualSize : cVector2f(0, 0));
    }

    bool cGuiSet::GetRootWidgetClips()
    {
        return mpWidgetRoot->ClipsGraphics();
    }

    void cGuiSet::ResetMouseOver()
    {
        // Clears the flags without sending leave messages. The next mouse move therefore sends
        // enter messages again to the widgets under the pointer.
        for (iWidget* pWidget : mlstWidgets)
            pWidget->SetMouseIsOver(false);
    }

    //------------------------------------------------------------------
    // Tool tips

    void cGuiSet::CreateToolTipWidgets()
    {
        // The black frame is the outer part, and the pale background sits one unit inside it,
        // which leaves a thin border. Both stay empty until UpdateToolTip gives them a size.
        mpToolTipFrame = CreateWidgetFrame(cVector3f(0, 0, 0), cVector2f(0, 0), false, nullptr,
                                           false, false, "");
        mpToolTipFrame->SetBackgroundColor(cColor(0, 0, 0, 1));
        mpToolTipFrame->SetDrawBackground(true);
        // Hidden and disabled until a tip is due; UpdateToolTip changes both states together.
        mpToolTipFrame->SetEnabled(false);
        mpToolTipFrame->SetVisible(false);

        mpToolTipBackground = CreateWidgetFrame(cVector3f(1, 1, 0.1f), cVector2f(0, 0), false,
                                                mpToolTipFrame, false, false, "");
        mpToolTipBackground->SetBackgroundColor(cColor(1, 1, 0.882f, 1));
        mpToolTipBackground->SetDrawBackground(true);

        mpToolTipLabel = CreateWidgetLabel(cVector3f(3, 2, 0.1f), cVector2f(0, 0), tWString(),
                                           mpToolTipFrame, "");
        mpToolTipLabel->SetDefaultFontSize(cVector2f(12, 12));
        mpToolTipLabel->SetWordWrap(true);
    }

    void cGuiSet::UpdateToolTip(float afTimeStep)
    {
        if (mpSkin == nullptr || mpToolTipFrame == nullptr || mpToolTipLabel == nullptr ||
            mpToolTipBackground == nullptr)
            return;

        // Counts the time the pointer has rested on a widget with a tip. OnMouseMove sets the
        // timer to 0 when another one is entered, so the delay starts afresh there.
        if (mpToolTipWidget != nullptr && mfToolTipTimer < mfToolTipDelay)
        {
            mfToolTipTimer += afTimeStep;
        }
        else if (mpToolTipWidget != nullptr)
        {
            // Text, size and place are worked out once, when the tip appears, so it does not
            // follow the mouse afterwards.
            if (!mpToolTipFrame->IsVisible())
            {
                const tWString& sText = mpToolTipWidget->GetToolTip();
                iFontData* pFont = mpToolTipLabel->GetDefaultFontType();
                const cVector2f vFontSize = mpToolTipLabel->GetDefaultFontSize();
                // The 6 is a margin of 3 on either side; the height below gets the same.
                float fLength =
                    (pFont != nullptr ? pFont->GetLength(vFontSize, sText.c_str()) : 0) + 6;
                const float fMaxWidth = 0.25f * mvVirtualSize.x;
                // A tip is at most a quarter of the set wide and grows downwards instead. At width
                // 800 the limit is 200; a text 450 long counts as 456, giving 2.28, so 3 lines,
                // and with a font height of 12 the box is 200 by 42.
                const float fLines = fMaxWidth > 0 ? std::floor(fLength / fMaxWidth) + 1 : 1;
                cVector2f vSize(std::min(fLength, fMaxWidth), fLines * vFontSize.y + 3 + 3);

                // Just below the pointer's depth, so the pointer is drawn over the tip and the tip
                // over most other things.
                cVector3f vPos(mvMousePos.x, mvMousePos.y, mfMouseZ - 2);
                if (mpGfxCurrentPointer != nullptr)
                {
                    // Shifted by the size of the pointer image so that the pointer does not cover
                    // the text.
                    vPos.x += mpGfxCurrentPointer->GetImageSize().x;
                    vPos.y += mpGfxCurrentPointer->GetImageSize().y;
                }
                // Pushed back inside the right and bottom edges of the set.
                if (vPos.x + vSize.x > mvVirtualSize.x)
                    vPos.x = mvVirtualSize.x - vSize.x;
                if (vPos.y + vSize.y > mvVirtualSize.y)
                    vPos.y = mvVirtualSize.y - vSize.y;

                mpToolTipLabel->SetText(sText);
                mpToolTipLabel->SetSize(vSize);
                mpToolTipFrame->SetGlobalPosition(vPos);
                mpToolTipFrame->SetSize(vSize);
                // Two units smaller than the frame: one for the border on each side.
                mpToolTipBackground->SetSize(vSize - cVector2f(2, 2));
                mpToolTipFrame->SetEnabled(true);
                mpToolTipFrame->SetVisible(true);
            }
            return;
        }

        // No widget wants a tip any more, so a visible one is hidden.
        if (mpToolTipFrame->IsVisible())
        {
            mpToolTipFrame->SetEnabled(false);
            mpToolTipFrame->SetVisible(false);
        }
    }

    //------------------------------------------------------------------
    // Input

    bool cGuiSet::SendMessage(eGuiMessage aMessage, const cGuiMessageData& aData)
    {
        // Sorts front to back, which the handlers below rely on when the first match wins. The
        // sort is stable, so widgets at equal depth keep their order in the list.
        mlstWidgets.sort([](iWidget* apA, iWidget* apB)
                         { return apA->GetGlobalPosition().z > apB->GetGlobalPosition().z; });
        switch (aMessage)
        {
        case eGuiMessage_MouseMove:
            return OnMouseMove(aData);
        case eGuiMessage_MouseDown:
            return OnMouseDown(aData);
        case eGuiMessage_MouseUp:
            return OnMouseUp(aData);
        case eGuiMessage_MouseDoubleClick:
            return OnMouseDoubleClick(aData);
        case eGuiMessage_KeyPress:
            return OnKeyPress(aData);
        case eGuiMessage_KeyRelease:
            return OnKeyRelease(aData);
        default:
            return false;
        }
    }

    namespace
    {
        // The index of a button bit 1 to 256; -1 for anything else.
        int ButtonIndex(int alBit)
        {
            // Bit 4 gives index 2. A value of 0 or a mix of bits such as 3 matches no single
            // button and gives -1.
            for (int i = 0; i < 9; ++i)
            {
                if (alBit == (1 << i))
                    return i;
            }
            return -1;
        }
    } // namespace

    bool cGuiSet::OnMouseMove(const cGuiMessageData& aData)
    {
        // While this is off, the position and the hover flags stay as they were, and clicks and
        // keys keep working with them.
        if (!mbMouseMovementEnabled)
            return false;
        mvMousePos = aData.mvPos;
        cGuiMessageData data = aData;
        // Replaced by a mask of the buttons held down, taken from the first five: buttons 0 and 2
        // give 5. Widgets can so tell a drag from a plain move.
        data.mlVal = 0;
        for (int i = 0; i < 5; ++i)
        {
            if (mvMouseDown[i])
                data.mlVal |= 1 << i;
        }
        if (mlstWidgets.empty())
            return false;

        bool bRet = false;
        iWidget* pHit = nullptr;
        iWidget* pToolTipChosen = nullptr;
        bool bToolTipLeft = false;
        bool bPointerSet = false;

        const tWidgetList lstWidgets = mlstWidgets;
        for (iWidget* pWidget : lstWidgets)
        {
            if (!IsValidWidget(pWidget) || !pWidget->IsVisible())
                continue;

            if (pWidget->PointIsInside(mvMousePos, false))
            {
                bool bCounts = false;
                // The list runs front to back, so the first widget under the pointer is the one on
                // top. Others count only if they are connected to it: a button and its window are
                // both hovered, an unrelated window behind them is not.
                if (pHit == nullptr)
                {
                    pHit = pWidget;
                    bCounts = true;
                }
                else
                {
                    bCounts =
                        pHit->IsConnectedTo(pWidget, true) || pWidget->IsConnectedTo(pHit, true);
                }

                if (bCounts)
                {
                    // The enter message goes out when the flag changes, not on every move.
                    if (!pWidget->GetMouseIsOver())
                    {
                        pWidget->SetMouseIsOver(true);
                        if (pWidget->ProcessMessage(eGuiMessage_MouseEnter, data))
                            bRet = true;
                        // The frontmost newly entered widget with a tip is chosen. Coming back to
                        // the widget that is already the tip's owner does not restart the delay.
                        if (pWidget->GetToolTipEnabled() && pToolTipChosen == nullptr)
                        {
                            pToolTipChosen = pWidget;
                            if (pWidget != mpToolTipWidget)
                                mfToolTipTimer = 0;
                        }
                    }
                    // The frontmost counted widget that has a pointer image and is allowed by the
                    // attention decides. If it is disabled, the normal pointer shows, but widgets
                    // behind it still have no say.
                    if (!bPointerSet && pWidget->GetPointerGfx() != nullptr &&
                        IsConnectedToAttention(pWidget))
                    {
                        bPointerSet = true;
                        if (pWidget->IsEnabled())
                            mpGfxCurrentPointer = pWidget->GetPointerGfx();
                        else if (mpSkin != nullptr)
                            mpGfxCurrentPointer = mpSkin->GetGfx(eGuiSkinGfx_PointerNormal);
                    }
                }
            }
            else if (pWidget->GetMouseIsOver())
            {
                pWidget->SetMouseIsOver(false);
                pWidget->ProcessMessage(eGuiMessage_MouseLeave, data);
                // The leave handler may have destroyed the widget.
                if (!IsValidWidget(pWidget))
                    continue;
                // Tested again because the handler may have changed the widget's area. A focused
                // widget that now contains the pointer counts as entered again.
                if (pWidget == mpFocusedWidget && pWidget->PointIsInside(mvMousePos, false))
                {
                    pWidget->SetMouseIsOver(true);
                    if (pWidget->ProcessMessage(eGuiMessage_MouseEnter, data))
                        bRet = true;
                }
                else if (pWidget == mpToolTipWidget)
                {
                    bToolTipLeft = true;
                }
            }

            // The focused widget gets moves even when the pointer has left it, so a drag that
            // started on it can go on outside.
            if (IsValidWidget(pWidget) && (pWidget->GetMouseIsOver() || pWidget == mpFocusedWidget))
            {
                if (pWidget->ProcessMessage(eGuiMessage_MouseMove, data))
                    bRet = true;
            }
        }

        // Decided after the loop, so entering a new widget wins over leaving the old one in the
        // same move. Leaving without entering another clears the owner, and UpdateToolTip then
        // hides the tip.
        if (pToolTipChosen != nullptr && IsValidWidget(pToolTipChosen))
            mpToolTipWidget = pToolTipChosen;
        else if (bToolTipLeft)
            mpToolTipWidget = nullptr;
        return bRet;
    }

    bool cGuiSet::OnMouseDown(const cGuiMessageData& aData)
    {
        const int lButton = ButtonIndex(aData.mlVal);
        // A value that is not a single known button leaves the held state alone; the message is
        // still sent.
        if (lButton >= 0)
            mvMouseDown[lButton] = true;
        cGuiMessageData data = aData;
        // The last position seen by OnMouseMove replaces the one in the message, so it agrees with
        // the hover flags used below.
        data.mvPos = mvMousePos;

        iWidget* pPrevFocus = mpFocusedWidget;
        bool bRet = false;
        const tWidgetList lstWidgets = mlstWidgets;
        for (iWidget* pWidget : lstWidgets)
        {
            if (!IsValidWidget(pWidget) || !pWidget->IsVisible() ||
                !IsConnectedToAttention(pWidget) || !pWidget->GetMouseIsOver())
                continue;
            // The widget may take the focus first and gets the press afterwards. If it does not
            // handle the press, the next hovered widget behind it is tried and may take the focus
            // in turn.
            if (pWidget != mpFocusedWidget && pWidget->GetFocus(data))
                mpFocusedWidget = pWidget;
            if (IsValidWidget(pWidget) && pWidget->ProcessMessage(eGuiMessage_MouseDown, data))
            {
                bRet = true;
                break;
            }
        }
        // A press nobody handled drops the focus, even if a widget accepted it in the loop.
        // Clicking on empty space therefore clears it.
        if (!bRet)
            mpFocusedWidget = nullptr;

        // Sent after the new focus is settled. The two flags skip the visible and enabled checks,
        // so a widget that was hidden or disabled meanwhile still learns of the loss.
        if (mpFocusedWidget != pPrevFocus && pPrevFocus != nullptr && IsValidWidget(pPrevFocus))
            pPrevFocus->ProcessMessage(eGuiMessage_LostFocus, aData, true, true);
        return bRet;
    }

    bool cGuiSet::SendToFocusedThenHovered(eGuiMessage aMessage, const cGuiMessageData& aData)
    {
        // The focused widget goes first, with no test of hover or attention, so a release reaches
        // the widget that was pressed even after the pointer has left it.
        if (mpFocusedWidget != nullptr && mpFocusedWidget->ProcessMessage(aMessage, aData))
            return true;
        // A copy: a handler may destroy widgets.
        const tWidgetList lstWidgets = mlstWidgets;
        for (iWidget* pWidget : lstWidgets)
        {
            if (!IsValidWidget(pWidget) || pWidget == mpFocusedWidget ||
                !IsConnectedToAttention(pWidget) || !pWidget->GetMouseIsOver())
                continue;
            if (pWidget->ProcessMessage(aMessage, aData))
                return true;
        }
        return false;
    }

    bool cGuiSet::OnMouseUp(const cGuiMessageData& aData)
    {
        const int lButton = ButtonIndex(aData.mlVal);
        // Cleared before the message goes out, so handlers run with the button already up.
        if (lButton >= 0)
            mvMouseDown[lButton] = false;
        cGuiMessageData data = aData;
        data.mvPos = mvMousePos;

        return SendToFocusedThenHovered(eGuiMessage_MouseUp, data);
    }

    bool cGuiSet::OnMouseDoubleClick(const cGuiMessageData& aData)
    {
        cGuiMessageData data = aData;
        data.mvPos = mvMousePos;
        // Unlike a release, a double click has no first try at the focused widget; it goes to
        // hovered widgets from front to back.
        const tWidgetList lstWidgets = mlstWidgets;
        for (iWidget* pWidget : lstWidgets)
        {
            if (!IsValidWidget(pWidget) || !IsConnectedToAttention(pWidget) ||
                !pWidget->GetMouseIsOver())
                continue;
            if (pWidget->ProcessMessage(eGuiMessage_MouseDoubleClick, data))
                return true;
        }
        return false;
    }

    bool cGuiSet::OnKeyPress(const cGuiMessageData& aData)
    {
        // A key is offered in turn to tab navigation, the focused widget, the shortcuts and
        // finally other willing widgets; the first to use it ends the search.
        cGuiMessageData data = aData;
        data.mvPos = mvMousePos;

        // Tab navigation
        if (data.mKeyPress.mKey == eKey_Tab && !mlstTabOrder.empty())
        {
            // Navigation starts from the focused widget if it is in the tab order, otherwise from
            // the last widget reached by Tab.
            auto it = std::find(mlstTabOrder.begin(), mlstTabOrder.end(), mpFocusedWidget);
            if (mpFocusedWidget == nullptr || it == mlstTabOrder.end())
                it = std::find(mlstTabOrder.begin(), mlstTabOrder.end(), mpTabOrderWidget);
            if (mpTabOrderWidget != nullptr || it != mlstTabOrder.end())
            {
                if (it != mlstTabOrder.end())
                {
                    const int lMod = data.mKeyPress.mlModifier;
                    // Moves one place and wraps at the ends: in A, B, C, Tab goes from C to A, and
                    // with Shift from A to C. Any other modifier leaves the position unchanged.
                    auto Step = [&]()
                    {
                        if (lMod == 0)
                        {
                            ++it;
                            if (it == mlstTabOrder.end())
                                it = mlstTabOrder.begin();
                        }
                        else if (lMod == eKeyModifier_Shift)
                        {
                            if (it == mlstTabOrder.begin())
                                it = mlstTabOrder.end();
                            --it;
                        }
                    };
                    // One step is always taken, then more while the widget reached is hidden or
                    // disabled. The limit on the count ends the loop when no widget in the order
                    // can be used.
                    Step();
                    for (size_t i = 0;
                         i < mlstTabOrder.size() && !((*it)->IsVisible() && (*it)->IsEnabled());
                         ++i)
                        Step();

                    iWidget* pWidget = *it;
                    // If the search ended on an unusable widget, Tab is handled below like any
                    // other key.
                    if (pWidget->IsVisible() && pWidget->IsEnabled())
                    {
                        // Remembered so that Tab can go on from here after the focus has moved to
                        // a widget outside the order.
                        mpTabOrderWidget = pWidget;
                        SetFocusedWidget(pWidget);
                        pWidget->OnGotTabFocus(data);
                        return true;
                    }
                }
            }
        }

        // The focused widget first.
        if (mpFocusedWidget != nullptr &&
            mpFocusedWidget->ProcessMessage(eGuiMessage_KeyPress, data))
            return true;

        // A key the focused widget did not use runs the shortcuts; the focus stays where it
        // is (taking it away would send lost- and got-focus messages around every key).
        if (ExecShortcut(data.mKeyPress))
            return true;

        // Last come the hovered widgets and those that accept keys without the focus, front to
        // back and within the limits of the attention.
        const tWidgetList lstWidgets = mlstWidgets;
        for (iWidget* pWidget : lstWidgets)
        {
            if (!IsValidWidget(pWidget) || !IsConnectedToAttention(pWidget))
                continue;
            if (pWidget->GetMouseIsOver() ||
                (pWidget->GetReceiveKeyPressWithoutFocus() && pWidget != mpFocusedWidget))
            {
                if (pWidget->ProcessMessage(eGuiMessage_KeyPress, data))
                    return true;
            }
        }
        return false;
    }

    bool cGuiSet::OnKeyRelease(const cGuiMessageData& aData)
    {
        cGuiMessageData data = aData;
        data.mvPos = mvMousePos;
        // A release does not go through tab navigation or the shortcuts, which act on the press.
        return SendToFocusedThenHovered(eGuiMessage_KeyRelease, data);
    }
} // namespace vyr
