// Sanity gained and sanity struck at, as the player sees them in the booted game: regained
// sanity asked to show its effect flashes the screen, and only then; a sanity hit shows the
// "SanityHit" hint with its text.
#include <gtest/gtest.h>

#include <algorithm>

#include "HudView.h"
#include "PlayerHelperRoom.h"
#include "hud/HintHandler.h"
#include "player/PlayerHelpers.h"
#include "resources/Resources.h"
#include "system/String.h"

using namespace vyr;
using vyrtest::cGameHarness;

namespace
{
    // A lamp over the player: darkness would lower sanity and give hints of its own.
    const char* kLamp = "<PointLight Name=\"lamp\" ID=\"10\" WorldPos=\"0 1.5 0\" "
                        "Rotation=\"0 0 0\" Scale=\"1 1 1\" DiffuseColor=\"1 1 1 1\" "
                        "Radius=\"8\" />\n";

    class SanityFeedbackTest : public vyrtest::PlayerHelperRoom
    {
    protected:
        vyrtest::cHudView mView;
    };
} // namespace

TEST_F(SanityFeedbackTest, RegainedSanityFlashesTheScreenOnlyWhenAskedAndGained)
{
    Enter(kLamp);
    struct cCase
    {
        const char* mpWhat;
        float mfSanity, mfAmount;
        bool mbEffect;
        bool mbFlashes;
        float mfSanityAfter;
        float mfBrightest = -1;
    } cases[] = {
        {"gained up to the limit", 95, 10, true, true, 100},
        {"already full", 100, 10, true, false, 100},
        {"gained without the effect", 60, 10, false, false, 70},
        {"a loss with the effect", 60, -10, true, false, 50},
        {"gained with the effect", 40, 5, true, true, 45},
    };
    // Each case gets two seconds: the shipped flash fades in over 0.3 s and out over 1.2 s.
    const int kFramesPerCase = 120;
    float fSanityAfter[5] = {};
    Play(10 + kFramesPerCase * 5,
         [&](int alFrame)
         {
             if (alFrame == 1)
                 mView.Show();
             if (alFrame < 10)
                 return true;
             const int lCase = (alFrame - 10) / kFramesPerCase;
             const int lAt = (alFrame - 10) % kFramesPerCase;
             if (lCase >= 5)
                 return true;
             cCase& c = cases[lCase];
             cKazPlayer* pPlayer = gpBase->mpPlayer;
             if (lAt == 0)
             {
                 pPlayer->SetSanity(c.mfSanity);
                 pPlayer->AddSanity(c.mfAmount, c.mbEffect);
                 fSanityAfter[lCase] = pPlayer->GetSanity();
             }
             else
             {
                 const vyrtest::cFrame frame = cGameHarness::ReadFrame();
                 // Away from the crosshair in the middle.
                 c.mfBrightest =
                     std::max(c.mfBrightest, frame.Brightness(frame.mlW / 4, frame.mlH / 3, 3));
             }
             return true;
         });
    for (int i = 0; i < 5; ++i)
    {
        const cCase& c = cases[i];
        SCOPED_TRACE(c.mpWhat);
        EXPECT_FLOAT_EQ(fSanityAfter[i], c.mfSanityAfter);
        if (c.mbFlashes)
            EXPECT_GT(c.mfBrightest, 20);
        else
            EXPECT_LT(c.mfBrightest, 3);
    }
}

TEST_F(SanityFeedbackTest, ASanityHitShowsItsHintOnTheScreen)
{
    Enter(kLamp);
    const tWString sText = gpBase->mpEngine->GetResources()->Translate("Hints", "SanityHit");
    std::wstring sShown;
    float fSanity = 0;
    vyrtest::cFrame before, shown;
    Play(90,
         [&](int alFrame)
         {
             if (alFrame == 1)
                 mView.Show();
             else if (alFrame == 2)
             {
                 before = cGameHarness::ReadFrame();
                 gpBase->mpPlayer->GiveSanityDamage(10);
                 fSanity = gpBase->mpPlayer->GetSanity();
             }
             else if (alFrame == 90)
             {
                 shown = cGameHarness::ReadFrame();
                 sShown = gpBase->mpHintHandler->GetHintText();
             }
             return true;
         });
    // The shipped text, not the missing-entry stand-in.
    EXPECT_NE(cString::To8Char(sText).find("mind"), std::string::npos) << cString::To8Char(sText);
    EXPECT_EQ(sShown, sText);
    EXPECT_FLOAT_EQ(fSanity, 90);

    // White letters in the hint's rows under its label, where nothing was before.
    const cKazHintHandler& hints = *gpBase->mpHintHandler;
    const float fScale = shown.mlH / 600.0f;
    const int lY0 = static_cast<int>((hints.GetYPos() + hints.GetFontSize().y) * fScale);
    const int lY1 = static_cast<int>((hints.GetYPos() + 3 * hints.GetFontSize().y) * fScale);
    auto White = [&](const vyrtest::cFrame& aFrame)
    {
        int lLit = 0, lAll = 0;
        for (int y = lY0; y < lY1; ++y)
            for (int x = aFrame.mlW / 8; x < aFrame.mlW * 7 / 8; ++x, ++lAll)
            {
                const unsigned char* p = aFrame.At(x, y);
                lLit += p[0] > 128 && p[1] > 128 && p[2] > 128 ? 1 : 0;
            }
        return static_cast<float>(lLit) / std::max(lAll, 1);
    };
    EXPECT_EQ(White(before), 0);
    EXPECT_GT(White(shown), 0.01f);
}
