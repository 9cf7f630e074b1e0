#pragma once
// An enemy type for the enemy base tests, its loader (registered under the fixture entity
// type), a swing door prop to block it, and the booted game with the fixture enemy map loaded
// and the player standing in it.
#include <functional>
#include <string>
#include <vector>

#include "MapTestFixture.h"
#include "core/KazBase.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyLoader.h"
#include "enemies/EnemySaveData.h"
#include "engine/Engine.h"
#include "props/Prop.h"
#include "resources/Resources.h"
#include "system/String.h"

namespace vyrtest
{
    class cFixtureEnemy_SaveData : public iKazEnemy_SaveData
    {
        VYR_SERIALIZE_CLASS(cFixtureEnemy_SaveData)
    };

    // Handles what the tests drive: every event is recorded; a sound at or above the hearing
    // volume starts an investigation; the short melee state plays "Attack", strikes at its
    // special event and goes back to Idle when it is over, the move animations taking over.
    class cFixtureEnemy : public iKazEnemy
    {
    public:
        cFixtureEnemy(const vyr::tString& asName, int alID, cKazMap* apMap)
            : iKazEnemy(asName, alID, apMap, eKazEnemyType_Grunt)
        {
        }

        iKazEntity_SaveData* CreateSaveData() override { return new cFixtureEnemy_SaveData(); }
        bool PlayerIsDetected() override { return mbCanSeePlayer; }

        bool StateEventImplement(int alState, eKazEnemyStateEvent aEvent,
                                 cKazStateMessage* apMessage) override
        {
            if (mHook && mHook(alState, aEvent, apMessage))
                return true;
            if (alState == -1)
            {
                if (aEvent == eKazEnemyStateEvent_Message)
                {
                    mvMessages.push_back(*apMessage);
                    if (apMessage->mlType == eKazEnemyMessage_SoundHeard &&
                        apMessage->mfCustomValue >= mfHearVolume)
                    {
                        mvHeard.push_back(apMessage->mvCustomValue);
                        ChangeState(eKazEnemyState_Investigate);
                    }
                }
                return true;
            }
            mvEvents.push_back(Event(alState, aEvent));
            if (alState == eKazEnemyState_AttackMeleeShort)
            {
                if (aEvent == eKazEnemyStateEvent_Enter)
                    PlayAnim("Attack", false, 0.2f, false, 1, false, true, true);
                else if (aEvent == eKazEnemyStateEvent_Message &&
                         apMessage->mlType == eKazEnemyMessage_AnimationSpecialEvent)
                    Attack(mNormalAttackSize, mNormalAttackDamage);
                else if (aEvent == eKazEnemyStateEvent_Message &&
                         apMessage->mlType == eKazEnemyMessage_AnimationOver)
                    ChangeState(eKazEnemyState_Idle);
            }
            // Messages fall through to the common handler, which records them.
            return aEvent != eKazEnemyStateEvent_Message;
        }

        static std::string Event(int alState, eKazEnemyStateEvent aEvent)
        {
            const char* const kEvents[] = {"enter", "leave", "update", "message"};
            return std::string(kEvents[aEvent]) + ":" +
                   vyr::cString::To8Char(KazEnemyStateName(alState));
        }

        // Events other than Update, in order.
        std::vector<std::string> NonUpdateEvents() const
        {
            std::vector<std::string> vOut;
            for (const std::string& s : mvEvents)
                if (s.compare(0, 7, "update:") != 0)
                    vOut.push_back(s);
            return vOut;
        }

        std::function<bool(int, eKazEnemyStateEvent, cKazStateMessage*)> mHook;
        std::vector<std::string> mvEvents;
        std::vector<cKazStateMessage> mvMessages;
        std::vector<vyr::cVector3f> mvHeard;
    };

    class cFixtureEnemyLoader : public iKazEnemyLoader
    {
    public:
        cFixtureEnemyLoader() : iKazEnemyLoader("EnemyFixture") {}

    protected:
        iKazEnemy* CreateEnemy(const vyr::tString& asName, int alID, cKazMap* apMap) override
        {
            return new cFixtureEnemy(asName, alID, apMap);
        }
        void LoadVariables(iKazEnemy*, vyr::cXmlElement*) override {}
        void LoadInstanceVariables(iKazEnemy*, vyr::cResourceVarsObject*) override {}
    };

    // A heavy door panel: the enemy cannot push it out of its way.
    class cFixtureDoor : public iKazProp
    {
    public:
        cFixtureDoor(const vyr::tString& asName, int alID, cKazMap* apMap)
            : iKazProp(asName, alID, apMap, eKazPropType_SwingDoor)
        {
        }
        bool CanInteract(vyr::iPhysicsBody*) override { return false; }
        bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return false; }
        eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
        {
            return eKazFocusCrosshair_Default;
        }
        iKazEntity_SaveData* CreateSaveData() override { return nullptr; }
        void OnConnectionStateChange(iKazEntity*, int) override {}
        void OnResetProperties() override {}
        void OnSetupAfterLoad(vyr::cWorld*) override {}
        void UpdatePropSpecific(float) override {}
    };

    class EnemyTest : public MapTest
    {
    protected:
        void TearDown() override;

        // Boots, registers the fixture loader, loads the enemy map (current) and puts the
        // player's body in its physics world at the player start.
        cKazMap* LoadEnemyMap();
        static cFixtureEnemy* Enemy(cKazMap* apMap, const vyr::tString& asName)
        {
            return dynamic_cast<cFixtureEnemy*>(
                apMap->GetEntityByName(asName, eKazEntityType_Enemy, -1));
        }
        void PlacePlayer(const vyr::cVector3f& avFeet);
        // The enemy's feet at the point, turned to face the player.
        static void PlaceFacingPlayer(iKazEnemy* apEnemy, const vyr::cVector3f& avFeet);
        // Logic steps of 1/60 s: the map's entities, then the world (physics, animations).
        void Steps(int alCount, const std::function<bool(int)>& aAfterStep = {});

        cKazMap* mpMap = nullptr;
    };
} // namespace vyrtest
