// Sampling cost of a full animation: one GetInterpolatedKeyFrame on each of 100 tracks of 500
// keys, as a mesh entity does every logic step. The engine searches the keys by bisection; the
// key-by-key scan the search replaced is kept here only, to compare the two.
#include "graphics/Animation.h"
#include "graphics/AnimationTrack.h"
#include "math/Math.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace vyr;

namespace
{
    const int kTracks = 100;
    const int kKeys = 500;
    // At 30 keys a second, key 499 is the last and lies at 499 / 30, about 16.63 seconds.
    const float kKeyStep = 1.0f / 30.0f;

    struct sSetup
    {
        sSetup() : mAnim("bench", L"bench.anm", "bench.anm")
        {
            // The length is the time of the last key, so a time clamped to the length lands on
            // that key and not in a stretch after it.
            mAnim.SetLength(kKeyStep * (kKeys - 1));
            for (int t = 0; t < kTracks; ++t)
            {
                cAnimationTrack* pTrack = mAnim.CreateTrack("bone" + std::to_string(t), 3);
                pTrack->ResizeKeyFrames(kKeys);
                for (int k = 0; k < kKeys; ++k)
                {
                    // Keys are created in rising time order, which the scan below relies on.
                    cKeyFrame* pKey = pTrack->CreateKeyFrame(k * kKeyStep);
                    // x changes with the key and y with the track, so a search that picks another
                    // pair of keys gives another frame and SameFrame can tell.
                    pKey->trans = cVector3f(0.01f * k, 0.02f * t, 0.5f);
                    pKey->rotation = cQuaternion(0.003f * k + 0.01f * t, cVector3f(0, 1, 0));
                }
            }
        }

        cAnimation mAnim;
    };

    // The key-by-key scan: first key at or after the clamped time, from the second key on.
    cKeyFrame LinearInterpolatedKeyFrame(const cAnimationTrack& aTrack, float afTime)
    {
        cKeyFrame result;
        // The result carries the time as asked, before clamping.
        result.time = afTime;
        const int lNum = aTrack.GetKeyFrameNum();
        const float fTime = cMath::Clamp(afTime, 0.0f, aTrack.GetParent()->GetLength());
        // The track must hold at least one key, since the last and the first are fetched without a
        // check.
        cKeyFrame* pLast = aTrack.GetKeyFrame(lNum - 1);
        cKeyFrame* pFirst = aTrack.GetKeyFrame(0);

        cKeyFrame* pPrev = pFirst;
        // With both pointers on the first key and fT 0, a time at or before that key needs no
        // branch of its own.
        cKeyFrame* pNext = pFirst;
        float fT = 0;
        // From the last key on, its pose is held. Any time that gets past this test lies before
        // the last key, so the scan below is sure to find a pair.
        if (fTime >= pLast->time)
        {
            pPrev = pLast;
        }
        else if (pFirst->time < fTime)
        {
            for (int i = 1; i < lNum; ++i)
            {
                cKeyFrame* pKey = aTrack.GetKeyFrame(i);
                if (pKey->time >= fTime)
                {
                    pPrev = aTrack.GetKeyFrame(i - 1);
                    pNext = pKey;
                    // The previous key lies strictly before the time, so the divisor is above
                    // zero. Time 0.37 is 11.1 key steps: keys 11 and 12, fT about 0.1. A time
                    // exactly on a later key gives fT 1 from the key before it, not 0.
                    fT = (fTime - pPrev->time) / (pNext->time - pPrev->time);
                    break;
                }
            }
        }

        if (fT != 0.0f)
        {
            result.rotation = cMath::QuaternionSlerp(fT, pPrev->rotation, pNext->rotation, true);
            result.trans = pPrev->trans * (1.0f - fT) + pNext->trans * fT;
        }
        else
        {
            result.rotation = pPrev->rotation;
            result.trans = pPrev->trans;
        }
        return result;
    }

    // Times spread over the whole animation, off the keys, so the average search goes halfway.
    float SampleTime(int alStep, float afLength)
    {
        // A step of 0.0123 is about a third of a key step, so it takes some 1,350 steps to cross
        // the animation before Wrap starts it over.
        return cMath::Wrap(0.37f + alStep * 0.0123f, 0.0f, afLength);
    }

    bool SameFrame(const cKeyFrame& aA, const cKeyFrame& aB)
    {
        // Rotation w is compared without a tolerance, so both searches must pick the same keys and
        // blend them with the same arithmetic. The time field is left out.
        return aA.trans == aB.trans && aA.rotation.v == aB.rotation.v &&
               aA.rotation.w == aB.rotation.w;
    }

    void BM_GetInterpolatedKeyFrame(benchmark::State& state)
    {
        // Built outside the timed loop, so creating 50,000 keys is not part of the figure.
        sSetup setup;
        const float fLength = setup.mAnim.GetLength();
        int lStep = 0;
        for (auto _ : state)
        {
            const float fTime = SampleTime(lStep++, fLength);
            for (int t = 0; t < kTracks; ++t)
            {
                cKeyFrame frame = setup.mAnim.GetTrack(t)->GetInterpolatedKeyFrame(fTime);
                benchmark::DoNotOptimize(frame);
            }
        }
        // One item is one track sampled, so the rate reads as samples per second.
        state.SetItemsProcessed(state.iterations() * kTracks);
    }
    BENCHMARK(BM_GetInterpolatedKeyFrame);

    void BM_GetInterpolatedKeyFrame_LinearScan(benchmark::State& state)
    {
        sSetup setup;
        const float fLength = setup.mAnim.GetLength();

        // Only a like-for-like comparison is worth a figure.
        for (int lStep = 0; lStep < 2000; ++lStep)
        {
            // The first 1000 steps use the benchmark's own times; the rest fall on key times. Step
            // 1499 hits the last key, and later ones run past the end, which tests the clamping
            // too.
            const float fTime =
                lStep < 1000 ? SampleTime(lStep, fLength) : (lStep - 1000) * kKeyStep;
            cAnimationTrack* pTrack = setup.mAnim.GetTrack(lStep % kTracks);
            if (!SameFrame(pTrack->GetInterpolatedKeyFrame(fTime),
                           LinearInterpolatedKeyFrame(*pTrack, fTime)))
            {
                state.SkipWithError("linear scan and engine search disagree");
                return;
            }
        }

        // Starts at step 0 again, so both benchmarks sample the same sequence of times.
        int lStep = 0;
        for (auto _ : state)
        {
            const float fTime = SampleTime(lStep++, fLength);
            for (int t = 0; t < kTracks; ++t)
            {
                cKeyFrame frame = LinearInterpolatedKeyFrame(*setup.mAnim.GetTrack(t), fTime);
                benchmark::DoNotOptimize(frame);
            }
        }
        state.SetItemsProcessed(state.iterations() * kTracks);
    }
    BENCHMARK(BM_GetInterpolatedKeyFrame_LinearScan);
} // namespace
