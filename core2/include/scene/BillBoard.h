#pragma once
// A single textured quad placed in the world: lamp glows, light shafts and similar sprites.
// Orientation toward the camera lives entirely in the model matrix, so the vertex buffer is
// only written when size, colour or halo alpha change. In halo mode the billboard fades with
// how much of a source box is on screen and unoccluded.
#include "graphics/Color.h"
#include "graphics/Renderable.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBoundingVolume;
    class cFrustum;
    class cGraphics;
    class cMaterial;
    class cMaterialManager;
    class cResources;
    class iLowLevelGraphics;
    class iRenderer;
    class iVertexBuffer;

    enum eBillboardType
    {
        eBillboardType_Point,
        eBillboardType_Axis,
        eBillboardType_FixedAxis,
        eBillboardType_LastEnum
    };

    class cBillboard : public iRenderable
    {
    public:
        cBillboard(const tString& asName, const cVector2f& avSize, eBillboardType aType,
                   cResources* apResources, cGraphics* apGraphics);
        ~cBillboard() override;

        tString GetEntityType() override { return "Billboard"; }

        cMaterial* GetMaterial() override { return mpMaterial; }
        iVertexBuffer* GetVertexBuffer() override { return mpVtxBuffer; }

        cMatrixf* GetModelMatrix(cFrustum* apFrustum) override;
        int GetRenderType() override { return eRenderableType_Billboard; }

        bool UsesOcclusionQuery() override { return mbIsHalo; }
        void AssignOcclusionQuery(iRenderer* apRenderer) override;
        bool RetrieveOcculsionQuery(iRenderer* apRenderer) override;

        // False for a colour without red, green and blue, whatever the visible flag says.
        bool IsVisible() override;

        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

        //------------------------------------------------------------------

        void SetSize(const cVector2f& avSize);
        const cVector2f& GetSize() const { return mvSize; }

        eBillboardType GetType() const { return mType; }

        // In the entity's local space; used by the axis type.
        void SetAxis(const cVector3f& avAxis);
        const cVector3f& GetAxis() const { return mvAxis; }

        void SetForwardOffset(float afOffset) { mfForwardOffset = afOffset; }
        float GetForwardOffset() const { return mfForwardOffset; }

        void SetColor(const cColor& aColor);
        const cColor& GetColor() const { return mColor; }

        void SetHaloAlpha(float afX);
        float GetHaloAlpha() const { return mfHaloAlpha; }

        // Switching on hides the billboard until the first query result arrives.
        void SetIsHalo(bool abX);
        bool IsHalo() const { return mbIsHalo; }

        void SetHaloSourceSize(const cVector3f& avSize);
        const cVector3f& GetHaloSourceSize() const { return mvHaloSourceSize; }
        // Null outside halo mode.
        cBoundingVolume* GetHaloSourceBV() const { return mpHaloSourceBV; }

        // Takes over the material; a material set earlier is released.
        void SetMaterial(cMaterial* apMaterial);

        //------------------------------------------------------------------
        // Halo occlusion, split from the renderer calls so the frame's query results can be
        // applied from anywhere.

        // The world matrix scaled by the halo source size: where the test box is drawn.
        const cMatrixf& UpdateHaloOcclusionMatrix();
        const cMatrixf& GetHaloOcclusionMatrix() const { return m_mtxHaloOcclusion; }

        // Sets the halo alpha from the samples that passed with (alDepthSamples) and without
        // (alAllSamples) the depth test and the share of the halo box on screen. False, with
        // alpha 0, when nothing of the box was drawn at all.
        bool ApplyHaloSamples(int alDepthSamples, int alAllSamples, cFrustum* apFrustum);

    private:
        void WriteVertexColors();
        void WritePositions();
        void CreateHaloSourceBV();

        eBillboardType mType;
        cVector2f mvSize;
        cVector3f mvAxis;
        cColor mColor;
        float mfForwardOffset;
        float mfHaloAlpha;

        bool mbIsHalo;
        cVector3f mvHaloSourceSize;
        cBoundingVolume* mpHaloSourceBV;
        bool mbHaloSourceSizeChanged;
        int mlHaloBVMatrixCount;
        cMatrixf m_mtxHaloOcclusion;

        cMatrixf m_mtxModel;

        cMaterial* mpMaterial;
        iVertexBuffer* mpVtxBuffer;

        cMaterialManager* mpMaterialManager;
        iLowLevelGraphics* mpLowLevelGraphics;
    };
} // namespace vyr
