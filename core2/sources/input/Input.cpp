/*
 * Creates and owns the keyboard and mouse devices plus the game's actions, and answers queries on
 * them. Update polls the devices first and advances the actions afterwards, so a query made after
 * it sees the state of the current step. An action sits in two maps, one by name and one by id,
 * holding the same pointer. The two must change together, or the id map would keep a pointer to a
 * deleted action. A trigger query for an unknown name or id gives false.
 */
#include "input/Input.h"

#include "input/Action.h"
#include "input/ActionKeyboard.h"
#include "input/ActionMouseButton.h"
#include "input/Keyboard.h"
#include "input/LowLevelInput.h"
#include "input/Mouse.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    // The low-level input is used right here and again in Update, so it must not be null and must
    // stay valid as long as this object is updated.
    cInput::cInput(iLowLevelInput* apLowLevelInput)
        : iUpdateable("VYR_Input"), mpLowLevelInput(apLowLevelInput), mpMouse(nullptr),
          mpKeyboard(nullptr)
    {
        mpKeyboard = mpLowLevelInput->CreateKeyboard();
        mpMouse = mpLowLevelInput->CreateMouse();
        mlstInputDevices.push_back(mpMouse);
        mlstInputDevices.push_back(mpKeyboard);
    }

    cInput::~cInput()
    {
        Log("Exiting Input Module\n");
        Log("--------------------------------------------------------\n");
        STLMapDeleteAll(m_mapActions);
        // These are the same pointers the name map held, so the entries are dropped without a
        // second delete.
        m_mapActionsById.clear();
        delete mpKeyboard;
        delete mpMouse;
        Log("--------------------------------------------------------\n\n");
    }

    void cInput::Update(float afTimeStep)
    {
        mpLowLevelInput->BeginInputUpdate();
        for (iInputDevice* pDevice : mlstInputDevices)
            pDevice->Update();
        mpLowLevelInput->EndInputUpdate();

        // Comes after the devices, so that an action that reads a key or button finds the state of
        // this step, not of the last one.
        for (auto& entry : m_mapActions)
            entry.second->Update(afTimeStep);
    }

    // The name is the unique key: a name already in use gives a warning and null, so callers have
    // to check the result. The id is not checked for duplicates. The new action stays owned by
    // this object until DestroyAction or the destructor deletes it.
    cAction* cInput::CreateAction(const tString& asName, int alId)
    {
        if (m_mapActions.find(asName) != m_mapActions.end())
        {
            Warning("Action '%s' already exists; the second one (id %d) is not created\n",
                    asName.c_str(), alId);
            return nullptr;
        }
        cAction* pAction = new cAction(asName, alId, this);
        m_mapActions.insert(tActionMap::value_type(asName, pAction));
        m_mapActionsById.insert(tActionMultiMap::value_type(alId, pAction));
        return pAction;
    }

    cAction* cInput::GetAction(const tString& asName)
    {
        tActionMapIt it = m_mapActions.find(asName);
        return it == m_mapActions.end() ? nullptr : it->second;
    }

    // When several actions share the id, a single one of them comes back; look up by name to get a
    // particular one.
    cAction* cInput::GetAction(int alId)
    {
        tActionMultiMapIt it = m_mapActionsById.find(alId);
        return it == m_mapActionsById.end() ? nullptr : it->second;
    }

    // Searches both maps by pointer and takes the entries out before the delete, so that no later
    // lookup can return the dead action. Each loop stops right after its erase, which has made the
    // iterator invalid.
    void cInput::DestroyAction(cAction* apAction)
    {
        for (tActionMapIt it = m_mapActions.begin(); it != m_mapActions.end(); ++it)
        {
            if (it->second == apAction)
            {
                m_mapActions.erase(it);
                break;
            }
        }
        for (tActionMultiMapIt it = m_mapActionsById.begin(); it != m_mapActionsById.end(); ++it)
        {
            if (it->second == apAction)
            {
                m_mapActionsById.erase(it);
                break;
            }
        }
        delete apAction;
    }

    bool cInput::IsTriggerd(const tString& asName)
    {
        cAction* pAction = GetAction(asName);
        return pAction && pAction->IsTriggerd();
    }

    bool cInput::IsTriggerd(int alId)
    {
        cAction* pAction = GetAction(alId);
        return pAction && pAction->IsTriggerd();
    }

    bool cInput::BecameTriggerd(const tString& asName)
    {
        cAction* pAction = GetAction(asName);
        return pAction && pAction->BecameTriggerd();
    }

    bool cInput::BecameTriggerd(int alId)
    {
        cAction* pAction = GetAction(alId);
        return pAction && pAction->BecameTriggerd();
    }

    bool cInput::WasTriggerd(const tString& asName)
    {
        cAction* pAction = GetAction(asName);
        return pAction && pAction->WasTriggerd();
    }

    bool cInput::WasTriggerd(int alId)
    {
        cAction* pAction = GetAction(alId);
        return pAction && pAction->WasTriggerd();
    }

    bool cInput::DoubleTriggerd(const tString& asName, float afLimit)
    {
        cAction* pAction = GetAction(asName);
        return pAction && pAction->DoubleTriggerd(afLimit);
    }

    bool cInput::DoubleTriggerd(int alId, float afLimit)
    {
        cAction* pAction = GetAction(alId);
        return pAction && pAction->DoubleTriggerd(afLimit);
    }

    void cInput::ResetActionsToCurrentState()
    {
        for (auto& entry : m_mapActions)
            entry.second->ResetToCurrentState();
    }

    bool cInput::CheckForInput()
    {
        for (int i = 0; i < eKey_LastEnum; ++i)
        {
            if (mpKeyboard->KeyIsDown((eKey)i))
                return true;
        }
        for (int i = 0; i < eMouseButton_LastEnum; ++i)
        {
            if (mpMouse->ButtonIsDown((eMouseButton)i))
                return true;
        }
        return false;
    }

    // Keys are tried before mouse buttons and the lowest enum value wins. With A and LeftShift
    // both held the result is for A, which comes earlier in eKey order. Each successful call
    // allocates a new object that is not stored here, and null means nothing is held.
    iSubAction* cInput::InputToSubAction()
    {
        for (int i = 0; i < eKey_LastEnum; ++i)
        {
            if (mpKeyboard->KeyIsDown((eKey)i))
                return new cActionKeyboard(this, (eKey)i);
        }
        for (int i = 0; i < eMouseButton_LastEnum; ++i)
        {
            if (mpMouse->ButtonIsDown((eMouseButton)i))
                return new cActionMouseButton(this, (eMouseButton)i);
        }
        return nullptr;
    }
} // namespace vyr
