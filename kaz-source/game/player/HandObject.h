#pragma once
// A thing held in the first-person hands (the lantern, a melee weapon): the common part of its
// ".ho" file, its entities in the map's world and their visibility. The kinds add their own
// settings and behaviour. The loader below hands the entities of the object's entity file to
// the hand object being created.
#include <vector>

#include "math/MathTypes.h"
#include "core/InputActions.h"
#include "core/InputControl.h"
#include "player/PlayerTypes.h"
#include "resources/EntityLoader_Object.h"

namespace vyr
{
    class cXmlElement;
    class cMesh;
    class cMeshEntity;
    class cBillboard;
    class cParticleSystem;
    class iLight;
    class cRendererCallbackFunctions;
} // namespace vyr

class cKazMap;
class cKazPlayerHands;

enum eKazHandObjectType
{
    eKazHandObjectType_Melee,
    eKazHandObjectType_Ranged,
    eKazHandObjectType_LightSource,
    eKazHandObjectType_LastEnum
};

class iKazHandObject
{
public:
    iKazHandObject(const vyr::tString& asName, cKazPlayerHands* apHands);
    virtual ~iKazHandObject();

    iKazHandObject(const iKazHandObject&) = delete;
    iKazHandObject& operator=(const iKazHandObject&) = delete;

    virtual void Update(float afTimeStep) = 0;
    virtual void RenderSolid(vyr::cRendererCallbackFunctions* /*apFunctions*/) {}
    virtual void RenderTrans(vyr::cRendererCallbackFunctions* /*apFunctions*/) {}
    // True when the action starts something: the hands then run it until AnimationIsOver.
    virtual bool DoAction(eKazPlayerAction aAction, bool abPressed) = 0;
    virtual bool AnimationIsOver() = 0;
    virtual void LoadImplementedVars(vyr::cXmlElement* apSettings) = 0;
    virtual void ImplementedCreateEntity(cKazMap* apMap) = 0;
    virtual void ImplementedDestroyEntity(cKazMap* apMap) = 0;
    virtual void ImplementedReset() = 0;

    bool LoadMainData(vyr::cXmlElement* apMain);
    void LoadSettings(vyr::cXmlElement* apSettings);

    void CreateEntity(cKazMap* apMap);
    void DestroyEntity(cKazMap* apMap);
    // Forgets the entities without destroying them: their world is already gone.
    void ResetEntityContainers();
    void Reset();
    void SetSetEntitiesVisible(bool abX);

    const vyr::tString& GetName() const { return msName; }
    vyr::cMeshEntity* GetMeshEntity() const { return mpMeshEntity; }
    const vyr::cMatrixf& GetOffsetMatrix() const { return m_mtxOffset; }
    const vyr::tString& GetAttachBoneName() const { return msAttachBoneName; }
    const vyr::tString& GetAnimIdle() const { return msAnimIdle; }
    const vyr::tString& GetAnimDraw() const { return msAnimDraw; }
    const vyr::tString& GetAnimHolster() const { return msAnimHolster; }

    // Filled by the loader while this object's entity file loads.
    vyr::cMesh* mpMesh;
    vyr::cMeshEntity* mpMeshEntity;
    std::vector<vyr::cBillboard*> mvBillboards;
    std::vector<vyr::cParticleSystem*> mvParticleSystems;
    std::vector<vyr::iLight*> mvLights;

protected:
    cKazPlayerHands* mpHands;
    vyr::tString msName;
    vyr::tString msModelFile;
    vyr::cMatrixf m_mtxOffset;
    vyr::tString msAttachBoneName;
    vyr::tString msAnimIdle;
    vyr::tString msAnimDraw;
    vyr::tString msAnimHolster;
};

// Registered by the hands under the entity type "HandObject".
class cKazHandObjectLoader : public vyr::cEntityLoader_Object
{
public:
    explicit cKazHandObjectLoader(const vyr::tString& asName);

    void SetHandObject(iKazHandObject* apObject) { mpHandObject = apObject; }

protected:
    void BeforeLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                    vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;
    void AfterLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                   vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;

private:
    iKazHandObject* mpHandObject = nullptr;
};
