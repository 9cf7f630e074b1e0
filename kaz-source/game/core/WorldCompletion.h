#pragma once
// What the world asks of the completion count: the worth of a quest and of every entity that
// counts towards a map's completion, what an opened chest and a seen flashback add, and the
// display of a gain. Implemented by cKazCompletionCountHandler.
class iKazEntity;

class iKazWorldCompletion
{
public:
    virtual ~iKazWorldCompletion() = default;

    virtual int GetChestCompletionValue() const = 0;
    virtual int GetFlashbackCompletionValue() const = 0;
    virtual int GetQuestCompletionValue() const = 0;
    // A puzzle item, note, diary, chest or flashback area is worth its kind's value; any other
    // entity 0.
    virtual int GetEntityCompletionValue(iKazEntity* apEntity) const = 0;
    // The map's completed fraction before and after a gain.
    virtual void ShowCompletionIncrease(float afPrevious, float afNew, float afDelay) = 0;
};
