// The post-effect chain: the order effects run in, which buffer each writes, the copy of a
// result that is not in the target yet, the viewport's area, and the parameter guards.
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "PostEffectTestFixture.h"
#include "graphics/FrameBuffer.h"
#include "graphics/PostEffect.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/PostEffect_Bloom.h"
#include "graphics/PostEffect_ColorConvTex.h"
#include "graphics/PostEffect_ImageTrail.h"
#include "graphics/PostEffect_RadialBlur.h"

using namespace vyr;
using vyrtest::GLTestContext;

namespace
{
    // One entry per RenderEffect call, in the order the effects ran. The pointers are borrowed and
    // serve only for comparing identities.
    struct RunRecord
    {
        std::string msName;
        iTexture* mpInput;
        iFrameBuffer* mpOutput;
        bool mbFinal;
    };

    // Effects need a type object to belong to. The tests construct RecordingEffect directly, so
    // the factory method has nothing to create and returns null.
    class RecordingType : public iPostEffectType
    {
    public:
        RecordingType() : iPostEffectType("Recording", nullptr, nullptr) {}
        iPostEffect* CreatePostEffect(iPostEffectParams*) override { return nullptr; }
    };

    // The caller picks the type name, so an object of this class can pose as the set of another
    // kind. Both copy methods do nothing, which leaves acceptance or refusal as the only thing to
    // observe.
    class RecordingParams : public iPostEffectParams
    {
    public:
        // The default matches the name RecordingType passes to its base, so a default-made set is
        // one a RecordingEffect accepts.
        explicit RecordingParams(const tString& asName = "Recording") : iPostEffectParams(asName) {}
        void CopyTo(iPostEffectParams*) override {}
        void LoadFrom(iPostEffectParams*) override {}
    };

    // Clears its output to a colour, or draws its input into it, or hands back a texture of
    // its own without drawing at all.
    class RecordingEffect : public iPostEffect
    {
    public:
        enum eMode
        {
            eMode_Clear,
            eMode_Draw,
            // The returned texture is not the one behind the output buffer, so the composite
            // itself has to bring it to the target.
            eMode_OwnTexture
        };

        // The log is only touched in RenderEffect, so a null log and null graphics will do for an
        // effect that is never rendered.
        RecordingEffect(cGraphics* apGraphics, iPostEffectType* apType, const std::string& asName,
                        std::vector<RunRecord>* apLog, eMode aMode)
            : iPostEffect(apGraphics, nullptr, apType), msName(asName), mpLog(apLog), mMode(aMode)
        {
        }

        cColor mClearColor = cColor(1, 0, 0, 1);
        iTexture* mpOwnTexture = nullptr;
        // These count hook calls, not calls to SetParams or SetActive: a refused set or an
        // unchanged state leaves them as they were.
        int mlSetParamsCount = 0;
        int mlSetActiveCount = 0;

    protected:
        void OnSetParams() override { ++mlSetParamsCount; }
        void OnSetActive(bool) override { ++mlSetActiveCount; }
        iPostEffectParams* GetTypeSpecificParams() override { return &mParams; }

        iTexture* RenderEffect(iTexture* apInput, iFrameBuffer* apOutput) override
        {
            // Logged ahead of the mode check, so an effect that draws nothing still leaves its
            // entry.
            mpLog->push_back({msName, apInput, apOutput, mbIsFinalEffect});
            // Leaves before any buffer, projection or blend state is touched; what then shows in
            // the target is the composite's doing.
            if (mMode == eMode_OwnTexture)
                return mpOwnTexture;

            // The buffer is chosen before the clear and the quad, because both go to whichever
            // buffer is current.
            SetFinalFrameBuffer(apOutput);
            // A projection of 1 by 1 makes the quad of size (1, 1) at the origin below fill the
            // whole area.
            mpCurrentComposite->SetFlatProjection(cVector2f(1, 1), -100, 100);
            // With blending off and no program the quad copies its input unchanged, so a colour
            // can be followed through the chain by exact comparison.
            mpCurrentComposite->SetBlendMode(eMaterialBlendMode_None);
            mpCurrentComposite->SetProgram(nullptr);
            if (mMode == eMode_Clear)
            {
                mpLowLevelGraphics->SetClearColor(mClearColor);
                mpCurrentComposite->ClearFrameBuffer(eClearFrameBufferFlag_Color, true);
            }
            else
            {
                mpCurrentComposite->SetTexture(0, apInput);
                DrawQuad(cVector3f(0, 0, 0), cVector2f(1, 1), apInput, true);
            }
            // The output's own texture is returned even by the final effect; in a longer chain
            // this is what the next effect receives as input.
            return apOutput->GetColorAttachment(0)->ToTexture();
        }

