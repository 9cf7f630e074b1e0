#include "props/Prop_Object.h"

using namespace vyr;

cKazPropLoader_Object::cKazPropLoader_Object(const tString& asName) : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_Object::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazPropLoader_Object::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}
