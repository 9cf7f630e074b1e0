#include "player/PlayerFocus.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

using namespace vyr;

namespace
{
    class cClosestRay final : public iPhysicsRayCallback
    {
    public:
        bool OnIntersect(iPhysicsBody* apBody, cPhysicsRayParams* apParams) override
        {
            if (apBody->IsCharacter())
                return true;
            if (mpBody == nullptr || apParams->mfDist < mfDist)
            {
                mpBody = apBody;
                mfDist = apParams->mfDist;
            }
            return true;
        }

        iPhysicsBody* mpBody = nullptr;
        float mfDist = 0;
    };
} // namespace

iKazEntity* KazEntityOfBody(iPhysicsBody* apBody)
{
    return apBody ? static_cast<iKazEntity*>(apBody->GetUserData()) : nullptr;
}

bool KazClosestBodyOnRay(iPhysicsWorld* apWorld, const cVector3f& avStart, const cVector3f& avEnd,
                         float* apDist, iPhysicsBody** apBody)
{
    cClosestRay ray;
    if (apWorld)
        apWorld->CastRay(&ray, avStart, avEnd, true, false, false, false);
    *apBody = ray.mpBody;
    *apDist = ray.mpBody ? ray.mfDist : 0;
    return ray.mpBody != nullptr;
}
