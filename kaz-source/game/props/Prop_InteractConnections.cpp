// iKazProp: the prop's side of its interact connections: ownership, look-up, and passing turns and
// limits on to the connections that want them.
#include <algorithm>

#include "map/InteractConnection.h"
#include "props/Prop.h"

using namespace vyr;

// The returned index holds until DestroyInteractConnection removes this connection or an earlier
// one, which shifts those behind it down.
int iKazProp::AddInteractConnection(iKazInteractConnection* apConnection)
{
    mvInteractConnections.push_back(apConnection);
    return static_cast<int>(mvInteractConnections.size()) - 1;
}

// alIdx must be from 0 to one below the number of connections.
iKazInteractConnection* iKazProp::GetInteractionConnectionFromIndex(int alIdx)
{
    return mvInteractConnections[static_cast<size_t>(alIdx)];
}

iKazInteractConnection* iKazProp::GetInteractionConnectionFromName(const tString& asName)
{
    for (iKazInteractConnection* pConnection : mvInteractConnections)
        if (pConnection->msName == asName)
            return pConnection;
    return nullptr;
}

// Must not be called from a connection's OnTurn, OnLimit or update, since the erase would
// invalidate the loop running over the list.
void iKazProp::DestroyInteractConnection(iKazInteractConnection* apConnection)
{
    auto it = std::find(mvInteractConnections.begin(), mvInteractConnections.end(), apConnection);
    if (it != mvInteractConnections.end())
        mvInteractConnections.erase(it);
    delete apConnection;
}

void iKazProp::InteractConnectionTurn(float afAngle, float afPrevAngle, float afMinAngle,
                                      float afMaxAngle)
{
    const float fDelta = afAngle - afPrevAngle;
    // Not clamped: a wheel past its limits passes amounts outside 0 to 1.
    const float fRange = afMaxAngle - afMinAngle;
    // With limits of -1 and 3, an angle of 1 gives 0.5 and an angle of 4 gives 1.25. Equal limits
    // give 0 instead of a division by zero.
    const float fAmount = fRange != 0 ? (afAngle - afMinAngle) / fRange : 0;
    for (iKazInteractConnection* pConnection : mvInteractConnections)
        if (!pConnection->mbInteractionOnly || mbIsInteractedWith)
            pConnection->OnTurn(fDelta, fAmount);
}

void iKazProp::InteractConnectionLimit(int alState)
{
    for (iKazInteractConnection* pConnection : mvInteractConnections)
        if (!pConnection->mbInteractionOnly || mbIsInteractedWith)
            pConnection->OnLimit(alState);
}

// Runs for all connections, including those marked interaction-only while nobody uses the prop.
// Each one finishes both updates before the next begins.
void iKazProp::UpdateInteractConnections(float afTimeStep)
{
    for (iKazInteractConnection* pConnection : mvInteractConnections)
    {
        pConnection->Update(afTimeStep);
        pConnection->UpdateProp(afTimeStep);
    }
}
