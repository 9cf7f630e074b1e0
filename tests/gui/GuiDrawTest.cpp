// The render list, clip regions, text layout and batching, counted on a recording device.
#include <gtest/gtest.h>

#include <vector>

#include "GuiFixture.h"
#include "graphics/FontData.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "gui/GuiGfxElement.h"
#include "gui/WidgetButton.h"
#include "gui/WidgetFrame.h"
#include "gui/WidgetWindow.h"

using namespace vyr;

namespace
{
    // Tests inspect the queued render list directly or render it to the recording device and read
    // its counters. No pixels are read back.
    class GuiDrawTest : public vyrtest::GuiFixture
    {
    protected:
        void SetUp() override
        {
            // This runs the GL set-up itself, so the base SetUp is not called here as well.
            SetUpSetWithoutMouse();
            if (HasFatalFailure())
                return;
            mpRect = mpGui->CreateGfxFilledRect(cColor(1, 1), eGuiMaterial_Alpha);
            // Borrowed from the skin, so it is valid only while the skin lives.
            mpFont = mpSkin->GetFont(eGuiSkinFont_Default)->mpFont;
            ASSERT_NE(mpFont, nullptr);
        }

        // Copies the list so that tests can index it. Each call takes a fresh copy, so a reference
        // into the result lasts only to the end of its statement.
        std::vector<cGuiRenderObject> Objects() const
        {
            return std::vector<cGuiRenderObject>(mpSet->GetRenderObjects().begin(),
                                                 mpSet->GetRenderObjects().end());
        }

        cGuiGfxElement* mpRect = nullptr;
        iFontData* mpFont = nullptr;
    };

    TEST_F(GuiDrawTest, TheListDrawsByDepthThenInQueueOrder)
    {
        // The x position serves as a label for the queue order, while the depths alternate between
        // 10 and 5.
        mpSet->DrawGfx(mpRect, cVector3f(1, 0, 10), cVector2f(5, 5));
        mpSet->DrawGfx(mpRect, cVector3f(2, 0, 5), cVector2f(5, 5));
        mpSet->DrawGfx(mpRect, cVector3f(3, 0, 10), cVector2f(5, 5));
        mpSet->DrawGfx(mpRect, cVector3f(4, 0, 5), cVector2f(5, 5));
        std::vector<float> vX;
        for (const cGuiRenderObject& object : Objects())
            vX.push_back(object.mvPos.x);
        // Depth 5 comes first with 2 and 4, then depth 10 with 1 and 3; equal depths keep the
        // order they were queued in.
        EXPECT_EQ(vX, (std::vector<float>{2, 4, 1, 3}));
    }

