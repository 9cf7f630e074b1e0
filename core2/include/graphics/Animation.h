#pragma once
// A key-frame animation: one track per bone or node name and a length in seconds. It holds no
// playback state; cAnimationState plays it.
#include <vector>

#include "resources/ResourceBase.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAnimationTrack;

    typedef std::vector<cAnimationTrack*> tAnimationTrackVec;
    typedef tAnimationTrackVec::iterator tAnimationTrackVecIt;

    class cAnimation : public iResourceBase
    {
    public:
        cAnimation(const tString& asName, const tWString& asFullPath, const tString& asFileName);
        ~cAnimation() override;

        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        const tString& GetAnimationName() const { return msAnimName; }
        void SetAnimationName(const tString& asName) { msAnimName = asName; }
        const tString& GetFileName() const { return msFileName; }

        float GetLength() const { return mfLength; }
        // Never below 0: playback divides and wraps by the length.
        void SetLength(float afLength);

        cAnimationTrack* CreateTrack(const tString& asName, unsigned int alFlags);
        void ReserveTrackNum(int alNum);
        int GetTrackNum() const { return static_cast<int>(mvTracks.size()); }
        // Null for an index out of range.
        cAnimationTrack* GetTrack(int alIndex) const;
        // The first track with exactly that name, or null.
        cAnimationTrack* GetTrackByName(const tString& asName) const;

        void SmoothAllTracks(float afBase, float afSizeMul, int alIterations, bool abSmoothPos,
                             bool abSmoothRot);

    private:
        tString msAnimName;
        tString msFileName;
        float mfLength;
        tAnimationTrackVec mvTracks;
    };
} // namespace vyr
