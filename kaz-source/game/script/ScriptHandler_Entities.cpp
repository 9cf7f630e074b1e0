// cKazScriptHandler: map entities in general: switching them on and off, making them at areas,
// crosshairs and script callbacks, connections, collision tests and callbacks, sticky areas, and
// forces and impulses on bodies.
#include <cmath>

#include "core/KazBase.h"
#include "map/Area.h"
#include "map/InteractConnection.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "props/Prop.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

// Lets scripts act on entities, props, bodies and joints that they know only by name. The table
// function binds script declarations to handler methods, which turn names into pointers through
// small look-up helpers and return without acting when something they need is missing. Entity
// setters act on every match, while pair operations such as collision tests and connections use a
// single entity for each name. Callback names are checked before the entity look-up, so a rejected
// name changes nothing. Force and impulse calls share two push helpers, which convert the vector
// for the body that receives it.
void KazAddScriptFuncs_Entities(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    aTable.Add(144, "void SetEntityActive(string &in asName, bool abActive)", &H::SetEntityActive);
    aTable.Add(145, "bool GetEntityExists(string &in asName)", &H::GetEntityExists);
    aTable.Add(146, "void SetEntityCustomFocusCrossHair(string &in asName, string &in asCrossHair)",
               &H::SetEntityCustomFocusCrossHair);
    aTable.Add(147,
               "void CreateEntityAtArea(string &in asEntityName, string &in asEntityFile, string "
               "&in asAreaName, bool abFullGameSave)",
               &H::CreateEntityAtArea);
    // The adjacent literals join into one declaration, so the space that ends a piece counts:
    // without it "bool" and "abRemoveWhenLookedAt" would run together into a single word.
    aTable.Add(148,
               "void SetEntityPlayerLookAtCallback(string &in asName, string &in asCallback, bool "
               "abRemoveWhenLookedAt)",
               &H::SetEntityPlayerLookAtCallback);
    aTable.Add(149,
               "void SetEntityPlayerInteractCallback(string &in asName, string &in asCallback, "
               "bool abRemoveOnInteraction)",
               &H::SetEntityPlayerInteractCallback);
    aTable.Add(150, "void SetEntityCallbackFunc(string &in asName, string &in asCallback)",
               &H::SetEntityCallbackFunc);
    aTable.Add(151,
               "void SetEntityConnectionStateChangeCallback(string& asName, string& asCallback)",
               &H::SetEntityConnectionStateChangeCallback);
    aTable.Add(152, "void SetEntityInteractionDisabled(string& asName, bool abDisabled)",
               &H::SetEntityInteractionDisabled);
    aTable.Add(153, "bool GetEntitiesCollide(string &in asEntityA, string &in asEntityB)",
               &H::GetEntitiesCollide);
    // The ids are not one unbroken run: they go from 153 to 182 here and from 185 to 202 further
    // down, so the id for a new entry cannot be read off the line above it.
    aTable.Add(182, "void SetAllowStickyAreaAttachment(bool abX)",
               &H::SetAllowStickyAreaAttachment);
    aTable.Add(183, "void AttachPropToStickyArea(string &in asAreaName, string &in asProp)",
               &H::AttachPropToStickyArea);
    aTable.Add(184, "void AttachBodyToStickyArea(string& asAreaName, string& asBody)",
               &H::AttachBodyToStickyArea);
    aTable.Add(185, "void DetachFromStickyArea(string &in asAreaName)", &H::DetachFromStickyArea);
    aTable.Add(202,
               "void AddPropForce(string &in asName, float afX, float afY, float afZ, string &in "
               "asCoordSystem)",
               &H::AddPropForce);
    aTable.Add(203,
               "void AddPropImpulse(string &in asName, float afX, float afY, float afZ, string &in "
               "asCoordSystem)",
               &H::AddPropImpulse);
    aTable.Add(204,
               "void AddBodyForce(string &in asName, float afX, float afY, float afZ, string &in "
               "asCoordSystem)",
               &H::AddBodyForce);
    aTable.Add(205,
               "void AddBodyImpulse(string &in asName, float afX, float afY, float afZ, string &in "
               "asCoordSystem)",
               &H::AddBodyImpulse);
    aTable.Add(206, "void BreakJoint(string &in asName)", &H::BreakJoint);
    aTable.Add(207,
               "void AddEntityCollideCallback(string &in asParentName, string &in asChildName, "
               "string &in asFunction, bool abDeleteOnCollide, int alStates)",
               &H::AddEntityCollideCallback);
    aTable.Add(208,
               "void RemoveEntityCollideCallback(string &in asParentName, string &in asChildName)",
               &H::RemoveEntityCollideCallback);
    aTable.Add(209,
               "void InteractConnectPropWithRope(string &in asName, string& asLeverName, string& "
               "asPropName, bool abInteractOnly, float afSpeedMul,float afMinSpeed, float "
               "afMaxSpeed, bool abInvert, int alStatesUsed)",
               &H::InteractConnectPropWithRope);
    aTable.Add(210,
               "void InteractConnectPropWithMoveObject(string &in asName, string &in asPropName, "
               "string &in asMoveObjectName, bool abInteractOnly,bool abInvert, int "
               "alStatesUsed)",
               &H::InteractConnectPropWithMoveObject);
    aTable.Add(211,
               "void ConnectEntities(string &in asName, string &in asMainEntity, string &in "
               "asConnectEntity, bool abInvertStateSent, int alStatesUsed, string &in "
               "asCallbackFunc)",
               &H::ConnectEntities);
}

