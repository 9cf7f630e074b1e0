// What a surface does when bodies meet: impact sounds and particles, and the looping scrape
// and roll sounds that follow a body while it slides or rolls.
#include <algorithm>
#include <cmath>

#include "math/Math.h"
#include "physics/Physics.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "physics/SurfaceData.h"
#include "resources/ParticleManager.h"
#include "resources/Resources.h"
#include "resources/SoundEntityManager.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "sound/Sound.h"
#include "sound/SoundHandler.h"

namespace vyr
{
    namespace
    {
        const float kLoopFadeInSpeed = 3.3f;
        const float kLoopFadeOutSpeed = 4.3f;
        const float kRollVolumeFadeSpeed = 4;
        // A loop sound stops this far below its start speed, so small dips do not cut it.
        const float kStopSpeedMargin = 0.7f;
        // Floor for the stop speed. With a start speed of 0.5 the margin alone would give -0.2,
        // which no speed falls below, and the loop would never be faded out.
        const float kMinStopSpeed = 0.02f;

        cWorld* SceneWorld(iPhysicsWorld* apWorld)
        {
            return apWorld != nullptr ? apWorld->GetWorld() : nullptr;
        }

        // The scene world, or null when there is none or its sounds are held back.
        cWorld* AudibleSceneWorld(iPhysicsWorld* apWorld)
        {
            cWorld* pWorld = SceneWorld(apWorld);
            if (pWorld == nullptr)
                return nullptr;
            cSound* pSound = pWorld->GetSound();
            // A world without a sound system or handler still counts as audible; only a handler
            // that reports pre-update holds effects back.
            if (pSound != nullptr && pSound->GetSoundHandler() != nullptr &&
                pSound->GetSoundHandler()->GetPreUpdate())
                return nullptr;
            return pWorld;
        }

        // Returns null when the entity cannot be created. The caller has to store the result on
        // the body, since later calls find the running loop only there.
        cSoundEntity* StartLoopSound(cWorld* apWorld, const char* asName, const tString& asFile,
                                     const cVector3f& avPos)
        {
            cSoundEntity* pSound = apWorld->CreateSoundEntity(asName, asFile, true);
            if (pSound == nullptr)
                return nullptr;
            pSound->FadeIn(kLoopFadeInSpeed);
            pSound->SetPosition(avPos);
            pSound->SetSaved(false);
            return pSound;
        }
    } // namespace

    void cSurfaceData::PreloadData()
    {
        // Surfaces made without resources simply preload nothing.
        if (mpResources == nullptr)
            return;
        cSoundEntityManager* pSounds = mpResources->GetSoundEntityManager();
        cParticleManager* pParticles = mpResources->GetParticleManager();
        auto PreloadSound = [pSounds](const tString& asName)
        {
            // Unset names are empty strings and are skipped, as is everything when the manager is
            // absent.
            if (pSounds != nullptr && asName.empty() == false)
                pSounds->Preload(asName);
        };
        auto PreloadParticles = [pParticles](const tString& asName)
        {
            if (pParticles != nullptr && asName.empty() == false)
                pParticles->Preload(asName);
        };
        PreloadSound(msRollSoundName);
        PreloadSound(msScrapeSoundName);
        // Goes through pointers to the two lists, so neither vector is copied.
        for (const std::vector<cSurfaceImpactData*>* pRecords : {&mvImpactData, &mvHitData})
        {
            for (cSurfaceImpactData* pData : *pRecords)
            {
                PreloadSound(pData->GetSoundName());
                PreloadParticles(pData->GetPSName());
            }
        }
    }

    // Plays a one-shot sound from the first impact record that the speed reaches. A missing scene
    // world, record or sound name ends the call without a sound.
    void cSurfaceData::OnImpact(float afSpeed, const cVector3f& avPos, int alContacts,
                                iPhysicsBody* apBody)
    {
        (void)alContacts;
        if (mpPhysics == nullptr || mpPhysics->CanPlayImpact() == false)
            return;
        cWorld* pWorld = SceneWorld(apBody->GetWorld());
        if (pWorld == nullptr)
            return;
        cSurfaceImpactData* pData = GetImpactDataFromSpeed(afSpeed);
        if (pData == nullptr || pData->GetSoundName().empty())
            return;

        // Comes after the record checks, so an impact with no sound to play is not added. It is
        // added even if the entity then fails to be created.
        mpPhysics->AddImpact();
        cSoundEntity* pSound = pWorld->CreateSoundEntity("Impact", pData->GetSoundName(), true);
        if (pSound == nullptr)
            return;
        pSound->SetSaved(false);
        pSound->SetPosition(avPos);
    }

