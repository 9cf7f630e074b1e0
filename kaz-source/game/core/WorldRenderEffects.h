#pragma once
// What the world asks of the effect renderer: the objects drawn outlined, flashing or glowing
// in this frame. Implemented by cKazEffectRenderer.
namespace vyr
{
    class iRenderable;
}

class iKazWorldRenderEffects
{
public:
    virtual void AddOutlineObject(vyr::iRenderable* apObject) = 0;
    virtual void ClearOutlineObjects() = 0;
    virtual void AddFlashObject(vyr::iRenderable* apObject, float afAlpha) = 0;
    // The darkness glow of an enemy's sub-mesh.
    virtual void AddEnemyGlow(vyr::iRenderable* apObject, float afAlpha) = 0;
};
