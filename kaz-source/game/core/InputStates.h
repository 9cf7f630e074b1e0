#pragma once
// The input handler's states, one per screen that reads the keys, and the player actions the
// game, the effects and the messages are told of.
enum eKazInputState
{
    eKazInputState_None,
    eKazInputState_Game,
    eKazInputState_MainMenu,
    eKazInputState_Inventory,
    eKazInputState_Journal,
    eKazInputState_Debug,
    eKazInputState_PreMenu,
    eKazInputState_Credits,
    eKazInputState_DemoEnd,
    eKazInputState_LoadScreen,
    eKazInputState_LastEnum
};

enum eKazPlayerAction
{
    eKazPlayerAction_Interact = 0,
    eKazPlayerAction_Attack = 1,
    eKazPlayerAction_Ignite = 2,
    eKazPlayerAction_Holster = 3,
    eKazPlayerAction_Lantern = 4,
};
