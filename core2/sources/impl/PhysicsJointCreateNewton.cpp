// The Newton world's joint factory, apart from the rest of the world.
#include "impl/PhysicsJointBallNewton.h"
#include "impl/PhysicsJointHingeNewton.h"
#include "impl/PhysicsJointScrewNewton.h"
#include "impl/PhysicsJointSliderNewton.h"
#include "impl/PhysicsWorldNewton.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // What every kind needs; a kind whose constraint follows the pin also needs a pin.
        bool CanJoin(NewtonWorld* apWorld, const tString& asName, const cVector3f& avPinDir,
                     bool abNeedsPin, iPhysicsBody* apParentBody, iPhysicsBody* apChildBody)
        {
            if (apWorld == nullptr)
                return false;
            if (apChildBody == nullptr)
            {
                Error("Joint '%s' has no child body; not created\n", asName.c_str());
                return false;
            }
            if (apChildBody == apParentBody)
            {
                Error("Joint '%s' joins a body to itself; not created\n", asName.c_str());
                return false;
            }
            if (abNeedsPin && avPinDir.Length() <= kVectorNormalizeMinLength)
            {
                Error("Joint '%s' has no pin direction; not created\n", asName.c_str());
                return false;
            }
            return true;
        }
    } // namespace

    iPhysicsJointBall* cPhysicsWorldNewton::CreateJointBall(const tString& asName,
                                                            const cVector3f& avPivotPoint,
                                                            const cVector3f& avPinDir,
                                                            iPhysicsBody* apParentBody,
                                                            iPhysicsBody* apChildBody)
    {
        // The pin only aims the cone limits, and those refuse a zero pin themselves.
        if (CanJoin(mpNewtonWorld, asName, avPinDir, false, apParentBody, apChildBody) == false)
            return nullptr;
        auto* pJoint = new cPhysicsJointBallNewton(asName, apParentBody, apChildBody, this,
                                                   avPivotPoint, avPinDir);
        mlstJoints.push_back(pJoint);
        return pJoint;
    }

    iPhysicsJointHinge* cPhysicsWorldNewton::CreateJointHinge(const tString& asName,
                                                              const cVector3f& avPivotPoint,
                                                              const cVector3f& avPinDir,
                                                              iPhysicsBody* apParentBody,
                                                              iPhysicsBody* apChildBody)
    {
        if (CanJoin(mpNewtonWorld, asName, avPinDir, true, apParentBody, apChildBody) == false)
            return nullptr;
        auto* pJoint = new cPhysicsJointHingeNewton(asName, apParentBody, apChildBody, this,
                                                    avPivotPoint, avPinDir);
        mlstJoints.push_back(pJoint);
        return pJoint;
    }

    iPhysicsJointSlider* cPhysicsWorldNewton::CreateJointSlider(const tString& asName,
                                                                const cVector3f& avPivotPoint,
                                                                const cVector3f& avPinDir,
                                                                iPhysicsBody* apParentBody,
                                                                iPhysicsBody* apChildBody)
    {
        if (CanJoin(mpNewtonWorld, asName, avPinDir, true, apParentBody, apChildBody) == false)
            return nullptr;
        auto* pJoint = new cPhysicsJointSliderNewton(asName, apParentBody, apChildBody, this,
                                                     avPivotPoint, avPinDir);
        mlstJoints.push_back(pJoint);
        return pJoint;
    }

    iPhysicsJointScrew* cPhysicsWorldNewton::CreateJointScrew(const tString& asName,
                                                              const cVector3f& avPivotPoint,
                                                              const cVector3f& avPinDir,
                                                              iPhysicsBody* apParentBody,
                                                              iPhysicsBody* apChildBody)
    {
        if (CanJoin(mpNewtonWorld, asName, avPinDir, true, apParentBody, apChildBody) == false)
            return nullptr;
        auto* pJoint = new cPhysicsJointScrewNewton(asName, apParentBody, apChildBody, this,
                                                    avPivotPoint, avPinDir);
        mlstJoints.push_back(pJoint);
        return pJoint;
    }
} // namespace vyr
