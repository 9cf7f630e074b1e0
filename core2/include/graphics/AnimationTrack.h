#pragma once
// The key frames of one bone or node in an animation, kept sorted by time, and their sampling:
// clamped to the animation's length, translations mixed linearly, rotations by shortest-arc
// slerp.
#include <vector>

#include "math/MathTypes.h"
#include "math/Quaternion.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAnimation;
    class cNode3D;

    class cKeyFrame
    {
    public:
        cVector3f trans;
        cQuaternion rotation;
        float time;
    };

    typedef std::vector<cKeyFrame*> tKeyFramePtrVec;
    typedef tKeyFramePtrVec::iterator tKeyFramePtrVecIt;

    class cAnimationTrack
    {
    public:
        cAnimationTrack(const tString& asName, unsigned int alTransformFlags, cAnimation* apParent);
        ~cAnimationTrack();

        cAnimationTrack(const cAnimationTrack&) = delete;
        cAnimationTrack& operator=(const cAnimationTrack&) = delete;

        // The caller fills in translation and rotation. A key at a time already present goes
        // after the keys of that time.
        cKeyFrame* CreateKeyFrame(float afTime);
        // Reserves room only; the number of keys stays the same.
        void ResizeKeyFrames(int alSize);
        void ClearKeyFrames();

        int GetKeyFrameNum() const { return static_cast<int>(mvKeyFrames.size()); }
        // Null for an index out of range.
        cKeyFrame* GetKeyFrame(int alIndex) const;

        // The keys around the time (clamped to the animation's length) and the fraction of the
        // way from prev to next. Both outputs are null and the fraction 0 on a track without keys.
        float GetKeyFramesAtTime(float afTime, cKeyFrame** apKeyFrameA, cKeyFrame** apKeyFrameB);
        // Identity rotation and zero translation on a track without keys. The result's time is
        // the requested one.
        cKeyFrame GetInterpolatedKeyFrame(float afTime);

        // Adds the weighted pose at the time to the node's accumulators; a track without keys
        // leaves the node alone.
        void ApplyToNode(cNode3D* apNode, float afTime, float afWeight);

        // Kept for the loaders' calls; no smoothing is done.
        void Smooth(float afBase, float afSizeMul, int alIterations, bool abSmoothPos,
                    bool abSmoothRot);

        const tString& GetName() const { return msName; }
        unsigned int GetTransformFlags() const { return mlTransformFlags; }
        cAnimation* GetParent() const { return mpParent; }

        // Cache of the bone state or node index the track drives; negative until resolved.
        int GetNodeIndex() const { return mlNodeIdx; }
        void SetNodeIndex(int alIndex) { mlNodeIdx = alIndex; }

    private:
        tString msName;
        int mlNodeIdx;
        tKeyFramePtrVec mvKeyFrames;
        unsigned int mlTransformFlags;
        float mfMaxFrameTime;
        cAnimation* mpParent;
    };
} // namespace vyr
