// cKazScriptHandler: GUI sounds, preloading, particle systems and sound entities at entities or at
// the player, music through the music handler's priorities, and the global fades of the world
// sounds. Sound entities and particle systems live in the current map's world; without a map the
// world functions do nothing.
#include <cmath>

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "hud/MusicHandler.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Lets level scripts start, fade and stop sounds, music and particle systems. World sounds and
    // particle systems are created under a name the script chooses and are found again by that
    // name, so one must exist before it can be faded or stopped. The functions that work on them
    // fetch the world through this helper on each call and keep no pointer to it, because the
    // current map can change in between. GUI sounds, preloading, music and the global fades go
    // straight to their handlers and do not ask for a world. Sound entities and the sound handler
    // take fade speeds, so times in seconds are converted first.
    cWorld* CurrentWorld()
    {
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        return pMap ? pMap->GetWorld() : nullptr;
    }

    // Reached through the engine and not through the map, so callers can use it with no map
    // loaded. The pointers on the way are not tested: the engine and its sound system must exist
    // before a script calls in.
    cSoundHandler* SoundHandler()
    {
        return gpBase->mpEngine->GetSound()->GetSoundHandler();
    }

    // A fade time as a speed; 0 (and below) is no fade.
    float FadeSpeed(float afTime)
    {
        // The test for 0 avoids a division by zero. A time of 4 seconds gives 0.25 per second; a
        // negative time gives a negative speed, which callers catch by testing for a speed of 0 or
        // less.
        return afTime == 0 ? 0 : 1.0f / afTime;
    }

    // Where the player's body stands; the origin while the player has none.
    cVector3f PlayerBodyPosition()
    {
        // Only the body may be missing; the player object itself must exist.
        iCharacterBody* pBody = gpBase->mpPlayer->GetCharacterBody();
        return pBody ? pBody->GetPosition() : cVector3f(0);
    }

    // The speed of a global fade from the script's layer (id 0) to the goal within the time.
    float GlobalFadeSpeed(cMultipleSettingsHandler& aLayers, float afDest, float afTime)
    {
        // No time means a jump: at 1000 per second, going from 1 to 0 takes a thousandth of a
        // second. This also keeps zero out of the division below.
        if (afTime <= 0)
            return 1000;
        // The layer may not exist, for instance after a fade back to 1 has dropped it. It then
        // counts as 1, the value at which the sounds are unchanged.
        cMultipleSettingsHandler::cGSEntry* pEntry = aLayers.GetEntry(0, false);
        const float fCurrent = pEntry ? pEntry->mfVal : 1;
        // Starts from the layer's present value, so a fade begun partway through another still
        // takes the time asked for. From 1 to 0.25 in 3 seconds is 0.25 per second; fabs keeps the
        // speed positive for fades in either direction.
        return std::fabs(afDest - fCurrent) / afTime;
    }
} // namespace

// Each declaration must list its parameters in the order of the C++ method it is paired with.
// Number 65 stands apart; the rest run from 129 to 140.
void KazAddScriptFuncs_Sound(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    aTable.Add(65, "void PlayGuiSound(string &in asSoundFile, float afVolume)", &H::PlayGuiSound);
    aTable.Add(129, "void PreloadParticleSystem(string& asPSFile)", &H::PreloadParticleSystem);
    aTable.Add(130, "void PreloadSound(string& asSoundFile)", &H::PreloadSound);
    aTable.Add(131,
               "void CreateParticleSystemAtEntity(string &in asPSName, string &in asPSFile, "
               "string &in asEntity, bool abSavePS)",
               &H::CreateParticleSystemAtEntity);
    aTable.Add(132,
               "void CreateParticleSystemAtEntityExt(\tstring &in asPSName, string &in asPSFile, "
               "string &in asEntity, bool abSavePS, float afR, float afG, float afB, float afA, "
               "bool abFadeAtDistance, float afFadeMinEnd, float afFadeMinStart, "
               "float afFadeMaxStart, float afFadeMaxEnd)",
               &H::CreateParticleSystemAtEntityExt);
    aTable.Add(133, "void DestroyParticleSystem(string &in asName)", &H::DestroyParticleSystem);
    aTable.Add(134,
               "void PlaySoundAtEntity(string &in asSoundName, string &in asSoundFile, "
               "string &in asEntity, float afFadeSpeed, bool abSaveSound)",
               &H::PlaySoundAtEntity);
    aTable.Add(135, "void FadeInSound(string& asSoundName, float afFadeTime, bool abPlayStart)",
               &H::FadeInSound);
    aTable.Add(136, "void StopSound(string &in asSoundName, float afFadeTime)", &H::StopSound);
    aTable.Add(137,
               "void PlayMusic(string &in asMusicFile, bool abLoop, float afVolume, "
               "float afFadeTime, int alPrio, bool abResume)",
               &H::PlayMusic);
    aTable.Add(138, "void StopMusic(float afFadeTime, int alPrio)", &H::StopMusic);
    aTable.Add(139, "void FadeGlobalSoundVolume(float afDestVolume, float afTime)",
               &H::FadeGlobalSoundVolume);
    aTable.Add(140, "void FadeGlobalSoundSpeed(float afDestSpeed, float afTime)",
               &H::FadeGlobalSoundSpeed);
}

