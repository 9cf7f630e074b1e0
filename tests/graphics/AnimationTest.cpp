/*
 * Follows a pose from stored keys to a scene node. An animation creates tracks and a track creates
 * keys sorted by time; sampling clamps the time to the animation's length, finds the two
 * neighbouring keys with a fraction between them, and blends their poses. Applying a track adds
 * that pose, scaled by a weight, to what the node has gathered, and the node's matrix update then
 * takes the sum in. The length must therefore be set before sampling, and the node updated after
 * the tracks are applied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "NearMatchers.h"
#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "math/Math.h"
#include "scene/Node3D.h"

using namespace vyr;
using vyrtest::IsNear;
using vyrtest::IsSameRotation;

namespace
{
    const float kPi = 3.14159265f;

    // The key takes its sorted place by time when it is created, so the pose can be filled in
    // afterwards. The returned pointer lets tests check which key a search picked.
    cKeyFrame* AddKey(cAnimationTrack* apTrack, float afTime, const cVector3f& avTrans,
                      const cQuaternion& aqRot)
    {
        cKeyFrame* pKey = apTrack->CreateKeyFrame(afTime);
        pKey->trans = avTrans;
        pKey->rotation = aqRot;
        return pKey;
    }

    // Lists the times in index order, so one comparison checks both the count and the order of the
    // keys.
    std::vector<float> KeyTimes(const cAnimationTrack& aTrack)
    {
        std::vector<float> vTimes;
        for (int i = 0; i < aTrack.GetKeyFrameNum(); ++i)
            vTimes.push_back(aTrack.GetKeyFrame(i)->time);
        return vTimes;
    }

    // An animation of length 2 with one track: the rest pose at 0, and at 2 a translation of
    // (2, 4, 6) with a quarter turn about y.
    class TwoKeyTrack : public ::testing::Test
    {
    protected:
        TwoKeyTrack() : mAnim("walk", L"/data/walk.anm", "walk.anm")
        {
            // Sampling times are clamped to this length, so it must reach the last key's time for
            // that key's pose to be reached.
            mAnim.SetLength(2);
            mpTrack = mAnim.CreateTrack("hip", 3);
            mpFirst = AddKey(mpTrack, 0, cVector3f(0, 0, 0), cQuaternion::Identity);
            mpLast =
                AddKey(mpTrack, 2, cVector3f(2, 4, 6), cQuaternion(kPi / 2, cVector3f(0, 1, 0)));
        }

        cAnimation mAnim;
        // These point into mAnim's data; nothing here deletes them.
        cAnimationTrack* mpTrack;
        cKeyFrame* mpFirst;
        cKeyFrame* mpLast;
    };
} // namespace

//-----------------------------------------------------------------------
// Animation

TEST(Animation, TracksAreKeptInCreationOrderAndFoundByExactName)
{
    cAnimation anim("run", L"/data/run.anm", "run.anm");
    EXPECT_EQ("run", anim.GetName());
    EXPECT_EQ("run.anm", anim.GetFileName());
    EXPECT_EQ("", anim.GetAnimationName());
    EXPECT_FALSE(anim.Reload());

    cAnimationTrack* pHip = anim.CreateTrack("hip", 3);
    cAnimationTrack* pLeg = anim.CreateTrack("leg", 1);
    // A repeated name makes another track instead of returning the existing one.
    cAnimationTrack* pHipAgain = anim.CreateTrack("hip", 3);

    ASSERT_EQ(3, anim.GetTrackNum());
    EXPECT_EQ(pHip, anim.GetTrack(0));
    EXPECT_EQ(pHipAgain, anim.GetTrack(2));
    // An index one past the end or below 0 gives null.
    EXPECT_EQ(nullptr, anim.GetTrack(3));
    EXPECT_EQ(nullptr, anim.GetTrack(-1));

    // Of the two tracks with this name, the one created first is found.
    EXPECT_EQ(pHip, anim.GetTrackByName("hip"));
    EXPECT_EQ(pLeg, anim.GetTrackByName("leg"));
    EXPECT_EQ(nullptr, anim.GetTrackByName("Leg"));
    EXPECT_EQ(nullptr, anim.GetTrackByName("arm"));

    EXPECT_EQ(&anim, pLeg->GetParent());
    EXPECT_EQ(1u, pLeg->GetTransformFlags());
    EXPECT_EQ(-1, pLeg->GetNodeIndex());
}

TEST(Animation, LengthIsNeverNegative)
{
    struct Case
    {
        float mfSet;
        float mfExpected;
    };
    // NaN compares false with everything, so a plain test for "less than 0" would let it through;
    // it must end as 0 too.
    const Case aCases[] = {{2.5f, 2.5f}, {0, 0}, {-1, 0}, {std::nanf(""), 0}};
    for (const Case& c : aCases)
    {
        cAnimation anim("a", L"a", "a");
        anim.SetLength(c.mfSet);
        EXPECT_EQ(c.mfExpected, anim.GetLength()) << "set " << c.mfSet;
    }
}

//-----------------------------------------------------------------------
// Key frames

TEST(AnimationTrack, KeysAreSortedAndEqualTimesKeepCreationOrder)
{
    cAnimation anim("a", L"a", "a");
    anim.SetLength(2);
    cAnimationTrack* pTrack = anim.CreateTrack("t", 3);

    pTrack->CreateKeyFrame(0);
    pTrack->CreateKeyFrame(2);
    cKeyFrame* pFirstAt1 = pTrack->CreateKeyFrame(1);
    EXPECT_EQ((std::vector<float>{0, 1, 2}), KeyTimes(*pTrack));

    // A key goes after those already at its time. The second key at 0 lands at index 1 and pushes
    // the two at 1 to indices 2 and 3; the key pointers taken earlier must survive these
    // insertions.
    cKeyFrame* pSecondAt1 = pTrack->CreateKeyFrame(1);
    cKeyFrame* pSecondAt0 = pTrack->CreateKeyFrame(0);
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1, 2}), KeyTimes(*pTrack));
    EXPECT_EQ(pSecondAt0, pTrack->GetKeyFrame(1));
    EXPECT_EQ(pFirstAt1, pTrack->GetKeyFrame(2));
    EXPECT_EQ(pSecondAt1, pTrack->GetKeyFrame(3));

    // A second key at the greatest time is inserted after the first one there.
    cKeyFrame* pSecondAt2 = pTrack->CreateKeyFrame(2);
    // The times are now 0, 0, 1, 1, 2, 2, so index 5 is the end.
    EXPECT_EQ(pSecondAt2, pTrack->GetKeyFrame(5));

    // An unfilled key is the rest pose.
    EXPECT_THAT(pSecondAt2->rotation, IsNear(cQuaternion::Identity, 1e-5f));
    EXPECT_EQ(cVector3f(0, 0, 0), pSecondAt2->trans);

    pTrack->ClearKeyFrames();
    EXPECT_EQ(0, pTrack->GetKeyFrameNum());
    // Resizing must not produce keys: the count stays 0, and keys created later still sort from
    // the start.
    pTrack->ResizeKeyFrames(10);
    EXPECT_EQ(0, pTrack->GetKeyFrameNum());
    pTrack->CreateKeyFrame(0.5f);
    pTrack->CreateKeyFrame(0.25f);
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f}), KeyTimes(*pTrack));
}

//-----------------------------------------------------------------------
// Sampling

TEST_F(TwoKeyTrack, SamplesAreClampedToTheAnimationAndSlerpedBetweenKeys)
{
    struct Case
    {
        float mfTime;
        // How far the time lies from prev to next: 0.5 between keys at 0 and 2 gives 0.25.
        float mfFraction;
        bool mbFromLast; // prev is the last key
        bool mbToLast;   // next is the last key
    };
    // At 2 and beyond, prev is the last key while next is the first one, with fraction 0. Code
    // that uses the pair must not read next as a later key there.
    const Case aCases[] = {
        {-1, 0, false, false},  {0, 0, false, false},       {0.5f, 0.25f, false, true},
        {1, 0.5f, false, true}, {1.5f, 0.75f, false, true}, {2, 0, true, false},
        {5, 0, true, false},
    };
    const cVector3f vLast(2, 4, 6);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.mfTime);
        cKeyFrame* pPrev = nullptr;
        cKeyFrame* pNext = nullptr;
        EXPECT_FLOAT_EQ(c.mfFraction, mpTrack->GetKeyFramesAtTime(c.mfTime, &pPrev, &pNext));
        EXPECT_EQ(c.mbFromLast ? mpLast : mpFirst, pPrev);
        EXPECT_EQ(c.mbToLast ? mpLast : mpFirst, pNext);

        // At or past the last key the last pose holds.
        const float fBlend = c.mbFromLast ? 1.0f : c.mfFraction;
        const cKeyFrame frame = mpTrack->GetInterpolatedKeyFrame(c.mfTime);
        // The frame carries the time that was asked for, not the clamped one: -1 and 5 come back
        // unchanged.
        EXPECT_EQ(c.mfTime, frame.time);
        EXPECT_THAT(frame.trans, IsNear(vLast * fBlend, 1e-5f));
        // At time 0.5 the blend is 0.25, a quarter of the 90 degree turn, so 22.5 degrees.
        EXPECT_THAT(frame.rotation,
                    IsNear(cQuaternion(fBlend * kPi / 2, cVector3f(0, 1, 0)), 1e-5f));
    }
}

TEST_F(TwoKeyTrack, AShorterAnimationCutsSamplingShortOfTheLastKey)
{
    // Time 5 is clamped to 1, halfway between the keys at 0 and 2, which gives half of (2, 4, 6).
    mAnim.SetLength(1);
    const cKeyFrame frame = mpTrack->GetInterpolatedKeyFrame(5);
    EXPECT_THAT(frame.trans, IsNear(cVector3f(1, 2, 3), 1e-5f));

    // Length 0 pins every time to the first key, with no division by a zero span.
    mAnim.SetLength(0);
    for (float fTime : {-1.0f, 0.0f, 1.0f, 7.0f})
    {
        cKeyFrame* pPrev = nullptr;
        cKeyFrame* pNext = nullptr;
        EXPECT_EQ(0.0f, mpTrack->GetKeyFramesAtTime(fTime, &pPrev, &pNext)) << fTime;
        EXPECT_EQ(mpFirst, pPrev);
        EXPECT_EQ(cVector3f(0, 0, 0), mpTrack->GetInterpolatedKeyFrame(fTime).trans);
    }
}

TEST(AnimationTrack, SlerpTakesTheShortestArc)
{
    cAnimation anim("a", L"a", "a");
    anim.SetLength(1);
    cAnimationTrack* pTrack = anim.CreateTrack("t", 3);
    // 170 and -170 degrees about z: the short way between them passes 180, not 0.
    const cVector3f vZ(0, 0, 1);
    // The quaternions hold half angles, 85 and -85 degrees, so their dot product is cos(170
    // degrees), about -0.98. The negative sign is the case where one of them must be negated
    // before blending; otherwise the path would run through no rotation at all.
    AddKey(pTrack, 0, cVector3f(0, 0, 0), cQuaternion(170 * kPi / 180, vZ));
    AddKey(pTrack, 1, cVector3f(0, 0, 0), cQuaternion(-170 * kPi / 180, vZ));

    // A quaternion and its negative are the same rotation, and either may come out here.
    EXPECT_THAT(pTrack->GetInterpolatedKeyFrame(0.5f).rotation,
                IsSameRotation(cQuaternion(kPi, vZ), 1e-5f));
}

TEST(AnimationTrack, SingleKeyAndEmptyTracks)
{
    cAnimation anim("a", L"a", "a");
    anim.SetLength(3);
    cAnimationTrack* pSingle = anim.CreateTrack("single", 3);
    const cQuaternion qRot(0.3f, cVector3f(1, 0, 0));
    cKeyFrame* pKey = AddKey(pSingle, 1, cVector3f(1, -1, 2), qRot);
    cAnimationTrack* pEmpty = anim.CreateTrack("empty", 3);

    // Times before, on and after the only key, some also outside the animation's length of 3. With
    // nothing to blend, the key's pose must come back exactly, hence the tolerance of 0 below.
    for (float fTime : {-2.0f, 0.0f, 0.5f, 1.0f, 2.0f, 9.0f})
    {
        SCOPED_TRACE(fTime);
        const cKeyFrame frame = pSingle->GetInterpolatedKeyFrame(fTime);
        EXPECT_EQ(pKey->trans, frame.trans);
        EXPECT_THAT(frame.rotation, IsNear(qRot, 0));

        // Both start out non-null, so the nulls expected below show that the call overwrites them
        // even when there are no keys.
        cKeyFrame* pPrev = pKey;
        cKeyFrame* pNext = pKey;
        EXPECT_EQ(0.0f, pEmpty->GetKeyFramesAtTime(fTime, &pPrev, &pNext));
        EXPECT_EQ(nullptr, pPrev);
        EXPECT_EQ(nullptr, pNext);
        const cKeyFrame rest = pEmpty->GetInterpolatedKeyFrame(fTime);
        EXPECT_EQ(fTime, rest.time);
        EXPECT_EQ(cVector3f(0, 0, 0), rest.trans);
        EXPECT_THAT(rest.rotation, IsNear(cQuaternion::Identity, 0));
    }
}

// The key search is a binary search; it must pick exactly the keys the straightforward scan
// picks, including runs of equal times and times that land on a key.
TEST(AnimationTrack, KeySearchMatchesALinearScan)
{
    // A fixed seed gives the same sequence on each run, so the round named in a failure can be
    // repeated.
    std::mt19937 rng(1234);
    for (int lRound = 0; lRound < 20; ++lRound)
    {
        cAnimation anim("a", L"a", "a");
        // Lengths run from 0 to 5.75 and key times from 0 to 5, so the clamp sometimes cuts keys
        // off and sometimes reaches past them.
        anim.SetLength(static_cast<float>(rng() % 24) * 0.25f);
        cAnimationTrack* pTrack = anim.CreateTrack("t", 3);
        const int lKeys = 1 + static_cast<int>(rng() % 30);
        // Up to 30 keys share 21 possible times, so runs of equal times are common.
        for (int i = 0; i < lKeys; ++i)
            pTrack->CreateKeyFrame(static_cast<float>(rng() % 21) * 0.25f);

        const std::vector<float> vTimes = KeyTimes(*pTrack);
        ASSERT_TRUE(std::is_sorted(vTimes.begin(), vTimes.end()));

        // Steps of an eighth fall both on and between the quarter-spaced keys, and past both ends.
        // They are exact in a float, so the repeated addition does not drift and landing on a key
        // is a true equality.
        for (float fTime = -0.5f; fTime <= 6.0f; fTime += 0.125f)
        {
            // The search as the format documents it, one key at a time.
            const float fClamped = cMath::Clamp(fTime, 0, anim.GetLength());
            const int lLast = pTrack->GetKeyFrameNum() - 1;
            // These defaults are the answer at or before the first key's time: the first key
            // twice, fraction 0.
            cKeyFrame* pWantPrev = pTrack->GetKeyFrame(0);
            cKeyFrame* pWantNext = pTrack->GetKeyFrame(0);
            float fWant = 0;
            // Tested first, so when all keys share one time the last of them is chosen as prev. It
            // also ensures that a later key stops the loop below.
            if (fClamped >= pTrack->GetKeyFrame(lLast)->time)
            {
                pWantPrev = pTrack->GetKeyFrame(lLast);
            }
            else if (pTrack->GetKeyFrame(0)->time < fClamped)
            {
                int i = 1;
                // The strict comparison stops at the first key of an equal run. With keys at 0, 1,
                // 1, 2 and time 1, prev is index 0, next is index 1 and the fraction is 1.
                while (pTrack->GetKeyFrame(i)->time < fClamped)
                    ++i;
                pWantPrev = pTrack->GetKeyFrame(i - 1);
                pWantNext = pTrack->GetKeyFrame(i);
                // The divisor cannot be 0: prev lies strictly before the time and next at or after
                // it.
                fWant = (fClamped - pWantPrev->time) / (pWantNext->time - pWantPrev->time);
            }

            cKeyFrame* pPrev = nullptr;
            cKeyFrame* pNext = nullptr;
            const float fGot = pTrack->GetKeyFramesAtTime(fTime, &pPrev, &pNext);
            ASSERT_EQ(pWantPrev, pPrev) << "round " << lRound << " time " << fTime;
            ASSERT_EQ(pWantNext, pNext) << "round " << lRound << " time " << fTime;
            // Compared without a tolerance, so the search has to arrive at the very same float.
            ASSERT_EQ(fWant, fGot) << "round " << lRound << " time " << fTime;
        }
    }
}

//-----------------------------------------------------------------------
// Applying to nodes

TEST_F(TwoKeyTrack, ApplyToNodeAddsTheWeightedPose)
{
    struct Case
    {
        float mfTime;
        float mfWeight;
        float mfAngle; // about y
        cVector3f mvTrans;
    };
    // In the last row time 1 gives half the pose, 45 degrees and (1, 2, 3); the weight of 0.5
    // halves that again to 22.5 degrees and (0.5, 1, 1.5).
    const Case aCases[] = {
        {2, 0, 0, cVector3f(0, 0, 0)},
        {2, 1, kPi / 2, cVector3f(2, 4, 6)},
        {2, 0.5f, kPi / 4, cVector3f(1, 2, 3)},
        {1, 1, kPi / 4, cVector3f(1, 2, 3)},
        {1, 0.5f, kPi / 8, cVector3f(0.5f, 1, 1.5f)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "time " << c.mfTime << " weight " << c.mfWeight);
        // A new node for each row, because applied poses add up and would leak into the next one.
        cNode3D node("hip", false);
        mpTrack->ApplyToNode(&node, c.mfTime, c.mfWeight);
        EXPECT_THAT(node.GetAddedRotation(),
                    IsSameRotation(cQuaternion(c.mfAngle, cVector3f(0, 1, 0)), 1e-5f));
        EXPECT_THAT(node.GetAddedTranslation(), IsNear(c.mvTrans, 1e-5f));
    }
}

TEST_F(TwoKeyTrack, ContributionsAccumulateUntilTheNodeUpdates)
{
    cAnimationTrack* pEmpty = mAnim.CreateTrack("empty", 3);
    cNode3D node("hip", false);
    const cMatrixf mtxStart = cMath::MatrixTranslate(cVector3f(10, 0, 0));
    // Starting away from the origin shows that the animation is added to the node's own placement
    // instead of replacing it.
    node.SetMatrix(mtxStart, true);

    // A track without keys leaves the node untouched, before and after its update.
    pEmpty->ApplyToNode(&node, 1, 1);
    EXPECT_THAT(node.GetAddedRotation(), IsNear(cQuaternion::Identity, 0));
    EXPECT_EQ(cVector3f(0, 0, 0), node.GetAddedTranslation());
    // An update with nothing gathered must give back exactly the same matrix.
    node.UpdateMatrix(true);
    EXPECT_EQ(mtxStart, node.GetLocalMatrix());

    // Two half-weight samples of the same pose add up to the full pose.
    mpTrack->ApplyToNode(&node, 2, 0.5f);
    // Each call adds (1, 2, 3) and 45 degrees about y; the second must add to the first, not
    // overwrite it.
    mpTrack->ApplyToNode(&node, 2, 0.5f);
    EXPECT_THAT(node.GetAddedTranslation(), IsNear(cVector3f(2, 4, 6), 1e-5f));
    EXPECT_THAT(node.GetAddedRotation(),
                IsSameRotation(cQuaternion(kPi / 2, cVector3f(0, 1, 0)), 1e-5f));

    node.UpdateMatrix(true);
    // The start at x = 10 plus the gathered (2, 4, 6) gives (12, 4, 6).
    EXPECT_THAT(node.GetLocalPosition(), IsNear(cVector3f(12, 4, 6), 1e-5f));
}
