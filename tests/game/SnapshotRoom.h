#pragma once
// The left-map tests' rooms (test/game/snapshot/snap_a.map and snap_b.map) started as the
// game's first map with quick saves allowed, and the steps a test runs in the main loop: wait,
// do once, do on each of some frames, wait for a condition. Input is the real mouse and keys.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "GrabRoom.h"
#include "RoomFixture.h"
#include "control/DebugHandler.h"
#include "core/KazBase.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "props/Prop.h"

namespace vyrtest
{
    class cSnapshotRoom : public cRoomFixture
    {
    public:
        using tStep = std::function<bool()>;

        // The game started in that map as its first, without the menu.
        static ::testing::AssertionResult BootAt(cGameHarness& aGame, const std::string& asFile,
                                                 const std::string& asFolder,
                                                 const std::string& asPos)
        {
            ::testing::AssertionResult booted = aGame.BootAtMap(asFolder, asFile, asPos);
            if (booted && Map() == nullptr)
                return ::testing::AssertionFailure() << "no map after booting";
            return booted;
        }

        ::testing::AssertionResult Boot()
        {
            ::testing::AssertionResult booted =
                BootAt(mGame, "snap_a.map", "test/game/snapshot/", "PlayerStart_SnapA");
            if (!booted)
                return booted;
            gpBase->mpDebugHandler->mbAllowQuickSave = true;
            return booted;
        }

        static bool AtMap(const std::string& asName)
        {
            return Map() && Map()->msName == asName && !gpBase->mpMapHandler->GetMapChangePending();
        }

        // Runs the steps in order, each every frame until it returns true.
        bool RunSteps(const std::vector<tStep>& avSteps, int alMax = 3000)
        {
            size_t lStep = 0;
            mGame.Run(alMax,
                      [&](int)
                      {
                          while (lStep < avSteps.size() && avSteps[lStep]())
                              ++lStep;
                          return lStep < avSteps.size();
                      });
            return lStep == avSteps.size();
        }

        static tStep Wait(int alFrames)
        {
            auto pLeft = std::make_shared<int>(alFrames);
            return [pLeft]() { return (*pLeft)-- <= 0; };
        }
        static tStep Do(std::function<void()> aDo)
        {
            return [aDo]()
            {
                aDo();
                return true;
            };
        }
        // aDo on each of alFrames frames.
        static tStep Each(int alFrames, std::function<void()> aDo)
        {
            auto pLeft = std::make_shared<int>(alFrames);
            return [pLeft, aDo]()
            {
                aDo();
                return --(*pLeft) <= 0;
            };
        }

        static void Append(std::vector<tStep>& avTo, const std::vector<tStep>& avSteps)
        {
            avTo.insert(avTo.end(), avSteps.begin(), avSteps.end());
        }

        // A left click with the pointer where it is.
        static std::vector<tStep> Click()
        {
            return {Do([]() { cGrabRoom::Interact(true); }), Wait(2),
                    Do([]() { cGrabRoom::Interact(false); }), Wait(2)};
        }
        static std::vector<tStep> Press(vyr::eKey aKey)
        {
            return {Do([aKey]() { cGameHarness::PushKey(aKey, true); }), Wait(2),
                    Do([aKey]() { cGameHarness::PushKey(aKey, false); }), Wait(3)};
        }

        // Uses the level door straight ahead of feet at (afX, 0) and waits for the map it
        // leads to.
        static std::vector<tStep> ThroughLevelDoor(float afX, const std::string& asTo)
        {
            std::vector<tStep> vSteps = {Do([afX]() { cGrabRoom::Stand(afX, 0); }), Wait(6)};
            Append(vSteps, Click());
            vSteps.push_back([asTo]() { return AtMap(asTo); });
            vSteps.push_back(Wait(5));
            return vSteps;
        }

        cGameHarness mGame;
    };
} // namespace vyrtest
