/*
 * Blurs the input at a quarter of the screen size and adds the weighted result back over it. The
 * type object builds the shader programs once, and its effects index them by slot: 0 and 1 are the
 * vertical and horizontal blur, 2 the add, and the rest are faster forms of the blur. RenderEffect
 * runs either plain pairs of passes or, when reads fall on whole texels and the view covers the
 * textures, a route that folds neighbouring passes into one. Both routes end in mpBlurBuffer[1],
 * which the add pass reads.
 */
#include "graphics/PostEffect_Bloom.h"

#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/Texture.h"
#include "resources/GpuShaderManager.h"
#include "resources/Resources.h"
#include "system/PreprocessParser.h"
#include "system/String.h"

#include <algorithm>
#include <cmath>

namespace vyr
{
    namespace
    {
        // Ids given to GetVariableAsId when a program is built and used again by the setters while
        // drawing; both sides must use the same constant.
        constexpr int kVar_avRgbToIntensity = 0;
        constexpr int kVar_afBlurSize = 2;
        constexpr int kVar_afMaxU = 3;
        constexpr int kVar_afMaxV = 4;
        // Rows at each edge of the target whose second vertical pass reads clamped rows of the
        // first one: the nine-tap kernel's reach.
        constexpr int kVerticalEdgeRows = 4;
        // Compiled only as a probe for texel fetch support; no program is built from it.
        const char* const kTexelFetchCheckShader = "posteffect_bloom_texel_fetch_check_frag.glsl";

        // A missing buffer, attachment or texture gives null.
        iTexture* ColorTexture(iFrameBuffer* apBuffer)
        {
            iFrameBufferAttachment* pAttachment =
                apBuffer != nullptr ? apBuffer->GetColorAttachment(0) : nullptr;
            return pAttachment != nullptr ? pAttachment->ToTexture() : nullptr;
        }

        bool IsWhole(float afX)
        {
            // The finite test is needed because infinity equals its own floor.
            return std::isfinite(afX) && std::floor(afX) == afX;
        }
    } // namespace

    void cPostEffectParams_Bloom::CopyTo(iPostEffectParams* apDestParams)
    {
        // The name alone does not prove the class.
        cPostEffectParams_Bloom* pDest = dynamic_cast<cPostEffectParams_Bloom*>(apDestParams);
        if (pDest == nullptr)
            return;
        pDest->msName = msName;
        pDest->mvRgbToIntensity = mvRgbToIntensity;
        pDest->mfBlurSize = mfBlurSize;
        pDest->mlBlurIterations = mlBlurIterations;
    }

    void cPostEffectParams_Bloom::LoadFrom(iPostEffectParams* apSrcParams)
    {
        // An object of another class leaves the current values untouched.
        cPostEffectParams_Bloom* pSrc = dynamic_cast<cPostEffectParams_Bloom*>(apSrcParams);
        if (pSrc == nullptr)
            return;
        msName = pSrc->msName;
        mvRgbToIntensity = pSrc->mvRgbToIntensity;
        mfBlurSize = pSrc->mfBlurSize;
        mlBlurIterations = pSrc->mlBlurIterations;
    }

