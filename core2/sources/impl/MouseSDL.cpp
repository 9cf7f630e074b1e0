/*
 * Turns the SDL events of a step into mouse state: absolute position, relative motion, buttons,
 * and a wheel that acts as two buttons. Update reads the event list held by the low-level input
 * object, so that list has to be filled first. Button changes pass through one queue per button
 * and come out one per Update, so a press and release arriving together are still seen as two
 * states. The getters report what the last Update left.
 */
#include "impl/MouseSDL.h"

#include <SDL.h>

#include "impl/LowLevelInputSDL.h"

namespace vyr
{
    namespace
    {
        // More changes than this waiting means the steps are far slower than the clicks:
        // whole clicks are dropped from the oldest on, and the latest state still comes.
        const size_t kMaxPending = 8;
    } // namespace

    cMouseSDL::cMouseSDL(cLowLevelInputSDL* apLowLevelInputSDL)
        : iMouse("SDL Portable Mouse"), mbFirstTime(true), mvMouseAbsPos(0, 0), mvMouseRelPos(0, 0),
          mpLowLevelInputSDL(apLowLevelInputSDL), mbWheelUpMoved(false), mbWheelDownMoved(false)
    {
        for (bool& bDown : mvMButtonArray)
            bDown = false;
    }

    void cMouseSDL::Update()
    {
        if (mbFirstTime)
        {
            // Motion from before the game started is not reported.
            iLowLevelInputSDLSource* pSource = mpLowLevelInputSDL->GetSource();
            pSource->PumpEvents();
            for (int i = 0; i < 10; ++i)
                pSource->GetRelativeMouseState();
            mbFirstTime = false;
        }

        // A wheel move lasts one step: without a new wheel event the next Update reports it as up
        // again.
        mbWheelUpMoved = false;
        mbWheelDownMoved = false;
        for (const SDL_Event& sdlEvent : mpLowLevelInputSDL->mlstEvents)
        {
            if (sdlEvent.type == SDL_MOUSEMOTION)
            {
                mvMouseAbsPos = cVector2l(sdlEvent.motion.x, sdlEvent.motion.y);
            }
            else if (sdlEvent.type == SDL_MOUSEBUTTONDOWN || sdlEvent.type == SDL_MOUSEBUTTONUP)
            {
                bool bDown = sdlEvent.type == SDL_MOUSEBUTTONDOWN;
                int lButton = sdlEvent.button.button;
                if (lButton < 1 || lButton > 5)
                    continue;
                if (lButton == SDL_BUTTON_WHEELUP || lButton == SDL_BUTTON_WHEELDOWN)
                {
                    if (bDown && lButton == SDL_BUTTON_WHEELUP)
                        mbWheelUpMoved = true;
                    if (bDown && lButton == SDL_BUTTON_WHEELDOWN)
                        mbWheelDownMoved = true;
                    continue;
                }
                std::deque<bool>& vPending = mvPending[lButton - 1];
                // Compared with the newest queued state, not the one shown, so the queue strictly
                // alternates between down and up.
                const bool bLast = vPending.empty() ? mvMButtonArray[lButton - 1] : vPending.back();
                if (bDown == bLast)
                    continue;
                vPending.push_back(bDown);
                // A ninth change drops the oldest two and leaves seven. Removing a pair keeps the
                // alternation, so the front still differs from the state shown.
                if (vPending.size() > kMaxPending)
                    vPending.erase(vPending.begin(), vPending.begin() + 2);
            }
        }
        for (int i = 0; i < eMouseButton_LastEnum; ++i)
        {
            if (mvPending[i].empty())
                continue;
            mvMButtonArray[i] = mvPending[i].front();
            mvPending[i].pop_front();
        }
        mvMButtonArray[eMouseButton_WheelDown] = mbWheelDownMoved;
        mvMButtonArray[eMouseButton_WheelUp] = mbWheelUpMoved;

        // Replaces the last value: motion nobody read in its step is lost.
        mvMouseRelPos = mpLowLevelInputSDL->GetSource()->GetRelativeMouseState();
    }

    bool cMouseSDL::ButtonIsDown(eMouseButton aButton)
    {
        // The unsigned cast turns a negative value into a huge one, so one comparison covers both
        // ends.
        if ((unsigned)aButton >= (unsigned)eMouseButton_LastEnum)
            return false;
        return mvMButtonArray[aButton];
    }

    cVector2l cMouseSDL::GetRelPosition()
    {
        cVector2l vPos = mvMouseRelPos;
        // Reading uses the motion up: a second call before the next Update gives zero.
        mvMouseRelPos = cVector2l(0, 0);
        return vPos;
    }
} // namespace vyr
