/*
 * Builds world objects out of XML elements: lights, billboards, sounds, particle systems and fog
 * areas. Each loader checks its pointers, creates the object in the world under a prefixed name,
 * copies attributes with a default for what is absent, and hands the object to SetupWorldEntity
 * for its matrix and ID. LoadElement chooses the loader by tag, except for fog areas, which
 * callers load directly. A billboard that names a light is only noted in a connection list, so
 * ResolveLightBillboardConnections has to run after the lights and billboards are loaded. The
 * functions keep no state between calls.
 */
#include "resources/EngineFileLoading.h"

#include <cmath>

#include "AttributeName.h"
#include "FileWords.h"
#include "graphics/Texture.h"
#include "math/Math.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "resources/XmlDocument.h"
#include "scene/BillBoard.h"
#include "scene/FogArea.h"
#include "scene/LightBox.h"
#include "scene/LightPoint.h"
#include "scene/LightSpot.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // The spot projection divides by both; the light file reader keeps the same bounds.
        const float kMinAspect = 1e-3f;
        const float kMinNearClipPlane = 1e-6f;
        const float kMaxNearClipPlane = 1e6f;

        // Null stands for no manager, no file name or a failed load alike, and callers then leave
        // the light's present map alone.
        iTexture* LoadFalloffTexture(cTextureManager* apManager, const tString& asFile)
        {
            if (apManager == nullptr || asFile.empty())
                return nullptr;
            return apManager->Create1D(asFile, true, eTextureUsage_Normal, 0);
        }

        // Gives the light its gobo texture when the element names one. The kind of texture depends
        // on the light type and the animation mode, and a missing name, manager or file leaves the
        // light as it was.
        void LoadGobo(iLight* apLight, cXmlElement* apElement, cTextureManager* apManager)
        {
            const tString sGobo = apElement->GetAttributeString(VYR_ATTR("Gobo"), "");
            if (sGobo.empty() || apManager == nullptr)
                return;

            const eTextureAnimMode animMode = FileWordOr(
                kTextureAnimModeWords, apElement->GetAttributeString(VYR_ATTR("GoboAnimMode"), ""),
                eTextureAnimMode_None);
            const float fFrameTime = apElement->GetAttributeFloat(VYR_ATTR("GoboAnimFrameTime"), 1);

            iTexture* pTexture = nullptr;
            // A spot light uses a flat 2D texture, while a light that shines all round needs a
            // cube map. LoadLight keeps box lights away from here, so the else branch serves point
            // lights.
            if (apLight->GetLightType() == eLightType_Spot)
            {
                if (animMode != eTextureAnimMode_None)
                    pTexture = apManager->CreateAnim(sGobo, true, eTextureType_2D,
                                                     eTextureUsage_Normal, 0);
                else
                    pTexture =
                        apManager->Create2D(sGobo, true, eTextureType_2D, eTextureUsage_Normal, 0);
            }
            else
            {
                if (animMode != eTextureAnimMode_None)
                    pTexture = apManager->CreateAnim(sGobo, true, eTextureType_CubeMap,
                                                     eTextureUsage_Normal, 0);
                else
                    pTexture = apManager->CreateCubeMap(sGobo, true, eTextureUsage_Normal, 0);
            }
            if (pTexture == nullptr)
                return;

            apLight->SetGoboTexture(pTexture);
            // Frame time and mode live on the texture, not on the light, so two lights holding the
            // same texture object also share its animation settings.
            pTexture->SetFrameTime(fFrameTime);
            pTexture->SetAnimMode(animMode);
        }

        // Reads the settings that exist only on spot lights. Aspect and NearClipPlane are checked
        // before they reach the light, and a refused value costs a warning but not the light,
        // which keeps what it had.
        void LoadSpotProperties(cLightSpot* apSpot, cXmlElement* apElement,
                                cTextureManager* apManager)
        {
            apSpot->SetFOV(apElement->GetAttributeFloat(VYR_ATTR("FOV"), 1));

            const float fAspect = apElement->GetAttributeFloat(VYR_ATTR("Aspect"), 1);
            // Accepts 0.001 up to about 1000. An Aspect of 0 fails the lower bound and would
            // otherwise end up as a divisor; NaN and infinity are stopped by isfinite.
            if (std::isfinite(fAspect) && fAspect >= kMinAspect && fAspect <= 1.0f / kMinAspect)
                apSpot->SetAspect(fAspect);
            else
                Warning("Light '%s': Aspect %g is not usable, kept %g\n", apSpot->GetName().c_str(),
                        static_cast<double>(fAspect), static_cast<double>(apSpot->GetAspect()));

            const float fNear = apElement->GetAttributeFloat(VYR_ATTR("NearClipPlane"), 0.1f);
            // An absent attribute reads as 0.1 and passes. Zero or a negative distance falls below
            // the lower bound, so the current plane stays.
            if (std::isfinite(fNear) && fNear >= kMinNearClipPlane && fNear <= kMaxNearClipPlane)
                apSpot->SetNearClipPlane(fNear);
            else
                Warning("Light '%s': NearClipPlane %g is not usable, kept %g\n",
                        apSpot->GetName().c_str(), static_cast<double>(fNear),
                        static_cast<double>(apSpot->GetNearClipPlane()));

            iTexture* pFalloff = LoadFalloffTexture(
                apManager, apElement->GetAttributeString(VYR_ATTR("SpotFalloffMap"), ""));
            if (pFalloff != nullptr)
                apSpot->SetSpotFalloffMap(pFalloff);
        }

        // Reads the flicker attributes into locals and passes them on in a single SetFlicker call;
        // the active flag alone goes through its own setter.
        void LoadFlicker(iLight* apLight, cXmlElement* apElement)
        {
            const float fOnFadeLength =
                apElement->GetAttributeFloat(VYR_ATTR("FlickerOnFadeLength"), 0);
            const float fOffFadeLength =
                apElement->GetAttributeFloat(VYR_ATTR("FlickerOffFadeLength"), 0);
            apLight->SetFlickerActive(
                apElement->GetAttributeBool(VYR_ATTR("FlickerActive"), false));
            // The plain fade length is the default for both ends of the range. With
            // FlickerOffFadeLength 0.5 and FlickerOffFadeMaxLength 2 but no minimum, the range
            // becomes 0.5 to 2; with the plain length alone it is 0.5 to 0.5.
            const float fOffFadeMax =
                apElement->GetAttributeFloat(VYR_ATTR("FlickerOffFadeMaxLength"), fOffFadeLength);
            const float fOffFadeMin =
                apElement->GetAttributeFloat(VYR_ATTR("FlickerOffFadeMinLength"), fOffFadeLength);
            const float fOnFadeMax =
                apElement->GetAttributeFloat(VYR_ATTR("FlickerOnFadeMaxLength"), fOnFadeLength);
            const float fOnFadeMin =
                apElement->GetAttributeFloat(VYR_ATTR("FlickerOnFadeMinLength"), fOnFadeLength);
            const bool bFade = apElement->GetAttributeBool(VYR_ATTR("FlickerFade"), false);
            const tString sOffPS = apElement->GetAttributeString(VYR_ATTR("FlickerOffPS"), "");
            const tString sOffSound =
                apElement->GetAttributeString(VYR_ATTR("FlickerOffSound"), "");
            const float fOffMin = apElement->GetAttributeFloat(VYR_ATTR("FlickerOffMinLength"), 0);
            const float fOffMax = apElement->GetAttributeFloat(VYR_ATTR("FlickerOffMaxLength"), 0);
            const tString sOnPS = apElement->GetAttributeString(VYR_ATTR("FlickerOnPS"), "");
            const tString sOnSound = apElement->GetAttributeString(VYR_ATTR("FlickerOnSound"), "");
            const float fOnMax = apElement->GetAttributeFloat(VYR_ATTR("FlickerOnMaxLength"), 0);
            const float fOnMin = apElement->GetAttributeFloat(VYR_ATTR("FlickerOnMinLength"), 0);
            const float fOffRadius = apElement->GetAttributeFloat(VYR_ATTR("FlickerOffRadius"), 0);
            const cColor offColor =
                apElement->GetAttributeColor(VYR_ATTR("FlickerOffColor"), cColor(0, 0, 0, 0));

            // The on values come before the off values here, and neighbouring arguments share a
            // type, so two swapped names would still compile. Check the order against the
            // declaration when changing this call.
            apLight->SetFlicker(offColor, fOffRadius, fOnMin, fOnMax, sOnSound, sOnPS, fOffMin,
                                fOffMax, sOffSound, sOffPS, bFade, fOnFadeMin, fOnFadeMax,
                                fOffFadeMin, fOffFadeMax);
        }
    } // namespace

    //------------------------------------------------------------------

    void cEngineFileLoading::SetupWorldEntity(iEntity3D* apEntity, cXmlElement* apElement)
    {
        // Places the entity as the file describes. The loaders call this last, on an object
        // already created, and a null argument makes it a no-op.
        if (apEntity == nullptr || apElement == nullptr)
            return;

        const int lID = apElement->GetAttributeInt(VYR_ATTR("ID"), 0);
        const cVector3f vPos =
            apElement->GetAttributeVector3f(VYR_ATTR("WorldPos"), cVector3f(0, 0, 0));
        const cVector3f vScale =
            apElement->GetAttributeVector3f(VYR_ATTR("Scale"), cVector3f(1, 1, 1));
        const cVector3f vRot =
            apElement->GetAttributeVector3f(VYR_ATTR("Rotation"), cVector3f(0, 0, 0));

        // Scale is applied first and rotation second. The translation is written afterwards, so it
        // is neither scaled nor turned: Scale 2 2 2 with WorldPos 5 0 0 leaves the entity at x =
        // 5, not 10.
        cMatrixf mtx = cMath::MatrixMul(cMath::MatrixRotate(vRot, eEulerRotationOrder_XYZ),
                                        cMath::MatrixScale(vScale));
        mtx.SetTranslation(vPos);

        apEntity->SetMatrix(mtx);
        // Billboard connections and the child lists of entity files look entities up by this ID.
        // Elements without an ID attribute all get 0.
        apEntity->SetUniqueID(lID);
    }

    //------------------------------------------------------------------

    iLight* cEngineFileLoading::LoadLight(cXmlElement* apElement, const tString& asNamePrefix,
                                          cWorld* apWorld, cResources* apResources, bool abStatic)
    {
        // Creates the light by its tag, then applies the settings the three types share. A null
        // apResources is allowed and gives a light without textures from the file.
        if (apElement == nullptr || apWorld == nullptr)
            return nullptr;

        const tString& sType = apElement->GetValue();
        // The prefix keeps names from different owners apart: prefix lamp1_ and Name Spot give
        // lamp1_Spot. LoadBillboard builds its connection names the same way, so both have to
        // change together.
        const tString sName = asNamePrefix + apElement->GetAttributeString(VYR_ATTR("Name"), "");
        cTextureManager* pTextures =
            apResources != nullptr ? apResources->GetTextureManager() : nullptr;

        iLight* pLight = nullptr;
        // The tag must match exactly. GetElementKind is looser, so a tag such as AreaLight can be
        // sorted as a light and still end in the error branch below.
        if (sType == "BoxLight")
        {
            cLightBox* pBox = static_cast<cLightBox*>(apWorld->CreateLightBox(sName, abStatic));
            if (pBox == nullptr)
                return nullptr;
            pBox->SetSize(apElement->GetAttributeVector3f(VYR_ATTR("Size"), cVector3f(1, 1, 1)));
            pBox->SetBlendFunc(apElement->GetAttributeInt(VYR_ATTR("BlendFunc"), 1));
            pLight = pBox;
        }
        else if (sType == "SpotLight")
        {
            cLightSpot* pSpot =
                static_cast<cLightSpot*>(apWorld->CreateLightSpot(sName, "", abStatic));
            if (pSpot == nullptr)
                return nullptr;
            LoadSpotProperties(pSpot, apElement, pTextures);
            pLight = pSpot;
        }
        else if (sType == "PointLight")
        {
            pLight = apWorld->CreateLightPoint(sName, "", abStatic);
            if (pLight == nullptr)
                return nullptr;
        }
        else
        {
            Error("Unknown light type '%s'\n", sType.c_str());
            return nullptr;
        }

        // Box lights skip this step, so FalloffMap and Gobo attributes on them have no effect.
        if (pLight->GetLightType() != eLightType_Box)
        {
            iTexture* pFalloff = LoadFalloffTexture(
                pTextures, apElement->GetAttributeString(VYR_ATTR("FalloffMap"), ""));
            if (pFalloff != nullptr)
                pLight->SetFalloffMap(pFalloff);
            LoadGobo(pLight, apElement, pTextures);
        }

        pLight->SetCastShadows(apElement->GetAttributeBool(VYR_ATTR("CastShadows"), false));
        const cColor diffuse =
            apElement->GetAttributeColor(VYR_ATTR("DiffuseColor"), cColor(1, 1, 1, 1));
        pLight->SetDiffuseColor(diffuse);
        pLight->SetDefaultDiffuseColor(diffuse);
        pLight->SetRadius(apElement->GetAttributeFloat(VYR_ATTR("Radius"), 1));
        // High is used both for an absent attribute and as the fallback for a word that is not in
        // the table.
        pLight->SetShadowMapResolution(
            FileWordOr(kShadowMapResolutionWords,
                       apElement->GetAttributeString(VYR_ATTR("ShadowResolution"), "High"),
                       eShadowMapResolution_High));

        const bool bAffectDynamic =
            apElement->GetAttributeBool(VYR_ATTR("ShadowsAffectDynamic"), true);
        const bool bAffectStatic =
            apElement->GetAttributeBool(VYR_ATTR("ShadowsAffectStatic"), true);
        // Bit 1 (value 2) stands for dynamic objects and bit 0 (value 1) for static ones. Both
        // attributes default to true, giving 3; turning off ShadowsAffectStatic gives 2.
        pLight->SetShadowCastersAffected((bAffectDynamic ? 2u : 0u) | (bAffectStatic ? 1u : 0u));

        LoadFlicker(pLight, apElement);

        SetupWorldEntity(pLight, apElement);
        return pLight;
    }

    //------------------------------------------------------------------

    cBillboard* cEngineFileLoading::LoadBillboard(
        cXmlElement* apElement, const tString& asNamePrefix, cWorld* apWorld,
        cResources* apResources, bool abStatic,
        tEFL_LightBillboardConnectionList* apLightBillboardConnectionList)
    {
        // The world loads the material itself.
        (void)apResources;
        // Creates the billboard and, if it names a light, notes the pair for later. Joining them
        // here would depend on the light standing earlier in the file than the billboard.
        if (apElement == nullptr || apWorld == nullptr)
            return nullptr;

        const tString sName = apElement->GetAttributeString(VYR_ATTR("Name"), "");
        const cVector2f vSize =
            apElement->GetAttributeVector2f(VYR_ATTR("BillboardSize"), cVector2f(0, 0));
        const tString sMaterial = apElement->GetAttributeString(VYR_ATTR("MaterialFile"), "");
        const eBillboardType type = FileWordOr(
            kBillboardTypeWords, apElement->GetAttributeString(VYR_ATTR("BillboardType"), ""),
            eBillboardType_Point, true);

        cBillboard* pBillboard =
            apWorld->CreateBillboard(asNamePrefix + sName, vSize, type, sMaterial, abStatic);
        if (pBillboard == nullptr)
            return nullptr;

        pBillboard->SetForwardOffset(apElement->GetAttributeFloat(VYR_ATTR("BillboardOffset"), 0));
        pBillboard->SetColor(
            apElement->GetAttributeColor(VYR_ATTR("BillboardColor"), cColor(1, 1, 1, 1)));
        pBillboard->SetIsHalo(apElement->GetAttributeBool(VYR_ATTR("IsHalo"), false));
        pBillboard->SetHaloSourceSize(
            apElement->GetAttributeVector3f(VYR_ATTR("HaloSourceSize"), cVector3f(1, 1, 1)));
        const tString sConnectLight = apElement->GetAttributeString(VYR_ATTR("ConnectLight"), "");

        if (apLightBillboardConnectionList != nullptr && !sConnectLight.empty())
        {
            cEFL_LightBillboardConnection connection;
            // Has to equal the name LoadLight gives the light, prefix included.
            connection.msLightName = asNamePrefix + sConnectLight;
            // Same attribute and same default as in SetupWorldEntity, since the billboard is later
            // found by the unique ID set there.
            connection.mlBillboardID = apElement->GetAttributeInt(VYR_ATTR("ID"), 0);
            apLightBillboardConnectionList->push_back(connection);
        }

        SetupWorldEntity(pBillboard, apElement);
        return pBillboard;
    }

    //------------------------------------------------------------------

    cSoundEntity* cEngineFileLoading::LoadSound(cXmlElement* apElement, const tString& asNamePrefix,
                                                cWorld* apWorld)
    {
        if (apElement == nullptr || apWorld == nullptr)
            return nullptr;

        const tString sName = apElement->GetAttributeString(VYR_ATTR("Name"), "");
        const tString sFile = apElement->GetAttributeString(VYR_ATTR("SoundEntityFile"), "");
        const bool bUseDefault = apElement->GetAttributeBool(VYR_ATTR("UseDefault"), false);

        cSoundEntity* pSound = apWorld->CreateSoundEntity(asNamePrefix + sName, sFile, false);
        if (pSound == nullptr)
            return nullptr;

        // UseDefault true leaves the values the sound entity was created with. Otherwise the three
        // are overwritten even where the attribute is absent: an element with only MinDistance 2
        // ends up with maximum distance 0 and volume 0.
        if (!bUseDefault)
        {
            pSound->SetMinDistance(apElement->GetAttributeFloat(VYR_ATTR("MinDistance"), 0));
            pSound->SetMaxDistance(apElement->GetAttributeFloat(VYR_ATTR("MaxDistance"), 0));
            pSound->SetVolume(apElement->GetAttributeFloat(VYR_ATTR("Volume"), 0));
        }

        SetupWorldEntity(pSound, apElement);
        return pSound;
    }

    //------------------------------------------------------------------

    cParticleSystem* cEngineFileLoading::LoadParticleSystem(cXmlElement* apElement,
                                                            const tString& asNamePrefix,
                                                            cWorld* apWorld)
    {
        // Unlike lights and billboards, a particle system takes no static flag. Colour and
        // distance fading are written straight into its public fields after creation, so a failed
        // creation has to return before them.
        if (apElement == nullptr || apWorld == nullptr)
            return nullptr;

        const tString sName = apElement->GetAttributeString(VYR_ATTR("Name"), "");
        const tString sFile = apElement->GetAttributeString(VYR_ATTR("File"), "");

        cParticleSystem* pPS =
            apWorld->CreateParticleSystem(asNamePrefix + sName, sFile, cVector3f(1, 1, 1), true);
        if (pPS == nullptr)
            return nullptr;

        pPS->mColor = apElement->GetAttributeColor(VYR_ATTR("Color"), cColor(1, 1, 1, 1));
        pPS->mbFadeAtDistance = apElement->GetAttributeBool(VYR_ATTR("FadeAtDistance"), false);
        pPS->mfMinFadeDistanceStart =
            apElement->GetAttributeFloat(VYR_ATTR("MinFadeDistanceStart"), 0);
        pPS->mfMinFadeDistanceEnd = apElement->GetAttributeFloat(VYR_ATTR("MinFadeDistanceEnd"), 0);
        pPS->mfMaxFadeDistanceStart =
            apElement->GetAttributeFloat(VYR_ATTR("MaxFadeDistanceStart"), 0);
        pPS->mfMaxFadeDistanceEnd = apElement->GetAttributeFloat(VYR_ATTR("MaxFadeDistanceEnd"), 0);

        SetupWorldEntity(pPS, apElement);
        return pPS;
    }

    //------------------------------------------------------------------

    cFogArea* cEngineFileLoading::LoadFogArea(cXmlElement* apElement, const tString& asNamePrefix,
                                              cWorld* apWorld, bool abStatic)
    {
        // LoadElement never gets here, because GetElementKind has no kind for fog; the caller
        // picks out fog elements itself.
        if (apElement == nullptr || apWorld == nullptr)
            return nullptr;

        const tString sName = apElement->GetAttributeString(VYR_ATTR("Name"), "");
        cFogArea* pFog = apWorld->CreateFogArea(asNamePrefix + sName, abStatic);
        if (pFog == nullptr)
            return nullptr;

        pFog->SetColor(apElement->GetAttributeColor(VYR_ATTR("Color"), cColor(1, 1, 1, 1)));
        pFog->SetStart(apElement->GetAttributeFloat(VYR_ATTR("Start"), 0));
        pFog->SetEnd(apElement->GetAttributeFloat(VYR_ATTR("End"), 0));
        pFog->SetFalloffExp(apElement->GetAttributeFloat(VYR_ATTR("FalloffExp"), 0));
        // The attributes are spelled Shown while the setters say Show. Matching them to the
        // setters would make files miss the lookup and fall back to true.
        pFog->SetShowBacksideWhenInside(
            apElement->GetAttributeBool(VYR_ATTR("ShownBacksideWhenInside"), true));
        pFog->SetShowBacksideWhenOutside(
            apElement->GetAttributeBool(VYR_ATTR("ShownBacksideWhenOutside"), true));

        SetupWorldEntity(pFog, apElement);
        return pFog;
    }

    //------------------------------------------------------------------

    eEngineElementKind cEngineFileLoading::GetElementKind(const tString& asTag)
    {
        // Tags are compared exactly, upper and lower case included. For lights the position of the
        // last Light in the tag decides: SpotLight gives 4 and counts, Light gives 0 and does not.
        if (asTag == "ParticleSystem")
            return eEngineElementKind_ParticleSystem;
        if (asTag == "Billboard")
            return eEngineElementKind_Billboard;
        if (asTag == "Sound")
            return eEngineElementKind_Sound;
        // Also rules out "Light" alone and tags that only start with it.
        if (cString::GetLastStringPos(asTag, "Light") >= 1)
            return eEngineElementKind_Light;
        return eEngineElementKind_Unknown;
    }

    // Loads one element whose type is known only from its tag. The kind is filled in even if the
    // filter excludes it or the loader fails, so a caller can tell a foreign tag (kind Unknown)
    // from a known one that produced nothing (mpEntity null). On success mpEntity and the one
    // typed pointer refer to the same object.
    cEngineElement cEngineFileLoading::LoadElement(cXmlElement* apElement,
                                                   const tString& asNamePrefix, cWorld* apWorld,
                                                   cResources* apResources, bool abStatic,
                                                   const cEngineElementFilter& aFilter,
                                                   tEFL_LightBillboardConnectionList* apConnections)
    {
        cEngineElement element;
        if (apElement == nullptr)
            return element;
        element.mKind = GetElementKind(apElement->GetValue());
        switch (element.mKind)
        {
        case eEngineElementKind_ParticleSystem:
            if (aFilter.mbParticleSystems)
                element.mpEntity = element.mpParticleSystem =
                    LoadParticleSystem(apElement, asNamePrefix, apWorld);
            break;
        case eEngineElementKind_Billboard:
            if (aFilter.mbBillboards)
                element.mpEntity = element.mpBillboard = LoadBillboard(
                    apElement, asNamePrefix, apWorld, apResources, abStatic, apConnections);
            break;
        case eEngineElementKind_Sound:
            if (aFilter.mbSounds)
                element.mpEntity = element.mpSound = LoadSound(apElement, asNamePrefix, apWorld);
            break;
        case eEngineElementKind_Light:
            if (aFilter.mbLights)
                element.mpEntity = element.mpLight =
                    LoadLight(apElement, asNamePrefix, apWorld, apResources, abStatic);
            break;
        case eEngineElementKind_Unknown:
            break;
        }
        return element;
    }

    //------------------------------------------------------------------

    void cEngineFileLoading::ResolveLightBillboardConnections(
        tEFL_LightBillboardConnectionList* apLightBillboardConnectionList, cWorld* apWorld)
    {
        // Without a world nothing can be looked up, but the list is still emptied, so callers find
        // it empty on either path.
        if (apWorld == nullptr)
        {
            if (apLightBillboardConnectionList != nullptr)
                apLightBillboardConnectionList->clear();
            return;
        }
        // Names and IDs are searched in the whole world here; cEntityLoader_Object passes finders
        // limited to one entity.
        ResolveLightBillboardConnections(
            apLightBillboardConnectionList,
            [apWorld](const tString& asName) { return apWorld->GetLight(asName); },
            [apWorld](int alID) { return apWorld->GetBillboardFromUniqueID(alID); });
    }

    // Joins the recorded billboards to their lights through the given finders. A pair with a
    // missing end is dropped with a warning and the rest go on.
    void cEngineFileLoading::ResolveLightBillboardConnections(
        tEFL_LightBillboardConnectionList* apLightBillboardConnectionList,
        const std::function<iLight*(const tString&)>& aFindLight,
        const std::function<cBillboard*(int)>& aFindBillboard)
    {
        if (apLightBillboardConnectionList == nullptr)
            return;
        for (const cEFL_LightBillboardConnection& connection : *apLightBillboardConnectionList)
        {
            cBillboard* pBillboard = aFindBillboard(connection.mlBillboardID);
            iLight* pLight = aFindLight(connection.msLightName);
            if (pLight == nullptr)
                Warning("Light with name '%s' does not exist!\n", connection.msLightName.c_str());
            else if (pBillboard == nullptr)
                Warning("Billboard with id '%d' does not exist!\n", connection.mlBillboardID);
            else
            {
                // A copy: attaching recolours the billboard, and the light keeps the factor it
                // was given.
                const cColor color = pBillboard->GetColor();
                pLight->AttachBillboard(pBillboard, color);
            }
        }
        // Emptied so that a second call with the same list cannot attach the pairs again.
        apLightBillboardConnectionList->clear();
    }
} // namespace vyr
