#pragma once
// The journal screen. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazJournal : public iKazUpdateable
{
public:
    cKazJournal();
    ~cKazJournal() override;

    // What the input dispatch calls; until the screen exists these do nothing.
    // With false one page back, with true closed.
    virtual void ExitPressed(bool abClose) { (void)abClose; }
    virtual void OpenLastReadText() {}
    // The page to show; 3 is the one QuestLog opens.
    virtual void ChangeState(int alState) { (void)alState; }
    void SetOpenedDirectly(bool abX) { mbOpenedDirectly = abX; }
    bool GetOpenedDirectly() const { return mbOpenedDirectly; }

    bool mbOpenedDirectly = false;
};
