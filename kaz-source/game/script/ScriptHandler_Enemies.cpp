// cKazScriptHandler: enemies: disabling, hallucinations, smoke, triggers, the player's position and
// patrol routes.
#include "ai/AINodeContainer.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPathfinder.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// Gives scripts control over enemies by name. The table function binds script declarations to
// handler methods, and every one of those methods resolves its name through the Enemies helper and
// then applies its action to each enemy in the list, so one call can drive a whole group. A name
// with no match gives an empty list and nothing is changed. Patrol routes need a second look-up,
// from a node name to a node in the enemy's own pathfinder container, before a node is added.
void KazAddScriptFuncs_Enemies(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    aTable.Add(188, "void SetEnemyDisabled(string &in asName, bool abDisabled)",
               &H::SetEnemyDisabled);
    aTable.Add(189, "void SetEnemyIsHallucination(string &in asName, bool abX)",
               &H::SetEnemyIsHallucination);
    aTable.Add(190, "void FadeEnemyToSmoke(string &in asName, bool abPlaySound)",
               &H::FadeEnemyToSmoke);
    aTable.Add(191, "void SetEnemyDisableTriggers(string &in asName, bool abX)",
               &H::SetEnemyDisableTriggers);
    aTable.Add(192, "void ShowEnemyPlayerPosition(string &in asName)", &H::ShowEnemyPlayerPosition);
    aTable.Add(193,
               "void AddEnemyPatrolNode(string &in asEnemyName, string &in asNodeName, float "
               "afWaitTime, string &in asAnimation)",
               &H::AddEnemyPatrolNode);
    aTable.Add(194, "void ClearEnemyPatrolNodes(string &in asEnemyName)",
               &H::ClearEnemyPatrolNodes);
}

namespace
{
    // Fills a list of its own and returns it by value. A range loop over the call keeps that
    // temporary alive until the loop ends, and does not walk the map's own list.
    std::list<iKazEnemy*> Enemies(const tString& asName)
    {
        std::list<iKazEntity*> lstEntities;
        std::list<iKazEnemy*> lstEnemies;
        if (!cKazScriptHandler::GetEntities(asName, lstEntities, eKazEntityType_Enemy, -1))
            return lstEnemies;
        // Enemies derive from the entity base alone, as the map lists them.
        for (iKazEntity* pEntity : lstEntities)
            lstEnemies.push_back(reinterpret_cast<iKazEnemy*>(pEntity));
        return lstEnemies;
    }
} // namespace

void cKazScriptHandler::SetEnemyDisabled(const tString& asName, bool abDisabled)
{
    for (iKazEnemy* pEnemy : Enemies(asName))
        pEnemy->SetDisabled(abDisabled);
}

void cKazScriptHandler::SetEnemyIsHallucination(const tString& asName, bool abX)
{
    for (iKazEnemy* pEnemy : Enemies(asName))
        pEnemy->mbHallucination = abX;
}

void cKazScriptHandler::FadeEnemyToSmoke(const tString& asName, bool abPlaySound)
{
    for (iKazEnemy* pEnemy : Enemies(asName))
        pEnemy->FadeToSmoke(abPlaySound);
}

void cKazScriptHandler::SetEnemyDisableTriggers(const tString& asName, bool abX)
{
    for (iKazEnemy* pEnemy : Enemies(asName))
        pEnemy->SetDisableTriggers(abX);
}

void cKazScriptHandler::ShowEnemyPlayerPosition(const tString& asName)
{
    for (iKazEnemy* pEnemy : Enemies(asName))
    {
        // Runs before the state change, so what it sets is already in place when the hunt state is
        // asked for.
        pEnemy->ShowPlayerPosition();
        // A type without a hunt is sent to its safe state by its state machine, not stopped.
        pEnemy->ChangeState(eKazEnemyState_Hunt);
    }
}

void cKazScriptHandler::AddEnemyPatrolNode(const tString& asEnemyName, const tString& asNodeName,
                                           float afWaitTime, const tString& asAnimation)
{
    for (iKazEnemy* pEnemy : Enemies(asEnemyName))
    {
        cKazEnemyPathfinder* pPath = pEnemy->GetPathfinder();
        // A missing pathfinder and a missing container both end as null here and share the one
        // error below.
        cAINodeContainer* pNodes = pPath ? pPath->GetNodeContainer() : nullptr;
        if (pNodes == nullptr)
        {
            Error("There is no node container in enemy '%s'! (probably no nodes in map!)\n",
                  pEnemy->GetName().c_str());
            // Skips this enemy alone: if the second of three matches has no container, the first
            // and third can still get the node.
            continue;
        }
        // Looked up per enemy, because the container comes from that enemy's pathfinder and a name
        // found for one need not exist for the next.
        cAINode* pNode = pNodes->GetNodeFromName(asNodeName);
        if (pNode == nullptr)
        {
            Error("Could not find node '%s' for enemy '%s'\n", asNodeName.c_str(),
                  pEnemy->GetName().c_str());
            continue;
        }
        pEnemy->AddPatrolNode(pNode, afWaitTime, asAnimation);
    }
}

void cKazScriptHandler::ClearEnemyPatrolNodes(const tString& asEnemyName)
{
    for (iKazEnemy* pEnemy : Enemies(asEnemyName))
        pEnemy->ClearPatrolNodes();
}
