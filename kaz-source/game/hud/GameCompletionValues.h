#pragma once
// The completion values the map counts with, read from the completion count module, and the
// kinds of entity each one belongs to. The game's set-up installs it; without a completion
// count module everything is worth 0 and no gain is shown.
#include "core/CompletionValues.h"

class cKazCompletionCountHandler;

class cKazGameCompletionValues final : public iKazCompletionValues
{
public:
    int GetQuestValue() const override;
    int GetEntityValue(iKazEntity* apEntity) const override;
    void ShowIncrease(float afPrevious, float afNew, float afDelay) override;

private:
    static cKazCompletionCountHandler* Count();
};
