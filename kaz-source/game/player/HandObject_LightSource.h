#pragma once
// The lantern seen in the hand: its model, lights, billboards and particle systems fade in
// while it is drawn and out while it is put away; flicker waits for a complete fade-in; the
// model may swing like a hanging lantern.
#include <vector>

#include "graphics/Color.h"
#include "player/HandObject.h"

class cKazHandObject_LightSource : public iKazHandObject
{
public:
    cKazHandObject_LightSource(const vyr::tString& asName, cKazPlayerHands* apHands);

    void Update(float afTimeStep) override;
    bool DoAction(eKazPlayerAction, bool) override { return false; }
    bool AnimationIsOver() override { return true; }
    void LoadImplementedVars(vyr::cXmlElement* apSettings) override;
    void ImplementedCreateEntity(cKazMap* apMap) override;
    void ImplementedDestroyEntity(cKazMap*) override {}
    void ImplementedReset() override;

    float mfFadeInSpeed;
    float mfFadeOutSpeed;
    bool mbHasSwayPhysics;
    float mfMaxSwayVel;
    vyr::cVector2f mvSwayAngleLimits;
    vyr::cVector2f mvSwayDownAngleLimits;
    float mfSwayGravity;
    float mfSwayFriction;
    vyr::cVector3f mvSwayPinDir;
    float mfSwayPlayerSpeedMul;
    float mfSwayCameraRollMul;
    vyr::tString msSkipSwaySubMesh;
    float mfSwayAngle;
    float mfSwayVel;
    std::vector<vyr::cColor> mvLightBaseColors;
    std::vector<vyr::cColor> mvLightLastColors;
    std::vector<bool> mvLightFlicker;
    std::vector<vyr::cMatrixf> mvSubMeshMatrices;

private:
    void UpdateSway(float afTimeStep);
    void ApplyFade(float afAlpha, const std::vector<vyr::cColor>& avColors);
};
