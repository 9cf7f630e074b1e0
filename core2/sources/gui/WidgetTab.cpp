/*
 * Pairs a clickable label with a page that holds the tab's content. OnInit builds both widgets
 * from measurements and graphics owned by the tab frame, so the frame must outlive its tabs.
 * SetOnTop switches the page on or off and shifts the label, while SetLabelPosX lets the frame lay
 * out the label row. Children added to the tab are passed on to the page once it exists. Both
 * pointers stay null until OnInit has run, which is why the other methods test them first.
 */
#include "gui/WidgetTab.h"

#include <algorithm>

#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetTabFrame.h"
#include "gui/WidgetTabLabel.h"

namespace vyr
{
    namespace
    {
        // A graphic the skin does not supply counts as zero size, so the layout sums need no null
        // checks.
        cVector2f ActiveSize(cGuiGfxElement* apGfx)
        {
            return apGfx != nullptr ? apGfx->GetActiveSize() : cVector2f(0, 0);
        }
    } // namespace

    cWidgetTab::cWidgetTab(cWidgetTabFrame* apFrame)
        : iWidget(eWidgetType_Tab, apFrame->GetSet(), apFrame->GetSet()->GetSkin()),
          mpFrame(apFrame), mbOnTop(false), mpLabel(nullptr), mpPage(nullptr)
    {
        LoadGraphics();
    }

    cWidgetTab::~cWidgetTab()
    {
        // While the whole set is being torn down, the label and page are left to it; destroying
        // them here is for a tab removed on its own.
        if (mpSet == nullptr || mpSet->IsDestroyingSet())
            return;
        if (mpLabel != nullptr)
            mpSet->DestroyWidget(mpLabel);
        if (mpPage != nullptr)
            mpSet->DestroyWidget(mpPage);
    }

    void cWidgetTab::OnInit()
    {
        const float fLabelHeight = mpFrame->GetLabelHeight();
        const float fActive = mpFrame->GetLabelActiveOffset();
        mpLabel = mpSet->CreateWidgetTabLabel(cVector3f(0, 0, 0), cVector2f(0, fLabelHeight),
                                              msText, nullptr, "");
        // The label adds padding and border widths to its width only when it knows its tab, so
        // SetTab has to come before the size update.
        mpLabel->SetTab(this);
        mpLabel->UpdateSize();

        const cVector2f vLU = ActiveSize(mpFrame->GetPageGfx(4));
        const cVector2f vRU = ActiveSize(mpFrame->GetPageGfx(5));
        const cVector2f vRD = ActiveSize(mpFrame->GetPageGfx(6));
        const float fBorderW = vRU.x + vLU.x;
        const float fBorderH = vRD.y + vLU.y;
        // The page gets what remains after borders and label row. For a 400 by 300 tab with 4 by 4
        // corners, label height 20 and active offset 2, that is 400 - 8 = 392 wide and 300 - (20 +
        // 2 + 8) = 270 high.
        mpPage = mpSet->CreateWidgetFrame(
            cVector3f(0, 0, 0),
            cVector2f(mvSize.x - fBorderW, mvSize.y - (fLabelHeight + fActive + fBorderH)), false,
            nullptr, mpFrame->GetHorizontalScrollEnabled(), mpFrame->GetVerticalScrollEnabled(),
            "");
        mpPage->SetClipsGraphics(true);

        // The base version is called directly because these two belong to the tab itself, not to
        // the page.
        iWidget::AttachChild(mpLabel);
        iWidget::AttachChild(mpPage);
        mpLabel->SetPosition(cVector3f(0, 0, 0.1f));
        mpPage->SetPosition(cVector3f(vLU.x, fLabelHeight + fActive, 0));
        // A new tab starts with its page hidden and disabled until the frame raises it. This also
        // replaces the label's y of 0 with the inactive offset.
        SetOnTop(false);
    }