    cPostEffectType_Bloom::cPostEffectType_Bloom(cGraphics* apGraphics, cResources* apResources)
        : iPostEffectType("Bloom", apGraphics, apResources)
    {
        if (mpGraphics == nullptr)
            return;
        // Every blur program is the one shader with the names it defines.
        const struct
        {
            // Index into mpProgram. Slot 2 is absent here because BuildAddProgram fills it from
            // other shaders.
            int mlSlot;
            const char* msName;
            const char* msDefines[2];
        } vBlurPrograms[] = {
            {0, "BloomBlurVert", {nullptr, nullptr}},
            {1, "BloomBlurHor", {"BlurHorisontal", nullptr}},
            {3, "BloomBlurHorTwice", {"BlurHorisontalTwice", nullptr}},
            {4, "BloomBlurHorTwiceEdge", {"BlurHorisontalTwice", "EdgeClamped"}},
            {5, "BloomBlurVertPaired", {"BlurPairedRows", nullptr}},
            {6, "BloomBlurVertPairedTwice", {"BlurPairedRowsTwice", nullptr}},
            {7, "BloomBlurVertPairedTwiceEdge", {"BlurPairedRowsTwice", "EdgeClamped"}},
        };
        for (const auto& program : vBlurPrograms)
        {
            cParserVarContainer vars;
            for (const char* sDefine : program.msDefines)
            {
                // Unused places in the fixed pair of names are null.
                if (sDefine != nullptr)
                    vars.Add(sDefine, "");
            }
            mpProgram[program.mlSlot] = mpGraphics->CreateGpuProgramFromShaders(
                program.msName, "posteffect_bloom_blur_vtx.glsl", "posteffect_bloom_blur_frag.glsl",
                &vars);
        }
        // Slots 5 to 7 get no blur size: they are chosen only when it is exactly one.
        for (int i : {0, 1, 3, 4})
        {
            if (mpProgram[i] != nullptr)
                mpProgram[i]->GetVariableAsId("afBlurSize", kVar_afBlurSize);
        }
        if (mpProgram[4] != nullptr)
            mpProgram[4]->GetVariableAsId("afMaxU", kVar_afMaxU);
        if (mpProgram[7] != nullptr)
            mpProgram[7]->GetVariableAsId("afMaxV", kVar_afMaxV);

        cGpuShaderManager* pShaders =
            mpResources != nullptr ? mpResources->GetGpuShaderManager() : nullptr;
        mbCanFetchTexels =
            pShaders != nullptr &&
            pShaders->IsShaderSupported(kTexelFetchCheckShader, eGpuShaderType_Fragment);
        // If the texel fetch variant fails to build, the plain one is tried. Without fetch support
        // the first call has already built the plain one, so there is no second try.
        if (!BuildAddProgram(mbCanFetchTexels) && mbCanFetchTexels)
            BuildAddProgram(false);
    }

    // Can be called again to switch variants. A request for texel fetches without support is
    // refused before the old program is destroyed, so that program stays usable.
    bool cPostEffectType_Bloom::BuildAddProgram(bool abTexelFetch)
    {
        if (mpGraphics == nullptr || (abTexelFetch && !mbCanFetchTexels))
            return false;
        if (mpProgram[2] != nullptr)
            mpGraphics->DestroyGpuProgram(mpProgram[2]);
        cParserVarContainer addVars;
        addVars.Add("UseUv", "");
        addVars.Add("UseUvCoord1", "");
        if (abTexelFetch)
            addVars.Add("UseTexelFetch", "");
        mpProgram[2] = mpGraphics->CreateGpuProgramFromShaders(
            "BloomAdd", "deferred_base_vtx.glsl", "posteffect_bloom_add_frag.glsl", &addVars);
        // Records the variant that was really built, not the one asked for.
        mbAddFetchesTexels = abTexelFetch && mpProgram[2] != nullptr;
        if (mpProgram[2] == nullptr)
            return false;
        mpProgram[2]->GetVariableAsId("avRgbToIntensity", kVar_avRgbToIntensity);
        return true;
    }

    // The parameters are not applied here; they reach the effect through SetParams.
    iPostEffect* cPostEffectType_Bloom::CreatePostEffect(iPostEffectParams* apParams)
    {
        (void)apParams;
        return new cPostEffect_Bloom(mpGraphics, mpResources, this);
    }

