#pragma once
// Distorts the screen with waves read from three cycling amplitude maps and blends in a zoomed
// picture. The player's sanity sets how strong both are.
#include <vector>

#include "hud/PostEffect.h"

namespace vyr
{
    class iGpuProgram;
    class iTexture;
} // namespace vyr

class cKazPostEffect_Insanity : public iKazPostEffect
{
public:
    cKazPostEffect_Insanity(vyr::cGraphics* apGraphics, vyr::cResources* apResources);
    ~cKazPostEffect_Insanity() override;

    void Update(float afTimeStep) override;

    // The maps on units 1 and 2 for the current position; the last is followed by the first.
    int GetAmpMapIndex() const;
    int GetNextAmpMapIndex() const;

    vyr::iGpuProgram* mpProgram = nullptr;
    std::vector<vyr::iTexture*> mvAmpMaps;
    vyr::iTexture* mpZoomTexture = nullptr;

    float mfWaveT = 0;
    // In [0, number of maps).
    float mfAmpMapPos = 0;
    float mfWaveAlpha = 0;
    float mfZoomAlpha = 0;
    float mfWaveSpeed = 0;

protected:
    vyr::iTexture* RenderEffect(vyr::iTexture* apInputTexture,
                                vyr::iFrameBuffer* apOutputFrameBuffer) override;
};
