// Saved games: a save file read into the game's root record and checked as the game checks
// it before loading; what passes is written and read back, and must read back the same.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "save/SaveGameCheck.h"
#include "save/SaveGameData.h"
#include "save/SavedGameMap.h"
#include "system/SerializeClass.h"

namespace
{
    // Every class the root record holds, through its members' members, must be registered in
    // this program: a class the link left out makes every whole save fail its first read, and
    // the fuzzing would never get past it.
    void RequireRegistered(const char* asClass, std::set<std::string>& asSeen)
    {
        if (!asSeen.insert(asClass).second)
            return;
        const vyr::cSerializeSavedClass* pClass = vyr::cSerializeClass::GetClass(asClass);
        if (pClass == nullptr)
        {
            std::fprintf(stderr, "savegame: save class %s is not linked in\n", asClass);
            std::abort();
        }
        vyr::cSerializeMemberFieldIterator it(pClass);
        while (it.HasNext())
        {
            const vyr::cSerializeMemberField* pField = it.GetNext();
            const bool bClass = pField->mlType == vyr::eSerializeType_Class ||
                                pField->mlType == vyr::eSerializeType_ClassPointer;
            if (bClass && pField->msClassName[0] != '\0')
                RequireRegistered(pField->msClassName, asSeen);
        }
    }

    // A whole save as the game writes one, with every module's member, must read back.
    void RequireWholeSaveReads()
    {
        const std::string sPath = vyrfuzz::Folder() + "/whole.sav";
        cKazSaveGame_SaveData game;
        game.msMapFolder = "test/game/save/";
        game.mMap.msFileName = "test/game/save/save_a.map";
        game.mInventory.mvItems.mvVector.emplace_back();
        game.mJournal.mvDiaryConts.mvVector.emplace_back();
        game.mMusicHandler.mvMusic.mvVector.resize(2);
        game.mEffectHandler.mvVoiceData.mvVector.emplace_back();
        game.mInsanityHandler.mvEvents.mvVector.resize(1);
        cKazSaveGame_SaveData again;
        if (!vyr::cSerializeClass::SaveToFile(&game, vyrfuzz::W(sPath), "SaveGame") ||
            !vyr::cSerializeClass::LoadFromFile(&again, vyrfuzz::W(sPath)))
        {
            std::fprintf(stderr, "savegame: a whole save does not read back\n");
            std::abort();
        }
        delete again.mpSavedMaps;
    }

    bool Init()
    {
        vyrfuzz::QuietLog();
        vyr::cSerializeClass::SetUpData();
        std::set<std::string> seen;
        RequireRegistered(cKazSaveGame_SaveData::Serialize_ClassName(), seen);
        RequireWholeSaveReads();
        return true;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = Init();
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
