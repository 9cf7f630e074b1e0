/*
 * Gives the player's helpers two static shortcuts into the game base, one that plays a sound
 * entity by name and one that finds the current map, each guarded against a missing module.
 */
#include "player/PlayerHelper.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "map/MapHandler.h"
#include "sound/SoundEntityData.h"

using namespace vyr;

void iKazPlayerHelper::PlayGuiSound(const tString& asFile, bool abWorld, float afVolume)
{
    if (asFile.empty() || gpBase->mpHelpFuncs == nullptr)
        return;
    gpBase->mpHelpFuncs->PlayGuiSoundData(asFile,
                                          abWorld ? eSoundEntryType_World : eSoundEntryType_Gui,
                                          afVolume, eSoundEntityType_Main, true, nullptr);
}

cKazMap* iKazPlayerHelper::CurrentMap()
{
    return gpBase->mpMapHandler ? gpBase->mpMapHandler->GetCurrentMap() : nullptr;
}
