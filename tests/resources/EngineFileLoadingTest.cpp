// The shared element readers of map and entity files: placement, each light kind with its
// textures, shadows and flicker, billboards and their light connections, sounds, particle
// systems and fog areas, each attribute's default and the elements they refuse.
#include "resources/EngineFileLoading.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "EntityLoaderTestWorld.h"
#include "ImageFixtures.h"
#include "NearMatchers.h"
#include "graphics/Texture.h"
#include "math/Math.h"
#include "resources/TextureManager.h"
#include "scene/BillBoard.h"
#include "scene/FogArea.h"
#include "scene/LightBox.h"
#include "scene/LightPoint.h"
#include "scene/LightSpot.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cTestTexture;

namespace
{
    const float kPi = 3.14159265f;

    const char* kSmoke = "<ParticleSystem>\n"
                         "  <ParticleEmitter Name=\"puff\" MaxParticleNum=\"2\" "
                         "ParticlesPerSecond=\"10\" MinLifeSpan=\"1\" MaxLifeSpan=\"1\"/>\n"
                         "</ParticleSystem>\n";
    // Volume 0.7 and distances 2 and 20 differ from what the sound tests put in their elements, so
    // a result tells whether it came from this file or from the element.
    const char* kHum = "<SoundEntity><SOUNDS><Main><S File=\"hum\"/></Main></SOUNDS>"
                       "<PROPERTIES Volume=\"0.7\" MinDistance=\"2\" MaxDistance=\"20\"/>"
                       "</SoundEntity>";

    // Flicker settings have no getters; a member pointer taken in a derived scope reads them.
    struct LightPeek : iLight
    {
        // A protected member may be named through the derived class, yet the pointer formed has
        // the type of the class that declares it, iLight. It can thus be applied to a light of
        // another kind, as in pLight->*LightPeek::OnRadius, and no LightPeek is ever made.
        static constexpr float iLight::*OnFadeMin = &LightPeek::mfFlickerOnFadeMinLength;
        static constexpr float iLight::*OnFadeMax = &LightPeek::mfFlickerOnFadeMaxLength;
        static constexpr float iLight::*OffFadeMin = &LightPeek::mfFlickerOffFadeMinLength;
        static constexpr float iLight::*OffFadeMax = &LightPeek::mfFlickerOffFadeMaxLength;
        static constexpr float iLight::*OnMin = &LightPeek::mfFlickerOnMinLength;
        static constexpr float iLight::*OnMax = &LightPeek::mfFlickerOnMaxLength;
        static constexpr float iLight::*OffMin = &LightPeek::mfFlickerOffMinLength;
        static constexpr float iLight::*OffMax = &LightPeek::mfFlickerOffMaxLength;
        static constexpr float iLight::*OffRadius = &LightPeek::mfFlickerOffRadius;
        static constexpr float iLight::*OnRadius = &LightPeek::mfFlickerOnRadius;
        static constexpr cColor iLight::*OffColor = &LightPeek::mFlickerOffColor;
        static constexpr cColor iLight::*OnColor = &LightPeek::mFlickerOnColor;
        static constexpr bool iLight::*Fade = &LightPeek::mbFlickerFade;
        static constexpr tString iLight::*OnSound = &LightPeek::msFlickerOnSound;
        static constexpr tString iLight::*OffSound = &LightPeek::msFlickerOffSound;
        static constexpr tString iLight::*OnPS = &LightPeek::msFlickerOnPS;
        static constexpr tString iLight::*OffPS = &LightPeek::msFlickerOffPS;
    };

    // Gives the tests one-line loaders: the XML text is parsed and passed to cEngineFileLoading
    // with the fixture's world and resources. What they load lives in mpWorld, and the tests do
    // not delete it themselves.
    class EngineFileLoadingTest : public vyrtest::EntityTestWorld
    {
    protected:
        void SetUp() override
        {
            // A small picture for every texture the elements name; animations need frame 01
            // and 02, cube maps six face files.
            const std::string sPixels(4 * 4 * 3, '\x80');
            // Each picture is 4 by 4 pixels of three bytes, 48 bytes in all. The loop covers the
            // textures that are meant to load; names such as missing.tga and nowhere.tga are left
            // out so that their loading fails.
            for (const char* sName :
                 {"ramp.tga", "gobo.tga", "flame01.tga", "flame02.tga", "spark01.tga",
                  "spark02.tga", "cube_pos_x.tga", "cube_neg_x.tga", "cube_pos_y.tga",
                  "cube_neg_y.tga", "cube_pos_z.tga", "cube_neg_z.tga"})
                ASSERT_TRUE(vyrtest::WriteBottomUpTga(mDir.File(sName), 4, 4, sPixels));
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File("smoke.ps"), kSmoke));
            ASSERT_TRUE(vyrtest::WriteFile(mDir.File("hum.snt"), kHum));
            MakeWorld(false);
        }

        // Returns null for a tag that is not a light, so callers check the result before they read
        // it.
        iLight* Light(const std::string& asXml, const tString& asPrefix = "", bool abStatic = false)
        {
            return cEngineFileLoading::LoadLight(Parse(asXml), asPrefix, mpWorld, mpResources.get(),
                                                 abStatic);
        }
        // apList takes the request for a connected light and may be null. Nothing is attached
        // here; that waits for ResolveLightBillboardConnections.
        cBillboard* Billboard(const std::string& asXml, tEFL_LightBillboardConnectionList* apList,
                              const tString& asPrefix = "")
        {
            return cEngineFileLoading::LoadBillboard(Parse(asXml), asPrefix, mpWorld,
                                                     mpResources.get(), false, apList);
        }
        // Walks the world's iterator to the end and counts. NextPtr has to be called in each
        // round, since it is what moves the iterator on.
        int LightCount()
        {
            int lCount = 0;
            cLightListIterator it = mpWorld->GetLightIterator();
            while (it.HasNext())
            {
                it.NextPtr();
                ++lCount;
            }
            return lCount;
        }
    };

    // The result expected from an element without WorldPos, Rotation, Scale and ID: an identity
    // matrix and the ID 0.
    void ExpectPlacedAtOrigin(iEntity3D* apEntity)
    {
        EXPECT_THAT(apEntity->GetLocalMatrix(), vyrtest::IsNear(cMatrixf::Identity, 1e-6f));
        EXPECT_EQ(apEntity->GetUniqueID(), 0);
    }
} // namespace

