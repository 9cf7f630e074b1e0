#pragma once
// Text on one line, or in word-wrapped rows that scroll slowly when they do not fit; with
// alignment, a limit on the characters shown, sizing to the text and an optional
// background. A label never consumes mouse input.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetLabel : public iWidget
    {
    public:
        cWidgetLabel(cGuiSet* apSet, cGuiSkin* apSkin);

        void SetTextAlign(eFontAlign aAlign) { mTextAlign = aAlign; }
        eFontAlign GetTextAlign() const { return mTextAlign; }
        void SetWordWrap(bool abX) { mbWordWrap = abX; }
        bool GetWordWrap() const { return mbWordWrap; }
        void SetDrawBackground(bool abX) { mbDrawBackground = abX; }
        void SetBackgroundColor(const cColor& aColor) { mBackgroundColor = aColor; }
        void SetScrollSpeed(float afX) { mfScrollSpeed = afX; }
        void SetScrollWaitTime(float afX) { mfScrollWaitTime = afX; }
        // How far wrapped text has scrolled up; 0 shows its start.
        void SetScrollOffset(float afX) { mfScrollOffset = afX; }
        float GetScrollOffset() const { return mfScrollOffset; }
        float GetTextHeight() const { return mfTextHeight; }
        // Negative: all characters.
        void SetMaxTextLength(int alLength) { mlMaxTextLength = alLength; }
        void SetAutogenerateSize(bool abX);
        void SetDefaultFontSize(const cVector2f& avSize) override;

    protected:
        void OnLoadGraphics() override;
        void OnChangeText() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        void OnDrawAfterClip(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        void OnUpdate(float afTimeStep) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;

    private:
        void DrawText(float afTimeStep, cGuiClipRegion* apClipRegion);

        eFontAlign mTextAlign;
        bool mbWordWrap;
        float mfTextHeight;
        float mfScrollOffset;
        float mfScrollSpeed;
        float mfScrollWaitCount;
        float mfScrollWaitTime;
        bool mbScrollDown;
        cGuiGfxElement* mpGfxBackground;
        bool mbDrawBackground;
        cColor mBackgroundColor;
        int mlMaxTextLength;
        bool mbAutogenerateSize;
    };
} // namespace vyr
