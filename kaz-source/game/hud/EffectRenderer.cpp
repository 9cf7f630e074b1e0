/*
 * Draws additive overlays and the blurred outline band through the deferred renderer during the
 * translucent pass. The constructor fetches the buffers and programs once, other code fills three
 * lists, and RenderTrans turns the lists into draw calls while Update moves only the pulse of the
 * flash. Flash and glow share DrawGlowList; the outline goes through a stencil mask, an enlarged
 * band, two rounds of blur and an additive composite, in that order, because the later steps read
 * the stencil or texture left by the earlier ones. The lists hold raw pointers, so a renderable
 * has to leave them before it is destroyed.
 */
#include "hud/EffectRenderer.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/ShaderTextureUnits.h"
#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/Renderable.h"
#include "graphics/RendererDeferred.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "system/PreprocessParser.h"

using namespace vyr;

namespace
{
    // SetupPrograms ties these ids to shader variable names, and the draw code then sets values by
    // id. The flash and glow programs both use id 1 for afColorMul, which lets DrawGlowList drive
    // either of them.
    const int kVar_afColorMul = 1;
    const int kVar_afBlurSize = 0;

    cGraphics* Graphics()
    {
        return gpBase->mpEngine->GetGraphics();
    }

    // Passes null along at each step, so a missing buffer or attachment ends as a null texture
    // instead of a crash in SetupBuffers.
    iTexture* AttachmentTexture(iFrameBuffer* apBuffer)
    {
        iFrameBufferAttachment* pAttachment = apBuffer ? apBuffer->GetColorAttachment(0) : nullptr;
        return pAttachment ? pAttachment->ToTexture() : nullptr;
    }

    // Null means no material or no texture of that type. RenderOutline relies on this to choose
    // between the solid and the alpha program.
    iTexture* MaterialTexture(iRenderable* apObject, eMaterialTexture aType)
    {
        cMaterial* pMaterial = apObject->GetMaterial();
        return pMaterial ? pMaterial->GetTexture(aType) : nullptr;
    }

    // Each option becomes a preprocessor variable with an empty value, so one pair of shader files
    // can give several variants. An empty list builds the plain variant.
    iGpuProgram* CreateProgram(cGraphics* apGraphics, const tString& asName, const tString& asVtx,
                               const tString& asFrag, std::initializer_list<const char*> alOptions)
    {
        cParserVarContainer vars;
        for (const char* sOption : alOptions)
            vars.Add(sOption, "");
        return apGraphics->CreateGpuProgramFromShaders(asName, asVtx, asFrag, &vars);
    }
} // namespace

cKazEffectRenderer::cKazEffectRenderer() : iKazUpdateable("KazEffectRenderer")
{
    // Reset comes last and touches only the lists, so the buffers and programs made here survive
    // later resets.
    SetupBuffers();
    SetupPrograms();
    Reset();
}

// Only the pointers are dropped; the renderables are not owned and are not deleted here.
cKazEffectRenderer::~cKazEffectRenderer()
{
    mvFlashObjects.clear();
    mvEnemyGlowObjects.clear();
    mvOutlineObjects.clear();
}