//------------------------------------------------------------------
// Placement

TEST_F(EngineFileLoadingTest, PlacementIsTranslationTimesRotationXThenYThenZTimesScale)
{
    // Three different angles and an uneven scale are used because a wrong order of the factors
    // then gives a different matrix. With equal scales or a single angle some mistakes would
    // cancel out.
    cXmlElement* pElem = Parse("<PointLight ID=\"17\" WorldPos=\"1 2 3\" Rotation=\"0.3 -0.7 1.1\" "
                               "Scale=\"2 3 0.5\"/>");
    // The light comes straight from the world, so that SetupWorldEntity is tested without
    // LoadLight around it.
    iLight* pLight = mpWorld->CreateLightPoint("lamp", "", false);
    cEngineFileLoading::SetupWorldEntity(pLight, pElem);

    // Built from single-axis matrices: X is applied first, so it stands rightmost.
    cMatrixf mtxExpected = cMath::MatrixMul(
        cMath::MatrixTranslate(cVector3f(1, 2, 3)),
        cMath::MatrixMul(
            cMath::MatrixRotateZ(1.1f),
            cMath::MatrixMul(cMath::MatrixRotateY(-0.7f),
                             cMath::MatrixMul(cMath::MatrixRotateX(0.3f),
                                              cMath::MatrixScale(cVector3f(2, 3, 0.5f))))));
    EXPECT_THAT(pLight->GetLocalMatrix(), vyrtest::IsNear(mtxExpected, 1e-5f));
    EXPECT_EQ(pLight->GetUniqueID(), 17);

    // A quarter turn about X with a stretched y: the scale acts before the turn.
    cEngineFileLoading::SetupWorldEntity(
        pLight,
        Parse("<PointLight WorldPos=\"1 2 3\" Rotation=\"1.5707963 0 0\" Scale=\"1 2 1\"/>"));
    // The point (0, 1, 0) is stretched to (0, 2, 0), turned to (0, 0, 2) and moved to (1, 2, 5).
    // Were the turn first, the stretch in y would find nothing to act on and the result would be
    // (1, 2, 4).
    EXPECT_THAT(cMath::MatrixMul(pLight->GetLocalMatrix(), cVector3f(0, 1, 0)),
                vyrtest::IsNear(cVector3f(1, 2, 5), 1e-5f));

    // Null entities are ignored, and a bare element puts the entity back at the origin.
    cEngineFileLoading::SetupWorldEntity(nullptr, pElem);
    // The light still has the move, turn and stretch from the step before, so this shows that
    // missing attributes are reset to their defaults and not left as they were.
    cEngineFileLoading::SetupWorldEntity(pLight, Parse("<PointLight/>"));
    ExpectPlacedAtOrigin(pLight);
}

//------------------------------------------------------------------
// Lights

TEST_F(EngineFileLoadingTest, ABareLightGetsEveryDefault)
{
    for (const char* sTag : {"PointLight", "SpotLight", "BoxLight"})
    {
        SCOPED_TRACE(sTag);
        // The element has no Name, so the prefix alone becomes the light's name.
        iLight* pLight = Light(std::string("<") + sTag + "/>", "door_", true);
        ASSERT_NE(pLight, nullptr);
        EXPECT_EQ(pLight->GetName(), "door_");
        EXPECT_TRUE(pLight->IsStatic());
        ExpectPlacedAtOrigin(pLight);
        EXPECT_FALSE(pLight->GetCastShadows());
        EXPECT_EQ(pLight->GetDiffuseColor(), cColor(1, 1, 1, 1));
        EXPECT_EQ(pLight->GetDefaultDiffuseColor(), cColor(1, 1, 1, 1));
        EXPECT_FLOAT_EQ(pLight->GetRadius(), 1);
        EXPECT_EQ(pLight->GetShadowMapResolution(), eShadowMapResolution_High);
        // The mask has bit 1 for static and bit 2 for dynamic casters, and both are on by default:
        // 1 + 2 = 3.
        EXPECT_EQ(pLight->GetShadowCastersAffected(), 3u);
        EXPECT_FALSE(pLight->GetFlickerActive());
        EXPECT_EQ(pLight->GetGoboTexture(), nullptr);
    }
    cLightSpot* pSpotDefaults = nullptr;
    cLightBox* pBoxDefaults = nullptr;
    // The lights made in the loop above are out of reach by now, so the spot and the box are found
    // again in the world. The cast to the concrete class relies on GetLightType having been
    // checked first.
    cLightListIterator it = mpWorld->GetLightIterator();
    while (it.HasNext())
    {
        iLight* pLight = *it.NextPtr();
        if (pLight->GetLightType() == eLightType_Spot)
            pSpotDefaults = static_cast<cLightSpot*>(pLight);
        if (pLight->GetLightType() == eLightType_Box)
            pBoxDefaults = static_cast<cLightBox*>(pLight);
    }
    ASSERT_NE(pSpotDefaults, nullptr);
    ASSERT_NE(pBoxDefaults, nullptr);
    // These values belong to one kind of light each, so they cannot be read through iLight in the
    // loop above.
    EXPECT_FLOAT_EQ(pSpotDefaults->GetFOV(), 1);
    EXPECT_FLOAT_EQ(pSpotDefaults->GetAspect(), 1);
    EXPECT_FLOAT_EQ(pSpotDefaults->GetNearClipPlane(), 0.1f);
    EXPECT_EQ(pBoxDefaults->GetSize(), cVector3f(1, 1, 1));
    EXPECT_EQ(pBoxDefaults->GetBlendFunc(), 1);
}

