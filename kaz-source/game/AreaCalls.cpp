// What the area kinds of the map layer call above it: the player, its states and helpers,
// the props and the HUD. The map folder includes only the core; these live beside the module
// setup, which knows every module.
#include "map/AreaCalls.h"

#include "core/KazBase.h"
#include "hud/EffectHandler.h"
#include "hud/InsanityHandler.h"
#include "hud/MessageHandler.h"
#include "hud/ScreenEffects.h"
#include "map/Area.h"
#include "map/Area_Ladder.h"
#include "map/CommentaryIcon.h"
#include "enemies/Enemy.h"
#include "player/PlayerHelpers.h"
#include "hud/Effect_PlayCommentary.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "props/Prop.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

void KazAreaShowMessage(const tWString& asText)
{
    if (gpBase && gpBase->mpMessageHandler)
        gpBase->mpMessageHandler->SetMessage(asText, 0);
}

bool KazAreaInsanityEventIsPossible()
{
    return gpBase && gpBase->mpInsanityHandler && gpBase->mpInsanityHandler->NewEventIsPossible();
}

void KazAreaStartInsanityEvent()
{
    if (gpBase && gpBase->mpInsanityHandler)
        gpBase->mpInsanityHandler->StartEvent();
}

void KazAreaShakeScreen(float afAmount, float afTime, float afFadeInTime, float afFadeOutTime)
{
    if (gpBase && gpBase->mpEffectHandler && gpBase->mpEffectHandler->GetShakeScreen())
        gpBase->mpEffectHandler->GetShakeScreen()->Start(afAmount, afTime, afFadeInTime,
                                                         afFadeOutTime);
}

void KazAreaStartCommentary(cKazCommentaryIcon* apIcon)
{
    // The commentary effect streams the recording and calls the icon back when it ends.
    if (apIcon == nullptr)
        return;
    Log("Commentary '%s' by '%s' started from icon %d (%s)\n", apIcon->msTopic.c_str(),
        apIcon->msTalker.c_str(), apIcon->GetID(), apIcon->msSoundFile.c_str());
    if (gpBase && gpBase->mpEffectHandler)
        gpBase->mpEffectHandler->GetPlayCommentary()->Start(apIcon->msTalker, apIcon->msTopic,
                                                            apIcon->msSoundFile, apIcon->GetID());
}

void KazAreaStopCommentary(cKazCommentaryIcon* apIcon)
{
    if (apIcon == nullptr)
        return;
    Log("Commentary stopped from icon %d\n", apIcon->GetID());
    if (gpBase && gpBase->mpEffectHandler)
        gpBase->mpEffectHandler->GetPlayCommentary()->Stop();
}
