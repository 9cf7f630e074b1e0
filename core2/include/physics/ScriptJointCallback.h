#pragma once
// The joint callback a level script attaches: it names the script functions meant for the
// joint's limits and keeps the scene module they would run in. Arriving at a limit runs
// nothing; IsScript tells it from the engine's own callbacks.
#include "physics/PhysicsJoint.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cScene;

    class cScriptJointCallback : public iPhysicsJointCallback
    {
    public:
        // The scene is not owned; both function names start empty.
        explicit cScriptJointCallback(cScene* apScene);

        void OnMinLimit(iPhysicsJoint* apJoint) override;
        void OnMaxLimit(iPhysicsJoint* apJoint) override;

        bool IsScript() override { return true; }

        cScene* GetScene() const { return mpScene; }

        tString msMaxFunc;
        tString msMinFunc;

    private:
        cScene* mpScene;
    };
} // namespace vyr
