/*
 * Implements the base of the widget tree: message dispatch, focus notices, parent and child links,
 * cached positions, clipping and shared drawing helpers. A message enters through ProcessMessage,
 * which checks visibility and enabled state up the parent chain, offers the message to the On...
 * hooks and then runs the registered callbacks. Changes of position, scroll or parent mark cached
 * global positions as stale down the tree, and GetGlobalPosition recomputes them on demand. Update
 * handles a single widget, while Draw walks the subtree. Init is a separate step after
 * construction, because the hooks it calls are overridden in derived classes.
 */
#include "gui/Widget.h"

#include <algorithm>
#include <cmath>

#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"

namespace vyr
{
    // Both pointers may be null: without a set mpGui stays null, and without a skin there is no
    // pointer image. mvCallbackLists gets one list per message below eGuiMessage_LastEnum, so a
    // range-checked message can index it directly. The position starts out stale, so the first
    // GetGlobalPosition call on an attached widget computes it.
    iWidget::iWidget(eWidgetType aType, cGuiSet* apSet, cGuiSkin* apSkin)
        : mpSet(apSet), mpSkin(apSkin), mpGui(apSet != nullptr ? apSet->GetGui() : nullptr),
          mvPosition(0, 0, 0), mvGlobalPosition(0, 0, 0), mvSize(0, 0), mvScrollAmount(0, 0, 0),
          mbAffectedByScroll(true), mType(aType), mpDefaultFont(nullptr),
          mpDefaultFontType(nullptr), mDefaultFontColor(1, 1), mDefaultFontHighlightColor(1, 1),
          mvDefaultFontSize(0, 0), mpParent(nullptr), mbEnabled(true), mbVisible(true),
          mColorMul(1, 1), mbMouseIsOver(false), mbClipsGraphics(false), mpPointerGfx(nullptr),
          mbConnectedToChildren(true), mbToolTipEnabled(false),
          mbReceiveKeyPressWithoutFocus(false), mvCallbackLists(eGuiMessage_LastEnum),
          mbPositionIsUpdated(true), mpUserData(nullptr), mlUserValue(0)
    {
        if (mpSkin != nullptr)
            mpPointerGfx = mpSkin->GetGfx(eGuiSkinGfx_PointerNormal);
    }

    iWidget::~iWidget()
    {
        // The set has to let go of this widget as its tooltip source, or it could keep a pointer
        // to a destroyed object.
        if (mpSet != nullptr)
            mpSet->ClearToolTipWidget(this);

        // The children stay alive (the set owns them), parentless, where they are on screen.
        tWidgetList lstChildren = mlstChildren;
        // The loop runs over the copy because RemoveChild erases from mlstChildren, which would
        // invalidate the iterator of a loop over the list itself.
        for (iWidget* pChild : lstChildren)
            RemoveChild(pChild);
        if (mpParent != nullptr)
            mpParent->RemoveChild(this);

        for (cGuiGlobalShortcut* pShortcut : mvShortcuts)
        {
            // The widget owns the shortcuts it collected in AddShortcut. Each is withdrawn from
            // the set before the delete, so that the set is not left with a dangling pointer.
            if (mpSet != nullptr)
                mpSet->RemoveGlobalShortcut(pShortcut);
            delete pShortcut;
        }
        mvShortcuts.clear();
    }

    void iWidget::Init()
    {
        // OnInit runs before LoadGraphics, so an override that needs fonts or images must have
        // loaded them earlier, as the check box does by calling LoadGraphics in its constructor.
        OnInit();
        LoadGraphics();
    }

    // Counts the whole rows of afRowHeight that fit in afSpan, cutting the fraction toward zero: a
    // span of 50 with rows of 20 gives 2, and a span of -50 gives -2. A negative span therefore
    // gives a negative or zero count, which callers must expect.
    int iWidget::RowsIn(float afSpan, float afRowHeight)
    {
        // Written as a negated comparison so that NaN is rejected together with zero and negative
        // heights; a plain "<= 0" test would let NaN through.
        if (!(afRowHeight > 0) || !std::isfinite(afRowHeight))
            return 0;
        const float fRows = afSpan / afRowHeight;
        // NaN is the one value that differs from itself, so this catches a quotient spoiled by a
        // NaN span.
        if (!(fRows == fRows))
            return 0;
        const float kLimit = 1e9f;
        // The clamp comes before the cast because converting a float outside the range of int is
        // undefined behaviour. An infinite span ends up as 1000000000 rows.
        return static_cast<int>(std::max(-kLimit, std::min(fRows, kLimit)));
    }

