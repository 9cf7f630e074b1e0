/*
 * Plays a run of step sounds at an offset from the player. OnStart picks a random direction and
 * resets the counters, and each Update then either counts down the current gap or sounds one step,
 * scales the offset and gap for the next and ends the event when none are left.
 */
#include "hud/InsanityEvent_Steps.h"

#include "math/Math.h"
#include "resources/XmlDocument.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

using namespace vyr;

void cKazInstanityEvent_Steps::OnLoadData(cXmlElement* apElem)
{
    msSound = apElem->GetAttributeString("Sound", "");
    mfStepTime = apElem->GetAttributeFloat("StepTime", 1);
    mlStepNum = apElem->GetAttributeInt("StepNum", 0);
    mfDistance = apElem->GetAttributeFloat("Distance", 0);
    mfTimeMulPerStep = apElem->GetAttributeFloat("TimeMulPerStep", 0);
    mfDistanceMulPerStep = apElem->GetAttributeFloat("DistanceMulPerStep", 0);
}

void cKazInstanityEvent_Steps::OnStart()
{
    mvStepOffset =
        cMath::MatrixMul(cMath::MatrixRotateY(GetRandomAngle()), cVector3f(mfDistance, 0, 0));
    mfStepInterval = mfStepTime;
    mfCount = 0;
    mlStepsLeft = mlStepNum;
}

void cKazInstanityEvent_Steps::Update(float afTimeStep)
{
    if (mfCount > 0)
    {
        mfCount -= afTimeStep;
        return;
    }

    if (cWorld* pWorld = GetCurrentWorld())
        if (cSoundEntity* pSound = pWorld->CreateSoundEntity("insanity_step", msSound, true))
            pSound->SetPosition(GetPlayerCharacterPos() + mvStepOffset);

    // The gap is used before it is scaled: a step time of 1 and a factor of 0.5 give gaps of 1,
    // 0.5, 0.25.
    mfCount = mfStepInterval;
    mfStepInterval *= mfTimeMulPerStep;
    mvStepOffset = mvStepOffset * mfDistanceMulPerStep;
    // At least one step sounds.
    --mlStepsLeft;
    if (mlStepsLeft <= 0)
        mbOver = true;
}
