#pragma once
// The Grunt: the walking melee enemy. It sleeps until the player comes within its activation
// distance, then waits or walks its patrol route, investigates loud sounds, flinches after
// enough damage, strikes with its claws, breaks doors in its way and dies.
//
// How it goes after the player (Enemy_Grunt_Hunt.cpp). Perception sends PlayerDetected; from any
// state that does not swallow it the common handler asks for Alert.
//
// Alert: the Grunt has noticed the player. It stops, plays "Notice1" or "Notice2" with its
// notice sound and turns to where the player was last known (mvTempPos; mlTempVal 0 while
// noticing, 1 once walking). A player detected nearer than AlertToInstantHuntDistance, on entry
// or at a check during the notice, cuts it short: straight to Hunt. After the notice (or 3 s,
// should the animation be missing) it walks to that position, re-routing when the last known
// position moves by more than a metre. Every 0.3 s it checks: a detected player nearer than
// AlertToHuntDistance, or a detected player within AlertRunTowardsCheckDistance whose movement
// toward the Grunt (-1 away .. 1 straight at it) is above AlertRunTowardsToHuntLimit, starts
// the Hunt. While walking
// its speed is the walk speed, times IncreasedAlertSpeedMul while the player is nearer than
// IncreaseAlertSpeedDistance (a multiplier of 0 or less is ignored). Reaching the position
// ends it: Hunt when the player is detected there, else Search. It joins the search music.
//
// Hunt: runs after the player through the path finder, in the attack music set and among the
// player's terror enemies. Every 0.2 s a detected player gives a new last known position; the
// route is searched again when that position moved by more than half a metre. Without the
// player it runs on to the last position it knew (which perception keeps updating for a second
// after sight is lost, so it follows round a corner). A detected player within
// NormalAttackDistance is struck (AttackMeleeShort, which comes back to Hunt); a door that
// blocks it is broken (BreakDoor). At the end of its path with the player undetected it
// pauses: HuntPause.
//
// HuntPause: stands at the last known position for HuntPauseMinTime..HuntPauseMaxTime seconds
// (the two are swapped when given the wrong way round). The player detected again, or a sound
// above its hearing volume (taken as the player's new position), sends it back to Hunt; the end
// of the pause starts the Search.
//
// Search: leaves the attack music for the search music and the player's terror enemies. A
// fresh search (from HuntPause, Alert, HuntWander or AlertOfPlayerPresence) walks to the last
// known position and sets the search time to PlayerSearchTime. At each end of path it waits
// (Wait, random 1..3 s, then back to Search) and then walks to the next search node that
// perception picks around the player (GetSearchForPlayerNode). Sounds are investigated as in
// the patrol and the investigation comes back to the search. The search time runs down in
// Search, Wait and Investigate; once it is out the Grunt leaves the search music and walks its
// patrol, or goes home (GoHome, which ends in Idle) when it has no patrol nodes.
//
// HuntWander is not requested by the Grunt; entered all the same (an old save), it starts a
// Search. AttackMeleeLong is not requested either; it keeps its own behaviour and returns to
// the state it interrupted. GoHome is used by the end of a search.
//
// Alert, Hunt and Search take an end of path only once their own walk has ended: one that an
// earlier state's walk left in the queue is dropped.
//
// Eat and AttackRange have no behaviour: an event of either is reported and sends the Grunt to
// Idle. A dead Grunt swallows every message, so nothing stands it up again.
#include "enemies/Enemy.h"
#include "enemies/EnemyLoader.h"
#include "enemies/EnemySaveData.h"

// Its own part of a save (Enemy_Grunt_Save.cpp): the search time and a patrol node's wait that
// the Wait state has yet to take.
class cKazEnemy_Grunt_SaveData : public iKazEnemy_SaveData
{
    VYR_SERIALIZE_CLASS(cKazEnemy_Grunt_SaveData)

    float mfSearchTimeLeft = 0;
    float mfPatrolWaitTime = 0;
};

class cKazEnemy_Grunt : public iKazEnemy
{
public:
    cKazEnemy_Grunt(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazEnemy_Grunt() override;

    iKazEntity_SaveData* CreateSaveData() override { return new cKazEnemy_Grunt_SaveData(); }
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;

    bool StateEventImplement(int alState, eKazEnemyStateEvent aEvent,
                             cKazStateMessage* apMessage) override;
    bool PlayerIsDetected() override;
    void OnDisableTriggers() override;
    float GetDamageMul(float afDamage, int alStrength) override;
    void OnSetupAfterLoad(vyr::cWorld*) override {}
    void OnAfterWorldLoad() override {}
    void UpdateEnemySpecific(float afTimeStep) override;
    void OnRenderSolidImplemented(vyr::cRendererCallbackFunctions* apFunctions) override;
    bool StateHasBehaviour(int alState) override;

    void PatrolUpdateGoal();
    void PatrolEndOfPath();

    vyr::tString msNoticeSound;
    vyr::tString msEnabledSound;
    float mfGroggyDamageCount = 0;
    float mfAlertToHuntDistance = 0;
    float mfAlertToInstantHuntDistance = 0;
    float mfHuntPauseMinTime = 0;
    float mfHuntPauseMaxTime = 0;
    float mfIncreaseAlertSpeedDistance = 0;
    float mfIncreasedAlertSpeedMul = 0;
    float mfAlertRunTowardsToHuntLimit = 0;
    float mfAlertRunTowardsCheckDistance = 0;
    float mfIdleExtraTimeMin = 2;
    float mfIdleExtraTimeMax = 6;
    int mlIdleExtraNum = 3;
    float mfPatrolWaitTime = 0;

    // Seconds of search left; saved, so a search restored from a save goes on.
    float mfSearchTimeLeft = 0;

private:
    // The ten states the Grunt shares with every walking enemy (Enemy_Grunt.cpp).
    bool IdleEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool GoHomeEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool WaitEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool PatrolEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool InvestigateEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool HurtEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool AttackShortEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool AttackLongEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool BreakDoorEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool DeadEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool GlobalMessage(cKazStateMessage* apMessage);

    // Going after the player (Enemy_Grunt_Hunt.cpp).
    bool AlertEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool HuntEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool HuntPauseEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool SearchEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    void AlertCheck();
    void AlertStartWalk();
    void HuntFollow();
    void EndSearch();
    bool ArrivedMessage(const cKazStateMessage* apMessage);

    // Shared steps.
    void PlayOnce(const vyr::tString& asName, float afFadeTime = 0.3f);
    void LeaveHunt();
};

class cKazEnemyLoader_Grunt : public iKazEnemyLoader
{
public:
    explicit cKazEnemyLoader_Grunt(const vyr::tString& asName) : iKazEnemyLoader(asName) {}

protected:
    iKazEnemy* CreateEnemy(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazEnemy* apEnemy, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazEnemy*, vyr::cResourceVarsObject*) override {}
};
