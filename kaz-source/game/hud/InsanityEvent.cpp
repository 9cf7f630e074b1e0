/*
 * Loads and starts a hallucination for its concrete types and gives them guarded access to the
 * map, the player and the sound. LoadData reads the shared attributes before OnLoadData, so a type
 * can already use msName in its messages. Start sets the flags, writes the logs and then runs
 * OnStart. The lookups go through gpBase at each call and keep no pointer that a change of map
 * could leave stale.
 */
#include "hud/InsanityEvent.h"

#include "core/DebugView.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "math/MathConstants.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "scene/Camera.h"
#include "engine/Engine.h"
#include "resources/XmlDocument.h"
#include "sound/Sound.h"
#include "system/String.h"

using namespace vyr;

bool iKazInstanityEvent::LoadData(cXmlElement* apElem)
{
    msName = apElem->GetAttributeString("Name", "Unknown");
    msSet = apElem->GetAttributeString("Set", "");
    mfMaxSanity = apElem->GetAttributeFloat("MaxSanity", 100);
    // Cleared before OnLoadData, since a failure from an earlier load of the same object would
    // otherwise stick.
    mbLoadFailed = false;
    OnLoadData(apElem);
    return !mbLoadFailed;
}

void iKazInstanityEvent::Start()
{
    // Both flags are set before OnStart, so a type that sets mbOver there keeps it.
    mbUsed = true;
    mbOver = false;
    if (gpBase->mpProgressLogHandler)
        gpBase->mpProgressLogHandler->AddLog(eKazProgressLogLevel_Low,
                                             "Starting Insanity event: '" + msName + "'" +
                                                 " set: '" + msSet + "'");
    gpBase->mCoreHooks.mpDebugView->AddMessage(L"Starting Insanity event: '" +
                                                   cString::To16Char(msName) + L"'" + L"set: '" +
                                                   cString::To16Char(msSet) + L"'",
                                               false);
    OnStart();
}

cWorld* iKazInstanityEvent::GetCurrentWorld()
{
    cKazMap* pMap = gpBase->mpMapHandler ? gpBase->mpMapHandler->GetCurrentMap() : nullptr;
    return pMap ? pMap->GetWorld() : nullptr;
}

cVector3f iKazInstanityEvent::GetPlayerCharacterPos()
{
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    iCharacterBody* pBody = pPlayer ? pPlayer->GetCharacterBody() : nullptr;
    // The caller cannot tell this fallback from a body that really stands at the origin.
    return pBody ? pBody->GetPosition() : cVector3f(0);
}

cVector3f iKazInstanityEvent::GetPlayerCameraPos()
{
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    cCamera* pCamera = pPlayer ? pPlayer->GetCamera() : nullptr;
    return pCamera ? pCamera->GetPosition() : cVector3f(0);
}

float iKazInstanityEvent::GetRandomAngle()
{
    // In radians, over one full turn.
    return cMath::RandRectf(0, kfTwoPi);
}

cSoundHandler* iKazInstanityEvent::GetSoundHandler()
{
    if (gpBase->mpEngine == nullptr || gpBase->mpEngine->GetSound() == nullptr)
        return nullptr;
    return gpBase->mpEngine->GetSound()->GetSoundHandler();
}
