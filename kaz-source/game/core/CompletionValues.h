#pragma once
// What a map's completion count needs of the modules above the map: the worth of a quest and of
// every entity that counts towards completion, and the display of a gain. The game's set-up
// installs it; without one everything is worth 0 and no gain is shown.
class iKazEntity;

class iKazCompletionValues
{
public:
    virtual ~iKazCompletionValues() = default;

    virtual int GetQuestValue() const = 0;
    // A puzzle item, note, diary, chest or flashback area is worth its kind's value; any other
    // entity 0.
    virtual int GetEntityValue(iKazEntity* apEntity) const = 0;
    // The completed fraction before and after a gain.
    virtual void ShowIncrease(float afPrevious, float afNew, float afDelay) = 0;
};

// Null uninstalls. Not owned. The game's own is hud/GameCompletionValues.h.
void KazSetCompletionValues(iKazCompletionValues* apValues);
iKazCompletionValues* KazGetCompletionValues();
