#pragma once
// Readers shared by the map and entity file loaders: each turns one XML element (a light,
// billboard, sound, particle system or fog area) into the object it describes, created in a
// world. They keep no state between calls.
#include <vector>

#include "system/SystemTypes.h"

namespace vyr
{
    class cXmlElement;
    class iEntity3D;
    class iLight;
    class cBillboard;
    class cSoundEntity;
    class cParticleSystem;
    class cFogArea;
    class cWorld;
    class cResources;
    class cGraphics;
    class cMesh;
    class cColor;

    // A billboard that asked to be attached to a light; resolved by the caller once every
    // element of the file is loaded (the light may come later in the file).
    class cEFL_LightBillboardConnection
    {
    public:
        tString msLightName;
        int32_t mlBillboardID = 0;
    };

    typedef std::vector<cEFL_LightBillboardConnection> tEFL_LightBillboardConnectionList;
    typedef tEFL_LightBillboardConnectionList::iterator tEFL_LightBillboardConnectionListIt;

    class cEngineFileLoading
    {
    public:
        // Reads ID, WorldPos, Scale and Rotation: the local matrix becomes
        // translation * rotation(X, then Y, then Z) * scale. Nothing happens for null.
        static void SetupWorldEntity(iEntity3D* apEntity, cXmlElement* apElement);

        // PointLight, SpotLight or BoxLight by the element's tag; null for any other tag.
        static iLight* LoadLight(cXmlElement* apElement, const tString& asNamePrefix,
                                 cWorld* apWorld, cResources* apResources, bool abStatic);
        // Appends a connection to apLightBillboardConnectionList (when not null) if the
        // element names a light to attach to.
        static cBillboard*
        LoadBillboard(cXmlElement* apElement, const tString& asNamePrefix, cWorld* apWorld,
                      cResources* apResources, bool abStatic,
                      tEFL_LightBillboardConnectionList* apLightBillboardConnectionList);
        static cSoundEntity* LoadSound(cXmlElement* apElement, const tString& asNamePrefix,
                                       cWorld* apWorld);
        static cParticleSystem* LoadParticleSystem(cXmlElement* apElement,
                                                   const tString& asNamePrefix, cWorld* apWorld);
        static cFogArea* LoadFogArea(cXmlElement* apElement, const tString& asNamePrefix,
                                     cWorld* apWorld, bool abStatic);

        // A mesh of one sub-mesh "Main" from a map decal's DecalMesh element: positions,
        // normals, texture coordinates and tangents as stored, every vertex in the colour.
        // Null for a null element, and null with a warning for counts below 1, for arrays
        // holding fewer values than the counts ask and for indices past the vertices. The
        // caller owns the mesh.
        static cMesh* LoadDecalMeshHelper(cXmlElement* apDecalMesh, cGraphics* apGraphics,
                                          cResources* apResources, const tString& asName,
                                          const tString& asMaterialFile, const cColor& aColor);

        // Attaches each billboard to its light (warning for a missing one), then clears the
        // list.
        static void ResolveLightBillboardConnections(
            tEFL_LightBillboardConnectionList* apLightBillboardConnectionList, cWorld* apWorld);
    };
} // namespace vyr