    private:
        std::string msName;
        std::vector<RunRecord>* mpLog;
        eMode mMode;
        RecordingParams mParams;
    };

    // The fixture owns the effects and the log, while the composite belongs to the graphics object
    // and only points at the effects. The usual course is Add for each effect, RenderToScreen,
    // then a look at mvRuns and at the pixels.
    class PostEffectCompositeTest : public vyrtest::PostEffectTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::PostEffectTest::SetUp();
            // A failed ASSERT in the base set-up only returns from that function, so it has to be
            // asked for here before mpGraphics is used.
            ASSERT_FALSE(HasFatalFailure());
            mpComposite = mpGraphics->CreatePostEffectComposite();
            ASSERT_NE(mpComposite->GetFrameBuffer(0), nullptr);
            ASSERT_NE(mpComposite->GetFrameBuffer(1), nullptr);
            // Two separate buffers are needed because an effect may not read the texture it is
            // drawing into.
            ASSERT_NE(mpComposite->GetFrameBuffer(0), mpComposite->GetFrameBuffer(1));

            // The input: a screen-size texture, all blue.
            mpInput = MakeFilled("Input", 0, 0, 255);
            ClearScreen(cColor(0, 0, 0, 0));
        }

        void TearDown() override
        {
            // The effects are the test's; the composites that point at them go with graphics.
            mvEffects.clear();
            // Comes last so that the effects are destroyed while the graphics object they were
            // given still exists.
            vyrtest::PostEffectTest::TearDown();
        }

        // The returned pointer stays good when more effects are added: the vector may move its
        // unique_ptrs, but not the effects they own.
        RecordingEffect* Add(const std::string& asName, int alPrio, RecordingEffect::eMode aMode)
        {
            mvEffects.push_back(std::make_unique<RecordingEffect>(mpGraphics.get(), &mType, asName,
                                                                  &mvRuns, aMode));
            // A higher priority runs earlier: 100 goes before 10, and 10 before 4.
            mpComposite->AddPostEffect(mvEffects.back().get(), alPrio);
            return mvEffects.back().get();
        }

        // Lets a test compare an effect's logged input with the texture of the buffer the effect
        // before it wrote.
        iTexture* BufferTexture(int alIdx)
        {
            return mpComposite->GetFrameBuffer(alIdx)->GetColorAttachment(0)->ToTexture();
        }

        // The default size of -1 by -1 stands for the whole target, and the null frame buffer for
        // the screen.
        void RenderToScreen(const cVector2l& avPos = cVector2l(0, 0),
                            const cVector2l& avSize = cVector2l(-1, -1))
        {
            mTarget.mpFrameBuffer = nullptr;
            mTarget.mvPos = avPos;
            mTarget.mvSize = avSize;
            mpComposite->Render(1.0f / 60.0f, nullptr, mpInput, &mTarget);
        }

        RecordingType mType;
        cPostEffectComposite* mpComposite = nullptr;
        iTexture* mpInput = nullptr;
        cRenderTarget mTarget;
        std::vector<RunRecord> mvRuns;
        std::vector<std::unique_ptr<RecordingEffect>> mvEffects;
    };
} // namespace

