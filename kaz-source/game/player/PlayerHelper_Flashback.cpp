/*
 * Plays one flashback at a time. Start lowers the world sound and sets two countdowns; Update
 * flashes and slows the player when the first ends, and brings in sepia, blur and voices when the
 * second ends. It then waits for the effects module to report the voices done, undoes the effects
 * and runs the callback. Requests made meanwhile sit in a queue that Update empties one by one,
 * with a pause of 6 seconds after each flashback.
 */
#include "player/PlayerHelper_Flashback.h"

#include "core/DebugView.h"
#include "core/KazBase.h"
#include "core/WorldCompletion.h"
#include "core/WorldEffects.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    cSoundHandler* SoundHandler()
    {
        return gpBase->mpEngine ? gpBase->mpEngine->GetSound()->GetSoundHandler() : nullptr;
    }
} // namespace

cKazPlayerFlashback::cKazPlayerFlashback(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerFlashback"), mfFlashDelay(0), mbActive(false),
      mfStartCount(0)
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    auto Get = [pConfig](const char* asKey, float afDefault)
    { return pConfig ? pConfig->GetFloat("Player_General", asKey, afDefault) : afDefault; };
    mfRadialBlurSize = Get("FlashbackRadialBlurSize", 0.12f);
    mfRadialBlurStartDist = Get("FlashbackRadialBlurStartDist", 0.4f);
    mfWorldSoundVolume = Get("FlashbackWorldSoundVolume", 0.4f);
    mfMoveSpeedMul = Get("FlashbackMoveSpeedMul", 1);
    mfRunSpeedMul = Get("FlashbackRunSpeedMul", 1);
    Reset();
}

void cKazPlayerFlashback::Reset()
{
    mfFlashDelay = 0;
    mbActive = false;
    mlstQueue.clear();
}

void cKazPlayerFlashback::Start(const tString& asFile, const tString& asCallback)
{
    if (gpBase->mCoreHooks.mpDebugView->GetDisableFlashBacks())
        return;
    ProgLog(1, cString::To16Char("Starting flashback " + asFile));
    // Only a running flashback makes a request wait; one that comes in the pause between two
    // starts at once, ahead of those queued.
    if (mbActive)
    {
        mlstQueue.push_back(cKazFlashbackData{asFile, asCallback});
        return;
    }

    cKazMap* pMap = CurrentMap();
    if (pMap)
        pMap->BroadcastEnemyMessage(20, false, cVector3f(0, 0, 0), 0, 0, false, cVector3f(0, 0, 0),
                                    0, 0);
    // Both countdowns run side by side from here: the flash comes after 0.5 seconds, the voices
    // after 1.5.
    mfFlashDelay = 0.5f;
    PlayGuiSound("flashback_flash", false, 1);
    if (pMap)
        pMap->AddCompletionAmount(gpBase->mWorldHooks.mpCompletion->GetFlashbackCompletionValue(),
                                  2.5f);
    mfStartCount = 1.5f;
    msFile = asFile;
    msCallback = asCallback;
    // The speed is the drop divided by 1.5, so the fade ends as the voices begin: for a volume of
    // 0.4 it is 0.6 / 1.5 = 0.4 per second.
    if (cSoundHandler* pSound = SoundHandler())
        pSound->FadeGlobalVolume(mfWorldSoundVolume, (1 - mfWorldSoundVolume) / 1.5f,
                                 eSoundEntryType_World, 1, false);
    mbActive = true;
}