TEST_F(EngineFileLoadingTest, EachLightKindReadsItsOwnAttributes)
{
    // The cast is right because the tag is SpotLight, and a null result stays null through it, so
    // the check that follows still works.
    auto* pSpot = static_cast<cLightSpot*>(
        Light("<SpotLight Name=\"torch\" FOV=\"0.8\" Aspect=\"1.5\" NearClipPlane=\"0.25\" "
              "SpotFalloffMap=\"ramp.tga\" FalloffMap=\"ramp.tga\" CastShadows=\"true\" "
              "DiffuseColor=\"0.5 0.25 1 0.75\" Radius=\"7\" ShadowsAffectStatic=\"false\"/>",
              "lamp_"));
    ASSERT_NE(pSpot, nullptr);
    EXPECT_EQ(pSpot->GetName(), "lamp_torch");
    EXPECT_EQ(pSpot->GetLightType(), eLightType_Spot);
    EXPECT_FLOAT_EQ(pSpot->GetFOV(), 0.8f);
    EXPECT_FLOAT_EQ(pSpot->GetAspect(), 1.5f);
    EXPECT_FLOAT_EQ(pSpot->GetNearClipPlane(), 0.25f);
    ASSERT_NE(pSpot->GetSpotFalloffMap(), nullptr);
    // The test texture remembers the type it was asked for. Both falloff maps must be requested as
    // 1D, although the same file could be loaded as a 2D picture.
    EXPECT_EQ(static_cast<cTestTexture*>(pSpot->GetSpotFalloffMap())->mRequestedType,
              eTextureType_1D);
    ASSERT_NE(pSpot->GetFalloffMap(), nullptr);
    EXPECT_EQ(static_cast<cTestTexture*>(pSpot->GetFalloffMap())->mRequestedType, eTextureType_1D);
    EXPECT_TRUE(pSpot->GetCastShadows());
    EXPECT_EQ(pSpot->GetDiffuseColor(), cColor(0.5f, 0.25f, 1, 0.75f));
    EXPECT_EQ(pSpot->GetDefaultDiffuseColor(), cColor(0.5f, 0.25f, 1, 0.75f));
    EXPECT_FLOAT_EQ(pSpot->GetRadius(), 7);
    // Static casters are switched off, which takes 1 from the mask of 3 and leaves 2 for the
    // dynamic ones.
    EXPECT_EQ(pSpot->GetShadowCastersAffected(), 2u);

    auto* pBox = static_cast<cLightBox*>(
        Light("<BoxLight Name=\"fill\" Size=\"4 2 3\" BlendFunc=\"0\" FalloffMap=\"ramp.tga\" "
              "Gobo=\"gobo.tga\"/>"));
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->GetLightType(), eLightType_Box);
    EXPECT_EQ(pBox->GetSize(), cVector3f(4, 2, 3));
    EXPECT_EQ(pBox->GetBlendFunc(), 0);
    // Falloff maps and gobos mean nothing to a box light.
    EXPECT_EQ(pBox->GetGoboTexture(), nullptr);
    iLight* pPlainBox = Light("<BoxLight/>");
    ASSERT_NE(pPlainBox, nullptr);
    // Compared with a box that names no map, and not with null, so the check holds whether or not
    // box lights have a default map.
    EXPECT_EQ(pBox->GetFalloffMap(), pPlainBox->GetFalloffMap());

    // A falloff map that does not load leaves the light complete, with its default one.
    iLight* pPoint = Light("<PointLight Name=\"bulb\" FalloffMap=\"missing.tga\" Radius=\"3\"/>");
    ASSERT_NE(pPoint, nullptr);
    // Radius shows that the attributes were still read although the falloff map was not found.
    EXPECT_FLOAT_EQ(pPoint->GetRadius(), 3);
}

TEST_F(EngineFileLoadingTest, ASpotsTwoDefaultFalloffMapsAreOneTextureWithAUserEach)
{
    // In a folder of its own, searched from now on: the other tests' lights have no default.
    std::filesystem::create_directories(mDir.File("core"));
    const std::string sPixels(4 * 1 * 3, '\x80');
    ASSERT_TRUE(
        vyrtest::WriteBottomUpTga(mDir.File("core/core_falloff_linear.tga"), 4, 1, sPixels));
    // The default map is found by name through the resource folders, so it comes into reach with
    // this call and must be there before the first light below is loaded.
    mpResources->AddResourceDir(cString::To16Char(mDir.File("core")));
    // This light holds one user of the default map through the whole test. That keeps pDefault
    // valid for the checks after the spot has been destroyed.
    iLight* pKeeper = Light("<PointLight Name=\"keeper\"/>");
    ASSERT_NE(pKeeper, nullptr);
    iTexture* pDefault = pKeeper->GetFalloffMap();
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->GetUserCount(), 1u);

    auto* pSpot = static_cast<cLightSpot*>(Light("<SpotLight Name=\"s\"/>"));
    ASSERT_NE(pSpot, nullptr);
    EXPECT_EQ(pSpot->GetFalloffMap(), pDefault);
    EXPECT_EQ(pSpot->GetSpotFalloffMap(), pDefault);
    // One user for the keeper and two for the spot, since its falloff map and its spot falloff map
    // each count although they are the same texture.
    EXPECT_EQ(pDefault->GetUserCount(), 3u);

    // Each of the spot's maps lets go of its own user, and the keeper's texture stays.
    pSpot->SetSpotFalloffMap(mpResources->GetTextureManager()->Create1D("ramp.tga", false));
    EXPECT_EQ(pDefault->GetUserCount(), 2u);
    // Destroying the spot releases its remaining user of the default map, 2 - 1 = 1. The replaced
    // spot map must not be counted off a second time.
    mpWorld->DestroyLight(pSpot);
    EXPECT_EQ(pDefault->GetUserCount(), 1u);
    EXPECT_EQ(pKeeper->GetFalloffMap(), pDefault);
}

