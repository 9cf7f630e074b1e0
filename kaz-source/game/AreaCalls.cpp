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

namespace
{
    cKazPlayer* Player()
    {
        return gpBase ? gpBase->mpPlayer : nullptr;
    }
} // namespace

float KazAreaPlayerSanity()
{
    return Player() ? Player()->GetSanity() : 100;
}

void KazAreaShowMessage(const tWString& asText)
{
    if (gpBase && gpBase->mpMessageHandler)
        gpBase->mpMessageHandler->SetMessage(asText, 0);
}

void KazAreaStartFlashback(const tString& asFile, const tString& asCallback)
{
    // The flashback helper plays (or queues) it and runs the callback when it has finished.
    Log("Player flashback '%s' started, callback '%s'\n", asFile.c_str(), asCallback.c_str());
    if (gpBase && gpBase->mpPlayer)
        gpBase->mpPlayer->GetFlashback()->Start(asFile, asCallback);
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

void KazAreaDamagePlayer(float afAmount)
{
    if (Player())
        Player()->GiveDamage(afAmount, 1, eKazDamageType_BloodSplat, true, false);
}

void KazAreaShakeScreen(float afAmount, float afTime, float afFadeInTime, float afFadeOutTime)
{
    if (gpBase && gpBase->mpEffectHandler && gpBase->mpEffectHandler->GetShakeScreen())
        gpBase->mpEffectHandler->GetShakeScreen()->Start(afAmount, afTime, afFadeInTime,
                                                         afFadeOutTime);
}

bool KazAreaAllowBuoyancy(iPhysicsBody* apBody)
{
    return Player() == nullptr || Player()->GetCurrentStateData()->AllowBuoyancy(apBody);
}

bool KazAreaIsPlayerCharBody(iCharacterBody* apCharBody)
{
    return apCharBody && Player() && Player()->GetCharacterBody() == apCharBody;
}

bool KazAreaPlayerIsInWater()
{
    return Player() && Player()->mbIsInWater;
}

void KazAreaSetPlayerInWater(bool abInWater, float afSpeedMul, const tString* asStepSound)
{
    cKazPlayer* pPlayer = Player();
    if (pPlayer == nullptr)
        return;
    pPlayer->mbIsInWater = abInWater;
    if (!abInWater)
        return;
    pPlayer->mfWaterSpeedMul = afSpeedMul;
    if (asStepSound)
        pPlayer->msWaterStepSound = *asStepSound;
}

void KazAreaSetEnemyInWater(iCharacterBody* apCharBody, bool abInWater, float afSurfaceY,
                            cSurfaceData* apSurfaceData)
{
    // The enemy loader makes the enemy its character body's user data.
    iKazEnemy* pEnemy = apCharBody ? static_cast<iKazEnemy*>(apCharBody->GetUserData()) : nullptr;
    if (pEnemy == nullptr)
        return;
    if (!abInWater)
    {
        pEnemy->mbInLiquid = false;
        return;
    }
    if (pEnemy->mbInLiquid)
        return;
    pEnemy->mbInLiquid = true;
    pEnemy->mfLiquidSurfaceHeight = afSurfaceY;
    pEnemy->mpLiquidSurfaceData = apSurfaceData;
}

void KazAreaOnAttachBodyToStickyArea(iPhysicsBody* apBody)
{
    if (Player())
        Player()->GetCurrentStateData()->OnAttachBodyToStickyArea(apBody);
}

bool KazAreaEntityIsProp(iKazEntity* apEntity)
{
    return apEntity && apEntity->GetEntityType() == eKazEntityType_Prop;
}

iPhysicsBody* KazAreaPropBodyFromID(iKazEntity* apProp, int alBodyID)
{
    return KazAreaEntityIsProp(apProp) ? static_cast<iKazProp*>(apProp)->GetBodyFromID(alBodyID)
                                       : nullptr;
}

iPhysicsBody* KazAreaPropMainBody(iKazEntity* apProp)
{
    return KazAreaEntityIsProp(apProp) ? static_cast<iKazProp*>(apProp)->GetMainBody() : nullptr;
}

iCharacterBody* KazAreaPlayerCharBody()
{
    return Player() ? Player()->GetCharacterBody() : nullptr;
}

void KazAreaStartLadder(cKazArea_Ladder* apLadder, const cVector3f& avStartPos)
{
    if (Player() == nullptr)
        return;
    cKazPlayerStateVars::mpLadder = apLadder;
    cKazPlayerStateVars::mvLadderStartPos = avStartPos;
    Player()->ChangeState(eKazPlayerState_Ladder);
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
