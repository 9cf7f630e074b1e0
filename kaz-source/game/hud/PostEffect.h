#pragma once
// Base of the game's own post effects: an engine post effect without a kind or a parameter
// set, deleted through this base and stepped with the game's logic.
#include "graphics/PostEffect.h"

class iKazPostEffect : public vyr::iPostEffect
{
public:
    iKazPostEffect(vyr::cGraphics* apGraphics, vyr::cResources* apResources)
        : vyr::iPostEffect(apGraphics, apResources, nullptr)
    {
    }
    virtual ~iKazPostEffect() {}

    virtual void Update(float /*afTimeStep*/) {}

protected:
    void OnSetParams() override {}
    vyr::iPostEffectParams* GetTypeSpecificParams() override { return nullptr; }
};