// By priority the order is hundred, ten, four, and the outputs alternate between buffer 0, 1 and
// 0. Each effect after the first reads the buffer the one before it wrote, and only the last is
// marked final.
TEST_F(PostEffectCompositeTest, EffectsRunByPriorityPingPongingIntoTheTarget)
{
    // Added out of order: the priorities decide.
    Add("ten", 10, RecordingEffect::eMode_Draw);
    Add("hundred", 100, RecordingEffect::eMode_Clear);
    Add("four", 4, RecordingEffect::eMode_Draw);
    ASSERT_TRUE(mpComposite->HasActiveEffects());

    RenderToScreen();

    ASSERT_EQ(mvRuns.size(), 3u);
    EXPECT_EQ(mvRuns[0].msName, "hundred");
    EXPECT_EQ(mvRuns[0].mpInput, mpInput);
    EXPECT_EQ(mvRuns[0].mpOutput, mpComposite->GetFrameBuffer(0));
    EXPECT_FALSE(mvRuns[0].mbFinal);
    EXPECT_EQ(mvRuns[1].msName, "ten");
    EXPECT_EQ(mvRuns[1].mpInput, BufferTexture(0));
    EXPECT_EQ(mvRuns[1].mpOutput, mpComposite->GetFrameBuffer(1));
    EXPECT_FALSE(mvRuns[1].mbFinal);
    EXPECT_EQ(mvRuns[2].msName, "four");
    EXPECT_EQ(mvRuns[2].mpInput, BufferTexture(1));
    EXPECT_EQ(mvRuns[2].mpOutput, mpComposite->GetFrameBuffer(0));
    EXPECT_TRUE(mvRuns[2].mbFinal);

    // The red the first effect cleared to travelled through buffer 1 onto the screen, not
    // the blue input.
    EXPECT_EQ(GLTestContext::ReadPixel(320, 240), vyrtest::pixels::kRed);
    // A point near a corner shows that the picture fills the screen and not just its middle.
    EXPECT_EQ(GLTestContext::ReadPixel(5, 470), vyrtest::pixels::kRed);
    EXPECT_FLOAT_EQ(mpComposite->GetCurrentFrameTime(), 1.0f / 60.0f);
}

// With equal keys the order has to be stable; the three names tell the effects apart, since their
// drawing is identical.
TEST_F(PostEffectCompositeTest, EqualPrioritiesKeepTheOrderTheyWereAdded)
{
    Add("first", 5, RecordingEffect::eMode_Draw);
    Add("second", 5, RecordingEffect::eMode_Draw);
    Add("third", 5, RecordingEffect::eMode_Draw);
    RenderToScreen();
    ASSERT_EQ(mvRuns.size(), 3u);
    EXPECT_EQ(mvRuns[0].msName, "first");
    EXPECT_EQ(mvRuns[1].msName, "second");
    EXPECT_EQ(mvRuns[2].msName, "third");
    // The blue input was carried through all three.
    EXPECT_EQ(GLTestContext::ReadPixel(320, 240), vyrtest::pixels::kBlue);
}

// Buffers alternate over the effects that run, not over the entries in the list. Ten is the third
// entry but the second to run, so it writes buffer 1; had the skipped fifty been counted, it would
// get buffer 0. Ten is also final, because four behind it is inactive.
TEST_F(PostEffectCompositeTest, SkippedEffectsKeepTheBufferIndexAndTheLastRunnableIsFinal)
{
    Add("hundred", 100, RecordingEffect::eMode_Draw);
    // Disabled and inactive are separate flags; fifty uses one and four the other, and either
    // keeps an effect from running.
    Add("fifty", 50, RecordingEffect::eMode_Draw)->SetDisabled(true);
    Add("ten", 10, RecordingEffect::eMode_Draw);
    Add("four", 4, RecordingEffect::eMode_Draw)->SetActive(false);
    // A null effect must neither crash the render nor become the final entry.
    mpComposite->AddPostEffect(nullptr, 1);

    RenderToScreen();

    ASSERT_EQ(mvRuns.size(), 2u);
    EXPECT_EQ(mvRuns[0].msName, "hundred");
    EXPECT_EQ(mvRuns[0].mpOutput, mpComposite->GetFrameBuffer(0));
    EXPECT_FALSE(mvRuns[0].mbFinal);
    EXPECT_EQ(mvRuns[1].msName, "ten");
    EXPECT_EQ(mvRuns[1].mpOutput, mpComposite->GetFrameBuffer(1));
    EXPECT_TRUE(mvRuns[1].mbFinal);
    EXPECT_EQ(GLTestContext::ReadPixel(320, 240), vyrtest::pixels::kBlue);

    // Fifty is switched off twice over here; the other three become unrunnable through this flag
    // alone.
    for (auto& pEffect : mvEffects)
        pEffect->SetActive(false);
    EXPECT_FALSE(mpComposite->HasActiveEffects());
}

