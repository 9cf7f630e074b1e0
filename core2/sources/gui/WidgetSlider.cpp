/*
 * Implements a slider with two arrow buttons and a draggable bar on either axis. The integer value
 * is the main state: UpdateBarProperties derives the bar's size, position and hit rectangle from
 * it. Mouse input on the track works the other way, moving the bar first, clamping it and then
 * reading the value back. Arrow buttons go through SetValue instead. In both directions a changed
 * value can be announced with a SliderMove message, and both rely on mfValueStep, the distance the
 * bar travels per unit of value.
 */
#include "gui/WidgetSlider.h"

#include <cmath>

#include "gui/GuiGfxElement.h"
#include "gui/GuiSkin.h"
#include "gui/WidgetButton.h"
#include "math/Math.h"

namespace vyr
{
    cWidgetSlider::cWidgetSlider(cGuiSet* apSet, cGuiSkin* apSkin,
                                 eWidgetSliderOrientation aOrientation)
        : iWidget(eWidgetType_Slider, apSet, apSkin), mOrientation(aOrientation), mbPressed(false),
          mfButtonSize(0), mlValue(0), mlMaxValue(10), mlButtonValueAdd(1), mlBarClickValueAdd(10),
          mlBarValueSize(1), mfValueStep(0), mvBarPos(0, 0, 0.2f), mvBarSize(0, 0), mfSlideSize(0),
          mBarRect(0, 0, 0, 0), mfMaxPos(0), mfMinPos(0), mvRelMousePos(0, 0),
          mpGfxButtonBackground(nullptr), mpGfxArrowUp(nullptr), mpGfxArrowDown(nullptr),
          mpGfxBackground(nullptr)
    {
        // Cleared before LoadGraphics, because OnLoadGraphics returns early without a skin and
        // UpdateBarProperties tests the corners for null.
        mvButtons[0] = mvButtons[1] = nullptr;
        for (int i = 0; i < 4; ++i)
            mvGfxBorders[i] = mvGfxCorners[i] = nullptr;
        LoadGraphics();
    }

    cWidgetSlider::~cWidgetSlider()
    {
        if (mpSet->IsDestroyingSet())
            return;
        for (cWidgetButton*& pButton : mvButtons)
        {
            if (pButton != nullptr)
                mpSet->DestroyWidget(pButton);
            pButton = nullptr;
        }
    }

    // Axis and SetAxis pick x or y by orientation, so the drag and clamp code is written once for
    // both directions.
    float cWidgetSlider::Axis(const cVector2f& avV) const
    {
        return mOrientation == eWidgetSliderOrientation_Horizontal ? avV.x : avV.y;
    }

    float cWidgetSlider::Axis(const cVector3f& avV) const
    {
        return mOrientation == eWidgetSliderOrientation_Horizontal ? avV.x : avV.y;
    }

    void cWidgetSlider::SetAxis(cVector3f& avV, float afX) const
    {
        if (mOrientation == eWidgetSliderOrientation_Horizontal)
            avV.x = afX;
        else
            avV.y = afX;
    }

