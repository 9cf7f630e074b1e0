#pragma once
// Links from a turnable or switchable prop (a lever, a wheel) to something that follows it: a
// physics rope wound between its lengths, or a move object driven to a state between 0 and 1.
// The prop owns its connections, passes them its turns and limits and updates them each step;
// the followed object can turn a wheel back while nobody holds it. Each connection kind has a
// save record that makes the live connection again in a restored map.
#include "system/SerializeClass.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iPhysicsRope;
} // namespace vyr

class cKazMap;
class iKazEntity;
class iKazInteractConnection_SaveData;

class iKazInteractConnection
{
public:
    iKazInteractConnection(const vyr::tString& asName, iKazEntity* apProp, bool abInvert,
                           int alStateUsed);
    virtual ~iKazInteractConnection() {}

    iKazInteractConnection(const iKazInteractConnection&) = delete;
    iKazInteractConnection& operator=(const iKazInteractConnection&) = delete;

    virtual void Update(float afTimeStep) = 0;
    // Lets the followed object turn the prop back.
    virtual void UpdateProp(float afTimeStep) = 0;
    // afFraction: how far the prop is between its minimum (0) and maximum (1).
    virtual void OnTurn(float afAngle, float afFraction) = 0;
    // -1 and 1 for the two ends, 0 between them.
    virtual void OnLimit(int alLimit) = 0;
    // A new, empty record of the kind's own save type.
    virtual iKazInteractConnection_SaveData* CreateSaveData() = 0;

    // Whether the limit passes the state filter (0 passes all) and is not 0; the limit
    // turned by the invert flag in alOut.
    bool LimitUsed(int alLimit, int& alOut) const;
    bool PropIsWheel() const;

    vyr::tString msName;
    bool mbInteractionOnly = true;
    // The prop that owns and drives the connection; not owned.
    iKazEntity* mpProp;
    bool mbInvert;
    int mlStateUsed;
};

class cKazInteractConnection_Rope : public iKazInteractConnection
{
public:
    cKazInteractConnection_Rope(const vyr::tString& asName, iKazEntity* apProp,
                                vyr::iPhysicsRope* apRope, float afSpeedMul, float afMinSpeed,
                                float afMaxSpeed, bool abInvert, int alStateUsed);

    void Update(float) override {}
    void UpdateProp(float afTimeStep) override;
    void OnTurn(float afAngle, float afFraction) override;
    void OnLimit(int alLimit) override;
    iKazInteractConnection_SaveData* CreateSaveData() override;

    // Not owned.
    vyr::iPhysicsRope* mpRope;
    float mfSpeedMul;
    float mfMinSpeed;
    float mfMaxSpeed;

private:
    void DriveTo(float afLength);
};

class cKazInteractConnection_MoveObject : public iKazInteractConnection
{
public:
    cKazInteractConnection_MoveObject(const vyr::tString& asName, iKazEntity* apProp,
                                      iKazEntity* apMoveObject, bool abInvert, int alStateUsed);

    void Update(float) override {}
    void UpdateProp(float afTimeStep) override;
    void OnTurn(float afAngle, float afFraction) override;
    void OnLimit(int alLimit) override;
    iKazInteractConnection_SaveData* CreateSaveData() override;

    // The driven move object; not owned.
    iKazEntity* mpMoveObject;
    // The first update sets a wheel's angle once even when nothing moves.
    bool mbFirstUpdate = true;
};

//------------------------------------------------------------------
// Save records

class iKazInteractConnection_SaveData : public vyr::iSerializable
{
    VYR_SERIALIZE_CLASS(iKazInteractConnection_SaveData)

    // Null, with the reason logged, when the prop or the followed object is gone.
    virtual iKazInteractConnection* CreateConnection(cKazMap* apMap) = 0;
    virtual void FromConnection(iKazInteractConnection* apConnection);

    vyr::tString msName;
    bool mbInteractionOnly = true;
    int mlPropId = -1;
    bool mbInvert = false;
    int mlStateUsed = 0;

protected:
    // The owning prop from mlPropId; null with the error logged.
    iKazEntity* FindProp(cKazMap* apMap);
};

class cKazInteractConnection_Rope_SaveData : public iKazInteractConnection_SaveData
{
    VYR_SERIALIZE_CLASS(cKazInteractConnection_Rope_SaveData)

    iKazInteractConnection* CreateConnection(cKazMap* apMap) override;
    void FromConnection(iKazInteractConnection* apConnection) override;

    int mlRopeId = -1;
    float mfSpeedMul = 0;
    float mfMinSpeed = 0;
    float mfMaxSpeed = 0;
};

class cKazInteractConnection_MoveObject_SaveData : public iKazInteractConnection_SaveData
{
    VYR_SERIALIZE_CLASS(cKazInteractConnection_MoveObject_SaveData)

    iKazInteractConnection* CreateConnection(cKazMap* apMap) override;
    void FromConnection(iKazInteractConnection* apConnection) override;

    int mlMoveObjectId = -1;
};
