#pragma once
// What the world asks of the message handler: the timed message line, the pausing question and
// whether one holds the game.
// Implemented by cKazMessageHandler.
#include "system/SystemTypes.h"

// The answer of a yes/no pause message; its owner keeps it alive while the message shows.
class iKazMessageCallback
{
public:
    virtual void OnPress(bool abYes) = 0;
};

class iKazWorldMessages
{
public:
    virtual ~iKazWorldMessages() = default;

    // afTime 0: the text's own reading time.
    virtual void SetMessage(const vyr::tWString& asText, float afTime) = 0;
    // Pauses the map; with abYesNo the callback hears the answer.
    virtual void StartPauseMessage(const vyr::tWString& asText, bool abYesNo,
                                   iKazMessageCallback* apCallback) = 0;
    virtual bool IsPauseMessageActive() const = 0;
};

// The translated text of the category and entry shown for its reading time; nothing without a
// message handler.
void KazShowGameMessage(const vyr::tString& asCategory, const vyr::tString& asEntry);
