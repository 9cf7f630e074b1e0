// cKazScriptHandler: props of any kind: effects, fading in and out, static physics, scripted
// rotation and its stop, props attached to props, health, reset and animations.
#include "map/Area.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "props/Prop.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

// Puts props under the control of level scripts: each table entry ties a fixed number and a script
// declaration to the method that runs when a script makes that call. The setters turn a name into
// a list of matching props and apply the same change to each, so a name that matches nothing
// changes nothing. The two getters look up a single prop instead and return false or 0 when there
// is none. No state is kept here between calls. A declaration and its method must agree in
// parameter order and types, since the text is written by hand beside the pointer.
void KazAddScriptFuncs_Props(cKazScriptFuncTable& aTable)
{
    using H = cKazScriptHandler;
    aTable.Add(154,
               "void SetPropEffectActive(string &in asName, bool abActive, bool "
               "abFadeAndPlaySounds)",
               &H::SetPropEffectActive);
    aTable.Add(155, "void SetPropActiveAndFade(string &in asName, bool abActive, float afFadeTime)",
               &H::SetPropActiveAndFade);
    aTable.Add(156, "void SetPropStaticPhysics(string &in asName, bool abX)",
               &H::SetPropStaticPhysics);
    aTable.Add(157, "bool GetPropIsInteractedWith(string &in asName)", &H::GetPropIsInteractedWith);
    aTable.Add(158,
               "void RotatePropToSpeed(string &in asName, float afAcc, float afGoalSpeed, float "
               "afAxisX, float afAxisY, float afAxisZ, bool abResetSpeed, string &in "
               "asOffsetArea)",
               &H::RotatePropToSpeed);
    aTable.Add(159, "void StopPropMovement(string &in asName)", &H::StopPropMovement);
    aTable.Add(160,
               "void AddAttachedPropToProp(string& asPropName, string& asAttachName, string& "
               "asAttachFile, float fPosX, float fPosY, float fPosZ, float fRotX, float fRotY, "
               "float fRot)",
               &H::AddAttachedPropToProp);
    aTable.Add(161, "void RemoveAttachedPropFromProp(string& asPropName, string& asAttachName)",
               &H::RemoveAttachedPropFromProp);
    // The numbers jump from 161 to 195. The switch functions register 166 to 168, 179 to 181, 200
    // and 201, so the groups interleave without sharing a number.
    aTable.Add(195, "void SetPropHealth(string &in asName, float afHealth)", &H::SetPropHealth);
    aTable.Add(196, "void AddPropHealth(string &in asName, float afHealth)", &H::AddPropHealth);
    aTable.Add(197, "float GetPropHealth(string &in asName)", &H::GetPropHealth);
    aTable.Add(198, "void ResetProp(string &in asName)", &H::ResetProp);
    aTable.Add(199,
               "void PlayPropAnimation(string &in asProp, string &in asAnimation, float "
               "afFadeTime, bool abLoop, string &in asCallback)",
               &H::PlayPropAnimation);
}

namespace
{
    // Returns a list by value, so callers loop over their own copy of the pointers; the list does
    // not own the props. No match gives an empty list, which lets callers loop without a check.
    std::list<iKazProp*> Props(const tString& asName)
    {
        std::list<iKazEntity*> lstEntities;
        std::list<iKazProp*> lstProps;
        if (!cKazScriptHandler::GetEntities(asName, lstEntities, eKazEntityType_Prop, -1))
            return lstProps;
        // The downcast is unchecked and rests on the eKazEntityType_Prop filter in the lookup
        // above; widening that filter would make it undefined behaviour.
        for (iKazEntity* pEntity : lstEntities)
            lstProps.push_back(static_cast<iKazProp*>(pEntity));
        return lstProps;
    }

    // A null from the lookup stays null through static_cast, so callers must test the result
    // before using it.
    iKazProp* OneProp(const tString& asName)
    {
        return static_cast<iKazProp*>(
            cKazScriptHandler::GetEntity(asName, eKazEntityType_Prop, -1));
    }
} // namespace

void cKazScriptHandler::SetPropEffectActive(const tString& asName, bool abActive,
                                            bool abFadeAndPlaySounds)
{
    for (iKazProp* pProp : Props(asName))
        pProp->SetEffectsActive(abActive, abFadeAndPlaySounds);
}

void cKazScriptHandler::SetPropActiveAndFade(const tString& asName, bool abActive, float afFadeTime)
{
    for (iKazProp* pProp : Props(asName))
    {
        // SetActive comes first in both directions and the fade follows: a prop switched off is
        // set inactive straight away, while its mesh is handed to the map to dissolve over
        // afFadeTime.
        pProp->SetActive(abActive);
        // Fading out needs both a mesh and a map to take it; a prop that lacks either is switched
        // off without a dissolve.
        if (abActive)
            pProp->FadeInMeshEntity(afFadeTime);
        else if (pProp->GetMeshEntity() && pProp->GetMap())
            pProp->GetMap()->AddDissolveEntity(pProp->GetMeshEntity(), afFadeTime);
    }
}

void cKazScriptHandler::SetPropStaticPhysics(const tString& asName, bool abX)
{
    for (iKazProp* pProp : Props(asName))
        pProp->SetStaticPhysics(abX);
}