    // Creates at most one particle system for a pair of surfaces, chosen by the priority of their
    // impact records. Either surface may lack a record for this speed.
    void cSurfaceData::CreateImpactEffect(float afSpeed, const cVector3f& avPos, int alContacts,
                                          cSurfaceData* apOtherSurface, iPhysicsWorld* apWorld)
    {
        (void)alContacts;
        if (afSpeed == 0)
            return;
        cWorld* pWorld = AudibleSceneWorld(apWorld);
        if (pWorld == nullptr)
            return;

        cSurfaceImpactData* pDataA = GetImpactDataFromSpeed(afSpeed);
        // When both bodies share one surface, a second lookup would only find the same record
        // again.
        cSurfaceImpactData* pDataB = apOtherSurface != nullptr && apOtherSurface != this
                                         ? apOtherSurface->GetImpactDataFromSpeed(afSpeed)
                                         : nullptr;
        cSurfaceImpactData* pChosen = pDataA;
        // The other surface must have a strictly higher priority to win: 2 against 3 picks B, 2
        // against 2 stays with A. Without a record in A, B is taken even if it is null, which the
        // next test catches.
        if (pDataA == nullptr || (pDataB != nullptr && pDataB->GetPSPrio() > pDataA->GetPSPrio()))
            pChosen = pDataB;
        if (pChosen == nullptr || pChosen->GetPSName().empty())
            return;

        cParticleSystem* pPS = pWorld->CreateParticleSystem("ImpactPS", pChosen->GetPSName(),
                                                            cVector3f(1, 1, 1), true);
        if (pPS != nullptr)
            pPS->SetMatrix(cMath::MatrixTranslate(avPos));
    }

    // Runs the scrape loop of one body as a small state machine. Without a sound it starts one at
    // the minimum scrape speed; with one it updates pitch and position, or fades it out below a
    // lower stop speed.
    void cSurfaceData::OnSlide(float afSpeed, const cVector3f& avPos, int alContacts,
                               iPhysicsBody* apBody, iPhysicsBody* apSlideAgainstBody)
    {
        // Too few contacts leave the body untouched, including a loop that is already running.
        if (alContacts < mlMinScrapeContacts)
            return;
        // A body scrapes against one other body at a time. While that partner is set, contacts
        // with others are ignored, so they cannot pull the sound back and forth.
        if (apBody->GetScrapeBody() != nullptr && apBody->GetScrapeBody() != apSlideAgainstBody)
            return;
        iPhysicsWorld* pPhysicsWorld = apBody->GetWorld();
        cWorld* pWorld = AudibleSceneWorld(pPhysicsWorld);
        if (pWorld == nullptr)
            return;

        // Done before the entity is fetched for use below, so the rest works with whatever the
        // check leaves on the body.
        if (apBody->GetScrapeSoundEntity() != nullptr)
            apBody->CheckScrapeSoundAlive();

        float fSpeed = std::fabs(afSpeed);
        // A body with mass that has not moved since the last test is not sliding, whatever
        // the kit reports for its contacts.
        if (apBody->GetMass() != 0)
        {
            // Compare first, store afterwards; in the other order the two matrices would always
            // match and each body with mass would count as still.
            if (apBody->GetLocalMatrix() == apBody->GetPrevScrapeMatrix())
                fSpeed = 0;
            apBody->SetPrevScrapeMatrix(apBody->GetLocalMatrix());
        }

        if (cSoundEntity* pSound = apBody->GetScrapeSoundEntity())
        {
            // Stopping lower than starting keeps the loop from flickering. With a minimum of 1.0
            // it stops below 0.3, so a speed of 0.5 keeps a running loop alive but does not start
            // a new one.
            const float fStopSpeed = std::max(mfMinScrapeSpeed - kStopSpeedMargin, kMinStopSpeed);
            if (fSpeed < fStopSpeed)
            {
                // The entity is left to fade by itself while the body lets go of both pointers,
                // which frees it to start a new loop, perhaps against another body.
                pSound->FadeOut(kLoopFadeOutSpeed);
                apBody->SetScrapeSoundEntity(nullptr);
                apBody->SetScrapeBody(nullptr);
            }
            else
            {
                apBody->SetHasSlide(true);
                if (cSoundEntry* pEntry = pSound->GetSoundEntry(eSoundEntityType_Main))
                    pEntry->SetSpeedMul(ScrapePitch().ValueAt(fSpeed));
                pSound->SetPosition(avPos);
            }
        }
        else if (fSpeed >= mfMinScrapeSpeed && msScrapeSoundName.empty() == false)
        {
            apBody->SetHasSlide(true);
            cSoundEntity* pSound = StartLoopSound(pWorld, "Scrape", msScrapeSoundName, avPos);
            if (pSound != nullptr)
            {
                // The partner is set only together with a sound. If creation failed and the
                // partner were kept, the body would ignore its other contacts with no loop to end
                // that.
                apBody->SetScrapeSoundEntity(pSound);
                apBody->SetScrapeBody(apSlideAgainstBody);
            }
        }

        // A static body has no per-step work of its own: the update set fades its sound.
        if (apBody->GetMass() == 0 && apBody->GetHasSlide())
            pPhysicsWorld->AddBodyToUpdateList(apBody);
    }