TEST_F(EngineFileLoadingTest, UnusableSpotProjectionValuesKeepTheCurrentOnesWithAWarning)
{
    // FOV is usable while the other two values are not, which shows that each is judged by itself
    // and one bad value does not discard the rest.
    auto* pSpot = static_cast<cLightSpot*>(
        Light("<SpotLight Name=\"s\" Aspect=\"0\" NearClipPlane=\"-1\" FOV=\"0.5\"/>"));
    ASSERT_NE(pSpot, nullptr);
    EXPECT_FLOAT_EQ(pSpot->GetAspect(), 1);
    EXPECT_FLOAT_EQ(pSpot->GetNearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(pSpot->GetFOV(), 0.5f);
    // The count is compared with 1 so that a warning given twice would fail as well.
    EXPECT_EQ(mLog.Count("WARNING: Light 's': Aspect 0 is not usable, kept 1\n"), 1) << mLog.Text();
    EXPECT_EQ(mLog.Count("WARNING: Light 's': NearClipPlane -1 is not usable, kept 0.1\n"), 1);
}

TEST_F(EngineFileLoadingTest, ShadowResolutionAndCasterMaskFromTheirWords)
{
    // One row of attributes with the resolution and the caster mask it must give.
    struct Case
    {
        std::string msAttrs;
        eShadowMapResolution mRes;
        unsigned mlMask;
    };
    const std::vector<Case> vCases = {
        {"", eShadowMapResolution_High, 3},
        {"ShadowResolution=\"MeDiUm\"", eShadowMapResolution_Medium, 3},
        {"ShadowResolution=\"low\"", eShadowMapResolution_Low, 3},
        {"ShadowResolution=\"LOW\"", eShadowMapResolution_Low, 3},
        {"ShadowResolution=\"ultra\"", eShadowMapResolution_High, 3},
        {"ShadowResolution=\"\"", eShadowMapResolution_High, 3},
        {"ShadowsAffectDynamic=\"false\"", eShadowMapResolution_High, 1},
        {"ShadowsAffectStatic=\"false\"", eShadowMapResolution_High, 2},
        {"ShadowsAffectDynamic=\"false\" ShadowsAffectStatic=\"false\"", eShadowMapResolution_High,
         0},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msAttrs);
        iLight* pLight = Light("<PointLight " + c.msAttrs + "/>");
        ASSERT_NE(pLight, nullptr);
        // The words match in mixed letter case, while an unknown or empty word gives High, the
        // same as leaving the attribute out.
        EXPECT_EQ(pLight->GetShadowMapResolution(), c.mRes);
        // Switching off dynamic casters leaves 3 - 2 = 1, static ones 3 - 1 = 2, and both leave 0.
        EXPECT_EQ(pLight->GetShadowCastersAffected(), c.mlMask);
    }
}

TEST_F(EngineFileLoadingTest, GoboTextureKindFollowsTheLightAndItsAnimationMode)
{
    // mlFrames is what the test texture noted for an animation: 2 for the pairs 01 and 02 that
    // SetUp wrote, and 0 where the gobo was loaded as a still picture.
    struct Case
    {
        std::string msTag;
        std::string msGobo;
        std::string msMode;
        eTextureType mType;
        eTextureAnimMode mMode;
        int mlFrames;
    };
    const std::vector<Case> vCases = {
        {"SpotLight", "gobo.tga", "", eTextureType_2D, eTextureAnimMode_None, 0},
        {"SpotLight", "gobo.tga", "none", eTextureType_2D, eTextureAnimMode_None, 0},
        {"SpotLight", "flame01.tga", "LoOp", eTextureType_2D, eTextureAnimMode_Loop, 2},
        {"SpotLight", "flame01.tga", "oscillate", eTextureType_2D, eTextureAnimMode_Oscillate, 2},
        {"SpotLight", "gobo.tga", "bounce", eTextureType_2D, eTextureAnimMode_None, 0},
        {"PointLight", "cube.tga", "", eTextureType_CubeMap, eTextureAnimMode_None, 0},
        {"PointLight", "spark01.tga", "Loop", eTextureType_CubeMap, eTextureAnimMode_Loop, 2},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.msTag + " " + c.msGobo + " '" + c.msMode + "'");
        // GoboAnimMode is written in each case, if need be with empty text, so the empty row tests
        // an empty attribute and not a missing one.
        iLight* pLight = Light("<" + c.msTag + " Gobo=\"" + c.msGobo + "\" GoboAnimMode=\"" +
                               c.msMode + "\" GoboAnimFrameTime=\"0.25\"/>");
        ASSERT_NE(pLight, nullptr);
        auto* pGobo = static_cast<cTestTexture*>(pLight->GetGoboTexture());
        ASSERT_NE(pGobo, nullptr) << mLog.Text();
        // A spot light projects a flat picture, and a point light shines in all directions and
        // needs a cube map. There is no cube.tga on disk; the name stands for the six files
        // cube_pos_x.tga to cube_neg_z.tga.
        EXPECT_EQ(pGobo->mRequestedType, c.mType);
        // An unknown mode such as "bounce" does not lose the gobo, which is then loaded as a still
        // picture.
        EXPECT_EQ(pGobo->GetAnimMode(), c.mMode);
        EXPECT_EQ(pGobo->mlFrames, c.mlFrames);
        // The frame time is set on still textures too, where it has no frames to switch.
        EXPECT_FLOAT_EQ(pGobo->GetFrameTime(), 0.25f);
    }

    // A gobo that does not load is skipped; the light is still made.
    iLight* pLight = Light("<SpotLight Name=\"dark\" Gobo=\"nowhere.tga\" Radius=\"2\"/>");
    ASSERT_NE(pLight, nullptr);
    EXPECT_EQ(pLight->GetGoboTexture(), nullptr);
    EXPECT_FLOAT_EQ(pLight->GetRadius(), 2);
}

