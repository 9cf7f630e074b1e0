#include "props/Prop_Wheel.h"

using namespace vyr;

cKazPropLoader_Wheel::cKazPropLoader_Wheel(const tString& asName) : cEntityLoader_Object(asName) {}

void cKazPropLoader_Wheel::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazPropLoader_Wheel::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}
