/*
 * Refuses a save record, with a reason, before a load acts on it. KazCheckSaveGame runs the map
 * file, player and name checks in turn, then the number check of the current map's ropes, and
 * stops at the first failure, so the reason text describes that one. The name check walks the
 * record through its serialization data: cNameCheck::Object goes over the fields, Element sorts
 * them by type and calls Object again for nested records, and String picks the rule for a text
 * from its field name and class.
 */
#include "save/SaveGameCheck.h"

#include <cstring>
#include <string>

#include "map/Map.h"
#include "map/RopeSaveData.h"
#include "player/PlayerHands.h"
#include "player/PlayerState.h"
#include "save/PlayerSaveData.h"
#include "save/SaveGameData.h"
#include "system/Container.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // The record passed in has depth 0 and depth 64 is still walked. The limit keeps a long chain
    // of nested records from using up the call stack.
    const int kMaxDepth = 64;

    bool IsNameChar(char c)
    {
        // Written-out ranges give the same answer in every locale and are defined for negative
        // char values. Quotes, slashes and spaces are not in the set.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '.' || c == '-';
    }

    // An empty name passes, as it has no character to refuse.
    bool IsEntityName(const tString& asName)
    {
        for (char c : asName)
            if (!IsNameChar(c))
                return false;
        return true;
    }

    // Relative, without "..", back slashes or control characters.
    bool IsRelativeFile(const tString& asFile)
    {
        // Empty is refused here, so callers for which "no file" is fine test for it first.
        if (asFile.empty() || asFile[0] == '/')
            return false;
        // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed and
        // count as a control character. The colon rules out drive prefixes such as "C:".
        for (char c : asFile)
            if (static_cast<unsigned char>(c) < 32 || c == '\\' || c == ':')
                return false;
        size_t lStart = 0;
        for (;;)
        {
            // Parts between slashes are compared whole: "a/../b" fails at its second part, while
            // "a..b/c" passes. For the last part lPos is npos and substr takes the rest of the
            // text.
            const size_t lPos = asFile.find('/', lStart);
            if (asFile.substr(lStart, lPos - lStart) == "..")
                return false;
            if (lPos == tString::npos)
                return true;
            lStart = lPos + 1;
        }
    }

    bool Contains(const char* asText, const char* asPart)
    {
        return strstr(asText, asPart) != nullptr;
    }

    bool IsEntityRecordClass(const cSerializeSavedClass* apClass)
    {
        tSerializeSavedClassList lstChain;
        // The whole chain is searched, so a record derived from iKazEntity_SaveData counts as an
        // entity record too.
        cSerializeClass::FillSaveClassMembersList(&lstChain, apClass);
        for (const cSerializeSavedClass* pLink : lstChain)
            if (strcmp(pLink->msName, "iKazEntity_SaveData") == 0)
                return true;
        return false;
    }

    // Music, voice and rope files restored from a save, and the names of saved ropes: why the
    // value is refused, or null when it passes or the field is none of these.
    const char* SoundOrRopeProblem(const char* asClass, const char* asField, const tString& asValue)
    {
        const bool bRope = strcmp(asClass, "cEngineRope_SaveData") == 0;
        const bool bRopeArea = strcmp(asClass, "cKazRope_SaveData") == 0;
        // The class is compared only for msFile and msSound; the music, voice and effect fields
        // are recognised by their name in whatever class they appear.
        const bool bFile =
            strcmp(asField, "msCurrentMusic") == 0 || strcmp(asField, "msCheckPointMusic") == 0 ||
            (strcmp(asClass, "cKazMusicHandler_Music_SaveData") == 0 &&
             strcmp(asField, "msFile") == 0) ||
            strcmp(asField, "msVoiceFile") == 0 || strcmp(asField, "msEffectFile") == 0 ||
            ((bRope || bRopeArea) && strcmp(asField, "msSound") == 0);
        if (bFile)
            return asValue.empty() || IsRelativeFile(asValue)
                       ? nullptr
                       : "is not a file inside the game's folders";
        if (!bRope && !bRopeArea)
            return nullptr;
        // The name rule holds for cEngineRope_SaveData only; the material rule below applies to
        // both rope classes.
        if (bRope && (strcmp(asField, "msName") == 0 || strcmp(asField, "msPhysicsName") == 0))
            return IsEntityName(asValue) ? nullptr : "is not a rope name";
        // Saved as a full path; only its file name is looked up again.
        if (strcmp(asField, "msMaterial") == 0)
        {
            // Control characters are looked for in the full path, because the test after it sees
            // only the last part: "/data/ropes/old.mat" is judged as "old.mat".
            for (char c : asValue)
                if (static_cast<unsigned char>(c) < 32)
                    return "is not a material file";
            return IsEntityName(cString::GetFileName(asValue)) ? nullptr : "is not a material file";
        }
        return nullptr;
    }

    // Carries the reason out of the recursion: the level that fails sets msReason and the levels
    // above only pass the false on.
    class cNameCheck
    {
    public:
        bool Object(iSerializable* apObject, int alDepth);

        tString msReason;

    private:
        bool String(const cSerializeMemberField* apField, const tString& asValue,
                    const char* asClass, bool abEntityRecord);
        bool Element(const cSerializeMemberField* apField, void* apElement, const char* asClass,
                     bool abEntityRecord, int alDepth);
    };

    bool cNameCheck::String(const cSerializeMemberField* apField, const tString& asValue,
                            const char* asClass, bool abEntityRecord)
    {
        const char* sField = apField->msName;
        const char* sWhat = nullptr;
        // The order of these tests decides which rule a field gets: a name such as
        // "msItemCallback" is judged as a script function, not as an item.
        if (Contains(sField, "Callback") || Contains(sField, "Func"))
        {
            if (!asValue.empty() && !KazMapIsCallbackName(asValue))
                sWhat = "is not a script function name";
        }
        else if ((abEntityRecord && strcmp(sField, "msName") == 0) ||
                 strcmp(sField, "msEntity") == 0 || strncmp(sField, "msItem", 6) == 0)
        {
            if (!IsEntityName(asValue))
                sWhat = "is not an entity name";
        }
        else if (abEntityRecord && strcmp(sField, "msFileName") == 0)
        {
            if (!asValue.empty() && !IsRelativeFile(asValue))
                sWhat = "is not a file inside the game's folders";
        }
        // Also reached when a rule above matched and passed, so a text can have to satisfy both. A
        // failure from above keeps its own wording.
        if (sWhat == nullptr)
            sWhat = SoundOrRopeProblem(asClass, sField, asValue);
        if (sWhat == nullptr)
            return true;
        msReason = tString(asClass) + " field " + sField + " '" + asValue + "' " + sWhat;
        return false;
    }

    bool cNameCheck::Element(const cSerializeMemberField* apField, void* apElement,
                             const char* asClass, bool abEntityRecord, int alDepth)
    {
        // apElement is the address of the value. For a class pointer that is the address of the
        // pointer, hence the extra dereference, and a null pointer passes. Numbers and other types
        // hold no names and pass.
        switch (apField->mlType)
        {
        case eSerializeType_String:
            return String(apField, *static_cast<tString*>(apElement), asClass, abEntityRecord);
        case eSerializeType_Class:
            return Object(static_cast<iSerializable*>(apElement), alDepth + 1);
        case eSerializeType_ClassPointer:
        {
            iSerializable* pObject = *static_cast<iSerializable**>(apElement);
            return pObject == nullptr || Object(pObject, alDepth + 1);
        }
        default:
            return true;
        }
    }

    bool cNameCheck::Object(iSerializable* apObject, int alDepth)
    {
        if (alDepth > kMaxDepth)
        {
            msReason = "records nest too deeply";
            return false;
        }
        // Looked up by the object's own top class, so a derived record held through a base pointer
        // is checked as what it is. A class without a registered description has no field list to
        // walk and passes.
        const cSerializeSavedClass* pClass =
            cSerializeClass::GetClass(apObject->Serialize_GetTopClass());
        if (pClass == nullptr)
            return true;
        const bool bEntityRecord = IsEntityRecordClass(pClass);
        char* pBase = reinterpret_cast<char*>(apObject);

        cSerializeMemberFieldIterator it(pClass);
        while (it.HasNext())
        {
            const cSerializeMemberField* pField = it.GetNext();
            void* pMember = pBase + pField->mlOffset;
            if (pField->mlMainType == eSerializeMainType_Variable)
            {
                if (!Element(pField, pMember, pClass->msName, bEntityRecord, alDepth))
                    return false;
            }
            else if (pField->mlMainType == eSerializeMainType_Container)
            {
                iContainer* pCont = static_cast<iContainer*>(pMember);
                // The iterator belongs to this function. The loop ends through bOk instead of
                // returning, so the iterator is deleted on failure too.
                iContainerIterator* pIt = pCont->CreateIteratorPtr();
                bool bOk = true;
                while (bOk && pIt->HasNext())
                    bOk = Element(pField, pIt->NextPtr(), pClass->msName, bEntityRecord, alDepth);
                delete pIt;
                if (!bOk)
                    return false;
            }
            // The save records keep no fixed arrays of names.
        }
        return true;
    }

    // Returns false in all cases, so a check can store its reason and fail in one statement.
    // apReason must not be null.
    bool Refuse(tString* apReason, const tString& asReason)
    {
        *apReason = asReason;
        return false;
    }

    // Files the player loads by name: none, or one inside the game's folders.
    bool CheckPlayerFile(const char* asField, const tString& asFile, tString* apReason)
    {
        if (asFile.empty() || IsRelativeFile(asFile))
            return true;
        return Refuse(apReason, tString("cKazPlayer_SaveData field ") + asField + " '" + asFile +
                                    "' is not a file inside the game's folders");
    }

    // A hand object's name becomes a folder and file name; an animation's is looked up.
    bool CheckHandsName(const char* asField, const tString& asName, tString* apReason)
    {
        // Dots are allowed in entity names, so ".." needs a test of its own; it also refuses names
        // like "arm..left". Slashes are already out, and an empty name passes.
        if (IsEntityName(asName) && asName.find("..") == tString::npos)
            return true;
        return Refuse(apReason, tString("cKazPlayerHands_SaveData field ") + asField + " '" +
                                    asName + "' is not a hand object or animation name");
    }
} // namespace

