#pragma once
// A push or toggle button with centred text, an optional centred image and optional
// auto-repeat while held; announces clicks with eGuiMessage_ButtonPressed.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetButton : public iWidget
    {
    public:
        cWidgetButton(cGuiSet* apSet, cGuiSkin* apSkin);
        // Destroys its image when asked to.
        ~cWidgetButton() override;

        void SetImage(cGuiGfxElement* apImage, bool abDestroyImage = true);
        cGuiGfxElement* GetImage() const { return mpImage; }
        void SetToggleButton(bool abX) { mbToggleButton = abX; }
        bool IsToggleButton() const { return mbToggleButton; }
        // Toggle buttons only; with abGenerateCallback the press is announced.
        void SetPressed(bool abX, bool abGenerateCallback = true);
        bool IsPressed() const { return mbPressed; }
        // Repeats per second while held.
        void SetRepeatFreq(float afFreq);
        void SetRepeatActive(bool abX) { mbRepeatActive = abX; }

    protected:
        void OnLoadGraphics() override;
        void OnDraw(float afTimeStep, cGuiClipRegion* apClipRegion) override;
        void OnUpdate(float afTimeStep) override;
        bool OnMouseMove(const cGuiMessageData& aData) override;
        bool OnMouseDown(const cGuiMessageData& aData) override;
        bool OnMouseUp(const cGuiMessageData& aData) override;
        bool OnMouseDoubleClick(const cGuiMessageData& aData) override;
        bool OnMouseEnter(const cGuiMessageData& aData) override;
        bool OnMouseLeave(const cGuiMessageData& aData) override;

    private:
        bool mbPressed;
        bool mbToggleButton;
        cGuiGfxElement* mpImage;
        bool mbDestroyImage;
        float mfRepeatTime;
        bool mbRepeatActive;
        float mfRepeatPeriod;
        int mlRepeatCount;
        cGuiMessageData mLastMouseDownData;

        cGuiGfxElement* mpGfxBackgroundUp;
        cGuiGfxElement* mvGfxBordersUp[4];
        cGuiGfxElement* mvGfxCornersUp[4];
        cGuiGfxElement* mpGfxBackgroundDown;
        cGuiGfxElement* mvGfxBordersDown[4];
        cGuiGfxElement* mvGfxCornersDown[4];
    };
} // namespace vyr
