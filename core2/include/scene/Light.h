#pragma once
// The base of the three light kinds. A light is a renderable the deferred renderer draws in
// its light pass; besides colour and radius it runs a timed linear fade and a random flicker
// between an on and an off state, recolours attached billboards and remembers the shadow
// casters its shadow map was last rendered with.
#include <map>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Renderable.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

class TiXmlElement;

namespace vyr
{
    class cBillboard;
    class cFileSearcher;
    class cResources;
    class cTextureManager;
    class cVisibleRCNodeTracker;
    class cWorld;
    class iTexture;

    enum eLightType
    {
        eLightType_Point = 0,
        eLightType_Spot = 1,
        eLightType_Box = 2,
        eLightType_LastEnum = 3
    };

    enum eShadowMapResolution
    {
        eShadowMapResolution_Low = 0,
        eShadowMapResolution_Medium = 1,
        eShadowMapResolution_High = 2,
        eShadowMapResolution_LastEnum = 3
    };

    // The billboard is not owned.
    class cLightBillboardConnection
    {
    public:
        cBillboard* mpBillboard;
        cColor mColor;
    };

    typedef std::vector<cLightBillboardConnection> tLightBillboardConnectionVec;
    typedef std::vector<iRenderable*> tLightRenderableVec;
    // Caster -> its transform update count when the shadow map was rendered.
    typedef std::map<iRenderable*, int> tShadowCasterCacheMap;

    class iLight : public iRenderable
    {
    public:
        // apResources may be null (no falloff texture is loaded then).
        iLight(const tString& asName, cResources* apResources);
        ~iLight() override;

        tString GetEntityType() override { return "iLight"; }
        void UpdateLogic(float afTimeStep) override;
        cBoundingVolume* GetBoundingVolume() override;

        cMaterial* GetMaterial() override { return nullptr; }
        iVertexBuffer* GetVertexBuffer() override { return nullptr; }
        cMatrixf* GetModelMatrix(cFrustum* apFrustum) override;
        int GetRenderType() override { return eRenderableType_Light; }

        // Unlit (every colour component 0 or less) or radius 0 or less hides the light.
        bool IsVisible() override;
        void OnChangeVisible() override;
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

        virtual void SetRadius(float afX);
        // Hook of LoadXMLProperties, given the MAIN element.
        virtual void ExtraXMLProperties(TiXmlElement* apMainElem) { (void)apMainElem; }

        //------------------------------------------------------------------

        eLightType GetLightType() const { return mLightType; }

        cWorld* GetWorld() const { return mpWorld; }
        void SetWorld(cWorld* apWorld) { mpWorld = apWorld; }

        const cColor& GetDiffuseColor() const { return mDiffuseColor; }
        void SetDiffuseColor(cColor aColor);
        const cColor& GetDefaultDiffuseColor() const { return mDefaultDiffuseColor; }
        void SetDefaultDiffuseColor(const cColor& aColor) { mDefaultDiffuseColor = aColor; }
        float GetRadius() const { return mfFarAttenuation; }

        iTexture* GetFalloffMap() const { return mpFalloffMap; }
        // Expects a texture; the previous one is released.
        void SetFalloffMap(iTexture* apTexture);
        iTexture* GetGoboTexture() const { return mpGoboTexture; }
        // Null clears the gobo; the previous one is released.
        void SetGoboTexture(iTexture* apTexture);

        //------------------------------------------------------------------
        // Fading and flicker

        // A time of 0 or less ends the fade in the next update.
        void FadeTo(const cColor& aColor, float afRadius, float afTime);
        void StopFading() { mfFadeTime = 0; }
        bool IsFading() const { return mfFadeTime != 0; }
        const cColor& GetDestColor() const { return mDestDiffuseColor; }
        float GetDestRadius() const { return mfDestRadius; }

        // The current colour and radius become the on state; the light starts on.
        void SetFlicker(const cColor& aOffColor, float afOffRadius, float afOnMinLength,
                        float afOnMaxLength, const tString& asOnSound, const tString& asOnPS,
                        float afOffMinLength, float afOffMaxLength, const tString& asOffSound,
                        const tString& asOffPS, bool abFade, float afOnFadeMinLength,
                        float afOnFadeMaxLength, float afOffFadeMinLength,
                        float afOffFadeMaxLength);
        // Keeps the state and its timer.
        void SetFlickerActive(bool abX) { mbFlickering = abX; }
        bool GetFlickerActive() const { return mbFlickering; }
        bool GetFlickerOn() const { return mbFlickerOn; }
        // What SetFlicker was given; the on colour and radius are the light's when it was set.
        const cColor& GetFlickerOnColor() const { return mFlickerOnColor; }
        float GetFlickerOnRadius() const { return mfFlickerOnRadius; }
        const cColor& GetFlickerOffColor() const { return mFlickerOffColor; }
        float GetFlickerOffRadius() const { return mfFlickerOffRadius; }
        const tString& GetFlickerOnSound() const { return msFlickerOnSound; }
        const tString& GetFlickerOffSound() const { return msFlickerOffSound; }
        const tString& GetFlickerOnPS() const { return msFlickerOnPS; }
        const tString& GetFlickerOffPS() const { return msFlickerOffPS; }
        float GetFlickerOnMinLength() const { return mfFlickerOnMinLength; }
        float GetFlickerOnMaxLength() const { return mfFlickerOnMaxLength; }
        float GetFlickerOffMinLength() const { return mfFlickerOffMinLength; }
        float GetFlickerOffMaxLength() const { return mfFlickerOffMaxLength; }
        bool GetFlickerFade() const { return mbFlickerFade; }
        float GetFlickerOnFadeMinLength() const { return mfFlickerOnFadeMinLength; }
        float GetFlickerOnFadeMaxLength() const { return mfFlickerOnFadeMaxLength; }
        float GetFlickerOffFadeMinLength() const { return mfFlickerOffFadeMinLength; }
        float GetFlickerOffFadeMaxLength() const { return mfFlickerOffFadeMaxLength; }

