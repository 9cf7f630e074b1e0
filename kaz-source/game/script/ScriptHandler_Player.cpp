// cKazScriptHandler: the player's script functions: activity and state, meters, damage, camera
// fades, head position, look-at, speed multipliers, the lantern and the death screen. They belong
// to the script handler's table (positions 66 to 102, 104 and 105).
#include "core/KazBase.h"
#include "map/AreaNodes.h"
#include "map/Entity.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "player/MoveState_Normal.h"
#include "player/Player.h"
#include "player/PlayerHelpers.h"
#include "player/PlayerViewHelpers.h"
#include "scene/MeshEntity.h"
#include "script/ScriptFuncTable.h"
#include "script/ScriptHandler.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    cKazPlayer* Player()
    {
        return gpBase->mpPlayer;
    }

    cKazMap* CurrentMap()
    {
        return gpBase->mpMapHandler->GetCurrentMap();
    }

    // The sanity boost amounts by the sanity's quarter: below 25, 50, 75 and the rest.
    float BoostAmount(float afSanity, const float (&avBelow)[3], float afTop, bool abToLevel)
    {
        // The limits are tested from the lowest up and exclude their own value, so a sanity of
        // exactly 25 falls into the second quarter. With abToLevel the table holds target levels
        // and the difference is returned: a sanity of 30 with a target of 90 gives 60. Without it
        // the table holds the amounts themselves. From 75 upwards afTop is returned as it is in
        // both modes.
        const float vLimits[3] = {25, 50, 75};
        for (int i = 0; i < 3; ++i)
            if (afSanity < vLimits[i])
                return abToLevel ? avBelow[i] - afSanity : avBelow[i];
        return afTop;
    }
} // namespace

void cKazScriptHandler::SetPlayerActive(bool abActive)
{
    Player()->SetActive(abActive);
}

void cKazScriptHandler::ChangePlayerStateToNormal()
{
    Player()->ChangeState(eKazPlayerState_Normal);
}

void cKazScriptHandler::SetPlayerCrouching(bool abCrouch)
{
    // Crouching is handled by the normal move state, so that state is made current before its data
    // is told to crouch. The switch happens for false as well, so making the player stand up also
    // ends another move state.
    Player()->ChangeMoveState(eKazMoveState_Normal);
    static_cast<cKazMoveState_Normal*>(Player()->GetMoveStateData(eKazMoveState_Normal))
        ->SetCrouch(abCrouch);
}

void cKazScriptHandler::AddPlayerBodyForce(float afX, float afY, float afZ, bool abUseLocalCoords)
{
    iCharacterBody* pBody = Player()->GetCharacterBody();
    // Without a character body there is nothing to push, and the force is dropped.
    if (pBody == nullptr)
        return;
    // In local coordinates the three numbers are weights for the body's right, up and forward
    // directions, so (0, 0, 100) pushes the player the way the body faces. Otherwise they are used
    // as a world vector, whatever the facing.
    if (abUseLocalCoords)
        pBody->AddForce(pBody->GetRight() * afX + pBody->GetUp() * afY + pBody->GetForward() * afZ);
    else
        pBody->AddForce(cVector3f(afX, afY, afZ));
}

void cKazScriptHandler::ShowPlayerCrossHairIcons(bool abX)
{
    Player()->mbScriptShowFocusIconAndCrossHair = abX;
}

void cKazScriptHandler::SetPlayerSanity(float afSanity)
{
    Player()->SetSanity(afSanity);
}

void cKazScriptHandler::AddPlayerSanity(float afSanity)
{
    Player()->AddSanity(afSanity, true);
}

float cKazScriptHandler::GetPlayerSanity()
{
    return Player()->GetSanity();
}

void cKazScriptHandler::SetPlayerHealth(float afHealth)
{
    Player()->SetHealth(afHealth);
}

void cKazScriptHandler::AddPlayerHealth(float afHealth)
{
    Player()->AddHealth(afHealth);
}

float cKazScriptHandler::GetPlayerHealth()
{
    return Player()->GetHealth();
}

void cKazScriptHandler::SetPlayerLampOil(float afOil)
{
    Player()->SetLampOil(afOil);
}

void cKazScriptHandler::AddPlayerLampOil(float afOil)
{
    Player()->AddLampOil(afOil);
}

float cKazScriptHandler::GetPlayerLampOil()
{
    return Player()->GetLampOil();
}

// The length covers all three axes, so a player who falls straight down has a speed too. Without a
// body the result is 0.
float cKazScriptHandler::GetPlayerSpeed()
{
    iCharacterBody* pBody = Player()->GetCharacterBody();
    return pBody ? pBody->GetVelocity(1.0f / 60.0f).Length() : 0;
}

