#pragma once
// What the world asks of the effect renderer: the objects drawn outlined, flashing or glowing
// in this frame, and its drawing after the game view's solid and translucent passes.
// Implemented by cKazEffectRenderer.
namespace vyr
{
    class cRendererCallbackFunctions;
    class iRenderable;
} // namespace vyr

class iKazWorldRenderEffects
{
public:
    virtual ~iKazWorldRenderEffects() = default;

    virtual void AddOutlineObject(vyr::iRenderable* apObject) = 0;
    virtual void ClearOutlineObjects() = 0;
    virtual void AddFlashObject(vyr::iRenderable* apObject, float afAlpha) = 0;
    // The darkness glow of an enemy's sub-mesh.
    virtual void AddEnemyGlow(vyr::iRenderable* apObject, float afAlpha) = 0;
    // The flash and glow lists emptied before each step; the outline list stays.
    virtual void ClearRenderLists() = 0;

    virtual void RenderSolid(vyr::cRendererCallbackFunctions* apFunctions) = 0;
    virtual void RenderTrans(vyr::cRendererCallbackFunctions* apFunctions) = 0;
};
