#include "props/Prop_MoveObject.h"

using namespace vyr;

cKazPropLoader_MoveObject::cKazPropLoader_MoveObject(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_MoveObject::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                           cResourceVarsObject*)
{
}

void cKazPropLoader_MoveObject::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                          cResourceVarsObject*)
{
}
