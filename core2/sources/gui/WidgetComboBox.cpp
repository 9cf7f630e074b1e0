/*
 * Drives a drop-down list: a text box shows the current entry, a button opens and closes the menu,
 * and a slider scrolls it when the entries don't all fit. OpenMenu places the menu and takes over
 * the set's attention, the mouse handlers turn pointer positions into mlMouseOverSelection, and a
 * release commits that entry through SetSelectedItem and closes the menu. mlFirstItem, the entry
 * in the top row, links the slider, the hit testing and the drawing. OnInit has to build the child
 * widgets before the menu can be opened, and UpdateProperties brings menu height, selection and
 * scroll range back in line with the entry count.
 */
#include "gui/WidgetComboBox.h"

#include <algorithm>

#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetSlider.h"
#include "gui/WidgetTextBox.h"

namespace vyr
{
    // The child widgets stay null until OnInit creates them, so the setters that may run earlier
    // test for them. An index of -1 stands for no entry, both for the selection and for the row
    // under the pointer.
    cWidgetComboBox::cWidgetComboBox(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(eWidgetType_ComboBox, apSet, apSkin), mpPrevAttention(nullptr), mpText(nullptr),
          mpButton(nullptr), mpSlider(nullptr), mbMenuOpen(false), mbPressedDown(false),
          mfMenuHeight(0), mvMenuPos(0, 0, 0), mfButtonWidth(0), mlMouseOverSelection(-1),
          mlSelectedItem(-1), mlFirstItem(0), mlMaxItems(12), mpGfxBackground(nullptr),
          mpGfxSelection(nullptr)
    {
        for (int i = 0; i < 4; ++i)
            mvGfxBorders[i] = mvGfxCorners[i] = nullptr;
        if (mpSkin != nullptr)
            mfButtonWidth = mpSkin->GetAttribute(eGuiSkinAttribute_ComboBoxButtonWidth).x;
    }

    cWidgetComboBox::~cWidgetComboBox()
    {
        // While the whole set is being torn down the children are left to it; destroying them from
        // here is meant for the removal of a single combo box.
        if (mpSet == nullptr || mpSet->IsDestroyingSet())
            return;
        // An open menu still holds the attention, which must go back to the earlier holder before
        // this widget disappears. If another widget has taken it since, it is left alone.
        if (mbMenuOpen && mpSet->GetAttentionWidget() == this)
            mpSet->SetAttentionWidget(mpPrevAttention);
        if (mpText != nullptr)
            mpSet->DestroyWidget(mpText);
        if (mpButton != nullptr)
            mpSet->DestroyWidget(mpButton);
        if (mpSlider != nullptr)
            mpSet->DestroyWidget(mpSlider);
    }

    // Skin elements may be missing, in which case they count as having no size, so the layout sums
    // work without a skin.
    float cWidgetComboBox::ActiveHeight(cGuiGfxElement* apGfx) const
    {
        return apGfx != nullptr ? apGfx->GetActiveSize().y : 0;
    }

    float cWidgetComboBox::ActiveWidth(cGuiGfxElement* apGfx) const
    {
        return apGfx != nullptr ? apGfx->GetActiveSize().x : 0;
    }

    //------------------------------------------------------------------
    // Selection and entries

    void cWidgetComboBox::SetSelectedItem(int alIndex, bool abMoveView, bool abSendMessage)
    {
        // Every negative index is folded into -1, so the comparison below sees clearing an already
        // empty selection as no change.
        if (alIndex < 0)
            alIndex = -1;
        // An index past the end is ignored rather than clamped, and choosing the current entry
        // again sends no message.
        if (alIndex >= GetItemNum() || alIndex == mlSelectedItem)
            return;
        mlSelectedItem = alIndex;

        if (abMoveView)
        {
            // The view moves by the least amount that brings the entry into sight. With 12 rows
            // and the first row at 0, selecting entry 15 gives 15 - 12 + 1 = 4, so rows 4 to 15
            // show and the selection is the last of them.
            if (mlSelectedItem >= mlFirstItem + mlMaxItems)
            {
                mlFirstItem = mlSelectedItem - mlMaxItems + 1;
                if (mpSlider != nullptr)
                    mpSlider->SetValue(mlFirstItem);
            }
            // An entry above the view becomes the top row. The test for zero or more keeps a
            // cleared selection from setting mlFirstItem to -1.
            if (mlSelectedItem >= 0 && mlSelectedItem < mlFirstItem)
            {
                mlFirstItem = mlSelectedItem;
                if (mpSlider != nullptr)
                    mpSlider->SetValue(mlSelectedItem);
            }
        }

        SetText(GetItemText(mlSelectedItem));
        // The message goes out last, so handlers already find the new index and text in place.
        if (abSendMessage)
        {
            cGuiMessageData data;
            data.mlVal = mlSelectedItem;
            ProcessMessage(eGuiMessage_SelectionChange, data);
        }
    }

    // Expects the entry to be gone from the list already, since GetItemNum is read as the new
    // count.
    void cWidgetComboBox::OnItemRemoved(int alPosition)
    {
        // Keep the selection on the same entry when an earlier one goes; when the selected
        // one goes, the entry now in its place (or the new last) is shown and announced.
        if (mlSelectedItem > alPosition)
        {
            --mlSelectedItem;
        }
        else if (mlSelectedItem == alPosition)
        {
            // The index may stay the same number while naming a different entry, and
            // SetSelectedItem would return early on an equal index. Resetting to -1 first forces
            // the change through. Removing entry 2 of three leaves two, so min(2, 1) selects entry
            // 1.
            mlSelectedItem = -1;
            SetSelectedItem(std::min(alPosition, GetItemNum() - 1), false, true);
            // When the last remaining entry went, min(0, -1) asked for -1, which equals the reset
            // value and made SetSelectedItem return at once. The text and the message are
            // therefore handled here.
            if (mlSelectedItem == -1)
            {
                SetText(tWString());
                cGuiMessageData data;
                data.mlVal = -1;
                ProcessMessage(eGuiMessage_SelectionChange, data);
            }
        }
        if (mlMouseOverSelection >= GetItemNum())
            mlMouseOverSelection = GetItemNum() - 1;
    }

    void cWidgetComboBox::SetMaxShownItems(int alX)
    {
        // At least one row is kept, so the menu height and the scroll range never work with zero
        // or negative rows.
        mlMaxItems = std::max(alX, 1);
        UpdateProperties();
    }

    // Recomputes what depends on the number of entries or rows; it has to run after either
    // changes.
    void cWidgetComboBox::UpdateProperties()
    {
        const int lShown = std::min(mlMaxItems, GetItemNum());
        // Each row takes the font height plus 2, with 2 more above and below the rows. Five
        // entries at font height 12 give 14 * 5 + 4 = 74.
        mfMenuHeight = (mvDefaultFontSize.y + 2) * static_cast<float>(lShown) + 2 + 2;
        // A selection that fell off the end moves to the last entry and is announced; with an
        // empty list this passes -1 and clears it.
        if (mlSelectedItem >= GetItemNum())
            SetSelectedItem(GetItemNum() - 1, false, true);
        if (mlMouseOverSelection >= GetItemNum())
            mlMouseOverSelection = GetItemNum() - 1;
        // The top row may go no further than leaves the last page full: 20 entries in 12 rows
        // allow 0 to 8. With fewer entries than rows the difference is negative and the outer max
        // brings it back to 0.
        mlFirstItem = std::max(0, std::min(mlFirstItem, GetItemNum() - mlMaxItems));
        // Comes last because it hands the slider its range from the current count and row limit.
        OnChangeSize();
    }

    void cWidgetComboBox::SetCanEdit(bool abX)
    {
        if (mpText != nullptr)
            mpText->SetCanEdit(abX);
    }

    bool cWidgetComboBox::GetCanEdit() const
    {
        return mpText != nullptr && mpText->GetCanEdit();
    }

    void cWidgetComboBox::SetDefaultFontSize(const cVector2f& avSize)
    {
        mvDefaultFontSize = avSize;
        if (mpText != nullptr)
            mpText->SetDefaultFontSize(avSize);
    }

    //------------------------------------------------------------------
    // Layout

    void cWidgetComboBox::OnInit()
    {
        mpText = mpSet->CreateWidgetTextBox(cVector3f(0, 0, 0), mvSize, tWString(), this,
                                            eWidgetTextBoxInputType_Normal, 1, true, "");
        // Text set on the combo box before this point had no text box to go to, as OnChangeText
        // skips a null one, so it is passed on now.
        mpText->SetText(msText);
        mpText->SetCanEdit(false);

        mpButton = mpSet->CreateWidgetButton(cVector3f(0, 0, 0), cVector2f(0, 0), tWString(), this,
                                             false, "");
        if (mpSkin != nullptr)
            mpButton->SetImage(mpSkin->GetGfx(eGuiSkinGfx_ComboBoxButtonIcon), false);
        mpButton->AddCallback(eGuiMessage_MouseDown, this, ButtonPress_static_gui);

        mpSlider = mpSet->CreateWidgetSlider(eWidgetSliderOrientation_Vertical, cVector3f(0, 0, 0),
                                             cVector2f(0, 0), 0, this, "");
        mpSlider->AddCallback(eGuiMessage_SliderMove, this, SliderMove_static_gui);
        mpSlider->AddCallback(eGuiMessage_LostFocus, this, SliderLostFocus_static_gui);
        // The slider stays disabled and hidden until OpenMenu finds more entries than rows.
        // OnMouseMove relies on the enabled state to know whether a strip of the menu belongs to
        // it.
        mpSlider->SetEnabled(false);
        mpSlider->SetVisible(false);

        // The rows are drawn from a draw callback on the widget itself, apart from OnDraw, which
        // paints the menu's background and borders.
        AddCallback(eGuiMessage_Draw, this, DrawText_static_gui);
        OnChangeSize();
    }

    void cWidgetComboBox::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mpGfxBackground = mpSkin->GetGfx(eGuiSkinGfx_ComboBoxBackground);
        mpGfxSelection = mpSkin->GetGfx(eGuiSkinGfx_TextBoxSelectedTextBack);
        // The loop adds i to the first identifier, so the four border values and the four corner
        // values must each be consecutive in the enum and in the order of the arrays.
        for (int i = 0; i < 4; ++i)
        {
            mvGfxBorders[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_ComboBoxBorderRight + i));
            mvGfxCorners[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_ComboBoxCornerLU + i));
        }
    }

    void cWidgetComboBox::OnChangeSize()
    {
        // Can be reached before OnInit has created all three children; OnInit calls it again once
        // they exist.
        if (mpText == nullptr || mpButton == nullptr || mpSlider == nullptr)
            return;
        mpText->SetSize(mvSize);
        // The text box has the final say on the size, so its result is read back before anything
        // is placed by it.
        mvSize = mpText->GetSize();

        const cVector2f vBack = mpText->GetBackgroundSize();
        mpButton->SetSize(cVector2f(mfButtonWidth, vBack.y));
        // Puts the button's right edge on the right edge of the text box's background, which is
        // centred in the widget. With a width of 100, a background of 96 and a button of 20, x is
        // 100 - 2 - 20 = 78 and the button ends at 98.
        mpButton->SetPosition(cVector3f(mvSize.x + (mvSize.x - vBack.x) * -0.5f - mfButtonWidth,
                                        (mvSize.y - vBack.y) * 0.5f, 0.3f));

        mpSlider->SetBarValueSize(mlMaxItems);
        // The slider's value is the index of the top row, so its maximum is the count less the
        // visible rows, and 0 when everything fits.
        mpSlider->SetMaxValue(std::max(GetItemNum() - mlMaxItems, 0));
    }

    void cWidgetComboBox::OnChangeText()
    {
        if (mpText != nullptr)
            mpText->SetText(msText);
    }

    //------------------------------------------------------------------
    // Opening and closing

    void cWidgetComboBox::OpenMenu()
    {
        if (GetItemNum() <= 0 || mbMenuOpen)
            return;
        // The current holder must be read before the next line replaces it, as CloseMenu and the
        // destructor hand the attention back to it.
        mpPrevAttention = mpSet->GetAttentionWidget();
        mpSet->SetAttentionWidget(this);
        mbMenuOpen = true;
        mlMouseOverSelection = mlSelectedItem;

        const float fBorder = ActiveHeight(mvGfxBorders[1]);
        // The position is relative to the widget, just below it, with a depth above the set's
        // pop-ups.
        mvMenuPos = cVector3f(0, mvSize.y + fBorder, mpSet->GetPopUpZ() + 1);
        // Near the bottom of the screen the drop-down moves up to end at the edge.
        const float fBottom = GetGlobalPosition().y + mvMenuPos.y + mfMenuHeight;
        const float fScreen = mpSet->GetVirtualSize().y;
        // A menu that would end at 620 on a screen 600 high moves up by 20. It may then cover the
        // combo box itself, a case ButtonPress has to handle.
        if (fBottom > fScreen)
            mvMenuPos.y -= fBottom - fScreen;

        // With every entry visible there is nothing to scroll, so the combo box takes the focus
        // and the slider stays hidden.
        if (GetItemNum() <= mlMaxItems)
        {
            mpSet->SetFocusedWidget(this);
            return;
        }
        mpSlider->SetEnabled(true);
        mpSlider->SetVisible(true);
        mpSlider->SetPosition(cVector3f(mvMenuPos.x + mvSize.x - 20 - ActiveWidth(mvGfxBorders[1]),
                                        mvMenuPos.y + 1, mvMenuPos.z + 0.2f));
        mpSlider->SetSize(cVector2f(20, mfMenuHeight - ActiveHeight(mvGfxBorders[1]) -
                                            ActiveHeight(mvGfxBorders[2])));
        // The slider gets the focus here, so it is SliderLostFocus rather than OnLostFocus that
        // notices when the focus goes elsewhere.
        mpSet->SetFocusedWidget(mpSlider);
    }

    void cWidgetComboBox::CloseMenu()
    {
        // A second call must do nothing: mpPrevAttention is null by then, and passing it on would
        // take the attention from whichever widget has it.
        if (!mbMenuOpen)
            return;
        mpSet->SetAttentionWidget(mpPrevAttention);
        mpPrevAttention = nullptr;
        mbMenuOpen = false;
        mpSlider->SetEnabled(false);
        mpSlider->SetVisible(false);
    }

    bool cWidgetComboBox::PointInMenu(const cVector3f& avLocal) const
    {
        return avLocal.x >= mvMenuPos.x && avLocal.x <= mvMenuPos.x + mvSize.x &&
               avLocal.y >= mvMenuPos.y && avLocal.y <= mvMenuPos.y + mfMenuHeight;
    }

    // An open menu reaches outside the widget's rectangle and may reach outside the clipping
    // parent, so the clip test applies only while it is closed and the menu area counts as inside.
    bool cWidgetComboBox::PointIsInside(const cVector2f& avPoint, bool abOnlyClipped)
    {
        if (!mbMenuOpen && !CheckPointInsideClippingParent(avPoint))
            return false;
        if (abOnlyClipped && !mbClipsGraphics)
            return true;
        const cVector3f vLocal = WorldToLocalPosition(cVector3f(avPoint.x, avPoint.y, 0));
        if (vLocal.x >= 0 && vLocal.x <= mvSize.x && vLocal.y >= 0 && vLocal.y <= mvSize.y)
            return true;
        return mbMenuOpen && PointInMenu(vLocal);
    }

    //------------------------------------------------------------------
    // Input

    bool cWidgetComboBox::ButtonPress(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        if (aData.mlVal != eGuiMouseButton_Left)
            return false;
        if (!mbMenuOpen)
        {
            OpenMenu();
            // The release that ends the opening click must not pick an entry. OnMouseUp ignores
            // releases until OnMouseDown has set this flag with the menu open.
            mbPressedDown = false;
            return true;
        }
        const cVector3f vLocal = WorldToLocalPosition(cVector3f(aData.mvPos.x, aData.mvPos.y, 0));
        // A menu moved up can lie over the button, so a press here may be meant for a row. It is
        // replayed as a press and release on the menu, which selects the highlighted entry.
        if (PointInMenu(vLocal))
        {
            bool bRet = OnMouseDown(aData);
            if (bRet)
                bRet = OnMouseUp(aData);
            return bRet;
        }
        CloseMenu();
        return true;
    }

    bool cWidgetComboBox::OnMouseMove(const cGuiMessageData& aData)
    {
        if (!mbMenuOpen || !mbMouseIsOver)
            return false;
        const cVector3f vLocal = WorldToLocalPosition(cVector3f(aData.mvPos.x, aData.mvPos.y, 0));
        if (vLocal.y <= mvMenuPos.y)
            return false;
        // The rightmost 20 units belong to the slider while it is enabled, the same width OpenMenu
        // gives it, and don't change the highlighted row.
        if (mpSlider->IsEnabled() && vLocal.x >= mvSize.x - 20)
            return false;
        int lRow = RowsIn(vLocal.y - (mvMenuPos.y + 2 + ActiveHeight(mvGfxCorners[0])),
                          mvDefaultFontSize.y + 2);
        if (lRow < 0)
            lRow = 0;
        // The row is counted from the top of the view, so the scroll offset turns it into an entry
        // index: row 3 with the first entry at 5 is entry 8. Positions past the last entry
        // highlight the last one.
        lRow += mlFirstItem;
        if (lRow >= GetItemNum())
            lRow = GetItemNum() - 1;
        mlMouseOverSelection = lRow;
        return true;
    }

    bool cWidgetComboBox::OnMouseDown(const cGuiMessageData& aData)
    {
        if (!mbMenuOpen)
            return false;
        mbPressedDown = true;
        if (aData.mlVal == eGuiMouseButton_WheelUp)
        {
            // The wheel goes through the slider instead of changing mlFirstItem, so the bar and
            // the list stay together; SliderMove takes over the new value.
            mpSlider->SetValue(mpSlider->GetValue() - mpSlider->GetButtonValueAdd());
        }
        else if (aData.mlVal == eGuiMouseButton_WheelDown)
        {
            mpSlider->SetValue(mpSlider->GetValue() + mpSlider->GetButtonValueAdd());
        }
        else
        {
            const cVector3f vLocal =
                WorldToLocalPosition(cVector3f(aData.mvPos.x, aData.mvPos.y, 0));
            // Only the height is tested. Closing here also makes the release that follows a no-op,
            // since OnMouseUp requires an open menu.
            if (vLocal.y < mvMenuPos.y || vLocal.y > mvMenuPos.y + mfMenuHeight)
                CloseMenu();
        }
        return true;
    }

    bool cWidgetComboBox::OnMouseUp(const cGuiMessageData& aData)
    {
        if (!mbMenuOpen || !mbPressedDown || aData.mlVal == eGuiMouseButton_WheelUp ||
            aData.mlVal == eGuiMouseButton_WheelDown)
            return false;
        const cVector3f vLocal = WorldToLocalPosition(cVector3f(aData.mvPos.x, aData.mvPos.y, 0));
        if (vLocal.y > mvMenuPos.y)
        {
            // Commits the row last highlighted by OnMouseMove, or the selection OpenMenu started
            // with if the pointer hasn't moved. Handlers of the selection message run while the
            // menu is still open.
            SetSelectedItem(mlMouseOverSelection, false, true);
            CloseMenu();
        }
        return true;
    }

    bool cWidgetComboBox::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool cWidgetComboBox::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool cWidgetComboBox::OnLostFocus(const cGuiMessageData& aData)
    {
        if (mbMenuOpen)
        {
            const cVector3f vLocal =
                WorldToLocalPosition(cVector3f(aData.mvPos.x, aData.mvPos.y, 0));
            // Focus can move to the slider within the menu, so a pointer still over the menu keeps
            // it open.
            if (!PointInMenu(vLocal))
                CloseMenu();
        }
        return false;
    }

    bool cWidgetComboBox::SliderMove(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        mlFirstItem = aData.mlVal;
        return true;
    }

    bool cWidgetComboBox::SliderLostFocus(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        (void)aData;
        // mbMouseIsOver covers the menu through PointIsInside, so clicking a row takes the focus
        // from the slider without closing the menu before the release arrives.
        if (mbMenuOpen && !mbMouseIsOver)
            CloseMenu();
        return false;
    }

    //------------------------------------------------------------------
    // Drawing

    void cWidgetComboBox::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        if (!mbMenuOpen)
            return;
        cGuiClipRegion* pPrev = mpSet->GetCurrentClipRegion();
        // The menu extends beyond the widget, so it is drawn under the set's base clip region to
        // avoid being cut off by a parent. The earlier region has to be restored for the widgets
        // drawn afterwards.
        mpSet->SetCurrentClipRegion(mpSet->GetBaseClipRegion());
        const cVector3f vMenu = GetGlobalPosition() + mvMenuPos;
        mpSet->DrawGfx(mpGfxBackground, vMenu, cVector2f(mvSize.x, mfMenuHeight), cColor(1, 1));
        DrawBordersAndCorners(nullptr, mvGfxBorders, mvGfxCorners, vMenu + cVector3f(0, 0, 0.2f),
                              cVector2f(mvSize.x, mfMenuHeight), false);
        mpSet->SetCurrentClipRegion(pPrev);
    }

    bool cWidgetComboBox::DrawText(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)apWidget;
        (void)aData;
        if (!mbMenuOpen)
            return false;
        cGuiClipRegion* pPrev = mpSet->GetCurrentClipRegion();
        mpSet->SetCurrentClipRegion(mpSet->GetBaseClipRegion());
        cVector3f vPos = GetGlobalPosition() + mvMenuPos + cVector3f(3, 2, 0.2f);
        // Stops at the end of the list or after mlMaxItems rows, whichever comes first. With 20
        // entries, 12 rows and the first row at 5, entries 5 to 16 are drawn.
        for (int i = mlFirstItem; i < GetItemNum() && i - mlFirstItem < mlMaxItems; ++i)
        {
            if (i == mlMouseOverSelection)
            {
                // Undoes the text's indent of 3 so the bar spans the full menu width, and sits 0.1
                // behind the text.
                mpSet->DrawGfx(mpGfxSelection, vPos + cVector3f(-3, 0, -0.1f),
                               cVector2f(mvSize.x, mvDefaultFontSize.y), cColor(1, 1));
                DrawDefaultTextHighlight(GetItemText(i), vPos, eFontAlign_Left);
            }
            else
            {
                DrawDefaultText(GetItemText(i), vPos, eFontAlign_Left);
            }
            // The step must match the row height used in UpdateProperties and OnMouseMove, or the
            // text drifts away from the highlighted row.
            vPos.y += mvDefaultFontSize.y + 2;
        }
        mpSet->SetCurrentClipRegion(pPrev);
        return true;
    }

} // namespace vyr
