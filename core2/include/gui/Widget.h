#pragma once
// The base of every widget and of a set's invisible root: the place in the widget tree,
// position and size, text, enabled and visible states, the skin's default font, tool tip,
// shortcuts and one callback list per GUI message. The set owns every widget; a widget never
// deletes its children.
#include <list>
#include <vector>

#include "graphics/Color.h"
#include "gui/GuiTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGui;
    class cGuiClipRegion;
    class cGuiGfxElement;
    class cGuiGlobalShortcut;
    class cGuiSet;
    class cGuiSkin;
    class cGuiSkinFont;
    class iFontData;
    class iWidget;

    typedef std::list<iWidget*> tWidgetList;
    typedef tWidgetList::iterator tWidgetListIt;

    class iWidget
    {
    public:
        iWidget(eWidgetType aType, cGuiSet* apSet, cGuiSkin* apSkin);
        // Detaches its children and itself, removes its shortcuts from the set.
        virtual ~iWidget();

        iWidget(const iWidget&) = delete;
        iWidget& operator=(const iWidget&) = delete;

        // OnInit, then LoadGraphics. The set calls it once after attaching the widget.
        void Init();
        // Takes the default font and highlight colour from the skin, then OnLoadGraphics.
        void LoadGraphics();

        void Update(float afTimeStep);
        void Draw(float afTimeStep, cGuiClipRegion* apClipRegion);

        // The single entry for delivering a message; hidden or disabled widgets (or ones
        // inside such) refuse it unless the skip flags say otherwise.
        bool ProcessMessage(eGuiMessage aMessage, const cGuiMessageData& aData,
                            bool abSkipVisibleCheck = false, bool abSkipEnabledCheck = false);
        void AddCallback(eGuiMessage aMessage, void* apObject, tGuiCallbackFunc apFunc);

        virtual cGuiGlobalShortcut* AddShortcut(int alModifiers, eKey aKey, eGuiMessage aMessage,
                                                bool abSkipVisibleCheck = false,
                                                bool abSkipEnabledCheck = false);

        virtual bool PointIsInside(const cVector2f& avPoint, bool abOnlyClipped);
        bool CheckPointInsideClippingParent(const cVector2f& avPoint);
        // True when apWidget is this widget or one of its ancestors.
        bool IsConnectedTo(iWidget* apWidget, bool abIsStart = true);

        virtual void AttachChild(iWidget* apChild);
        virtual void RemoveChild(iWidget* apChild);

        virtual void SetDefaultFontType(iFontData* apFont) { mpDefaultFontType = apFont; }
        virtual void SetDefaultFontColor(const cColor& aColor) { mDefaultFontColor = aColor; }
        virtual void SetDefaultFontSize(const cVector2f& avSize) { mvDefaultFontSize = avSize; }
        iFontData* GetDefaultFontType() const { return mpDefaultFontType; }
        const cColor& GetDefaultFontColor() const { return mDefaultFontColor; }
        const cVector2f& GetDefaultFontSize() const { return mvDefaultFontSize; }

        bool GetFocus(const cGuiMessageData& aData);
        bool GetTabFocus(const cGuiMessageData& aData);
        bool LoseFocus(const cGuiMessageData& aData);

        virtual bool OnGotFocus(const cGuiMessageData& aData)
        {
            (void)aData;
            return mbEnabled;
        }
        virtual void OnChildGotFocus(iWidget* apChild, const cGuiMessageData& aData);
        virtual bool OnGotTabFocus(const cGuiMessageData& aData)
        {
            (void)aData;
            return mbEnabled;
        }
        virtual void OnChildGotTabFocus(iWidget* apChild, const cGuiMessageData& aData);
        virtual bool OnLostFocus(const cGuiMessageData& aData)
        {
            (void)aData;
            return false;
        }
        virtual void OnChildLostFocus(iWidget* apChild, const cGuiMessageData& aData);

        // Geometry
        const cVector3f& GetLocalPosition() const { return mvPosition; }
        const cVector3f& GetGlobalPosition();
        void SetPosition(const cVector3f& avPos);
        void SetGlobalPosition(const cVector3f& avPos);
        void SetPositionUpdated();
        void SetSize(const cVector2f& avSize);
        const cVector2f& GetSize() const { return mvSize; }
        void SetScrollAmount(const cVector3f& avAmount);
        const cVector3f& GetScrollAmount() const { return mvScrollAmount; }
        void SetAffectedByScroll(bool abX);
        bool GetAffectedByScroll() const { return mbAffectedByScroll; }
        void CenterGlobalPositionInSet();
        cVector3f WorldToLocalPosition(const cVector3f& avPos);
        cVector2f GetPosRelativeToMouse(const cGuiMessageData& aData);
        bool ClipsGraphics();
        void SetClipsGraphics(bool abX) { mbClipsGraphics = abX; }

        // States
        void SetEnabled(bool abX);
        bool IsEnabled();
        void SetVisible(bool abX);
        bool IsVisible();
        bool HasFocus();

        void SetText(const tWString& asText);
        const tWString& GetText() const { return msText; }
        void SetToolTip(const tWString& asText);
        const tWString& GetToolTip() const { return msToolTip; }
        bool GetToolTipEnabled() const { return mbToolTipEnabled; }

        void SetName(const tString& asName) { msName = asName; }
        const tString& GetName() const { return msName; }
        eWidgetType GetType() const { return mType; }
        iWidget* GetParent() const { return mpParent; }
        const tWidgetList& GetChildren() const { return mlstChildren; }
        cGuiSet* GetSet() const { return mpSet; }
        cGuiSkin* GetSkin() const { return mpSkin; }
        bool GetMouseIsOver() const { return mbMouseIsOver; }
        void SetMouseIsOver(bool abX) { mbMouseIsOver = abX; }
        cGuiGfxElement* GetPointerGfx() const { return mpPointerGfx; }
        void SetPointerGfx(cGuiGfxElement* apGfx) { mpPointerGfx = apGfx; }
        void SetColorMul(const cColor& aColor) { mColorMul = aColor; }
        const cColor& GetColorMul() const { return mColorMul; }
        void SetUserData(void* apData) { mpUserData = apData; }
        void* GetUserData() const { return mpUserData; }
        void SetUserValue(int alX) { mlUserValue = alX; }
        int GetUserValue() const { return mlUserValue; }
        bool GetReceiveKeyPressWithoutFocus() const { return mbReceiveKeyPressWithoutFocus; }

    protected:
        // How many rows of afRowHeight fit in afSpan (rounded toward zero), for list and
        // drop-down rows: 0 when the row height is not a positive number, and bounded, so that
        // no float beyond int reaches a conversion.
        static int RowsIn(float afSpan, float afRowHeight);

        virtual void OnAttachChild(iWidget* apChild) { (void)apChild; }
        virtual void OnRemoveChild(iWidget* apChild) { (void)apChild; }
        virtual void OnLoadGraphics() {}
        virtual void OnChangeSize() {}
        virtual void OnChangePosition() {}
        virtual void OnChangeText() {}
        virtual void OnChildUpdate(iWidget* apChild) { (void)apChild; }
        virtual void OnInit() {}
        virtual void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
        {
            (void)afTimeStep;
            (void)apClipRegion;
        }
        virtual void OnDrawAfterClip(float afTimeStep, cGuiClipRegion* apClipRegion)
        {
            (void)afTimeStep;
            (void)apClipRegion;
        }
        virtual void OnUpdate(float afTimeStep) { (void)afTimeStep; }
        virtual bool OnMessage(eGuiMessage aMessage, const cGuiMessageData& aData)
        {
            (void)aMessage;
            (void)aData;
            return false;
        }
        virtual bool OnMouseMove(const cGuiMessageData& aData);
        virtual bool OnMouseDown(const cGuiMessageData& aData);
        virtual bool OnMouseUp(const cGuiMessageData& aData);
        virtual bool OnMouseDoubleClick(const cGuiMessageData& aData);
        virtual bool OnMouseEnter(const cGuiMessageData& aData);
        virtual bool OnMouseLeave(const cGuiMessageData& aData);
        virtual bool OnKeyPress(const cGuiMessageData& aData);

        bool ProcessCallbacks(eGuiMessage aMessage, const cGuiMessageData& aData);

        // Text through the set, with the font material; nothing without a default font.
        void DrawDefaultText(const tWString& asText, const cVector3f& avPosition,
                             eFontAlign aAlign);
        void DrawDefaultText(const tWString& asText, const cVector3f& avPosition, eFontAlign aAlign,
                             const cColor& aColor);
        void DrawDefaultTextHighlight(const tWString& asText, const cVector3f& avPosition,
                                      eFontAlign aAlign);
        void DrawSkinText(const tWString& asText, eGuiSkinFont aFont, const cVector3f& avPosition,
                          eFontAlign aAlign);
        // Nine pieces around (or inside) a rectangle; missing pieces are left out.
        void DrawBordersAndCorners(cGuiGfxElement* apBackground, cGuiGfxElement** apBorderVec,
                                   cGuiGfxElement** apCornerVec, const cVector3f& avPosition,
                                   const cVector2f& avSize, bool abBordersOutside);

        cGuiSet* mpSet;
        cGuiSkin* mpSkin;
        cGui* mpGui;

        tWString msText;
        cVector3f mvPosition;
        cVector3f mvGlobalPosition;
        cVector2f mvSize;
        cVector3f mvScrollAmount;
        bool mbAffectedByScroll;
        tString msName;
        eWidgetType mType;

        cGuiSkinFont* mpDefaultFont;
        iFontData* mpDefaultFontType;
        cColor mDefaultFontColor;
        cColor mDefaultFontHighlightColor;
        cVector2f mvDefaultFontSize;

        iWidget* mpParent;
        tWidgetList mlstChildren;

        bool mbEnabled;
        bool mbVisible;
        cColor mColorMul;
        bool mbMouseIsOver;
        bool mbClipsGraphics;
        cGuiGfxElement* mpPointerGfx;
        bool mbConnectedToChildren;
        bool mbToolTipEnabled;
        tWString msToolTip;
        std::vector<cGuiGlobalShortcut*> mvShortcuts;
        bool mbReceiveKeyPressWithoutFocus;
        std::vector<tWidgetCallbackList> mvCallbackLists;
        bool mbPositionIsUpdated;
        void* mpUserData;
        int mlUserValue;
    };
} // namespace vyr