bool KazCheckSavePlayer(cKazPlayer_SaveData* apPlayer, tString* apReason)
{
    const char* sClass = cKazPlayer_SaveData::StateRecordClass(apPlayer->mlState);
    if (sClass == nullptr)
        return Refuse(apReason, "player state " + std::to_string(apPlayer->mlState) +
                                    " is not one a save keeps");
    // A missing record is accepted for a state that can be saved; a record that is present must be
    // of the class that state writes.
    if (apPlayer->mpStateData && apPlayer->mpStateData->Serialize_GetTopClass() != sClass)
        return Refuse(apReason, "player state " + std::to_string(apPlayer->mlState) +
                                    " comes with a record of class '" +
                                    apPlayer->mpStateData->Serialize_GetTopClass() + "'");
    if (!CheckPlayerFile("msWaterStepSound", apPlayer->msWaterStepSound, apReason) ||
        !CheckPlayerFile("mbSpawnPSFile", apPlayer->mbSpawnPSFile, apReason) ||
        !CheckPlayerFile("msFlashbackFile", apPlayer->msFlashbackFile, apReason))
        return false;
    for (const cKazFlashbackData_SaveData& record : apPlayer->mlstFlashbackQueue.mlstList)
        if (!CheckPlayerFile("mlstFlashbackQueue", record.msFile, apReason))
            return false;

    const cKazPlayerHands_SaveData& hands = apPlayer->mPlayerHands;
    // The number comes from the file, so both ends are tested; eKazHandsState_LastEnum itself is
    // already out of range.
    if (hands.mlState < 0 || hands.mlState >= eKazHandsState_LastEnum)
        return Refuse(apReason, "hands state " + std::to_string(hands.mlState) + " does not exist");
    return CheckHandsName("msCurrentHandObject", hands.msCurrentHandObject, apReason) &&
           CheckHandsName("msCurrentAnim", hands.msCurrentAnim, apReason);
}

