// cKazPlayer: the player's camera, character body and head: the body made for every map, the
// camera's field-of-view, aspect and roll fades, the nine head offsets and the head spin.
#include <algorithm>
#include <cmath>

#include "core/KazBase.h"
#include "math/Math.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "player/PlayerState.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"

using namespace vyr;

namespace
{
    // Where the fades snap to their goal.
    const float kFadeSnap = 0.004f;
} // namespace

// Makes the body in the given world and fills it from the game config. A null world returns before
// anything is touched, so an existing body then stays. The camera and the size members must
// already be set, since they are handed over here.
void cKazPlayer::CreateCharacterBody(iPhysicsWorld* apWorld)
{
    if (apWorld == nullptr)
        return;
    // A body left over from a map that was never left goes first.
    DestroyCharacterBody();
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    // Without a config each of these numbers reads as 0.
    auto GetF = [pConfig](const char* asKey)
    { return pConfig ? pConfig->GetFloat("Player_Body", asKey, 0) : 0.0f; };

    mpPhysicsWorld = apWorld;
    mpCharBody = apWorld->CreateCharacterBody("Player", mvBodySize);
    mpCharBody->SetCustomGravity(
        pConfig ? pConfig->GetVector3f("Player_Body", "GravityForce", cVector3f(0, 0, 0))
                : cVector3f(0, 0, 0));
    mpCharBody->SetCustomGravityActive(true);
    mpCharBody->SetMass(mfMass);
    mpCharBody->SetAccurateClimbing(pConfig &&
                                    pConfig->GetBool("Player_Body", "AccurateClimbing", false));
    mpCharBody->SetMaxNoSlideSlopeAngle(cMath::ToRad(GetF("MaxNoSlideSlopeAngle")));
    mpCharBody->SetMaxPushMass(GetF("MaxPushMass"));
    mpCharBody->SetPushForce(GetF("PushForce"));
    mpCharBody->SetCharacterMaxPushMass(GetF("CharacterMaxPushMass"));
    mpCharBody->SetCharacterPushForce(GetF("CharacterPushForce"));
    mpCharBody->SetMaxStepSize(GetF("MaxStepSize"));
    mpCharBody->SetMaxStepSizeInAir(GetF("MaxStepSizeInAir"));
    mpCharBody->SetStepClimbSpeed(GetF("StepClimbSpeed"));
    mpCharBody->SetCamera(mpCamera);
    mpCharBody->SetCameraPosAdd(mvCameraPosAdd);
    mpCharBody->SetCameraSmoothPosNum(
        pConfig ? pConfig->GetInt("Player_Body", "CameraSmoothPosNum", 0) : 0);
    mpCharBody->AddExtraSize(mvBodyCrouchSize);
    mpCharBody->SetFeetPosition(cVector3f(8.5f, 5.2f, 9.25f), false);
    // The short update comes last, so that it runs with all the settings and the position above in
    // place.
    mpCharBody->Update(0.001f);
}

// Hands the body back to the world that created it. The pointers are cleared even when there was
// nothing to destroy, so a second call does nothing more. The focus goes too, because
// CanDrawCrossHair would otherwise call into an entity from the map being left.
void cKazPlayer::DestroyCharacterBody()
{
    if (mpCharBody && mpPhysicsWorld)
        mpPhysicsWorld->DestroyCharacterBody(mpCharBody);
    mpCharBody = nullptr;
    mpPhysicsWorld = nullptr;
    mpEntityInFocus = nullptr;
    mpBodyInFocus = nullptr;
}

void cKazPlayer::FadeFOVMulTo(float afGoal, float afSpeed)
{
    // Only the goal and speed are stored here; UpdateCamera does the fading.
    mfFOVMulGoal = afGoal;
    mfFOVMulSpeed = afSpeed;
}

void cKazPlayer::FadeAspectMulTo(float afGoal, float afSpeed)
{
    mfAspectMulGoal = afGoal;
    mfAspectMulSpeed = afSpeed;
}

