#pragma once
// "steps": footsteps around the player, each one nearer and sooner than the last when the
// factors are below 1, all from the same direction.
#include "hud/InsanityEvent.h"

class cKazInstanityEvent_Steps : public iKazInstanityEvent
{
public:
    void Update(float afTimeStep) override;
    void OnLoadData(vyr::cXmlElement* apElem) override;
    void OnStart() override;
    void OnExit() override {}

    int GetStepsLeft() const { return mlStepsLeft; }
    const vyr::cVector3f& GetStepOffset() const { return mvStepOffset; }

    vyr::tString msSound;
    float mfStepTime = 1;
    int mlStepNum = 0;
    float mfDistance = 0;
    float mfTimeMulPerStep = 0;
    float mfDistanceMulPerStep = 0;

private:
    vyr::cVector3f mvStepOffset = vyr::cVector3f(0);
    float mfStepInterval = 0;
    float mfCount = 0;
    int mlStepsLeft = 0;
};
