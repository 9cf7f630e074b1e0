// The Newton world's joint factory, apart from the rest of the world.
#include <cmath>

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
        bool Finite(const cVector3f& avX)
        {
            return std::isfinite(avX.x) && std::isfinite(avX.y) && std::isfinite(avX.z);
        }

        bool CanJoin(NewtonWorld* apWorld, const tString& asName, const cVector3f& avPivotPoint,
                     const cVector3f& avPinDir, bool abNeedsPin, iPhysicsBody* apParentBody,
                     iPhysicsBody* apChildBody)
        {
            if (apWorld == nullptr)
                return false;
            if (Finite(avPivotPoint) == false || Finite(avPinDir) == false)
            {
                Error("Joint '%s' has a pivot or pin that is not a number; not created\n",
                      asName.c_str());
                return false;
            }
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

        // Lists a joint the kit made; one the kit refused (it says why) is not kept.
        template <class T> T* Keep(T* apJoint, tPhysicsJointList& alstJoints)
        {
            if (apJoint->GetNewtonJoint() == nullptr)
            {
                Error("Joint '%s' could not be made by the physics kit\n",
                      apJoint->GetName().c_str());
                delete apJoint;
                return nullptr;
            }
            alstJoints.push_back(apJoint);
            return apJoint;
        }
    } // namespace

    iPhysicsJointBall* cPhysicsWorldNewton::CreateJointBall(const tString& asName,
                                                            const cVector3f& avPivotPoint,
                                                            const cVector3f& avPinDir,
                                                            iPhysicsBody* apParentBody,
                                                            iPhysicsBody* apChildBody)
    {
        // The pin only aims the cone limits, and those refuse a zero pin themselves.
        if (CanJoin(mpNewtonWorld, asName, avPivotPoint, avPinDir, false, apParentBody,
                    apChildBody) == false)
            return nullptr;
        return Keep(new cPhysicsJointBallNewton(asName, apParentBody, apChildBody, this,
                                                avPivotPoint, avPinDir),
                    mlstJoints);
    }

    iPhysicsJointHinge* cPhysicsWorldNewton::CreateJointHinge(const tString& asName,
                                                              const cVector3f& avPivotPoint,
                                                              const cVector3f& avPinDir,
                                                              iPhysicsBody* apParentBody,
                                                              iPhysicsBody* apChildBody)
    {
        if (CanJoin(mpNewtonWorld, asName, avPivotPoint, avPinDir, true, apParentBody,
                    apChildBody) == false)
            return nullptr;
        return Keep(new cPhysicsJointHingeNewton(asName, apParentBody, apChildBody, this,
                                                 avPivotPoint, avPinDir),
                    mlstJoints);
    }

    iPhysicsJointSlider* cPhysicsWorldNewton::CreateJointSlider(const tString& asName,
                                                                const cVector3f& avPivotPoint,
                                                                const cVector3f& avPinDir,
                                                                iPhysicsBody* apParentBody,
                                                                iPhysicsBody* apChildBody)
    {
        if (CanJoin(mpNewtonWorld, asName, avPivotPoint, avPinDir, true, apParentBody,
                    apChildBody) == false)
            return nullptr;
        return Keep(new cPhysicsJointSliderNewton(asName, apParentBody, apChildBody, this,
                                                  avPivotPoint, avPinDir),
                    mlstJoints);
    }

    iPhysicsJointScrew* cPhysicsWorldNewton::CreateJointScrew(const tString& asName,
                                                              const cVector3f& avPivotPoint,
                                                              const cVector3f& avPinDir,
                                                              iPhysicsBody* apParentBody,
                                                              iPhysicsBody* apChildBody)
    {
        if (CanJoin(mpNewtonWorld, asName, avPivotPoint, avPinDir, true, apParentBody,
                    apChildBody) == false)
            return nullptr;
        return Keep(new cPhysicsJointScrewNewton(asName, apParentBody, apChildBody, this,
                                                 avPivotPoint, avPinDir),
                    mlstJoints);
    }
} // namespace vyr
