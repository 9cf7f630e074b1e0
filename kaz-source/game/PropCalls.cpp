// What the props call above their own layer.
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "hud/HintHandler.h"
#include "props/Prop_Object.h"
#include "resources/Resources.h"

using namespace vyr;

// The hint's name and its text entry are separate here, so several hints can share one text;
// KazHelperShowHint uses one name for both.
void KazShowObjectHint(const tString& asHint, const tString& asEntry)
{
    if (gpBase == nullptr || gpBase->mpHintHandler == nullptr || gpBase->mpEngine == nullptr)
        return;
    gpBase->mpHintHandler->Add(asHint,
                               gpBase->mpEngine->GetResources()->Translate("Hints", asEntry), 0);
}
