#include "graphics/AnimationTrack.h"

#include <algorithm>

#include "graphics/Animation.h"
#include "math/Math.h"
#include "scene/Node3D.h"

namespace vyr
{
    cAnimationTrack::cAnimationTrack(const tString& asName, unsigned int alTransformFlags,
                                     cAnimation* apParent)
        : msName(asName), mlNodeIdx(-1), mlTransformFlags(alTransformFlags), mfMaxFrameTime(0.0f),
          mpParent(apParent)
    {
    }

    cAnimationTrack::~cAnimationTrack()
    {
        STLDeleteAll(mvKeyFrames);
    }

    //-----------------------------------------------------------------------

    cKeyFrame* cAnimationTrack::CreateKeyFrame(float afTime)
    {
        cKeyFrame* pFrame = new cKeyFrame();
        // A key the creator forgets to fill samples as the rest pose, not as garbage.
        pFrame->trans = cVector3f(0, 0, 0);
        pFrame->rotation = cQuaternion::Identity;
        pFrame->time = afTime;

        if (afTime > mfMaxFrameTime || mvKeyFrames.empty())
        {
            mvKeyFrames.push_back(pFrame);
            mfMaxFrameTime = afTime;
            return pFrame;
        }

        // Before the first later key, so keys of equal time keep their creation order.
        tKeyFramePtrVecIt it = std::upper_bound(mvKeyFrames.begin(), mvKeyFrames.end(), afTime,
                                                [](float afT, const cKeyFrame* apFrame)
                                                { return afT < apFrame->time; });
        mvKeyFrames.insert(it, pFrame);
        return pFrame;
    }

    void cAnimationTrack::ResizeKeyFrames(int alSize)
    {
        if (alSize > 0)
            mvKeyFrames.reserve(static_cast<size_t>(alSize));
    }

    void cAnimationTrack::ClearKeyFrames()
    {
        STLDeleteAll(mvKeyFrames);
    }

    cKeyFrame* cAnimationTrack::GetKeyFrame(int alIndex) const
    {
        if (alIndex < 0 || alIndex >= static_cast<int>(mvKeyFrames.size()))
            return nullptr;
        return mvKeyFrames[alIndex];
    }

    //-----------------------------------------------------------------------

    float cAnimationTrack::GetKeyFramesAtTime(float afTime, cKeyFrame** apKeyFrameA,
                                              cKeyFrame** apKeyFrameB)
    {
        if (mvKeyFrames.empty())
        {
            *apKeyFrameA = nullptr;
            *apKeyFrameB = nullptr;
            return 0.0f;
        }

        const float fLength = mpParent != nullptr ? mpParent->GetLength() : mfMaxFrameTime;
        const float fTime = cMath::Clamp(afTime, 0.0f, fLength);

        // At or past the last key: hold it. next names the first key, as loop-aware callers
        // expect, but the fraction 0 means only prev counts.
        if (fTime >= mfMaxFrameTime)
        {
            *apKeyFrameA = mvKeyFrames.back();
            *apKeyFrameB = mvKeyFrames.front();
            return 0.0f;
        }

        if (mvKeyFrames.front()->time >= fTime)
        {
            *apKeyFrameA = mvKeyFrames.front();
            *apKeyFrameB = mvKeyFrames.front();
            return 0.0f;
        }

        // The keys are sorted, so the first key at or after the time is a lower bound. The
        // first key lies before the time, so the search starts at the second.
        tKeyFramePtrVecIt it = std::lower_bound(mvKeyFrames.begin() + 1, mvKeyFrames.end(), fTime,
                                                [](const cKeyFrame* apFrame, float afT)
                                                { return apFrame->time < afT; });

        // Only a NaN time gets here; hold the last key rather than read past the end.
        if (it == mvKeyFrames.end())
        {
            *apKeyFrameA = mvKeyFrames.back();
            *apKeyFrameB = mvKeyFrames.front();
            return 0.0f;
        }

        cKeyFrame* pNext = *it;
        cKeyFrame* pPrev = *(it - 1);
        *apKeyFrameA = pPrev;
        *apKeyFrameB = pNext;
        // prev lies strictly before the time and next at or after it, so the span is not 0.
        return (fTime - pPrev->time) / (pNext->time - pPrev->time);
    }

    cKeyFrame cAnimationTrack::GetInterpolatedKeyFrame(float afTime)
    {
        cKeyFrame result;
        result.time = afTime;

        cKeyFrame* pPrev = nullptr;
        cKeyFrame* pNext = nullptr;
        const float fT = GetKeyFramesAtTime(afTime, &pPrev, &pNext);

        if (pPrev == nullptr)
        {
            result.rotation = cQuaternion::Identity;
            result.trans = cVector3f(0, 0, 0);
        }
        else if (fT != 0.0f)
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

    //-----------------------------------------------------------------------

    void cAnimationTrack::ApplyToNode(cNode3D* apNode, float afTime, float afWeight)
    {
        if (mvKeyFrames.empty() || apNode == nullptr)
            return;

        const cKeyFrame frame = GetInterpolatedKeyFrame(afTime);

        apNode->AddRotation(
            cMath::QuaternionSlerp(afWeight, cQuaternion::Identity, frame.rotation, true));
        apNode->AddTranslation(frame.trans * afWeight);
    }

    void cAnimationTrack::Smooth(float, float, int, bool, bool) {}
} // namespace vyr
