#pragma once
// Debug switches and on-screen debug messages. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include <list>

#include "core/KazUpdateable.h"

// An on-screen debug message and the seconds it has left.
class cKazDebugMessage
{
public:
    vyr::tWString msText;
    float mfCount;
};

class cKazDebugHandler : public iKazUpdateable
{
public:
    cKazDebugHandler();
    ~cKazDebugHandler() override;

    // What the input dispatch calls; until the debug window exists it never opens.
    virtual void SetDebugWindowActive(bool abX) { (void)abX; }
    // The user setting Debug/AllowQuickSave.
    bool GetAllowQuickSave() const { return mbAllowQuickSave; }

    // Keeps (newest first, at most 100) a text shown for 4 seconds while debug messages are
    // shown; with abCheckForDuplicates a text already held is not added again.
    void AddMessage(const vyr::tWString& asText, bool abCheckForDuplicates);
    const std::list<cKazDebugMessage>& GetMessages() const { return mlstMessages; }
    // Ages the messages.
    void Update(float afTimeStep) override;

    bool mbAllowQuickSave = false;
    // The user settings Debug/ShowDebugMessages and Debug/ScriptDebugOn.
    bool mbShowDebugMessages = false;
    bool mbScriptDebugOn = false;

private:
    std::list<cKazDebugMessage> mlstMessages;
};
