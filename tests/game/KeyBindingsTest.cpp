// The action table, the "Type::Name" form of a binding and the key file, over an input module
// whose devices hold nothing: what is tested is which bindings the actions end up with.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestSupport.h"
#include "core/InputActions.h"
#include "input/Action.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/LowLevelInput.h"
#include "input/Mouse.h"
#include "input/SubAction.h"
#include "resources/ConfigFile.h"

using namespace vyr;

namespace
{
    typedef std::vector<std::string> tStrings;

    class IdleKeyboard : public iKeyboard
    {
    public:
        IdleKeyboard() : iKeyboard("Idle Keyboard") {}
        void Update() override {}
        bool KeyIsDown(eKey) override { return false; }
        cKeyPress GetKey() override { return cKeyPress(); }
        bool KeyIsPressed() override { return false; }
        cKeyPress GetReleasedKey() override { return cKeyPress(); }
        bool KeyIsReleased() override { return false; }
    };

    class IdleMouse : public iMouse
    {
    public:
        IdleMouse() : iMouse("Idle Mouse") {}
        void Update() override {}
        bool ButtonIsDown(eMouseButton) override { return false; }
        cVector2l GetAbsPosition() override { return cVector2l(0, 0); }
        cVector2l GetRelPosition() override { return cVector2l(0, 0); }
    };

    class IdleLowLevelInput : public iLowLevelInput
    {
    public:
        void LockInput(bool) override {}
        void BeginInputUpdate() override {}
        void EndInputUpdate() override {}
        iMouse* CreateMouse() override { return new IdleMouse(); }
        iKeyboard* CreateKeyboard() override { return new IdleKeyboard(); }
    };

    // The action's bindings as "Type::Name", in binding order.
    std::vector<std::string> BindingsOf(cInput& aInput, const std::string& asAction)
    {
        std::vector<std::string> vOut;
        cAction* pAction = aInput.GetAction(asAction);
        // An action that is not registered gives an empty list, because the null check sits in the
        // loop's condition.
        for (int i = 0; pAction && i < pAction->GetSubActionNum(); ++i)
            vOut.push_back(pAction->GetSubAction(i)->GetInputType() +
                           "::" + pAction->GetSubAction(i)->GetInputName());
        return vOut;
    }

    // Each test gets fresh actions at their defaults and its own temporary directory. The tests
    // fill mKeys in memory with SetString and do not load it from disk.
    class KeyBindings : public ::testing::Test
    {
    protected:
        KeyBindings() : mInput(&mLowLevel), mKeys(vyrtest::W(mDir.File("user_keys.cfg")))
        {
            KazCreateActions(&mInput);
        }

        std::vector<std::string> Bindings(const std::string& asAction)
        {
            return BindingsOf(mInput, asAction);
        }

        // Saves and reads the file back from disk.
        std::unique_ptr<cConfigFile> SaveAndReload()
        {
            KazSaveKeyBindings(&mInput, &mKeys);
            // EXPECT and not ASSERT, since a failed ASSERT returns without a value and this
            // function has to return one.
            EXPECT_TRUE(mKeys.Save());
            // A second object reads the file, so the tests see what reached the disk and not what
            // mKeys still holds in memory.
            auto pBack = std::make_unique<cConfigFile>(vyrtest::W(mDir.File("user_keys.cfg")));
            EXPECT_TRUE(pBack->Load());
            return pBack;
        }

        // The order of these members matters: mInput is built from mLowLevel and mKeys from a path
        // in mDir, so those two must come first. Destruction runs the other way, so mInput goes
        // before the mLowLevel it was given, and mDir goes last.
        vyrtest::TempDir mDir;
        IdleLowLevelInput mLowLevel;
        cInput mInput;
        cConfigFile mKeys;
    };
} // namespace

