#pragma once
// Draws a physics rope as a strip of flat quads, one per segment between two particles. The
// quads are rebuilt in world space for every view so that each faces the camera; the entity's
// own transform is never used for drawing or for its bounding volume.
#include "graphics/Color.h"
#include "graphics/Renderable.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cFrustum;
    class cGraphics;
    class cMaterial;
    class cMaterialManager;
    class cResources;
    class iLowLevelGraphics;
    class iPhysicsRope;
    class iVertexBuffer;

    class cRopeEntity : public iRenderable
    {
    public:
        // The rope is not owned. alMaxSegments fixes the buffer: at most alMaxSegments particles
        // are drawn. Either module may be null: no buffer without graphics.
        cRopeEntity(const tString& asName, cResources* apResources, cGraphics* apGraphics,
                    iPhysicsRope* apRope, int alMaxSegments);
        // Releases the material through its manager.
        ~cRopeEntity() override;

        tString GetEntityType() override { return "RopeEntity"; }

        // Around the particles, widened by the radius; recomputed only after the rope moved.
        cBoundingVolume* GetBoundingVolume() override;

        cMaterial* GetMaterial() override { return mpMaterial; }
        iVertexBuffer* GetVertexBuffer() override { return mpVtxBuffer; }

        // Null for a view: the vertices are in world space already.
        cMatrixf* GetModelMatrix(cFrustum* apFrustum) override;
        int GetRenderType() override { return eRenderableType_Rope; }

        void UpdateGraphicsForFrame(float afFrameTime) override { (void)afFrameTime; }
        // Rebuilds every quad to face the view.
        bool UpdateGraphicsForViewport(cFrustum* apFrustum, float afFrameTime) override;

        // False for a colour without red, green and blue, whatever the visible flag says.
        bool IsVisible() override;
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

        // Tells the world's containers that the rope moved since the last call, so they file
        // the entity by its new volume.
        void CheckRopeMoved();

        //------------------------------------------------------------------

        // Does not release a material set before.
        void SetMaterial(cMaterial* apMaterial) { mpMaterial = apMaterial; }
        // Written into every vertex; alpha-multiplied when asked.
        void SetColor(const cColor& aColor);
        const cColor& GetColor() const { return mColor; }
        // Takes effect at the next colour change.
        void SetMultiplyAlphaWithColor(bool abX) { mbMultiplyAlphaWithColor = abX; }
        bool GetMultiplyAlphaWithColor() const { return mbMultiplyAlphaWithColor; }

        // Half the strip's width, and the margin of the bounding volume.
        void SetRadius(float afX) { mfRadius = afX; }
        float GetRadius() const { return mfRadius; }
        // Texture repetitions along one segment.
        void SetLengthTileAmount(float afX) { mfLengthTileAmount = afX; }
        float GetLengthTileAmount() const { return mfLengthTileAmount; }
        // The length one repetition covers on a rope of one segment.
        void SetLengthTileSize(float afX) { mfLengthTileSize = afX; }
        float GetLengthTileSize() const { return mfLengthTileSize; }

        iPhysicsRope* GetRope() const { return mpRope; }
        int GetMaxSegments() const { return mlMaxSegments; }

    private:
        cMaterialManager* mpMaterialManager;
        iLowLevelGraphics* mpLowLevelGraphics;
        iPhysicsRope* mpRope;
        cMaterial* mpMaterial = nullptr;
        iVertexBuffer* mpVtxBuffer = nullptr;
        int mlMaxSegments;

        float mfRadius;
        float mfLengthTileAmount = 1;
        float mfLengthTileSize = 1;
        cColor mColor = cColor(1, 1, 1, 1);
        bool mbMultiplyAlphaWithColor = false;

        int mlLastUpdateCount = -1;
        int mlLastMovedCount = -1;
    };
} // namespace vyr