void cKazPlayerFlashback::Update(float afTimeStep)
{
    if (!mbActive)
    {
        if (mlstQueue.empty())
            return;
        // While nothing runs, the same counter measures the pause since the last flashback.
        mfStartCount -= afTimeStep;
        if (mfStartCount < 0)
        {
            // Copied, because popping destroys the entry whose strings Start still needs.
            const cKazFlashbackData data = mlstQueue.front();
            mlstQueue.pop_front();
            Start(data.msFile, data.msCallback);
        }
        return;
    }

    if (mfFlashDelay > 0)
    {
        mfFlashDelay -= afTimeStep;
        if (mfFlashDelay < 0)
        {
            gpBase->mWorldHooks.mpEffects->StartFlash(0.5f, 0.5f, 2.5f);
            mpPlayer->mfEventMoveSpeedMul = mfMoveSpeedMul;
            mpPlayer->mfEventRunSpeedMul = mfRunSpeedMul;
        }
    }

    if (mfStartCount > 0)
    {
        mfStartCount -= afTimeStep;
        if (mfStartCount <= 0)
        {
            // Sepia and blur reach full strength together after 3.5 seconds whatever the blur
            // size, since its speed is the size divided by that time.
            gpBase->mWorldHooks.mpEffects->FadeSepia(1, 1 / 3.5f);
            gpBase->mWorldHooks.mpEffects->SetRadialBlurStartDist(mfRadialBlurStartDist);
            gpBase->mWorldHooks.mpEffects->FadeRadialBlur(mfRadialBlurSize,
                                                          mfRadialBlurSize / 3.5f);
            // The result is not needed: when the file cannot be read it adds no voices, and the
            // flashback still ends through the code below on a later step, which restores the
            // speeds and runs the callback.
            LoadAndPlayFlashbackFile(msFile);
        }
        return;
    }

    if (!gpBase->mWorldHooks.mpEffects->VoiceDonePlaying())
        return;
    gpBase->mWorldHooks.mpEffects->StartFlash(1, 0.1f, 2.5f);
    gpBase->mWorldHooks.mpEffects->FadeSepia(0, 0.25f);
    gpBase->mWorldHooks.mpEffects->FadeRadialBlur(0, 0.25f * mfRadialBlurSize);
    if (cSoundHandler* pSound = SoundHandler())
        pSound->FadeGlobalVolume(1, 0.25f, eSoundEntryType_World, 1, true);
    mpPlayer->mfEventMoveSpeedMul = 1;
    mpPlayer->mfEventRunSpeedMul = 1;
    // Cleared before the callback runs, so a flashback started from that script begins at once
    // instead of being queued.
    mbActive = false;
    mfStartCount = 6;
    cKazMap* pMap = CurrentMap();
    if (pMap && !msCallback.empty() && KazCheckCallbackName(msCallback, "flashback"))
        pMap->RunScript(msCallback + "()");
}

bool cKazPlayerFlashback::LoadAndPlayFlashbackFile(const tString& asFile)
{
    const tString sName = cString::SetFileExt(asFile, "flash");
    cResources* pResources = gpBase->mpEngine ? gpBase->mpEngine->GetResources() : nullptr;
    iXmlDocument* pDoc = pResources ? pResources->LoadXmlDocument(sName) : nullptr;
    if (pDoc == nullptr)
    {
        Error("Could not load flashback file: '%s'\n", sName.c_str());
        return false;
    }
    std::vector<cKazFlashbackVoice> vVoices;
    // The voices are copied out as strings, so the document can be destroyed before either outcome
    // is handled.
    const bool bOk = ReadVoices(pDoc, vVoices);
    pResources->DestroyXmlDocument(pDoc);
    if (!bOk)
    {
        Error("Could not find voice element in flashback file '%s'\n", sName.c_str());
        return false;
    }
    for (const cKazFlashbackVoice& voice : vVoices)
    {
        gpBase->mWorldHooks.mpEffects->AddVoice(voice.msVoiceSound, voice.msEffectSound,
                                                voice.msTextCat, voice.msTextEntry);
    }
    return true;
}

// An empty "Voices" element still counts as success and adds nothing. Child nodes that are not
// elements are skipped, and missing attributes become empty strings.
bool cKazPlayerFlashback::ReadVoices(cXmlElement* apRoot, std::vector<cKazFlashbackVoice>& avVoices)
{
    cXmlElement* pVoices = apRoot->GetFirstElement("Voices");
    if (pVoices == nullptr)
        return false;
    cXmlNodeListIterator it = pVoices->GetChildIterator();
    while (it.HasNext())
    {
        cXmlElement* pVoice = it.Next()->ToElement();
        if (pVoice == nullptr)
            continue;
        avVoices.push_back(cKazFlashbackVoice{pVoice->GetAttributeString("VoiceSound", ""),
                                              pVoice->GetAttributeString("EffectSound", ""),
                                              pVoice->GetAttributeString("TextCat", ""),
                                              pVoice->GetAttributeString("TextEntry", "")});
    }
    return true;
}

// Mirrors cKazFlashbackData field by field, so a field added there needs a line here to be saved.
VYR_SERIALIZE_BEGIN_ROOT(cKazFlashbackData_SaveData)
VYR_SERIALIZE_VAR(msFile, eSerializeType_String)
VYR_SERIALIZE_VAR(msCallback, eSerializeType_String)
VYR_SERIALIZE_END(cKazFlashbackData_SaveData)