TEST_F(PostEffectCompositeTest, AFinalEffectReturningItsOwnTextureIsCopiedToTheTarget)
{
    iTexture* pGreen = MakeFilled("Own", 0, 255, 0);
    // Added first but run last, as its priority of 1 is below the 2 of the clearing effect.
    RecordingEffect* pOwn = Add("own", 1, RecordingEffect::eMode_OwnTexture);
    pOwn->mpOwnTexture = pGreen;
    // Blending left on by an earlier effect must not leak into the copy.
    Add("blend", 2, RecordingEffect::eMode_Clear)->mClearColor = cColor(1, 0, 0, 1);

    RenderToScreen();

    ASSERT_EQ(mvRuns.size(), 2u);
    EXPECT_TRUE(mvRuns[1].mbFinal);
    // Green proves the copy took place: without it the screen would show the red of the effect
    // before, or the black it was cleared to.
    EXPECT_EQ(GLTestContext::ReadPixel(320, 240), vyrtest::pixels::kGreen);
    EXPECT_EQ(GLTestContext::ReadPixel(2, 2), vyrtest::pixels::kGreen);
}

TEST_F(PostEffectCompositeTest, AViewportOnTheRightHalfIsChangedOnlyThere)
{
    iTexture* pGreen = MakeFilled("Own", 0, 255, 0);
    Add("red", 10, RecordingEffect::eMode_Clear);
    Add("draw", 5, RecordingEffect::eMode_Draw);
    // The area runs from x 320 to 640 over the full height. The reads at 330 and 310 lie ten
    // pixels to either side of its left edge.
    RenderToScreen(cVector2l(320, 0), cVector2l(320, 480));
    EXPECT_EQ(GLTestContext::ReadPixel(480, 240), vyrtest::pixels::kRed);
    EXPECT_EQ(GLTestContext::ReadPixel(330, 10), vyrtest::pixels::kRed);
    EXPECT_EQ(GLTestContext::ReadPixel(100, 240), vyrtest::pixels::kBlack);
    EXPECT_EQ(GLTestContext::ReadPixel(310, 470), vyrtest::pixels::kBlack);

    // The copy quad samples the same half of a screen-size texture.
    mvRuns.clear();
    // Wipes the red of the first half, so whatever the right side shows next comes from the copy.
    ClearScreen(cColor(0, 0, 0, 0));
    std::vector<std::unique_ptr<RecordingEffect>> vOld;
    // Swapped out rather than destroyed: the first composite still points at these effects while
    // the second one is being used.
    vOld.swap(mvEffects);
    // A fresh composite starts with an empty chain, so the effect added next is both the first and
    // the final one.
    mpComposite = mpGraphics->CreatePostEffectComposite();
    RecordingEffect* pOwn = Add("own", 1, RecordingEffect::eMode_OwnTexture);
    pOwn->mpOwnTexture = pGreen;
    RenderToScreen(cVector2l(320, 0), cVector2l(320, 480));
    EXPECT_EQ(GLTestContext::ReadPixel(480, 240), vyrtest::pixels::kGreen);
    EXPECT_EQ(GLTestContext::ReadPixel(100, 240), vyrtest::pixels::kBlack);
}

