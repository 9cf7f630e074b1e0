/*
 * Shapes a light as a perspective frustum and derives its matrices, collision tests and volume
 * from that. The setters only store values and raise flags; the getters rebuild on demand, in the
 * order projection and view, then the combined texture matrix or the frustum. Movement is noticed
 * by comparing the transform update count with the count each cache was built at. A rebuilt
 * projection marks both results that depend on it, so whichever getter runs first does not hide
 * the change from the other.
 */
#include "scene/LightSpot.h"

#include <cmath>

#include <tinyxml.h>

#include "graphics/Texture.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/TextureManager.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Outside these the projection of a light file's values overflows or degenerates.
        const float kMinAspect = 1e-3f;
        const float kMinNearClipPlane = 1e-6f;
        const float kMaxNearClipPlane = 1e6f;
    } // namespace

    // Maps clip coordinates from -1..1 to the 0..1 range of a texture: x becomes 0.5 * x + 0.5 *
    // w, so with w = 1, -1 gives 0 and 1 gives 1. The offsets stand in the last column, as
    // translations do in these matrices.
    const cMatrixf cLightSpot::g_mtxTextureUnitFix(0.5f, 0, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, 0.5f,
                                                   0.5f, 0, 0, 0, 1);

    cLightSpot::cLightSpot(const tString& asName, cResources* apResources)
        : iLight(asName, apResources), m_mtxProjection(cMatrixf::Identity),
          m_mtxViewProj(cMatrixf::Identity), m_mtxView(cMatrixf::Identity),
          mpFrustum(new cFrustum()), mpSpotFalloffMap(nullptr), mfFOV(cMath::ToRad(60.0f)),
          mfAspect(1), mfNearClipPlane(0.1f), mfTanHalfFOV(0), mfCosHalfFOV(0),
          mbProjectionUpdated(true), mbViewProjUpdated(true), mbFrustumUpdated(true),
          mlViewProjMatrixCount(-1), mlViewMatrixCount(-1), mlFrustumMatrixCount(-1)
    {
        // The field is written directly, as the flags already ask for a first build. With 60
        // degrees the half angle is 30, so the cached tangent is about 0.577 and the cosine about
        // 0.866.
        mLightType = eLightType_Spot;
        mfFarAttenuation = 100;
        mfTanHalfFOV = std::tan(mfFOV * 0.5f);
        mfCosHalfFOV = std::cos(mfFOV * 0.5f);

        // The same texture the light's own falloff was just given: one more user of it, as a
        // second look-up by name would give, without the search.
        if (mpFalloffMap != nullptr)
        {
            mpSpotFalloffMap = mpFalloffMap;
            // The base destructor and this class's destructor each give the texture back once, so
            // the shared map needs two users.
            mpSpotFalloffMap->IncUserCount();
        }
        else if (mpTextureManager != nullptr)
        {
            mpSpotFalloffMap =
                mpTextureManager->Create1D("core_falloff_linear", false, eTextureUsage_Normal, 0);
            if (mpSpotFalloffMap != nullptr)
            {
                mpSpotFalloffMap->SetWrapS(eTextureWrap_ClampToEdge);
                mpSpotFalloffMap->SetWrapT(eTextureWrap_ClampToEdge);
            }
        }
        // The volume is built from the frustum on its first read: the radius, angle and
        // placement a loader sets next would each make a volume built here stale.
    }

    cLightSpot::~cLightSpot()
    {
        if (mpSpotFalloffMap != nullptr && mpTextureManager != nullptr)
            mpTextureManager->Destroy(mpSpotFalloffMap);
        delete mpFrustum;
    }

    //------------------------------------------------------------------

    void cLightSpot::SetRadius(float afX)
    {
        mfFarAttenuation = afX;
        // The transform change marks the volume dirty: the next read builds it from the new
        // frustum.
        SetTransformUpdated(true);
        mbProjectionUpdated = true;
    }

    bool cLightSpot::CollidesWithFrustum(cFrustum* apFrustum)
    {
        // Anything other than fully outside counts as a hit, so a frustum that only touches or
        // partly overlaps this one is included.
        return apFrustum->CollideFrustum(GetFrustum()) != eCollision_Outside;
    }

    bool cLightSpot::CollidesWithBV(cBoundingVolume* apBV)
    {
        // The cheap box test comes first and rejects most objects; the frustum test then drops
        // those that lie in the box's corners but outside the cone of view.
        if (!cMath::CheckBVIntersection(*GetBoundingVolume(), *apBV))
            return false;
        return GetFrustum()->CollideBoundingVolume(apBV) != eCollision_Outside;
    }

    // Runs at the end of LoadXMLProperties. Each attribute has a default, so a file that leaves
    // some out is fine; a mode other than "loop" or "oscillate", in any letter case, means a still
    // image.
    void cLightSpot::ExtraXMLProperties(TiXmlElement* apMainElem)
    {
        const tString sImage = cString::ToString(apMainElem->Attribute("ProjectionImage"), "");
        const tString sMode = cString::ToLowerCase(
            cString::ToString(apMainElem->Attribute("ProjectionAnimMode"), "None"));
        const float fFrameTime =
            cString::ToFloat(apMainElem->Attribute("ProjectionFrameTime"), 1.0f);

        eTextureAnimMode animMode = eTextureAnimMode_None;
        if (sMode == "loop")
            animMode = eTextureAnimMode_Loop;
        else if (sMode == "oscillate")
            animMode = eTextureAnimMode_Oscillate;

        if (!sImage.empty() && mpTextureManager != nullptr)
        {
            iTexture* pTexture = nullptr;
            if (animMode != eTextureAnimMode_None)
            {
                pTexture = mpTextureManager->CreateAnim(sImage, true, eTextureType_2D,
                                                        eTextureUsage_Normal, 0);
                if (pTexture != nullptr)
                {
                    pTexture->SetAnimMode(animMode);
                    pTexture->SetFrameTime(fFrameTime);
                }
            }
            else
            {
                pTexture = mpTextureManager->Create2D(sImage, true, eTextureType_2D,
                                                      eTextureUsage_Normal, 0);
            }
            // An image that fails to load leaves the present gobo in place.
            if (pTexture != nullptr)
                SetGoboTexture(pTexture);
        }

        // The projection divides by both: a file value of 0, below or not a number (or an
        // aspect so far off that the matrix overflows) keeps the current one.
        const float fAspect = cString::ToFloat(apMainElem->Attribute("Aspect"), mfAspect);
        // Accepts 0.001 up to about 1000. A missing attribute gives back the current aspect, which
        // simply passes through again.
        if (std::isfinite(fAspect) && fAspect >= kMinAspect && fAspect <= 1.0f / kMinAspect)
            SetAspect(fAspect);
        else
            Warning("Light '%s': Aspect %g is not usable, kept %g\n", msName.c_str(),
                    static_cast<double>(fAspect), static_cast<double>(mfAspect));

        const float fNear =
            cString::ToFloat(apMainElem->Attribute("NearClipPlane"), mfNearClipPlane);
        if (std::isfinite(fNear) && fNear >= kMinNearClipPlane && fNear <= kMaxNearClipPlane)
            SetNearClipPlane(fNear);
        else
            Warning("Light '%s': NearClipPlane %g is not usable, kept %g\n", msName.c_str(),
                    static_cast<double>(fNear), static_cast<double>(mfNearClipPlane));
    }

    //------------------------------------------------------------------

    void cLightSpot::SetFOV(float afAngle)
    {
        mfFOV = afAngle;
        // Must be redone with each change of angle, since readers of the tangent and cosine get
        // these stored values.
        mfTanHalfFOV = std::tan(mfFOV * 0.5f);
        mfCosHalfFOV = std::cos(mfFOV * 0.5f);
        mbProjectionUpdated = true;
    }

    void cLightSpot::SetAspect(float afAspect)
    {
        mfAspect = afAspect;
        mbProjectionUpdated = true;
    }

    void cLightSpot::SetNearClipPlane(float afNearPlane)
    {
        mfNearClipPlane = afNearPlane;
        mbProjectionUpdated = true;
    }

    void cLightSpot::SetSpotFalloffMap(iTexture* apTexture)
    {
        // As with the base falloff map, this takes over the caller's use of the new texture and
        // returns the old one first.
        if (mpSpotFalloffMap != nullptr && mpTextureManager != nullptr)
            mpTextureManager->Destroy(mpSpotFalloffMap);
        mpSpotFalloffMap = apTexture;
        if (mpSpotFalloffMap != nullptr)
        {
            mpSpotFalloffMap->SetWrapS(eTextureWrap_ClampToEdge);
            mpSpotFalloffMap->SetWrapT(eTextureWrap_ClampToEdge);
        }
    }

    //------------------------------------------------------------------

    const cMatrixf& cLightSpot::GetProjectionMatrix()
    {
        // Relies on a near plane above zero, a radius that differs from it, and an aspect and
        // angle that are not zero, as all of them end up in divisors.
        if (mbProjectionUpdated)
        {
            const float fNear = mfNearClipPlane;
            const float fFar = mfFarAttenuation;
            const float fTop = fNear * std::tan(mfFOV * 0.5f);

            m_mtxProjection = cMatrixf::Zero;
            // With 60 degrees, near 0.1 and aspect 2, fTop is about 0.0577, which gives 1.732 for
            // y and 0.866 for x: a larger aspect widens the beam.
            m_mtxProjection.m[0][0] = fNear / (mfAspect * fTop);
            m_mtxProjection.m[1][1] = fNear / fTop;
            m_mtxProjection.m[2][2] = -(fFar + fNear) / (fFar - fNear);
            m_mtxProjection.m[2][3] = -2 * fFar * fNear / (fFar - fNear);
            // Puts -z into w, so the light looks down its own negative z axis. Depth runs from -1
            // at the near plane to 1 at the radius.
            m_mtxProjection.m[3][2] = -1;

            mbProjectionUpdated = false;
            mbViewProjUpdated = true;
            mbFrustumUpdated = true;
        }
        return m_mtxProjection;
    }

    const cMatrixf& cLightSpot::GetViewMatrix()
    {
        if (GetTransformUpdateCount() != mlViewMatrixCount)
        {
            // The view is the inverse of the light's placement and depends on nothing else, so the
            // update count alone decides.
            m_mtxView = cMath::MatrixInverse(GetWorldMatrix());
            mlViewMatrixCount = GetTransformUpdateCount();
        }
        return m_mtxView;
    }

    const cMatrixf& cLightSpot::GetViewProjMatrix()
    {
        // Three causes are needed: the light moved, GetFrustum already rebuilt the projection and
        // left mbViewProjUpdated set, or a setter changed the projection and nobody has rebuilt it
        // yet.
        if (GetTransformUpdateCount() != mlViewProjMatrixCount || mbViewProjUpdated ||
            mbProjectionUpdated)
        {
            const cMatrixf& mtxProj = GetProjectionMatrix();
            const cMatrixf& mtxView = GetViewMatrix();
            m_mtxViewProj =
                cMath::MatrixMul(g_mtxTextureUnitFix, cMath::MatrixMul(mtxProj, mtxView));
            mlViewProjMatrixCount = GetTransformUpdateCount();
            // Cleared after GetProjectionMatrix, which may itself raise this flag; clearing it
            // earlier would cause a needless second rebuild.
            mbViewProjUpdated = false;
        }
        return m_mtxViewProj;
    }

    cFrustum* cLightSpot::GetFrustum()
    {
        if (GetTransformUpdateCount() != mlFrustumMatrixCount || mbFrustumUpdated ||
            mbProjectionUpdated)
        {
            const cMatrixf& mtxProj = GetProjectionMatrix();
            const cMatrixf& mtxView = GetViewMatrix();
            // The frustum object is refilled in place, so pointers handed out earlier stay valid
            // and show the new shape.
            mpFrustum->SetupPerspectiveProj(mtxProj, mtxView, mfFarAttenuation, mfNearClipPlane,
                                            mfFOV, mfAspect, GetWorldPosition());
            mbFrustumUpdated = false;
            mlFrustumMatrixCount = GetTransformUpdateCount();
        }
        return mpFrustum;
    }

    void cLightSpot::UpdateBoundingVolume()
    {
        // Copies the frustum's own volume; asking through GetFrustum makes sure it is up to date
        // first.
        mBoundingVolume = *GetFrustum()->GetBoundingVolume();
    }
} // namespace vyr
