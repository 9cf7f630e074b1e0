/*
 * Fades a held light in and out with its glow, billboards and particles, and swings its submeshes
 * like a pendulum. ImplementedCreateEntity records the lights' colours and flicker flags and the
 * submeshes' matrices, and Update works from those records, so it must run first. The fade level
 * lives in the hands as mfHandObjectAlpha; the hands' state decides whether it falls or rises. The
 * sway is independent of the fade and runs in both cases.
 */
#include "player/HandObject_LightSource.h"

#include <algorithm>
#include <cmath>

#include "core/KazBase.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "player/PlayerHands.h"
#include "resources/XmlDocument.h"
#include "scene/BillBoard.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/SubMeshEntity.h"
#include "graphics/SubMesh.h"

using namespace vyr;

cKazHandObject_LightSource::cKazHandObject_LightSource(const tString& asName,
                                                       cKazPlayerHands* apHands)
    : iKazHandObject(asName, apHands), mfFadeInSpeed(1000), mfFadeOutSpeed(1000),
      mbHasSwayPhysics(false), mfMaxSwayVel(0), mvSwayAngleLimits(0, 0),
      mvSwayDownAngleLimits(0, 0), mfSwayGravity(0), mfSwayFriction(0), mvSwayPinDir(1, 1, 1),
      mfSwayPlayerSpeedMul(0), mfSwayCameraRollMul(0), mfSwayAngle(0), mfSwayVel(0)
{
}

void cKazHandObject_LightSource::LoadImplementedVars(cXmlElement* apSettings)
{
    const float fIn = apSettings->GetAttributeFloat("FadeInTime", 0);
    const float fOut = apSettings->GetAttributeFloat("FadeOutTime", 0);
    // Times become speeds in alpha per second: 0.5 seconds gives 2. A zero or negative time counts
    // as 0.001, which gives 1000 and finishes the fade within one step of 1/60 second while
    // avoiding a division by zero.
    mfFadeInSpeed = 1 / (fIn > 0 ? fIn : 0.001f);
    mfFadeOutSpeed = 1 / (fOut > 0 ? fOut : 0.001f);
    mbHasSwayPhysics = apSettings->GetAttributeBool("HasSwayPhysics", false);
    mfMaxSwayVel = apSettings->GetAttributeFloat("MaxSwayVel", 0);
    const cVector2f vLimits = apSettings->GetAttributeVector2f("SwayAngleLimits", cVector2f(0, 0));
    // The file holds degrees, the simulation uses radians; x is the lower limit and y the upper.
    // Left at zero, the limits hold the angle at 0.
    mvSwayAngleLimits = cVector2f(cMath::ToRad(vLimits.x), cMath::ToRad(vLimits.y));
    const cVector2f vDown =
        apSettings->GetAttributeVector2f("SwayDownAngleLimits", cVector2f(0, 0));
    mvSwayDownAngleLimits = cVector2f(cMath::ToRad(vDown.x), cMath::ToRad(vDown.y));
    mfSwayGravity = apSettings->GetAttributeFloat("SwayGravity", 0);
    mfSwayFriction = apSettings->GetAttributeFloat("SwayFriction", 0);
    mvSwayPinDir = apSettings->GetAttributeVector3f("SwayPinDir", cVector3f(1, 1, 1));
    // Scaled to length 1 so that the sway angle alone sets the amount of rotation. A zero vector
    // is left as it is, since it cannot be normalised, and then gives no rotation.
    if (mvSwayPinDir.Length() > 1e-8f)
        mvSwayPinDir = mvSwayPinDir / mvSwayPinDir.Length();
    mfSwayPlayerSpeedMul = apSettings->GetAttributeFloat("SwayPlayerSpeedMul", 0);
    mfSwayCameraRollMul = apSettings->GetAttributeFloat("SwayCameraRollMul", 0);
    msSkipSwaySubMesh = apSettings->GetAttributeString("SkipSwaySubMesh", "");
}

void cKazHandObject_LightSource::ImplementedCreateEntity(cKazMap*)
{
    // These lists run parallel to mvLights and are indexed with it in Update, so their sizes must
    // match.
    mvLightBaseColors.resize(mvLights.size());
    mvLightLastColors.resize(mvLights.size());
    mvLightFlicker.resize(mvLights.size());
    for (size_t i = 0; i < mvLights.size(); ++i)
    {
        mvLightBaseColors[i] = mvLights[i]->GetDiffuseColor();
        mvLightFlicker[i] = mvLights[i]->GetFlickerActive();
        // Flicker is held off so that it does not change the light's colour while the fade is
        // setting it. The flag saved above tells Update which lights flicker.
        mvLights[i]->SetFlickerActive(false);
    }
    mvSubMeshMatrices.clear();
    if (mpMeshEntity)
        for (int i = 0; i < mpMeshEntity->GetSubMeshEntityNum(); ++i)
            mvSubMeshMatrices.push_back(
                mpMeshEntity->GetSubMeshEntity(static_cast<unsigned>(i))->GetLocalMatrix());
}

void cKazHandObject_LightSource::ImplementedReset()
{
    mfSwayAngle = 0;
    mfSwayVel = 0;
}

