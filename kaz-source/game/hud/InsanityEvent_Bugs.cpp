/*
 * Moves a swarm of bug images over the HUD for a set time and ends once the last one has faded
 * out. OnLoadData reads the settings and makes the image, OnStart places the bugs on the screen
 * edges and starts the loop sound, and Update steers, moves and fades them. The time left decides
 * between fading in and fading out. OnExit clears the bugs and fades the sound, but keeps the
 * image, which is made at load time and needed by a later start.
 */
#include "hud/InsanityEvent_Bugs.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "gui/Gui.h"
#include "gui/GuiGfxElement.h"
#include "gui/GuiSet.h"
#include "math/Math.h"
#include "resources/XmlDocument.h"
#include "sound/SoundHandler.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // More would only fill the screen and the memory.
    const int kMaxBugs = 10000;
} // namespace

void cKazInstanityEvent_Bugs::OnLoadData(cXmlElement* apElem)
{
    msBugImage = apElem->GetAttributeString("BugImage", "");
    mlNumOfBugs = apElem->GetAttributeInt("NumOfBugs", 10);
    mfMinSizeMul = apElem->GetAttributeFloat("MinSizeMul", 1);
    mfMaxSizeMul = apElem->GetAttributeFloat("MaxSizeMul", 1);
    mfWanderCircleDist = apElem->GetAttributeFloat("WanderCircleDist", 1);
    mfWanderCircleRadius = apElem->GetAttributeFloat("WanderCircleRadius", 1);
    mfSwarmPointMul = apElem->GetAttributeFloat("SwarmPointMul", 1);
    mfMaxSpeed = apElem->GetAttributeFloat("MaxSpeed", 1);
    msLoopSound = apElem->GetAttributeString("LoopSound", "");
    mfSoundVolume = apElem->GetAttributeFloat("SoundVolume", 1);
    mfDuration = apElem->GetAttributeFloat("Duration", 5);

    // OnStart casts the count to size_t, where a negative number would become a huge one, so it is
    // refused here. The early return also skips making the image.
    if (mlNumOfBugs < 0 || mlNumOfBugs > kMaxBugs)
    {
        Warning("Insanity event '%s' has %d bugs (0 to %d can crawl); the event is left out.\n",
                msName.c_str(), mlNumOfBugs, kMaxBugs);
        mbLoadFailed = true;
        return;
    }
    // Without an image the bugs move but show nothing.
    if (!msBugImage.empty() && gpBase->mpEngine && gpBase->mpEngine->GetGui())
        mpBugImage = gpBase->mpEngine->GetGui()->CreateGfxImage(msBugImage, eGuiMaterial_Alpha,
                                                                cColor(1, 1), true);
}

void cKazInstanityEvent_Bugs::OnStart()
{
    cVector2f vOffset(0);
    if (gpBase->mpEngine)
    {
        cVector2f vVirtual;
        KazCalcGuiSetScreenOffset(cVector2f(800, 600), vVirtual, vOffset);
    }
    // The HUD is laid out on 800 by 600, and the offset is what a wider or taller screen adds on
    // each side. An x offset of 100 gives edges at -100 and 900; without an engine they stay at 0
    // and 800.
    const float fLeft = -vOffset.x, fRight = 800 + vOffset.x;
    const float fTop = -vOffset.y, fBottom = 600 + vOffset.y;

    mvBugs.assign((size_t)mlNumOfBugs, cKazInstanityEvent_Bugs_Bug());
    for (cKazInstanityEvent_Bugs_Bug& bug : mvBugs)
    {
        // About 30 percent of the bugs start on the left or right edge, the others on the top or
        // bottom.
        if (cMath::RandRectf(0, 1) > 0.7f)
        {
            bug.mvPos.x = cMath::RandRectl(0, 1) == 1 ? fRight : fLeft;
            bug.mvPos.y = cMath::RandRectf(fTop, fBottom);
        }
        else
        {
            bug.mvPos.x = cMath::RandRectf(fLeft, fRight);
            bug.mvPos.y = cMath::RandRectl(0, 1) == 1 ? fBottom : fTop;
        }
        bug.mfAlpha = 0;
        bug.mfAngle = GetRandomAngle();
        // With no speed there is no heading, so the wandering in Update waits until the pull to
        // the centre has set the bug moving.
        bug.mvVel = cVector2f(0);
        bug.mfSizeMul = cMath::RandRectf(mfMinSizeMul, mfMaxSizeMul);
    }

    mpSoundEntry = nullptr;
    mlSoundEntryId = -1;
    cSoundHandler* pSounds = GetSoundHandler();
    if (!msLoopSound.empty() && pSounds)
    {
        mpSoundEntry = pSounds->PlayGuiStream(msLoopSound, true, mfSoundVolume, cVector3f(0, 0, 1),
                                              eSoundEntryType_Gui);
        if (mpSoundEntry)
        {
            // The id is kept beside the pointer because OnExit needs both to ask whether the entry
            // is still this sound.
            mlSoundEntryId = mpSoundEntry->GetId();
            mpSoundEntry->FadeIn(1, 0.5f);
        }
    }
    mfTimeLeft = mfDuration;
}

