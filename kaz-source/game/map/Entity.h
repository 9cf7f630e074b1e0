#pragma once
// The base of every object a map holds (props, areas, enemies, ropes, commentary icons): its
// identity in the map, the active flag, the interaction hooks the player asks, the script
// callbacks, the connections that pass state changes on, and the save protocol.
#include <vector>

#include "map/CollideCallbacks.h"
#include "core/KazTypes.h"
#include "math/MathTypes.h"
#include "system/SerializeClass.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBillboard;
    class cGuiSet;
    class cMesh;
    class cMeshEntity;
    class cSoundEntity;
    class iEntity3D;
    class cParticleSystem;
    class iFontData;
    class iLight;
    class iPhysicsBody;
    class cRendererCallbackFunctions;
} // namespace vyr

class cKazMap;
class iKazEntity;

enum eKazFocusCrosshair
{
    eKazFocusCrosshair_Default,
    eKazFocusCrosshair_Grab,
    eKazFocusCrosshair_Push,
    eKazFocusCrosshair_Ignite,
    eKazFocusCrosshair_Pick,
    eKazFocusCrosshair_LevelDoor,
    eKazFocusCrosshair_Ladder,
    eKazFocusCrosshair_LastEnum
};

// Whether the entity is of the type (eKazEntityType_LastEnum: any) and, for a non-negative
// sub-type, of that sub-type (areas: their area type).
bool KazIsCorrectType(iKazEntity* apEntity, eKazEntityType aType, int alSubType);

// Makes an entity again from its entity file, as the map file would (without instance
// variables), for a saved entity of a visited map; null when the file's loader made none.
iKazEntity* KazCreateEntityFromFile(cKazMap* apMap, const vyr::tString& asName,
                                    const vyr::cMatrixf& a_mtxTransform,
                                    const vyr::tString& asFileName, int alID,
                                    const vyr::cVector3f& avScale);

// Switches an entity's own world objects on or off together (shown and updated alike).
void KazSetWorldObjectsActive(const std::vector<vyr::iLight*>& avLights,
                              const std::vector<vyr::cParticleSystem*>& avParticleSystems,
                              const std::vector<vyr::cBillboard*>& avBillboards, bool abActive);

class cKazEntityConnection
{
public:
    vyr::tString msName;
    // Not owned; null after a load that did not find the target (then nothing is passed).
    iKazEntity* mpEntity = nullptr;
    bool mbInvertStateSent = false;
    // 0 passes every state, anything else only that state.
    int mlStatesUsed = 0;
    vyr::tString msCallbackFunc;
};

class cKazEntityConnection_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cKazEntityConnection_SaveData)

    void FromConnection(cKazEntityConnection* apConnection);
    void ToConnection(cKazEntityConnection* apConnection, cKazMap* apMap);

    vyr::tString msName;
    int mlEntityId = -1;
    bool mbInvertStateSent = false;
    int mlStatesUsed = 0;
    vyr::tString msCallbackFunc;
};

class iKazEntity_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(iKazEntity_SaveData)

    ~iKazEntity_SaveData() override {}
    // Creates the record's entity in the map and returns it.
    virtual iKazEntity* CreateEntity(cKazMap* apMap) = 0;

    vyr::tString msName;
    bool mbFullGameSave = false;
    bool mbActive = true;
    int mlEntityType = 0;
    int mlID = -1;
    float mfMaxFocusDistance = 2;
    bool mbInteractionDisabled = false;
    vyr::tString msCallbackFunc;
    vyr::tString msConnectionStateChangeCallback;
    vyr::tString msInteractCallback;
    bool mbInteractCallbackRemove = true;
    vyr::tString msLookAtCallback;
    bool mbLookAtCallbackRemove = true;
    bool mbIsLookedAt = false;
    vyr::cContainerVec<cKazEntityConnection_SaveData> mvConnections;
    vyr::cContainerList<cKazCollideCallback_SaveData> mlstCollideCallbacks;
};

