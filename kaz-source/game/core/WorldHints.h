#pragma once
// What the world asks of the hint handler. Implemented by cKazHintHandler.
#include "system/SystemTypes.h"

class iKazWorldHints
{
public:
    virtual ~iKazWorldHints() = default;

    // The hint of that name with the text "Hints"/entry and the default display time.
    virtual void ShowHint(const vyr::tString& asName, const vyr::tString& asEntry) = 0;
};
