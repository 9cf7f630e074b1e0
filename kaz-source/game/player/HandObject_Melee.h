#pragma once
// A weapon swung with the attack button: press to charge, hold to charge fully (slower player,
// narrower view), release to swing; at a set point of the swing a box in front of the camera
// damages and pushes what it overlaps, twice as hard after a full charge.
#include "player/HandObject.h"

namespace vyr
{
    class iCollideShape;
}

class cKazHandObject_Melee : public iKazHandObject
{
public:
    cKazHandObject_Melee(const vyr::tString& asName, cKazPlayerHands* apHands);
    ~cKazHandObject_Melee() override;

    void Update(float afTimeStep) override;
    bool DoAction(eKazPlayerAction aAction, bool abPressed) override;
    bool AnimationIsOver() override;
    void LoadImplementedVars(vyr::cXmlElement* apSettings) override;
    void ImplementedCreateEntity(cKazMap* apMap) override;
    void ImplementedDestroyEntity(cKazMap* apMap) override;
    void ImplementedReset() override;

    vyr::tString msAnimSwing;
    vyr::tString msAnimSwingCharge;
    vyr::tString msAnimCharge;
    vyr::tString msSwingSound;
    vyr::tString msSwingChargeSound;
    vyr::tString msChargeSound;
    vyr::tString msChargeDoneSound;
    vyr::tString msHitSound;
    vyr::cVector3f mvColliderSize;
    vyr::cVector3f mvColliderOffset;
    float mfChargePlayerSpeedMul;
    float mfChargeTime;
    float mfRelativeDamageTime;
    float mfAttackForce;
    float mfMaxAttackForce;
    float mfAttackMinDamage;
    float mfAttackMaxDamage;
    float mfAttackHitSpeed;
    int mlAttackStrength;
    vyr::iCollideShape* mpCollider;
    // Swings that hit something; what the map's damage query reported.
    int mlHits;

private:
    void Charge();
    void Swing();
    void UpdateCharge(float afTimeStep);
    void UpdateCheckDamageEvent(float afTimeStep);
};
