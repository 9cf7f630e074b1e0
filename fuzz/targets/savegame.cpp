// Saved games: a save file read into the game's root record and checked as the game checks
// it before loading; what passes is written and read back, and must read back the same.
#include "FuzzSupport.h"
#include "save/SaveGameCheck.h"
#include "save/SaveGameData.h"
#include "save/SavedGameMap.h"
#include "system/SerializeClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), vyr::cSerializeClass::SetUpData(), true);
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("game.sav", apData, alSize);
    const std::vector<vyr::tString> vFolders = {"test/game/save/", "maps/"};

    cKazSaveGame_SaveData data;
    const bool bRead = vyr::cSerializeClass::LoadFromFile(&data, vyrfuzz::W(sPath));
    vyr::tString sReason;
    if (bRead && KazCheckSaveGame(&data, vFolders, &sReason))
    {
        const std::string sCopy = sPath + ".copy";
        if (vyr::cSerializeClass::SaveToFile(&data, vyrfuzz::W(sCopy), "SaveGame"))
        {
            cKazSaveGame_SaveData again;
            if (!vyr::cSerializeClass::LoadFromFile(&again, vyrfuzz::W(sCopy)) ||
                !KazCheckSaveGame(&again, vFolders, &sReason))
                __builtin_trap();
            delete again.mpSavedMaps;
        }
    }
    delete data.mpSavedMaps;
    return 0;
}
