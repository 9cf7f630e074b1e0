#include "props/Prop_Lever.h"

using namespace vyr;

cKazPropLoader_Lever::cKazPropLoader_Lever(const tString& asName) : cEntityLoader_Object(asName) {}

void cKazPropLoader_Lever::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazPropLoader_Lever::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}
