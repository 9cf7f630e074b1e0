/*
 * Holds short debug texts in a list shared by adding and ageing: new ones enter at the front, and
 * each update takes its time step from every entry and drops those that run out.
 */
#include "core/DebugHandler.h"

cKazDebugHandler::cKazDebugHandler() : iKazUpdateable("KazDebugHandler") {}

cKazDebugHandler::~cKazDebugHandler() {}

void cKazDebugHandler::AddMessage(const vyr::tWString& asText, bool abCheckForDuplicates)
{
    if (!mbShowDebugMessages)
        return;
    if (abCheckForDuplicates)
    {
        for (const cKazDebugMessage& message : mlstMessages)
            if (message.msText == asText)
                return;
    }
    mlstMessages.push_front(cKazDebugMessage{asText, 4.0f});
    // One entry goes in per call, so removing one is enough.
    if (mlstMessages.size() > 100)
        mlstMessages.pop_back();
}

void cKazDebugHandler::Update(float afTimeStep)
{
    for (auto it = mlstMessages.begin(); it != mlstMessages.end();)
    {
        it->mfCount -= afTimeStep;
        if (it->mfCount <= 0)
            it = mlstMessages.erase(it);
        else
            ++it;
    }
}
