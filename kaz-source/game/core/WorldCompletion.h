#pragma once
// What the world asks of the completion count: what an opened chest and a seen flashback add.
// Implemented by cKazCompletionCountHandler.

class iKazWorldCompletion
{
public:
    virtual int GetChestCompletionValue() = 0;
    virtual int GetFlashbackCompletionValue() = 0;
};