    // Only the page is hidden for an inactive tab; the label has to stay so that it can be
    // clicked. The label's y becomes the negated offset, so an active offset of 3 gives -3, while
    // x and z keep the values set by the row layout and OnInit.
    void cWidgetTab::SetOnTop(bool abX)
    {
        mbOnTop = abX;
        if (mpLabel != nullptr)
        {
            const cVector3f& vPos = mpLabel->GetLocalPosition();
            const float fY =
                abX ? -mpFrame->GetLabelActiveOffset() : -mpFrame->GetLabelInactiveOffset();
            mpLabel->SetPosition(cVector3f(vPos.x, fY, vPos.z));
        }
        if (mpPage != nullptr)
        {
            mpPage->SetEnabled(abX);
            mpPage->SetVisible(abX);
        }
    }

    void cWidgetTab::SetLabelPosX(float afX)
    {
        if (mpLabel == nullptr)
            return;
        const cVector3f& vPos = mpLabel->GetLocalPosition();
        mpLabel->SetPosition(cVector3f(afX, vPos.y, vPos.z));
    }

    void cWidgetTab::SetIcon(cGuiGfxElement* apIcon)
    {
        if (mpLabel == nullptr)
            return;
        // The label's width includes its icon, so it has to be measured again after a change.
        mpLabel->SetIcon(apIcon);
        mpLabel->UpdateSize();
    }

    void cWidgetTab::AttachChild(iWidget* apChild)
    {
        // The label, the page, and anything attached before the page exists go on the tab itself;
        // other widgets become children of the page and share its visibility.
        if (apChild == mpLabel || apChild == mpPage || mpPage == nullptr)
            iWidget::AttachChild(apChild);
        else
            mpPage->AttachChild(apChild);
    }

    void cWidgetTab::RemoveChild(iWidget* apChild)
    {
        // Mirrors AttachChild by looking at who really holds the child, so one attached before the
        // page existed is still found on the tab.
        if (std::find(mlstChildren.begin(), mlstChildren.end(), apChild) != mlstChildren.end() ||
            mpPage == nullptr)
            iWidget::RemoveChild(apChild);
        else
            mpPage->RemoveChild(apChild);
    }

    bool cWidgetTab::PointIsInside(const cVector2f& avPoint, bool abOnlyClipped)
    {
        // Tabs are given the frame's full size and lie on top of each other, so testing the tab's
        // own rectangle would also claim points over its siblings' labels. The page and label
        // rectangles are tested instead. Edges count as inside: x 10 with width 20 covers 10 to
        // 30.
        if (!CheckPointInsideClippingParent(avPoint))
            return false;
        if (abOnlyClipped && !mbClipsGraphics)
            return true;
        auto Inside = [&avPoint](iWidget* apWidget)
        {
            const cVector3f& vPos = apWidget->GetGlobalPosition();
            const cVector2f& vSize = apWidget->GetSize();
            return avPoint.x >= vPos.x && avPoint.x <= vPos.x + vSize.x && avPoint.y >= vPos.y &&
                   avPoint.y <= vPos.y + vSize.y;
        };
        if (mpPage != nullptr && Inside(mpPage))
            return true;
        return mpLabel != nullptr && mpLabel->IsVisible() && Inside(mpLabel);
    }

    void cWidgetTab::OnChangeText()
    {
        // Text set before OnInit is not lost, since OnInit creates the label with msText.
        if (mpLabel != nullptr)
            mpLabel->SetText(msText);
    }

    void cWidgetTab::OnChangeSize()
    {
        // A size change before OnInit has nothing to lay out; OnInit works from mvSize itself.
        if (mpLabel == nullptr || mpPage == nullptr)
            return;
        const float fLabelHeight = mpFrame->GetLabelHeight();
        const float fActive = mpFrame->GetLabelActiveOffset();
        mpLabel->SetPosition(cVector3f(0, fActive, 0.1f));
        mpPage->SetPosition(cVector3f(0, fLabelHeight - 4 + fActive, 0.1f));
        mpPage->SetSize(cVector2f(mvSize.x, mvSize.y - (fLabelHeight + fActive)));
    }

    void cWidgetTab::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        if (mpPage == nullptr)
            return;
        // The border graphics come from the frame but are placed around the page's rectangle, not
        // the tab's, which leaves the label row uncovered.
        DrawBordersAndCorners(mpFrame->GetPageBackground(), mpFrame->GetPageBorders(),
                              mpFrame->GetPageCorners(), mpPage->GetGlobalPosition(),
                              mpPage->GetSize(), true);
    }
} // namespace vyr
