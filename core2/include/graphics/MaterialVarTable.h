#pragma once
// A material type's user variables as one table: each row names the variable, its field in the
// type's variables object, the default the type declares (what editors list and creation
// sets) and the default a material file that leaves the variable out loads. The type declares,
// loads and writes its variables by walking the table.
#include <cstddef>

#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "resources/ResourceVarsObject.h"
#include "system/SystemTypes.h"

namespace vyr
{
    template <class VARS> struct cMaterialVarRow
    {
        const char* mpName;
        // One of the two is set.
        float VARS::*mpFloat;
        bool VARS::*mpBool;
        // Bools as 0 and 1.
        float mfDefault;
        float mfLoadDefault;
        const char* mpDescription;
    };

    template <class VARS>
    cMaterialVarRow<VARS> MaterialVarFloat(const char* apName, float VARS::*apField,
                                           float afDefault, float afLoadDefault,
                                           const char* apDescription = "")
    {
        return cMaterialVarRow<VARS>{apName,    apField,       nullptr,
                                     afDefault, afLoadDefault, apDescription};
    }

    template <class VARS>
    cMaterialVarRow<VARS> MaterialVarBool(const char* apName, bool VARS::*apField, bool abDefault,
                                          bool abLoadDefault, const char* apDescription = "")
    {
        return cMaterialVarRow<VARS>{
            apName,       nullptr, apField, abDefault ? 1.0f : 0.0f, abLoadDefault ? 1.0f : 0.0f,
            apDescription};
    }

    // The material's variables object, when it is one of VARS; otherwise (another type's, or
    // none) the material is given a new one from the type.
    template <class VARS> VARS* MaterialVarsFor(iMaterialType* apType, cMaterial* apMaterial)
    {
        VARS* pVars = dynamic_cast<VARS*>(apMaterial->GetVars());
        if (pVars == nullptr)
        {
            pVars = static_cast<VARS*>(apType->CreateSpecificVariables());
            apMaterial->SetVars(pVars);
        }
        return pVars;
    }

    // Every row's value from the set, the row's load default for a variable the set lacks; no
    // set reads like an empty one.
    template <class VARS, size_t N>
    void LoadMaterialVars(const cMaterialVarRow<VARS> (&aTable)[N],
                          const cResourceVarsObject* apSet, VARS* apVars)
    {
        for (const cMaterialVarRow<VARS>& row : aTable)
        {
            if (row.mpFloat != nullptr)
                apVars->*row.mpFloat = apSet != nullptr
                                           ? apSet->GetVarFloat(row.mpName, row.mfLoadDefault)
                                           : row.mfLoadDefault;
            else
                apVars->*row.mpBool = apSet != nullptr
                                          ? apSet->GetVarBool(row.mpName, row.mfLoadDefault != 0)
                                          : row.mfLoadDefault != 0;
        }
    }

    // Every row's current value into the set.
    template <class VARS, size_t N>
    void WriteMaterialVars(const cMaterialVarRow<VARS> (&aTable)[N], const VARS& aVars,
                           cResourceVarsObject* apSet)
    {
        for (const cMaterialVarRow<VARS>& row : aTable)
        {
            if (row.mpFloat != nullptr)
                apSet->AddVarFloat(row.mpName, aVars.*row.mpFloat);
            else
                apSet->AddVarBool(row.mpName, aVars.*row.mpBool);
        }
    }
} // namespace vyr
