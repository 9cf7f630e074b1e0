// cKazEnemy_Grunt: the Grunt going after the player: noticing (Alert), chasing (Hunt), catching its
// breath where the player was lost (HuntPause) and looking about (Search). Enemy_Grunt.h tells the
// design.
#include <algorithm>

#include "core/KazBase.h"
#include "core/WorldMusic.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPathfinder.h"
#include "enemies/EnemyQueries.h"
#include "enemies/Enemy_Grunt.h"
#include "math/Math.h"
#include "player/Player.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // LeaveHunt in Enemy_Grunt.cpp uses the same two sets as plain numbers, so a change here has
    // to be made there too.
    const int kMusicSearch = 0;
    const int kMusicAttack = 1;
    // Seconds between two checks of whether to start the Hunt, both while noticing and while
    // walking.
    const float kAlertCheckTime = 0.3f;
    const float kAlertNoticeMaxTime = 3;
    // How far the last known position must move from the current goal before a new route is asked
    // for.
    const float kAlertRepathDistance = 1;
    const float kHuntCheckTime = 0.2f;
    // With the check time above, this limits how often a route is searched. A player moving at 1
    // unit a second is 0.2, 0.4, then 0.6 away from the goal, so every third check asks for a new
    // route; at 4 units a second each check does.
    const float kHuntRepathDistance = 0.5f;
} // namespace

// An end of path that a walk of an earlier state left in the queue arrives while the new walk
// is under way; a real end has stopped the walk, or gave it up (custom int 1).
bool cKazEnemy_Grunt::ArrivedMessage(const cKazStateMessage* apMessage)
{
    // Callers still answer true to a message refused here, so a stale one is dropped and does not
    // go on to the common handler. Without a path finder there is no walk to compare with, and the
    // message is accepted.
    return mpPathfinder == nullptr || !mpPathfinder->IsMoving() || apMessage->mlCustomValue != 0;
}

//------------------------------------------------------------------
// Alert

bool cKazEnemy_Grunt::AlertEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
    {
        ChangeSoundState(eKazEnemySoundState_Alert);
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        StopWalk();
        gpBase->mWorldHooks.mpMusic->AddEnemyToMusicSet(this, kMusicSearch);
        const bool bDetected = PlayerIsDetected();
        // Comes before the copy below, so that the goal is where the player is now and not where
        // it was last seen.
        if (bDetected)
            ShowPlayerPosition();
        mvTempPos = mvLastKnownPlayerPos;
        mlTempVal = 0;
        // Decided before the animation, the sound and the timers, so an instant Hunt starts
        // without any trace of a notice.
        if (bDetected && DistToPlayer() < mfAlertToInstantHuntDistance)
        {
            ChangeState(eKazEnemyState_Hunt);
            return true;
        }
        PlayOnce("Notice" + cString::ToString(cMath::RandRectl(1, 2), 0));
        PlaySound(msNoticeSound);
        Timer(eKazEnemyMessage_TimeOut, kAlertCheckTime);
        // A fallback for AnimationOver: whichever of the two comes first starts the walk.
        Timer(eKazEnemyMessage_TimeOut_2, kAlertNoticeMaxTime);
        return true;
    }
    case eKazEnemyStateEvent_Leave:
        // Undoes the hurried walk.
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        FadeOutCurrentAnim(0.2f);
        return true;
    case eKazEnemyStateEvent_Update:
        // Turns on the spot only during the notice; afterwards the walk decides where the Grunt
        // faces.
        if (mlTempVal == 0 && mpMover)
            mpMover->TurnToPos(mvTempPos);
        return true;
    default:
        break;
    }
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_TimeOut:
        AlertCheck();
        // A timer fires once, so each check has to set the next.
        Timer(eKazEnemyMessage_TimeOut, kAlertCheckTime);
        return true;
    case eKazEnemyMessage_AnimationOver:
    case eKazEnemyMessage_TimeOut_2:
        // The animation's end and the time limit can both arrive. The first sets mlTempVal to 1,
        // and the second then finds nothing to do instead of starting the walk again.
        if (mlTempVal == 0)
            AlertStartWalk();
        return true;
    case eKazEnemyMessage_EndOfPath:
        if (!ArrivedMessage(apMessage))
            return true;
        ChangeState(PlayerIsDetected() ? eKazEnemyState_Hunt : eKazEnemyState_Search);
        return true;
    case eKazEnemyMessage_PlayerDetected:
    case eKazEnemyMessage_SoundHeard:
        // Already on its way; the periodic check decides.
        return true;
    default:
        return false;
    }
}

