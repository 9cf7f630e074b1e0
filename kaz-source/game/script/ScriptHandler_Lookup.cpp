// cKazScriptHandler: the look-ups that the script functions share: entities of the current map by
// name or by
// "*" pattern, and force vectors in a body's own frame.
#include "core/KazBase.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "script/ScriptHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    cKazMap* CurrentMap()
    {
        return gpBase->mpMapHandler->GetCurrentMap();
    }
} // namespace

// Finds one entity by its exact name; a "*" has no special meaning here. Each failure is reported
// and gives null, so callers only need to test the result.
iKazEntity* cKazScriptHandler::GetEntity(const tString& asName, eKazEntityType aType, int alSubType)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
    {
        Error("GetEntity(..) failed! No map was set!\n");
        return nullptr;
    }
    // Searches without a type filter, so that the warnings can tell a name that doesn't exist from
    // an entity of the wrong type.
    iKazEntity* pEntity = pMap->GetEntityByName(asName, eKazEntityType_LastEnum, -1);
    if (pEntity == nullptr)
    {
        Warning("Entity '%s' does not exist!\n", asName.c_str());
        return nullptr;
    }
    if (!KazIsCorrectType(pEntity, aType, alSubType))
    {
        Warning("Entity '%s' is not correct type! (%d %d)\n", asName.c_str(),
                static_cast<int>(aType), alSubType);
        return nullptr;
    }
    return pEntity;
}

// Appends to the list and leaves what it already holds. The result says whether this call added
// anything.
bool cKazScriptHandler::GetEntities(const tString& asName, std::list<iKazEntity*>& alstEntities,
                                    eKazEntityType aType, int alSubType)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
    {
        Error("GetEntities(..) failed! No map was set!\n");
        return false;
    }

    if (asName.find('*') == tString::npos)
    {
        // A plain name yields at most one entity, and here the type is part of the search itself,
        // so one warning covers both a missing name and a wrong type.
        iKazEntity* pEntity = pMap->GetEntityByName(asName, aType, alSubType);
        if (pEntity == nullptr)
        {
            Warning("Entity '%s' with type %d and subtype %d does not exist!\n", asName.c_str(),
                    static_cast<int>(aType), alSubType);
            return false;
        }
        alstEntities.push_back(pEntity);
        return true;
    }

    // Splits the pattern at the stars, so "door_*_left" gives "door_" and "_left". Each piece must
    // occur somewhere in the name, but position and order aren't checked: "door*" also takes
    // "old_door_1".
    tStringVec vPieces;
    tString sSeparators = "*";
    cString::GetStringVec(asName, vPieces, &sSeparators);

    bool bFound = false;
    cKazEntityIterator it = pMap->GetEntityIterator();
    while (it.HasNext())
    {
        iKazEntity* pEntity = it.Next();
        if (!KazIsCorrectType(pEntity, aType, alSubType))
            continue;
        // Starts as true, so if the pattern leaves no pieces, each entity of the right type
        // matches.
        bool bMatch = true;
        for (const tString& sPiece : vPieces)
        {
            if (cString::GetFirstStringPos(pEntity->GetName(), sPiece) < 0)
            {
                bMatch = false;
                break;
            }
        }
        if (bMatch)
        {
            alstEntities.push_back(pEntity);
            bFound = true;
        }
    }
    if (!bFound)
        Warning("Could not find any entities with string '%s'\n", asName.c_str());
    return bFound;
}

cVector3f cKazScriptHandler::VecToCoordSystem(iPhysicsBody* apBody, const cVector3f& avVec,
                                              const tString& asCoordSystem)
{
    // A null body or a system other than "local", in any case, returns the vector unchanged.
    if (apBody == nullptr || cString::ToLowerCase(asCoordSystem) != "local")
        return avVec;
    // Uses only the rotation, because a force is a direction and the body's position must not be
    // added to it.
    return cMath::MatrixMul(apBody->GetLocalMatrix().GetRotation(), avVec);
}
