/*
 * Builds a hinge from a Newton user joint by submitting the constraint rows itself. The
 * constructor stores one pin frame relative to each body; ChildFrame and ParentFrame carry these
 * back into the world, and SubmitConstraints compares the two to hold pivots and pins together and
 * to stop the turn at the limits. FrameAngle serves both the limit code and GetAngle, so they
 * agree on sign and zero. GetForceSize reads rows by index and so depends on the order in which
 * SubmitConstraints adds them.
 */
#include "impl/PhysicsJointHingeNewton.h"

#include <cmath>

#include "math/Math.h"
#include "physics/PhysicsBody.h"

namespace vyr
{
    namespace
    {
        // Frames keep their axes in columns: 0 is X, 1 is the pin, 2 is Z. Column 3 holds the
        // pivot.
        cVector3f Column(const cMatrixf& a_mtx, int alCol)
        {
            return cVector3f(a_mtx.m[0][alCol], a_mtx.m[1][alCol], a_mtx.m[2][alCol]);
        }

        // A turn of more than this between two steps is the angle wrapping past +-180 degrees.
        const float kAngleJump = 300.0f * 3.14159265f / 180.0f;
    } // namespace

    cPhysicsJointHingeNewton::cPhysicsJointHingeNewton(
        const tString& asName, iPhysicsBody* apParentBody, iPhysicsBody* apChildBody,
        iPhysicsWorld* apWorld, const cVector3f& avPivotPoint, const cVector3f& avPinDir)
        : iPhysicsJointNewton<iPhysicsJointHinge>(asName, apParentBody, apChildBody, apWorld,
                                                  avPivotPoint, avPinDir)
    {
        // Six is the most rows SubmitConstraints adds: three for the pivot, two for the pin, one
        // for a limit. The child is body 0, which is why the child's point comes first in each
        // linear row.
        mpNewtonJoint =
            NewtonConstraintCreateUserJoint(mpNewtonWorld, 6, StaticSubmitConstraints,
                                            StaticGetInfo, mpNewtonChildBody, mpNewtonParentBody);
        NewtonJointSetUserData(mpNewtonJoint, this);

        // The inverse setup matrices turn the world frame into one relative to each body. While a
        // body still stands at its setup pose the two cancel out, so both frames coincide and the
        // hinge starts at angle 0.
        const cMatrixf mtxFrame = BuildFrame(avPivotPoint, avPinDir);
        m_mtxPinPivotChild = cMath::MatrixMul(cMath::MatrixInverse(m_mtxChildBodySetup), mtxFrame);
        m_mtxPinPivotParent =
            cMath::MatrixMul(cMath::MatrixInverse(m_mtxParentBodySetup), mtxFrame);
    }

    cMatrixf cPhysicsJointHingeNewton::BuildFrame(const cVector3f& avPivot, const cVector3f& avPin)
    {
        cVector3f vY = avPin;
        vY.Normalize();

        // The world axis least aligned with the pin: never parallel to it, whatever the pin.
        const float fAbs[3] = {std::fabs(vY.x), std::fabs(vY.y), std::fabs(vY.z)};
        // A pin of (0, 1, 0) keeps the helper (1, 0, 0); a pin of (1, 0, 0) switches to (0, 1, 0).
        // A parallel helper would make the cross product zero and leave no X axis.
        cVector3f vHelper(1, 0, 0);
        if (fAbs[1] < fAbs[0] && fAbs[1] <= fAbs[2])
            vHelper = cVector3f(0, 1, 0);
        else if (fAbs[2] < fAbs[0] && fAbs[2] < fAbs[1])
            vHelper = cVector3f(0, 0, 1);

        cVector3f vX = cMath::Vector3Cross(vY, vHelper);
        vX.Normalize();
        cVector3f vZ = cMath::Vector3Cross(vY, vX);
        vZ.Normalize();

        return cMatrixf(vX.x, vY.x, vZ.x, avPivot.x, vX.y, vY.y, vZ.y, avPivot.y, vX.z, vY.z, vZ.z,
                        avPivot.z, 0, 0, 0, 1);
    }

    cMatrixf cPhysicsJointHingeNewton::ChildFrame()
    {
        return cMath::MatrixMul(mpChildBody->GetLocalMatrix(), m_mtxPinPivotChild);
    }

    cMatrixf cPhysicsJointHingeNewton::ParentFrame()
    {
        if (mpParentBody == nullptr)
            return m_mtxPinPivotParent;
        return cMath::MatrixMul(mpParentBody->GetLocalMatrix(), m_mtxPinPivotParent);
    }

    // Signed angle in radians from the child's X axis to the parent's, measured about the child's
    // pin. A child turned +30 degrees about the pin against its parent reads about -0.52.
    float cPhysicsJointHingeNewton::FrameAngle(const cMatrixf& a_mtxChild,
                                               const cMatrixf& a_mtxParent)
    {
        const cVector3f vXc = Column(a_mtxChild, 0);
        const cVector3f vYc = Column(a_mtxChild, 1);
        const cVector3f vXp = Column(a_mtxParent, 0);
        return std::atan2(cMath::Vector3Dot(cMath::Vector3Cross(vXc, vXp), vYc),
                          cMath::Vector3Dot(vXc, vXp));
    }