void cKazEnemy_Grunt::AlertCheck()
{
    // Taken whether or not the player is detected, because the walking speed below depends on
    // nearness alone.
    const float fDist = DistToPlayer();
    if (PlayerIsDetected())
    {
        ShowPlayerPosition();
        // While noticing, only a player who comes right up to it cuts the notice short.
        const bool bHunt =
            mlTempVal == 0
                ? fDist < mfAlertToInstantHuntDistance
                : fDist < mfAlertToHuntDistance ||
                      (fDist < mfAlertRunTowardsCheckDistance &&
                       GetPlayerMovementTowardEnemyAmount() > mfAlertRunTowardsToHuntLimit);
        if (bHunt)
        {
            ChangeState(eKazEnemyState_Hunt);
            return;
        }
    }
    // While noticing there is no walk yet, so neither speed nor route is touched.
    if (mlTempVal == 0)
        return;
    float fMul = 1;
    if (fDist < mfIncreaseAlertSpeedDistance && mfIncreasedAlertSpeedMul > 0)
        fMul = mfIncreasedAlertSpeedMul;
    // Worked out from the walk speed each time, not from the current speed, so repeated checks do
    // not build up. With a walk speed of 1 and a multiplier of 1.5 it stays at 1.5, and drops back
    // to 1 once the player is far enough away.
    mfForwardSpeed = mfMoveForwardSpeed[eKazEnemyMoveSpeed_Walk] * fMul;
    // Measured from the goal of the current route, which changes only when a new one is asked for.
    // Small moves therefore add up: 0.6 and another 0.6 the same way make 1.2 and trigger a new
    // route.
    if ((mvLastKnownPlayerPos - mvTempPos).Length() > kAlertRepathDistance && mpPathfinder)
    {
        mvTempPos = mvLastKnownPlayerPos;
        mpPathfinder->MoveTo(mvTempPos);
    }
}

void cKazEnemy_Grunt::AlertStartWalk()
{
    // Set before anything else, so that the AlertCheck below applies the walking rules and a late
    // end of the notice is ignored.
    mlTempVal = 1;
    // From here on the ordinary hunt distance applies, so a player too far away to cut the notice
    // short may still start the Hunt now.
    if (PlayerIsDetected() && DistToPlayer() < mfAlertToHuntDistance)
    {
        ChangeState(eKazEnemyState_Hunt);
        return;
    }
    if (mpPathfinder)
        mpPathfinder->MoveTo(mvTempPos);
    // Sets the right speed at once, where the timer could take up to 0.3 s to do so.
    AlertCheck();
}

//------------------------------------------------------------------
// Hunt

bool cKazEnemy_Grunt::HuntEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
        ChangeSoundState(eKazEnemySoundState_Hunt);
        SetMoveSpeed(eKazEnemyMoveSpeed_Run);
        gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, kMusicSearch);
        gpBase->mWorldHooks.mpMusic->AddEnemyToMusicSet(this, kMusicAttack);
        if (cKazPlayer* pPlayer = KazEnemyPlayer())
            pPlayer->AddTerrorEnemy(this);
        // A hunt cancels what was left of an earlier search; the next one starts with its full
        // time.
        mfSearchTimeLeft = 0;
        // A Hunt can also start from a sound or a message with the player undetected. The last
        // known position then stands as its sender left it.
        if (PlayerIsDetected())
            ShowPlayerPosition();
        mvTempPos = mvLastKnownPlayerPos;
        if (mpPathfinder)
            mpPathfinder->MoveTo(mvTempPos);
        Timer(eKazEnemyMessage_TimeOut, kHuntCheckTime);
        return true;
    case eKazEnemyStateEvent_Leave:
        return true;
    case eKazEnemyStateEvent_Update:
        // Tested at each update and not on the 0.2 s timer, so the strike comes as soon as the
        // player is in reach. It goes ahead of the door rule, which is skipped on that update.
        if (PlayerIsDetected() && DistToPlayer() < mfNormalAttackDistance)
        {
            ChangeState(eKazEnemyState_AttackMeleeShort);
            return true;
        }
        DoorRule();
        return true;
    default:
        break;
    }
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_TimeOut:
        HuntFollow();
        Timer(eKazEnemyMessage_TimeOut, kHuntCheckTime);
        return true;
    case eKazEnemyMessage_EndOfPath:
        // Where the player was last known, and no player: catch breath, then search.
        if (ArrivedMessage(apMessage) && !PlayerIsDetected())
            ChangeState(eKazEnemyState_HuntPause);
        // With the player detected nothing more is needed here: the next HuntFollow sees that the
        // walk has stopped and sets off again.
        return true;
    case eKazEnemyMessage_PlayerDetected:
    case eKazEnemyMessage_SoundHeard:
        // Taken so that the common handler does not drop a running chase back to Alert. The timer
        // already keeps the position up to date.
        return true;
    default:
        return false;
    }
}

void cKazEnemy_Grunt::HuntFollow()
{
    if (mpPathfinder == nullptr)
        return;
    const bool bDetected = PlayerIsDetected();
    if (bDetected)
        ShowPlayerPosition();
    // Two reasons for a new route: the goal has become outdated, or the Grunt stands still
    // although it detects the player, as after a path that ended short.
    if ((mvLastKnownPlayerPos - mvTempPos).Length() > kHuntRepathDistance ||
        (bDetected && !mpPathfinder->IsMoving()))
    {
        mvTempPos = mvLastKnownPlayerPos;
        mpPathfinder->MoveTo(mvTempPos);
    }
    else if (!bDetected && !mpPathfinder->IsMoving())
    {
        // Catches a walk that has stopped without an end of path moving the state on; otherwise
        // the Grunt would stand in Hunt with nothing left to follow.
        ChangeState(eKazEnemyState_HuntPause);
    }
}

