/*
 * Stands between an area's raw variables and the code that uses them: each function reads one
 * value, tests it, and on refusal logs it and returns a fallback.
 */
#include "map/Area_Vars.h"

#include <cmath>
#include <limits>

#include "map/Map.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

float KazAreaVarFloat(const cResourceVarsObject* apVars, const tString& asArea,
                      const tString& asVar, float afDefault, float afMin)
{
    const float fValue = apVars->GetVarFloat(asVar, afDefault);
    // The finite test is needed because positive infinity would pass the floor.
    if (std::isfinite(fValue) && fValue >= afMin)
        return fValue;
    // Prints the variable's original text, since the parsed number may no longer show what was
    // written.
    Warning("Area '%s': variable '%s' (%s) is not a usable number; %g is used\n", asArea.c_str(),
            asVar.c_str(), apVars->GetVarString(asVar, "").c_str(), afDefault);
    return afDefault;
}

tString KazAreaVarCallback(const cResourceVarsObject* apVars, const tString& asArea,
                           const tString& asVar)
{
    const tString sName = apVars->GetVarString(asVar, "");
    // A missing callback is normal and passes without a message.
    if (sName.empty() || KazMapIsCallbackName(sName))
        return sName;
    Error("Area '%s': %s '%s' is not a script function name; it is not called\n", asArea.c_str(),
          asVar.c_str(), sName.c_str());
    return "";
}

tString KazAreaVarFileName(const cResourceVarsObject* apVars, const tString& asArea,
                           const tString& asVar, const tString& asDefault)
{
    const tString sName = apVars->GetVarString(asVar, asDefault);
    // The default is returned as given, without this test.
    if (sName.find_first_of("/\\\"'") == tString::npos)
        return sName;
    Error("Area '%s': %s '%s' may not hold a path or quotes; '%s' is used\n", asArea.c_str(),
          asVar.c_str(), sName.c_str(), asDefault.c_str());
    return asDefault;
}