TEST(ActionTable, IdsNamesCategoriesAndDefaultsStandWhereTheKeyMenuFindsThem)
{
    const std::vector<const cKazAction*> vAll = KazGetActionsByCategory(eKazActionCategory_All);
    ASSERT_EQ(vAll.size(), 35u);
    // Every id 0 to 34 once, each with exactly one default of its own.
    std::vector<int> vSeen(35, 0);
    for (const cKazAction* pRow : vAll)
    {
        ASSERT_GE(pRow->mlId, 0);
        ASSERT_LT(pRow->mlId, 35);
        ++vSeen[pRow->mlId];
        EXPECT_EQ(KazGetDefaultInputsByActionId(pRow->mlId).size(), 1u) << pRow->msName;
    }
    // 35 rows with ids in range fill 35 slots, so a repeated id would show as a 2 and leave a 0
    // somewhere else.
    EXPECT_EQ(vSeen, std::vector<int>(35, 1));

    tStrings vMovement;
    for (const cKazAction* pRow : KazGetActionsByCategory(eKazActionCategory_Movement))
        vMovement.push_back(pRow->msName);
    // The order counts as well as the names. The extra parentheses keep the macro from splitting
    // the braced list at its commas; a list of one needs none.
    EXPECT_EQ(vMovement, (tStrings{"Forward", "Backward", "Right", "Left", "LeanRight", "LeanLeft",
                                   "Run", "Crouch", "Jump"}));

    ASSERT_NE(KazGetActionById(33), nullptr);
    EXPECT_EQ(KazGetActionById(33)->msName, "Jump");
    // 35 is one past the last id. An unknown id or name gives null, and names match by exact case,
    // so "jump" does not find "Jump".
    EXPECT_EQ(KazGetActionById(35), nullptr);
    EXPECT_EQ(KazGetActionByName("jump"), nullptr);
    ASSERT_NE(KazGetActionByName("Crouch"), nullptr);
    EXPECT_EQ(KazGetActionByName("Crouch")->mlId, 34);
    // Spaces, commas, tabs and line breaks all separate, and a run of them counts as one, so the
    // leading space and the closing ",," add no empty strings.
    EXPECT_EQ(KazGetInputValueStrings(" a,b\tc\n\r d,,"), (tStrings{"a", "b", "c", "d"}));
}

TEST_F(KeyBindings, RegisteringGivesEveryActionItsOneDefault)
{
    EXPECT_EQ(Bindings("Exit"), tStrings{"Keyboard::Escape"});
    EXPECT_EQ(Bindings("ScreenShot"), tStrings{"Keyboard::F8"});
    EXPECT_EQ(Bindings("Interact"), tStrings{"MouseButton::LeftMouse"});
    EXPECT_EQ(Bindings("Attack"), tStrings{"MouseButton::RightMouse"});
    EXPECT_EQ(Bindings("Crouch"), tStrings{"Keyboard::LeftControl"});
    EXPECT_EQ(Bindings("Jump"), tStrings{"Keyboard::Space"});
    EXPECT_EQ(mInput.GetAction("Jump")->GetId(), 33);
    EXPECT_EQ(KazGetInputName(&mInput, "Interact"), L"LeftMouse");
    EXPECT_EQ(KazGetInputName(&mInput, "NoSuchAction"), gsInvalidActionString);
    mInput.GetAction("Rotate")->ClearSubActions();
    EXPECT_EQ(KazGetInputName(&mInput, "Rotate"), gsInvalidActionString);
}

TEST_F(KeyBindings, AnEmptyFileGivesTheDefaultsAndSavesThemBack)
{
    KazLoadKeyBindings(&mInput, &mKeys);
    // Registering alone gives Attack only RightMouse; its second default appears when the bindings
    // are loaded.
    EXPECT_EQ(Bindings("Attack"), (tStrings{"MouseButton::RightMouse", "Keyboard::LeftMeta"}));
    EXPECT_EQ(Bindings("Forward"), tStrings{"Keyboard::W"});

    std::unique_ptr<cConfigFile> pBack = SaveAndReload();
    EXPECT_EQ(pBack->GetString("Attack", "Primary", "?"), "MouseButton::RightMouse");
    EXPECT_EQ(pBack->GetString("Attack", "Secondary", "?"), "Keyboard::LeftMeta");
    EXPECT_EQ(pBack->GetString("Jump", "Primary", "?"), "Keyboard::Space");
    // An unbound second place is written as an empty string; were the key left out of the file,
    // the "?" would come back.
    EXPECT_EQ(pBack->GetString("Jump", "Secondary", "?"), "");
    // Only the configurable actions have sections.
    EXPECT_EQ(pBack->GetString("Exit", "Primary", "absent"), "absent");
    EXPECT_EQ(pBack->GetString("Ignite", "Primary", "absent"), "absent");
}

