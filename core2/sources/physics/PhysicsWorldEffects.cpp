// The world's side of surface effects (loop-sound fade-out, preloading) and its debug drawing.
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsWorld.h"
#include "physics/SurfaceData.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"

namespace vyr
{
    void iPhysicsWorld::PreloadSurface(iPhysicsMaterial* apMaterial)
    {
        if (apMaterial->IsPreloaded() || apMaterial->GetSurfaceData() == nullptr)
            return;
        apMaterial->SetPreloaded(true);
        apMaterial->GetSurfaceData()->PreloadData();
    }

    void iPhysicsWorld::FadeoutAllLoopSounds(float afFadeSpeed)
    {
        for (iPhysicsBody* pBody : mlstBodies)
        {
            if (pBody->CheckRollSoundAlive())
                pBody->GetRollSoundEntity()->FadeOut(afFadeSpeed);
            pBody->SetRollSoundEntity(nullptr);
            if (pBody->CheckScrapeSoundAlive())
                pBody->GetScrapeSoundEntity()->FadeOut(afFadeSpeed);
            pBody->SetScrapeSoundEntity(nullptr);
            // Without its sound the body may scrape against any body again.
            pBody->SetScrapeBody(nullptr);
        }

        // Then every joint's move sound, the same way.
        for (iPhysicsJoint* pJoint : mlstJoints)
        {
            if (cSoundEntity* pSound = pJoint->GetSoundRef().Alive(mpWorld3D))
                pSound->FadeOut(afFadeSpeed);
            pJoint->SetSound(nullptr);
        }
    }

    void iPhysicsWorld::RenderDebugGeometry(iLowLevelGraphics* apLowLevel, const cColor& aColor)
    {
        for (iPhysicsBody* pBody : mlstBodies)
            pBody->RenderDebugGeometry(apLowLevel, aColor);
    }
} // namespace vyr
