/*
 * Moves the player's view in three ways: a sideways lean, a scripted turn toward a point, and a
 * lag of the turning at low sanity. Lean and look-at store a request that their update then works
 * off, the lean by handing goals to the player's roll and head-offset fades, the look-at by
 * turning the camera itself. The lag works the other way round: turns pass through its add-and-get
 * methods, and its update averages what they saved. Lean also needs a collision shape, made and
 * destroyed along with the map's physics world.
 */
#include "player/PlayerViewHelpers.h"

#include <algorithm>
#include <cmath>

#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/Math.h"
#include "math/MathConstants.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsWorld.h"
#include "player/Player.h"
#include "resources/ConfigFile.h"
#include "scene/Camera.h"

using namespace vyr;

namespace
{
    // Moves toward the goal without passing it.
    float ClampToGoal(float afValue, float afGoal)
    {
        // Goal 0.5 turns 0.6 into 0.5, and goal -0.5 turns -0.6 into -0.5. Only the side away from
        // zero is limited, and a goal of 0 limits nothing.
        if (afGoal < 0)
            return std::max(afValue, afGoal);
        if (afGoal > 0)
            return std::min(afValue, afGoal);
        return afValue;
    }
} // namespace

//------------------------------------------------------------------
// Lean

cKazPlayerLean::cKazPlayerLean(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "PlayerLean"), mfMaxMovement(0.5f), mfMaxRotation(cMath::ToRad(15))
{
}

void cKazPlayerLean::Lean(float afLean)
{
    // The press lasts for one update, since Update clears it; holding a lean means calling this
    // again before each update.
    mbPressed = true;
    mfLean = afLean;
}

void cKazPlayerLean::Reset()
{
    mfLean = mfMovement = mfRotation = 0;
    mbPressed = false;
    mpLeanShape = nullptr;
    mpShapeWorld = nullptr;
}

void cKazPlayerLean::CreateWorldEntities(cKazMap*)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    iPhysicsWorld* pWorld = mpPlayer->GetPhysicsWorld();
    if (pBody == nullptr || pWorld == nullptr)
        return;
    cMatrixf mtxOffset = cMath::MatrixRotateZ(kfPi / 2);
    mpLeanShape = pWorld->CreateCylinderShape(0.5f * pBody->GetSize().x * 0.68f, 0.1f, &mtxOffset);
    mpShapeWorld = pWorld;
}

void cKazPlayerLean::DestroyWorldEntities(cKazMap*)
{
    // The shape goes back to the world that made it, which is why that world is remembered beside
    // it.
    if (mpLeanShape && mpShapeWorld)
        mpShapeWorld->DestroyShape(mpLeanShape);
    mpLeanShape = nullptr;
    mpShapeWorld = nullptr;
}

