/*
 * Gives wrapper objects one interface for creating, destroying and checking their OpenAL name, and
 * for saving and restoring state around that.
 */
#pragma once
// Base of every wrapper object that owns an OpenAL name.
#include <cstdint>

class iOAL_LowLevelObject
{
public:
    virtual bool CreateLowLevelID() = 0;
    virtual bool DestroyLowLevelID() = 0;
    virtual void SaveObjectState() = 0;
    virtual void RestoreObjectState() = 0;
    virtual bool IsValidObject() = 0;

    uint32_t GetObjectID() const { return mlObjectId; }
    uint32_t* GetObjectIDPointer() { return &mlObjectId; }
    bool GetStatus() const { return mbStatus; }

protected:
    // Protected and not virtual, so an object cannot be deleted through a pointer to this base.
    ~iOAL_LowLevelObject() = default;

    uint32_t mlObjectId = 0;
    bool mbStatus = false;
};
