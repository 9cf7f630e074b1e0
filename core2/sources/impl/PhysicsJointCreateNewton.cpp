// The Newton world's joint factory, apart from the rest of the world.
#include "impl/PhysicsWorldNewton.h"
#include "physics/PhysicsJointBall.h"
#include "physics/PhysicsJointHinge.h"
#include "physics/PhysicsJointScrew.h"
#include "physics/PhysicsJointSlider.h"

namespace vyr
{
    iPhysicsJointBall* cPhysicsWorldNewton::CreateJointBall(const tString&, const cVector3f&,
                                                            const cVector3f&, iPhysicsBody*,
                                                            iPhysicsBody*)
    {
        return nullptr;
    }

    iPhysicsJointHinge* cPhysicsWorldNewton::CreateJointHinge(const tString&, const cVector3f&,
                                                              const cVector3f&, iPhysicsBody*,
                                                              iPhysicsBody*)
    {
        return nullptr;
    }

    iPhysicsJointSlider* cPhysicsWorldNewton::CreateJointSlider(const tString&, const cVector3f&,
                                                                const cVector3f&, iPhysicsBody*,
                                                                iPhysicsBody*)
    {
        return nullptr;
    }

    iPhysicsJointScrew* cPhysicsWorldNewton::CreateJointScrew(const tString&, const cVector3f&,
                                                              const cVector3f&, iPhysicsBody*,
                                                              iPhysicsBody*)
    {
        return nullptr;
    }
} // namespace vyr