float cKazScriptHandler::GetPlayerYSpeed()
{
    iCharacterBody* pBody = Player()->GetCharacterBody();
    // Keeps the sign, unlike GetPlayerSpeed, so a script can tell the two vertical directions
    // apart.
    return pBody ? pBody->GetVelocity(1.0f / 60.0f).y : 0;
}

void cKazScriptHandler::SetSanityDrainDisabled(bool abX)
{
    Player()->mbSanityDrainDisabled = abX;
}

// Raises the sanity to a level that depends on where it stands: from 10 it goes up by 90 to 100,
// from 30 by 60 to 90, and from 60 by 20 to 80. At 75 or more it adds a flat 5.
void cKazScriptHandler::GiveSanityBoost()
{
    const float vLevels[3] = {100, 90, 80};
    Player()->AddSanity(BoostAmount(Player()->GetSanity(), vLevels, 5, true), true);
}

// Adds a fixed amount where GiveSanityBoost fills up to a level: a sanity of 10 gets 20, one of 30
// gets 15, one of 60 gets 10, and from 75 on it is 5.
void cKazScriptHandler::GiveSanityBoostSmall()
{
    const float vAmounts[3] = {20, 15, 10};
    Player()->AddSanity(BoostAmount(Player()->GetSanity(), vAmounts, 5, false), true);
}

void cKazScriptHandler::GiveSanityDamage(float afAmount, bool abUseEffect)
{
    // The two branches are alternatives, so the amount is taken through one path only: the
    // player's own damage function with the effect, or a plain lowering without it.
    if (abUseEffect)
        Player()->GiveSanityDamage(afAmount);
    else
        Player()->LowerSanity(afAmount, false);
}

void cKazScriptHandler::GivePlayerDamage(float afAmount, const tString& asType, bool abSpinHead,
                                         bool abLethal)
{
    // The type is compared in lower case, so scripts may write "Claws" or "claws". Other text
    // keeps the blood splat set as the default below.
    const tString sType = cString::ToLowerCase(asType);
    eKazDamageType type = eKazDamageType_BloodSplat;
    if (sType == "claws")
        type = eKazDamageType_Claws;
    else if (sType == "slash")
        type = eKazDamageType_Slash;
    Player()->GiveDamage(afAmount, 1, type, abSpinHead, abLethal);
}

void cKazScriptHandler::FadePlayerFOVMulTo(float afX, float afSpeed)
{
    Player()->FadeFOVMulTo(afX, afSpeed);
}

void cKazScriptHandler::FadePlayerAspectMulTo(float afX, float afSpeed)
{
    Player()->FadeAspectMulTo(afX, afSpeed);
}

void cKazScriptHandler::FadePlayerRollTo(float afX, float afSpeedMul, float afMaxSpeed)
{
    // Scripts give the angle and the top speed in degrees, while the player works in radians: 90
    // becomes about 1.57. The speed multiplier is a plain factor and isn't converted.
    Player()->FadeRollTo(cMath::ToRad(afX), afSpeedMul, cMath::ToRad(afMaxSpeed));
}

void cKazScriptHandler::MovePlayerHeadPos(float afX, float afY, float afZ, float afSpeed,
                                          float afSlowDownDist)
{
    // The offset goes into the slot reserved for scripts, which keeps it apart from head offsets
    // that are stored under other slots.
    Player()->MoveHeadPosAdd(eKazHeadPosAdd_Script, cVector3f(afX, afY, afZ), afSpeed,
                             afSlowDownDist);
}

// Turns the player's view towards an entity. The target is a point worked out once, at the call,
// so an entity that moves afterwards isn't followed unless the script calls again.
void cKazScriptHandler::StartPlayerLookAt(const tString& asEntityName, float afSpeedMul,
                                          float afMaxSpeed, const tString& asAtTargetCallback)
{
    // The last enum value with -1 stands for any type, so areas, props and others can all be
    // looked at. GetEntity has already reported a failure, so the return below needs no message.
    iKazEntity* pEntity = GetEntity(asEntityName, eKazEntityType_LastEnum, -1);
    if (pEntity == nullptr)
        return;
    cVector3f vTarget(0, 0, 0);
    // The first physics body is preferred. If there is none, or the slot is null, the centre of
    // the mesh's bounding volume serves instead.
    if (pEntity->GetBodyNum() > 0 && pEntity->GetBody(0))
    {
        vTarget = pEntity->GetBody(0)->GetWorldPosition();
    }
    else if (pEntity->GetMeshEntity())
    {
        vTarget = pEntity->GetMeshEntity()->GetBoundingVolume()->GetWorldCenter();
    }
    else
    {
        // An entity with neither has no point to look at. Returning here leaves an earlier look-at
        // as it was.
        Error("Entity %s does not have body or mesh entity! Cannot make player look at it!",
              asEntityName.c_str());
        return;
    }
    // The target is set before the look-at is switched on, so it never starts out with the point
    // of an earlier call.
    Player()->GetLookAt()->SetTarget(vTarget, afSpeedMul, afMaxSpeed, asAtTargetCallback);
    Player()->GetLookAt()->SetActive(true);
}