    // Recomputes the complete bar geometry, so it has to run after a change to the value, the
    // range, the bar size or the widget's own size or position.
    void cWidgetSlider::UpdateBarProperties()
    {
        mfSlideSize = Axis(mvSize) - 2 * mfButtonSize;

        // The range 0 to mlMaxValue has mlMaxValue + 1 values, and the bar covers its share of
        // them. A slider 120 long with buttons of 10 leaves a track of 100; with a maximum of 9
        // and a bar value size of 1 the bar is 10 long.
        float fBarLength =
            mfSlideSize * (static_cast<float>(mlBarValueSize) / static_cast<float>(mlMaxValue + 1));
        cGuiGfxElement* pLU = mvGfxCorners[0];
        cGuiGfxElement* pLD = mvGfxCorners[3];
        const cVector2f vLU = pLU != nullptr ? pLU->GetActiveSize() : cVector2f(0, 0);
        const cVector2f vLD = pLD != nullptr ? pLD->GetActiveSize() : cVector2f(0, 0);
        const float fMinLength = mOrientation == eWidgetSliderOrientation_Horizontal
                                     ? vLU.x + vLD.x + 2
                                     : vLU.y + vLD.y + 2;
        // A large range would shrink the bar below its two corner graphics, so it keeps room for
        // both plus 2 units.
        if (fBarLength < fMinLength)
            fBarLength = fMinLength;

        if (mOrientation == eWidgetSliderOrientation_Horizontal)
            mvBarSize = cVector2f(fBarLength, mvSize.y);
        else
            mvBarSize = cVector2f(mvSize.x, fBarLength);

        // Only the track not covered by the bar is travel: (100 - 10) / 9 gives a step of 10. The
        // check avoids dividing by a maximum of 0.
        mfValueStep =
            mlMaxValue > 0 ? (mfSlideSize - fBarLength) / static_cast<float>(mlMaxValue) : 0;

        mvBarPos = cVector3f(0, 0, 0.2f);
        // The position is local and starts after the first button: value 3 with a step of 10 and a
        // button of 10 puts the bar at 40.
        SetAxis(mvBarPos, static_cast<float>(mlValue) * mfValueStep + mfButtonSize);

        const cVector3f& vGlobal = GetGlobalPosition();
        // The hit rectangle is in global coordinates, unlike mvBarPos, because OnMouseDown tests
        // it against the raw mouse position.
        mBarRect =
            cRect2f(vGlobal.x + mvBarPos.x, vGlobal.y + mvBarPos.y, mvBarSize.x, mvBarSize.y);
        // In the same example the bar stops at 100 and ends at 110, where the second button
        // begins.
        mfMaxPos = static_cast<float>(mlMaxValue) * mfValueStep + mfButtonSize;
        mfMinPos = mfButtonSize;
    }

    // Inverse of the placement in UpdateBarProperties. It leaves the bar where it is, so a drag
    // stays smooth between two values.
    void cWidgetSlider::ValueFromBarPosition()
    {
        // Without travel (a maximum of 0 or a bar filling the track) every position is 0;
        // dividing would turn an infinity or NaN into an int.
        int lValue = 0;
        if (mfValueStep > 0)
        {
            // Adding 0.5 before truncation rounds to the nearest value: with a step and button of
            // 10, a bar at 46 gives 4.1 and so 4, and one at 44 gives 3.9 and so 3.
            const double fValue = (Axis(mvBarPos) - mfButtonSize) / mfValueStep + 0.5;
            // The comparison is made in floating point, so a position too large for an int is
            // capped before any conversion.
            if (fValue >= static_cast<double>(mlMaxValue))
                lValue = mlMaxValue;
            else if (fValue > 0)
                lValue = static_cast<int>(fValue);
        }
        if (lValue > mlMaxValue)
            lValue = mlMaxValue;
        if (lValue < 0)
            lValue = 0;
        // The message goes out only when the value changes, not on each mouse move.
        if (lValue != mlValue)
        {
            mlValue = lValue;
            cGuiMessageData data;
            data.mlVal = mlValue;
            ProcessMessage(eGuiMessage_SliderMove, data);
        }
    }

    void cWidgetSlider::ClampBarAndMoveRect()
    {
        float fPos = Axis(mvBarPos);
        if (fPos > mfMaxPos)
            fPos = mfMaxPos;
        // The lower bound is applied last, so if there is no room to travel the bar rests against
        // the first button.
        if (fPos < mfMinPos)
            fPos = mfMinPos;
        SetAxis(mvBarPos, fPos);
        const cVector3f& vGlobal = GetGlobalPosition();
        // Only the sliding axis of the rectangle changes; its size and other coordinate stay
        // valid.
        if (mOrientation == eWidgetSliderOrientation_Horizontal)
            mBarRect.x = vGlobal.x + fPos;
        else
            mBarRect.y = vGlobal.y + fPos;
    }

    // Clamps before comparing, so a request beyond an end that is already reached changes nothing
    // and sends no message.
    void cWidgetSlider::SetValue(int alValue, bool abGenerateCallback)
    {
        if (alValue < 0)
            alValue = 0;
        if (alValue > mlMaxValue)
            alValue = mlMaxValue;
        if (alValue == mlValue)
            return;
        mlValue = alValue;
        if (abGenerateCallback)
        {
            cGuiMessageData data;
            data.mlVal = mlValue;
            ProcessMessage(eGuiMessage_SliderMove, data);
        }
        UpdateBarProperties();
    }

