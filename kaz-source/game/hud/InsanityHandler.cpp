/*
 * Turns XML elements into event objects, keeps them in one owned list and tracks the running one
 * by its index, -1 meaning none. A start, random or by index, closes whatever runs and starts the
 * chosen event; Update then drives it until it sets mbOver, closes it and sets a countdown chosen
 * by the player's sanity. NewEventIsPossible combines that countdown, the sanity and the idle
 * state, and neither form of StartEvent checks it, so a caller that wants the wait respected has
 * to ask first.
 */
#include "hud/InsanityHandler.h"

#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "engine/Engine.h"
#include "hud/InsanityEvent.h"
#include "hud/InsanityEvent_Bugs.h"
#include "hud/InsanityEvent_Particles.h"
#include "hud/InsanityEvent_SoundStream.h"
#include "hud/InsanityEvent_Steps.h"
#include "math/Math.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    tString EventsFileFromConfig()
    {
        // A handler made on a base with no game (its fuzz target) has no settings loaded.
        if (gpBase->mpSettings->mpGameConfig == nullptr)
            return "";
        return gpBase->mpSettings->mpGameConfig->GetString("Insanity", "EventsFile", "");
    }
} // namespace

cKazInsanityHandler::cKazInsanityHandler()
    : iKazUpdateable("KazInsanityHandler"), mfNewEventCount(0), mfMaxSanity_LongWait(0),
      mfMaxSanity_MedWait(0), mfMaxSanity_ShortWait(0), mfTimeBetween_LongWait(0),
      mfTimeBetween_MedWait(0), mfTimeBetween_ShortWait(0), mlCurrentEvent(-1)
{
    // Without a game configuration the limits and waits stay 0, so NewEventIsPossible then needs a
    // sanity of 0 or less.
    if (cConfigFile* pGame = gpBase->mpSettings->mpGameConfig)
    {
        mfMaxSanity_LongWait = pGame->GetFloat("Insanity", "MaxSanity_LongWait", 0);
        mfMaxSanity_MedWait = pGame->GetFloat("Insanity", "MaxSanity_MedWait", 0);
        mfMaxSanity_ShortWait = pGame->GetFloat("Insanity", "MaxSanity_ShortWait", 0);
        mfTimeBetween_LongWait = pGame->GetFloat("Insanity", "TimeBetween_LongWait", 0);
        mfTimeBetween_MedWait = pGame->GetFloat("Insanity", "TimeBetween_MedWait", 0);
        mfTimeBetween_ShortWait = pGame->GetFloat("Insanity", "TimeBetween_ShortWait", 0);
    }
    LoadEvents(EventsFileFromConfig());
}

cKazInsanityHandler::~cKazInsanityHandler()
{
    for (iKazInstanityEvent* pEvent : mvEvents)
        delete pEvent;
}

// The caller owns the new object, which has nothing from the file in it until LoadData has run.
iKazInstanityEvent* cKazInsanityHandler::EventTypeToData(const tString& asType)
{
    const tString sType = cString::ToLowerCase(asType);
    if (sType == "soundstream")
        return new cKazInstanityEvent_SoundStream();
    if (sType == "steps")
        return new cKazInstanityEvent_Steps();
    if (sType == "particles")
        return new cKazInstanityEvent_Particles();
    if (sType == "bugs")
        return new cKazInstanityEvent_Bugs();
    return nullptr;
}

void cKazInsanityHandler::LoadEvents(const tString& asFile)
{
    if (asFile.empty())
    {
        Warning("No sanity events file specified!");
        return;
    }
    cResources* pResources = gpBase->mpEngine ? gpBase->mpEngine->GetResources() : nullptr;
    iXmlDocument* pDoc = pResources ? pResources->LoadXmlDocument(asFile) : nullptr;
    if (pDoc == nullptr)
    {
        Error("Could not load sanity events file: '%s'\n", asFile.c_str());
        return;
    }
    LoadEventsFromElement(pDoc);
    pResources->DestroyXmlDocument(pDoc);
}

void cKazInsanityHandler::LoadEventsFromElement(cXmlElement* apRoot)
{
    cXmlNodeListIterator it = apRoot->GetChildIterator();
    while (it.HasNext())
    {
        cXmlElement* pElem = it.Next()->ToElement();
        // Children that are not elements are passed over without a log entry.
        if (pElem == nullptr)
            continue;
        iKazInstanityEvent* pEvent = EventTypeToData(pElem->GetValue());
        if (pEvent == nullptr)
        {
            Error("Insanity event type '%s' does not exist!\n", pElem->GetValue().c_str());
            continue;
        }
        // The list takes ownership only after a successful load; an event that refuses its data is
        // deleted here and never gets an index.
        if (!pEvent->LoadData(pElem))
        {
            delete pEvent;
            continue;
        }
        mvEvents.push_back(pEvent);
    }
}

void cKazInsanityHandler::ReloadEvents()
{
    // Has to come before the deletes: it calls OnExit on the running event and sets the index to
    // -1, which would otherwise still point into the emptied list.
    Reset();
    for (iKazInstanityEvent* pEvent : mvEvents)
        delete pEvent;
    mvEvents.clear();
    // The disabled sets stay.
    LoadEvents(EventsFileFromConfig());
}

