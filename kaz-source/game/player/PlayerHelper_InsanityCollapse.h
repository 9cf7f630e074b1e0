#pragma once
// Sanity below zero: the player faints, the camera sinks and tilts, the world sounds muffle,
// a sleep loop plays; after the sleep time the player wakes with a set sanity and stands up.
#include "player/PlayerHelper.h"

namespace vyr
{
    class cSoundEntry;
}

class cKazPlayerInsanityCollapse : public iKazPlayerHelper
{
public:
    explicit cKazPlayerInsanityCollapse(cKazPlayer* apPlayer);

    void Update(float afTimeStep) override;
    void Reset() override;

    void Start();
    void Stop();
    bool IsActive() const { return mbActive; }

    bool mbActive;
    int mlState;
    float mfHeightAddGoal;
    float mfHeightAddCollapseSpeed;
    float mfHeightAddAwakeSpeed;
    float mfRollCollapseSpeed;
    float mfSleepTime;
    float mfSleepSpeedMul;
    float mfWakeUpSpeedMul;
    vyr::tString msStartSound;
    vyr::tString msAwakenSound;
    vyr::tString msSleepLoopSound;
    float mfSleepLoopSoundVolume;
    vyr::tString msSleepRandomSound;
    float mfSleepRandomMinTime;
    float mfSleepRandomMaxTime;
    float mfAwakenSanity;
    float mfHeightAdd;
    float mfRoll;
    float mfT;
    float mfRandomSoundCount;
    vyr::cSoundEntry* mpSleepLoopSound;
    int mlSleepLoopSoundID;
    // Starts asked for, running or not.
    int mlStarts;
};
