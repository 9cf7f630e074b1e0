/*
 * Shows children through a clipped window that can be scrolled with optional bars. Changes to
 * children, size or sliders merely set flags; OnUpdate then measures the content, adjusts the bars
 * and applies the slider values as the scroll amount. The sliders therefore hold the scroll
 * position, and code that wants to scroll sets them. Because the bars are children of the frame
 * too, they are kept out of the measuring and out of the scrolling.
 */
#include "gui/WidgetFrame.h"

#include <algorithm>
#include <cmath>

#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetSlider.h"

namespace vyr
{
    namespace
    {
        constexpr float kScrollBarWidth = 18;

        // floor(x + 0.5) as an int, held inside the int range; NaN gives 0.
        int RoundToInt(float afX)
        {
            // Works in double, where the int limits are exact, whereas a float can't hold
            // 2147483647. Halves go upwards: 2.5 gives 3 and -2.5 gives -2.
            const double fRounded = std::floor(static_cast<double>(afX) + 0.5);
            // NaN is the one value that differs from itself. It has to be caught before the cast,
            // which is undefined for NaN and for values outside the int range.
            if (!(fRounded == fRounded))
                return 0;
            if (fRounded >= 2147483647.0)
                return 2147483647;
            if (fRounded <= -2147483647.0)
                return -2147483647;
            return static_cast<int>(fRounded);
        }
    } // namespace

    cWidgetFrame::cWidgetFrame(cGuiSet* apSet, cGuiSkin* apSkin, bool abHScrollBar,
                               bool abVScrollBar)
        : iWidget(eWidgetType_Frame, apSet, apSkin), mbDrawFrame(false), mbDrawBackground(false),
          mfBackgroundZ(-0.5f), mBackgroundColor(1, 1), mpGfxBackground(nullptr),
          mvContentMax(-999999.875f, -999999.875f, -999999.875f), mpHorizontalSlider(nullptr),
          mpVerticalSlider(nullptr), mbUpdateScrollBars(true), mbSliderMoved(true)
    {
        // Children are cut off at the frame's edges, which scrolling content depends on.
        mbClipsGraphics = true;
        for (int i = 0; i < 4; ++i)
            mvGfxBorders[i] = mvGfxCorners[i] = nullptr;

        if (abHScrollBar)
        {
            mpHorizontalSlider =
                mpSet->CreateWidgetSlider(eWidgetSliderOrientation_Horizontal, cVector3f(0, 0, 0),
                                          cVector2f(0, kScrollBarWidth), 0, this, "");
            // The bar is a child of the frame, so without this it would move away with the content
            // it scrolls.
            mpHorizontalSlider->SetAffectedByScroll(false);
            mpHorizontalSlider->AddCallback(eGuiMessage_SliderMove, this, OnSliderMove_static_gui);
            // Bars start hidden; UpdateScrollBar shows one once content reaches outside the view.
            mpHorizontalSlider->SetVisible(false);
            mpHorizontalSlider->SetEnabled(false);
        }
        if (abVScrollBar)
        {
            mpVerticalSlider =
                mpSet->CreateWidgetSlider(eWidgetSliderOrientation_Vertical, cVector3f(0, 0, 0),
                                          cVector2f(kScrollBarWidth, 0), 0, this, "");
            mpVerticalSlider->SetAffectedByScroll(false);
            mpVerticalSlider->AddCallback(eGuiMessage_SliderMove, this, OnSliderMove_static_gui);
            mpVerticalSlider->SetVisible(false);
            mpVerticalSlider->SetEnabled(false);
        }
        mbUpdateScrollBars = true;
        mbSliderMoved = true;
    }

    cWidgetFrame::~cWidgetFrame()
    {
        // The bars are destroyed here only when the frame goes on its own, not while the whole set
        // is going.
        if (mpSet->IsDestroyingSet())
            return;
        if (mpHorizontalSlider != nullptr)
            mpSet->DestroyWidget(mpHorizontalSlider);
        if (mpVerticalSlider != nullptr)
            mpSet->DestroyWidget(mpVerticalSlider);
    }

    // Moves the sliders rather than the scroll amount, which OnUpdate takes from them. A direction
    // without a bar ignores its coordinate.
    void cWidgetFrame::ScrollToPosition(const cVector2f& avPos)
    {
        if (mpHorizontalSlider != nullptr)
            mpHorizontalSlider->SetValue(RoundToInt(avPos.x), true);
        if (mpVerticalSlider != nullptr)
            mpVerticalSlider->SetValue(RoundToInt(avPos.y), true);
    }

