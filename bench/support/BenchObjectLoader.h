#pragma once
// An object loader for a game entity type without the game: the entity's meshes, bodies,
// lights and joints as the engine loads them, none of the game's own parts.
#include "resources/EntityLoader_Object.h"

namespace vyrbench
{
    class cPlainObjectLoader : public vyr::cEntityLoader_Object
    {
    public:
        explicit cPlainObjectLoader(const vyr::tString& asType) : cEntityLoader_Object(asType) {}

    protected:
        void BeforeLoad(vyr::cXmlElement*, const vyr::cMatrixf&, vyr::cWorld*,
                        vyr::cResourceVarsObject*) override
        {
        }
        void AfterLoad(vyr::cXmlElement*, const vyr::cMatrixf&, vyr::cWorld*,
                       vyr::cResourceVarsObject*) override
        {
        }
    };
} // namespace vyrbench
