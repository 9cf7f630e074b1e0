#pragma once
// Static props: entity files of the type "StaticProp" placed in a map, scenery with a model,
// bodies and effects but no game behaviour. The engine's object loader builds them, as static
// mesh entities, also for a saved game's map (they are never saved); no game entity is made.
#include <vector>

#include "resources/EntityLoader_Object.h"
#include "system/SerializeClass.h"

class cKazMap;

class cKazStaticPropLoader : public vyr::cEntityLoader_Object
{
public:
    explicit cKazStaticPropLoader(const vyr::tString& asName);

protected:
    void BeforeLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                    vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;
    // "CastShadows" (default true) sets the mesh entity's shadow flag.
    void AfterLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                   vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;
};

// The engine objects of one static prop. Nothing makes these yet: static props stay plain
// world objects. Kept so that a saved record can name one.
class cKazStaticProp
{
public:
    cKazStaticProp(const vyr::tString& asName, int alID);
    // Takes its objects out of its map's world.
    ~cKazStaticProp();

    cKazStaticProp(const cKazStaticProp&) = delete;
    cKazStaticProp& operator=(const cKazStaticProp&) = delete;

    vyr::tString msName;
    int mlID;
    cKazMap* mpMap = nullptr;
    vyr::tString msFileName;
    vyr::cMatrixf m_mtxOnLoadTransform = vyr::cMatrixf::Identity;
    vyr::cMeshEntity* mpMeshEntity = nullptr;
    std::vector<vyr::iPhysicsBody*> mvBodies;
    std::vector<vyr::iPhysicsJoint*> mvJoints;
    std::vector<vyr::iLight*> mvLights;
    std::vector<vyr::cParticleSystem*> mvParticleSystems;
    std::vector<vyr::cBillboard*> mvBillboards;
    std::vector<vyr::cBeam*> mvBeams;
    std::vector<vyr::cSoundEntity*> mvSoundEntities;
};

class iKazStaticProp_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(iKazStaticProp_SaveData)

    vyr::tString msName;
    int mlID = -1;
    vyr::tString msFileName;
    vyr::cMatrixf m_mtxOnLoadTransform = vyr::cMatrixf::Identity;
};
