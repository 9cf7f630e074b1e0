// Ambient occlusion and edge smoothing inside a reflection render: a red box on a grey floor in
// front of an upright mirror. The reflection settings switch the passes on; the reflection
// texture must then show the same mirrored picture as without them, darkened in the crease
// behind the box or smoothed along its silhouette, and the main view must not change.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RendererDeferredReflectionScene.h"
#include "RendererDeferredTestScene.h"
#include "scene/LightBox.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    constexpr float kPi = 3.14159265f;
    constexpr float kSky = 51;
    // The mirror stands in the plane z = kMirrorZ, facing the camera.
    constexpr float kMirrorZ = -1.5f;

    // A whole rectangle texture, read once; (0, 0) the top-left texel, 8-bit values in 0..255.
    class cTexels
    {
    public:
        explicit cTexels(iTexture* apTexture)
            : mlW(apTexture->GetWidth()), mlH(apTexture->GetHeight()),
              mvData(static_cast<size_t>(mlW * mlH * 4))
        {
            glBindTexture(GL_TEXTURE_RECTANGLE_ARB, apTexture->GetCurrentLowlevelHandle());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_FLOAT, mvData.data());
            glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        }
        float At(int alX, int alY, int alChannel) const
        {
            return mvData[static_cast<size_t>(((mlH - 1 - alY) * mlW + alX) * 4 + alChannel)] *
                   255.0f;
        }
        float Sum(int alX, int alY) const
        {
            return At(alX, alY, 0) + At(alX, alY, 1) + At(alX, alY, 2);
        }
        float Sum(const cVector2l& avTexel) const { return Sum(avTexel.x, avTexel.y); }

        int mlW, mlH;

    private:
        std::vector<float> mvData;
    };

    std::string Text(const cTexels& aTex, const cVector2l& avTexel)
    {
        return "(" + std::to_string(aTex.At(avTexel.x, avTexel.y, 0)) + ", " +
               std::to_string(aTex.At(avTexel.x, avTexel.y, 1)) + ", " +
               std::to_string(aTex.At(avTexel.x, avTexel.y, 2)) + ") at " +
               std::to_string(avTexel.x) + ", " + std::to_string(avTexel.y);
    }

    int PixelSum(const GLTestContext::Pixel& aPix)
    {
        return aPix.r + aPix.g + aPix.b;
    }

    class RendererDeferredReflectionSSAO : public DeferredScene
    {
    protected:
        void SetUp() override
        {
            DeferredScene::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            mbSavedRefraction = iRenderer::mbRefractionEnabled;
            mlSavedReflectionDiv = iRenderer::mlReflectionSizeDiv;
            iRenderer::mbRefractionEnabled = true;
            iRenderer::mlReflectionSizeDiv = 2;
            cRendererDeferred::mbSSAOLoaded = true;
            cRendererDeferred::mbEdgeSmoothLoaded = true;

            mpWaterType = std::make_unique<cTestWaterType>(mpGraphics.get(), mpResources.get());
            mpWaterType->SetName("water");
            mpWaterType->LoadData();
            mSettings.mClearColor = cColor(0, 0, kSky / 255.0f, 1);

            BuildFloorAndBox();
            // White everywhere, the camera and its mirror image inside: every pixel shows its
            // G-buffer colour.
            AddSceneBoxLight();
        }

        void TearDown() override
        {
            mpRenderer.reset();
            if (mpMirror)
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)
                    ->Remove(mpMirror->mpEntity.get());
            mpMirror.reset();
            mpMirrorMaterial.reset();
            if (mpWaterType)
                mpWaterType->DestroyData();
            mpWaterType.reset();
            DeferredScene::TearDown();
            iRenderer::mbRefractionEnabled = mbSavedRefraction;
            iRenderer::mlReflectionSizeDiv = mlSavedReflectionDiv;
        }

        // The renderer for an SSAO type, and the upright mirror whose water reads its textures.
        ::testing::AssertionResult Load(int alSSAOType, bool abSmallMirror)
        {
            cRendererDeferred::mSSAOType = alSSAOType;
            if (mpMirror)
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)
                    ->Remove(mpMirror->mpEntity.get());
            mpMirror.reset();
            ::testing::AssertionResult loaded = LoadRenderer();
            if (!loaded)
                return loaded;
            mpWaterType->mpRenderer = mpRenderer.get();
            mpMirrorMaterial = NewMirrorWaterMaterial(mpGraphics.get(), mpResources.get(),
                                                      mpWaterType.get(), FlatTexture(255, 255, 255),
                                                      FlatTexture(128, 128, 255), 0, false);
            // 16 wide and 20 high, covering the view; or 3
            // by 2 round the mirror image of the box.
            mpMirror =
                std::make_unique<cWater>(mpDevice, mpMirrorMaterial.get(), cVector3f(0, 0, 0), 1);
            cMatrixf mtx = cMath::MatrixMul(
                cMath::MatrixRotateX(kPi / 2),
                cMath::MatrixScale(abSmallMirror ? cVector3f(3, 1, 2) : cVector3f(16, 1, 20)));
            mtx.SetTranslation(cVector3f(0, abSmallMirror ? 0.5f : 2, kMirrorZ));
            mpMirror->mpEntity->SetMatrix(mtx);
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)
                ->Add(mpMirror->mpEntity.get());
            return loaded;
        }

        // The view on the right half of the screen, or the whole screen, from above and in
        // front of the box, looking down at it.
        void Look(bool abRightHalf)
        {
            mTarget.mvPos = cVector2l(abRightHalf ? kW / 2 : 0, 0);
            mTarget.mvSize = abRightHalf ? cVector2l(kW / 2, kH) : cVector2l(-1, -1);
            const float fAspect = static_cast<float>(abRightHalf ? kW / 2 : kW) / kH;
            const cVector3f vPos(0, 2, 3);
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 50, 1, fAspect, false),
                cMath::MatrixMul(cMath::MatrixRotateX(0.5f), cMath::MatrixTranslate(vPos * -1)), 50,
                0.1f, 1, fAspect, vPos);
        }

        // The screen pixel (top-left origin) where the camera sees the point.
        cVector2l ScreenOf(const cVector3f& avWorld) const
        {
            const cVector3f vNdc = cMath::MatrixMulDivideW(mFrustum.GetViewProjMatrix(), avWorld);
            const cVector2l vSize(mTarget.mvSize.x < 0 ? kW : mTarget.mvSize.x,
                                  mTarget.mvSize.y < 0 ? kH : mTarget.mvSize.y);
            return mTarget.mvPos + cVector2l(static_cast<int>((vNdc.x + 1) * 0.5f * vSize.x),
                                             static_cast<int>((1 - vNdc.y) * 0.5f * vSize.y));
        }

        // The reflection texel that shows the point: under the screen pixel of its mirror image.
        cVector2l ReflectionTexelOf(const cVector3f& avWorld) const
        {
            const cVector2l vScreen =
                ScreenOf(cVector3f(avWorld.x, avWorld.y, 2 * kMirrorZ - avWorld.z));
            return cVector2l(vScreen.x / 2, vScreen.y / 2);
        }

        cRenderSettings* Reflection() { return mSettings.mpReflectionSettings; }

        std::unique_ptr<cTestWaterType> mpWaterType;
        std::unique_ptr<cMaterial> mpMirrorMaterial;
        std::unique_ptr<cWater> mpMirror;
        bool mbSavedRefraction = true;
        int mlSavedReflectionDiv = 2;
        cSSAOStatics mSavedStatics;
    };
} // namespace