void cKazEffectRenderer::SetupBuffers()
{
    cGraphics* pGraphics = Graphics();
    // Leaving early keeps the pointers at null, and RenderOutline then stops at its first check.
    if (pGraphics == nullptr || pGraphics->GetLowLevel() == nullptr)
        return;
    cRendererDeferred* pDeferred =
        static_cast<cRendererDeferred*>(pGraphics->GetRenderer(eRenderer_Deferred));
    const cVector2l vScreen = pGraphics->GetLowLevel()->GetScreenSizeInt();

    if (pDeferred)
        mpAccumBuffer = pDeferred->GetAccumulationFrameBuffer();
    // The outline colour lives in a temporary buffer's texture. mpOutlineBuffer wraps that same
    // texture, so that it can be paired with another depth and stencil buffer.
    mpOutlineTexture =
        AttachmentTexture(pGraphics->GetTempFrameBuffer(vScreen, ePixelFormat_RGBA, 0));
    mpOutlineBuffer = pGraphics->CreateFrameBuffer("OutlineColor");
    if (mpOutlineBuffer)
    {
        mpOutlineBuffer->SetTexture2D(0, mpOutlineTexture, 0);
        // Sharing the deferred renderer's depth lets the mask be tested against the scene, so
        // objects behind walls leave no silhouette.
        if (pDeferred)
            mpOutlineBuffer->SetDepthStencilBuffer(pDeferred->GetDepthStencilBuffer());
        mpOutlineBuffer->CompileAndValidate();
    }

    // Integer division drops the remainder: with a divisor of 4, 1920x1080 gives 480x270 and a
    // width of 1366 gives 341.
    const cVector2l vBlurSize(vScreen.x / mlBlurSizeDiv, vScreen.y / mlBlurSizeDiv);
    for (int i = 0; i < 2; ++i)
    {
        // The index asks for two separate buffers of one size, because each blur pass reads one
        // while it writes the other.
        mpBlurBuffer[i] = pGraphics->GetTempFrameBuffer(vBlurSize, ePixelFormat_RGBA, i);
        if (mpBlurBuffer[i])
            mpBlurTexture[i] = AttachmentTexture(mpBlurBuffer[i]);
    }
}

void cKazEffectRenderer::SetupPrograms()
{
    cGraphics* pGraphics = Graphics();
    if (pGraphics == nullptr || pGraphics->GetLowLevel() == nullptr)
        return;
    mpFlashProgram = CreateProgram(pGraphics, "GameOutline", "deferred_base_vtx.glsl",
                                   "game_object_flash_frag.glsl", {"UseUv", "UseNormals"});
    // The id must be bound before DrawGlowList calls SetFloat with it.
    if (mpFlashProgram)
        mpFlashProgram->GetVariableAsId("afColorMul", kVar_afColorMul);
    mpEnemyGlowProgram =
        CreateProgram(pGraphics, "EnemyGlow", "deferred_base_vtx.glsl",
                      "game_enemy_darkness_glow_frag.glsl", {"UseUv", "UseNormals"});
    if (mpEnemyGlowProgram)
        mpEnemyGlowProgram->GetVariableAsId("afColorMul", kVar_afColorMul);
    // Index 0 is for objects without an alpha texture and index 1 for those with one;
    // RenderOutline picks by the same rule.
    mpOutlineProgram[0] = CreateProgram(pGraphics, "GameOutline", "game_outline_vtx.glsl",
                                        "game_outline_frag.glsl", {});
    mpOutlineProgram[1] = CreateProgram(pGraphics, "GameOutline", "game_outline_vtx.glsl",
                                        "game_outline_frag.glsl", {"UseAlpha"});
    mpMaskProgram = CreateProgram(pGraphics, "GameOutline", "deferred_base_vtx.glsl",
                                  "deferred_base_frag.glsl", {});
    // RenderOutline puts the object's alpha texture, not its diffuse texture, into unit 0 for this
    // variant.
    mpMaskAlphaProgram = CreateProgram(pGraphics, "GameOutline", "deferred_base_vtx.glsl",
                                       "deferred_base_frag.glsl", {"UseUv", "UseDiffuse"});
    // RenderBlur runs index 0 first and index 1, the horizontal variant, second.
    mpBlurProgram[0] = CreateProgram(pGraphics, "BloomBlur", "posteffect_bloom_blur_vtx.glsl",
                                     "posteffect_bloom_blur_frag.glsl", {});
    mpBlurProgram[1] = CreateProgram(pGraphics, "BloomBlur", "posteffect_bloom_blur_vtx.glsl",
                                     "posteffect_bloom_blur_frag.glsl", {"BlurHorisontal"});
    for (iGpuProgram* pBlur : mpBlurProgram)
        if (pBlur)
            pBlur->GetVariableAsId("afBlurSize", kVar_afBlurSize);
}

