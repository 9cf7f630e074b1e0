#include "physics/PhysicsWorld.h"

#include <algorithm>

#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "scene/SceneTimedSection.h"

namespace vyr
{
    void iPhysicsWorld::Update(float afTimeStep)
    {
        VYR_SCENE_TIMED("BodyBeforeSimulate", {
            // Collected first: leaving the set while it is walked would break the walk.
            std::vector<iPhysicsBody*> vLeaving;
            for (iPhysicsBody* pBody : m_setUpdateBodies)
            {
                if (pBody->UpdateBeforeSimulate(afTimeStep) == false)
                    vLeaving.push_back(pBody);
            }
            for (iPhysicsBody* pBody : vLeaving)
                RemoveBodyFromUpdateList(pBody);
        });

        VYR_SCENE_TIMED("Simulate", Simulate(afTimeStep));

        VYR_SCENE_TIMED("BodyAfterSimulate", {
            // A copy: after-simulate work may wake bodies around it.
            std::vector<iPhysicsBody*> vBodies(m_setUpdateBodies.begin(), m_setUpdateBodies.end());
            for (iPhysicsBody* pBody : vBodies)
                pBody->UpdateAfterSimulate(afTimeStep);
        });
    }

    void iPhysicsWorld::DestroyShape(iCollideShape* apShape)
    {
        if (apShape == nullptr)
            return;
        apShape->DecUserCount();
        if (apShape->GetUserCount() > 0)
            return;
        tCollideShapeList::iterator it = std::find(mlstShapes.begin(), mlstShapes.end(), apShape);
        if (it != mlstShapes.end())
            mlstShapes.erase(it);
        delete apShape;
    }

    void iPhysicsWorld::DestroyBody(iPhysicsBody* apBody)
    {
        if (apBody == nullptr)
            return;
        RemoveBodyFromUpdateList(apBody);
        tPhysicsBodyListIt it = std::find(mlstBodies.begin(), mlstBodies.end(), apBody);
        if (it == mlstBodies.end())
            return;
        apBody->Destroy();
        delete apBody;
        mlstBodies.erase(it);
    }

    iPhysicsBody* iPhysicsWorld::GetBody(const tString& asName)
    {
        for (iPhysicsBody* pBody : mlstBodies)
        {
            if (pBody->GetName() == asName)
                return pBody;
        }
        return nullptr;
    }

    void iPhysicsWorld::AddBodyToUpdateList(iPhysicsBody* apBody)
    {
        if (apBody->IsInUpdateSet())
            return;
        m_setUpdateBodies.insert(apBody);
        apBody->SetInUpdateSet(true);
    }

    void iPhysicsWorld::RemoveBodyFromUpdateList(iPhysicsBody* apBody)
    {
        if (apBody->IsInUpdateSet() == false)
            return;
        m_setUpdateBodies.erase(apBody);
        apBody->SetInUpdateSet(false);
    }

    void iPhysicsWorld::EnableBodiesInBV(cBoundingVolume* apBV)
    {
        // Local on purpose: a wake-up may run a callback that queries the world again.
        std::vector<iPhysicsBody*> vBodies;
        GetBodiesInBV(apBV, &vBodies);
        for (iPhysicsBody* pBody : vBodies)
        {
            if (pBody->GetMass() > 0 &&
                cMath::CheckBVIntersection(*pBody->GetBoundingVolume(), *apBV))
                pBody->Enable();
        }
    }

    void iPhysicsWorld::DestroyAll()
    {
        for (iPhysicsBody* pBody : mlstBodies)
        {
            pBody->Destroy();
            delete pBody;
        }
        mlstBodies.clear();
        m_setUpdateBodies.clear();

        // A compound frees its parts through DestroyShape. Newest first, so a compound goes
        // before its parts, and each shape leaves the list before it is deleted.
        while (mlstShapes.empty() == false)
        {
            iCollideShape* pShape = mlstShapes.back();
            mlstShapes.pop_back();
            delete pShape;
        }
    }
} // namespace vyr
