#pragma once
// What the insanity areas ask of the insanity handler. Implemented by cKazInsanityHandler.

class iKazWorldInsanity
{
public:
    virtual ~iKazWorldInsanity() = default;

    virtual bool NewEventIsPossible() = 0;
    virtual void StartEvent() = 0;
};