namespace
{
    // Callers that pass only a name leave the type at eKazEntityType_LastEnum and the sub type at
    // -1, the values used throughout these methods where no particular kind is wanted.
    std::list<iKazEntity*> Entities(const tString& asName,
                                    eKazEntityType aType = eKazEntityType_LastEnum,
                                    int alSubType = -1)
    {
        std::list<iKazEntity*> lstEntities;
        // The result flag is not needed, since an empty list simply gives the callers' loops
        // nothing to do.
        cKazScriptHandler::GetEntities(asName, lstEntities, aType, alSubType);
        return lstEntities;
    }

    // The look-up asks for an area of the sticky sub type, which is what the cast to iKazArea
    // rests on. Callers must test for null.
    iKazArea* StickyArea(const tString& asName)
    {
        return static_cast<iKazArea*>(
            cKazScriptHandler::GetEntity(asName, eKazEntityType_Area, eKazAreaType_Sticky));
    }

    // Prefers the main body, falls back to body 0, and gives null only when the prop has neither.
    // The count is tested first so that index 0 is not asked of a prop without bodies.
    iPhysicsBody* PropBody(iKazProp* apProp)
    {
        if (iPhysicsBody* pMain = apProp->GetMainBody())
            return pMain;
        return apProp->GetBodyNum() > 0 ? apProp->GetBody(0) : nullptr;
    }

    // Finds a body in the current map's physics world. asFunction names the script call in the
    // warning for a missing map, and asFormat must hold exactly one %s, which receives the body
    // name. Null covers both failures, and both have been reported by then, so callers only need
    // to return.
    iPhysicsBody* FindBody(const tString& asName, const char* asFunction, const char* asFormat)
    {
        cKazMap* pMap = cKazScriptHandler::GetCurrentMapFor(asFunction);
        if (pMap == nullptr)
            return nullptr;
        iPhysicsBody* pBody = pMap->GetPhysicsWorld()->GetBody(asName);
        if (pBody == nullptr)
            Error(asFormat, asName.c_str());
        return pBody;
    }

    // "Player" names the player's container; any other name the matching entities.
    std::list<iKazCollideCallbackContainer*> CollideParents(const tString& asParentName)
    {
        std::list<iKazCollideCallbackContainer*> lstParents;
        // The comparison is case-sensitive, so "player" is searched for as an entity, and a map
        // entity that is itself called "Player" cannot be reached through this function.
        if (asParentName == "Player")
        {
            lstParents.push_back(gpBase->mpPlayer);
            return lstParents;
        }
        for (iKazEntity* pEntity : Entities(asParentName))
            lstParents.push_back(pEntity);
        return lstParents;
    }