void cKazScriptHandler::PlayGuiSound(const tString& asSoundFile, float afVolume)
{
    const tString sExt = cString::ToLowerCase(cString::GetFileExt(asSoundFile));
    // The extension picks the route. "click.ogg" is played directly as a sound file, while
    // "click.snt" and a bare "click" go through the sound data helper below. Lower-casing makes
    // "CLICK.SNT" take the same route as "click.snt".
    if (!sExt.empty() && sExt != "snt")
    {
        SoundHandler()->PlayGui(asSoundFile, false, afVolume, cVector3f(0, 0, 1),
                                eSoundEntryType_Gui);
        return;
    }
    gpBase->mpHelpFuncs->PlayGuiSoundData(asSoundFile, eSoundEntryType_Gui, afVolume,
                                          eSoundEntityType_Main, false, nullptr);
}

void cKazScriptHandler::PreloadParticleSystem(const tString& asPSFile)
{
    gpBase->PreloadParticleSystem(asPSFile);
}

void cKazScriptHandler::PreloadSound(const tString& asSoundFile)
{
    gpBase->PreloadSound(asSoundFile);
}

void cKazScriptHandler::CreateParticleSystemAtEntity(const tString& asPSName,
                                                     const tString& asPSFile,
                                                     const tString& asEntity, bool abSavePS)
{
    // White at full alpha with the distance fade off. The four distances are still stored on the
    // system, in the order min end, min start, max start, max end.
    CreateParticleSystemAtEntityExt(asPSName, asPSFile, asEntity, abSavePS, 1, 1, 1, 1, false, 1, 2,
                                    100, 110);
}

void cKazScriptHandler::CreateParticleSystemAtEntityExt(
    const tString& asPSName, const tString& asPSFile, const tString& asEntity, bool abSavePS,
    float afR, float afG, float afB, float afA, bool abFadeAtDistance, float afFadeMinEnd,
    float afFadeMinStart, float afFadeMaxStart, float afFadeMaxEnd)
{
    cWorld* pWorld = CurrentWorld();
    if (pWorld == nullptr)
        return;

    // Null has one meaning after this block: the target is the player. A missing entity, or one
    // with nothing to attach to, must return inside the block, or the effect would appear at the
    // player instead.
    iEntity3D* pAttach = nullptr;
    if (asEntity != "Player")
    {
        iKazEntity* pEntity = GetEntity(asEntity, eKazEntityType_LastEnum, -1);
        if (pEntity == nullptr)
            return;
        pAttach = pEntity->GetAttachEntity();
        if (pAttach == nullptr)
            return;
    }

    // Created only once the target is known, so a wrong entity name leaves no stray system in the
    // world.
    cParticleSystem* pPS = pWorld->CreateParticleSystem(asPSName, asPSFile, cVector3f(1), true);
    if (pPS == nullptr)
        return;
    // The player's position is read once, so the system does not follow the player, whether it is
    // saved or not.
    if (pAttach == nullptr)
        pPS->SetPosition(PlayerBodyPosition());
    else if (abSavePS)
        // A saved system stays where it was made; only unsaved ones follow their entity.
        pPS->SetMatrix(pAttach->GetWorldMatrix());
    else
        pAttach->AddChild(pPS);

    // Applied after placement, so the saved flag, colour and fade distances are set the same way
    // for all three kinds of target.
    pPS->SetSaved(abSavePS);
    pPS->mColor = cColor(afR, afG, afB, afA);
    pPS->mbFadeAtDistance = abFadeAtDistance;
    pPS->mfMinFadeDistanceEnd = afFadeMinEnd;
    pPS->mfMinFadeDistanceStart = afFadeMinStart;
    pPS->mfMaxFadeDistanceStart = afFadeMaxStart;
    pPS->mfMaxFadeDistanceEnd = afFadeMaxEnd;
}

void cKazScriptHandler::DestroyParticleSystem(const tString& asName)
{
    cWorld* pWorld = CurrentWorld();
    if (pWorld == nullptr)
        return;
    // The loop does not stop at the first match: every system with this name is killed, and the
    // error is logged once if there was none.
    bool bFound = false;
    for (cParticleSystem* pPS : pWorld->GetParticleSystemList())
    {
        if (pPS->GetName() != asName)
            continue;
        pPS->Kill();
        bFound = true;
    }
    if (!bFound)
        Error("Could not find particle system '%s'\n", asName.c_str());
}