void cKazScriptHandler::StopPlayerLookAt()
{
    // Only switches the look-at off. StartPlayerLookAt sets a new target each time, so the old one
    // needn't be cleared.
    Player()->GetLookAt()->SetActive(false);
}

void cKazScriptHandler::SetPlayerMoveSpeedMul(float afMul)
{
    // The value replaces the previous one and isn't multiplied into it: two calls with 0.5 leave
    // 0.5, not 0.25. The run and look multipliers below work the same way.
    Player()->mfScriptMoveSpeedMul = afMul;
}

void cKazScriptHandler::SetPlayerRunSpeedMul(float afMul)
{
    Player()->mfScriptRunSpeedMul = afMul;
}

void cKazScriptHandler::SetPlayerLookSpeedMul(float afMul)
{
    Player()->mfLookSpeedMul = afMul;
}

void cKazScriptHandler::SetPlayerJumpDisabled(bool abX)
{
    Player()->mbJumpDisabled = abX;
}

void cKazScriptHandler::SetPlayerCrouchDisabled(bool abX)
{
    Player()->mbCrouchDisabled = abX;
}

// Moves the player to a named start position of the current map. The player is touched only after
// both the map and the node were found, so a wrong name leaves the player in place.
void cKazScriptHandler::TeleportPlayer(const tString& asStartPosName)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
    {
        Warning("TeleportPlayer '%s': no map is current, the player stays.\n",
                asStartPosName.c_str());
        return;
    }
    cKazNode_PlayerStart* pNode = pMap->GetPlayerStart(asStartPosName);
    if (pNode == nullptr)
    {
        Error("Start pos '%s' could not be found!\n", asStartPosName.c_str());
        return;
    }
    Player()->PlaceAtStartNode(pNode);
}

void cKazScriptHandler::SetLanternActive(bool abX, bool abUseEffects)
{
    Player()->GetLantern()->SetActive(abX, abUseEffects, true, true);
}

bool cKazScriptHandler::GetLanternActive()
{
    return Player()->GetLantern()->IsActive();
}

void cKazScriptHandler::SetLanternDisabled(bool abX)
{
    Player()->GetLantern()->SetDisabled(abX);
}

// Sets the function name that goes with lighting the lantern. It is stored in the map and not in
// the lantern, so it belongs to the map that is current now, and a second call replaces the first.
void cKazScriptHandler::SetLanternLitCallback(const tString& asCallback)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
    {
        Warning("SetLanternLitCallback '%s': no map is current, nothing is kept.\n",
                asCallback.c_str());
        return;
    }
    pMap->msLanternLitCallback = asCallback;
}

void cKazScriptHandler::SetDeathHint(const tString& asTextCategory, const tString& asTextEntry)
{
    // Passes the category and entry on untranslated, unlike SetMessage, which hands over the
    // finished text.
    Player()->GetDeath()->SetHint(asTextCategory, asTextEntry);
}

void cKazScriptHandler::DisableDeathStartSound()
{
    // The script function takes no argument and can only switch the sound off; calling it again
    // changes nothing.
    Player()->GetDeath()->mbDisableStartSound = true;
}

