/*
 * Holds the tracks of one animation and its length, and owns the tracks: they are made by
 * CreateTrack and deleted with the animation. The length also bounds playback, since a track
 * clamps its sampling time to its parent's length.
 */
#include "graphics/Animation.h"

#include "graphics/AnimationTrack.h"

namespace vyr
{
    cAnimation::cAnimation(const tString& asName, const tWString& asFullPath,
                           const tString& asFileName)
        : iResourceBase(asName, asFullPath, 0), msFileName(asFileName), mfLength(0.0f)
    {
    }

    cAnimation::~cAnimation()
    {
        STLDeleteAll(mvTracks);
    }

    //-----------------------------------------------------------------------

    void cAnimation::SetLength(float afLength)
    {
        // Written so that NaN also ends up as 0.
        mfLength = afLength > 0.0f ? afLength : 0.0f;
    }

    //-----------------------------------------------------------------------

    cAnimationTrack* cAnimation::CreateTrack(const tString& asName, unsigned int alFlags)
    {
        // The track gets this animation as parent and reads its length when sampled, so it must
        // not outlive it. Callers must not delete the returned pointer.
        cAnimationTrack* pTrack = new cAnimationTrack(asName, alFlags, this);
        mvTracks.push_back(pTrack);
        return pTrack;
    }

    // Sets aside capacity only; the number of tracks stays the same.
    void cAnimation::ReserveTrackNum(int alNum)
    {
        if (alNum > 0)
            mvTracks.reserve(static_cast<size_t>(alNum));
    }

    cAnimationTrack* cAnimation::GetTrack(int alIndex) const
    {
        if (alIndex < 0 || alIndex >= static_cast<int>(mvTracks.size()))
            return nullptr;
        return mvTracks[alIndex];
    }

    // Linear search; if several tracks share a name, the one created first is returned.
    cAnimationTrack* cAnimation::GetTrackByName(const tString& asName) const
    {
        for (cAnimationTrack* pTrack : mvTracks)
        {
            if (pTrack->GetName() == asName)
                return pTrack;
        }
        return nullptr;
    }

    void cAnimation::SmoothAllTracks(float afBase, float afSizeMul, int alIterations,
                                     bool abSmoothPos, bool abSmoothRot)
    {
        for (cAnimationTrack* pTrack : mvTracks)
            pTrack->Smooth(afBase, afSizeMul, alIterations, abSmoothPos, abSmoothRot);
    }
} // namespace vyr
