#include "player/PlayerState_InteractWheel.h"

#include <cmath>

#include "math/Math.h"
#include "scene/Camera.h"

using namespace vyr;

namespace
{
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

void cKazPlayerState_InteractWheel::EnterRotateBase(eKazPlayerState)
{
    mlstMouseAdds.clear();
}

float cKazPlayerState_InteractWheel::CircularGesture(const std::list<cVector2f>& alstMouseAdds,
                                                     const cVector2f& avMouseAdd,
                                                     bool abPinAwayFromViewer)
{
    if (alstMouseAdds.size() <= 3)
        return 0;

    // The turn from each movement to the next, steps without movement left out. Comparing
    // neighbours, not every step with the oldest, keeps fast circles (a quarter turn a step)
    // as round as slow ones. A turn of more than about 115 degrees is a reversal, as in a
    // zigzag, and counts against the circle.
    float fTurn = 0;
    float fTurnSize = 0;
    int lPairs = 0;
    float fLengthSum = 0;
    int lMoves = 0;
    const cVector2f* pPrev = nullptr;
    for (const cVector2f& vAdd : alstMouseAdds)
    {
        if (vAdd.Length() <= 1e-8f)
            continue;
        fLengthSum += vAdd.Length();
        ++lMoves;
        if (pPrev)
        {
            const float fCross = pPrev->x * vAdd.y - pPrev->y * vAdd.x;
            const float fDot = pPrev->x * vAdd.x + pPrev->y * vAdd.y;
            const float fAngle = std::atan2(fCross, fDot);
            if (std::fabs(fAngle) <= 2.0f)
                fTurn += fAngle;
            fTurnSize += std::fabs(fAngle);
            ++lPairs;
        }
        pPrev = &vAdd;
    }
    if (lPairs < 2)
        return 0;
    // A jump far longer than the circle's steps (the pointer taken back) is not part of it.
    const float fEarlierLength = fLengthSum - avMouseAdd.Length();
    if (lMoves > 1 && avMouseAdd.Length() > 3.0f * fEarlierLength / static_cast<float>(lMoves - 1))
        return 0;
    // Round enough: most of the turning goes one way, and faster than a circle in about 300
    // steps (a straight stroke wobbles a little both ways).
    if (std::fabs(fTurn) < 0.6f * fTurnSize || std::fabs(fTurn) < 0.02f * lPairs)
        return 0;
    float fSign = fTurn > 0 ? 1.0f : -1.0f;
    if (!abPinAwayFromViewer)
        fSign = -fSign;
    return fSign * avMouseAdd.Length();
}

float cKazPlayerState_InteractWheel::GetSpeedAdd(cCamera* apCamera)
{
    mlstMouseAdds.push_back(mvMouseAdd);
    if (mlstMouseAdds.size() > kMaxMouseAdds)
        mlstMouseAdds.pop_front();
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
