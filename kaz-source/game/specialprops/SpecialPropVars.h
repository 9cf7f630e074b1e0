#pragma once
// The special props' number variables: a value the typed read takes but that is no finite
// number ("nan", "inf") falls back to the default with a warning, so that no amount, limit or
// light weight becomes not-a-number.
#include <cmath>

#include "props/PropLoader.h"
#include "resources/ResourceVarsObject.h"
#include "system/LowLevelSystem.h"

inline float KazReadFiniteFloat(const vyr::cResourceVarsObject* apVars,
                                const vyr::tString& asEntity, const vyr::tString& asName,
                                float afDefault)
{
    const float fValue = iKazPropLoader::ReadFloat(apVars, asEntity, asName, afDefault);
    if (std::isfinite(fValue))
        return fValue;
    vyr::Warning("Entity '%s': variable '%s' is not a finite number; using %g\n", asEntity.c_str(),
                 asName.c_str(), static_cast<double>(afDefault));
    return afDefault;
}
