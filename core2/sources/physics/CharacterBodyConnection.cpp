// A character connected to one dynamic body: it carries the body to a point held in front of
// it, or is itself pulled along and turned by the body.
#include <cmath>

#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace vyr
{
    namespace
    {
        // The vector is passed by value, so the caller's own copy keeps its length.
        cVector3f Normalized(cVector3f avVec)
        {
            avVec.Normalize();
            return avVec;
        }

        // Takes the vector kind of controller; the connection code calls it right before Output,
        // so the gains sit beside the pull they shape.
        void SetGains(cPidController<cVector3f>& aPid, float afP, float afI, float afD)
        {
            aPid.p = afP;
            aPid.i = afI;
            aPid.d = afD;
        }

        // R x diag(inertia) x transpose(R), with R the body's rotation.
        cMatrixf WorldInertia(iPhysicsBody* apBody)
        {
            const cMatrixf mtxRot = apBody->GetLocalMatrix().GetRotation();
            const cVector3f vInertia = apBody->GetInertiaVector();
            cMatrixf mtxDiag = cMatrixf::Identity;
            // The matrix starts as identity, so its off-diagonal terms are already zero and just
            // the three principal inertias need writing.
            mtxDiag.m[0][0] = vInertia.x;
            mtxDiag.m[1][1] = vInertia.y;
            mtxDiag.m[2][2] = vInertia.z;
            // For a pure rotation the transpose is the inverse. Read from the right, the product
            // takes a world vector into body axes, scales it by the inertia there and turns it
            // back to world axes.
            return cMath::MatrixMul(cMath::MatrixMul(mtxRot, mtxDiag), mtxRot.GetTranspose());
        }
    } // namespace

    void iCharacterBody::ConnectToBody(iPhysicsBody* apBody, const cVector3f& avPosition,
                                       unsigned alFlags)
    {
        if (apBody == nullptr)
            return;
        // Let go of the earlier body first, so it loses this character and gets its gravity
        // back.
        if (mpConnectedBody != nullptr)
            DisconnectBody();

        mpConnectedBody = apBody;
        apBody->AddConnectedCharacter(this);
        mbConnectionPointInBodyCoords = (alFlags & eCharConnectFlag_BodyLocalPoint) != 0;

        const cMatrixf& mtxLocal = apBody->GetLocalMatrix();
        const cMatrixf mtxInvLocal = cMath::MatrixInverse(mtxLocal);
        // With the local flag the held point is fixed to the body and turns with it. Otherwise it
        // is a world-axis offset from the body's position that ignores the body's rotation: a
        // point at (2,1,1) on a body at (2,1,0) is stored as (0,0,1).
        if (mbConnectionPointInBodyCoords)
            mvConnectionBodyPoint = cMath::MatrixMul(mtxInvLocal, avPosition);
        else
            mvConnectionBodyPoint = avPosition - apBody->GetWorldPosition();

        mvConnectionBodyAngles =
            cMath::MatrixToEulerAngles(mtxLocal.GetRotation(), eEulerRotationOrder_XYZ);

        // The controllers start afresh, so errors gathered on an earlier connection can't shape
        // the first pulls on this one.
        mConnectionPidA.Reset();
        mConnectionPidB.Reset();
        mConnectionPidC.Reset();
        mConnectionPidD.Reset();
        mConnectionPidE.Reset();

        mbConnectionKeepRotation = (alFlags & eCharConnectFlag_KeepRotation) != 0;
        mbConnectionKeepDistance = (alFlags & eCharConnectFlag_KeepDistance) != 0;

        // Direction from the connection point to the body's position. UpdateBodyConnection steps
        // along it by mfConnectionDistance to find where the body should be held.
        mvConnectionDir = Normalized(apBody->GetWorldPosition() - avPosition);
        mfConnectionDistance = mvConnectionBodyPoint.Length();

        // The character's up in the body's axes. Turned back by the body's later rotation, it
        // shows how far the body has rolled since it was connected.
        mvConnectionCharUpInBody = Normalized(cMath::MatrixMul(mtxInvLocal.GetRotation(), mvUp));

        // Remembers that gravity was switched off here. A body that had none to begin with leaves
        // this false, so DisconnectBody won't give it gravity it didn't have.
        mbConnectionRestoreGravity = false;
        if ((alFlags & eCharConnectFlag_NoGravity) != 0 && apBody->GetGravity())
        {
            mbConnectionRestoreGravity = true;
            apBody->SetGravity(false);
        }

        mbConnectionCharFollowsBody = (alFlags & eCharConnectFlag_CharFollowsBody) != 0;
        mvConnectionCharPoint = avPosition - mvPosition;
        mbConnectionCharTurnsWithBody = (alFlags & eCharConnectFlag_CharTurnsWithBody) != 0;

        // Turning with the body takes precedence: the OffsetsTurnWithChar flag is then ignored.
        // The character's offset is stored in the move matrix's axes, which is how
        // GetCharConnectionPos reads it back.
        if (mbConnectionCharTurnsWithBody)
        {
            mvConnectionCharForwardInBody = cMath::MatrixMul(mtxInvLocal.GetRotation(), mvForward);
            const cMatrixf mtxInvMove = cMath::MatrixInverse(m_mtxMove.GetRotation());
            mvConnectionCharPoint = cMath::MatrixMul(mtxInvMove, mvConnectionCharPoint);
            mbConnectionOffsetsTurnWithChar = false;
        }
        else
        {
            mbConnectionOffsetsTurnWithChar = (alFlags & eCharConnectFlag_OffsetsTurnWithChar) != 0;
            if (mbConnectionOffsetsTurnWithChar)
            {
                // The move matrix has to match the current facing before it is inverted, or the
                // stored offset and direction would be turned by an old yaw.
                UpdateMoveMatrix();
                const cMatrixf mtxInvMove = cMath::MatrixInverse(m_mtxMove.GetRotation());
                mvConnectionCharPoint = cMath::MatrixMul(mtxInvMove, mvConnectionCharPoint);
                mvConnectionDir = cMath::MatrixMul(mtxInvMove, mvConnectionDir);
            }
        }

        mbConnectionKeepBodyActive = (alFlags & eCharConnectFlag_KeepBodyActive) != 0;
        mbConnectionBodyWasActive = apBody->IsActive();
    }

    // Does nothing without a body, so it may be called twice. The pointer is cleared last because
    // the calls before it still need the body.
    void iCharacterBody::DisconnectBody()
    {
        if (mpConnectedBody == nullptr)
            return;
        mpConnectedBody->RemoveConnectedCharacter(this);
        if (mbConnectionRestoreGravity)
            mpConnectedBody->SetGravity(true);
        mbConnectionRestoreGravity = false;
        mpConnectedBody = nullptr;
    }

    // World position of the held point on the body, undoing whichever storage form ConnectToBody
    // chose. Without a body it returns the origin, which can't be told from a real point there.
    cVector3f iCharacterBody::GetBodyConnectionPos()
    {
        if (mpConnectedBody == nullptr)
            return cVector3f(0, 0, 0);
        if (mbConnectionPointInBodyCoords)
            return cMath::MatrixMul(mpConnectedBody->GetWorldMatrix(), mvConnectionBodyPoint);
        return mpConnectedBody->GetWorldPosition() + mvConnectionBodyPoint;
    }

    // World position where the character wants the held point. The offset goes through the move
    // matrix in both turning modes, since ConnectToBody stored it in those axes for them;
    // otherwise it is added as it stands.
    cVector3f iCharacterBody::GetCharConnectionPos()
    {
        if (mpConnectedBody == nullptr)
            return cVector3f(0, 0, 0);
        if (mbConnectionOffsetsTurnWithChar || mbConnectionCharTurnsWithBody)
            return mvPosition + cMath::MatrixMul3x3(m_mtxMove, mvConnectionCharPoint);
        return mvPosition + mvConnectionCharPoint;
    }

    // Pairs with PostUpdateConnection, which must run after the character's move to switch the
    // body back on. With KeepBodyActive set, both leave the body alone.
    void iCharacterBody::PreUpdateConnection(float afTimeStep)
    {
        (void)afTimeStep;
        if (mpConnectedBody == nullptr || mbConnectionKeepBodyActive)
            return;
        // The character's own tests must not meet what it holds.
        mbConnectionBodyWasActive = mpConnectedBody->IsActive();
        if (mbConnectionBodyWasActive)
            mpConnectedBody->SetActive(false);
    }

    void iCharacterBody::PostUpdateConnection(float afTimeStep)
    {
        (void)afTimeStep;
        if (mpConnectedBody == nullptr || mbConnectionKeepBodyActive)
            return;
        // A body that was already inactive before the move stays inactive.
        if (mbConnectionBodyWasActive)
            mpConnectedBody->SetActive(true);
    }

    void iCharacterBody::UpdateCharacterConnection(float afTimeStep)
    {
        if (mpConnectedBody == nullptr || mbConnectionCharFollowsBody == false)
            return;

        if (mbConnectionCharTurnsWithBody)
        {
            const cVector3f vFwd = cMath::MatrixMul(mpConnectedBody->GetWorldMatrix().GetRotation(),
                                                    mvConnectionCharForwardInBody);
            // The body's pitch is dropped by flattening its forward vector. Yaw 0 faces -z; the
            // angle has no sign, so x decides it: a forward of (1,0,0) gives a quarter turn,
            // negated.
            const cVector3f vHoriz = Normalized(cVector3f(vFwd.x, 0, vFwd.z));
            mfYaw = cMath::Vector3Angle(cVector3f(0, 0, -1), vHoriz);
            if (vHoriz.x > 0)
                mfYaw = -mfYaw;
            UpdateMoveMatrix();
        }

        // A plain spring: a gap of 0.1 gives 10. Multiplying by the character's mass makes that an
        // acceleration, so heavy and light characters follow alike.
        SetGains(mConnectionPidE, 100, 0, 0);
        const cVector3f vOut =
            mConnectionPidE.Output(GetBodyConnectionPos() - GetCharConnectionPos(), afTimeStep);
        AddForce(vOut * mfMass);
    }

    void iCharacterBody::UpdateBodyConnection(float afTimeStep)
    {
        iPhysicsBody* pBody = mpConnectedBody;
        // A massless body is skipped, as the limits below divide by its mass.
        if (pBody == nullptr || pBody->GetMass() == 0)
            return;
        const float fBodyMass = pBody->GetMass();

        cVector3f vForce(0, 0, 0);
        cVector3f vTorque(0, 0, 0);

        // In the air the character can pull no harder than its own weight: gravity 10 and mass 80
        // give 800.
        const float fMaxForce =
            IsOnGround() ? mfMaxConnectionForce : CurrentGravity().Length() * mfMass;
        const float fMaxTorque = mfMaxConnectionTorque;

        SetGains(mConnectionPidA, 200, 0, 10);
        const cVector3f vBodyPoint = GetBodyConnectionPos();
        cVector3f vPoint = mConnectionPidA.Output(GetCharConnectionPos() - vBodyPoint, afTimeStep);
        // Controller outputs here are accelerations, so the force limit is divided by the mass:
        // 800 on a body of 20 allows 40.
        cMath::Vector3ClampToLength(vPoint, fMaxForce / fBodyMass);
        vForce += vPoint;
        // Pulling a point fixed to the body also swings it around its centre; a world-axis offset
        // gives no such lever.
        if (mbConnectionPointInBodyCoords)
            vTorque += pBody->GetTorqueFromForceAtPosition(vPoint, vBodyPoint);

        cVector3f vDir = mvConnectionDir;
        if (mbConnectionOffsetsTurnWithChar)
            vDir = cMath::MatrixMul3x3(m_mtxMove, vDir);

        // A second pull moves the body's position towards the spot at the stored distance along
        // vDir from the character's point.
        if (mbConnectionKeepDistance)
        {
            SetGains(mConnectionPidB, 200, 0, 10);
            vForce += mConnectionPidB.Output(GetCharConnectionPos() + vDir * mfConnectionDistance -
                                                 pBody->GetWorldPosition(),
                                             afTimeStep);
        }

        if (mbConnectionKeepRotation)
        {
            const float fLimit = fMaxTorque / fBodyMass;
            cVector3f vTurn(0, 0, 0);
            if (mbConnectionPointInBodyCoords)
            {
                // This controller works on a single angle, so SetGains can't take it.
                mConnectionPidC.p = 20;
                mConnectionPidC.i = 0;
                mConnectionPidC.d = 2.5f;
                const cVector3f vBodyUp = cMath::MatrixMul(pBody->GetWorldMatrix().GetRotation(),
                                                           mvConnectionCharUpInBody);
                float fAngle = cMath::Vector3Angle(vBodyUp, mvUp);
                // Vector3Angle has no sign. With vDir (0,0,-1) and up (0,1,0) the cross product is
                // (1,0,0), so a body leaning to +x gets a negative angle and is turned back about
                // vDir.
                if (cMath::Vector3Dot(cMath::Vector3Cross(vDir, mvUp), vBodyUp) > 0)
                    fAngle = -fAngle;
                vTurn = vDir * mConnectionPidC.Output(fAngle, afTimeStep);
            }
            else
            {
                // Without a body-fixed point, the body is steered back to the Euler angles it had
                // when connected.
                SetGains(mConnectionPidD, 20, 0, 2.5f);
                const cVector3f vAngles = cMath::MatrixToEulerAngles(
                    pBody->GetLocalMatrix().GetRotation(), eEulerRotationOrder_XYZ);
                vTurn = mConnectionPidD.Output(mvConnectionBodyAngles - vAngles, afTimeStep);
            }
            cMath::Vector3ClampToLength(vTurn, fLimit);
            vTorque += vTurn;
        }

        // Limits the sum of both pulls while it is still per unit of mass; AddForce below scales
        // it up.
        cMath::Vector3ClampToLength(vForce, 100);
        cMath::Vector3ClampToLength(vForce, fMaxForce);
        pBody->AddForce(vForce * fBodyMass);

        cMath::Vector3ClampToLength(vTorque, 10);
        // vTorque is an angular acceleration, so the inertia in world axes turns it into the
        // torque that yields it.
        pBody->AddTorque(cMath::MatrixMul(WorldInertia(pBody), vTorque));
    }
} // namespace vyr