iKazInstanityEvent* cKazInsanityHandler::GetEvent(int alIndex) const
{
    if (alIndex < 0 || alIndex >= (int)mvEvents.size())
        return nullptr;
    return mvEvents[alIndex];
}

void cKazInsanityHandler::ExitCurrentEvent()
{
    // Calling this with no event running does nothing, so the start methods and Reset can call it
    // unconditionally.
    if (mlCurrentEvent >= 0)
        mvEvents[mlCurrentEvent]->OnExit();
    mlCurrentEvent = -1;
}

void cKazInsanityHandler::Update(float afTimeStep)
{
    if (mlCurrentEvent < 0)
    {
        // The wait runs down only while no event is active.
        if (mfNewEventCount > 0)
            mfNewEventCount -= afTimeStep;
        return;
    }

    iKazInstanityEvent* pEvent = mvEvents[mlCurrentEvent];
    pEvent->Update(afTimeStep);
    if (!pEvent->mbOver)
        return;
    ExitCurrentEvent();

    // Only an event that ends by itself sets the wait.
    const float fSanity = GetPlayerSanity();
    // Tested from the lowest limit up, each limit included. With limits of 20 and 50, a sanity of
    // 20 gives the short wait, 35 the medium one and 70 the long one.
    if (fSanity <= mfMaxSanity_ShortWait)
        mfNewEventCount = mfTimeBetween_ShortWait;
    else if (fSanity <= mfMaxSanity_MedWait)
        mfNewEventCount = mfTimeBetween_MedWait;
    else
        mfNewEventCount = mfTimeBetween_LongWait;
}

void cKazInsanityHandler::OnDraw(float afFrameTime)
{
    if (mlCurrentEvent >= 0)
        mvEvents[mlCurrentEvent]->OnDraw(afFrameTime);
}

void cKazInsanityHandler::Reset()
{
    ExitCurrentEvent();
    mfNewEventCount = 0;
}

void cKazInsanityHandler::StartEvent()
{
    if (mvEvents.empty())
        return;
    const float fSanity = GetPlayerSanity();
    // The running event is closed even if the search below finds nothing allowed, in which case
    // the handler is left idle.
    ExitCurrentEvent();

    // Used for both the count and the pick below, so the two agree on which events qualify.
    auto IsAllowed = [&](const iKazInstanityEvent* apEvent)
    { return !SetIsDisabled(apEvent->msSet) && fSanity <= apEvent->mfMaxSanity; };
    int lAllowed = 0, lUnused = 0;
    for (const iKazInstanityEvent* pEvent : mvEvents)
        if (IsAllowed(pEvent))
        {
            ++lAllowed;
            if (!pEvent->mbUsed)
                ++lUnused;
        }
    if (lAllowed == 0)
        return;

    // Once every allowed event is marked used, the flags of all events are cleared, including
    // those not allowed now, and the pick is made among all the allowed ones.
    const bool bOnlyUnused = lUnused > 0;
    if (!bOnlyUnused)
        for (iKazInstanityEvent* pEvent : mvEvents)
            pEvent->mbUsed = false;

    const int lCandidates = bOnlyUnused ? lUnused : lAllowed;
    int lPick = cMath::RandRectl(0, lCandidates - 1);
    for (size_t i = 0; i < mvEvents.size(); ++i)
    {
        iKazInstanityEvent* pEvent = mvEvents[i];
        if (!IsAllowed(pEvent) || (bOnlyUnused && pEvent->mbUsed))
            continue;
        // Only candidates use up the pick: with lPick at 2, the first two candidates are skipped
        // and the third is started.
        if (lPick-- > 0)
            continue;
        mlCurrentEvent = (int)i;
        pEvent->Start();
        if (gpBase->mpProgressLogHandler)
            gpBase->mpProgressLogHandler->AddLog(eKazProgressLogLevel_Low,
                                                 "Starting insanity event " + pEvent->msName);
        return;
    }
}

bool cKazInsanityHandler::StartEvent(int alIndex)
{
    if (alIndex < 0 || alIndex >= (int)mvEvents.size())
    {
        Warning("Insanity event %d does not exist (there are %d)!\n", alIndex,
                (int)mvEvents.size());
        return false;
    }
    // Giving the index of the running event restarts it: it gets OnExit, then Start.
    ExitCurrentEvent();
    mlCurrentEvent = alIndex;
    mvEvents[alIndex]->Start();
    return true;
}

bool cKazInsanityHandler::NewEventIsPossible()
{
    return mfNewEventCount <= 0 && GetPlayerSanity() <= mfMaxSanity_LongWait && mlCurrentEvent < 0;
}

void cKazInsanityHandler::DisableSet(const tString& asSet)
{
    // A set is either disabled or not, without counting, so one EnableSet undoes any number of
    // DisableSet calls.
    mvDisabledSets.insert(asSet);
}

void cKazInsanityHandler::EnableSet(const tString& asSet)
{
    mvDisabledSets.erase(asSet);
}

bool cKazInsanityHandler::SetIsDisabled(const tString& asSet)
{
    return mvDisabledSets.count(asSet) != 0;
}

float cKazInsanityHandler::GetPlayerSanity()
{
    // With no player the sanity counts as 100, so a random start then finds only events whose
    // limit is at least 100.
    return gpBase->mpPlayer ? gpBase->mpPlayer->GetSanity() : 100.0f;
}