void cKazPlayer::FadeRollTo(float afGoal, float afSpeedMul, float afMaxSpeed)
{
    mfRollGoal = afGoal;
    mfRollSpeedMul = afSpeedMul;
    mfRollMaxSpeed = afMaxSpeed;
}

void cKazPlayer::SetHeadPosAdd(eKazHeadPosAdd aType, const cVector3f& avAdd)
{
    // Sets the offset at once but does not end a move in progress, which carries on from the new
    // value toward its old goal.
    mvHeadPosAdds[aType].mvAdd = avAdd;
}

void cKazPlayer::MoveHeadPosAdd(eKazHeadPosAdd aType, const cVector3f& avGoal, float afSpeed,
                                float afSlowDownDist)
{
    cKazHeadPosAdd& add = mvHeadPosAdds[aType];
    add.mbMoving = true;
    add.mvMoveGoal = avGoal;
    add.mfMoveSpeed = afSpeed;
    add.mfMoveSlowDownDist = afSlowDownDist;
}

const cVector3f& cKazPlayer::GetHeadPosAdd(eKazHeadPosAdd aType) const
{
    return mvHeadPosAdds[aType].mvAdd;
}

void cKazPlayer::SpinHead(float afSpeed)
{
    // The vertical part is drawn from 0 to 0.5 and the sideways part from -1 to 1, so the spin
    // leans to the side more than it pitches. Scaling to length 1 makes afSpeed alone set the
    // strength: 0.4 and 0.3 become 0.8 and 0.6. The fixed sideways direction stands in when both
    // draws are 0.
    const float fB = cMath::RandRectf(0, 0.5f);
    const float fA = cMath::RandRectf(-1, 1);
    cVector2f vDir(1, 0);
    if (fA != 0 || fB != 0)
    {
        vDir = cVector2f(fA, fB);
        const float fLen = vDir.Length();
        if (fLen > 1e-8f)
            vDir = vDir / fLen;
    }
    mvHeadSpinSpeed = vDir * afSpeed;
}

void cKazPlayer::UpdateCamera(float afTimeStep)
{
    if (mfFOVMul != mfFOVMulGoal)
    {
        // Each step covers a share of what is left: from 1 toward 1.5 at speed 4, a 0.02 second
        // step gives 1.04. Such a fade only creeps up on its goal, so the snap ends it, and the
        // test above then skips the work until a new goal is set.
        mfFOVMul += (mfFOVMulGoal - mfFOVMul) * mfFOVMulSpeed * afTimeStep;
        if (std::fabs(mfFOVMulGoal - mfFOVMul) < kFadeSnap)
            mfFOVMul = mfFOVMulGoal;
        // Set after the snap, so the last value the camera gets is exactly the goal.
        if (mpCamera)
            mpCamera->SetFOV(mfFOV * mfFOVMul);
    }
    if (mfAspectMul != mfAspectMulGoal)
    {
        mfAspectMul += (mfAspectMulGoal - mfAspectMul) * mfAspectMulSpeed * afTimeStep;
        if (std::fabs(mfAspectMulGoal - mfAspectMul) < kFadeSnap)
            mfAspectMul = mfAspectMulGoal;
        if (mpCamera)
            mpCamera->SetAspect(mfAspect * mfAspectMul);
    }
    if (mfRoll != mfRollGoal)
    {
        // The speed grows with the distance and is capped in both directions. A full lean asks for
        // about 0.26 radians at a multiplier of 5, which is 1.3 radians per second and below its
        // cap of 3.
        float fSpeed = (mfRollGoal - mfRoll) * mfRollSpeedMul;
        fSpeed = std::min(fSpeed, mfRollMaxSpeed);
        fSpeed = std::max(fSpeed, -mfRollMaxSpeed);
        mfRoll += fSpeed * afTimeStep;
        if (std::fabs(mfRollGoal - mfRoll) < kFadeSnap)
            mfRoll = mfRollGoal;
        if (mpCamera)
            mpCamera->SetRoll(mfRoll);
    }
    if (mvCamAnimPos != mvCamAnimPosGoal)
    {
        const cVector3f vDiff = mvCamAnimPosGoal - mvCamAnimPos;
        const float fLen = vDiff.Length();
        const float fStep = std::min(fLen * mfCamAnimPosSpeedMul, mfCamAnimPosMaxSpeed);
        mvCamAnimPos += (fLen > 1e-8f ? vDiff / fLen : vDiff) * fStep;
    }
}

