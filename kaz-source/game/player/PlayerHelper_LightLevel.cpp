/*
 * Samples the light at five points around the player's body twice a second and keeps the brightest
 * result. The extended level widens the lights' reach by a configured radius and the normal level
 * does not. Between samples the getters return the last values, which start at 1, fully lit.
 */
#include "player/PlayerHelper_LightLevel.h"

#include <algorithm>

#include "core/KazBase.h"
#include "map/MapHelper.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "player/PlayerHelper_InDarkness.h"
#include "player/PlayerHelper_Lantern.h"
#include "resources/ConfigFile.h"

using namespace vyr;

cKazPlayerLightLevel::cKazPlayerLightLevel(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerLightLevel"), mfExtLightLevel(1), mfNormalLightLevel(1),
      mfUpdateCount(0), mfRadiusAdd(0)
{
    if (gpBase->mpSettings->mpGameConfig)
        mfRadiusAdd = gpBase->mpSettings->mpGameConfig->GetFloat("Player_Darkness", "RadiusAdd", 0);
}

void cKazPlayerLightLevel::Reset()
{
    mfExtLightLevel = mfNormalLightLevel = 1;
    mfUpdateCount = 0;
}

void cKazPlayerLightLevel::OnMapEnter(cKazMap*)
{
    // Makes the next update measure at once, so levels from the last map don't linger.
    mfUpdateCount = 0;
}

void cKazPlayerLightLevel::Update(float afTimeStep)
{
    if (mfUpdateCount > 0)
    {
        mfUpdateCount -= afTimeStep;
        return;
    }
    mfUpdateCount = 0.5f;

    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    cKazMapHelper* pHelper = gpBase->mpMapHelper;
    // A lit lantern starts both levels at 1, and the samples below can only raise them.
    const float fStart = mpPlayer->GetLantern()->IsActive() ? 1.0f : 0.0f;
    mfExtLightLevel = mfNormalLightLevel = fStart;
    if (pBody == nullptr || pHelper == nullptr)
        return;

    const cVector3f vP = pBody->GetPosition();
    const float fH = pBody->GetSize().y - 0.1f;
    const cVector3f vD = pBody->GetForward() * (0.8f * pBody->GetSize().z);
    const cVector3f vUp(0, fH, 0);
    const cVector3f vPoints[5] = {vP, vP + vUp, vP - vUp, vP + vD, vP - vUp + vD};

    // The darkness light is left out; counted in, it would raise the level that decides whether it
    // should be on.
    std::vector<iLight*> vIgnore(1, mpPlayer->GetInDarkness()->GetAmbientLight());
    for (const cVector3f& vPoint : vPoints)
    {
        mfExtLightLevel =
            std::max(mfExtLightLevel, pHelper->GetLightLevelAtPos(vPoint, &vIgnore, mfRadiusAdd));
        mfNormalLightLevel =
            std::max(mfNormalLightLevel, pHelper->GetLightLevelAtPos(vPoint, &vIgnore, 0));
    }
}
