#pragma once
// A light lighting a cone: a perspective frustum of the light's field of view and aspect,
// from its near clip plane out to its radius. It can project a texture and cast shadows, and
// keeps the projection, view and texture-projection matrices the renderer needs for both.
#include "scene/Light.h"

namespace vyr
{
    class cFrustum;

    class cLightSpot : public iLight
    {
    public:
        cLightSpot(const tString& asName, cResources* apResources);
        ~cLightSpot() override;

        cLightSpot(const cLightSpot&) = delete;
        cLightSpot& operator=(const cLightSpot&) = delete;

        // Stores the radius even when unchanged and always counts as a transform change.
        void SetRadius(float afX) override;
        bool CollidesWithFrustum(cFrustum* apFrustum) override;
        bool CollidesWithBV(cBoundingVolume* apBV) override;
        void ExtraXMLProperties(TiXmlElement* apMainElem) override;

        void SetFOV(float afAngle);
        float GetFOV() const { return mfFOV; }
        void SetAspect(float afAspect);
        float GetAspect() const { return mfAspect; }
        void SetNearClipPlane(float afNearPlane);
        float GetNearClipPlane() const { return mfNearClipPlane; }
        float GetTanHalfFOV() const { return mfTanHalfFOV; }
        float GetCosHalfFOV() const { return mfCosHalfFOV; }

        iTexture* GetSpotFalloffMap() const { return mpSpotFalloffMap; }
        // The previous texture is released.
        void SetSpotFalloffMap(iTexture* apTexture);

        // Rebuilt on demand after a move or a projection change.
        const cMatrixf& GetProjectionMatrix();
        const cMatrixf& GetViewMatrix();
        // World position -> light texture coordinates (0 to 1 across the cone after the
        // divide by w).
        const cMatrixf& GetViewProjMatrix();
        cFrustum* GetFrustum();

        // Clip space -> texture space.
        static const cMatrixf g_mtxTextureUnitFix;

    protected:
        void UpdateBoundingVolume() override;

    private:
        cMatrixf m_mtxProjection;
        cMatrixf m_mtxViewProj;
        cMatrixf m_mtxView;

        cFrustum* mpFrustum;
        iTexture* mpSpotFalloffMap;

        float mfFOV;
        float mfAspect;
        float mfNearClipPlane;
        float mfTanHalfFOV;
        float mfCosHalfFOV;

        bool mbProjectionUpdated;
        bool mbViewProjUpdated;
        bool mbFrustumUpdated;

        int mlViewProjMatrixCount;
        int mlViewMatrixCount;
        int mlFrustumMatrixCount;
    };
} // namespace vyr