    TEST_F(GuiDrawTest, QueuedQuadsTakeOffsetsSizesAndRegions)
    {
        cGuiGfxElement* pIcon = mpSkin->GetGfx(eGuiSkinGfx_FilePickerIconFolder);
        // Added to the position when a quad is queued: (1, 2, 3) becomes (101, 52, 4).
        mpSet->SetDrawOffset(cVector3f(100, 50, 1));
        // A negative width: the element's image size, both components.
        mpSet->DrawGfx(pIcon, cVector3f(1, 2, 3), cVector2f(-1, 5));
        // The offset stays in force until changed and would shift the draws further down.
        mpSet->SetDrawOffset(cVector3f(0, 0, 0));
        ASSERT_EQ(Objects().size(), 1u);
        EXPECT_EQ(Objects()[0].mvPos, cVector3f(101, 52, 4));
        EXPECT_EQ(Objects()[0].mvSize, cVector2f(12, 12));
        // With no pivot given it is the middle of the final size, 12 / 2 = 6, not of the size
        // passed in.
        EXPECT_EQ(Objects()[0].mvPivot, cVector3f(6, 6, 0));
        EXPECT_FALSE(Objects()[0].mbRotated);
        mpSet->ClearRenderObjects();

        // The unbounded base keeps a rectangle as it is, even at negative coordinates; a
        // child of a bounded region outside it is empty and takes nothing.
        cGuiClipRegion* pBase = mpSet->GetBaseClipRegion();
        // Created under the base, so both the negative corner and the full size survive.
        cGuiClipRegion* pFree = pBase->CreateChild(cVector3f(-10, -20, 0), cVector2f(30, 40));
        EXPECT_EQ(pFree->mRect.x, -10);
        EXPECT_EQ(pFree->mRect.h, 40);
        cGuiClipRegion* pBox = pBase->CreateChild(cVector3f(0, 0, 0), cVector2f(100, 100));
        // Starts at x 200, past the box's right edge at 100, so the width comes out as 0 and not
        // negative.
        cGuiClipRegion* pOutside = pBox->CreateChild(cVector3f(200, 10, 0), cVector2f(50, 50));
        EXPECT_EQ(pOutside->mRect.w, 0);
        // Cut to the overlap: x runs from 80 to 130 and stops at 100, leaving 20; y runs from -10
        // to 40 and starts at 0, leaving 40.
        cGuiClipRegion* pPart = pBox->CreateChild(cVector3f(80, -10, 0), cVector2f(50, 50));
        EXPECT_EQ(pPart->mRect.x, 80);
        EXPECT_EQ(pPart->mRect.y, 0);
        EXPECT_EQ(pPart->mRect.w, 20);
        EXPECT_EQ(pPart->mRect.h, 40);

        mpSet->SetCurrentClipRegion(pOutside);
        // Lies inside the rectangle asked for, yet is dropped because the region was cut down to
        // nothing.
        mpSet->DrawGfx(mpRect, cVector3f(210, 20, 0), cVector2f(5, 5));
        mpSet->SetCurrentClipRegion(pBox);
        mpSet->DrawGfx(mpRect, cVector3f(150, 20, 0), cVector2f(5, 5)); // outside: dropped
        mpSet->DrawGfx(mpRect, cVector3f(98, 20, 0), cVector2f(5, 5));  // overlaps: kept
        mpSet->SetCurrentClipRegion(pBase);
        // Of the three draws only the one from x 98 to 103 is left, as it crosses the box's edge
        // at 100. Quads partly outside are queued whole and left to the clip planes.
        ASSERT_EQ(Objects().size(), 1u);
        // The quad keeps the region that was current when it was queued, although the base has
        // been restored since.
        EXPECT_EQ(Objects()[0].mpClipRegion, pBox);
        // Missing graphics are not drawn.
        mpSet->DrawGfx(nullptr, cVector3f(0, 0, 0), cVector2f(5, 5));
        EXPECT_EQ(Objects().size(), 1u);
    }

