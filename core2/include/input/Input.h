#pragma once
// The input module: owns the keyboard and the mouse and brings them up to date every logic
// step, first of all global updates.
#include <list>

#include "engine/Updateable.h"

namespace vyr
{
    class iLowLevelInput;
    class iInputDevice;
    class iKeyboard;
    class iMouse;

    class cInput : public iUpdateable
    {
    public:
        // The back end is not owned; the engine setup deletes it after this module.
        explicit cInput(iLowLevelInput* apLowLevelInput);
        ~cInput() override;

        cInput(const cInput&) = delete;
        cInput& operator=(const cInput&) = delete;

        // Gathers the events, updates the mouse, then the keyboard, and drops the events.
        void Update(float afTimeStep) override;

        iKeyboard* GetKeyboard() const { return mpKeyboard; }
        iMouse* GetMouse() const { return mpMouse; }
        iLowLevelInput* GetLowLevel() const { return mpLowLevelInput; }

    private:
        std::list<iInputDevice*> mlstInputDevices;
        iLowLevelInput* mpLowLevelInput;
        iMouse* mpMouse;
        iKeyboard* mpKeyboard;
    };
} // namespace vyr
