#pragma once
// The loaders the game registers with the resources module for the entity and area types that
// map and entity files name. The module keys them by their type name and owns them.
#include "math/MathTypes.h"
#include "resources/ResourceVarsObject.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cWorld;
    class cXmlElement;
    class iEntity3D;

    class iMapDataLoader : public cResourceVarsObject
    {
    public:
        explicit iMapDataLoader(const tString& asName) : msName(asName), mbRestoreLoad(false) {}
        virtual ~iMapDataLoader() {}

        // The type name the loader is registered under; fixed at construction.
        const tString& GetName() const { return msName; }

        // Whether the loader creates its objects also when a map is loaded for a saved game.
        bool GetRestoreLoad() const { return mbRestoreLoad; }
        void SetRestoreLoad(bool abRestore) { mbRestoreLoad = abRestore; }

    protected:
        tString msName;
        bool mbRestoreLoad;
    };

    class iEntityLoader : public iMapDataLoader
    {
    public:
        explicit iEntityLoader(const tString& asName) : iMapDataLoader(asName) {}
        virtual ~iEntityLoader() {}

        // Builds an entity of the loader's type from the entity file's root element; null when
        // it cannot.
        virtual iEntity3D* Load(const tString& asName, int alID, bool abActive,
                                cXmlElement* apRootElem, const cMatrixf& a_mtxTransform,
                                const cVector3f& avScale, cWorld* apWorld,
                                const tString& asFileName, const tWString& asFullPath,
                                cResourceVarsObject* apInstanceVars) = 0;
    };

    class iAreaLoader : public iMapDataLoader
    {
    public:
        explicit iAreaLoader(const tString& asName) : iMapDataLoader(asName) {}
        virtual ~iAreaLoader() {}

        // The area's settings are in the loader's own user variables, filled just before.
        virtual void Load(const tString& asName, int alID, bool abActive, const cVector3f& avSize,
                          const cMatrixf& a_mtxTransform, cWorld* apWorld) = 0;
    };
} // namespace vyr