class iKazEntity : public iKazCollideCallbackContainer
{
public:
    iKazEntity(const vyr::tString& asName, int alID, cKazMap* apMap, eKazEntityType aType);
    virtual ~iKazEntity();

    iKazEntity(const iKazEntity&) = delete;
    iKazEntity& operator=(const iKazEntity&) = delete;

    //------------------------------------------------------------------
    // Virtual operations, after GetBodyNum and GetBody of the container

    virtual void OnRenderSolid(vyr::cRendererCallbackFunctions* /*apFunctions*/) {}
    virtual bool CanInteract(vyr::iPhysicsBody* apBody) = 0;
    // The player ignores the answer.
    virtual bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) = 0;
    virtual void AfterWorldLoad() {}
    virtual void OnMapEnter() {}
    virtual void InFocusDraw(vyr::cGuiSet* /*apSet*/, float /*afTimeStep*/) {}
    virtual void GiveDamage(float afAmount, int alStrength) = 0;
    virtual eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody* apBody,
                                                 const vyr::cVector3f& avPos) = 0;
    virtual vyr::tWString GetFocusText() { return L""; }
    // What sounds and effects of the entity are attached to.
    virtual vyr::iEntity3D* GetAttachEntity() = 0;
    virtual vyr::cMeshEntity* GetMeshEntity() { return nullptr; }
    // Draws its lines from afY down and returns the next free y.
    virtual float DrawDebug(vyr::cGuiSet* /*apSet*/, vyr::iFontData* /*apFont*/, float afY)
    {
        return afY;
    }
    virtual iKazEntity_SaveData* CreateSaveData() = 0;
    // Overrides call the base's version first.
    virtual void SaveToSaveData(iKazEntity_SaveData* apSaveData);
    virtual void LoadFromSaveData(iKazEntity_SaveData* apSaveData);
    virtual void SetupSaveData(iKazEntity_SaveData* apSaveData);
    virtual void OnConnectionStateChange(iKazEntity* apSender, int alState) = 0;
    virtual void OnUpdate(float afTimeStep) = 0;
    virtual void BeforeEntityDestruction() {}
    virtual void OnSetActive(bool /*abActive*/) {}

    //------------------------------------------------------------------
    // Logic

    // OnSetActive only when the value changes.
    void SetActive(bool abActive);
    bool IsActive() const { return mbActive; }

    void SetPlayerInteractCallback(const vyr::tString& asFunc, bool abRemoveWhenInteracted);
    void SetPlayerLookAtCallback(const vyr::tString& asFunc, bool abRemoveWhenLookedAt);

    void RunCallbackFunc(const vyr::tString& asEvent);
    void RunInteractCallbackFunc();

    // No test for duplicates or for the target being the entity itself.
    void AddConnection(const vyr::tString& asName, iKazEntity* apEntity, bool abInvertStateSent,
                       int alStatesUsed, const vyr::tString& asCallbackFunc);
    void ConnectionStateChange(int alState);

    // Collide callbacks, look-at test, then OnUpdate.
    void UpdateLogic(float afTimeStep);
    void UpdatePlayerLookAt(float afTimeStep);
    // The look-at test: a body in view, on the view's line and in the line of sight.
    bool IsLookedAtByPlayer();
    void UpdateCheckCollideCallback(float afTimeStep);

    // Any body of the entity touches the player's current body.
    bool CollidesWithPlayer();

    // Null for an empty file; the sound entity belongs to the world.
    vyr::cSoundEntity* PlaySound(const vyr::tString& asName, const vyr::tString& asSoundFile,
                                 bool abRemoveWhenOver, bool abAttach);
    void PreloadEntityModel(const vyr::tString& asFile);

    // Duplicates allowed; removal takes every occurrence.
    void AddCollideCallbackParent(iKazCollideCallbackContainer* apContainer);
    void RemoveCollideCallbackParent(iKazCollideCallbackContainer* apContainer);

    //------------------------------------------------------------------
    // Plain members

    const vyr::tString& GetName() const { return msName; }
    int GetID() const { return mlID; }
    eKazEntityType GetEntityType() const { return mEntityType; }
    // The family's own kind (area type, prop type); -1 when the family has none.
    int GetEntitySubType() const { return mlEntitySubType; }
    void SetEntitySubType(int alX) { mlEntitySubType = alX; }
    cKazMap* GetMap() const { return mpMap; }

    bool GetFullGameSave() const { return mbFullGameSave; }
    void SetFullGameSave(bool abX) { mbFullGameSave = abX; }
    bool GetIsSaved() const { return mbIsSaved; }
    void SetIsSaved(bool abX) { mbIsSaved = abX; }
    bool GetInteractionDisabled() const { return mbInteractionDisabled; }
    void SetInteractionDisabled(bool abX) { mbInteractionDisabled = abX; }
    float GetMaxFocusDistance() const { return mfMaxFocusDistance; }
    void SetMaxFocusDistance(float afX) { mfMaxFocusDistance = afX; }
    eKazFocusCrosshair GetCustomFocusCrosshair() const { return mCustomFocusCrosshair; }
    void SetCustomFocusCrosshair(eKazFocusCrosshair aX) { mCustomFocusCrosshair = aX; }
    const vyr::tString& GetCallbackFunc() const { return msCallbackFunc; }
    void SetCallbackFunc(const vyr::tString& asX) { msCallbackFunc = asX; }
    const vyr::tString& GetConnectionStateChangeCallback() const
    {
        return msConnectionStateChangeCallback;
    }
    void SetConnectionStateChangeCallback(const vyr::tString& asX)
    {
        msConnectionStateChangeCallback = asX;
    }
    const vyr::tString& GetInteractCallback() const { return msInteractCallback; }
    bool GetInteractCallbackRemove() const { return mbInteractCallbackRemove; }
    const vyr::tString& GetLookAtCallback() const { return msLookAtCallback; }
    bool GetLookAtCallbackRemove() const { return mbLookAtCallbackRemove; }
    bool GetIsLookedAt() const { return mbIsLookedAt; }
    bool GetDestroyQueued() const { return mbDestroyQueued; }
    void SetDestroyQueued(bool abX) { mbDestroyQueued = abX; }
    iKazEntity_SaveData* GetSaveDataToSetup() const { return mpSaveDataToSetup; }
    void SetSaveDataToSetup(iKazEntity_SaveData* apX) { mpSaveDataToSetup = apX; }

    const std::vector<cKazEntityConnection*>& GetConnections() const { return mvConnections; }
    const std::list<iKazCollideCallbackContainer*>& GetCollideCallbackParents() const
    {
        return mlstCollideCallbackParents;
    }

protected:
    // Runs a call text on the map's script (which runs it only while the map is current).
    void RunScript(const vyr::tString& asCommand);

    vyr::tString msName;
    bool mbFullGameSave;
    bool mbActive;
    bool mbIsSaved;
    int mlID;
    bool mbInteractionDisabled;
    std::list<iKazCollideCallbackContainer*> mlstCollideCallbackParents;
    vyr::tString msCallbackFunc;
    vyr::tString msConnectionStateChangeCallback;
    vyr::tString msInteractCallback;
    bool mbInteractCallbackRemove;
    vyr::tString msLookAtCallback;
    bool mbLookAtCallbackRemove;
    float mfLookAtCheckTimer;
    bool mbIsLookedAt;
    float mfMaxFocusDistance;
    eKazFocusCrosshair mCustomFocusCrosshair;
    cKazMap* mpMap;
    bool mbDestroyQueued;
    iKazEntity_SaveData* mpSaveDataToSetup;
    std::vector<vyr::cMesh*> mvPreloadedMeshes;
    std::vector<cKazEntityConnection*> mvConnections;
    eKazEntityType mEntityType;
    int mlEntitySubType = -1;
};
