#pragma once
// Saved ropes of the current map. Unlike the other engine records a rope is made again from
// its record: the physics rope and its drawing are built between the saved end points, then
// its settings and particles are put back and its ends tied to their bodies again.
#include "core/KazTypes.h"
#include "math/MathTypes.h"
#include "system/Container.h"
#include "system/SerializeClass.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cRopeEntity;
    class cVerletParticle;
    class iPhysicsBody;
} // namespace vyr
class cKazMap;

class cEngineVerletParticle_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineVerletParticle_SaveData)

    void FromParticle(vyr::cVerletParticle* apParticle);
    // The previous position is kept apart, so the particle keeps its velocity.
    void ToParticle(vyr::cVerletParticle* apParticle);

    vyr::cVector3f mvPosition = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvPrevPosition = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvSmoothPosition = vyr::cVector3f(0, 0, 0);
    float mfInvMass = 0;
};

class cEngineRope_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(cEngineRope_SaveData)

    // Expects a fresh record: the particles are appended.
    void FromRope(vyr::cRopeEntity* apRopeEntity, cKazMap* apMap);
    // Null, logged, when the physics world cannot make the rope.
    vyr::cRopeEntity* CreateRope(cKazMap* apMap);
    // A particle list shorter than the rebuilt chain is logged and the particles it has are put
    // back; a longer one leaves its extra records unread.
    void ToRope(vyr::cRopeEntity* apRopeEntity, cKazMap* apMap);

    // Numbers a rope can be built from: finite, and not more segments than a rope holds.
    bool CheckNumbers(vyr::tString* apReason) const;

    vyr::tString msName;
    vyr::tString msPhysicsName;
    int mlUniquePhysicsID = -1;
    int mlUniqueGfxID = -1;
    vyr::cContainerVec<cEngineVerletParticle_SaveData> mvParticles;
    vyr::cVector3f mvStartPos = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvEndPos = vyr::cVector3f(0, 0, 0);
    cKazIdPair mStartBody;
    cKazIdPair mEndBody;
    vyr::cVector3f mvStartBodyLocalPos = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvEndBodyLocalPos = vyr::cVector3f(0, 0, 0);
    int mlMaxIterations = 0;
    float mfTotalLength = 0;
    float mfMinTotalLength = 0;
    float mfMaxTotalLength = 0;
    float mfSegmentLength = 0;
    float mfDamping = 0;
    float mfStrength = 0;
    float mfStiffness = 0;
    // The material's full path when saved; only its file name is looked up again, among the
    // game's resources.
    vyr::tString msMaterial;
    float mfParticleRadius = 0;
    int mlMaxSegments = 0;
    float mfRadius = 0;
    float mfLengthTileAmount = 0;
    float mfLengthTileSize = 0;
    vyr::tString msSound;
    float mfSoundStartSpeed = 0;
    float mfSoundStopSpeed = 0;
    bool mbMotorActive = false;
    float mfMotorWantedLength = 0;
    float mfMotorSpeedMul = 0;
    float mfMotorMinSpeed = 0;
    float mfMotorMaxSpeed = 0;
    bool mbAutoMove = false;
    float mfAutoMoveSpeed = 0;
    float mfAutoMoveAcc = 0;
    float mfAutoMoveMaxSpeed = 0;
};

// The prop owning the body and the body's ID; (-1, body ID) for a body of no prop, (-1, -1)
// for none.
cKazIdPair KazGetIdPairFromBody(vyr::iPhysicsBody* apBody, cKazMap* apMap);

// Every rope of the map's world, in the world's order.
void KazSaveMapRopes(cKazMap* apMap, vyr::cContainerList<cEngineRope_SaveData>& alstRopes);
// Each record made again in the map and applied; a rope that cannot be made is skipped.
void KazRestoreMapRopes(cKazMap* apMap, vyr::cContainerList<cEngineRope_SaveData>& alstRopes);
