/*
 * Keeps the lids of a chest shut by narrowing the limits of their hinge joints, and springs them
 * open once the price is paid. Setup records each hinge with its loaded maximum angle, then locks
 * the chest. From there control runs from OnInteract through a yes/no message to the callback,
 * OnPricePaid and SetLocked, where both limits are rewritten. SetLocked depends on the recorded
 * angles, so setup has to come before any locking or unlocking that is meant to move a lid.
 * Loading a save first drops records of joints that are gone, then applies the saved lock state
 * and price.
 */
#include "props/Prop_Chest.h"

#include "core/HelpFuncs.h"
#include "core/KazBase.h"
#include "core/ProgressLogHandler.h"
#include "core/WorldCompletion.h"
#include "core/WorldMessages.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJoint.h"
#include "physics/PhysicsJointHinge.h"
#include "player/Player.h"
#include "resources/Resources.h"
#include "resources/ResourceVarsObject.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // How far a held lid may move from its held end: 2 degrees.
    const float kLidPlay = 0.0349066f;

    tWString Text(const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate("Game", asEntry);
    }

    class cChestMessageCallback final : public iKazMessageCallback
    {
    public:
        explicit cChestMessageCallback(cKazProp_Chest* apChest) : mpChest(apChest) {}

        void OnPress(bool abYes) override
        {
            if (abYes)
                mpChest->OnPricePaid();
        }

    private:
        cKazProp_Chest* mpChest;
    };

    // A pausing message; with a callback it asks yes or no.
    void ShowChestMessage(const tWString& asText, iKazMessageCallback* apCallback)
    {
        gpBase->mWorldHooks.mpMessages->StartPauseMessage(asText, apCallback != nullptr,
                                                          apCallback);
    }
} // namespace

// One callback serves every question this chest asks. It only stores the pointer here, so handing
// out this before the constructor has finished does no harm.
cKazProp_Chest::cKazProp_Chest(const tString& asName, int alID, cKazMap* apMap)
    : iKazProp(asName, alID, apMap, eKazPropType_Chest),
      mpMessageCallback(new cChestMessageCallback(this))
{
}

// Deleted as the type it was created with, which is correct whether or not the interface has a
// virtual destructor.
cKazProp_Chest::~cKazProp_Chest()
{
    // The question pauses the map, so the chest outlives any answer to it.
    delete static_cast<cChestMessageCallback*>(mpMessageCallback);
}

//------------------------------------------------------------------
// Interaction

eKazFocusCrosshair cKazProp_Chest::GetFocusCrosshair(iPhysicsBody*, const cVector3f&)
{
    return mbLocked ? eKazFocusCrosshair_Grab : eKazFocusCrosshair_Default;
}

tWString cKazProp_Chest::GetFocusText()
{
    if (!mbLocked)
        return L"";
    return L"Locked. Costs " + cString::ToStringW(mlCoinsNeeded, 0) + L" Thalers to open.";
}

// True means the use was answered with a message, false that an open chest ignored it. Having
// exactly the price is enough: with a price of 5, 4 coins get the plain message and 5 get the
// question. A price of 0 still asks before the lid opens.
bool cKazProp_Chest::OnInteract(iPhysicsBody*, const cVector3f&)
{
    if (!mbLocked)
        return false;
    const int lCoins = gpBase->mpPlayer->GetCoins();
    tWString sText = Text("InteractChest01") + L" " + cString::ToStringW(mlCoinsNeeded, 0) + L" " +
                     Text("InteractChest02") + L"\n";
    sText += Text("InteractChest03") + L" " + cString::ToStringW(lCoins, 0) + L"\n";
    if (lCoins < mlCoinsNeeded)
    {
        sText += Text("InteractChest03_NoCoins") + L"\n";
        ShowChestMessage(sText, nullptr);
    }
    else
    {
        sText += Text("InteractChest03_Question") + L"\n";
        ShowChestMessage(sText, mpMessageCallback);
    }
    return true;
}

// Does not check the balance itself; it relies on OnInteract asking the question only when the
// coins suffice. A price of 30 paid from 50 coins leaves 20.
void cKazProp_Chest::OnPricePaid()
{
    gpBase->mpPlayer->AddCoins(-mlCoinsNeeded);
    SetLocked(false, true);
    ProgLog(eKazProgressLogLevel_Medium, L"Opened chest " + cString::To16Char(GetName()));
    if (mpMap)
        mpMap->AddCompletionAmount(gpBase->mWorldHooks.mpCompletion->GetChestCompletionValue(), 0);
    gpBase->mpHelpFuncs->PlayGuiSoundData("gameplay_open_chest", eSoundEntryType_Gui, 1,
                                          eSoundEntityType_Main, true, nullptr);
}

// Goes straight to SetLocked, so unlocking this way neither logs the opening nor adds to the
// completion amount.
void cKazProp_Chest::OnConnectionStateChange(iKazEntity*, int alState)
{
    SetLocked(alState > 0, true);
}

//------------------------------------------------------------------
// Lids

void cKazProp_Chest::OnSetupAfterLoad(cWorld*)
{
    // Null slots and joints of other types are passed over, so mvJointData can be shorter than
    // mvJoints and its indices do not match.
    for (iPhysicsJoint* pJoint : mvJoints)
    {
        if (pJoint == nullptr || pJoint->GetType() != ePhysicsJointType_Hinge)
            continue;
        auto* pHinge = static_cast<iPhysicsJointHinge*>(pJoint);
        // The maximum has to be read before SetLocked below narrows it, because opening the lid
        // needs the loaded angle again.
        mvJointData.push_back(
            cKazChestJointData{pJoint, pJoint->GetChildBody(), pHinge->GetMaxAngle()});
        pJoint->SetStickyMinLimit(true);
        pJoint->SetStickyMaxLimit(true);
    }
    if (mvJointData.empty())
        Warning("Chest '%s' has no hinge; its lid cannot open\n", GetName().c_str());
    // With mbLocked still at its default of false, this call gets past the early return in
    // SetLocked and sets the limits.
    SetLocked(true, false);
}