void cKazEffectRenderer::Update(float afTimeStep)
{
    mfFlashOscAlpha += afTimeStep * mfFlashOscSpeed;
    // The sign of the speed decides which limit is tested, so the up speed must stay positive and
    // the down speed negative for the pulse to turn at both ends.
    if (mfFlashOscSpeed > 0 && mfFlashOscAlpha >= mfFlashOscMax)
    {
        mfFlashOscAlpha = mfFlashOscMax;
        mfFlashOscSpeed = mfFlashOscDownSpeed;
    }
    else if (mfFlashOscSpeed <= 0 && mfFlashOscAlpha <= mfFlashOscMin)
    {
        mfFlashOscAlpha = mfFlashOscMin;
        mfFlashOscSpeed = mfFlashOscUpSpeed;
    }
}

// Clears all three lists but leaves the pulse where it is.
void cKazEffectRenderer::Reset()
{
    mvOutlineObjects.clear();
    ClearRenderLists();
}

// Duplicates are not filtered: an object added twice is drawn by both entries, and as the blending
// is additive it comes out brighter.
void cKazEffectRenderer::AddFlashObject(iRenderable* apObject, float afAlpha)
{
    mvFlashObjects.push_back(cGlowObject(apObject, afAlpha));
}

void cKazEffectRenderer::AddEnemyGlow(iRenderable* apObject, float afAlpha)
{
    mvEnemyGlowObjects.push_back(cGlowObject(apObject, afAlpha));
}

void cKazEffectRenderer::ClearRenderLists()
{
    mvFlashObjects.clear();
    mvEnemyGlowObjects.clear();
}

void cKazEffectRenderer::RenderSolid(cRendererCallbackFunctions*) {}

void cKazEffectRenderer::RenderTrans(cRendererCallbackFunctions*)
{
    cGraphics* pGraphics = Graphics();
    // The callback's device is the deferred renderer's; its state functions do the drawing.
    iRenderer* pRenderer = pGraphics ? pGraphics->GetRenderer(eRenderer_Deferred) : nullptr;
    // The frustum is needed for culling and for the model matrices, so nothing can be drawn
    // without one.
    if (pRenderer == nullptr || pRenderer->GetCurrentFrustum() == nullptr)
        return;
    RenderFlashObjects(pRenderer);
    RenderEnemyGlow(pRenderer);
    // Reflections get the flash and glow but no outline. Missing settings count as a normal view.
    cRenderSettings* pSettings = pRenderer->GetCurrentSettings();
    if (pSettings == nullptr || !pSettings->mbIsReflection)
        RenderOutline(pRenderer);
}

//------------------------------------------------------------------
// Flash and glow

namespace
{
    // Draws the objects again over their own pixels. The Equal depth test passes only where the
    // stored depth matches, so the objects must already be in the depth buffer, and hidden parts
    // add nothing.
    void DrawGlowList(iRenderer* apRenderer, iGpuProgram* apProgram,
                      const std::vector<cGlowObject>& avObjects, float afMul, int alDraws)
    {
        apRenderer->SetDepthTest(true);
        apRenderer->SetDepthTestFunc(eDepthTestFunc_Equal);
        apRenderer->SetDepthWrite(false);
        apRenderer->SetBlendMode(eMaterialBlendMode_Add);
        apRenderer->SetAlphaMode(eMaterialAlphaMode_Solid);
        apRenderer->SetChannelMode(eMaterialChannelMode_RGBA);
        apRenderer->SetProgram(apProgram);

        cFrustum* pFrustum = apRenderer->GetCurrentFrustum();
        for (const cGlowObject& glow : avObjects)
        {
            iRenderable* pObject = glow.mpObject;
            if (!pObject->CollidesWithFrustum(pFrustum))
                continue;
            // The program was bound above, before its variable is set. The strength is the list's
            // factor times the object's own alpha, for example 0.75 * 0.8 = 0.6.
            apProgram->SetFloat(kVar_afColorMul, afMul * glow.mfAlpha);
            apRenderer->SetTexture(eGameFlashUnit_Diffuse,
                                   MaterialTexture(pObject, eMaterialTexture_Diffuse));
            apRenderer->SetVertexBuffer(pObject->GetVertexBuffer());
            apRenderer->SetMatrix(pObject->GetModelMatrix(pFrustum));
            // With additive blending each repeated draw adds the same amount again, so two draws
            // at 0.6 add 1.2 in total.
            for (int i = 0; i < alDraws; ++i)
                apRenderer->DrawCurrent();
        }

        apRenderer->SetTexture(0, nullptr);
        apRenderer->SetProgram(nullptr);
        // RenderOutline runs later in the same pass and does not set the depth function itself.
        // Left at Equal, its enlarged band would fail nearly everywhere.
        apRenderer->SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
    }
} // namespace