void cKazPlayer::UpdateHeadPosAdd(float afTimeStep)
{
    // The sum starts from the base camera offset, and each slot adds its own offset whether it is
    // moving or not.
    cVector3f vSum = mvCameraPosAdd;
    for (cKazHeadPosAdd& add : mvHeadPosAdds)
    {
        if (add.mbMoving)
        {
            const cVector3f vDiff = add.mvMoveGoal - add.mvAdd;
            const float fDist = vDiff.Length();
            // Snapping here ends the move and also keeps the division by fDist below away from
            // zero.
            if (fDist < 0.001f)
            {
                add.mvAdd = add.mvMoveGoal;
                add.mbMoving = false;
            }
            else
            {
                float fSpeed = add.mfMoveSpeed;
                // Inside the slow-down distance the speed falls in proportion: with speed 2 and a
                // slow-down distance of 0.05, being 0.025 away gives speed 1.
                if (add.mfMoveSlowDownDist > fDist)
                    fSpeed *= fDist / add.mfMoveSlowDownDist;
                add.mvAdd += (vDiff / fDist) * fSpeed * afTimeStep;
            }
        }
        vSum += add.mvAdd;
    }
    // The stored sum leaves out the base offset, while the body gets the total with it.
    mvHeadPosAddSum = vSum - mvCameraPosAdd;
    if (mpCharBody)
        mpCharBody->SetCameraPosAdd(vSum);
}

void cKazPlayer::UpdateHeadSpin(float afTimeStep)
{
    if (mvHeadSpinSpeed.x == 0 && mvHeadSpinSpeed.y == 0)
        return;
    if (mpCamera)
    {
        mpCamera->AddPitch(afTimeStep * mvHeadSpinSpeed.y);
        mpCamera->AddYaw(afTimeStep * mvHeadSpinSpeed.x);
        // The body's yaw follows the camera, so the two do not drift apart during the spin.
        if (mpCharBody)
            mpCharBody->SetYaw(mpCamera->GetYaw());
    }
    const float fLen = mvHeadSpinSpeed.Length();
    // The slowdown shortens the speed and keeps its direction. A length of 2 with a slowdown of 4
    // over 0.1 seconds becomes 1.6, a factor of 0.8. The floor at 0 brings it to exactly zero,
    // which the test at the top relies on to stop.
    const float fNewLen = std::max(fLen - afTimeStep * mfHeadSpinDeacc, 0.0f);
    mvHeadSpinSpeed = fLen > 0 ? mvHeadSpinSpeed * (fNewLen / fLen) : cVector2f(0, 0);
}

void cKazPlayer::UpdateAvgSpeed(float afTimeStep)
{
    if (mpCharBody == nullptr)
        return;
    // One speed is saved per call and the oldest is dropped past the limit, so the average covers
    // a number of steps rather than a length of time.
    mlstPrevSpeeds.push_back(mpCharBody->GetVelocity(afTimeStep).Length());
    if (static_cast<int>(mlstPrevSpeeds.size()) > mlMaxPrevSpeedsSaved)
        mlstPrevSpeeds.pop_front();
    // With no speeds kept the average is 0.
    float fSum = 0;
    for (float fSpeed : mlstPrevSpeeds)
        fSum += fSpeed;
    mfAvgSpeed = mlstPrevSpeeds.empty() ? 0 : fSum / static_cast<float>(mlstPrevSpeeds.size());
}

void cKazPlayer::OnSaveBody(iPhysicsBody* apBody, float& afMass, bool& abCollideCharacter)
{
    // Without a current state the mass and the collide flag stay as the caller passed them.
    iKazPlayerState* pState = GetCurrentStateData();
    if (pState)
        pState->OnSaveBody(apBody, afMass, abCollideCharacter);
}
