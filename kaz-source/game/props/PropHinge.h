#pragma once
// What the lever and the wheel share: both turn on the first joint of their entity, a hinge,
// read their limit zones and stuck state the same way and sound a limit at the hinge's pivot.
#include "system/SystemTypes.h"

namespace vyr
{
    class iPhysicsBody;
    class iPhysicsJointHinge;
    class cResourceVarsObject;
} // namespace vyr

class iKazProp;

class cKazPropHinge
{
public:
    // The prop's first joint as a hinge; null, with an error naming asKind ("Lever", "Wheel"),
    // when it has no joint or the first is of another kind.
    static vyr::iPhysicsJointHinge* FindHinge(const iKazProp* apProp, const char* asKind);

    // Something to grab: a body of the prop while it has its hinge, a static one only when the
    // prop allows it.
    static bool CanInteract(vyr::iPhysicsBody* apBody, const vyr::iPhysicsJointHinge* apHinge,
                            bool abWithStaticBody);

    // A limit's sound, made in the prop's world at the hinge's pivot; nothing for an empty file
    // or a prop without a world.
    static void PlayLimitSound(const iKazProp* apProp, const vyr::tString& asEntityName,
                               const vyr::tString& asFile, vyr::iPhysicsJointHinge* apHinge);

    // A limit zone's width in degrees, kept in radians; a negative width would turn the zone
    // inside out, so it gives the default with a warning.
    static float ReadLimitRange(const vyr::cResourceVarsObject* apVars,
                                const vyr::tString& asEntity, const vyr::tString& asName,
                                float afDefaultDeg);

    // An instance's "StuckState": "Min" -1, "Max" 1, anything else 0 (exact, case-sensitive).
    static int ToStuckState(const vyr::tString& asText);
};