    void cWidgetSlider::SetMaxValue(int alMax)
    {
        if (alMax == mlMaxValue)
            return;
        if (alMax < 0)
            alMax = 0;
        mlMaxValue = alMax;
        if (mlBarValueSize > mlMaxValue)
            mlBarValueSize = mlMaxValue;
        UpdateBarProperties();
    }

    void cWidgetSlider::SetBarValueSize(int alSize)
    {
        if (alSize == mlBarValueSize)
            return;
        mlBarValueSize = alSize;
        // A bar covering mlMaxValue + 1 values already fills the track, so that is the upper
        // limit.
        if (mlBarValueSize > mlMaxValue + 1)
            mlBarValueSize = mlMaxValue + 1;
        UpdateBarProperties();
    }

    bool cWidgetSlider::ArrowButtonDown(iWidget* apWidget, const cGuiMessageData& aData)
    {
        (void)aData;
        // Stepping past either end is handled by the clamp in SetValue: from 0, a step of 1 down
        // asks for -1 and stays at 0.
        if (apWidget == mvButtons[0])
            SetValue(mlValue - mlButtonValueAdd, true);
        else if (apWidget == mvButtons[1])
            SetValue(mlValue + mlButtonValueAdd, true);
        return true;
    }

    void cWidgetSlider::OnLoadGraphics()
    {
        if (mpSkin == nullptr)
            return;
        mpGfxButtonBackground = mpSkin->GetGfx(eGuiSkinGfx_SliderHandleBackground);
        // Relies on the four border and the four corner entries being consecutive in the enum.
        // Corners 0 and 3 are the ones UpdateBarProperties measures.
        for (int i = 0; i < 4; ++i)
        {
            mvGfxBorders[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_SliderHandleBorderRight + i));
            mvGfxCorners[i] =
                mpSkin->GetGfx(static_cast<eGuiSkinGfx>(eGuiSkinGfx_SliderHandleCornerLU + i));
        }
        if (mOrientation == eWidgetSliderOrientation_Vertical)
        {
            mpGfxArrowUp = mpSkin->GetGfx(eGuiSkinGfx_SliderVertArrowUp);
            mpGfxArrowDown = mpSkin->GetGfx(eGuiSkinGfx_SliderVertArrowDown);
            mpGfxBackground = mpSkin->GetGfx(eGuiSkinGfx_SliderVertBackground);
        }
        else
        {
            mpGfxArrowUp = mpSkin->GetGfx(eGuiSkinGfx_SliderHoriArrowUp);
            mpGfxArrowDown = mpSkin->GetGfx(eGuiSkinGfx_SliderHoriArrowDown);
            mpGfxBackground = mpSkin->GetGfx(eGuiSkinGfx_SliderHoriBackground);
        }
        mfButtonSize = mpSkin->GetAttribute(eGuiSkinAttribute_SliderButtonSize).x;
    }

    void cWidgetSlider::OnChangeSize()
    {
        // The buttons do not exist before OnInit, which calls this method again once both are
        // created.
        if (mvButtons[0] == nullptr || mvButtons[1] == nullptr)
            return;
        if (mOrientation == eWidgetSliderOrientation_Horizontal)
        {
            mvButtons[0]->SetPosition(cVector3f(0, 0, 0.2f));
            mvButtons[0]->SetSize(cVector2f(mfButtonSize, mvSize.y));
            mvButtons[1]->SetPosition(cVector3f(mvSize.x - mfButtonSize, 0, 0.2f));
            mvButtons[1]->SetSize(cVector2f(mfButtonSize, mvSize.y));
        }
        else
        {
            mvButtons[0]->SetPosition(cVector3f(0, 0, 0.2f));
            mvButtons[0]->SetSize(cVector2f(mvSize.x, mfButtonSize));
            mvButtons[1]->SetPosition(cVector3f(0, mvSize.y - mfButtonSize, 0.2f));
            mvButtons[1]->SetSize(cVector2f(mvSize.x, mfButtonSize));
        }
        UpdateBarProperties();
    }

    void cWidgetSlider::OnChangePosition()
    {
        // The global hit rectangle would otherwise stay at the old place after a move.
        UpdateBarProperties();
    }

    void cWidgetSlider::OnInit()
    {
        for (int i = 0; i < 2; ++i)
        {
            mvButtons[i] = mpSet->CreateWidgetButton(cVector3f(0, 0, 0), cVector2f(0, 0),
                                                     tWString(), this, false, "");
            mvButtons[i]->SetImage(i == 0 ? mpGfxArrowUp : mpGfxArrowDown, false);
            // Bound to the press, so the value steps when the mouse goes down rather than on
            // release.
            mvButtons[i]->AddCallback(eGuiMessage_MouseDown, this, ArrowButtonDown_static_gui);
        }
        // Gives the new buttons their real size and place and computes the bar for the first time
        // with them present.
        OnChangeSize();
    }

    void cWidgetSlider::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        const cVector3f vGlobal = GetGlobalPosition();
        // The track is drawn between the buttons, and the bar goes on top at its local position.
        if (mOrientation == eWidgetSliderOrientation_Horizontal)
            mpSet->DrawGfx(mpGfxBackground, vGlobal + cVector3f(mfButtonSize, 0, 0.1f),
                           cVector2f(mvSize.x - 2 * mfButtonSize, mvSize.y));
        else
            mpSet->DrawGfx(mpGfxBackground, vGlobal + cVector3f(0, mfButtonSize, 0.1f),
                           cVector2f(mvSize.x, mvSize.y - 2 * mfButtonSize));

        DrawBordersAndCorners(mpGfxButtonBackground, mvGfxBorders, mvGfxCorners, vGlobal + mvBarPos,
                              mvBarSize, false);
    }

    bool cWidgetSlider::OnMouseMove(const cGuiMessageData& aData)
    {
        if (!mbPressed)
            return true;
        const cVector3f vLocal = WorldToLocalPosition(cVector3f(aData.mvPos.x, aData.mvPos.y, 0));
        // The stored grab offset keeps the bar from jumping to the pointer. A bar at 40 grabbed at
        // 43 stores -3, so a pointer at 60 puts it at 57.
        SetAxis(mvBarPos, Axis(vLocal) + Axis(mvRelMousePos));
        ClampBarAndMoveRect();
        ValueFromBarPosition();
        return true;
    }

    bool cWidgetSlider::OnMouseDown(const cGuiMessageData& aData)
    {
        // Wheel messages return before anything is grabbed or paged.
        if ((aData.mlVal & (eGuiMouseButton_WheelUp | eGuiMouseButton_WheelDown)) != 0)
            return false;

        const cVector3f vLocal = WorldToLocalPosition(cVector3f(aData.mvPos.x, aData.mvPos.y, 0));
        if (cMath::CheckPointInRectIntersection(aData.mvPos, mBarRect))
        {
            mbPressed = true;
            // Bar minus pointer, both local, to be added back on each move while pressed.
            mvRelMousePos = cVector2f(mvBarPos.x - vLocal.x, mvBarPos.y - vLocal.y);
            return true;
        }

        // A click on the track pages toward it.
        const float fStep = static_cast<float>(mlBarClickValueAdd) * mfValueStep;
        float fPos = Axis(mvBarPos);
        // A click at or past the bar's far end pages forward, any other one back. With a step of
        // 10 and a click amount of 2, a bar at 40 moves to 60. mbPressed stays false, so later
        // moves do not drag it.
        if (Axis(vLocal) >= fPos + Axis(mvBarSize))
            fPos += fStep;
        else
            fPos -= fStep;
        SetAxis(mvBarPos, fPos);
        ClampBarAndMoveRect();
        ValueFromBarPosition();
        return true;
    }

    bool cWidgetSlider::OnMouseUp(const cGuiMessageData& aData)
    {
        (void)aData;
        if (mbPressed)
        {
            mbPressed = false;
            // Snaps the bar to its value: dropped at 57 with a step and button of 10 it reads as 5
            // and settles at 60.
            UpdateBarProperties();
        }
        return true;
    }

    bool cWidgetSlider::OnLostFocus(const cGuiMessageData& aData)
    {
        (void)aData;
        // Ends the drag here too, or later mouse moves would still pull the bar after the focus
        // has gone.
        if (mbPressed)
        {
            mbPressed = false;
            UpdateBarProperties();
        }
        return false;
    }

    bool cWidgetSlider::OnMouseDoubleClick(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool cWidgetSlider::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }

    bool cWidgetSlider::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
} // namespace vyr
