#pragma once
// Holds a lock for one scope, so that every way out of it unlocks: by default an object's
// Lock and Unlock (voices, effects, effect slots); other pairs name their two functions (the
// stream list's lock, cOAL_StreamListLock). A null object locks nothing.
template <class T, void (T::*tLock)() = &T::Lock, void (T::*tUnlock)() = &T::Unlock>
class cOAL_ScopedLock
{
public:
    explicit cOAL_ScopedLock(T* apObject) : mpObject(apObject)
    {
        if (mpObject)
            (mpObject->*tLock)();
    }
    ~cOAL_ScopedLock()
    {
        if (mpObject)
            (mpObject->*tUnlock)();
    }

    cOAL_ScopedLock(const cOAL_ScopedLock&) = delete;
    cOAL_ScopedLock& operator=(const cOAL_ScopedLock&) = delete;

private:
    T* mpObject;
};