// Needs no device: nothing is rendered, so null graphics and resources are enough. A set is taken
// only if both its type name and its class fit the effect.
TEST(PostEffectParams, SetAndGetTakeOnlyASetOfTheEffectsOwnType)
{
    // Declared ahead of the effect made from it, so that it is destroyed after it.
    cPostEffectType_ImageTrail trailType(nullptr, nullptr);
    std::unique_ptr<iPostEffect> pTrail(trailType.CreatePostEffect(nullptr));
    RecordingType recType;
    RecordingEffect rec(nullptr, &recType, "rec", nullptr, RecordingEffect::eMode_Draw);

    // A set of another type, or of another class under the right name, is ignored.
    RecordingParams otherName("Bloom");
    // Refused by name: the effect's type is "Recording", this set says "Bloom".
    rec.SetParams(&otherName);
    EXPECT_EQ(rec.mlSetParamsCount, 0);
    rec.SetParams(nullptr);
    EXPECT_EQ(rec.mlSetParamsCount, 0);
    RecordingParams own;
    rec.SetParams(&own);
    EXPECT_EQ(rec.mlSetParamsCount, 1);

    // Same name, wrong class: the copy must not treat it as an image-trail set.
    RecordingParams impostor("ImageTrail");
    // The name passes here, so only a check of the class can refuse the set. A plain cast would
    // read and write an amount field that RecordingParams does not have.
    pTrail->SetParams(&impostor);
    pTrail->GetParams(&impostor);
    EXPECT_EQ(impostor.GetType(), "ImageTrail");
    cPostEffectParams_ImageTrail trailParams;
    pTrail->SetParams(&trailParams);
    pTrail->GetParams(&trailParams);
    cPostEffectParams_Bloom bloomParams;
    pTrail->SetParams(&bloomParams);
    EXPECT_EQ(bloomParams.GetType(), "Bloom");

    // OnSetActive runs on changes only.
    rec.SetActive(true);
    // An effect starts out active, so switching it on again is no change.
    EXPECT_EQ(rec.mlSetActiveCount, 0);
    rec.SetActive(false);
    rec.SetActive(false);
    // Two calls with false make one change, and the hook runs once.
    EXPECT_EQ(rec.mlSetActiveCount, 1);
    EXPECT_FALSE(rec.IsRunnable());
    rec.SetActive(true);
    rec.SetDisabled(true);
    EXPECT_TRUE(rec.IsDisabled());
    // Active again but disabled: being runnable takes both flags.
    EXPECT_FALSE(rec.IsRunnable());
}

namespace
{
    // Another class under a kind's name, laid out like that kind's set: a copy that trusts
    // the name alone reads these values and writes over them.
    template <class tFields> class LookalikeParams : public iPostEffectParams
    {
    public:
        // The copy methods are empty, so if mFields ever changes, the effect wrote it.
        explicit LookalikeParams(const tString& asName) : iPostEffectParams(asName) {}
        void CopyTo(iPostEffectParams*) override {}
        void LoadFrom(iPostEffectParams*) override {}
        tFields mFields;
    };

    // The nines differ from the values the tests put into the real sets, so a value that leaks
    // from a lookalike can be recognised. The field order follows the real set's, and the same
    // holds for the three structs below.
    struct BloomFields
    {
        cVector3f mvRgbToIntensity = cVector3f(9, 9, 9);
        float mfBlurSize = 9;
        int mlBlurIterations = 9;
    };
    struct ColorConvTexFields
    {
        tString msTextureFile = "lookalike.tga";
        float mfFadeAlpha = 9;
    };
    struct ImageTrailFields
    {
        float mfAmount = 9;
    };
    struct RadialBlurFields
    {
        float mfSize = 9;
        float mfBlurStartDist = 9;
    };

    // Turns a real set or its lookalike fields into the same text, so the two can be compared and
    // a failure prints the values. The branches must be "if constexpr": an ordinary if would
    // compile them all, and each type lacks the fields the others name. The last branch serves the
    // radial blur pair.
    template <class tSet> std::string Describe(const tSet& aSet)
    {
        std::ostringstream s;
        if constexpr (std::is_same_v<tSet, cPostEffectParams_Bloom> ||
                      std::is_same_v<tSet, BloomFields>)
            s << aSet.mvRgbToIntensity.x << " " << aSet.mvRgbToIntensity.y << " "
              << aSet.mvRgbToIntensity.z << " " << aSet.mfBlurSize << " " << aSet.mlBlurIterations;
        else if constexpr (std::is_same_v<tSet, cPostEffectParams_ColorConvTex> ||
                           std::is_same_v<tSet, ColorConvTexFields>)
            s << aSet.msTextureFile << " " << aSet.mfFadeAlpha;
        else if constexpr (std::is_same_v<tSet, cPostEffectParams_ImageTrail> ||
                           std::is_same_v<tSet, ImageTrailFields>)
            s << aSet.mfAmount;
        else
            s << aSet.mfSize << " " << aSet.mfBlurStartDist;
        return s.str();
    }

