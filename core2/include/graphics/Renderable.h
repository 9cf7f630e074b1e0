#pragma once
// The base of everything the renderers draw. Besides the entity it carries the per-object
// state that the world's containers, the render list and the shadow maps keep on it.
#include "math/MathTypes.h"
#include "scene/Entity3D.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cBoundingVolume;
    class cFrustum;
    class cMaterial;
    class iRenderable;
    class iRenderableContainerNode;
    class iRenderer;
    class iVertexBuffer;

    enum eRenderableType
    {
        eRenderableType_ParticleEmitter = 0,
        eRenderableType_SubMesh = 1,
        eRenderableType_Light = 2,
        eRenderableType_Billboard = 3,
        eRenderableType_Beam = 4,
        eRenderableType_GuiSetEntity = 5,
        eRenderableType_Rope = 6,
        eRenderableType_FogArea = 7,
        eRenderableType_LastEnum = 8
    };

    // Render flag bits.
    enum eRenderableFlag
    {
        eRenderableFlag_ShadowCaster = 0x00000001,
        eRenderableFlag_VisibleInReflection = 0x00000002,
        eRenderableFlag_VisibleInNonReflection = 0x00000004,
        eRenderableFlag_ContainerDebug = 0x00000008,
    };

    // Set by the container holding the renderable. Never deleted through this type.
    class iRenderableCallback
    {
    public:
        virtual void OnVisibleChange(iRenderable* apObject) = 0;
        virtual void OnRenderFlagsChange(iRenderable* apObject) = 0;

    protected:
        ~iRenderableCallback() = default;
    };

    class iRenderable : public iEntity3D
    {
    public:
        explicit iRenderable(const tString& asName);
        ~iRenderable() override;

        virtual cMaterial* GetMaterial() = 0;
        virtual iVertexBuffer* GetVertexBuffer() = 0;

        virtual bool CollidesWithBV(cBoundingVolume* apBV);
        // True unless the frustum reports the volume outside.
        virtual bool CollidesWithFrustum(cFrustum* apFrustum);

        // A frustum lets camera-facing types build a matrix for that view; null asks for the
        // object's own matrix. A null result means the identity.
        virtual cMatrixf* GetModelMatrix(cFrustum* apFrustum) = 0;
        virtual int GetRenderType() = 0;

        virtual void UpdateGraphicsForFrame(float afFrameTime);
        // False keeps the object out of the render list for that view.
        virtual bool UpdateGraphicsForViewport(cFrustum* apFrustum, float afFrameTime);

        virtual bool UsesOcclusionQuery() { return false; }
        virtual void AssignOcclusionQuery(iRenderer* apRenderer);
        virtual bool RetrieveOcculsionQuery(iRenderer* apRenderer);

        virtual void SetRenderFlagBit(unsigned int alFlagBit, bool abSet);
        virtual bool IsVisible();
        virtual void OnChangeVisible() {}
        virtual void SetIlluminationAmount(float afX) { mfIlluminationAmount = afX; }

        // Changes whenever the model matrix changes.
        virtual int GetMatrixUpdateCount() = 0;

        //------------------------------------------------------------------

        void SetVisible(bool abVisible);
        bool GetVisible() const { return mbIsVisible; }

        unsigned int GetRenderFlags() const { return mlRenderFlags; }
        bool GetRenderFlagBit(unsigned int alFlagBit) const
        {
            return (mlRenderFlags & alFlagBit) != 0;
        }

        bool IsStatic() const { return mbStatic; }
        void SetStatic(bool abX) { mbStatic = abX; }

        float GetIlluminationAmount() const { return mfIlluminationAmount; }
        float GetCoverageAmount() const { return mfCoverageAmount; }
        // A change counts as a transform change, so caches keyed by the update count see it.
        void SetCoverageAmount(float afX);

        bool GetIsOneSided() const { return mbIsOneSided; }
        const cVector3f& GetOneSidedNormal() const { return mvOneSidedNormal; }

        // Null when there is no model matrix.
        cMatrixf* GetInvModelMatrix();
        // The lengths of the model matrix's first three rows; (1, 1, 1) without one.
        cVector3f* GetCalcScale();

        void SetRenderCallback(iRenderableCallback* apCallback) { mpRenderCallback = apCallback; }
        iRenderableCallback* GetRenderCallback() const { return mpRenderCallback; }

        //------------------------------------------------------------------
        // Written and read directly by the render list, the visibility pass and containers.

        cMatrixf* mpModelMatrix;
        int mlLargePlanePlacement;
        int mlRenderFrameCount;
        float mfViewSpaceZ;
        iRenderableContainerNode* mpRenderContainerNode;

    protected:
        cMatrixf m_mtxInvModel;
        int mlInvModelMatrixCount;

        iRenderableCallback* mpRenderCallback;

        bool mbIsOneSided;
        cVector3f mvOneSidedNormal;

        unsigned int mlRenderFlags;
        bool mbIsVisible;
        bool mbStatic;

        int mlCalcScaleMatrixCount;
        cVector3f mvCalcScale;

        float mfIlluminationAmount;
        float mfCoverageAmount;
    };
} // namespace vyr
