#pragma once
// One screen layer of the GUI: owns its widgets and pop-ups, keeps the keyboard focus, the
// modal attention widget, the tab order, the shortcuts and the tool tip, routes input to its
// widgets front to back, and queues, sorts, clips and renders what they draw, flat on the
// screen or placed in the 3D world.
#include <list>
#include <set>
#include <vector>

#include "graphics/Color.h"
#include "gui/GuiTypes.h"
#include "gui/WidgetTextBox.h"
#include "gui/Widget.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cFrustum;
    class cGraphics;
    class cGui;
    class cGuiGfxElement;
    class cGuiPopUpColorPicker;
    class cGuiPopUpFilePicker;
    class cGuiPopUpMessageBox;
    class cGuiSkin;
    class cResources;
    class cScene;
    class cSound;
    class cWidgetButton;
    class cWidgetCheckBox;
    class cWidgetComboBox;
    class cWidgetContextMenu;
    class cWidgetMainMenu;
    class cWidgetMenuItem;
    class iWidgetMenu;
    class cWidgetDummy;
    class cWidgetFrame;
    class cWidgetGroup;
    class cWidgetImage;
    class cWidgetLabel;
    class cWidgetListBox;
    class cWidgetMultiPropertyListBox;
    class cWidgetSlider;
    class cWidgetTab;
    class cWidgetTabFrame;
    class cWidgetTabLabel;
    class cWidgetTextBox;
    class cWidgetWindow;
    class iFontData;
    class iGuiMaterial;
    class iGuiPopUp;
    class iLowLevelGraphics;

    enum eWidgetSliderOrientation
    {
        eWidgetSliderOrientation_Horizontal,
        eWidgetSliderOrientation_Vertical,
        eWidgetSliderOrientation_LastEnum,
    };

    // A rectangle that queued quads are clipped to; a negative width is unbounded. Children
    // live for one frame.
    class cGuiClipRegion
    {
    public:
        cGuiClipRegion() : mRect(0, 0, -1, -1) {}
        ~cGuiClipRegion();

        cGuiClipRegion(const cGuiClipRegion&) = delete;
        cGuiClipRegion& operator=(const cGuiClipRegion&) = delete;

        // A region owned by this one, clipped to it when this one is bounded.
        cGuiClipRegion* CreateChild(const cVector3f& avPos, const cVector2f& avSize);
        // Deletes every child region.
        void Clear();

        cRect2f mRect;
        std::list<cGuiClipRegion*> mlstChildren;
    };

    // One queued quad.
    class cGuiRenderObject
    {
    public:
        cGuiGfxElement* mpGfx;
        cVector3f mvPos;
        cVector2f mvSize;
        cColor mColor;
        // Null: the element's own material.
        iGuiMaterial* mpCustomMaterial;
        cGuiClipRegion* mpClipRegion;
        bool mbRotated;
        float mfAngle;
        cVector3f mvPivot;
    };

    // Lower z first; then region, material and texture, so that quads sharing them follow
    // each other. Objects of equal keys stay in the order they were queued.
    class cGuiRenderObjectCompare
    {
    public:
        bool operator()(const cGuiRenderObject& aObjectA, const cGuiRenderObject& aObjectB) const;
    };

    typedef std::multiset<cGuiRenderObject, cGuiRenderObjectCompare> tGuiRenderObjectSet;

    class cGuiGlobalShortcut
    {
    public:
        cGuiGlobalShortcut(int alModifiers, eKey aKey, iWidget* apWidget, eGuiMessage aMessage,
                           bool abSkipVisibleCheck, bool abSkipEnabledCheck);

        // Fires when the key and the whole modifier mask match.
        bool ProcessKeyPress(const cKeyPress& aKey);
        bool Exec();
        // "CTRL+SHIFT+S" style, through the input module's keyboard names.
        tString ToString();

        iWidget* GetWidget() const { return mpWidget; }

    private:
        bool mbEnabled;
        bool mbSkipVisibleCheck;
        bool mbSkipEnabledCheck;
        cKeyPress mKey;
        iWidget* mpWidget;
        eGuiMessage mMessage;
    };

    class cGuiSet
    {
    public:
        // No module is owned. The GUI module's CreateSet is the caller.
        cGuiSet(const tString& asName, cGui* apGui, cGuiSkin* apSkin, cResources* apResources,
                cGraphics* apGraphics, cSound* apSound, cScene* apScene);
        virtual ~cGuiSet();

        cGuiSet(const cGuiSet&) = delete;
        cGuiSet& operator=(const cGuiSet&) = delete;

        void Update(float afTimeStep);

        //--------------------------------------------------------------
        // Drawing

        // Walks the widgets and fills the render list; nothing while inactive.
        void DrawAll(float afTimeStep);
        // Draws the render list; the frustum is read only for 3D sets. Virtual so that a
        // viewport's drawing order can be watched without a device.
        virtual void Render(cFrustum* apFrustum);
        // Empties the render list and frees the clip regions made for it.
        void ClearRenderObjects();

        void DrawGfx(cGuiGfxElement* apGfx, const cVector3f& avPos,
                     const cVector2f& avSize = cVector2f(-1, -1),
                     const cColor& aColor = cColor(1, 1),
                     eGuiMaterial aMaterial = eGuiMaterial_LastEnum, float afAngle = 0,
                     bool abUseCustomPivot = false, const cVector3f& avPivot = cVector3f(0, 0, 0));
        void DrawFont(const tWString& asText, iFontData* apFont, const cVector3f& avPos,
                      const cVector2f& avSize, const cColor& aColor,
                      eFontAlign aAlign = eFontAlign_Left,
                      eGuiMaterial aMaterial = eGuiMaterial_FontNormal);
        void DrawFont(iFontData* apFont, const cVector3f& avPos, const cVector2f& avSize,
                      const cColor& aColor, const wchar_t* asFmt, ...);
        void DrawFont(iFontData* apFont, const cVector3f& avPos, const cVector2f& avSize,
                      const cColor& aColor, eFontAlign aAlign, eGuiMaterial aMaterial,
                      const wchar_t* asFmt, ...);
        void DrawTextFromCharArry(const wchar_t* asText, iFontData* apFont, const cVector2f& avSize,
                                  const cVector3f& avPosition, const cColor& aColor,
                                  eGuiMaterial aMaterial, eFontAlign aAlign);

        bool DrawMouse(iWidget* apWidget, const cGuiMessageData& aData);
        VYR_GUI_TRAMPOLINE(cGuiSet, DrawMouse)

        void SetDrawOffset(const cVector3f& avOffset) { mvDrawOffset = avOffset; }
        const cVector3f& GetDrawOffset() const { return mvDrawOffset; }
        void SetCurrentClipRegion(cGuiClipRegion* apRegion) { mpCurrentClipRegion = apRegion; }
        cGuiClipRegion* GetCurrentClipRegion() const { return mpCurrentClipRegion; }
        cGuiClipRegion* GetBaseClipRegion() { return &mBaseClipRegion; }
        const tGuiRenderObjectSet& GetRenderObjects() const { return m_setRenderObjects; }

        //--------------------------------------------------------------
        // Widgets

        cWidgetWindow* CreateWidgetWindow(unsigned int alFlags, const cVector3f& avLocalPos,
                                          const cVector2f& avSize, const tWString& asText,
                                          iWidget* apParent = nullptr, const tString& asName = "");
        cWidgetFrame* CreateWidgetFrame(const cVector3f& avLocalPos, const cVector2f& avSize,
                                        bool abDrawFrame, iWidget* apParent = nullptr,
                                        bool abHScrollBar = false, bool abVScrollBar = false,
                                        const tString& asName = "");
        cWidgetButton* CreateWidgetButton(const cVector3f& avLocalPos, const cVector2f& avSize,
                                          const tWString& asText, iWidget* apParent = nullptr,
                                          bool abToggleButton = false, const tString& asName = "");
        cWidgetLabel* CreateWidgetLabel(const cVector3f& avLocalPos, const cVector2f& avSize,
                                        const tWString& asText, iWidget* apParent = nullptr,
                                        const tString& asName = "");
        cWidgetSlider* CreateWidgetSlider(eWidgetSliderOrientation aOrientation,
                                          const cVector3f& avLocalPos, const cVector2f& avSize,
                                          int alMaxValue, iWidget* apParent = nullptr,
                                          const tString& asName = "");
        cWidgetTextBox*
        CreateWidgetTextBox(const cVector3f& avLocalPos, const cVector2f& avSize,
                            const tWString& asText, iWidget* apParent = nullptr,
                            eWidgetTextBoxInputType aType = eWidgetTextBoxInputType_Normal,
                            float afNumericStep = 0.5f, bool abUpDownButtons = false,
                            const tString& asName = "");
        cWidgetListBox* CreateWidgetListBox(const cVector3f& avLocalPos, const cVector2f& avSize,
                                            iWidget* apParent = nullptr,
                                            const tString& asName = "");
        cWidgetMultiPropertyListBox* CreateWidgetMultiPropertyListBox(const cVector3f& avLocalPos,
                                                                      const cVector2f& avSize,
                                                                      iWidget* apParent = nullptr,
                                                                      const tString& asName = "");
        cWidgetComboBox* CreateWidgetComboBox(const cVector3f& avLocalPos, const cVector2f& avSize,
                                              const tWString& asText, iWidget* apParent = nullptr,
                                              const tString& asName = "");
        cWidgetMainMenu* CreateWidgetMainMenu(const cVector3f& avLocalPos, const cVector2f& avSize,
                                              const tWString& asText, iWidget* apParent = nullptr,
                                              const tString& asName = "");
        cWidgetContextMenu* CreateWidgetContextMenu(const cVector3f& avLocalPos,
                                                    const cVector2f& avSize, const tWString& asText,
                                                    iWidget* apParent = nullptr,
                                                    const tString& asName = "");
        cWidgetMenuItem* CreateWidgetMenuItem(const cVector3f& avLocalPos, const cVector2f& avSize,
                                              const tWString& asText, iWidgetMenu* apParent,
                                              const tString& asName = "");
        // Shows, enables and focuses the menu inside the virtual area and gives its tree the
        // set's attention. Nothing for null.
        void ShowContextMenu(cWidgetContextMenu* apMenu, const cVector3f& avPos);
        float GetContextMenuZ() const { return mfContextMenuZ; }
        void SetContextMenuZ(float afZ) { mfContextMenuZ = afZ; }
        cWidgetTabFrame* CreateWidgetTabFrame(const cVector3f& avLocalPos, const cVector2f& avSize,
                                              const tWString& asText, iWidget* apParent = nullptr,
                                              bool abHScrollBar = true, bool abVScrollBar = true,
                                              const tString& asName = "");
        cWidgetTab* CreateWidgetTab(const cVector3f& avLocalPos, const cVector2f& avSize,
                                    const tWString& asText, cWidgetTabFrame* apParent,
                                    const tString& asName = "");
        cWidgetTabLabel* CreateWidgetTabLabel(const cVector3f& avLocalPos, const cVector2f& avSize,
                                              const tWString& asText, iWidget* apParent = nullptr,
                                              const tString& asName = "");
        cWidgetCheckBox* CreateWidgetCheckBox(const cVector3f& avLocalPos, const cVector2f& avSize,
                                              const tWString& asText, iWidget* apParent = nullptr,
                                              const tString& asName = "");
        cWidgetImage* CreateWidgetImage(const tString& asFile, const cVector3f& avLocalPos,
                                        const cVector2f& avSize,
                                        eGuiMaterial aMaterial = eGuiMaterial_Alpha,
                                        bool abAnimate = false, iWidget* apParent = nullptr,
                                        const tString& asName = "");
        cWidgetGroup* CreateWidgetGroup(const cVector3f& avLocalPos, const cVector2f& avSize,
                                        const tWString& asText, iWidget* apParent = nullptr,
                                        const tString& asName = "");
        cWidgetDummy* CreateWidgetDummy(const cVector3f& avLocalPos, iWidget* apParent = nullptr,
                                        const tString& asName = "");

        // Clears the focus and attention that point at the widget or inside it, and the
        // pop-ups' and windows' saved attention, then deletes it.
        void DestroyWidget(iWidget* apWidget);
        // Every widget and pop-up, open or queued.
        void DestroyAllWidgets();
        iWidget* GetWidgetFromName(const tString& asName);
        // True for null and for a widget of the set.
        bool IsValidWidget(iWidget* apWidget);
        iWidget* GetRootWidget() const { return mpWidgetRoot; }
        const tWidgetList& GetWidgets() const { return mlstWidgets; }

        //--------------------------------------------------------------
        // Pop-ups

        // Edits *apColor (null: opaque white, written nowhere); on Ok with a change the colour
        // is written back and the callback called.
        cGuiPopUpColorPicker* CreatePopUpColorPicker(cColor* apColor, const cVector3f& avPos,
                                                     void* apCallbackObject,
                                                     tGuiCallbackFunc apCallback);
        cGuiPopUpFilePicker*
        CreatePopUpSaveFilePicker(tWString& asDest, const tWString& asCategoryName,
                                  const tWString& asFilter, const tWString& asStartPath,
                                  bool abShowHidden, void* apCallbackObject,
                                  tGuiCallbackFunc apCallback, const tWString& asDefaultName = L"");
        cGuiPopUpFilePicker* CreatePopUpLoadFilePicker(tWStringVec& avDest, bool abAddAllFiles,
                                                       const tWString& asStartPath,
                                                       bool abShowHidden, void* apCallbackObject,
                                                       tGuiCallbackFunc apCallback);
        // A folder chosen in a file picker joins the resource folders once.
        void AddResourceDirOnce(const tWString& asDir);
        cGuiPopUpMessageBox* CreatePopUpMessageBox(const tWString& asLabel, const tWString& asText,
                                                   const tWString& asButton1,
                                                   const tWString& asButton2,
                                                   void* apCallbackObject,
                                                   tGuiCallbackFunc apCallback);
        // Queues it; it is deleted at the next Update.
        void DestroyPopUp(iGuiPopUp* apPopUp);
        bool PopUpIsActive() const { return mlPopUpCount > 0; }
        int GetPopUpCount() const { return mlPopUpCount; }
        float GetPopUpZ() const { return mfPopUpZ; }
        void IncPopUpZ();
        // Kept by the pop-up base.
        void AddPopUp(iGuiPopUp* apPopUp);
        void RemovePopUp(iGuiPopUp* apPopUp);
        // A closing pop-up's window is replaced by what that pop-up saved, in the saved
        // attention of the pop-ups opened after it.
        void HandOverSavedAttention(iWidget* apOld, iWidget* apNew);

        //--------------------------------------------------------------
        // Windows

        void SetWindowOnTop(cWidgetWindow* apWindow);
        void RemoveWindow(cWidgetWindow* apWindow);
        void SetLastWindowZ(float afZ) { mfLastWindowZ = afZ; }
        const std::list<cWidgetWindow*>& GetWindows() const { return mlstWindows; }

        //--------------------------------------------------------------
        // Focus, attention, tab order and shortcuts

        void SetFocusedWidget(iWidget* apWidget);
        iWidget* GetFocusedWidget() const { return mpFocusedWidget; }
        void SetAttentionWidget(iWidget* apWidget);
        iWidget* GetAttentionWidget() const { return mpAttentionWidget; }
        bool HasFocus();

        void AddToTabOrder(iWidget* apWidget);
        void ClearTabOrder();

        cGuiGlobalShortcut* AddGlobalShortcut(int alModifiers, eKey aKey, iWidget* apWidget,
                                              eGuiMessage aMessage, bool abSkipVisibleCheck,
                                              bool abSkipEnabledCheck);
        void RemoveGlobalShortcut(cGuiGlobalShortcut* apShortcut);
        void ClearGlobalShortcuts();
        bool ExecShortcut(const cKeyPress& aKey);

        //--------------------------------------------------------------
        // Input

        bool SendMessage(eGuiMessage aMessage, const cGuiMessageData& aData);

        //--------------------------------------------------------------
        // Settings

        void SetActive(bool abX) { mbActive = abX; }
        bool IsActive() const { return mbActive; }
        void SetDrawMouse(bool abX) { mbDrawMouse = abX; }
        bool GetDrawMouse() const { return mbDrawMouse; }
        // Off: moving the mouse changes no widget's mouse-over state and sends no mouse-enter,
        // -leave or -move message, so the widget under the pointer when it went off keeps its
        // clicks and keys. A dialog waiting for one key or button writes it directly.
        bool mbMouseMovementEnabled = true;
        void SetMouseZ(float afZ) { mfMouseZ = afZ; }
        void SetSkin(cGuiSkin* apSkin);
        cGuiSkin* GetSkin() const { return mpSkin; }
        cGui* GetGui() const { return mpGui; }
        const tString& GetName() const { return msName; }
        void SetCurrentPointer(cGuiGfxElement* apGfx) { mpGfxCurrentPointer = apGfx; }
        cGuiGfxElement* GetCurrentPointer() const { return mpGfxCurrentPointer; }
        void SetVirtualSize(const cVector2f& avSize, float afMinZ, float afMaxZ,
                            const cVector2f& avOffset = cVector2f(0, 0));
        const cVector2f& GetVirtualSize() const { return mvVirtualSize; }
        const cVector2f& GetVirtualOffset() const { return mvVirtualOffset; }
        void SetRootWidgetClips(bool abX);
        bool GetRootWidgetClips();
        void ResetMouseOver();
        const cVector2f& GetMousePos() const { return mvMousePos; }
        bool IsDestroyingSet() const { return mbDestroyingSet; }
        void SetCullBackface(bool abX) { mbCullBackface = abX; }
        bool GetCullBackface() const { return mbCullBackface; }

        void SetIs3D(bool abX) { mbIs3D = abX; }
        bool Is3D() const { return mbIs3D; }
        void Set3DSize(const cVector3f& avSize) { mv3DSize = avSize; }
        const cVector3f& Get3DSize() const { return mv3DSize; }
        void Set3DTransform(const cMatrixf& a_mtxTransform) { m_mtx3DTransform = a_mtxTransform; }
        const cMatrixf& Get3DTransform() const { return m_mtx3DTransform; }
        void SetDrawPriority(int alPrio) { mlDrawPriority = alPrio; }
        int GetDrawPriority() const { return mlDrawPriority; }

        iWidget* GetToolTipWidget() const { return mpToolTipWidget; }
        // Cleared by a widget's destructor.
        void ClearToolTipWidget(iWidget* apWidget);
        cWidgetFrame* GetToolTipFrame() const { return mpToolTipFrame; }

    private:
        void AddWidget(iWidget* apWidget, iWidget* apParent);
        // Places a new widget (position, size, text, name), then runs aBeforeAdd on it for
        // what its kind sets once those are in place, and adds it under the parent. Every
        // widget creator goes through it.
        template <class T, class tBeforeAdd>
        T* PlaceWidget(T* apWidget, const cVector3f& avLocalPos, const cVector2f& avSize,
                       const tWString& asText, iWidget* apParent, const tString& asName,
                       tBeforeAdd aBeforeAdd);
        template <class T>
        T* PlaceWidget(T* apWidget, const cVector3f& avLocalPos, const cVector2f& avSize,
                       const tWString& asText, iWidget* apParent, const tString& asName);
        void DeletePopUps(bool abOpenOnesToo);
        void CreateToolTipWidgets();
        void UpdateToolTip(float afTimeStep);
        void RenderClipRegion();
        iLowLevelGraphics* LowLevel() const;
        bool IsConnectedToAttention(iWidget* apWidget);

        bool OnMouseMove(const cGuiMessageData& aData);
        bool OnMouseDown(const cGuiMessageData& aData);
        bool OnMouseUp(const cGuiMessageData& aData);
        // The focused widget first, then the hovered widgets that hold the attention.
        bool SendToFocusedThenHovered(eGuiMessage aMessage, const cGuiMessageData& aData);
        bool OnMouseDoubleClick(const cGuiMessageData& aData);
        bool OnKeyPress(const cGuiMessageData& aData);
        bool OnKeyRelease(const cGuiMessageData& aData);

        cGui* mpGui;
        cGuiSkin* mpSkin;
        tString msName;
        cResources* mpResources;
        std::set<tWString> msetPickerResourceDirs;
        cGraphics* mpGraphics;
        cSound* mpSound;
        cScene* mpScene;

        iWidget* mpAttentionWidget;
        iWidget* mpFocusedWidget;
        iWidget* mpWidgetRoot;
        tWidgetList mlstWidgets;
        tGuiRenderObjectSet m_setRenderObjects;

        int mlPopUpCount;
        float mfPopUpZ;
        float mfLastWindowZ;
        float mfContextMenuZ;

        cVector2f mvVirtualSize;
        cVector2f mvVirtualOffset;
        float mfVirtualMinZ;
        float mfVirtualMaxZ;
        cVector3f mvDrawOffset;
        bool mbCullBackface;
        bool mbIs3D;
        cVector3f mv3DSize;
        cMatrixf m_mtx3DTransform;
        int mlDrawPriority;
        bool mbActive;
        bool mbDrawMouse;
        float mfMouseZ;
        cGuiGfxElement* mpGfxCurrentPointer;
        bool mvMouseDown[9];
        cVector2f mvMousePos;

        std::list<iGuiPopUp*> mlstPopUps;
        std::list<iGuiPopUp*> mlstPopUpsToDestroy;
        cGuiClipRegion mBaseClipRegion;
        cGuiClipRegion* mpCurrentClipRegion;
        std::vector<cGuiGlobalShortcut*> mvGlobalShortcuts;
        std::list<cWidgetWindow*> mlstWindows;

        float mfToolTipTimer;
        float mfToolTipDelay;
        iWidget* mpToolTipWidget;
        cWidgetFrame* mpToolTipFrame;
        cWidgetFrame* mpToolTipBackground;
        cWidgetLabel* mpToolTipLabel;

        tWidgetList mlstTabOrder;
        iWidget* mpTabOrderWidget;
        bool mbDestroyingSet;
    };
} // namespace vyr