void cKazPlayerLean::Update(float afTimeStep)
{
    if (mpPlayer->GetHealth() <= 0)
        return;
    if (!mbPressed)
    {
        // Already upright, so the fades back to zero are not started again on each step.
        if (mfMovement == 0 && mfRotation == 0)
            return;
        // The stored lean drops to zero at once, while the visible head and roll come back
        // gradually through the player's fades.
        mfMovement = mfRotation = 0;
        mpPlayer->FadeRollTo(0, 4, 2);
        mpPlayer->MoveHeadPosAdd(eKazHeadPosAdd_Lean, cVector3f(0, 0, 0), 1.3f, 0.1f);
        return;
    }
    mbPressed = false;
    const float fM0 = mfMovement, fR0 = mfRotation;

    const float fGoalMove = mfLean * mfMaxMovement;
    // The lean covers three times the remaining distance per second, so it slows near the goal.
    // The 0.1 floor keeps it from creeping: at 0.45 with goal 0.5, a 0.02 second step adds 0.006
    // instead of 0.003, and ClampToGoal stops it at 0.5.
    float fD = fGoalMove - fM0;
    if (std::fabs(fD) < 0.1f)
        fD = mfLean * 0.1f;
    mfMovement = ClampToGoal(fM0 + afTimeStep * fD * 3, fGoalMove);

    // The roll has the opposite sign to the lean, so its floor below is negated too.
    const float fGoalRot = -mfLean * mfMaxRotation;
    float fE = fGoalRot - fR0;
    if (std::fabs(fE) < 0.13f)
        fE = mfLean * -0.13f;
    mfRotation = ClampToGoal(fR0 + afTimeStep * fE * 2, fGoalRot);

    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    cCamera* pCamera = mpPlayer->GetCamera();
    if (pBody && pCamera && mpLeanShape && mpShapeWorld)
    {
        const cVector3f vHead = pBody->GetFeetPosition() +
                                cVector3f(0, pBody->GetSize().y + mpPlayer->mvCameraPosAdd.y, 0);
        const cVector3f vRight = pCamera->GetRight();
        // These are this update's changes reversed, so each blocked test backs off by one step.
        // Going from 0.2 to 0.23 gives -0.03, and the tests run at 0.23, 0.20, 0.17 and so on
        // until the shape fits.
        const float fStepMove = fM0 - mfMovement, fStepRot = fR0 - mfRotation;
        bool bFits = false;
        for (int i = 0; i < 11 && !bFits; ++i)
        {
            const cMatrixf mtxShape = cMath::MatrixTranslate(vHead + vRight * mfMovement);
            if (!mpShapeWorld->CheckShapeWorldCollision(nullptr, mpLeanShape, mtxShape, nullptr,
                                                        false, true, nullptr, false, 0, ~0u))
            {
                bFits = true;
                break;
            }
            mfMovement += fStepMove;
            mfRotation += fStepRot;
            // Backing off past the middle ends the search upright, without testing that position.
            if ((fStepMove < 0 && mfMovement < 0) || (fStepMove > 0 && mfMovement > 0))
            {
                mfMovement = mfRotation = 0;
                bFits = true;
            }
        }
        // Eleven blocked tests also end upright.
        if (!bFits)
            mfMovement = mfRotation = 0;
    }

    mpPlayer->FadeRollTo(mfRotation, 5, 3);
    mpPlayer->MoveHeadPosAdd(eKazHeadPosAdd_Lean, cVector3f(mfMovement, 0, 0), 2, 0.05f);
}

//------------------------------------------------------------------
// Look-at

