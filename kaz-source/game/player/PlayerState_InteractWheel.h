#pragma once
// Turning a wheel with circles of the mouse: the last few mouse steps are kept, and when their
// directions go round (counterclockwise gives a positive turn) the length of this step's
// movement becomes the gain of speed; a wheel seen from its back turns the other way. Attack
// only lets go.
#include <list>

#include "player/PlayerState_InteractRotateBase.h"

class cKazPlayerState_InteractWheel_SaveData : public iKazPlayerState_InteractRotateBase_SaveData
{
    VYR_SERIALIZE_CLASS(cKazPlayerState_InteractWheel_SaveData)
};

class cKazPlayerState_InteractWheel : public iKazPlayerState_InteractRotateBase
{
public:
    explicit cKazPlayerState_InteractWheel(cKazPlayer* apPlayer);
    ~cKazPlayerState_InteractWheel() override;

    bool IsSaved() override { return false; }
    iKazPlayerState_SaveData* CreateSaveData() override;
    void RenderSolid(vyr::cRendererCallbackFunctions*) override {}

    void EnterRotateBase(eKazPlayerState aPrevState) override;
    void LeaveRotateBase(eKazPlayerState) override {}
    float GetSpeedAdd(vyr::cCamera* apCamera) override;
    void OnThrow() override {}

    // The gesture detector alone: the signed gain of speed for the history and the pin's side
    // (true: the pin points away from the viewer).
    static float CircularGesture(const std::list<vyr::cVector2f>& alstMouseAdds,
                                 const vyr::cVector2f& avMouseAdd, bool abPinAwayFromViewer);

    const std::list<vyr::cVector2f>& GetMouseAdds() const { return mlstMouseAdds; }

private:
    std::list<vyr::cVector2f> mlstMouseAdds;
};
