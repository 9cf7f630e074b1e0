// The joints of an entity file, between the bodies it made.
#include <cmath>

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
        ePhysicsJointType ToJointType(const tString& asTag)
        {
            ePhysicsJointType type = ePhysicsJointType_Ball;
            if (!FindFileWord(kJointTypeWords, asTag, type))
                Error("Joint type '%s' does not exist!\n", asTag.c_str());
            return type;
        }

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
        for (cXmlElement* pElem : GetChildElements(apJointsElem))
        {
            const cVector3f vFilePin = pElem->GetAttributeVector3f("PinDir", cVector3f(0, 0, 0));
            const cVector3f vPivot = cMath::MatrixMul(
                a_mtxTransform,
                pElem->GetAttributeVector3f("WorldPos", cVector3f(0, 0, 0)) * mvScale);
            const cVector3f vPin = cMath::MatrixMul3x3(a_mtxTransform, vFilePin);
            const tString sName = asName + "_" + pElem->GetAttributeString("Name", "");

            const ePhysicsJointType type = ToJointType(pElem->GetValue());

            const int lParentID = pElem->GetAttributeInt("ConnectedParentBodyID", 0);
            const int lChildID = pElem->GetAttributeInt("ConnectedChildBodyID", 0);
            iPhysicsBody* pParent = lParentID >= 1 ? FindBody(lParentID, a_mapBodies) : nullptr;
            iPhysicsBody* pChild = FindBody(lChildID, a_mapBodies);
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
                if (pHinge != nullptr)
                {
                    const float fMin = pElem->GetAttributeFloat("MinAngle", 0);
                    const float fMax = pElem->GetAttributeFloat("MaxAngle", 0);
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
                    pSlider->SetMinDistance(pElem->GetAttributeFloat("MinDistance", 0));
                    pSlider->SetMaxDistance(pElem->GetAttributeFloat("MaxDistance", 0));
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
                    pScrew->SetMinDistance(pElem->GetAttributeFloat("MinDistance", 0));
                    pScrew->SetMaxDistance(pElem->GetAttributeFloat("MaxDistance", 0));
                }
                pJoint = pScrew;
                break;
            }
            default:
            {
                iPhysicsJointBall* pBall =
                    apPhysicsWorld->CreateJointBall(sName, vPivot, vPin, pParent, pChild);
                if (pBall != nullptr)
                {
                    const float fMaxTwist = pElem->GetAttributeFloat("MaxTwistAngle", 0);
                    const float fMaxCone = pElem->GetAttributeFloat("MaxConeAngle", 0);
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
            mvJoints.push_back(pJoint);
        }
    }

    void cEntityLoader_Object::SetJointProperties(iPhysicsJoint* apJoint, cXmlElement* apElement,
                                                  cWorld* apWorld)
    {
        (void)apWorld;
        apJoint->SetMoveSound(apElement->GetAttributeString("MoveSound", ""));
        apJoint->SetMinMoveSpeed(apElement->GetAttributeFloat("MinMoveSpeed", 0.5f));
        apJoint->SetMinMoveFreq(apElement->GetAttributeFloat("MinMoveFreq", 0.9f));
        apJoint->SetMinMoveVolume(apElement->GetAttributeFloat("MinMoveVolume", 0.3f));
        apJoint->SetMinMoveFreqSpeed(apElement->GetAttributeFloat("MinMoveFreqSpeed", 0.9f));
        apJoint->SetMaxMoveFreq(apElement->GetAttributeFloat("MaxMoveFreq", 1.1f));
        apJoint->SetMaxMoveVolume(apElement->GetAttributeFloat("MaxMoveVolume", 1));
        apJoint->SetMaxMoveFreqSpeed(apElement->GetAttributeFloat("MaxMoveFreqSpeed", 1.1f));
        apJoint->SetMiddleMoveSpeed(apElement->GetAttributeFloat("MiddleMoveSpeed", 1));
        apJoint->SetMiddleMoveVolume(apElement->GetAttributeFloat("MiddleMoveVolume", 1));
        const tString sMoveType =
            cString::ToLowerCase(apElement->GetAttributeString("MoveType", "Linear"));
        apJoint->SetMoveSpeedType(sMoveType == "angular" ? ePhysicsJointSpeed_Angular
                                                         : ePhysicsJointSpeed_Linear);

        apJoint->SetStickyMinLimit(apElement->GetAttributeBool("StickyMinLimit", false));
        apJoint->SetStickyMaxLimit(apElement->GetAttributeBool("StickyMaxLimit", false));

        apJoint->SetBreakable(apElement->GetAttributeBool("Breakable", false));
        apJoint->SetBreakForce(apElement->GetAttributeFloat("BreakForce", 1000));
        apJoint->SetBreakSound(apElement->GetAttributeString("BreakSound", ""));

        apJoint->SetLimitAutoSleep(apElement->GetAttributeBool("LimitAutoSleep", false));
        apJoint->SetLimitAutoSleepDist(apElement->GetAttributeFloat("LimitAutoSleepDist", 0.02f));
        apJoint->SetLimitAutoSleepNumSteps(
            apElement->GetAttributeInt("LimitAutoSleepNumSteps", 10));

        apJoint->SetCollideBodies(apElement->GetAttributeBool("CollideBodies", true));

        // A full-volume speed of 0 or less would divide by zero when the sound plays.
        cJointLimitEffect* pMax = apJoint->GetMaxLimit();
        pMax->msSound = apElement->GetAttributeString("MaxLimitSound", "");
        pMax->mfMaxSpeed = apElement->GetAttributeFloat("MaxLimitMaxSpeed", 10);
        pMax->mfMinSpeed = apElement->GetAttributeFloat("MaxLimit_MinSpeed", 20);
        if (pMax->mfMaxSpeed <= 0)
            pMax->mfMaxSpeed = 0.01f;

        cJointLimitEffect* pMin = apJoint->GetMinLimit();
        pMin->msSound = apElement->GetAttributeString("MinLimitSound", "");
        pMin->mfMaxSpeed = apElement->GetAttributeFloat("MinLimitMaxSpeed", 10);
        pMin->mfMinSpeed = apElement->GetAttributeFloat("MinLimitMinSpeed", 20);
        if (pMin->mfMaxSpeed <= 0)
            pMin->mfMaxSpeed = 0.01f;

        apJoint->SetID(apElement->GetAttributeInt("ID", -1));
    }

    void cEntityLoader_Object::LoadController(iPhysicsJoint* apJoint, iPhysicsWorld* apPhysicsWorld,
                                              cXmlElement* apElement)
    {
        (void)apJoint, (void)apPhysicsWorld, (void)apElement;
    }
} // namespace vyr