    void iWidget::LoadGraphics()
    {
        if (mpSkin != nullptr)
        {
            // Only mpDefaultFont is overwritten when the skin has no such font; the font type,
            // colour and size keep their earlier values. The text helpers test mpDefaultFontType,
            // which is null from the constructor until a font is found.
            mpDefaultFont = mpSkin->GetFont(eGuiSkinFont_Default);
            // A skin without its "Default" font leaves the widget without text.
            if (mpDefaultFont != nullptr)
            {
                mpDefaultFontType = mpDefaultFont->mpFont;
                mDefaultFontColor = mpDefaultFont->mColor;
                mvDefaultFontSize = mpDefaultFont->mvSize;
            }
            // The skin stores the highlight colour as a plain vector, so x, y and z become red,
            // green and blue, with alpha fixed at 1.
            const cVector3f& vHighlight =
                mpSkin->GetAttribute(eGuiSkinAttribute_DefaultFontHighlightColor);
            mDefaultFontHighlightColor = cColor(vHighlight.x, vHighlight.y, vHighlight.z, 1);
        }
        else
        {
            mpDefaultFont = nullptr;
        }
        // Called with or without a skin, so an override has to test mpSkin itself before fetching
        // images.
        OnLoadGraphics();
    }

    // Sends the update message, and so its callbacks, before the OnUpdate hook. The result of
    // ProcessMessage is ignored, so OnUpdate runs even when the message was refused, for instance
    // on a hidden widget. Children are not visited from here.
    void iWidget::Update(float afTimeStep)
    {
        cGuiMessageData data;
        data.mfVal = afTimeStep;
        ProcessMessage(eGuiMessage_Update, data);
        OnUpdate(afTimeStep);
    }

    void iWidget::Draw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        // Testing the widget's own flag is enough during the walk: a hidden ancestor has already
        // returned here without reaching its children.
        if (!mbVisible)
            return;

        // Runs before the widget's own clip region is set, so a frame drawn in OnDraw is limited
        // by the surrounding region and not by the widget's own rectangle.
        OnDraw(afTimeStep, apClipRegion);

        cGuiClipRegion* pChildRegion = apClipRegion;
        if (mbClipsGraphics && apClipRegion != nullptr)
        {
            // The new region is made as a child of the incoming one and covers the widget's global
            // rectangle. It is also made current in the set, since draw calls go through the set
            // and not through the region pointer.
            pChildRegion = apClipRegion->CreateChild(GetGlobalPosition(), mvSize);
            mpSet->SetCurrentClipRegion(pChildRegion);
        }

        OnDrawAfterClip(afTimeStep, apClipRegion);

        cGuiMessageData data;
        data.mfVal = afTimeStep;
        data.mpData = apClipRegion;
        ProcessMessage(eGuiMessage_Draw, data);

        // A copy: drawing never changes the tree, but a callback might.
        tWidgetList lstChildren = mlstChildren;
        // Children receive the narrowed region as their incoming one. A child that clips as well
        // puts that same region back when it finishes, so the next sibling starts with the right
        // clipping.
        for (iWidget* pChild : lstChildren)
            pChild->Draw(afTimeStep, pChildRegion);

