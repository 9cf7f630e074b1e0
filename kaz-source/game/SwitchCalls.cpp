// What the interact connections and the switch props call above their own layer.
#include "core/KazBase.h"
#include "hud/CompletionCountHandler.h"
#include "hud/MessageHandler.h"
#include "props/Prop.h"
#include "props/Prop_Chest.h"

using namespace vyr;

//------------------------------------------------------------------
// Chest

class cKazChestMessageCallback final : public iKazMessageCallback
{
public:
    explicit cKazChestMessageCallback(cKazProp_Chest* apChest) : mpChest(apChest) {}

    void OnPress(bool abYes) override
    {
        if (abYes)
            mpChest->OnPricePaid();
    }

private:
    cKazProp_Chest* mpChest;
};

cKazChestMessageCallback* KazCreateChestMessageCallback(cKazProp_Chest* apChest)
{
    return new cKazChestMessageCallback(apChest);
}

void KazDestroyChestMessageCallback(cKazChestMessageCallback* apCallback)
{
    // The question pauses the map, so the chest outlives any answer to it.
    delete apCallback;
}

void KazShowChestMessage(const tWString& asText, cKazChestMessageCallback* apCallback)
{
    if (gpBase && gpBase->mpMessageHandler)
        gpBase->mpMessageHandler->StartPauseMessage(asText, apCallback != nullptr, apCallback);
}

int KazChestCompletionValue()
{
    return gpBase && gpBase->mpCompletionCountHandler
               ? gpBase->mpCompletionCountHandler->mlChestCompletionValue
               : 0;
}
