#include "props/Prop_LevelDoor.h"

using namespace vyr;

cKazPropLoader_LevelDoor::cKazPropLoader_LevelDoor(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_LevelDoor::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                          cResourceVarsObject*)
{
}

void cKazPropLoader_LevelDoor::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                         cResourceVarsObject*)
{
}
