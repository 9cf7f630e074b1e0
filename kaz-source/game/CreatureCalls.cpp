// What the emotion stone asks of the HUD; the special props may not include it.
#include "core/KazBase.h"
#include "hud/EffectHandler.h"
#include "hud/Effect_EmotionFlash.h"
#include "specialprops/CreatureCalls.h"

using namespace vyr;

void KazCreatureStartEmotionFlash(const tString& asTextCat, const tString& asTextEntry,
                                  const tString& asSound)
{
    if (gpBase == nullptr || gpBase->mpEffectHandler == nullptr ||
        gpBase->mpEffectHandler->GetEmotionFlash() == nullptr)
        return;
    gpBase->mpEffectHandler->GetEmotionFlash()->Start(asTextCat, asTextEntry, asSound);
}
