#include "input/Input.h"

#include "input/Keyboard.h"
#include "input/LowLevelInput.h"
#include "input/Mouse.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cInput::cInput(iLowLevelInput* apLowLevelInput)
        : iUpdateable("VYR_Input"), mpLowLevelInput(apLowLevelInput), mpMouse(nullptr),
          mpKeyboard(nullptr)
    {
        mpKeyboard = mpLowLevelInput->CreateKeyboard();
        mpMouse = mpLowLevelInput->CreateMouse();
        mlstInputDevices.push_back(mpMouse);
        mlstInputDevices.push_back(mpKeyboard);
    }

    cInput::~cInput()
    {
        Log("Exiting Input Module\n");
        Log("--------------------------------------------------------\n");
        delete mpKeyboard;
        delete mpMouse;
        Log("--------------------------------------------------------\n\n");
    }

    void cInput::Update(float afTimeStep)
    {
        (void)afTimeStep;
        mpLowLevelInput->BeginInputUpdate();
        for (iInputDevice* pDevice : mlstInputDevices)
            pDevice->Update();
        mpLowLevelInput->EndInputUpdate();
    }
} // namespace vyr
