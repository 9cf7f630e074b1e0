#pragma once
// The player. Its behaviour comes with its own work; for now it
// takes part in the module order, the messages and the shut-down.
#include "core/KazUpdateable.h"
#include "core/InputHandler.h"
#include "physics/CharacterBody.h"

// The damage kind, which picks the damage display.
enum eKazDamageType
{
    eKazDamageType_BloodSplash,
    eKazDamageType_Claws,
    eKazDamageType_Slash,
};

class cKazPlayer : public iKazUpdateable
{
public:
    cKazPlayer();
    ~cKazPlayer() override;

    // What the input dispatch and the progress log call; until the player exists these do
    // nothing and the values stand still.
    float GetHealth() const { return mfHealth; }
    float GetSanity() const { return mfSanity; }
    float GetLampOil() const { return mfLampOil; }
    int GetTinderboxes() const { return mlTinderboxes; }
    int GetCoins() const { return mlCoins; }
    bool IsActive() const { return mbActive; }
    void SetActive(bool abX) { mbActive = abX; }
    bool GetShowCrosshair() const { return mbShowCrosshair; }
    void SetShowCrosshair(bool abX) { mbShowCrosshair = abX; }
    // Whether the current player state lets the inventory and journal open.
    virtual bool AllowPlayerMenus() { return true; }
    // A button pressed while dead: the death wait is cut short.
    virtual void OnDeathButtonPressed() {}

    virtual void Move(vyr::eCharDir aDir, float afMul) { (void)aDir, (void)afMul; }
    virtual void Lean(float afMul) { (void)afMul; }
    virtual void DoAction(eKazPlayerAction aAction, bool abPressed)
    {
        (void)aAction, (void)abPressed;
    }
    virtual void Scroll(float afAmount) { (void)afAmount; }
    virtual void Run(bool abPressed) { (void)abPressed; }
    virtual void Jump(bool abPressed) { (void)abPressed; }
    virtual void Crouch(bool abPressed) { (void)abPressed; }
    virtual void AddYaw(float afAngle) { (void)afAngle; }
    virtual void AddPitch(float afAngle) { (void)afAngle; }
    virtual void GiveSanityDamage(float afAmount) { (void)afAmount; }
    virtual void LowerSanity(float afAmount, bool abUseEffect)
    {
        (void)afAmount, (void)abUseEffect;
    }
    virtual void GiveDamage(float afAmount, int alStrength, eKazDamageType aType, bool abSpinHead,
                            bool abLethal)
    {
        (void)afAmount, (void)alStrength, (void)aType, (void)abSpinHead, (void)abLethal;
    }
    // Sends an engine message to the player's helpers.
    virtual void RunHelperMessage(vyr::eUpdateableMessage aMessage, float afX)
    {
        (void)aMessage, (void)afX;
    }

    float mfHealth = 100;
    float mfSanity = 100;
    float mfLampOil = 0;
    int mlTinderboxes = 0;
    int mlCoins = 0;
    bool mbActive = true;
    bool mbShowCrosshair = true;
};