// Binds the player's script functions by number. Each entry pairs a declaration in the script
// language with a member function, and the two must agree in the order and type of their
// parameters: a "string &in" stands for a const tString&, and numbers and bools go by value. If a
// member's parameters change, its declaration here has to change with it.
void KazAddScriptFuncs_Player(cKazScriptFuncTable& aTable)
{
    typedef cKazScriptHandler H;
    aTable.Add(66, "void SetPlayerActive(bool abActive)", &H::SetPlayerActive);
    aTable.Add(67, "void ChangePlayerStateToNormal()", &H::ChangePlayerStateToNormal);
    aTable.Add(68, "void SetPlayerCrouching(bool abCrouch)", &H::SetPlayerCrouching);
    aTable.Add(69,
               "void AddPlayerBodyForce(float afX, float afY, float afZ, bool abUseLocalCoords)",
               &H::AddPlayerBodyForce);
    aTable.Add(70, "void ShowPlayerCrossHairIcons(bool abX)", &H::ShowPlayerCrossHairIcons);
    aTable.Add(71, "void SetPlayerSanity(float afSanity)", &H::SetPlayerSanity);
    aTable.Add(72, "void AddPlayerSanity(float afSanity)", &H::AddPlayerSanity);
    aTable.Add(73, "float GetPlayerSanity()", &H::GetPlayerSanity);
    aTable.Add(74, "void SetPlayerHealth(float afHealth)", &H::SetPlayerHealth);
    aTable.Add(75, "void AddPlayerHealth(float afHealth)", &H::AddPlayerHealth);
    aTable.Add(76, "float GetPlayerHealth()", &H::GetPlayerHealth);
    aTable.Add(77, "void SetPlayerLampOil(float afOil)", &H::SetPlayerLampOil);
    aTable.Add(78, "void AddPlayerLampOil(float afOil)", &H::AddPlayerLampOil);
    aTable.Add(79, "float GetPlayerLampOil()", &H::GetPlayerLampOil);
    aTable.Add(80, "float GetPlayerSpeed()", &H::GetPlayerSpeed);
    aTable.Add(81, "float GetPlayerYSpeed()", &H::GetPlayerYSpeed);
    aTable.Add(82, "void SetSanityDrainDisabled(bool abX)", &H::SetSanityDrainDisabled);
    aTable.Add(83, "void GiveSanityBoost()", &H::GiveSanityBoost);
    aTable.Add(84, "void GiveSanityBoostSmall()", &H::GiveSanityBoostSmall);
    aTable.Add(85, "void GiveSanityDamage(float afAmount, bool abUseEffect)", &H::GiveSanityDamage);
    aTable.Add(86,
               "void GivePlayerDamage(float afAmount, string &in asType, bool abSpinHead, bool "
               "abLethal)",
               &H::GivePlayerDamage);
    aTable.Add(87, "void FadePlayerFOVMulTo(float afX, float afSpeed)", &H::FadePlayerFOVMulTo);
    aTable.Add(88, "void FadePlayerAspectMulTo(float afX, float afSpeed)",
               &H::FadePlayerAspectMulTo);
    aTable.Add(89, "void FadePlayerRollTo(float afX, float afSpeedMul, float afMaxSpeed)",
               &H::FadePlayerRollTo);
    aTable.Add(90,
               "void MovePlayerHeadPos(float afX, float afY, float afZ, float afSpeed, float "
               "afSlowDownDist)",
               &H::MovePlayerHeadPos);
    aTable.Add(91,
               "void StartPlayerLookAt(string &in asEntityName, float afSpeedMul, float "
               "afMaxSpeed,string &in asAtTargetCallback)",
               &H::StartPlayerLookAt);
    aTable.Add(92, "void StopPlayerLookAt()", &H::StopPlayerLookAt);
    aTable.Add(93, "void SetPlayerMoveSpeedMul(float afMul)", &H::SetPlayerMoveSpeedMul);
    aTable.Add(94, "void SetPlayerRunSpeedMul(float afMul)", &H::SetPlayerRunSpeedMul);
    aTable.Add(95, "void SetPlayerLookSpeedMul(float afMul)", &H::SetPlayerLookSpeedMul);
    aTable.Add(96, "void SetPlayerJumpDisabled(bool abX)", &H::SetPlayerJumpDisabled);
    aTable.Add(97, "void SetPlayerCrouchDisabled(bool abX)", &H::SetPlayerCrouchDisabled);
    aTable.Add(98, "void TeleportPlayer(string &in asStartPosName)", &H::TeleportPlayer);
    aTable.Add(99, "void SetLanternActive(bool abX, bool abUseEffects)", &H::SetLanternActive);
    aTable.Add(100, "bool GetLanternActive()", &H::GetLanternActive);
    aTable.Add(101, "void SetLanternDisabled(bool abX)", &H::SetLanternDisabled);
    aTable.Add(102, "void SetLanternLitCallback(string &in asCallback)", &H::SetLanternLitCallback);
    // Number 103 is left out because SetMessage has it, registered with the journal's functions.
    aTable.Add(104, "void SetDeathHint(string &in asTextCategory, string &in asTextEntry)",
               &H::SetDeathHint);
    aTable.Add(105, "void DisableDeathStartSound()", &H::DisableDeathStartSound);
}