    // Applies the whole vector to every body of the prop, not a share of it: an impulse of (0, 3,
    // 0) on a prop with two bodies pushes each of them with the full (0, 3, 0), before conversion
    // to the coordinate system. A prop with no bodies is left as it is.
    void PushProp(const tString& asName, const cVector3f& avVec, const tString& asCoordSystem,
                  bool abImpulse)
    {
        iKazProp* pProp =
            static_cast<iKazProp*>(cKazScriptHandler::GetEntity(asName, eKazEntityType_Prop, -1));
        if (pProp == nullptr)
            return;
        for (int i = 0; i < pProp->GetBodyNum(); ++i)
        {
            iPhysicsBody* pBody = pProp->GetBody(i);
            // Converted inside the loop because the conversion takes the body as input, so bodies
            // that are turned differently can get different vectors from the same script values.
            const cVector3f vVec = cKazScriptHandler::VecToCoordSystem(pBody, avVec, asCoordSystem);
            if (abImpulse)
                pBody->AddImpulse(vVec);
            else
                pBody->AddForce(vVec);
        }
    }

    // Works on one body found by its own name, where PushProp goes through a prop and reaches all
    // of its bodies.
    void PushBody(const tString& asName, const cVector3f& avVec, const tString& asCoordSystem,
                  bool abImpulse, const char* asFunction)
    {
        iPhysicsBody* pBody = FindBody(asName, asFunction, "Could not find body '%s'!\n");
        if (pBody == nullptr)
            return;
        const cVector3f vVec = cKazScriptHandler::VecToCoordSystem(pBody, avVec, asCoordSystem);
        if (abImpulse)
            pBody->AddImpulse(vVec);
        else
            pBody->AddForce(vVec);
    }
} // namespace

//------------------------------------------------------------------
// Entities

void cKazScriptHandler::SetEntityActive(const tString& asName, bool abActive)
{
    for (iKazEntity* pEntity : Entities(asName))
        pEntity->SetActive(abActive);
}

bool cKazScriptHandler::GetEntityExists(const tString& asName)
{
    // Goes to the map directly and not through GetEntity, which reports a name it cannot find;
    // here a missing entity is an ordinary answer. Without a current map the result is false.
    cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
    return pMap && pMap->GetEntityByName(asName, eKazEntityType_LastEnum, -1) != nullptr;
}

void cKazScriptHandler::SetEntityCustomFocusCrossHair(const tString& asName,
                                                      const tString& asCrossHair)
{
    // The index of a name is cast to eKazFocusCrosshair below, so the order must be that of the
    // enum, and the table needs an entry for each value below eKazFocusCrosshair_LastEnum. Entries
    // must be lower case, because the script's text is lowered before it is compared.
    static const char* const kNames[] = {"default", "grab",      "push",  "ignite",
                                         "pick",    "leveldoor", "ladder"};
    // For example, "Grab" becomes "grab", matches index 1 and gives the value 1, while "hand"
    // matches nothing and leaves -1.
    const tString sLower = cString::ToLowerCase(asCrossHair);
    int lValue = -1;
    for (int i = 0; i < eKazFocusCrosshair_LastEnum; ++i)
        if (sLower == kNames[i])
            lValue = i;

    for (iKazEntity* pEntity : Entities(asName))
    {
        // Reported inside the loop, so the error appears once for each matching entity and not at
        // all when no entity has the name. It prints the script's own spelling, not the lowered
        // one.
        if (lValue < 0)
            Error("CrossHair type '%s' does not exist!\n", asCrossHair.c_str());
        // An unknown name falls back to value 0, the slot of "default", so the entity's crosshair
        // is set even after the error.
        pEntity->SetCustomFocusCrosshair(static_cast<eKazFocusCrosshair>(lValue < 0 ? 0 : lValue));
    }
}

