#include "core/CoreHooks.h"

#include "core/BackgroundScreen.h"
#include "core/DebugView.h"
#include "core/GameStart.h"
#include "core/InputControl.h"
#include "core/ModelCacheSource.h"
#include "core/PlayerBodySave.h"
#include "core/ProgressLogState.h"

using namespace vyr;

namespace
{
    // The input state stays as it is; no action has a key name.
    class cNoInputControl final : public iKazInputControl
    {
    public:
        void ChangeState(eKazInputState) override {}
        bool GetInvertMouse() const override { return false; }
        tWString GetInputName(const tString&) override { return tWString(); }
    };

    // No debug message or drawing, and every debug switch off.
    class cNoDebugView final : public iKazDebugView
    {
    public:
        void AddMessage(const tWString&, bool) override {}
        void RenderSolid(cRendererCallbackFunctions*) override {}
        bool GetShowEntityInfo() const override { return false; }
        bool GetDisableFlashBacks() const override { return false; }
    };

    class cNoBackgroundScreen final : public iKazBackgroundScreen
    {
    public:
        void RenderBackgroundScreen(bool) override {}
    };

    // The fields keep the values they came with.
    class cNoProgressLogState final : public iKazProgressLogState
    {
    public:
        void ReadGameState(tString&, cKazProgressLogPlayerValues&) override {}
    };

    // No map, so nothing to cache.
    class cNoModelCacheSource final : public iKazModelCacheSource
    {
    public:
        bool HasCurrentMap() const override { return false; }
        void GetCurrentMapMeshEntities(std::vector<cMeshEntity*>&) override {}
    };

    // The body's own mass and flag are what is saved.
    class cNoPlayerBodySave final : public iKazPlayerBodySave
    {
    public:
        void OnSaveBody(iPhysicsBody*, float&, bool&) override {}
    };

    // Without the game above the core no game can start.
    class cNoGameStart final : public iKazGameStart
    {
    public:
        bool StartGame(const tString&, const tString&, const tString&) override { return false; }
    };

    // One object of each, living as long as the program.
    template <typename T> T* None()
    {
        static T none;
        return &none;
    }
} // namespace

cKazCoreHooks::cKazCoreHooks()
    : mpInputControl(None<cNoInputControl>()), mpDebugView(None<cNoDebugView>()),
      mpBackgroundScreen(None<cNoBackgroundScreen>()),
      mpProgressLogState(None<cNoProgressLogState>()),
      mpModelCacheSource(None<cNoModelCacheSource>()), mpPlayerBodySave(None<cNoPlayerBodySave>()),
      mpGameStart(None<cNoGameStart>())
{
}
