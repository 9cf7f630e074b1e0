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
            // One component that is NaN or infinite is enough to fail the whole vector.
            return std::isfinite(avX.x) && std::isfinite(avX.y) && std::isfinite(avX.z);
        }

        // Holds the checks shared by all joint kinds, made before anything is allocated. The
        // parent may be null, as it is only compared with the child.
        bool CanJoin(NewtonWorld* apWorld, const tString& asName, const cVector3f& avPivotPoint,
                     const cVector3f& avPinDir, bool abNeedsPin, iPhysicsBody* apParentBody,
                     iPhysicsBody* apChildBody)
        {
            // The one refusal without a log message.
            if (apWorld == nullptr)
                return false;
            // Has to come before the length test below: comparisons with NaN are false, so a NaN
            // pin would not be caught as too short.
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
            // The child is known to be set by now, so two null bodies are reported as a missing
            // child and not as a body joined to itself.
            if (apChildBody == apParentBody)
            {
                Error("Joint '%s' joins a body to itself; not created\n", asName.c_str());
                return false;
            }
            // Only a pin too short to give a direction is refused. It need not have unit length:
            // (0,0,2) passes and (0,0,0) does not.
            if (abNeedsPin && avPinDir.Length() <= kVectorNormalizeMinLength)
            {
                Error("Joint '%s' has no pin direction; not created\n", asName.c_str());
                return false;
            }
            return true;
        }

        // Makes and lists a joint of the kind; one the kit refused (it says why) is not kept.
        template <class tJoint>
        tJoint* Make(NewtonWorld* apNewtonWorld, iPhysicsWorld* apWorld,
                     tPhysicsJointList& alstJoints, bool abNeedsPin, const tString& asName,
                     const cVector3f& avPivotPoint, const cVector3f& avPinDir,
                     iPhysicsBody* apParentBody, iPhysicsBody* apChildBody)
        {
            // Checked before the joint is built, so a refused request creates nothing and leaves
            // the list alone.
            if (CanJoin(apNewtonWorld, asName, avPivotPoint, avPinDir, abNeedsPin, apParentBody,
                        apChildBody) == false)
                return nullptr;
            // The constructor takes the bodies ahead of the pivot and pin, while the Create
            // methods take them last; the reordering happens here.
            tJoint* pJoint =
                new tJoint(asName, apParentBody, apChildBody, apWorld, avPivotPoint, avPinDir);
            // A constructor has no return value, so a null Newton joint is the sign that the
            // constraint was not made.
            if (pJoint->GetNewtonJoint() == nullptr)
            {
                Error("Joint '%s' could not be made by the physics kit\n", asName.c_str());
                // Deleted before it is listed, so this function adds no joint without a constraint
                // to the world's list.
                delete pJoint;
                return nullptr;
            }
            // The caller receives the same object that the list now holds, not a copy.
            alstJoints.push_back(pJoint);
            return pJoint;
        }
    } // namespace

    // The one kind made without requiring a pin, so a zero pin is accepted here. It must still be
    // finite, because that check applies to every joint. Returns null if the joint is refused.
    iPhysicsJointBall* cPhysicsWorldNewton::CreateJointBall(const tString& asName,
                                                            const cVector3f& avPivotPoint,
                                                            const cVector3f& avPinDir,
                                                            iPhysicsBody* apParentBody,
                                                            iPhysicsBody* apChildBody)
    {
        // The pin only aims the cone limits, and those refuse a zero pin themselves.
        return Make<cPhysicsJointBallNewton>(mpNewtonWorld, this, mlstJoints, false, asName,
                                             avPivotPoint, avPinDir, apParentBody, apChildBody);
    }

    // A hinge turns about its pin, so true is passed and a zero pin gives null instead of a joint.
    // The template argument picks the concrete class, and the caller sees just the interface.
    iPhysicsJointHinge* cPhysicsWorldNewton::CreateJointHinge(const tString& asName,
                                                              const cVector3f& avPivotPoint,
                                                              const cVector3f& avPinDir,
                                                              iPhysicsBody* apParentBody,
                                                              iPhysicsBody* apChildBody)
    {
        return Make<cPhysicsJointHingeNewton>(mpNewtonWorld, this, mlstJoints, true, asName,
                                              avPivotPoint, avPinDir, apParentBody, apChildBody);
    }

    // A slider moves along its pin and so needs one as well. A null parent is let through here as
    // for the other kinds.
    iPhysicsJointSlider* cPhysicsWorldNewton::CreateJointSlider(const tString& asName,
                                                                const cVector3f& avPivotPoint,
                                                                const cVector3f& avPinDir,
                                                                iPhysicsBody* apParentBody,
                                                                iPhysicsBody* apChildBody)
    {
        return Make<cPhysicsJointSliderNewton>(mpNewtonWorld, this, mlstJoints, true, asName,
                                               avPivotPoint, avPinDir, apParentBody, apChildBody);
    }

    // A screw both turns about and moves along its pin, so the pin is required. As with the
    // others, the result must be tested for null before use.
    iPhysicsJointScrew* cPhysicsWorldNewton::CreateJointScrew(const tString& asName,
                                                              const cVector3f& avPivotPoint,
                                                              const cVector3f& avPinDir,
                                                              iPhysicsBody* apParentBody,
                                                              iPhysicsBody* apChildBody)
    {
        return Make<cPhysicsJointScrewNewton>(mpNewtonWorld, this, mlstJoints, true, asName,
                                              avPivotPoint, avPinDir, apParentBody, apChildBody);
    }
} // namespace vyr