void cKazScriptHandler::CreateEntityAtArea(const tString& asEntityName, const tString& asEntityFile,
                                           const tString& asAreaName, bool abFullGameSave)
{
    iKazArea* pArea = static_cast<iKazArea*>(GetEntity(asAreaName, eKazEntityType_Area, -1));
    // Body 0 supplies the transform for the new entity, so an area without it cannot be used and
    // the call ends here.
    if (pArea == nullptr || pArea->GetBody(0) == nullptr)
        return;
    cKazMap* pMap = pArea->GetMap();
    pMap->CreateEntity(asEntityName, asEntityFile, pArea->GetBody(0)->GetWorldMatrix(),
                       cVector3f(1, 1, 1));
    // Success is judged from the map's latest entity. If creation failed, that is some earlier
    // entity or null, so the name is compared before the save flag is set; without the test the
    // flag could land on an unrelated entity.
    iKazEntity* pLatest = pMap->GetLatestEntity();
    if (pLatest && pLatest->GetName() == asEntityName)
        pLatest->SetFullGameSave(abFullGameSave);
    else
        Error("Could not create entity '%s' from file '%s'!\n", asEntityName.c_str(),
              asEntityFile.c_str());
}

void cKazScriptHandler::SetEntityPlayerLookAtCallback(const tString& asName,
                                                      const tString& asCallback,
                                                      bool abRemoveWhenLookedAt)
{
    // Checked once, ahead of the loop: a rejected name leaves the callbacks that the entities
    // already have in place.
    if (!CheckCallbackName(asCallback, "SetEntityPlayerLookAtCallback"))
        return;
    for (iKazEntity* pEntity : Entities(asName))
        pEntity->SetPlayerLookAtCallback(asCallback, abRemoveWhenLookedAt);
}

void cKazScriptHandler::SetEntityPlayerInteractCallback(const tString& asName,
                                                        const tString& asCallback,
                                                        bool abRemoveOnInteraction)
{
    if (!CheckCallbackName(asCallback, "SetEntityPlayerInteractCallback"))
        return;
    for (iKazEntity* pEntity : Entities(asName))
        pEntity->SetPlayerInteractCallback(asCallback, abRemoveOnInteraction);
}

void cKazScriptHandler::SetEntityCallbackFunc(const tString& asName, const tString& asCallback)
{
    if (!CheckCallbackName(asCallback, "SetEntityCallbackFunc"))
        return;
    for (iKazEntity* pEntity : Entities(asName))
        pEntity->SetCallbackFunc(asCallback);
}

void cKazScriptHandler::SetEntityConnectionStateChangeCallback(const tString& asName,
                                                               const tString& asCallback)
{
    if (!CheckCallbackName(asCallback, "SetEntityConnectionStateChangeCallback"))
        return;
    for (iKazEntity* pEntity : Entities(asName))
        pEntity->SetConnectionStateChangeCallback(asCallback);
}

void cKazScriptHandler::SetEntityInteractionDisabled(const tString& asName, bool abDisabled)
{
    // Limited to props, so an area or enemy that shares the name is passed over.
    for (iKazEntity* pEntity : Entities(asName, eKazEntityType_Prop, -1))
        pEntity->SetInteractionDisabled(abDisabled);
}

bool cKazScriptHandler::GetEntitiesCollide(const tString& asEntityA, const tString& asEntityB)
{
    // Both names are looked up before either pointer is tested, so a call with two wrong names
    // reports both of them.
    iKazEntity* pA = GetEntity(asEntityA, eKazEntityType_LastEnum, -1);
    iKazEntity* pB = GetEntity(asEntityB, eKazEntityType_LastEnum, -1);
    // False means either no contact or a missing entity. A script that has to tell the two apart
    // can ask GetEntityExists first.
    if (pA == nullptr || pB == nullptr)
        return false;
    return pA->CheckEntityCollision(pB, pA->GetMap());
}

//------------------------------------------------------------------
// Sticky areas

void cKazScriptHandler::SetAllowStickyAreaAttachment(bool abX)
{
    // This is a static member shared by all areas, which is why the call takes no area name. Only
    // the flag is set here; the call itself detaches nothing.
    iKazArea::mbAllowStickyAttachment = abX;
}

