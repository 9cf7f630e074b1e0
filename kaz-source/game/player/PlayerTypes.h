#pragma once
// The numbers the player, its states, its helpers and the props share.

enum eKazPlayerState
{
    eKazPlayerState_Normal,
    eKazPlayerState_HandObject,
    eKazPlayerState_UseItem,
    eKazPlayerState_InteractGrab,
    eKazPlayerState_InteractPush,
    eKazPlayerState_InteractSwingDoor,
    eKazPlayerState_InteractLever,
    eKazPlayerState_InteractWheel,
    eKazPlayerState_InteractSlide,
    eKazPlayerState_Ladder,
    // The count; also "no state".
    eKazPlayerState_LastEnum
};

enum eKazMoveState
{
    eKazMoveState_Normal,
    eKazMoveState_ClimbLedge,
    eKazMoveState_LastEnum
};

// The camera offsets that their owners move on their own; the player sums them every step.
enum eKazHeadPosAdd
{
    eKazHeadPosAdd_Crouch,
    eKazHeadPosAdd_Bob,
    eKazHeadPosAdd_ClimbLedge,
    eKazHeadPosAdd_Lean,
    eKazHeadPosAdd_Death,
    eKazHeadPosAdd_ScreenShake,
    eKazHeadPosAdd_Script,
    eKazHeadPosAdd_Hurt,
    eKazHeadPosAdd_InsanityCollapse,
    eKazHeadPosAdd_LastEnum
};

// The damage kind, which picks the damage display.
enum eKazDamageType
{
    eKazDamageType_BloodSplat,
    eKazDamageType_Claws,
    eKazDamageType_Slash,
    eKazDamageType_LastEnum
};

enum eKazFocusIconStyle
{
    eKazFocusIconStyle_Default,
    eKazFocusIconStyle_Simple,
    eKazFocusIconStyle_LastEnum
};

enum eKazFootSound
{
    eKazFootSound_Step,
    eKazFootSound_Land
};
