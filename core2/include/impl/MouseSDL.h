#pragma once
// The mouse over SDL 1.2 events. A wheel step counts as a press of its wheel button for
// exactly the step in which it arrived. Another button changes at most once a step: a click
// whose press and release come in one batch is held for that step and let go in the next, so
// a quick click on a slow frame still reaches whoever polls the button.
#include <deque>

#include "input/Mouse.h"

namespace vyr
{
    class cLowLevelInputSDL;

    class cMouseSDL : public iMouse
    {
    public:
        explicit cMouseSDL(cLowLevelInputSDL* apLowLevelInputSDL);

        void Update() override;

        bool ButtonIsDown(eMouseButton aButton) override;
        cVector2l GetAbsPosition() override { return mvMouseAbsPos; }
        cVector2l GetRelPosition() override;

    private:
        bool mbFirstTime;
        cVector2l mvMouseAbsPos;
        cVector2l mvMouseRelPos;
        bool mvMButtonArray[eMouseButton_LastEnum];
        cLowLevelInputSDL* mpLowLevelInputSDL;
        bool mbWheelUpMoved;
        bool mbWheelDownMoved;
        // States still to come, one a step, oldest first.
        std::deque<bool> mvPending[eMouseButton_LastEnum];
    };
} // namespace vyr