void cKazInstanityEvent_Bugs::Update(float afTimeStep)
{
    mfTimeLeft -= afTimeStep;
    // The time is put back to 0 below, and the next step takes it under 0 again, so the fade-out
    // carries on once begun.
    const bool bFading = mfTimeLeft < 0;
    if (bFading)
        mfTimeLeft = 0;

    const cVector2f vCentre(400, 300);
    size_t lGone = 0;
    for (cKazInstanityEvent_Bugs_Bug& bug : mvBugs)
    {
        if (!bFading)
        {
            if (bug.mfAlpha < 1)
            {
                // The rate is drawn anew for each bug and step, so the bugs do not appear in
                // unison.
                bug.mfAlpha += cMath::RandRectf(0.2f, 1) * afTimeStep;
                if (bug.mfAlpha > 1)
                    bug.mfAlpha = 1;
            }
        }
        else
        {
            // A bug already at 0 drops below it again at every step. lGone therefore counts all
            // the faded bugs afresh each time, not just the new ones.
            bug.mfAlpha -= cMath::RandRectf(0.2f, 1) * afTimeStep;
            if (bug.mfAlpha < 0)
            {
                bug.mfAlpha = 0;
                ++lGone;
            }
        }

        float fSpeed = bug.mvVel.Length();
        if (fSpeed > 0.0001f)
        {
            // Steers towards a random point on a circle lying ahead of the bug: the distance keeps
            // it on course, the radius makes it stray. The turn is about the Y axis, so x and z of
            // the result serve as screen x and y.
            const cVector2f vHeading = bug.mvVel / fSpeed;
            const cVector3f vW = cMath::MatrixMul(cMath::MatrixRotateY(GetRandomAngle()),
                                                  cVector3f(mfWanderCircleRadius, 0, 0));
            bug.mvVel += (vHeading * mfWanderCircleDist + cVector2f(vW.x, vW.z)) * afTimeStep;
        }

        cVector2f vToCentre = vCentre - bug.mvPos;
        const float fDist = vToCentre.Length();
        // The pull grows with the distance and is full from 40 units on; at 20 units it is half. A
        // bug exactly on the centre is skipped, as the division needs a distance.
        if (fDist > 0)
            bug.mvVel += (vToCentre / fDist) *
                         (mfSwarmPointMul * std::min(0.025f * fDist, 1.0f) * afTimeStep);

        fSpeed = bug.mvVel.Length();
        // Scaling keeps the direction: a speed of 50 with a limit of 40 is multiplied by 0.8.
        if (fSpeed > mfMaxSpeed && fSpeed > 0)
            bug.mvVel = bug.mvVel * (mfMaxSpeed / fSpeed);
        bug.mvPos += bug.mvVel * afTimeStep;
        // A bug that hardly moves keeps its last angle.
        if (bug.mvVel.Length() > 0.0001f)
            bug.mfAngle = cMath::GetAngleFromPoints2D(cVector2f(0), bug.mvVel);
    }

    // With no bugs the event ends once its time has run out.
    if (bFading && lGone == mvBugs.size())
        mbOver = true;
}

void cKazInstanityEvent_Bugs::OnDraw(float)
{
    cGuiSet* pSet = gpBase->mpGameHudSet;
    if (pSet == nullptr || mpBugImage == nullptr)
        return;
    const cVector2f vImageSize = mpBugImage->GetImageSize();
    for (const cKazInstanityEvent_Bugs_Bug& bug : mvBugs)
        pSet->DrawGfx(mpBugImage, cVector3f(bug.mvPos.x, bug.mvPos.y, 0),
                      vImageSize * bug.mfSizeMul, cColor(1, bug.mfAlpha), eGuiMaterial_LastEnum,
                      bug.mfAngle);
}

void cKazInstanityEvent_Bugs::OnExit()
{
    mvBugs.clear();
    cSoundHandler* pSounds = GetSoundHandler();
    if (mpSoundEntry && pSounds && pSounds->IsValid(mpSoundEntry, mlSoundEntryId))
        mpSoundEntry->FadeOut(0.5f);
    mpSoundEntry = nullptr;
}