// Maps the pulse from 0..1 to 0.5..1, so a flashing object dims to half strength but does not go
// dark.
void cKazEffectRenderer::RenderFlashObjects(iRenderer* apRenderer)
{
    if (mvFlashObjects.empty() || mpFlashProgram == nullptr)
        return;
    // Drawn twice: the additive glow counts double.
    DrawGlowList(apRenderer, mpFlashProgram, mvFlashObjects, 0.5f + 0.5f * mfFlashOscAlpha, 2);
}

// Enemy glow has no pulse: the factor is 1 and each object is drawn once, so only its own alpha
// sets the strength.
void cKazEffectRenderer::RenderEnemyGlow(iRenderer* apRenderer)
{
    if (mvEnemyGlowObjects.empty() || mpEnemyGlowProgram == nullptr)
        return;
    DrawGlowList(apRenderer, mpEnemyGlowProgram, mvEnemyGlowObjects, 1, 1);
}

//------------------------------------------------------------------
// Outline

void cKazEffectRenderer::RenderOutline(iRenderer* apRenderer)
{
    if (mvOutlineObjects.empty() || mpOutlineBuffer == nullptr || mpAccumBuffer == nullptr)
        return;
    const cVector2l vScreen = apRenderer->GetLowLevelGraphics()->GetScreenSizeInt();
    cFrustum* pFrustum = apRenderer->GetCurrentFrustum();

    std::vector<iRenderable*> vVisible;
    // The box starts inside out, so the first object replaces both corners: one reaching from 2 to
    // 3 on an axis gives exactly 2 and 3 there.
    cVector3f vMin(100000), vMax(-100000);
    for (iRenderable* pObject : mvOutlineObjects)
    {
        if (!pObject->CollidesWithFrustum(pFrustum))
            continue;
        // The mask and the band both walk this list, so they cover the same objects, and the box
        // holds just those.
        vVisible.push_back(pObject);
        cBoundingVolume* pBV = pObject->GetBoundingVolume();
        cMath::ExpandAABB(vMin, vMax, pBV->GetMin(), pBV->GetMax());
    }
    if (vVisible.empty())
        return;
    cBoundingVolume box;
    // The margin leaves room for the band and its blur. The band grows by about 0.01 on each side,
    // which leaves about 0.03 for the blur before the scissor cuts it.
    box.SetLocalMinMax(vMin - cVector3f(0.04f), vMax + cVector3f(0.04f));
    cRect2l clipRect;
    cMath::GetClipRectFromBV(clipRect, box, pFrustum, vScreen, -1);

    // Mask: the visible parts of the silhouettes get 255 in the stencil.
    apRenderer->SetFrameBuffer(mpOutlineBuffer, false, false);
    // Depth is left out of the clear on purpose: it is the scene's depth, and the mask needs it to
    // tell visible parts from hidden ones.
    apRenderer->ClearFrameBuffer(eClearFrameBufferFlag_Color | eClearFrameBufferFlag_Stencil,
                                 false);
    apRenderer->SetDepthTest(true);
    apRenderer->SetDepthWrite(false);
    apRenderer->SetStencilActive(true);
    apRenderer->SetBlendMode(eMaterialBlendMode_None);
    // With the colour channels off, the mask pass changes nothing but the stencil, and the outline
    // texture stays cleared for the band.
    apRenderer->SetChannelMode(eMaterialChannelMode_None);
    apRenderer->SetStencil(eStencilFunc_Always, 255, 255, eStencilOp_Keep, eStencilOp_Keep,
                           eStencilOp_Replace);
    for (iRenderable* pObject : vVisible)
    {
        iTexture* pAlpha = MaterialTexture(pObject, eMaterialTexture_Alpha);
        // With an alpha texture the cut-out parts should stay out of the mask, so that the outline
        // follows the visible shape and not the whole mesh.
        apRenderer->SetAlphaMode(pAlpha ? eMaterialAlphaMode_Trans : eMaterialAlphaMode_Solid);
        apRenderer->SetProgram(pAlpha ? mpMaskAlphaProgram : mpMaskProgram);
        apRenderer->SetTexture(0, pAlpha);
        apRenderer->SetVertexBuffer(pObject->GetVertexBuffer());
        apRenderer->SetMatrix(pObject->GetModelMatrix(pFrustum));
        apRenderer->DrawCurrent();
    }

    // Band: each object a little larger, drawn only outside the silhouettes.
    apRenderer->SetAlphaMode(eMaterialAlphaMode_Solid);
    apRenderer->SetBlendMode(eMaterialBlendMode_None);
    apRenderer->SetChannelMode(eMaterialChannelMode_RGBA);
    // All three operations are Keep, so drawing the band leaves the mask intact for the composite.
    apRenderer->SetStencil(eStencilFunc_NotEqual, 255, 255, eStencilOp_Keep, eStencilOp_Keep,
                           eStencilOp_Keep);
    apRenderer->SetTextureRange(nullptr, 0, 7);
    for (iRenderable* pObject : vVisible)
    {
        iTexture* pAlpha = MaterialTexture(pObject, eMaterialTexture_Alpha);
        iGpuProgram* pProgram = mpOutlineProgram[pAlpha ? 1 : 0];
        apRenderer->SetTexture(eGameOutlineUnit_Alpha, pAlpha);
        apRenderer->SetProgram(pProgram);
        if (pProgram)
        {
            // Looked up from the program in use, since the two outline variants are separate
            // programs; no fixed id is bound for gvColor.
            const int lColor = pProgram->GetVariableId("gvColor");
            pProgram->SetVec3f(lColor, 0, 0, 0.5f);
        }

        cBoundingVolume* pBV = pObject->GetBoundingVolume();
        const cVector3f vSize = pBV->GetLocalMax() - pBV->GetLocalMin();
        const cVector3f vCentre = pBV->GetLocalCenter();
        // Turns a fixed growth of 0.02 into a scale, which keeps the band equally wide on small
        // and large objects: a size of 0.5 gives 1.04 and a size of 2 gives 1.01. A flat axis has
        // size 0 and keeps scale 1, which avoids the division by zero.
        auto Grow = [](float afSize) { return afSize > 0 ? 1 + 0.02f / afSize : 1.0f; };
        const cVector3f vScale(Grow(vSize.x), Grow(vSize.y), Grow(vSize.z));
        // A null model matrix is taken as identity, so the local box is then also the world box.
        cMatrixf* pWorld = pObject->GetModelMatrix(nullptr);
        const cMatrixf mtxWorld = pWorld ? *pWorld : cMatrixf::Identity;
        // Moves the centre to the origin, scales, and moves it back, so the mesh grows evenly
        // around its box and not away from its own origin. A range of 2 to 2.5 becomes 1.99 to
        // 2.51.
        const cMatrixf mtxLocal = cMath::MatrixMul(
            cMath::MatrixTranslate(vCentre),
            cMath::MatrixMul(cMath::MatrixScale(vScale), cMath::MatrixTranslate(vCentre * -1)));
        m_mtxOutline = cMath::MatrixMul(mtxWorld, mtxLocal);

        apRenderer->SetVertexBuffer(pObject->GetVertexBuffer());
        // The same address is passed for each object with new contents, so null is set in between
        // to make each call a change of pointer.
        apRenderer->SetMatrix(nullptr);
        apRenderer->SetMatrix(&m_mtxOutline);
        apRenderer->DrawCurrent();
    }

    // Blur at a quarter of the size.
    apRenderer->SetFlatProjection(cVector2f(1, 1), -100, 100);
    // The stencil test is switched off so the blur can spread over the whole target, but the
    // stencil contents stay for the composite.
    apRenderer->SetStencilActive(false);
    apRenderer->SetDepthTest(false);
    // A program is bound before its variable is set. The value then holds for both rounds, as
    // RenderBlur does not set it again.
    for (int i = 1; i >= 0; --i)
        if (mpBlurProgram[i])
        {
            apRenderer->SetProgram(mpBlurProgram[i]);
            mpBlurProgram[i]->SetFloat(kVar_afBlurSize, 1);
        }
    // The first round shrinks the outline into the blur buffers and the second blurs that result
    // again for a wider, softer band. Both end in mpBlurTexture[1].
    RenderBlur(apRenderer, mpOutlineTexture);
    RenderBlur(apRenderer, mpBlurTexture[1]);

    // Composite: added only outside the silhouettes.
    apRenderer->SetFrameBuffer(mpAccumBuffer, true, true);
    // This test works on the mask written through mpOutlineBuffer, so the accumulation buffer has
    // to use the same stencil. Without it the glow would also cover the objects themselves.
    apRenderer->SetStencilActive(true);
    apRenderer->SetStencil(eStencilFunc_NotEqual, 255, 255, eStencilOp_Keep, eStencilOp_Keep,
                           eStencilOp_Keep);
    apRenderer->SetBlendMode(eMaterialBlendMode_Add);
    apRenderer->SetProgram(nullptr);
    // Set only after the blur, which draws to smaller targets that this screen-sized rectangle
    // would cut wrongly.
    apRenderer->SetScissorRect(clipRect, true);
    apRenderer->SetTexture(0, mpBlurTexture[1]);
    // The texture coordinates run to the width and height in pixels, not to 1.
    if (mpBlurTexture[1])
        apRenderer->DrawQuad(
            cVector3f(0, 0, 0), cVector2f(1, 1), cVector2f(0, 0),
            cVector2f((float)mpBlurTexture[1]->GetWidth(), (float)mpBlurTexture[1]->GetHeight()),
            true, cColor(1, 1));

    // Later draws in the translucent pass need the normal projection and no stencil or scissor.
    // The textures are unbound because the temporary buffers behind them get rendered into again.
    apRenderer->SetNormalFrustumProjection();
    apRenderer->SetStencilActive(false);
    apRenderer->SetScissorActive(false);
    apRenderer->SetTextureRange(nullptr, 0, 7);
}

