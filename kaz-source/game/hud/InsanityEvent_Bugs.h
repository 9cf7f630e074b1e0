#pragma once
// "bugs": bugs that crawl in from the screen edges, wander and swarm towards the centre, and
// fade away when the time is up.
#include <vector>

#include "hud/InsanityEvent.h"

namespace vyr
{
    class cGuiGfxElement;
    class cSoundEntry;
} // namespace vyr

class cKazInstanityEvent_Bugs_Bug
{
public:
    vyr::cVector2f mvPos = vyr::cVector2f(0);
    vyr::cVector2f mvVel = vyr::cVector2f(0);
    float mfSizeMul = 1;
    float mfAngle = 0;
    float mfAlpha = 0;
};

class cKazInstanityEvent_Bugs : public iKazInstanityEvent
{
public:
    void Update(float afTimeStep) override;
    void OnDraw(float afFrameTime) override;
    // A negative bug count is refused.
    void OnLoadData(vyr::cXmlElement* apElem) override;
    void OnStart() override;
    void OnExit() override;

    const std::vector<cKazInstanityEvent_Bugs_Bug>& GetBugs() const { return mvBugs; }
    float GetTimeLeft() const { return mfTimeLeft; }

    vyr::tString msBugImage;
    int mlNumOfBugs = 10;
    float mfMinSizeMul = 1;
    float mfMaxSizeMul = 1;
    float mfWanderCircleDist = 1;
    float mfWanderCircleRadius = 1;
    float mfSwarmPointMul = 1;
    float mfMaxSpeed = 1;
    vyr::tString msLoopSound;
    float mfSoundVolume = 1;
    float mfDuration = 5;

private:
    vyr::cGuiGfxElement* mpBugImage = nullptr;
    std::vector<cKazInstanityEvent_Bugs_Bug> mvBugs;
    vyr::cSoundEntry* mpSoundEntry = nullptr;
    int mlSoundEntryId = -1;
    float mfTimeLeft = 0;
};