        // The condition must match the one that installed the region above; otherwise widgets
        // drawn after this one would stay cut to its rectangle.
        if (mbClipsGraphics && apClipRegion != nullptr)
            mpSet->SetCurrentClipRegion(apClipRegion);
    }

    //------------------------------------------------------------------
    // Messages

    bool iWidget::ProcessMessage(eGuiMessage aMessage, const cGuiMessageData& aData,
                                 bool abSkipVisibleCheck, bool abSkipEnabledCheck)
    {
        // IsVisible and IsEnabled also ask the ancestors, so a message to a button in a hidden or
        // disabled window is refused here. The two skip flags let a caller, such as a global
        // shortcut, bypass either test.
        if (!abSkipVisibleCheck && !IsVisible())
            return false;
        if (!abSkipEnabledCheck && !IsEnabled())
            return false;
        // The message value is used as an index into mvCallbackLists further down, so values
        // outside the enum have to stop here.
        if (aMessage < 0 || aMessage >= eGuiMessage_LastEnum)
            return false;

        // Works on a copy because the caller's data is const and mMessage has to name the message
        // being delivered.
        cGuiMessageData data = aData;
        data.mMessage = aMessage;

        // OnMessage sees each accepted message first. If it returns true the specific hook below
        // is skipped, but the callbacks still run.
        bool bHandled = OnMessage(aMessage, data);
        if (!bHandled)
        {
            switch (aMessage)
            {
            case eGuiMessage_MouseMove:
                bHandled = OnMouseMove(data);
                break;
            case eGuiMessage_MouseDown:
                bHandled = OnMouseDown(data);
                break;
            case eGuiMessage_MouseUp:
                bHandled = OnMouseUp(data);
                break;
            case eGuiMessage_MouseDoubleClick:
                bHandled = OnMouseDoubleClick(data);
                break;
            case eGuiMessage_MouseEnter:
                bHandled = OnMouseEnter(data);
                break;
            case eGuiMessage_MouseLeave:
                bHandled = OnMouseLeave(data);
                break;
            case eGuiMessage_GotFocus:
                bHandled = OnGotFocus(data);
                break;
            case eGuiMessage_GotTabFocus:
                bHandled = OnGotTabFocus(data);
                break;
            case eGuiMessage_LostFocus:
                bHandled = OnLostFocus(data);
                break;
            case eGuiMessage_KeyPress:
                bHandled = OnKeyPress(data);
                break;
            // Messages without a hook of their own, such as ButtonPressed or TextChange, reach
            // listeners through OnMessage and the callbacks.
            default:
                break;
            }
        }

        // The callbacks run whether or not a hook handled the message. The result is true if
        // either side handled it, which is what GetFocus and its relatives rely on.
        if (ProcessCallbacks(aMessage, data))
            bHandled = true;
        return bHandled;
    }

    // Indexes the list without a range check of its own; ProcessMessage has done that before
    // calling. A callback added during the loop is first run for the next message.
    bool iWidget::ProcessCallbacks(eGuiMessage aMessage, const cGuiMessageData& aData)
    {
        // A copy: a callback may add callbacks.
        const tWidgetCallbackList lstCallbacks = mvCallbackLists[aMessage];
        bool bHandled = false;
        for (const cWidgetCallback& callback : lstCallbacks)
        {
            // A callback that returns true does not stop the later ones; the results are merely
            // combined.
            if (callback.mpFunc != nullptr && callback.mpFunc(callback.mpObject, this, aData))
                bHandled = true;
        }
        return bHandled;
    }

    void iWidget::AddCallback(eGuiMessage aMessage, void* apObject, tGuiCallbackFunc apFunc)
    {
        if (aMessage < 0 || aMessage >= eGuiMessage_LastEnum)
            return;
        mvCallbackLists[aMessage].push_back(cWidgetCallback(apObject, apFunc));
    }

    // Needs a set. The pointer is remembered so that the destructor can withdraw and delete the
    // shortcut, so callers must not delete the returned object themselves.
    cGuiGlobalShortcut* iWidget::AddShortcut(int alModifiers, eKey aKey, eGuiMessage aMessage,
                                             bool abSkipVisibleCheck, bool abSkipEnabledCheck)
    {
        cGuiGlobalShortcut* pShortcut = mpSet->AddGlobalShortcut(
            alModifiers, aKey, this, aMessage, abSkipVisibleCheck, abSkipEnabledCheck);
        mvShortcuts.push_back(pShortcut);
        return pShortcut;
    }

    bool iWidget::OnMouseMove(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
    bool iWidget::OnMouseDown(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
    bool iWidget::OnMouseUp(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
    bool iWidget::OnMouseDoubleClick(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
    bool iWidget::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
    bool iWidget::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
    bool iWidget::OnKeyPress(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    //------------------------------------------------------------------
    // Focus

    bool iWidget::GetFocus(const cGuiMessageData& aData)
    {
        // Focus counts as accepted when a hook or callback returns true for the message. A widget
        // that ignores it returns false, and its ancestors are not told.
        if (!ProcessMessage(eGuiMessage_GotFocus, aData))
            return false;
        // The notice starts at this widget and climbs from parent to parent. Each step passes
        // itself on as apChild, so an ancestor sees its direct child and not the widget deep below
        // that took the focus.
        OnChildGotFocus(this, aData);
        return true;
    }

    bool iWidget::GetTabFocus(const cGuiMessageData& aData)
    {
        if (!ProcessMessage(eGuiMessage_GotTabFocus, aData))
            return false;
        OnChildGotTabFocus(this, aData);
        return true;
    }

    bool iWidget::LoseFocus(const cGuiMessageData& aData)
    {
        if (!ProcessMessage(eGuiMessage_LostFocus, aData))
            return false;
        OnChildLostFocus(this, aData);
        return true;
    }

    void iWidget::OnChildGotFocus(iWidget* apChild, const cGuiMessageData& aData)
    {
        (void)apChild;
        if (mpParent != nullptr)
            mpParent->OnChildGotFocus(this, aData);
    }

    void iWidget::OnChildGotTabFocus(iWidget* apChild, const cGuiMessageData& aData)
    {
        (void)apChild;
        if (mpParent != nullptr)
            mpParent->OnChildGotTabFocus(this, aData);
    }

    void iWidget::OnChildLostFocus(iWidget* apChild, const cGuiMessageData& aData)
    {
        (void)apChild;
        if (mpParent != nullptr)
            mpParent->OnChildLostFocus(this, aData);
    }

    //------------------------------------------------------------------
    // Tree

    void iWidget::AttachChild(iWidget* apChild)
    {
        if (apChild == nullptr || apChild == this)
            return;
        if (apChild->mpParent != nullptr)
        {
            // RemoveChild leaves the child's position in global terms, and subtracting this
            // widget's global position makes it local again. With no scrolling, a child at 5 in a
            // parent at 100 becomes 105, then 55 under a new parent at 50. A child that had no
            // parent keeps its position, which is then read as local.
            apChild->mpParent->RemoveChild(apChild);
            apChild->mvPosition = apChild->mvPosition - GetGlobalPosition();
        }
        apChild->mpParent = this;
        // The parent pointer must be set first: the cached global positions of the child and its
        // descendants were computed under the old parent and are stale from now on.
        apChild->SetPositionUpdated();
        mlstChildren.push_back(apChild);
        OnChildUpdate(apChild);
        OnAttachChild(apChild);
    }

    void iWidget::RemoveChild(iWidget* apChild)
    {
        auto it = std::find(mlstChildren.begin(), mlstChildren.end(), apChild);
        // A widget that is not a direct child is left untouched, so calling this twice for the
        // same child is harmless.
        if (it == mlstChildren.end())
            return;
        mlstChildren.erase(it);
        apChild->mpParent = nullptr;
        apChild->SetPositionUpdated();
        apChild->mvPosition = apChild->mvPosition + GetGlobalPosition();
        OnRemoveChild(apChild);
    }

    // Climbs from this widget toward the root looking for apWidget. abIsStart marks the first
    // step, where mbConnectedToChildren is not tested, because that flag describes the link from
    // an ancestor down to its children. An ancestor with the flag cleared ends the search with
    // false, even if it is the widget being looked for.
    bool iWidget::IsConnectedTo(iWidget* apWidget, bool abIsStart)
    {
        if (apWidget == nullptr)
            return false;
        if (!abIsStart && !mbConnectedToChildren)
            return false;
        if (apWidget == this)
            return true;
        return mpParent != nullptr ? mpParent->IsConnectedTo(apWidget, false) : false;
    }

    //------------------------------------------------------------------
    // Geometry

    const cVector3f& iWidget::GetGlobalPosition()
    {
        // Without a parent the local position is the global one, so the cache and its flag are not
        // used.
        if (mpParent == nullptr)
            return mvPosition;
        if (mbPositionIsUpdated)
        {
            // Computes the position once and keeps it until SetPositionUpdated sets the flag
            // again. A parent at (100, 50) scrolled by (0, 15) puts a child with local position
            // (10, 20) at (110, 55), or at (110, 70) if the child ignores scrolling.
            mbPositionIsUpdated = false;
            mvGlobalPosition = mpParent->GetGlobalPosition() + mvPosition;
            if (mbAffectedByScroll)
                mvGlobalPosition = mvGlobalPosition - mpParent->mvScrollAmount;
        }
        return mvGlobalPosition;
    }

    void iWidget::SetPosition(const cVector3f& avPos)
    {
        mvPosition = avPos;
        if (mpParent != nullptr)
            mpParent->OnChildUpdate(this);
        SetPositionUpdated();
    }

    void iWidget::SetGlobalPosition(const cVector3f& avPos)
    {
        if (mpParent != nullptr)
            SetPosition(avPos - mpParent->GetGlobalPosition());
        else
            SetPosition(avPos);
    }

    // Marks this widget and its whole subtree as stale, since each cached global position is built
    // on those of the ancestors. Code that changes a position, a parent or a scroll amount must
    // call this, or descendants keep reporting their old place.
    void iWidget::SetPositionUpdated()
    {
        mbPositionIsUpdated = true;
        OnChangePosition();
        for (iWidget* pChild : mlstChildren)
            pChild->SetPositionUpdated();
    }

    void iWidget::SetSize(const cVector2f& avSize)
    {
        mvSize = avSize;
        OnChangeSize();
        if (mpParent != nullptr)
            mpParent->OnChildUpdate(this);
    }

    void iWidget::SetScrollAmount(const cVector3f& avAmount)
    {
        // An unchanged amount returns early and spares the walk through the subtree.
        if (avAmount == mvScrollAmount)
            return;
        mvScrollAmount = avAmount;
        SetPositionUpdated();
    }

    void iWidget::SetAffectedByScroll(bool abX)
    {
        if (abX == mbAffectedByScroll)
            return;
        mbAffectedByScroll = abX;
        SetPositionUpdated();
    }

    void iWidget::CenterGlobalPositionInSet()
    {
        const cVector2f& vVirtual = mpSet->GetVirtualSize();
        // Centres on the x and y axes and keeps the depth: in a virtual size of 800 by 600, a
        // widget of 200 by 100 goes to (300, 250).
        SetGlobalPosition(cVector3f(vVirtual.x * 0.5f - mvSize.x * 0.5f,
                                    vVirtual.y * 0.5f - mvSize.y * 0.5f, GetGlobalPosition().z));
    }

    cVector3f iWidget::WorldToLocalPosition(const cVector3f& avPos)
    {
        return avPos - GetGlobalPosition();
    }

    // Gives the vector from the mouse to the widget's corner, not the reverse: with the widget at
    // x 100 and the mouse at x 130, the result is -30.
    cVector2f iWidget::GetPosRelativeToMouse(const cGuiMessageData& aData)
    {
        const cVector3f& vPos = GetGlobalPosition();
        return cVector2f(vPos.x - aData.mvPos.x, vPos.y - aData.mvPos.y);
    }

    // The clipping ancestors are asked first, so a point on a part that is clipped away counts as
    // outside. With abOnlyClipped a widget that does not clip by itself passes the point without
    // testing its rectangle, which is how the climb skips plain containers.
    bool iWidget::PointIsInside(const cVector2f& avPoint, bool abOnlyClipped)
    {
        if (!CheckPointInsideClippingParent(avPoint))
            return false;
        if (abOnlyClipped && !mbClipsGraphics)
            return true;
        const cVector3f& vPos = GetGlobalPosition();
        // All four edges are inclusive, so a widget of size 0 by 0 still contains the single point
        // at its corner.
        return vPos.x <= avPoint.x && avPoint.x <= vPos.x + mvSize.x && vPos.y <= avPoint.y &&
               avPoint.y <= vPos.y + mvSize.y;
    }

    bool iWidget::CheckPointInsideClippingParent(const cVector2f& avPoint)
    {
        // ClipsGraphics also covers the ancestors, so a false answer means that nothing above
        // limits the point and the climb can end.
        if (mpParent == nullptr || !mpParent->ClipsGraphics())
            return true;
        return mpParent->PointIsInside(avPoint, true);
    }

    bool iWidget::ClipsGraphics()
    {
        // Inherits from the ancestors: a widget inside a clipping window reports true even if its
        // own mbClipsGraphics is off. Code that needs the widget's own setting reads the member
        // directly, as Draw does.
        if (mpParent != nullptr && mpParent->ClipsGraphics())
            return true;
        return mbClipsGraphics;
    }

    //------------------------------------------------------------------
    // States

    void iWidget::SetEnabled(bool abX)
    {
        mbEnabled = abX;
    }

    bool iWidget::IsEnabled()
    {
        // A disabled ancestor overrides the widget's own flag, which is kept and takes effect
        // again once the ancestor is enabled. IsVisible works the same way.
        if (mpParent != nullptr && !mpParent->IsEnabled())
            return false;
        return mbEnabled;
    }

    void iWidget::SetVisible(bool abX)
    {
        if (mbVisible == abX)
            return;
        mbVisible = abX;
        if (mpParent != nullptr)
            mpParent->OnChildUpdate(this);
    }

    bool iWidget::IsVisible()
    {
        if (mpParent != nullptr && !mpParent->IsVisible())
            return false;
        return mbVisible;
    }

    bool iWidget::HasFocus()
    {
        return mpSet->GetFocusedWidget() == this;
    }

    void iWidget::SetText(const tWString& asText)
    {
        // Setting the same text again does nothing, so a TextChange callback that writes the same
        // value back does not start an endless loop.
        if (asText == msText)
            return;
        msText = asText;
        OnChangeText();
        ProcessMessage(eGuiMessage_TextChange, cGuiMessageData());
        if (mpParent != nullptr)
            mpParent->OnChildUpdate(this);
    }

    void iWidget::SetToolTip(const tWString& asText)
    {
        msToolTip = asText;
        mbToolTipEnabled = !asText.empty();
        // A widget without a size is given one here, measured from its own msText and not from the
        // tooltip text, and one font line high. Otherwise its rectangle would be a single point
        // under the mouse.
        if (mvSize.x == 0 && mvSize.y == 0 && mpDefaultFontType != nullptr)
        {
            SetSize(cVector2f(mpDefaultFontType->GetLength(mvDefaultFontSize, msText.c_str()),
                              mvDefaultFontSize.y));
        }
    }

    //------------------------------------------------------------------
    // Drawing helpers

    void iWidget::DrawDefaultText(const tWString& asText, const cVector3f& avPosition,
                                  eFontAlign aAlign)
    {
        DrawDefaultText(asText, avPosition, aAlign, mDefaultFontColor);
    }

    void iWidget::DrawDefaultText(const tWString& asText, const cVector3f& avPosition,
                                  eFontAlign aAlign, const cColor& aColor)
    {
        // No font means no text and no error. The colour is multiplied by mColorMul, so a tint set
        // on the widget also applies to a colour passed in by the caller.
        if (mpDefaultFontType == nullptr)
            return;
        mpSet->DrawFont(asText, mpDefaultFontType, avPosition, mvDefaultFontSize,
                        aColor * mColorMul, aAlign, eGuiMaterial_FontNormal);
    }

    void iWidget::DrawDefaultTextHighlight(const tWString& asText, const cVector3f& avPosition,
                                           eFontAlign aAlign)
    {
        DrawDefaultText(asText, avPosition, aAlign, mDefaultFontHighlightColor);
    }

    void iWidget::DrawSkinText(const tWString& asText, eGuiSkinFont aFont,
                               const cVector3f& avPosition, eFontAlign aAlign)
    {
        cGuiSkinFont* pFont = mpSkin != nullptr ? mpSkin->GetFont(aFont) : nullptr;
        if (pFont == nullptr || pFont->mpFont == nullptr)
            return;
        mpSet->DrawFont(asText, pFont->mpFont, avPosition, pFont->mvSize, pFont->mColor * mColorMul,
                        aAlign, eGuiMaterial_FontNormal);
    }

    namespace
    {
        cVector2f ActiveSize(cGuiGfxElement* apGfx)
        {
            return apGfx != nullptr ? apGfx->GetActiveSize() : cVector2f(0, 0);
        }
        cVector2f ImageSize(cGuiGfxElement* apGfx)
        {
            return apGfx != nullptr ? apGfx->GetImageSize() : cVector2f(0, 0);
        }
    } // namespace

    // Draws a frame from nine pieces. Borders are expected in the order right, left, up, down and
    // corners in the order left-up, right-up, right-down, left-down. Active sizes decide where the
    // pieces go, while image sizes give the thickness of the borders.
    void iWidget::DrawBordersAndCorners(cGuiGfxElement* apBackground, cGuiGfxElement** apBorderVec,
                                        cGuiGfxElement** apCornerVec, const cVector3f& avPosition,
                                        const cVector2f& avSize, bool abBordersOutside)
    {
        // Missing pieces (a skin without them) measure 0 and draw nothing.
        cGuiGfxElement* const vNone[4] = {nullptr, nullptr, nullptr, nullptr};
        cGuiGfxElement* const* pBorders = apBorderVec != nullptr ? apBorderVec : vNone;
        cGuiGfxElement* const* pCorners = apCornerVec != nullptr ? apCornerVec : vNone;
        cGuiGfxElement* pRight = pBorders[0];
        cGuiGfxElement* pLeft = pBorders[1];
        cGuiGfxElement* pUp = pBorders[2];
        cGuiGfxElement* pDown = pBorders[3];
        cGuiGfxElement* pLU = pCorners[0];
        cGuiGfxElement* pRU = pCorners[1];
        cGuiGfxElement* pRD = pCorners[2];
        cGuiGfxElement* pLD = pCorners[3];
        const float fW = avSize.x;
        const float fH = avSize.y;
        const cColor white(1, 1);
        const cVector2f vImage(-1, -1);

        // The offset is shared state in the set, so the pieces can use coordinates relative to the
        // frame. It must go back to zero at the end, or later draws would be shifted.
        mpSet->SetDrawOffset(avPosition);
        auto Piece = [&](cGuiGfxElement* apGfx, float afX, float afY, const cVector2f& avPieceSize)
        { mpSet->DrawGfx(apGfx, cVector3f(afX, afY, 0), avPieceSize, white); };

        if (abBordersOutside)
        {
            // The background fills the full size and the frame lies around it. With a size of 100
            // by 40 and corners of 8 by 8, left-up goes to (-8, -8) and right-down to (100, 40).
            // The left and up borders are placed by the left-up corner, so their thickness has to
            // match it.
            Piece(apBackground, 0, 0, cVector2f(fW, fH));
            Piece(pRight, fW, 0, cVector2f(ImageSize(pRight).x, fH));
            Piece(pLeft, -ActiveSize(pLU).x, 0, cVector2f(ImageSize(pLeft).x, fH));
            Piece(pUp, 0, -ActiveSize(pLU).y, cVector2f(fW, ImageSize(pUp).y));
            Piece(pDown, 0, fH, cVector2f(fW, ImageSize(pDown).y));
            Piece(pLU, -ActiveSize(pLU).x, -ActiveSize(pLU).y, vImage);
            Piece(pRU, fW, -ActiveSize(pRU).y, vImage);
            Piece(pRD, fW, fH, vImage);
            Piece(pLD, -ActiveSize(pLD).x, fH, vImage);
        }
        else
        {
            // The frame lies within the size and the background shrinks to fit. With 100 by 40 and
            // pieces 8 thick, the background starts at (8, 8) and measures 84 by 24, and the right
            // border starts at x 92.
            Piece(apBackground, ActiveSize(pLU).x, ActiveSize(pLU).y,
                  cVector2f(fW - ActiveSize(pRD).x - ActiveSize(pLU).x,
                            fH - ActiveSize(pRD).y - ActiveSize(pLU).y));
            Piece(pRight, fW - ActiveSize(pRight).x, ActiveSize(pRU).y,
                  cVector2f(ImageSize(pRight).x, fH - (ActiveSize(pRD).y + ActiveSize(pRU).y)));
            Piece(pLeft, 0, ActiveSize(pLU).y,
                  cVector2f(ImageSize(pLeft).x, fH - (ActiveSize(pLD).y + ActiveSize(pLU).y)));
            Piece(pUp, ActiveSize(pLU).x, 0,
                  cVector2f(fW - (ActiveSize(pLU).x + ActiveSize(pRU).x), ImageSize(pUp).y));
            Piece(pDown, ActiveSize(pLD).x, fH - ActiveSize(pDown).y,
                  cVector2f(fW - (ActiveSize(pRD).x + ActiveSize(pLD).x), ImageSize(pDown).y));
            Piece(pLU, 0, 0, vImage);
            Piece(pRU, fW - ActiveSize(pRU).x, 0, vImage);
            Piece(pRD, fW - ActiveSize(pRD).x, fH - ActiveSize(pRD).y, vImage);
            Piece(pLD, 0, fH - ActiveSize(pLD).y, vImage);
        }
        mpSet->SetDrawOffset(cVector3f(0, 0, 0));
    }
} // namespace vyr
