#pragma once
// The water lurker: an enemy in water whose mesh is never shown. It notices the player only
// when the player's feet are within its detection height of its own, hunts and strikes, pauses
// after each strike and gives up when the player leaves the water. Food in the same height band
// draws it away until nothing is left. It has no animations: timers drive it, and the player
// knows it by its splashes.
//
// Wait, Patrol, Alert, Search is its swim to food; Hurt, HuntWander, AttackMeleeLong and
// AttackRange have no behaviour: an event of one is reported and sends it to Idle.
#include "enemies/Enemy.h"
#include "enemies/EnemyLoader.h"
#include "enemies/EnemySaveData.h"

enum eWaterLurkerSplash
{
    eWaterLurkerSplash_Walk,
    eWaterLurkerSplash_Run,
    eWaterLurkerSplash_Eat,
    eWaterLurkerSplash_Attack,
    eWaterLurkerSplash_LastEnum
};

class cKazEnemy_WaterLurker_SaveData : public iKazEnemy_SaveData
{
    VYR_SERIALIZE_CLASS(cKazEnemy_WaterLurker_SaveData)

    float mfPlayerDetectionHeight = 0;
};

class cKazEnemy_WaterLurker : public iKazEnemy
{
public:
    cKazEnemy_WaterLurker(const vyr::tString& asName, int alID, cKazMap* apMap);
    ~cKazEnemy_WaterLurker() override;

    iKazEntity_SaveData* CreateSaveData() override { return new cKazEnemy_WaterLurker_SaveData(); }
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;

    bool InRangeOfFood(vyr::iPhysicsBody* apBody) override;
    bool StateEventImplement(int alState, eKazEnemyStateEvent aEvent,
                             cKazStateMessage* apMessage) override;
    bool PlayerIsDetected() override;
    void OnSetActiveEnemySpecific(bool abActive) override;
    float GetDamageMul(float afDamage, int alStrength) override;
    void OnSetupAfterLoad(vyr::cWorld* apWorld) override;
    void OnAfterWorldLoad() override {}
    void UpdateEnemySpecific(float) override {}
    void OnRenderSolidImplemented(vyr::cRendererCallbackFunctions* apFunctions) override;
    bool StateHasBehaviour(int alState) override;

    void SplashWater(eWaterLurkerSplash aKind);
    void PatrolUpdateGoal() {}
    void PatrolEndOfPath() {}

    float mfPlayerDetectionHeight = 0.6f;
    float mfEatDamage = 0;
    float mfAfterAttackPauseTime = 0;
    vyr::tString msSplashPS[eWaterLurkerSplash_LastEnum];
    vyr::tString msSplashSound[eWaterLurkerSplash_LastEnum];

private:
    bool IdleEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool GoHomeEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool InvestigateEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool SearchEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool EatEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool HuntEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool HuntPauseEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool AttackEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool BreakDoorEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool DeadEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage);
    bool GlobalMessage(cKazStateMessage* apMessage);

    void Bite();
    void WalkSplashTimer() { Timer(eKazEnemyMessage_TimeOut_2, 0.1f); }
    bool WalkSplash(const cKazStateMessage* apMessage);
    bool GivenUp();
    void GiveUpHunt();
    void HideMesh();
};

class cKazEnemyLoader_WaterLurker : public iKazEnemyLoader
{
public:
    explicit cKazEnemyLoader_WaterLurker(const vyr::tString& asName) : iKazEnemyLoader(asName) {}

protected:
    iKazEnemy* CreateEnemy(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazEnemy* apEnemy, vyr::cXmlElement* apRootElem) override;
    void LoadInstanceVariables(iKazEnemy* apEnemy,
                               vyr::cResourceVarsObject* apInstanceVars) override;
};
