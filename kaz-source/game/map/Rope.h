#pragma once
// A simulated rope hung from its area's place to a named position node, optionally tied to a
// body or prop at either end, and drawn as a textured strip. The physics world moves it; the
// entity only builds it once the whole map is there and keeps its settings for saving.
#include "map/Entity.h"
#include "resources/MapDataLoader.h"

namespace vyr
{
    class cRopeEntity;
    class iPhysicsRope;
} // namespace vyr

class cKazRope_SaveData : public iKazEntity_SaveData
{
    VYR_SERIALIZE_CLASS(cKazRope_SaveData)

    iKazEntity* CreateEntity(cKazMap* apMap) override;

    bool mbRopeCreated = false;
    vyr::cVector3f mvStartPos = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvEndPos = vyr::cVector3f(0, 0, 0);
    vyr::tString msEndPosNode;
    vyr::tString msStartBody;
    vyr::tString msEndBody;
    float mfMinTotalLength = 0;
    float mfMaxTotalLength = 0;
    float mfSegmentLength = 0;
    float mfDamping = 0;
    float mfStrength = 0;
    float mfStiffness = 0;
    vyr::tString msMaterial;
    float mfRadius = 0;
    float mfLengthTileAmount = 0;
    float mfLengthTileSize = 0;
    vyr::tString msSound;
    float mfSoundStartSpeed = 0;
    float mfSoundStopSpeed = 0;
    bool mbAutoMove = false;
    float mfAutoMoveAcc = 0;
    float mfAutoMoveMaxSpeed = 0;
};

class cKazRope : public iKazEntity
{
public:
    cKazRope(const vyr::tString& asName, int alID, cKazMap* apMap);
    // The drawing, then the physics rope.
    ~cKazRope() override;

    int GetBodyNum() override { return 0; }
    vyr::iPhysicsBody* GetBody(int) override { return nullptr; }
    bool CanInteract(vyr::iPhysicsBody*) override { return false; }
    bool OnInteract(vyr::iPhysicsBody*, const vyr::cVector3f&) override { return false; }
    // Builds the rope once, or links a restored one again.
    void AfterWorldLoad() override;
    void GiveDamage(float, int) override {}
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Default;
    }
    vyr::iEntity3D* GetAttachEntity() override { return nullptr; }

    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnUpdate(float) override {}

    // The eleven rope settings from a rope file's root, or from the area's variables when
    // there is no file; a number that is not finite is logged and read as 0.
    void ReadSettings(const vyr::cXmlElement* apFile, const vyr::cResourceVarsObject* apVars);
    // The drawing's segments for a rope of that maximum length and start-to-end distance;
    // -1 when the segment length cannot make it (none, or more than a rope can hold).
    static int SegmentCount(float afSegmentLength, float afMaxTotalLength, float afDistance);

    // A body of that name, else a prop's main body; null, logged, for neither.
    vyr::iPhysicsBody* GetBody(const vyr::tString& asName);

    vyr::iPhysicsRope* GetRope() const { return mpRope; }
    vyr::cRopeEntity* GetRopeGfx() const { return mpRopeGfx; }

    bool mbRopeCreated;
    vyr::cVector3f mvStartPos;
    vyr::cVector3f mvEndPos;
    vyr::tString msEndPosNode;
    vyr::tString msStartBody;
    vyr::tString msEndBody;
    float mfMinTotalLength;
    float mfMaxTotalLength;
    float mfSegmentLength;
    float mfDamping;
    float mfStrength;
    float mfStiffness;
    vyr::tString msMaterial;
    float mfRadius;
    float mfLengthTileAmount;
    float mfLengthTileSize;
    vyr::tString msSound;
    float mfSoundStartSpeed;
    float mfSoundStopSpeed;
    bool mbAutoMove;
    float mfAutoMoveAcc;
    float mfAutoMoveMaxSpeed;

private:
    vyr::iPhysicsRope* mpRope;
    vyr::cRopeEntity* mpRopeGfx;
};

class cKazAreaRopeLoader : public vyr::iAreaLoader
{
public:
    explicit cKazAreaRopeLoader(const vyr::tString& asName);

    void Load(const vyr::tString& asName, int alID, bool abActive, const vyr::cVector3f& avSize,
              const vyr::cMatrixf& a_mtxTransform, vyr::cWorld* apWorld) override;
};

// The most segments a rope is built with; a longer rope is refused as a bad setting.
constexpr int kKazRopeMaxSegments = 2000;