TEST_F(EngineFileLoadingTest, FlickerTakesTheLoadedColourAndRadiusAsItsOnState)
{
    iLight* pLight = Light(
        "<PointLight DiffuseColor=\"1 0.5 0 1\" Radius=\"6\" FlickerActive=\"true\" "
        "FlickerOnFadeLength=\"0.3\" FlickerOffFadeLength=\"0.7\" FlickerFade=\"true\" "
        "FlickerOnMinLength=\"1\" FlickerOnMaxLength=\"2\" FlickerOffMinLength=\"0.1\" "
        "FlickerOffMaxLength=\"0.2\" FlickerOffRadius=\"1.5\" FlickerOffColor=\"0.1 0.1 0 1\" "
        "FlickerOnSound=\"on.snt\" FlickerOffSound=\"off.snt\" FlickerOnPS=\"on.ps\" "
        "FlickerOffPS=\"off.ps\"/>");
    ASSERT_NE(pLight, nullptr);
    EXPECT_TRUE(pLight->GetFlickerActive());
    // No attribute gives the on colour or the on radius, so both are taken from DiffuseColor and
    // Radius. This needs those two to be read before the flicker is set up.
    EXPECT_EQ(pLight->*LightPeek::OnColor, cColor(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(pLight->*LightPeek::OnRadius, 6);
    EXPECT_EQ(pLight->*LightPeek::OffColor, cColor(0.1f, 0.1f, 0, 1));
    EXPECT_FLOAT_EQ(pLight->*LightPeek::OffRadius, 1.5f);
    EXPECT_TRUE(pLight->*LightPeek::Fade);
    EXPECT_FLOAT_EQ(pLight->*LightPeek::OnMin, 1);
    EXPECT_FLOAT_EQ(pLight->*LightPeek::OnMax, 2);
    EXPECT_FLOAT_EQ(pLight->*LightPeek::OffMin, 0.1f);
    EXPECT_FLOAT_EQ(pLight->*LightPeek::OffMax, 0.2f);
    // SetUp writes no files of these four names. The light keeps the names as text, so loading it
    // does not depend on the files being there.
    EXPECT_EQ(pLight->*LightPeek::OnSound, "on.snt");
    EXPECT_EQ(pLight->*LightPeek::OffSound, "off.snt");
    EXPECT_EQ(pLight->*LightPeek::OnPS, "on.ps");
    EXPECT_EQ(pLight->*LightPeek::OffPS, "off.ps");
    // Only the two fade lengths given: each gives both ends of its range.
    EXPECT_FLOAT_EQ(pLight->*LightPeek::OnFadeMin, 0.3f);
    // The element has a single FlickerOnFadeLength of 0.3, and it must show up as the maximum as
    // well as the minimum.
    EXPECT_FLOAT_EQ(pLight->*LightPeek::OnFadeMax, 0.3f);
    EXPECT_FLOAT_EQ(pLight->*LightPeek::OffFadeMin, 0.7f);
    EXPECT_FLOAT_EQ(pLight->*LightPeek::OffFadeMax, 0.7f);

    // Mixes the two ways to give a fade time: a single length sets both ends, and a Min or Max
    // attribute then replaces its own end.
    iLight* pRanged = Light("<PointLight FlickerOffFadeLength=\"0.7\" "
                            "FlickerOffFadeMinLength=\"0.5\" FlickerOnFadeMaxLength=\"0.9\"/>");
    ASSERT_NE(pRanged, nullptr);
    // Flicker is off for this light, yet the lengths below are still read and stored.
    EXPECT_FALSE(pRanged->GetFlickerActive());
    EXPECT_FALSE(pRanged->*LightPeek::Fade);
    // Both ends start at 0.7 from FlickerOffFadeLength, and the Min attribute lowers the first to
    // 0.5, so the range is 0.5 to 0.7.
    EXPECT_FLOAT_EQ(pRanged->*LightPeek::OffFadeMin, 0.5f);
    EXPECT_FLOAT_EQ(pRanged->*LightPeek::OffFadeMax, 0.7f);
    // There is no FlickerOnFadeLength here, so the end without an attribute falls back to 0 and
    // the range is 0 to 0.9.
    EXPECT_FLOAT_EQ(pRanged->*LightPeek::OnFadeMin, 0);
    EXPECT_FLOAT_EQ(pRanged->*LightPeek::OnFadeMax, 0.9f);
    // The default off colour is zero in all four parts, alpha included, unlike the white default
    // of DiffuseColor.
    EXPECT_EQ(pRanged->*LightPeek::OffColor, cColor(0, 0, 0, 0));
}

TEST_F(EngineFileLoadingTest, OnlyTheThreeLightTagsMakeALight)
{
    // Tags are matched whole and with their letter case, so neither an ending in "Light" nor a
    // lower-case spelling is enough.
    for (const char* sTag : {"Light", "MyLight", "pointlight", "Spotlight", "AreaLight"})
    {
        SCOPED_TRACE(sTag);
        EXPECT_EQ(Light(std::string("<") + sTag + " Name=\"x\" Radius=\"4\"/>"), nullptr);
        // The log runs on through the loop, but the quotes around the tag keep the messages apart:
        // 'Light' is not found inside 'MyLight'.
        EXPECT_EQ(mLog.Count(std::string("ERROR: Unknown light type '") + sTag + "'\n"), 1)
            << mLog.Text();
    }
    // A refused element must not leave a light behind in the world.
    EXPECT_EQ(LightCount(), 0);
}

//------------------------------------------------------------------
// The element dispatch shared by map and entity files

TEST_F(EngineFileLoadingTest, LoadElementPicksTheReaderByTagAndSkipsKindsLeftOut)
{
    // An element and the kind that LoadElement must report for it, whether or not the filter lets
    // it be made.
    struct Case
    {
        const char* mpXml;
        eEngineElementKind mKind;
    };
    const Case vCases[] = {
        {"<ParticleSystem Name=\"ps\" File=\"smoke.ps\"/>", eEngineElementKind_ParticleSystem},
        {"<Billboard Name=\"bb\" ID=\"5\" ConnectLight=\"lamp\"/>", eEngineElementKind_Billboard},
        {"<Sound Name=\"snd\" SoundEntityFile=\"hum.snt\"/>", eEngineElementKind_Sound},
        {"<PointLight Name=\"lamp\"/>", eEngineElementKind_Light},
        {"<SpotLight Name=\"spot\"/>", eEngineElementKind_Light},
        // A light tag has "Light" after its first character; "Light" alone is nothing.
        {"<Light Name=\"x\"/>", eEngineElementKind_Unknown},
        {"<FogArea Name=\"fog\"/>", eEngineElementKind_Unknown},
        {"<Entity Name=\"e\"/>", eEngineElementKind_Unknown}};

    // The round with every kind left out comes first, in the same world as the second. The two
    // lights counted at the end can therefore come from one round alone.
    for (bool bWanted : {false, true})
    {
        cEngineElementFilter filter;
        filter.mbParticleSystems = filter.mbBillboards = filter.mbSounds = filter.mbLights =
            bWanted;
        tEFL_LightBillboardConnectionList vConnections;
        for (const Case& c : vCases)
        {
            SCOPED_TRACE(std::string(c.mpXml) + (bWanted ? " wanted" : " left out"));
            const cEngineElement element =
                cEngineFileLoading::LoadElement(Parse(c.mpXml), bWanted ? "ent_" : "", mpWorld,
                                                mpResources.get(), true, filter, &vConnections);
            // The kind is reported even when the element is left out, so a caller can tell a kind
            // it did not want from a tag nobody knows.
            EXPECT_EQ(element.mKind, c.mKind);
            const bool bMade = bWanted && c.mKind != eEngineElementKind_Unknown;
            // An assertion and not an expectation, because the lines below read through mpEntity.
            ASSERT_EQ(element.mpEntity != nullptr, bMade);
            if (!bMade)
                continue;
            // The typed pointer of the kind, and only that one, is the entity.
            const std::vector<iEntity3D*> vTyped = {element.mpParticleSystem, element.mpBillboard,
                                                    element.mpSound, element.mpLight};
            // The position in vTyped is compared with the value of the kind, so the list has to
            // keep the order of the enum: particle system, billboard, sound, light. A new kind
            // needs its place in both.
            for (size_t i = 0; i < vTyped.size(); ++i)
                EXPECT_EQ(vTyped[i],
                          i == static_cast<size_t>(c.mKind) ? element.mpEntity : nullptr);
            EXPECT_EQ(element.mpEntity->GetName().substr(0, 4), "ent_");
        }
        // Only a billboard that was read asks for its light.
        EXPECT_EQ(vConnections.size(), bWanted ? 1u : 0u);
    }
    // One point light and one spot light from the second round. The tag "Light" and the round with
    // kinds left out add none.
    EXPECT_EQ(LightCount(), 2);
    // The caller words an unknown tag itself; the dispatch logs nothing for it.
    EXPECT_FALSE(mLog.Contains("Unknown")) << mLog.Text();
}

//------------------------------------------------------------------
// Billboards and their lights

TEST_F(EngineFileLoadingTest, BillboardAttributesAndTheirDefaults)
{
    // Without a Name the prefix stands alone, as with lights.
    cBillboard* pBare = Billboard("<Billboard/>", nullptr, "crate_");
    ASSERT_NE(pBare, nullptr);
    EXPECT_EQ(pBare->GetName(), "crate_");
    ExpectPlacedAtOrigin(pBare);
    // The size defaults to zero and not to one, so an element without BillboardSize gives a
    // billboard with no extent, while HaloSourceSize below does default to one.
    EXPECT_EQ(pBare->GetSize(), cVector2f(0, 0));
    EXPECT_EQ(pBare->GetType(), eBillboardType_Point);
    EXPECT_FLOAT_EQ(pBare->GetForwardOffset(), 0);
    EXPECT_EQ(pBare->GetColor(), cColor(1, 1, 1, 1));
    EXPECT_FALSE(pBare->IsHalo());
    EXPECT_EQ(pBare->GetHaloSourceSize(), cVector3f(1, 1, 1));

    cBillboard* pFull =
        Billboard("<Billboard Name=\"glow\" ID=\"4\" WorldPos=\"0 1 0\" BillboardSize=\"2 3\" "
                  "BillboardOffset=\"0.5\" BillboardColor=\"1 0 0 0.5\" IsHalo=\"true\" "
                  "HaloSourceSize=\"0.1 0.2 0.3\"/>",
                  nullptr);
    ASSERT_NE(pFull, nullptr);
    EXPECT_EQ(pFull->GetName(), "glow");
    EXPECT_EQ(pFull->GetUniqueID(), 4);
    EXPECT_EQ(pFull->GetLocalPosition(), cVector3f(0, 1, 0));
    EXPECT_EQ(pFull->GetSize(), cVector2f(2, 3));
    EXPECT_FLOAT_EQ(pFull->GetForwardOffset(), 0.5f);
    EXPECT_EQ(pFull->GetColor(), cColor(1, 0, 0, 0.5f));
    EXPECT_TRUE(pFull->IsHalo());
    EXPECT_EQ(pFull->GetHaloSourceSize(), cVector3f(0.1f, 0.2f, 0.3f));

    struct Case
    {
        const char* msType;
        eBillboardType mType;
    };
    // The first three rows are the known words. They match with letter case, unlike the shadow
    // resolution words, and anything else becomes Point without the billboard being refused.
    for (const Case& c :
         {Case{"Axis", eBillboardType_Axis}, Case{"Point", eBillboardType_Point},
          Case{"FixedAxis", eBillboardType_FixedAxis}, Case{"axis", eBillboardType_Point},
          Case{"fixedaxis", eBillboardType_Point}, Case{"Beam", eBillboardType_Point}})
    {
        SCOPED_TRACE(c.msType);
        cBillboard* p =
            Billboard(std::string("<Billboard BillboardType=\"") + c.msType + "\"/>", nullptr);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetType(), c.mType);
    }
}

TEST_F(EngineFileLoadingTest, BillboardsAskForTheirLightUnderTheNamePrefix)
{
    tEFL_LightBillboardConnectionList vConnections;
    // Of the three billboards made here, the second has no ConnectLight and the third an empty
    // one. Both count as asking for nothing, which leaves one entry.
    ASSERT_NE(Billboard("<Billboard ID=\"8\" ConnectLight=\"lamp\"/>", &vConnections, "door_"),
              nullptr);
    ASSERT_NE(Billboard("<Billboard ID=\"9\"/>", &vConnections, "door_"), nullptr);
    ASSERT_NE(Billboard("<Billboard ConnectLight=\"\"/>", &vConnections), nullptr);
    ASSERT_EQ(vConnections.size(), 1u);
    // The prefix goes before the light's name as well, because a light loaded from the same file
    // with "door_" is itself called "door_lamp".
    EXPECT_EQ(vConnections[0].msLightName, "door_lamp");
    // The billboard is remembered by its ID and not by pointer or name, so an element that asks
    // for a light needs an ID that the world can find it by.
    EXPECT_EQ(vConnections[0].mlBillboardID, 8);

    // A caller without a list records nothing and still gets its billboard.
    EXPECT_NE(Billboard("<Billboard ID=\"3\" ConnectLight=\"lamp\"/>", nullptr), nullptr);
}

TEST_F(EngineFileLoadingTest, ConnectionsResolveOnceEverythingIsLoadedAndSkipWhatIsMissing)
{
    tEFL_LightBillboardConnectionList vConnections;
    // The billboards come before the light they name, as a map may have them.
    cBillboard* pA =
        Billboard("<Billboard ID=\"1\" BillboardColor=\"0.5 0.5 0.5 1\" ConnectLight=\"lamp\"/>",
                  &vConnections);
    cBillboard* pB = Billboard("<Billboard ID=\"2\" ConnectLight=\"lamp\"/>", &vConnections);
    // Names a light that is never loaded, which covers the case of the missing light.
    Billboard("<Billboard ID=\"3\" ConnectLight=\"nolight\"/>", &vConnections);
    // The opposite case, added by hand: the light exists, but no billboard has the ID 77.
    vConnections.push_back({"lamp", 77});
    iLight* pLamp = Light("<PointLight Name=\"lamp\" DiffuseColor=\"1 0 0 1\"/>");
    ASSERT_TRUE(pA && pB && pLamp);

    // Runs after the lamp has been loaded. Resolved any earlier, the two good requests would not
    // have found their light.
    cEngineFileLoading::ResolveLightBillboardConnections(&vConnections, mpWorld);

    // The list is emptied, including the two requests that failed, so a second call does not
    // attach the same billboards again.
    EXPECT_TRUE(vConnections.empty());
    const tLightBillboardConnectionVec& vAttached = pLamp->GetBillboardVec();
    ASSERT_EQ(vAttached.size(), 2u);
    EXPECT_EQ(vAttached[0].mpBillboard, pA);
    // The light keeps the billboard's own colour beside the pointer, since the visible colour is
    // worked out from it and the light's.
    EXPECT_EQ(vAttached[0].mColor, cColor(0.5f, 0.5f, 0.5f, 1));
    // The own colour is multiplied by the light's, part by part: 0.5, 0.5, 0.5, 1 times 1, 0, 0, 1
    // gives 0.5, 0, 0, 1.
    EXPECT_EQ(pA->GetColor(), cColor(0.5f, 0, 0, 1));
    EXPECT_EQ(vAttached[1].mpBillboard, pB);
    EXPECT_EQ(mLog.Count("WARNING: Light with name 'nolight' does not exist!\n"), 1) << mLog.Text();
    EXPECT_EQ(mLog.Count("WARNING: Billboard with id '77' does not exist!\n"), 1);
}

//------------------------------------------------------------------
// Sounds, particle systems and fog areas

TEST_F(EngineFileLoadingTest, SoundsOverrideTheirFileUnlessToldToUseIt)
{
    // The file is named "hum" without its extension and is still found as hum.snt.
    cSoundEntity* pOwn = cEngineFileLoading::LoadSound(
        Parse("<Sound Name=\"hum\" SoundEntityFile=\"hum\" MinDistance=\"3\" MaxDistance=\"30\" "
              "ID=\"5\" WorldPos=\"1 0 0\"/>"),
        "fan_", mpWorld);
    ASSERT_NE(pOwn, nullptr) << mLog.Text();
    EXPECT_EQ(pOwn->GetName(), "fan_hum");
    EXPECT_FLOAT_EQ(pOwn->GetMinDistance(), 3);
    EXPECT_FLOAT_EQ(pOwn->GetMaxDistance(), 30);
    // No Volume in the element: silence, not the file's 0.7.
    EXPECT_FLOAT_EQ(pOwn->GetVolume(), 0);
    EXPECT_EQ(pOwn->GetUniqueID(), 5);
    EXPECT_EQ(pOwn->GetLocalPosition(), cVector3f(1, 0, 0));

    cSoundEntity* pFile = cEngineFileLoading::LoadSound(
        Parse("<Sound SoundEntityFile=\"hum\" UseDefault=\"true\" Volume=\"0.1\"/>"), "", mpWorld);
    ASSERT_NE(pFile, nullptr);
    // With UseDefault the element's Volume of 0.1 is ignored, and the volume and both distances
    // come from hum.snt.
    EXPECT_FLOAT_EQ(pFile->GetVolume(), 0.7f);
    EXPECT_FLOAT_EQ(pFile->GetMinDistance(), 2);
    EXPECT_FLOAT_EQ(pFile->GetMaxDistance(), 20);

    // Without a SoundEntityFile there is nothing to play, so no entity is made. The same result
    // comes back for a file that is not found, which is logged as well.
    EXPECT_EQ(cEngineFileLoading::LoadSound(Parse("<Sound Name=\"x\"/>"), "", mpWorld), nullptr);
    EXPECT_EQ(
        cEngineFileLoading::LoadSound(Parse("<Sound SoundEntityFile=\"gone\"/>"), "", mpWorld),
        nullptr);
    EXPECT_TRUE(mLog.Contains("Cannot find sound entity 'gone'\n")) << mLog.Text();
}

TEST_F(EngineFileLoadingTest, ParticleSystemsTakeTheElementsFadeValuesOrZero)
{
    // Named without ".ps" here and with it further down; both forms find the same file.
    cParticleSystem* pBare = cEngineFileLoading::LoadParticleSystem(
        Parse("<ParticleSystem File=\"smoke\"/>"), "p_", mpWorld);
    ASSERT_NE(pBare, nullptr) << mLog.Text();
    EXPECT_EQ(pBare->GetName(), "p_");
    ExpectPlacedAtOrigin(pBare);
    // A system loaded from an element is set to be removed when it is dead, so a pointer to it
    // should not be kept without checking that it still exists.
    EXPECT_TRUE(pBare->GetRemoveWhenDead());
    EXPECT_EQ(pBare->mColor, cColor(1, 1, 1, 1));
    EXPECT_FALSE(pBare->mbFadeAtDistance);
    // The system's own initial distances (2, 1, 100, 110) are replaced.
    EXPECT_FLOAT_EQ(pBare->mfMinFadeDistanceStart, 0);
    EXPECT_FLOAT_EQ(pBare->mfMinFadeDistanceEnd, 0);
    EXPECT_FLOAT_EQ(pBare->mfMaxFadeDistanceStart, 0);
    EXPECT_FLOAT_EQ(pBare->mfMaxFadeDistanceEnd, 0);

    // Each of the four distances has its own value, so two of them being swapped would show.
    cParticleSystem* pFull = cEngineFileLoading::LoadParticleSystem(
        Parse("<ParticleSystem Name=\"s\" File=\"smoke.ps\" Color=\"0.2 0.4 0.6 0.8\" "
              "FadeAtDistance=\"true\" MinFadeDistanceStart=\"1\" MinFadeDistanceEnd=\"2\" "
              "MaxFadeDistanceStart=\"30\" MaxFadeDistanceEnd=\"40\" WorldPos=\"0 0 2\"/>"),
        "", mpWorld);
    ASSERT_NE(pFull, nullptr);
    EXPECT_EQ(pFull->mColor, cColor(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_TRUE(pFull->mbFadeAtDistance);
    EXPECT_FLOAT_EQ(pFull->mfMinFadeDistanceStart, 1);
    EXPECT_FLOAT_EQ(pFull->mfMinFadeDistanceEnd, 2);
    EXPECT_FLOAT_EQ(pFull->mfMaxFadeDistanceStart, 30);
    EXPECT_FLOAT_EQ(pFull->mfMaxFadeDistanceEnd, 40);
    EXPECT_EQ(pFull->GetLocalPosition(), cVector3f(0, 0, 2));

    // A particle system without a File gives null, like a sound without its file.
    EXPECT_EQ(
        cEngineFileLoading::LoadParticleSystem(Parse("<ParticleSystem Name=\"n\"/>"), "", mpWorld),
        nullptr);
}

TEST_F(EngineFileLoadingTest, FogAreaAttributesAndTheirDefaults)
{
    // The last argument is the static flag; the second area passes false, so both values are seen
    // to arrive.
    cFogArea* pBare = cEngineFileLoading::LoadFogArea(Parse("<FogArea/>"), "m_", mpWorld, true);
    ASSERT_NE(pBare, nullptr);
    EXPECT_EQ(pBare->GetName(), "m_");
    EXPECT_TRUE(pBare->IsStatic());
    ExpectPlacedAtOrigin(pBare);
    EXPECT_EQ(pBare->GetColor(), cColor(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(pBare->GetStart(), 0);
    EXPECT_FLOAT_EQ(pBare->GetEnd(), 0);
    EXPECT_FLOAT_EQ(pBare->GetFalloffExp(), 0);
    // Both backside settings default to true, while flags such as CastShadows and IsHalo default
    // to false.
    EXPECT_TRUE(pBare->GetShowBacksideWhenInside());
    EXPECT_TRUE(pBare->GetShowBacksideWhenOutside());

    // The attributes are spelled "ShownBackside...", although the getters say "Show". Setting the
    // inside one to false shows that the spelling is read, since the default would be true.
    cFogArea* pFull = cEngineFileLoading::LoadFogArea(
        Parse("<FogArea Name=\"mist\" Color=\"0.5 0.6 0.7 1\" Start=\"2\" End=\"9\" "
              "FalloffExp=\"1.5\" ShownBacksideWhenInside=\"false\" "
              "ShownBacksideWhenOutside=\"true\" Scale=\"4 5 6\" ID=\"12\"/>"),
        "", mpWorld, false);
    ASSERT_NE(pFull, nullptr);
    EXPECT_FALSE(pFull->IsStatic());
    EXPECT_EQ(pFull->GetColor(), cColor(0.5f, 0.6f, 0.7f, 1));
    EXPECT_FLOAT_EQ(pFull->GetStart(), 2);
    EXPECT_FLOAT_EQ(pFull->GetEnd(), 9);
    EXPECT_FLOAT_EQ(pFull->GetFalloffExp(), 1.5f);
    EXPECT_FALSE(pFull->GetShowBacksideWhenInside());
    EXPECT_TRUE(pFull->GetShowBacksideWhenOutside());
    EXPECT_EQ(pFull->GetUniqueID(), 12);
    // The area can be looked up by the ID from its element, and the lookup gives the same object
    // that the loader returned.
    EXPECT_EQ(mpWorld->GetFogAreaFromUniqueID(12), pFull);
}
