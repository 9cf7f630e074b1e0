// cKazScriptHandler: non-player characters: waking them or putting them to sleep, and whether their
// heads follow the player.
#include "map/Map.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "specialprops/Prop_NPC.h"

using namespace vyr;

// Binds and implements the script functions that wake characters and set whether they follow the
// player, applying each to every character that the name or "*" pattern matches.
void KazAddScriptFuncs_NPC(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    aTable.Add(186, "void SetNPCAwake(string &in asName, bool abAwake, bool abEffects)",
               &H::SetNPCAwake);
    aTable.Add(187, "void SetNPCFollowPlayer(string &in asName, bool abX)", &H::SetNPCFollowPlayer);
}

namespace
{
    // Collects the matching characters; when there are none the list is empty and the callers'
    // loops do nothing.
    std::list<cKazProp_NPC*> NPCs(const tString& asName)
    {
        std::list<iKazEntity*> lstEntities;
        std::list<cKazProp_NPC*> lstNPCs;
        if (!cKazScriptHandler::GetEntities(asName, lstEntities, eKazEntityType_Prop,
                                            eKazPropType_NPC))
            return lstNPCs;
        // The search above was limited to props of the NPC type, which is what makes this cast
        // valid.
        for (iKazEntity* pEntity : lstEntities)
            lstNPCs.push_back(static_cast<cKazProp_NPC*>(pEntity));
        return lstNPCs;
    }
} // namespace

void cKazScriptHandler::SetNPCAwake(const tString& asName, bool abAwake, bool abEffects)
{
    for (cKazProp_NPC* pNPC : NPCs(asName))
        pNPC->SetAwake(abAwake, abEffects);
}

void cKazScriptHandler::SetNPCFollowPlayer(const tString& asName, bool abX)
{
    for (cKazProp_NPC* pNPC : NPCs(asName))
        pNPC->mbFollowPlayer = abX;
}
