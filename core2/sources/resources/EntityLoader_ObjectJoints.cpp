// The joints of an entity file, between the bodies it made.
#include <cmath>

#include "AttributeName.h"
#include "FileWords.h"

#include "math/Math.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsJointBall.h"
#include "physics/PhysicsJointHinge.h"
#include "physics/PhysicsJointScrew.h"
#include "physics/PhysicsJointSlider.h"
#include "physics/PhysicsWorld.h"
#include "resources/EntityLoader_Object.h"
#include "resources/XmlDocument.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // An unknown tag is reported but does not drop the joint: a type is still returned, with
        // Ball as the starting value, and LoadJoints carries on with it.
        ePhysicsJointType ToJointType(const tString& asTag)
        {
            ePhysicsJointType type = ePhysicsJointType_Ball;
            if (!FindFileWord(kJointTypeWords, asTag, type))
                Error("Joint type '%s' does not exist!\n", asTag.c_str());
            return type;
        }

        // Tells whether a vector can serve as an axis. A zero vector fails the second test, and
        // NaN or infinity in the length fails the first. The vector need not be of unit length: 0
        // 2 0 has length 2 and passes.
        bool IsUsablePin(const cVector3f& avPin)
        {
            const float fLength = avPin.Length();
            return std::isfinite(fLength) && fLength > 0;
        }
    } // namespace

    void cEntityLoader_Object::LoadJoints(cXmlElement* apJointsElem, const tString& asName,
                                          const cMatrixf& a_mtxTransform, cWorld* apWorld,
                                          iPhysicsWorld* apPhysicsWorld,
                                          tEntityLoaderBodyMap& a_mapBodies)
    {
        // Needs the body map that LoadBodies filled, since joints name their bodies by file ID.
        // Each joint stands alone: a bad one is skipped and the loop goes on.
        for (cXmlElement* pElem : GetChildElements(apJointsElem))
        {
            // The pin as written in the file is kept apart from the transformed one, because both
            // are tested below. A missing PinDir reads as 0 0 0 and so fails that test.
            const cVector3f vFilePin =
                pElem->GetAttributeVector3f(VYR_ATTR("PinDir"), cVector3f(0, 0, 0));
            // The pivot is a point, so it takes mvScale and then the whole transform. With mvScale
            // 2 2 2 and a transform that only moves by 10 0 0, WorldPos 1 0 0 ends at 12 0 0.
            // SetBodyProperties leaves a_mtxTransform out, so the pivot fits the bodies only once
            // they have been moved by that matrix.
            const cVector3f vPivot = cMath::MatrixMul(
                a_mtxTransform,
                pElem->GetAttributeVector3f(VYR_ATTR("WorldPos"), cVector3f(0, 0, 0)) * mvScale);
            // The pin is a direction, so only the 3x3 part applies. Using the full matrix would
            // add the entity's position to it and tilt the axis more the further the entity is
            // from the origin.
            const cVector3f vPin = cMath::MatrixMul3x3(a_mtxTransform, vFilePin);
            const tString sName = asName + "_" + pElem->GetAttributeString(VYR_ATTR("Name"), "");

            const ePhysicsJointType type = ToJointType(pElem->GetValue());

            const int lParentID = pElem->GetAttributeInt(VYR_ATTR("ConnectedParentBodyID"), 0);
            const int lChildID = pElem->GetAttributeInt(VYR_ATTR("ConnectedChildBodyID"), 0);
            // The parent is optional: an ID below 1, which is also what a missing attribute gives,
            // means none, and the joint is created with a null parent.
            iPhysicsBody* pParent = lParentID >= 1 ? FindBody(lParentID, a_mapBodies) : nullptr;
            iPhysicsBody* pChild = FindBody(lChildID, a_mapBodies);
            // The child is required. A body that LoadBodies rejected, for example for having no
            // shapes, is not in the map, so a joint that names it as child ends here.
            if (pChild == nullptr)
            {
                Error("Could not find child body with ID %d for joint '%s'\n", lChildID,
                      sName.c_str());
                continue;
            }
            // A joint needs an axis: without one its frame cannot be built.
            if (!IsUsablePin(vFilePin) || !IsUsablePin(vPin))
            {
                Warning("Joint '%s' has no usable PinDir; the joint is skipped\n", sName.c_str());
                continue;
            }

            iPhysicsJoint* pJoint = nullptr;
            switch (type)
            {
            case ePhysicsJointType_Hinge:
            {
                iPhysicsJointHinge* pHinge =
                    apPhysicsWorld->CreateJointHinge(sName, vPivot, vPin, pParent, pChild);
                // The limits are set through the hinge's own type, before the pointer is stored as
                // a plain iPhysicsJoint. A failed creation passes through as null to the common
                // test after the switch; the other cases work the same way.
                if (pHinge != nullptr)
                {
                    const float fMin = pElem->GetAttributeFloat(VYR_ATTR("MinAngle"), 0);
                    const float fMax = pElem->GetAttributeFloat(VYR_ATTR("MaxAngle"), 0);
                    // The file gives angles in degrees and the joint takes radians: a MaxAngle of
                    // 90 is set as about 1.571.
                    pHinge->SetMinAngle(cMath::ToRad(fMin));
                    pHinge->SetMaxAngle(cMath::ToRad(fMax));
                }
                pJoint = pHinge;
                break;
            }
            case ePhysicsJointType_Slider:
            {
                iPhysicsJointSlider* pSlider =
                    apPhysicsWorld->CreateJointSlider(sName, vPivot, vPin, pParent, pChild);
                if (pSlider != nullptr)
                {
                    pSlider->SetMinDistance(pElem->GetAttributeFloat(VYR_ATTR("MinDistance"), 0));
                    pSlider->SetMaxDistance(pElem->GetAttributeFloat(VYR_ATTR("MaxDistance"), 0));
                }
                pJoint = pSlider;
                break;
            }
            case ePhysicsJointType_Screw:
            {
                iPhysicsJointScrew* pScrew =
                    apPhysicsWorld->CreateJointScrew(sName, vPivot, vPin, pParent, pChild);
                if (pScrew != nullptr)
                {
                    pScrew->SetMinDistance(pElem->GetAttributeFloat(VYR_ATTR("MinDistance"), 0));
                    pScrew->SetMaxDistance(pElem->GetAttributeFloat(VYR_ATTR("MaxDistance"), 0));
                }
                pJoint = pScrew;
                break;
            }
            // Takes the ball joint and any type without a case of its own, so pJoint is always
            // assigned by one of the create calls.
            default:
            {
                iPhysicsJointBall* pBall =
                    apPhysicsWorld->CreateJointBall(sName, vPivot, vPin, pParent, pChild);
                if (pBall != nullptr)
                {
                    const float fMaxTwist = pElem->GetAttributeFloat(VYR_ATTR("MaxTwistAngle"), 0);
                    const float fMaxCone = pElem->GetAttributeFloat(VYR_ATTR("MaxConeAngle"), 0);
                    // The cone limit goes first and the twist second, the reverse of the order
                    // they are read in. Both are floats, so swapping them would compile without
                    // complaint.
                    pBall->SetConeLimits(cMath::ToRad(fMaxCone), cMath::ToRad(fMaxTwist));
                }
                pJoint = pBall;
                break;
            }
            }
            // The physics world has said why.
            if (pJoint == nullptr)
                continue;

            SetJointProperties(pJoint, pElem, apWorld);
            // Only joints that were created get here, so mvJoints holds no null, and its indices
            // need not match the order of the elements in the file.
            mvJoints.push_back(pJoint);
        }
    }

    void cEntityLoader_Object::SetJointProperties(iPhysicsJoint* apJoint, cXmlElement* apElement,
                                                  cWorld* apWorld)
    {
        (void)apWorld;
        // Every setter runs whether or not its attribute is present, so the defaults in these
        // calls replace whatever the joint was constructed with. To change how a bare joint
        // element behaves, change them here.
        apJoint->SetMoveSound(apElement->GetAttributeString(VYR_ATTR("MoveSound"), ""));
        apJoint->SetMinMoveSpeed(apElement->GetAttributeFloat(VYR_ATTR("MinMoveSpeed"), 0.5f));
        apJoint->SetMinMoveFreq(apElement->GetAttributeFloat(VYR_ATTR("MinMoveFreq"), 0.9f));
        apJoint->SetMinMoveVolume(apElement->GetAttributeFloat(VYR_ATTR("MinMoveVolume"), 0.3f));
        apJoint->SetMinMoveFreqSpeed(
            apElement->GetAttributeFloat(VYR_ATTR("MinMoveFreqSpeed"), 0.9f));
        apJoint->SetMaxMoveFreq(apElement->GetAttributeFloat(VYR_ATTR("MaxMoveFreq"), 1.1f));
        apJoint->SetMaxMoveVolume(apElement->GetAttributeFloat(VYR_ATTR("MaxMoveVolume"), 1));
        apJoint->SetMaxMoveFreqSpeed(
            apElement->GetAttributeFloat(VYR_ATTR("MaxMoveFreqSpeed"), 1.1f));
        apJoint->SetMiddleMoveSpeed(apElement->GetAttributeFloat(VYR_ATTR("MiddleMoveSpeed"), 1));
        apJoint->SetMiddleMoveVolume(apElement->GetAttributeFloat(VYR_ATTR("MiddleMoveVolume"), 1));
        const tString sMoveType =
            cString::ToLowerCase(apElement->GetAttributeString(VYR_ATTR("MoveType"), "Linear"));
        // Case does not matter, and only "angular" selects the angular speed. A missing MoveType
        // or any other word, a misspelt one included, gives linear.
        apJoint->SetMoveSpeedType(sMoveType == "angular" ? ePhysicsJointSpeed_Angular
                                                         : ePhysicsJointSpeed_Linear);

        apJoint->SetStickyMinLimit(apElement->GetAttributeBool(VYR_ATTR("StickyMinLimit"), false));
        apJoint->SetStickyMaxLimit(apElement->GetAttributeBool(VYR_ATTR("StickyMaxLimit"), false));

        apJoint->SetBreakable(apElement->GetAttributeBool(VYR_ATTR("Breakable"), false));
        // The force is stored even when Breakable is false, so a joint that is made breakable
        // later already has a threshold, 1000 unless the file says otherwise.
        apJoint->SetBreakForce(apElement->GetAttributeFloat(VYR_ATTR("BreakForce"), 1000));
        apJoint->SetBreakSound(apElement->GetAttributeString(VYR_ATTR("BreakSound"), ""));

        apJoint->SetLimitAutoSleep(apElement->GetAttributeBool(VYR_ATTR("LimitAutoSleep"), false));
        apJoint->SetLimitAutoSleepDist(
            apElement->GetAttributeFloat(VYR_ATTR("LimitAutoSleepDist"), 0.02f));
        apJoint->SetLimitAutoSleepNumSteps(
            apElement->GetAttributeInt(VYR_ATTR("LimitAutoSleepNumSteps"), 10));

        apJoint->SetCollideBodies(apElement->GetAttributeBool(VYR_ATTR("CollideBodies"), true));

        // A full-volume speed of 0 or less would divide by zero when the sound plays.
        cJointLimitEffect* pMax = apJoint->GetMaxLimit();
        pMax->msSound = apElement->GetAttributeString(VYR_ATTR("MaxLimitSound"), "");
        pMax->mfMaxSpeed = apElement->GetAttributeFloat(VYR_ATTR("MaxLimitMaxSpeed"), 10);
        pMax->mfMinSpeed = apElement->GetAttributeFloat(VYR_ATTR("MaxLimit_MinSpeed"), 20);
        // Runs after the attribute is read, so it also catches a bad value from the file: 0 and -3
        // both become 0.01, while the default of 10 is left alone.
        if (pMax->mfMaxSpeed <= 0)
            pMax->mfMaxSpeed = 0.01f;

        cJointLimitEffect* pMin = apJoint->GetMinLimit();
        pMin->msSound = apElement->GetAttributeString(VYR_ATTR("MinLimitSound"), "");
        pMin->mfMaxSpeed = apElement->GetAttributeFloat(VYR_ATTR("MinLimitMaxSpeed"), 10);
        pMin->mfMinSpeed = apElement->GetAttributeFloat(VYR_ATTR("MinLimitMinSpeed"), 20);
        // The same floor as for the upper limit; the two limits are separate objects, so each
        // needs its own test.
        if (pMin->mfMaxSpeed <= 0)
            pMin->mfMaxSpeed = 0.01f;

        // A joint without an ID in the file gets -1.
        apJoint->SetID(apElement->GetAttributeInt(VYR_ATTR("ID"), -1));
    }

    void cEntityLoader_Object::LoadController(iPhysicsJoint* apJoint, iPhysicsWorld* apPhysicsWorld,
                                              cXmlElement* apElement)
    {
        (void)apJoint, (void)apPhysicsWorld, (void)apElement;
    }
} // namespace vyr
