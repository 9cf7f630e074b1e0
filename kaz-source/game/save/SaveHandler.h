#pragma once
// Saved games: file names, auto-saves and loading. Its behaviour comes with its own work; for now
// it takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"

class cKazSaveHandler : public iKazUpdateable
{
public:
    cKazSaveHandler();
    ~cKazSaveHandler() override;

    // The quick save keys; until saving exists these do nothing.
    virtual void AutoSave() {}
    virtual bool AutoLoad(bool abResetProgLog) { return (void)abResetProgLog, false; }

    // The menus' calls into saving; the bodies come with saving itself.
    virtual bool SaveFileExists() { return false; }
    virtual vyr::tWString GetProperSaveName(const vyr::tWString& asFile) { return asFile; }
    virtual bool LoadGameFromFile(const vyr::tWString& asFile) { return (void)asFile, false; }
};