    // Sets up two pairs of quarter-size buffers: shared temporary ones, and point-filtered ones
    // that this effect creates and destroys itself. apType must be a cPostEffectType_Bloom, as the
    // cast is unchecked. Failure to create the point buffers is not fatal, since the blur then
    // runs on the temporary ones.
    cPostEffect_Bloom::cPostEffect_Bloom(cGraphics* apGraphics, cResources* apResources,
                                         iPostEffectType* apType)
        : iPostEffect(apGraphics, apResources, apType),
          mpBloomType(static_cast<cPostEffectType_Bloom*>(apType))
    {
        if (mpGraphics == nullptr || mpLowLevelGraphics == nullptr)
            return;
        const cVector2l vScreen = mpLowLevelGraphics->GetScreenSizeInt();
        const cVector2l vBlurSize(vScreen.x / 4, vScreen.y / 4);
        for (int i = 0; i < 2; ++i)
        {
            mpBlurBuffer[i] = mpGraphics->GetTempFrameBuffer(vBlurSize, ePixelFormat_RGBA, i);
            mpBlurTexture[i] = ColorTexture(mpBlurBuffer[i]);

            iTexture* pTexture =
                mpGraphics->CreateTexture("BloomPointBlurTexture" + cString::ToString(i, 0),
                                          eTextureType_Rect, eTextureUsage_RenderTarget);
            if (pTexture == nullptr)
                continue;
            if (!pTexture->CreateFromRawData(cVector3l(vBlurSize.x, vBlurSize.y, 0),
                                             ePixelFormat_RGBA, nullptr))
            {
                DestroyAndClear(mpGraphics, pTexture);
                continue;
            }
            // The joined passes rely on both settings: nearest reads return single texels, and
            // reads past the border repeat the edge texel.
            pTexture->SetWrapSTR(eTextureWrap_ClampToEdge);
            pTexture->SetFilter(eTextureFilter_Nearest);
            iFrameBuffer* pBuffer =
                mpGraphics->CreateFrameBuffer("BloomPointBlurBuffer" + cString::ToString(i, 0));
            if (pBuffer != nullptr)
            {
                pBuffer->SetTexture2D(0, pTexture, 0);
                if (!pBuffer->CompileAndValidate())
                    DestroyAndClear(mpGraphics, pBuffer);
            }
            // Covers a failed creation and a failed validation alike, which relies on
            // DestroyAndClear resetting pBuffer.
            if (pBuffer == nullptr)
            {
                DestroyAndClear(mpGraphics, pTexture);
                continue;
            }
            // Stored only once both halves are complete, so a non-null point texture implies a
            // valid buffer; BlurReadsTexelCentres tests just the textures.
            mpPointBuffer[i] = pBuffer;
            mpPointTexture[i] = pTexture;
        }
    }

    cPostEffect_Bloom::~cPostEffect_Bloom()
    {
        if (mpGraphics == nullptr)
            return;
        for (int i = 0; i < 2; ++i)
        {
            // The frame buffer goes before the texture attached to it. The blur buffers are not
            // destroyed here, as they came from GetTempFrameBuffer.
            DestroyAndClear(mpGraphics, mpPointBuffer[i]);
            DestroyAndClear(mpGraphics, mpPointTexture[i]);
        }
    }

    // Tells whether the blur may use the point-filtered buffers. On a 1920 wide screen with 480
    // wide buffers, a view 960 wide scales to 240 texels and passes, while one 958 wide scales to
    // 239.5 and fails. A fractional blur size fails too, as its taps would land between texels.
    bool cPostEffect_Bloom::BlurReadsTexelCentres()
    {
        if (mpPointTexture[0] == nullptr || mpPointTexture[1] == nullptr ||
            !IsWhole(mParams.mfBlurSize))
            return false;
        // The blur quads cover whole texels of the quarter-size area only when the viewport's
        // area scales to whole texels; otherwise the rounded viewport and the UVs part.
        cVector2f vPos, vSize;
        GetTextureUvPosAndSize(
            cVector2f((float)mpPointTexture[0]->GetWidth(), (float)mpPointTexture[0]->GetHeight()),
            vPos, vSize);
        return IsWhole(vPos.x) && IsWhole(vPos.y) && IsWhole(vSize.x) && IsWhole(vSize.y);
    }

