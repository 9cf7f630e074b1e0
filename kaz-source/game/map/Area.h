#pragma once
// The area family: an invisible box of a map file made a map entity with one physics box
// body, its loader, which the map file loader calls for each area of its type, and its save
// record, which recreates the area from a saved game.
#include "map/Entity.h"
#include "resources/MapDataLoader.h"

namespace vyr
{
    class cWorld;
    class iPhysicsWorld;
} // namespace vyr

enum eKazAreaType
{
    eKazAreaType_Script,
    eKazAreaType_Flashback,
    eKazAreaType_Ladder,
    eKazAreaType_Liquid,
    eKazAreaType_Sticky,
    eKazAreaType_Insanity,
    eKazAreaType_Examine,
    eKazAreaType_Sign,
    eKazAreaType_SlimeDamage,
    eKazAreaType_LastEnum
};

class iKazArea;

class iKazArea_SaveData : public iKazEntity_SaveData
{
    VYR_SERIALIZE_CLASS(iKazArea_SaveData)

    // The record's area, added to the map.
    iKazEntity* CreateEntity(cKazMap* apMap) override;
    virtual iKazArea* CreateArea(cKazMap* apMap) = 0;

    vyr::cVector3f mvSize = vyr::cVector3f(0, 0, 0);
    vyr::cMatrixf m_mtxTransform = vyr::cMatrixf::Identity;
};

class iKazArea : public iKazEntity
{
public:
    iKazArea(const vyr::tString& asName, int alID, cKazMap* apMap, eKazAreaType aType);
    // Destroys the body in the map's physics world.
    ~iKazArea() override;

    int GetBodyNum() override { return 1; }
    // The one body, whatever the index.
    vyr::iPhysicsBody* GetBody(int) override { return mpBody; }

    bool CanInteract(vyr::iPhysicsBody*) override { return false; }
    bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return false; }
    void GiveDamage(float, int) override {}
    // No special icon.
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_LastEnum;
    }
    vyr::iEntity3D* GetAttachEntity() override;

    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    // Rebuilds the body from the saved size and transform, in the saved active state.
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;

    void OnUpdate(float) override {}
    void OnSetActive(bool abActive) override;

    // The last step of loading and of restoring.
    virtual void SetupAfterLoad(vyr::cWorld* /*apWorld*/) {}

    // Only sticky areas hold a body; the other kinds ignore both.
    virtual void AttachBody(vyr::iPhysicsBody* /*apBody*/) {}
    virtual void DetachBody() {}
    // Whether sticky areas catch bodies at all; set by scripts, not saved.
    static bool mbAllowStickyAttachment;

    eKazAreaType GetAreaType() const { return mAreaType; }
    // Made by the loader or on restore; the area owns it.
    void SetBody(vyr::iPhysicsBody* apBody) { mpBody = apBody; }
    const vyr::cVector3f& GetSize() const { return mvSize; }
    void SetSize(const vyr::cVector3f& avSize) { mvSize = avSize; }
    const vyr::cMatrixf& GetTransform() const { return m_mtxTransform; }
    void SetTransform(const vyr::cMatrixf& a_mtxX) { m_mtxTransform = a_mtxX; }

protected:
    eKazAreaType mAreaType;
    vyr::iPhysicsBody* mpBody;
    vyr::cVector3f mvSize;
    vyr::cMatrixf m_mtxTransform;
};

// A box body for an area in the physics world: nothing bumps into it and its user data is
// the area. Null when the world cannot make it.
vyr::iPhysicsBody* KazCreateAreaBody(iKazArea* apArea, vyr::iPhysicsWorld* apPhysicsWorld,
                                     const vyr::cVector3f& avSize,
                                     const vyr::cMatrixf& a_mtxTransform);

class iKazAreaLoader : public vyr::iAreaLoader
{
public:
    explicit iKazAreaLoader(const vyr::tString& asName);
    ~iKazAreaLoader() override;

    // Nothing while no game map is being loaded.
    void Load(const vyr::tString& asName, int alID, bool abActive, const vyr::cVector3f& avSize,
              const vyr::cMatrixf& a_mtxTransform, vyr::cWorld* apWorld) override;

    virtual iKazArea* CreateArea(const vyr::tString& asName, int alID, cKazMap* apMap) = 0;
    virtual void LoadVariables(iKazArea* apArea, vyr::cWorld* apWorld) = 0;
    virtual void SetupArea(iKazArea* apArea, vyr::cWorld* apWorld) = 0;
};
