/*
 * Runs the physics step and owns what takes part in it: bodies, shapes, joints, controllers,
 * ropes, characters and materials. Update lets controllers, ropes, characters and bodies act
 * before Simulate, then checks joints and lets bodies and ropes follow up on the result. A set of
 * bodies needing per-step work is kept beside the full body list, with a flag on each body that
 * must agree with it. The destroy methods take an object out of the world's lists, and DestroyAll
 * tears everything down in an order set by who still refers to whom. CheckShapeWorldCollision
 * tests a shape against the bodies around it.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/CollideData.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsController.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsRope.h"
#include "system/TimedSection.h"

namespace vyr
{
    void iPhysicsWorld::Update(float afTimeStep)
    {
        for (iPhysicsController* pController : mlstControllers)
            pController->Update(afTimeStep);

        // Ropes add their forces to attached bodies here, so this has to come before Simulate for
        // the pull to count in the same step.
        for (iPhysicsRope* pRope : mlstRopes)
            pRope->UpdateBeforeSimulate(afTimeStep);

        VYR_TIMED_SECTION("PhysicsCharacters", {
            for (iCharacterBody* pCharBody : mlstCharBodies)
                pCharBody->Update(afTimeStep);
        });

        VYR_TIMED_SECTION("BodyBeforeSimulate", {
            // Collected first: leaving the set while it is walked would break the walk.
            std::vector<iPhysicsBody*> vLeaving;
            for (iPhysicsBody* pBody : m_setUpdateBodies)
            {
                // A body answering false has no more per-step work and leaves the set until
                // AddBodyToUpdateList puts it back.
                if (pBody->UpdateBeforeSimulate(afTimeStep) == false)
                    vLeaving.push_back(pBody);
            }
            for (iPhysicsBody* pBody : vLeaving)
                RemoveBodyFromUpdateList(pBody);
        });

        VYR_TIMED_SECTION("Simulate", Simulate(afTimeStep));

        // Broken joints are deleted before the bodies' follow-up work, which therefore no longer
        // meets them.
        UpdateJoints();

        VYR_TIMED_SECTION("BodyAfterSimulate", {
            // A copy: after-simulate work may wake bodies around it. Swapped out of the member
            // that keeps its room from step to step, so a nested update would get its own.
            std::vector<iPhysicsBody*> vBodies;
            vBodies.swap(mvAfterSimulateBodies);
            vBodies.assign(m_setUpdateBodies.begin(), m_setUpdateBodies.end());
            for (iPhysicsBody* pBody : vBodies)
                pBody->UpdateAfterSimulate(afTimeStep);
            vBodies.swap(mvAfterSimulateBodies);
        });

        // Last, because the ropes read the matrices of their attached bodies and must see where
        // these finally are.
        for (iPhysicsRope* pRope : mlstRopes)
            pRope->UpdateAfterSimulate(afTimeStep);
    }

    // Gives up one use of the shape and frees it only when no user and no body is left. With two
    // users the first call just lowers the count to 1.
    void iPhysicsWorld::DestroyShape(iCollideShape* apShape)
    {
        if (apShape == nullptr)
            return;
        apShape->DecUserCount();
        // A count lowered by hand must not free the shape under a body still built on it.
        if (apShape->GetUserCount() > 0 || apShape->GetBodyCount() > 0)
            return;
        // The shape leaves the list before it is deleted, as its destructor may come back here for
        // the parts of a compound.
        tCollideShapeList::iterator it = std::find(mlstShapes.begin(), mlstShapes.end(), apShape);
        if (it != mlstShapes.end())
            mlstShapes.erase(it);
        delete apShape;
    }

    void iPhysicsWorld::UpdateJoints()
    {
        tPhysicsJointListIt it = mlstJoints.begin();
        while (it != mlstJoints.end())
        {
            iPhysicsJoint* pJoint = *it;
            // Breakage is only checked when OnPhysicsUpdate returns true; otherwise the joint
            // stays for this step.
            if (pJoint->OnPhysicsUpdate() && pJoint->CheckBreakage())
            {
                // Erasing hands back the next position, so the walk goes on, and the joint is
                // already off the list when its destructor runs.
                it = mlstJoints.erase(it);
                delete pJoint;
            }
            else
            {
                ++it;
            }
        }
    }

    void iPhysicsWorld::DestroyJoint(iPhysicsJoint* apJoint)
    {
        if (apJoint == nullptr)
            return;
        // A joint that is not on the list is still deleted, so the caller must own a valid pointer
        // either way.
        tPhysicsJointListIt it = std::find(mlstJoints.begin(), mlstJoints.end(), apJoint);
        if (it != mlstJoints.end())
            mlstJoints.erase(it);
        delete apJoint;
    }

    iPhysicsJoint* iPhysicsWorld::GetJoint(const tString& asName)
    {
        for (iPhysicsJoint* pJoint : mlstJoints)
        {
            // With duplicate names the first in list order wins; this holds for the other lookups
            // by name in lists as well.
            if (pJoint->GetName() == asName)
                return pJoint;
        }
        return nullptr;
    }

    bool iPhysicsWorld::JointExists(iPhysicsJoint* apJoint)
    {
        // Only compares addresses and never looks into the joint, so it can be asked about one
        // that may be gone. A new joint at the same address would also give true.
        return std::find(mlstJoints.begin(), mlstJoints.end(), apJoint) != mlstJoints.end();
    }

    void iPhysicsWorld::DestroyController(iPhysicsController* apController)
    {
        if (apController == nullptr)
            return;
        // Its joint must not destroy it a second time.
        if (apController->GetJoint() != nullptr)
            apController->GetJoint()->RemoveController(apController);
        std::list<iPhysicsController*>::iterator it =
            std::find(mlstControllers.begin(), mlstControllers.end(), apController);
        if (it != mlstControllers.end())
            mlstControllers.erase(it);
        delete apController;
    }

    //------------------------------------------------------------------
    // Ropes

    iPhysicsRope* iPhysicsWorld::CreateRope(const tString& asName, const cVector3f& avStart,
                                            const cVector3f& avEnd)
    {
        // The world owns the rope from here on, until DestroyRope or DestroyAll deletes it.
        iPhysicsRope* pRope = new iPhysicsRope(asName, this, avStart, avEnd);
        mlstRopes.push_back(pRope);
        return pRope;
    }

    void iPhysicsWorld::DestroyRope(iPhysicsRope* apRope)
    {
        // Null needs no check: it is not found, and deleting null does nothing. The rope's
        // destructor detaches it from its bodies, so any still attached must be alive.
        std::list<iPhysicsRope*>::iterator it =
            std::find(mlstRopes.begin(), mlstRopes.end(), apRope);
        if (it != mlstRopes.end())
            mlstRopes.erase(it);
        delete apRope;
    }

    iPhysicsRope* iPhysicsWorld::GetRope(const tString& asName)
    {
        for (iPhysicsRope* pRope : mlstRopes)
        {
            if (pRope->GetName() == asName)
                return pRope;
        }
        return nullptr;
    }

    iPhysicsRope* iPhysicsWorld::GetRopeFromUniqueID(int alID)
    {
        for (iPhysicsRope* pRope : mlstRopes)
        {
            if (pRope->GetUniqueID() == alID)
                return pRope;
        }
        return nullptr;
    }

    //------------------------------------------------------------------

    iPhysicsMaterial* iPhysicsWorld::CreateMaterial(const tString& asName, float afElasticity,
                                                    float afStaticFriction, float afKineticFriction,
                                                    ePhysicsMaterialCombMode aElasticityMode,
                                                    ePhysicsMaterialCombMode aFrictionMode)
    {
        // The other overload may return null, which is passed on with no properties set.
        iPhysicsMaterial* pMaterial = CreateMaterial(asName);
        if (pMaterial != nullptr)
            pMaterial->SetProperties(afElasticity, afStaticFriction, afKineticFriction,
                                     aElasticityMode, aFrictionMode);
        return pMaterial;
    }

    iPhysicsMaterial* iPhysicsWorld::GetMaterialFromName(const tString& asName)
    {
        tPhysicsMaterialMapIt it = m_mapMaterials.find(asName);
        if (it == m_mapMaterials.end())
            return nullptr;
        // The first lookup also loads the surface's data. PreloadSurface marks the material so
        // later lookups skip this, but one without surface data stays unmarked and is tried again
        // next time.
        PreloadSurface(it->second);
        return it->second;
    }

    void iPhysicsWorld::DestroyBody(iPhysicsBody* apBody)
    {
        if (apBody == nullptr)
            return;
        // Done before the list is searched, so the update set lets go even of a body this world
        // does not list. Such a body is not deleted.
        RemoveBodyFromUpdateList(apBody);
        tPhysicsBodyListIt it = std::find(mlstBodies.begin(), mlstBodies.end(), apBody);
        if (it == mlstBodies.end())
            return;
        // A controller given the body straight, not through a joint, would drive freed memory.
        for (iPhysicsController* pController : mlstControllers)
        {
            if (pController->GetBody() == apBody)
                pController->SetBody(nullptr);
        }
        // The body stays on the list while Destroy and the destructor run. The erase afterwards
        // needs only the iterator, so neither of them may take this entry off the list.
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
        // The flag answers without a search of the set. It holds only if the set and the flag
        // change together, so bodies should enter and leave through this pair of methods.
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
            // Bodies of mass 0 are skipped. The second test is needed because the query may return
            // bodies whose volumes do not really overlap.
            if (pBody->GetMass() > 0 &&
                cMath::CheckBVIntersection(*pBody->GetBoundingVolume(), *apBV))
                pBody->Enable();
        }
    }

    void iPhysicsWorld::DestroyCharacterBody(iCharacterBody* apCharBody)
    {
        std::list<iCharacterBody*>::iterator it =
            std::find(mlstCharBodies.begin(), mlstCharBodies.end(), apCharBody);
        if (it != mlstCharBodies.end())
            mlstCharBodies.erase(it);
        delete apCharBody;
    }

    iCharacterBody* iPhysicsWorld::GetCharacterBody(const tString& asName)
    {
        for (iCharacterBody* pCharBody : mlstCharBodies)
        {
            if (pCharBody->GetName() == asName)
                return pCharBody;
        }
        return nullptr;
    }

    void iPhysicsWorld::DestroyAll()
    {
        // Characters first: each destroys its own bodies through the body list.
        while (mlstCharBodies.empty() == false)
        {
            iCharacterBody* pCharBody = mlstCharBodies.front();
            mlstCharBodies.pop_front();
            delete pCharBody;
        }

        // Walks the list directly, so Destroy must not add bodies to it or remove any from it.
        for (iPhysicsBody* pBody : mlstBodies)
        {
            pBody->Destroy();
            delete pBody;
        }
        mlstBodies.clear();
        // The flags on the bodies are not reset, as the bodies are already freed.
        m_setUpdateBodies.clear();

        // Ropes go after the bodies, and a rope's destructor calls into any body it still holds.
        // Each body must therefore have let go through RemoveAttachedBody by now.
        STLDeleteAll(mlstRopes);

        // A compound frees its parts through DestroyShape. Newest first, so a compound goes
        // before its parts, and each shape leaves the list before it is deleted.
        while (mlstShapes.empty() == false)
        {
            iCollideShape* pShape = mlstShapes.back();
            mlstShapes.pop_back();
            delete pShape;
        }

        // Bodies took their joints with them; this frees any left over.
        while (mlstJoints.empty() == false)
        {
            iPhysicsJoint* pJoint = mlstJoints.front();
            mlstJoints.pop_front();
            delete pJoint;
        }

        // A joint destroys its controllers, so what is left here belongs to no joint. Freed before
        // the joints, they would be destroyed twice.
        STLDeleteAll(mlstControllers);

        STLMapDeleteAll(m_mapMaterials);
    }

    // Returns whether the shape, placed by a_mtxTransform, touches any body that passes the
    // filters. If a push vector is given, it receives the shift out of the contacts.
    bool iPhysicsWorld::CheckShapeWorldCollision(cVector3f* apPushVector, iCollideShape* apShape,
                                                 const cMatrixf& a_mtxTransform,
                                                 iPhysicsBody* apSkipBody, bool abSkipStatic,
                                                 bool abIsCharacter,
                                                 iPhysicsWorldCollisionCallback* apCallback,
                                                 bool abCollideCharacter, int alMinPriority,
                                                 unsigned alCollideFlags)
    {
        // Cleared at once, so a caller with no hit reads a zero push and not an old value.
        if (apPushVector != nullptr)
            *apPushVector = cVector3f(0, 0, 0);

        cBoundingVolume shapeBV = apShape->GetBoundingVolume();
        // Works on a copy, leaving the shape's own volume alone. The shape's offset applies first
        // and the given placement second.
        shapeBV.SetTransform(cMath::MatrixMul(a_mtxTransform, shapeBV.GetTransform()));

        // Local: the callback may query the world again.
        std::vector<iPhysicsBody*> vBodies;
        GetBodiesInBV(&shapeBV, &vBodies);

        bool bCollide = false;
        cCollideData collideData;
        // Has to match the limit of 32 points passed to CheckShapeCollision below; change both
        // together.
        collideData.SetMaxSize(32);
        for (iPhysicsBody* pBody : vBodies)
        {
            if (pBody->IsActive() == false)
                continue;
            if (pBody->IsCharacter() && abCollideCharacter == false)
                continue;
            if (pBody == apSkipBody)
                continue;
            // Characters are exempt, so one with mass 0 is not taken for static scenery.
            if (abSkipStatic && pBody->GetMass() == 0 && pBody->IsCharacter() == false)
                continue;
            // Characters and other shapes are governed by separate switches on the body, so a body
            // may block one and let the other through.
            if (abIsCharacter ? pBody->GetCollideCharacter() == false
                              : pBody->GetCollide() == false)
                continue;
            if (pBody->GetCollidePriority() < alMinPriority)
                continue;
            // One shared bit is enough. A mask of 0 matches no body at all.
            if ((pBody->GetCollideFlags() & alCollideFlags) == 0)
                continue;
            // Cheap test that spares the exact shape check for bodies that are merely near.
            if (cMath::CheckBVIntersection(*pBody->GetBoundingVolume(), shapeBV) == false)
                continue;

            // The same data serves for every body, so points from the one before must not be left
            // in the count.
            collideData.mlNumOfPoints = 0;
            if (CheckShapeCollision(apShape, a_mtxTransform, pBody->GetShape(),
                                    pBody->GetLocalMatrix(), collideData, 32, true) == false)
                continue;
            bCollide = true;
            if (apPushVector == nullptr)
                continue;
            // Called once per touched body, before its points go into the push, and only when the
            // caller asked for a push vector.
            if (apCallback != nullptr)
                apCallback->OnCollision(pBody, &collideData);
            for (int i = 0; i < collideData.mlNumOfPoints; ++i)
            {
                const cCollidePoint& point = collideData.mvContactPoints[static_cast<size_t>(i)];
                const cVector3f vPush = point.mvNormal * point.mfDepth;
                // Keeps the largest push per axis, sign included, and does not add them up: two
                // contacts of depth 0.1 on one wall push by 0.1, not 0.2. Pushes of (0.3, 0, 0)
                // and (-0.5, 0.2, 0) give (-0.5, 0.2, 0).
                if (std::fabs(vPush.x) > std::fabs(apPushVector->x))
                    apPushVector->x = vPush.x;
                if (std::fabs(vPush.y) > std::fabs(apPushVector->y))
                    apPushVector->y = vPush.y;
                if (std::fabs(vPush.z) > std::fabs(apPushVector->z))
                    apPushVector->z = vPush.z;
            }
        }
        return bCollide;
    }
} // namespace vyr
