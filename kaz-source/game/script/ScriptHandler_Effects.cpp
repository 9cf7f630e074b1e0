// cKazScriptHandler: screen fades, flashes, shakes and the driven post effects; the emotion flash
// and the voice queue; the insanity events; and the player's spawn particle system.
#include "core/KazBase.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_EmotionFlash.h"
#include "hud/Effect_PlayVoice.h"
#include "hud/InsanityHandler.h"
#include "map/Entity.h"
#include "physics/PhysicsBody.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"

using namespace vyr;

// Registers the script-side effect functions and implements them as thin forwards to three places
// reached through gpBase: the effect handler, the insanity handler and the player. Effects() is
// the common entry to the first, from which each method picks one effect object and starts, fades
// or queries it. The effects keep their own state, so scripts start something with one call and
// poll or stop it with another. Real work happens only in placing a voice, turning a fade time
// into a speed and checking a callback name.
void KazAddScriptFuncs_Effects(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    aTable.Add(46, "void FadeIn(float afTime)", &H::FadeIn);
    aTable.Add(47, "void FadeOut(float afTime)", &H::FadeOut);
    aTable.Add(48, "void FadeImageTrailTo(float afAmount, float afSpeed)", &H::FadeImageTrailTo);
    aTable.Add(49, "void FadeSepiaColorTo(float afAmount, float afSpeed)", &H::FadeSepiaColorTo);
    aTable.Add(50, "void FadeRadialBlurTo(float afSize, float afSpeed)", &H::FadeRadialBlurTo);
    aTable.Add(51, "void SetRadialBlurStartDist(float afStartDist)", &H::SetRadialBlurStartDist);
    aTable.Add(52, "void StartEffectFlash(float afFadeIn, float afWhite, float afFadeOut)",
               &H::StartEffectFlash);
    aTable.Add(53,
               "void StartEffectEmotionFlash(string &in asTextCat, string &in asTextEntry, "
               "string &in asSound)",
               &H::StartEffectEmotionFlash);
    // Adjacent literals are joined with nothing between them, so the space ending a piece matters:
    // without the one after "string &in" the type would run into asTextCat.
    aTable.Add(54,
               "void AddEffectVoice(string &in asVoiceFile, string &in asEffectFile, string &in "
               "asTextCat, string &in asTextEntry, bool abUsePostion,  string &in asPosEnitity, "
               "float afMinDistance, float afMaxDistance)",
               &H::AddEffectVoice);
    aTable.Add(55, "void StopAllEffectVoices(float afFadeOutTime)", &H::StopAllEffectVoices);
    aTable.Add(56, "bool GetEffectVoiceActive()", &H::GetEffectVoiceActive);
    aTable.Add(57, "void SetEffectVoiceOverCallback(string &in asFunc)",
               &H::SetEffectVoiceOverCallback);
    aTable.Add(58,
               "void StartScreenShake(float afAmount, float afTime, float afFadeInTime,float "
               "afFadeOutTime)",
               &H::StartScreenShake);
    aTable.Add(59, "bool GetFlashbackIsActive()", &H::GetFlashbackIsActive);
    aTable.Add(60, "void SetInsanitySetEnabled(string &in asSet, bool abX)",
               &H::SetInsanitySetEnabled);
    aTable.Add(61, "void StartRandomInsanityEvent()", &H::StartRandomInsanityEvent);
    aTable.Add(62, "bool InsanityEventIsActive()", &H::InsanityEventIsActive);
    aTable.Add(63, "void StartPlayerSpawnPS(string &in asSPSFile)", &H::StartPlayerSpawnPS);
    aTable.Add(64, "void StopPlayerSpawnPS()", &H::StopPlayerSpawnPS);
}

namespace
{
    // Reads the handler afresh on each call instead of caching it, so a replaced handler is picked
    // up. Both gpBase and its effect handler have to exist before a script calls in.
    cKazEffectHandler* Effects()
    {
        return gpBase->mpEffectHandler;
    }

    bool KazPlayerFlashbackIsActive()
    {
        // The player is tested first and && stops there if it is null, so the answer is false
        // while there is no player.
        return gpBase->mpPlayer && gpBase->mpPlayer->GetFlashback()->IsActive();
    }

    void KazPlayerSpawnPSStart(const tString& asFile)
    {
        gpBase->mpPlayer->GetSpawnPS()->Start(asFile);
    }

    void KazPlayerSpawnPSStop()
    {
        gpBase->mpPlayer->GetSpawnPS()->Stop();
    }
} // namespace

void cKazScriptHandler::FadeIn(float afTime)
{
    Effects()->GetFade()->FadeIn(afTime);
}

void cKazScriptHandler::FadeOut(float afTime)
{
    Effects()->GetFade()->FadeOut(afTime);
}

// The second argument is a speed, not a duration as in FadeIn and FadeOut; the sepia and radial
// blur fades follow the same pattern.
void cKazScriptHandler::FadeImageTrailTo(float afAmount, float afSpeed)
{
    Effects()->GetImageTrail()->FadeTo(afAmount, afSpeed);
}

