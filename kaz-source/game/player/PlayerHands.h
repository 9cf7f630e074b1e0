#pragma once
// The first-person hands model in front of the camera and the hand objects it holds: switching
// with holster and draw animations, the held object's idle loop and actions, and a placement
// that trails the camera slightly.
#include <list>
#include <vector>

#include "player/HandObject.h"
#include "player/PlayerHelper.h"
#include "resources/EntityLoader_Object.h"

namespace vyr
{
    class cMesh;
    class cMeshEntity;
    class cAnimation;
} // namespace vyr

class iKazHandObject;
class cKazHandObjectLoader;
class cKazPlayerHands;

enum eKazHandsState
{
    eKazHandsState_None,
    eKazHandsState_Holster,
    eKazHandsState_Draw,
    eKazHandsState_Idle,
    eKazHandsState_Action,
    eKazHandsState_LastEnum
};

// Registered under the entity type "PlayerHands": the hands model's entity and animations.
class cKazPlayerHandsLoader : public vyr::cEntityLoader_Object
{
public:
    cKazPlayerHandsLoader(const vyr::tString& asName, cKazPlayerHands* apHands);

protected:
    void BeforeLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                    vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;
    void AfterLoad(vyr::cXmlElement* apRootElem, const vyr::cMatrixf& a_mtxTransform,
                   vyr::cWorld* apWorld, vyr::cResourceVarsObject* apInstanceVars) override;

private:
    cKazPlayerHands* mpHands;
};

class cKazPlayerHands : public iKazPlayerHelper
{
public:
    explicit cKazPlayerHands(cKazPlayer* apPlayer);
    ~cKazPlayerHands() override;

    void OnStart() override {}
    void Update(float afTimeStep) override;
    void PostUpdate(float afTimeStep) override;
    void Reset() override;
    void OnMapEnter(cKazMap* apMap) override;
    void OnMapLeave(cKazMap* apMap) override;
    void DestroyWorldEntities(cKazMap* apMap) override;
    void CreateWorldEntities(cKazMap* apMap) override;
    void RenderSolid(vyr::cRendererCallbackFunctions* apFunctions) override;
    void RenderTrans(vyr::cRendererCallbackFunctions* apFunctions) override;

    // Empty for none; a name that does not load changes nothing.
    void SetActiveHandObject(const vyr::tString& asName);
    void SetCurrentHandObject(const vyr::tString& asName) { SetActiveHandObject(asName); }
    // The loaded object of that exact name, else loaded from its ".ho" file; null on failure.
    iKazHandObject* GetHandObject(const vyr::tString& asName);
    iKazHandObject* LoadHandObject(const vyr::tString& asName);
    // The hand object a ".ho" document describes, added to the loaded ones; null with a log
    // line naming asPath when the document does not make one.
    iKazHandObject* LoadHandObjectFromElement(vyr::cXmlElement* apRoot, const vyr::tString& asName,
                                              const vyr::tString& asPath);
    void SetCurrentHandObject(iKazHandObject* apObject);
    iKazHandObject* GetCurrentHandObject() const { return mpCurrentHandObject; }
    void CreateAndAttachHandObject(cKazMap* apMap, iKazHandObject* apObject);
    void HideAllHandObjects();

    void PlayAnim(const vyr::tString& asName, bool abLoop);
    bool AnimOver();
    // Whether the current animation passed the relative time during its last step.
    bool CheckAnimationEvent(float afRelTime);

    void DoAction(eKazPlayerAction aAction, bool abPressed);
    void SetState(eKazHandsState aState) { mlState = aState; }
    eKazHandsState GetState() const { return mlState; }
    void ResetHandObjectVars();
    void UpdatePlayerHandsPos(float afTimeStep);
    void CreateHandEntity(cKazMap* apMap);
    void DestroyHandEntity(cKazMap* apMap);

    static eKazHandObjectType ToHandObjectType(const vyr::tString& asType);
    iKazHandObject* CreateObjectFromType(eKazHandObjectType aType, const vyr::tString& asName);

    vyr::cMeshEntity* GetHandsEntity() const { return mpHandsEntity; }
    cKazPlayer* GetPlayer() const { return mpPlayer; }
    const std::vector<iKazHandObject*>& GetHandObjects() const { return mvHandObjects; }
    const vyr::tString& GetCurrentAnim() const { return msCurrentAnim; }

    float mfHandObjectChargeCount;
    int mlHandObjectState;
    bool mbHandObjectAttackDown;
    bool mbHandObjectInteractDown;
    float mfHandObjectAlpha;

    // Set by the hands loader.
    vyr::cMeshEntity* mpHandsEntity;
    vyr::cMesh* mpHandsMesh;
    std::vector<vyr::cAnimation*> mvAnimations;

private:
    // A save restores the current object and last animation without playing them.
    friend class cKazPlayerHands_SaveData;

    iKazHandObject* mpCurrentHandObject;
    std::vector<iKazHandObject*> mvHandObjects;
    cKazHandObjectLoader* mpHandObjectLoader;
    int mlRotationSmoothNum;
    float mfPosAddMul;
    std::list<vyr::cVector3f> mlstCameraAngles;
    eKazHandsState mlState;
    vyr::tString msCurrentAnim;
};
