/*
 * Looks up a translated text and hands it to the message handler with time 0; without an engine,
 * nothing happens.
 */
#include "core/WorldMessages.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "resources/Resources.h"

void KazShowGameMessage(const vyr::tString& asCategory, const vyr::tString& asEntry)
{
    if (gpBase->mpEngine)
        gpBase->mWorldHooks.mpMessages->SetMessage(
            gpBase->mpEngine->GetResources()->Translate(asCategory, asEntry), 0);
}
