#pragma once
// The game's input module. It registers the actions with their default bindings, loads and
// saves the player's own, and once per logic step turns the actions into calls on the player,
// the screens and the GUI, by input state. A few actions work in every state: the screenshot,
// the render log and, in the menu-like states, keys and mouse passed to the GUI.
#include <initializer_list>
#include <list>
#include <vector>

#include "core/InputActions.h"
#include "core/InputControl.h"
#include "core/KazUpdateable.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cInput;
    class cViewport;
} // namespace vyr

class cKazPlayer;

class cKazInputHandler : public iKazUpdateable, public iKazInputControl
{
public:
    cKazInputHandler();
    ~cKazInputHandler() override;

    void OnStart() override;
    void OnPostRender(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override {}

    void LoadUserConfig() override;
    void SaveUserConfig() override;

    // Resets every action to its current state, so a key held across the change reports no
    // new press, and starts the look smoothing over.
    void ChangeState(eKazInputState aState) override;
    eKazInputState GetState() const { return mState; }

    void SetMouseSensitivity(float afX) { mfMouseSensitivity = afX; }
    float GetMouseSensitivity() const { return mfMouseSensitivity; }
    bool GetSmoothMouse() const { return mbSmoothMouse; }
    void SetSmoothMouse(bool abX) { mbSmoothMouse = abX; }
    bool GetInvertMouse() const override { return mbInvertMouse; }
    void SetInvertMouse(bool abX) { mbInvertMouse = abX; }

    bool CurrentStateSendsInputToGui();

    // Adds a look sample and gives the weighted average of the kept ones.
    vyr::cVector2f GetSmoothMousePos(const vyr::cVector2f& avPos);

    // The action table's queries, for the key menu and the pause message.
    void CreateActions();
    void CreateSubAction(vyr::cAction* apAction, const vyr::tString& asType, int alValue);
    const cKazAction* GetActionById(int alId) { return KazGetActionById(alId); }
    const cKazAction* GetActionByName(const vyr::tString& asName)
    {
        return KazGetActionByName(asName);
    }
    std::vector<const cKazAction*> GetActionsByCategory(eKazActionCategory aCategory)
    {
        return KazGetActionsByCategory(aCategory);
    }
    std::vector<const cKazInput*> GetDefaultInputsByActionId(int alId)
    {
        return KazGetDefaultInputsByActionId(alId);
    }
    vyr::tStringVec GetInputValueStrings(const vyr::tString& asText)
    {
        return KazGetInputValueStrings(asText);
    }
    vyr::tWString GetInputName(const vyr::tString& asActionName) override;

    // Pixels of one step's mouse motion to the look vector: scaled by the sensitivity and
    // rounded to whole pixels, then divided by the screen size.
    static vyr::cVector2f MouseMoveToLook(const vyr::cVector2l& avRel, float afSensitivity,
                                          const vyr::cVector2f& avScreenSize);
    // The weighted average of the samples, newest first: weight 1, then each older sample
    // the previous weight times afPrevMul.
    static vyr::cVector2f SmoothSamples(std::list<vyr::cVector2f>& alstSamples, int alMax,
                                        float afPrevMul, const vyr::cVector2f& avPos);

    // The extension as it may stand in a file name: letters and digits only, else "jpg".
    static vyr::tString SafeScreenShotExt(const vyr::tString& asExt);
    // Desktop in the home folder when there is one, else the home folder; ends in "/".
    static vyr::tWString ScreenShotFolder(const vyr::tWString& asHome);
    // The first "Morvane_Screenshot_<nnn>.<ext>" in the folder that names no existing file.
    static vyr::tWString ScreenShotPath(const vyr::tWString& asFolder, const vyr::tString& asExt);
    // Saves the frame buffer; the path it wrote, or empty when the save failed.
    vyr::tWString SaveScreenShot();

    // The per-state handlers call the player and the screens (InputHandler_Dispatch.cpp).
    void UpdateGlobalInput();
    void UpdateGameInput();
    void UpdateGamePlayerInput();
    void UpdateGameEffectInput();
    void UpdateGameMessageInput();
    void UpdateMainMenuInput();
    void UpdateInventoryInput();
    void UpdateJournalInput();
    void UpdateDebugInput();
    void UpdatePreMenuInput();
    void UpdateCreditsInput();
    void UpdateDemoEndInput();
    void UpdateLoadScreenInput();

    int GetMaxSmoothMousePos() const { return mlMaxSmoothMousePos; }
    float GetPrevSmoothMousePosMul() const { return mfPrevSmoothMousePosMul; }
    void SetSmoothing(int alMax, float afPrevMul)
    {
        mlMaxSmoothMousePos = alMax;
        mfPrevSmoothMousePosMul = afPrevMul;
    }
    const std::list<vyr::cVector2f>& GetMouseSamples() const { return mlstMousePos; }

private:
    // The map handler's viewport, whose render settings PrintInfo flags.
    vyr::cViewport* GetGameViewport();
    void SendMouseToGui();
    // True at the first of the actions found pressed; the later ones keep their press.
    bool AnyPressed(std::initializer_list<int> alIds);

    vyr::cGraphics* mpGraphics;
    vyr::cInput* mpInput;
    cKazPlayer* mpPlayer;
    eKazInputState mState;
    bool mbSmoothMouse;
    bool mbInvertMouse;
    float mfMouseSensitivity;
    int mlMaxSmoothMousePos;
    float mfPrevSmoothMousePosMul;
    std::list<vyr::cVector2f> mlstMousePos;
};