    // A lookalike neither reaches the effect nor is written by it; a set of the kind's own
    // class goes both ways.
    template <class tType, class tSet, class tFields> void ExpectOwnClassOnly(const tSet& aChanged)
    {
        // The type has to outlive the effect made from it; locals are destroyed in reverse order,
        // which sees to that.
        tType type(nullptr, nullptr);
        std::unique_ptr<iPostEffect> pEffect(type.CreatePostEffect(nullptr));
        LookalikeParams<tFields> written(type.GetName());
        pEffect->GetParams(&written);
        EXPECT_EQ(Describe(tFields()), Describe(written.mFields)) << "the lookalike was written";
        LookalikeParams<tFields> loaded(type.GetName());
        pEffect->SetParams(&loaded);
        // Starts from the changed values, so a GetParams that copies nothing would fail as well:
        // the result must be the defaults a new effect holds. This needs aChanged to differ from
        // those defaults.
        tSet out = aChanged;
        pEffect->GetParams(&out);
        EXPECT_EQ(Describe(tSet()), Describe(out)) << "the lookalike was loaded";

        tSet in = aChanged;
        pEffect->SetParams(&in);
        // Starts from the defaults, so the changed values can only have come through the effect.
        tSet back;
        pEffect->GetParams(&back);
        EXPECT_EQ(Describe(aChanged), Describe(back));
    }
} // namespace

// One block per kind, each with values unlike the defaults; the trace names the kind when a check
// in the shared helper fails.
TEST(PostEffectParams, EveryKindCopiesOnlyASetOfItsOwnClass)
{
    {
        SCOPED_TRACE("Bloom");
        cPostEffectParams_Bloom set;
        set.mvRgbToIntensity = cVector3f(0.5f, 0.25f, 0.125f);
        set.mfBlurSize = 3;
        set.mlBlurIterations = 5;
        ExpectOwnClassOnly<cPostEffectType_Bloom, cPostEffectParams_Bloom, BloomFields>(set);
    }
    {
        SCOPED_TRACE("ColorConvTex");
        cPostEffectParams_ColorConvTex set;
        // No such file has to exist: the type is built with null pointers and only the name's way
        // in and out is checked.
        set.msTextureFile = "own.tga";
        set.mfFadeAlpha = 0.5f;
        ExpectOwnClassOnly<cPostEffectType_ColorConvTex, cPostEffectParams_ColorConvTex,
                           ColorConvTexFields>(set);
    }
    {
        SCOPED_TRACE("ImageTrail");
        cPostEffectParams_ImageTrail set;
        set.mfAmount = 0.7f;
        ExpectOwnClassOnly<cPostEffectType_ImageTrail, cPostEffectParams_ImageTrail,
                           ImageTrailFields>(set);
    }
    {
        SCOPED_TRACE("RadialBlur");
        cPostEffectParams_RadialBlur set;
        set.mfSize = 0.1f;
        set.mfBlurStartDist = 0.3f;
        ExpectOwnClassOnly<cPostEffectType_RadialBlur, cPostEffectParams_RadialBlur,
                           RadialBlurFields>(set);
    }
}

TEST_F(PostEffectCompositeTest, AnUnknownTypeNameIsLoggedAndGivesNoEffect)
{
    // Capturing starts before the call whose message is looked for.
    vyrtest::LogCapture log;
    RecordingParams params("NoSuchEffect");
    EXPECT_EQ(mpGraphics->CreatePostEffect(&params), nullptr);
    EXPECT_TRUE(log.Contains("Could not find post effect type NoSuchEffect\n"));
    // Without a screen the module registers no types: add one as start-up would.
    mpGraphics->AddPostEffectType(new cPostEffectType_Bloom(mpGraphics.get(), nullptr));
    cPostEffectParams_Bloom bloom;
    // The same call now succeeds, because the lookup finds a registered type with the set's name.
    iPostEffect* pBloom = mpGraphics->CreatePostEffect(&bloom);
    ASSERT_NE(pBloom, nullptr);
    EXPECT_EQ(pBloom->GetType()->GetName(), "Bloom");
}
