// iKazProp: scripted moves of a prop's main body with their start, loop and stop sounds.
#include "map/Map.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "props/Prop.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/SoundHandler.h"

using namespace vyr;

namespace
{
    const float kArrivalFactor = 1.05f;
    const float kArrivalDist = 0.01f;
    // A change of 1/60000 per update, squared.
    const float kMotionThreshold = 2.7777786e-10f;
    const float kLoopVolumeRise = 1.2f;

    // One step of a move towards a goal avDelta away: the speed rises by the acceleration to
    // its top, falls off inside the slow-down distance, and near enough the step covers the
    // rest of the way and the move ends (abMoving false). The velocity of the step.
    cVector3f StepTowardsGoal(const cVector3f& avDelta, float afTimeStep, float& afSpeed,
                              float afAcc, float afMaxSpeed, float afSlowdownDist, bool& abMoving)
    {
        const float fDist = avDelta.Length();
        // At speed 2 and a time step of 0.02, a remaining distance of 0.042 or less is finished
        // now. The velocity returned is distance over time, so afTimeStep must be above 0; both
        // callers test that first.
        if (afSpeed * afTimeStep * kArrivalFactor >= fDist || fDist < kArrivalDist)
        {
            afSpeed = 0;
            abMoving = false;
            return avDelta / afTimeStep;
        }
        if (fDist < afSlowdownDist)
        {
            // Taken straight from the distance: with a slow-down distance of 0.3 and a top speed
            // of 5, 0.15 away gives 2.5. A move that starts inside the distance therefore skips
            // the acceleration. A slow-down distance of 0 does not get here, so the division
            // holds.
            afSpeed = fDist / afSlowdownDist * afMaxSpeed;
        }
        else
        {
            afSpeed += afTimeStep * afAcc;
            if (afSpeed > afMaxSpeed)
                afSpeed = afMaxSpeed;
        }
        return avDelta / fDist * afSpeed;
    }
} // namespace

// Only records the move; UpdateMoving carries it out step by step. A linear and an angular move
// can run at the same time, as each has its own flag, goal and speed.
void iKazProp::MoveLinearTo(const cVector3f& avGoal, float afAcc, float afMaxSpeed,
                            float afSlowdownDist, bool abResetSpeed)
{
    // The count is set to 1 by each new move and run down in UpdateMoving. Until it has run out, a
    // further move starts silently, so quick repeats do not stack up sounds.
    if (!mbMoving && mfMoveSoundCount <= 0)
        PlaySound("MoveStart", msStaticMoveStartSound, true, true);
    mfMoveSoundCount = 1;
    mbMoving = true;
    mbMovingLinear = true;
    mvMoveLinearGoal = avGoal;
    mfMoveLinearAcc = afAcc;
    mfMoveLinearMaxSpeed = afMaxSpeed;
    mfMoveLinearSlowdownDist = afSlowdownDist;
    if (abResetSpeed)
        mfMoveLinearSpeed = 0;
    OnStartMove();
}

// With abUseOffset the body turns about a pivot instead of its own origin: avLocalOffset is the
// pivot in the body's space and avWorldOffset the point where it must stay.
void iKazProp::MoveAngularTo(const cMatrixf& a_mtxGoal, float afAcc, float afMaxSpeed,
                             float afSlowdownDist, bool abResetSpeed, bool abUseOffset,
                             const cVector3f& avWorldOffset, const cVector3f& avLocalOffset)
{
    if (!mbMoving && mfMoveSoundCount <= 0)
        PlaySound("MoveStart", msStaticMoveStartSound, true, true);
    mfMoveSoundCount = 1;
    mbMoving = true;
    mbMovingAngular = true;
    m_mtxMoveAngularGoal = a_mtxGoal;
    mfMoveAngularAcc = afAcc;
    mfMoveAngularMaxSpeed = afMaxSpeed;
    mfMoveAngularSlowdownDist = afSlowdownDist;
    if (abResetSpeed)
        mfMoveAngularSpeed = 0;
    mbMoveAngularUseOffset = abUseOffset;
    mvMoveAngularWorldOffset = avWorldOffset;
    mvMoveAngularLocalOffset = avLocalOffset;
    mbMoveAngularNoGoal = false;
    OnStartMove();
}