// Goes from the source to buffer 0 and from there to buffer 1. The source may be mpBlurTexture[1]
// itself, since it is read in the first quad and overwritten only in the second.
void cKazEffectRenderer::RenderBlur(iRenderer* apRenderer, iTexture* apSource)
{
    if (apSource == nullptr || mpBlurTexture[0] == nullptr || mpBlurBuffer[1] == nullptr)
        return;
    // Each quad turns the picture half a turn; four of them bring it back upright.
    apRenderer->SetFrameBuffer(mpBlurBuffer[0], false, false);
    apRenderer->SetProgram(mpBlurProgram[0]);
    apRenderer->SetTexture(0, apSource);
    apRenderer->DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1),
                         cVector2f((float)apSource->GetWidth(), (float)apSource->GetHeight()),
                         cVector2f(1, 1), false, cColor(1, 1));

    apRenderer->SetFrameBuffer(mpBlurBuffer[1], false, false);
    apRenderer->SetProgram(mpBlurProgram[1]);
    apRenderer->SetTexture(0, mpBlurTexture[0]);
    apRenderer->DrawQuad(
        cVector3f(0, 0, 0), cVector2f(1, 1),
        cVector2f((float)mpBlurTexture[0]->GetWidth(), (float)mpBlurTexture[0]->GetHeight()),
        cVector2f(1, 1), false, cColor(1, 1));
}
