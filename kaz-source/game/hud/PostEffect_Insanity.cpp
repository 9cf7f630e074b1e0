/*
 * Draws a full-screen distortion pass whose waves come from a ring of three amplitude maps, with a
 * zoom picture bound beside them. The constructor loads the shader and the textures, Update moves
 * the wave clock and the position in the ring, and RenderEffect turns both into shader inputs. The
 * whole part of the position picks the two neighbouring maps and its fraction goes to the shader.
 * The strengths and the wave speed are public fields that are only read here, so they must be set
 * from outside.
 */
#include "hud/PostEffect_Insanity.h"

#include <cmath>
#include <string>

#include "graphics/ShaderTextureUnits.h"
#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/Texture.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "system/PreprocessParser.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    enum
    {
        // These ids are also the indices into kVarNames, so both lists must keep the same order
        // and length. The registration loop in the constructor runs over the same six entries.
        kVar_afAlpha,
        kVar_afT,
        kVar_avScreenSize,
        kVar_afAmpT,
        kVar_afWaveAlpha,
        kVar_afZoomAlpha,
    };
    const char* const kVarNames[] = {"afAlpha", "afT",         "avScreenSize",
                                     "afAmpT",  "afWaveAlpha", "afZoomAlpha"};
    const int kAmpMapCount = 3;
    // Amplitude maps per second.
    const float kAmpMapSpeed = 0.15f;
} // namespace

cKazPostEffect_Insanity::cKazPostEffect_Insanity(cGraphics* apGraphics, cResources* apResources)
    : iKazPostEffect(apGraphics, apResources)
{
    if (mpGraphics)
    {
        cParserVarContainer vars;
        vars.Add("UseUv", "");
        mpProgram = mpGraphics->CreateGpuProgramFromShaders("KazInsanity", "deferred_base_vtx.glsl",
                                                            "posteffect_insanity_frag.glsl", &vars);
        if (mpProgram)
            for (int i = 0; i < 6; ++i)
                mpProgram->GetVariableAsId(kVarNames[i], i);
    }

    mvAmpMaps.resize(kAmpMapCount, nullptr);
    if (mpResources)
    {
        cTextureManager* pTextures = mpResources->GetTextureManager();
        for (int i = 0; i < kAmpMapCount; ++i)
            mvAmpMaps[i] = pTextures->Create2D("posteffect_insanity_ampmap" + std::to_string(i),
                                               false, eTextureType_2D, eTextureUsage_Normal, 0);
        mpZoomTexture = pTextures->Create2D("posteffect_insanity_zoom.jpg", false, eTextureType_2D,
                                            eTextureUsage_Normal, 0);
    }
}

cKazPostEffect_Insanity::~cKazPostEffect_Insanity()
{
    mvAmpMaps.clear();
}

void cKazPostEffect_Insanity::Update(float afTimeStep)
{
    // The speed scales the step and not the total, so a change of speed alters the pace without
    // making the waves jump.
    mfWaveT += afTimeStep * mfWaveSpeed;
    mfAmpMapPos += afTimeStep * kAmpMapSpeed;
    // One subtraction is enough because a step would have to last 20 seconds to cross all three
    // maps at 0.15 maps per second. Example: 2.95 plus a one-second step gives 3.10, which wraps
    // to 0.10 and keeps the fraction.
    if (mfAmpMapPos >= (float)mvAmpMaps.size())
        mfAmpMapPos -= (float)mvAmpMaps.size();
}

int cKazPostEffect_Insanity::GetAmpMapIndex() const
{
    return (int)mfAmpMapPos;
}

int cKazPostEffect_Insanity::GetNextAmpMapIndex() const
{
    // At position 2.4 the current map is 2 and the sum truncates to 3, which is past the end, so
    // the next map is 0.
    const int lNext = (int)(mfAmpMapPos + 1);
    return lNext < (int)mvAmpMaps.size() ? lNext : 0;
}

iTexture* cKazPostEffect_Insanity::RenderEffect(iTexture* apInputTexture,
                                                iFrameBuffer* apOutputFrameBuffer)
{
    mpCurrentComposite->SetFlatProjection(cVector2f(1, 1), -100, 100);
    mpCurrentComposite->SetBlendMode(eMaterialBlendMode_None);
    mpCurrentComposite->SetChannelMode(eMaterialChannelMode_RGBA);

    SetFinalFrameBuffer(apOutputFrameBuffer);

    const int lMap = GetAmpMapIndex();
    mpCurrentComposite->SetTexture(eInsanityUnit_Screen, apInputTexture);
    mpCurrentComposite->SetTexture(eInsanityUnit_AmpMap0, lMap >= 0 && lMap < (int)mvAmpMaps.size()
                                                              ? mvAmpMaps[lMap]
                                                              : nullptr);
    mpCurrentComposite->SetTexture(eInsanityUnit_AmpMap1,
                                   mvAmpMaps.empty() ? nullptr : mvAmpMaps[GetNextAmpMapIndex()]);
    mpCurrentComposite->SetTexture(eInsanityUnit_Zoom, mpZoomTexture);

    mpCurrentComposite->SetProgram(mpProgram);
    if (mpProgram)
    {
        const cVector2f vScreen = mpLowLevelGraphics->GetScreenSizeFloat();
        mpProgram->SetFloat(kVar_afAlpha, 1.0f);
        mpProgram->SetFloat(kVar_afT, mfWaveT);
        mpProgram->SetVec2f(kVar_avScreenSize, vScreen.x, vScreen.y);
        // Only the fraction is passed: position 2.4 gives 0.4 between map 2 and map 0.
        mpProgram->SetFloat(kVar_afAmpT, mfAmpMapPos - std::floor(mfAmpMapPos));
        mpProgram->SetFloat(kVar_afWaveAlpha, mfWaveAlpha);
        mpProgram->SetFloat(kVar_afZoomAlpha, mfZoomAlpha);
    }

    DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), apInputTexture, true);
    // The extra textures are taken off their units again so that they don't stay bound for later
    // passes.
    mpCurrentComposite->SetTextureRange(nullptr, 1, 7);

    iFrameBufferAttachment* pAttachment =
        apOutputFrameBuffer != nullptr ? apOutputFrameBuffer->GetColorAttachment(0) : nullptr;
    // The result is the colour texture just drawn to. With no output frame buffer there is no such
    // texture, and the caller gets null.
    return pAttachment != nullptr ? pAttachment->ToTexture() : nullptr;
}