// Resolves its target as the particle version does, with a null pAttach standing for the player. A
// saved sound is placed where the entity is now, while an unsaved one becomes its child and moves
// with it. An afFadeSpeed of 2 fades in at 0.5 per second; 0 or less makes no FadeIn call.
void cKazScriptHandler::PlaySoundAtEntity(const tString& asSoundName, const tString& asSoundFile,
                                          const tString& asEntity, float afFadeSpeed,
                                          bool abSaveSound)
{
    cWorld* pWorld = CurrentWorld();
    if (pWorld == nullptr)
        return;

    iEntity3D* pAttach = nullptr;
    if (asEntity != "Player")
    {
        iKazEntity* pEntity = GetEntity(asEntity, eKazEntityType_LastEnum, -1);
        if (pEntity == nullptr)
            return;
        pAttach = pEntity->GetAttachEntity();
        if (pAttach == nullptr)
            return;
    }

    cSoundEntity* pSound = pWorld->CreateSoundEntity(asSoundName, asSoundFile, true);
    if (pSound == nullptr)
        return;
    if (pAttach == nullptr)
        // At the listener, without a position of its own.
        pSound->SetForcePlayAsGuiSound(true);
    else if (abSaveSound)
        pSound->SetPosition(pAttach->GetWorldPosition());
    else
        pAttach->AddChild(pSound);

    // Set for sounds at the player too, not just for those at an entity.
    pSound->SetSaved(abSaveSound);
    // The argument acts as a fade-in time in seconds.
    if (afFadeSpeed > 0)
        pSound->FadeIn(1.0f / afFadeSpeed);
}

void cKazScriptHandler::FadeInSound(const tString& asSoundName, float afFadeTime, bool abPlayStart)
{
    cWorld* pWorld = CurrentWorld();
    if (pWorld == nullptr)
        return;
    // Works on the one sound entity the world returns for the name, unlike StopSound, which
    // handles every match.
    cSoundEntity* pSound = pWorld->GetSoundEntity(asSoundName);
    if (pSound == nullptr)
    {
        Error("Could not find sound entity '%s'\n", asSoundName.c_str());
        return;
    }
    // abPlayStart counts only when there is no fade, since FadeIn is not given it.
    const float fSpeed = FadeSpeed(afFadeTime);
    if (fSpeed <= 0)
        pSound->Play(abPlayStart);
    else
        pSound->FadeIn(fSpeed);
}

void cKazScriptHandler::StopSound(const tString& asSoundName, float afFadeTime)
{
    cWorld* pWorld = CurrentWorld();
    if (pWorld == nullptr)
        return;
    const float fSpeed = FadeSpeed(afFadeTime);
    bool bFound = false;
    for (cSoundEntity* pSound : pWorld->GetSoundEntityList())
    {
        if (pSound->GetName() != asSoundName)
            continue;
        bFound = true;
        // A time of 0 or less stops the sound at once; a time of 2 fades it out at 0.5 per second.
        if (fSpeed <= 0)
            pSound->Stop(true);
        else
            pSound->FadeOut(fSpeed);
    }
    if (!bFound)
        Error("Could not find sound entity '%s'\n", asSoundName.c_str());
}

void cKazScriptHandler::PlayMusic(const tString& asMusicFile, bool abLoop, float afVolume,
                                  float afFadeTime, int alPrio, bool abResume)
{
    // Passed on without a map check; weighing alPrio against other music is left to the music
    // handler.
    gpBase->mpMusicHandler->Play(asMusicFile, abLoop, afVolume, afFadeTime, alPrio, abResume,
                                 false);
}

void cKazScriptHandler::StopMusic(float afFadeTime, int alPrio)
{
    gpBase->mpMusicHandler->Stop(afFadeTime, alPrio);
}

void cKazScriptHandler::FadeGlobalSoundVolume(float afDestVolume, float afTime)
{
    cSoundHandler* pSounds = SoundHandler();
    // Worked out before the fade starts, because it reads the layer's present value. The id 0
    // passed to the fade below must match the one GlobalFadeSpeed looks up, or the speed would be
    // based on another layer.
    const float fSpeed = GlobalFadeSpeed(pSounds->GetGlobalVolumeSettings(), afDestVolume, afTime);
    // Back at full volume the script's layer is dropped.
    pSounds->FadeGlobalVolume(afDestVolume, fSpeed, eSoundEntryType_World, 0, afDestVolume == 1);
}

void cKazScriptHandler::FadeGlobalSoundSpeed(float afDestSpeed, float afTime)
{
    cSoundHandler* pSounds = SoundHandler();
    const float fSpeed = GlobalFadeSpeed(pSounds->GetGlobalSpeedSettings(), afDestSpeed, afTime);
    // The last argument is true only for a goal of exactly 1, the normal speed; a goal of 0.99
    // keeps the layer.
    pSounds->FadeGlobalSpeed(afDestSpeed, fSpeed, eSoundEntryType_World, 0, afDestSpeed == 1);
}