    TEST_F(GuiDrawTest, TextIsLaidOutGlyphByGlyph)
    {
        // Every glyph advances by its own width and starts at its own offset, both scaled by
        // the size.
        const cGlyph* pA = mpFont->GetGlyphOfChar(L'A');
        const cGlyph* pB = mpFont->GetGlyphOfChar(L'B');
        ASSERT_TRUE(pA != nullptr && pB != nullptr);
        const float fLength = mpFont->GetLength(cVector2f(15, 15), L"AB");
        // Advances are stored for size 1, so a length is their sum times the size.
        ASSERT_FLOAT_EQ(fLength, 15 * (pA->mfAdvance + pB->mfAdvance));
        // With no length, the three alignments would share one start and the cases below could not
        // tell them apart.
        ASSERT_GT(fLength, 15);
        struct
        {
            eFontAlign align;
            float start;
        } cases[] = {{eFontAlign_Left, 100},
                     {eFontAlign_Center, 100 - fLength / 2},
                     {eFontAlign_Right, 100 - fLength}};
        // Alignment only moves the start: a text 20 long starts at 100, 90 or 80.
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.align);
            mpSet->DrawFont(L"AB", mpFont, cVector3f(100, 10, 0), cVector2f(15, 15), cColor(1, 1),
                            c.align);
            ASSERT_EQ(Objects().size(), 2u);
            EXPECT_FLOAT_EQ(Objects()[0].mvPos.x, c.start + 15 * pA->mvOffset.x);
            // The second glyph is placed from the first one's advance; the first one's own offset
            // does not carry over.
            EXPECT_FLOAT_EQ(Objects()[1].mvPos.x,
                            c.start + 15 * pA->mfAdvance + 15 * pB->mvOffset.x);
            // No material was passed, so this is the default one for text.
            EXPECT_EQ(Objects()[0].mpCustomMaterial, mpGui->GetMaterial(eGuiMaterial_FontNormal));
            mpSet->ClearRenderObjects();
        }
        // Characters without a glyph are skipped and do not advance.
        mpSet->DrawFont(L"A\x2603"
                        L"B",
                        mpFont, cVector3f(0, 0, 0), cVector2f(8, 8), cColor(1, 1));
        // Three characters give two quads. Their distance is A's advance plus the difference of
        // the two offsets, with no gap left for the skipped character.
        ASSERT_EQ(Objects().size(), 2u);
        EXPECT_FLOAT_EQ(Objects()[1].mvPos.x - Objects()[0].mvPos.x,
                        8 * (pA->mfAdvance + pB->mvOffset.x - pA->mvOffset.x));
        mpSet->ClearRenderObjects();
        mpSet->DrawFont(mpFont, cVector3f(0, 0, 0), cVector2f(8, 8), cColor(1, 1), L"%d-%ls", 42,
                        L"x");
        // The formatted text is "42-x", one quad for each of its four characters.
        EXPECT_EQ(Objects().size(), 4u);
        mpSet->DrawFont(mpFont, cVector3f(0, 0, 0), cVector2f(8, 8), cColor(1, 1), nullptr);
        // A null format adds nothing; the four quads are still those of the call before.
        EXPECT_EQ(Objects().size(), 4u);
    }

    // One flush per run of material, texture and region, however many quads it holds.
    TEST_F(GuiDrawTest, BatchesFollowMaterialTextureAndRegionChanges)
    {
        // Every character is the same glyph, so nothing in the text itself can split the batch.
        const std::wstring sText(1000, L'W');
        mpSet->DrawFont(sText, mpFont, cVector3f(0, 0, 0), cVector2f(1, 1), cColor(1, 1));
        mpSet->Render(nullptr);
        EXPECT_EQ(mScreen.mlFlushes, 1);
        // The device counts four vertices to a quad, so 4000 vertices were added before the single
        // flush.
        EXPECT_EQ(mScreen.mlQuadsFlushed, 1000);
        mpSet->ClearRenderObjects();

        // Only the flush count starts again. The clip plane count carries on, so it also covers
        // the first render.
        mScreen.mlFlushes = 0;
        mpSet->DrawFont(sText, mpFont, cVector3f(0, 0, 0), cVector2f(1, 1), cColor(1, 1));
        // Another material and no texture: a second run.
        for (int i = 0; i < 100; ++i)
            mpSet->DrawGfx(mpRect, cVector3f(static_cast<float>(i), 0, 0), cVector2f(1, 1));
        // The same text clipped: a third run, with clip planes.
        cGuiClipRegion* pRegion =
            mpSet->GetBaseClipRegion()->CreateChild(cVector3f(0, 0, 0), cVector2f(500, 500));
        // Font, material and texture match the first run; the region alone keeps these quads from
        // joining it.
        mpSet->SetCurrentClipRegion(pRegion);
        mpSet->DrawFont(sText, mpFont, cVector3f(0, 0, 0), cVector2f(1, 1), cColor(1, 1));
        mpSet->SetCurrentClipRegion(mpSet->GetBaseClipRegion());
        mpSet->Render(nullptr);
        EXPECT_EQ(mScreen.mlFlushes, 3);
        // One plane for each side of the region. The unbounded base switched on none in either
        // render.
        EXPECT_EQ(mScreen.mlClipPlanesOn, 4);
        mpSet->ClearRenderObjects();
    }

    TEST_F(GuiDrawTest, PopUpDepthAndWindowStacking)
    {
        // The depth starts at 20 and goes up by 5 a call, so 94 calls reach 20 + 470 = 490.
        EXPECT_EQ(mpSet->GetPopUpZ(), 20);
        for (int i = 0; i < 94; ++i)
            mpSet->IncPopUpZ();
        EXPECT_EQ(mpSet->GetPopUpZ(), 490);
        mpSet->IncPopUpZ();
        EXPECT_EQ(mpSet->GetPopUpZ(), 495);
        mpSet->IncPopUpZ();
        // The next step would be 500, so the depth goes back to its start instead.
        EXPECT_EQ(mpSet->GetPopUpZ(), 20);

        cWidgetWindow* pA =
            mpSet->CreateWidgetWindow(0, cVector3f(10, 10, 0), cVector2f(9, 9), L"");
        cWidgetWindow* pB =
            mpSet->CreateWidgetWindow(0, cVector3f(20, 10, 0), cVector2f(9, 9), L"");
        cWidgetWindow* pC =
            mpSet->CreateWidgetWindow(0, cVector3f(30, 10, 0), cVector2f(9, 9), L"");
        // Moves B behind A and C in the drawing order, giving A, C, B. Depths are dealt out again
        // from 20 in steps of 10, and x and y stay as they were.
        mpSet->SetWindowOnTop(pB);
        EXPECT_EQ(pA->GetGlobalPosition(), cVector3f(10, 10, 20));
        EXPECT_EQ(pC->GetGlobalPosition(), cVector3f(30, 10, 30));
        EXPECT_EQ(pB->GetGlobalPosition(), cVector3f(20, 10, 40));
    }

    TEST_F(GuiDrawTest, APressOnNothingTakesTheFocusAway)
    {
        cWidgetButton* pButton =
            mpSet->CreateWidgetButton(cVector3f(10, 10, 0), cVector2f(50, 20), L"A");
        vyrtest::CallbackCounter lost;
        pButton->AddCallback(eGuiMessage_LostFocus, &lost, vyrtest::CallbackCounter::Count);
        MoveTo(20, 20);
        // True means that a widget took the press, which also gives it the focus.
        EXPECT_TRUE(Press());
        Release();
        EXPECT_EQ(mpSet->GetFocusedWidget(), pButton);
        // Well clear of the button, which covers 10 to 60 across and 10 to 30 down.
        MoveTo(400, 400);
        // Nothing takes this press, yet it still clears the focus and tells the old holder once.
        EXPECT_FALSE(Press());
        EXPECT_EQ(mpSet->GetFocusedWidget(), nullptr);
        EXPECT_EQ(lost.mlCount, 1);
        Release();
    }

    TEST_F(GuiDrawTest, AToolTipShowsAfterTheDelayBesideThePointer)
    {
        cWidgetButton* pButton =
            mpSet->CreateWidgetButton(cVector3f(100, 100, 0), cVector2f(100, 30), L"Tip");
        // 48 glyphs of 6 at 12: 288 units, plus 6.
        pButton->SetToolTip(std::wstring(48, L'x'));
        // Pins the glyph width that the sizes below rest on. With the margin the text needs 294
        // units, more than the 200 allowed, so it has to wrap.
        ASSERT_FLOAT_EQ(TextLength(std::wstring(48, L'x')), 288);
        cWidgetFrame* pTip = mpSet->GetToolTipFrame();
        ASSERT_NE(pTip, nullptr);
        MoveTo(150, 110);
        // The pointer rests on the button throughout. The tip is still hidden after 0.3 seconds
        // and must be showing by 0.61, which brackets the delay without fixing its exact value.
        Step(0.3f);
        EXPECT_FALSE(pTip->IsVisible());
        Step(0.3f);
        Step(0.01f);
        ASSERT_TRUE(pTip->IsVisible());
        // At most a quarter of the width: two rows of 12 with 3 above and below.
        EXPECT_EQ(pTip->GetSize(), cVector2f(200, 30));
        const cVector2f& vPointer = mpSkin->GetGfx(eGuiSkinGfx_PointerNormal)->GetImageSize();
        // Measured from the set's own mouse position, since MoveTo rounds to whole screen pixels.
        // The tip starts where the pointer's picture ends.
        EXPECT_NEAR(pTip->GetGlobalPosition().x, mpSet->GetMousePos().x + vPointer.x, 1e-3f);
        // Just under the set's upper depth of 1000. Greater depths are drawn later, so the tip
        // covers windows and pop-ups.
        EXPECT_NEAR(pTip->GetGlobalPosition().z, 998, 1e-3f);

        // Leaving the widget hides it.
        MoveTo(500, 500);
        // The tip is checked after an update, with the pointer already away from the button.
        Step();
        EXPECT_FALSE(pTip->IsVisible());
    }

    TEST_F(GuiDrawTest, A3DSetTestsDepthWritesNoneAndRestoresCulling)
    {
        mpSet->SetIs3D(true);
        mpSet->Set3DSize(cVector3f(8, 6, 1));
        mpSet->Set3DTransform(cMath::MatrixTranslate(cVector3f(1, 2, 3)));
        mpSet->DrawGfx(mpRect, cVector3f(0, 0, 0), cVector2f(5, 5));
        // Without a camera there is nothing to place it by.
        mpSet->Render(nullptr);
        // No state was touched at all, so the list compared below holds the second render alone.
        EXPECT_TRUE(mScreen.mvStates.empty());

        cFrustum frustum;
        frustum.SetupOrthoProj(cMatrixf::Identity, cMatrixf::Identity, 100, 0.1f, cVector2f(10, 10),
                               cVector3f(0, 0, 0));
        mpSet->Render(&frustum);
        // Compared as a whole, so an extra, missing or reordered state change fails. Only culling
        // is switched back afterwards.
        EXPECT_EQ(mScreen.mvStates,
                  (std::vector<std::string>{"depth on", "write off", "cull off", "cull on"}));
        // 800 units onto 8, y flipped, 2000 of depth onto 1, then the transform.
        EXPECT_FLOAT_EQ(mScreen.m_mtxModelView.m[0][0], 0.01f);
        // 6 units over the 600 virtual ones, negative because virtual y grows downwards.
        EXPECT_FLOAT_EQ(mScreen.m_mtxModelView.m[1][1], -0.01f);
        // The set's depth runs from -1000 to 1000, so 1 / 2000 = 0.0005.
        EXPECT_FLOAT_EQ(mScreen.m_mtxModelView.m[2][2], 0.0005f);
        // The translation arrives unscaled, which shows that the transform is applied after the
        // scaling. The other way round, x would be 0.01.
        EXPECT_EQ(mScreen.m_mtxModelView.GetTranslation(), cVector3f(1, 2, 3));
        EXPECT_EQ(mScreen.mlFlushes, 1);
    }

    TEST_F(GuiDrawTest, TheFrameLoopUpdatesAndDrawsActiveSetsAndAnimatesKeptGraphics)
    {
        cWidgetButton* pButton =
            mpSet->CreateWidgetButton(cVector3f(10, 10, 0), cVector2f(50, 20), L"A");
        vyrtest::CallbackCounter updated;
        pButton->AddCallback(eGuiMessage_Update, &updated, vyrtest::CallbackCounter::Count);
        cGuiGfxElement* pMarker = mpSkin->GetGfx(eGuiSkinGfx_TextBoxMarker);
        ASSERT_EQ(pMarker->GetCurrentFrame(), 0);

        // One call both sends the update message to the widgets and moves the skin's animations
        // on.
        mpGui->Update(0.5f);
        EXPECT_EQ(updated.mlCount, 1);
        // The message carries the time step in its float value.
        EXPECT_FLOAT_EQ(updated.mLast.mfVal, 0.5f);
        EXPECT_EQ(pMarker->GetCurrentFrame(), 1);
        mpGui->OnDraw(0.5f);
        // OnDraw fills the list with what the set's widgets draw; the test queues nothing itself.
        EXPECT_FALSE(mpSet->GetRenderObjects().empty());
        mpGui->OnPostBufferSwap();

        mpSet->SetActive(false);
        mpGui->Update(0.5f);
        mpGui->OnDraw(0.5f);
        // Still the count from the first update: an inactive set's widgets are not told of the
        // second.
        EXPECT_EQ(updated.mlCount, 1);
        // The test never clears the list by hand, so the first frame's quads are gone and the
        // inactive set has queued no new ones.
        EXPECT_TRUE(mpSet->GetRenderObjects().empty());
        // The skin's graphics animate whatever the sets do.
        EXPECT_EQ(pMarker->GetCurrentFrame(), 0);
    }
} // namespace