// Attaches a single body of the prop, the one PropBody picks, and not every body the prop has.
void cKazScriptHandler::AttachPropToStickyArea(const tString& asAreaName, const tString& asProp)
{
    iKazArea* pArea = StickyArea(asAreaName);
    iKazProp* pProp = static_cast<iKazProp*>(GetEntity(asProp, eKazEntityType_Prop, -1));
    if (pArea == nullptr || pProp == nullptr)
        return;
    // A prop without a body has nothing to hold.
    if (iPhysicsBody* pBody = PropBody(pProp))
        pArea->AttachBody(pBody);
}

void cKazScriptHandler::AttachBodyToStickyArea(const tString& asAreaName, const tString& asBody)
{
    // The area is resolved first, so when it is missing the body is not looked up and a wrong body
    // name goes unreported in that call.
    iKazArea* pArea = StickyArea(asAreaName);
    if (pArea == nullptr)
        return;
    if (iPhysicsBody* pBody =
            FindBody(asBody, "AttachBodyToStickyArea", "Could not find body '%s'\n"))
        pArea->AttachBody(pBody);
}

// DetachBody takes no body, so a script needs only the area's name and does not have to remember
// what was attached, or whether that was done by prop or by body name.
void cKazScriptHandler::DetachFromStickyArea(const tString& asAreaName)
{
    if (iKazArea* pArea = StickyArea(asAreaName))
        pArea->DetachBody();
}

//------------------------------------------------------------------
// Forces, impulses and joints

void cKazScriptHandler::AddPropForce(const tString& asName, float afX, float afY, float afZ,
                                     const tString& asCoordSystem)
{
    // The last argument picks force (false) or impulse (true); the two prop calls are otherwise
    // the same. In physics a force works over time, while an impulse changes momentum at once, so
    // equal numbers do not give equal pushes.
    PushProp(asName, cVector3f(afX, afY, afZ), asCoordSystem, false);
}

void cKazScriptHandler::AddPropImpulse(const tString& asName, float afX, float afY, float afZ,
                                       const tString& asCoordSystem)
{
    PushProp(asName, cVector3f(afX, afY, afZ), asCoordSystem, true);
}

void cKazScriptHandler::AddBodyForce(const tString& asName, float afX, float afY, float afZ,
                                     const tString& asCoordSystem)
{
    // The function name is passed as text so that the warning for a missing map points at the call
    // the script made and not at the shared helper.
    PushBody(asName, cVector3f(afX, afY, afZ), asCoordSystem, false, "AddBodyForce");
}

void cKazScriptHandler::AddBodyImpulse(const tString& asName, float afX, float afY, float afZ,
                                       const tString& asCoordSystem)
{
    PushBody(asName, cVector3f(afX, afY, afZ), asCoordSystem, true, "AddBodyImpulse");
}

void cKazScriptHandler::BreakJoint(const tString& asName)
{
    cKazMap* pMap = GetCurrentMapFor("BreakJoint");
    if (pMap == nullptr)
        return;
    // Joints are found by name in the physics world and not among the map's entities, so
    // GetEntityExists cannot be used to test for one.
    iPhysicsJoint* pJoint = pMap->GetPhysicsWorld()->GetJoint(asName);
    if (pJoint == nullptr)
    {
        Error("Could not find joint '%s'!\n", asName.c_str());
        return;
    }
    pJoint->Break();
}

//------------------------------------------------------------------
// Collide callbacks and connections

void cKazScriptHandler::AddEntityCollideCallback(const tString& asParentName,
                                                 const tString& asChildName,
                                                 const tString& asFunction, bool abDeleteOnCollide,
                                                 int alStates)
{
    if (!CheckCallbackName(asFunction, "AddEntityCollideCallback"))
        return;
    // The child is one entity while the parent name can match several: with two matching parents,
    // both get the callback for this same child. A missing child ends the call before any parent
    // is touched.
    iKazEntity* pChild = GetEntity(asChildName, eKazEntityType_LastEnum, -1);
    if (pChild == nullptr)
        return;
    for (iKazCollideCallbackContainer* pParent : CollideParents(asParentName))
        pParent->AddCollideCallback(pChild, asFunction, abDeleteOnCollide, alStates);
}

