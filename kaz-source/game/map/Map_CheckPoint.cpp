// cKazMap: the check point: where the player returns after dying, with the looping music that
// was playing when it was set and a script callback told how often it was loaded before.
#include "core/DebugView.h"
#include "core/KazBase.h"
#include "core/WorldEffects.h"
#include "core/WorldMusic.h"
#include "enemies/Enemy.h"
#include "map/Map.h"
#include "player/Player.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

void cKazMap::SetCheckPoint(const tString& asName, const tString& asStartPos,
                            const tString& asCallback)
{
    if (asName == msCheckPointName)
        return;
    msCheckPointName = asName;
    msCheckPointStartPos = asStartPos;
    msCheckPointCallback = asCallback;
    mlCheckPointCount = 0;
    msCheckPointMusic = "";

    std::vector<cKazCheckPointMusicSlot> vSlots;
    float fInGameVolume = 1;
    gpBase->mWorldHooks.mpMusic->GetCheckPointMusicSlots(vSlots, fInGameVolume);
    RecordCheckPointMusic(vSlots, fInGameVolume);

    KazMapDebugMessage("Setting check point " + asName + " Music: '" + msCheckPointMusic + "'");
}

void cKazMap::RecordCheckPointMusic(const std::vector<cKazCheckPointMusicSlot>& avSlots,
                                    float afInGameMusicVolume)
{
    for (int i = static_cast<int>(avSlots.size()) - 1; i >= 0; --i)
    {
        const cKazCheckPointMusicSlot& slot = avSlots[static_cast<size_t>(i)];
        if (slot.msFile.empty() || !slot.mbLoop || slot.mbSpecialEffect)
            continue;
        msCheckPointMusic = slot.msFile;
        mlCheckPointMusicPrio = i;
        mbCheckPointMusicResume = slot.mbResume;
        mfCheckPointMusicVolume =
            afInGameMusicVolume > 0 ? slot.mfVolume / afInGameMusicVolume : slot.mfVolume;
        return;
    }
}

void cKazMap::LoadCheckPoint()
{
    const tString sCount = std::to_string(mlCheckPointCount);
    KazMapDebugMessage("Loading check point " + msCheckPointName + " Count: " + sCount);
    ProgLog(2, cString::To16Char("Loading checkpoint " + msCheckPointName + " count: " + sCount));

    PlacePlayerAtStartPos(msCheckPointStartPos);
    // Every enemy sleeps again where it started, the one that killed the player too; the
    // check point's callback wakes those the level wants awake.
    for (iKazEnemy* pEnemy : GetEnemyList())
    {
        pEnemy->SetActive(false);
        pEnemy->ResetProperties();
    }
    // No enemy terrifies the player any more and the screen fades in.
    if (gpBase->mpPlayer)
        gpBase->mpPlayer->ClearTerrorEnemies();
    gpBase->mWorldHooks.mpEffects->FadeScreenIn(0.2f);

    gpBase->mWorldHooks.mpMusic->RestartCheckPointMusic(
        msCheckPointMusic, mlCheckPointMusicPrio, mbCheckPointMusicResume, mfCheckPointMusicVolume);

    // A check point without a callback calls nothing.
    if (!msCheckPointCallback.empty() && KazCheckCallbackName(msCheckPointCallback, "check point"))
        RunScript(msCheckPointCallback + "(" + KazScriptStringArg(msCheckPointName) + ", " +
                  sCount + ")");
    ++mlCheckPointCount;
}