// Turns without a goal angle: mfMoveAngularMaxSpeed holds the speed to settle at, and unless that
// is 0 the turning goes on until StopMove or another angular move.
void iKazProp::RotateAtSpeed(float afAcc, float afGoalSpeed, const cVector3f& avAxis,
                             bool abResetSpeed, bool abUseOffset, const cVector3f& avWorldOffset,
                             const cVector3f& avLocalOffset)
{
    if (!mbMoving && mfMoveSoundCount <= 0)
        PlaySound("MoveStart", msStaticMoveStartSound, true, true);
    mfMoveSoundCount = 1;
    mbMoving = true;
    mbMovingAngular = true;
    mfMoveAngularAcc = afAcc;
    mfMoveAngularMaxSpeed = afGoalSpeed;
    if (abResetSpeed)
        mfMoveAngularSpeed = 0;
    mbMoveAngularNoGoal = true;
    mvMoveAngularNoGoalDir = avAxis;
    // An axis of almost no length cannot be normalised; it stays as given and yields hardly any
    // turning.
    if (avAxis.Length() > 1e-8f)
        mvMoveAngularNoGoalDir.Normalize();
    mbMoveAngularUseOffset = abUseOffset;
    mvMoveAngularWorldOffset = avWorldOffset;
    mvMoveAngularLocalOffset = avLocalOffset;
    OnStartMove();
}

// Ends both kinds of move. The stop sound is left out while the count is still running, so a move
// that is over after 0.4 makes none. The loop is not cut off here: UpdateMoving fades it. The
// speeds stay as they are, for a following move that does not reset them.
void iKazProp::StopMove()
{
    mbMovingLinear = false;
    mbMovingAngular = false;
    mbMoving = false;
    if (mfMoveSoundCount <= 0)
        PlaySound("MoveStop", msStaticMoveStopSound, true, true);
}

//------------------------------------------------------------------

void iKazProp::EndMoveLoopSound()
{
    if (cSoundEntity* pSound = mMoveLoopSound.Alive(mpWorld))
    {
        pSound->Stop(false);
        mpWorld->DestroySoundEntity(pSound);
    }
    mMoveLoopSound.Reset();
}

void iKazProp::UpdateMoveSoundVolume()
{
    // A script or the world may have destroyed the loop since it was made.
    cSoundEntity* pSound = mMoveLoopSound.Alive(mpWorld);
    if (pSound == nullptr)
        return;
    cSoundEntry* pEntry = pSound->GetSoundEntry(eSoundEntityType_Main);
    if (pEntry)
        pEntry->SetVolumeMul(mfMoveSoundVolume);
}

void iKazProp::FadeMoveLoopSoundDown(float afTimeStep)
{
    if (mfMoveSoundVolume <= 0)
        return;
    mfMoveSoundVolume -= afTimeStep;
    if (mfMoveSoundVolume < 0)
    {
        mfMoveSoundVolume = 0;
        EndMoveLoopSound();
    }
    else
    {
        UpdateMoveSoundVolume();
    }
}

void iKazProp::UpdateMoving(float afTimeStep)
{
    if (mfMoveSoundCount > 0)
        mfMoveSoundCount -= afTimeStep;

    iPhysicsBody* pBody = GetMainBody();
    if (!mbMoving || pBody == nullptr)
    {
        FadeMoveLoopSoundDown(afTimeStep);
        return;
    }

    const cMatrixf& mtxNow = pBody->GetLocalMatrix();
    // Movement is measured from where the body really got to since the last update, not from the
    // flags, so a mover held by an obstacle lets its loop fade.
    bool bMoved = mbMovingLinear &&
                  (mtxNow.GetTranslation() - m_mtxLastMainBodyMatrix.GetTranslation()).SqrLength() >
                      kMotionThreshold;
    if (!bMoved && mbMovingAngular)
        bMoved = cMath::MatrixEulerAngleDistance(m_mtxLastMainBodyMatrix.GetRotation(),
                                                 mtxNow.GetRotation())
                     .SqrLength() > kMotionThreshold;

    if (bMoved)
    {
        if (mfMoveSoundVolume < 1)
        {
            if (mMoveLoopSound.Alive(mpWorld) == nullptr && !msStaticMoveLoopSound.empty())
            {
                mMoveLoopSound.Set(PlaySound("MoveLoop", msStaticMoveLoopSound, false, true));
                if (cSoundEntity* pSound = mMoveLoopSound.Get())
                {
                    pSound->Play();
                    cSoundEntry* pEntry = pSound->GetSoundEntry(eSoundEntityType_Main);
                    if (pEntry)
                        pEntry->SetVolumeMul(0);
                }
            }
            mfMoveSoundVolume += afTimeStep * kLoopVolumeRise;
            if (mfMoveSoundVolume > 1)
                mfMoveSoundVolume = 1;
            UpdateMoveSoundVolume();
        }
    }
    else
    {
        FadeMoveLoopSoundDown(afTimeStep);
    }

    // Stored before the steps below move the body, so that the next update sees their effect as
    // movement.
    m_mtxLastMainBodyMatrix = pBody->GetLocalMatrix();

    UpdateLinearMoving(afTimeStep);
    UpdateAngularMoving(afTimeStep);

    // Each step clears its own flag on arrival; StopMove waits until both are done.
    if (!mbMovingLinear && !mbMovingAngular)
        StopMove();
}

