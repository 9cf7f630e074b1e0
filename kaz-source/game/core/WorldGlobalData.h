#pragma once
// What the enemies ask of the global data: at most one activation sound starts in a few
// seconds. Implemented by cKazGlobalDataHandler.

class iKazWorldGlobalData
{
public:
    virtual ~iKazWorldGlobalData() = default;

    virtual bool GetEnemyActivateSoundAllowed() const = 0;
    virtual void SetEnemyActivateSoundMade() = 0;
};
