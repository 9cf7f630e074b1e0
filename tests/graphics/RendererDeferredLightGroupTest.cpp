// Point lights inside another light's shape drawn in that light's pass, and the lights around
// the camera in one pass over a ball around them all: the picture is the one the lights' own
// passes give, up to the accumulation buffer's rounding, in every
// G-buffer layout, on the screen, in a render target smaller than the window and in a
// viewport away from the window's corner.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RendererDeferredTestScene.h"
#include "graphics/Bitmap.h"
#include "graphics/FrameBuffer.h"
#include "graphics/ProgramComboManager.h"
#include "scene/LightPoint.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    struct cLightCase
    {
        cVector3f mvPos;
        float mfRadius;
        cColor mColor; // alpha: specular
        // 0: the linear map, 1: HalfFalloff, 2: the linear map known as a ramp, worked out in
        // place of its lookup
        int mlFalloff;
    };

    struct cScreenDiff
    {
        int mlMax = 0;
        double mfMean = 0;
        int mlLit = 0; // pixels lit in the lights' own passes
    };

    struct cTargetCase
    {
        const char* msName;
        bool mbFrameBuffer;
        cVector2l mvPos, mvSize;
    };

    class RendererDeferredLightGroup : public DeferredScene
    {
    protected:
        void TearDown() override
        {
            mTarget = cRenderTarget();
            if (mpTargetBuffer != nullptr)
                mpGraphics->DestroyFrameBuffer(mpTargetBuffer);
            if (mpTargetTexture != nullptr)
                mpGraphics->DestroyTexture(mpTargetTexture);
            DeferredScene::TearDown();
        }

        // Full light up to half the radius, none from there on: a light reading another
        // light's falloff map shows.
        iTexture* HalfFalloff()
        {
            return FalloffMap("half falloff",
                              [](int i) { return static_cast<unsigned char>(i < 8 ? 255 : 0); });
        }

        // The linear map made from a bitmap, so that it is known as a straight ramp.
        iTexture* RampFalloff()
        {
            cBitmap bitmap;
            unsigned char* pData = bitmap.CreateData(cVector3l(16, 1, 1), ePixelFormat_RGB, 0, 0);
            for (int i = 0; i < 16; ++i)
                pData[i * 3] = pData[i * 3 + 1] = pData[i * 3 + 2] =
                    static_cast<unsigned char>(255 - i * 17);
            mvTextures.emplace_back(
                mpDevice->CreateTexture("ramp falloff", eTextureType_1D, eTextureUsage_Normal));
            iTexture* pTexture = mvTextures.back().get();
            EXPECT_TRUE(pTexture->CreateFromBitmap(&bitmap));
            pTexture->NoteLinearRamp(&bitmap);
            pTexture->SetWrapSTR(eTextureWrap_ClampToEdge);
            float fA = 0, fB = 0;
            EXPECT_TRUE(pTexture->GetLinearRamp(fA, fB));
            return pTexture;
        }

        void UseTarget(const cTargetCase& aTarget)
        {
            mTarget = cRenderTarget();
            mTarget.mvPos = aTarget.mvPos;
            mTarget.mvSize = aTarget.mvSize;
            if (!aTarget.mbFrameBuffer)
                return;
            if (mpTargetBuffer == nullptr)
            {
                mpTargetTexture = mpGraphics->CreateTexture("target", eTextureType_Rect,
                                                            eTextureUsage_RenderTarget);
                ASSERT_TRUE(mpTargetTexture->CreateFromRawData(
                    cVector3l(aTarget.mvSize.x, aTarget.mvSize.y, 1), ePixelFormat_RGBA, nullptr));
                mpTargetBuffer = mpGraphics->CreateFrameBuffer("target");
                mpTargetBuffer->SetTexture2D(0, mpTargetTexture, 0);
                ASSERT_TRUE(mpTargetBuffer->CompileAndValidate());
            }
            mTarget.mpFrameBuffer = mpTargetBuffer;
        }

        // The target's pixels, bottom row first.
        std::vector<GLTestContext::Pixel> Draw(bool abGrouped, std::string& asLog)
        {
            cRendererDeferred::mbGroupContainedLights = abGrouped;
            mSettings.mbLog = true;
            vyrtest::LogCapture log;
            DeferredScene::Draw();
            mSettings.mbLog = false;
            cRendererDeferred::mbGroupContainedLights = true;
            asLog = log.Text();
            if (mTarget.mpFrameBuffer == nullptr)
                return ReadScreenPixels(0, 0, kW, kH);
            mpDevice->SetCurrentFrameBuffer(mTarget.mpFrameBuffer, cVector2l(0, 0), mTarget.mvSize);
            std::vector<GLTestContext::Pixel> vPixels =
                ReadScreenPixels(0, kH - mTarget.mvSize.y, mTarget.mvSize.x, mTarget.mvSize.y);
            mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
            return vPixels;
        }

        // The group passes drawn over the whole screen, from the renderer's log.
        static int ScreenPasses(const std::string& asLog)
        {
            const std::string sKey = " lights over the screen, led by ";
            int lCount = 0;
            for (size_t i = asLog.find(sKey); i != std::string::npos; i = asLog.find(sKey, i + 1))
                ++lCount;
            return lCount;
        }

        // The light counts of the group passes, from the renderer's log.
        static std::vector<int> GroupPasses(const std::string& asLog)
        {
            const std::string sKey = " Rendering a group of ";
            std::vector<int> vCounts;
            for (size_t i = asLog.find(sKey); i != std::string::npos; i = asLog.find(sKey, i + 1))
                vCounts.push_back(std::atoi(asLog.c_str() + i + sKey.size()));
            return vCounts;
        }

        static cScreenDiff Compare(const std::vector<GLTestContext::Pixel>& avApart,
                                   const std::vector<GLTestContext::Pixel>& avGrouped)
        {
            cScreenDiff diff;
            double fSum = 0;
            for (size_t i = 0; i < avApart.size(); ++i)
            {
                const GLTestContext::Pixel& a = avApart[i];
                const GLTestContext::Pixel& b = avGrouped[i];
                for (int d : {a.r - b.r, a.g - b.g, a.b - b.b})
                {
                    diff.mlMax = std::max(diff.mlMax, std::abs(d));
                    fSum += std::abs(d);
                }
                if (a.r + a.g + a.b > 30)
                    ++diff.mlLit;
            }
            diff.mfMean = fSum / static_cast<double>(avApart.size() * 3);
            return diff;
        }

        iTexture* mpTargetTexture = nullptr;
        iFrameBuffer* mpTargetBuffer = nullptr;
    };
} // namespace

