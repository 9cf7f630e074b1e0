// The collision shapes and rigid bodies of an entity file, and the bones bodies drive.
#include <cmath>

#include "AttributeName.h"
#include "graphics/BoneState.h"
#include "math/Math.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsWorld.h"
#include "resources/EntityLoader_Object.h"
#include "resources/XmlDocument.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // A quarter turn in radians; LoadShapes uses it to swing round shapes from one axis to
        // another.
        const float kHalfPi = 1.57079633f;
    } // namespace

    // Case is ignored, so "Box" and "BOX" both match. An unknown or missing ShapeType is reported
    // and gives eCollideShapeType_Null, which LoadShapes takes as the sign to skip that element
    // and go on with the next.
    eCollideShapeType cEntityLoader_Object::ToCollideShape(const tString& asType)
    {
        const tString sType = cString::ToLowerCase(asType);
        if (sType == "box")
            return eCollideShapeType_Box;
        if (sType == "sphere")
            return eCollideShapeType_Sphere;
        if (sType == "cylinder")
            return eCollideShapeType_Cylinder;
        if (sType == "capsule")
            return eCollideShapeType_Capsule;
        Error("CollideShape '%s' does not exist!\n", asType.c_str());
        return eCollideShapeType_Null;
    }

    // Gives null for an ID that is not in the map, so callers must test the result. The lookup
    // uses find because operator[] would add an empty entry for each unknown ID.
    iPhysicsBody* cEntityLoader_Object::FindBody(int alID, tEntityLoaderBodyMap& a_mapBodies)
    {
        tEntityLoaderBodyMap::iterator it = a_mapBodies.find(alID);
        return it != a_mapBodies.end() ? it->second : nullptr;
    }

    // The match is case-sensitive, unlike ToCollideShape: "Pid" gives 0 and "Spring" gives 1,
    // while "pid", an empty string and null all give 2. The null test has to come first, as a
    // string cannot be built from a null pointer.
    int cEntityLoader_Object::GetControllerType(const char* apString)
    {
        if (apString == nullptr)
            return 2;
        const tString sType = apString;
        if (sType == "Pid")
            return 0;
        if (sType == "Spring")
            return 1;
        return 2;
    }

    //------------------------------------------------------------------

    void cEntityLoader_Object::LoadShapes(cXmlElement* apShapesElem, iPhysicsWorld* apPhysicsWorld,
                                          tEntityLoaderShapeMap& a_mapShapes)
    {
        // Fills a_mapShapes, from which LoadBodies takes its shapes by ID, so this has to run
        // before the bodies are loaded. Elements with an unknown type, or whose shape the world
        // does not create, stay out of the map.
        for (cXmlElement* pElem : GetChildElements(apShapesElem))
        {
            const eCollideShapeType type =
                ToCollideShape(pElem->GetAttributeString(VYR_ATTR("ShapeType"), ""));
            if (type == eCollideShapeType_Null)
                continue;

            // mvScale goes into the size and the offset here because the bodies later get a matrix
            // with scale 1. A Scale of 1 2 1 with an mvScale of 2 2 2 becomes 2 4 2. The rotation
            // holds no length and stays as written.
            const cVector3f vSize =
                pElem->GetAttributeVector3f(VYR_ATTR("Scale"), cVector3f(0, 0, 0)) * mvScale;
            const cVector3f vOffsetPos =
                pElem->GetAttributeVector3f(VYR_ATTR("RelativeTranslation"), cVector3f(0, 0, 0)) *
                mvScale;
            const cVector3f vOffsetRot =
                pElem->GetAttributeVector3f(VYR_ATTR("RelativeRotation"), cVector3f(0, 0, 0));
            // The translation is written in after the rotation is built, so the shape turns about
            // its own centre and RelativeTranslation is not itself rotated.
            cMatrixf mtxOffset = cMath::MatrixRotate(vOffsetRot, eEulerRotationOrder_XYZ);
            mtxOffset.SetTranslation(vOffsetPos);

            iCollideShape* pShape = nullptr;
            switch (type)
            {
            case eCollideShapeType_Box:
                pShape = apPhysicsWorld->CreateBoxShape(vSize, &mtxOffset);
                break;
            case eCollideShapeType_Sphere:
                pShape = apPhysicsWorld->CreateSphereShape(vSize, &mtxOffset);
                break;
            // Multiplying on the right applies the quarter turn before the file's own offset and
            // leaves the offset's translation alone. The point 1 0 0 on the shape's axis goes to 0
            // 1 0, and only then gets RelativeRotation and RelativeTranslation.
            case eCollideShapeType_Cylinder:
            case eCollideShapeType_Capsule:
            {
                // The kit's round shapes run along x; the file's along y.
                mtxOffset = cMath::MatrixMul(mtxOffset, cMath::MatrixRotateZ(kHalfPi));
                // Round shapes use x and y of the scaled size; z is ignored.
                if (type == eCollideShapeType_Cylinder)
                    pShape = apPhysicsWorld->CreateCylinderShape(vSize.x, vSize.y, &mtxOffset);
                else
                    pShape = apPhysicsWorld->CreateCapsuleShape(vSize.x, vSize.y, &mtxOffset);
                break;
            }
            default:
                break;
            }
            if (pShape == nullptr)
                continue;
            a_mapShapes.insert(tEntityLoaderShapeMap::value_type(
                pElem->GetAttributeInt(VYR_ATTR("ID"), 0), pShape));
        }
    }

    void cEntityLoader_Object::LoadBodies(cXmlElement* apBodiesElem, const tString& asName,
                                          iPhysicsWorld* apPhysicsWorld,
                                          tEntityLoaderShapeMap& a_mapShapes,
                                          tEntityLoaderBodyMap& a_mapBodies,
                                          tEntityLoaderPendingList& alstPending,
                                          tEntityLoaderBoneMap& a_mapBones)
    {
        for (cXmlElement* pElem : GetChildElements(apBodiesElem))
        {
            const int lID = pElem->GetAttributeInt(VYR_ATTR("ID"), 0);
            const tString sName = pElem->GetAttributeString(VYR_ATTR("Name"), "");

            // Every child element names a shape, the Children element included.
            tCollideShapeVec vShapes;
            for (cXmlElement* pChild : GetChildElements(pElem))
            {
                tEntityLoaderShapeMap::iterator shape =
                    a_mapShapes.find(pChild->GetAttributeInt(VYR_ATTR("ID"), 0));
                // An ID that matches no waiting shape is not an error in itself; only a body left
                // with no shapes is rejected below.
                if (shape == a_mapShapes.end())
                    continue;
                vShapes.push_back(shape->second);
                // Taking the shape out of the map gives it to this body alone: a later body that
                // names the same ID will not find it, so two bodies never share one shape.
                a_mapShapes.erase(shape);
            }

            if (vShapes.empty())
            {
                Error("No shapes found for body '%s'\n", sName.c_str());
                continue;
            }
            // CreateBody takes one shape, so two or more are first joined into a compound, while a
            // single one is used directly.
            iCollideShape* pShape =
                vShapes.size() == 1 ? vShapes[0] : apPhysicsWorld->CreateCompundShape(vShapes);
            iPhysicsBody* pBody = pShape != nullptr
                                      ? apPhysicsWorld->CreateBody(asName + "_" + sName, pShape)
                                      : nullptr;
            if (pBody == nullptr)
            {
                // The world could not take the shape: nothing may keep it alive.
                if (pShape != nullptr)
                    apPhysicsWorld->DestroyShape(pShape);
                Error("Couldn't create body '%s'\n", sName.c_str());
                continue;
            }

            // Has to come before GetLocalMatrix is read below, since this call sets the body's
            // matrix.
            SetBodyProperties(pBody, pElem);

            iPhysicsMaterial* pMaterial = apPhysicsWorld->GetMaterialFromName(
                pElem->GetAttributeString(VYR_ATTR("Material"), ""));
            // With an unknown material name the body keeps whatever material it was created with.
            if (pMaterial != nullptr)
                pBody->SetMaterial(pMaterial);

            a_mapBodies.insert(tEntityLoaderBodyMap::value_type(lID, pBody));
            // mvBodies and mvBodyExtraData are pushed as a pair, so that an index means the same
            // body in both. The failure paths above push to neither.
            mvBodies.push_back(pBody);
            cEntityBodyExtraData extra;
            extra.m_mtxLocalTransform = pBody->GetLocalMatrix();
            mvBodyExtraData.push_back(extra);

            LoadAndAttachChildren(pElem, pBody, nullptr, alstPending, a_mapBones, true, true);
        }
    }

    void cEntityLoader_Object::SetBodyProperties(iPhysicsBody* apBody, cXmlElement* apElement)
    {
        const cVector3f vRot =
            apElement->GetAttributeVector3f(VYR_ATTR("Rotation"), cVector3f(0, 0, 0));
        const cVector3f vPos =
            apElement->GetAttributeVector3f(VYR_ATTR("WorldPos"), cVector3f(0, 0, 0));
        // The matrix scale is 1 because the shapes already contain mvScale; adding it here would
        // count it twice. The position still needs it: WorldPos 0 3 0 with mvScale 2 2 2 puts the
        // body at 0 6 0.
        apBody->SetMatrix(GetMatrixFromVectors(vPos * mvScale, vRot, cVector3f(1, 1, 1)));

        // A missing attribute takes the default given in its call, so a bare element makes a body
        // of mass 1, without damping, that collides and has gravity. Mass is not multiplied by
        // mvScale: a body loaded at double size keeps the file's mass.
        apBody->SetMass(apElement->GetAttributeFloat(VYR_ATTR("Mass"), 1));
        apBody->SetAngularDamping(apElement->GetAttributeFloat(VYR_ATTR("AngularDamping"), 0));
        apBody->SetLinearDamping(apElement->GetAttributeFloat(VYR_ATTR("LinearDamping"), 0));
        apBody->SetBlocksSound(apElement->GetAttributeBool(VYR_ATTR("BlocksSound"), false));
        apBody->SetCollideCharacter(
            apElement->GetAttributeBool(VYR_ATTR("CollideCharacter"), true));
        apBody->SetCollide(apElement->GetAttributeBool(VYR_ATTR("CollideNonCharacter"), true));
        apBody->SetGravity(apElement->GetAttributeBool(VYR_ATTR("HasGravity"), true));
        apBody->SetBuoyancyDensityMul(
            apElement->GetAttributeFloat(VYR_ATTR("BuoyancyDensityMul"), 1));
        apBody->SetMaxAngularSpeed(apElement->GetAttributeFloat(VYR_ATTR("MaxAngularSpeed"), 0));
        apBody->SetMaxLinearSpeed(apElement->GetAttributeFloat(VYR_ATTR("MaxLinearSpeed"), 0));
        apBody->SetContinuousCollision(
            apElement->GetAttributeBool(VYR_ATTR("ContinuousCollision"), true));
        apBody->SetPushedByCharacterGravity(
            apElement->GetAttributeBool(VYR_ATTR("PushedByCharacterGravity"), false));
        apBody->SetVolatile(apElement->GetAttributeBool(VYR_ATTR("Volatile"), false));
        apBody->SetUseSurfaceEffects(
            apElement->GetAttributeBool(VYR_ATTR("UseSurfaceEffects"), true));
        apBody->SetCanAttachCharacter(
            apElement->GetAttributeBool(VYR_ATTR("CanAttachCharacter"), false));
        apBody->SetUniqueID(apElement->GetAttributeInt(VYR_ATTR("ID"), -1));
    }

    void cEntityLoader_Object::AttachBoneToBody(iPhysicsBody* apBody, const cMatrixf& a_mtxBody,
                                                cBoneState* apBone)
    {
        (void)a_mtxBody;
        apBone->SetBody(apBody);
        // Stores the body's transform as seen from the bone, so that bone world times this matrix
        // gives body world. With no rotation, a bone at 0 1 0 and a body at 0 3 0 give an offset
        // of 0 2 0. Both world matrices must already be in their final relation, as the offset is
        // taken once, here.
        apBone->SetBodyMatrix(cMath::MatrixMul(cMath::MatrixInverse(apBone->GetWorldMatrix()),
                                               apBody->GetWorldMatrix()));
        apBody->SetIsRagDoll(true);
    }
} // namespace vyr
