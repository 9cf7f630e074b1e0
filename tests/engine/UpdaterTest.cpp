/*
 * Drives an updater with recorders that write each hook call into one shared trace, then compares
 * that trace with the exact expected sequence. This pins which hook a message reaches, the order
 * of global list and containers, and what happens when a container switch is made from inside a
 * hook. The fixture owns the recorders and the trace, while the updater is given plain pointers.
 * Tests empty the trace with Take between steps, so each comparison sees only the calls since the
 * last one. The last two tests also point the main log or the update trace at a temporary file and
 * read it back.
 */
#include "engine/Updater.h"

#include "system/LowLevelSystem.h"
#include "system/Platform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace vyr;

namespace
{
    typedef std::vector<std::string> tTrace;

    // Widens char by char, which is right for ASCII text only; here it is used for file paths.
    tWString ToWide(const std::string& asText)
    {
        return tWString(asText.begin(), asText.end());
    }

    // Writes "name.Hook(arg)" into a shared trace for every hook; an optional action runs inside
    // Update so that tests can call back into the updater the way screens do.
    class cRecorder : public iUpdateable
    {
    public:
        cRecorder(const tString& asName, tTrace* apTrace) : iUpdateable(asName), mpTrace(apTrace) {}

        // Empty unless a test sets it, and tested before the call, because calling an empty
        // std::function throws.
        std::function<void()> mOnUpdate;
        std::function<void()> mOnLeave;

        void OnPostBufferSwap() override { Add("OnPostBufferSwap"); }
        void OnStart() override { Add("OnStart"); }
        void OnDraw(float afX) override { Add("OnDraw", afX); }
        void OnPostRender(float afX) override { Add("OnPostRender", afX); }
        void Update(float afX) override
        {
            // Recorded before the action runs, so whatever the action triggers appears in the
            // trace after this entry.
            Add("Update", afX);
            if (mOnUpdate)
                mOnUpdate();
        }
        void PostUpdate(float afX) override { Add("PostUpdate", afX); }
        void OnExit() override { Add("OnExit"); }
        void Reset() override { Add("Reset"); }
        void OnEnterContainer(const tString& asOld) override
        {
            Add("OnEnterContainer(" + asOld + ")");
        }
        void OnLeaveContainer(const tString& asNew) override
        {
            Add("OnLeaveContainer(" + asNew + ")");
            // Runs after the entry is written and while the switch is still under way, which lets
            // a test start a second switch inside the first.
            if (mOnLeave)
                mOnLeave();
        }
        void AppGotInputFocus() override { Add("AppGotInputFocus"); }
        void AppGotMouseFocus() override { Add("AppGotMouseFocus"); }
        void AppGotVisibility() override { Add("AppGotVisibility"); }
        void AppLostInputFocus() override { Add("AppLostInputFocus"); }
        void AppLostMouseFocus() override { Add("AppLostMouseFocus"); }
        void AppLostVisibility() override { Add("AppLostVisibility"); }

    private:
        void Add(const std::string& asHook) { mpTrace->push_back(GetName() + "." + asHook); }
        void Add(const std::string& asHook, float afX)
        {
            // std::to_string prints six decimals, so 0.25 is recorded as "0.250000". The expected
            // texts rely on that form.
            Add(asHook + "(" + std::to_string(afX) + ")");
        }

        // Borrowed from the fixture; the trace must live as long as any hook can be called.
        tTrace* mpTrace;
    };

    class UpdaterTest : public ::testing::Test
    {
    protected:
        // The updater is built with a null argument; these tests need no engine or device behind
        // it.
        UpdaterTest() : mUpdater(nullptr) {}
        // Leave no trace switched on or clock driven for the next test.
        ~UpdaterTest() override
        {
            SetUpdateLogActive(false);
            cPlatform::SetApplicationTimeOverride(false, 0);
        }

