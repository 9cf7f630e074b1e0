/*
 * Declares the overlay renderer and the entry type of its glow lists. Callers add renderables,
 * Update advances the pulse shared by all flash objects, and RenderTrans reads the lists without
 * emptying them, so an entry is drawn again until a caller clears it. The outline list has its own
 * clear call, which lets it live longer than the flash and glow lists.
 */
#pragma once
// Draws the overlays of the 3D view from inside the translucent pass: the band around what
// the player is about to use, the pulsing glow of items within reach and the glow of enemies.
// Other modules fill the lists; the renderables belong to their entities.
#include <vector>

#include "core/KazUpdateable.h"
#include "core/WorldRenderEffects.h"
#include "math/MathTypes.h"

namespace vyr
{
    class cRendererCallbackFunctions;
    class iFrameBuffer;
    class iGpuProgram;
    class iRenderable;
    class iRenderer;
    class iTexture;
} // namespace vyr

// One list entry: a renderable that is not owned, with the strength that scales its added colour.
class cGlowObject
{
public:
    cGlowObject(vyr::iRenderable* apObject, float afAlpha) : mpObject(apObject), mfAlpha(afAlpha) {}
    vyr::iRenderable* mpObject;
    float mfAlpha;
};

class cKazEffectRenderer : public iKazUpdateable, public iKazWorldRenderEffects
{
public:
    cKazEffectRenderer();
    ~cKazEffectRenderer() override;

    // The object holds raw pointers to buffers and programs, so copies would share them; copying
    // is ruled out.
    cKazEffectRenderer(const cKazEffectRenderer&) = delete;
    cKazEffectRenderer& operator=(const cKazEffectRenderer&) = delete;

    void Update(float afTimeStep) override;
    void Reset() override;

    void AddOutlineObject(vyr::iRenderable* apObject) override
    {
        mvOutlineObjects.push_back(apObject);
    }
    void ClearOutlineObjects() override { mvOutlineObjects.clear(); }
    void AddFlashObject(vyr::iRenderable* apObject, float afAlpha) override;
    void AddEnemyGlow(vyr::iRenderable* apObject, float afAlpha) override;
    // The flash and glow lists; the outline list stays.
    void ClearRenderLists() override;

    void RenderSolid(vyr::cRendererCallbackFunctions* apFunctions) override;
    void RenderTrans(vyr::cRendererCallbackFunctions* apFunctions) override;

    const std::vector<vyr::iRenderable*>& GetOutlineObjects() const { return mvOutlineObjects; }
    const std::vector<cGlowObject>& GetFlashObjects() const { return mvFlashObjects; }
    const std::vector<cGlowObject>& GetEnemyGlowObjects() const { return mvEnemyGlowObjects; }
    float GetFlashOscAlpha() const { return mfFlashOscAlpha; }

    // Borrowed from the deferred renderer. If it is null, outlines are skipped while flash and
    // glow still draw.
    vyr::iFrameBuffer* mpAccumBuffer = nullptr;
    vyr::iTexture* mpOutlineTexture = nullptr;
    vyr::iFrameBuffer* mpOutlineBuffer = nullptr;
    // Read once when the blur buffers are made, so a later change has no effect on their size. It
    // must not be 0.
    int mlBlurSizeDiv = 4;
    vyr::iFrameBuffer* mpBlurBuffer[2] = {nullptr, nullptr};
    vyr::iTexture* mpBlurTexture[2] = {nullptr, nullptr};

    vyr::iGpuProgram* mpFlashProgram = nullptr;
    vyr::iGpuProgram* mpEnemyGlowProgram = nullptr;
    vyr::iGpuProgram* mpOutlineProgram[2] = {nullptr, nullptr};
    vyr::iGpuProgram* mpMaskProgram = nullptr;
    vyr::iGpuProgram* mpMaskAlphaProgram = nullptr;
    vyr::iGpuProgram* mpBlurProgram[2] = {nullptr, nullptr};

    // Current pulse value; it stays between the two limits below after each update.
    float mfFlashOscAlpha = 0;
    float mfFlashOscMin = 0;
    float mfFlashOscMax = 1;
    // Current speed per second, switched between the up and down speeds at the limits.
    float mfFlashOscSpeed = 1;
    float mfFlashOscUpSpeed = 1;
    float mfFlashOscDownSpeed = -1;

    // Rewritten for each outlined object; the renderer is given its address, so it is a member and
    // not a local in the loop.
    vyr::cMatrixf m_mtxOutline;

private:
    void SetupBuffers();
    void SetupPrograms();
    void RenderFlashObjects(vyr::iRenderer* apRenderer);
    void RenderEnemyGlow(vyr::iRenderer* apRenderer);
    void RenderOutline(vyr::iRenderer* apRenderer);
    void RenderBlur(vyr::iRenderer* apRenderer, vyr::iTexture* apSource);

    std::vector<cGlowObject> mvFlashObjects;
    std::vector<cGlowObject> mvEnemyGlowObjects;
    std::vector<vyr::iRenderable*> mvOutlineObjects;
};
