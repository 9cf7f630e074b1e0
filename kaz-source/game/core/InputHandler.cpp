#include "core/InputHandler.h"

cKazInputHandler::cKazInputHandler() : iKazUpdateable("KazInputHandler") {}

cKazInputHandler::~cKazInputHandler() {}

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/LowLevelInput.h"

using namespace vyr;

void cKazInputHandler::Update(float afTimeStep)
{
    (void)afTimeStep;
    cInput* pInput = gpBase->mpEngine->GetInput();
    if (pInput->GetKeyboard()->KeyIsDown(eKey_Escape) || pInput->GetLowLevel()->GetQuitRequested())
        gpBase->mpEngine->Exit();
}
