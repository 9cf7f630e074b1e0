#include "system/MultipleSettingsHandler.h"

#include <gtest/gtest.h>

using namespace vyr;

namespace
{
    typedef cMultipleSettingsHandler::cGSEntry tEntry;
}

TEST(MultipleSettingsHandler, NewEntryIsNeutral)
{
    cMultipleSettingsHandler handler;
    tEntry* pEntry = handler.GetEntry(handler.CreateEntry(), false);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->mfVal, 1.0f);
    EXPECT_EQ(pEntry->mfDest, 1.0f);
    EXPECT_EQ(pEntry->mlTypes, 0u);
    EXPECT_FALSE(pEntry->mbDestroyAtDest);
}

TEST(MultipleSettingsHandler, FadeDownAndDestroyAtDestination)
{
    cMultipleSettingsHandler handler;
    int lIdx = handler.CreateEntry();
    handler.GetEntry(lIdx, false)->FadeTo(0, 2, true);

    handler.Update(0.25f);
    ASSERT_NE(handler.GetEntry(lIdx, false), nullptr);
    EXPECT_FLOAT_EQ(handler.GetEntry(lIdx, false)->mfVal, 0.5f);

    // Arrives at 0 and goes, leaving its slot empty.
    handler.Update(0.25f);
    EXPECT_EQ(handler.GetEntry(lIdx, false), nullptr);
}

TEST(MultipleSettingsHandler, FadeSpeedSignPointsToDestination)
{
    struct Case
    {
        float fStart, fDest, fSpeed, fStep, fExpected;
    };
    const Case vCases[] = {
        {0, 1, -3, 0.1f, 0.3f},    // wrong sign upward is corrected
        {1, 0, 3, 0.1f, 0.7f},     // wrong sign downward is corrected
        {0, 1, 3, 1.0f, 1.0f},     // clamped at the destination from below
        {1, 0.2f, -3, 1.0f, 0.2f}, // clamped at the destination from above
        {0.5f, 1, 0, 10.0f, 0.5f}, // speed 0 never arrives
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(testing::Message() << c.fStart << " -> " << c.fDest << " at " << c.fSpeed);
        cMultipleSettingsHandler handler;
        tEntry* pEntry = handler.GetEntry(handler.CreateEntry(), false);
        pEntry->SetValAndDest(c.fStart);
        pEntry->FadeTo(c.fDest, c.fSpeed, false);
        handler.Update(c.fStep);
        EXPECT_FLOAT_EQ(pEntry->mfVal, c.fExpected);
    }
}

TEST(MultipleSettingsHandler, SetValAndDestEndsFade)
{
    cMultipleSettingsHandler handler;
    int lIdx = handler.CreateEntry();
    tEntry* pEntry = handler.GetEntry(lIdx, false);
    pEntry->FadeTo(0, 1, false);
    handler.Update(0.25f);
    pEntry->SetValAndDest(0.6f);
    handler.Update(0.25f);
    EXPECT_FLOAT_EQ(pEntry->mfVal, 0.6f);

    // A destroy-at-destination entry that is already there goes at the next update.
    pEntry->FadeTo(0.6f, 1, true);
    handler.Update(0.01f);
    EXPECT_EQ(handler.GetEntry(lIdx, false), nullptr);
}

TEST(MultipleSettingsHandler, CalcResultsCombinesMatchingEntries)
{
    cMultipleSettingsHandler handler;
    handler.GetEntry(0, true)->mlTypes = 1;
    handler.GetEntry(0, false)->SetValAndDest(0.5f);
    handler.GetEntry(1, true)->mlTypes = 1;
    handler.GetEntry(1, false)->SetValAndDest(0.8f);
    // An entry of another type is left out of every result.
    handler.GetEntry(2, true)->mlTypes = 2;
    handler.GetEntry(2, false)->SetValAndDest(0.1f);
    // One more, empty slot: the average still divides by it.
    handler.DestroyEntry(handler.CreateEntry());

    EXPECT_FLOAT_EQ(handler.CalcResults(1, eMultipleSettingsCalcType_Min, 1), 0.5f);
    EXPECT_FLOAT_EQ(handler.CalcResults(1, eMultipleSettingsCalcType_Max, 1), 0.8f);
    EXPECT_FLOAT_EQ(handler.CalcResults(1, eMultipleSettingsCalcType_Mul, 1), 0.4f);
    EXPECT_FLOAT_EQ(handler.CalcResults(1, eMultipleSettingsCalcType_Avg, 1), 1.3f / 4);
    // A mask with several bits takes every entry that shares one of them.
    EXPECT_FLOAT_EQ(handler.CalcResults(3, eMultipleSettingsCalcType_Min, 1), 0.1f);
    // Nobody shares the mask: the default.
    EXPECT_FLOAT_EQ(handler.CalcResults(4, eMultipleSettingsCalcType_Min, 0.7f), 0.7f);
}

TEST(MultipleSettingsHandler, CalcResultsDefaults)
{
    cMultipleSettingsHandler handler;
    EXPECT_FLOAT_EQ(handler.CalcResults(1, eMultipleSettingsCalcType_Mul, 0.25f), 0.25f);
    // Only empty slots left.
    handler.DestroyEntry(handler.CreateEntry());
    EXPECT_FLOAT_EQ(handler.CalcResults(~0u, eMultipleSettingsCalcType_Avg, 0.25f), 0.25f);
}

TEST(MultipleSettingsHandler, SlotsKeepTheirIndices)
{
    cMultipleSettingsHandler handler;
    EXPECT_EQ(handler.CreateEntry(), 0);
    EXPECT_EQ(handler.CreateEntry(), 1);
    EXPECT_EQ(handler.CreateEntry(), 2);

    tEntry* pSecond = handler.GetEntry(1, false);
    handler.DestroyEntry(0);
    EXPECT_EQ(handler.GetEntry(0, false), nullptr);
    EXPECT_EQ(handler.GetEntry(1, false), pSecond);
    // The freed slot is reused before the table grows.
    EXPECT_EQ(handler.CreateEntry(), 0);
    EXPECT_EQ(handler.CreateEntry(), 3);

    // Out-of-range indices are refused, not touched.
    handler.DestroyEntry(99);
    handler.DestroyEntry(-1);
    EXPECT_EQ(handler.GetEntry(-1, true), nullptr);
    EXPECT_EQ(handler.GetEntry(99, false), nullptr);
}

TEST(MultipleSettingsHandler, GetEntryCreatesAtIndex)
{
    cMultipleSettingsHandler handler;
    tEntry* pEntry = handler.GetEntry(5, true);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(handler.GetEntry(5, false), pEntry);
    EXPECT_EQ(handler.GetEntry(5, true), pEntry);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(handler.GetEntry(i, false), nullptr) << i;
    // The five empty slots come before any append.
    EXPECT_EQ(handler.CreateEntry(), 0);
    for (int i = 1; i < 5; ++i)
        handler.CreateEntry();
    EXPECT_EQ(handler.CreateEntry(), 6);
}