void cKazScriptHandler::FadeSepiaColorTo(float afAmount, float afSpeed)
{
    Effects()->GetSepiaColor()->FadeTo(afAmount, afSpeed);
}

void cKazScriptHandler::FadeRadialBlurTo(float afSize, float afSpeed)
{
    Effects()->GetRadialBlur()->FadeTo(afSize, afSpeed);
}

// Acts on the same radial blur object as FadeRadialBlurTo, but the fade call carries no start
// distance, so a script that wants a particular one sets it here separately.
void cKazScriptHandler::SetRadialBlurStartDist(float afStartDist)
{
    Effects()->GetRadialBlur()->SetBlurStartDist(afStartDist);
}

void cKazScriptHandler::StartEffectFlash(float afFadeIn, float afWhite, float afFadeOut)
{
    Effects()->GetFlash()->Start(afFadeIn, afWhite, afFadeOut);
}

void cKazScriptHandler::StartEffectEmotionFlash(const tString& asTextCat,
                                                const tString& asTextEntry, const tString& asSound)
{
    Effects()->GetEmotionFlash()->Start(asTextCat, asTextEntry, asSound);
}

void cKazScriptHandler::AddEffectVoice(const tString& asVoiceFile, const tString& asEffectFile,
                                       const tString& asTextCat, const tString& asTextEntry,
                                       bool abUsePostion, const tString& asPosEnitity,
                                       float afMinDistance, float afMaxDistance)
{
    // Starts at the origin, and this value is still passed on when no position is wanted. The
    // entity name is looked up only if abUsePostion is true, so otherwise it is ignored.
    cVector3f vPos(0);
    if (abUsePostion)
    {
        // A missing entity or one without a body leaves the line at the origin.
        iKazEntity* pEntity = GetEntity(asPosEnitity, eKazEntityType_LastEnum, -1);
        // The order of the tests matters: the pointer, then the count, then the body itself. An
        // entity with 0 bodies stops at the second test, so GetBody(0) is not called on it. Only
        // the first body supplies the position, read once at this moment; this method does not
        // follow the entity afterwards.
        if (pEntity && pEntity->GetBodyNum() > 0 && pEntity->GetBody(0))
            vPos = pEntity->GetBody(0)->GetWorldPosition();
    }
    // The flag is forwarded as the script gave it, even if the lookup found nothing, so the voice
    // is still added as a positioned one. The two distances are passed along unchecked.
    Effects()->GetPlayVoice()->AddVoice(asVoiceFile, asEffectFile, asTextCat, asTextEntry,
                                        abUsePostion, vPos, afMinDistance, afMaxDistance);
}

// Scripts give a duration but the voice queue wants a speed, hence the reciprocal: 2 seconds
// becomes 0.5 and 0.5 seconds becomes 2, so a shorter time means a faster fade.
void cKazScriptHandler::StopAllEffectVoices(float afFadeOutTime)
{
    // 0 gives an infinite speed, which ends the lines at once.
    Effects()->GetPlayVoice()->StopVoices(1.0f / afFadeOutTime);
}

bool cKazScriptHandler::GetEffectVoiceActive()
{
    return Effects()->GetPlayVoice()->mbActive;
}

void cKazScriptHandler::SetEffectVoiceOverCallback(const tString& asFunc)
{
    // Checked before anything is stored, so a rejected name leaves the earlier callback in place.
    // The second argument is this function's script name and should match it if the function is
    // renamed.
    if (!CheckCallbackName(asFunc, "SetEffectVoiceOverCallback"))
        return;
    // There is one callback for the whole voice queue, not one per voice; a later call replaces
    // the earlier name.
    Effects()->GetPlayVoice()->msVoiceOverCallback = asFunc;
}

void cKazScriptHandler::StartScreenShake(float afAmount, float afTime, float afFadeInTime,
                                         float afFadeOutTime)
{
    Effects()->GetShakeScreen()->Start(afAmount, afTime, afFadeInTime, afFadeOutTime);
}

bool cKazScriptHandler::GetFlashbackIsActive()
{
    return KazPlayerFlashbackIsActive();
}

// One script function covers both directions, since the handler has separate calls for enabling
// and disabling a set.
void cKazScriptHandler::SetInsanitySetEnabled(const tString& asSet, bool abX)
{
    if (abX)
        gpBase->mpInsanityHandler->EnableSet(asSet);
    else
        gpBase->mpInsanityHandler->DisableSet(asSet);
}

// The script neither names the event nor gets a result back; InsanityEventIsActive is how it can
// ask afterwards whether one is running.
void cKazScriptHandler::StartRandomInsanityEvent()
{
    gpBase->mpInsanityHandler->StartEvent();
}

bool cKazScriptHandler::InsanityEventIsActive()
{
    return gpBase->mpInsanityHandler->EventIsActive();
}

void cKazScriptHandler::StartPlayerSpawnPS(const tString& asSPSFile)
{
    KazPlayerSpawnPSStart(asSPSFile);
}

// Needs no file name, because start and stop both reach the single spawn effect object obtained
// from the player.
void cKazScriptHandler::StopPlayerSpawnPS()
{
    KazPlayerSpawnPSStop();
}