//------------------------------------------------------------------
// HuntPause

bool cKazEnemy_Grunt::HuntPauseEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
    {
        StopWalk();
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        ChangeSoundState(eKazEnemySoundState_Alert);
        // Ordering the two makes the range valid whichever is larger: a minimum of 4 and a maximum
        // of 2 give a pause of two to four seconds.
        const float fMin = std::min(mfHuntPauseMinTime, mfHuntPauseMaxTime);
        const float fMax = std::max(mfHuntPauseMinTime, mfHuntPauseMaxTime);
        Timer(eKazEnemyMessage_TimeOut, cMath::RandRectf(fMin, fMax));
        return true;
    }
    case eKazEnemyStateEvent_Leave:
        return true;
    case eKazEnemyStateEvent_Update:
        return false;
    default:
        break;
    }
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_TimeOut:
        ChangeState(eKazEnemyState_Search);
        return true;
    case eKazEnemyMessage_PlayerDetected:
        // Straight back to the chase; leaving this to the common handler would go through Alert
        // and play the notice again.
        ChangeState(eKazEnemyState_Hunt);
        return true;
    case eKazEnemyMessage_SoundHeard:
        if (apMessage->mfCustomValue > mfHearVolume)
        {
            // Stored before Hunt is requested, because Hunt's entry makes this position its goal.
            // A sound at or below the hearing volume is taken without effect and the pause goes
            // on.
            mvLastKnownPlayerPos = apMessage->mvCustomValue;
            ChangeState(eKazEnemyState_Hunt);
        }
        return true;
    default:
        return false;
    }
}

//------------------------------------------------------------------
// Search

bool cKazEnemy_Grunt::SearchEvent(eKazEnemyStateEvent aEvent, cKazStateMessage* apMessage)
{
    switch (aEvent)
    {
    case eKazEnemyStateEvent_Enter:
    {
        ChangeSoundState(eKazEnemySoundState_Alert);
        SetMoveSpeed(eKazEnemyMoveSpeed_Walk);
        // The attack set is left and the search set joined on each entry, also when an earlier
        // search goes on.
        gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, kMusicAttack);
        gpBase->mWorldHooks.mpMusic->AddEnemyToMusicSet(this, kMusicSearch);
        if (cKazPlayer* pPlayer = KazEnemyPlayer())
            pPlayer->RemoveTerrorEnemy(this);
        // Back from a look about, an investigation or a broken door: the same search goes on.
        const bool bGoesOn = mlPreviousState == eKazEnemyState_Wait ||
                             mlPreviousState == eKazEnemyState_Investigate ||
                             mlPreviousState == eKazEnemyState_BreakDoor;
        // Comes after the music and terror changes, which have to happen even when there is no
        // path finder to walk with.
        if (mpPathfinder == nullptr)
            return true;
        if (!bGoesOn)
        {
            // Only a fresh search gets the full time. Doing this on a return from Wait would renew
            // the time at each look about, and the search would never end.
            mfSearchTimeLeft = mfPlayerSearchTime;
            mpPathfinder->MoveTo(mvLastKnownPlayerPos);
            return true;
        }
        // The time ran out in Wait or Investigate. No new walk is started; the next update calls
        // EndSearch.
        if (mfSearchTimeLeft <= 0)
            return true;
        // When perception offers no node the Grunt waits where it is, and Wait brings it back here
        // to try again.
        if (cAINode* pNode = GetSearchForPlayerNode(3, 1, 1, 1))
            mpPathfinder->MoveTo(pNode->GetPosition());
        else
            ChangeState(eKazEnemyState_Wait);
        return true;
    }
    case eKazEnemyStateEvent_Leave:
        return true;
    case eKazEnemyStateEvent_Update:
        if (mfSearchTimeLeft <= 0)
            EndSearch();
        else
            DoorRule();
        return true;
    default:
        break;
    }
    switch (apMessage->mlType)
    {
    case eKazEnemyMessage_EndOfPath:
        // Wait sees Search as its previous state, keeps the search time and returns here when its
        // timer runs out.
        if (ArrivedMessage(apMessage))
            ChangeState(eKazEnemyState_Wait);
        return true;
    case eKazEnemyMessage_SoundHeard:
        SoundRule(apMessage);
        return true;
    default:
        // Lets PlayerDetected through to the common handler, so finding the player again goes
        // through Alert and its notice, unlike in HuntPause.
        return false;
    }
}

void cKazEnemy_Grunt::EndSearch()
{
    // Brings a value that ran slightly below zero back to 0.
    mfSearchTimeLeft = 0;
    gpBase->mWorldHooks.mpMusic->RemoveEnemyFromMusicSet(this, kMusicSearch);
    // Both targets run LeaveHunt on entry. They differ in how they end: a patrol goes on along its
    // nodes, while the walk home ends in Idle, where the Grunt sleeps until the player comes into
    // range again.
    ChangeState(mvPatrolNodes.empty() ? eKazEnemyState_GoHome : eKazEnemyState_Patrol);
}
