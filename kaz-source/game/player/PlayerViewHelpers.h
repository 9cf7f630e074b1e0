#pragma once
// The helpers that act on the view: leaning the head sideways with a roll, turning the camera
// toward a point a level script chose, and the view's lag at low sanity.
#include <list>
#include <utility>

#include "player/PlayerHelpers.h"

namespace vyr
{
    class iCollideShape;
    class iPhysicsWorld;
} // namespace vyr

class cKazPlayerLean : public iKazPlayerHelper
{
public:
    explicit cKazPlayerLean(cKazPlayer* apPlayer);

    void Update(float afTimeStep) override;
    void Reset() override;
    void CreateWorldEntities(cKazMap* apMap) override;
    void DestroyWorldEntities(cKazMap* apMap) override;

    // -1 to 1, each update while a lean key is held.
    void Lean(float afLean);

    vyr::iCollideShape* mpLeanShape = nullptr;
    float mfLean = 0;
    float mfMovement = 0;
    float mfRotation = 0;
    float mfMaxMovement;
    float mfMaxRotation;
    bool mbPressed = false;

private:
    // The physics world the shape belongs to.
    vyr::iPhysicsWorld* mpShapeWorld = nullptr;
};

class cKazPlayerLookAt : public iKazPlayerHelper
{
public:
    explicit cKazPlayerLookAt(cKazPlayer* apPlayer);

    void Update(float afTimeStep) override;
    void Reset() override;

    void SetTarget(const vyr::cVector3f& avTargetPos, float afSpeedMul, float afMaxSpeed,
                   const vyr::tString& asAtTargetCallback);
    void SetActive(bool abX);
    bool IsActive() const { return mbActive; }

    bool mbActive;
    vyr::cVector3f mvTargetPos;
    vyr::cVector3f mvCurrentSpeed;
    float mfSpeedMul;
    float mfMaxSpeed;
    vyr::tString msAtTargetCallback;
    float mfDestFovMul, mfFov, mfFovSpeed, mfFovMaxSpeed;
    // How often the on-target callback ran; for the debug view and tests.
    int mlAtTargetCalls = 0;
};

class cKazPlayerCamDirEffects : public iKazPlayerHelper
{
public:
    explicit cKazPlayerCamDirEffects(cKazPlayer* apPlayer);

    void Update(float afTimeStep) override;
    void Reset() override;

    // The turn about to be applied in, the turn to apply out.
    float AddAndGetYawAdd(float afAdd);
    float AddAndGetPitchAdd(float afAdd);
    void SetSwayActive(bool abX) { mbSwayActive = abX; }

    float mfStartSwayMaxSanity;
    bool mbSwayActive = false;
    std::list<std::pair<float, float>> mlstSwayAdds;
    float mfSwayYawAdd = 0;
    float mfSwayPitchAdd = 0;
    int mlSwayMaxSavedPositions;
    float mfSwayAmount = 0;
    float mfYawAdd = 0;
    float mfPitchAdd = 0;
};
