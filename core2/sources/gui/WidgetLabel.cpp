#include "gui/WidgetLabel.h"

#include "graphics/FontData.h"
#include "gui/GuiSet.h"
#include "gui/GuiSkin.h"
#include "system/String.h"

namespace vyr
{
    cWidgetLabel::cWidgetLabel(cGuiSet* apSet, cGuiSkin* apSkin)
        : iWidget(eWidgetType_Label, apSet, apSkin), mTextAlign(eFontAlign_Left), mbWordWrap(false),
          mfTextHeight(0), mfScrollOffset(0), mfScrollSpeed(1.0f), mfScrollWaitCount(0),
          mfScrollWaitTime(1.0f), mbScrollDown(true), mpGfxBackground(nullptr),
          mbDrawBackground(false), mBackgroundColor(1, 1), mlMaxTextLength(-1),
          mbAutogenerateSize(false)
    {
        LoadGraphics();
    }

    void cWidgetLabel::SetAutogenerateSize(bool abX)
    {
        if (abX == mbAutogenerateSize)
            return;
        mbAutogenerateSize = abX;
        OnChangeText();
    }

    void cWidgetLabel::SetDefaultFontSize(const cVector2f& avSize)
    {
        mvDefaultFontSize = avSize;
        OnChangeText();
    }

    void cWidgetLabel::OnLoadGraphics()
    {
        mpGfxBackground = mpSkin != nullptr ? mpSkin->GetGfx(eGuiSkinGfx_FrameBackground) : nullptr;
    }

    void cWidgetLabel::OnChangeText()
    {
        mfScrollWaitCount = mfScrollWaitTime;
        mfScrollOffset = 0;
        mbScrollDown = true;
        if (mbAutogenerateSize && mpDefaultFontType != nullptr)
        {
            SetSize(cVector2f(mpDefaultFontType->GetLength(mvDefaultFontSize, msText.c_str()),
                              mvDefaultFontSize.y));
        }
    }

    void cWidgetLabel::OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        if (mbDrawBackground)
        {
            mpSet->DrawGfx(mpGfxBackground, GetGlobalPosition() - cVector3f(2, 2, 0.001f),
                           mvSize + cVector2f(4, 4), mBackgroundColor);
        }
        if (!mbClipsGraphics)
            DrawText(afTimeStep, apClipRegion);
    }

    void cWidgetLabel::OnDrawAfterClip(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        if (mbClipsGraphics)
            DrawText(afTimeStep, apClipRegion);
    }

    void cWidgetLabel::DrawText(float afTimeStep, cGuiClipRegion* apClipRegion)
    {
        (void)afTimeStep;
        (void)apClipRegion;
        if (mpDefaultFontType == nullptr)
            return;

        float fX = 0;
        if (mTextAlign == eFontAlign_Right)
            fX = mvSize.x;
        else if (mTextAlign == eFontAlign_Center)
            fX = 0.5f * mvSize.x;
        const cColor color = IsEnabled() ? mDefaultFontColor : cColor(0.5f, 0.5f, 0.5f, 1);
        const cVector3f vGlobal = GetGlobalPosition();

        if (!mbWordWrap)
        {
            const int lLength = static_cast<int>(msText.size());
            const tWString sText = mlMaxTextLength < 0 || mlMaxTextLength >= lLength
                                       ? msText
                                       : cString::SubW(msText, 0, mlMaxTextLength);
            DrawDefaultText(sText, vGlobal + cVector3f(fX, 0, 0), mTextAlign, color);
            return;
        }

        const float fRowHeight = mvDefaultFontSize.y + 2;
        tWStringVec vRows;
        mpDefaultFontType->GetWordWrapRows(mvSize.x, fRowHeight, mvDefaultFontSize, msText, &vRows);
        mfTextHeight = (fRowHeight - 1) * static_cast<float>(vRows.size());

        float fY = 0;
        int lCount = 0;
        for (const tWString& sRow : vRows)
        {
            tWString sDrawn = sRow;
            bool bLast = false;
            const int lRowLength = static_cast<int>(sRow.size());
            if (mlMaxTextLength >= 0 && lCount + lRowLength > mlMaxTextLength)
            {
                sDrawn = cString::SubW(sRow, 0, mlMaxTextLength - lCount);
                bLast = true;
            }
            lCount += static_cast<int>(sDrawn.size());
            DrawDefaultText(sDrawn, vGlobal + cVector3f(fX, fY - mfScrollOffset, 0), mTextAlign,
                            color);
            fY += fRowHeight;
            if (bLast)
                break;
        }
    }

    void cWidgetLabel::OnUpdate(float afTimeStep)
    {
        if (!mbWordWrap)
            return;
        mfScrollWaitCount -= afTimeStep;
        if (mfScrollWaitCount >= 0)
            return;
        const float fStep = afTimeStep * mfScrollSpeed;
        if (mbScrollDown)
        {
            if (mfScrollOffset + mvSize.y + fStep > mfTextHeight)
                mbScrollDown = false;
            else
                mfScrollOffset += fStep;
        }
        else
        {
            if (mfScrollOffset - fStep < 0)
                mbScrollDown = true;
            else
                mfScrollOffset -= fStep;
        }
    }

    bool cWidgetLabel::OnMouseMove(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
    bool cWidgetLabel::OnMouseDown(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
    bool cWidgetLabel::OnMouseUp(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
    bool cWidgetLabel::OnMouseEnter(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
    bool cWidgetLabel::OnMouseLeave(const cGuiMessageData& aData)
    {
        (void)aData;
        return false;
    }
} // namespace vyr
