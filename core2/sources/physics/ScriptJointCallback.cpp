#include "physics/ScriptJointCallback.h"

namespace vyr
{
    cScriptJointCallback::cScriptJointCallback(cScene* apScene) : mpScene(apScene) {}

    // No script hears of joint limits: arriving at one changes nothing, and the joint goes on as
    // one without a callback.
    void cScriptJointCallback::OnMinLimit(iPhysicsJoint*) {}

    void cScriptJointCallback::OnMaxLimit(iPhysicsJoint*) {}
} // namespace vyr