bool cKazScriptHandler::GetPropIsInteractedWith(const tString& asName)
{
    iKazProp* pProp = OneProp(asName);
    return pProp ? pProp->mbIsInteractedWith : false;
}

void cKazScriptHandler::RotatePropToSpeed(const tString& asName, float afAcc, float afGoalSpeed,
                                          float afAxisX, float afAxisY, float afAxisZ,
                                          bool abResetSpeed, const tString& asOffsetArea)
{
    // Stays null for an empty name and for an area that is not found; both lead to rotation
    // without an offset point.
    iKazArea* pArea = nullptr;
    if (!asOffsetArea.empty())
        pArea = static_cast<iKazArea*>(GetEntity(asOffsetArea, eKazEntityType_Area, -1));
    const cVector3f vAxis(afAxisX, afAxisY, afAxisZ);
    for (iKazProp* pProp : Props(asName))
    {
        // Set ahead of the branch, so it applies to rotation with and without an offset area.
        pProp->SetFullGameSave(true);
        iPhysicsBody* pBody = pProp->GetMainBody();
        // The offset needs the area, its first body and the prop's main body. If one is missing
        // the prop still rotates, with the offset flag false and zero vectors.
        if (pArea && pArea->GetBody(0) && pBody)
        {
            const cVector3f vWorld = pArea->GetBody(0)->GetWorldPosition();
            // The same point in the space of the prop's body, worked out per prop because each
            // body has its own matrix. With an unrotated body at (10, 0, 0) and the area at (12,
            // 0, 0), this gives (2, 0, 0).
            const cVector3f vLocal =
                cMath::MatrixMul(cMath::MatrixInverse(pBody->GetWorldMatrix()), vWorld);
            pProp->RotateAtSpeed(afAcc, afGoalSpeed, vAxis, abResetSpeed, true, vWorld, vLocal);
        }
        else
        {
            pProp->RotateAtSpeed(afAcc, afGoalSpeed, vAxis, abResetSpeed, false, cVector3f(0, 0, 0),
                                 cVector3f(0, 0, 0));
        }
    }
}

void cKazScriptHandler::StopPropMovement(const tString& asName)
{
    for (iKazProp* pProp : Props(asName))
        pProp->StopMove();
}

void cKazScriptHandler::AddAttachedPropToProp(const tString& asPropName,
                                              const tString& asAttachName,
                                              const tString& asAttachFile, float fPosX, float fPosY,
                                              float fPosZ, float fRotX, float fRotY, float fRot)
{
    // Angles arrive in degrees, so 90 becomes about 1.571 radians. The translation is set after
    // the rotation is built and is therefore not turned by it: a position of (0, 1, 0) stays (0,
    // 1, 0) whatever the angles.
    cMatrixf mtxOffset =
        cMath::MatrixRotate(cVector3f(cMath::ToRad(fRotX), cMath::ToRad(fRotY), cMath::ToRad(fRot)),
                            eEulerRotationOrder_XYZ);
    mtxOffset.SetTranslation(cVector3f(fPosX, fPosY, fPosZ));
    for (iKazProp* pProp : Props(asPropName))
        pProp->AddAndAttachProp(asAttachName, asAttachFile, mtxOffset);
}

void cKazScriptHandler::RemoveAttachedPropFromProp(const tString& asPropName,
                                                   const tString& asAttachName)
{
    // The error is logged once for each matching prop that has no such attachment; if no prop
    // matches, the loop logs nothing.
    for (iKazProp* pProp : Props(asPropName))
        if (!pProp->DestroyAttachedProp(asAttachName))
            Error("Could not find attached prop '%s' in '%s'\n", asAttachName.c_str(),
                  pProp->GetName().c_str());
}

void cKazScriptHandler::SetPropHealth(const tString& asName, float afHealth)
{
    for (iKazProp* pProp : Props(asName))
        pProp->SetHealth(afHealth);
}

void cKazScriptHandler::AddPropHealth(const tString& asName, float afHealth)
{
    // The amount is added to each prop's own health, and a negative one lowers it: with -25, props
    // at 100 and 40 are set to 75 and 15.
    for (iKazProp* pProp : Props(asName))
        pProp->SetHealth(pProp->GetHealth() + afHealth);
}

float cKazScriptHandler::GetPropHealth(const tString& asName)
{
    iKazProp* pProp = OneProp(asName);
    // A missing prop also reads as 0, so a script cannot tell it from a prop whose health is 0.
    return pProp ? pProp->GetHealth() : 0;
}

void cKazScriptHandler::ResetProp(const tString& asName)
{
    for (iKazProp* pProp : Props(asName))
        pProp->ResetProperties();
}

void cKazScriptHandler::PlayPropAnimation(const tString& asProp, const tString& asAnimation,
                                          float afFadeTime, bool abLoop, const tString& asCallback)
{
    // Each matching prop gets the same callback name, so a pattern that matches three props passes
    // it on three times.
    for (iKazProp* pProp : Props(asProp))
        pProp->PlayAnimation(asAnimation, afFadeTime, abLoop, asCallback);
}