    // Starts, follows or ends the roll loop from the body's spin about the axes enabled in the
    // flags. Unlike a scrape it also needs contact in the current step.
    void cSurfaceData::UpdateRollEffect(iPhysicsBody* apBody)
    {
        if (apBody->GetUseSurfaceEffects() == false || msRollSoundName.empty() ||
            mlRollAxisFlags == 0)
            return;

        // The spin in body space: roll axes are the body's own.
        const cMatrixf mtxRot = apBody->GetLocalMatrix().GetRotation();
        // The transpose of a pure rotation is its inverse, so this takes the world-space spin into
        // the body's axes.
        const cVector3f vSpin =
            cMath::MatrixMul(mtxRot.GetTranspose(), apBody->GetAngularVelocity());
        // The fastest enabled axis decides, whatever its direction. With X and Z enabled, a spin
        // of (2, -5, 3) gives 3, as Y is left out.
        float fSpeed = 0;
        if (mlRollAxisFlags & eSurfaceRollAxis_X)
            fSpeed = std::max(fSpeed, std::fabs(vSpin.x));
        if (mlRollAxisFlags & eSurfaceRollAxis_Y)
            fSpeed = std::max(fSpeed, std::fabs(vSpin.y));
        if (mlRollAxisFlags & eSurfaceRollAxis_Z)
            fSpeed = std::max(fSpeed, std::fabs(vSpin.z));

        // A still body without a loop has nothing to start or stop. With a loop it must go on, so
        // that the sound gets faded out.
        if (fSpeed == 0 && apBody->GetRollSoundEntity() == nullptr)
            return;
        cWorld* pWorld = AudibleSceneWorld(apBody->GetWorld());
        if (pWorld == nullptr)
            return;

        if (apBody->GetRollSoundEntity() != nullptr)
            apBody->CheckRollSoundAlive();

        const bool bTouching = apBody->GetCollidedThisStep();
        if (cSoundEntity* pSound = apBody->GetRollSoundEntity())
        {
            const float fStopSpeed = std::max(mfMinRollSpeed - kStopSpeedMargin, kMinStopSpeed);
            // Losing contact ends the loop at any speed, so a body spinning in the air falls
            // silent.
            if (fSpeed < fStopSpeed || bTouching == false)
            {
                pSound->FadeOut(kLoopFadeOutSpeed);
                apBody->SetRollSoundEntity(nullptr);
                return;
            }
            if (cSoundEntry* pEntry = pSound->GetSoundEntry(eSoundEntityType_Main))
            {
                pEntry->SetSpeedMul(RollPitch().ValueAt(fSpeed));
                // The curve scales the entity's own volume and the product is capped at 1: 1.5
                // times 0.8 is 1.2 and becomes 1.
                const float fVolume = RollVolume().ValueAt(fSpeed) * pSound->GetVolume();
                pEntry->FadeVolumeMulTo(std::min(fVolume, 1.0f), kRollVolumeFadeSpeed);
            }
            pSound->SetPosition(apBody->GetWorldPosition());
        }
        else if (fSpeed >= mfMinRollSpeed && bTouching)
        {
            // A failed start stores null, so the next call tries again. Pitch and volume are first
            // adjusted on the call after the start.
            apBody->SetRollSoundEntity(
                StartLoopSound(pWorld, "Roll", msRollSoundName, apBody->GetWorldPosition()));
        }
    }
} // namespace vyr