// Light colours are computed from the list passed in and not from the current colour, so repeated
// calls do not darken the lights further. A base value of 0.8 at alpha 0.5 gives 0.4 however often
// it is applied.
void cKazHandObject_LightSource::ApplyFade(float afAlpha, const std::vector<cColor>& avColors)
{
    if (mpMeshEntity)
        mpMeshEntity->SetIlluminationAmount(afAlpha);
    for (cBillboard* pBillboard : mvBillboards)
    {
        cColor color = pBillboard->GetColor();
        color.a = afAlpha;
        pBillboard->SetColor(color);
    }
    for (cParticleSystem* pPS : mvParticleSystems)
        pPS->mColor.a = afAlpha;
    for (size_t i = 0; i < mvLights.size() && i < avColors.size(); ++i)
        mvLights[i]->SetDiffuseColor(avColors[i] * afAlpha);
}

void cKazHandObject_LightSource::Update(float afTimeStep)
{
    if (mbHasSwayPhysics)
        UpdateSway(afTimeStep);

    // A reference, so the changes below are written straight into the hands' value.
    float& fAlpha = mpHands->mfHandObjectAlpha;
    if (mpHands->GetState() == eKazHandsState_Holster)
    {
        for (size_t i = 0; i < mvLights.size(); ++i)
            if (mvLightFlicker[i])
            {
                mvLights[i]->SetFlickerActive(false);
                mvLights[i]->StopFading();
            }
        fAlpha = std::max(fAlpha - afTimeStep * mfFadeOutSpeed, 0.0f);
        // Starts from the colour last seen on the light, not the base colour. A light that flicker
        // had brought to 0.7 at full alpha fades down from 0.7, without a jump.
        ApplyFade(fAlpha, mvLightLastColors);
        return;
    }

    const bool bFading = fAlpha < 1;
    bool bCompleted = false;
    if (bFading)
    {
        fAlpha += afTimeStep * mfFadeInSpeed;
        if (fAlpha > 1)
        {
            fAlpha = 1;
            bCompleted = true;
        }
    }
    // Recorded even when no fade is running, because the holster branch needs the latest colour
    // once flicker has been stopped.
    for (size_t i = 0; i < mvLights.size(); ++i)
        mvLightLastColors[i] = mvLights[i]->GetDiffuseColor();
    if (!bFading)
        return;
    ApplyFade(fAlpha, mvLightBaseColors);
    if (bCompleted)
        for (size_t i = 0; i < mvLights.size(); ++i)
            if (mvLightFlicker[i])
                mvLights[i]->SetFlickerActive(true);
}

void cKazHandObject_LightSource::UpdateSway(float afTimeStep)
{
    cKazPlayer* pPlayer = mpHands->GetPlayer();
    cCamera* pCam = pPlayer->GetCamera();
    if (pCam == nullptr || mpMeshEntity == nullptr)
        return;
    // The angle at which the object would hang still: it follows the camera's pitch and roll, kept
    // within the down limits.
    const float fRest = std::min(
        std::max(pCam->GetRoll() * mfSwayCameraRollMul - pCam->GetPitch(), mvSwayDownAngleLimits.x),
        mvSwayDownAngleLimits.y);
    // Pulls towards the rest angle, harder the further away it is. With angle 0.3, rest 0.1 and
    // gravity 10, the pull is about -1.99 per second.
    mfSwayVel += -std::sin(mfSwayAngle - fRest) * mfSwayGravity * afTimeStep;
    if (iCharacterBody* pBody = pPlayer->GetCharacterBody())
    {
        float fSpeed = pBody->GetVelocity(1.0f / 60.0f).Length();
        // The length of a velocity has no sign, so walking backwards is made negative here and
        // pushes the sway the other way.
        if (pBody->GetMoveSpeed(eCharDir_Forward) < 0)
            fSpeed = -fSpeed;
        mfSwayVel += -fSpeed * mfSwayPlayerSpeedMul;
    }
    mfSwayVel = std::min(std::max(mfSwayVel, -mfMaxSwayVel), mfMaxSwayVel);
    mfSwayVel -= mfSwayVel * mfSwayFriction * afTimeStep;
    mfSwayAngle += mfSwayVel * afTimeStep;
    // The velocity is cleared at a limit, so the object can swing back at once without first
    // having to use up speed directed into the limit.
    if (mfSwayAngle < mvSwayAngleLimits.x)
    {
        mfSwayAngle = mvSwayAngleLimits.x;
        mfSwayVel = 0;
    }
    else if (mfSwayAngle > mvSwayAngleLimits.y)
    {
        mfSwayAngle = mvSwayAngleLimits.y;
        mfSwayVel = 0;
    }
    const cMatrixf mtxRot =
        cMath::MatrixRotate(mvSwayPinDir * mfSwayAngle, eEulerRotationOrder_XYZ);
    for (int i = 0;
         i < mpMeshEntity->GetSubMeshEntityNum() && i < static_cast<int>(mvSubMeshMatrices.size());
         ++i)
    {
        cSubMeshEntity* pSub = mpMeshEntity->GetSubMeshEntity(static_cast<unsigned>(i));
        if (pSub->GetSubMesh() && pSub->GetSubMesh()->GetName() == msSkipSwaySubMesh)
            continue;
        // Built from the matrix saved at creation, not the current one, so that rotations do not
        // add up from step to step.
        pSub->SetMatrix(cMath::MatrixMul(mtxRot, mvSubMeshMatrices[static_cast<size_t>(i)]));
    }
    mpMeshEntity->SetMatrix(m_mtxOffset);
}