// Asking for the state the chest already has changes nothing, so the limits are left as they are
// and the lids get no new push.
void cKazProp_Chest::SetLocked(bool abLocked, bool)
{
    if (abLocked == mbLocked)
        return;
    mbLocked = abLocked;
    for (cKazChestJointData& data : mvJointData)
    {
        auto* pHinge = static_cast<iPhysicsJointHinge*>(data.mpJoint);
        if (abLocked)
        {
            // The minimum drops to 0 before the maximum comes down, so the minimum is not above
            // the maximum in between.
            pHinge->SetMinAngle(0);
            pHinge->SetMaxAngle(kLidPlay);
        }
        else
        {
            // The maximum goes up first for the same reason. A lid loaded with a maximum of 1.5708
            // gets limits of about 1.5359 to 1.5708, which leaves it only the last 2 degrees of
            // its swing.
            pHinge->SetMaxAngle(data.mfMax);
            pHinge->SetMinAngle(data.mfMax - kLidPlay);
        }
        data.mpJoint->SetStickyMinLimit(false);
        data.mpJoint->SetStickyMaxLimit(false);
        if (data.mpBody)
            data.mpBody->AddForce(cVector3f(0, 1, 0));
    }
}

// Null for a joint that is not a recorded hinge. The pointer leads into mvJointData and goes stale
// when that vector grows or loses an entry.
cKazChestJointData* cKazProp_Chest::GetJointDataFromJoint(iPhysicsJoint* apJoint)
{
    for (cKazChestJointData& data : mvJointData)
        if (data.mpJoint == apJoint)
            return &data;
    return nullptr;
}

// A lid on several hinges yields the first one recorded.
cKazChestJointData* cKazProp_Chest::GetJointDataFromBody(iPhysicsBody* apBody)
{
    for (cKazChestJointData& data : mvJointData)
        if (data.mpBody == apBody)
            return &data;
    return nullptr;
}

//------------------------------------------------------------------
// Save data

VYR_SERIALIZE_BEGIN(cKazProp_Chest_SaveData, iKazProp_SaveData)
VYR_SERIALIZE_VAR(mbLocked, eSerializeType_Bool)
VYR_SERIALIZE_VAR(mlCoinsNeeded, eSerializeType_Int32)
VYR_SERIALIZE_END(cKazProp_Chest_SaveData)

iKazEntity_SaveData* cKazProp_Chest::CreateSaveData()
{
    return new cKazProp_Chest_SaveData();
}

void cKazProp_Chest::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SaveToSaveData(apSaveData);
    auto* pData = static_cast<cKazProp_Chest_SaveData*>(apSaveData);
    pData->mbLocked = mbLocked;
    pData->mlCoinsNeeded = mlCoinsNeeded;
}

void cKazProp_Chest::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::LoadFromSaveData(apSaveData);
    // LoadEngineObjects destroys joints that were broken when saved, so their records must go
    // before SetLocked uses the pointers. Walking backwards keeps the indices still to be visited
    // valid after an erase.
    for (size_t i = mvJointData.size(); i-- > 0;)
        if (!HoldsJoint(mvJointData[i].mpJoint))
            mvJointData.erase(mvJointData.begin() + static_cast<long>(i));
    auto* pData = static_cast<cKazProp_Chest_SaveData*>(apSaveData);
    SetLocked(pData->mbLocked, false);
    mlCoinsNeeded = pData->mlCoinsNeeded;
}

// The lock and the price are plain values that LoadFromSaveData restores in full, so nothing is
// added here.
void cKazProp_Chest::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazProp::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------
// Loader

cKazPropLoader_Chest::cKazPropLoader_Chest(const tString& asName) : iKazPropLoader(asName) {}

iKazProp* cKazPropLoader_Chest::CreateProp(const tString& asName, int alID, cKazMap* apMap)
{
    return new cKazProp_Chest(asName, alID, apMap);
}

void cKazPropLoader_Chest::LoadVariables(iKazProp* apProp, cXmlElement*)
{
    auto* pChest = static_cast<cKazProp_Chest*>(apProp);
    const tString& sName = pChest->GetName();
    cKazInteractData_MoveBase& move = pChest->mMoveBaseData;
    move.mfMaxSpeed = ReadFiniteFloat(this, sName, "MoveMaxSpeed", 13.5f);
    move.mfSlowDownFactor = ReadFiniteFloat(this, sName, "MoveSlowDownFactor", 3);
    move.mfSpeedFactor = ReadFiniteFloat(this, sName, "MoveSpeedFactor", 1);
    move.mfThrowImpulse = ReadFiniteFloat(this, sName, "MoveThrowImpulse", 6);
}

void cKazPropLoader_Chest::LoadInstanceVariables(iKazProp* apProp,
                                                 cResourceVarsObject* apInstanceVars)
{
    auto* pChest = static_cast<cKazProp_Chest*>(apProp);
    int lCoins = ReadInt(apInstanceVars, pChest->GetName(), "CoinsNeeded", 0);
    // A negative price would pay the player for opening.
    if (lCoins < 0)
    {
        Warning("Chest '%s' has the negative price %d; it costs nothing\n",
                pChest->GetName().c_str(), lCoins);
        lCoins = 0;
    }
    pChest->mlCoinsNeeded = lCoins;
}
