#pragma once
// The player's helpers: small modules that only the player drives, never an update container.
// Each gets its behaviour with its own work; until then each keeps just what the player asks
// of it, so the player's message order and calls are in place.
#include "core/KazUpdateable.h"
#include "graphics/Color.h"
#include "gui/GuiTypes.h"
#include "player/PlayerTypes.h"

namespace vyr
{
    class cRendererCallbackFunctions;
}

class cKazPlayer;

class iKazPlayerHelper : public iKazUpdateable
{
public:
    iKazPlayerHelper(cKazPlayer* apPlayer, const vyr::tString& asName)
        : iKazUpdateable(asName), mpPlayer(apPlayer)
    {
    }

    virtual void RenderSolid(vyr::cRendererCallbackFunctions* apFunctions) { (void)apFunctions; }
    virtual void RenderTrans(vyr::cRendererCallbackFunctions* apFunctions) { (void)apFunctions; }

protected:
    cKazPlayer* mpPlayer;
};

class cKazPlayerHudEffect : public iKazPlayerHelper
{
public:
    explicit cKazPlayerHudEffect(cKazPlayer* apPlayer)
        : iKazPlayerHelper(apPlayer, "KazPlayerHudEffect")
    {
    }
    void Reset() override
    {
        mlSplashes = 0;
        mbFlashActive = false;
    }
    void AddDamageSplash(eKazDamageType aType)
    {
        (void)aType;
        mlSplashes += 2;
    }
    void Flash(const vyr::cColor& aColor, vyr::eGuiMaterial aMaterial, float afInTime,
               float afOutTime)
    {
        (void)aColor, (void)aMaterial, (void)afInTime, (void)afOutTime;
        mbFlashActive = true;
    }

    int mlSplashes = 0;
    bool mbFlashActive = false;
};

class cKazPlayerLightLevel : public iKazPlayerHelper
{
public:
    explicit cKazPlayerLightLevel(cKazPlayer* apPlayer)
        : iKazPlayerHelper(apPlayer, "KazPlayerLightLevel")
    {
    }
};

class cKazPlayerInDarkness : public iKazPlayerHelper
{
public:
    explicit cKazPlayerInDarkness(cKazPlayer* apPlayer)
        : iKazPlayerHelper(apPlayer, "KazPlayerInDarkness")
    {
    }
};

class cKazPlayerLean : public iKazPlayerHelper
{
public:
    explicit cKazPlayerLean(cKazPlayer* apPlayer) : iKazPlayerHelper(apPlayer, "KazPlayerLean") {}
    void AddLean(float afMul) { mfLastLean = afMul; }

    float mfLastLean = 0;
};

class cKazPlayerDeath : public iKazPlayerHelper
{
public:
    explicit cKazPlayerDeath(cKazPlayer* apPlayer) : iKazPlayerHelper(apPlayer, "PlayerDeath") {}
    void Reset() override { mbActive = false; }
    void Start()
    {
        mbActive = true;
        ++mlStarts;
    }
    bool IsActive() const { return mbActive; }

    bool mbActive = false;
    int mlStarts = 0;
};

class cKazPlayerHands : public iKazPlayerHelper
{
public:
    explicit cKazPlayerHands(cKazPlayer* apPlayer) : iKazPlayerHelper(apPlayer, "KazPlayerHands") {}
    // The hand object shown by name; empty for none.
    void SetCurrentHandObject(const vyr::tString& asName) { msCurrentHandObject = asName; }
    void DoAction(bool abPressed) { (void)abPressed; }

    vyr::tString msCurrentHandObject;
};

class cKazPlayerLantern : public iKazPlayerHelper
{
public:
    explicit cKazPlayerLantern(cKazPlayer* apPlayer)
        : iKazPlayerHelper(apPlayer, "KazPlayerLantern")
    {
    }
    void Reset() override { mbActive = false; }
    void SetActive(bool abX, bool abUseEffects, bool abCheckForOil, bool abCheckIfAllowed)
    {
        (void)abUseEffects, (void)abCheckForOil, (void)abCheckIfAllowed;
        mbActive = abX;
    }
    bool IsActive() const { return mbActive; }

    bool mbActive = false;
};

class cKazPlayerSanity : public iKazPlayerHelper
{
public:
    explicit cKazPlayerSanity(cKazPlayer* apPlayer) : iKazPlayerHelper(apPlayer, "KazPlayerSanity")
    {
    }
    void OnLoseSanity() { ++mlLosses; }
    void StartHit() { ++mlHits; }

    int mlLosses = 0;
    int mlHits = 0;
};

class cKazPlayerLookAt : public iKazPlayerHelper
{
public:
    explicit cKazPlayerLookAt(cKazPlayer* apPlayer) : iKazPlayerHelper(apPlayer, "KazPlayerLookAt")
    {
    }
};

class cKazPlayerFlashback : public iKazPlayerHelper
{
public:
    explicit cKazPlayerFlashback(cKazPlayer* apPlayer)
        : iKazPlayerHelper(apPlayer, "KazPlayerFlashback")
    {
    }
};

class cKazPlayerHurt : public iKazPlayerHelper
{
public:
    explicit cKazPlayerHurt(cKazPlayer* apPlayer) : iKazPlayerHelper(apPlayer, "KazPlayerHurt") {}
};

class cKazPlayerSpawnPS : public iKazPlayerHelper
{
public:
    explicit cKazPlayerSpawnPS(cKazPlayer* apPlayer)
        : iKazPlayerHelper(apPlayer, "KazPlayerSpawnPS")
    {
    }
    bool IsActive() const { return mbActive; }
    void Respawn() {}

    bool mbActive = false;
};

class cKazPlayerCamDirEffects : public iKazPlayerHelper
{
public:
    explicit cKazPlayerCamDirEffects(cKazPlayer* apPlayer)
        : iKazPlayerHelper(apPlayer, "KazPlayerCamDirEffects")
    {
    }
    // The look input as it reaches the camera.
    float AddAndGetYawAdd(float afAdd) { return afAdd; }
    float AddAndGetPitchAdd(float afAdd) { return afAdd; }
};

class cKazPlayerInsanityCollapse : public iKazPlayerHelper
{
public:
    explicit cKazPlayerInsanityCollapse(cKazPlayer* apPlayer)
        : iKazPlayerHelper(apPlayer, "KazPlayerInsanityCollapse")
    {
    }
    void Reset() override { mbActive = false; }
    void Start()
    {
        mbActive = true;
        ++mlStarts;
    }
    bool IsActive() const { return mbActive; }

    bool mbActive = false;
    int mlStarts = 0;
};
