/*
 * Stateless helpers for props that turn on a hinge: nothing is kept between calls, so the caller
 * holds on to what FindHinge returns. CanInteract and PlayLimitSound accept a null hinge, so a
 * prop whose entity lacks one can still call them.
 */
#include "props/PropHinge.h"

#include <string>

#include "map/Map.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsJointHinge.h"
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

iPhysicsJointHinge* cKazPropHinge::FindHinge(const iKazProp* apProp, const char* asKind)
{
    // Only the first joint counts: a hinge further down the list is not found.
    iPhysicsJoint* pJoint = apProp->mvJoints.empty() ? nullptr : apProp->mvJoints[0];
    if (pJoint == nullptr || pJoint->GetType() != ePhysicsJointType_Hinge)
    {
        Error("%s %s does not have a hinge joint!\n", asKind, apProp->GetName().c_str());
        return nullptr;
    }
    return static_cast<iPhysicsJointHinge*>(pJoint);
}

bool cKazPropHinge::CanInteract(iPhysicsBody* apBody, const iPhysicsJointHinge* apHinge,
                                bool abWithStaticBody)
{
    if (apBody == nullptr || apHinge == nullptr)
        return false;
    // A mass of 0 marks a static body here.
    return apBody->GetMass() != 0 || abWithStaticBody;
}

void cKazPropHinge::PlayLimitSound(const iKazProp* apProp, const tString& asEntityName,
                                   const tString& asFile, iPhysicsJointHinge* apHinge)
{
    cKazMap* pMap = apProp->GetMap();
    if (asFile.empty() || pMap == nullptr || pMap->GetWorld() == nullptr)
        return;
    cSoundEntity* pSound = pMap->GetWorld()->CreateSoundEntity(asEntityName, asFile, true);
    // Without a hinge the sound is still created, but no position is set on it.
    if (pSound && apHinge)
        pSound->SetPosition(apHinge->GetPivotPoint());
}

float cKazPropHinge::ReadLimitRange(const cResourceVarsObject* apVars, const tString& asEntity,
                                    const tString& asName, float afDefaultDeg)
{
    const float fDeg = iKazPropLoader::ReadFloat(apVars, asEntity, asName, afDefaultDeg);
    // Zero is a valid width. Text that is no number has already become the default in ReadFloat,
    // so a readable "-5" with a default of 10 is what ends below, as 10 degrees or about 0.175
    // radians.
    if (fDeg >= 0)
        return cMath::ToRad(fDeg);
    Warning("Entity '%s': variable '%s' is negative; using %s\n", asEntity.c_str(), asName.c_str(),
            std::to_string(static_cast<int>(afDefaultDeg)).c_str());
    return cMath::ToRad(afDefaultDeg);
}

int cKazPropHinge::ToStuckState(const tString& asText)
{
    if (asText == "Min")
        return -1;
    if (asText == "Max")
        return 1;
    return 0;
}
