// The body's side of surface effects: its loop sounds, the scrape countdown, the roll sound,
// and its debug outline.
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsWorld.h"
#include "physics/SurfaceData.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

namespace vyr
{
    namespace
    {
        // Steps a scrape sound lives on after the last slide that kept it.
        const int kScrapeSteps = 8;
        const float kScrapeFadeSpeed = 5.2f;
    } // namespace

    // Falls back to the world's default material when the body has none of its own. The result is
    // null if there is no world either, so callers test it.
    iPhysicsMaterial* iPhysicsBody::GetContactMaterial() const
    {
        if (mpMaterial != nullptr || mpWorld == nullptr)
            return mpMaterial;
        return mpWorld->GetMaterialFromName("Default");
    }

    void iPhysicsBody::SetScrapeSoundEntity(cSoundEntity* apEntity)
    {
        mScrapeSound.Set(apEntity);
    }

    void iPhysicsBody::SetRollSoundEntity(cSoundEntity* apEntity)
    {
        mRollSound.Set(apEntity);
    }

    // The reference is checked against the world because a sound entity can be gone while the body
    // still refers to it.
    static bool SoundAlive(iPhysicsWorld* apWorld, const cSoundEntityRef& aSound)
    {
        return aSound.Alive(apWorld != nullptr ? apWorld->GetWorld() : nullptr) != nullptr;
    }

    // Call this before using the scrape sound. On false, the reference and the scrape partner have
    // already been dropped.
    bool iPhysicsBody::CheckScrapeSoundAlive()
    {
        if (SoundAlive(mpWorld, mScrapeSound))
            return true;
        // A partner kept without its sound would block scrapes against every other body.
        SetScrapeSoundEntity(nullptr);
        mpScrapeBody = nullptr;
        return false;
    }

    bool iPhysicsBody::CheckRollSoundAlive()
    {
        if (SoundAlive(mpWorld, mRollSound))
            return true;
        SetRollSoundEntity(nullptr);
        return false;
    }

    void iPhysicsBody::UpdateSurfaceEffects()
    {
        if (mbHasSlide)
        {
            // Each slide refills the countdown. After the last one it runs 7, 6 and so on down to
            // 0, so the fade begins on the eighth step without a slide.
            mlSlideCount = kScrapeSteps;
        }
        else if (mScrapeSound.Get() != nullptr)
        {
            if (mlSlideCount > 0)
                --mlSlideCount;
            if (mlSlideCount == 0)
            {
                if (CheckScrapeSoundAlive())
                    mScrapeSound.Get()->FadeOut(kScrapeFadeSpeed);
                // Letting go of the sound once its fade has started also lets UpdateBeforeSimulate
                // release a sleeping body from updates.
                SetScrapeSoundEntity(nullptr);
                mpScrapeBody = nullptr;
            }
        }

        // A sleeping body still finishes its scrape countdown above, but gets no roll update.
        if (GetEnabled() == false)
            return;
        iPhysicsMaterial* pMaterial = GetContactMaterial();
        if (pMaterial != nullptr && pMaterial->GetSurfaceData() != nullptr)
            pMaterial->GetSurfaceData()->UpdateRollEffect(this);
    }

    // Called from Destroy while mpWorld is still set. The alive checks come first so that a sound
    // already gone is not destroyed again, and both references end up empty.
    void iPhysicsBody::DestroySurfaceSounds()
    {
        cWorld* pWorld = mpWorld != nullptr ? mpWorld->GetWorld() : nullptr;
        if (CheckScrapeSoundAlive())
            pWorld->DestroySoundEntity(mScrapeSound.Get());
        if (CheckRollSoundAlive())
            pWorld->DestroySoundEntity(mRollSound.Get());
        SetScrapeSoundEntity(nullptr);
        SetRollSoundEntity(nullptr);
        mpScrapeBody = nullptr;
    }

    void iPhysicsBody::RenderDebugGeometry(iLowLevelGraphics* apLowLevel, const cColor& aColor)
    {
        if (mpWorld != nullptr && mpShape != nullptr)
            mpWorld->RenderShapeDebugGeometry(mpShape, GetLocalMatrix(), apLowLevel, aColor);
    }
} // namespace vyr
