#pragma once
// The input module: owns the keyboard, the mouse and the actions, and brings them up to date
// every logic step, first of all global updates.
#include <list>
#include <map>

#include "engine/Updateable.h"

namespace vyr
{
    class cAction;
    class iLowLevelInput;
    class iInputDevice;
    class iKeyboard;
    class iMouse;
    class iSubAction;

    typedef std::map<tString, cAction*> tActionMap;
    typedef tActionMap::iterator tActionMapIt;
    // Several actions may share an id; entries of one id keep their creation order.
    typedef std::multimap<int, cAction*> tActionMultiMap;
    typedef tActionMultiMap::iterator tActionMultiMapIt;

    class cInput : public iUpdateable
    {
    public:
        // The back end is not owned; the engine setup deletes it after this module.
        explicit cInput(iLowLevelInput* apLowLevelInput);
        ~cInput() override;

        cInput(const cInput&) = delete;
        cInput& operator=(const cInput&) = delete;

        // Gathers the events, updates the mouse, then the keyboard, drops the events and
        // updates every action in name order.
        void Update(float afTimeStep) override;

        iKeyboard* GetKeyboard() const { return mpKeyboard; }
        iMouse* GetMouse() const { return mpMouse; }
        iLowLevelInput* GetLowLevel() const { return mpLowLevelInput; }

        // Null, with a warning, when the name is taken: a second action of one name could
        // be neither updated nor found.
        cAction* CreateAction(const tString& asName, int alId);
        cAction* GetAction(const tString& asName);
        // The earliest-created action of the id.
        cAction* GetAction(int alId);
        void DestroyAction(cAction* apAction);

        // False for names and ids that no action has.
        bool IsTriggerd(const tString& asName);
        bool IsTriggerd(int alId);
        bool BecameTriggerd(const tString& asName);
        bool BecameTriggerd(int alId);
        bool WasTriggerd(const tString& asName);
        bool WasTriggerd(int alId);
        bool DoubleTriggerd(const tString& asName, float afLimit);
        bool DoubleTriggerd(int alId, float afLimit);

        // Called whenever the game switches input state (menus, inventory, game).
        void ResetActionsToCurrentState();

        // Whether any key or mouse button is held.
        bool CheckForInput();
        // A new binding for the lowest held key, else the lowest held button, else null. The
        // caller owns it.
        iSubAction* InputToSubAction();

    private:
        tActionMap m_mapActions;
        tActionMultiMap m_mapActionsById;
        std::list<iInputDevice*> mlstInputDevices;
        iLowLevelInput* mpLowLevelInput;
        iMouse* mpMouse;
        iKeyboard* mpKeyboard;
    };
} // namespace vyr
