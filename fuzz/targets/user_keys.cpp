// Key-binding files: every binding the file holds is read into the game's actions, saved back
// and read again; each configurable action must end with one or two bindings, and the saved
// file must bind the same inputs.
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/InputActions.h"
#include "input/Action.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/LowLevelInput.h"
#include "input/Mouse.h"
#include "input/SubAction.h"
#include "resources/ConfigFile.h"

namespace
{
    // Takes a key-binding file through load, save and load again, and aborts when the two
    // resulting sets of actions differ. Two separate inputs are built over devices that report
    // nothing pressed and no movement. The first takes its bindings from the parsed file and
    // writes them back; the second takes them from what was written. The game's action table then
    // drives the comparison, row by row.
    class IdleKeyboard : public vyr::iKeyboard
    {
    public:
        IdleKeyboard() : iKeyboard("Idle Keyboard") {}
        void Update() override {}
        bool KeyIsDown(vyr::eKey) override { return false; }
        vyr::cKeyPress GetKey() override { return vyr::cKeyPress(); }
        bool KeyIsPressed() override { return false; }
        vyr::cKeyPress GetReleasedKey() override { return vyr::cKeyPress(); }
        bool KeyIsReleased() override { return false; }
    };

    class IdleMouse : public vyr::iMouse
    {
    public:
        IdleMouse() : iMouse("Idle Mouse") {}
        void Update() override {}
        bool ButtonIsDown(vyr::eMouseButton) override { return false; }
        vyr::cVector2l GetAbsPosition() override { return vyr::cVector2l(0, 0); }
        vyr::cVector2l GetRelPosition() override { return vyr::cVector2l(0, 0); }
    };

    class IdleLowLevelInput : public vyr::iLowLevelInput
    {
    public:
        void LockInput(bool) override {}
        void BeginInputUpdate() override {}
        void EndInputUpdate() override {}
        vyr::iMouse* CreateMouse() override { return new IdleMouse(); }
        vyr::iKeyboard* CreateKeyboard() override { return new IdleKeyboard(); }
    };

    // Joins an action's bindings as "type::name;" in index order, so the same keys in another
    // order count as a difference too. An action without bindings gives an empty string. asAction
    // must name an action that aInput holds.
    vyr::tString Bindings(vyr::cInput& aInput, const vyr::tString& asAction)
    {
        vyr::tString sOut;
        vyr::cAction* pAction = aInput.GetAction(asAction);
        for (int i = 0; i < pAction->GetSubActionNum(); ++i)
            sOut += pAction->GetSubAction(i)->GetInputType() +
                    "::" + pAction->GetSubAction(i)->GetInputName() + ";";
        return sOut;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = (vyrfuzz::QuietLog(), true);
    (void)bInit;
    const std::string sPath = vyrfuzz::WriteInput("user_keys.cfg", apData, alSize);
    vyr::cConfigFile keys(vyrfuzz::W(sPath));
    if (!keys.Load())
        return 0;

    IdleLowLevelInput lowLevel;
    vyr::cInput input(&lowLevel);
    KazCreateActions(&input);
    KazLoadKeyBindings(&input, &keys);
    KazSaveKeyBindings(&input, &keys);
    if (!keys.Save())
        return 0;

    // Reads the path the input was stored under. Until here a file that fails to load or save just
    // ends the run; from here a failure aborts.
    vyr::cConfigFile saved(vyrfuzz::W(sPath));
    if (!saved.Load())
        abort();
    IdleLowLevelInput otherLowLevel;
    vyr::cInput other(&otherLowLevel);
    KazCreateActions(&other);
    KazLoadKeyBindings(&other, &saved);

    // The table ends at the first row with an empty name.
    for (const cKazAction* pRow = gvKazActions; !pRow->msName.empty(); ++pRow)
    {
        const int lNum = input.GetAction(pRow->mlId)->GetSubActionNum();
        // A configurable action passes with one or two bindings, any other with exactly one; zero
        // fails for both.
        if (lNum < 1 || (pRow->mbUserConfigurable ? lNum > 2 : lNum != 1))
            abort();
        if (Bindings(input, pRow->msName) != Bindings(other, pRow->msName))
            abort();
    }
    return 0;
}