    void cPhysicsJointHingeNewton::SubmitConstraints(float afTimeStep, int alThread)
    {
        (void)afTimeStep, (void)alThread;
        if (mpChildBody == nullptr)
            return;

        const cMatrixf mtxChild = ChildFrame();
        const cMatrixf mtxParent = ParentFrame();
        const cVector3f vP0 = mtxChild.GetTranslation();
        const cVector3f vP1 = mtxParent.GetTranslation();
        const cVector3f vXc = Column(mtxChild, 0);
        const cVector3f vYc = Column(mtxChild, 1);
        const cVector3f vZc = Column(mtxChild, 2);
        const cVector3f vYp = Column(mtxParent, 1);

        // The pivots stay together.
        NewtonUserJointAddLinearRow(mpNewtonJoint, &vP0.x, &vP1.x, &vXc.x);
        NewtonUserJointAddLinearRow(mpNewtonJoint, &vP0.x, &vP1.x, &vYc.x);
        NewtonUserJointAddLinearRow(mpNewtonJoint, &vP0.x, &vP1.x, &vZc.x);

        // Points far out on both pins stay together: only the turn about the pin is left.
        const cVector3f vQ0 = vP0 + vYc * 50.0f;
        const cVector3f vQ1 = vP1 + vYp * 50.0f;
        // At 50 units out a tilt of 0.01 radians already opens a gap of about 0.5. No row is
        // needed along the pin, as the second pivot row holds that direction.
        NewtonUserJointAddLinearRow(mpNewtonJoint, &vQ0.x, &vQ1.x, &vXc.x);
        NewtonUserJointAddLinearRow(mpNewtonJoint, &vQ0.x, &vQ1.x, &vZc.x);

        // Both limits at 0 mean a free hinge, not one locked at 0.
        if (mfMinAngle == 0 && mfMaxAngle == 0)
            return;

        const float fAngle = FrameAngle(mtxChild, mtxParent);
        CheckLimitAutoSleep(this, mfMinAngle, mfMaxAngle, fAngle);

        // Going from 179 to -179 degrees is a difference of 358, so it counts as a wrap and that
        // step gets no limit row.
        const bool bJump = std::fabs(mfPreviousAngle - fAngle) > kAngleJump;
        if (fAngle < mfMinAngle && bJump == false)
        {
            OnMinLimit();
            // With a minimum of -0.5 and an angle of -0.6 the row gets an error of -0.1. Zero
            // maximum friction lets it push one way only, so the hinge can swing back off the
            // stop. The maximum limit mirrors this.
            NewtonUserJointAddAngularRow(mpNewtonJoint, fAngle - mfMinAngle, &vYc.x);
            NewtonUserJointSetRowStiffness(mpNewtonJoint, 1.0f);
            NewtonUserJointSetRowMaximumFriction(mpNewtonJoint, 0);
        }
        else if (fAngle > mfMaxAngle && bJump == false)
        {
            OnMaxLimit();
            NewtonUserJointAddAngularRow(mpNewtonJoint, fAngle - mfMaxAngle, &vYc.x);
            NewtonUserJointSetRowStiffness(mpNewtonJoint, 1.0f);
            NewtonUserJointSetRowMinimumFriction(mpNewtonJoint, 0);
        }
        else
        {
            if (bJump == false)
                StickyStop(mfPreviousAngle, mfMinAngle, mfMaxAngle);
            OnNoLimit(fAngle, mfMinAngle, mfMaxAngle);
        }
        mfPreviousAngle = fAngle;
    }

    float cPhysicsJointHingeNewton::GetAngle()
    {
        if (mpChildBody == nullptr)
            return 0;
        return FrameAngle(ChildFrame(), ParentFrame());
    }

    cVector3f cPhysicsJointHingeNewton::GetAngularVelocity()
    {
        if (mpChildBody == nullptr)
            return cVector3f(0, 0, 0);
        cVector3f vOmega = mpChildBody->GetAngularVelocity();
        if (mpParentBody != nullptr)
            vOmega -= mpParentBody->GetAngularVelocity();
        // About the unit pin: entity files give pins of any length.
        cVector3f vPin = mvPinDir;
        vPin.Normalize();
        return vPin * cMath::Vector3Dot(vOmega, vPin);
    }

    float cPhysicsJointHingeNewton::GetForceSize()
    {
        // Rows 0 to 2 are the pivot rows. Their sizes are added up, not combined as a vector: 3, 4
        // and 0 give 7, not 5.
        return std::fabs(NewtonUserJointGetRowForce(mpNewtonJoint, 0)) +
               std::fabs(NewtonUserJointGetRowForce(mpNewtonJoint, 1)) +
               std::fabs(NewtonUserJointGetRowForce(mpNewtonJoint, 2));
    }
} // namespace vyr
