#include "props/Prop_Chest.h"

using namespace vyr;

cKazPropLoader_Chest::cKazPropLoader_Chest(const tString& asName) : cEntityLoader_Object(asName) {}

void cKazPropLoader_Chest::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazPropLoader_Chest::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}