cKazPlayerLookAt::cKazPlayerLookAt(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerLookAt")
{
    Reset();
}

void cKazPlayerLookAt::Reset()
{
    mbActive = false;
    mvTargetPos = cVector3f(0, 1, 0);
    mvCurrentSpeed = cVector3f(0, 0, 0);
    mfSpeedMul = 1;
    mfMaxSpeed = 9999;
    msAtTargetCallback = "";
    mfDestFovMul = mfFov = mfFovSpeed = mfFovMaxSpeed = 1;
}

void cKazPlayerLookAt::SetTarget(const cVector3f& avTargetPos, float afSpeedMul, float afMaxSpeed,
                                 const tString& asAtTargetCallback)
{
    // Only stores the request; the camera starts to turn once SetActive is called with true.
    mvTargetPos = avTargetPos;
    mfSpeedMul = afSpeedMul;
    mfMaxSpeed = afMaxSpeed;
    msAtTargetCallback = asAtTargetCallback;
}

void cKazPlayerLookAt::SetActive(bool abX)
{
    mbActive = abX;
    // Dropping the speed makes the next activation start from rest.
    if (!abX)
        mvCurrentSpeed = cVector3f(0, 0, 0);
}

void cKazPlayerLookAt::Update(float afTimeStep)
{
    cCamera* pCamera = mpPlayer->GetCamera();
    if (!mbActive || pCamera == nullptr)
        return;
    // The goal angles are worked out anew on each update, so the view stays on the point while the
    // player moves.
    const cVector3f vGoal = cMath::GetAngleFromPoints3D(pCamera->GetPosition(), mvTargetPos);
    const float fDPitch = cMath::GetAngleDistanceRad(pCamera->GetPitch(), vGoal.x);
    const float fDYaw = cMath::GetAngleDistanceRad(pCamera->GetYaw(), vGoal.y);
    const cVector3f vWanted(std::min(fDPitch * mfSpeedMul, mfMaxSpeed),
                            std::min(fDYaw * mfSpeedMul, mfMaxSpeed), vGoal.z);
    // The speed itself is eased toward the wanted one: a 0.02 second step closes a fifth of the
    // gap, which gives the turn a soft start.
    mvCurrentSpeed += (vWanted - mvCurrentSpeed) * afTimeStep * 10;
    pCamera->AddPitch(afTimeStep * mvCurrentSpeed.x);
    pCamera->AddYaw(afTimeStep * mvCurrentSpeed.y);
    if (mpPlayer->GetCharacterBody())
        mpPlayer->GetCharacterBody()->SetYaw(pCamera->GetYaw());

    // The limit is on the squared angle, so it means within 0.1 radians, about 5.7 degrees, as
    // measured before this update's turn. The callback runs on each update that meets it, until
    // the look-at is switched off.
    if (fDPitch * fDPitch + fDYaw * fDYaw < 0.01f)
    {
        ++mlAtTargetCalls;
        cKazMap* pMap = gpBase->mpMapHandler ? gpBase->mpMapHandler->GetCurrentMap() : nullptr;
        if (pMap)
            pMap->RunScript(msAtTargetCallback + "()");
    }
}

//------------------------------------------------------------------
// Camera-direction effects

cKazPlayerCamDirEffects::cKazPlayerCamDirEffects(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerCamDirEffects")
{
    cConfigFile* pConfig = gpBase->mpSettings->mpGameConfig;
    mfStartSwayMaxSanity =
        pConfig ? pConfig->GetFloat("Player_Sanity", "StartSwayMaxSanity", 0) : 0;
    mlSwayMaxSavedPositions =
        pConfig ? pConfig->GetInt("Player_Sanity", "SwayMaxSavedPositions", 0) : 0;
}

void cKazPlayerCamDirEffects::Reset()
{
    mbSwayActive = false;
    mlstSwayAdds.clear();
    mfSwayYawAdd = mfSwayPitchAdd = mfYawAdd = mfPitchAdd = mfSwayAmount = 0;
}

void cKazPlayerCamDirEffects::Update(float afTimeStep)
{
    const float fSanity = mpPlayer->GetSanity();
    if (mbSwayActive && fSanity > mfStartSwayMaxSanity)
        SetSwayActive(false);
    else if (!mbSwayActive && fSanity <= mfStartSwayMaxSanity)
        SetSwayActive(true);

    if (mbSwayActive)
    {
        // The lag takes ten seconds to blend in fully and five to blend out.
        if (mfSwayAmount < 1)
            mfSwayAmount = std::min(mfSwayAmount + 0.1f * afTimeStep, 1.0f);
    }
    else if (mfSwayAmount > 0)
    {
        mfSwayAmount -= 0.2f * afTimeStep;
        if (mfSwayAmount < 0)
        {
            mfSwayAmount = 0;
            // The saved turns are kept until the blend has run out, because the add-and-get
            // methods still mix in their average until then.
            mlstSwayAdds.clear();
            mfYawAdd = mfPitchAdd = mfSwayYawAdd = mfSwayPitchAdd = 0;
        }
    }

    if (!mbSwayActive && mlstSwayAdds.empty() && mfSwayAmount <= 0)
        return;
    // Saves the turn noted since the last update and zeroes it, so an update without input counts
    // as no turn and pulls the average down.
    mlstSwayAdds.push_back(std::make_pair(mfYawAdd, mfPitchAdd));
    mfYawAdd = mfPitchAdd = 0;
    if (static_cast<int>(mlstSwayAdds.size()) > mlSwayMaxSavedPositions)
        mlstSwayAdds.pop_front();
    float fYaw = 0, fPitch = 0;
    for (const std::pair<float, float>& add : mlstSwayAdds)
    {
        fYaw += add.first;
        fPitch += add.second;
    }
    const float fCount = static_cast<float>(mlstSwayAdds.size());
    // A limit of 0 saved positions leaves the list empty here, hence the guard against dividing by
    // zero.
    mfSwayYawAdd = fCount > 0 ? fYaw / fCount : 0;
    mfSwayPitchAdd = fCount > 0 ? fPitch / fCount : 0;
}

float cKazPlayerCamDirEffects::AddAndGetYawAdd(float afAdd)
{
    // With a blend of 0.25, an average of 2 and an input of 4 the result is 0.5 + 3 = 3.5. With no
    // saved turns the input passes unchanged.
    const float fOut =
        mlstSwayAdds.empty() ? afAdd : mfSwayAmount * mfSwayYawAdd + (1 - mfSwayAmount) * afAdd;
    // The raw input is noted rather than the blended result, so the lag does not feed on its own
    // output.
    if (mfSwayAmount > 0)
        mfYawAdd = afAdd;
    return fOut;
}

float cKazPlayerCamDirEffects::AddAndGetPitchAdd(float afAdd)
{
    const float fOut =
        mlstSwayAdds.empty() ? afAdd : mfSwayAmount * mfSwayPitchAdd + (1 - mfSwayAmount) * afAdd;
    if (mfSwayAmount > 0)
        mfPitchAdd = afAdd;
    return fOut;
}
