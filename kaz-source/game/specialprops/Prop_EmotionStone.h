#pragma once
// A stone that, touched by the player, starts the emotion flash with its own text and sound,
// every time. Its focus text is a language text of its own.
#include "props/Prop.h"
#include "props/PropLoader.h"
#include "props/PropSaveData.h"

class cKazProp_EmotionStone_SaveData : public iKazProp_SaveData
{
    VYR_SERIALIZE_CLASS(cKazProp_EmotionStone_SaveData)

    vyr::tString msDescCat;
    vyr::tString msDescEntry;
    vyr::tString msTextCat;
    vyr::tString msTextEntry;
    vyr::tString msSound;
};

class cKazProp_EmotionStone : public iKazProp
{
    friend class cKazPropLoader_EmotionStone;

public:
    cKazProp_EmotionStone(const vyr::tString& asName, int alID, cKazMap* apMap);

    bool CanInteract(vyr::iPhysicsBody*) override { return true; }
    bool OnInteract(vyr::iPhysicsBody* apBody, const vyr::cVector3f& avPos) override;
    eKazFocusCrosshair GetFocusCrosshair(vyr::iPhysicsBody*, const vyr::cVector3f&) override
    {
        return eKazFocusCrosshair_Grab;
    }
    // Empty unless both the category and the entry are set.
    vyr::tWString GetFocusText() override;
    iKazEntity_SaveData* CreateSaveData() override;
    void SaveToSaveData(iKazEntity_SaveData* apSaveData) override;
    void LoadFromSaveData(iKazEntity_SaveData* apSaveData) override;
    void SetupSaveData(iKazEntity_SaveData* apSaveData) override;
    void OnConnectionStateChange(iKazEntity*, int) override {}
    void OnResetProperties() override {}
    void OnSetupAfterLoad(vyr::cWorld*) override {}
    void UpdatePropSpecific(float) override {}

    vyr::tString msDescCat;
    vyr::tString msDescEntry;
    vyr::tString msTextCat;
    vyr::tString msTextEntry;
    vyr::tString msSound;
};

// Left unregistered by the game; its entity type name is "EmotionStone".
class cKazPropLoader_EmotionStone : public iKazPropLoader
{
public:
    explicit cKazPropLoader_EmotionStone(const vyr::tString& asName);

protected:
    iKazProp* CreateProp(const vyr::tString& asName, int alID, cKazMap* apMap) override;
    void LoadVariables(iKazProp*, vyr::cXmlElement*) override {}
    // A stone without its flash text says so in the log; it still flashes.
    void LoadInstanceVariables(iKazProp* apProp, vyr::cResourceVarsObject* apInstanceVars) override;
};
