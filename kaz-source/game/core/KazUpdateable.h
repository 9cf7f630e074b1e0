#pragma once
// Base of every game module: the engine's updateable plus the game's own messages, which the
// game base sends to all modules in creation order.
#include <vector>

#include "engine/Updateable.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iFontData;
}

class cKazMap;

enum eKazUpdateableMessage
{
    eKazUpdateableMessage_SaveMainConfig,
    eKazUpdateableMessage_SaveUserConfig,
    eKazUpdateableMessage_LoadMainConfig,
    eKazUpdateableMessage_LoadUserConfig,
    eKazUpdateableMessage_ClearFonts,
    eKazUpdateableMessage_LoadFonts,
    eKazUpdateableMessage_OnGameStart,
    eKazUpdateableMessage_OnMapEnter,
    eKazUpdateableMessage_OnMapLeave,
    eKazUpdateableMessage_DestroyWorldEntities,
    eKazUpdateableMessage_CreateWorldEntities,
    eKazUpdateableMessage_LastEnum
};

class iKazUpdateable : public vyr::iUpdateable
{
public:
    explicit iKazUpdateable(const vyr::tString& asName);
    // The fonts still listed stay with the font manager.
    ~iKazUpdateable() override;

    virtual void LoadMainConfig() {}
    virtual void LoadUserConfig() {}
    virtual void SaveMainConfig() {}
    virtual void SaveUserConfig() {}

    virtual void LoadFonts() {}
    virtual void OnClearFonts() {}

    virtual void OnGameStart() {}

    virtual void OnMapEnter(cKazMap* /*apMap*/) {}
    virtual void OnMapLeave(cKazMap* /*apMap*/) {}
    virtual void DestroyWorldEntities(cKazMap* /*apMap*/) {}
    virtual void CreateWorldEntities(cKazMap* /*apMap*/) {}

    // Size 16, characters 32 to 255; null (not listed) when the font manager cannot load it.
    vyr::iFontData* LoadFont(const vyr::tString& asFile);
    // Releases every listed font through the font manager, then OnClearFonts.
    void ClearFonts();

    const std::vector<vyr::iFontData*>& GetFonts() const { return mvFonts; }

private:
    std::vector<vyr::iFontData*> mvFonts;
};