// One row per file content of the Forward action: what it binds.
TEST_F(KeyBindings, BindingStringsAsTheFileHoldsThem)
{
    struct Row
    {
        const char* mpPrimary;
        const char* mpSecondary;
        tStrings mvExpected;
        bool mbWarns;
    };
    // The default steps in only when neither string gives a binding: "Bad" with "Keyboard::Q"
    // yields Q alone, but "W" with an empty secondary falls back to the default. An empty
    // secondary is simply no binding and logs no warning.
    const Row vRows[] = {
        {"keyboard::W", "", {"Keyboard::W"}, false}, // the type in any case
        {"KEYBOARD::Q", "mouseBUTTON::Mouse7", {"Keyboard::Q", "MouseButton::Mouse7"}, false},
        {"Keyboard::w", "", {"Keyboard::W"}, true},        // key names match exactly: default
        {"Keyboard::None", "", {"Keyboard::None"}, false}, // a real key: no default
        {"Keyboard::W::W", "", {"Keyboard::W"}, true},     // two separators: default
        {"W", "", {"Keyboard::W"}, true},                  // no separator: default
        {"Joystick::W", "", {"Keyboard::W"}, true},        // unknown type: default
        {"MouseButton::Mouse10", "", {"Keyboard::W"}, true},
        {"Keyboard::", "", {"Keyboard::W"}, true},
        {"::", "", {"Keyboard::W"}, true},
        {"Bad", "Keyboard::Q", {"Keyboard::Q"}, true}, // the secondary becomes the first
    };
    for (const Row& row : vRows)
    {
        SCOPED_TRACE(std::string(row.mpPrimary) + " | " + row.mpSecondary);
        // Both keys are set in every round, since all rows share mKeys and mInput. The load also
        // has to drop the earlier bindings: after the row that binds Q and Mouse7, the next one
        // expects W alone.
        mKeys.SetString("Forward", "Primary", row.mpPrimary);
        mKeys.SetString("Forward", "Secondary", row.mpSecondary);
        vyrtest::LogCapture log;
        KazLoadKeyBindings(&mInput, &mKeys);
        EXPECT_EQ(Bindings("Forward"), row.mvExpected);
        EXPECT_EQ(log.Contains("Key binding '"), row.mbWarns) << log.Text();
    }
}

TEST_F(KeyBindings, AFirstBindingLostSavesTheSecondAsPrimary)
{
    // No key has this name, so the load drops it and Q becomes the first binding. Saving goes by
    // position, so Q lands under Primary and Secondary is left empty.
    mKeys.SetString("Lantern", "Primary", "Keyboard::Nothing");
    mKeys.SetString("Lantern", "Secondary", "Keyboard::Q");
    KazLoadKeyBindings(&mInput, &mKeys);
    std::unique_ptr<cConfigFile> pBack = SaveAndReload();
    EXPECT_EQ(pBack->GetString("Lantern", "Primary", "?"), "Keyboard::Q");
    EXPECT_EQ(pBack->GetString("Lantern", "Secondary", "?"), "");
}

TEST_F(KeyBindings, ActionsThePlayerMayNotRebindKeepTheirDefaults)
{
    // The file asks for K on each of these; the load must pass over their sections and leave the
    // bindings made at registering.
    for (const char* pName : {"Exit", "ScreenShot", "Ignite", "Holster"})
        mKeys.SetString(pName, "Primary", "Keyboard::K");
    KazLoadKeyBindings(&mInput, &mKeys);
    EXPECT_EQ(Bindings("Exit"), tStrings{"Keyboard::Escape"});
    EXPECT_EQ(Bindings("ScreenShot"), tStrings{"Keyboard::F8"});
    EXPECT_EQ(Bindings("Ignite"), tStrings{"Keyboard::C"});
    EXPECT_EQ(Bindings("Holster"), tStrings{"Keyboard::H"});
}

TEST_F(KeyBindings, AnActionLeftWithoutBindingsSavesEmptyAndGetsItsDefaultBack)
{
    KazLoadKeyBindings(&mInput, &mKeys);
    // The action is emptied after the load, so the save writes both of its keys as empty strings.
    // On the next load two empty strings count the same as a missing section, and the default
    // returns.
    mInput.GetAction("Run")->ClearSubActions();
    std::unique_ptr<cConfigFile> pBack = SaveAndReload();
    EXPECT_EQ(pBack->GetString("Run", "Primary", "?"), "");
    EXPECT_EQ(pBack->GetString("Run", "Secondary", "?"), "");
    KazLoadKeyBindings(&mInput, pBack.get());
    EXPECT_EQ(Bindings("Run"), tStrings{"Keyboard::LeftShift"});
}

TEST_F(KeyBindings, SavedBindingsReadBackTheSame)
{
    mKeys.SetString("Jump", "Primary", "MouseButton::WheelUp");
    mKeys.SetString("Jump", "Secondary", "Keyboard::KP_Enter");
    mKeys.SetString("Inventory", "Primary", "Keyboard::I");
    KazLoadKeyBindings(&mInput, &mKeys);
    const tStrings vJump = Bindings("Jump");
    const tStrings vInventory = Bindings("Inventory");
    std::unique_ptr<cConfigFile> pBack = SaveAndReload();

    // With a second input module the bindings compared below cannot be left over from the first
    // load. lowLevel is declared before other so that it outlives it.
    IdleLowLevelInput lowLevel;
    cInput other(&lowLevel);
    KazCreateActions(&other);
    KazLoadKeyBindings(&other, pBack.get());
    // Checks the first load against the strings set above; without this, two equally wrong lists
    // would pass as the same.
    EXPECT_EQ(vJump, (tStrings{"MouseButton::WheelUp", "Keyboard::KP_Enter"}));
    EXPECT_EQ(BindingsOf(other, "Jump"), vJump);
    EXPECT_EQ(BindingsOf(other, "Inventory"), vInventory);
}
