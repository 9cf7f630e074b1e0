#pragma once
// A textured strip stretched from the beam's position to a second entity, its end. The strip
// lies along the line between the two points and turns about it to face the camera; the turn
// lives in the model matrix, so the vertices are rewritten only after either end moved.
#include "graphics/Color.h"
#include "graphics/Renderable.h"
#include "math/MathTypes.h"
#include "scene/Entity3D.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBeam;
    class cBoundingVolume;
    class cFileSearcher;
    class cFrustum;
    class cGraphics;
    class cMaterial;
    class cMaterialManager;
    class cResources;
    class iLowLevelGraphics;
    class iVertexBuffer;

    //------------------------------------------------------------------

    // The far end of a beam; placed like any entity. Owned by its beam.
    class cBeamEnd : public iEntity3D
    {
        friend class cBeam;

    public:
        cBeamEnd(const tString& asName, cBeam* apBeam);
        ~cBeamEnd() override;

        tString GetEntityType() override { return "BeamEnd"; }

        // The colour of the end side's vertices.
        void SetColor(const cColor& aColor);
        const cColor& GetColor() const { return mColor; }

        cBeam* GetBeam() const { return mpBeam; }

    private:
        cColor mColor;
        cBeam* mpBeam;
    };

    //------------------------------------------------------------------

    // Moving the end counts as moving the beam.
    class cBeamEnd_UpdateCallback : public iEntityCallback
    {
    public:
        void OnTransformUpdate(iEntity3D* apEntity) override;

    private:
        // An end hung under its own beam would bounce the broadcast back and forth forever.
        bool mbBusy = false;
    };

    //------------------------------------------------------------------

    class cBeam : public iRenderable
    {
        friend class cBeamEnd;

    public:
        // Either module may be null: no vertex buffer without graphics, no file or material
        // loading without resources.
        cBeam(const tString& asName, cResources* apResources, cGraphics* apGraphics);
        ~cBeam() override;

        tString GetEntityType() override { return "Beam"; }

        // The box around both ends, widened by the strip's width.
        cBoundingVolume* GetBoundingVolume() override;

        cMaterial* GetMaterial() override { return mpMaterial; }
        iVertexBuffer* GetVertexBuffer() override { return mpVtxBuffer; }

        // With a frustum: the strip turned about its axis toward the frustum's origin and
        // placed at the midpoint. Without: the world matrix.
        cMatrixf* GetModelMatrix(cFrustum* apFrustum) override;
        int GetRenderType() override { return eRenderableType_Beam; }

        // Rewrites positions and texture coordinates when either end moved since the last call.
        void UpdateGraphicsForFrame(float afFrameTime) override;

        // False for a start colour without red, green and blue, whatever the visible flag says.
        bool IsVisible() override;

        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

        //------------------------------------------------------------------

        // Reads a ".beam" file (the extension is replaced): material, size, tiling and the
        // colours of both ends. False with an error line on failure; settings applied before
        // the failure stay.
        bool LoadXMLProperties(const tString& asFile);
        // The name last passed to LoadXMLProperties.
        const tString& GetFileName() const { return msFile; }

        // x: width; y: length of one texture repeat along the beam when tiling. A repeat
        // length of 0 (or one that would give no finite coordinate) stretches the texture
        // once, as without tiling.
        void SetSize(const cVector2f& avSize);
        const cVector2f& GetSize() const { return mvSize; }

        void SetTileHeight(bool abX);
        bool GetTileHeight() const { return mbTileHeight; }

        // Applies to colours set from now on.
        void SetMultiplyAlphaWithColor(bool abX) { mbMultiplyAlphaWithColor = abX; }
        bool GetMultiplyAlphaWithColor() const { return mbMultiplyAlphaWithColor; }

        // The colour of the start side's vertices.
        void SetColor(const cColor& aColor);
        const cColor& GetColor() const { return mColor; }

        // Takes over the material; a material set earlier is released.
        void SetMaterial(cMaterial* apMaterial);

        cBeamEnd* GetEnd() const { return mpEnd; }

        // From the last vertex rebuild.
        const cVector3f& GetAxis() const { return mvAxis; }
        const cVector3f& GetMidPosition() const { return mvMidPosition; }

    private:
        // Vertices alFirst and alFirst + 1 get the colour, alpha-multiplied when asked.
        void WriteColor(int alFirst, const cColor& aColor);

        tString msFile;

        cVector2f mvSize;
        bool mbTileHeight;
        bool mbMultiplyAlphaWithColor;
        cColor mColor;

        cVector3f mvAxis;
        cVector3f mvMidPosition;
        int mlLastTransformCount;

        cBeamEnd* mpEnd;
        cBeamEnd_UpdateCallback mEndCallback;

        cMatrixf m_mtxModel;

        cMaterial* mpMaterial;
        iVertexBuffer* mpVtxBuffer;

        cMaterialManager* mpMaterialManager;
        cFileSearcher* mpFileSearcher;
        iLowLevelGraphics* mpLowLevelGraphics;
    };
} // namespace vyr
