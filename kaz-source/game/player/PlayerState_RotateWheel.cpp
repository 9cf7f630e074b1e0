/*
 * Reads circular mouse movement as a signed turning input for a wheel. GetSpeedAdd keeps a short
 * history of movements and passes it to CircularGesture, which compares their directions with the
 * oldest one to find the sense of the circle. The size of the result comes from the latest
 * movement alone.
 */
#include "player/PlayerState_RotateWheel.h"

#include "math/Math.h"
#include "scene/Camera.h"

using namespace vyr;

namespace
{
    // A zero vector is returned unchanged, which avoids dividing by zero.
    cVector2f Direction(cVector2f avVec)
    {
        if (avVec.Length() > 1e-8f)
            avVec.Normalize();
        return avVec;
    }

    const size_t kMaxMouseAdds = 10;
} // namespace

cKazPlayerState_InteractWheel::cKazPlayerState_InteractWheel(cKazPlayer* apPlayer)
    : iKazPlayerState_InteractRotateBase(apPlayer, eKazPlayerState_InteractWheel)
{
    mRotatePid.p = 5;
    mRotatePid.i = 0;
    mRotatePid.d = 0.1f;
}

cKazPlayerState_InteractWheel::~cKazPlayerState_InteractWheel() {}

void cKazPlayerState_InteractWheel::EnterRotateBase(eKazPlayerState aPrevState)
{
    (void)aPrevState;
    // An old gesture must not steer the new one; four movements are needed again before any input
    // results.
    mlstMouseAdds.clear();
}

float cKazPlayerState_InteractWheel::CircularGesture(const std::list<cVector2f>& alstMouseAdds,
                                                     const cVector2f& avMouseAdd,
                                                     bool abPinAwayFromViewer)
{
    if (alstMouseAdds.size() <= 3)
        return 0;

    const cVector2f vFirst = Direction(alstMouseAdds.front());
    cVector2f vSum1(0, 0), vSum2(0, 0);
    int lCount = 0;
    for (auto it = std::next(alstMouseAdds.begin()); it != alstMouseAdds.end(); ++it)
    {
        const cVector2f vDelta = Direction(*it) - vFirst;
        if (vDelta.Length() < 1e-5f)
            continue;
        // The two unit normals of the change in direction. The one pointing against vFirst nearly
        // cancels it, so the shorter average shows which way the mouse bends.
        const cVector2f vLeft = Direction(cVector2f(vDelta.y, -vDelta.x));
        const cVector2f vRight = Direction(cVector2f(-vDelta.y, vDelta.x));
        vSum1 = vSum1 + vLeft + vFirst;
        vSum2 = vSum2 + vRight + vFirst;
        ++lCount;
    }

    // With no entry counted the averages are undefined; every test below then fails, so
    // the signed input length is returned as it stands.
    if (lCount == 0)
        return (abPinAwayFromViewer ? 1.0f : -1.0f) * avMouseAdd.Length();
    const float fCount = static_cast<float>(lCount);
    const float fL1 = (vSum1 / fCount).Length();
    const float fL2 = (vSum2 / fCount).Length();
    float fSign = fL2 > fL1 ? -1.0f : 1.0f;
    const float fMin = fL1 < fL2 ? fL1 : fL2;
    // If all later directions are 60 degrees from the first, the averages are about 1.93 and 0.52
    // and the sign is clear. At 90 degrees the smaller is about 0.77, too vague, and the result is
    // 0.
    if (fMin > 0.75f)
        return 0;
    if (!abPinAwayFromViewer)
        fSign = -fSign;
    return fSign * avMouseAdd.Length();
}

float cKazPlayerState_InteractWheel::GetSpeedAdd(cCamera* apCamera)
{
    mlstMouseAdds.push_back(mvMouseAdd);
    if (mlstMouseAdds.size() > kMaxMouseAdds)
        mlstMouseAdds.pop_front();
    // Seen from the other side of the wheel, the same circle means the opposite turn about the
    // pin. A pin square to the view counts as pointing away.
    const bool bAway = cMath::Vector3Dot(Pin(), apCamera->GetForward()) >= 0;
    return CircularGesture(mlstMouseAdds, mvMouseAdd, bAway);
}

iKazPlayerState_SaveData* cKazPlayerState_InteractWheel::CreateSaveData()
{
    return new cKazPlayerState_InteractWheel_SaveData();
}

VYR_SERIALIZE_BEGIN(cKazPlayerState_InteractWheel_SaveData,
                    iKazPlayerState_InteractRotateBase_SaveData)
VYR_SERIALIZE_END(cKazPlayerState_InteractWheel_SaveData)
