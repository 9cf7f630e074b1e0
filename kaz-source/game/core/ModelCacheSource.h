#pragma once
// What the model cache asks of the map above the core (control/CoreQueries.h implements it):
// whether a map is current and the mesh entities of its entities.
#include <vector>

namespace vyr
{
    class cMeshEntity;
}

class iKazModelCacheSource
{
public:
    virtual ~iKazModelCacheSource() = default;

    // True while the map handler has a current map with a name.
    virtual bool HasCurrentMap() const = 0;
    // The current map's entities' mesh entities, in entity order; none without a map.
    virtual void GetCurrentMapMeshEntities(std::vector<vyr::cMeshEntity*>& avEntities) = 0;
};
