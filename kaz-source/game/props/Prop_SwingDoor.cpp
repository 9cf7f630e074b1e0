#include "props/Prop_SwingDoor.h"

using namespace vyr;

cKazPropLoader_SwingDoor::cKazPropLoader_SwingDoor(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_SwingDoor::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                          cResourceVarsObject*)
{
}

void cKazPropLoader_SwingDoor::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                         cResourceVarsObject*)
{
}
