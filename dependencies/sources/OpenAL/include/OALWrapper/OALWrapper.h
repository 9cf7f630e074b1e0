#pragma once
// Everything a user of the wrapper needs.
#include "OAL_Funcs.h"
#include "OAL_Init_Params.h"
#include "OAL_LoggerObject.h"
#include "OAL_Types.h"
