/*
 * Carries what the light kinds share: colour, radius, textures, fading, flicker, attached
 * billboards and a record of shadow casters. UpdateLogic drives UpdateLight, which first moves a
 * running fade and then, once no fade is left, the flicker timer; both change the light through
 * SetDiffuseColor and SetRadius, so billboards, the render callback and the volume follow. The
 * bounding volume is rebuilt lazily: setters mark it dirty and GetBoundingVolume calls the kind's
 * UpdateBoundingVolume on the next read. LoadXMLProperties reads the common settings from a file
 * and then hands the main element to the kind through ExtraXMLProperties.
 */
#include "scene/Light.h"

#include <cmath>
#include <cstdio>

#include <tinyxml.h>

#include "graphics/Texture.h"
#include "math/Math.h"
#include "resources/FileSearcher.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "scene/BillBoard.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/VisibleRCNodeTracker.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        // Placed at the light and removed when it dies; nothing when the name is empty.
        void CreateFlickerPS(cWorld* apWorld, const tString& asLightName, const tString& asFile,
                             const cMatrixf& a_mtxLight)
        {
            if (asFile.empty() || apWorld == nullptr)
                return;
            cParticleSystem* pPS = apWorld->CreateParticleSystem(asLightName + "_PS", asFile,
                                                                 cVector3f(1, 1, 1), true);
            if (pPS != nullptr)
                pPS->SetMatrix(a_mtxLight);
        }

        bool ColorIsLit(const cColor& aCol)
        {
            // One channel above zero is enough, and alpha counts too because it carries the
            // specular strength: (0, 0, 0, 1) is still a lit light.
            return aCol.r > 0 || aCol.g > 0 || aCol.b > 0 || aCol.a > 0;
        }

        cColor BillboardColor(const cColor& aConnection, const cColor& aLight)
        {
            // The light's alpha is replaced by 1 since it holds specular strength, not opacity. A
            // connection colour of (1, 0.5, 1, 0.8) under a light of (0.5, 0.5, 0.5, 0) gives
            // (0.5, 0.25, 0.5, 0.8).
            return aConnection * cColor(aLight.r, aLight.g, aLight.b, 1.0f);
        }
    } // namespace

    iLight::iLight(const tString& asName, cResources* apResources)
        : iRenderable(asName), mLightType(eLightType_Point), mpTextureManager(nullptr),
          mpFileSearcher(nullptr), mpWorld(nullptr), mpFalloffMap(nullptr), mpGoboTexture(nullptr),
          mShadowMapResolution(eShadowMapResolution_High), mfShadowMapJitterSize(6),
          mbOcclusionCullShadowCasters(false), mpVisibleNodeTracker(new cVisibleRCNodeTracker()),
          mDiffuseColor(0, 0, 0, 1), mDefaultDiffuseColor(0, 0, 0, 1), mfFarAttenuation(0),
          mbCastShadows(false), mlShadowCasterTypes(3), mfShadowMapBiasMul(1),
          mfShadowMapSlopeScaleBiasMul(1), mDiffuseColorAdd(0, 0, 0, 0), mfRadiusAdd(0),
          mDestDiffuseColor(0, 0, 0, 1), mfDestRadius(0), mfFadeTime(0), mbFlickering(false),
          mfFlickerOnMinLength(0), mfFlickerOffMinLength(0), mfFlickerOnMaxLength(0),
          mfFlickerOffMaxLength(0), mFlickerOffColor(0, 0, 0, 1), mfFlickerOffRadius(0),
          mbFlickerFade(false), mfFlickerOnFadeMinLength(0), mfFlickerOnFadeMaxLength(0),
          mfFlickerOffFadeMinLength(0), mfFlickerOffFadeMaxLength(0), mFlickerOnColor(0, 0, 0, 1),
          mfFlickerOnRadius(0), mbFlickerOn(true), mfFlickerTime(0), mfFlickerStateLength(0)
    {
        // Without resources both managers stay null; the light then works without textures, and
        // the later uses of the managers test for this.
        if (apResources != nullptr)
        {
            mpTextureManager = apResources->GetTextureManager();
            mpFileSearcher = apResources->GetFileSearcher();
        }
        if (mpTextureManager != nullptr)
        {
            mpFalloffMap =
                mpTextureManager->Create1D("core_falloff_linear", false, eTextureUsage_Normal, 0);
            if (mpFalloffMap != nullptr)
            {
                mpFalloffMap->SetWrapS(eTextureWrap_ClampToEdge);
                mpFalloffMap->SetWrapT(eTextureWrap_ClampToEdge);
            }
        }

        // The kinds rebuild their volume themselves.
        mbApplyTransformToBV = false;
    }

    iLight::~iLight()
    {
        ReleaseTexture(mpFalloffMap);
        ReleaseTexture(mpGoboTexture);
        delete mpVisibleNodeTracker;
    }

    void iLight::ReleaseTexture(iTexture* apTexture)
    {
        // Textures are handed back to the manager rather than deleted, since other lights may use
        // the same one.
        if (apTexture != nullptr && mpTextureManager != nullptr)
            mpTextureManager->Destroy(apTexture);
    }

    //------------------------------------------------------------------

    void iLight::UpdateLogic(float afTimeStep)
    {
        // The volume is marked after the update, so a light still fading or flickering gets a
        // fresh one on the next read, even in a step where the radius did not change.
        UpdateLight(afTimeStep);
        if (mfFadeTime > 0 || mbFlickering)
            mbUpdateBoundingVolume = true;
    }

    cBoundingVolume* iLight::GetBoundingVolume()
    {
        // The flag is cleared after the rebuild. The returned pointer is to the member itself, so
        // its contents change with a later rebuild.
        if (mbUpdateBoundingVolume)
        {
            UpdateBoundingVolume();
            mbUpdateBoundingVolume = false;
        }
        return &mBoundingVolume;
    }

    cMatrixf* iLight::GetModelMatrix(cFrustum* apFrustum)
    {
        (void)apFrustum;
        return &GetWorldMatrix();
    }

    bool iLight::IsVisible()
    {
        // A light with no colour or no radius reaches nothing, so it counts as hidden whatever its
        // visibility flag says.
        if (!ColorIsLit(mDiffuseColor) || mfFarAttenuation <= 0)
            return false;
        return mbIsVisible;
    }

    void iLight::OnChangeVisible()
    {
        for (cLightBillboardConnection& connection : mvBillboards)
            connection.mpBillboard->SetVisible(mbIsVisible);
    }

    void iLight::SetRadius(float afX)
    {
        // An unchanged radius leaves the update count alone, so whatever is cached against that
        // count stays valid.
        if (afX == mfFarAttenuation)
            return;
        mfFarAttenuation = afX;
        mbUpdateBoundingVolume = true;
        SetTransformUpdated();
    }

    //------------------------------------------------------------------

    void iLight::SetDiffuseColor(cColor aColor)
    {
        const bool bWasLit = ColorIsLit(mDiffuseColor);
        const bool bIsLit = ColorIsLit(aColor);
        // The new colour must be stored before the callback runs: a callee that asks IsVisible
        // then gets the new answer. The callback is told only when the light crosses between lit
        // and unlit, not for each colour step of a fade.
        mDiffuseColor = aColor;

        if (mbIsVisible && bWasLit != bIsLit && mpRenderCallback != nullptr)
            mpRenderCallback->OnVisibleChange(this);

        for (cLightBillboardConnection& connection : mvBillboards)
            connection.mpBillboard->SetColor(BillboardColor(connection.mColor, mDiffuseColor));
    }

    void iLight::SetFalloffMap(iTexture* apTexture)
    {
        // The light takes over the caller's use of the new texture and gives back the old one.
        // Null is accepted and leaves the light without a falloff map.
        ReleaseTexture(mpFalloffMap);
        mpFalloffMap = apTexture;
        if (mpFalloffMap != nullptr)
        {
            mpFalloffMap->SetWrapS(eTextureWrap_ClampToEdge);
            mpFalloffMap->SetWrapT(eTextureWrap_ClampToEdge);
        }
    }

    void iLight::SetGoboTexture(iTexture* apTexture)
    {
        ReleaseTexture(mpGoboTexture);
        mpGoboTexture = apTexture;
        if (mpGoboTexture != nullptr)
            mpGoboTexture->SetWrapSTR(eTextureWrap_ClampToEdge);
    }

    //------------------------------------------------------------------

    void iLight::FadeTo(const cColor& aColor, float afRadius, float afTime)
    {
        // Also catches NaN, which would otherwise stall the fade forever.
        if (!(afTime > 0))
            afTime = 0.0001f;

        mfFadeTime = afTime;
        // The rates are per second and are fixed here, from the values at the time of the call.
        // Going from radius 10 to 4 in 2 seconds gives -3, so a step of 0.5 moves the radius to
        // 8.5. A new call simply replaces a fade that is still running.
        mDiffuseColorAdd = (aColor - mDiffuseColor) / afTime;
        mfRadiusAdd = (afRadius - mfFarAttenuation) / afTime;
        mDestDiffuseColor = aColor;
        mfDestRadius = afRadius;
    }

    void iLight::SetFlicker(const cColor& aOffColor, float afOffRadius, float afOnMinLength,
                            float afOnMaxLength, const tString& asOnSound, const tString& asOnPS,
                            float afOffMinLength, float afOffMaxLength, const tString& asOffSound,
                            const tString& asOffPS, bool abFade, float afOnFadeMinLength,
                            float afOnFadeMaxLength, float afOffFadeMinLength,
                            float afOffFadeMaxLength)
    {
        mFlickerOffColor = aOffColor;
        mfFlickerOffRadius = afOffRadius;
        mfFlickerOnMinLength = afOnMinLength;
        mfFlickerOnMaxLength = afOnMaxLength;
        msFlickerOnSound = asOnSound;
        msFlickerOnPS = asOnPS;
        mfFlickerOffMinLength = afOffMinLength;
        mfFlickerOffMaxLength = afOffMaxLength;
        msFlickerOffSound = asOffSound;
        msFlickerOffPS = asOffPS;
        mbFlickerFade = abFade;
        mfFlickerOnFadeMinLength = afOnFadeMinLength;
        mfFlickerOnFadeMaxLength = afOnFadeMaxLength;
        mfFlickerOffFadeMinLength = afOffFadeMinLength;
        mfFlickerOffFadeMaxLength = afOffFadeMaxLength;

        // The present colour and radius become the "on" state, so they have to be set before this
        // call. Made in the middle of a fade, it would record the half-way values.
        mFlickerOnColor = mDiffuseColor;
        mfFlickerOnRadius = mfFarAttenuation;

        // The cycle starts in the "on" state with a fresh random length, and a running fade is
        // dropped. The settings take effect in UpdateLight only while mbFlickering is set, which
        // is not done here.
        mbFlickerOn = true;
        mfFlickerTime = 0;
        mfFadeTime = 0;
        mfFlickerStateLength = cMath::RandRectf(mfFlickerOnMinLength, mfFlickerOnMaxLength);
    }

    void iLight::UpdateLight(float afTimeStep)
    {
        if (mfFadeTime > 0)
        {
            // A step that reaches or passes the end is cut to the targets. The other branch
            // therefore subtracts less than the time left, and mfFadeTime stays above zero until
            // this branch ends the fade.
            if (afTimeStep >= mfFadeTime)
            {
                // The last step lands on the targets; stepping past them could briefly turn
                // the light off (and back on) or overflow after a zero-length fade.
                mfFadeTime = 0;
                SetDiffuseColor(mDestDiffuseColor);
                SetRadius(mfDestRadius);
            }
            else if (afTimeStep > 0)
            {
                SetRadius(mfFarAttenuation + mfRadiusAdd * afTimeStep);
                SetDiffuseColor(mDiffuseColor + mDiffuseColorAdd * afTimeStep);
                mfFadeTime -= afTimeStep;
            }
        }

        // The state clock stands still during a fade, so the state length counts from the end of
        // the fade. With a length of 1 and steps of 0.25 the clock reaches 1 after four updates,
        // and the fifth one switches.
        if (mbFlickering && mfFadeTime <= 0)
        {
            if (mbFlickerOn)
            {
                if (mfFlickerTime >= mfFlickerStateLength)
                    FlickerSwitch(false);
            }
            else if (mfFlickerTime >= mfFlickerStateLength)
            {
                FlickerSwitch(true);
            }
            mfFlickerTime += afTimeStep;
        }
    }

    // Enters one flicker state: sets or fades to its colour and radius, plays its sound, makes its
    // particle system, and draws a random length for the stay. UpdateLight calls it when the
    // previous stay has run out.
    void iLight::FlickerSwitch(bool abOn)
    {
        mbFlickerOn = abOn;
        const cColor& color = abOn ? mFlickerOnColor : mFlickerOffColor;
        const float fRadius = abOn ? mfFlickerOnRadius : mfFlickerOffRadius;
        if (mbFlickerFade)
        {
            const float fTime =
                abOn ? cMath::RandRectf(mfFlickerOnFadeMinLength, mfFlickerOnFadeMaxLength)
                     : cMath::RandRectf(mfFlickerOffFadeMinLength, mfFlickerOffFadeMaxLength);
            // FadeTo sets mfFadeTime, which holds UpdateLight off the next switch until the fade
            // is done.
            FadeTo(color, fRadius, fTime);
        }
        else
        {
            SetDiffuseColor(color);
            SetRadius(fRadius);
        }

        const tString& sSound = abOn ? msFlickerOnSound : msFlickerOffSound;
        if (!sSound.empty() && mpWorld != nullptr)
        {
            cSoundEntity* pSound =
                mpWorld->CreateSoundEntity(abOn ? "FlickerOn" : "FlickerOff", sSound, true);
            if (pSound != nullptr)
            {
                // The sound belongs to this moment of the flicker, so it is kept out of saved
                // games.
                pSound->SetSaved(false);
                pSound->SetPosition(GetWorldPosition());
            }
        }

        if (abOn)
            OnFlickerOn();
        else
            OnFlickerOff();

        mfFlickerTime = 0;
        mfFlickerStateLength = abOn
                                   ? cMath::RandRectf(mfFlickerOnMinLength, mfFlickerOnMaxLength)
                                   : cMath::RandRectf(mfFlickerOffMinLength, mfFlickerOffMaxLength);
    }

    void iLight::OnFlickerOn()
    {
        CreateFlickerPS(mpWorld, msName, msFlickerOnPS, GetWorldMatrix());
    }

    void iLight::OnFlickerOff()
    {
        CreateFlickerPS(mpWorld, msName, msFlickerOffPS, GetWorldMatrix());
    }

    //------------------------------------------------------------------

    void iLight::AttachBillboard(cBillboard* apBillboard, const cColor& aColor)
    {
        // The billboard is matched to the light at once; later changes reach it through
        // SetDiffuseColor and OnChangeVisible. The pointer is kept, so RemoveBillboard must be
        // called before the billboard is deleted.
        apBillboard->SetColor(BillboardColor(aColor, mDiffuseColor));
        apBillboard->SetVisible(IsVisible());
        mvBillboards.push_back(cLightBillboardConnection{apBillboard, aColor});
    }

    void iLight::RemoveBillboard(cBillboard* apBillboard)
    {
        for (auto it = mvBillboards.begin(); it != mvBillboards.end(); ++it)
        {
            if (it->mpBillboard == apBillboard)
            {
                // The erase invalidates the iterator, so the loop must end here. A billboard
                // attached twice loses one connection per call.
                mvBillboards.erase(it);
                return;
            }
        }
    }

    //------------------------------------------------------------------

    bool iLight::CheckObjectIntersection(iRenderable* apObject)
    {
        return CollidesWithBV(apObject->GetBoundingVolume());
    }

    void iLight::AddShadowCaster(iRenderable* apObject)
    {
        // Stores the object's update count as it is now; a later difference means the object has
        // changed since the shadow map was made.
        m_mapShadowCasterCache.insert(
            tShadowCasterCacheMap::value_type(apObject, apObject->GetTransformUpdateCount()));
    }

    bool iLight::ShadowCasterIsValid(iRenderable* apObject)
    {
        // The cached pointers serve as keys and are not followed. The count is read from the
        // object passed in, which must be alive.
        auto it = m_mapShadowCasterCache.find(apObject);
        return it != m_mapShadowCasterCache.end() &&
               it->second == apObject->GetTransformUpdateCount();
    }

    // Static casters count too: they never move, but hiding one or changing its coverage
    // (which bumps its update count) changes the map.
    bool iLight::ShadowCastersAreUnchanged(const tLightRenderableVec& avObjects)
    {
        for (iRenderable* pObject : avObjects)
        {
            if (!ShadowCasterIsValid(pObject))
                return false;
        }
        // Equal sizes catch casters that have left. With A, B and C cached and only A and B passed
        // in, both are valid, but 2 against 3 tells that C's shadow has to go. This relies on the
        // list naming no object twice.
        return avObjects.size() == m_mapShadowCasterCache.size();
    }

    void iLight::SetShadowCasterCacheFromVec(const tLightRenderableVec& avObjects)
    {
        // An insert does not overwrite a stored count, so old entries have to go before the new
        // counts are recorded.
        m_mapShadowCasterCache.clear();
        for (iRenderable* pObject : avObjects)
            AddShadowCaster(pObject);
    }

    //------------------------------------------------------------------

    void iLight::LoadXMLProperties(const tString& asFile)
    {
        tWString sPath;
        // Without a file searcher the path stays empty and ends in the same error as a file that
        // was not found. Each early return below leaves the light's settings as they were.
        if (mpFileSearcher != nullptr)
            sPath = mpFileSearcher->GetFilePath(asFile);
        if (sPath.empty())
        {
            Error("Couldn't find file '%s'\n", asFile.c_str());
            return;
        }

        TiXmlDocument doc;
        const eXmlFileResult result = cXmlFile::Load(sPath, doc);
        if (result == eXmlFileResult::NotOpened)
            return;
        if (result == eXmlFileResult::TooDeep)
        {
            Error("Couldn't load file '%s': its elements nest too deeply\n", asFile.c_str());
            return;
        }
        if (result != eXmlFileResult::Loaded)
        {
            Error("Couldn't load file '%s'\n", asFile.c_str());
            return;
        }

        TiXmlElement* pRoot = doc.RootElement();
        TiXmlElement* pMain = pRoot != nullptr ? pRoot->FirstChildElement("MAIN") : nullptr;
        if (pMain == nullptr)
        {
            Error("Cannot find main element in %s\n", asFile.c_str());
            return;
        }

        // The present value is the default, so a file without the attribute changes nothing.
        mbCastShadows = cString::ToBool(pMain->Attribute("CastsShadows"), mbCastShadows);
        // The specular strength rides in the diffuse alpha, which must stay a number.
        const float fSpecular = cString::ToFloat(pMain->Attribute("Specular"), mDiffuseColor.a);
        if (std::isfinite(fSpecular))
            mDiffuseColor.a = fSpecular;
        else
            Warning("Light file '%s': Specular is not a number, kept %g\n", asFile.c_str(),
                    static_cast<double>(mDiffuseColor.a));

        const tString sFalloff = cString::ToString(pMain->Attribute("FalloffImage"), "");
        if (!sFalloff.empty() && mpTextureManager != nullptr)
        {
            iTexture* pTexture = mpTextureManager->Create1D(sFalloff, false);
            // The old map is given up only after the new one has loaded; a missing image keeps the
            // current falloff.
            if (pTexture != nullptr)
                SetFalloffMap(pTexture);
        }

        ExtraXMLProperties(pMain);
    }
} // namespace vyr
