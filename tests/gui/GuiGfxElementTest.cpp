/*
 * Steps cGuiGfxElement animations by hand, without a GUI, and checks which buffer frame ends up as
 * the displayed image. The fixture builds an element over images of different widths with one
 * animation frame per image; the tests then call Update with chosen times and read the result
 * through Shown() or GetCurrentFrame(). The element works on raw pointers to images the fixture
 * owns, so where both are dropped the element goes first. The cases cover frame order, random
 * choice without repeats, extreme lengths and times, and how the animation time is reset and
 * scaled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "LogCapture.h"
#include "graphics/FrameSubImage.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"

using namespace vyr;

namespace
{
    // Images outside any atlas frame: the element cannot release them, the test does.
    class AnimFixture : public ::testing::Test
    {
    protected:
        // Appends to mvImages without clearing it, so a test that builds several elements empties
        // both members in between. The returned pointer stays owned by mpGfx.
        cGuiGfxElement* MakeElement(int alImages, eGuiGfxAnimationType aType, float afLength)
        {
            mpGfx = std::make_unique<cGuiGfxElement>(nullptr);
            for (int i = 0; i < alImages; ++i)
            {
                mvImages.push_back(std::make_unique<cFrameSubImage>(
                    "frame" + std::to_string(i), L"", nullptr, nullptr, cRect2l(0, 0, i + 1, 1),
                    cVector2l(64, 64), -1, nullptr));
                // The first image goes into slot 0 as well as into the buffer, so Shown() has a
                // width of 1 to read, meaning frame 0, before the first Update.
                if (i == 0)
                    mpGfx->AddImage(mvImages.back().get());
                mpGfx->AddImageToBuffer(mvImages.back().get());
            }
            cGuiGfxAnimation* pAnim = mpGfx->CreateAnimtion("Default");
            for (int i = 0; i < alImages; ++i)
                pAnim->AddFrame(i);
            pAnim->SetType(aType);
            pAnim->SetFrameLength(afLength);
            return mpGfx.get();
        }

        // The frame shown, told by the slot-0 image's width (image i is i + 1 wide).
        int Shown() const { return static_cast<int>(mpGfx->GetImageSize().x) - 1; }

        void TearDown() override { mpGfx.reset(); }

        std::vector<std::unique_ptr<cFrameSubImage>> mvImages;
        std::unique_ptr<cGuiGfxElement> mpGfx;
    };

    TEST_F(AnimFixture, FrameSequencesOfTheFourTypes)
    {
        struct
        {
            eGuiGfxAnimationType type;
            float length;
            float step;
            // The frames seen after each Update; the starting frame 0 is checked apart and not
            // listed.
            std::vector<int> frames;
        } cases[] = {
            // Back at 0 after 1 s of 0.25 s frames.
            {eGuiGfxAnimationType_Loop, 0.25f, 0.25f, {1, 2, 3, 0, 1}},
            {eGuiGfxAnimationType_StopAtEnd, 1, 1, {1, 2, 3, 3, 3, 3}},
            {eGuiGfxAnimationType_Oscillate, 1, 1, {1, 2, 3, 2, 1, 0, 1, 2}},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.type);
            MakeElement(4, c.type, c.length);
            EXPECT_EQ(Shown(), 0);
            std::vector<int> vSeen;
            for (size_t i = 0; i < c.frames.size(); ++i)
            {
                mpGfx->Update(c.step);
                vSeen.push_back(Shown());
            }
            EXPECT_EQ(vSeen, c.frames);
            mpGfx.reset();
            mvImages.clear();
        }
    }

    TEST_F(AnimFixture, RandomNeverShowsTheSameFrameTwiceInARow)
    {
        // With two images the display has to alternate; a pick free to repeat would survive 50
        // steps with a chance of only 1 in 2^50.
        MakeElement(2, eGuiGfxAnimationType_Random, 0.1f);
        int lPrev = Shown();
        for (int i = 0; i < 50; ++i)
        {
            mpGfx->Update(0.1f);
            EXPECT_NE(Shown(), lPrev) << "step " << i;
            lPrev = Shown();
        }
    }

    // A buffer of one image or none, and frame lengths of 0 or below, used to step the frame
    // number past the buffer (or cast an infinite time to int).
    TEST_F(AnimFixture, DegenerateBuffersAndLengthsStayInsideTheImages)
    {
        const eGuiGfxAnimationType types[] = {
            eGuiGfxAnimationType_Loop, eGuiGfxAnimationType_StopAtEnd,
            eGuiGfxAnimationType_Oscillate, eGuiGfxAnimationType_Random};
        struct
        {
            int images;
            float length;
        } cases[] = {{0, 1}, {1, 1}, {1, 0.01f}, {3, 0}, {3, -1}, {2, 1e-30f}};
        for (eGuiGfxAnimationType type : types)
        {
            for (const auto& c : cases)
            {
                SCOPED_TRACE(testing::Message() << "type " << type << " images " << c.images
                                                << " length " << c.length);
                MakeElement(c.images, type, c.length);
                for (int i = 0; i < 20; ++i)
                {
                    // After ten ordinary steps one Update gets 1e30 s at once; the steps that
                    // follow must still stay in range.
                    mpGfx->Update(i == 10 ? 1e30f : 0.7f);
                    EXPECT_GE(mpGfx->GetCurrentFrame(), 0);
                    // An empty buffer still has to report frame 0, so the bound is 1 rather than 0
                    // there.
                    EXPECT_LT(mpGfx->GetCurrentFrame(), std::max(c.images, 1));
                }
                if (c.images == 1)
                {
                    EXPECT_EQ(Shown(), 0);
                }
                mpGfx.reset();
                mvImages.clear();
            }
        }
    }

    TEST_F(AnimFixture, PlayAndTimeResetTheAnimation)
    {
        MakeElement(4, eGuiGfxAnimationType_Loop, 0.5f);
        mpGfx->CreateAnimtion("Other");
        // 1 s at 0.5 s a frame is two steps on from image 0.
        mpGfx->Update(1.0f);
        EXPECT_EQ(Shown(), 2);
        mpGfx->PlayAnimation(1);
        EXPECT_EQ(mpGfx->GetCurrentFrame(), 0);
        EXPECT_EQ(Shown(), 0);
        EXPECT_EQ(mpGfx->GetAnimationTime(), 0);

        mpGfx->PlayAnimation(0);
        // In frames: 1.5 s of 0.5 s frames.
        mpGfx->SetAnimationTime(1.5f);
        EXPECT_FLOAT_EQ(mpGfx->GetAnimationTime(), 3);

        cGuiGfxElement plain(nullptr);
        // Without an animation there is no frame length to divide by, so the 2 reads back
        // unchanged.
        plain.SetAnimationTime(2);
        EXPECT_FLOAT_EQ(plain.GetAnimationTime(), 2);
        plain.Update(1); // no animation: nothing happens
    }
} // namespace
