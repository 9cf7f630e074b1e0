#pragma once
// Readers shared by the map and entity file loaders: each turns one XML element (a light,
// billboard, sound, particle system or fog area) into the object it describes, created in a
// world. They keep no state between calls.
#include <functional>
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

    // What the element readers make of an element's tag. Any tag with "Light" after its first
    // character is a light (PointLight, SpotLight, BoxLight); Unknown for every other tag.
    enum eEngineElementKind
    {
        eEngineElementKind_ParticleSystem,
        eEngineElementKind_Billboard,
        eEngineElementKind_Sound,
        eEngineElementKind_Light,
        eEngineElementKind_Unknown
    };

    // The kinds LoadElement creates; an element of a kind left out is passed over in silence.
    class cEngineElementFilter
    {
    public:
        bool mbParticleSystems = true;
        bool mbBillboards = true;
        bool mbSounds = true;
        bool mbLights = true;
    };

    // What LoadElement read: the kind, and the object it created under its own type and as an
    // entity (all null when the filter left the kind out or its reader failed).
    class cEngineElement
    {
    public:
        eEngineElementKind mKind = eEngineElementKind_Unknown;
        iEntity3D* mpEntity = nullptr;
        cParticleSystem* mpParticleSystem = nullptr;
        cBillboard* mpBillboard = nullptr;
        cSoundEntity* mpSound = nullptr;
        iLight* mpLight = nullptr;
    };

    class cEngineFileLoading
    {
    public:
        static eEngineElementKind GetElementKind(const tString& asTag);

        // Reads one child of an Entities section (a map's or an entity file's) with the reader
        // its tag names, when the filter wants that kind. Lights and billboards get abStatic;
        // billboards that name a light add to apConnections (when not null). An Unknown
        // result created nothing: the caller reports the tag in its own words.
        static cEngineElement LoadElement(cXmlElement* apElement, const tString& asNamePrefix,
                                          cWorld* apWorld, cResources* apResources, bool abStatic,
                                          const cEngineElementFilter& aFilter,
                                          tEFL_LightBillboardConnectionList* apConnections);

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

        // Attaches each billboard to its light, both found in the world (warning for a missing
        // one), then clears the list.
        static void ResolveLightBillboardConnections(
            tEFL_LightBillboardConnectionList* apLightBillboardConnectionList, cWorld* apWorld);
        // The same with the caller's own look-ups, for a search narrower than the world.
        static void ResolveLightBillboardConnections(
            tEFL_LightBillboardConnectionList* apLightBillboardConnectionList,
            const std::function<iLight*(const tString&)>& aFindLight,
            const std::function<cBillboard*(int)>& aFindBillboard);
    };
} // namespace vyr