        //------------------------------------------------------------------
        // Billboards following the light's colour and visibility

        void AttachBillboard(cBillboard* apBillboard, const cColor& aColor);
        void RemoveBillboard(cBillboard* apBillboard);
        const tLightBillboardConnectionVec& GetBillboardVec() const { return mvBillboards; }

        //------------------------------------------------------------------
        // Shadows

        bool GetCastShadows() const { return mbCastShadows; }
        void SetCastShadows(bool abX) { mbCastShadows = abX; }
        eShadowMapResolution GetShadowMapResolution() const { return mShadowMapResolution; }
        void SetShadowMapResolution(eShadowMapResolution aRes) { mShadowMapResolution = aRes; }
        float GetShadowMapJitterSize() const { return mfShadowMapJitterSize; }
        void SetShadowMapJitterSize(float afX) { mfShadowMapJitterSize = afX; }
        bool GetOcclusionCullShadowCasters() const { return mbOcclusionCullShadowCasters; }
        void SetOcclusionCullShadowCasters(bool abX) { mbOcclusionCullShadowCasters = abX; }
        unsigned int GetShadowCastersAffected() const { return mlShadowCasterTypes; }
        void SetShadowCastersAffected(unsigned int alX) { mlShadowCasterTypes = alX; }
        float GetShadowMapBiasMul() const { return mfShadowMapBiasMul; }
        void SetShadowMapBiasMul(float afX) { mfShadowMapBiasMul = afX; }
        float GetShadowMapSlopeScaleBiasMul() const { return mfShadowMapSlopeScaleBiasMul; }
        void SetShadowMapSlopeScaleBiasMul(float afX) { mfShadowMapSlopeScaleBiasMul = afX; }
        cVisibleRCNodeTracker* GetVisibleNodeTracker() const { return mpVisibleNodeTracker; }

        bool CheckObjectIntersection(iRenderable* apObject);

        // An existing entry keeps its old count.
        void AddShadowCaster(iRenderable* apObject);
        bool ShadowCasterIsValid(iRenderable* apObject);
        // Whether the list holds exactly the cached casters, none changed since; static
        // casters count like the others.
        bool ShadowCastersAreUnchanged(const tLightRenderableVec& avObjects);
        void ClearShadowCasterCache() { m_mapShadowCasterCache.clear(); }
        void SetShadowCasterCacheFromVec(const tLightRenderableVec& avObjects);
        size_t GetShadowCasterCacheSize() const { return m_mapShadowCasterCache.size(); }

        // Reads a light description file; errors are logged and leave the light as it was.
        void LoadXMLProperties(const tString& asFile);

    protected:
        virtual void UpdateBoundingVolume() = 0;
        // Creates the state's particle system, if one is named.
        void OnFlickerOn();
        void OnFlickerOff();

        eLightType mLightType;

        cTextureManager* mpTextureManager;
        cFileSearcher* mpFileSearcher;
        cWorld* mpWorld;

        iTexture* mpFalloffMap;
        iTexture* mpGoboTexture;

        eShadowMapResolution mShadowMapResolution;
        float mfShadowMapJitterSize;
        bool mbOcclusionCullShadowCasters;
        cVisibleRCNodeTracker* mpVisibleNodeTracker;

        tLightBillboardConnectionVec mvBillboards;

        cColor mDiffuseColor;
        cColor mDefaultDiffuseColor;
        float mfFarAttenuation;
        bool mbCastShadows;
        unsigned int mlShadowCasterTypes;
        tShadowCasterCacheMap m_mapShadowCasterCache;
        float mfShadowMapBiasMul;
        float mfShadowMapSlopeScaleBiasMul;

        cColor mDiffuseColorAdd;
        float mfRadiusAdd;
        cColor mDestDiffuseColor;
        float mfDestRadius;
        float mfFadeTime;

        bool mbFlickering;
        tString msFlickerOffSound;
        tString msFlickerOnSound;
        tString msFlickerOffPS;
        tString msFlickerOnPS;
        float mfFlickerOnMinLength;
        float mfFlickerOffMinLength;
        float mfFlickerOnMaxLength;
        float mfFlickerOffMaxLength;
        cColor mFlickerOffColor;
        float mfFlickerOffRadius;
        bool mbFlickerFade;
        float mfFlickerOnFadeMinLength;
        float mfFlickerOnFadeMaxLength;
        float mfFlickerOffFadeMinLength;
        float mfFlickerOffFadeMaxLength;
        cColor mFlickerOnColor;
        float mfFlickerOnRadius;

        bool mbFlickerOn;
        float mfFlickerTime;
        float mfFlickerStateLength;

    private:
        void UpdateLight(float afTimeStep);
        void FlickerSwitch(bool abOn);
        void ReleaseTexture(iTexture* apTexture);
    };
} // namespace vyr
