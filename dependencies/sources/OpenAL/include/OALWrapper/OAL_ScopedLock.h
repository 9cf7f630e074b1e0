#pragma once
// Holds the lock of a voice, an effect or an effect slot (their Lock and Unlock) for one
// scope, so that every way out of it unlocks.
template <class T> class cOAL_ScopedLock
{
public:
    explicit cOAL_ScopedLock(T* apObject) : mpObject(apObject) { mpObject->Lock(); }
    ~cOAL_ScopedLock() { mpObject->Unlock(); }

    cOAL_ScopedLock(const cOAL_ScopedLock&) = delete;
    cOAL_ScopedLock& operator=(const cOAL_ScopedLock&) = delete;

private:
    T* mpObject;
};