bool KazCheckSaveMapFile(const tString& asFolder, const tString& asFileName,
                         const std::vector<tString>& avKnownFolders, tString* apReason)
{
    bool bKnown = false;
    // Empty known folders are skipped: one would equal an empty folder in the record, and then the
    // file name would no longer be tied to a folder.
    for (const tString& sFolder : avKnownFolders)
        bKnown = bKnown || (!sFolder.empty() && sFolder == asFolder);
    if (!bKnown)
    {
        *apReason = "map folder '" + asFolder + "' is not a map folder of the game";
        return false;
    }
    // With folder "maps/one/" the file "maps/one/hall.map" leaves "hall.map"; a file that does not
    // start with the folder leaves an empty text and is refused below. LoadSaveGameData cuts the
    // folder off by length and relies on this.
    const tString sRelative = asFileName.compare(0, asFolder.size(), asFolder) == 0
                                  ? asFileName.substr(asFolder.size())
                                  : tString();
    // The extension is compared in lower case, so "hall.MAP" passes as well.
    if (sRelative.empty() || !IsRelativeFile(sRelative) ||
        cString::ToLowerCase(cString::GetFileExt(sRelative)) != "map")
    {
        *apReason = "map file '" + asFileName + "' is not a map inside '" + asFolder + "'";
        return false;
    }
    return true;
}

bool KazCheckSaveNames(iSerializable* apRecord, tString* apReason)
{
    cNameCheck check;
    // The walk starts at depth 0, and apReason is written only when a name is refused.
    if (check.Object(apRecord, 0))
        return true;
    *apReason = check.msReason;
    return false;
}

bool KazCheckSaveGame(cKazSaveGame_SaveData* apData, const std::vector<tString>& avKnownFolders,
                      tString* apReason)
{
    if (!KazCheckSaveMapFile(apData->msMapFolder, apData->mMap.msFileName, avKnownFolders,
                             apReason) ||
        !KazCheckSavePlayer(&apData->mPlayer, apReason) || !KazCheckSaveNames(apData, apReason))
        return false;
    for (const cEngineRope_SaveData& rope : apData->mMap.mlstRopes.mlstList)
        if (!rope.CheckNumbers(apReason))
            return false;
    return true;
}
