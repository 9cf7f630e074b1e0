#include "specialprops/Prop_Lamp.h"

using namespace vyr;

cKazPropLoader_Lamp::cKazPropLoader_Lamp(const tString& asName) : cEntityLoader_Object(asName) {}

void cKazPropLoader_Lamp::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazPropLoader_Lamp::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) {}
