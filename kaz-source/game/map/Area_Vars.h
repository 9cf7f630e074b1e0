#pragma once
// Reading an area's variables from a map file that may hold anything: numbers that are not
// finite (or below a floor) keep their default, and callback names must be script names
// before they are ever made call texts. Each refusal is logged with the area's name.
#include "resources/ResourceVarsObject.h"
#include "system/SystemTypes.h"

// The variable as a float; a value that is not finite or is below afMin gives afDefault.
float KazAreaVarFloat(const vyr::cResourceVarsObject* apVars, const vyr::tString& asArea,
                      const vyr::tString& asVar, float afDefault, float afMin);
// A callback name; empty when the variable is missing or holds no script function name.
vyr::tString KazAreaVarCallback(const vyr::cResourceVarsObject* apVars, const vyr::tString& asArea,
                                const vyr::tString& asVar);
// A file or name that becomes part of a resource name: no path separators, no quotes.
vyr::tString KazAreaVarFileName(const vyr::cResourceVarsObject* apVars, const vyr::tString& asArea,
                                const vyr::tString& asVar, const vyr::tString& asDefault);
