#pragma once
// The intro screens before the main menu, from the pre-menu definition file: each section
// fades in from black, shows its picture and texts (and on one the gamma slider), and fades
// out; a section with texts or the gamma waits for Continue or the "Exit" action.
#include <vector>

#include "core/KazUpdateable.h"
#include "gui/GuiTypes.h"
#include "math/MathTypes.h"
#include "menu/MainMenuWindow.h"

namespace vyr
{
    class cGui;
    class cGuiGfxElement;
    class cGuiSet;
    class cViewport;
    class cWidgetButton;
    class cWidgetDummy;
    class cWidgetImage;
    class cWidgetLabel;
    class cWidgetSlider;
} // namespace vyr

class cKazPreMenuSection;

enum eKazPreMenuState
{
    eKazPreMenuState_Start,
    eKazPreMenuState_FadeIn,
    eKazPreMenuState_FadeOut,
    eKazPreMenuState_FastFadeOut,
    eKazPreMenuState_Show,
    eKazPreMenuState_Done,
};

class cKazPreMenu : public iKazUpdateable
{
public:
    cKazPreMenu();
    ~cKazPreMenu() override;

    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void OnEnterContainer(const vyr::tString& asOldContainer) override;
    void OnLeaveContainer(const vyr::tString& asNewContainer) override;
    // The intro's music pauses while the window has no input focus; once a map is loaded, the
    // map handler looks after the music.
    void AppGotInputFocus() override;
    void AppLostInputFocus() override;

    // The "Exit" action: the section fades out quickly.
    virtual void ButtonPressed();

    int GetState() const { return mlState; }
    int GetCurrentSection() const { return mlCurrentSection; }
    int GetSectionNum() const { return (int)mvSections.size(); }
    vyr::cWidgetButton* GetContinueButton() const { return mpContinueButton; }
    vyr::cWidgetSlider* GetGammaSlider() const { return mpGammaSlider; }
    vyr::cWidgetLabel* GetGammaLabel() const { return mpGammaLabel; }

private:
    void LoadPreMenuSections();
    void CreateContinueButton();
    void CreateGammaWidgets();
    void UpdateActions(float afTimeStep);
    void UpdateState();
    void NextSection();
    void SetGammaValueToInput(float afGamma, bool abSendMessage);

    bool Continue_Pressed(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazPreMenu, Continue_Pressed)
    bool Gamma_ChangeValue(vyr::iWidget* apWidget, const vyr::cGuiMessageData& aData);
    KAZ_GUI_TRAMPOLINE(cKazPreMenu, Gamma_ChangeValue)

    vyr::cGui* mpGui;
    vyr::cGuiSet* mpGuiSet;
    vyr::cViewport* mpViewport;
    vyr::cVector2f mvGuiSetSize;
    vyr::cVector2f mvGuiSetBaseSize;
    vyr::cVector2f mvGuiSetOffset;
    vyr::cVector3f mvBlackPos;
    vyr::cGuiGfxElement* mpBlackGfx;
    vyr::cGuiGfxElement* mpBackgroundGfx;
    std::vector<cKazPreMenuSection*> mvSections;
    cKazPreMenuSection* mpCurrentSection;
    int mlCurrentSection;
    int mlState;
    float mfFadeAlpha;
    float mfSectionTime;
    bool mbDone;
    std::vector<vyr::cWidgetLabel*> mvLabels;
    vyr::cWidgetButton* mpContinueButton;
    vyr::cWidgetDummy* mpGammaGroup;
    vyr::cWidgetImage* mpGammaImage;
    vyr::cWidgetLabel* mpGammaLabel;
    vyr::cWidgetSlider* mpGammaSlider;
    float mfGammaMin, mfGammaMax, mfGammaStep;
};