void cKazScriptHandler::RemoveEntityCollideCallback(const tString& asParentName,
                                                    const tString& asChildName)
{
    // The look-up only reports a missing child; removal goes by the name either way.
    GetEntity(asChildName, eKazEntityType_LastEnum, -1);
    // Parents are resolved just as when the callback was added, so "Player" reaches the player's
    // container here too.
    for (iKazCollideCallbackContainer* pParent : CollideParents(asParentName))
        pParent->RemoveCollideCallback(asChildName);
}

void cKazScriptHandler::InteractConnectPropWithRope(const tString& asName,
                                                    const tString& asLeverName,
                                                    const tString& asPropName, bool abInteractOnly,
                                                    float afSpeedMul, float afMinSpeed,
                                                    float afMaxSpeed, bool abInvert,
                                                    int alStatesUsed)
{
    // The second name is the prop, the third the rope.
    iKazEntity* pProp = GetEntity(asLeverName, eKazEntityType_Prop, -1);
    cKazMap* pMap = GetCurrentMapFor("InteractConnectPropWithRope");
    if (pProp == nullptr || pMap == nullptr)
        return;
    // Ropes come from the physics world and not from GetEntity, so a missing one needs its own
    // error here.
    iPhysicsRope* pRope = pMap->GetPhysicsWorld()->GetRope(asPropName);
    if (pRope == nullptr)
    {
        Error("Could not find rope '%s'!\n", asPropName.c_str());
        return;
    }
    // The signs of the two speeds are forced, so the minimum ends at or below zero and the maximum
    // at or above it. Passing 2 and 3 gives a range of -2 to 3, and passing -2 and -3 gives the
    // same; the direction is governed by abInvert and not by these signs.
    auto* pConnection =
        new cKazInteractConnection_Rope(asName, pProp, pRope, afSpeedMul, -std::fabs(afMinSpeed),
                                        std::fabs(afMaxSpeed), abInvert, alStatesUsed);
    // Set before the connection is handed over, so the prop does not receive it with the flag
    // still at its initial value.
    pConnection->mbInteractionOnly = abInteractOnly;
    // The prop is given the raw pointer and this method keeps none, so there is no delete here.
    // The cast rests on the look-up above having asked for a prop.
    static_cast<iKazProp*>(pProp)->AddInteractConnection(pConnection);
}

void cKazScriptHandler::InteractConnectPropWithMoveObject(const tString& asName,
                                                          const tString& asPropName,
                                                          const tString& asMoveObjectName,
                                                          bool abInteractOnly, bool abInvert,
                                                          int alStatesUsed)
{
    iKazEntity* pProp = GetEntity(asPropName, eKazEntityType_Prop, -1);
    // Only a prop of the move object sub type will do. Any other entity with this name counts as
    // missing, and then no connection is made.
    iKazEntity* pMoveObject =
        GetEntity(asMoveObjectName, eKazEntityType_Prop, eKazPropType_MoveObject);
    if (pProp == nullptr || pMoveObject == nullptr)
        return;
    auto* pConnection =
        new cKazInteractConnection_MoveObject(asName, pProp, pMoveObject, abInvert, alStatesUsed);
    pConnection->mbInteractionOnly = abInteractOnly;
    static_cast<iKazProp*>(pProp)->AddInteractConnection(pConnection);
}

void cKazScriptHandler::ConnectEntities(const tString& asName, const tString& asMainEntity,
                                        const tString& asConnectEntity, bool abInvertStateSent,
                                        int alStatesUsed, const tString& asCallbackFunc)
{
    // A rejected callback name means no connection at all, not a connection without its callback.
    if (!CheckCallbackName(asCallbackFunc, "ConnectEntities"))
        return;
    iKazEntity* pMain = GetEntity(asMainEntity, eKazEntityType_LastEnum, -1);
    iKazEntity* pConnect = GetEntity(asConnectEntity, eKazEntityType_LastEnum, -1);
    if (pMain == nullptr || pConnect == nullptr)
        return;
    // The connection is given to the main entity alone, so direction matters: swapping the two
    // entity names in the script makes a different connection.
    pMain->AddConnection(asName, pConnect, abInvertStateSent, alStatesUsed, asCallbackFunc);
}