TEST_F(RendererDeferredLightGroup, GroupedTheyDrawWhatTheirOwnPassesDraw)
{
    BuildFloorAndBox();
    // The camera is at z 3, the box's front at z 0.5, the floor's top at y -0.5. Every light
    // but kAhead holds the camera.
    const cColor kWarmSpec(0.5f, 0.4f, 0.3f, 1), kDim(0.3f, 0.3f, 0.4f, 0);
    const cLightCase kBig = {cVector3f(0, 0, 2.8f), 4, kWarmSpec, 0};
    const cLightCase kA = {cVector3f(0.2f, -0.2f, 2.6f), 3, kWarmSpec, 0};
    const cLightCase kADim = {kA.mvPos, kA.mfRadius, kDim, 0};
    const cLightCase kBigDim = {kBig.mvPos, kBig.mfRadius, kDim, 0};
    const cLightCase kB = {cVector3f(-0.3f, 0.1f, 3), 2.5f, cColor(0.4f, 0.2f, 0.2f, 0), 0};
    const cLightCase kCHalf = {cVector3f(0.5f, 0.3f, 2.5f), 2, cColor(0.2f, 0.4f, 0.2f, 0), 1};
    const cLightCase kD = {cVector3f(-0.4f, -0.3f, 2.4f), 1.5f, cColor(0.3f, 0.2f, 0.3f, 0), 0};
    // Its ball reaches out of kBig's shape, and kBig's out of its own.
    const cLightCase kWide = {cVector3f(0.4f, 0, 2.8f), 3.8f, cColor(0.3f, 0.3f, 0.3f, 0), 0};
    // Ahead of the camera, cutting the near plane, inside kBig.
    const cLightCase kAhead = {cVector3f(0.2f, 0, 1.65f), 1.2f, cColor(0.6f, 0.6f, 0.6f, 1), 0};
    // Ahead too, beside kAhead; neither holds the other.
    const cLightCase kAheadLeft = {cVector3f(-0.35f, 0, 1.6f), 1.3f, cColor(0.5f, 0.4f, 0.6f, 1),
                                   0};
    // Around kAhead's centre, inside its shape and cutting the near plane too; neither holds
    // the camera.
    const cLightCase kAheadInside = {kAhead.mvPos, 1.1f, cColor(0.5f, 0.5f, 0.3f, 1), 0};
    // Behind the camera and around it, the largest.
    const cLightCase kBehind = {cVector3f(0, 0, 5), 4, cColor(0.3f, 0.3f, 0.4f, 0), 0};
    // Around the camera too, lighting the box and the floor in front of it, most of that out
    // of kBehind's shape: a lantern carried away from the room's light.
    const cLightCase kOut = {cVector3f(-0.5f, 0.2f, 1.2f), 3, cColor(0.4f, 0.3f, 0.2f, 0), 0};
    const auto Ramp = [](cLightCase aCase)
    {
        aCase.mlFalloff = 2;
        return aCase;
    };
    struct
    {
        const char* msName;
        std::vector<cLightCase> mvLights;
        std::vector<int> mvPasses; // the light counts of the group passes
        int mlOverScreen;          // how many of them, lights around the camera, cover the screen
    } vCases[] = {
        {"two with specular", {kBig, kA}, {2}, 1},
        {"three, one with another falloff map", {kBigDim, kB, kCHalf}, {3}, 1},
        {"four", {kBigDim, kADim, kB, kCHalf}, {4}, 1},
        {"five: four grouped and one alone", {kBigDim, kADim, kB, kCHalf, kD}, {4}, 1},
        {"specular and not: each kind its own group", {kBig, kA, kB, kD}, {2, 2}, 2},
        {"one ahead of the camera inside the big one", {kBig, kAhead}, {2}, 1},
        {"both around the camera, neither inside the other: one ball", {kBigDim, kWide}, {2}, 1},
        {"around the camera, one out of the other, one inside both: one ball",
         {kBehind, kOut, kB},
         {3},
         1},
        {"a ball around the camera taking in one it holds with another falloff map",
         {kBehind, kOut, kCHalf, kD},
         {4},
         1},
        {"around the camera with specular and without: one ball each",
         {kBig, kOut, kA, kWide},
         {2, 2},
         2},
        {"two with specular, their ramps worked out", {Ramp(kBig), Ramp(kA)}, {2}, 1},
        {"one ball, the ramps worked out", {Ramp(kBehind), Ramp(kOut), Ramp(kB), Ramp(kD)}, {4}, 1},
        {"one ball, a ramp beside a map that is none", {Ramp(kBehind), kOut, Ramp(kB)}, {3}, 1},
        {"ahead, neither around the camera nor inside the other: apart",
         {kAhead, kAheadLeft},
         {},
         0},
        {"ahead, one inside another: that one's shape", {kAhead, kAheadInside, kAheadLeft}, {2}, 0},
        {"specular inside plain: apart", {kBigDim, kA}, {}, 0},
    };
    const cTargetCase vTargets[] = {
        {"the screen", false, cVector2l(0, 0), cVector2l(-1, -1)},
        {"a 400 x 300 render target", true, cVector2l(0, 0), cVector2l(400, 300)},
        {"a 320 x 240 viewport at (60, 40)", false, cVector2l(60, 40), cVector2l(320, 240)},
    };

    for (const cGBufferLayout& layout : kLayouts)
    {
        UseLayout(layout);
        ASSERT_TRUE(LoadRenderer());
        for (const cTargetCase& target : vTargets)
        {
            UseTarget(target);
            for (const auto& c : vCases)
            {
                SCOPED_TRACE(LayoutName(layout) + ", " + target.msName + ", " + c.msName);
                std::vector<cLightPoint*> vLights;
                for (const cLightCase& lc : c.mvLights)
                {
                    vLights.push_back(AddLight(std::make_unique<cLightPoint>(
                        "l" + std::to_string(mvOwnedLights.size()), nullptr)));
                    vLights.back()->SetPosition(lc.mvPos);
                    vLights.back()->SetRadius(lc.mfRadius);
                    vLights.back()->SetDiffuseColor(lc.mColor);
                    vLights.back()->SetFalloffMap(lc.mlFalloff == 1   ? HalfFalloff()
                                                  : lc.mlFalloff == 2 ? RampFalloff()
                                                                      : LinearFalloff());
                }

                std::string sApartLog, sGroupedLog;
                const std::vector<GLTestContext::Pixel> vApart = Draw(false, sApartLog);
                ASSERT_EQ(c.mvLights.size(),
                          mpRenderer->GetLightList(eDeferredLightList_RenderBack).size());
                const std::vector<GLTestContext::Pixel> vGrouped = Draw(true, sGroupedLog);

                EXPECT_TRUE(GroupPasses(sApartLog).empty());
                EXPECT_EQ(c.mvPasses, GroupPasses(sGroupedLog)) << sGroupedLog;
                EXPECT_EQ(c.mlOverScreen, ScreenPasses(sGroupedLog)) << sGroupedLog;

                const cScreenDiff diff = Compare(vApart, vGrouped);
                const int lArea = target.mvSize.x > 0 ? target.mvSize.x * target.mvSize.y : kW * kH;
                EXPECT_GT(diff.mlLit, lArea / 4) << "the lights light most of the picture";
                EXPECT_LE(diff.mlMax, 3) << "mean " << diff.mfMean;
                EXPECT_LT(diff.mfMean, 0.5) << "max " << diff.mlMax;

                for (cLightPoint* pLight : vLights)
                {
                    mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(pLight);
                    mvAddedLights.erase(std::find(mvAddedLights.begin(), mvAddedLights.end(),
                                                  static_cast<iLight*>(pLight)));
                }
            }
        }
    }
}

// The counts and specular kinds the test above does not draw compile too.
TEST_F(RendererDeferredLightGroup, EveryGroupProgramCompilesInEveryLayout)
{
    for (const cGBufferLayout& layout : kLayouts)
    {
        SCOPED_TRACE(LayoutName(layout));
        UseLayout(layout);
        ASSERT_TRUE(LoadRenderer());
        cProgramComboManager* pManager = mpRenderer->GetLightProgramManager();
        for (int lMask = 0; lMask < (1 << kDeferredLightGroupFeatureNum); ++lMask)
        {
            // A fourth light comes only with a third.
            if ((lMask & eDeferredLightGroupFeature_UseFourthLight) != 0 &&
                (lMask & eDeferredLightGroupFeature_UseThirdLight) == 0)
                continue;
            EXPECT_NE(nullptr, pManager->GenerateProgram(1, lMask))
                << pManager->GenerateProgramName(1, lMask) << "\n"
                << mLog.Text();
        }
    }
}