void iKazProp::UpdateLinearMoving(float afTimeStep)
{
    iPhysicsBody* pBody = GetMainBody();
    if (!mbMovingLinear || pBody == nullptr || afTimeStep <= 0)
        return;
    cVector3f vVel = StepTowardsGoal(mvMoveLinearGoal - pBody->GetLocalPosition(), afTimeStep,
                                     mfMoveLinearSpeed, mfMoveLinearAcc, mfMoveLinearMaxSpeed,
                                     mfMoveLinearSlowdownDist, mbMovingLinear);
    if (mbStaticMoveCheckCollision)
        CheckMoveCollision(vVel, mfMoveLinearSpeed, afTimeStep);
    if (vVel.SqrLength() > 0)
        pBody->StaticLinearMove(vVel);
}

// Tries the body's shape one step ahead and shortens the step by the part that the collision
// pushes back. The speed is cut by the same factor, so the next step builds up from the reduced
// speed.
void iKazProp::CheckMoveCollision(cVector3f& avVel, float& afSpeed, float afTimeStep)
{
    iPhysicsBody* pBody = GetMainBody();
    if (avVel.SqrLength() == 0 || pBody == nullptr || mpWorld == nullptr ||
        mpWorld->GetPhysicsWorld() == nullptr)
        return;
    cMatrixf mtxMoved = pBody->GetLocalMatrix();
    const cVector3f vStep = avVel * afTimeStep;
    mtxMoved.SetTranslation(mtxMoved.GetTranslation() + vStep);
    cVector3f vPush(0, 0, 0);
    if (!mpWorld->GetPhysicsWorld()->CheckShapeWorldCollision(&vPush, pBody->GetShape(), mtxMoved,
                                                              nullptr, true, false, nullptr, true,
                                                              0, 0xFFFFFFFFu))
        return;
    if (vPush.SqrLength() == 0)
        return;
    // With a step of 0.1 along x and a push of -0.04, the factor is 1 - 0.004 / 0.01 = 0.6. A push
    // back longer than the step gives less than 0 and is cut to 0, so the body stops rather than
    // backs away.
    float fMul = 1 - cMath::Vector3Dot(vPush, vStep * -1) / vStep.SqrLength();
    if (fMul < 0)
        fMul = 0;
    afSpeed *= fMul;
    avVel = avVel * fMul;
}

void iKazProp::UpdateAngularMoving(float afTimeStep)
{
    iPhysicsBody* pBody = GetMainBody();
    if (!mbMovingAngular || pBody == nullptr || afTimeStep <= 0)
        return;
    cVector3f vAngVel(0, 0, 0);
    if (mbMoveAngularNoGoal)
    {
        // The speed is driven toward the goal speed from either side and pinned when it passes it.
        // Once there, it steps over and is set back, which keeps it steady; for a goal of 0 that
        // same moment ends the turn.
        const float fAcc =
            mfMoveAngularSpeed > mfMoveAngularMaxSpeed ? -mfMoveAngularAcc : mfMoveAngularAcc;
        mfMoveAngularSpeed += afTimeStep * fAcc;
        if ((fAcc < 0 && mfMoveAngularSpeed < mfMoveAngularMaxSpeed) ||
            (fAcc > 0 && mfMoveAngularSpeed > mfMoveAngularMaxSpeed))
        {
            mfMoveAngularSpeed = mfMoveAngularMaxSpeed;
            if (mfMoveAngularMaxSpeed == 0)
                mbMovingAngular = false;
        }
        vAngVel = mvMoveAngularNoGoalDir * mfMoveAngularSpeed;
    }
    else
    {
        vAngVel = StepTowardsGoal(
            cMath::MatrixEulerAngleDistance(pBody->GetLocalMatrix(), m_mtxMoveAngularGoal),
            afTimeStep, mfMoveAngularSpeed, mfMoveAngularAcc, mfMoveAngularMaxSpeed,
            mfMoveAngularSlowdownDist, mbMovingAngular);
    }
    pBody->StaticAngularMove(vAngVel);

    if (mbMoveAngularUseOffset)
    {
        cMatrixf mtxNew =
            cMath::MatrixMul(cMath::MatrixRotate(vAngVel * afTimeStep, eEulerRotationOrder_XYZ),
                             pBody->GetLocalMatrix().GetRotation());
        mtxNew.SetTranslation(pBody->GetLocalPosition());
        // The turn is worked out ahead to find where the pivot would land, and a linear move
        // carries the body back by the gap. A pivot wanted at x 1 that would land at 0.9 gives
        // 0.1, or a velocity of 5 over a step of 0.02. The gap is measured afresh on each update,
        // so drift does not add up.
        const cVector3f vPivot = cMath::MatrixMul(mtxNew, mvMoveAngularLocalOffset);
        pBody->StaticLinearMove((mvMoveAngularWorldOffset - vPivot) / afTimeStep);
    }
}