        // The fixture keeps ownership and hands out a plain pointer. The pointer stays valid when
        // the vector grows, because only the unique_ptr objects move, not the recorders.
        cRecorder* Make(const tString& asName)
        {
            mvRecorders.emplace_back(new cRecorder(asName, &mvTrace));
            return mvRecorders.back().get();
        }

        // Returns the entries so far and leaves the trace empty. Called for its side effect alone,
        // it drops the enter and leave calls of the setup.
        tTrace Take()
        {
            tTrace vTrace;
            vTrace.swap(mvTrace);
            return vTrace;
        }

        // Members are destroyed in reverse order: the updater first, then the recorders it points
        // to, then the trace they write to.
        tTrace mvTrace;
        std::vector<std::unique_ptr<cRecorder>> mvRecorders;
        cUpdater mUpdater;
    };
} // namespace

TEST_F(UpdaterTest, EachMessageNumberCallsItsOwnHook)
{
    struct sCase
    {
        int mlMessage;
        const char* msExpected;
    };
    // The numbers are written out rather than taken from the enum, so reordering the enum makes
    // this fail. Entering and leaving a container have no number; SetContainer sends those.
    const sCase vCases[] = {
        {0, "u.OnPostBufferSwap"},
        {1, "u.OnStart"},
        {2, "u.OnDraw(0.250000)"},
        {3, "u.OnPostRender(0.250000)"},
        {4, "u.Update(0.250000)"},
        {5, "u.PostUpdate(0.250000)"},
        {6, "u.OnExit"},
        {7, "u.Reset"},
        {8, "u.AppGotInputFocus"},
        {9, "u.AppGotMouseFocus"},
        {10, "u.AppGotVisibility"},
        {11, "u.AppLostInputFocus"},
        {12, "u.AppLostMouseFocus"},
        {13, "u.AppLostVisibility"},
    };
    // A global member is reached without any container being current, so each message must give
    // exactly one entry.
    mUpdater.AddGlobalUpdate(Make("u"));
    for (const sCase& c : vCases)
    {
        mUpdater.RunMessage(static_cast<eUpdateableMessage>(c.mlMessage), 0.25f);
        EXPECT_EQ(Take(), tTrace({c.msExpected})) << "message " << c.mlMessage;
        mUpdater.BroadcastMessageToAll(static_cast<eUpdateableMessage>(c.mlMessage), 0.25f);
        EXPECT_EQ(Take(), tTrace({c.msExpected})) << "broadcast " << c.mlMessage;
    }

    // Numbers outside the table call nothing.
    mUpdater.RunMessage(static_cast<eUpdateableMessage>(14), 1.0f);
    // 14 is one past the last message and -1 lies below the first, so both ends of the range are
    // covered.
    mUpdater.RunMessage(static_cast<eUpdateableMessage>(-1), 1.0f);
    mUpdater.BroadcastMessageToAll(static_cast<eUpdateableMessage>(14), 1.0f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(UpdaterTest, RunMessageSendsToGlobalListThenOnlyTheCurrentContainer)
{
    cRecorder* pG1 = Make("g1");
    cRecorder* pG2 = Make("g2");
    mUpdater.AddGlobalUpdate(pG1);
    mUpdater.AddGlobalUpdate(pG2);
    mUpdater.AddGlobalUpdate(pG1); // listed twice: updated twice

    // Adding a container does not make it current, not even the first one or one named "Default".
    mUpdater.AddContainer("Default");
    mUpdater.AddContainer("Menu");
    mUpdater.AddUpdate("Default", Make("d1"));
    mUpdater.AddUpdate("Default", Make("d2"));
    mUpdater.AddUpdate("Menu", Make("m1"));

    // Before any container is current only the global list is reached.
    mUpdater.RunMessage(eUpdateableMessage_PostUpdate, 0.5f);
    EXPECT_EQ(Take(), tTrace({"g1.PostUpdate(0.500000)", "g2.PostUpdate(0.500000)",
                              "g1.PostUpdate(0.500000)"}));

    ASSERT_TRUE(mUpdater.SetContainer("Default"));
    // Drops the OnEnterContainer calls, so that only the next message is compared. "m1" must stay
    // out of it because "Menu" is not current.
    Take();
    mUpdater.RunMessage(eUpdateableMessage_OnStart, 0.0f);
    EXPECT_EQ(Take(),
              tTrace({"g1.OnStart", "g2.OnStart", "g1.OnStart", "d1.OnStart", "d2.OnStart"}));
}

TEST_F(UpdaterTest, SetContainerSendsLeaveToOldAndEnterToNewMembers)
{
    mUpdater.AddGlobalUpdate(Make("g"));
    mUpdater.AddContainer("A");
    mUpdater.AddContainer("B");
    mUpdater.AddUpdate("A", Make("a1"));
    mUpdater.AddUpdate("A", Make("a2"));
    mUpdater.AddUpdate("B", Make("b1"));
    mUpdater.AddUpdate("B", Make("b2"));
    EXPECT_EQ(mUpdater.GetCurrentContainerName(), "");

    // First switch: nothing to leave, and the old name is "".
    EXPECT_TRUE(mUpdater.SetContainer("A"));
    // The global member "g" gets no enter call here and no leave call below; only container
    // members are told about a switch.
    EXPECT_EQ(Take(), tTrace({"a1.OnEnterContainer()", "a2.OnEnterContainer()"}));
    EXPECT_EQ(mUpdater.GetCurrentContainerName(), "A");

    // Already current: true, nothing sent.
    EXPECT_TRUE(mUpdater.SetContainer("A"));
    EXPECT_TRUE(Take().empty());

    EXPECT_TRUE(mUpdater.SetContainer("B"));
    // All leave calls come before the first enter call. The old members are given the new name and
    // the new members the old one.
    EXPECT_EQ(Take(), tTrace({"a1.OnLeaveContainer(B)", "a2.OnLeaveContainer(B)",
                              "b1.OnEnterContainer(A)", "b2.OnEnterContainer(A)"}));
    EXPECT_EQ(mUpdater.GetCurrentContainerName(), "B");

    // Unknown name: false and the current container stays.
    EXPECT_FALSE(mUpdater.SetContainer("Nowhere"));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(mUpdater.GetCurrentContainerName(), "B");
    // A message is sent as well, because the name alone would not show that the members of "B" are
    // still the ones reached.
    mUpdater.RunMessage(eUpdateableMessage_Reset, 0.0f);
    EXPECT_EQ(Take(), tTrace({"g.Reset", "b1.Reset", "b2.Reset"}));
}

TEST_F(UpdaterTest, SwitchInsideUpdateEndsTheOldContainersStep)
{
    mUpdater.AddGlobalUpdate(Make("g"));
    mUpdater.AddContainer("Game");
    mUpdater.AddContainer("Inventory");
    cRecorder* pSwitcher = Make("switcher");
    // The switch takes effect in the middle of the step, while the updater is still going through
    // the members of "Game".
    pSwitcher->mOnUpdate = [this]() { mUpdater.SetContainer("Inventory"); };
    mUpdater.AddUpdate("Game", Make("before"));
    mUpdater.AddUpdate("Game", pSwitcher);
    mUpdater.AddUpdate("Game", Make("after"));
    mUpdater.AddUpdate("Inventory", Make("inv"));
    mUpdater.SetContainer("Game");
    Take();

    mUpdater.RunMessage(eUpdateableMessage_Update, 1.0f);
    // "after" is told that its container was left but gets no Update, and "inv" is entered but not
    // updated in the same step.
    EXPECT_EQ(Take(),
              tTrace({"g.Update(1.000000)", "before.Update(1.000000)", "switcher.Update(1.000000)",
                      "before.OnLeaveContainer(Inventory)", "switcher.OnLeaveContainer(Inventory)",
                      "after.OnLeaveContainer(Inventory)", "inv.OnEnterContainer(Game)"}));

    // The new screen is updated from the next step on.
    mUpdater.RunMessage(eUpdateableMessage_Update, 1.0f);
    // The switcher is no longer reached, so its action does not run again.
    EXPECT_EQ(Take(), tTrace({"g.Update(1.000000)", "inv.Update(1.000000)"}));
}

TEST_F(UpdaterTest, SwitchFromALeaveHookKeepsNameAndContainerTogether)
{
    mUpdater.AddContainer("A");
    mUpdater.AddContainer("B");
    mUpdater.AddContainer("C");
    cRecorder* pA = Make("a");
    mUpdater.AddUpdate("A", pA);
    mUpdater.AddUpdate("B", Make("b"));
    mUpdater.AddUpdate("C", Make("c"));
    mUpdater.SetContainer("A");
    bool bSwitched = false;
    pA->mOnLeave = [this, &bSwitched]()
    {
        // "a" may be sent a further leave call by the inner switch. Without this flag each one
        // could start another switch, with no end to the recursion.
        if (bSwitched)
            return;
        bSwitched = true;
        mUpdater.SetContainer("C");
    };
    Take();

    // The leave hook of "a" asks for "C" while this switch to "B" is under way. The test accepts
    // either as the winner.
    EXPECT_TRUE(mUpdater.SetContainer("B"));
    Take();
    // Whatever ends up current, the name must describe it.
    mUpdater.RunMessage(eUpdateableMessage_Reset, 0.0f);
    tTrace vTrace = Take();
    // There are no global members and each container holds one recorder, so exactly one Reset
    // shows which container is really current.
    ASSERT_EQ(vTrace.size(), 1u);
    // If the name is "B" the entry must be b.Reset. If "A" were still current, a.Reset would fail
    // on both branches.
    EXPECT_EQ(vTrace[0], mUpdater.GetCurrentContainerName() == "B" ? "b.Reset" : "c.Reset")
        << "current name " << mUpdater.GetCurrentContainerName();
}

TEST_F(UpdaterTest, BroadcastReachesEveryContainerInNameOrder)
{
    mUpdater.AddGlobalUpdate(Make("g"));
    // Added out of name order on purpose.
    mUpdater.AddContainer("DemoEnd");
    mUpdater.AddContainer("Default");
    mUpdater.AddContainer("Credits");
    mUpdater.AddUpdate("DemoEnd", Make("demoend"));
    cRecorder* pSwitcher = Make("default");
    pSwitcher->mOnUpdate = [this]() { mUpdater.SetContainer("Credits"); };
    mUpdater.AddUpdate("Default", pSwitcher);
    mUpdater.AddUpdate("Default", Make("default2"));
    mUpdater.AddUpdate("Credits", Make("credits"));
    mUpdater.SetContainer("Default");
    Take();

    mUpdater.BroadcastMessageToAll(eUpdateableMessage_OnStart, 0.0f);
    // "Credits" sorts before "Default", and "Default" before "DemoEnd" because 'f' comes before
    // 'm'. The order of adding plays no part, nor does the current container.
    EXPECT_EQ(Take(), tTrace({"g.OnStart", "credits.OnStart", "default.OnStart", "default2.OnStart",
                              "demoend.OnStart"}));

    // A container switch during a broadcast does not cut it short.
    mUpdater.BroadcastMessageToAll(eUpdateableMessage_Update, 2.0f);
    // "default2" is still updated although its container was left just before. "credits" had its
    // turn before the switch and is not updated a second time.
    EXPECT_EQ(Take(),
              tTrace({"g.Update(2.000000)", "credits.Update(2.000000)", "default.Update(2.000000)",
                      "default.OnLeaveContainer(Credits)", "default2.OnLeaveContainer(Credits)",
                      "credits.OnEnterContainer(Default)", "default2.Update(2.000000)",
                      "demoend.Update(2.000000)"}));
}

TEST_F(UpdaterTest, AddingRefusesNullAndUnknownContainers)
{
    vyrtest::TempDir dir;
    SetLogFile(ToWide(dir.File("main.log")));

    cRecorder* pA = Make("a");
    EXPECT_TRUE(mUpdater.AddContainer("A"));
    EXPECT_TRUE(mUpdater.AddUpdate("A", pA));
    // Adding an existing container keeps its members.
    EXPECT_TRUE(mUpdater.AddContainer("A"));

    EXPECT_FALSE(mUpdater.AddUpdate("Missing", Make("x")));
    // An unknown container is reported by the return value alone, with nothing in the log, unlike
    // the null member below.
    EXPECT_EQ(vyrtest::ReadFile(dir.File("main.log")), "");

    EXPECT_FALSE(mUpdater.AddUpdate("A", nullptr));
    // The text is compared whole and has no line break, which is why two refusals stand directly
    // behind each other further down.
    EXPECT_EQ(vyrtest::ReadFile(dir.File("main.log")), "ERROR: Couldn't add NULL updatable!");
    // A null global update would crash the next message, so it is refused the same way.
    EXPECT_FALSE(mUpdater.AddGlobalUpdate(nullptr));
    EXPECT_EQ(vyrtest::ReadFile(dir.File("main.log")),
              "ERROR: Couldn't add NULL updatable!ERROR: Couldn't add NULL updatable!");

    mUpdater.SetContainer("A");
    Take();
    mUpdater.RunMessage(eUpdateableMessage_OnExit, 0.0f);
    // One entry only: the second AddContainer neither dropped nor doubled "a", and the refused
    // nulls left nothing behind in either list.
    EXPECT_EQ(Take(), tTrace({"a.OnExit"}));
}

TEST_F(UpdaterTest, UpdateCallsAreTimedInTheUpdateTrace)
{
    vyrtest::TempDir dir;
    const std::string sTrace = dir.File("update.log");
    SetUpdateLogFile(ToWide(sTrace));
    uint32_t lNow = 5000;
    cPlatform::SetApplicationTimeOverride(true, lNow);

    // Each module spends a known time in its Update.
    cRecorder* pG = Make("VYR_Input");
    // lNow is captured by reference and raised inside the Update, so the two actions share one
    // time line: from 5000 to 5007 here, then to 5019 in the other.
    pG->mOnUpdate = [&lNow]() { cPlatform::SetApplicationTimeOverride(true, lNow += 7); };
    cRecorder* pD = Make("MapHandler");
    pD->mOnUpdate = [&lNow]() { cPlatform::SetApplicationTimeOverride(true, lNow += 12); };
    mUpdater.AddGlobalUpdate(pG);
    mUpdater.AddContainer("Default");
    mUpdater.AddUpdate("Default", pD);
    mUpdater.SetContainer("Default");

    // Trace off: nothing written.
    mUpdater.RunMessage(eUpdateableMessage_Update, 0.1f);
    EXPECT_EQ(vyrtest::ReadFile(sTrace), "");

    SetUpdateLogActive(true);
    mUpdater.RunMessage(eUpdateableMessage_Update, 0.1f);
    // Only Update is traced, and broadcasts are not.
    mUpdater.RunMessage(eUpdateableMessage_PostUpdate, 0.1f);
    mUpdater.RunMessage(eUpdateableMessage_OnDraw, 0.1f);
    mUpdater.BroadcastMessageToAll(eUpdateableMessage_Update, 0.1f);
    SetUpdateLogActive(false);
    cPlatform::SetApplicationTimeOverride(false, 0);

    const std::string sContent = vyrtest::ReadFile(sTrace);
    // The folder and the line number are left open so that the updater's source can move.
    // regex_match must cover the whole file, so a single entry from PostUpdate, OnDraw or the
    // broadcast would make it fail.
    const std::regex expected("Updating VYR_Input in file [^\\n]*Updater\\.cpp at line [0-9]+\\n"
                              " Time spent: 7 ms\\n"
                              "Updating MapHandler in file [^\\n]*Updater\\.cpp at line [0-9]+\\n"
                              " Time spent: 12 ms\\n");
    EXPECT_TRUE(std::regex_match(sContent, expected)) << sContent;
}