    bool cWidgetFrame::OnSliderMove(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)aData;
        // Just notes the movement; OnUpdate reads both values in one go.
        if (apWidget == mpHorizontalSlider || apWidget == mpVerticalSlider)
            mbSliderMoved = true;
        return true;
    }

    void cWidgetFrame::OnAttachChild(iWidget* apChild)
    {
        (void)apChild;
        mbUpdateScrollBars = true;
    }

    void cWidgetFrame::OnRemoveChild(iWidget* apChild)
    {
        (void)apChild;
        mbUpdateScrollBars = true;
    }

    void cWidgetFrame::OnChildUpdate(iWidget* apChild)
    {
        (void)apChild;
        mbUpdateScrollBars = true;
    }

    void cWidgetFrame::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mpGfxBackground = mpSkin->GetGfx(eGuiSkinGfx_FrameBackground);
        for (int i = 0; i < 4; ++i)
        {
            mvGfxBorders[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_FrameBorderRight + i));
            mvGfxCorners[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_FrameCornerLU + i));
        }
    }

    void cWidgetFrame::OnChangeSize()
    {
        if (mpHorizontalSlider != nullptr)
        {
            float fWidth = mvSize.x;
            // A visible bar in the other direction takes the shared corner, so this one is
            // shortened: 200 becomes 182. The result depends on which bars are visible at the time
            // of the call.
            if (mpVerticalSlider != nullptr && mpVerticalSlider->IsVisible())
                fWidth -= kScrollBarWidth;
            mpHorizontalSlider->SetSize(cVector2f(fWidth, kScrollBarWidth));
            mpHorizontalSlider->SetPosition(cVector3f(0, mvSize.y - kScrollBarWidth, 0.7f));
        }
        if (mpVerticalSlider != nullptr)
        {
            float fHeight = mvSize.y;
            if (mpHorizontalSlider != nullptr && mpHorizontalSlider->IsVisible())
                fHeight -= kScrollBarWidth;
            mpVerticalSlider->SetSize(cVector2f(kScrollBarWidth, fHeight));
            mpVerticalSlider->SetPosition(cVector3f(mvSize.x - kScrollBarWidth, 0, 0.7f));
        }
        // The new size may hide or reveal content, so the need for bars is worked out again.
        mbUpdateScrollBars = true;
    }

    // Sets up one bar from the content extent, the view size and the current scroll along its
    // direction. The caller decides whether each bar is needed.
    void cWidgetFrame::UpdateScrollBar(cWidgetSlider* apSlider, cWidgetSlider* apOther, bool abNeed,
                                       bool abOtherNeed, float afContentMax, float afSize,
                                       float afScroll, bool abVertical)
    {
        const float fOverflow = afContentMax - afSize;
        float fRange = fOverflow;
        // The other bar covers a strip of the view, so the range grows by its thickness to let the
        // last content scroll clear of it. Content of 500 in a view of 200 overflows by 300, and a
        // needed bar of 18 makes that 318.
        if (abOtherNeed && apOther != nullptr)
            fRange += abVertical ? apOther->GetSize().y : apOther->GetSize().x;

        apSlider->SetMaxValue(RoundToInt(fRange) + 1);
        // An empty or negative content extent has no share to show: the bar takes all.
        const float fShare = afContentMax > 0 ? afSize * fOverflow / afContentMax : afSize;
        // For content of 500 in a view of 200 the bar size is 200 * 300 / 500 = 120.
        apSlider->SetBarValueSize(RoundToInt(fShare));
        apSlider->SetButtonValueAdd(RoundToInt(0.1f * afSize));
        // Reads the size back from the slider, so a click on the bar moves by whatever size the
        // slider holds.
        apSlider->SetBarClickValueAdd(apSlider->GetBarValueSize());
        if (abNeed)
        {
            // Content that fits (no range) but is scrolled away pulls back to the start; the
            // next update then finds that nothing overflows and hides the bar.
            float fLimit = fRange > 0 && fRange < afScroll ? fRange : afScroll;
            if (fRange <= 0)
                fLimit = 0;
            // Compares rounded values, since the slider holds whole numbers and a fraction alone
            // should not trigger a move. A scroll of 400 with a range of 318 is pulled back to
            // 318, while a scroll of 100 stays.
            if (RoundToInt(afScroll) > RoundToInt(fLimit))
            {
                apSlider->SetValue(RoundToInt(fLimit), true);
                // OnUpdate cleared this flag before calling, so setting it again has the content
                // measured once more at the new position.
                mbUpdateScrollBars = true;
            }
        }
        else
        {
            // A bar that isn't needed returns to the start before it is hidden, so no offset is
            // left behind in it.
            apSlider->SetValue(0, true);
        }
        apSlider->SetEnabled(abNeed);
        apSlider->SetVisible(abNeed);
    }

    void cWidgetFrame::OnUpdate(float afTimeStep)
    {
        (void)afTimeStep;
        cVector3f vScroll = mvScrollAmount;

        // While the frame is hidden the flag stays set, and the work is done at the first update
        // after it is shown.
        if (mbUpdateScrollBars && (mpHorizontalSlider != nullptr || mpVerticalSlider != nullptr) &&
            IsVisible())
        {
            // Cleared before the work, not after, because UpdateScrollBar may ask for another
            // pass.
            mbUpdateScrollBars = false;
            bool bNeedH = false;
            bool bNeedV = false;
            float fRight = -999999;
            float fBottom = -999999;
            for (iWidget* pChild : mlstChildren)
            {
                // Counting the bars would make them part of the content they measure, and hidden
                // children take up no room.
                if (pChild == mpHorizontalSlider || pChild == mpVerticalSlider ||
                    !pChild->IsVisible())
                    continue;
                const cVector3f& vPos = pChild->GetLocalPosition();
                const cVector2f& vSize = pChild->GetSize();
                // A bar is needed when a child crosses either edge of the part now in view.
                // Content left behind by scrolling counts as well, so the bar stays while the view
                // is scrolled away from it.
                if (vPos.x < vScroll.x || vPos.x + vSize.x > vScroll.x + mvSize.x)
                    bNeedH = true;
                if (vPos.y < vScroll.y || vPos.y + vSize.y > vScroll.y + mvSize.y)
                    bNeedV = true;
                fRight = std::max(fRight, vPos.x + vSize.x);
                fBottom = std::max(fBottom, vPos.y + vSize.y);
            }
            mvContentMax.x = fRight;
            mvContentMax.y = fBottom;

            if (mpHorizontalSlider != nullptr)
                UpdateScrollBar(mpHorizontalSlider, mpVerticalSlider, bNeedH, bNeedV,
                                mvContentMax.x, mvSize.x, vScroll.x, false);
            if (mpVerticalSlider != nullptr)
                UpdateScrollBar(mpVerticalSlider, mpHorizontalSlider, bNeedV, bNeedH,
                                mvContentMax.y, mvSize.y, vScroll.y, true);
        }

        // Runs after the bars are adjusted, so a value pulled back above takes effect in the same
        // update. A direction without a slider keeps its current scroll.
        if (mbSliderMoved)
        {
            mbSliderMoved = false;
            if (mpHorizontalSlider != nullptr)
                vScroll.x = static_cast<float>(mpHorizontalSlider->GetValue());
            if (mpVerticalSlider != nullptr)
                vScroll.y = static_cast<float>(mpVerticalSlider->GetValue());
        }
        SetScrollAmount(vScroll);
    }

    bool cWidgetFrame::OnMouseDown(const cGuiMessageData& aData)
    {
        if ((aData.mlVal & (eGuiMouseButton_Left | eGuiMouseButton_Right)) != 0)
            return true;
        // Without a visible vertical bar there is nothing for the wheel to move, and the message
        // is reported as not handled.
        if (mpVerticalSlider == nullptr || !mpVerticalSlider->IsVisible())
            return false;
        // One wheel notch counts as three button steps. UpdateScrollBar makes a step a tenth of
        // the view, so a height of 200 scrolls by 60.
        const int lStep = 3 * mpVerticalSlider->GetButtonValueAdd();
        int lValue = mpVerticalSlider->GetValue();
        if (aData.mlVal == eGuiMouseButton_WheelUp)
            lValue -= lStep;
        else if (aData.mlVal == eGuiMouseButton_WheelDown)
            lValue += lStep;
        else
            return true;
        // A step of zero leaves the value as it is, and the slider isn't touched.
        if (lValue != mpVerticalSlider->GetValue())
            mpVerticalSlider->SetValue(lValue, true);
        return true;
    }

    bool cWidgetFrame::OnMouseMove(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetFrame::OnMouseUp(const cGuiMessageData& aData)
    {
        (void)aData;
        return true;
    }

    bool cWidgetFrame::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool cWidgetFrame::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    void cWidgetFrame::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        if (!mbDrawFrame)
            return;
        // The frame is drawn around the widget, not inside it, so it takes no room from the
        // content. With corners of 4 by 4, a width of 100 is drawn from -4 and 108 wide.
        const cVector2f vLU =
            mvGfxCorners[0] != nullptr ? mvGfxCorners[0]->GetActiveSize() : cVector2f(0, 0);
        const cVector2f vRD =
            mvGfxCorners[2] != nullptr ? mvGfxCorners[2]->GetActiveSize() : cVector2f(0, 0);
        const cVector3f vGlobal = GetGlobalPosition();
        DrawBordersAndCorners(nullptr, mvGfxBorders, mvGfxCorners,
                              cVector3f(vGlobal.x - vLU.x, vGlobal.y - vLU.y, vGlobal.z),
                              cVector2f(mvSize.x + vLU.x + vRD.x, mvSize.y + vLU.y + vRD.y), false);
    }

    void cWidgetFrame::OnDrawAfterClip(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        // The background's depth is relative to the frame, and the initial -0.5 puts it behind the
        // children.
        if (mbDrawBackground)
            mpSet->DrawGfx(mpGfxBackground, GetGlobalPosition() + cVector3f(0, 0, mfBackgroundZ),
                           mvSize, mBackgroundColor);
    }
} // namespace vyr
