#pragma once
// What the player asks of the message handler (hud/MessageHandler.h implements it): whether a
// pause message holds the game.
class iKazPauseMessage
{
public:
    virtual ~iKazPauseMessage() = default;

    virtual bool IsPauseMessageActive() const = 0;
};
