#pragma once
// One hallucination of the insanity handler, read from an element of the events file. The
// base reads the name, the set and the sanity limit; each type reads its own attributes and
// runs from Start until it sets mbOver, and OnExit ends it (also when it is cut short).
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cXmlElement;
    class cSoundHandler;
    class cWorld;
} // namespace vyr

class iKazInstanityEvent
{
public:
    iKazInstanityEvent() {}
    virtual ~iKazInstanityEvent() {}

    iKazInstanityEvent(const iKazInstanityEvent&) = delete;
    iKazInstanityEvent& operator=(const iKazInstanityEvent&) = delete;

    virtual void Update(float /*afTimeStep*/) {}
    virtual void OnDraw(float /*afFrameTime*/) {}
    virtual void OnLoadData(vyr::cXmlElement* apElem) = 0;
    virtual void OnStart() = 0;
    virtual void OnExit() = 0;

    // "Name", "Set" and "MaxSanity", then the type's own attributes. False, with an error,
    // when the type refuses its attributes; the handler then drops the event.
    bool LoadData(vyr::cXmlElement* apElem);
    void Start();

    const vyr::tString& GetName() const { return msName; }
    const vyr::tString& GetSet() const { return msSet; }
    float GetMaxSanity() const { return mfMaxSanity; }

    vyr::tString msName;
    vyr::tString msSet;
    bool mbUsed = false;
    bool mbOver = true;
    float mfMaxSanity = 100;

protected:
    // Set by OnLoadData when an attribute cannot be used.
    bool mbLoadFailed = false;

    // What the events need of the map and the player; null or the origin while there is none.
    static vyr::cWorld* GetCurrentWorld();
    static vyr::cVector3f GetPlayerCharacterPos();
    static vyr::cVector3f GetPlayerCameraPos();
    static float GetRandomAngle();
    static vyr::cSoundHandler* GetSoundHandler();
};