    iTexture* cPostEffect_Bloom::RenderEffect(iTexture* apInputTexture,
                                              iFrameBuffer* apOutputFrameBuffer)
    {
        // A projection of one by one lets a quad of size (1, 1) at the origin fill the view.
        mpCurrentComposite->SetFlatProjection(cVector2f(1, 1), -100, 100);
        mpCurrentComposite->SetBlendMode(eMaterialBlendMode_None);
        mpCurrentComposite->SetChannelMode(eMaterialChannelMode_RGBA);

        // Set once for all passes; the slots must match those that registered afBlurSize in the
        // type's constructor.
        for (int i : {0, 1, 3, 4})
        {
            if (mpBloomType->mpProgram[i] != nullptr)
                mpBloomType->mpProgram[i]->SetFloat(kVar_afBlurSize, mParams.mfBlurSize);
        }

        // Every pass pair but the first starts from the last pair's result; only the very
        // last pass writes the bilinear buffer the add pass scales up.
        const bool bPoint = BlurReadsTexelCentres();
        // An iteration count of one or less, even a negative one, still gives one pair.
        const int lPairs = mParams.mlBlurIterations > 1 ? mParams.mlBlurIterations : 1;
        if (lPairs >= 2 && bPoint && CanJoinLastHorizontalPasses())
        {
            RenderJoinedBlur(apInputTexture, lPairs);
        }
        else
        {
            iTexture* pSource = apInputTexture;
            for (int lPair = 0; lPair < lPairs; ++lPair)
            {
                const bool bLast = lPair == lPairs - 1;
                // With three pairs on point buffers the targets are point 0, point 1, point 0,
                // point 1, point 0, blur 1. Without them the two blur buffers simply alternate.
                iFrameBuffer* pMiddle = bPoint ? mpPointBuffer[0] : mpBlurBuffer[0];
                iFrameBuffer* pEnd = bPoint && !bLast ? mpPointBuffer[1] : mpBlurBuffer[1];
                // Only the first pass reads the full input, so only it can use the paired-rows
                // program.
                RenderBlurPass(lPair == 0 ? FirstPassProgram(apInputTexture) : 0, pSource, pMiddle);
                RenderBlurPass(1, ColorTexture(pMiddle), pEnd);
                pSource = ColorTexture(pEnd);
            }
        }

        // Has to follow the blur passes, which bind their own targets. It also tells Render that
        // no extra copy is needed.
        SetFinalFrameBuffer(apOutputFrameBuffer);
        mpCurrentComposite->SetTexture(eBloomAddUnit_Blur, mpBlurTexture[1]);
        mpCurrentComposite->SetTexture(eBloomAddUnit_Diffuse, apInputTexture);
        iGpuProgram* pAdd = mpBloomType->mpProgram[2];
        mpCurrentComposite->SetProgram(pAdd);
        if (pAdd != nullptr)
        {
            pAdd->SetVec3f(kVar_avRgbToIntensity, mParams.mvRgbToIntensity.x,
                           mParams.mvRgbToIntensity.y, mParams.mvRgbToIntensity.z);
            // The blur texture comes first to match its unit; the two textures get separate UV
            // ranges because their sizes differ.
            DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), mpBlurTexture[1], apInputTexture, true);
        }
        return ColorTexture(apOutputFrameBuffer);
    }

    bool cPostEffect_Bloom::ViewCoversWholeTexture(iTexture* apTexture)
    {
        if (apTexture == nullptr)
            return false;
        const cVector2f vTexSize((float)apTexture->GetWidth(), (float)apTexture->GetHeight());
        cVector2f vPos, vSize;
        GetTextureUvPosAndSize(vTexSize, vPos, vSize);
        // Exact comparison works here: a target of the screen's size at the origin gives a ratio
        // of exactly one and an offset of zero.
        return vPos.x == 0 && vPos.y == 0 && vSize.x == vTexSize.x && vSize.y == vTexSize.y;
    }

    bool cPostEffect_Bloom::CanJoinLastHorizontalPasses()
    {
        // The clamp the joined pass copies is the one at the texture's edges: the view must
        // cover the whole of it.
        return mpBloomType->mpProgram[3] != nullptr && mpBloomType->mpProgram[4] != nullptr &&
               ViewCoversWholeTexture(mpPointTexture[1]);
    }

    // Returns slot 5 when the input's rows can be read in pairs, otherwise the general slot 0. An
    // input of 1920x1080 over point buffers of 480x270 qualifies. With a 1366 wide screen the
    // buffers are 341 wide, and four times that is 1364, so a 1366 wide input does not.
    int cPostEffect_Bloom::FirstPassProgram(iTexture* apInputTexture)
    {
        // Only a step of one over an input four times the point buffers' size, both seen
        // whole, puts every tap of the first pass between two rows of the input.
        if (mpBloomType->mpProgram[5] == nullptr || mParams.mfBlurSize != 1.0f ||
            !BlurReadsTexelCentres() || !ViewCoversWholeTexture(mpPointTexture[0]) ||
            !ViewCoversWholeTexture(apInputTexture))
            return 0;
        return apInputTexture->GetWidth() == 4 * mpPointTexture[0]->GetWidth() &&
                       apInputTexture->GetHeight() == 4 * mpPointTexture[0]->GetHeight()
                   ? 5
                   : 0;
    }

    // Needs at least two pairs, and the caller must have checked BlurReadsTexelCentres and
    // CanJoinLastHorizontalPasses. Writing V and H for the passes, two pairs run as V, V, HH and
    // three as V, H, V, V, HH, where HH is the joined pass.
    void cPostEffect_Bloom::RenderJoinedBlur(iTexture* apInputTexture, int alPairs)
    {
        // Separable passes commute, so the last pair's vertical pass runs before the pair
        // before it's horizontal one, and those two horizontal passes run as one: one render
        // target switch less, each a wait for the rasterizer.
        iTexture* pSource = apInputTexture;
        int lNext = 0;
        // Draws into one point buffer and makes it the next source, then switches to the other, so
        // a pass does not read its own target.
        auto Pass = [&](int alProgram)
        {
            RenderBlurPass(alProgram, pSource, mpPointBuffer[lNext]);
            pSource = mpPointTexture[lNext];
            lNext = 1 - lNext;
        };
        if (CanJoinFirstVerticalPasses(apInputTexture, alPairs))
        {
            RenderJoinedFirstVerticalPasses(apInputTexture, mpPointBuffer[0]);
            pSource = mpPointTexture[0];
            lNext = 1;
        }
        else
        {
            const int lFirst = FirstPassProgram(apInputTexture);
            for (int lPair = 0; lPair < alPairs - 2; ++lPair)
            {
                Pass(lPair == 0 ? lFirst : 0);
                Pass(1);
            }
            // With two pairs the loop above does not run, so this is the first pass and must take
            // the program chosen for the input.
            Pass(alPairs == 2 ? lFirst : 0);
            Pass(0);
        }

        // The joined pass writes the bilinear buffer directly, because the add pass enlarges it.
        SetFrameBuffer(mpBlurBuffer[1]);
        mpCurrentComposite->SetTexture(eBloomBlurUnit_Diffuse, pSource);
        const float fW = (float)pSource->GetWidth();
        const float fH = (float)pSource->GetHeight();
        // Columns whose reads of the first pass's result stay inside the texture take the
        // seventeen-tap kernel; the edge strips take the clamped reads.
        const float fEdge = std::min(4.0f * mParams.mfBlurSize, fW * 0.5f);
        auto Strip = [&](int alProgram, float afFrom, float afTo)
        {
            // Drops empty strips: the centre one when the edges meet, or the edge ones when the
            // blur size is zero.
            if (afTo <= afFrom)
                return;
            iGpuProgram* pProgram = mpBloomType->mpProgram[alProgram];
            mpCurrentComposite->SetProgram(pProgram);
            // Goes to the composite directly because the DrawQuad helper always spans the whole
            // view. Positions are fractions of the width, while the UVs are in texels.
            mpCurrentComposite->DrawQuad(cVector3f(afFrom / fW, 0, 0),
                                         cVector2f((afTo - afFrom) / fW, 1), cVector2f(afFrom, 0),
                                         cVector2f(afTo, fH), true, cColor(1, 1));
        };
        // The centre of the last column, 479.5 for a width of 480.
        mpBloomType->mpProgram[4]->SetFloat(kVar_afMaxU, fW - 0.5f);
        Strip(3, fEdge, fW - fEdge);
        Strip(4, 0, fEdge);
        Strip(4, fW - fEdge, fW);
    }

    // The height must exceed eight rows, or the centre strip between the two edges would be empty;
    // the vertical strips have no test for that. A result of 5 from FirstPassProgram also
    // guarantees that the textures exist and that the blur size is one.
    bool cPostEffect_Bloom::CanJoinFirstVerticalPasses(iTexture* apInputTexture, int alPairs)
    {
        // With two pairs the joined horizontal pass follows the first two vertical ones at
        // once; both run as one where the first reads the input's rows in pairs.
        return alPairs == 2 && mpBloomType->mpProgram[6] != nullptr &&
               mpBloomType->mpProgram[7] != nullptr && FirstPassProgram(apInputTexture) == 5 &&
               mpPointTexture[0]->GetHeight() > 2 * kVerticalEdgeRows;
    }

    void cPostEffect_Bloom::RenderJoinedFirstVerticalPasses(iTexture* apInputTexture,
                                                            iFrameBuffer* apTarget)
    {
        // One render target and one wait for the rasterizer less: the buffer between the two
        // passes is left out, its rows computed where the second pass reads them.
        SetFrameBuffer(apTarget);
        mpCurrentComposite->SetTexture(eBloomBlurUnit_Diffuse, apInputTexture);
        const float fH = (float)mpPointTexture[0]->GetHeight();
        const float fInW = (float)apInputTexture->GetWidth();
        const float fInH = (float)apInputTexture->GetHeight();
        // The reach is a fixed four rows, not scaled by the blur size as in the horizontal pass,
        // because this path runs only with a size of one.
        const float fEdge = (float)kVerticalEdgeRows;
        // Rows afFrom to afTo of the target, counted from its first row in the texture.
        auto Strip = [&](int alProgram, float afFrom, float afTo)
        {
            mpCurrentComposite->SetProgram(mpBloomType->mpProgram[alProgram]);
            // Quad y runs against the texture's rows, hence the subtraction. For a height of 270
            // and an input of 1080, rows 0 to 4 are drawn from y 266/270 with height 4/270 and
            // read input rows 0 to 16.
            mpCurrentComposite->DrawQuad(cVector3f(0, 1 - afTo / fH, 0),
                                         cVector2f(1, (afTo - afFrom) / fH),
                                         cVector2f(0, afFrom * fInH / fH),
                                         cVector2f(fInW, afTo * fInH / fH), true, cColor(1, 1));
        };
        // The centre of the last row of the left-out buffer, 269.5 for a height of 270.
        mpBloomType->mpProgram[7]->SetFloat(kVar_afMaxV, fH - 0.5f);
        // For a height of 270 the three strips cover rows 4 to 266, 0 to 4 and 266 to 270, so no
        // row is drawn twice or missed.
        Strip(6, fEdge, fH - fEdge);
        Strip(7, 0, fEdge);
        Strip(7, fH - fEdge, fH);
    }

    // Draws the source's visible part over the target's. When the source is the full-size input,
    // the same draw also shrinks it to the target's size.
    void cPostEffect_Bloom::RenderBlurPass(int alProgram, iTexture* apSource,
                                           iFrameBuffer* apTarget)
    {
        SetFrameBuffer(apTarget);
        iGpuProgram* pProgram = mpBloomType->mpProgram[alProgram];
        mpCurrentComposite->SetProgram(pProgram);
        mpCurrentComposite->SetTexture(eBloomBlurUnit_Diffuse, apSource);
        // Without a program the target and texture are still bound, but nothing is drawn.
        if (pProgram != nullptr)
            DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), apSource, true);
    }
} // namespace vyr