// With the reflection settings' passes off and then on, in the same renderer: the mirrored
// picture stays where it is and as it is, except that the crease behind the box darkens with
// occlusion, and silhouettes take in-between values with edge smoothing. The main view, whose
// own occlusion is on throughout, does not change at all.
TEST_F(RendererDeferredReflectionSSAO, BothPassesRunInsideTheReflectionOverItsOwnArea)
{
    struct
    {
        const char* msName;
        int mlSSAOType;
        bool mbSSAO, mbEdgeSmooth, mbRightHalf;
        // A mirror smaller than the view: the reflection is scissored to it.
        bool mbSmallMirror = false;
    } vCases[] = {
        {"occlusion on the G-buffer colour", 1, true, false, false},
        {"occlusion on the G-buffer colour, right half", 1, true, false, true},
        {"occlusion read by the box light", 0, true, false, false},
        {"occlusion read by the box light, right half", 0, true, false, true},
        {"edge smoothing", 1, false, true, false},
        {"edge smoothing, right half", 1, false, true, true},
        {"both", 1, true, true, false},
        {"occlusion in a small mirror", 1, true, false, false, true},
        {"occlusion read by the box light in a small mirror, right half", 0, true, false, true,
         true},
        {"edge smoothing in a small mirror", 1, false, true, false, true},
    };
    for (const auto& c : vCases)
    {
        SCOPED_TRACE(c.msName);
        ASSERT_TRUE(Load(c.mlSSAOType, c.mbSmallMirror));
        Look(c.mbRightHalf);
        ASSERT_TRUE(Reflection()->mbIsReflection);

        // Points of the scene and the texels that show them in the reflection.
        const cVector2l vBoxBack = ReflectionTexelOf(cVector3f(0, 0, -0.5f));
        // Floor in the crease beside the box.
        const cVector2l vCrease = ReflectionTexelOf(cVector3f(-0.6f, -0.5f, 0.2f));
        const cVector2l vOpenFloor = ReflectionTexelOf(cVector3f(-2.2f, -0.5f, 0.5f));
        // The main view's crease beside the box, open floor and the box front.
        const cVector2l vMainCrease = ScreenOf(cVector3f(-0.6f, -0.5f, 0.2f));
        const cVector2l vMainFloor = ScreenOf(cVector3f(-0.9f, -0.5f, 1.3f));
        const cVector2l vMainBox = ScreenOf(cVector3f(0, 0, 0.5f));

        std::vector<cTexels> vReflection;
        std::vector<std::vector<GLTestContext::Pixel>> vMain;
        for (bool bOn : {false, true})
        {
            Reflection()->mbSSAOActive = bOn && c.mbSSAO;
            Reflection()->mbUseEdgeSmooth = bOn && c.mbEdgeSmooth;
            mSettings.mbLog = true;
            vyrtest::LogCapture log;
            Draw();
            mSettings.mbLog = false;
            ASSERT_EQ(1, log.Count("= BEGIN RENDER REFLECTION"));
            // The main view's pass, and the reflection's when it is on.
            EXPECT_EQ(1 + (bOn && c.mbSSAO ? 1 : 0), log.Count(" -- Start Rendering SSAO:\n"));
            EXPECT_EQ(bOn && c.mbEdgeSmooth ? 1 : 0, log.Count(" -- Start Rendering EdgeSmooth"));
            EXPECT_EQ(static_cast<unsigned int>(GL_NO_ERROR), GLTestContext::TakeGLError());
            vReflection.emplace_back(mpRenderer->GetReflectionTexture());
            vMain.push_back({GLTestContext::ReadPixel(vMainCrease.x, vMainCrease.y),
                             GLTestContext::ReadPixel(vMainFloor.x, vMainFloor.y),
                             GLTestContext::ReadPixel(vMainBox.x, vMainBox.y)});
        }
        Reflection()->mbSSAOActive = false;
        Reflection()->mbUseEdgeSmooth = false;
        // What the reflection drew: the target's area in the texture, or the scissor round
        // the small mirror.
        ASSERT_EQ(c.mbSmallMirror, Reflection()->mbUseScissorRect);
        int lX0 = c.mbRightHalf ? kW / 4 : 0, lY0 = 0, lX1 = kW / 2, lY1 = kH / 2;
        if (c.mbSmallMirror)
        {
            // Less the rim, where edge smoothing meets what the scissor kept out.
            lX0 = Reflection()->mvScissorRectPos.x + 1;
            lY0 = Reflection()->mvScissorRectPos.y + 1;
            lX1 = lX0 + Reflection()->mvScissorRectSize.x - 2;
            lY1 = lY0 + Reflection()->mvScissorRectSize.y - 2;
            ASSERT_LT(lX0, vBoxBack.x - 20);
            ASSERT_GT(lX1, vBoxBack.x + 20);
            ASSERT_LT(lY0, vBoxBack.y - 20);
            ASSERT_GT(lY1, vCrease.y + 5);
        }
        // Over the floor's far edge the full mirror shows the sky.
        const cVector2l vSky(lX0 + 10, 4);
        std::vector<cVector2l> vOpen = {vBoxBack};
        if (!c.mbSmallMirror)
            vOpen.insert(vOpen.end(), {vOpenFloor, vSky});

        const cTexels& off = vReflection[0];
        const cTexels& on = vReflection[1];
        ASSERT_EQ(kW / 2, on.mlW);

        // The mirrored picture without the passes: box, floor and sky where they belong.
        EXPECT_NEAR(255, off.At(vBoxBack.x, vBoxBack.y, 0), 3) << Text(off, vBoxBack);
        EXPECT_NEAR(0, off.At(vBoxBack.x, vBoxBack.y, 1), 3) << Text(off, vBoxBack);
        EXPECT_NEAR(128, off.At(vCrease.x, vCrease.y, 1), 3) << Text(off, vCrease);
        if (!c.mbSmallMirror)
        {
            EXPECT_NEAR(128, off.At(vOpenFloor.x, vOpenFloor.y, 1), 3) << Text(off, vOpenFloor);
            EXPECT_NEAR(kSky, off.At(vSky.x, vSky.y, 2), 3) << Text(off, vSky);
        }

        // With them the same picture: away from creases and silhouettes nothing moves, and
        // nothing is brightened or left dark.
        int lChanged = 0;
        for (int y = lY0; y < lY1; ++y)
            for (int x = lX0; x < lX1; ++x)
            {
                const float fDiff = on.Sum(x, y) - off.Sum(x, y);
                if (std::fabs(fDiff) > 9)
                    ++lChanged;
                if (!c.mbEdgeSmooth)
                {
                    ASSERT_LE(fDiff, 6) << "brightened: " << Text(on, cVector2l(x, y))
                                        << " against " << Text(off, cVector2l(x, y));
                }
            }
        const int lArea = (lX1 - lX0) * (lY1 - lY0);
        EXPECT_LT(lChanged, lArea / 10) << "of " << lArea << " texels";
        for (const cVector2l& v : vOpen)
            EXPECT_NEAR(off.Sum(v), on.Sum(v), 6) << Text(on, v) << " against " << Text(off, v);

        if (c.mbSSAO)
        {
            // The most darkened floor texel around the crease.
            cVector2l vDarkest = vCrease;
            for (int y = vCrease.y - 3; y <= vCrease.y + 3; ++y)
                for (int x = vCrease.x - 3; x <= vCrease.x + 3; ++x)
                    if (std::fabs(off.At(x, y, 1) - 128) < 3 &&
                        on.Sum(x, y) - off.Sum(x, y) < on.Sum(vDarkest) - off.Sum(vDarkest))
                        vDarkest = cVector2l(x, y);
            EXPECT_LT(on.Sum(vDarkest), off.Sum(vDarkest) - 30)
                << Text(on, vDarkest) << " against " << Text(off, vDarkest);
        }

        if (c.mbEdgeSmooth && !c.mbSmallMirror)
        {
            // The top row and the right column of the reflection, where flat, are not taken
            // for edges against whatever lies past them in the buffers.
            for (int x = lX0; x < lX1; ++x)
                ASSERT_NEAR(off.Sum(x, 0), on.Sum(x, 0), 6) << Text(on, cVector2l(x, 0));
            for (int y = 1; y < lY1 - 1; ++y)
                if (off.Sum(lX1 - 1, y - 1) == off.Sum(lX1 - 1, y + 1) &&
                    off.Sum(lX1 - 2, y) == off.Sum(lX1 - 1, y))
                {
                    ASSERT_NEAR(off.Sum(lX1 - 1, y), on.Sum(lX1 - 1, y), 6)
                        << Text(on, cVector2l(lX1 - 1, y));
                }
        }
        if (c.mbEdgeSmooth)
        {
            // Along the row through the box's middle, the left silhouette in the reflection
            // takes a value between the red box and the grey floor behind it.
            const int lRow = vBoxBack.y;
            int lEdge = -1;
            for (int x = vBoxBack.x; x > lX0 && lEdge < 0; --x)
                if (off.At(x, lRow, 0) < 200)
                    lEdge = x;
            ASSERT_GT(lEdge, lX0) << "the box edge lies in the row";
            bool bBetween = false;
            for (int x = lEdge - 1; x <= lEdge + 2; ++x)
            {
                const float r = on.At(x, lRow, 0), g = on.At(x, lRow, 1);
                bBetween |= r > 140 && r < 245 && g > 5 && g < 120;
            }
            EXPECT_TRUE(bBetween) << Text(on, cVector2l(lEdge, lRow)) << " against "
                                  << Text(off, cVector2l(lEdge, lRow));
        }

        // The main view, drawn with its own occlusion before the reflection, is untouched.
        for (size_t i = 0; i < vMain[0].size(); ++i)
            EXPECT_EQ(vMain[0][i], vMain[1][i]) << "main view pixel " << i;
        EXPECT_LT(PixelSum(vMain[1][0]), PixelSum(vMain[1][1]) - 30)
            << "the main crease " << vMain[1][0] << " against open floor " << vMain[1][1];
    }
}
