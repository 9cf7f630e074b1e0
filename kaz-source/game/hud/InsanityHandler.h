#pragma once
// Hallucinations at low sanity. The events are read from the events file that the game
// configuration names; at most one runs at a time. A random start picks among the events
// allowed for the current sanity whose set is not disabled, preferring those not yet run;
// after an event has ended by itself, a wait that depends on the sanity follows.
#include <set>
#include <vector>

#include "core/KazUpdateable.h"
#include "core/WorldInsanity.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cXmlElement;
}
class iKazInstanityEvent;

class cKazInsanityHandler : public iKazUpdateable, public iKazWorldInsanity
{
public:
    cKazInsanityHandler();
    // Deletes the events.
    ~cKazInsanityHandler() override;

    void OnStart() override {}
    void OnDraw(float afFrameTime) override;
    void Update(float afTimeStep) override;
    void Reset() override;

    // Appends the events of the file; a missing file or type is logged and skipped.
    void LoadEvents(const vyr::tString& asFile);
    // Appends the events held by the children of the element, in order.
    void LoadEventsFromElement(vyr::cXmlElement* apRoot);
    void ReloadEvents();
    // Null for a type name not in the table (compared in lower case).
    iKazInstanityEvent* EventTypeToData(const vyr::tString& asType);

    void StartEvent() override;
    // Whatever its set, sanity limit or used flag; an index outside the list is refused with
    // a warning and leaves the running event alone.
    bool StartEvent(int alIndex);
    bool NewEventIsPossible() override;

    void DisableSet(const vyr::tString& asSet);
    void EnableSet(const vyr::tString& asSet);
    bool SetIsDisabled(const vyr::tString& asSet);

    bool EventIsActive() const { return mlCurrentEvent >= 0; }
    int GetCurrentEventIndex() const { return mlCurrentEvent; }
    int GetEventNum() const { return (int)mvEvents.size(); }
    iKazInstanityEvent* GetEvent(int alIndex) const;

    float mfNewEventCount;
    std::set<vyr::tString> mvDisabledSets;

protected:
    // The player's sanity, 0 to 100.
    virtual float GetPlayerSanity();

private:
    void ExitCurrentEvent();

    float mfMaxSanity_LongWait;
    float mfMaxSanity_MedWait;
    float mfMaxSanity_ShortWait;
    float mfTimeBetween_LongWait;
    float mfTimeBetween_MedWait;
    float mfTimeBetween_ShortWait;

    std::vector<iKazInstanityEvent*> mvEvents;
    int mlCurrentEvent;
};
